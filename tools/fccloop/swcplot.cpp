// swcplot: draws each stall-warning function table for review, one PNG per
// table: every variant with data of its own in its colour, a 3-D table's
// curves each labelled with its z, the breakpoints marked, and the lookup
// carried a tenth of the range past both ends to show what it gives there.
// Usage: swcplot [output folder]
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "autoflight/swc_tables.h"
#include "build_paths.h"
#include "lib/lfi.h"

namespace {

// The margins leave a plot area of 540 by 390 pixels. The wide right one holds the z labels and
// the list of variants.
constexpr int kWidth = 800, kHeight = 480, kLeft = 70, kRight = 190, kTop = 40, kBottom = 50;

// One line of a table: xs and ys run in parallel, and z stays 0 for a 2-D table.
struct Curve {
  int variant;
  float z;
  std::vector<float> xs, ys;  // breakpoints
};

// The curves of an array: one of a 2-D array, one per z of a 3-D one.
std::vector<Curve> CurvesOf(const LFIarray* data, int variant, bool* threeD) {
  std::vector<Curve> out;
  // The first number is the count of curves, and 1 means a 2-D array: a point count, then x, y
  // pairs. So {1, 2, 0, 5, 10, 7} gives xs {0, 10} and ys {5, 7}. With another count, each curve
  // puts its z before its point count. These counts alone steer the walk through the array; no
  // length is passed in.
  const int count = static_cast<int>(data[0]);
  *threeD = count != 1;
  size_t at = 1;
  if (!*threeD) {
    Curve c{variant, 0, {}, {}};
    const int n = static_cast<int>(data[at++]);
    for (int i = 0; i < n; ++i, at += 2) c.xs.push_back(data[at]), c.ys.push_back(data[at + 1]);
    out.push_back(c);
    return out;
  }
  for (int k = 0; k < count; ++k) {
    // Braced initialisers are evaluated left to right, and z must be taken here, before the point
    // count that follows it.
    Curve c{variant, data[at++], {}, {}};
    const int n = static_cast<int>(data[at++]);
    for (int i = 0; i < n; ++i, at += 2) c.xs.push_back(data[at]), c.ys.push_back(data[at + 1]);
    out.push_back(c);
  }
  return out;
}

// Compares the data and leaves the variant number out, so that two variants can match. Exact float
// comparison suits values copied straight from the tables.
bool SameCurves(const std::vector<Curve>& a, const std::vector<Curve>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].z != b[i].z || a[i].xs != b[i].xs || a[i].ys != b[i].ys) return false;
  return true;
}

// The variants whose data differ, each with the variants that take the same.
std::vector<std::vector<int>> DistinctVariants(int slot) {
  // out and seen run in parallel: out[k] lists the variants whose curves equal seen[k]. The first
  // in each list stands for its group in Plot.
  std::vector<std::vector<int>> out;
  std::vector<std::vector<Curve>> seen;
  bool threeD = false;
  for (int v : kSwcVariants) {
    const LFIarray* d = SwcTableData(slot, v);
    // A variant without data for this slot joins no group, so it is missing from the plot's list
    // too.
    if (!d) continue;
    const std::vector<Curve> curves = CurvesOf(d, v, &threeD);
    size_t k = 0;
    while (k < seen.size() && !SameCurves(seen[k], curves)) ++k;
    if (k == seen.size()) {
      seen.push_back(curves);
      out.push_back({v});
    } else {
      out[k].push_back(v);
    }
  }
  return out;
}

// The colours repeat after five groups: index 5 gets the first again.
QColor VariantColour(size_t i) {
  static const QColor colours[] = {QColor(20, 70, 200), QColor(200, 40, 40), QColor(20, 140, 60),
                                   QColor(150, 60, 170), QColor(200, 130, 0)};
  return colours[i % (sizeof colours / sizeof colours[0])];
}

// Lower-cases the name and turns spaces into hyphens: "Table A" becomes "table-a.png". Two names
// differing only in case would share a file.
std::string FileName(const char* tableName) {
  std::string s;
  for (const char* c = tableName; *c; ++c) s += *c == ' ' ? '-' : static_cast<char>(std::tolower(*c));
  return s + ".png";
}

// Collects the curves of one variant per group, samples them through the lookup to find the y
// range, then draws. False means a table could not be set up, there was no x range to draw, or the
// image was not saved.
bool Plot(int slot, const std::string& path) {
  const std::vector<std::vector<int>> groups = DistinctVariants(slot);
  std::vector<int> variants;
  for (const auto& g : groups) variants.push_back(g.front());
  struct Drawn {
    Curve curve;
    LFItable* table;
    std::vector<float> lookX, lookY;
  };
  std::vector<Drawn> drawn;
  bool threeD = false;
  float x0 = 1e30f, x1 = -1e30f;
  for (int v : variants) {
    const LFIarray* data = SwcTableData(slot, v);
    LFItable* table = LFIinit(data);
    if (!table) return false;
    for (Curve& c : CurvesOf(data, v, &threeD)) {
      for (float x : c.xs) x0 = std::min(x0, x), x1 = std::max(x1, x);
      // The curves of one variant share a single table handle, which matters when the tables are
      // freed at the end.
      drawn.push_back({c, table, {}, {}});
    }
  }
  // Without two different x values the padding would be zero and px would divide by zero.
  if (drawn.empty() || !(x1 > x0)) return false;
  const float pad = (x1 - x0) / 10;
  float y0 = 1e30f, y1 = -1e30f;
  for (Drawn& d : drawn) {
    for (int i = 0; i <= 200; ++i) {
      // Takes 201 evenly spaced points, both ends included. For breakpoints from 0 to 20 the pad
      // is 2, so x runs from -2 to 22 in steps of 0.12.
      const float x = x0 - pad + (x1 - x0 + 2 * pad) * i / 200;
      const float y = LFIgety(d.table, x, d.curve.z);
      d.lookX.push_back(x), d.lookY.push_back(y);
      // The y range comes from the sampled lookups, so whatever the lookup gives beyond the
      // breakpoints fits in the plot.
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  // A flat table is widened by one each way, since py divides by this range.
  if (y1 - y0 < 1e-6f) y0 -= 1, y1 += 1;

  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  // The padded range fills the plot's width: x0 - pad lands at pixel 70 and x1 + pad at 610.
  const auto px = [&](double x) { return kLeft + (x - (x0 - pad)) / (x1 - x0 + 2 * pad) * plotW; };
  const auto py = [&](double y) { return kTop + (y1 - y) / (y1 - y0) * plotH; };
  p.setPen(Qt::black);
  p.drawText(kLeft, 24, QString("%1 (slot %2)").arg(SwcTableName(slot)).arg(slot));
  // The breakpoints' range and the axes' ends.
  p.fillRect(QRectF(px(x0), kTop, px(x1) - px(x0), plotH), QColor(245, 245, 245));
  p.setPen(Qt::gray);
  p.drawRect(QRectF(kLeft, kTop, plotW, plotH));
  p.setPen(Qt::black);
  for (int i = 0; i <= 4; ++i) {
    const double x = x0 - pad + (x1 - x0 + 2 * pad) * i / 4, y = y0 + (y1 - y0) * i / 4;
    p.drawText(QPointF(px(x) - 20, kHeight - kBottom + 18), QString::number(x, 'g', 4));
    p.drawText(QPointF(8, py(y) + 4), QString::number(y, 'g', 5));
  }
  p.drawText(QPointF(kLeft, kHeight - 12), "x (shaded: the breakpoints' range)");
  for (size_t k = 0; k < drawn.size(); ++k) {
    const Drawn& d = drawn[k];
    // variants holds the front of each group in order, so this index is also the group's, and the
    // curve's colour matches its entry in the list on the right.
    const size_t v = std::find(variants.begin(), variants.end(), d.curve.variant) - variants.begin();
    const QColor colour = VariantColour(v);
    p.setPen(QPen(colour, 1.5));
    for (size_t i = 1; i < d.lookX.size(); ++i)
      p.drawLine(QPointF(px(d.lookX[i - 1]), py(d.lookY[i - 1])), QPointF(px(d.lookX[i]), py(d.lookY[i])));
    p.setBrush(colour);
    for (size_t i = 0; i < d.curve.xs.size(); ++i)
      p.drawEllipse(QPointF(px(d.curve.xs[i]), py(d.curve.ys[i])), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
    // Only the first group's curves carry z labels, set just past their right-hand ends.
    if (threeD && v == 0)
      p.drawText(QPointF(px(d.lookX.back()) + 4, py(d.lookY.back()) + 4), QString("z %1").arg(d.curve.z));
  }
  for (size_t v = 0; v < groups.size(); ++v) {
    p.setPen(VariantColour(v));
    QString text = QString("variants %1").arg(groups[v][0]);
    for (size_t k = 1; k < groups[v].size(); ++k) text += QString(", %1").arg(groups[v][k]);
    p.drawText(QRectF(kWidth - kRight + 50, kTop + 36.0 * v, kRight - 55, 34), Qt::TextWordWrap, text);
  }
  p.end();
  for (const Drawn& d : drawn) {
    // A table is freed at the last entry that holds it, so each handle goes once. With handles A,
    // A, B the first entry is passed over, and the second and third free A and B.
    bool last = true;
    for (const Drawn& e : drawn)
      if (&e > &d && e.table == d.table) last = false;
    if (last) LFIfree(d.table);
  }
  return image.save(QString::fromStdString(path));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: swcplot [output folder]\n");
    return 2;
  }
  // Must come before the QGuiApplication, which chooses its platform when constructed. A value
  // already set by the user is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::string folder = argc > 1 ? argv[1] : TARVEN_TRACE_FOLDER;
  // Slots count from 1. The first failure ends the run, and the plots already written stay.
  for (int slot = 1; slot <= kSwcLastTable; ++slot) {
    const std::string path = folder + "/" + FileName(SwcTableName(slot));
    if (!Plot(slot, path)) {
      std::fprintf(stderr, "swcplot: cannot draw %s into %s\n", SwcTableName(slot), path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
