/*
 * Switches a bitmap set between its member pictures, finds the member closest to a wanted size,
 * and copies member lists to and from the editing form. The members live in parallel arrays under
 * one index, so picture, source rectangle, name and size belong together only at the same i.
 * Selecting copies a member into current and sourceCurrent; the descriptor copies change neither
 * of these.
 */
#include "windows/yrda/draw/bitmap_sets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"

namespace {

// Bounds a stored count before it drives a loop or an index check: a negative count becomes 0, so
// nothing is visited.
int32_t Members(int32_t count) { return std::clamp(count, 0, kYrdaBitmapMembers); }

}  // namespace

void YRDAbmpSelectMember(YRDA_BITMAPSET* set, int32_t i) {
  if (!set || i < 0 || i >= Members(set->memberCount) || i == set->currentMember) return;
  set->currentMember = i;
  // In drawing mode 0 the pointer is cleared along with the release, so that no later drawing uses
  // the released image.
  if (YRDAstate().drawingMode == 0) {
    PlatformPanels().ReleaseImage(set->screenBitmap);
    set->screenBitmap = nullptr;
  }
  set->current = set->members[i];
  const int32_t* s = set->memberSources[i];
  set->sourceCurrent = {s[0], s[1], s[2], s[3]};
}

int32_t YRDAbmpNearestMember(const YRDA_BITMAPSET* set, double w, double h, double* distance) {
  if (!set) return -1;
  int32_t best = -1;
  double bestDistance = 0;
  for (int32_t i = 0; i < Members(set->memberCount); ++i) {
    const int32_t* s = set->memberSources[i];
    const bool source = s[2] != 0 && s[3] != 0;
    const double mw = source ? s[2] : set->memberWidths[i];
    const double mh = source ? s[3] : set->memberHeights[i];
    // For a wanted 100 x 50, members of 103 x 54 and 100 x 60 lie 5 and 10 away, so the first is
    // chosen.
    const double d = std::hypot(w - mw, h - mh);
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  if (best >= 0 && distance) *distance = bestDistance;
  return best;
}

int32_t YRDAbmpSetToDescriptor(const YRDA_BITMAPSET* set, YRDA_ACTIONDESC* descriptor) {
  if (!set || !descriptor) return 1;
  const int32_t count = Members(set->memberCount);
  descriptor->memberCount = count;
  for (int32_t i = 0; i < count; ++i) {
    std::string_view name = TextView(set->memberNames[i]);
    for (int32_t j = i + 1; name.empty() && j < 4; ++j) name = TextView(set->memberNames[j]);
    TextCopy(descriptor->memberNames[i], name);
    descriptor->memberWidths[i] = set->memberWidths[i];
    descriptor->memberHeights[i] = set->memberHeights[i];
    std::memcpy(descriptor->memberSources[i], set->memberSources[i], sizeof descriptor->memberSources[i]);
  }
  // The comparison with set keeps a set that is its own mask from recursing without end.
  if (set->maskSet && descriptor->mask && set->maskSet != set)
    YRDAbmpSetToDescriptor(set->maskSet, descriptor->mask);
  return 1;
}

int32_t YRDAbmpSetFromDescriptor(YRDA_BITMAPSET* set, const YRDA_ACTIONDESC* descriptor) {
  if (!set || !descriptor) return 1;
  const int32_t count = Members(descriptor->memberCount);
  set->memberCount = count;
  for (int32_t i = 0; i < count; ++i) {
    TextCopy(set->memberNames[i], TextView(descriptor->memberNames[i]));
    set->memberWidths[i] = descriptor->memberWidths[i];
    set->memberHeights[i] = descriptor->memberHeights[i];
    std::memcpy(set->memberSources[i], descriptor->memberSources[i], sizeof set->memberSources[i]);
  }
  // No mask set is created here: a set without one ignores the descriptor's mask.
  if (set->maskSet && descriptor->mask && set->maskSet != set)
    YRDAbmpSetFromDescriptor(set->maskSet, descriptor->mask);
  return 1;
}
