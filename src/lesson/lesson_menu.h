#pragma once
// The Menu event and the Test Question: the editor-wide menu template, the
// selections by index, the run's Test Record lines, the menu window's layout,
// hit tests and drawing into a pixel image (the platform only puts the image
// on the screen and draws the texts into it).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lesson/lesson_records.h"

// --- template and selections

// The template's fixed defaults, set when the editor window opens.
void LessonMenuTemplateReset();
// After OK in a Menu dialog: the template takes the confirmed menu's styles,
// without selections and heading.
void LessonMenuTemplateTake(const QLPE_MenuPart& menu);

QLPE_MenuSelection* QLPE_MenuSelectionAt(const QLPE_MenuPart& menu, int32_t index);
int32_t QLPE_MenuSelectionCount(const QLPE_MenuPart& menu);

// --- Test Record

// Appends an answered test menu; the pick is right when it is the correct
// selection itself. 1 on success; correctPick is set when right.
uint8_t QLPE_MenuEvRecord(const std::string& file, int32_t number, const char* question,
                          const QLPE_MenuSelection* picked, const QLPE_MenuSelection* correct,
                          const char* lessonName, bool* correctPick);
// Appends an answered test question; picked is 1-5 for A-E, 0 none. Right
// when the picked answer is the right answer (by its letter, not its text).
uint8_t QLPE_TestEvRecord(const std::string& file, int32_t number, const QLPE_TestQuestionPart& test,
                          int32_t picked, const char* lessonName, bool* correctPick);

// --- the menu window's layout

struct LessonMenuFontMetrics {
  int32_t charHeight = 16, averageCharWidth = 7;
};
using LessonMenuMeasure = std::function<LessonMenuFontMetrics(const QLPE_LogFont&)>;

struct LessonMenuRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // both corners inside
  bool Holds(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Widest line and height of a text: lines split at line feeds (carriage
// returns ignored); width in average characters.
void LessonMenuMeasureText(const char* text, const LessonMenuFontMetrics& m, int32_t* width, int32_t* height);
// Fills in the heading's and the window's missing sizes and positions.
void QLPE_MenuEvAutoLayout(QLPE_MenuPart* menu, const LessonMenuMeasure& measure, int32_t captionHeight);

constexpr int32_t kMenuArrowWidth = 35, kMenuArrowHeight = 25;

// The window's state: first visible selection, the one under the pointer.
struct LessonMenuView {
  int32_t clientWidth = 0, clientHeight = 0;
  int32_t scroll = 0;
  int32_t highlighted = -1;
  int32_t pressedArrow = -1;  // the arrow button held down: 0 up, 1 down
};

struct LessonMenuVisible {
  int32_t index;
  LessonMenuRect rect;
};
// The selections drawn from the scroll position on, with their rectangles;
// heights are kept in the selections. Those that do not fit are left out.
std::vector<LessonMenuVisible> LessonMenuVisibleSelections(const QLPE_MenuPart& menu,
                                                           const LessonMenuView& view,
                                                           const LessonMenuMeasure& measure);
// The index of the visible selection holding the point, -1 none.
int32_t QLPE_MenuEvHitSelection(const QLPE_MenuPart& menu, const LessonMenuView& view,
                                const LessonMenuMeasure& measure, int32_t x, int32_t y);
// Drag mode of a point on a rectangle: 0 outside, 1 move, 2 left, 3 right,
// 4 top, 5 bottom, 6 top-left, 7 top-right, 8 bottom-left, 9 bottom-right.
int32_t QLPE_MenuEvHitEdge(const LessonMenuRect& r, int32_t x, int32_t y, int32_t tolerance = 3);
// The arrow buttons' places and whether each may be pressed.
struct LessonMenuArrows {
  bool shown = false;
  LessonMenuRect up, down;
  bool upEnabled = false, downEnabled = false;
};
LessonMenuArrows LessonMenuArrowButtons(const QLPE_MenuPart& menu, const LessonMenuView& view);
// A scroll command (0 up, 1 down); false when it does nothing.
bool LessonMenuScroll(const QLPE_MenuPart& menu, LessonMenuView* view, int direction);

// A held arrow button repeats on a tick of kMenuRepeatTickMs: five ticks
// wait, the sixth starts the count, then every second tick scrolls, so the
// first repeat comes after 800 ms and the next every 200 ms.
constexpr int kMenuRepeatTickMs = 100;
struct LessonMenuAutoRepeat {
  bool running = false;
  int direction = 0;  // 0 up, 1 down
  int ticks = 0, repeats = 0;
  void Start(int towards) { running = true, direction = towards, ticks = 0, repeats = 0; }
  void Stop() { running = false; }
  // True when this tick scrolls.
  bool Tick();
};

// --- the layout window: the author drags the heading and the selection area

struct LessonMenuDrag {
  int target = 0;  // 0 none, 1 heading, 2 selection area
  int mode = 0;    // a drag mode of QLPE_MenuEvHitEdge
  bool dragging = false;
  LessonMenuRect frame;  // the rectangle being dragged
  int32_t lastX = 0, lastY = 0;
};
// The pointer moved while no drag runs: the heading (any mode) or the first
// visible selection (moved, or its left or right edge) under the point
// becomes the drag target; nothing without a selection at the scroll position.
void LessonMenuLayoutHover(const QLPE_MenuPart& menu, const LessonMenuView& view,
                           const LessonMenuMeasure& measure, int32_t x, int32_t y, LessonMenuDrag* drag);
// A press: starts dragging the target; false when there is none.
bool LessonMenuDragBegin(LessonMenuDrag* drag, int32_t x, int32_t y);
// The pointer moved while dragging: the frame follows (an edge never comes
// closer than 2 x the heading border + 5 px to its opposite), and the
// heading's X, Y, DX, DY or the selection area's X, Y, DX take it. True when
// the frame changed.
bool LessonMenuDragMove(QLPE_MenuPart* menu, LessonMenuDrag* drag, int32_t x, int32_t y);
// A release: the drag ends.
void LessonMenuDragEnd(LessonMenuDrag* drag);
// The pointer's look for a drag mode: 0 arrow, 1 move, 2 left-right,
// 3 up-down, 4 top-left to bottom-right, 5 top-right to bottom-left.
int LessonMenuDragCursor(int mode);

// --- drawing

// Pixels 0x00RRGGBB, row by row.
struct LessonMenuImage {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// Draws a text into the image's rectangle (already inset), aligned.
using LessonMenuTextDrawer =
    std::function<void(LessonMenuImage* image, const char* text, const LessonMenuRect& r,
                       const QLPE_LogFont& font, int32_t colour, int32_t alignment)>;

void QLPE_RgbToHsv(double r, double g, double b, double* h, double* s, double* v);
void QLPE_HsvToRgb(double h, double s, double v, double* r, double* g, double* b);
// Brightness of the rectangle's pixels moved by amount (value kept in 0..1).
void QLPE_ShadeRect(LessonMenuImage* image, const LessonMenuRect& r, double amount);
void QLPE_MenuEvDrawBorder(LessonMenuImage* image, const QLPE_MenuBorder& border, const LessonMenuRect& r);

struct LessonMenuPaint {
  const LessonMenuImage* picture = nullptr;     // fill type 1
  const LessonMenuImage* background = nullptr;  // fill type 5: what lay under the window
  LessonMenuTextDrawer text;
  LessonMenuMeasure measure;
};
// The whole window: background, border, heading, selections, highlight.
void LessonMenuDraw(LessonMenuImage* image, QLPE_MenuPart* menu, const LessonMenuView& view,
                    const LessonMenuPaint& paint);

constexpr const char* kMsgNoBitmapDefined = "No bitmap file was defined";
constexpr const char* kMsgNoSelections = "At least one selection must be specified";
constexpr const char* kMsgNoAnswerDefined = "No answer was defined";
constexpr const char* kMsgTestRecordWrite = "Unable to write the Test Record file";
// The Test Record's picked answer when the trainee pressed OK with none chosen.
constexpr const char* kTestRecordNoAnswer = "(none)";
