/*
 * Scales and rounds polylines into one fixed point array with a count for each, and sends them
 * together through the driver's polypolyline. The scales are read once, at construction, so a
 * batch should not live across a change of view or window scale. Flush resets both counters, and
 * an empty batch makes no driver call.
 */
#include "gfx/qsd_segment_batch.h"

#include <algorithm>
#include <limits>

#include "gfx/qsd_state.h"

// NaN equals nothing, so the first SetLineWidth always gets through.
QsdSegmentBatch::QsdSegmentBatch()
    : m_width(std::numeric_limits<double>::quiet_NaN()),
      m_scaleX(QSDdeviceScaleX()),
      m_scaleY(QSDdeviceScaleY()) {}

void QsdSegmentBatch::SetLineWidth(double width) {
  if (width == m_width) return;
  Flush();
  QSDsetLineWidth(width);
  m_width = width;
}

void QsdSegmentBatch::Polyline(const QSD_POINT* points, int n, bool closed) {
  if (!points || n < 1) return;
  const int total = n + (closed ? 1 : 0);
  // A polyline longer than the batch goes in pieces that share their ends.
  for (int from = 0; from < total - 1 || (total == 1 && from == 0); from += kPoints - 1) {
    // For 1200 open points the pieces are 0 to 499, 499 to 998 and 998 to 1199.
    const int count = std::min(total - from, kPoints);
    if (m_used + count > kPoints || m_lines == kLines) Flush();
    QSD_POINT* out = m_points + m_used;
    for (int i = 0; i < count; ++i) {
      const QSD_POINT& p = points[(from + i) % n];
      out[i] = {QSDround(p.x * m_scaleX), QSDround(p.y * m_scaleY)};
    }
    m_used += count;
    m_counts[m_lines++] = count;
  }
}

void QsdSegmentBatch::Flush() {
  if (m_lines) QSDdriver().polypolyline(m_points, m_counts, m_lines);
  m_used = m_lines = 0;
}
