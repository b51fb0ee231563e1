// A scripted flight through the aircraft and its sensors, in the sample
// database: the take-off roll at LSXA, a climb at constant calibrated airspeed
// through the tropopause, a coordinated turn in a wind, a descent, and an ILS
// approach to runway 34 of LSXB. The test flies as the flight-control and
// thrust computers would and checks every phase against references written
// out here (the standard atmosphere, the compressible-flow relations, the turn
// and the wind triangle, spherical geometry), each within a stated tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "aircraft_fixture.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwnav_output.h"
#include "build_paths.h"
#include "ndb/loader.h"
#include "ndb/nearby.h"
#include "sim/csnvadc.h"
#include "sim/csnvgps.h"
#include "sim/csnvlrra.h"
#include "sim/csnvmkr.h"
#include "sim/csnvpitot.h"
#include "sim/csnvvhf.h"

namespace {

// ---- References, independent of the code under test --------------------
constexpr double kDeg = M_PI / 180.0;
constexpr double kNmPerRad = 60.0 / kDeg;  // a sphere of 60 NM to the degree
constexpr double kFeetPerNm = 1852.0 / 0.3048;

// ICAO standard atmosphere: temperature (K) and pressure (Pa) at a pressure
// altitude (ft).
struct Air {
  double kelvin, pascal;
};
Air Standard(double feet) {
  const double h = feet * 0.3048, g = 9.80665, r = 287.05287;
  if (h < 11000.0) {
    const double t = 288.15 - 0.0065 * h;
    return {t, 101325.0 * std::pow(t / 288.15, g / (0.0065 * r))};
  }
  return {216.65, 22632.06 * std::exp(-g * (h - 11000.0) / (r * 216.65))};
}
double SoundKnots(double kelvin) { return std::sqrt(1.4 * 287.05287 * kelvin) * 3600.0 / 1852.0; }
// Mach of a calibrated airspeed (kt) at a static pressure (Pa): the impact
// pressure of the airspeed at sea level, at that pressure.
double MachOfCas(double cas, double pascal) {
  const double a0 = 661.4786;
  const double impact = 101325.0 * (std::pow(1.0 + 0.2 * (cas / a0) * (cas / a0), 3.5) - 1.0);
  return std::sqrt(5.0 * (std::pow(impact / pascal + 1.0, 2.0 / 7.0) - 1.0));
}
// Great-circle distance (NM), initial course (deg) and destination.
double Distance(double la1, double lo1, double la2, double lo2) {
  const double a =
      std::pow(std::sin((la2 - la1) * kDeg / 2), 2) +
      std::cos(la1 * kDeg) * std::cos(la2 * kDeg) * std::pow(std::sin((lo2 - lo1) * kDeg / 2), 2);
  return 2.0 * std::asin(std::sqrt(a)) * kNmPerRad;
}
double Course(double la1, double lo1, double la2, double lo2) {
  const double y = std::sin((lo2 - lo1) * kDeg) * std::cos(la2 * kDeg);
  const double x = std::cos(la1 * kDeg) * std::sin(la2 * kDeg) -
                   std::sin(la1 * kDeg) * std::cos(la2 * kDeg) * std::cos((lo2 - lo1) * kDeg);
  return std::fmod(std::atan2(y, x) / kDeg + 360.0, 360.0);
}
void Destination(double la, double lo, double course, double nm, double* la2, double* lo2) {
  const double p = la * kDeg, d = nm / kNmPerRad, t = course * kDeg;
  const double q = std::asin(std::sin(p) * std::cos(d) + std::cos(p) * std::sin(d) * std::cos(t));
  *la2 = q / kDeg;
  *lo2 = lo +
         std::atan2(std::sin(t) * std::sin(d) * std::cos(p), std::cos(d) - std::sin(p) * std::sin(q)) / kDeg;
}
// Distance (NM) of a point right of the great circle through a point on a course.
double CrossTrack(double la, double lo, double la0, double lo0, double course) {
  const double d = Distance(la0, lo0, la, lo) / kNmPerRad;
  return std::asin(std::sin(d) * std::sin((Course(la0, lo0, la, lo) - course) * kDeg)) * kNmPerRad;
}
double Wrap180(double a) { return std::remainder(a, 360.0); }
double Dms(double d, double m, double s) { return d + m / 60.0 + s / 3600.0; }

// The sample database: runway 14 of LSXA, and LSXB runway 34 with its ILS
// IXBA (111.10 MHz, 3 degrees, course 340 with the record's variation 2.5 E)
// and its markers.
const double kLsxa14Lat = Dms(47, 28, 35.22), kLsxa14Lon = Dms(8, 32, 9.09);
const double kThr34Lat = Dms(47, 2, 18.09), kThr34Lon = Dms(7, 57, 19.39);
const double kLocLat = Dms(47, 3, 50.49), kLocLon = Dms(7, 56, 36.62);
const double kGsLat = Dms(47, 2, 27.25), kGsLon = Dms(7, 57, 15.15);
const double kOmLat = Dms(46, 57, 54.85), kOmLon = Dms(7, 59, 21.0);
const double kMmLat = Dms(47, 1, 46.62), kMmLon = Dms(7, 57, 33.95);
constexpr double kLsxbElevation = 1850.0;  // ft
constexpr double kCourse34 = 342.5;        // deg true

class ScriptedFlightTest : public AircraftTest {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(NDBload(TARVEN_SAMPLE_NDB), 1); }
  static void TearDownTestSuite() { NDBload(nullptr); }
  void SetUp() override {
    AircraftTest::SetUp();
    harness.SetSlot<kSlotCSNVPITOT_LEFT>(&left->output);
    harness.SetSlot<kSlotCSNVPITOT_RIGHT>(&right->output);
    harness.SetSlot<kSlotCSHWNAV1>(&nav1);
    harness.SetSlot<kSlotCSHWMCP>(&mcp);
    // 150,000 lb: 130,000 without fuel and 20,000 of fuel.
    ios->massValue2 = 130000;
    ios->massValue2Set = 1;
    eng.engineRunning = 1;
  }
  void TearDown() override {
    harness.Terminate();  // the database stays for the suite
  }
  // The nearby sets around a place, as the database module keeps them.
  static void Nearby(double lat, double lon) {
    NdbNearbyState state = NDBupdateNearby(lat, lon, 300.0f, 1);
    while (state != kNdbNearbyComplete) state = NDBupdateNearby(lat, lon, 300.0f, 0);
  }
  // One wind at every height: from a direction (deg true), at a speed (kt).
  void Wind(int from, int speed) {
    ios->weatherTableA[1] = 1;
    ios->weatherTableB[0] = ios->weatherTableB[1] = from;
    ios->weatherTableC[0] = ios->weatherTableC[1] = speed;
  }

  CSHWNAVOutput nav1{};
  CSHWMCPOutput mcp{};
  std::unique_ptr<CSNVPITOT> left = std::make_unique<CSNVPITOT>("CSNVPITOT@cSNVPITOT_LEFT", 1);
  std::unique_ptr<CSNVPITOT> right = std::make_unique<CSNVPITOT>("CSNVPITOT@cSNVPITOT_RIGHT", 2);
  std::unique_ptr<CSNVADC> adc = std::make_unique<CSNVADC>("CSNVADC@cSNVADC1", 1);
  std::unique_ptr<CSNVVHF> vhf = std::make_unique<CSNVVHF>("CSNVVHF@cSNVVHF1", 0);
  std::unique_ptr<CSNVGPS> gps = std::make_unique<CSNVGPS>("CSNVGPS@cSGPS1", 0);
  std::unique_ptr<CSNVMKR> mkr = std::make_unique<CSNVMKR>();
  std::unique_ptr<CSNVLRRA> ra = std::make_unique<CSNVLRRA>("CSNVLRRA@cSLRRA1", 0);
};

TEST_F(ScriptedFlightTest, TakeOffClimbTurnDescentAndIlsApproachMatchTheirReferences) {
  ASSERT_EQ(harness.Initialise(), 1);
  Nearby(kLsxa14Lat, kLsxa14Lon);

  // What the phases carry from one frame to the next.
  double rolled = 0, startLat = 0, startLon = 0, startHeading = 0, startSpeed = 0, elapsed = 0;
  bool outerSeen = false, middleSeen = false, tropopausePassed = false;

  struct Phase {
    const char* name;
    std::function<void()> start;  // places the aircraft and sets the commands
    std::function<void()> fly;    // the test's flight-control and thrust laws, before a frame
    std::function<void()> check;  // the references, after each second
    std::function<bool()> done;   // ends the phase
    double maxSeconds;
    std::function<void()> finish;  // at its end
  };
  const Phase phases[] = {
      {"take-off roll at LSXA",
       [&] {
         Reposition(kLsxa14Lat, kLsxa14Lon, 1416.0, 0.0, 140.0);
         startLat = Env().latitude;
         startLon = Env().longitude;
         ios->aeroCommandA = 1;  // brakes released
         eng.totalFuelFlow = 16000;
         fcc.vsCommandOut = 2500;
       },
       [&] {
         if (Env().onGround) rolled += Aero().groundSpeed * 0.1 / 3600.0;
       },
       [&] {
         if (!Env().onGround) return;
         // Rolling on the runway: no wind on the ground, no height.
         EXPECT_DOUBLE_EQ(+Aero().groundSpeed, +Aero().trueAirspeed);
         EXPECT_NEAR(ra->output.radioAltitude, -10.0, 0.01) << "the antenna's height on the ground";
         if (Aero().calibratedAirspeed > 60) {
           EXPECT_NEAR(+adc->output.calibratedAirspeed, +Aero().calibratedAirspeed, 1.0);
         }
       },
       [&] { return !Env().onGround; }, 60.0,
       [&] {
         // Lift-off at the rotation speed of 150,000 lb (141 kt), the roll as
         // long as its ground speed over time, along the runway's course.
         EXPECT_NEAR(Aero().calibratedAirspeed, 141.0, 3.0);
         const double distance = Distance(startLat, startLon, Env().latitude, Env().longitude);
         EXPECT_NEAR(distance, rolled, 0.01 * rolled);
         EXPECT_NEAR(Course(startLat, startLon, Env().latitude, Env().longitude), +Env().trueTrack, 0.05);
         EXPECT_GT(distance * kFeetPerNm, 2000.0);
         EXPECT_LT(distance * kFeetPerNm, 10000.0);
       }},

      {"climb at 280 kt through the tropopause",
       [&] {
         Reposition(47.0, 6.0, 33000.0, 280.0, 90.0);
         eng.totalFuelFlow = 9000;
       },
       [&] {
         fcc.vsCommandOut = std::clamp(1500.0 + 150.0 * (Aero().calibratedAirspeed - 280.0), 0.0, 3500.0);
       },
       [&] {
         const double h = Env().altitude;
         const Air air = Standard(h);
         tropopausePassed = tropopausePassed || h > 36089.24;
         EXPECT_NEAR(Env().staticAirTemperature, air.kelvin - 273.15, 0.01) << h;
         EXPECT_NEAR(Env().staticPressure, air.pascal, 0.5) << h;
         const double mach = MachOfCas(Aero().calibratedAirspeed, air.pascal);
         EXPECT_NEAR(Aero().machNumber, mach, 0.002) << h;
         EXPECT_NEAR(Aero().trueAirspeed, mach * SoundKnots(air.kelvin), 1.0) << h;
         EXPECT_NEAR(adc->output.pressureAltitude, h, 3.0) << h;
         EXPECT_NEAR(adc->output.machNumber, mach, 0.002) << h;
         EXPECT_NEAR(adc->output.calibratedAirspeed, Aero().calibratedAirspeed, 1.0) << h;
         EXPECT_NEAR(Aero().calibratedAirspeed, 280.0, 15.0) << h << ": the climb holds its speed";
       },
       [&] { return Env().altitude >= 39000.0; }, 900.0, [&] { EXPECT_TRUE(tropopausePassed); }},

      {"coordinated turn at 1 deg/s in a wind of 60 kt",
       [&] {
         fcc.vsCommandOut = 0;
         fcc.turnRateOut = 1.0;
         Wind(270, 60);
         startHeading = Aero().trueHeading;
         startSpeed = Aero().calibratedAirspeed;
         elapsed = 0;
       },
       [&] {
         elapsed += 0.1;
         eng.totalFuelFlow =
             std::clamp(4000.0 + 300.0 * (startSpeed - Aero().calibratedAirspeed), 500.0, 20000.0);
       },
       [&] {
         // The heading turns at the commanded rate; after the roll-in the bank
         // is the coordinated turn's, and the ground vector is the air
         // vector less the wind's.
         EXPECT_NEAR(Wrap180(Aero().trueHeading - startHeading), elapsed, 1e-6);
         const double tas = Aero().trueAirspeed * 1852.0 / 3600.0, omega = 1.0 * kDeg;
         if (elapsed > 40) {
           EXPECT_NEAR(Aero().bankAngle, std::atan(tas * omega / 9.80665) / kDeg, 0.3);
         }
         // (Taken at the start of the frame's airspeed change.)
         EXPECT_NEAR(Aero().turnRadius, tas / omega / 1852.0, 1e-3 * tas / omega / 1852.0);
         const double air = std::cos(Aero().flightPathAngle * kDeg) * Aero().trueAirspeed;
         const double heading = Aero().trueHeading * kDeg, from = 270.0 * kDeg;
         const double north = air * std::cos(heading) - 60.0 * std::cos(from);
         const double east = air * std::sin(heading) - 60.0 * std::sin(from);
         EXPECT_NEAR(Aero().groundSpeed, std::hypot(north, east), 0.2);
         EXPECT_NEAR(Wrap180(Aero().trueTrack - std::atan2(east, north) / kDeg), 0.0, 0.1);
         // The GPS receiver's velocity goes along the heading, not the track.
         EXPECT_NEAR(gps->output.northVelocity, Aero().groundSpeed * std::cos(heading), 1e-6);
         EXPECT_DOUBLE_EQ(+gps->output.latitude, +Env().latitude);
       },
       [&] { return elapsed >= 90.0; }, 91.0,
       [&] {
         fcc.turnRateOut = 0;
         Wind(0, 0);
       }},

      {"descent at 3000 ft/min to FL200",
       [&] {
         fcc.vsCommandOut = -3000;
         eng.totalFuelFlow = 1500;
       },
       nullptr,
       [&] {
         const double h = Env().altitude;
         EXPECT_NEAR(adc->output.pressureAltitude, h, 3.0) << h;
         if (Aero().verticalSpeed == -3000.0) {
           EXPECT_NEAR(adc->output.verticalSpeed, -3000.0, 30.0) << h;
         }
         EXPECT_EQ(+ra->output.radioAltitude, -20000.0) << h << ": above the altimeter's range";
         EXPECT_NEAR(Env().staticAirTemperature, Standard(h).kelvin - 273.15, 0.01) << h;
       },
       [&] { return Env().altitude <= 20000.0; }, 600.0, nullptr},

      {"ILS approach to LSXB runway 34",
       [&] {
         Nearby(kThr34Lat, kThr34Lon);
         // 8 NM out on the localizer's course, on the 3 degree path through
         // the glideslope antenna, in a light crosswind.
         double lat = 0, lon = 0;
         Destination(kThr34Lat, kThr34Lon, kCourse34 + 180.0, 8.0, &lat, &lon);
         const double height = std::tan(3.0 * kDeg) * Distance(lat, lon, kGsLat, kGsLon) * kFeetPerNm;
         Reposition(lat, lon, kLsxbElevation + height, 150.0, 340.0);
         Wind(40, 15);
         nav1.frequency = 111.10;
         mcp.captainCourse = 340;
       },
       [&] {
         const double lat = Env().latitude, lon = Env().longitude;
         // Lateral: back to the centreline at 60 degrees a mile, turn at up to
         // 3 deg/s. Vertical: down the 3 degree path, 10 ft/min a foot of error.
         const double off = CrossTrack(lat, lon, kLocLat, kLocLon, kCourse34 + 180.0);  // right of 162.5
         const double track = kCourse34 + std::clamp(60.0 * off, -30.0, 30.0);
         fcc.turnRateOut = std::clamp(0.5 * Wrap180(track - Aero().trueTrack), -3.0, 3.0);
         const double path =
             kLsxbElevation + std::tan(3.0 * kDeg) * Distance(lat, lon, kGsLat, kGsLon) * kFeetPerNm;
         fcc.vsCommandOut =
             -Aero().groundSpeed * kFeetPerNm / 60.0 * std::tan(3.0 * kDeg) + 10.0 * (path - Env().altitude);
         eng.totalFuelFlow = std::clamp(2000.0 + 300.0 * (150.0 - Aero().calibratedAirspeed), 300.0, 20000.0);
       },
       [&] {
         const double lat = Env().latitude, lon = Env().longitude;
         const double toThreshold = Distance(lat, lon, kThr34Lat, kThr34Lon);
         if (toThreshold < 7.5) {  // established
           EXPECT_EQ(+vhf->output.navStatus, 5) << toThreshold;
           EXPECT_NEAR(vhf->output.deviation, 0.0, 0.08) << toThreshold << " NM: localizer";
           EXPECT_EQ(+vhf->output.glideslopeStatus, 5) << toThreshold;
           EXPECT_NEAR(vhf->output.glideslopeDeviation, 0.0, 0.15) << toThreshold << " NM: glideslope";
         }
         // The radio altimeter over the ground under the aircraft, which
         // rises to the airport's on its field.
         const double height = Env().altitude - Env().groundElevation;
         if (height < 2400) {
           EXPECT_NEAR(ra->output.radioAltitude, height + 45.0 * std::sin(Aero().pitchAttitude * kDeg) - 10.0,
                       0.5);
         }
       },
       [&] { return Distance(Env().latitude, Env().longitude, kThr34Lat, kThr34Lon) < 0.02; }, 300.0,
       [&] {
         // Over the threshold: on the runway's centreline, at the height of
         // the path over it (its antenna stands 0.16 NM down the runway).
         const double off = CrossTrack(Env().latitude, Env().longitude, kThr34Lat, kThr34Lon, kCourse34);
         EXPECT_NEAR(off * kFeetPerNm, 0.0, 30.0);
         EXPECT_NEAR(Env().altitude - kLsxbElevation, 51.0, 15.0);
         EXPECT_TRUE(outerSeen);
         EXPECT_TRUE(middleSeen);
       }},
  };

  for (const Phase& p : phases) {
    SCOPED_TRACE(p.name);
    p.start();
    const int frames = static_cast<int>(p.maxSeconds * 10);
    int frame = 0;
    for (; frame < frames && !p.done(); ++frame) {
      if (p.fly) p.fly();
      ASSERT_EQ(Frames(1), 1);
      // The marker lamps light only over their markers (boxes of 278 m).
      if (mkr->output.outerLamp) {
        outerSeen = true;
        EXPECT_LT(Distance(Env().latitude, Env().longitude, kOmLat, kOmLon), 0.22);
      }
      if (mkr->output.middleLamp) {
        middleSeen = true;
        EXPECT_LT(Distance(Env().latitude, Env().longitude, kMmLat, kMmLon), 0.11);
      }
      if (frame % 10 == 9 && p.check) p.check();
      if (HasFatalFailure()) return;
    }
    ASSERT_LT(frame, frames) << "the phase did not end in " << p.maxSeconds << " s";
    if (p.finish) p.finish();
  }
}

}  // namespace
