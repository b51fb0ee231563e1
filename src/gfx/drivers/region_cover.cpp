#include "gfx/drivers/region_cover.h"

#include <algorithm>

namespace qsd {

void RegionCover::Set(const QRegion& region) {
  m_bands.clear();
  m_spans.clear();
  // A region's rectangles come row band by row band, left to right; the
  // rectangles of one band share their top and bottom.
  for (const QRect& r : region) {
    if (r.isEmpty()) continue;
    if (m_bands.empty() || m_bands.back().top != r.top() || m_bands.back().bottom != r.bottom())
      m_bands.push_back({r.top(), r.bottom(), static_cast<int>(m_spans.size()), 0});
    m_spans.push_back({r.left(), r.right()});
    ++m_bands.back().count;
  }
}

bool RegionCover::Covers(const QRect& rect) const {
  if (rect.isEmpty()) return false;
  // The first band that reaches the rectangle's top row.
  auto band = std::lower_bound(m_bands.begin(), m_bands.end(), rect.top(),
                               [](const Band& b, int y) { return b.bottom < y; });
  int row = rect.top();  // the first row not yet known to be covered
  for (; band != m_bands.end() && row <= rect.bottom(); ++band) {
    if (band->top > row) return false;  // rows no band holds
    const Span* spans = m_spans.data() + band->first;
    const bool covered = std::any_of(spans, spans + band->count, [&](const Span& s) {
      return s.left <= rect.left() && s.right >= rect.right();
    });
    if (!covered) return false;
    row = band->bottom + 1;
  }
  return row > rect.bottom();
}

}  // namespace qsd
