// The autopilot flying the sample route LSXA - LSXB on the whole trainer,
// closed loop: the preflight as the README keys it, the mode control panel
// set for the take-off, the instructor's engine start and brake release,
// then LNAV and VNAV (and the other pitch modes a pilot uses) from the
// climb to the approach. Each test checks the speeds and altitudes flown
// against the targets, second by second, and tells the last seconds flown
// when a check fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/autoflight/csswc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "build_paths.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "instructor.h"
#include "io/cio_levers.h"
#include "io/cio_mcp.h"
#include "lift_off.h"
#include "mcp_settings.h"
#include "published_blocks.h"
#include "sample_pilot.h"

extern CIO_MCP cioMCP;

namespace {

using flight::FlightDeck;

constexpr int kFramesPerSecond = 10;
// Held at the target once reached: kt, and the Mach number of 3 kt at the
// cruise levels.
constexpr double kSpeedTolerance = 3.0;
constexpr double kMachTolerance = 0.005;

using flight::Aero;
using flight::Env;
using flight::Fmc;
using flight::Tmc;
const CSAPFCCOutput& Fcc() { return flight::MasterFcc(); }

int PitchMode() { return Fcc().pitchMode; }
bool VnavEngaged() {
  const int m = PitchMode();
  return m == kPitchVnav || m == kPitchVnavPath || m == kPitchVnavSpeed || m == kPitchVnavLevel ||
         ((m == kPitchAltHold || m == kPitchAltCapture) && Fcc().vnavEngaged);
}
// The FMC's VNAV target speed as calibrated airspeed, kt; 0 without one.
double VnavTargetCas() {
  const float s = Fmc().vnavTargetSpeed;
  return s > 2.0f ? s : 0.0;
}
// Its Mach number in the Mach climb; 0 otherwise.
double VnavTargetMach() {
  const float s = Fmc().vnavTargetSpeed;
  return s > 0.0f && s <= 2.0f ? s : 0.0;
}
// The speed off the VNAV target, in the target's tolerances: above 1 off.
double VnavSpeedError() {
  if (VnavTargetCas() > 0) return std::fabs(Aero().calibratedAirspeed - VnavTargetCas()) / kSpeedTolerance;
  if (VnavTargetMach() > 0) return std::fabs(Aero().machNumber - VnavTargetMach()) / kMachTolerance;
  return 99;
}

// The lift-off the instructor writes while the aircraft model does not
// rotate: ft above the runway, kt.
constexpr double kLiftOffHeight = 1000;
constexpr double kLiftOffSpeed = 170;
// The sample flight's cruise level, ft, and the longest the climb to it
// may take, s.
constexpr double kCruiseAltitude = 35000;
constexpr double kClimbLimitSeconds = 900;
// The speeds and modes are checked up to this far below the cruise level,
// ft; above it the capture.
constexpr double kCaptureCheckBand = 1000;

// The trainer started, the sample preflight keyed and the inertial units
// aligned: the aircraft on runway 32 of LSXA, ready for the take-off set-up.
class AutopilotRoute : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(flight::StartAligned(deck), ""); }

  // The standard set-up, the take-off roll, the lift-off, CMD A and the
  // gear up: VNAV engages.
  void TakeOffOnVnav() {
    // The station's runway step places the aircraft on the runway, which
    // resets the computers' modes: the panel is set up after it.
    ASSERT_EQ(flight::StartEnginesAndReleaseBrakes(deck), "");
    flight::SetUpForTakeoff(deck);
    EXPECT_EQ(cioMCP.atArmSwitch, 1);
    const int armed[2] = {Fcc().armedPitchMode, Fcc().armedRollMode};  // the block is packed
    EXPECT_EQ(armed[0], kArmedPitchVnav);
    EXPECT_EQ(armed[1], kArmedRollLnav);
    ASSERT_TRUE(FlyUntil([] { return Aero().calibratedAirspeed >= kLiftOffSpeed - 20; }, 120)) << Log();
    ASSERT_EQ(flight::LiftOff(deck, kLiftOffHeight, kLiftOffSpeed), "");
    deck.PressCommand(0);
    deck.Gear(kGearLeverUp);
    ASSERT_TRUE(FlyUntil(VnavEngaged, 5)) << Log();
  }

  // Frames until done() holds, at most limit seconds; each second a line of
  // the log, and each(), when given, called after every frame.
  bool FlyUntil(const std::function<bool()>& done, double limitSeconds,
                const std::function<void()>& each = {}) {
    const long last = deck.FrameCount() + static_cast<long>(limitSeconds * kFramesPerSecond);
    while (deck.FrameCount() < last) {
      if (done()) return true;
      if (!deck.Frame()) return false;
      if (deck.FrameCount() % kFramesPerSecond == 0) Note();
      if (each) each();
    }
    return done();
  }
  void Note() {
    char line[240];
    const FmcOutputBlock& f = Fmc();
    std::snprintf(
        line, sizeof line,
        "%6.0f s alt %6.0f cas %5.1f M%5.3f vs %6.0f pitch %2d roll %d phase %d vnav %d %6.3f/%6.0f mcp %5d "
        "at %d/%d/%d/%d n1 %5.1f lv %5.1f thr %6.0f sw %5.1f/%5.1f spd %5.1f/%5.3f dev %5.1f armed %d %s "
        "shaker %5.1f",
        deck.Seconds(), Env().altitude, Aero().calibratedAirspeed, Aero().machNumber, Aero().verticalSpeed,
        PitchMode(), Fcc().rollMode, f.vnavPhaseOut, f.vnavValid, f.vnavTargetSpeed, f.vnavTargetAltitude,
        flight::SelectedAltitude(), Tmc().modeCode, Tmc().flag1, Tmc().engaged, cioMCP.atArmSwitch,
        ModuleData<kSlotCSENG>()->fanSpeed[0], ModuleData<kSlotCSENG>()->leverFollow[0], Tmc().thrustCommand,
        ModuleData<kSlotCSSWC1>()->minManeuverSpeed, ModuleData<kSlotCSSWC1>()->maxSpeed,
        Fcc().speedTargetCas, Fcc().targetMach, Fcc().speedDeviation, Fcc().armedPitchMode,
        flight::FieldText(f.activeWaypointName, sizeof f.activeWaypointName).c_str(),
        ModuleData<kSlotCSSWC1>()->shakerSpeed);
    log_.emplace_back(line);
  }
  // The last seconds of the log.
  std::string Log(size_t count = 40) const {
    std::string text;
    for (size_t i = log_.size() > count ? log_.size() - count : 0; i < log_.size(); ++i)
      text += log_[i] + "\n";
    return text;
  }

  FlightDeck deck{TARVEN_BUILD_ROOT};
  std::vector<std::string> log_;
};

// The standard set-up (F/D ON, A/T ARM, flaps 5, the cleared altitude,
// LNAV and VNAV armed, TO/GA), the take-off roll, the lift-off, CMD A: VNAV
// engages and climbs on its own speed to the cruise level, the target
// published every second, 250 kt below 10,000 ft, each speed target held
// every second once reached, with no drop-out to altitude hold; the top of
// climb captured without overshooting.
TEST_F(AutopilotRoute, VnavEngagesAfterTheLiftOffAndClimbsOnItsSpeedsToTheCruiseLevel) {
  // The sample route is too short for FL350 (its top of climb and of descent
  // meet lower): RAPSA and WALDO after ARVOS give it the room, the gaps closed.
  ASSERT_TRUE(deck.Keys("LEGS RAPSA 4L TABIR 5L WALDO 5L NEXT-PAGE TABIR 1L EXEC")) << deck.Error();
  std::string fixes;
  for (const flight::LegsLine& l : flight::ReadLegs(deck)) fixes += l.fix + " ";
  ASSERT_EQ(fixes.rfind("DA32 XMD ARVOS RAPSA WALDO TABIR RISAN ", 0), 0u) << fixes;
  TakeOffOnVnav();
  if (HasFatalFailure()) return;
  // The climb to the capture of the cruise level: flaps up on the speed,
  // then every second VNAV flies with a target speed, and never hands over.
  bool flaps1 = false, flaps0 = false;
  int seconds = 0, dropped = 0, noTarget = 0, restriction = 0;
  // A new target is held once the speed has stood at it for a few seconds
  // (the pitch to it may overshoot on the way).
  constexpr int kAcquiredSeconds = 10;
  double lastTarget = 0;
  int onTarget = 0, held = 0, offSpeed = 0;
  const auto climbing = [&] {
    const double cas = Aero().calibratedAirspeed;
    if (!flaps1 && cas > 185) flaps1 = true, deck.Flaps(1);
    if (!flaps0 && flaps1 && cas > 205) flaps0 = true, deck.Flaps(0);
    if (deck.FrameCount() % kFramesPerSecond != 0) return;
    ++seconds;
    if (!VnavEngaged()) ++dropped;
    if (VnavTargetCas() <= 0 && VnavTargetMach() <= 0) ++noTarget;
    // Past DA32 (210 kt) the restriction below 10,000 ft holds 250 kt.
    const std::string active = flight::FieldText(Fmc().activeWaypointName, sizeof Fmc().activeWaypointName);
    if (active != "DA32" && Env().altitude < 9500 && VnavTargetCas() != 250.0) ++restriction;
    const double target = Fmc().vnavTargetSpeed;
    // The Mach target's CAS falls as the aircraft climbs: a new target is
    // one that moves by more than the tolerance.
    if (std::fabs(target - lastTarget) > (target > 2 ? kSpeedTolerance : kMachTolerance)) onTarget = 0;
    lastTarget = target;
    const bool within = VnavSpeedError() <= 1.0;
    if (onTarget < kAcquiredSeconds) {
      onTarget = within ? onTarget + 1 : 0;
    } else {
      ++held;
      if (!within) ++offSpeed;
    }
  };
  ASSERT_TRUE(FlyUntil([] { return Env().altitude >= kCruiseAltitude - kCaptureCheckBand; },
                       kClimbLimitSeconds, climbing))
      << Log();
  EXPECT_GT(seconds, 300) << Log();
  EXPECT_EQ(dropped, 0) << Log();
  EXPECT_EQ(noTarget, 0) << Log();
  EXPECT_EQ(restriction, 0) << Log();
  EXPECT_GT(held, 150) << Log();
  EXPECT_EQ(offSpeed, 0) << Log();
  // The capture: on VNAV until the FMC has the cruise level reached (within
  // its 50 ft), the speed's rise as the climb rate falls away kept within
  // Mach 0.02 (about 7 kt) of the target, then level at the cruise altitude
  // without overshooting. The sample route's top of descent lies behind its
  // top of climb: the FMC starts the descent as it reaches the level, and
  // with the selected altitude not below, VNAV hands over to altitude hold
  // inside that band, which keeps VNAV's level.
  constexpr double kLevelBand = 50;
  constexpr double kCaptureMachMargin = 0.02;
  // Nor, level or not, ever at the maximum operating Mach.
  constexpr double kMaxOperatingMach = 0.82;
  double highest = 0, fastest = 0, highestMach = 0;
  int vnavLost = 0;
  const auto capturing = [&] {
    const double altitude = Env().altitude;  // the block is packed
    highest = std::max(highest, altitude);
    highestMach = std::max(highestMach, +Aero().machNumber);
    if (kCruiseAltitude - altitude <= kLevelBand) return;
    if (!VnavEngaged()) ++vnavLost;
    if (VnavTargetMach() > 0) fastest = std::max(fastest, Aero().machNumber - VnavTargetMach());
  };
  const auto level = [] {
    return std::fabs(Env().altitude - kCruiseAltitude) < 20 && std::fabs(Aero().verticalSpeed) < 100;
  };
  ASSERT_TRUE(FlyUntil(level, 180, capturing)) << Log();
  FlyUntil([] { return false; }, 30, capturing);
  EXPECT_LE(highest - kCruiseAltitude, 100) << Log();
  EXPECT_LT(std::fabs(Env().altitude - kCruiseAltitude), 20) << Log();
  EXPECT_LT(std::fabs(Aero().verticalSpeed), 100) << Log();
  EXPECT_EQ(vnavLost, 0) << Log();
  EXPECT_LE(fastest, kCaptureMachMargin) << Log();
  EXPECT_LT(highestMach, kMaxOperatingMach) << Log();
}

// LVL CHG down and up from altitude hold after the VNAV climb, each level
// then held in SPD: the MCP set below during the climb (the computers level
// off in ALT HOLD and SPD), LVL CHG down to 3,000 ft on a retard, up to
// 10,000 ft on thrust, down to 7,000 ft on a retard; at each level the
// selected speed held within 3 kt for a minute.
TEST_F(AutopilotRoute, LevelChangeDownAndUpThenTheSpeedHeldAtEachLevel) {
  TakeOffOnVnav();
  if (HasFatalFailure()) return;
  bool flaps1 = false, flaps0 = false;
  const auto flapsOnSpeed = [&] {
    const double cas = Aero().calibratedAirspeed;
    if (!flaps1 && cas > 185) flaps1 = true, deck.Flaps(1);
    if (!flaps0 && flaps1 && cas > 205) flaps0 = true, deck.Flaps(0);
  };
  ASSERT_TRUE(FlyUntil([] { return Env().altitude >= 6000; }, 300, flapsOnSpeed)) << Log();
  ASSERT_TRUE(flaps0) << Log();
  // Cleared to 3,000 ft in the climb: the computers level off.
  flight::SetAltitude(deck, 3000);
  ASSERT_TRUE(FlyUntil([] { return PitchMode() == kPitchAltHold && Tmc().modeCode == kTmcModeSpeed; }, 120))
      << Log();
  ASSERT_TRUE(FlyUntil([] { return std::fabs(Aero().verticalSpeed) < 100; }, 60)) << Log();

  struct Level {
    int altitude;
    int thrustMode;  // the thrust computer's mode on the LVL CHG press
  };
  const Level levels[] = {{3000, kTmcModeRetard}, {10000, kTmcModeThrust}, {7000, kTmcModeRetard}};
  for (const Level& level : levels) {
    SCOPED_TRACE("LVL CHG to " + std::to_string(level.altitude) + " ft");
    flight::SetAltitude(deck, level.altitude);
    ASSERT_EQ(flight::SelectedAltitude(), level.altitude);
    deck.Press(&CioMcpFields::lvlChgButton);
    bool modeSeen = false;
    const auto thrustMode = [&] { modeSeen = modeSeen || Tmc().modeCode == level.thrustMode; };
    ASSERT_TRUE(FlyUntil([] { return PitchMode() == kPitchLevelChange; }, 2, thrustMode)) << Log();
    // On its way the aircraft goes the right way, and the computers capture
    // the selected altitude and hold it in SPD.
    const double from = Env().altitude;
    const double sign = level.altitude > from ? 1.0 : -1.0;
    int wrongWay = 0;
    const auto onTheWay = [&] {
      thrustMode();
      if (deck.FrameCount() % kFramesPerSecond == 0 && PitchMode() == kPitchLevelChange &&
          Aero().verticalSpeed * sign < 0 && std::fabs(Env().altitude - from) > 300)
        ++wrongWay;
    };
    ASSERT_TRUE(FlyUntil(
        [&] {
          return PitchMode() == kPitchAltHold && std::fabs(Env().altitude - level.altitude) < 50 &&
                 std::fabs(Aero().verticalSpeed) < 100;
        },
        600, onTheWay))
        << Log();
    EXPECT_TRUE(modeSeen) << Log();
    EXPECT_EQ(wrongWay, 0) << Log();
    EXPECT_EQ(Tmc().modeCode, kTmcModeSpeed) << Log();
    // The speed settles on the selected speed, then stays there a minute.
    const auto onSpeed = [] { return std::fabs(Aero().calibratedAirspeed - flight::SelectedSpeed()) <= 3.0; };
    int settled = 0;
    ASSERT_TRUE(FlyUntil([&] { return settled >= 10 * kFramesPerSecond; }, 180,
                         [&] { settled = onSpeed() ? settled + 1 : 0; }))
        << Log();
    int offSpeed = 0, offLevel = 0;
    FlyUntil([] { return false; }, 60,
             [&] {
               if (deck.FrameCount() % kFramesPerSecond != 0) return;
               if (!onSpeed()) ++offSpeed;
               if (std::fabs(Env().altitude - level.altitude) > 50) ++offLevel;
             });
    EXPECT_EQ(offSpeed, 0) << Log();
    EXPECT_EQ(offLevel, 0) << Log();
  }
}

// The altitude constraint of a fix as the route image publishes it: at (1),
// at or above (2), at or below (3), a window (4, 5: both altitudes).
struct FixConstraint {
  std::string fix;
  float altitude1, altitude2;
  int type;
  // Met within the tolerance at this altitude, ft.
  bool MetAt(double altitude, double tolerance) const {
    const double low = altitude2 > -10000.0f ? std::min(altitude1, altitude2) : altitude1;
    const double high = altitude2 > -10000.0f ? std::max(altitude1, altitude2) : altitude1;
    const bool above = type != 3, below = type != 2;
    return (!above || altitude >= low - tolerance) && (!below || altitude <= high + tolerance);
  }
};

// The whole sample flight at the level the route allows, flown by the
// sample pilot on LNAV and VNAV: every altitude constraint of the route,
// in the climb and in the descent from the top of descent, met within
// 100 ft as the aircraft sequences its fix, up to the runway.
TEST_F(AutopilotRoute, VnavMeetsEveryAltitudeConstraintOfTheClimbAndTheDescent) {
  ASSERT_EQ(flight::StartEnginesAndReleaseBrakes(deck), "");
  ASSERT_TRUE(flight::KeyCruiseAltitude(deck, flight::kWholeFlightCruise)) << deck.CduScreen();
  ASSERT_TRUE(deck.Frames(100));
  std::vector<FixConstraint> constraints;
  for (const FmcMapRouteEntry& e : flight::ActiveRouteImage()) {
    const std::string fix = flight::FieldText(e.fixIdent, sizeof e.fixIdent);
    if (e.altitude1 > -10000.0f) constraints.push_back({fix, e.altitude1, e.altitude2, int{e.altitudeType}});
    if (fix.rfind("RW", 0) == 0 && !constraints.empty()) break;  // the missed approach is not flown
  }
  ASSERT_GE(constraints.size(), 5u);
  flight::SamplePilot pilot{deck, flight::kWholeFlightCruise};
  flight::SetUpForTakeoff(deck, [&](const std::string& step) {
    if (step == "ALT") flight::SetAltitude(deck, flight::kWholeFlightCruise);
  });
  // Each fix's altitude as the aircraft sequences it.
  std::vector<std::pair<std::string, double>> passed;
  std::string active;
  const auto sequencing = [&] {
    const std::string now = flight::FieldText(Fmc().activeWaypointName, sizeof Fmc().activeWaypointName);
    const double altitude = Env().altitude;  // the block is packed
    if (now != active && !active.empty()) passed.emplace_back(active, altitude);
    active = now;
  };
  const std::string runway = constraints.back().fix;
  const auto pastTheRunway = [&] {
    return std::any_of(passed.begin(), passed.end(), [&](const auto& p) { return p.first == runway; });
  };
  while (!pastTheRunway() && pilot.Phase() < flight::FlightPhase::kLanded && deck.Seconds() < 3600) {
    for (int i = 0; i < kFramesPerSecond; ++i) {
      ASSERT_TRUE(deck.Frame()) << Log();
      sequencing();
    }
    Note();
    pilot.Step();
  }
  for (const FixConstraint& c : constraints) {
    SCOPED_TRACE(c.fix);
    const auto p =
        std::find_if(passed.begin(), passed.end(), [&](const auto& x) { return x.first == c.fix; });
    ASSERT_NE(p, passed.end()) << Log();
    EXPECT_TRUE(c.MetAt(p->second, 100)) << "passed at " << p->second << " ft; constraint " << c.altitude1
                                         << "/" << c.altitude2 << " type " << c.type << "\n"
                                         << Log();
  }
}

}  // namespace
