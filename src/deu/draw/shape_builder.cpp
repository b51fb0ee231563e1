/*
 * Builds a shape list as a flat run of doubles: a two-value header whose first value counts the
 * items, then one record per item made of opcode, zero and data. Each append raises list[0] along
 * with its record, since Items reads the count from there. A pointer from Data holds only until
 * the list is next changed.
 */
#include "deu/draw/shape_builder.h"

ShapeBuilder& ShapeBuilder::Pen(int pen) {
  list.insert(list.end(), {double(QSD_PEN), 0.0, double(pen), 0.0});
  list[0] += 1.0;
  return *this;
}

ShapeBuilder& ShapeBuilder::Points(int op, std::initializer_list<QSD_POINT> points, bool closed) {
  list.insert(list.end(), {double(op), 0.0, double(points.size()), closed ? 1.0 : 0.0});
  for (const QSD_POINT& p : points) list.insert(list.end(), {p.x, p.y});
  list[0] += 1.0;
  return *this;
}

ShapeBuilder& ShapeBuilder::Line(std::initializer_list<QSD_POINT> points, bool closed) {
  return Points(QSD_POLYLINE, points, closed);
}

ShapeBuilder& ShapeBuilder::Fill(std::initializer_list<QSD_POINT> points) {
  return Points(QSD_POLYFILL, points, false);
}

ShapeBuilder& ShapeBuilder::Ellipse(QSD_POINT centre, QSD_POINT radii) {
  list.insert(list.end(), {double(QSD_ELLIPSE), 0.0, centre.x, centre.y, radii.x, radii.y});
  list[0] += 1.0;
  return *this;
}

ShapeBuilder& ShapeBuilder::FilledEllipse(QSD_POINT centre, QSD_POINT radii) {
  list.insert(list.end(), {double(QSD_ELLIPSE_FILLED), 0.0, centre.x, centre.y, radii.x, radii.y});
  list[0] += 1.0;
  return *this;
}

ShapeBuilder& ShapeBuilder::Append(const ShapeBuilder& other) {
  // The other list's header is skipped, or its two values would be read as an item.
  list.insert(list.end(), other.list.begin() + 2, other.list.end());
  list[0] += other.list[0];
  return *this;
}

ShapeBuilder& ShapeBuilder::Clear() {
  list.assign({0.0, 0.0});
  return *this;
}
