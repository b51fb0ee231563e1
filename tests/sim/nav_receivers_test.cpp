// The DME interrogator, the ADF receiver and the marker-beacon receiver in
// the sample database.
#include <cmath>
#include <string>

#include "exec/fixed_text.h"
#include "lib/angles.h"
#include "nav_sensor_fixture.h"
#include "sim/csnvadf.h"
#include "sim/csnvdme.h"
#include "sim/csnvmkr.h"
#include "sim/nav_sensor_constants.h"

namespace {

constexpr double kXmdLat = 47.0 + 15.0 / 60 + 35.99 / 3600, kXmdLon = 8.3;
// Beacon XA (375 kHz) and the outer marker of LSXA runway 14 share a place.
constexpr double kXaLat = 47.0 + 32.0 / 60 + 14.11 / 3600, kXaLon = 8.0 + 28.0 / 60 + 0.22 / 3600;

class DmeTest : public NavSensorTest {
 protected:
  const CSNVDMEOutput& Out() const { return dme->output; }
  std::unique_ptr<CSNVDME> dme = std::make_unique<CSNVDME>("CSNVDME@cSNVDME1", 0);
};

TEST_F(DmeTest, FindsItsStationHalfASecondAfterATuneAndMeasuresTheSlantRange) {
  double lat = 0, lon = 0;
  Move(kXmdLat, kXmdLon, 90.0, 10.0, &lat, &lon);
  At(lat, lon, 7576, 6000);  // 6076 ft above the station's 1500 ft
  aero.groundSpeed = 300;
  Start();
  nav1.frequency = 112.70;
  Frames(6);
  EXPECT_DOUBLE_EQ(Out().distance, -1.0);
  EXPECT_EQ(std::string(TextView(Out().channels[0].ident)), "---");
  Frames(1);
  EXPECT_EQ(+Out().valid, 1);
  EXPECT_NEAR(Out().distance, std::sqrt(101.0), 0.02);
  EXPECT_EQ(std::string(TextView(Out().channels[0].ident)), "XMD");
  EXPECT_DOUBLE_EQ(Out().groundSpeed, 300.0);
  EXPECT_NEAR(Out().timeToStation, Out().distance / 300.0 * 60.0, 1e-9);
  aero.groundSpeed = 10;  // not faster than 10 kt: no time to the station
  Frames(1);
  EXPECT_DOUBLE_EQ(Out().timeToStation, -1.0);
  nav1.frequency = 113.40;  // another station: dropped until its search
  Frames(1);
  EXPECT_DOUBLE_EQ(Out().distance, -1.0);
  EXPECT_EQ(+Out().valid, 0);
}

TEST_F(DmeTest, ABiasLargerThanTheSlantRangeGivesZero) {
  NdbVhf* xmd = NDBfindVhf("XMD", "LS");
  ASSERT_NE(xmd, nullptr);
  const float bias = xmd->value2;
  xmd->value2 = 40.0f;
  double lat = 0, lon = 0;
  Move(kXmdLat, kXmdLon, 90.0, 10.0, &lat, &lon);
  At(lat, lon, 7576, 6000);
  Start();
  nav1.frequency = 112.70;
  Frames(8);
  xmd->value2 = bias;
  EXPECT_DOUBLE_EQ(Out().distance, 0.0);
  EXPECT_EQ(+Out().valid, 1);
}

TEST_F(DmeTest, IlsChannelsAreOddTenthsBelow112Mhz) {
  At(kXmdLat, kXmdLon + 0.5, 5000, 5000);
  Start();
  const struct {
    double mhz;
    uint8_t ils;
  } cases[] = {{109.3, 1}, {109.2, 0}, {113.3, 0}, {111.1, 1}, {108.1, 1}};
  for (const auto& c : cases) {
    nav1.frequency = c.mhz;
    Frames(1);
    EXPECT_EQ(+Out().channels[0].ilsFrequency, c.ils) << c.mhz;
    EXPECT_DOUBLE_EQ(Out().channels[0].frequency, c.mhz) << c.mhz;
  }
}

class AdfTest : public NavSensorTest {
 protected:
  const CSNVADFOutput& Out() const { return adf->output; }
  void SetUp() override {
    NavSensorTest::SetUp();
    adfPanel.adf1Frequency = 375.0;
    adfPanel.adf1Mode = 2;
  }
  std::unique_ptr<CSNVADF> adf = std::make_unique<CSNVADF>("CSNVADF@cSADF1", 0);
};

TEST_F(AdfTest, ABeaconAtExactly60NmGivesADistanceButNoBearingOrIdent) {
  // Due south of the beacon as stored, the latitude nudged until the
  // distance is 60.
  const NdbAdf* xa = NDBfindAdf("XA", "LS");
  ASSERT_NE(xa, nullptr);
  const double beaconLat = xa->latitude, beaconLon = xa->longitude;
  double lo = beaconLat - 1.1, hi = beaconLat - 0.9;
  for (int i = 0; i < 200 && AVMgcDistance(0.5 * (lo + hi), beaconLon, beaconLat, beaconLon) != 60.0f; ++i) {
    const double mid = 0.5 * (lo + hi);
    (AVMgcDistance(mid, beaconLon, beaconLat, beaconLon) > 60.0f ? lo : hi) = mid;
  }
  const double lat = 0.5 * (lo + hi);
  ASSERT_EQ(AVMgcDistance(lat, beaconLon, beaconLat, beaconLon), 60.0f);
  At(lat, beaconLon, 3000, 3000);
  Start();
  Frames(1);
  EXPECT_EQ(+Out().valid, 1);
  EXPECT_DOUBLE_EQ(Out().distance, 60.0);
  EXPECT_FLOAT_EQ(Out().bearing, -999.0f);
  EXPECT_EQ(std::string(TextView(Out().ident)), "");
  At(lat + 0.01, beaconLon, 3000, 3000);  // just inside
  Frames(1);
  EXPECT_NEAR(Out().bearing, SimWrap360(0.0 - env.magneticVariation), 0.01);
  EXPECT_EQ(std::string(TextView(Out().ident)), "XA");
}

TEST_F(AdfTest, OutsideAdfModeTheBearingIsWithheld) {
  At(kXaLat - 0.3, kXaLon, 3000, 3000);
  adfPanel.adf1Mode = 1;
  Start();
  Frames(1);
  EXPECT_FLOAT_EQ(Out().bearing, -999.0f);
  EXPECT_EQ(std::string(TextView(Out().ident)), "XA");
  EXPECT_NEAR(Out().distance, 18.0, 0.1);
}

TEST_F(AdfTest, TheTestSwingsTheNeedleAndKeepsItACourse) {
  At(kXaLat - 0.3, kXaLon, 3000, 3000);
  aero.magneticHeading = 300.0;
  Start();
  adfPanel.adf1Test = 1;
  Frames(5);  // 0.5 s into the swing
  EXPECT_NEAR(Out().bearing, SimWrap360(300.0 + 90.0 * std::sin(0.25 * std::numbers::pi)), 0.01);
  Frames(15);  // held at heading + 90, through north
  EXPECT_NEAR(Out().bearing, 30.0, 0.01);
  Frames(40);  // past 5 s: the real bearing, due north
  EXPECT_NEAR(SimWrap180(Out().bearing), 0.0, 0.01);
  adfPanel.adf1Test = 0;
  Frames(1);
  EXPECT_DOUBLE_EQ(adf->testTimer, 0.0);
}

TEST_F(AdfTest, AFailedBeaconIsForgottenWhenTheReceiverTunesAway) {
  NdbAdf* xa = NDBfindAdf("XA", "LS");
  ASSERT_NE(xa, nullptr);
  xa->status |= 0x40;
  At(kXaLat - 0.3, kXaLon, 3000, 3000);
  Start();
  Frames(1);
  EXPECT_EQ(+Out().valid, 0);
  adfPanel.adf1Frequency = 999.0;  // nothing there
  Frames(1);
  xa->status &= static_cast<uint8_t>(~0x40);
  EXPECT_EQ(+Out().valid, 1);
  EXPECT_DOUBLE_EQ(Out().stationLatitude, -999.0);
}

class MarkerTest : public NavSensorTest {
 protected:
  const CSNVMKROutput& Out() const { return mkr->output; }
  std::unique_ptr<CSNVMKR> mkr = std::make_unique<CSNVMKR>();
};

TEST_F(MarkerTest, TheOuterLampLightsOnlyInsideItsBox) {
  const double half = kMkrOuterHalfWidth;
  At(kXaLat + 0.9 * half, kXaLon, 2000, 500);  // inside the box, near its edge
  Start();
  Frames(1);
  EXPECT_EQ(+Out().valid, 1);
  EXPECT_EQ(+Out().outerLamp, 1);
  EXPECT_EQ(+Out().middleLamp, 0);
  env.latitude = kXaLat + 1.1 * half;  // just outside
  Frames(1);
  EXPECT_EQ(+Out().outerLamp, 0);
  EXPECT_DOUBLE_EQ(mkr->keyingTimer, 0.0);
  // The box widens east-west as 1/cos(latitude).
  env.latitude = kXaLat;
  env.longitude = kXaLon + 0.9 * half / std::cos(kXaLat * kDegToRad);
  Frames(1);
  EXPECT_EQ(+Out().outerLamp, 1);
}

// At 10 frames a second every lamp flashes: lit for about its pattern's share
// of the time, dark for the rest. The inner marker is MM34 retyped (the
// sample data has none).
TEST_F(MarkerTest, EveryLampFlashesItsPatternAtTenFrames) {
  constexpr double kMm34Lat = 47.0 + 1.0 / 60 + 46.62 / 3600, kMm34Lon = 7.0 + 57.0 / 60 + 33.95 / 3600;
  constexpr double kOm34Lat = 46.0 + 57.0 / 60 + 54.85 / 3600, kOm34Lon = 7.0 + 59.0 / 60 + 21.0 / 3600;
  At(kMm34Lat, kMm34Lon, 500, 200);
  NdbMarker* markers[kMkrSetSize] = {};
  const int count = NDBnearbyMarkers(markers, kMkrSetSize);
  NdbMarker* mm34 = nullptr;
  for (int i = 0; i < count; ++i)
    if (markers[i] && std::string(TextView(markers[i]->name)) == "MM34") mm34 = markers[i];
  ASSERT_NE(mm34, nullptr);
  Start();
  const struct {
    const char* what;
    double lat, lon;
    char type;
    double share;  // of the time lit
    const uint8_t CSNVMKROutput::*lamp;
  } cases[] = {
      {"outer", kOm34Lat, kOm34Lon, 'O', 0.375 / 0.5, &CSNVMKROutput::outerLamp},
      {"middle", kMm34Lat, kMm34Lon, 'M', (0.08 + 0.45 - 1.0 / 6.0) / (60.0 / 95.0),
       &CSNVMKROutput::middleLamp},
      {"inner", kMm34Lat, kMm34Lon, 'I', 0.08 / (1.0 / 6.0), &CSNVMKROutput::innerLamp},
  };
  for (const auto& c : cases) {
    mm34->type = c.type == 'I' ? 'I' : 'M';
    env.latitude = 0;  // out of every box: the keying starts afresh
    Frames(1);
    env.latitude = c.lat;
    env.longitude = c.lon;
    int lit = 0;
    for (int frame = 0; frame < 60; ++frame) {
      Frames(1);
      lit += Out().*c.lamp;
    }
    EXPECT_NEAR(lit / 60.0, c.share, 0.12) << c.what << ": lit in " << lit << " of 60 frames";
  }
  mm34->type = 'M';
}

// A marker's beam is a narrow fan: on an approach at 140 kt the outer lamp
// flashes for some 5 to 11 seconds and the middle one for half that.
TEST_F(MarkerTest, AnApproachPassesEachMarkerInAFewSeconds) {
  constexpr double kOm14Lat = 47.0 + 32.0 / 60 + 14.11 / 3600, kOm14Lon = 8.0 + 28.0 / 60 + 0.22 / 3600;
  constexpr double kMm14Lat = 47.0 + 29.0 / 60 + 1.40 / 3600, kMm14Lon = 8.0 + 31.0 / 60 + 39.37 / 3600;
  const double course = AVMgcBearing(kOm14Lat, kOm14Lon, kMm14Lat, kMm14Lon);
  double lat = 0, lon = 0;
  Move(kOm14Lat, kOm14Lon, course + 180.0, 1.0, &lat, &lon);
  At(lat, lon, 1800, 1400);
  Start();
  int first[2] = {-1, -1}, last[2] = {-1, -1};
  const double step = 140.0 / 36000.0;  // NM a frame
  for (int frame = 0; frame < 1400; ++frame) {
    Move(env.latitude, env.longitude, course, step, &lat, &lon);
    env.latitude = lat;
    env.longitude = lon;
    Frames(1);
    const uint8_t lamps[2] = {Out().outerLamp, Out().middleLamp};
    for (int k = 0; k < 2; ++k) {
      if (!lamps[k]) continue;
      if (first[k] < 0) first[k] = frame;
      last[k] = frame;
    }
  }
  ASSERT_GE(first[0], 0);
  ASSERT_GE(first[1], 0);
  const double outer = (last[0] - first[0]) / 10.0, middle = (last[1] - first[1]) / 10.0;
  EXPECT_GT(outer, 5.0);
  EXPECT_LT(outer, 11.5);
  EXPECT_GT(middle, 2.5);
  EXPECT_LT(middle, 6.0);
}

TEST_F(MarkerTest, AFailureItemMissingFromTheTableNeverFailsTheReceiver) {
  // A full table whose last record is active: the receiver's own item is
  // absent, and its lookup's "not found" must not read that record.
  for (int i = 0; i < kIosNamedItems; ++i) AddItem(i == kIosNoNamedItem ? "SOMETHING ELSE" : "X", i == 999);
  At(kXaLat, kXaLon, 2000, 500);
  Start();
  Frames(1);
  EXPECT_EQ(+Out().valid, 1);
  EXPECT_EQ(+Out().outerLamp, 1);
}

}  // namespace
