#pragma once
// Outline strokes collected for one driver call: a stroke-font text hands its
// lines and outlines here instead of making a driver call for each segment.
// The device points are the ones QSDpoly would send; the batch goes out at
// a change of line width, before any other drawing, when full and at the end.
#include <cstdint>

#include "gfx/qsd_types.h"

class QsdSegmentBatch {
 public:
  QsdSegmentBatch();
  ~QsdSegmentBatch() { Flush(); }
  QsdSegmentBatch(const QsdSegmentBatch&) = delete;
  QsdSegmentBatch& operator=(const QsdSegmentBatch&) = delete;

  // QSDsetLineWidth, only when the width changes.
  void SetLineWidth(double width);
  // An open polyline of n points in drawing units (closed: back to the first).
  void Polyline(const QSD_POINT* points, int n, bool closed);
  void Flush();

 private:
  static constexpr int kPoints = 500;
  static constexpr int kLines = 400;
  QSD_POINT m_points[kPoints];
  int32_t m_counts[kLines];
  int m_used = 0;
  int m_lines = 0;
  double m_width;
  double m_scaleX;
  double m_scaleY;
};
