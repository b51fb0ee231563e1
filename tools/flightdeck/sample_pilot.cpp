#include "sample_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "autoflight/fcc_constants.h"
#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "deck_settings.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "instructor.h"
#include "io/cio_levers.h"
#include "io/cio_mcp.h"
#include "lib/great_circle.h"
#include "lib/physical_constants.h"
#include "mcp_settings.h"
#include "published_blocks.h"

namespace flight {

namespace {

// The schedule of the climb-out: CMD A and the gear up above this height
// (ft); flaps 1 at the acceleration height (ft above the runway, where VNAV
// leaves V2 + 20 for the climb speed) once at least V2 + 15 (kt), flaps up
// past the second speed.
constexpr double kAutopilotHeight = 400, kAccelerationHeight = 1000;
constexpr double kFlaps1Speed = 165, kFlaps0Speed = 205;
// The arrival's clearance is set this far before the top of descent, or
// once the top of descent is this much farther than it was, NM.
constexpr double kBeforeDescent = 3, kDescentPassedBy = 0.5;
// The approach, each step with its speed selected and its flaps once the
// aircraft has slowed to within a few knots of that speed (never above the
// new setting's placard): SPD INTV and 210 kt, flaps 1, as the
// turn onto the initial approach fix begins; the ILS tuned, APP armed, 180
// kt and flaps 5 on the leg to the fix before the runway; gear down, flaps
// 15 and their speed as the glideslope comes alive; landing flaps and the
// approach speed once it is captured. Each step counts the fixes still to
// fly before the runway.
struct ApproachStep {
  int fixesBefore, flaps, speed;
};
constexpr ApproachStep kApproachSteps[] = {{2, 1, 210}, {1, 5, 180}};
constexpr double kFlapsAtSpeedMargin = 5;  // kt above the step's speed
constexpr double kFlapPlacardMargin = 10;  // kt below the placard
constexpr double kGlideslopeAliveDots = 1.0;
constexpr uint8_t kGlideslopeValid = 5;  // the receiver's status
constexpr int kGlideslopeFlaps = 15, kGlideslopeSpeed = 160, kLandingFlaps = 30;
// Level at the cruise: within this of the cleared altitude (ft), climbing
// no faster than this (ft/min).
constexpr double kLevelBand = 200, kLevelRate = 300;
// Stopped on the runway below this ground speed, kt.
constexpr double kStoppedSpeed = 1;
// APPROACH REF adds this wind correction to the chosen reference speed
// until the pilot changes it, kt.
constexpr int kApproachWindCorrection = 5;

// The arrival's clearance: the lowest altitude constraint of the route
// before its runway (the approach's first altitude), else the default.
int ArrivalClearance() {
  float lowest = 1e9f;
  for (const FmcMapRouteEntry& e : ActiveRouteImage()) {
    const std::string ident = FieldText(e.fixIdent, sizeof e.fixIdent);
    if (ident.rfind("RW", 0) == 0) break;
    const float altitude = e.altitude1;  // the entries are packed
    if (e.fixLat != -999.0f && altitude > 0.0f) lowest = std::min(lowest, altitude);
  }
  return lowest < 1e9f ? static_cast<int>(lowest) / 100 * 100 : kArrivalClearance;
}

// How many fixes the active waypoint lies before the runway on the route
// (0: the runway itself); -1 without a runway ahead.
int FixesBeforeRunway() {
  const FmcOutputBlock& fmc = *ModuleData<kSlotCSFMFMC>();
  const std::string active = FieldText(fmc.activeWaypointName, sizeof fmc.activeWaypointName);
  int before = -1;
  for (const FmcMapRouteEntry& e : ActiveRouteImage()) {
    if (e.fixLat == -999.0f) continue;
    const std::string ident = FieldText(e.fixIdent, sizeof e.fixIdent);
    if (ident == active) before = 0;
    if (ident.rfind("RW", 0) == 0) return before;
    if (before >= 0) ++before;
  }
  return -1;
}

// The active waypoint is the runway or the fix before it on the route.
bool OnFinalLegs() {
  const int before = FixesBeforeRunway();
  return before == 0 || before == 1;
}

}  // namespace

double FlapPlacard(int flaps) {
  double placard = 1e9;  // flaps up: none
  for (int i = 0; i < kFccFlapLimitCount && kFccFlapLimitDetent[i] >= flaps && flaps > 0; ++i)
    placard = kFccFlapLimitSpeed[i];
  return placard;
}

double PastArrivalThreshold(double lat, double lon) {
  const CSENVOutput& env = Env();
  const double d = AVMgcDistance(kArrivalThresholdLat, kArrivalThresholdLon, lat, lon);
  const double b = AVMgcBearing(kArrivalThresholdLat, kArrivalThresholdLon, lat, lon);
  const double course = env.trueHeading - env.magneticHeading + kArrivalRunwayCourse;  // true
  return d * std::cos((b - course) * kDegToRad) * kFeetPerNm;
}

const char* PhaseName(FlightPhase phase) {
  switch (phase) {
    case FlightPhase::kTakeoffRoll:
      return "take-off roll";
    case FlightPhase::kClimb:
      return "climb";
    case FlightPhase::kCruise:
      return "cruise";
    case FlightPhase::kDescent:
      return "descent";
    case FlightPhase::kApproach:
      return "approach";
    case FlightPhase::kLanded:
      return "landed";
    case FlightPhase::kStopped:
      return "stopped";
  }
  return "";
}

bool KeyCruiseAltitude(FlightDeck& deck, int feet) {
  char level[16];
  std::snprintf(level, sizeof level, "FL%03d", feet / 100);
  if (!deck.Keys(std::string("INIT-REF 6L 3L ") + level + " 1R EXEC")) return false;
  return deck.CduRow(2).find(level) != std::string::npos;
}

bool KeyApproachSpeed(FlightDeck& deck) {
  const std::string speed = std::to_string(kArrivalApproachSpeed - kApproachWindCorrection);
  if (!deck.Keys("INIT-REF 6L 5L " + speed + " 2R")) return false;
  return deck.CduRow(4).find("30'  " + speed) != std::string::npos;
}

std::string SetUpWholeFlight(FlightDeck& deck) {
  if (std::string e = StartEnginesAndReleaseBrakes(deck); !e.empty()) return e;
  if (!KeyCruiseAltitude(deck, kWholeFlightCruise))
    return "PERF INIT refused the cruise altitude\n" + deck.CduScreen();
  if (!deck.Frames(100)) return "a frame failed";
  SetUpForTakeoff(deck, [&](const std::string& step) {
    if (step == "ALT") SetAltitude(deck, kWholeFlightCruise);
  });
  return {};
}

void Pilot::Did(const std::string& what) {
  char line[120];
  std::snprintf(line, sizeof line, "%.0f s %s", deck_.Seconds(), what.c_str());
  actions_.emplace_back(line);
}

void Pilot::UpdatePhase(int cruise) {
  const CSENVOutput& env = Env();
  const CSAEROOutput& aero = Aero();
  switch (phase_) {
    case FlightPhase::kTakeoffRoll:
      if (env.onGround == 0) phase_ = FlightPhase::kClimb;
      break;
    case FlightPhase::kClimb:
      if (std::fabs(env.altitude - cruise) < kLevelBand && std::fabs(aero.verticalSpeed) < kLevelRate)
        phase_ = FlightPhase::kCruise;
      [[fallthrough]];
    case FlightPhase::kCruise:
      if (cleared_ && aero.verticalSpeed < -kLevelRate) phase_ = FlightPhase::kDescent;
      break;
    default:
      break;
  }
  if (phase_ != FlightPhase::kTakeoffRoll && phase_ < FlightPhase::kLanded && env.onGround != 0)
    phase_ = FlightPhase::kLanded;
}

bool Pilot::NearTopOfDescent() {
  const CSENVOutput& env = Env();
  const FmcOutputBlock& fmc = Fmc();
  const double toDescent = fmc.predPoint1Lat == -999.0f ? -1.0
                                                        : AVMgcDistance(env.latitude, env.longitude,
                                                                        fmc.predPoint1Lat, fmc.predPoint1Lon);
  const bool passed = toDescent > nearestDescent_ + kDescentPassedBy;
  if (toDescent >= 0) nearestDescent_ = std::min(nearestDescent_, toDescent);
  return toDescent < kBeforeDescent || passed;
}

void Pilot::Select(int knots, const std::string& why, const CSAPFCCOutput& fcc) {
  if (selectedSpeed_ == knots) return;
  if (selectedSpeed_ == 0 && fcc.autoSpeedActive) deck_.Press(&CioMcpFields::spdIntvButton);
  SetSpeed(deck_, selectedSpeed_ = knots);
  Did(why + ", speed " + std::to_string(knots));
}

bool Pilot::MayExtend(int flaps, int speed, double cas) const {
  return flaps_ < flaps && cas <= speed + kFlapsAtSpeedMargin &&
         cas <= FlapPlacard(flaps) - kFlapPlacardMargin;
}

void Pilot::Extend(int flaps, int speed, double cas) {
  if (!MayExtend(flaps, speed, cas)) return;
  deck_.Flaps(flaps_ = flaps);
  Did("flaps " + std::to_string(flaps));
}

bool Pilot::GlideslopeAlive() const {
  const CSNVVHFOutput& vhf = *ModuleData<kSlotCSNVVHF1>();
  return tuned_ && vhf.glideslopeStatus == kGlideslopeValid &&
         std::fabs(double{vhf.glideslopeDeviation}) < kGlideslopeAliveDots;
}

void Pilot::OnTheRunway() {
  if (phase_ == FlightPhase::kLanded && !idle_) {
    idle_ = true;
    deck_.AutothrottleArm(false);
    deck_.Thrust(0);
    Did("A/T off, thrust idle");
  }
  if (phase_ == FlightPhase::kLanded && Aero().groundSpeed < kStoppedSpeed) phase_ = FlightPhase::kStopped;
}

FlightPhase SamplePilot::Step() {
  const CSENVOutput& env = Env();
  const CSAEROOutput& aero = Aero();
  const CSAPFCCOutput& fcc = MasterFcc();
  const double cas = aero.calibratedAirspeed;

  UpdatePhase(cruise_);

  // The climb-out.
  if (!commanded_ && env.onGround == 0 && env.heightAboveGround > kAutopilotHeight) {
    commanded_ = true;
    deck_.PressCommand(0);
    deck_.Gear(kGearLeverUp);
    Did("CMD A, gear up");
  }
  if (commanded_ && !cleared_ && flaps_ == 5 && env.heightAboveGround >= kAccelerationHeight &&
      cas >= kFlaps1Speed)
    deck_.Flaps(flaps_ = 1), Did("flaps 1");
  if (commanded_ && !cleared_ && flaps_ == 1 && cas > kFlaps0Speed) deck_.Flaps(flaps_ = 0), Did("flaps up");

  // The arrival's clearance in the cruise, just before the top of descent
  // (or once past it, or without one).
  if (phase_ == FlightPhase::kCruise && !cleared_) {
    if (NearTopOfDescent()) {
      cleared_ = true;
      const int clearance = ArrivalClearance();
      SetAltitude(deck_, clearance);
      Did("MCP altitude " + std::to_string(clearance));
    }
  }

  // The approach.
  if (cleared_ && !tuned_ && env.onGround == 0 && OnFinalLegs()) {
    tuned_ = true;
    TuneNav(deck_, 0, kArrivalIlsMhz);
    TuneNav(deck_, 1, kArrivalIlsMhz);
    SetCourses(deck_, kArrivalRunwayCourse);
    deck_.Press(&CioMcpFields::appButton);
    phase_ = FlightPhase::kApproach;
    Did("ILS tuned, APP");
  }
  if (cleared_ && env.onGround == 0 && phase_ >= FlightPhase::kDescent) {
    // Each step's speed first; its flaps when slow enough.
    const auto select = [&](int speed, const char* why) { Select(speed, why, fcc); };
    // A speed window the computers opened at the speed flown (a mode
    // change) is dialled back to the speed asked for.
    if (selectedSpeed_ != 0 && SelectedSpeed() != selectedSpeed_) {
      SetSpeed(deck_, selectedSpeed_);
      Did("speed " + std::to_string(selectedSpeed_) + " again");
    }
    const auto extend = [&](int flaps, int speed) { Extend(flaps, speed, cas); };
    const int fixesBefore = FixesBeforeRunway();
    for (const ApproachStep& s : kApproachSteps) {
      if (fixesBefore < 0 || fixesBefore > s.fixesBefore || flaps_ >= s.flaps) continue;
      if (!gearDown_ && (selectedSpeed_ == 0 || selectedSpeed_ > s.speed)) select(s.speed, "approach");
      extend(s.flaps, s.speed);
    }
    if (!gearDown_ && (GlideslopeAlive() || fcc.pitchMode == kPitchGlideslope)) {
      gearDown_ = true;
      deck_.Gear(kGearLeverDown);
      select(kGlideslopeSpeed, "gear down");
    }
    if (gearDown_ && flaps_ < kGlideslopeFlaps) extend(kGlideslopeFlaps, kGlideslopeSpeed);
    if (flaps_ >= kGlideslopeFlaps && flaps_ < kLandingFlaps && fcc.pitchMode == kPitchGlideslope) {
      select(kArrivalApproachSpeed, "glideslope captured");
      extend(kLandingFlaps, kArrivalApproachSpeed);
      if (flaps_ == kLandingFlaps) {
        // CMD B as well: the flare is the two autopilots' landing.
        deck_.PressCommand(1);
        Did("CMD B");
      }
    }
  }

  OnTheRunway();
  return phase_;
}

}  // namespace flight
