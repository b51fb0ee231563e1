/*
 * Scales one typed size into its partner by a fixed ratio.
 */
#include "lesson/editor/lesson_panel_fields.h"

#include <algorithm>
#include <limits>

bool QLPE_PanelDlgLinkedSize(int32_t typed, int32_t fromFirst, int32_t toFirst, int32_t* other) {
  if (fromFirst == 0 || !other) return false;
  // The product needs 64 bits; division truncates, so 101 × 3 / 4 gives 75.
  const int64_t v = static_cast<int64_t>(typed) * toFirst / fromFirst;
  *other = static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  return true;
}
