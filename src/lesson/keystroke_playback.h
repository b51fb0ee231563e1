#pragma once
// Keystroke playback: QLPE_KeyseqEvPlay runs a Keystroke Sequence event.
// Interactive, it opens and closes the input filter's wait; as a
// demonstration a pointer glides from action to action and performs each
// one by feeding presses and releases into the panel library as a user's
// click arrives, or by replaying the recorded click on another window.
#include <cstdint>

#include "lesson/keystroke_filter.h"
#include "lesson/lesson_records.h"

// The sequence clock: frames counted by the player, milliseconds from a
// base that the clock's reset sets.
struct LessonKeyseqClock {
  int32_t frames = 0;
  int64_t baseMs = 0;
  int64_t (*now)() = nullptr;  // milliseconds of a clock that only goes forward
};
extern LessonKeyseqClock QLPE_KeyseqClock;

void QLPE_KeyseqEvFrameTick();
int64_t QLPE_KeyseqEvClock(int frames);
void QLPE_KeyseqEvClockReset();

struct LessonKeyseqPlayback {
  int32_t state = 0;  // 0 start, 1 locate, 2 move, 3 act, 4 next, 5 interactive wait
  QLPE_Keystroke* current = nullptr;
  LessonPoint start{}, target{}, point{}, drawn{};
  int32_t distance = 0, step = 0, frames = 0, remaining = 0;
  uint8_t actionCode = 0;
  bool pressed = false;
  double stamp = 0;          // the wait before this keystroke's act, ms
  double previousStamp = 0;  // time stamp of the keystroke acted last
  int32_t cursorMode = 2;    // 1 the lesson's cursor, 2 the arrow
  int16_t publishedX = 0, publishedY = 0;
  int32_t screenWidth = 1280, screenHeight = 1024;
  double framePeriod = 0.1;  // s
};
extern LessonKeyseqPlayback QLPE_KeyseqPlay;

// Speeds of the pointer, in pixels per sub-step.
constexpr int32_t kKeyseqMinSpeed = 1, kKeyseqMaxSpeed = 5;
constexpr int32_t kKeyseqSubSteps = 7;
// A time stamp (ms) at or below this plays without waiting.
constexpr double kKeyseqStampThreshold = 1.0;

constexpr const char* kMsgPanelNotFound = "The panel %s was not found";
constexpr const char* kMsgKeystrokeNotFound = "The keystroke %s on the panel %s was not found";

// Mode 1 start, 0 step, -1 stop: 255 while playing, 1 on the step that
// started, 0 once ended or stopped.
uint8_t QLPE_KeyseqEvPlay(QLPE_KeySequence* part, int mode);
// The frame-timed twin: plays a sequence recorded with frame numbers in its
// recorded frames; same results.
uint8_t QLPE_KeyseqEvPlayFramed(QLPE_KeySequence* part, int mode);
// A frame-timed scroll back to the recorded view covers this many pixels
// spread over the frames left before the act (all of them once none are).
constexpr int32_t kKeyseqFramedScrollJump = 300;

// The speed the pointer moves at: -1 for immediate selection, else 1-5.
int32_t QLPE_KeyseqEvSpeed(const QLPE_KeySequence& part);
