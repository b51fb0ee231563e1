// The VHF navigation receiver in the sample database: tuning and the ILS
// test, the search and identification delays, localizer and glideslope, the
// VOR bearing and TO/FROM, and the paired DME.
#include <algorithm>
#include <cmath>
#include <string>

#include "exec/fixed_text.h"
#include "lib/angles.h"
#include "nav_sensor_fixture.h"
#include "ndb/magvar.h"
#include "sim/csnvvhf.h"

namespace {

// XMD, a VOR with DME on 112.70 MHz; IXBA, the ILS of LSXB runway 34 on
// 111.10 MHz (localizer and glideslope antenna positions of the file).
constexpr double kXmdLat = 47.0 + 15.0 / 60 + 35.99 / 3600, kXmdLon = 8.3;
constexpr double kLocLat = 47.0 + 3.0 / 60 + 50.49 / 3600, kLocLon = 7.0 + 56.0 / 60 + 36.62 / 3600;
constexpr double kGsLat = 47.0 + 2.0 / 60 + 27.25 / 3600, kGsLon = 7.0 + 57.0 / 60 + 15.15 / 3600;
constexpr double kRunwayElevation = 1850.0;  // ft, LSXB runway 34's threshold

class VhfTest : public NavSensorTest {
 protected:
  const CSNVVHFOutput& Out() const { return vhf->output; }
  std::string Ident() const { return std::string(TextView(vhf->output.ident)); }
  // Tunes and runs until the search has found the station (0.6 s at 10 Hz).
  void Tune(double mhz) {
    nav1.frequency = mhz;
    Frames(7);
  }
  std::unique_ptr<CSNVVHF> vhf = std::make_unique<CSNVVHF>("CSNVVHF@cSNVVHF1", 0);
};

TEST_F(VhfTest, OnlyOddTenthsBelow112MhzAreIlsFrequencies) {
  At(kXmdLat - 0.3, kXmdLon, 5000, 5000);
  Start();
  const struct {
    double mhz;
    uint8_t ils;
  } cases[] = {{111.10, 1}, {111.1, 1},  {111.15, 1}, {110.50, 1}, {108.70, 1}, {109.90, 1},
               {111.20, 0}, {112.10, 0}, {112.70, 0}, {114.85, 0}, {0.0, 0},    {117.95, 0}};
  for (const auto& c : cases) {
    nav1.frequency = c.mhz;
    Frames(1);
    EXPECT_EQ(+Out().ilsTuned, c.ils) << c.mhz;
  }
}

TEST_F(VhfTest, SearchStartsHalfASecondAfterTheTuneAndTheIdentThreeSecondsAfterTheStation) {
  At(kXmdLat - 0.2, kXmdLon, 5000, 5000);  // 12 NM south of XMD
  Start();
  nav1.frequency = 112.70;
  Frames(6);
  EXPECT_EQ(+Out().navStatus, 1) << "no search before 0.5 s";
  EXPECT_FLOAT_EQ(Out().stationDistance, -2.0f);
  Frames(1);
  ASSERT_EQ(+Out().navStatus, 2);
  EXPECT_NEAR(Out().stationDistance, 12.0, 0.1);
  EXPECT_EQ(Ident(), "");
  int frames = 0;
  while (Ident().empty() && frames < 50) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(Ident(), "XMD");
  EXPECT_NEAR(frames * 0.1, 3.0, 0.15);
}

TEST_F(VhfTest, AnyNewChannelDropsTheStationAtOnce) {
  At(kXmdLat - 0.2, kXmdLon, 5000, 5000);
  Start();
  Tune(112.70);
  Frames(35);
  ASSERT_EQ(Ident(), "XMD");
  nav1.frequency = 112.75;  // one channel up: nothing transmits there
  Frames(1);
  EXPECT_EQ(+Out().navStatus, 1);
  EXPECT_EQ(Ident(), "");
  EXPECT_FLOAT_EQ(Out().bearing, -888.0f);
  nav1.frequency = 112.70;  // back: found again, identified 3 s later
  Frames(7);
  EXPECT_EQ(+Out().navStatus, 2);
  EXPECT_EQ(Ident(), "");
}

TEST_F(VhfTest, VorBearingDeviationAndToFrom) {
  double lat = 0, lon = 0;
  Move(kXmdLat, kXmdLon, 180.0, 20.0, &lat, &lon);  // due south of the station
  At(lat, lon, 8000, 8000);
  Start();
  Tune(112.70);
  const double bearing = SimWrap360(0.0 - Out().stationMagVar);
  EXPECT_NEAR(Out().bearing, bearing, 0.05);
  // Courses on, 10 degrees right of and opposite the bearing; the panel's
  // course is whole degrees, so the deviation keeps the bearing's fraction.
  const int32_t toCourse = static_cast<int32_t>(std::lround(bearing));
  const double rest = SimWrap180(bearing - toCourse);
  const struct {
    int32_t course;
    uint8_t toFrom;
    double deviation;  // deg before scaling
  } cases[] = {
      {toCourse, 1, rest},
      {static_cast<int32_t>(SimWrap360(toCourse + 10)), 1, rest - 10},
      {static_cast<int32_t>(SimWrap360(toCourse + 180)), 2, -rest},
      {static_cast<int32_t>(SimWrap360(toCourse + 190)), 2, 10 - rest},
  };
  for (const auto& c : cases) {
    mcp.captainCourse = c.course;
    Frames(1);
    EXPECT_EQ(+Out().toFrom, c.toFrom) << c.course;
    EXPECT_NEAR(Out().deviation, c.deviation * 0.2, 0.01) << c.course;
  }
}

// A station's record carries its own magnetic variation (2.5 degrees east
// for IXBA and XMD), which is what turns its courses and radials; the world
// grid's value there differs by more than half a degree.
TEST_F(VhfTest, TheStationsOwnVariationTurnsItsCourseAndRadials) {
  constexpr double kRecordVariation = 2.5;
  ASSERT_GT(std::fabs(NDBmagVar(static_cast<float>(kLocLat), static_cast<float>(kLocLon)) - kRecordVariation),
            0.5);
  // On the localizer's true course, 340 magnetic plus the record's variation,
  // 10 NM out from the antenna that radiates it: no deviation at all.
  const double trueCourse = 340.0 + kRecordVariation;
  double lat = 0, lon = 0;
  Move(kLocLat, kLocLon, SimWrap360(trueCourse + 180.0), 10.0, &lat, &lon);
  At(lat, lon, 3000, 3000);
  Start();
  Tune(111.10);
  EXPECT_EQ(+Out().navStatus, 5);
  EXPECT_NEAR(Out().stationMagVar, kRecordVariation, 1e-6);
  EXPECT_NEAR(Out().trueCourse, trueCourse, 1e-3);
  EXPECT_NEAR(Out().deviation, 0.0, 0.002);
  // Due south of XMD its radial 180 is the true 180 less the record's variation.
  Move(kXmdLat, kXmdLon, 180.0, 20.0, &lat, &lon);
  At(lat, lon, 8000, 8000);
  Tune(112.70);
  EXPECT_NEAR(Out().stationMagVar, kRecordVariation, 1e-6);
  EXPECT_NEAR(Out().bearing, 360.0 - kRecordVariation, 0.02);
}

// The radio fix goes out from the station along the radial it measured, with
// the station's variation, whatever the variation at the aircraft: 200 NM
// south-west of XMD at FL350 it lands on the aircraft.
TEST_F(VhfTest, TheRadioFixLandsOnTheAircraftFarFromTheStation) {
  double lat = 0, lon = 0;
  Move(kXmdLat, kXmdLon, 225.0, 200.0, &lat, &lon);
  At(lat, lon, 35000, 35000);
  env.magneticVariation = -1.5;  // the aircraft's, not the station's
  Start();
  Tune(112.70);
  ASSERT_EQ(+Out().navStatus, 2);
  ASSERT_EQ(+Out().fixStatus, 0.0);
  EXPECT_LT(AVMgcDistance(Out().fixLatitude, Out().fixLongitude, lat, lon), 0.05);
}

TEST_F(VhfTest, ANegativeCourseHasNoVorDeviation) {
  double lat = 0, lon = 0;
  Move(kXmdLat, kXmdLon, 180.0, 20.0, &lat, &lon);
  At(lat, lon, 8000, 8000);
  Start();
  mcp.captainCourse = -1;
  Tune(112.70);
  EXPECT_EQ(+Out().navStatus, 2);
  EXPECT_FLOAT_EQ(Out().deviation, -99999.0f);
  EXPECT_EQ(+Out().toFrom, 0);
}

class LocalizerTest : public VhfTest {
 protected:
  // Tuned to IXBA with the aircraft placed dist NM out on the approach side,
  // angle degrees off the course (positive: clockwise seen from the
  // localizer), at the given height.
  void Approach(double angle, double dist, double height) {
    double lat = 0, lon = 0;
    Move(kLocLat, kLocLon, SimWrap360(trueCourse + 180.0 + angle), dist, &lat, &lon);
    At(lat, lon, height, height);
    Frames(1);
  }
  void SetUp() override {
    VhfTest::SetUp();
    double lat = 0, lon = 0;
    Move(kLocLat, kLocLon, 160.0, 8.0, &lat, &lon);
    At(lat, lon, 2000, 2000);
    Start();
    Tune(111.10);
    ASSERT_EQ(std::string(TextView(Out().stationClass)).substr(1, 1), "I");
    trueCourse = Out().trueCourse;
    ASSERT_NEAR(trueCourse, SimWrap360(340.0 + Out().stationMagVar), 1e-3);
  }
  double trueCourse = 0;
};

TEST_F(LocalizerTest, DeviationIsScaledAndCoverageNarrowsOutsideTheSectors) {
  const struct {
    double angle, dist;
    uint8_t status;
    float deviation;
  } cases[] = {
      {0.0, 10.0, 5, 0.0f},       {2.0, 10.0, 5, 1.6f}, {-3.0, 10.0, 5, -2.4f},    {15.0, 11.0, 5, 12.0f},
      {15.0, 13.0, 4, -88888.0f}, {5.0, 29.0, 5, 4.0f}, {5.0, 31.0, 4, -88888.0f},
  };
  for (const auto& c : cases) {
    Approach(c.angle, c.dist, 5000);
    EXPECT_EQ(+Out().navStatus, c.status) << c.angle << " deg at " << c.dist << " NM";
    EXPECT_NEAR(Out().deviation, c.deviation, 0.1) << c.angle << " deg at " << c.dist << " NM";
  }
}

TEST_F(LocalizerTest, GlideslopeValidOnTheFrontCourseOnly) {
  // On the course, 8 NM from the glideslope antenna at heights above the
  // runway that put the aircraft on the path, above it and far above it.
  const struct {
    double angleAbovePath;
    float deviation;
  } cases[] = {{0.0, 0.0f}, {0.35, 1.0f}, {-0.35, -1.0f}, {2.5, -88888.0f}};
  for (const auto& c : cases) {
    double lat = 0, lon = 0;
    Move(kGsLat, kGsLon, SimWrap360(trueCourse + 180.0), 8.0, &lat, &lon);
    const double height = std::tan((3.0 + c.angleAbovePath) * kDegToRad) * 8.0 * 6076.12;
    At(lat, lon, kRunwayElevation + height, height);
    Frames(1);
    EXPECT_EQ(+Out().glideslopeStatus, 5) << c.angleAbovePath;
    EXPECT_NEAR(Out().glideslopeDeviation, c.deviation, 0.05) << c.angleAbovePath;
  }
  // Behind the localizer, on the back course: no glideslope.
  double lat = 0, lon = 0;
  Move(kLocLat, kLocLon, trueCourse, 8.0, &lat, &lon);
  At(lat, lon, 3000, 3000);
  Frames(1);
  EXPECT_EQ(+Out().navStatus, 5);
  EXPECT_EQ(+Out().glideslopeStatus, 2);
  EXPECT_FLOAT_EQ(Out().glideslopeDeviation, -88888.0f);
}

// The glide path is fixed to its runway (LSXB 34, 1,850 ft): the ground
// rising and falling under the aircraft moves neither the aircraft's place
// on the path nor its deviation, and no ground height is a reference.
TEST_F(LocalizerTest, TheGlidePathIsMeasuredFromItsRunwayWhateverTheGroundBelow) {
  const struct {
    double distance;        // NM from the glideslope antenna
    double angleAbovePath;  // deg
    float deviation;
  } places[] = {{8.0, 0.0, 0.0f}, {5.0, 0.35, 1.0f}, {3.0, -0.35, -1.0f}};
  // The ground below: at sea level, lower and higher than the runway, and
  // just below the aircraft.
  const double grounds[] = {0.0, 1200.0, 1850.0, 2400.0, -1.0};
  for (const auto& p : places) {
    double lat = 0, lon = 0;
    Move(kGsLat, kGsLon, SimWrap360(trueCourse + 180.0), p.distance, &lat, &lon);
    const double altitude =
        kRunwayElevation + std::tan((3.0 + p.angleAbovePath) * kDegToRad) * p.distance * 6076.12;
    for (double ground : grounds) {
      const double height = ground < 0 ? 50.0 : std::max(altitude - ground, 0.0);
      At(lat, lon, altitude, height);
      Frames(1);
      SCOPED_TRACE(std::to_string(p.distance) + " NM over ground at " + std::to_string(ground) + " ft");
      EXPECT_EQ(+Out().glideslopeStatus, 5);
      EXPECT_NEAR(Out().glideslopeDeviation, p.deviation, 0.05);
    }
  }
}

TEST_F(VhfTest, ADmeBiasLargerThanTheSlantRangeGivesZero) {
  NdbVhf* xmd = NDBfindVhf("XMD", "LS");
  ASSERT_NE(xmd, nullptr);
  const float bias = xmd->value2;
  double lat = 0, lon = 0;
  Move(kXmdLat, kXmdLon, 180.0, 5.0, &lat, &lon);
  At(lat, lon, 5000, 3500);
  Start();
  Tune(112.70);
  EXPECT_GT(+Out().dmeDistance, 5.0f);
  xmd->value2 = 2.0f;
  Frames(1);
  const float biased = Out().dmeDistance;
  xmd->value2 = 50.0f;
  Frames(1);
  const float zero = Out().dmeDistance;
  xmd->value2 = bias;
  EXPECT_GT(biased, 3.0f);
  EXPECT_FLOAT_EQ(zero, 0.0f);
}

TEST_F(VhfTest, AFailedReceiverPublishesItsMarkers) {
  AddItem("VHF NAV 1 FAIL", 1);
  At(kXmdLat - 0.2, kXmdLon, 5000, 5000);
  Start();
  Tune(112.70);
  EXPECT_EQ(+Out().valid, 0);
  EXPECT_EQ(+Out().navStatus, 0);
  EXPECT_FLOAT_EQ(Out().bearing, -999.0f);
  EXPECT_FLOAT_EQ(Out().stationDistance, -1.0f);
  EXPECT_DOUBLE_EQ(Out().fixStatus, -999.0);
}

}  // namespace
