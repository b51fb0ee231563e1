// One-pixel lines written straight into an image ink what the raster paint
// engine inks, to within the pixel a line passes exactly between.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "gfx/drivers/image_lines.h"
#include "support/test_gui.h"

namespace {

constexpr int kSize = 96;
const QRgb kInk = qRgb(0, 255, 0);

QImage Blank() {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

void Begin(QPainter& painter, QImage& image) {
  painter.begin(&image);
  QPen pen(QColor::fromRgb(kInk));
  pen.setWidthF(0);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
}

bool Inked(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < kSize && y < kSize && (image.pixel(x, y) & 0xFFFFFF) == (kInk & 0xFFFFFF);
}

// Pixels of a with no inked pixel of b at most one pixel away.
int Stray(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (!Inked(a, x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near = near || Inked(b, x + dx, y + dy);
      if (!near) ++n;
    }
  return n;
}

}  // namespace

TEST(ImageLines, InkTheEnginesPixelsToWithinOne) {
  ASSERT_TRUE(TestGuiForProgram());
  std::mt19937 rng(77);
  int differing = 0, inked = 0;
  for (int trial = 0; trial < 300; ++trial) {
    // Polylines as texts draw them, handed to the engine as their segments.
    std::vector<std::vector<QPointF>> polylines(3);
    std::vector<QLineF> lines;
    for (auto& poly : polylines) {
      poly.emplace_back(rng() % 80 + 8.0, rng() % 80 + 8.0);
      for (int i = 1 + rng() % 5; i > 0; --i) {
        const QPointF at = poly.back();
        poly.emplace_back(std::clamp(at.x() + static_cast<int>(rng() % 25) - 12, 1.0, kSize - 2.0),
                          std::clamp(at.y() + static_cast<int>(rng() % 25) - 12, 1.0, kSize - 2.0));
        lines.emplace_back(at, poly.back());
      }
    }
    QImage engine = Blank(), direct = Blank();
    {
      QPainter painter;
      Begin(painter, engine);
      painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    {
      QPainter painter;
      Begin(painter, direct);
      QImage* target = qsd::ImageLines::Target(&painter);
      ASSERT_EQ(target, &direct);
      qsd::ImageLines out(target, kInk);
      for (const auto& poly : polylines) out.Polyline(poly.data(), static_cast<int>(poly.size()));
    }
    EXPECT_EQ(Stray(engine, direct), 0);
    EXPECT_EQ(Stray(direct, engine), 0);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        inked += Inked(engine, x, y);
        differing += Inked(engine, x, y) != Inked(direct, x, y);
      }
  }
  // Mostly the very same pixels: they differ only at exact ties and ends.
  EXPECT_LT(differing * 50, inked) << differing << " of " << inked;
}

TEST(ImageLines, FarLinesAreClippedAndOtherPaintersAreLeftToTheEngine) {
  ASSERT_TRUE(TestGuiForProgram());
  QImage image = Blank();
  QPainter painter;
  Begin(painter, image);
  QImage* target = qsd::ImageLines::Target(&painter);
  ASSERT_NE(target, nullptr);
  qsd::ImageLines out(target, kInk);
  out.Line(-1e12, -1e12, 1e12, 1e12);  // the diagonal, without stepping a trillion pixels
  out.Line(-50, 200, 300, 200);        // below the image
  out.Line(5, 5, 5, 5);                // a point
  painter.end();
  EXPECT_TRUE(Inked(image, 0, 0));
  EXPECT_TRUE(Inked(image, 50, 50));
  EXPECT_TRUE(Inked(image, kSize - 1, kSize - 1));
  EXPECT_TRUE(Inked(image, 5, 5));

  // A clip, a turn, a see-through or dashed pen: the engine draws.
  struct Setup {
    void (*apply)(QPainter&);
  };
  const Setup setups[] = {
      {[](QPainter& p) { p.setClipRect(0, 0, 10, 10); }},      {[](QPainter& p) { p.rotate(10); }},
      {[](QPainter& p) { p.setPen(QColor(0, 255, 0, 128)); }}, {[](QPainter& p) { p.setPen(Qt::DashLine); }},
      {[](QPainter& p) { p.setPen(QPen(Qt::green, 3)); }},     {[](QPainter& p) { p.setOpacity(0.5); }},
  };
  for (const Setup& s : setups) {
    QImage other = Blank();
    QPainter p;
    Begin(p, other);
    s.apply(p);
    EXPECT_EQ(qsd::ImageLines::Target(&p), nullptr);
  }
}

TEST(ImageLines, APolylineInksWhatItsSegmentsInkOneByOne) {
  ASSERT_TRUE(TestGuiForProgram());
  std::mt19937 rng(91);
  // Points at halves, repeated points, and points past the image's edges.
  auto coordinate = [&rng] {
    return static_cast<int>(rng() % 212) * 0.5 - 5.0 + (rng() % 4 == 0 ? 0.25 : 0.0);
  };
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<QPointF> poly;
    for (int i = 2 + rng() % 6; i > 0; --i) {
      if (!poly.empty() && rng() % 5 == 0)
        poly.push_back(poly.back());
      else
        poly.emplace_back(coordinate(), coordinate());
    }
    QImage whole = Blank(), pieces = Blank();
    {
      QPainter painter;
      Begin(painter, whole);
      qsd::ImageLines(qsd::ImageLines::Target(&painter), kInk)
          .Polyline(poly.data(), static_cast<int>(poly.size()));
    }
    {
      QPainter painter;
      Begin(painter, pieces);
      qsd::ImageLines out(qsd::ImageLines::Target(&painter), kInk);
      for (size_t k = 1; k < poly.size(); ++k)
        out.Line(poly[k - 1].x(), poly[k - 1].y(), poly[k].x(), poly[k].y());
    }
    ASSERT_EQ(whole, pieces) << "trial " << trial;
  }
}

TEST(ImageLines, EngineLinesInkExactlyTheEnginesPixels) {
  ASSERT_TRUE(TestGuiForProgram());
  std::mt19937 rng(5);
  for (int trial = 0; trial < 1000; ++trial) {
    // Text-like strokes at fractions of a pixel, with the short tails,
    // upright and level pieces and turns back that texts have.
    std::vector<QLineF> lines;
    for (int stroke = 0; stroke < 4; ++stroke) {
      QPointF at(8 + (rng() % 8000) / 100.0, 8 + (rng() % 8000) / 100.0);
      for (int i = 1 + rng() % 5; i > 0; --i) {
        QPointF next(std::clamp(at.x() + (static_cast<int>(rng() % 2400) - 1200) / 100.0, 1.0, kSize - 2.0),
                     std::clamp(at.y() + (static_cast<int>(rng() % 2400) - 1200) / 100.0, 1.0, kSize - 2.0));
        if (rng() % 6 == 0) next = QPointF(at.x() + 1.0, at.y());
        if (rng() % 8 == 0) next.setX(at.x());
        if (rng() % 8 == 0) next.setY(at.y());
        next.setX(std::min(next.x(), kSize - 2.0));
        if (next == at) continue;
        lines.emplace_back(at, next);
        at = next;
      }
    }
    QImage engine = Blank(), direct = Blank();
    {
      QPainter painter;
      Begin(painter, engine);
      painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    {
      QPainter painter;
      Begin(painter, direct);
      painter.setClipRect(0, 0, kSize, kSize);
      ASSERT_EQ(qsd::ImageLines::Target(&painter), nullptr);
      QImage* target = qsd::ImageLines::Target(&painter, true);
      ASSERT_EQ(target, &direct);
      qsd::ImageLines out(target, kInk);
      ASSERT_TRUE(out.EngineDrawable(lines.data(), static_cast<int>(lines.size())));
      out.EngineLines(lines.data(), static_cast<int>(lines.size()));
    }
    ASSERT_EQ(engine, direct) << "trial " << trial;
  }
  // Lines off the image or of one point are left to the engine.
  QImage image = Blank();
  const qsd::ImageLines out(&image, kInk);
  const QLineF off[] = {{-1, 5, 5, 5}}, point[] = {{5, 5, 5, 5}}, fine[] = {{0, 0, kSize - 1, kSize - 1}};
  EXPECT_FALSE(out.EngineDrawable(off, 1));
  EXPECT_FALSE(out.EngineDrawable(point, 1));
  EXPECT_TRUE(out.EngineDrawable(fine, 1));
}

// A text's strokes handed over as their polylines (glyph outlines at
// fractions of a pixel, level and upright pieces, the one-pixel tail each
// ends in, turns back across polylines) ink exactly the engine's pixels for
// their segments, checked against the edges or not.
TEST(ImageLines, EngineStrokesInkExactlyTheEnginesPixels) {
  ASSERT_TRUE(TestGuiForProgram());
  std::mt19937 rng(23);
  for (int trial = 0; trial < 1500; ++trial) {
    // Near the edges every fourth trial, so that the checked path runs too.
    const bool edge = trial % 4 == 0;
    std::vector<QPointF> points;
    std::vector<int32_t> counts;
    QPointF pen(edge ? 0.5 + (rng() % 300) / 100.0 : 4 + (rng() % 2000) / 100.0,
                edge ? 0.5 + (rng() % 300) / 100.0 : 4 + (rng() % 6000) / 100.0);
    auto onImage = [](const QPointF& p) {
      return QPointF(std::clamp(p.x(), 0.0, kSize - 2.0), std::clamp(p.y(), 0.0, kSize - 1.0));
    };
    for (int glyph = 0; glyph < 6; ++glyph, pen += QPointF(7.3 + (rng() % 100) / 100.0, 0.0)) {
      for (int stroke = 1 + rng() % 2; stroke > 0; --stroke) {
        const size_t first = points.size();
        QPointF at = onImage(pen + QPointF((rng() % 600) / 100.0, (rng() % 900) / 100.0));
        points.push_back(at);
        for (int i = 1 + rng() % 5; i > 0; --i) {
          const unsigned kind = rng() % 4;  // sloping, level, upright
          QPointF next = at + QPointF((static_cast<int>(rng() % 1200) - 600) / 100.0,
                                      (static_cast<int>(rng() % 1200) - 600) / 100.0);
          if (kind == 1) next.setY(at.y());
          if (kind == 2) next.setX(at.x());
          next = onImage(next);
          if (std::fabs(next.x() - at.x()) < 1e-3 && std::fabs(next.y() - at.y()) < 1e-3) continue;
          points.push_back(next);
          at = next;
        }
        points.emplace_back(at.x() + 1.0, at.y());  // the tail
        counts.push_back(static_cast<int32_t>(points.size() - first));
      }
    }
    std::vector<QLineF> lines;
    size_t first = 0;
    for (const int32_t n : counts) {
      for (int32_t k = 1; k < n; ++k) lines.emplace_back(points[first + k - 1], points[first + k]);
      first += n;
    }
    QImage engine = Blank(), checked = Blank(), unchecked = Blank();
    {
      QPainter painter;
      Begin(painter, engine);
      painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    qsd::ImageLines(&checked, kInk)
        .EngineStrokes(points.data(), counts.data(), static_cast<int>(counts.size()));
    ASSERT_EQ(engine, checked) << "trial " << trial;
    const auto [left, right] = std::minmax_element(
        points.begin(), points.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    const auto [top, bottom] = std::minmax_element(
        points.begin(), points.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    if (left->x() < 2.0 || top->y() < 2.0 || right->x() > kSize - 3.0 || bottom->y() > kSize - 3.0) continue;
    qsd::ImageLines(&unchecked, kInk)
        .EngineStrokes(points.data(), counts.data(), static_cast<int>(counts.size()), true);
    ASSERT_EQ(engine, unchecked) << "trial " << trial;
  }
}

// The driver writes a polyline of two points (a leg, a dash, a tick) as the
// one line it is: the engine's polyline inks exactly those pixels.
TEST(ImageLines, APolylineOfTwoPointsInksTheEnginesOneLine) {
  ASSERT_TRUE(TestGuiForProgram());
  std::mt19937 rng(11);
  for (int trial = 0; trial < 2000; ++trial) {
    const QPointF a(1 + (rng() % 9400) / 100.0, 1 + (rng() % 9400) / 100.0);
    QPointF b(1 + (rng() % 9400) / 100.0, 1 + (rng() % 9400) / 100.0);
    // Short, level and upright lines, as dashes and ticks are.
    if (rng() % 4 == 0) b = QPointF(a.x() + (static_cast<int>(rng() % 400) - 200) / 100.0, a.y());
    if (rng() % 4 == 0) b.setX(a.x());
    if (rng() % 8 == 0) b = QPointF(a.x() + (rng() % 150) / 100.0, a.y() + (rng() % 150) / 100.0);
    b = QPointF(std::clamp(b.x(), 0.0, kSize - 1.0), std::clamp(b.y(), 0.0, kSize - 1.0));
    const QLineF line(a, b);
    QImage engine = Blank(), direct = Blank();
    {
      QPainter painter;
      Begin(painter, engine);
      const QPointF points[2] = {a, b};
      painter.drawPolyline(points, 2);
    }
    qsd::ImageLines out(&direct, kInk);
    if (!out.EngineDrawable(&line, 1)) continue;
    out.EngineLines(&line, 1);
    ASSERT_EQ(engine, direct) << "trial " << trial << ": " << a.x() << "," << a.y() << " " << b.x() << ","
                              << b.y();
  }
}

// Polylines and outlines as the map draws them: symbol outlines with level
// and upright sides and turns back, and arcs of chords shorter than a pixel,
// open and closed, ink exactly what the engine's one polyline or polygon does.
TEST(ImageLines, EnginePolylinesInkExactlyTheEnginesPixels) {
  ASSERT_TRUE(TestGuiForProgram());
  std::mt19937 rng(17);
  for (int trial = 0; trial < 8000; ++trial) {
    const bool arc = trial % 2 == 1, closed = trial % 4 < 2;
    const int n = arc ? 4 + rng() % 60 : 3 + rng() % 8;
    const QPointF c(20 + (rng() % 5600) / 100.0, 20 + (rng() % 5600) / 100.0);
    const double arcRadius = 0.5 + (rng() % 1500) / 100.0;
    std::vector<QPointF> points;
    for (int i = 0; i < n; ++i) {
      const double a = 6.2831853 * i / n + (arc ? 0.0 : (rng() % 100) / 300.0);
      const double r = arc ? arcRadius : 0.5 + (rng() % 1400) / 100.0;
      QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
      const unsigned side = arc || i == 0 ? 0 : rng() % 6;  // level or upright sides
      if (side == 1) p.setX(points.back().x());
      if (side == 2) p.setY(points.back().y());
      points.push_back(p);
    }
    QImage engine = Blank(), direct = Blank();
    {
      QPainter painter;
      Begin(painter, engine);
      closed ? painter.drawPolygon(points.data(), n) : painter.drawPolyline(points.data(), n);
    }
    qsd::ImageLines out(&direct, kInk);
    ASSERT_TRUE(out.EnginePathDrawable(points.data(), n, closed));
    out.EnginePolyline(points.data(), n, closed);
    ASSERT_EQ(engine, direct) << "trial " << trial;
  }
  // Points off the image or equal in a row are left to the engine.
  QImage image = Blank();
  const qsd::ImageLines out(&image, kInk);
  const QPointF off[] = {{5, 5}, {-1, 5}, {5, 9}}, twice[] = {{5, 5}, {9, 5}, {5, 5}};
  EXPECT_FALSE(out.EnginePathDrawable(off, 3, false));
  EXPECT_TRUE(out.EnginePathDrawable(twice, 3, false));
  EXPECT_FALSE(out.EnginePathDrawable(twice, 3, true));
}
