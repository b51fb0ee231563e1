#pragma once
// A shape list built item by item for the graphics layer's shape drawing.
#include <initializer_list>
#include <vector>

#include "gfx/qsd_types.h"

// Appends items to a shape list, keeping its item count in the header.
class ShapeBuilder {
 public:
  ShapeBuilder() : list{0.0, 0.0} {}
  ShapeBuilder& Pen(int pen);
  ShapeBuilder& Line(std::initializer_list<QSD_POINT> points, bool closed = false);
  ShapeBuilder& Fill(std::initializer_list<QSD_POINT> points);
  ShapeBuilder& Ellipse(QSD_POINT centre, QSD_POINT radii);
  ShapeBuilder& FilledEllipse(QSD_POINT centre, QSD_POINT radii);
  // Another list's items, after this one's.
  ShapeBuilder& Append(const ShapeBuilder& other);
  ShapeBuilder& Clear();

  const QSD_SHAPE* Data() const { return list.data(); }
  int Items() const { return static_cast<int>(list[0]); }
  const std::vector<double>& List() const { return list; }

 private:
  ShapeBuilder& Points(int op, std::initializer_list<QSD_POINT> points, bool closed);
  std::vector<double> list;
};
