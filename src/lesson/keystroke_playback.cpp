/*
 * Demonstrates a recorded sequence, or waits while the trainee carries it out. Each call moves a
 * state machine on by about a frame: it finds the next keystroke's target, moves the pointer
 * there, acts, and picks the successor. An interactive sequence instead starts the input filter
 * and stays in one state until the filter ends the wait. A second machine plays by recorded frame
 * numbers and keeps its own position and state. Both share the clock, and both use the filter's
 * state for services and scrolling. Mode 1 prepares a run and mode -1 stops it.
 */
#include "lesson/keystroke_playback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lesson/keystroke_fields.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"

LessonKeyseqClock QLPE_KeyseqClock;
LessonKeyseqPlayback QLPE_KeyseqPlay;

void QLPE_KeyseqEvFrameTick() { ++QLPE_KeyseqClock.frames; }

int64_t QLPE_KeyseqEvClock(int frames) {
  if (frames) return QLPE_KeyseqClock.frames;
  const int64_t now = QLPE_KeyseqClock.now ? QLPE_KeyseqClock.now() : 0;
  return now - QLPE_KeyseqClock.baseMs;
}

void QLPE_KeyseqEvClockReset() {
  QLPE_KeyseqClock.frames = 0;
  QLPE_KeyseqClock.baseMs = QLPE_KeyseqClock.now ? QLPE_KeyseqClock.now() : 0;
}

// A stored 255 becomes -1 here, and a negative speed means a jump: Move puts the pointer on the
// target at once. Other speeds are kept within the two limits.
int32_t QLPE_KeyseqEvSpeed(const QLPE_KeySequence& part) {
  const auto speed = static_cast<int8_t>(part.speed);
  if (speed < 0) return -1;
  return std::clamp<int32_t>(speed, kKeyseqMinSpeed, kKeyseqMaxSpeed);
}

namespace {

LessonKeyseqPlayback& P() { return QLPE_KeyseqPlay; }
LessonKeyseqState& S() { return QLPE_Keyseq; }

QLPE_Keystroke* Owner(const QLPE_Keystroke* k) {
  while (k && LessonPtr(k->previous)) k = LessonPtr(k->previous);
  return k ? LessonPtr(k->parent) : nullptr;
}

// The demonstration's order: a branch point through its first arm; after
// an arm, the node that follows its branch point.
QLPE_Keystroke* DemoSuccessor(const QLPE_Keystroke* k) {
  if (k->kind != kKeystrokeKey) {
    if (QLPE_Keystroke* r = LessonPtr(k->right)) return r;
  } else if (QLPE_Keystroke* n = LessonPtr(k->next)) {
    return n;
  }
  // An arm is not left through its own next link, which would play another arm. For a branch point
  // with arms k1 and k2, followed by k3, the order is k1, k3.
  for (QLPE_Keystroke* p = Owner(k); p; p = Owner(p)) {
    if (p->kind == kKeystrokeBranch && LessonPtr(p->next)) return LessonPtr(p->next);
  }
  return nullptr;
}

// Branch points and arms have no act of their own, so they are passed over; a keystroke is
// returned as it is.
QLPE_Keystroke* KeystrokeFrom(QLPE_Keystroke* k) {
  while (k && !IsKeystroke(k)) k = DemoSuccessor(k);
  return k;
}

void Pointer(int32_t mode, LessonPoint p) {
  if (S().services.pointer) S().services.pointer(mode, p.x, p.y);
}

int32_t Distance(LessonPoint a, LessonPoint b) {
  return static_cast<int32_t>(std::lround(std::hypot(b.x - a.x, b.y - a.y)));
}

void Publish(LessonPoint p) {
  P().publishedX = static_cast<int16_t>(p.x);
  P().publishedY = static_cast<int16_t>(p.y);
}

uint8_t Ended() {
  P().state = 0;
  S().playing = false;
  Pointer(-1, P().drawn);
  return 0;
}

void Inject(uint8_t code, LessonPoint p) {
  if (S().services.injectMouse)
    S().services.injectMouse(code, 0, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
}

LessonPoint Centre(const LessonRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The frames the wait before the act lasts, and the pixels per frame that
// cover the distance in them.
void RealtimeStep(LessonPoint from, double waitMs) {
  // The wait is in milliseconds and framePeriod in seconds: 1000 ms at 0.125 s are 8 frames, and
  // 200 pixels then need a step of 25. A wait shorter than a frame, or one already over, gives a
  // step of 1.
  const auto frames = static_cast<int32_t>(waitMs / 1000.0 / P().framePeriod);
  P().frames = frames;
  P().step =
      frames == 0 ? 1 : static_cast<int32_t>(Distance(from, P().target) / static_cast<double>(frames) + 0.5);
  if (P().step < 1) P().step = 1;
}

// Ends an act at the target and hands over to state 4. It is also called when the playback is
// stopped during an act, so it does not look at the remaining count.
void Release(const QLPE_Keystroke* k) {
  LessonKeyseqPlayback& p = P();
  p.pressed = false;
  p.actionCode = 2;
  Publish(p.target);
  if (IsPanelKeystroke(k)) {
    Inject(2, p.point);
  } else if (IsMouseAction(k) && S().services.windowClick) {
    const LessonPoint c = Centre(MouseRect(*k));
    S().services.windowClick(c.x, c.y, kMsgLeftUp, KeystrokeField<int32_t>(*k, kMouseWParam),
                             KeystrokeField<int32_t>(*k, kMouseLParam));
  }
  QLPE_KeyseqEvClockReset();
  // The next wait counts from this act.
  p.previousStamp = KeystrokeStamp(*k);
  p.state = 4;
}

// State 1; false when the playback has to end (a message was shown) and
// sets waiting when the call returns with the panel still scrolling.
bool Locate(QLPE_KeySequence* part, bool* waiting) {
  LessonKeyseqPlayback& p = P();
  QLPE_Keystroke* k = p.current;
  const LessonPanelServices& sv = S().services;
  part->value1 = static_cast<int8_t>(part->speed);
  *waiting = false;
  if (IsPanelKeystroke(k)) {
    p.remaining = RepeatCount(*k);
    const uint8_t action = PanelAction(*k);
    // Acting out a press already includes its release, so a recorded release is skipped.
    // previousStamp stays at the press, whose end restarted the clock: press 1000, release 1200
    // and next press 1700 give a wait of 700 ms.
    if (action == kPanelActionReleased) {
      p.state = 4;
      *waiting = true;
      return true;
    }
    p.actionCode = 1;
    LessonRect r{};
    if (action == kPanelActionClosed) {
      if (sv.getPanelRect) {
        if (!sv.getPanelRect(k->panelName, &r)) {
          QLPE_MessageBoxF(kMsgPanelNotFound, k->panelName);
          return false;
        }
        p.target = {r.right - 10, r.top + 10};
      }
    } else if (sv.getHotspotScreenRect) {
      void* window = sv.getHotspotScreenRect(k->panelName, k->hotspotName, &r);
      if (!window) {
        QLPE_MessageBoxF(kMsgKeystrokeNotFound, k->hotspotName, k->panelName);
        return false;
      }
      p.target = Centre(r);
      int32_t step[4] = {};
      // The count rises only while a scroll is still needed, and gives up after 100 frames. The
      // host makes the step in its next frame, so the state stays at 1 and the place is looked up
      // again.
      if (QLPE_KeyseqEvScrollToView(k->panelName, k->viewX, k->viewY, k->scaleX, k->scaleY, kKeyseqScrollStep,
                                    step) &&
          ++S().scrollWait <= kKeyseqScrollWaitFrames) {
        if (S().scrollWait == 1) Pointer(-1, p.drawn);
        S().scrollTarget = window;
        std::copy(step, step + 4, S().scrollStep);
        *waiting = true;
        return true;
      }
      if (S().scrollWait > 0) {
        if (S().scrollWait > kKeyseqScrollWaitFrames && sv.message) {
          char text[160];
          std::snprintf(text, sizeof text, kMsgViewNotReached, k->panelName);
          sv.message(text);
        }
        S().scrollWait = 0;
        S().scrollTarget = nullptr;
        std::fill(S().scrollStep, S().scrollStep + 4, 0);
        Pointer(1, p.drawn);
        if (sv.getHotspotScreenRect(k->panelName, k->hotspotName, &r)) p.target = Centre(r);
      }
    }
  } else {
    p.remaining = std::max(1, FramesHeld(*k));
    p.target = Centre(MouseRect(*k));
    p.actionCode = 1;
  }
  p.stamp = std::max(0.0, KeystrokeStamp(*k) - p.previousStamp);
  if (part->realtime && p.stamp > kKeyseqStampThreshold) {
    RealtimeStep(p.start, p.stamp);
    p.distance = p.step;
  } else {
    p.distance = QLPE_KeyseqEvSpeed(*part);
  }
  if (p.distance < 1) p.distance = 1;
  p.state = 2;
  return true;
}

bool Timed(const QLPE_KeySequence* part) { return part->realtime && P().stamp > kKeyseqStampThreshold; }

// Gives 255 when the pointer was shown for this frame, and 0 on arrival, whereupon the caller goes
// on to the act in the same call.
uint8_t Move(QLPE_KeySequence* part) {
  LessonKeyseqPlayback& p = P();
  const int32_t speed = QLPE_KeyseqEvSpeed(*part);
  if (speed < 0) p.point = p.target;
  if (p.point.x == p.target.x && p.point.y == p.target.y) {
    // Arrived early, for instance by a jump: the pointer waits on the target until the recorded
    // moment.
    if (Timed(part) && QLPE_KeyseqEvClock(0) < p.stamp) {
      Pointer(0, p.point);
      p.drawn = p.point;
      return 255;
    }
    p.start = p.point;
    p.state = 3;
    return 0;
  }
  if (!Timed(part)) {
    // Each point is taken from the fixed start with a growing distance, so rounding does not add
    // up. At speed 5 and a first distance of 5, the points lie 5, 10 and 15 pixels out; up to
    // kKeyseqSubSteps of them pass in one frame and only the last is shown.
    for (int i = 0; i < kKeyseqSubSteps; ++i) {
      p.point = QLPE_KeyseqEvStepToward(p.start, p.target, p.distance);
      p.distance += speed;
      if (p.point.x == p.target.x && p.point.y == p.target.y) break;
    }
  } else {
    // The step is worked out again from the time and distance still left, so a slow frame is made
    // up for: 100 pixels with 4 frames left give 25.
    RealtimeStep(p.point, p.stamp - static_cast<double>(QLPE_KeyseqEvClock(0)));
    p.point = QLPE_KeyseqEvStepToward(p.point, p.target, p.step);
    // Time is up: whatever distance is left is covered at once, so that the act is not delayed
    // further.
    if (QLPE_KeyseqEvClock(0) >= p.stamp) {
      p.point = p.target;
    } else if (p.point.x == p.target.x && p.point.y == p.target.y) {
      // Early: held one pixel short, on the side of the start.
      if (p.start.x != p.target.x)
        p.point.x += p.start.x < p.target.x ? -1 : 1;
      else if (p.start.y != p.target.y)
        p.point.y += p.start.y < p.target.y ? -1 : 1;
    }
  }
  Pointer(0, p.point);
  p.drawn = p.point;
  return 255;
}

void Act(const QLPE_Keystroke* k) {
  LessonKeyseqPlayback& p = P();
  if (!p.pressed) {
    Pointer(-1, p.drawn);
    Publish(p.target);
    if (IsPanelKeystroke(k)) {
      Inject(p.actionCode, p.point);
    } else if (S().services.windowClick) {
      const LessonPoint c = Centre(MouseRect(*k));
      S().services.windowClick(c.x, c.y, MouseMessage(*k), KeystrokeField<int32_t>(*k, kMouseWParam),
                               KeystrokeField<int32_t>(*k, kMouseLParam));
    }
    Pointer(1, p.drawn);
    p.pressed = true;
    return;
  }
  // The first press did not lower the count, and up to two repeats go out in a frame. A count of 5
  // runs as one press, two, two, then the release, with remaining at 5, 3, 1. A window action
  // sends nothing while held and only counts down.
  if (p.remaining > 1) {
    if (IsPanelKeystroke(k)) {
      Inject(p.actionCode, p.point);
      if (--p.remaining > 1) {
        Inject(p.actionCode, p.point);
        --p.remaining;
      }
    } else {
      --p.remaining;
    }
    return;
  }
  Release(k);
}

}  // namespace

namespace {

// The frame-timed twin's own state: the pointer moves by doubles.
struct FramedPlayback {
  int32_t state = 0;
  QLPE_Keystroke* current = nullptr;
  LessonPoint start{}, target{}, point{}, drawn{};
  double distance = 0, speed = 0;
  uint8_t actionCode = 0;
  bool pressed = false;
};
FramedPlayback g_framed;

int32_t Frames() { return static_cast<int32_t>(QLPE_KeyseqEvClock(1)); }

uint8_t FramedEnded() {
  g_framed.state = 0;
  S().playing = false;
  Pointer(-1, g_framed.drawn);
  return 0;
}

// A virtual panel scrolls back to the recorded view faster when the act's
// frame is near.
int32_t FramedScrollStep(const QLPE_Keystroke& k) {
  // The jump is spread over the frames left, but with no less than the ordinary step; once the act
  // is due, the whole jump goes out as one step.
  const int32_t left = k.firstFrame - Frames();
  if (left <= 0) return kKeyseqFramedScrollJump;
  return std::max(kKeyseqScrollStep, kKeyseqFramedScrollJump / left);
}

// State 1; false when the playback has to end.
bool FramedLocate(bool* waiting) {
  FramedPlayback& p = g_framed;
  QLPE_Keystroke* k = p.current;
  const LessonPanelServices& sv = S().services;
  *waiting = false;
  if (IsPanelKeystroke(k)) {
    // Recorded releases are played here as acts of their own, with code 2, whereas Locate skips
    // them.
    p.actionCode = PanelAction(*k) == kPanelActionReleased ? 2 : 1;
    LessonRect r{};
    if (sv.getHotspotScreenRect) {
      void* window = sv.getHotspotScreenRect(k->panelName, k->hotspotName, &r);
      if (!window) {
        QLPE_MessageBoxF(kMsgKeystrokeNotFound, k->hotspotName, k->panelName);
        return false;
      }
      p.target = Centre(r);
      int32_t step[4] = {};
      if (QLPE_KeyseqEvScrollToView(k->panelName, k->viewX, k->viewY, k->scaleX, k->scaleY,
                                    FramedScrollStep(*k), step) &&
          ++S().scrollWait <= kKeyseqScrollWaitFrames) {
        S().scrollTarget = window;
        std::copy(step, step + 4, S().scrollStep);
        *waiting = true;
        return true;
      }
      if (S().scrollWait > 0) {
        S().scrollWait = 0;
        S().scrollTarget = nullptr;
        std::fill(S().scrollStep, S().scrollStep + 4, 0);
        if (sv.getHotspotScreenRect(k->panelName, k->hotspotName, &r)) p.target = Centre(r);
      }
    }
  } else {
    p.actionCode = 1;
    p.target = Centre(MouseRect(*k));
  }
  const double whole = std::hypot(p.target.x - p.start.x, p.target.y - p.start.y);
  const int32_t left = k->firstFrame - Frames();
  // The path is spread evenly over the frames left: 120 pixels with 8 frames to go are 15 a frame.
  // If the act is already due, the speed is the whole path.
  p.speed = left > 0 ? whole / left : whole;
  // A crawl under the threshold is replaced by a single step; state 2 then waits on the target for
  // the act's frame.
  if (p.speed < kKeyseqStampThreshold) p.speed = whole;
  p.distance = p.speed;
  p.state = 2;
  return true;
}

// State 3: the recorded number of events a frame over the recorded frames;
// a window click pressed once and released at the end.
void FramedAct(const QLPE_Keystroke* k) {
  FramedPlayback& p = g_framed;
  // The record is packed: its fields are read into copies.
  const int32_t first = k->firstFrame, frames = k->numberOfFrames, perFrame = k->numberPerFrame;
  // With a first frame of 40 and 3 frames, panel input goes out in frames 40, 41 and 42, and the
  // act is over at 43. A frame count of 0 is treated as 1.
  const bool over = Frames() >= first + std::max(1, frames);
  if (!p.pressed) {
    Pointer(-1, p.drawn);
    Publish(p.target);
    p.pressed = true;
    if (IsMouseAction(k) && S().services.windowClick) {
      const LessonPoint c = Centre(MouseRect(*k));
      S().services.windowClick(c.x, c.y, MouseMessage(*k), KeystrokeField<int32_t>(*k, kMouseWParam),
                               KeystrokeField<int32_t>(*k, kMouseLParam));
    }
  }
  if (IsPanelKeystroke(k)) {
    if (!over)
      for (int32_t i = 0; i < std::max(1, perFrame); ++i) Inject(p.actionCode, p.point);
  } else if (over && S().services.windowClick) {
    const LessonPoint c = Centre(MouseRect(*k));
    S().services.windowClick(c.x, c.y, kMsgLeftUp, KeystrokeField<int32_t>(*k, kMouseWParam),
                             KeystrokeField<int32_t>(*k, kMouseLParam));
  }
  if (!over && IsPanelKeystroke(k)) return;
  p.pressed = false;
  Pointer(1, p.drawn);
  p.state = 4;
}

}  // namespace

uint8_t QLPE_KeyseqEvPlayFramed(QLPE_KeySequence* part, int mode) {
  FramedPlayback& p = g_framed;
  if (!part) return 255;
  if (mode == 1) {
    QLPE_KeyseqEvClockReset();
    S().interactiveWait = false;
    S().sequence = part;
    p = FramedPlayback{};
    return 255;
  }
  if (mode == -1) {
    S().scrollTarget = nullptr;
    std::fill(S().scrollStep, S().scrollStep + 4, 0);
    Pointer(-1, p.drawn);
    if (p.state == 3 && p.current && p.pressed && IsMouseAction(p.current) && S().services.windowClick) {
      const LessonPoint c = Centre(MouseRect(*p.current));
      S().services.windowClick(c.x, c.y, kMsgLeftUp, KeystrokeField<int32_t>(*p.current, kMouseWParam),
                               KeystrokeField<int32_t>(*p.current, kMouseLParam));
    }
    p.pressed = false;
    return 0;
  }
  // A continue runs the next state within the same call; a return leaves it to the next one.
  for (;;) {
    switch (p.state) {
      case 0: {
        const LessonPoint centre{P().screenWidth / 2, P().screenHeight / 2};
        p.start = p.point = p.drawn = centre;
        S().scrollWait = 0;
        Pointer(1, p.point);
        p.current = KeystrokeFrom(LessonPtr(part->first));
        p.state = p.current ? 1 : 4;
        return 1;
      }
      case 1: {
        bool waiting = false;
        if (!FramedLocate(&waiting)) return FramedEnded();
        if (waiting) return 255;
        continue;
      }
      case 2:
        // The recorded frame decides, not the pointer: if that is still on its way, it is put on
        // the target and the act begins in this call.
        if (Frames() >= p.current->firstFrame) {
          p.point = p.target;
          Pointer(0, p.point);
          p.drawn = p.point;
          p.start = p.point;
          p.state = 3;
          continue;
        }
        p.point = QLPE_KeyseqEvStepToward(p.start, p.target, p.distance);
        p.distance += p.speed;
        Pointer(0, p.point);
        p.drawn = p.point;
        return 255;
      case 3:
        FramedAct(p.current);
        if (p.state == 3) return 255;
        continue;
      case 4: {
        QLPE_Keystroke* next = p.current ? KeystrokeFrom(DemoSuccessor(p.current)) : nullptr;
        if (!next) return FramedEnded();
        p.current = next;
        p.state = 1;
        continue;
      }
      default:
        return FramedEnded();
    }
  }
}

uint8_t QLPE_KeyseqEvPlay(QLPE_KeySequence* part, int mode) {
  LessonKeyseqPlayback& p = P();
  if (!part) return 255;
  // Recorded with frame numbers and played in the recorded rhythm: the
  // frame-timed twin.
  if (const QLPE_Keystroke* first = LessonPtr(part->first); first && first->firstFrame != 0 && part->realtime)
    return QLPE_KeyseqEvPlayFramed(part, mode);
  if (mode == 1) {
    QLPE_KeyseqEvClockReset();
    p.state = 0;
    p.previousStamp = 0;
    p.pressed = false;
    // The filter reads its options, such as the attempts and the hint's colour, through this
    // pointer, so the sequence must stay allocated while it is in use.
    S().sequence = part;
    return 255;
  }
  if (mode == -1) {
    S().scrollTarget = nullptr;
    std::fill(S().scrollStep, S().scrollStep + 4, 0);
    if (part->interactive) {
      QLPE_FilterPanelInput(kFilterStop, 0, 0);
      S().expected.clear();
    } else {
      Pointer(-1, p.drawn);
      // Stopped in the act state: a press not yet made is made now and then released, so that the
      // act is completed rather than cut off halfway.
      if (p.state == 3 && p.current) {
        p.remaining = 0;
        if (!p.pressed) Act(p.current);
        Release(p.current);
      }
    }
    return 0;
  }
  for (;;) {
    switch (p.state) {
      case 0: {
        p.current = LessonPtr(part->first);
        p.start = p.point = p.drawn = {p.screenWidth / 2, p.screenHeight / 2};
        p.previousStamp = 0;
        S().scrollWait = 0;
        if (part->interactive) {
          p.cursorMode = 1;
          if (!p.current) {
            p.state = 4;
            return 1;
          }
          // listPending has to be set before the filter is called below. The filter then builds
          // the list whatever the code, and asks for the hint at once when attempts is 0 or less.
          S().interactiveWait = S().listPending = true;
          S().expected.clear();
          S().highlightPending = false;
          p.state = 5;
          QLPE_FilterPanelInput(kFilterReleaseDone, 0, 0);
          return 1;
        }
        Pointer(1, p.point);
        p.current = KeystrokeFrom(p.current);
        p.state = p.current ? 1 : 4;
        return 1;
      }
      case 1: {
        bool waiting = false;
        if (!Locate(part, &waiting)) return Ended();
        if (waiting) return 255;
        continue;
      }
      case 2:
        if (Move(part) == 255) return 255;
        continue;
      case 3:
        Act(p.current);
        return 255;
      case 4: {
        QLPE_Keystroke* next = p.current ? KeystrokeFrom(DemoSuccessor(p.current)) : nullptr;
        if (!next || part->interactive) return Ended();
        p.current = next;
        p.state = 1;
        continue;
      }
      case 5:
        // The filter clears interactiveWait when nothing more is awaited; going back to state 0
        // lets the sequence be run again.
        if (S().interactiveWait) return 255;
        p.state = 0;
        p.cursorMode = 2;
        S().playing = false;
        return 0;
      default:
        return Ended();
    }
  }
}
