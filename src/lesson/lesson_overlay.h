#pragma once
// The windows of Bitmap, Pointer and Highlighted Area events (and the hooks
// that also serve Timer events' clocks): where each goes
// over the lesson's host window, what it shows, and how the author's drags in
// an edit window change its record. The platform draws them; this side
// decides what and where.
#include <cstdint>
#include <string>

#include "lesson/lesson_player.h"
#include "lesson/lesson_records.h"

// A window's client area in the host's client pixels.
struct LessonPlace {
  int32_t x = 0, y = 0, dx = 0, dy = 0;
};

// Placement of a picture window: the given size when both are non-zero, else
// the natural size; an edit window (editing) asked for the very corner is put
// one caption height lower, and *y takes that value.
LessonPlace LessonPlaceWindow(int32_t x, int32_t* y, int32_t dx, int32_t dy, int32_t naturalWidth,
                              int32_t naturalHeight, bool editing, int32_t captionHeight);

// --- pointers

constexpr int kPointerCustom = 8;
// The picture of a direction's image 1; empty for the custom pointer, an
// unknown direction or a missing file.
std::string LessonPointerPicture(int direction);
// The message a direction shows when its picture is missing; empty for the
// custom pointer and unknown directions, which show nothing.
const char* LessonPointerMissingText(int direction);

// --- highlighted areas

constexpr int32_t kAreaGrip = 3;    // px around an edge that take it
constexpr int32_t kAreaMinGap = 5;  // an edge stays further than this from its opposite
constexpr int32_t kAreaDefaultSize = 100;
constexpr int32_t kAreaLineMin = 1, kAreaLineMax = 100;

struct LessonAreaRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // inclusive
};
enum LessonAreaZone : int {
  kZoneNone = 0,
  kZoneInside = 1,
  kZoneLeft = 2,
  kZoneRight = 3,
  kZoneTop = 4,
  kZoneBottom = 5,
  kZoneTopLeft = 6,
  kZoneBottomLeft = 7,
  kZoneTopRight = 8,
  kZoneBottomRight = 9,
};
LessonAreaRect LessonAreaRectOf(const QLPE_HighlightPart& area);
// What a press at (px, py) takes hold of.
int LessonAreaHit(const LessonAreaRect& r, int32_t px, int32_t py);
// One move of a drag in the zone from (*lastX, *lastY) to (px, py): true
// when the rectangle changed. The last point follows the pointer.
bool LessonAreaDrag(int zone, LessonAreaRect* r, int32_t* lastX, int32_t* lastY, int32_t px, int32_t py);
// The record's placement from the rectangle.
void LessonAreaStore(const LessonAreaRect& r, QLPE_HighlightPart* area);
// The line width typed into the dialog, held within 1-100.
uint8_t LessonAreaLineWidth(const std::string& typed);

// --- the windows

constexpr const char* kMsgNoBitmap = "No bitmap file was defined";
constexpr const char* kMsgCantLoadBitmap = "Can't load the file %s";
constexpr const char* kMsgCantCreateWindow = "Cannot create Test Event window";

// The player's and the editor's hooks for these kinds, drawn over host.
void LessonOverlayWindowsInstall(LessonWindows* windows, void* host);
// Shows the event's window; false after a message when it cannot. A Bitmap
// event placed as a shown one before it in its chain takes over that window.
bool LessonOverlayShow(QLPE_Event* event, const QLPE_EventUnion* part, bool lessonPlaying);
void LessonOverlayClose(QLPE_Event* event);
bool LessonOverlayShown(const QLPE_Event* event);
// The window of an event, or null.
void* LessonOverlayWindowOf(const QLPE_Event* event);
void LessonOverlayCloseAll();

// An edit window for a working record: its moves and drags write x, y (and
// for areas dx, dy) into the record and call moved. Null after a message
// when it cannot be shown. Closed with LessonOverlayEditClose.
// An animation's edit window plays its frames one per tick of its own timer.
void* LessonOverlayEditOpen(int kind, QLPE_EventUnion* work, void (*moved)(void* context), void* context);
void LessonOverlayEditClose(void* window);
// One tick of an edit window's timer, as the timer gives it; false when the
// window has no timer running.
bool LessonOverlayEditTick(void* window);
