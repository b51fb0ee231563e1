// The README's first flight, flown as a trainee reads it (readme_pilot.h):
// its steps at their stated moments and nothing else touched, so that
// VNAV and LNAV fly everything the README leaves to them. Recorded frame
// by frame from the take-off to the stop on the runway; each check reads
// the recording: VNAV engaged from 400 ft after the lift-off to the
// glideslope's capture; every altitude and speed constraint of the route
// met at its fix; no cruise target below the climb target reached at the
// top of climb; the deviation from the descent path the crew sees agreeing
// with guidance's in every VNAV descent and never jumping; no speed target
// rising more than 20 kt within 3,000 ft above a speed restriction; no
// target below the manoeuvre speed of the flaps set; and the landing, as
// the same flight at a person's pace lands (ReadmeFlightAtPace).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "drawn_path.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "flown_once.h"
#include "fms/csfmfmc.h"
#include "ios/cios.h"
#include "lib/air_data.h"
#include "lib/great_circle.h"
#include "published_blocks.h"
#include "readme_pilot.h"
#include "sample_pilot.h"

extern CSFMFMC cSFMFMC1;

namespace {

using flight::FlightDeck;
using flight::FlightPhase;

constexpr int kFramesPerSecond = 10;
// The longest the flight may take from the take-off to the stop, s.
constexpr double kFlightLimitSeconds = 45 * 60;
// VNAV engages at 400 ft above the ground; it is held engaged from a
// second's climb above it.
constexpr double kVnavFromHeight = 450;
// A constraint met within these (ft, kt) where the aircraft came nearest
// its fix (within this, NM); a fix left once this much farther (NM).
constexpr double kAltitudeMiss = 100, kSpeedMiss = 5, kFixZone = 4.0, kPastFix = 1.0;
// The deviation the crew sees against guidance's, ft, and the most it may
// move in a frame, ft.
constexpr double kDeviationAgreement = 100, kDeviationJump = 200;
// Above a speed restriction, within this height (ft), the target may rise
// no more than this above the lowest target flown there (kt).
constexpr double kRestrictionBand = 3000, kRestrictionRise = 20;
// The manoeuvre speeds among the FMC's reference speeds, by flap setting.
struct ManeuverSpeed {
  int flaps, index;
};
constexpr ManeuverSpeed kManeuverSpeeds[] = {{1, 12}, {5, 10}, {15, 8}};
// The glideslope receiver's status with a deviation measured.
constexpr uint8_t kGlideslopeValid = 5;
// Off the route drawn in the same frame, NM.
constexpr double kDrawnPathMiss = 0.1;
// The touchdown in the zone, ft past the threshold.
constexpr double kTouchdownZone = 3000;

struct Sample {
  double seconds, lat, lon, altitude, height, cas, verticalSpeed;
  // ft above the descent path: guidance's, and the one the crew sees
  // (-99999 none)
  double guidanceDeviation, publishedDeviation;
  double targetCas;  // VNAV's published target as a CAS, -999 none
  int pitchMode, flaps, vnavPhase;
  bool onGround, touchdown, vnav;
  FlightPhase phase;
  std::string active;
  // dots above the glideslope (the receiver's), -99999 none
  double glideslope = -99999;
  bool lnav = false;
  double offDrawn = 1e9;  // NM from the route drawn in the same frame
};

struct Fix {
  std::string ident;
  double lat, lon;
  float altitude1, altitude2, speed;  // -10000 / -999 none
  int altitudeType;
  double nearest = 1e9, altitude = 0, cas = 0;
  float course = -999;  // the leg's true course into the fix
};

struct Recording {
  std::string stopped;
  std::vector<Sample> frames;
  std::vector<Fix> fixes;
  std::vector<std::string> log, pilot;
  // The left scratchpad's STEEP DESCENT message once a second: when, and to
  // which fix.
  struct Steep {
    double seconds;
    std::string fix;
  };
  std::vector<Steep> steep;
  float descentLimitSpeed = -999, descentLimitAltitude = -10000;
  // The first arrival leg whose predicted speed (what LEGS shows) was a
  // Mach in flight, and when; empty when none.
  std::string arrivalMach;
  // The guidance button's step and look once stopped on the runway.
  int32_t guidanceStep = -1, guidanceLook = -1;
  int32_t perfSpeeds[kFmcReferenceSpeeds] = {};

  std::string Log(size_t count = 60) const {
    std::string text;
    for (size_t i = log.size() > count ? log.size() - count : 0; i < log.size(); ++i) text += log[i] + "\n";
    for (const std::string& a : pilot) text += "pilot: " + a + "\n";
    return text;
  }
  const Sample* First(const std::function<bool(const Sample&)>& when) const {
    for (const Sample& s : frames)
      if (when(s)) return &s;
    return nullptr;
  }
};

bool VnavEngaged(const CSAPFCCOutput& fcc) {
  const int m = fcc.pitchMode;
  return m == kPitchVnav || IsVnavSubMode(m) ||
         ((m == kPitchAltHold || m == kPitchAltCapture) && fcc.vnavEngaged);
}

// The route's fixes to the arrival's runway with their constraints, as the
// FMC holds them before the take-off.
std::vector<Fix> RouteFixes() {
  std::vector<Fix> out;
  const CSFMFMC& fmc = cSFMFMC1;
  const FlightPlan& plan = fmc.planSet.plans[0];
  bool departed = false;
  for (const FlightPlanLeg* leg = fmc.planManager.Head(&plan); leg; leg = fmc.planManager.Next(leg)) {
    if (leg->kind == kLegEnd || leg->viaKind == kViaMissed) break;
    const NdbRecord* fix = fmc.planManager.FixOf(leg);
    if (!fix || leg->kind == kLegHead) continue;
    const std::string ident = flight::FieldText(fix->ident, sizeof fix->ident);
    const bool runway = ident.rfind("RW", 0) == 0;
    if (runway && departed) break;
    departed = departed || !runway;
    if (runway) continue;
    const float altitude1 = leg->altState == 1 ? float{leg->altitude} : -10000.0f;
    const float altitude2 =
        leg->altState == 1 && leg->altitude2 > -10000.0f ? float{leg->altitude2} : altitude1;
    const float speed = leg->speedState == 1 ? float{leg->speed} : -999.0f;
    if (altitude1 <= -10000.0f && speed <= 0) continue;
    out.push_back(
        {ident, fix->latitude, fix->longitude, altitude1, altitude2, speed, int{leg->altConstraintType}});
    out.back().course = leg->trueCourseIn;
  }
  return out;
}

// An arrival or approach leg of the route predicted at a Mach (the speed
// LEGS shows for it), as "FIX .720"; empty when none.
std::string ArrivalLegAtMach() {
  const CSFMFMC& fmc = cSFMFMC1;
  const FlightPlan& plan = fmc.planSet.plans[0];
  for (const FlightPlanLeg* leg = fmc.planManager.Head(&plan); leg; leg = fmc.planManager.Next(leg)) {
    if (leg->kind == kLegEnd || leg->viaKind == kViaMissed) break;
    const bool arriving =
        leg->viaKind == kViaArrival || leg->viaKind == kViaApproach || leg->viaKind == kViaApproachTransition;
    const float speed = leg->speed;  // the leg is packed
    if (!arriving || leg->speedState != 2 || speed <= 0 || speed > 2) continue;
    const NdbRecord* fix = fmc.planManager.FixOf(leg);
    char text[40];
    std::snprintf(text, sizeof text, " %.3f", static_cast<double>(speed));
    return (fix ? flight::FieldText(fix->ident, sizeof fix->ident) : std::string("?")) + text;
  }
  return {};
}

// NM from the path the active route image draws now.
double OffTheRouteDrawn(double lat, double lon) {
  const flight::Plane plane{lat, lon};
  double best = 1e9;
  for (const flight::PathPiece& p : flight::DrawnPath(flight::ActiveRouteImage(), plane))
    best = std::min(best, flight::DistanceFrom(0, 0, p));
  return best;
}

// The README flight at a pace: its steps as the README pilot takes them, at
// a person's pace, and at a person's pace with each approach step half a
// minute after its cue.
struct PaceRow {
  const char* name;
  flight::ReadmePace pace;
};
constexpr PaceRow kPaces[] = {
    {"ReadmePilot", flight::kReadmePace},
    {"Person", flight::kPersonPace},
    {"PersonLate", flight::kLatePersonPace},
};
constexpr size_t kReadmePilotRow = 0, kFirstPersonRow = 1;

bool Fly(FlightDeck& deck, Recording& rec, size_t row) {
  const auto stop = [&](const std::string& why) {
    rec.stopped = why + "\n" + rec.Log();
    return false;
  };
  if (std::string e = flight::FlyReadmePreflight(deck); !e.empty()) return stop("preflight: " + e);
  if (std::string e = flight::FlyReadmeTakeoff(deck); !e.empty()) return stop("take-off: " + e);
  rec.fixes = RouteFixes();
  const PlanPerfTargets& targets = cSFMFMC1.planSet.plans[0].perfTargets;
  rec.descentLimitSpeed = targets.descentLimitSpeed, rec.descentLimitAltitude = targets.descentLimitAltitude;
  std::memcpy(rec.perfSpeeds, static_cast<const void*>(flight::Fmc().perfSpeeds), sizeof rec.perfSpeeds);
  flight::ReadmePilot pilot(deck, kPaces[row].pace);
  const double start = deck.Seconds();
  while (pilot.Phase() != FlightPhase::kStopped && deck.Seconds() - start < kFlightLimitSeconds) {
    for (int i = 0; i < kFramesPerSecond; ++i) {
      if (!deck.Frame()) return stop("frames");
      const CSENVOutput& env = flight::Env();
      const CSAEROOutput& aero = flight::Aero();
      const FmcOutputBlock& fmc = flight::Fmc();
      const CSAPFCCOutput& fcc = flight::MasterFcc();
      const float target = fmc.vnavTargetSpeed;
      const double targetCas = target == -999.0f ? -999.0
                               : target <= 2.0f ? AVMmachToCas(target, static_cast<float>(env.altitude), 0.0f)
                                                : double{target};
      rec.frames.push_back(
          {deck.Seconds(), env.latitude, env.longitude, env.altitude, env.heightAboveGround,
           aero.calibratedAirspeed, aero.verticalSpeed, cSFMFMC1.verticalGuidance->Descent().deviation,
           fmc.vnavDeviationValid ? double{fmc.vnavDeviation} : -99999.0, targetCas, fcc.pitchMode,
           pilot.Flaps(), fmc.vnavPhaseOut, env.onGround != 0, env.touchdownEvent != 0, VnavEngaged(fcc),
           pilot.Phase(), flight::FieldText(fmc.activeWaypointName, sizeof fmc.activeWaypointName)});
      if (const CSNVVHFOutput* vhf = ModuleData<kSlotCSNVVHF1>();
          vhf && vhf->glideslopeStatus == kGlideslopeValid)
        rec.frames.back().glideslope = vhf->glideslopeDeviation;
      rec.frames.back().lnav = fcc.rollMode == kRollLnav;
      rec.frames.back().offDrawn = OffTheRouteDrawn(env.latitude, env.longitude);
    }
    const Sample& s = rec.frames.back();
    if (const std::string pad = deck.Scratchpad(); pad.find("STEEP DESCENT TO ") != std::string::npos) {
      std::string fix = pad.substr(pad.find("STEEP DESCENT TO ") + 17);
      fix = fix.substr(0, fix.find_first_of(" \n"));
      rec.steep.push_back({s.seconds, fix});
    }
    if (rec.arrivalMach.empty() && !s.onGround) {
      if (std::string mach = ArrivalLegAtMach(); !mach.empty())
        rec.arrivalMach = std::to_string(std::lround(s.seconds)) + " s: " + mach;
    }
    char line[220];
    std::snprintf(
        line, sizeof line,
        "%6.0f s %-9s alt %6.0f cas %5.1f vs %6.0f target %5.1f pitch %2d vnav %d dev %6.0f/%6.0f %s",
        s.seconds, flight::PhaseName(s.phase), s.altitude, s.cas, s.verticalSpeed, s.targetCas, s.pitchMode,
        s.vnavPhase, s.guidanceDeviation, s.publishedDeviation, s.active.c_str());
    rec.log.emplace_back(line);
    pilot.Step();
    rec.pilot = pilot.Actions();
  }
  if (pilot.Phase() != FlightPhase::kStopped) return stop("no stop on the runway");
  // The station takes the stop within a second.
  if (!deck.Frames(kFramesPerSecond)) return stop("frames");
  if (const CIOS* ios = CIOS::Instance()) {
    rec.guidanceStep = ios->station.pageMode;
    rec.guidanceLook = ios->station.guidanceControl.displayValue;
  }
  return true;
}

// ctest runs each test in its own program: one flight each. A second trainer
// in the same program never asks for the IRS position (the blocks are the
// program's globals), so in one gtest run of several rows the later rows
// stop short and fail; run them through ctest or one row at a time.
using Flights = flight::FlownOncePerRow<Recording, std::size(kPaces)>;

const Recording& Flown(size_t row) {
  return Flights::Rec(row, [](FlightDeck& deck, Recording& rec, size_t r) { Fly(deck, rec, r); });
}

// The README pilot's flight, the first row.
class ReadmeFlight : public ::testing::Test {
 public:
  static const Recording& Rec() { return Flown(kReadmePilotRow); }

 protected:
  void SetUp() override { ASSERT_EQ(Rec().stopped, "") << "the flight was cut short"; }
};

// Each frame of a stretch that breaks an expectation is counted; the first
// is told with the log.
void ExpectEveryFrame(const Recording& rec, const char* expectation,
                      const std::function<bool(size_t)>& applies, const std::function<bool(size_t)>& holds) {
  int failed = 0;
  std::string first;
  for (size_t i = 0; i < rec.frames.size(); ++i) {
    if (!applies(i) || holds(i)) continue;
    if (failed++ == 0) {
      const Sample& s = rec.frames[i];
      char when[200];
      std::snprintf(when, sizeof when, "%.1f s alt %.0f cas %.1f target %.1f flaps %d dev %.0f/%.0f %s",
                    s.seconds, s.altitude, s.cas, s.targetCas, s.flaps, s.guidanceDeviation,
                    s.publishedDeviation, s.active.c_str());
      first = when;
    }
  }
  EXPECT_EQ(failed, 0) << expectation << ": failed " << failed << " frames, first at " << first << "\n"
                       << rec.Log();
}

// The frame of the glideslope's capture (the end of VNAV's flight).
double GlideslopeCaptured(const Recording& rec) {
  const Sample* gs = rec.First([](const Sample& s) { return s.pitchMode == kPitchGlideslope; });
  return gs ? gs->seconds : 1e9;
}

void VnavFliesFromTheClimbOutToTheGlideslope(const Recording& rec) {
  const Sample* from = rec.First([](const Sample& s) { return !s.onGround && s.height > kVnavFromHeight; });
  ASSERT_NE(from, nullptr);
  const double captured = GlideslopeCaptured(rec);
  ASSERT_LT(captured, 1e9) << "the glideslope was never captured\n" << rec.Log();
  ExpectEveryFrame(
      rec, "VNAV engaged from 400 ft after the lift-off to the glideslope's capture",
      [&](size_t i) {
        return rec.frames[i].seconds >= from->seconds + 1 && rec.frames[i].seconds < captured;
      },
      [&](size_t i) { return rec.frames[i].vnav; });
}

void MeetsEveryAltitudeAndSpeedConstraintAtItsFix(const Recording& rec) {
  std::vector<Fix> fixes = rec.fixes;
  ASSERT_FALSE(fixes.empty());
  // Each fix watched from its becoming the active waypoint until it is left.
  size_t watched = 0;
  bool watching = false;
  for (const Sample& s : rec.frames) {
    if (watched >= fixes.size()) break;
    Fix& f = fixes[watched];
    watching = watching || s.active == f.ident;
    if (!watching || s.onGround) continue;
    const double d = AVMgcDistance(s.lat, s.lon, f.lat, f.lon);
    if (d < f.nearest) f.nearest = d, f.altitude = s.altitude, f.cas = s.cas;
    if (s.active != f.ident && d > f.nearest + kPastFix) ++watched, watching = false;
  }
  for (const Fix& f : fixes) {
    EXPECT_LT(f.nearest, kFixZone) << f.ident << ": not flown";
    const double lo = std::min(f.altitude1, f.altitude2), hi = std::max(f.altitude1, f.altitude2);
    if (f.altitude1 > -10000.0f) {
      const bool met = f.altitudeType == 2 ? f.altitude >= lo - kAltitudeMiss
                       : f.altitudeType == 3
                           ? f.altitude <= hi + kAltitudeMiss
                           : f.altitude >= lo - kAltitudeMiss && f.altitude <= hi + kAltitudeMiss;
      EXPECT_TRUE(met) << f.ident << ": " << std::lround(f.altitude) << " ft flown, constraint "
                       << std::lround(f.altitude1) << "/" << std::lround(f.altitude2) << " type "
                       << f.altitudeType;
    }
    if (f.speed > 0) {
      EXPECT_LE(f.cas, f.speed + kSpeedMiss)
          << f.ident << ": " << f.cas << " kt flown, constraint " << f.speed;
    }
  }
}

void CruisesNoSlowerThanTheClimbEnded(const Recording& rec) {
  const Sample* top = rec.First([](const Sample& s) { return s.vnavPhase == 4; });
  ASSERT_NE(top, nullptr) << "no cruise\n" << rec.Log();
  const size_t at = static_cast<size_t>(top - rec.frames.data());
  ASSERT_GT(at, 0u);
  const double climbTarget = rec.frames[at - 1].targetCas;
  ExpectEveryFrame(
      rec, "no cruise target below the climb target reached at the top of climb",
      [&](size_t i) { return rec.frames[i].vnavPhase == 4 && rec.frames[i].targetCas > 0; },
      [&](size_t i) { return rec.frames[i].targetCas >= climbTarget - 1; });
}

void ShowsTheCrewTheDeviationVnavFliesFrom(const Recording& rec) {
  const double captured = GlideslopeCaptured(rec);
  const auto descending = [&](size_t i) {
    const Sample& s = rec.frames[i];
    return s.vnav && (s.vnavPhase == 7 || s.vnavPhase == 8) && s.seconds < captured;
  };
  ASSERT_NE(rec.First([](const Sample& s) { return s.guidanceDeviation != -99999; }), nullptr);
  ExpectEveryFrame(
      rec, "the published deviation within 100 ft of guidance's in every VNAV descent",
      [&](size_t i) { return descending(i) && rec.frames[i].guidanceDeviation != -99999; },
      [&](size_t i) {
        return rec.frames[i].publishedDeviation != -99999 &&
               std::fabs(rec.frames[i].publishedDeviation - rec.frames[i].guidanceDeviation) <=
                   kDeviationAgreement;
      });
}

// A new prediction pass (the top of descent, a phase change, the regular update)
// rebuilds the profile: it moves neither the aircraft along the path nor
// the path under it.
void ThePublishedDeviationNeverJumps(const Recording& rec) {
  const double captured = GlideslopeCaptured(rec);
  const auto descending = [&](size_t i) {
    const Sample& s = rec.frames[i];
    return s.vnav && (s.vnavPhase == 7 || s.vnavPhase == 8) && s.seconds < captured;
  };
  ExpectEveryFrame(
      rec, "no jump of the published deviation over 200 ft in a frame",
      [&](size_t i) {
        return i > 0 && descending(i) && rec.frames[i].publishedDeviation != -99999 &&
               rec.frames[i - 1].publishedDeviation != -99999;
      },
      [&](size_t i) {
        return std::fabs(rec.frames[i].publishedDeviation - rec.frames[i - 1].publishedDeviation) <=
               kDeviationJump;
      });
}

void RaisesNoTargetFarJustAboveASpeedRestriction(const Recording& rec) {
  // The descent's restriction and the speed constraints of the arrival at
  // their altitudes.
  struct Restriction {
    double altitude;
    std::string what;
  };
  std::vector<Restriction> restrictions;
  if (rec.descentLimitSpeed > 0 && rec.descentLimitAltitude > -10000)
    restrictions.push_back({rec.descentLimitAltitude, "the descent's speed restriction"});
  for (const Fix& f : rec.fixes)
    if (f.speed > 0 && f.altitude1 > -10000.0f) restrictions.push_back({f.altitude1, f.ident + "'s speed"});
  ASSERT_FALSE(restrictions.empty());
  const Sample* top = rec.First([](const Sample& s) { return s.vnavPhase == 4; });
  ASSERT_NE(top, nullptr);
  const double captured = GlideslopeCaptured(rec);
  for (const Restriction& r : restrictions) {
    double lowest = 1e9;
    std::string first;
    int failed = 0;
    for (const Sample& s : rec.frames) {
      const bool inBand = s.seconds >= top->seconds && s.seconds < captured && s.altitude >= r.altitude &&
                          s.altitude <= r.altitude + kRestrictionBand && s.targetCas > 0;
      if (!inBand) {
        lowest = 1e9;
        continue;
      }
      lowest = std::min(lowest, s.targetCas);
      if (s.targetCas > lowest + kRestrictionRise && failed++ == 0)
        first = std::to_string(std::lround(s.seconds)) + " s at " + std::to_string(std::lround(s.altitude)) +
                " ft: target " + std::to_string(std::lround(s.targetCas)) + " kt after " +
                std::to_string(std::lround(lowest));
    }
    EXPECT_EQ(failed, 0) << r.what << " at " << r.altitude << " ft: " << first << "\n" << rec.Log();
  }
}

void TargetsNoSpeedBelowTheFlapsManeuverSpeed(const Recording& rec) {
  const double captured = GlideslopeCaptured(rec);
  for (const ManeuverSpeed& m : kManeuverSpeeds) {
    const double maneuver = rec.perfSpeeds[m.index];
    ASSERT_GT(maneuver, 0) << "flaps " << m.flaps << ": no manoeuvre speed";
    ExpectEveryFrame(
        rec, ("no VNAV target below the flaps " + std::to_string(m.flaps) + " manoeuvre speed").c_str(),
        [&](size_t i) {
          const Sample& s = rec.frames[i];
          return !s.onGround && s.vnav && s.flaps == m.flaps && s.targetCas > 0 && s.seconds < captured;
        },
        [&](size_t i) { return rec.frames[i].targetCas >= maneuver; });
  }
}

// The README pilot's flight meets the glideslope from below or at most half
// a dot above it; its descent no steeper than 1,500 ft/min.
constexpr double kCaptureAbove = 0.5, kGlideslopeSink = -1500;

void CapturesTheGlideslopeFromBelow(const Recording& rec, double above) {
  const double captured = GlideslopeCaptured(rec);
  ASSERT_LT(captured, 1e9) << "the glideslope was never captured\n" << rec.Log();
  char expectation[80];
  std::snprintf(expectation, sizeof expectation, "the glideslope captured from no more than %.1f dot above",
                above);
  ExpectEveryFrame(
      rec, expectation,
      [&](size_t i) {
        // Not the glideslope mode again after the flare, on the runway.
        return i > 0 && !rec.frames[i].onGround && rec.frames[i].pitchMode == kPitchGlideslope &&
               rec.frames[i - 1].pitchMode != kPitchGlideslope && rec.frames[i - 1].pitchMode != kPitchFlare;
      },
      [&](size_t i) {
        return rec.frames[i - 1].glideslope != -99999 && rec.frames[i - 1].glideslope <= above;
      });
}

// The glideslope never dives: from its capture no descent steeper than the
// one it took over, and from the capture's settling on no steeper than
// 1,500 ft/min. The capture may meet VNAV's idle descent a little steeper
// than that, with the gear and flaps 15 out; the glideslope asks for no more
// than 1,500 and the aircraft eases to it.
constexpr double kCaptureSettling = 3;  // s

void DescendsGentlyOnTheGlideslope(const Recording& rec) {
  const double captured = GlideslopeCaptured(rec);
  ASSERT_LT(captured, 1e9) << "the glideslope was never captured\n" << rec.Log();
  const Sample* capture = rec.First([&](const Sample& s) { return s.seconds >= captured; });
  const double taken = std::min(capture->verticalSpeed, 0.0);
  const auto onGlideslope = [&](size_t i) {
    return rec.frames[i].pitchMode == kPitchGlideslope && !rec.frames[i].onGround;
  };
  ExpectEveryFrame(rec, "no descent steeper on the glideslope than at its capture", onGlideslope,
                   [&](size_t i) { return rec.frames[i].verticalSpeed >= std::min(taken, kGlideslopeSink); });
  ExpectEveryFrame(
      rec, "no descent steeper than 1,500 ft/min on the glideslope once its capture settled",
      [&](size_t i) { return onGlideslope(i) && rec.frames[i].seconds >= captured + kCaptureSettling; },
      [&](size_t i) { return rec.frames[i].verticalSpeed >= kGlideslopeSink; });
}

// LEGS shows each arrival leg's predicted speed: never the cruise's Mach.
void PredictsNoArrivalLegAtAMach(const Recording& rec) {
  EXPECT_EQ(rec.arrivalMach, "") << "an arrival leg predicted at a Mach";
}

// Stopped after the landing, the guidance button offers the runway list
// (RUNWAY), as before the take-off.
void TheGuidanceButtonShowsRunwayAfterTheStop(const Recording& rec) {
  EXPECT_EQ(rec.guidanceStep, 2);
  EXPECT_EQ(rec.guidanceLook, 2);
}

// The arrival's turn back at TABIR onto RISAN's course and on to SEKOR is
// flown where the navigation display draws it at that moment, at the speed
// the README flies it.
void FliesTheTurnBackWhereItIsDrawnAtThatMoment(const Recording& rec) {
  const auto arrival = [&](size_t i) {
    const Sample& s = rec.frames[i];
    return s.lnav && !s.onGround && (s.active == "TABIR" || s.active == "RISAN" || s.active == "SEKOR");
  };
  ASSERT_NE(rec.First([](const Sample& s) { return s.lnav && s.active == "RISAN"; }), nullptr) << rec.Log();
  double worst = 0;
  for (size_t i = 0; i < rec.frames.size(); ++i)
    if (arrival(i)) worst = std::max(worst, rec.frames[i].offDrawn);
  ExpectEveryFrame(rec,
                   ("within 0.1 NM of the route drawn at that moment, TABIR to SEKOR (worst " +
                    std::to_string(worst) + " NM)")
                       .c_str(),
                   arrival, [&](size_t i) { return rec.frames[i].offDrawn <= kDrawnPathMiss; });
}

void LandsInTheTouchdownZone(const Recording& rec) {
  const Sample* touchdown = rec.First([](const Sample& s) { return s.touchdown; });
  ASSERT_NE(touchdown, nullptr) << rec.Log();
  const double past = flight::PastArrivalThreshold(touchdown->lat, touchdown->lon);
  EXPECT_GT(past, 0.0) << rec.Log();
  EXPECT_LT(past, kTouchdownZone) << rec.Log();
}

// The README flight lands without a go-around: SEKOR, the "at" constraint
// before the runway, crossed at its altitude; RISAN at no more than its
// speed; no STEEP DESCENT message while the path along the route to the fix
// it names is no steeper than that message's angle.
constexpr double kSekorMiss = 100, kSteepAngle = 7;

// The airborne frame nearest a fix, from the frame it became the active
// waypoint on.
const Sample* NearestTo(const Recording& rec, const Fix& f) {
  const Sample* best = nullptr;
  double nearest = 1e9;
  bool watching = false;
  for (const Sample& s : rec.frames) {
    watching = watching || s.active == f.ident;
    if (!watching || s.onGround) continue;
    const double d = AVMgcDistance(s.lat, s.lon, f.lat, f.lon);
    if (d < nearest) nearest = d, best = &s;
  }
  return best;
}

const Fix* FixNamed(const Recording& rec, const std::string& ident) {
  for (const Fix& f : rec.fixes)
    if (f.ident == ident) return &f;
  return nullptr;
}

void LandsWithoutAGoAround(const Recording& rec) {
  EXPECT_EQ(rec.First([](const Sample& s) { return !s.onGround && s.pitchMode == kPitchGoAround; }), nullptr)
      << "a go-around\n"
      << rec.Log();
  EXPECT_NE(rec.First([](const Sample& s) { return s.touchdown; }), nullptr) << rec.Log();
}

void CrossesSekorAtItsAltitude(const Recording& rec) {
  const Fix* sekor = FixNamed(rec, "SEKOR");
  ASSERT_NE(sekor, nullptr);
  const Sample* atSekor = NearestTo(rec, *sekor);
  ASSERT_NE(atSekor, nullptr);
  EXPECT_NEAR(atSekor->altitude, sekor->altitude1, kSekorMiss) << "SEKOR crossed off its altitude\n"
                                                               << rec.Log();
}

// RISAN is passed in the turn onto SEKOR's course: its speed is met where it
// stops being the active waypoint.
void CrossesRisanAtItsSpeed(const Recording& rec) {
  const Fix* risan = FixNamed(rec, "RISAN");
  ASSERT_NE(risan, nullptr);
  const Sample* atRisan = nullptr;
  for (const Sample& s : rec.frames)
    if (s.active == "RISAN" && !s.onGround) atRisan = &s;
  ASSERT_NE(atRisan, nullptr);
  EXPECT_LE(atRisan->cas, risan->speed) << "RISAN crossed faster than its speed\n" << rec.Log();
}

// STEEP DESCENT only where the path along the route is steeper: the distance
// to the fix along its leg's course (a fly-by turn cuts the corner, the route
// runs through the fix).
void WarnsOfASteepDescentOnlyWhereThePathIsSteep(const Recording& rec) {
  for (const Recording::Steep& m : rec.steep) {
    const Fix* f = FixNamed(rec, m.fix);
    ASSERT_NE(f, nullptr) << m.fix;
    ASSERT_TRUE(f->course >= 0 && f->course <= 360) << m.fix << "'s leg has no course";
    const Sample* at = NearestTo(rec, *f);
    ASSERT_NE(at, nullptr);
    ASSERT_LT(m.seconds, at->seconds)
        << "STEEP DESCENT TO " << m.fix << " at " << m.seconds << " s, after it";
    const Sample* then = rec.First([&](const Sample& s) { return s.seconds >= m.seconds; });
    ASSERT_NE(then, nullptr);
    const double along =
        AVMgcDistance(then->lat, then->lon, f->lat, f->lon) *
        std::cos((AVMgcBearing(then->lat, then->lon, f->lat, f->lon) - f->course) * std::numbers::pi / 180);
    const double height = then->altitude - std::min(f->altitude1, f->altitude2);
    const double angle = std::atan2(height, along * 6076.12) * 180 / std::numbers::pi;
    EXPECT_GT(angle, kSteepAngle) << "STEEP DESCENT TO " << m.fix << " at " << m.seconds
                                  << " s: " << std::lround(height) << " ft above it, " << along
                                  << " NM along the route";
  }
}

// The flight is flown once, in one process: every check reads its recording.
TEST_F(ReadmeFlight, FromTheReadmesPreflightToTheStopOnTheRunwayAtLsxb) {
  const struct {
    const char* what;
    void (*check)(const Recording&);
  } checks[] = {
      {"VnavFliesFromTheClimbOutToTheGlideslope", VnavFliesFromTheClimbOutToTheGlideslope},
      {"MeetsEveryAltitudeAndSpeedConstraintAtItsFix", MeetsEveryAltitudeAndSpeedConstraintAtItsFix},
      {"CruisesNoSlowerThanTheClimbEnded", CruisesNoSlowerThanTheClimbEnded},
      {"ShowsTheCrewTheDeviationVnavFliesFrom", ShowsTheCrewTheDeviationVnavFliesFrom},
      {"RaisesNoTargetFarJustAboveASpeedRestriction", RaisesNoTargetFarJustAboveASpeedRestriction},
      {"ThePublishedDeviationNeverJumps", ThePublishedDeviationNeverJumps},
      {"TargetsNoSpeedBelowTheFlapsManeuverSpeed", TargetsNoSpeedBelowTheFlapsManeuverSpeed},
      {"CapturesTheGlideslopeFromBelow",
       [](const Recording& r) { CapturesTheGlideslopeFromBelow(r, kCaptureAbove); }},
      {"DescendsGentlyOnTheGlideslope", DescendsGentlyOnTheGlideslope},
      {"PredictsNoArrivalLegAtAMach", PredictsNoArrivalLegAtAMach},
      {"FliesTheTurnBackWhereItIsDrawnAtThatMoment", FliesTheTurnBackWhereItIsDrawnAtThatMoment},
      {"LandsInTheTouchdownZone", LandsInTheTouchdownZone},
      {"TheGuidanceButtonShowsRunwayAfterTheStop", TheGuidanceButtonShowsRunwayAfterTheStop},
      {"LandsWithoutAGoAround", LandsWithoutAGoAround},
      {"CrossesSekorAtItsAltitude", CrossesSekorAtItsAltitude},
      {"CrossesRisanAtItsSpeed", CrossesRisanAtItsSpeed},
      {"WarnsOfASteepDescentOnlyWhereThePathIsSteep", WarnsOfASteepDescentOnlyWhereThePathIsSteep},
  };
  for (const auto& c : checks) {
    SCOPED_TRACE(c.what);
    c.check(Rec());
  }
}

// At a person's pace the README flight lands the same way, and meets the
// glideslope from below or no more than just above it.
constexpr double kCaptureJustAbove = 0.2;

class ReadmeFlightAtPace : public ::testing::TestWithParam<size_t> {
 protected:
  const Recording& rec() const { return Flown(GetParam()); }
  void SetUp() override { ASSERT_EQ(rec().stopped, "") << "the flight was cut short"; }
};

TEST_P(ReadmeFlightAtPace, LandsWithoutAGoAround) {
  const Recording& r = rec();
  LandsWithoutAGoAround(r);
  CrossesSekorAtItsAltitude(r);
  CrossesRisanAtItsSpeed(r);
  CapturesTheGlideslopeFromBelow(r, kCaptureJustAbove);
  DescendsGentlyOnTheGlideslope(r);
  WarnsOfASteepDescentOnlyWhereThePathIsSteep(r);
}

// The README pilot's row is ReadmeFlight's own flight, checked there.
INSTANTIATE_TEST_SUITE_P(Paces, ReadmeFlightAtPace, ::testing::Range(kFirstPersonRow, std::size(kPaces)),
                         [](const ::testing::TestParamInfo<size_t>& i) { return kPaces[i.param].name; });

}  // namespace
