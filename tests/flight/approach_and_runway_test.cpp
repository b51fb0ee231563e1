// The aircraft on the runway and on the approach, flown by the whole trainer
// on its bundled data: the sample preflight keyed, the inertial units
// aligned, then the take-off roll at the preflight's weights and VR, and the
// ILS approach to LSXB runway 34 from 12 NM with the autopilot and the
// autothrottle, down to the touchdown. Each test starts its own trainer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "build_paths.h"
#include "deck_settings.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "instructor.h"
#include "io/cio_levers.h"
#include "io/cio_mcp.h"
#include "lib/great_circle.h"
#include "lib/physical_constants.h"
#include "sample_pilot.h"
#include "sim/csnviru.h"

namespace {

using flight::FlightDeck;

constexpr int kFramesPerMinute = 600;

// LSXB runway 34: its threshold, elevation and magnetic course, and the
// glideslope antenna of its ILS (IXBA, 111.10 MHz).
constexpr double kThresholdLat = 47.0 + 2.0 / 60 + 18.09 / 3600;
constexpr double kThresholdLon = 7.0 + 57.0 / 60 + 19.39 / 3600;
constexpr double kRunwayElevation = 1850.0;
constexpr int kRunwayCourse = 340;
constexpr double kIlsMhz = 111.10;
constexpr double kGsLat = 47.0 + 2.0 / 60 + 27.25 / 3600, kGsLon = 7.0 + 57.0 / 60 + 15.15 / 3600;

// The touchdown zone: from the threshold to 3,000 ft past it.
constexpr double kTouchdownZoneFt = 3000.0;
constexpr double kApproachSpeed = 145.0;  // kt, the speed flown down the glideslope

const CSAEROOutput& Aero() { return *ModuleData<kSlotCSAERO>(); }
const CSENVOutput& Env() { return *ModuleData<kSlotCSENV>(); }
const CSAPFCCOutput& Fcc() { return *ModuleData<kSlotCSAPFCC1>(); }
const CSAPTMCOutput& Tmc() { return *ModuleData<kSlotCSAPTMC>(); }
const CSNVVHFOutput& Vhf() { return *ModuleData<kSlotCSNVVHF1>(); }
const CSNVLRRAOutput& Radio() { return *ModuleData<kSlotCSNVLRRA1>(); }

// Feet along the runway's course from the threshold (negative before it).
double PastThreshold(double lat, double lon) {
  const double d = AVMgcDistance(kThresholdLat, kThresholdLon, lat, lon);
  const double b = AVMgcBearing(kThresholdLat, kThresholdLon, lat, lon);
  const double course = Env().trueHeading - Env().magneticHeading + kRunwayCourse;  // true
  return d * std::cos((b - course) * kDegToRad) * kFeetPerNm;
}

// A trainer started on the build tree, the sample preflight keyed and both
// inertial units navigating.
class ApproachAndRunway : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(deck.Start()) << deck.Error();
    ASSERT_TRUE(deck.AwaitCdu()) << deck.CduScreen();
    const std::string keyed = flight::KeySamplePreflight(deck);
    ASSERT_TRUE(keyed.empty()) << keyed;
    const auto aligned = [] {
      const CSNVIRUOutput& a = *ModuleData<kSlotCSNVIRU1>();
      const CSNVIRUOutput& b = *ModuleData<kSlotCSNVIRU2>();
      return a.alignState == CSNVIRU::kNavigating && b.alignState == CSNVIRU::kNavigating;
    };
    ASSERT_TRUE(deck.FramesUntil(aligned, static_cast<int>(flight::kAlignLimitSeconds * 10)));
  }

  FlightDeck deck{TARVEN_BUILD_ROOT};
};

// At the README's weights the aircraft weighs what the FMC was told, rolls
// with take-off thrust, rotates at the crew's VR and climbs away at a
// pilot's attitude.
TEST_F(ApproachAndRunway, TheTakeoffRotatesAtTheCrewsVr) {
  // 97.3 zero-fuel weight and the aircraft's 20.0 fuel: 117.3 on PERF INIT.
  EXPECT_NEAR(+Env().grossWeight, 117300.0, 50.0);
  const int32_t vr = ModuleData<kSlotCSFMFMC>()->rotationSpeed;  // the block is packed
  EXPECT_EQ(vr, 145);

  // The engines run at idle and the brakes are off; the pilot sets up the
  // panel and sets thrust; past 40 kt the station's guidance sets the
  // take-off flag.
  const std::string started = flight::StartEnginesAndReleaseBrakes(deck);
  ASSERT_TRUE(started.empty()) << started;
  flight::SetAltitude(deck, 5000);  // the cleared altitude
  flight::SetUpForTakeoff(deck);
  deck.Thrust(95.0);

  // The roll: the nose comes up (the aircraft's climb starts) at VR.
  double rotation = -1;
  const auto rotating = [&] {
    if (rotation < 0 && Aero().verticalSpeed > 0) rotation = Aero().calibratedAirspeed;
    return rotation >= 0 || Aero().calibratedAirspeed > 200;
  };
  ASSERT_TRUE(deck.FramesUntil(rotating, 2 * kFramesPerMinute))
      << "at " << +Aero().calibratedAirspeed << " kt, " << +Aero().verticalSpeed << " ft/min, fuel flow "
      << +ModuleData<kSlotCSENG>()->totalFuelFlow << " lb/h, idle "
      << +ModuleData<kSlotCSENG>()->runningAtIdle << ", commanded " << +Fcc().vsCommandOut << " ft/min";
  EXPECT_NEAR(rotation, 145.0, 3.0);
  const auto airborne = [] { return Env().onGround == 0 && Env().heightAboveGround > 35.0; };
  ASSERT_TRUE(deck.FramesUntil(airborne, kFramesPerMinute))
      << "rotated at " << rotation << " kt; now " << +Env().heightAboveGround << " ft, on ground "
      << +Env().onGround << ", " << +Aero().verticalSpeed << " ft/min, commanded " << +Fcc().vsCommandOut
      << ", " << +Aero().calibratedAirspeed << " kt";

  // The first minute of the climb: never steeper than the pitch command's
  // 25 degree ceiling, whatever the take-off branch asks for, and the
  // climb takes the thrust's excess: the speed stays below the flaps-5
  // placard.
  double fastest = 0, highestPitch = 0;
  for (int frame = 0; frame < kFramesPerMinute; ++frame) {
    ASSERT_TRUE(deck.Frame());
    fastest = std::max(fastest, +Aero().calibratedAirspeed);
    highestPitch = std::max(highestPitch, +Aero().pitchAttitude);
  }
  EXPECT_GT(+Env().heightAboveGround, 1000.0);
  EXPECT_LT(highestPitch, 25.5);
  EXPECT_LT(fastest, flight::FlapPlacard(5));
  EXPECT_TRUE(deck.Messages().empty()) << deck.Messages().front();
}

// Without TAKEOFF REF speeds the instructor is told at the roll what the
// aircraft does, and it does just that: it rotates by itself at the speed
// its weight gives (117.3: between 117 kt at 110.0 and 123 kt at 120.0) and
// climbs away, with no hand on any control.
TEST(TakeoffWithoutSpeeds, TheAircraftRotatesAtItsWeightsSpeedAsTheBoxSays) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  ASSERT_TRUE(deck.AwaitCdu()) << deck.CduScreen();
  const int32_t vr = ModuleData<kSlotCSFMFMC>()->rotationSpeed;  // the block is packed
  ASSERT_LT(vr, 1) << "no take-off speeds";
  EXPECT_NEAR(+Env().grossWeight, 117300.0, 50.0);
  const std::string started = flight::StartEnginesAndReleaseBrakes(deck);
  ASSERT_TRUE(started.empty()) << started;
  deck.Thrust(95.0);
  double rotation = -1;
  const auto rotating = [&] {
    if (rotation < 0 && Aero().verticalSpeed > 0) rotation = Aero().calibratedAirspeed;
    return rotation >= 0 || Aero().calibratedAirspeed > 200;
  };
  ASSERT_TRUE(deck.FramesUntil(rotating, 2 * kFramesPerMinute)) << +Aero().calibratedAirspeed << " kt";
  EXPECT_NEAR(rotation, 121.4, 3.0);
  const auto airborne = [] { return Env().onGround == 0 && Env().heightAboveGround > 35.0; };
  EXPECT_TRUE(deck.FramesUntil(airborne, kFramesPerMinute)) << +Env().heightAboveGround << " ft";
  EXPECT_EQ(deck.Messages(),
            std::vector<std::string>{
                "Instructor station: The FMC has no take-off speeds: the aircraft rotates by itself at the "
                "rotation speed its weight gives and climbs away. To take off on the FMC's speeds, enter V1, "
                "VR and V2 on the TAKEOFF REF page (INIT REF, then INDEX on 6L and TAKEOFF on 4L) before the "
                "roll."});
}

// The ILS approach: the aircraft placed 12 NM out on the localizer below
// the glide path, gear down and landing flaps; the autopilot holds the
// altitude, captures the localizer and the glideslope and tracks it within
// half a dot down to 200 ft while the ground under the approach rises to
// the field; the autothrottle holds the approach speed within 5 kt at little
// more than idle; the aircraft lands in the touchdown zone.
TEST_F(ApproachAndRunway, TheIlsApproachTracksTheGlideslopeAndLandsInTheTouchdownZone) {
  const std::string started = flight::StartEnginesAndReleaseBrakes(deck);
  ASSERT_TRUE(started.empty()) << started;
  ASSERT_TRUE(flight::TuneNav(deck, 0, kIlsMhz));
  ASSERT_TRUE(flight::TuneNav(deck, 1, kIlsMhz));
  flight::SetCourses(deck, kRunwayCourse);
  deck.FlightDirectors(true);
  flight::SetAltitude(deck, 4500);
  flight::SetSpeed(deck, static_cast<int>(kApproachSpeed));
  flight::SetHeading(deck, kRunwayCourse);

  // 12 NM from the glideslope antenna on the localizer, 4,500 ft: the
  // glide path is met about 8 NM out.
  double lat = kGsLat, lon = kGsLon;
  const double trueCourse = kRunwayCourse + Vhf().stationMagVar;
  AVMgcMove(static_cast<float>(trueCourse + 180.0), 12.0f, &lat, &lon);
  ASSERT_EQ(flight::PlaceAircraft(deck, lat, lon, 4500.0, kRunwayCourse, kApproachSpeed), "");
  deck.Gear(kGearLeverDown);
  deck.Flaps(30);
  deck.AutothrottleArm(true);
  deck.Press(&CioMcpFields::hdgSelButton);
  deck.Press(&CioMcpFields::altHldButton);
  deck.PressCommand(0);
  deck.Press(&CioMcpFields::speedButton);
  deck.Press(&CioMcpFields::appButton);
  ASSERT_EQ(+Fcc().apEngaged, 1);

  // Down the glideslope to 200 ft.
  bool captured = false;
  double worstDots = 0, lowest = 1e9, highest = -1e9, slowest = 1e9, fastest = 0;
  double groundLow = 1e9, groundHigh = -1e9;
  int frames = 0;
  const auto above200 = [] { return Radio().radioAltitude > 200.0 || Radio().radioAltitude < -1.0; };
  // The thrust is the autothrottle's, in SPEED on the selected speed.
  int offSpeedMode = 0;
  while (above200() && frames < 8 * kFramesPerMinute) {
    ASSERT_TRUE(deck.Frame());
    ++frames;
    groundLow = std::min(groundLow, +Env().groundElevation);
    groundHigh = std::max(groundHigh, +Env().groundElevation);
    if (!captured) {
      captured = Fcc().pitchMode == kPitchGlideslope;
      continue;
    }
    worstDots = std::max(worstDots, std::fabs(double{Vhf().glideslopeDeviation}));
    lowest = std::min(lowest, +Env().altitude);
    highest = std::max(highest, +Env().altitude);
    if (!Tmc().engaged || !Tmc().IsModeCode(kTmcModeSpeed)) ++offSpeedMode;
    // The speed once the thrust has settled on the glideslope.
    if (Radio().radioAltitude > -1.0 && Radio().radioAltitude < 1500.0) {
      slowest = std::min(slowest, +Aero().calibratedAirspeed);
      fastest = std::max(fastest, +Aero().calibratedAirspeed);
    }
  }
  ASSERT_TRUE(captured) << "the glideslope was never captured: pitch mode " << int{Fcc().pitchMode}
                        << " armed " << int{Fcc().armedPitchMode} << ", roll mode " << int{Fcc().rollMode}
                        << " armed " << int{Fcc().armedRollMode} << ", AP " << +Fcc().apEngaged
                        << "; glideslope status " << +Vhf().glideslopeStatus << " deviation "
                        << double{Vhf().glideslopeDeviation} << ", localizer " << +Vhf().navStatus
                        << " deviation " << double{Vhf().deviation} << "; " << +Env().altitude << " ft, "
                        << +Aero().calibratedAirspeed << " kt, "
                        << AVMgcDistance(kGsLat, kGsLon, Env().latitude, Env().longitude) << " NM";
  EXPECT_LE(+Radio().radioAltitude, 200.0) << "not down to 200 ft in " << frames / 10 << " s";
  const int16_t roll = Fcc().rollMode;  // the block is packed
  EXPECT_EQ(roll, kRollLocVor);
  EXPECT_LT(worstDots, 0.5);
  // The selected speed held within 5 kt down the glideslope.
  EXPECT_EQ(offSpeedMode, 0);
  EXPECT_GT(slowest, kApproachSpeed - 5.0) << slowest << " to " << fastest << " kt";
  EXPECT_LT(fastest, kApproachSpeed + 5.0) << slowest << " to " << fastest << " kt";
  EXPECT_GT(groundHigh - groundLow, 100.0) << "the ground under the approach did not change";

  // On to the touchdown.
  double touchdown = 1e9;
  const auto down = [&] {
    if (Env().touchdownEvent) touchdown = PastThreshold(Env().latitude, Env().longitude);
    return Env().onGround != 0;
  };
  ASSERT_TRUE(deck.FramesUntil(down, kFramesPerMinute));
  EXPECT_GT(touchdown, 0.0);
  EXPECT_LT(touchdown, kTouchdownZoneFt);
  EXPECT_TRUE(deck.Messages().empty()) << deck.Messages().front();
}

}  // namespace
