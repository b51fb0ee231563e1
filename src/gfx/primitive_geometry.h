#pragma once
// The geometry the font primitives and the object library's primitives have
// in common: a rectangle's two corners, an ellipse's (or arc's) centre and
// radii. Each primitive class takes the piece it needs beside its own base.
#include <cmath>

#include "gfx/qsd_types.h"

// A rectangle's corners: (x1, y1) and (x2, y2), in drawing units.
class RectangleCorners {
 public:
  void SetX1(double v) { m_x1 = v; }
  void SetY1(double v) { m_y1 = v; }
  void SetX2(double v) { m_x2 = v; }
  void SetY2(double v) { m_y2 = v; }
  double GetX1() const { return m_x1; }
  double GetY1() const { return m_y1; }
  double GetX2() const { return m_x2; }
  double GetY2() const { return m_y2; }
  double GetWidth() const { return std::fabs(m_x2 - m_x1); }
  double GetHeight() const { return std::fabs(m_y2 - m_y1); }

 protected:
  double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;  // drawing units
};

// An ellipse's centre and its radii along x and y, in drawing units.
class CentreAndRadius {
 public:
  void SetCentre(QSD_POINT p) { m_centre = p; }
  QSD_POINT GetCentre() const { return m_centre; }
  void SetRadius(QSD_POINT r) { m_radius = r; }
  QSD_POINT GetRadius() const { return m_radius; }

 protected:
  QSD_POINT m_centre{};
  QSD_POINT m_radius{};
};
