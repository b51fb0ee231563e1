// The four round dials at their attitude-dial places, drawn through the
// raster driver in the dial formats' palette, match their committed reference
// pictures in tests/fixtures/deu/dial. DIAL_PICTURES_WRITE=FOLDER writes the
// pictures drawn there instead of comparing (to make new references). The
// attitude-dial format with the dials of each layout is drawn from scripts.
#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "build_paths.h"
#include "deu/formats/att_dial/att_dial_format.h"
#include "deu/formats/dial/airspeed_dial.h"
#include "deu/formats/dial/altimeter_dial.h"
#include "deu/formats/dial/bearing_dial.h"
#include "deu/formats/dial/vertical_speed_dial.h"
#include "gfx/qsd.h"
#include "scripted_pictures.h"
#include "support/pixel_compare.h"
#include "support/test_gui.h"

namespace {

constexpr int kSize = 360;  // px, as a display unit's draw region
// A pointer or drum moved by a few pixels is a fault.
constexpr PixelTolerance kTolerance{24, 0.0005};

struct Scene {
  AirspeedDialInputs airspeed;
  BearingDialInputs bearing;
  AltimeterDialInputs altimeter;
  VerticalSpeedDialInputs verticalSpeed;
};

class DialPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TestGuiForProgram());
    host = std::make_unique<QWidget>();
    host->resize(kSize + 20, kSize + 20);
    ASSERT_EQ(QSDloadDriverFrom(nullptr, host.get(), 1, QSD_DRIVER_FOLDER), 1);
    loaded = true;
    ASSERT_EQ(QSDcreateView(host.get(), "DIALS", 10, 10, kSize, kSize), 1);
  }
  void TearDown() override {
    if (loaded) QSDunloadDriver();
    host.reset();
  }

  QImage Draw(const Scene& s) {
    QSDsetView("DIALS", -998.0, -998.0);
    QSDsetWindowScale(QSDviewWidth() / 300.0, QSDviewHeight() / 300.0);
    QSDsetTextScale(1.0, 1.0);
    CDEUFMT_ATTDIAL::SetPalette();
    QSDpenColor(0);
    QSDclearView();
    QSDsetOrigin(0.0, 0.0);
    DrawAirspeed(s.airspeed);
    DrawBearingDial(s.bearing);
    DrawAltimeter(s.altimeter);
    DrawVerticalSpeed(s.verticalSpeed);
    QSDdrawView();
    auto* view = host->findChild<QWidget*>("DIALS");
    return view ? view->grab().toImage() : QImage();
  }

  void Expect(const std::string& name, const Scene& s) {
    const QImage picture = Draw(s);
    if (const char* folder = std::getenv("DIAL_PICTURES_WRITE")) {
      ASSERT_TRUE(picture.save(QString::fromStdString(std::string(folder) + "/" + name + ".png")));
      return;
    }
    EXPECT_TRUE(MatchesPicture(picture, std::string(TARVEN_FIXTURES) + "/deu/dial/" + name + ".png",
                               "dial_" + name, kTolerance));
  }

  std::unique_ptr<QWidget> host;
  bool loaded = false;
};

Scene Placed() {
  Scene s;
  s.airspeed.centre = {56, 106};
  s.bearing.centre = {56, 247};
  s.altimeter.centre = {243, 106};
  s.verticalSpeed.centre = {243, 226};
  return s;
}

// Climbing at 280 kt between the manoeuvre margins, the command marker at
// 290 kt; the altimeter rolling over 10 000 ft with the metric readouts, the
// minimums bug and the warning box; ADF 1 and VOR 2 with their distances.
TEST_F(DialPictures, Climb) {
  Scene s = Placed();
  AirspeedDialInputs& a = s.airspeed;
  a.airspeed = 280, a.airspeedStatus = 3;
  a.mach = 0.612, a.machStatus = 3;
  a.speedBug1 = 140, a.speedBug1Status = 3;
  a.speedBug2 = 150, a.speedBug2Status = 3;
  a.speedBug4 = 165, a.speedBug4Status = 3;
  a.minimumSpeed = 180, a.minimumSpeedStatus = 3;
  a.minManeuverSpeed = 205, a.minManeuverSpeedStatus = 3;
  a.maxManeuverSpeed = 320, a.maxManeuverSpeedStatus = 3;
  a.maximumSpeed = 350, a.maximumSpeedStatus = 3;
  a.selectedSpeed = 290, a.selectedSpeedStatus = 3;
  a.flapBug1Label = 3, a.flapBug1Speed = 190;
  BearingDialInputs& b = s.bearing;
  b.heading = 45, b.headingStatus = 3;
  b.bearing1IsAdf = 1, b.adfBearing1 = 80, b.adfBearing1Status = 3;
  b.bearing2IsVor = 1, b.vorBearing2 = 10, b.vorBearing2Status = 3;
  b.dme1Status = 1;
  b.dme2 = 23.4, b.dme2Status = 3;
  AltimeterDialInputs& h = s.altimeter;
  h.altitude = 9995, h.altitudeStatus = 3;
  h.baroSettingA = 29.92, h.baroSettingAStatus = 3;
  h.metricSwitch = 1;
  h.altitudeMetres = 3046, h.altitudeMetresStatus = 3;
  h.selectedAltitudeMetres = 3350, h.selectedAltitudeMetresStatus = 3;
  h.baroMinimums = 1200, h.baroMinimumsStatus = 3, h.baroMinimumsSelected = 1;
  h.warningOn = 1;
  s.verticalSpeed.verticalSpeed = 1500, s.verticalSpeed.verticalSpeedStatus = 3;
  Expect("climb", s);
}

// Slow, the drums halfway through 99.5 kt, the striped band from 250 kt,
// a minimum speed below the scale shown by its marker alone, the flap bugs'
// labels; descending at 2500 ft/min below sea level; a VOR pointer without
// a bearing parked, the other pointer off.
TEST_F(DialPictures, SlowAndLow) {
  Scene s = Placed();
  AirspeedDialInputs& a = s.airspeed;
  a.airspeed = 99.5, a.airspeedStatus = 3;
  a.minimumSpeed = 50, a.minimumSpeedStatus = 3;
  a.maximumSpeed = 250, a.maximumSpeedStatus = 3;
  a.speedBug3 = 120, a.speedBug3Status = 3;
  a.selectedSpeed = 200, a.selectedSpeedStatus = 3;
  a.manualBugSpeed = 160, a.manualBugSpeedStatus = 3;
  a.flapBug1Label = 4, a.flapBug1Speed = 175;
  a.flapBug2Label = 9, a.flapBug2Speed = 215;
  BearingDialInputs& b = s.bearing;
  b.heading = 300, b.headingStatus = 3;
  b.bearing1IsVor = 1, b.vorBearing1Status = 0;
  b.dme1 = 148.6, b.dme1Status = 3;
  AltimeterDialInputs& h = s.altimeter;
  h.altitude = -250, h.altitudeStatus = 3;
  h.baroSettingB = 1013, h.baroSettingBStatus = 3;
  s.verticalSpeed.verticalSpeed = -2500, s.verticalSpeed.verticalSpeedStatus = 3;
  Expect("slow-and-low", s);
}

// Failed and missing data: the airspeed without data shows its scale
// alone, the heading without data an unlabelled card, the altitude failed
// its face and barometric setting, the vertical speed failed no pointer.
TEST_F(DialPictures, DataMissing) {
  Scene s = Placed();
  s.airspeed.airspeedStatus = 1;
  s.bearing.headingStatus = 1;
  s.altimeter.altitudeStatus = 0;
  s.altimeter.baroSettingA = 30.12, s.altimeter.baroSettingAStatus = 3;
  s.verticalSpeed.verticalSpeedStatus = 0;
  Expect("data-missing", s);
}

// The first reference speed failed: its flag beside the dial.
TEST_F(DialPictures, ReferenceSpeedFlag) {
  Scene s = Placed();
  s.airspeed.airspeed = 150, s.airspeed.airspeedStatus = 3;
  s.airspeed.speedBug1Status = 0;
  s.bearing.headingStatus = 0;
  s.altimeter.altitude = 35000, s.altimeter.altitudeStatus = 3;
  s.verticalSpeed.verticalSpeed = 7000, s.verticalSpeed.verticalSpeedStatus = 3;
  Expect("reference-speed-flag", s);
}

// The attitude-dial format on display unit 1 in each layout, from the
// scripts beside the pictures.
TEST(DialFormatPictures, TheAttitudeDialFormatShowsTheDialsOfItsLayout) {
  ASSERT_TRUE(TestGuiForProgram());
  ExpectScriptedPictures(PictureFixtures("deu/dial/"), {"format-airspeed", "format-altimeter"}, 1, "dial_",
                         kTolerance);
}

}  // namespace
