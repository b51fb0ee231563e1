#pragma once
// The keystroke input filter: while an interactive keystroke sequence waits
// for the trainee, every press and release on a panel and every left-button
// press on another window passes through QLPE_FilterPanelInput, which
// accepts only what the sequence expects next. Also the scroll of a
// virtual panel back to a recorded view, shared with the playback and the
// panning event. One sequence runs at a time: the state is module-wide.
#include <cstdint>
#include <vector>

#include "lesson/lesson_geometry.h"
#include "lesson/lesson_records.h"

// What the lesson engine asks of the panel library and the windows; a
// service left null is absent.
struct LessonPanelServices {
  int32_t (*injectMouse)(uint8_t action, uint8_t button, int16_t x, int16_t y) = nullptr;
  void* (*getHotspotScreenRect)(const char* panel, const char* hotspot, LessonRect* out) = nullptr;
  void* (*getPanelRect)(const char* panel, LessonRect* out) = nullptr;
  int32_t (*getPanelOrigin)(const char* panel, int32_t* x, int32_t* y, float* sx, float* sy) = nullptr;
  // The names of the panels' tree by index (0 the top panel, n its n-th
  // child), as files older than the panel names kept them; empty when none.
  const char* (*panelNameByIndex)(int32_t index) = nullptr;
  const char* (*hotspotNameByIndex)(int32_t panelIndex, int32_t hotspotIndex) = nullptr;
  // A recorded click replayed on the window under the screen point (the
  // message, its wParam and lParam as recorded).
  void (*windowClick)(int32_t x, int32_t y, int32_t message, int32_t wParam, int32_t lParam) = nullptr;
  // The hint highlight around a screen rectangle (window: the hotspot's
  // window, or null for the window under the rectangle); false when there
  // is no window to draw on. Erase takes every highlight away.
  bool (*drawHighlight)(void* window, LessonRect rect, int32_t inflate, int32_t width,
                        int32_t colour) = nullptr;
  void (*eraseHighlight)() = nullptr;
  // A message for the author or trainee.
  void (*message)(const char* text) = nullptr;
  // The demonstration pointer: mode 1 shows it at the point, 0 moves it
  // there, -1 takes it away.
  void (*pointer)(int32_t mode, int32_t x, int32_t y) = nullptr;
  // The window of a shown panel, or null.
  void* (*shownPanelWindow)(const char* panel) = nullptr;
  // A left press (1) or release (2) at a point in the window's client
  // pixels appended to the panel library's press queue; false when full.
  bool (*queuePress)(void* window, uint8_t action, int16_t x, int16_t y) = nullptr;
};

struct LessonKeyseqEntry {
  QLPE_Keystroke* keystroke = nullptr;
  uint8_t autoscroll = 0;
  LessonRect rect{};
  int32_t remaining = 0;
};

constexpr int kKeyseqExpectedRoom = 100;
constexpr int kKeyseqExpectedMax = 99;  // collecting stops adding here
constexpr int32_t kKeyseqScrollStep = 30;
// Frames a panel is given to reach a recorded view before the wait is given up.
constexpr int32_t kKeyseqScrollWaitFrames = 100;
constexpr int32_t kKeyseqRefusalFrames = 2;
constexpr uint8_t kPointerNormal = 1, kPointerRefused = 2;

// Filter codes beside a press (1), a release (2) and a window's left-button down.
constexpr int32_t kFilterReleaseDone = 3, kFilterStop = -3, kFilterFrame = -5;

constexpr const char* kMsgViewNotReached = "The panel %s does not reach its recorded view";

struct LessonKeyseqState {
  std::vector<LessonKeyseqEntry> expected;
  int32_t misses = 0;
  bool highlightShown = false, highlightPending = false, listPending = false;
  bool interactiveWait = false;
  bool playing = false;
  // The sequence whose options the filter reads (the working copy).
  const QLPE_KeySequence* sequence = nullptr;
  // The panel the host scrolls by the step's x and y in its next frame.
  void* scrollTarget = nullptr;
  int32_t scrollStep[4] = {};
  uint8_t pointerLook = 0;
  int32_t refusalCountdown = 0;
  int32_t scrollWait = 0;  // frames a scroll back has been asked for
  LessonPanelServices services;
};
extern LessonKeyseqState QLPE_Keyseq;

uint8_t QLPE_FilterPanelInput(int32_t code, int32_t x, int32_t y);

// Empties the list and clears every flag; the services stay.
void QLPE_KeyseqEvReset();

// The screen rectangle of an entry's keystroke; false when its panel or
// hotspot is not found (the rectangle is then left alone).
bool QLPE_KeyseqEvEntryRect(const QLPE_Keystroke* k, LessonRect* rect, void** window = nullptr);
int32_t QLPE_KeyseqEvActionCode(const QLPE_Keystroke* k);
bool QLPE_KeyseqEvCollect(const QLPE_Keystroke* from);
bool QLPE_KeyseqEvAdvance(size_t index);
// Draws (1) or erases (0) the hint; the result as the filter uses it.
bool QLPE_KeyseqEvHighlight(bool draw);

// 1 while the panel has to scroll (step in out[0], out[1]), 0 when in place
// or when the recorded view says nothing (all zero, or a scale of 0).
int32_t QLPE_KeyseqEvScrollToView(const char* panel, int32_t viewX, int32_t viewY, float scaleX, float scaleY,
                                  int32_t maxStep, int32_t out[4]);
LessonPoint QLPE_KeyseqEvStepToward(LessonPoint start, LessonPoint target, double distance);
