/*
 * Works out one scroll step towards a stored view and leaves the target window and the distance in
 * QLPE_Keyseq. The caller starts with mode 1 and repeats with mode 0 until it gets 1, which also
 * covers a view that cannot be reached.
 */
#include "lesson/lesson_panning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "exec/fixed_text.h"
#include "lesson/keystroke_filter.h"

namespace {

void ClearScroll() {
  QLPE_Keyseq.scrollTarget = nullptr;
  std::fill(QLPE_Keyseq.scrollStep, QLPE_Keyseq.scrollStep + 4, 0);
}

// A panel that never gets to the view is waited for a bounded time.
uint8_t GiveUpOrWait(const char* panel) {
  // Counts every unfinished call of a scroll, gradual ones included; only a start or a stop sets
  // it back to zero.
  if (++QLPE_Keyseq.scrollWait <= kKeyseqScrollWaitFrames) return 0;
  if (QLPE_Keyseq.services.message) {
    char text[160];
    std::snprintf(text, sizeof text, kMsgViewNotReached, panel);
    QLPE_Keyseq.services.message(text);
  }
  ClearScroll();
  return 1;
}

}  // namespace

uint8_t QLPE_PanningEvPlay(QLPE_WpdPanningPart* part, int mode) {
  if (mode == -1 || !part) {
    ClearScroll();
    QLPE_Keyseq.scrollWait = 0;
    return 1;
  }
  if (mode == 1) QLPE_Keyseq.scrollWait = 0;
  char panel[sizeof part->panel + 1] = {};
  TextCopy(panel, TextView(part->panel));
  const LessonPanelServices& sv = QLPE_Keyseq.services;
  if (!part->autoscroll) {
    int32_t cx = 0, cy = 0;
    float csx = 0, csy = 0;
    // A stored scale of 0 names no view.
    if (part->scaleX == 0 || part->scaleY == 0) return 1;
    if (!sv.getPanelOrigin || !sv.getPanelOrigin(panel, &cx, &cy, &csx, &csy)) return 1;
    // The stored origin is converted to the panel's present scale and rounded: x 101 stored at
    // scale 2 and shown at scale 1 gives 50.5, so tx is 51, and from cx 30 the step is 21.
    const auto tx = static_cast<int32_t>(std::floor(part->x * static_cast<double>(csx) / part->scaleX + 0.5));
    const auto ty = static_cast<int32_t>(std::floor(part->y * static_cast<double>(csy) / part->scaleY + 0.5));
    if (tx == cx && ty == cy) {
      ClearScroll();
      return 1;
    }
    LessonRect r{};
    QLPE_Keyseq.scrollTarget = sv.getPanelRect ? sv.getPanelRect(panel, &r) : nullptr;
    QLPE_Keyseq.scrollStep[0] = tx - cx;
    QLPE_Keyseq.scrollStep[1] = ty - cy;
    return GiveUpOrWait(panel);
  }
  if (!panel[0]) return 1;
  const int32_t typed = part->speed;
  // Out-of-range speeds are held to 1-5, so 0 scrolls as 1 and 9 as 5.
  const int32_t speed = std::clamp(typed, 1, 5);
  int32_t step[4] = {};
  if (!QLPE_KeyseqEvScrollToView(panel, part->x, part->y, part->scaleX, part->scaleY,
                                 speed * kKeyseqScrollStep, step)) {
    ClearScroll();
    return 1;
  }
  LessonRect r{};
  QLPE_Keyseq.scrollTarget = sv.getPanelRect ? sv.getPanelRect(panel, &r) : nullptr;
  std::copy(step, step + 4, QLPE_Keyseq.scrollStep);
  return GiveUpOrWait(panel);
}
