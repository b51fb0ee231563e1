// Values a failed computation can hand to the drawing calls (NaN, infinities,
// huge coordinates, angles and radii): every call finishes, converts nothing
// out of range (the sanitizer build checks float-to-int casts) and leaves the
// driver drawing normally afterwards.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "build_paths.h"
#include "gfx/qsd.h"
#include "recording_driver.h"
#include "support/test_gui.h"

namespace {

// NaN is unequal to itself and fails each ordered comparison, so a range test written as v < low
// or v > high lets it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The finite values fall on both sides of the integer limits: 1e9 still fits 32 bits (at most
// 2147483647), 1e17 only fits 64 bits, and 1e20 is past 64 bits too.
const double kHostile[] = {kNaN, kInf, -kInf, 1e20, -1e20, 1e17, 1e9, -1e9};

using Call = std::function<void(double)>;

// One call per drawing operation and argument that a computation feeds.
std::vector<Call> DrawingCalls() {
  // These are static because the returned closures run after this function has ended, and because
  // a lambda can use a static without capturing it.
  static const QSD_LINESTYLE kPattern[] = {4, 1, 1, 0, 0};
  static const QSD_POINT kC{50, 50};
  static const QSD_POINT kR{20, 20};
  static const QSD_RECT kSeg{10, 10, 90, 60};
  // v goes into the first and last field, the others stay ordinary. The closures that use seg or
  // rose take them by copy with [=], since a reference would dangle once the list is returned.
  auto seg = [](double v) { return QSD_RECT{v, 10, 90, v}; };
  auto rose = [](double v) { return QSD_ROSE{1, 50, 50, v, 60, 1, 10, 5, 0.05}; };
  return {
      [](double v) { QSDline(v, 0, 10, v); },
      [=](double v) {
        const QSD_RECT r = seg(v);
        QSDrectFill(&r);
        QSDrectangle(&r);
        // The region is opened and closed within one call, so the next value does not start inside
        // a region left open.
        QSDrgnStart();
        QSDrectRgn(&r);
        QSDrgnStop();
      },
      [=](double v) {
        const QSD_RECT r = seg(v);
        QSDdashedLine(&r, 3, 2);
        QSDdashDotLine(&r, 6, 2, 2);
        QSDstyledLine(&r, kPattern);
      },
      [](double v) {
        // At 1e9 both sums are exact. At 1e17 doubles lie 16 apart, so v + 5 rounds back to v, and
        // at 1e20 both sums equal v.
        const QSD_RECT r{v, v, v + 1000, v + 5};  // both ends near v
        QSDstyledLine(&r, kPattern);
        QSDdashDotLine(&r, 6, 2, 2);
        QSDdashedLine(&r, 3, 2);
      },
      [](double v) {
        QSDdashedLine(&kSeg, v, 2);
        // The reciprocal turns huge values into vanishing ones: 1 / 1e9 is 1e-9, and 80 units cut
        // into such pieces would give 8e10 of them, while 1 / infinity is 0.
        QSDdashedLine(&kSeg, 1 / v, 0);
        QSDdashDotLine(&kSeg, v, 2, 2);
        QSDdashDotLine(&kSeg, 6, 1 / v, 1 / v);
      },
      [](double v) {
        const QSD_POINT c{v, 50};
        const QSD_POINT r{v, v};
        QSDarc(&c, &kR, 0, 90);
        QSDarc(&kC, &r, 0, 90);
        QSDarc(&kC, &kR, v, 90);
        QSDarc(&kC, &kR, 0, v);
        QSDcircleXYR(50, 50, v);
      },
      [](double v) {
        const QSD_POINT r{v, v};
        // The span of 100 survives at 1e9 but is rounded away at 1e20, where start and end become
        // the same number.
        QSDdashedArc(&kC, &kR, v, v + 100, 5);
        QSDdashedArc(&kC, &kR, 0, v, 5);
        QSDdashedArc(&kC, &kR, v, 0, 5);  // a start far beyond the end
        QSDdashedArc(&kC, &r, 0, 360, 5);
        QSDdashedArc(&kC, &kR, 0, 360, v);
        QSDdashedArc(&kC, &kR, 0, 360, 1 / v);
        QSDdashDotArc(&kC, &kR, v, v + 100, 10, 5, 5);
        QSDdashDotArc(&kC, &kR, 0, v, 10, 5, 5);
        QSDdashDotArc(&kC, &kR, v, 0, 10, 5, 5);
        QSDdashDotArc(&kC, &r, 0, 360, 10, 5, 5);
        QSDdashDotArc(&kC, &kR, 0, 360, v, 1 / v, 1 / v);
      },
      [](double v) {
        const QSD_POINT c{v, 50};
        const QSD_POINT r{v, v};
        QSDfilledArc(&kC, &kR, v, 90);
        QSDfilledArc(&kC, &kR, 0, v);
        QSDsectorOutline(&kC, &kR, v, v + 30);
        QSDfilledArc(&c, &r, 0, 90);
        QSDfilledEllipse(&c, &r);
        QSDpie(0, 0, 100, 100, v, 0, 0, v);
        QSDrgnStart();
        QSDsectorRgn(&kC, &kR, v, 90);
        QSDellipseRgn(&c, &r);
        QSDrgnStop();
      },
      [=](double v) {
        const QSD_ROSE r = rose(30);
        // First an ordinary rose gets a hostile second argument, then v moves into the structure
        // itself, so each is met on its own.
        QSDcompassRose(&r, v);
        const QSD_ROSE big = rose(v);
        QSDcompassRose(&big, 0);
        QSD_ROSE label = rose(30);
        label.textSize = v;
        QSDcompassRose(&label, 0);
      },
      [](double v) {
        QSDtext(v, 0, 0.05, 0, "AB0");
        QSDtext(0, 0, v, 0, "AB0");
        QSDtext(0, 0, 0.05, v, "AB0");
      },
      [](double v) {
        // Two of the 28 entries are hostile, so the three calls below combine bad data with a bad
        // argument in a different position each time.
        const double shape[] = {3, 0, 50, 0, 2,  0, 0, 0, 10, 10, 70, 0,  0, 0,
                                5, 5, 0,  v, 73, 0, 0, 0, 5,  5,  0,  90, v, 0};
        QSDdrawShape(shape, v, 0, 0, 1);
        QSDdrawShape(shape, 0, 0, v, 1);
        QSDdrawShape(shape, 0, 0, 0, v);
        const double pens[] = {2, 0, 10, 0, v, 0, 52, 0, 2, 0, v, v, 0, 0, 9, 9};
        QSDdrawShape(pens, 0, 0, 0, 1);
      },
      [](double v) {
        QSDdrawBitmap("none.png", v, v, 1, 1);
        QSDdrawBitmapAt("none.png", v, v);
        QSDdrawBitmapScaled("none.png", 1, 1, v, v);
      },
      [](double v) {
        QSDsetWindowScale(v, v);
        QSDclearView();
        (void)QSDviewDesignWidth();
        (void)QSDviewDesignHeight();
        QSDline(0, 0, 10, 10);
        // A scale of zero is tried whatever v is. Scales persist between calls, so the last one
        // set is 1, or the closures and values that follow would run under a hostile scale.
        QSDsetWindowScale(1, 1);
        QSDsetWindowScale(0, 0);
        (void)QSDviewDesignWidth();
        QSDsetWindowScale(1, 1);
      },
      [](double v) {
        QSD_RECT r{v, 10, 90, v};
        (void)QSDclipLine(&r);
        // The results are not looked at. With such input only the return from the calls counts
        // here.
        QSD_POINT p{v, v};
        QSD_POINT centre;
        double angles[2];
        const QSD_POINT q{10, 10};
        (void)QSDlegTurnArc(&p, &q, v, v, 'R', &centre, angles, v);
        (void)QSDcourseTurnArc(&p, v, 90, v, 'L', &centre, angles, v);
        double x;
        double y;
        QSDmapPoint(v, 0, 10, v, &x, &y, 100, 50, 50, v, v);
      },
      [](double v) {
        QSDmoveView(v, v);
        QSDrotateView("V", v);
        QSDviewLum(v);
        QSDsetLineWidth(v);
        QSDline(10, 10, 90, 90);
        // Width, luminance and rotation are put back to ordinary values for the next run. The move
        // is not undone here; the raster test calls QSDsetView again after the run.
        QSDsetLineWidth(1);
        QSDviewLum(1);
        QSDrotateView("V", 0);
      },
  };
}

// Each closure takes all eight values before the next one starts, which makes 15 times 8, or 120
// runs, on the same driver state.
void RunEveryCall() {
  for (const Call& call : DrawingCalls())
    for (double v : kHostile) call(v);
}

}  // namespace

// The recorder's log is counted once, after all 120 runs, so the limit holds for their sum. A dash
// count that grew with 1e9 or 1 / 1e-9 would pass it at once.
TEST(HostileValues, RecordedCallsFinishAndHandOnlyDrawableDashes) {
  RecordingDriver rec;
  rec.LoadWithView();
  RunEveryCall();
  // Nothing beyond the dash bound reaches the driver from one call.
  EXPECT_LT(rec.Calls().size(), 400000u);
}

TEST(HostileValues, RasterDriverFinishesAndDrawsOnAfterwards) {
  // Qt needs its application object before the first widget is made, so this comes ahead of the
  // host.
  ASSERT_TRUE(TestGuiForProgram());
  QWidget host;
  host.resize(200, 200);
  ASSERT_EQ(QSDloadDriverFrom(nullptr, &host, 1, QSD_DRIVER_FOLDER), 1);
  ASSERT_EQ(QSDcreateView(&host, "V", 0, 0, 100, 100), 1);
  ASSERT_EQ(QSDsetView("V", -1000.0, -1000.0), 1);
  // Pen 0 is black and pen 1 white, the two colours the pixel checks at the end rely on.
  QSDcreatePen(0, 0, 0, 0);
  QSDcreatePen(1, 255, 255, 255);
  QSDpenColor(1);
  RunEveryCall();
  QSDdrawView();
  // The view is set and cleared again, so that what the hostile calls drew or moved cannot decide
  // the pixels below.
  ASSERT_EQ(QSDsetView("V", -1000.0, -1000.0), 1);
  QSDpenColor(0);
  QSDclearView();
  QSDpenColor(1);
  QSDline(10, 50, 90, 50);
  QSDdrawView();
  auto* view = host.findChild<QWidget*>("V");
  ASSERT_NE(view, nullptr);
  // The mask drops the alpha byte. The pixel at (50, 50) lies on the new line and must be white;
  // the one ten rows higher must be black, which shows that no fill or wide pen lingers.
  const QImage image = view->grab().toImage();
  EXPECT_EQ(image.pixel(50, 50) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(50, 40) & 0xFFFFFF, 0u);
  // The driver is unloaded while the host widget still exists, since the host is destroyed only
  // when the test returns.
  QSDunloadDriver();
}
