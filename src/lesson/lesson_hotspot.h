#pragma once
// Hotspot events: areas of the lesson window (rectangle, polygon or ellipse)
// that react to the mouse while a lesson runs. The lists of active hotspots,
// the hit test, the bounds and the point editing of the author's dialog.
#include <cstdint>

#include "lesson/lesson_geometry.h"
#include "lesson/lesson_records.h"

constexpr int32_t kHotspotRectangle = 0, kHotspotPolygon = 1, kHotspotEllipse = 2;
constexpr int32_t kHotspotOutline = 1, kHotspotComment = 2, kHotspotGraphic = 4;
constexpr int32_t kHotspotMinPolygonPoints = 3;

// A node of a hotspot list (20 bytes, from the lesson heap).
#pragma pack(push, 1)
struct QLPE_HotspotNode {
  int32_t active;
  int32_t shown;  // its indicators are on
  int32_t eventNumber;
  Ref32<QLPE_Event> event;
  Ref32<QLPE_HotspotNode> next;
};
#pragma pack(pop)
static_assert(sizeof(QLPE_HotspotNode) == 20);

struct LessonWindows;

// The indicators as the windows show them; a hook left null shows nothing.
struct LessonHotspotIndicators {
  void (*on)(QLPE_Event* event, LessonRect screenBounds) = nullptr;
  void (*off)(QLPE_Event* event, LessonRect screenBounds) = nullptr;
  // Lesson-window client point to screen.
  LessonPoint (*toScreen)(LessonPoint p) = nullptr;
  // Where the graphic indicator, the attached Graphics event, shows its window.
  const LessonWindows* windows = nullptr;
};
extern LessonHotspotIndicators QLPE_HotspotHooks;

// 0 added, 1 nothing to add (no points), 2 no memory.
int32_t QLPE_HotspotEvAdd(Ref32<QLPE_HotspotNode>* list, QLPE_Event* event);
void QLPE_HotspotEvRemove(Ref32<QLPE_HotspotNode>* list, const QLPE_Event* event);
void QLPE_HotspotEvRemoveAll(Ref32<QLPE_HotspotNode>* list);
// Appends a node for each node of from to the list, as active as it was (a
// same-place jump's run answers its caller's hotspots). False when the
// lesson heap is full (the nodes made stay).
bool QLPE_HotspotEvCopyAll(Ref32<QLPE_HotspotNode>* list, const QLPE_HotspotNode* from);
QLPE_Event* QLPE_HotspotEvHitTest(const QLPE_HotspotNode* first, int32_t x, int32_t y);
void QLPE_IndicatorsShow(QLPE_HotspotNode* first, QLPE_Event* event, bool show);
// The smallest rectangle holding the points, inflated by the highlight
// width (1 when it is 0); in screen coordinates when asked.
LessonRect QLPE_HotspotEvBounds(const QLPE_HotspotPart& part, bool screen);
bool QLPE_HotspotContains(const QLPE_HotspotPart& part, int32_t x, int32_t y);

// The editor's list of hotspots under test.
extern Ref32<QLPE_HotspotNode> QLPE_HotspotTests;
// The start and stop routines of the kind: outside a played lesson the
// hotspot joins or leaves the editor's test list. Result 1.
int32_t QLPE_HotspotEvStart(QLPE_Event* event, bool lessonPlaying);
int32_t QLPE_HotspotEvStop(QLPE_Event* event, bool lessonPlaying);

// The dialog's point editing; current is the 0-based current point.
void QLPE_HotspotSetType(QLPE_HotspotPart* part, int32_t type, int32_t* current);
bool QLPE_HotspotInsertPoint(QLPE_HotspotPart* part, int32_t* current);
bool QLPE_HotspotRemovePoint(QLPE_HotspotPart* part, int32_t* current);
bool QLPE_HotspotAppendPoint(QLPE_HotspotPart* part, int32_t x, int32_t y, int32_t* current);

// Editing the shape with the mouse on the lesson window (client
// coordinates). A rectangle or ellipse is grabbed at an edge or corner
// within 3 px, or inside to move it, and never drawn 5 px wide or high or
// less; a polygon's point is grabbed near it, or the whole polygon inside.
enum LessonHotspotGrab : int32_t {
  kGrabNone,
  kGrabMove,
  kGrabLeft,
  kGrabRight,
  kGrabTop,
  kGrabBottom,
  kGrabTopLeft,
  kGrabTopRight,
  kGrabBottomLeft,
  kGrabBottomRight
};
constexpr int32_t kHotspotGrabTolerance = 3, kHotspotMinSize = 5;
int32_t QLPE_HotspotGrabAt(const LessonRect& r, int32_t x, int32_t y);
// Applies a drag of the grab from (fromX, fromY) to (x, y); true when the
// rectangle changed.
bool QLPE_HotspotDrag(LessonRect* r, int32_t grab, int32_t fromX, int32_t fromY, int32_t x, int32_t y);

struct LessonHotspotEdit {
  bool editing = false, drawing = false;
  int32_t grab = kGrabNone;
  int32_t selected = -1;  // the polygon's point being moved
  bool moving = false;    // the whole polygon
  int32_t lastX = 0, lastY = 0;
};
void QLPE_HotspotDlgMouseDown(QLPE_HotspotPart* part, LessonHotspotEdit* edit, int32_t x, int32_t y,
                              int32_t* current);
// True when the shape changed.
bool QLPE_HotspotDlgMouseMove(QLPE_HotspotPart* part, LessonHotspotEdit* edit, int32_t x, int32_t y);
void QLPE_HotspotDlgMouseUp(QLPE_HotspotPart* part, LessonHotspotEdit* edit, int32_t x, int32_t y,
                            int32_t* current);
