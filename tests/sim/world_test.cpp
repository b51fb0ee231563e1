// The aircraft in the sample navigation database: the committed world
// variation grid, the nearest airport's elevation, and the database module's
// nearby sets following the aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "build_paths.h"
#include "env_fixture.h"
#include "exec/fixed_text.h"
#include "exec/shell_settings.h"
#include "lib/great_circle.h"
#include "ndb/cndb.h"
#include "ndb/loader.h"
#include "ndb/store.h"

namespace {

class WorldTest : public EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    NdbDatabase.currentDir.clear();
    TextCopy(UserPaths.navDatabase, TARVEN_SAMPLE_NDB);
    ShellOptions.defaultLat = 47.4647f;
    ShellOptions.defaultLon = 8.5492f;
    harness.SetSlot<kSlotCNDB>(&database->output);
    // The database module runs before the environment, as in the program.
    env = std::make_unique<CSENV>();
    harness.SetSlot<kSlotCSENV>(&env->output);
    aero.calibratedAirspeed = 0;
  }
  void TearDown() override {
    EnvTest::TearDown();
    NDBload(nullptr);
  }
  std::string NearestAirport() const {
    const NdbAirport* a = NdbDatabase.nearby.airports.entry[0];
    return NdbDatabase.nearby.count[kNdbNearAirports] && a ? a->ident : "";
  }
  std::unique_ptr<CNDB> database = std::make_unique<CNDB>();
};

TEST_F(WorldTest, TheGroundAndTheNearbySetsFollowTheAircraft) {
  Start();
  ASSERT_EQ(Frames(12), 1);                          // the database module's start frames
  Reposition(47.4647, 8.5492, kEnvNoAltitude, 0.0);  // LSXA, 1416 ft
  ASSERT_EQ(Frames(2), 1);
  EXPECT_EQ(NearestAirport(), "LSXA");
  EXPECT_DOUBLE_EQ(+Out().groundElevation, 1416.0);
  EXPECT_DOUBLE_EQ(+Out().altitude, 1416.0);
  EXPECT_EQ(+Out().onGround, 1);
  Reposition(46.70, 8.95, kEnvNoAltitude, 0.0);  // beside LSXC, 1260 ft
  ASSERT_EQ(Frames(2), 1);
  EXPECT_EQ(NearestAirport(), "LSXC");
  EXPECT_DOUBLE_EQ(+Out().groundElevation, 1260.0);
  EXPECT_DOUBLE_EQ(+Out().altitude, 1260.0);
}

// Flying level at 1,700 ft from LSXA (1416 ft) toward LSXB (1850 ft): the
// ground is an airport's only near it and slopes up to its field without a
// step. An aircraft that does not descend never touches down, however the
// ground under it rises (here to 150 ft above it on LSXB's field); one that
// descends onto the rising ground touches down where it meets it.
TEST_F(WorldTest, TheGroundRisesToAnAirportsFieldWithoutAStepAndLandsOnlyADescent) {
  constexpr double kLsxbLat = 47.0 + 2.0 / 60 + 59.99 / 3600, kLsxbLon = 7.95;
  Start();
  ASSERT_EQ(Frames(12), 1);
  aero.calibratedAirspeed = 300;
  Reposition(47.4647, 8.5492, 1700.0);
  aero.groundSpeed = 300;
  aero.trueTrack = AVMgcBearing(47.4647, 8.5492, kLsxbLat, kLsxbLon);
  ASSERT_EQ(Frames(10), 1);  // the nearby sets around the new place
  bool sawLsxbNearest = false, groundAbove = false;
  double ground = Out().groundElevation;
  for (int frame = 0; frame < 6000; ++frame) {
    ASSERT_EQ(Frames(1), 1);
    const double distance = AVMgcDistance(Out().latitude, Out().longitude, kLsxbLat, kLsxbLon);
    SCOPED_TRACE(std::to_string(distance) + " NM from LSXB");
    sawLsxbNearest = sawLsxbNearest || NearestAirport() == "LSXB";
    ASSERT_LE(std::fabs(Out().groundElevation - ground), 10.0) << "the ground stepped";
    ground = Out().groundElevation;
    ASSERT_EQ(+Out().onGround, 0);
    ASSERT_EQ(+Out().touchdownEvent, 0);
    ASSERT_DOUBLE_EQ(+Out().altitude, 1700.0);
    groundAbove = groundAbove || ground > 1700.0;
    if (distance < 2.0) break;
  }
  EXPECT_TRUE(sawLsxbNearest);
  EXPECT_TRUE(groundAbove);
  EXPECT_DOUBLE_EQ(+Out().groundElevation, 1850.0);  // on the field the ground is the airport's

  // Back over LSXA, descending at 3000 ft/min from 3,000 ft: the ground
  // stops it where it meets it.
  Reposition(47.4647, 8.5492, 3000.0);
  ASSERT_EQ(Frames(10), 1);
  ASSERT_EQ(+Out().onGround, 0);
  aero.verticalSpeed = -3000.0;
  bool touched = false;
  for (int frame = 0; frame < 6000 && !touched; ++frame) {
    ASSERT_EQ(Frames(1), 1);
    touched = Out().onGround != 0;
    if (touched) {
      EXPECT_EQ(+Out().touchdownEvent, 1);
      EXPECT_DOUBLE_EQ(+Out().altitude, +Out().groundElevation);
      EXPECT_LT(+Out().altitude, 1700.0);
      EXPECT_GT(+Out().altitude, 1400.0);
    }
  }
  EXPECT_TRUE(touched);
}

// Placed in the air below a field's elevation, the aircraft never met that
// ground: it is neither set on it nor lifted, and descends no lower.
TEST_F(WorldTest, GroundAboveAnAircraftThatNeverMetItIsNoContact) {
  constexpr double kLsxbLat = 47.0 + 2.0 / 60 + 59.99 / 3600, kLsxbLon = 7.95;
  Start();
  ASSERT_EQ(Frames(12), 1);
  aero.calibratedAirspeed = 250;
  aero.groundSpeed = 250;
  aero.trueTrack = 340;
  Reposition(kLsxbLat - 1.0 / 60, kLsxbLon, 1700.0);
  const struct {
    double verticalSpeed, altitudeAfter;  // ft/min, ft after 10 frames
  } steps[] = {{0.0, 1700.0}, {-600.0, 1700.0}, {600.0, 1710.0}};
  for (const auto& step : steps) {
    aero.verticalSpeed = step.verticalSpeed;
    for (int frame = 0; frame < 10; ++frame) {
      ASSERT_EQ(Frames(1), 1);
      SCOPED_TRACE(std::to_string(step.verticalSpeed) + " ft/min, frame " + std::to_string(frame));
      ASSERT_EQ(+Out().onGround, 0);
      ASSERT_EQ(+Out().touchdownEvent, 0);
      ASSERT_DOUBLE_EQ(+Out().groundElevation, 1850.0);
    }
    EXPECT_NEAR(Out().altitude, step.altitudeAfter, 1e-6) << step.verticalSpeed << " ft/min";
  }
}

TEST_F(WorldTest, MagneticValuesComeFromTheWorldGrid) {
  aero.trueHeading = 143.0;
  aero.trueTrack = 145.0;
  Start();
  ASSERT_EQ(Frames(1), 1);
  // Zurich and San Francisco, declination 3.43 E and 12.95 E in 2025.0,
  // from the 2-degree grid.
  struct Case {
    double lat, lon, variation;
  } cases[] = {{47.46, 8.55, 3.43}, {37.62, -122.38, 12.95}, {-33.95, 151.18, 12.81}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lat);
    Reposition(c.lat, c.lon, kEnvNoAltitude);
    EXPECT_NEAR(+Out().magneticVariation, c.variation, 0.1);
    EXPECT_NEAR(+Out().magneticHeading, 143.0 - +Out().magneticVariation, 1e-9);
    EXPECT_NEAR(+Out().magneticTrack, 145.0 - +Out().magneticVariation, 1e-9);
  }
}

}  // namespace
