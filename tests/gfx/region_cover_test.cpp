// A clip region's cover says a rectangle is covered exactly when every pixel
// of it lies in the region.
#include <gtest/gtest.h>

#include <QPolygon>
#include <QRegion>
#include <cmath>
#include <random>
#include <vector>

#include "gfx/drivers/region_cover.h"

namespace {

bool ReferenceCovers(const QRegion& region, const QRect& rect) {
  return !rect.isEmpty() && QRegion(rect).subtracted(region).isEmpty();
}

// Regions of the shapes clips are made of: rectangles, unions with notches
// and gaps, curved polygons and holes.
std::vector<QRegion> Regions() {
  QPolygon sector;
  for (int a = 0; a <= 40; ++a) {
    const double t = (200.0 + a * 3.5) * 3.14159265 / 180.0;
    sector << QPoint(50 + static_cast<int>(45 * std::cos(t)), 90 + static_cast<int>(80 * std::sin(t)));
  }
  sector << QPoint(50, 90);
  const QRegion ellipse(QRect(5, 5, 90, 90), QRegion::Ellipse);
  return {
      QRegion(10, 10, 80, 80),
      QRegion(10, 10, 80, 40).united(QRegion(10, 50, 40, 40)),           // an L
      QRegion(10, 10, 30, 80).united(QRegion(60, 10, 30, 80)),           // two columns
      QRegion(10, 10, 80, 30).united(QRegion(10, 60, 80, 30)),           // two rows, a gap between
      QRegion(sector, Qt::WindingFill).united(QRegion(0, 70, 100, 30)),  // a map's sector and lower band
      ellipse.subtracted(QRegion(40, 40, 20, 20)),                       // a ring
      QRegion(),
  };
}

}  // namespace

TEST(RegionCover, CoversARectangleExactlyWhenTheRegionHoldsEveryPixel) {
  std::mt19937 rng(75);
  for (const QRegion& region : Regions()) {
    qsd::RegionCover cover;
    cover.Set(region);
    for (int trial = 0; trial < 4000; ++trial) {
      const int x = static_cast<int>(rng() % 110) - 5, y = static_cast<int>(rng() % 110) - 5;
      const QRect rect(x, y, static_cast<int>(rng() % 40), static_cast<int>(rng() % 40));
      ASSERT_EQ(cover.Covers(rect), ReferenceCovers(region, rect))
          << "region " << region.boundingRect().x() << "," << region.boundingRect().y() << " with "
          << region.rectCount() << " rectangles; rectangle " << rect.x() << "," << rect.y() << " "
          << rect.width() << "x" << rect.height();
    }
  }
}

TEST(RegionCover, EdgesOfTheRegion) {
  const QRegion l = QRegion(10, 10, 80, 40).united(QRegion(10, 50, 40, 40));
  qsd::RegionCover cover;
  cover.Set(l);
  const struct {
    QRect rect;
    bool covered;
  } cases[] = {
      {QRect(10, 10, 80, 40), true},   // the upper arm exactly
      {QRect(10, 10, 40, 80), true},   // down the left, through both bands
      {QRect(10, 10, 41, 80), false},  // one column into the notch
      {QRect(9, 10, 10, 10), false},   // one column left of the region
      {QRect(10, 89, 5, 2), false},    // one row below it
      {QRect(20, 20, 0, 5), false},    // empty
  };
  for (const auto& c : cases) EXPECT_EQ(cover.Covers(c.rect), c.covered) << c.rect.x() << "," << c.rect.y();
  // Taking a new region forgets the old one.
  cover.Set(QRegion(60, 60, 10, 10));
  EXPECT_FALSE(cover.Covers(QRect(10, 10, 5, 5)));
  EXPECT_TRUE(cover.Covers(QRect(60, 60, 10, 10)));
}
