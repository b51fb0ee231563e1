/*
 * Judges input against a list of the keystrokes that may come next. Collecting fills the list by
 * following the sequence's links, looking into branch points so that the first keystrokes of
 * several arms can be awaited at once. A matching press counts its entry down, and an entry at 0
 * is replaced by what follows it; when nothing follows, the wait ends. List, miss count and hint
 * flags live in one module-wide state, which the playback also sets and reads. The sequence must
 * be set and the list marked pending before input is judged.
 */
#include "lesson/keystroke_filter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "lesson/keystroke_fields.h"
#include "lesson/lesson_heap.h"

LessonKeyseqState QLPE_Keyseq;

namespace {

LessonKeyseqState& S() { return QLPE_Keyseq; }

QLPE_Keystroke* Right(const QLPE_Keystroke* k) { return k ? LessonPtr(k->right) : nullptr; }
QLPE_Keystroke* NextOf(const QLPE_Keystroke* k) { return k ? LessonPtr(k->next) : nullptr; }
QLPE_Keystroke* PreviousOf(const QLPE_Keystroke* k) { return k ? LessonPtr(k->previous) : nullptr; }
QLPE_Keystroke* ParentOf(const QLPE_Keystroke* k) { return k ? LessonPtr(k->parent) : nullptr; }

// The node a chain hangs from: the parent of its first node.
QLPE_Keystroke* Owner(const QLPE_Keystroke* k) {
  while (PreviousOf(k)) k = PreviousOf(k);
  return ParentOf(k);
}

// Depth first, the right link before next; after a subtree, the next node of
// the node it hangs from.
QLPE_Keystroke* Successor(const QLPE_Keystroke* k) {
  if (QLPE_Keystroke* r = Right(k)) return r;
  while (k) {
    if (QLPE_Keystroke* n = NextOf(k)) return n;
    k = Owner(k);
  }
  return nullptr;
}

uint8_t AutoscrollOf(const QLPE_Keystroke* k) {
  return IsPanelKeystroke(k) && S().sequence ? S().sequence->flag6 : 0;
}

int32_t RemainingOf(const QLPE_Keystroke* k) { return IsMouseAction(k) ? FramesHeld(*k) : RepeatCount(*k); }

void Append(QLPE_Keystroke* k, uint8_t autoscroll) {
  LessonKeyseqEntry e;
  e.keystroke = k;
  e.autoscroll = autoscroll;
  e.remaining = RemainingOf(k);
  // A panel not found leaves the rectangle all zero, and the filter's strict comparisons let no
  // point inside that; RefreshRects looks again on later input.
  QLPE_KeyseqEvEntryRect(k, &e.rect);
  S().expected.push_back(e);
}

bool IsPanelRelease(const QLPE_Keystroke* k) {
  return IsPanelKeystroke(k) && PanelAction(*k) == kPanelActionReleased;
}

bool CollectForward(const QLPE_Keystroke* start, const QLPE_Keystroke* from) {
  for (const QLPE_Keystroke* n = start; n; n = Successor(n)) {
    if (!IsKeystroke(n) || n == from || IsPanelRelease(n)) continue;
    if (static_cast<int>(S().expected.size()) >= kKeyseqExpectedMax) return false;
    auto* k = const_cast<QLPE_Keystroke*>(n);
    Append(k, AutoscrollOf(k));
    // The first keystroke of an arm: every later arm's first keystroke too.
    const QLPE_Keystroke* arm = ParentOf(k);
    // When from is itself an arm, this call is already part of such a fan. Fanning out again would
    // add later arms twice: of arms 1, 2 and 3, the third would come from both 1 and 2.
    if (arm && arm->kind == kKeystrokeArm && !(from && from->kind == kKeystrokeArm)) {
      for (const QLPE_Keystroke* other = NextOf(arm); other; other = NextOf(other))
        QLPE_KeyseqEvCollect(other);
    }
    return true;
  }
  return false;
}

bool CollectBackward(const QLPE_Keystroke* from) {
  const QLPE_Keystroke* node = from;
  const QLPE_Keystroke* remembered = nullptr;
  bool wentUp = false;
  while (node) {
    // Until the walk has climbed out of an arm, a branch point met on the way lies earlier in the
    // same chain, and its next would be a node already done; wentUp keeps it from being taken.
    if (node->kind == kKeystrokeBranch && node != from && wentUp && NextOf(node)) {
      QLPE_Keystroke* next = NextOf(node);
      if (IsKeystroke(next)) {
        if (static_cast<int>(S().expected.size()) >= kKeyseqExpectedMax) return false;
        Append(next, 0);
        return true;
      }
      if (QLPE_KeyseqEvCollect(next)) return true;
    }
    if (ParentOf(node)) {
      remembered = node;
      node = ParentOf(node);
      wentUp = true;
    } else if (PreviousOf(node)) {
      node = PreviousOf(node);
    } else {
      node = remembered ? PreviousOf(remembered) : nullptr;
      remembered = nullptr;
    }
  }
  return false;
}

LessonPoint Centre(const LessonRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

void RefreshRects() {
  for (LessonKeyseqEntry& e : S().expected)
    if (IsPanelKeystroke(e.keystroke)) QLPE_KeyseqEvEntryRect(e.keystroke, &e.rect);
}

void EndWait() { S().interactiveWait = false; }

}  // namespace

void QLPE_KeyseqEvReset() {
  const LessonPanelServices services = S().services;
  S() = LessonKeyseqState();
  S().services = services;
}

bool QLPE_KeyseqEvEntryRect(const QLPE_Keystroke* k, LessonRect* rect, void** window) {
  if (!IsKeystroke(k)) return false;
  if (IsMouseAction(k)) {
    *rect = MouseRect(*k);
    return true;
  }
  const LessonPanelServices& sv = S().services;
  LessonRect r{};
  // A close is awaited on a 30 by 30 pixel square in the panel's top right corner: right 400 and
  // top 100 give 370 to 400 across and 100 to 130 down.
  if (PanelAction(*k) == kPanelActionClosed) {
    void* w = sv.getPanelRect ? sv.getPanelRect(k->panelName, &r) : nullptr;
    if (!w) return false;
    *rect = {r.right - 30, r.top, r.right, r.top + 30};
    if (window) *window = w;
    return true;
  }
  void* w = sv.getHotspotScreenRect ? sv.getHotspotScreenRect(k->panelName, k->hotspotName, &r) : nullptr;
  if (!w) return false;
  *rect = r;
  if (window) *window = w;
  return true;
}

// Puts a keystroke on the scale of the filter's input codes. Closing and selecting both count as a
// press, while a mouse action answers with its window message, such as 513.
int32_t QLPE_KeyseqEvActionCode(const QLPE_Keystroke* k) {
  if (IsMouseAction(k)) return MouseMessage(*k);
  if (!IsPanelKeystroke(k)) return 0;
  const uint8_t a = PanelAction(*k);
  if (a == kPanelActionClosed || a == kPanelActionSelected) return 1;
  return a == kPanelActionReleased ? 2 : 0;
}

bool QLPE_KeyseqEvCollect(const QLPE_Keystroke* from) {
  if (!from) {
    QLPE_Keystroke* first = S().sequence ? LessonPtr(S().sequence->first) : nullptr;
    if (!first) return false;
    if (IsKeystroke(first)) {
      if (static_cast<int>(S().expected.size()) >= kKeyseqExpectedMax) return false;
      Append(first, AutoscrollOf(first));
      return true;
    }
    return CollectForward(first, nullptr);
  }
  if (!Right(from) && !NextOf(from)) return CollectBackward(from);
  return CollectForward(Successor(from), from);
}

bool QLPE_KeyseqEvAdvance(size_t index) {
  std::vector<LessonKeyseqEntry>& list = S().expected;
  if (index >= list.size()) return !list.empty();
  const QLPE_Keystroke* k = list[index].keystroke;
  std::vector<const QLPE_Keystroke*> from{k};
  for (size_t i = 0; i < list.size(); ++i) {
    const QLPE_Keystroke* o = list[i].keystroke;
    // Arms that begin alike cannot be told apart yet: if one is A, B and the other A, C, pressing
    // A must follow both, so that B and C are awaited next.
    if (i != index && SamePanelKeystroke(o, k) && RepeatCount(*o) == RepeatCount(*k)) from.push_back(o);
  }
  list.clear();
  for (const QLPE_Keystroke* f : from) QLPE_KeyseqEvCollect(f);
  return !list.empty();
}

// A false result keeps the hint pending, so the filter tries again with each frame code: either a
// panel is still scrolling or the first entry found no window to draw on.
bool QLPE_KeyseqEvHighlight(bool draw) {
  const LessonPanelServices& sv = S().services;
  if (!draw) {
    if (sv.eraseHighlight) sv.eraseHighlight();
    return true;
  }
  const QLPE_KeySequence* seq = S().sequence;
  const int32_t inflate = seq ? seq->highlightInflateWidth : 0;
  const int32_t width = seq ? seq->highlightWidth : 1;
  const int32_t colour = seq ? seq->highlightColour : 0;
  bool first = true;
  for (LessonKeyseqEntry& e : S().expected) {
    void* window = nullptr;
    if (IsPanelKeystroke(e.keystroke)) {
      const bool found = QLPE_KeyseqEvEntryRect(e.keystroke, &e.rect, &window);
      const QLPE_Keystroke& k = *e.keystroke;
      int32_t step[4] = {};
      if (e.autoscroll && found &&
          QLPE_KeyseqEvScrollToView(k.panelName, k.viewX, k.viewY, k.scaleX, k.scaleY, kKeyseqScrollStep,
                                    step)) {
        // Up to 100 calls ask the host for one more step; on call 101 the message appears once,
        // and the hint is drawn at the present place.
        if (++S().scrollWait <= kKeyseqScrollWaitFrames) {
          S().scrollTarget = window;
          for (int i = 0; i < 4; ++i) S().scrollStep[i] = step[i];
          return false;
        }
        // The panel does not get there: the hint is drawn where it is.
        if (S().scrollWait == kKeyseqScrollWaitFrames + 1 && sv.message) {
          char text[160];
          std::snprintf(text, sizeof text, kMsgViewNotReached, k.panelName);
          sv.message(text);
        }
      }
    }
    const bool drawn = sv.drawHighlight && sv.drawHighlight(window, e.rect, inflate, width, colour);
    if (first && !drawn) return false;
    first = false;
  }
  S().scrollTarget = nullptr;
  S().scrollWait = 0;
  return true;
}

// Gives 0 for refused input and for frame or stop codes, 1 for input that passes, and 2 when the
// list was rebuilt or the wait has ended. Frame and stop are tested first so that they do not use
// up a pending list.
uint8_t QLPE_FilterPanelInput(int32_t code, int32_t x, int32_t y) {
  LessonKeyseqState& s = S();
  RefreshRects();
  if (code == kFilterFrame) {
    if (s.highlightPending && QLPE_KeyseqEvHighlight(true)) s.highlightPending = false;
    return 0;
  }
  if (code == kFilterStop) {
    if (s.highlightShown) QLPE_KeyseqEvHighlight(false);
    s.highlightShown = false;
    return 0;
  }
  const int32_t attempts = s.sequence ? s.sequence->attempts : 0;
  if (s.listPending) {
    s.listPending = false;
    if (s.highlightShown) QLPE_KeyseqEvHighlight(false);
    s.highlightShown = false;
    s.expected.clear();
    QLPE_KeyseqEvCollect(nullptr);
    if (s.expected.empty()) {
      EndWait();
    } else {
      s.misses = 0;
      if (attempts <= 0) {
        s.highlightPending = s.highlightShown = true;
        if (QLPE_KeyseqEvHighlight(true)) s.highlightPending = false;
      }
    }
    return 2;
  }
  if (code == kFilterReleaseDone) {
    // The hint comes with this code, not with the miss itself: with attempts at 2, the second miss
    // is only counted and the next call with this code draws.
    if (s.misses >= attempts && !s.highlightShown) {
      s.highlightPending = s.highlightShown = true;
      if (QLPE_KeyseqEvHighlight(true)) s.highlightPending = false;
    }
    return 1;
  }
  auto erase = [&] {
    if (s.highlightShown) QLPE_KeyseqEvHighlight(false);
    s.highlightShown = s.highlightPending = false;
  };
  if (code == 2) {
    // The last press emptied the list but left the wait open; its release closes it.
    if (s.expected.empty()) {
      erase();
      EndWait();
      return 2;
    }
    return 1;
  }
  // A press. An entry already counted down is completed by it.
  for (size_t i = 0; i < s.expected.size(); ++i) {
    // An entry can be at 0 here only if it was recorded with a count of 0, since a match below
    // advances as soon as one reaches 0.
    if (s.expected[i].remaining != 0) continue;
    const LessonKeyseqEntry done = s.expected[i];
    erase();
    if (!QLPE_KeyseqEvAdvance(i)) {
      const LessonPoint c = Centre(done.rect);
      if (IsPanelKeystroke(done.keystroke) && PanelAction(*done.keystroke) == kPanelActionSelected) {
        if (s.services.injectMouse)
          s.services.injectMouse(2, 0, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y));
      } else if (IsMouseAction(done.keystroke) && MouseMessage(*done.keystroke) == kMsgLeftDown) {
        if (s.services.windowClick)
          s.services.windowClick(c.x, c.y, kMsgLeftUp, KeystrokeField<int32_t>(*done.keystroke, kMouseWParam),
                                 KeystrokeField<int32_t>(*done.keystroke, kMouseLParam));
      }
      EndWait();
      return 2;
    }
    // Advance has replaced the list, so the loop must not go on; the same press is now tried
    // against the new entries.
    break;
  }
  for (size_t i = 0; i < s.expected.size(); ++i) {
    const LessonKeyseqEntry& e = s.expected[i];
    const LessonRect& r = e.rect;
    if (QLPE_KeyseqEvActionCode(e.keystroke) != code ||
        !(r.left < x && x < r.right && r.top < y && y < r.bottom))
      continue;
    // Advance clears the list that e refers into, so the keystroke is kept apart for the tests
    // after it.
    QLPE_Keystroke* matched = e.keystroke;
    erase();
    s.pointerLook = kPointerNormal;
    s.misses = 0;
    for (LessonKeyseqEntry& o : s.expected) {
      // Entries for the same panel keystroke count down together, so arms that begin alike stay in
      // step: two entries of 2 are both at 0 after two presses.
      const bool same = IsMouseAction(matched) ? &o == &e : SamePanelKeystroke(o.keystroke, matched);
      if (same && o.remaining != 0) --o.remaining;
    }
    size_t last = s.expected.size();
    for (size_t j = 0; j < s.expected.size(); ++j)
      if (s.expected[j].remaining == 0) last = j;
    if (last < s.expected.size() && !QLPE_KeyseqEvAdvance(last)) {
      // A close or a window action ends the wait now. A selected hotspot leaves it open with an
      // empty list until its release arrives as code 2.
      if (IsMouseAction(matched) || PanelAction(*matched) == kPanelActionClosed) {
        EndWait();
        return 2;
      }
    }
    return 1;
  }
  ++s.misses;
  if (!s.expected.empty() && QLPE_KeyseqEvActionCode(s.expected.back().keystroke) != 2) {
    s.pointerLook = kPointerRefused;
    s.refusalCountdown = kKeyseqRefusalFrames;
  }
  return 0;
}

// Goes distance pixels along the line from start, rounded, and not past the target on either axis:
// from (0, 0) to (30, 40), 25 gives (15, 20), while 100 gives (60, 80) and is cut to (30, 40).
LessonPoint QLPE_KeyseqEvStepToward(LessonPoint start, LessonPoint target, double distance) {
  const double dx = target.x - start.x, dy = target.y - start.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return target;
  LessonPoint p{start.x + static_cast<int32_t>(std::floor(dx * distance / length + 0.5)),
                start.y + static_cast<int32_t>(std::floor(dy * distance / length + 0.5))};
  if (std::abs(p.x - start.x) > std::abs(target.x - start.x)) p.x = target.x;
  if (std::abs(p.y - start.y) > std::abs(target.y - start.y)) p.y = target.y;
  return p;
}

int32_t QLPE_KeyseqEvScrollToView(const char* panel, int32_t viewX, int32_t viewY, float scaleX, float scaleY,
                                  int32_t maxStep, int32_t out[4]) {
  if (viewX == 0 && viewY == 0 && scaleX == 0 && scaleY == 0) return 0;
  for (int i = 0; i < 4; ++i) out[i] = 0;
  // A scale of 0 can bring no origin to the current scale: no view.
  if (scaleX == 0 || scaleY == 0) return 0;
  int32_t cx = 0, cy = 0;
  float csx = 0, csy = 0;
  const LessonPanelServices& sv = S().services;
  if (!sv.getPanelOrigin || !sv.getPanelOrigin(panel, &cx, &cy, &csx, &csy)) return 0;
  const LessonPoint recorded{
      static_cast<int32_t>(std::floor(viewX * static_cast<double>(csx) / scaleX + 0.5)),
      static_cast<int32_t>(std::floor(viewY * static_cast<double>(csy) / scaleY + 0.5))};
  if (recorded.x == cx && recorded.y == cy) return 0;
  // Stepping from recorded toward current and taking the difference gives the panel's own step:
  // recorded 100, current 0 and a limit of 30 give p 70 and a step of 30. With only 10 left, the
  // step is 10.
  const LessonPoint p = QLPE_KeyseqEvStepToward(recorded, {cx, cy}, maxStep);
  out[0] = recorded.x - p.x;
  out[1] = recorded.y - p.y;
  return 1;
}
