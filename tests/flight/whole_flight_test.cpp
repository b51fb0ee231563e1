// The sample flight from the instructor's guidance button at LSXA to the
// stop on runway 34 at LSXB, flown once by the sample pilot through the
// panels only (the README's preflight, the station's engine start and
// runway, the take-off set-up with the autothrottle armed and the cruise
// level the route allows, then the take-off, the climb on LNAV and VNAV,
// the cruise, the VNAV descent on the arrival, the ILS approach with APP,
// the landing and the rollout) and recorded frame by frame. Each
// check below reads the recording: the take-off thrust and rotation; the modes,
// the speed limits, the flap placards and the path drawn on the navigation
// display, turns included, at every frame or second; every altitude
// constraint where the aircraft passes its fix; the touchdown against the
// touchdown zone; the top of climb and of descent, the arrival time and
// the fuel at the destination against the FMC's predictions at the
// take-off; the descent's constraints as predicted at the lift-off; the
// displays against the published blocks at the take-off, the top of
// climb, in the cruise, at the top of descent and on final, and
// every second in the air the ND's path deviation scale and FMC MESSAGE
// against the FMC's, the deviation published whenever VNAV PTH flies the
// descent, and no DRAG REQUIRED on the CDU in the arrival.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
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
#include "drawn_path.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "flown_once.h"
#include "fms/csfmfmc.h"
#include "instructor.h"
#include "lib/great_circle.h"
#include "lib/lfi.h"
#include "lib/performance_model.h"
#include "lib/physical_constants.h"
#include "mcp_settings.h"
#include "published_blocks.h"
#include "sample_pilot.h"

extern CSFMFMC cSFMFMC1;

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
// Inside a turn, on its arc or until the aircraft has rolled out (its bank
// within this, deg), it may be this far from the drawn path, NM.
constexpr double kTurnCrossTrack = 0.25;
constexpr double kRolledOutBank = 5.0;
// The path is checked from this height in the climb to this on the
// approach, ft.
constexpr double kPathCheckFrom = 400, kPathCheckTo = 1000;
constexpr double kCaptureOvershoot = 100;
// A constraint's fix counts as flown when the aircraft came this near, NM.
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

// An altitude within a constraint of a type (1 at, 2 at or above, 3 at or
// below, 4 and 5 a window) by kConstraintMiss.
bool WithinConstraint(int type, double altitude1, double altitude2, double altitude) {
  const double lo = std::min(altitude1, altitude2), hi = std::max(altitude1, altitude2);
  switch (type) {
    case 1:
      return std::fabs(altitude - altitude1) <= kConstraintMiss;
    case 2:
      return altitude >= altitude1 - kConstraintMiss;
    case 3:
      return altitude <= altitude1 + kConstraintMiss;
    case 4:
    case 5:
      return altitude >= lo - kConstraintMiss && altitude <= hi + kConstraintMiss;
    default:
      return true;
  }
}

// An altitude constraint of the route and the altitude flown where the
// aircraft came nearest its fix.
struct Constraint {
  std::string fix;
  double lat, lon;
  float altitude1, altitude2;
  int type;  // 1 at, 2 at or above, 3 at or below, 4 and 5 a window
  double nearest = 1e9, flown = 0;

  bool Met() const { return WithinConstraint(type, altitude1, altitude2, flown); }
};

// A descent constraint of the active route and the altitude the FMC
// predicts at its fix.
struct PredictedConstraint {
  std::string fix;
  int type;
  float altitude1, altitude2, predicted;
};

// The active route's descent constraints to the runway, once its
// predictions are published and no pass runs; false before.
bool TakePredictedConstraints(std::vector<PredictedConstraint>& out) {
  const CSFMFMC& fmc = cSFMFMC1;
  const FlightPlan& plan = fmc.planSet.plans[0];
  if (!plan.predictionsValid || plan.fullPassState || plan.updatePassState) return false;
  for (const FlightPlanLeg* leg = fmc.planManager.Head(&plan); leg; leg = fmc.planManager.Next(leg)) {
    if (leg->kind == kLegEnd || leg->viaKind == kViaMissed) break;
    const NdbRecord* fix = fmc.planManager.FixOf(leg);
    if (!fix || leg->kind == kLegHead || leg->altState != 1 || leg->predStates[0] != 7) continue;
    const std::string ident = flight::FieldText(fix->ident, sizeof fix->ident);
    out.push_back({ident, int{leg->altConstraintType}, leg->altitude,
                   leg->altitude2 <= -10000.0f ? leg->altitude : leg->altitude2, leg->predAltitude});
    if (ident.rfind("RW", 0) == 0) break;  // the missed approach is not flown
  }
  return true;
}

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

// One frame of the flight as the modules published it.
struct Sample {
  double seconds, lat, lon, altitude, height, cas, verticalSpeed, bank, fuel, n1, glideslope, crossTrack;
  // ft below (-) or above the descent path VNAV measures, -99999 none
  double pathDeviation;
  int pitchMode, rollMode, thrustMode, flaps;
  bool onGround, touchdown, apEngaged, vnav, deviationValid;
  FlightPhase phase;
  std::string active;
  // At the end of each second only: the first disagreement of the flight
  // mode annunciator with the published modes, or empty.
  bool endOfSecond = false;
  std::string fma = {};
  std::string nd = {};          // likewise, the ND's path deviation and FMC MESSAGE against the FMC's
  std::string scratchpad = {};  // the left CDU's
};

// The flight as recorded, with what the FMC and the pages showed on the way.
struct Recording {
  std::string stopped;  // what cut the flight short, or empty
  std::vector<Sample> frames;
  std::vector<std::string> log;  // a line a second
  std::vector<std::string> pilot;
  std::vector<std::string> legs;  // the LEGS page's order before the take-off
  std::vector<Constraint> constraints;
  // The descent's constraints as the FMC predicted them at the lift-off.
  std::vector<PredictedConstraint> descentPredicted;
  bool descentPredictedTaken = false;
  // The active route image as the FMC held it in flight: each leg's entries
  // as they stood while it lay ahead.
  std::vector<FmcMapRouteEntry> route;
  double takeoffN1 = 0, fullLever = 0;
  ProgressDestination predicted;
  // The top of climb and of descent as predicted in the take-off, up to
  // 1,000 ft.
  double tocLat = -999, tocLon = -999, todLat = -999, todLon = -999;
  // The displays against the published blocks at the top of climb, in the
  // cruise, at the top of descent and on final: each disagreement.
  std::vector<std::string> displays;
  std::vector<std::string> cruiseLegs;  // the LEGS page's fixes in the cruise
  // In the air from the lift-off, at the end of each second: the legs the
  // LEGS page showed (its first page, the active leg first).
  struct LegsSeen {
    double seconds;
    std::vector<flight::LegsLine> lines;
  };
  std::vector<LegsSeen> legsSeen;
  std::string cruiseActive;
  std::vector<std::string> messages;
  // The FMC clock's first minute tick: its time of day and deck seconds.
  double tickClock = -1, tickAt = 0;

  std::string Log(size_t count = 40) const {
    std::string text;
    for (size_t i = log.size() > count ? log.size() - count : 0; i < log.size(); ++i) text += log[i] + "\n";
    for (const std::string& a : pilot) text += "pilot: " + a + "\n";
    return text;
  }
  // The FMC clock (s of day) at a second of the flight, -1 before its first
  // minute tick.
  double ClockAt(double seconds) const { return tickClock < 0 ? -1 : tickClock + (seconds - tickAt); }
  const Sample* First(const std::function<bool(const Sample&)>& when) const {
    for (const Sample& s : frames)
      if (when(s)) return &s;
    return nullptr;
  }
};

void CollectDisplays(std::vector<std::string>& out, const std::string& stage) {
  for (const std::string& d : flight::PfdReadoutDisagreements()) out.push_back(stage + ", PFD: " + d);
  for (const std::string& d : flight::FmaDisagreements()) out.push_back(stage + ", FMA: " + d);
  for (const std::string& d : flight::NdRouteDisagreements()) out.push_back(stage + ", ND: " + d);
}

// Flies the flight from the aligned trainer to the stop on the runway and
// records it; false with rec.stopped set when it could not go on.
bool Fly(FlightDeck& deck, flight::SamplePilot& pilot, Recording& rec) {
  const auto stop = [&](const std::string& why) {
    rec.stopped = why + "\n" + rec.Log();
    return false;
  };
  int32_t lastHhmm = kFmcNoTime;
  flight::HeldRoute held;
  bool landing = false;
  // A second of the flight: its frames recorded, a line of the log, the pilot.
  const auto second = [&] {
    for (int i = 0; i < kFramesPerSecond; ++i) {
      if (!deck.Frame()) return false;
      const int32_t hhmm = Fmc().timeHhmm;
      if (lastHhmm != kFmcNoTime && hhmm != kFmcNoTime && hhmm != lastHhmm)
        rec.tickClock = hhmm / 100 * 3600 + hhmm % 100 * 60, rec.tickAt = deck.Seconds();
      lastHhmm = hhmm;
      rec.frames.push_back({deck.Seconds(),
                            Env().latitude,
                            Env().longitude,
                            Env().altitude,
                            Env().heightAboveGround,
                            Aero().calibratedAirspeed,
                            Aero().verticalSpeed,
                            Aero().bankAngle,
                            Eng().fuelQuantity,
                            Eng().fanSpeed[0],
                            double{ModuleData<kSlotCSNVVHF1>()->glideslopeDeviation},
                            Fmc().crossTrackError,
                            cSFMFMC1.verticalGuidance->Descent().deviation,
                            Fcc().pitchMode,
                            Fcc().rollMode,
                            Tmc().modeCode,
                            pilot.Flaps(),
                            Env().onGround != 0,
                            Env().touchdownEvent != 0,
                            Fcc().apEngaged != 0,
                            VnavEngaged(),
                            Fmc().vnavDeviationValid == 1,
                            pilot.Phase(),
                            ActiveWaypoint()});
      rec.frames.back().scratchpad = deck.Scratchpad();
      if (!rec.descentPredictedTaken && !Env().onGround)
        rec.descentPredictedTaken = TakePredictedConstraints(rec.descentPredicted);
      // The top of climb and of descent as predicted in the take-off.
      if (rec.tocLat == -999 && Fmc().predPoint0Lat != -999.0f && Env().heightAboveGround < 1000)
        rec.tocLat = Fmc().predPoint0Lat, rec.tocLon = Fmc().predPoint0Lon;
      if (rec.todLat == -999 && Fmc().predPoint1Lat != -999.0f && Env().heightAboveGround < 1000)
        rec.todLat = Fmc().predPoint1Lat, rec.todLon = Fmc().predPoint1Lon;
    }
    Sample& last = rec.frames.back();
    last.endOfSecond = true;
    // The route to the runway: past its threshold the image holds the missed approach.
    if (pilot.Phase() >= FlightPhase::kApproach && flight::PastArrivalThreshold(last.lat, last.lon) >= 0)
      landing = true;
    if (!last.onGround && !landing) held.Take(flight::ActiveRouteImage());
    if (!last.onGround) rec.legsSeen.push_back({last.seconds, flight::LegsShown(deck)});
    const std::vector<std::string> fma = flight::FmaDisagreements();
    if (!fma.empty()) last.fma = fma.front();
    if (!last.onGround) {
      const std::vector<std::string> nd = flight::NdFmcDisagreements();
      if (!nd.empty()) last.nd = nd.front();
    }
    char line[200];
    std::snprintf(
        line, sizeof line,
        "%6.0f s %-13s alt %6.0f cas %5.1f vs %6.0f n1 %5.1f pitch %2d roll %2d thrust %2d xtk %6.3f %s",
        deck.Seconds(), flight::PhaseName(pilot.Phase()), +Env().altitude, +Aero().calibratedAirspeed,
        +Aero().verticalSpeed, Eng().fanSpeed[0], int{Fcc().pitchMode}, int{Fcc().rollMode},
        int{Tmc().modeCode}, +Fmc().crossTrackError, ActiveWaypoint().c_str());
    rec.log.emplace_back(line);
    pilot.Step();
    rec.pilot = pilot.Actions();
    return true;
  };

  // The instructor's start-up, then the crew's set-up: F/D, A/T ARM, flaps
  // 5, LNAV and VNAV armed, TO/GA; cleared to the cruise level the route
  // allows, keyed on PERF INIT.
  if (const std::string e = flight::StartEnginesAndReleaseBrakes(deck); !e.empty()) return stop(e);
  if (!flight::KeyCruiseAltitude(deck, flight::kWholeFlightCruise)) return stop(deck.CduScreen());
  if (!flight::KeyApproachSpeed(deck)) return stop(deck.CduScreen());
  if (!deck.Frames(100)) return stop("frames");
  for (const flight::LegsLine& l : flight::ReadLegs(deck)) {
    rec.legs.push_back(l.fix);
    if (l.fix.rfind("RW", 0) == 0) break;  // the missed approach is not flown
  }
  rec.constraints = RouteConstraints();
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
  rec.fullLever = LFIgetx(PerformanceModelGlobals.leverTable, 100.0f, static_cast<float>(Env().altitude));
  rec.takeoffN1 = Fmc().activeN1Limit[0];

  // The take-off roll; the destination's arrival time and fuel PROGRESS
  // shows just after the lift-off (the next prediction is made higher in
  // the climb).
  while (pilot.Phase() == FlightPhase::kTakeoffRoll && deck.Seconds() < 3600)
    if (!second()) return stop("frames");
  if (!deck.Keys("PROG") || !deck.Frames(5)) return stop("PROG");
  rec.predicted = ReadProgressDestination(deck);
  if (!deck.Keys("LEGS")) return stop("LEGS");

  // The climb to the cruise level; the displays at the top of climb.
  const double cruise = flight::kWholeFlightCruise;
  const double start = deck.Seconds();
  bool displayedTop = false;
  while (pilot.Phase() == FlightPhase::kClimb && deck.Seconds() - start < kClimbLimitSeconds) {
    if (!second()) return stop("frames");
    if (!displayedTop && Env().altitude > cruise - 50)
      displayedTop = true, CollectDisplays(rec.displays, "top of climb");
  }
  if (pilot.Phase() != FlightPhase::kCruise) return stop("no cruise");

  // In the cruise: the displays, and the active waypoint on the LEGS page.
  if (!second()) return stop("frames");
  CollectDisplays(rec.displays, "cruise");
  for (const flight::LegsLine& l : flight::ReadLegs(deck)) rec.cruiseLegs.push_back(l.fix);
  rec.cruiseActive = ActiveWaypoint();
  if (!deck.Keys("LEGS")) return stop("LEGS");

  // The descent, the arrival, the approach, the landing and the stop.
  bool displayedDescent = false, displayedFinal = false;
  const double arrivalStart = deck.Seconds();
  while (pilot.Phase() != FlightPhase::kStopped && deck.Seconds() - arrivalStart < kArrivalLimitSeconds) {
    if (!second()) return stop("frames");
    if (!displayedDescent && pilot.Phase() == FlightPhase::kDescent)
      displayedDescent = true, CollectDisplays(rec.displays, "top of descent");
    if (!displayedFinal && Fcc().pitchMode == kPitchGlideslope && Env().heightAboveGround < 1000)
      displayedFinal = true, CollectDisplays(rec.displays, "final");
  }
  if (pilot.Phase() != FlightPhase::kStopped) return stop("no stop on the runway");
  rec.messages = deck.Messages();
  rec.route = held.Entries();
  return true;
}

// The trainer started, the sample preflight keyed and the inertial units
// aligned, then the flight flown and recorded once for every test below.
class WholeFlight : public flight::FlownOnce<Recording> {
 protected:
  static void SetUpTestSuite() { FlySampleOnce(Fly); }
  void SetUp() override { ASSERT_EQ(Rec().stopped, "") << "the flight was cut short"; }
};

// A check of every frame, or of the end of every second, of a stretch of
// the flight: what it expects, and the times it did not hold (the first
// kept for the message).
struct FrameCheck {
  const char* expectation;
  std::function<bool(const Sample&)> applies;
  std::function<bool(const Sample&)> holds;
  bool eachSecond = false;
};

void ExpectHeld(const Recording& rec, const std::vector<FrameCheck>& checks) {
  for (const FrameCheck& c : checks) {
    int failed = 0;
    std::string first;
    for (const Sample& s : rec.frames) {
      if ((c.eachSecond && !s.endOfSecond) || !c.applies(s) || c.holds(s)) continue;
      if (failed++ == 0) {
        char when[120];
        std::snprintf(when, sizeof when, "%.1f s alt %.0f cas %.1f flaps %d xtk %.3f %s", s.seconds,
                      s.altitude, s.cas, s.flaps, s.crossTrack, s.active.c_str());
        first = when;
      }
    }
    EXPECT_EQ(failed, 0) << c.expectation << ": failed " << failed << (c.eachSecond ? " s" : " frames")
                         << ", first at\n"
                         << first << "\n"
                         << rec.Log();
  }
}

bool Climbing(const Sample& s) {
  return s.phase == FlightPhase::kClimb || s.phase == FlightPhase::kTakeoffRoll;
}
bool Arriving(const Sample& s) { return !Climbing(s) && s.phase != FlightPhase::kCruise; }

void TakesOffAtTheLimitThrustAndRotatesAtVr() {
  const Recording& rec = WholeFlight::Rec();
  // The autothrottle sets the take-off limit, which the engines give short
  // of the levers' stop at this field; the test never moves the levers.
  EXPECT_LT(rec.takeoffN1, rec.fullLever);
  const Sample* at80 = rec.First([](const Sample& s) { return s.cas > 80; });
  ASSERT_NE(at80, nullptr);
  EXPECT_NEAR(at80->n1, rec.takeoffN1, 1.0) << rec.Log();
  EXPECT_TRUE(at80->thrustMode == kTmcModeThrust || at80->thrustMode == kTmcModeHold) << at80->thrustMode;
  const Sample* rotation = rec.First([](const Sample& s) { return s.verticalSpeed > 0; });
  ASSERT_NE(rotation, nullptr);
  EXPECT_NEAR(rotation->cas, kVr, 3.0) << rec.Log();
}

void ClimbsOnLnavAndVnavToTheLevelWhereItWasPredicted() {
  const Recording& rec = WholeFlight::Rec();
  const double cruise = flight::kWholeFlightCruise;
  const auto onTheAutopilot = [](const Sample& s) { return s.height > 1000 && s.apEngaged; };
  ExpectHeld(rec, {
                      {"LNAV engaged", [&](const Sample& s) { return Climbing(s) && onTheAutopilot(s); },
                       [](const Sample& s) { return s.rollMode == kRollLnav; }, true},
                      {"VNAV engaged", [&](const Sample& s) { return Climbing(s) && onTheAutopilot(s); },
                       [](const Sample& s) { return s.vnav; }, true},
                      {"no capture past the cruise level by 100 ft", [](const Sample&) { return true; },
                       [&](const Sample& s) { return s.altitude < cruise + kCaptureOvershoot; }},
                  });
  // The top of climb: where the climb first comes within 50 ft of the level.
  const Sample* top = rec.First([&](const Sample& s) { return s.altitude > cruise - 50; });
  ASSERT_NE(top, nullptr);
  ASSERT_NE(rec.tocLat, -999.0) << "no top of climb predicted in the take-off";
  EXPECT_LT(AVMgcDistance(rec.tocLat, rec.tocLon, top->lat, top->lon), kTopOfClimbMiss)
      << "predicted " << rec.tocLat << " " << rec.tocLon << ", flown " << top->lat << " " << top->lon;
  // In the cruise the LEGS page starts at the active waypoint.
  ASSERT_FALSE(rec.cruiseLegs.empty());
  EXPECT_EQ(rec.cruiseLegs.front(), rec.cruiseActive);
}

void KeepsEverySpeedLimitAndPlacard() {
  const Recording& rec = WholeFlight::Rec();
  ExpectHeld(rec, {
                      {"the flap placard of the lever's setting never exceeded",
                       [](const Sample& s) { return !s.onGround; },
                       [](const Sample& s) { return s.cas <= flight::FlapPlacard(s.flaps); }},
                      {"the departure's speed restriction flown",
                       [](const Sample& s) { return !s.onGround && s.active == kDepartureFix; },
                       [](const Sample& s) { return s.cas <= kDepartureFixSpeed + kSpeedConstraintMiss; }},
                      {"250 kt or less below 10,000 ft",
                       [](const Sample& s) { return s.altitude < kSpeedLimitAltitude - 300; },
                       [](const Sample& s) { return s.cas <= kSpeedLimit; }, true},
                  });
}

// The take-off speed, V2 + 20 kt, flown within 5 kt at every frame from
// 400 ft until the first flap retraction (the take-off guidance's, then
// VNAV's up to the acceleration height); the departure fix's speed
// held within 5 kt on its leg once reached; and no climb flown to hold a
// speed steeper than the speed-on-pitch law's ceiling (ft/min, a little over
// for the aircraft's settling on the command).
constexpr double kV2 = 150, kTakeoffSpeedAdditive = 20, kTakeoffSpeedMiss = 5;
constexpr double kTakeoffGuidanceHeight = 400;
constexpr int kTakeoffFlaps = 5;
constexpr double kSpeedHoldingClimb = 5500 + 100;

void HoldsTheTakeOffAndDepartureSpeedsWithinTheClimbTheThrustGives() {
  const Recording& rec = WholeFlight::Rec();
  const Sample* retraction =
      rec.First([](const Sample& s) { return !s.onGround && s.flaps < kTakeoffFlaps; });
  ASSERT_NE(retraction, nullptr) << rec.Log();
  const double retracted = retraction->seconds;
  const auto takeoffGuidance = [&](const Sample& s) {
    return !s.onGround && s.height >= kTakeoffGuidanceHeight && s.seconds < retracted;
  };
  ASSERT_NE(rec.First(takeoffGuidance), nullptr) << "no climb from 400 ft before the flaps\n" << rec.Log();
  const Sample* reached = rec.First([](const Sample& s) {
    return !s.onGround && s.active == kDepartureFix && s.cas >= kDepartureFixSpeed - kSpeedConstraintMiss;
  });
  ASSERT_NE(reached, nullptr) << rec.Log();
  const double holding = reached->seconds;
  ExpectHeld(
      rec,
      {
          {"V2 + 20 kt within 5 kt from 400 ft until the first flap retraction", takeoffGuidance,
           [](const Sample& s) {
             return std::fabs(s.cas - (kV2 + kTakeoffSpeedAdditive)) <= kTakeoffSpeedMiss;
           }},
          {"the departure fix's speed held within 5 kt once reached",
           [&](const Sample& s) { return !s.onGround && s.active == kDepartureFix && s.seconds >= holding; },
           [](const Sample& s) { return std::fabs(s.cas - kDepartureFixSpeed) <= kSpeedConstraintMiss; }},
          {"no climb to hold a speed steeper than 5,500 ft/min",
           [](const Sample& s) {
             return !s.onGround && (s.pitchMode == kPitchTakeoff || s.pitchMode == kPitchVnavSpeed ||
                                    s.pitchMode == kPitchLevelChange);
           },
           [](const Sample& s) { return s.verticalSpeed <= kSpeedHoldingClimb; }},
      });
}

void FollowsTheDrawnPathThroughItsLegsAndTurns() {
  const Recording& rec = WholeFlight::Rec();
  ASSERT_FALSE(rec.route.empty());
  const flight::Plane plane{rec.frames.front().lat, rec.frames.front().lon};
  const std::vector<flight::PathPiece> path = flight::DrawnPath(rec.route, plane);
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(std::any_of(path.begin(), path.end(), [](const flight::PathPiece& p) { return p.arc; }));
  // Every frame from 400 ft in the climb to 1,000 ft on the approach, on
  // every leg, whatever flies it.
  const Sample* from = rec.First([](const Sample& s) { return !s.onGround && s.height > kPathCheckFrom; });
  const Sample* glideslope = rec.First([](const Sample& s) { return s.pitchMode == kPitchGlideslope; });
  ASSERT_NE(from, nullptr);
  ASSERT_NE(glideslope, nullptr);
  const Sample* to = rec.First([&](const Sample& s) {
    return s.seconds > glideslope->seconds && (s.onGround || s.height < kPathCheckTo);
  });
  ASSERT_NE(to, nullptr);
  const auto measured = [&](const Sample& s) {
    return s.seconds >= from->seconds && s.seconds < to->seconds;
  };
  const auto nearest = [&](const Sample& s) {
    const auto [x, y] = plane.At(s.lat, s.lon);
    double best = 1e9;
    bool arc = false;
    for (const flight::PathPiece& p : path) {
      const double d = flight::DistanceFrom(x, y, p);
      if (d < best) best = d, arc = p.arc;
    }
    return std::pair{best, arc};
  };
  // Inside a turn: on its arc, or until the aircraft has rolled out.
  const auto allowed = [&](const Sample& s) {
    const bool turning = nearest(s).second || std::fabs(s.bank) > kRolledOutBank;
    return turning ? kTurnCrossTrack : kStraightCrossTrack;
  };
  // The worst distance flown on each leg, for the message.
  std::string worst;
  {
    std::string leg;
    double most[2] = {};  // on straight legs, in turns
    const auto close = [&] {
      if (!leg.empty())
        worst += leg + ": " + std::to_string(most[0]) + " NM rolled out, " + std::to_string(most[1]) +
                 " NM turning\n";
    };
    for (const Sample& s : rec.frames) {
      if (!measured(s)) continue;
      if (s.active != leg) close(), leg = s.active, most[0] = most[1] = 0;
      most[allowed(s) == kTurnCrossTrack] = std::max(most[allowed(s) == kTurnCrossTrack], nearest(s).first);
    }
    close();
  }
  SCOPED_TRACE("worst distance from the drawn path by active waypoint:\n" + worst);
  // The published cross-track error is that of the path flown, its turns
  // included: the same limits hold for it.
  ExpectHeld(rec, {
                      {"within 0.1 NM of the drawn legs once rolled out, 0.25 NM in its turns", measured,
                       [&](const Sample& s) { return nearest(s).first < allowed(s); }},
                      {"the published cross-track error within 0.1 NM once rolled out, 0.25 NM in the turns",
                       measured, [&](const Sample& s) { return std::fabs(s.crossTrack) < allowed(s); }},
                  });
}

void MeetsEveryAltitudeConstraintAndSequencesEveryLeg() {
  const Recording& rec = WholeFlight::Rec();
  // Each constraint is watched from its fix's becoming the active waypoint
  // until the aircraft is past the fix and moving away, so a fix the route
  // passes twice is held to each of its constraints in turn.
  std::vector<Constraint> constraints = rec.constraints;
  ASSERT_FALSE(constraints.empty());
  size_t watched = 0;
  bool watching = false;
  std::vector<std::string> sequenced;
  for (const Sample& s : rec.frames) {
    if (s.endOfSecond && s.phase != FlightPhase::kTakeoffRoll &&
        (sequenced.empty() || (sequenced.back() != s.active && sequenced.back().rfind("RW", 0) != 0)))
      sequenced.push_back(s.active);  // up to the runway: the missed approach follows
    if (watched >= constraints.size()) continue;
    Constraint& c = constraints[watched];
    const bool active = s.active == c.fix;
    watching = watching || active;
    if (!watching) continue;
    const double d = AVMgcDistance(s.lat, s.lon, c.lat, c.lon);
    if (d < c.nearest) c.nearest = d, c.flown = s.altitude;
    if (!active && d > c.nearest + kPastFix) ++watched, watching = false;
  }
  for (const Constraint& c : constraints) {
    EXPECT_LT(c.nearest, kTurnZone) << c.fix << ": not flown";
    EXPECT_TRUE(c.Met()) << c.fix << ": " << std::lround(c.flown) << " ft flown " << c.nearest
                         << " NM from the fix, constraint " << std::lround(c.altitude1) << "/"
                         << std::lround(c.altitude2) << " type " << c.type;
  }
  // Every leg to the runway sequenced in the LEGS page's order.
  EXPECT_EQ(sequenced, rec.legs) << rec.Log();
}

void DescendsOnVnavAndLandsOnTheGlideslopeInTheTouchdownZone() {
  const Recording& rec = WholeFlight::Rec();
  const Sample* capture = rec.First([](const Sample& s) { return s.pitchMode == kPitchGlideslope; });
  ASSERT_NE(capture, nullptr) << rec.Log();
  const double captured = capture->seconds;
  ExpectHeld(rec,
             {
                 {"VNAV engaged until the glideslope",
                  [&](const Sample& s) { return s.seconds < captured && s.phase == FlightPhase::kDescent; },
                  [](const Sample& s) { return s.vnav; }, true},
                 {"LNAV or the localizer engaged", [](const Sample& s) { return Arriving(s) && !s.onGround; },
                  [](const Sample& s) { return s.rollMode == kRollLnav || s.rollMode == kRollLocVor; }, true},
                 {"the path deviation published while VNAV PTH flies the descent",
                  [&](const Sample& s) {
                    return s.seconds < captured && s.phase == FlightPhase::kDescent &&
                           s.pitchMode == kPitchVnavPath;
                  },
                  [](const Sample& s) { return s.deviationValid; }},
                 // VNAV slows for the arrival's speed constraints where the
                 // path's slowdown begins, as the predictions plan it: the
                 // idle descent meets them without speedbrakes.
                 {"no DRAG REQUIRED in the arrival", Arriving,
                  [](const Sample& s) { return s.scratchpad.find("DRAG REQUIRED") == std::string::npos; }},
             });
  double worstDots = 0, slowest = 1e9, fastest = 0;
  const Sample* touchdown = nullptr;
  double sink = 0, lastRate = 0;
  for (const Sample& s : rec.frames) {
    if (s.seconds >= captured && !s.onGround && s.height > 200)
      worstDots = std::max(worstDots, std::fabs(s.glideslope));
    if (s.seconds >= captured && !s.onGround && s.height < 1500 && s.height > 100)
      slowest = std::min(slowest, s.cas), fastest = std::max(fastest, s.cas);
    if (s.touchdown && !touchdown) touchdown = &s, sink = -lastRate / 60.0;
    lastRate = s.verticalSpeed;
  }
  EXPECT_LT(worstDots, 0.5);
  EXPECT_GT(slowest, flight::kArrivalApproachSpeed - 5.0) << slowest << " to " << fastest << " kt";
  EXPECT_LT(fastest, flight::kArrivalApproachSpeed + 5.0) << slowest << " to " << fastest << " kt";
  // On the runway in the touchdown zone, gently.
  ASSERT_NE(touchdown, nullptr) << rec.Log();
  const double past = flight::PastArrivalThreshold(touchdown->lat, touchdown->lon);
  EXPECT_GT(past, 0.0) << rec.Log();
  EXPECT_LT(past, kTouchdownZone) << rec.Log();
  EXPECT_LT(sink, kTouchdownSink);
  // The top of descent (where the aircraft first comes 50 ft below the
  // level) where the take-off's predictions put it.
  const double cruise = flight::kWholeFlightCruise;
  const Sample* level = rec.First([&](const Sample& s) { return s.altitude > cruise - 50; });
  ASSERT_NE(level, nullptr);
  const Sample* top =
      rec.First([&](const Sample& s) { return s.seconds > level->seconds && s.altitude < cruise - 50; });
  ASSERT_NE(rec.todLat, -999.0) << "no top of descent predicted in the take-off";
  ASSERT_NE(top, nullptr);
  EXPECT_LT(AVMgcDistance(rec.todLat, rec.todLon, top->lat, top->lon), kTopOfDescentMiss)
      << "predicted " << rec.todLat << " " << rec.todLon << ", flown " << top->lat << " " << top->lon;
}

// At the lift-off the descent is predicted within each of its constraints:
// an at constraint at its altitude, the descent anchored there.
void PredictsTheDescentWithinItsConstraintsAtTheLiftOff() {
  const Recording& rec = WholeFlight::Rec();
  ASSERT_TRUE(rec.descentPredictedTaken) << "no predictions published in the air";
  ASSERT_FALSE(rec.descentPredicted.empty());
  for (const PredictedConstraint& c : rec.descentPredicted)
    EXPECT_TRUE(WithinConstraint(c.type, c.altitude1, c.altitude2, c.predicted))
        << c.fix << ": predicted at " << std::lround(c.predicted) << " ft, constraint "
        << std::lround(c.altitude1) << "/" << std::lround(c.altitude2) << " type " << c.type;
}

void ArrivesWhenAndWithTheFuelPredictedAtTheLiftOff() {
  const Recording& rec = WholeFlight::Rec();
  ASSERT_GT(rec.predicted.arrival, 0);
  ASSERT_GT(rec.predicted.fuel, 0);
  const Sample* liftOff = rec.First([](const Sample& s) { return !s.onGround; });
  const Sample* capture = rec.First([](const Sample& s) { return s.pitchMode == kPitchGlideslope; });
  ASSERT_NE(capture, nullptr);
  const double captured = capture->seconds;
  const Sample* threshold = rec.First([&](const Sample& s) {
    return s.seconds >= captured && flight::PastArrivalThreshold(s.lat, s.lon) >= 0;
  });
  ASSERT_NE(liftOff, nullptr);
  ASSERT_NE(threshold, nullptr) << "the threshold was never crossed";
  ASSERT_GT(rec.ClockAt(threshold->seconds), 0) << "the FMC clock never ticked";
  // The page shows the minute (the seconds cut off): some time in it lies
  // within the miss of the flown arrival.
  const double arrived = rec.ClockAt(threshold->seconds);
  const double timeMiss = kArrivalTimeMiss * (threshold->seconds - liftOff->seconds);
  EXPECT_LE(rec.predicted.arrival, arrived + timeMiss) << "arrival at the threshold (s of day) " << arrived;
  EXPECT_GT(rec.predicted.arrival + 60, arrived - timeMiss)
      << "arrival at the threshold (s of day) " << arrived;
  EXPECT_NEAR(rec.predicted.fuel, threshold->fuel, kDestinationFuelMiss * threshold->fuel)
      << "lb on board at the destination, predicted against flown";
}

// A leg's fix predicted on LEGS within this of the altitude flown there, ft.
constexpr double kLegsAltitudeMiss = 1000;
// In the descent LEGS shows the path's altitude at the fix: the altitude
// flown there less VNAV's deviation from the path lies within this of it,
// ft (the point nearest the fix lies up to a turn's anticipation past the
// leg's end, where the path is lower); and the descent on speed leaves the
// aircraft within the second of the path at a fix without a constraint, ft.
constexpr double kLegsPathMiss = 500;
constexpr double kLegsPathDeviation = 2000;

// LEGS predicts each fix ahead as it is flown: from the lift-off on, no
// fix the aircraft passes in the descent or the approach is shown at a
// Mach (the cruise speed), and every predicted altitude shown lies within
// 1,000 ft of the altitude flown where the aircraft came nearest the fix;
// where VNAV measured the descent path there, it is that path's altitude
// and the aircraft is near it.
void LegsPredictsEachFixAheadAsItIsFlown() {
  const Recording& rec = WholeFlight::Rec();
  ASSERT_FALSE(rec.legsSeen.empty());
  ASSERT_FALSE(rec.route.empty());
  // Each passage of a fix: from its becoming the active waypoint to a
  // minute after it was sequenced, the altitude where the aircraft came
  // nearest it.
  struct Passage {
    std::string fix;
    double until, flown, deviation;
    bool arriving;
  };
  std::vector<Passage> passages;
  const auto positionOf = [&](const std::string& fix, double& lat, double& lon) {
    for (const FmcMapRouteEntry& e : rec.route) {
      const float at[2] = {e.fixLat, e.fixLon};  // the entries are packed
      if (flight::FieldText(e.fixIdent, sizeof e.fixIdent) != fix || at[0] == -999.0f) continue;
      lat = at[0], lon = at[1];
      return true;
    }
    return false;
  };
  constexpr double kAfterSequencing = 60;
  for (size_t i = 1; i < rec.frames.size(); ++i) {
    const Sample& s = rec.frames[i];
    const std::string& fix = rec.frames[i - 1].active;
    if (s.active == fix || rec.frames[i - 1].onGround) continue;
    double lat = 0, lon = 0;
    if (!positionOf(fix, lat, lon)) continue;
    double nearest = 1e9;
    Passage passage{fix, s.seconds, 0, -99999, false};
    const auto take = [&](const Sample& f) {
      const double d = AVMgcDistance(f.lat, f.lon, lat, lon);
      if (d >= nearest) return;
      nearest = d;
      passage.flown = f.altitude, passage.deviation = f.pathDeviation, passage.arriving = Arriving(f);
    };
    for (size_t k = i; k-- > 0 && rec.frames[k].active == fix;) take(rec.frames[k]);
    for (size_t k = i; k < rec.frames.size() && rec.frames[k].seconds < s.seconds + kAfterSequencing; ++k)
      take(rec.frames[k]);
    if (nearest < kTurnZone) passages.push_back(passage);
  }
  ASSERT_FALSE(passages.empty());
  int machs = 0, misses = 0, predicted = 0, onPath = 0;
  std::string first;
  const auto note = [&](double seconds, const std::string& what) {
    if (first.size() < 2000) first += std::to_string(std::lround(seconds)) + " s: " + what + "\n";
  };
  for (const Recording::LegsSeen& seen : rec.legsSeen) {
    for (size_t n = 0; n < seen.lines.size(); ++n) {
      const flight::LegsLine& line = seen.lines[n];
      // A fix the page shows twice is flown twice: its second line is the
      // second passage.
      auto repeats = std::count_if(seen.lines.begin(), seen.lines.begin() + static_cast<std::ptrdiff_t>(n),
                                   [&](const flight::LegsLine& l) { return l.fix == line.fix; });
      const auto passage = std::find_if(passages.begin(), passages.end(), [&](const Passage& p) {
        return p.fix == line.fix && p.until >= seen.seconds && repeats-- == 0;
      });
      if (passage == passages.end()) continue;
      const std::string shown = line.fix + " " + line.speedAltitude;
      const size_t speed = line.speedAltitude.find_first_not_of(' ');
      if (passage->arriving && speed != std::string::npos && line.speedAltitude[speed] == '.')
        ++machs, note(seen.seconds, shown + " shows the cruise Mach on an arrival leg");
      const double altitude = flight::LegsAltitude(line.speedAltitude);
      if (!line.altitudePredicted || altitude < 0) continue;
      ++predicted;
      const std::string flown = shown + " flown at " + std::to_string(std::lround(passage->flown));
      if (passage->arriving && passage->deviation != -99999) {
        ++onPath;
        const double path = passage->flown - passage->deviation;
        if (std::fabs(altitude - path) > kLegsPathMiss || std::fabs(passage->deviation) > kLegsPathDeviation)
          ++misses, note(seen.seconds, flown + ", the path there at " + std::to_string(std::lround(path)));
      } else if (std::fabs(altitude - passage->flown) > kLegsAltitudeMiss) {
        ++misses, note(seen.seconds, flown);
      }
    }
  }
  EXPECT_GT(predicted, 0) << "no predicted altitude shown";
  EXPECT_EQ(machs, 0) << "Mach shown on arrival legs:\n" << first;
  EXPECT_GT(onPath, 0) << "no fix passed with the descent path measured";
  EXPECT_EQ(misses, 0) << "predicted altitudes off the altitude flown or the path measured (of " << predicted
                       << "):\n"
                       << first;
}

void DisplaysShowWhatTheModulesPublish() {
  const Recording& rec = WholeFlight::Rec();
  ExpectHeld(rec, {{"the FMA shows the modes the computers publish", [](const Sample&) { return true; },
                    [](const Sample& s) { return s.fma.empty(); }, true},
                   {"the ND's path deviation scale and FMC MESSAGE follow the FMC",
                    [](const Sample&) { return true; }, [](const Sample& s) { return s.nd.empty(); }, true}});
  const Sample* first = rec.First([](const Sample& s) { return !s.fma.empty(); });
  if (first) ADD_FAILURE() << "first FMA disagreement: " << first->fma;
  const Sample* firstNd = rec.First([](const Sample& s) { return !s.nd.empty(); });
  if (firstNd) ADD_FAILURE() << "first ND disagreement: " << firstNd->nd;
  for (const std::string& d : rec.displays) ADD_FAILURE() << d;
  EXPECT_TRUE(rec.messages.empty()) << rec.messages.front();
}

// The flight is flown once, in one process: every check reads its recording.
TEST_F(WholeFlight, FromTheGuidanceButtonAtLsxaToTheStopOnTheRunwayAtLsxb) {
  const struct {
    const char* what;
    void (*check)();
  } checks[] = {
      {"TakesOffAtTheLimitThrustAndRotatesAtVr", TakesOffAtTheLimitThrustAndRotatesAtVr},
      {"ClimbsOnLnavAndVnavToTheLevelWhereItWasPredicted", ClimbsOnLnavAndVnavToTheLevelWhereItWasPredicted},
      {"KeepsEverySpeedLimitAndPlacard", KeepsEverySpeedLimitAndPlacard},
      {"HoldsTheTakeOffAndDepartureSpeedsWithinTheClimbTheThrustGives",
       HoldsTheTakeOffAndDepartureSpeedsWithinTheClimbTheThrustGives},
      {"FollowsTheDrawnPathThroughItsLegsAndTurns", FollowsTheDrawnPathThroughItsLegsAndTurns},
      {"MeetsEveryAltitudeConstraintAndSequencesEveryLeg", MeetsEveryAltitudeConstraintAndSequencesEveryLeg},
      {"DescendsOnVnavAndLandsOnTheGlideslopeInTheTouchdownZone",
       DescendsOnVnavAndLandsOnTheGlideslopeInTheTouchdownZone},
      {"PredictsTheDescentWithinItsConstraintsAtTheLiftOff",
       PredictsTheDescentWithinItsConstraintsAtTheLiftOff},
      {"ArrivesWhenAndWithTheFuelPredictedAtTheLiftOff", ArrivesWhenAndWithTheFuelPredictedAtTheLiftOff},
      {"LegsPredictsEachFixAheadAsItIsFlown", LegsPredictsEachFixAheadAsItIsFlown},
      {"DisplaysShowWhatTheModulesPublish", DisplaysShowWhatTheModulesPublish},
  };
  for (const auto& c : checks) {
    SCOPED_TRACE(c.what);
    c.check();
  }
}

}  // namespace
