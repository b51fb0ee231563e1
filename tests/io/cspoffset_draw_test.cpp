// The vertical profile panel drawn by the raster driver into its draw region:
// a marker at each path point up to the end point, the aircraft's cross
// where the route puts it, and the whole picture against a reference.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "blocks/sim/csenv_output.h"
#include "build_paths.h"
#include "exec/fixed_text.h"
#include "fms/guidance/vertical_profile.h"
#include "gfx/qsd.h"
#include "io/cspoffset.h"
#include "support/executive_harness.h"
#include "support/test_gui.h"
#include "windows/cyrd/cyrdcont.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/record_arrays.h"

namespace {

constexpr const char* kPanel = "PROFILE";
constexpr int kRegionX = 20, kRegionY = 30, kRegionW = 500, kRegionH = 380;
// The pens the panel does not make: the palette is the driver's, and the
// trainer's other panels set these.
const QRgb kFramePen = qRgb(255, 255, 255), kMarkerPen = qRgb(0, 255, 0), kAircraftPen = qRgb(255, 0, 255);

QRgb Rgb(QRgb c) { return c & 0xFFFFFF; }

// Legs are numbered by their distance from the route's start, in nm.
class TestRoute : public ProfileRoute {
 public:
  double DistanceFromStart(Ref32<FlightPlanLeg> leg) const override { return leg.value; }
  bool ActiveLegDistance(double* nm) const override {
    if (active < 0) return false;
    *nm = active;
    return true;
  }
  const char* FixName(Ref32<FlightPlanLeg> leg) const override {
    return leg.value == 100 ? "ALPHA" : nullptr;
  }
  double active = -1;
};

ProfilePoint Point(int32_t kind, double distanceToEnd, double altitude, double speed, double gradient,
                   uint32_t leg) {
  ProfilePoint p{};
  p.kind = kind;
  p.distanceToEnd = distanceToEnd;
  p.altitude = altitude;
  p.speed = speed;
  p.gradient = gradient;
  p.leg = Ref32<FlightPlanLeg>{leg};
  return p;
}

// A 150 nm route climbing to 35000 ft, with an entry after the end point.
void FillPath(VerticalProfile& path) {
  path = VerticalProfile{};
  path.profile[0] = Point(4, 120, 35000, 0.780, -1, 30);
  path.profile[1] = Point(5, 80, 35000, 0.780, 0, 70);
  path.profile[2] = Point(14, 50, 20000, 280, 318, 100);
  path.profile[3] = Point(1, 25, 10000, 250, 318, 125);
  path.profile[4] = Point(6, 0, 1500, 140, 318, 150);
  path.profile[5] = Point(2, -10, 0, 130, 0, 160);
}

// The picture of the region after one frame.
QImage Drawn(CSPOFFSET& profile, double aircraftAltitude) {
  QImage image;
  [&] {
    ASSERT_TRUE(TestGuiForProgram());
    QWidget host;
    host.resize(kRegionX * 2 + kRegionW, kRegionY * 2 + kRegionH);
    ASSERT_EQ(QSDloadDriverFrom(nullptr, &host, 1, QSD_DRIVER_FOLDER), 1);
    QSDcreatePen(15, qRed(kFramePen), qGreen(kFramePen), qBlue(kFramePen));
    QSDcreatePen(2, qRed(kMarkerPen), qGreen(kMarkerPen), qBlue(kMarkerPen));
    QSDcreatePen(4, qRed(kAircraftPen), qGreen(kAircraftPen), qBlue(kAircraftPen));
    CSENVOutput env{};
    env.altitude = aircraftAltitude;
    ModuleDataTable[kSlotCSENV] = &env;

    YRDAstate() = YRDAinitialState();
    YRDA_PANEL* top = YRDApanelArrayAlloc(1);
    TextCopy(top->name, "MAIN");
    YRDAsetTopPanel(top, true);
    ASSERT_EQ(YRDAchildArrayAlloc(top, 1), 1);
    YRDA_PANEL* panel = &top->children[0];
    TextCopy(panel->name, kPanel);
    panel->parent = top;
    panel->xScale = panel->yScale = 1.0;
    panel->shown = 1;
    panel->window = &host;
    panel->drawRegions = YRDAdrawRegionArrayAlloc(1);
    panel->drawRegionCount = 1;
    TextCopy(panel->drawRegions[0].name, "DrawRegion");
    panel->drawRegions[0].design =
        panel->drawRegions[0].current = {kRegionX, kRegionY, kRegionX + kRegionW, kRegionY + kRegionH};

    EXPECT_EQ(profile.Run(XEQ_INITIALIZE, 0.1), 1);
    EXPECT_EQ(profile.Run(XEQ_RUN, 0.1), 1);
    auto* view = host.findChild<QWidget*>(kPanel);
    EXPECT_NE(view, nullptr);
    if (view) {
      EXPECT_EQ(view->geometry(), QRect(kRegionX, kRegionY, kRegionW, kRegionH));
      image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    YRDAfreePanel(YRDAstate().topPanel);
    YRDAstate() = YRDAinitialState();
    ModuleDataTable[kSlotCSENV] = nullptr;
    QSDunloadDriver();
  }();
  return image;
}

// Pixels of the colour within r of (x, y).
int Near(const QImage& image, double x, double y, int r, QRgb colour) {
  int n = 0;
  const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
  for (int py = cy - r; py <= cy + r; ++py)
    for (int px = cx - r; px <= cx + r; ++px)
      if (image.valid(px, py) && Rgb(image.pixel(px, py)) == Rgb(colour)) ++n;
  return n;
}

int Count(const QImage& image, QRgb colour) {
  return Near(image, image.width() / 2, image.height() / 2, 400, colour);
}

struct Fixture {
  ExecutiveHarness harness;
  CYRDCONT clients;
  CSPOFFSET profile{nullptr, kPanel, XEQ_RATE_EVERY_FRAME, 0};
  VerticalProfile path;
  TestRoute route;
  Fixture() {
    FillPath(path);
    profile.path = &path;
    profile.route = &route;
  }
};

// Where a point lands: top 37000 ft (the first point's 35000 and the pad),
// floor 1500 ft (the end point), span 150 nm.
struct Spot {
  double x, y;
};
Spot PlotAt(double distanceToEnd, double altitude) {
  const double ys = 300.0 / (37000 - 1500), xs = 300.0 / 150;
  return {340 - xs * distanceToEnd, 340 + 1500 * ys - ys * altitude};
}

TEST(ProfileDrawing, EachPointUpToTheEndPointHasAMarkerAndTheAircraftItsCrossAlongTheRoute) {
  Fixture f;
  f.route.active = 20;  // 20 nm after the start: 130 nm to go
  const QImage image = Drawn(f.profile, 30000);
  ASSERT_FALSE(image.isNull());
  for (int i = 0; i < 5; ++i) {
    const ProfilePoint& p = f.path.profile[i];
    const Spot s = PlotAt(p.distanceToEnd, p.altitude);
    // The ring of radius 4, not its centre.
    EXPECT_GT(Near(image, s.x, s.y, 5, kMarkerPen), 8) << "point " << i;
    EXPECT_EQ(Near(image, s.x, s.y, 1, kMarkerPen), 0) << "point " << i;
  }
  const Spot after = PlotAt(-10, 0);
  EXPECT_EQ(Near(image, after.x, after.y, 6, kMarkerPen), 0) << "an entry after the end point is drawn";
  const Spot aircraft = PlotAt(130, 30000);
  EXPECT_GT(Near(image, aircraft.x, aircraft.y, 7, kAircraftPen), 15);
  EXPECT_EQ(Count(image, kAircraftPen), Near(image, aircraft.x, aircraft.y, 8, kAircraftPen))
      << "the aircraft is drawn somewhere else too";
  EXPECT_GT(Count(image, qRgb(151, 41, 43)), kRegionW * kRegionH * 9 / 10) << "the plot's background";
}

TEST(ProfileDrawing, WithoutPointsOnlyTheFrameAndWithAnActiveLegTheCrossAreDrawn) {
  for (const double active : {-1.0, 0.0}) {
    Fixture f;
    f.path = VerticalProfile{};
    f.route.active = active;
    const QImage image = Drawn(f.profile, 5000);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(Count(image, kMarkerPen), 0);
    EXPECT_EQ(Count(image, kAircraftPen) > 0, active >= 0) << active;
    EXPECT_GT(Count(image, kFramePen), 0) << "the frame";
  }
}

TEST(ProfileDrawing, APanelWithoutAPathDrawsItsFrame) {
  Fixture f;
  f.profile.path = nullptr;
  f.profile.route = nullptr;
  const QImage image = Drawn(f.profile, 5000);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(Count(image, kMarkerPen), 0);
  EXPECT_GT(Count(image, kFramePen), 0);
}

// Shown in a second window, the panel gets a second view there; the first
// window keeps its own, placed on the region.
TEST(ProfileDrawing, EachWindowKeepsAViewOfItsOwn) {
  ASSERT_TRUE(TestGuiForProgram());
  Fixture f;
  QWidget first, second;
  first.resize(600, 500);
  second.resize(600, 500);
  ASSERT_EQ(QSDloadDriverFrom(nullptr, &first, 1, QSD_DRIVER_FOLDER), 1);
  YRDAstate() = YRDAinitialState();
  YRDA_PANEL* top = YRDApanelArrayAlloc(1);
  TextCopy(top->name, "MAIN");
  YRDAsetTopPanel(top, true);
  ASSERT_EQ(YRDAchildArrayAlloc(top, 1), 1);
  YRDA_PANEL* panel = &top->children[0];
  TextCopy(panel->name, kPanel);
  panel->parent = top;
  panel->xScale = panel->yScale = 1.0;
  panel->shown = 1;
  panel->drawRegions = YRDAdrawRegionArrayAlloc(1);
  panel->drawRegionCount = 1;
  TextCopy(panel->drawRegions[0].name, "drawregion");
  panel->drawRegions[0].design =
      panel->drawRegions[0].current = {kRegionX, kRegionY, kRegionX + kRegionW, kRegionY + kRegionH};
  EXPECT_EQ(f.profile.Run(XEQ_INITIALIZE, 0.1), 1);
  for (QWidget* window : {&first, &second, &first}) {
    panel->window = window;
    EXPECT_EQ(f.profile.Run(XEQ_RUN, 0.1), 1);
  }
  const auto views = [](QWidget& w) {
    int n = 0;
    for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (c->geometry() == QRect(kRegionX, kRegionY, kRegionW, kRegionH)) ++n;
    return n;
  };
  EXPECT_EQ(views(first), 1);
  EXPECT_EQ(views(second), 1);
  EXPECT_EQ(f.profile.currentView, 0);
  YRDAfreePanel(YRDAstate().topPanel);
  YRDAstate() = YRDAinitialState();
  QSDunloadDriver();
}

// The whole picture, labels and slope strokes included, against the
// committed reference; a few pixels may differ (text rasterising). With
// TARVEN_WRITE_REFERENCE set the reference is written instead.
TEST(ProfileDrawing, ThePictureMatchesItsReference) {
  Fixture f;
  f.route.active = 20;
  f.path.spare = f.path.profile[1];  // a saved point: the top and span are its own
  const QImage image = Drawn(f.profile, 30000);
  ASSERT_FALSE(image.isNull());
  const std::string reference = TARVEN_FIXTURES "/panels/profile_panel.png";
  if (std::getenv("TARVEN_WRITE_REFERENCE")) {
    ASSERT_TRUE(image.save(QString::fromStdString(reference), "PNG"));
    GTEST_SKIP() << "wrote " << reference;
  }
  const QImage expected = QImage(QString::fromStdString(reference)).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(expected.isNull()) << reference;
  ASSERT_EQ(expected.size(), image.size());
  QImage difference(image.size(), QImage::Format_RGB32);
  difference.fill(Qt::black);
  int differing = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb a = image.pixel(x, y), b = expected.pixel(x, y);
      const int d =
          std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
      if (d > 48) {
        ++differing;
        difference.setPixel(x, y, qRgb(255, 255, 255));
      }
    }
  const int allowed = image.width() * image.height() / 500;
  if (differing > allowed) {
    const std::string out = ::testing::TempDir() + "profile_panel_difference.png";
    difference.save(QString::fromStdString(out), "PNG");
    image.save(QString::fromStdString(::testing::TempDir() + "profile_panel_drawn.png"), "PNG");
    ADD_FAILURE() << differing << " pixels differ (at most " << allowed << "); difference: " << out;
  }
}

}  // namespace
