/*
 * Runs a countdown window for each timer event and appends target and actual times to a text file.
 * Opening a window stores a copy of the timer part and the start time in a shared map keyed by the
 * event's address. A tick works out each face afresh from the elapsed time, so no remaining time
 * is stored and the display moves only when the tick is called. Recording is separate: it uses the
 * times passed to it and leaves the map alone.
 */
#include "lesson/lesson_timer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>

#include "exec/fixed_text.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_text_window.h"
#include "platform/text_window.h"

namespace {

int64_t SystemClock() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
// Start times and later readings must come from the same clock, so set a replacement before a
// window opens; a switch under a running timer would subtract unrelated readings.
int64_t (*g_clock)() = &SystemClock;

// The timer part is a copy, so later changes to the event do not reach an open window. lastText is
// the text last sent to the window, which the tick compares against.
struct TimerWindow {
  void* window = nullptr;
  void* host = nullptr;
  QLPE_TimerPart timer{};
  PlatformRect client;
  int64_t startMs = 0;
  std::string lastText;
};
// The key is used only for identity. Close an entry before its event is freed, or a new event at
// the same address would find the old window.
std::map<const QLPE_Event*, TimerWindow>& Timers() {
  static std::map<const QLPE_Event*, TimerWindow> timers;
  return timers;
}

PlatformTextWindowSpec SpecOf(const TimerWindow& t, const LessonTimerFace& face) {
  PlatformTextWindowSpec spec;
  spec.host = t.host;
  spec.client = t.client;
  spec.filled = t.timer.value8 != 1;  // transparent: no background, no outline
  spec.text = face.text;
  spec.font = LessonTextFont(t.timer.font);
  spec.textColour = LessonColour(face.textColour);
  spec.backColour = LessonColour(face.backColour);
  spec.alignment = 0;
  return spec;
}

// Whole seconds, cut down: 1999 ms counts as 1, so a 90 second timer then shows 00:01:29. A clock
// that went back gives 0.
int64_t ElapsedSeconds(const TimerWindow& t) { return std::max<int64_t>(0, (g_clock() - t.startMs) / 1000); }

// A lookup that also tidies: an entry whose window is no longer shown is closed and erased, which
// lets the event open a new one. Because it can erase, it must not be called while looping over
// Timers().
void* WindowOf(const QLPE_Event* event) {
  auto it = Timers().find(event);
  if (it == Timers().end()) return nullptr;
  if (!PlatformTextWindowShown(it->second.window)) {
    PlatformTextWindowClose(it->second.window);
    Timers().erase(it);
    return nullptr;
  }
  return it->second.window;
}

}  // namespace

LessonClockTime LessonTimerSplit(int32_t seconds) {
  // Widened before the sign changes, since the smallest int32_t has no positive counterpart in 32
  // bits. Both 3725 and -3725 give 1, 2, 5.
  const int64_t t = seconds < 0 ? -int64_t{seconds} : seconds;
  return {static_cast<int32_t>(t / 3600), static_cast<int32_t>((t / 60) % 60), static_cast<int32_t>(t % 60)};
}

int32_t LessonTimerSeconds(int32_t hours, int32_t minutes, int32_t seconds) {
  // Nine typed digits of hours overflow 32 bits: held to the largest time.
  const int64_t total = int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds;
  return static_cast<int32_t>(
      std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

LessonTimerFace LessonTimerShow(const QLPE_TimerPart& timer, int64_t elapsedSeconds) {
  // With 90 seconds set and 100 elapsed, left is -10: the face reads 00:00:10 and is expired. At
  // exactly 90 it reads 00:00:00 and is expired already.
  const int64_t left = int64_t{timer.seconds} - elapsedSeconds;
  const int64_t r = std::min<int64_t>(left < 0 ? -left : left, std::numeric_limits<int32_t>::max());
  const LessonClockTime c = LessonTimerSplit(static_cast<int32_t>(r));
  LessonTimerFace face;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", c.hours, c.minutes, c.seconds);
  face.text = text;
  face.expired = left <= 0;
  face.textColour = face.expired ? timer.colours[2] : timer.colours[0];
  face.backColour = face.expired ? timer.colours[3] : timer.colours[1];
  return face;
}

bool QLPE_TimerEvRecord(const std::string& file, const LessonRun* run, const QLPE_Event* event,
                        int64_t startMs, int64_t nowMs) {
  if (!run || file.empty() || !run->segment || !event || event->kind != kKindTimer) return false;
  const QLPE_EventUnion* part = LessonPtr(event->kindPart);
  if (!part) return false;
  FILE* f = QLPE_OpenFile(file.c_str(), "ab");
  if (!f) return false;
  bool ok = true;
  // Offset zero is taken as a file with nothing in it, so the lesson heading goes in once and
  // later events follow it.
  if (std::ftell(f) == 0) {
    const std::string name = std::filesystem::path(LessonRunName(*run)).filename();
    ok = std::fprintf(f, "Lesson: %s\r\n\r\n", name.c_str()) > 0;
  }
  const LessonClockTime target = LessonTimerSplit(part->timer.seconds);
  const int64_t taken = std::clamp<int64_t>((nowMs - startMs) / 1000, 0, std::numeric_limits<int32_t>::max());
  const LessonClockTime actual = LessonTimerSplit(static_cast<int32_t>(taken));
  const int32_t segmentNumber = run->segment->number;
  // The chain stops at the first write that fails.
  ok = ok &&
       std::fprintf(f, "Segment%d: %s\r\n", segmentNumber,
                    std::string(TextView(run->segment->label)).c_str()) > 0 &&
       std::fprintf(f, "Event%s: %s\r\n", std::string(TextView(event->outline)).c_str(),
                    std::string(TextView(event->description)).c_str()) > 0 &&
       std::fprintf(f, "Target Time (hh:mm:ss) %02d:%02d:%02d \r\n", target.hours, target.minutes,
                    target.seconds) > 0 &&
       std::fprintf(f, "Actual Time (hh:mm:ss) %02d:%02d:%02d \r\n\r\n", actual.hours, actual.minutes,
                    actual.seconds) > 0;
  // fclose comes first in the expression so that the file is closed even after a failed write; its
  // result counts because buffered text may fail only here.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) QLPE_MessageBox(kMsgTimerRecordWrite);
  return ok;
}

void LessonTimerNaturalSize(const QLPE_TimerPart& timer, int32_t* width, int32_t* height) {
  const PlatformTextFont font = LessonTextFont(timer.font);
  const PlatformTextMetrics m = PlatformMeasureTextFont(font);
  // Digits are wider than the average character: the clock is measured.
  *width = std::max(8 * m.averageCharWidth, PlatformTextLineWidth(font, "00:00:00")) + 10;
  *height = m.charHeight + 10;
}

bool LessonTimerWindowShow(QLPE_Event* event, const QLPE_TimerPart* timer, void* host) {
  if (!event || !timer || WindowOf(event)) return false;
  TimerWindow t;
  t.host = host;
  t.timer = *timer;
  t.startMs = g_clock();
  const LessonTimerFace face = LessonTimerShow(t.timer, 0);
  int32_t dx = t.timer.dx, dy = t.timer.dy;
  // One missing dimension replaces both, so a stored width is dropped when the height is 0.
  if (dx == 0 || dy == 0) LessonTimerNaturalSize(t.timer, &dx, &dy);
  t.client = {t.timer.x, t.timer.y, t.timer.x + dx, t.timer.y + dy};
  t.window = host ? PlatformTextWindowOpen(SpecOf(t, face)) : nullptr;
  // A null host ends here too, with the same message and no map entry.
  if (!t.window) {
    QLPE_MessageBox(kMsgCantCreateTimer);
    return false;
  }
  t.lastText = face.text;
  Timers()[event] = t;
  return true;
}

void LessonTimerWindowClose(QLPE_Event* event) {
  auto it = Timers().find(event);
  if (it == Timers().end()) return;
  PlatformTextWindowClose(it->second.window);
  Timers().erase(it);
}

bool LessonTimerWindowShown(const QLPE_Event* event) { return WindowOf(event) != nullptr; }

// Reads the map directly rather than through WindowOf, so the start time stays available after the
// window has gone, until the entry is erased.
int64_t LessonTimerWindowStart(const QLPE_Event* event) {
  auto it = Timers().find(event);
  return it == Timers().end() ? -1 : it->second.startMs;
}

void LessonTimerTick() {
  for (auto& [event, t] : Timers()) {
    const LessonTimerFace face = LessonTimerShow(t.timer, ElapsedSeconds(t));
    if (face.text == t.lastText) continue;  // redrawn only when the text changes
    t.lastText = face.text;
    PlatformTextWindowUpdate(t.window, SpecOf(t, face));
  }
}

void LessonTimerCloseAll() {
  for (auto& [event, t] : Timers()) PlatformTextWindowClose(t.window);
  Timers().clear();
}

// Null puts the system clock back, so g_clock can be called without a check.
void LessonTimerSetClock(int64_t (*clock)()) { g_clock = clock ? clock : &SystemClock; }

std::string LessonTimerWindowText(const QLPE_Event* event) {
  auto it = Timers().find(event);
  return it == Timers().end() ? std::string() : it->second.lastText;
}
