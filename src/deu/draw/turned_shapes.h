/*
 * Draws fixed outlines, fills and lines at a screen position after rotating their points about the
 * shape's own origin, leaving the caller's points unturned.
 */
#pragma once
// Shapes turned about their reference point (degrees, counter-clockwise on
// the screen) before they are drawn there.
#include <cstddef>

#include "gfx/qsd.h"

namespace deudraw {

template <size_t N>
void TurnPoints(const QSD_POINT (&in)[N], double angle, QSD_POINT (&out)[N]) {
  for (size_t i = 0; i < N; ++i) {
    // The copy comes first because QSDrotatePoint works in place on the point it is given.
    out[i] = in[i];
    QSDrotatePoint(&out[i], angle);
  }
}

template <size_t N>
void TurnedOutline(double x, double y, double angle, const QSD_POINT (&points)[N], bool closed = true) {
  QSD_POINT turned[N];
  TurnPoints(points, angle, turned);
  const QSD_POINT origin{x, y};
  QSDpolyAt(&origin, turned, static_cast<int>(N), closed ? 1 : 0);
}

template <size_t N>
void TurnedFill(double x, double y, double angle, const QSD_POINT (&points)[N]) {
  QSD_POINT turned[N];
  TurnPoints(points, angle, turned);
  const QSD_POINT origin{x, y};
  QSDpolyFillAt(&origin, turned, static_cast<int>(N));
}

// Both ends are by-value copies. No origin is passed to QSDline, so x and y are added here after
// the rotation.
inline void TurnedLine(double x, double y, double angle, QSD_POINT a, QSD_POINT b) {
  QSDrotatePoint(&a, angle);
  QSDrotatePoint(&b, angle);
  QSDline(x + a.x, y + a.y, x + b.x, y + b.y);
}

}  // namespace deudraw
