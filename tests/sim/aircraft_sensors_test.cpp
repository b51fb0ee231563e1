// The inertial reference unit, the GPS receiver, the radio altimeter and
// the weather radar.
#include <cmath>

#include "lib/angles.h"
#include "nav_sensor_fixture.h"
#include "sim/csnvgps.h"
#include "sim/csnviru.h"
#include "sim/csnvlrra.h"
#include "sim/cswrd.h"
#include "sim/nav_sensor_constants.h"

namespace {

// Drives four sensor models frame by frame on an environment and an air data block that the tests
// fill by hand, then checks the output block of each model. A changed input shows in the output
// only after the next Frames call, and a frame lasts 0.1 s. The inertial tests follow alignState,
// which is 1 while aligning, 4 when aligned without navigation data and 2 when navigating. The
// other tests compare published values with figures worked out from the inputs.
class IruTest : public NavSensorTest {
 protected:
  const CSNVIRUOutput& Out() const { return iru->output; }
  // The position the pilot enters on the FMC; -999 withdraws it.
  void Enter(float lat, float lon) {
    // The latitude alone decides the flag; the position is stored in either case, -999 included.
    fmc->positionFlags52926[0] = lat == -999.0f ? 0 : 1;
    fmc->position52928[0] = lat;
    fmc->position52928[1] = lon;
  }
  // Frames until the state changes from the given one (at most limit).
  double SecondsIn(int16_t state, int limit = 10000) {
    // The limit of 10000 frames is 1000 s, well above the longest expected alignment of 600 s, so
    // a state that never changes still ends the loop and fails a caller that checks the time.
    int n = 0;
    while (Out().alignState == state && n < limit) {
      Frames(1);
      ++n;
    }
    return n * 0.1;
  }
  std::unique_ptr<CSNVIRU> iru = std::make_unique<CSNVIRU>("CSNVIRU@cSIRU1", 0);
};

TEST_F(IruTest, AlignmentTimeFollowsTheLatitudeWithinItsLimits) {
  const struct {
    double lat, seconds;
  } cases[] = {{0.0, 150.0}, {10.0, 210.0}, {-30.0, 360.0}, {45.0, 450.0}, {75.0, 600.0}};
  for (const auto& c : cases) {
    env.latitude = c.lat;
    Start();
    Frames(1);
    // The unary plus hands the macro a promoted copy, so no reference is bound to the block's
    // field and a narrow integer prints as a number.
    ASSERT_EQ(+Out().alignState, 1) << c.lat;
    EXPECT_FLOAT_EQ(Out().latitude, -888.0f);
    EXPECT_FLOAT_EQ(Out().verticalSpeed, -88888.0f);
    // Time is counted in whole frames of 0.1 s, so 0.15 allows one frame of difference and no
    // more.
    EXPECT_NEAR(SecondsIn(1), c.seconds, 0.15) << c.lat;
    EXPECT_EQ(+Out().alignState, 4) << c.lat;
    EXPECT_FLOAT_EQ(Out().latitude, -999.0f) << "no navigation data while aligned";
  }
}

TEST_F(IruTest, InstantAlignmentWhileStoppedNavigatesWithoutOffset) {
  env.latitude = 47.45;
  env.longitude = 8.55;
  aero.groundSpeed = 0.0;
  Start();
  // No position is entered in this test: the release of the command alone starts navigation, and
  // the published position is then the environment's own.
  ios->iruCommand = 1;
  Frames(3);
  EXPECT_EQ(+Out().alignState, 4) << "held aligned while the command stands";
  ios->iruCommand = 0;
  Frames(1);
  EXPECT_EQ(+Out().alignState, 2);
  EXPECT_FLOAT_EQ(Out().latitude, 47.45f);
  EXPECT_FLOAT_EQ(Out().longitude, 8.55f);
  EXPECT_FLOAT_EQ(Out().magneticHeading, -999.0f) << "the last frame published no latitude";
  Frames(1);
  EXPECT_FLOAT_EQ(Out().magneticHeading, static_cast<float>(aero.magneticHeading));
}

TEST_F(IruTest, AnAcceptedEntryKeepsItsErrorWhileNavigating) {
  env.latitude = 10.0;
  env.longitude = 20.0;
  Start();
  Enter(10.5f, 19.75f);
  Frames(1);
  // The frame run just above already used 0.1 s of the 210 s.
  EXPECT_NEAR(SecondsIn(1), 210.0 - 0.1, 0.15);
  Frames(1);
  ASSERT_EQ(+Out().alignState, 2);
  // The entry is 0.5 degrees north and 0.25 degrees west of the aircraft, and that difference is
  // what the unit keeps: at latitude 11.0 it publishes 11.5.
  EXPECT_NEAR(Out().latitude, 10.5, 1e-5);
  EXPECT_NEAR(Out().longitude, 19.75, 1e-5);
  env.latitude = 11.0;  // the error stays with the aircraft
  Frames(1);
  EXPECT_NEAR(Out().latitude, 11.5, 1e-5);
}

// Across the 180th meridian: an entry a little east of the aircraft is
// W179.98 for an aircraft at E179.99; it is accepted, and the position keeps
// its error in longitudes of -180 .. 180.
TEST_F(IruTest, AnEntryAcrossTheDateLineIsNearAndThePositionStaysInRange) {
  env.latitude = 10.0;
  env.longitude = 179.99;
  Start();
  Enter(10.0f, -179.98f);
  Frames(1);
  SecondsIn(1);
  Frames(1);
  ASSERT_EQ(+Out().alignState, 2);
  // W179.98 is the same as E180.02, so the error kept here is 0.03 degrees east. With the aircraft
  // at -179.99 this gives -179.96.
  EXPECT_NEAR(Out().longitude, -179.98, 1e-4);
  env.longitude = -179.99;  // the aircraft has crossed it too
  Frames(1);
  EXPECT_NEAR(Out().longitude, -179.96, 1e-4);
  Enter(-999.0f, -999.0f);
  // Back on the eastern side, 179.95 + 0.03 is 179.98. The entry is withdrawn by now, which shows
  // that the error outlives it.
  env.longitude = 179.95;
  Frames(1);
  EXPECT_NEAR(Out().longitude, 179.98, 1e-4);
}

TEST_F(IruTest, AnEntryMoreThanADegreeSouthNeverNavigates) {
  env.latitude = 10.0;
  env.longitude = 20.0;
  Start();
  Frames(1);
  Enter(8.5f, 20.0f);  // disagrees with the aircraft's position
  // Each change of the entry gets a frame of its own; without it the unit would see only the last
  // of the three steps.
  Frames(1);
  Enter(-999.0f, -999.0f);  // withdrawn: it becomes the last accepted entry
  Frames(1);
  Enter(8.5f, 20.0f);  // offered again, it matches the last accepted one
  SecondsIn(1);
  Frames(5);
  EXPECT_EQ(+Out().alignState, 4) << "an offset of 1.5 degrees south";
  EXPECT_FLOAT_EQ(Out().latitude, -999.0f);
}

TEST_F(IruTest, MovingRestartsTheAlignmentAfterAHold) {
  env.latitude = 0.0;
  Start();
  // These 10 s must not count later: if they did, the wait below would be 170 s instead of 180 s.
  Frames(100);  // 10 s of 150
  aero.groundSpeed = 25.0;
  Frames(2);
  aero.groundSpeed = 0.0;
  // No frame has run since the speed went back to 0, so this still shows the moving frame.
  EXPECT_EQ(+Out().moving, 1);
  // Hold 30 s, then the full 150 s again.
  EXPECT_NEAR(SecondsIn(1), 30.0 + 150.0, 0.35);
}

TEST_F(IruTest, AFailedUnitIsOffAndSaysSo) {
  AddItem("IRU 1 FAIL", 1);
  Start();
  Frames(5);
  EXPECT_EQ(+Out().alignState, 0);
  EXPECT_EQ(+Out().failed, 1);
  EXPECT_EQ(+Out().powered, 0);
  EXPECT_FLOAT_EQ(Out().latitude, -999.0f);
}

TEST_F(NavSensorTest, GpsPublishesTheEnvironmentsPositionAndHeadingVelocity) {
  auto gps = std::make_unique<CSNVGPS>("CSNVGPS@cSGPS1", 0);
  // A latitude of -888 goes with an alignment in progress, -999 with the lack of navigation data,
  // so a reader can tell the two apart.
  env.latitude = 47.123456789012;
  env.longitude = -122.987654321098;
  env.sensorAltitude = 12345.6;
  aero.groundSpeed = 200.0;
  aero.trueHeading = 90.0;
  aero.magneticTrack = 75.0;
  Start();
  Frames(1);
  const CSNVGPSOutput& o = gps->output;
  EXPECT_EQ(+o.latitude, env.latitude);
  EXPECT_EQ(+o.longitude, env.longitude);
  EXPECT_EQ(+o.altitude, 12345.6);
  EXPECT_EQ(+o.magneticTrack, 75.0);
  // At a true heading of 90 degrees all 200 of speed is eastward. The cosine of 90 degrees is not
  // exactly 0 in floating point, hence the tolerance. The track of 75 has no part in the
  // velocities.
  EXPECT_NEAR(o.northVelocity, 0.0, 1e-9);
  EXPECT_NEAR(o.eastVelocity, 200.0, 1e-9);
  EXPECT_EQ(+o.receiverStatus, 3);
  EXPECT_EQ(+o.statusSixFlag, 0);
  // 0.3f widened to double is not the double 0.3, so the exact comparison needs the cast.
  EXPECT_EQ(+o.figureC, static_cast<double>(0.3f));
}

class RadioAltimeterTest : public NavSensorTest {
 protected:
  std::unique_ptr<CSNVLRRA> ra = std::make_unique<CSNVLRRA>("CSNVLRRA@cSLRRA1", 0);
};

TEST_F(RadioAltimeterTest, HeightWithinRangeAndBank) {
  Start();
  const struct {
    double height, pitch, bank, expected;
    // The rows with -10000 and -20000 clear both flags although these numbers are below any
    // height: the flags depend on valid data, not on the published number alone.
    uint8_t below500, below10;
  } cases[] = {
      {0.0, 0.0, 0.0, -10.0, 1, 1},  // on the ground: the antenna offset
      {400.0, 0.0, 0.0, 390.0, 1, 0},     {400.0, 10.0, 0.0, 390.0 + 45.0 * std::sin(10.0 * kDegToRad), 1, 0},
      {2509.0, 0.0, 0.0, 2499.0, 0, 0},   {2510.0, 0.0, 0.0, -10000.0, 0, 0},  // exactly at the range
      {2511.0, 0.0, 0.0, -20000.0, 0, 0},                                      // above it
      {400.0, 0.0, 45.0, -10000.0, 0, 0},                                      // bank at the limit
      {400.0, 0.0, -44.0, 390.0, 1, 0},
  };
  // The published height is the input less 10, plus 45 times the sine of the pitch: 400 ft at 10
  // degrees gives about 397.8. One altimeter serves all rows, so the later ones also show it
  // recovering from an invalid height.
  for (const auto& c : cases) {
    env.heightAboveGround = c.height;
    aero.pitchAttitude = c.pitch;
    aero.bankAngle = c.bank;
    Frames(1);
    EXPECT_NEAR(ra->output.radioAltitude, c.expected, 1e-9) << c.height << " ft, bank " << c.bank;
    EXPECT_EQ(+ra->output.belowThreshold2, c.below500) << c.height;
    EXPECT_EQ(+ra->output.belowThreshold5, c.below10) << c.height;
    EXPECT_EQ(+ra->output.operating, 1);
  }
}

TEST_F(RadioAltimeterTest, AFailedAltimeterHasNoData) {
  AddItem("RADIO ALTIMETER 1 FAIL", 1);
  env.heightAboveGround = 100.0;
  Start();
  Frames(1);
  EXPECT_EQ(+ra->output.operating, 0);
  // The same -10000 appears at the range and bank limits; operating is what tells a failure from
  // those.
  EXPECT_DOUBLE_EQ(ra->output.radioAltitude, -10000.0);
  EXPECT_EQ(+ra->output.belowThreshold1, 0);
}

class WeatherRadarTest : public NavSensorTest {
 protected:
  void SetUp() override {
    NavSensorTest::SetUp();
    harness.SetSlot<kSlotCSHWWRP_VUSK>(&panel);
    harness.SetSlot<kSlotCSEIDEU>(deu.get());
  }
  // OptionsDat is global and outlives the test, so the panel type is put back for the tests that
  // follow.
  void TearDown() override { OptionsDat.SetValue(kNavSensorSection, kWrdPanelTypeKey, "0"); }
  CSHWWRP_VUSKOutput panel{};
  std::unique_ptr<CSEIDEUOutput> deu = std::make_unique<CSEIDEUOutput>();
  std::unique_ptr<CSWRD> radar = std::make_unique<CSWRD>("CSWRD@cSWRD1", 0);
};

TEST_F(WeatherRadarTest, WithoutTheControlPanelTheHeaderStaysZero) {
  // The inputs are made nonzero on purpose, so that the zeros below come from the panel type and
  // not from empty inputs.
  panel.wxrMode[0] = 1;
  panel.side[0].wxrSetting = 5;
  deu->rangeFlags[2] = 1;
  Start();
  Frames(2);
  const CSWRDOutput& o = radar->output;
  EXPECT_EQ(+o.operatingStatus, 0);
  EXPECT_EQ(+o.tilt, 0.0);
  EXPECT_EQ(+o.modeIs1, 0);
  EXPECT_EQ(+o.range, 0.0);
  EXPECT_EQ(+o.secondRange, 0.0);
  EXPECT_EQ(+o.spareA, -2.0);
}

TEST_F(WeatherRadarTest, TheFirstRangeFlagInOrderSelectsTheRange) {
  OptionsDat.SetValue(kNavSensorSection, kWrdPanelTypeKey, "2");
  panel.wxrMode[0] = 4;  // none of the five published modes
  panel.side[0].wxrSetting = -3;
  Start();
  Frames(1);
  const CSWRDOutput& o = radar->output;
  EXPECT_EQ(+o.range, 0.0) << "no flag yet";
  EXPECT_EQ(+o.secondRange, 40.0);
  EXPECT_EQ(+o.operatingStatus, 1);
  EXPECT_EQ(+o.tilt, -3.0);
  // The sum is 0 only if none of the five flags is set, as none of them can be negative here.
  EXPECT_EQ(o.modeIs5 + o.modeIs1 + o.modeIs0 + o.modeIs2 + o.modeIs3, 0);
  // A flag's range is 5 times 2 to the power of its index: index 2 gives 20, 4 gives 80 and 7
  // gives 640. With two set, the lower index wins.
  deu->rangeFlags[4] = 1;  // 80
  deu->rangeFlags[2] = 1;  // 20
  Frames(1);
  EXPECT_EQ(+o.range, 20.0);
  deu->rangeFlags[2] = deu->rangeFlags[4] = 0;
  Frames(1);
  EXPECT_EQ(+o.range, 20.0) << "kept until another flag is set";
  deu->rangeFlags[7] = 1;
  panel.wxrMode[0] = 5;
  panel.side[0].wxrSwitchFlag = 1;
  Frames(1);
  EXPECT_EQ(+o.range, 640.0);
  EXPECT_EQ(+o.modeIs5, 1);
  // The status is 0 although range and mode were updated in this same frame, so a status of 0 does
  // not mean a frozen header.
  EXPECT_EQ(+o.operatingStatus, 0);
}

}  // namespace
