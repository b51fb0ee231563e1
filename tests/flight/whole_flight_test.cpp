// The sample flight from the instructor's guidance button at LSXA to the
// stop on runway 34 at LSXB, flown by the sample pilot through the panels
// only: the README's preflight, the station's engine start and runway, the
// take-off set-up with the autothrottle armed and the cruise level the
// route allows, then the autothrottle's take-off thrust, the rotation, the
// climb on LNAV and VNAV, the cruise, the VNAV descent on the arrival, the
// ILS approach with APP, the landing and the rollout. Every second is
// checked against tables of expectations (the flight mode annunciator
// against the published modes among them), every altitude constraint where
// the aircraft passes its fix, the touchdown against the touchdown zone,
// the top of climb and of descent against where the FMC predicted them at
// the take-off, the arrival time and the fuel at the destination against
// those the FMC showed at the take-off;
// the displays are checked against the published blocks at the take-off,
// the top of climb, in the cruise, at the top of descent and on final, and
// every second from the cruise on the ND's path deviation scale and FMC
// MESSAGE against the FMC's, the deviation published whenever VNAV PTH flies
// the descent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "display_checks.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "fms/csfmfmc.h"
#include "instructor.h"
#include "lib/great_circle.h"
#include "lib/lfi.h"
#include "lib/performance_model.h"
#include "lib/physical_constants.h"
#include "mcp_settings.h"
#include "published_blocks.h"
#include "sample_pilot.h"

namespace {

using flight::FlightDeck;
using flight::FlightPhase;

constexpr int kFramesPerSecond = 10;

using flight::Aero;
using flight::Eng;
using flight::Env;
using flight::Fmc;
using flight::Tmc;
const CSAPFCCOutput& Fcc() { return flight::MasterFcc(); }

bool VnavEngaged() {
  const int m = Fcc().pitchMode;
  return m == kPitchVnav || m == kPitchVnavPath || m == kPitchVnavSpeed || m == kPitchVnavLevel ||
         ((m == kPitchAltHold || m == kPitchAltCapture) && Fcc().vnavEngaged);
}
std::string ActiveWaypoint() {
  return flight::FieldText(Fmc().activeWaypointName, sizeof Fmc().activeWaypointName);
}

// The crew's VR on TAKEOFF REF, kt.
constexpr double kVr = 145;
// The climb: 250 kt at most below 10,000 ft (a knot over for the speed
// law's settling), the cross-track error on straight legs (NM), and how far
// past the cruise level the capture may go (ft).
constexpr double kSpeedLimitAltitude = 10000, kSpeedLimit = 251;
// The departure's speed restriction at its first fix, kt, flown within 5 kt.
constexpr double kDepartureFixSpeed = 210, kSpeedConstraintMiss = 5;
const char* const kDepartureFix = "DA32";
constexpr double kStraightCrossTrack = 0.1;
constexpr double kCaptureOvershoot = 100;
// Within this of a fix (NM) the aircraft may be turning onto the next leg.
constexpr double kTurnZone = 4.0;
// The top of climb and of descent flown within this of the predictions
// made at the take-off, NM: about 30 s at the cruise speed, 600 ft of a
// 3 degree path, less than the pilot's own leeway in starting down. The
// flown top of climb now lies up to 2.2 NM from the predicted one.
constexpr double kTopOfClimbMiss = 2.5;
constexpr double kTopOfDescentMiss = 2.0;
// The flight flown: the longest it may take to the cruise, and from there
// to the stop on the runway, s.
constexpr double kClimbLimitSeconds = 15 * 60;
constexpr double kArrivalLimitSeconds = 30 * 60;
// The sink rate at the touchdown below 5 ft/s, in the touchdown zone (ft
// past the threshold).
constexpr double kTouchdownSink = 5;
constexpr double kTouchdownZone = 3000;
// An altitude constraint met within this, ft; a fix left behind once the
// aircraft is this much farther from it than it came, NM.
constexpr double kConstraintMiss = 100;
constexpr double kPastFix = 1.0;
// The arrival time and the fuel on board at the destination predicted at
// the lift-off, within this fraction of the flight's time from the lift-off
// to the threshold and of the fuel on board there.
constexpr double kArrivalTimeMiss = 0.04;
constexpr double kDestinationFuelMiss = 0.03;

// The destination's line of PROGRESS: the arrival time (s of day of the
// minute shown, hhmmZ) and the fuel (lb, shown in 1000 lb); -1 each when
// the page does not show it.
struct ProgressDestination {
  double arrival = -1, fuel = -1;
};
ProgressDestination ReadProgressDestination(const FlightDeck& deck) {
  ProgressDestination d;
  for (int row = 1; row + 1 < 14; ++row) {
    if (deck.CduRow(row).find("DEST") == std::string::npos) continue;
    std::istringstream line(deck.CduRow(row + 1));
    std::string ident, distance, time, fuel;
    if (!(line >> ident >> distance >> time >> fuel) || time.size() != 5 || time.back() != 'Z') break;
    const int hhmm = std::atoi(time.c_str());
    d.arrival = hhmm / 100 * 3600 + hhmm % 100 * 60;
    d.fuel = std::atof(fuel.c_str()) * 1000;
    break;
  }
  return d;
}

// An altitude constraint of the route and the altitude flown where the
// aircraft came nearest its fix.
struct Constraint {
  std::string fix;
  double lat, lon;
  float altitude1, altitude2;
  int type;  // 1 at, 2 at or above, 3 at or below, 4 and 5 a window
  double nearest = 1e9, flown = 0;

  bool Met() const {
    const double lo = std::min(altitude1, altitude2), hi = std::max(altitude1, altitude2);
    switch (type) {
      case 1:
        return std::fabs(flown - altitude1) <= kConstraintMiss;
      case 2:
        return flown >= altitude1 - kConstraintMiss;
      case 3:
        return flown <= altitude1 + kConstraintMiss;
      case 4:
      case 5:
        return flown >= lo - kConstraintMiss && flown <= hi + kConstraintMiss;
      default:
        return true;
    }
  }
};

// The constraints of the route from the departure's runway to the
// arrival's, as the route image holds them before the take-off.
std::vector<Constraint> RouteConstraints() {
  std::vector<Constraint> out;
  bool departed = false;
  for (const FmcMapRouteEntry& e : flight::ActiveRouteImage()) {
    const std::string fix = flight::FieldText(e.fixIdent, sizeof e.fixIdent);
    const bool runway = fix.rfind("RW", 0) == 0;
    if (runway && departed) break;
    departed = departed || (!runway && e.fixLat != -999.0f);
    if (runway) continue;
    const float at[4] = {e.fixLat, e.fixLon, e.altitude1, e.altitude2};  // the entries are packed
    if (at[0] == -999.0f || at[2] <= -10000.0f) continue;
    out.push_back({fix, at[0], at[1], at[2], at[3] <= -10000.0f ? at[2] : at[3], int{e.altitudeType}});
  }
  return out;
}

// The trainer started, the sample preflight keyed and the inertial units
// aligned: the aircraft at LSXA, engines off, ready for the instructor.
class WholeFlight : public ::testing::Test {
 protected:
  void SetUp() override {
    FmcSetLocalTimeSource(&flight::NoonClock);
    ASSERT_EQ(flight::StartAligned(deck), "");
  }

  void TearDown() override { FmcSetLocalTimeSource(nullptr); }

  // A second of the flight: its frames (each(), when given, after every
  // one), a line of the log, the pilot. The FMC clock's minute ticks on
  // the published block are watched: from the first one on, ClockAt()
  // tells the clock of any moment of the flight to the frame.
  bool Second(const std::function<void()>& each = {}) {
    for (int i = 0; i < kFramesPerSecond; ++i) {
      if (!deck.Frame()) return false;
      const int32_t hhmm = Fmc().timeHhmm;
      if (lastHhmm_ != kFmcNoTime && hhmm != kFmcNoTime && hhmm != lastHhmm_)
        tickClock_ = hhmm / 100 * 3600 + hhmm % 100 * 60, tickAt_ = deck.Seconds();
      lastHhmm_ = hhmm;
      if (each) each();
    }
    char line[200];
    std::snprintf(
        line, sizeof line,
        "%6.0f s %-13s alt %6.0f cas %5.1f vs %6.0f n1 %5.1f pitch %2d roll %2d thrust %2d xtk %6.3f %s",
        deck.Seconds(), flight::PhaseName(pilot.Phase()), +Env().altitude, +Aero().calibratedAirspeed,
        +Aero().verticalSpeed, Eng().fanSpeed[0], int{Fcc().pitchMode}, int{Fcc().rollMode},
        int{Tmc().modeCode}, +Fmc().crossTrackError, ActiveWaypoint().c_str());
    log_.emplace_back(line);
    pilot.Step();
    return true;
  }
  std::string Log(size_t count = 40) const {
    std::string text;
    for (size_t i = log_.size() > count ? log_.size() - count : 0; i < log_.size(); ++i)
      text += log_[i] + "\n";
    for (const std::string& a : pilot.Actions()) text += "pilot: " + a + "\n";
    return text;
  }

  // The FMC clock (s of day) at a second of the flight (deck.Seconds()),
  // -1 before its first minute tick.
  double ClockAt(double seconds) const { return tickClock_ < 0 ? -1 : tickClock_ + (seconds - tickAt_); }

  FlightDeck deck{TARVEN_BUILD_ROOT};
  flight::SamplePilot pilot{deck, flight::kWholeFlightCruise};
  std::vector<std::string> log_;
  int32_t lastHhmm_ = kFmcNoTime;
  double tickClock_ = -1, tickAt_ = 0;
};

// A check made every second of a stretch of the flight: what it expects,
// and the seconds it did not hold (the first kept for the message).
struct SecondCheck {
  const char* expectation;
  std::function<bool()> applies;
  std::function<bool()> holds;
  int failed = 0;
  std::string first = {};
};

void Check(std::vector<SecondCheck>& checks, const std::string& when) {
  for (SecondCheck& c : checks) {
    if (!c.applies() || c.holds()) continue;
    if (c.failed++ == 0) c.first = when;
  }
}

void ExpectHeld(const std::vector<SecondCheck>& checks, const std::string& log) {
  for (const SecondCheck& c : checks)
    EXPECT_EQ(c.failed, 0) << c.expectation << ": failed " << c.failed << " s, first at\n"
                           << c.first << "\n"
                           << log;
}

TEST_F(WholeFlight, FromTheGuidanceButtonAtLsxaToTheStopOnTheRunwayAtLsxb) {
  // The instructor's start-up, then the crew's set-up: F/D, A/T ARM, flaps
  // 5, LNAV and VNAV armed, TO/GA; cleared to the cruise level the route
  // allows, keyed on PERF INIT.
  ASSERT_EQ(flight::StartEnginesAndReleaseBrakes(deck), "");
  ASSERT_TRUE(flight::KeyCruiseAltitude(deck, flight::kWholeFlightCruise)) << deck.CduScreen();
  ASSERT_TRUE(flight::KeyApproachSpeed(deck)) << deck.CduScreen();
  // The legs in their order as the LEGS page shows them before the take-off.
  ASSERT_TRUE(deck.Frames(100));
  std::vector<std::string> legs;
  for (const flight::LegsLine& l : flight::ReadLegs(deck)) {
    legs.push_back(l.fix);
    if (l.fix.rfind("RW", 0) == 0) break;  // the missed approach is not flown
  }
  ASSERT_FALSE(legs.empty());
  // The altitude constraints in the route's order, each met where the
  // aircraft comes nearest its fix (checked every frame): a constraint is
  // watched from its fix's becoming the active waypoint until the aircraft
  // is past the fix and moving away, so a fix the route passes twice is
  // held to each of its constraints in turn.
  std::vector<Constraint> constraints = RouteConstraints();
  ASSERT_FALSE(constraints.empty());
  size_t watched = 0;
  bool watching = false;
  const auto nearFixes = [&] {
    if (watched >= constraints.size()) return;
    Constraint& c = constraints[watched];
    const bool active = ActiveWaypoint() == c.fix;
    watching = watching || active;
    if (!watching) return;
    const double d = AVMgcDistance(Env().latitude, Env().longitude, c.lat, c.lon);
    if (d < c.nearest) c.nearest = d, c.flown = Env().altitude;
    if (!active && d > c.nearest + kPastFix) ++watched, watching = false;
  };
  // The flight mode annunciator shows the published modes every second.
  std::string fmaFirst;
  std::vector<SecondCheck> always = {{"the FMA shows the modes the computers publish", [] { return true; },
                                      [&] {
                                        const std::vector<std::string> d = flight::FmaDisagreements();
                                        if (!d.empty() && fmaFirst.empty()) fmaFirst = d.front();
                                        return d.empty();
                                      }}};
  // Checked at every frame of the flight.
  std::vector<SecondCheck> everyFrame = {
      {"the flap placard of the lever's setting never exceeded", [] { return Env().onGround == 0; },
       [&] { return Aero().calibratedAirspeed <= flight::FlapPlacard(pilot.Flaps()); }},
      {"the departure's speed restriction flown",
       [] { return Env().onGround == 0 && ActiveWaypoint() == kDepartureFix; },
       [] { return Aero().calibratedAirspeed <= kDepartureFixSpeed + kSpeedConstraintMiss; }},
  };
  const auto frameChecks = [&] {
    char when[80];
    std::snprintf(when, sizeof when, "%.1f s alt %.0f cas %.1f flaps %d", deck.Seconds(), +Env().altitude,
                  +Aero().calibratedAirspeed, pilot.Flaps());
    Check(everyFrame, when);
  };
  flight::SetUpForTakeoff(deck, [&](const std::string& step) {
    if (step == "ALT") flight::SetAltitude(deck, flight::kWholeFlightCruise);
    if (step == "TO/GA") {
      const int armed[2] = {Fcc().armedPitchMode, Fcc().armedRollMode};  // the block is packed
      EXPECT_EQ(armed[0], kArmedPitchVnav);
      EXPECT_EQ(armed[1], kArmedRollLnav);
      EXPECT_EQ(flight::SelectedAltitude(), flight::kWholeFlightCruise);
      flight::ExpectDisplaysAgree("whole_takeoff");
    }
  });
  // The top of climb and of descent as predicted in the take-off, up to
  // 1,000 ft.
  double tocLat = -999, tocLon = -999, todLat = -999, todLon = -999;
  const auto predictTopOfClimb = [&] {
    if (tocLat == -999 && Fmc().predPoint0Lat != -999.0f && Env().heightAboveGround < 1000)
      tocLat = Fmc().predPoint0Lat, tocLon = Fmc().predPoint0Lon;
    if (todLat == -999 && Fmc().predPoint1Lat != -999.0f && Env().heightAboveGround < 1000)
      todLat = Fmc().predPoint1Lat, todLon = Fmc().predPoint1Lon;
  };

  // The take-off: the autothrottle sets the take-off limit, which the
  // engines give short of the levers' stop at this field; the test never
  // moves the levers.
  const double field = Env().altitude;
  const double fullLever = LFIgetx(PerformanceModelGlobals.leverTable, 100.0f, static_cast<float>(field));
  const double takeoffN1 = Fmc().activeN1Limit[0];
  EXPECT_LT(takeoffN1, fullLever);
  double rotation = -1, n1At80 = 0;
  int thrustModeAt80 = -1;
  // When the lift-off was (deck seconds).
  double liftOff = -1;
  while (pilot.Phase() == FlightPhase::kTakeoffRoll && deck.Seconds() < 3600) {
    ASSERT_TRUE(Second([&] {
      if (liftOff < 0 && Env().onGround == 0) liftOff = deck.Seconds();
      if (thrustModeAt80 < 0 && Aero().calibratedAirspeed > 80)
        thrustModeAt80 = Tmc().modeCode, n1At80 = Eng().fanSpeed[0];
      if (rotation < 0 && Aero().verticalSpeed > 0) rotation = Aero().calibratedAirspeed;
      predictTopOfClimb();
      nearFixes();
      frameChecks();
    })) << Log();
    Check(always, log_.back());
  }
  EXPECT_NEAR(n1At80, takeoffN1, 1.0) << Log();
  EXPECT_TRUE(thrustModeAt80 == kTmcModeThrust || thrustModeAt80 == kTmcModeHold) << thrustModeAt80;
  EXPECT_NEAR(rotation, kVr, 3.0) << Log();
  // The destination's arrival time and fuel PROGRESS shows just after the
  // lift-off (the next prediction is made higher in the climb).
  ASSERT_TRUE(deck.Keys("PROG") && deck.Frames(5));
  const ProgressDestination predicted = ReadProgressDestination(deck);
  ASSERT_GT(predicted.arrival, 0) << deck.CduScreen();
  ASSERT_GT(predicted.fuel, 0) << deck.CduScreen();

  // The climb to the cruise level, checked every second.
  const double cruise = flight::kWholeFlightCruise;
  double highest = 0, topOfClimbLat = -999, topOfClimbLon = -999;
  std::vector<std::string> sequenced;
  const auto inTurnZone = [] {
    for (const FmcMapRouteEntry& e : flight::ActiveRouteImage()) {
      if (e.fixLat == -999.0f) continue;
      const float fix[2] = {e.fixLat, e.fixLon};  // the entries are packed
      if (AVMgcDistance(Env().latitude, Env().longitude, fix[0], fix[1]) < kTurnZone) return true;
    }
    return false;
  };
  const auto airborneOnTheAutopilot = [] { return Env().heightAboveGround > 1000 && Fcc().apEngaged; };
  std::vector<SecondCheck> checks = {
      {"LNAV engaged", airborneOnTheAutopilot, [] { return Fcc().rollMode == kRollLnav; }},
      {"VNAV engaged", airborneOnTheAutopilot, VnavEngaged},
      {"250 kt or less below 10,000 ft", [] { return Env().altitude < kSpeedLimitAltitude - 300; },
       [] { return Aero().calibratedAirspeed <= kSpeedLimit; }},
      {"cross-track error under 0.1 NM on straight legs",
       [&] { return airborneOnTheAutopilot() && !inTurnZone(); },
       [] { return std::fabs(Fmc().crossTrackError) < kStraightCrossTrack; }},
      {"no capture past the cruise level by 100 ft", [] { return true; },
       [&] { return Env().altitude < cruise + kCaptureOvershoot; }},
  };
  const double start = deck.Seconds();
  bool displayedTop = false;
  while (pilot.Phase() == FlightPhase::kClimb && deck.Seconds() - start < kClimbLimitSeconds) {
    ASSERT_TRUE(Second([&] {
      nearFixes();
      frameChecks();
    })) << Log();
    predictTopOfClimb();
    Check(checks, log_.back());
    Check(always, log_.back());
    if (sequenced.empty() || sequenced.back() != ActiveWaypoint()) sequenced.push_back(ActiveWaypoint());
    if (Env().altitude > highest) highest = Env().altitude;
    // The top of climb: where the climb first comes within 50 ft of the level.
    if (topOfClimbLat == -999 && Env().altitude > cruise - 50)
      topOfClimbLat = Env().latitude, topOfClimbLon = Env().longitude;
    if (!displayedTop && topOfClimbLat != -999) {
      displayedTop = true;
      for (const std::string& d : flight::PfdReadoutDisagreements())
        ADD_FAILURE() << "top of climb, PFD: " << d;
      for (const std::string& d : flight::FmaDisagreements()) ADD_FAILURE() << "top of climb, FMA: " << d;
      for (const std::string& d : flight::NdRouteDisagreements()) ADD_FAILURE() << "top of climb, ND: " << d;
    }
  }
  ASSERT_EQ(pilot.Phase(), FlightPhase::kCruise) << Log();
  ExpectHeld(checks, Log());
  EXPECT_LT(highest, cruise + kCaptureOvershoot) << Log();
  ASSERT_NE(tocLat, -999.0) << "no top of climb predicted in the take-off";
  EXPECT_LT(AVMgcDistance(tocLat, tocLon, topOfClimbLat, topOfClimbLon), kTopOfClimbMiss)
      << "predicted " << tocLat << " " << tocLon << ", flown " << topOfClimbLat << " " << topOfClimbLon;
  // Every leg flown so far sequenced in the LEGS page's order.
  ASSERT_LE(sequenced.size(), legs.size());
  for (size_t i = 0; i < sequenced.size(); ++i) EXPECT_EQ(sequenced[i], legs[i]) << i;

  // In the cruise: the displays, and the active waypoint on the ND and on
  // the LEGS page.
  ASSERT_TRUE(Second());
  for (const std::string& d : flight::PfdReadoutDisagreements()) ADD_FAILURE() << "cruise, PFD: " << d;
  for (const std::string& d : flight::FmaDisagreements()) ADD_FAILURE() << "cruise, FMA: " << d;
  for (const std::string& d : flight::NdRouteDisagreements()) ADD_FAILURE() << "cruise, ND: " << d;
  const std::vector<flight::LegsLine> now = flight::ReadLegs(deck);
  ASSERT_FALSE(now.empty());
  EXPECT_EQ(now.front().fix, ActiveWaypoint());

  // The descent, the arrival and the approach, down to the runway and the
  // stop: VNAV until the glideslope, the speed limit, the glideslope
  // within half a dot to 200 ft, the approach speed below 1,500 ft, the
  // touchdown in the touchdown zone at less than 5 ft/s.
  bool captured = false, displayedDescent = false, displayedFinal = false;
  std::string ndFirst;
  double worstDots = 0, slowest = 1e9, fastest = 0, touchdown = -1e9, sink = 0, lastRate = 0;
  // The threshold crossed (deck seconds) and the fuel on board there, lb.
  double threshold = -1, thresholdFuel = 0;
  // The top of descent: where the aircraft first comes 50 ft below the
  // level.
  double topOfDescentLat = -999, topOfDescentLon = -999;
  const auto radioAltitude = [] { return Env().heightAboveGround; };
  std::vector<SecondCheck> arrival = {
      {"VNAV engaged until the glideslope",
       [&] { return !captured && pilot.Phase() == FlightPhase::kDescent; }, VnavEngaged},
      {"LNAV or the localizer engaged", [] { return Env().onGround == 0; },
       [] { return Fcc().rollMode == kRollLnav || Fcc().rollMode == kRollLocVor; }},
      {"250 kt or less below 10,000 ft", [] { return Env().altitude < kSpeedLimitAltitude - 300; },
       [] { return Aero().calibratedAirspeed <= kSpeedLimit; }},
      {"cross-track error under 0.1 NM on straight legs",
       [&] { return Fcc().rollMode == kRollLnav && !inTurnZone(); },
       [] { return std::fabs(Fmc().crossTrackError) < kStraightCrossTrack; }},
      {"the path deviation published while VNAV PTH flies the descent",
       [&] {
         return !captured && pilot.Phase() == FlightPhase::kDescent && Fcc().pitchMode == kPitchVnavPath;
       },
       [] { return Fmc().vnavDeviationValid == 1; }},
      {"the ND's path deviation scale and FMC MESSAGE follow the FMC", [] { return Env().onGround == 0; },
       [&] {
         const std::vector<std::string> d = flight::NdFmcDisagreements();
         if (!d.empty() && ndFirst.empty()) ndFirst = d.front();
         return d.empty();
       }},
  };
  const double arrivalStart = deck.Seconds();
  while (pilot.Phase() != FlightPhase::kStopped && deck.Seconds() - arrivalStart < kArrivalLimitSeconds) {
    ASSERT_TRUE(Second([&] {
      if (!captured) captured = Fcc().pitchMode == kPitchGlideslope;
      if (captured && Env().onGround == 0 && radioAltitude() > 200)
        worstDots = std::max(worstDots, std::fabs(double{ModuleData<kSlotCSNVVHF1>()->glideslopeDeviation}));
      if (captured && Env().onGround == 0 && radioAltitude() < 1500 && radioAltitude() > 100) {
        slowest = std::min(slowest, +Aero().calibratedAirspeed);
        fastest = std::max(fastest, +Aero().calibratedAirspeed);
      }
      if (threshold < 0 && captured && flight::PastArrivalThreshold(Env().latitude, Env().longitude) >= 0)
        threshold = deck.Seconds(), thresholdFuel = Eng().fuelQuantity;
      if (Env().touchdownEvent && touchdown == -1e9) {
        touchdown = flight::PastArrivalThreshold(Env().latitude, Env().longitude);
        sink = -lastRate / 60.0;
      }
      lastRate = Aero().verticalSpeed;
      if (topOfDescentLat == -999 && Env().altitude < cruise - 50)
        topOfDescentLat = Env().latitude, topOfDescentLon = Env().longitude;
      nearFixes();
      frameChecks();
    })) << Log();
    Check(arrival, log_.back());
    Check(always, log_.back());
    // Up to the runway: past it the missed approach's legs follow.
    if (sequenced.back() != ActiveWaypoint() && sequenced.back().rfind("RW", 0) != 0)
      sequenced.push_back(ActiveWaypoint());
    if (!displayedDescent && pilot.Phase() == FlightPhase::kDescent) {
      displayedDescent = true;
      for (const std::string& d : flight::PfdReadoutDisagreements())
        ADD_FAILURE() << "top of descent, PFD: " << d;
      for (const std::string& d : flight::FmaDisagreements()) ADD_FAILURE() << "top of descent, FMA: " << d;
      for (const std::string& d : flight::NdRouteDisagreements())
        ADD_FAILURE() << "top of descent, ND: " << d;
    }
    if (!displayedFinal && captured && radioAltitude() < 1000) {
      displayedFinal = true;
      for (const std::string& d : flight::PfdReadoutDisagreements()) ADD_FAILURE() << "final, PFD: " << d;
      for (const std::string& d : flight::FmaDisagreements()) ADD_FAILURE() << "final, FMA: " << d;
      for (const std::string& d : flight::NdRouteDisagreements()) ADD_FAILURE() << "final, ND: " << d;
    }
  }
  ASSERT_EQ(pilot.Phase(), FlightPhase::kStopped) << Log();
  ExpectHeld(arrival, ndFirst + "\n" + Log());
  EXPECT_TRUE(captured) << Log();
  EXPECT_LT(worstDots, 0.5);
  EXPECT_GT(slowest, flight::kArrivalApproachSpeed - 5.0) << slowest << " to " << fastest << " kt";
  EXPECT_LT(fastest, flight::kArrivalApproachSpeed + 5.0) << slowest << " to " << fastest << " kt";
  // On the runway in the touchdown zone, gently.
  EXPECT_GT(touchdown, 0.0) << Log();
  EXPECT_LT(touchdown, kTouchdownZone) << Log();
  EXPECT_LT(sink, kTouchdownSink);
  // The top of descent where the take-off's predictions put it.
  ASSERT_NE(todLat, -999.0) << "no top of descent predicted in the take-off";
  ASSERT_NE(topOfDescentLat, -999.0);
  EXPECT_LT(AVMgcDistance(todLat, todLon, topOfDescentLat, topOfDescentLon), kTopOfDescentMiss)
      << "predicted " << todLat << " " << todLon << ", flown " << topOfDescentLat << " " << topOfDescentLon;
  // The arrival time and the destination's fuel PROGRESS gave at the
  // lift-off against the clock and the fuel on board at the threshold. The
  // page shows the minute (the seconds cut off): some time in it lies
  // within the miss of the flown arrival.
  ASSERT_GT(liftOff, 0) << "no lift-off seen in the take-off roll";
  ASSERT_GT(threshold, 0) << "the threshold was never crossed";
  ASSERT_GT(ClockAt(threshold), 0) << "the FMC clock never ticked";
  const double arrived = ClockAt(threshold), timeMiss = kArrivalTimeMiss * (threshold - liftOff);
  EXPECT_LE(predicted.arrival, arrived + timeMiss) << "arrival at the threshold (s of day) " << arrived;
  EXPECT_GT(predicted.arrival + 60, arrived - timeMiss) << "arrival at the threshold (s of day) " << arrived;
  EXPECT_NEAR(predicted.fuel, thresholdFuel, kDestinationFuelMiss * thresholdFuel)
      << "lb on board at the destination, predicted against flown";
  ExpectHeld(always, fmaFirst + "\n" + Log());
  ExpectHeld(everyFrame, Log());
  for (const Constraint& c : constraints) {
    EXPECT_LT(c.nearest, kTurnZone) << c.fix << ": not flown";
    const std::string flown = c.fix + ": " + std::to_string(std::lround(c.flown)) + " ft flown " +
                              std::to_string(c.nearest) + " NM from the fix, constraint " +
                              std::to_string(std::lround(c.altitude1)) + "/" +
                              std::to_string(std::lround(c.altitude2)) + " type " + std::to_string(c.type);
    EXPECT_TRUE(c.Met()) << flown;
  }
  // Every leg to the runway sequenced in the LEGS page's order.
  EXPECT_EQ(sequenced, legs) << Log();
  EXPECT_TRUE(deck.Messages().empty()) << deck.Messages().front();
}

}  // namespace
