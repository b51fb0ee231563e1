#pragma once
// The Timer event: a countdown clock over the lesson that turns to its
// after-expiry colours at zero and then counts the overrun, and the record of
// its target and actual times in the run's Timer Record file.
#include <cstdint>
#include <string>

#include "lesson/lesson_player.h"
#include "lesson/lesson_records.h"

// Seconds as hours, minutes (0-59) and seconds (0-59).
struct LessonClockTime {
  int32_t hours = 0, minutes = 0, seconds = 0;
};
LessonClockTime LessonTimerSplit(int32_t seconds);
// The target time of the dialog's fields, held to what the record holds.
int32_t LessonTimerSeconds(int32_t hours, int32_t minutes, int32_t seconds);

// What the clock shows after elapsed seconds: the time left, or the overrun.
struct LessonTimerFace {
  std::string text;  // "hh:mm:ss"
  bool expired = false;
  int32_t textColour = 0, backColour = 0;  // 0x00BBGGRR
};
LessonTimerFace LessonTimerShow(const QLPE_TimerPart& timer, int64_t elapsedSeconds);

// Appends the event's target and actual times (from startMs to nowMs) to the
// run's Timer Record file; false, after a message on a failed write, when
// nothing was recorded.
bool QLPE_TimerEvRecord(const std::string& file, const LessonRun* run, const QLPE_Event* event,
                        int64_t startMs, int64_t nowMs);

// The clock's size from its font, when the record gives none.
void LessonTimerNaturalSize(const QLPE_TimerPart& timer, int32_t* width, int32_t* height);

// The timer windows over the host, counted on by LessonTimerTick.
bool LessonTimerWindowShow(QLPE_Event* event, const QLPE_TimerPart* timer, void* host);
void LessonTimerWindowClose(QLPE_Event* event);
bool LessonTimerWindowShown(const QLPE_Event* event);
// When the event's clock started, ms; -1 without a window.
int64_t LessonTimerWindowStart(const QLPE_Event* event);
// Redraws every clock whose text changed since it was last drawn.
void LessonTimerTick();
void LessonTimerCloseAll();
// The clock the timers count by, ms (a test's own; null: the system's).
void LessonTimerSetClock(int64_t (*clock)());
// The text a window shows now; empty without a window.
std::string LessonTimerWindowText(const QLPE_Event* event);

constexpr const char* kMsgCantCreateTimer = "Cannot create Timer Event window";
constexpr const char* kMsgTimerRecordWrite = "Unable to write the Timer Record file";
