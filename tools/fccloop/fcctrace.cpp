// fcctrace: flies one scripted case of the closed loop (both flight-control
// computers and the aircraft model) and writes its traces as CSV and as a
// PNG plot. Usage: fcctrace <case> [seconds] [output folder]
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "build_paths.h"
#include "fcc_loop.h"

namespace {

// One row of the plot: its title and the function that reads its main trace from a sample.
// WritePng picks rows 3, 6 and 7 by index for a second trace, so inserting or moving a row means
// changing those numbers too.
struct Strip {
  const char* name;
  std::function<double(const LoopSample&)> value;
};

bool WritePng(const FccLoop& loop, const std::string& path) {
  const Strip strips[] = {
      {"altitude ft", [](const LoopSample& s) { return s.altitude; }},
      {"CAS kt", [](const LoopSample& s) { return s.cas; }},
      {"heading deg", [](const LoopSample& s) { return s.heading; }},
      {"V/S ft/min (command grey)", [](const LoopSample& s) { return s.verticalSpeed; }},
      {"bank deg", [](const LoopSample& s) { return s.bank; }},
      {"pitch deg", [](const LoopSample& s) { return s.pitch; }},
      {"loc / gs dots", [](const LoopSample& s) { return s.locDots; }},
      {"pitch / roll mode", [](const LoopSample& s) { return s.pitchMode; }},
      {"thrust lever deg", [](const LoopSample& s) { return s.lever; }},
      {"N1 %", [](const LoopSample& s) { return s.n1; }},
      {"thrust mode", [](const LoopSample& s) { return s.thrustMode; }},
  };
  constexpr int kWidth = 1200, kStrip = 140, kMargin = 60;
  const int count = static_cast<int>(sizeof strips / sizeof strips[0]);
  QImage image(kWidth, count * kStrip, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  const auto& t = loop.trace;
  // A line needs two samples; with fewer, the blank white image is saved and that save decides the
  // result.
  if (t.size() < 2) return image.save(QString::fromStdString(path));
  // The span is held to at least one second, so x never divides by zero.
  const double t0 = t.front().time, t1 = std::max(t.back().time, t0 + 1.0);
  // Maps time onto the 1130 pixels right of the margin: for a trace from 0 to 100 s, 50 s lands at
  // 60 + 0.5 * 1130 = 625.
  const auto x = [&](double time) { return kMargin + (time - t0) / (t1 - t0) * (kWidth - kMargin - 10); };
  for (int k = 0; k < count; ++k) {
    const int top = k * kStrip;
    double lo = 1e30, hi = -1e30;
    // Only the main trace sets the strip's range. A second trace is drawn on that same scale and
    // may leave it.
    for (const auto& s : t) lo = std::min(lo, strips[k].value(s)), hi = std::max(hi, strips[k].value(s));
    // A constant trace would give a zero range to divide by. Widened by one each way, a steady
    // 5000 is scaled 4999 to 5001 and runs through the middle of the strip.
    if (hi - lo < 1e-6) lo -= 1.0, hi += 1.0;
    // Image rows count downward, so hi lands at top + 20 and lo at top + 130.
    const auto y = [&](double v) { return top + 20 + (hi - v) / (hi - lo) * (kStrip - 30); };
    p.setPen(Qt::lightGray);
    p.drawRect(kMargin, top + 20, kWidth - kMargin - 10, kStrip - 30);
    p.setPen(Qt::black);
    p.drawText(kMargin, top + 15,
               QString("%1  [%2 .. %3]").arg(strips[k].name).arg(lo, 0, 'f', 1).arg(hi, 0, 'f', 1));
    // A second trace out of the strip's range stays inside the strip.
    p.setClipRect(kMargin, top + 20, kWidth - kMargin - 10, kStrip - 30);
    const auto draw = [&](const std::function<double(const LoopSample&)>& f, QColor colour) {
      p.setPen(colour);
      for (size_t i = 1; i < t.size(); ++i)
        p.drawLine(QPointF(x(t[i - 1].time), y(f(t[i - 1]))), QPointF(x(t[i].time), y(f(t[i]))));
    };
    // Second traces go down first, so the blue main trace lies over them where they meet.
    if (k == 3) draw([](const LoopSample& s) { return s.vsCommand; }, Qt::gray);
    if (k == 6) draw([](const LoopSample& s) { return s.gsDots; }, Qt::darkGreen);
    if (k == 7) draw([](const LoopSample& s) { return s.rollMode; }, Qt::darkRed);
    draw(strips[k].value, Qt::blue);
    // The next strip's title lies outside this clip rectangle and would be cut away if clipping
    // stayed on.
    p.setClipping(false);
  }
  p.end();
  return image.save(QString::fromStdString(path));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fcctrace <case> [seconds] [output folder]\ncases:");
    for (const auto& n : FccLoopScenarioNames()) std::fprintf(stderr, " %s", n.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  // Text in the plot needs the application's font database; offscreen, so
  // no display is needed.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::string name = argv[1];
  // A missing length and one that is not a number both become 0, which goes to FccLoopScenario as
  // it is.
  const double seconds = argc > 2 ? std::atof(argv[2]) : 0.0;
  const std::string folder = argc > 3 ? argv[3] : TARVEN_TRACE_FOLDER;
  FccLoop loop;
  if (!FccLoopScenario(loop, name, seconds)) {
    std::fprintf(stderr, "fcctrace: no case named \"%s\"\n", name.c_str());
    return 2;
  }
  const std::string base = folder + "/fcctrace-" + name;
  // The CSV is written first, so it remains when the plot cannot be saved.
  if (!loop.WriteCsv(base + ".csv")) {
    std::fprintf(stderr, "fcctrace: cannot write %s.csv\n", base.c_str());
    return 1;
  }
  if (!WritePng(loop, base + ".png")) {
    std::fprintf(stderr, "fcctrace: cannot write %s.png\n", base.c_str());
    return 1;
  }
  std::printf("%s.csv\n%s.png\n", base.c_str(), base.c_str());
  return 0;
}
