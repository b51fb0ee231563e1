// LNAV on the whole trainer flies the path the FMC draws: the sample route's
// arrival from before XMD, with the autopilot in LNAV at 210 kt (the
// arrival's slowest constraint) and at 240 kt, through the
// fly-by turns at XMD and ARVOS, TABIR's turn back onto RISAN's course (a
// turn of more than 200 degrees, a straight on the intercept heading and a
// turn onto the course beyond RISAN) and on to SEKOR. The path is rebuilt
// as the predictions change (a turn's radius with its predicted speed), so
// the aircraft is measured against the active route image as it was drawn
// in the last minute, and the cross-track the FMC publishes against the
// same drawings; and against the drawing of each frame, which must hold
// the path flown as it is flown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/sim/csenv_output.h"
#include "build_paths.h"
#include "deck_settings.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "fms/route_update.h"
#include "instructor.h"
#include "io/cio_mcp.h"
#include "lib/great_circle.h"
#include "lib/physical_constants.h"
#include "mcp_settings.h"

namespace {

using flight::FlightDeck;

constexpr int kFramesPerMinute = 600;
constexpr double kAltitude = 6000;  // ft
// Where the aircraft is placed: this far before XMD on the course to it, NM.
constexpr double kBeforeXmd = 4.0;
// The tolerances: off the drawn path in a turn and on a straight, NM, and
// how far the published cross-track may differ from the distance measured.
constexpr double kTurnMiss = 0.25, kStraightMiss = 0.1, kPublishedMiss = 0.1;
// Off the path drawn in the same frame, turns and the turn back included, NM.
constexpr double kDrawnNowMiss = 0.1;
// The frames until the course to XMD is captured.
constexpr size_t kCaptured = kFramesPerMinute / 2;

const CSENVOutput& Env() { return *ModuleData<kSlotCSENV>(); }
const CSAPFCCOutput& Fcc() { return *ModuleData<kSlotCSAPFCC1>(); }
const FmcOutputBlock& Fmc() { return *ModuleData<kSlotCSFMFMC>(); }
std::string ActiveWaypoint() {
  return flight::FieldText(Fmc().activeWaypointName, sizeof Fmc().activeWaypointName);
}

double Wrap180(double a) {
  while (a > 180) a -= 360;
  while (a <= -180) a += 360;
  return a;
}
double Wrap360(double a) {
  while (a >= 360) a -= 360;
  while (a < 0) a += 360;
  return a;
}

// A piece of the drawn path: an arc, or a straight from a to b.
struct Drawn {
  bool arc = false;
  double aLat = 0, aLon = 0, bLat = 0, bLon = 0;
  double centreLat = 0, centreLon = 0, radius = 0, from = 0, angle = 0, sign = 1;
};

Drawn Straight(double aLat, double aLon, double bLat, double bLon) {
  Drawn d;
  d.aLat = aLat, d.aLon = aLon, d.bLat = bLat, d.bLon = bLon;
  return d;
}

// The arc that leaves the point on course 1 and turns in the direction
// ('L', 'R') to course 2.
Drawn Arc(double lat, double lon, double course1, double course2, double radius, char letter) {
  Drawn d;
  d.arc = true;
  d.sign = letter == 'L' ? -1 : 1;
  d.aLat = d.centreLat = lat, d.aLon = d.centreLon = lon;
  AVMgcMove(static_cast<float>(Wrap360(course1 + d.sign * 90)), static_cast<float>(radius), &d.centreLat,
            &d.centreLon);
  d.radius = radius;
  d.from = Wrap360(course1 - d.sign * 90);  // bearing from the centre to the start
  d.angle = Wrap360(d.sign * (course2 - course1));
  d.bLat = d.centreLat, d.bLon = d.centreLon;
  AVMgcMove(static_cast<float>(Wrap360(d.from + d.sign * d.angle)), static_cast<float>(radius), &d.bLat,
            &d.bLon);
  return d;
}

double Off(const Drawn& d, double lat, double lon) {
  const double ends =
      std::min(AVMgcDistance(lat, lon, d.aLat, d.aLon), AVMgcDistance(lat, lon, d.bLat, d.bLon));
  if (d.arc) {
    const double turned = Wrap360(d.sign * (AVMgcBearing(d.centreLat, d.centreLon, lat, lon) - d.from));
    if (turned <= d.angle) return std::fabs(AVMgcDistance(d.centreLat, d.centreLon, lat, lon) - d.radius);
    return ends;
  }
  const double course = AVMgcBearing(d.aLat, d.aLon, d.bLat, d.bLon);
  const double from = AVMgcDistance(d.aLat, d.aLon, lat, lon);
  const double angle = (AVMgcBearing(d.aLat, d.aLon, lat, lon) - course) * kDegToRad;
  const double along = from * std::cos(angle);
  if (along >= 0 && along <= AVMgcDistance(d.aLat, d.aLon, d.bLat, d.bLon))
    return std::fabs(from * std::sin(angle));
  return ends;
}

// The drawn path of the active route image: its straights and turns, and
// the fly-by arcs a straight's turn radius asks for where it meets the
// straight before it.
std::vector<Drawn> DrawnPath(std::string* listing) {
  std::vector<Drawn> path;
  std::ostringstream text;
  const auto image = flight::ActiveRouteImage();
  const FmcMapRouteEntry* before = nullptr;
  for (const FmcMapRouteEntry& e : image) {
    text << flight::FieldText(e.fixIdent, sizeof e.fixIdent) << " code " << int{e.pathCode} << " "
         << e.point1Lat << " " << e.point1Lon << " -> " << e.point2Lat << " " << e.point2Lon << " courses "
         << e.course1 << " " << e.course2 << " radius " << e.turnRadius << " "
         << char(e.turnLetter ? e.turnLetter : '-') << "\n";
    const bool points = e.point1Lat != -999.0f && e.point2Lat != -999.0f;
    if (e.pathCode == kPathTurnCode && points && e.turnRadius > 0) {
      path.push_back(
          Arc(e.point1Lat, e.point1Lon, e.course1, e.course2, e.turnRadius, static_cast<char>(e.turnLetter)));
    } else if (e.pathCode == kPathStraight && points) {
      if (before && before->pathCode == kPathStraight && e.turnRadius > 0) {
        // The turn the entry's letter gives, else the shorter.
        const double turn = Wrap180(e.course1 - before->course2);
        const bool given = e.turnLetter == 'L' || e.turnLetter == 'R';
        if (std::fabs(turn) > 1.0)
          path.push_back(Arc(before->point2Lat, before->point2Lon, before->course2, e.course1, e.turnRadius,
                             given      ? static_cast<char>(e.turnLetter)
                             : turn > 0 ? 'R'
                                        : 'L'));
      }
      path.push_back(Straight(e.point1Lat, e.point1Lon, e.point2Lat, e.point2Lon));
    }
    before = &e;
  }
  *listing = text.str();
  return path;
}

// The drawings of the active route image, one a second.
struct Drawing {
  double seconds;
  std::vector<Drawn> path;
};
// A minute's drawings count.
constexpr double kDrawingsKept = 60;

struct Sample {
  double published;
  bool valid;
  std::string active;
  double off;  // NM from the drawings of the last minute
  bool arc;    // nearest an arc of them
  double now;  // NM from the path drawn in this frame
};

// One flight at the speed (kt), flown once; the checks read its record.
class LnavPath : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    deck = new FlightDeck(TARVEN_BUILD_ROOT);
    record.clear();
    worstNow = 0;
    worstNowListing.clear();
    std::string error = flight::StartAligned(*deck);
    if (error.empty()) error = Fly(GetParam());
    ASSERT_TRUE(error.empty()) << error;
  }
  void TearDown() override {
    delete deck;
    deck = nullptr;
  }

  static std::string Fly(double speed) {
    const std::string started = flight::StartEnginesAndReleaseBrakes(*deck);
    if (!started.empty()) return started;
    // Before XMD on the course to it from DA32.
    const auto image = flight::ActiveRouteImage();
    double daLat = 0, daLon = 0, xLat = 0, xLon = 0;
    for (const FmcMapRouteEntry& e : image) {
      const std::string ident = flight::FieldText(e.fixIdent, sizeof e.fixIdent);
      if (ident == "DA32") daLat = e.fixLat, daLon = e.fixLon;
      if (ident == "XMD") xLat = e.fixLat, xLon = e.fixLon;
    }
    if (daLat == 0 || xLat == 0) return "DA32 and XMD are not in the route image";
    double lat = xLat, lon = xLon;
    AVMgcMove(AVMgcBearing(xLat, xLon, daLat, daLon), static_cast<float>(kBeforeXmd), &lat, &lon);
    const double trueCourse = AVMgcBearing(lat, lon, xLat, xLon);
    const double variation = Env().trueHeading - Env().magneticHeading;
    flight::SetAltitude(*deck, static_cast<int>(kAltitude));
    flight::SetSpeed(*deck, static_cast<int>(speed));
    deck->FlightDirectors(true);
    const std::string placed =
        flight::PlaceAircraft(*deck, lat, lon, kAltitude, Wrap360(trueCourse - variation), speed);
    if (!placed.empty()) return placed;
    // Direct to XMD, then the autopilot in LNAV.
    if (!deck->Keys("LEGS XMD 1L EXEC")) return deck->Error();
    if (!deck->FramesUntil([] { return ActiveWaypoint() == "XMD"; }, 50)) return "not direct to XMD";
    deck->Frames(30);  // the route image redrawn
    if (DrawnPath(&listing).empty()) return "no path drawn:\n" + listing;
    deck->AutothrottleArm(true);
    deck->Press(&CioMcpFields::altHldButton);
    deck->Press(&CioMcpFields::lnavButton);
    deck->PressCommand(0);
    deck->Press(&CioMcpFields::speedButton);
    if (!deck->FramesUntil([] { return Fcc().rollMode == kRollLnav; }, 50)) return "LNAV did not engage";
    // Until past SEKOR.
    bool sekor = false;
    std::vector<Drawing> drawings;
    const auto past = [&] {
      std::string text;
      const std::vector<Drawn> now = DrawnPath(&text);
      if (drawings.empty() || deck->Seconds() - drawings.back().seconds >= 1.0)
        drawings.push_back({deck->Seconds(), now});
      Sample s{Fmc().crossTrackError,
               Fmc().crossTrackValid != 0,
               ActiveWaypoint(),
               1e9,
               false,
               OffPath(now, Env().latitude, Env().longitude)};
      for (const Drawing& d : drawings)
        if (deck->Seconds() - d.seconds <= kDrawingsKept) {
          bool arc = false;
          const double off = OffPath(d.path, Env().latitude, Env().longitude, &arc);
          if (off < s.off) s.off = off, s.arc = arc;
        }
      if (record.size() >= kCaptured && s.now > worstNow) worstNow = s.now, worstNowListing = text;
      record.push_back(s);
      if (ActiveWaypoint() == "SEKOR") sekor = true;
      return sekor && ActiveWaypoint() != "SEKOR";
    };
    if (!deck->FramesUntil(past, 20 * kFramesPerMinute)) return "SEKOR not passed in 20 minutes";
    return {};
  }

  static double OffPath(const std::vector<Drawn>& path, double lat, double lon, bool* onArc = nullptr) {
    double best = 1e9;
    for (const Drawn& d : path) {
      const double off = Off(d, lat, lon);
      if (off < best) {
        best = off;
        if (onArc) *onArc = d.arc;
      }
    }
    return best;
  }

  static FlightDeck* deck;
  static std::string listing;
  static std::vector<Sample> record;
  // The path drawn in the frame the aircraft was farthest from it.
  static double worstNow;
  static std::string worstNowListing;
};
FlightDeck* LnavPath::deck = nullptr;
std::string LnavPath::listing;
std::vector<Sample> LnavPath::record;
double LnavPath::worstNow = 0;
std::string LnavPath::worstNowListing;

// The aircraft stays on the drawn path: within 0.25 NM in a turn, 0.1 NM on
// a straight once a turn has rolled out (half a minute after it), from the
// capture of the course to XMD to SEKOR. The cross-track the FMC publishes
// is the distance from the drawn path, turns included, at every frame.
TEST_P(LnavPath, TheAircraftFliesTheDrawnPathAndThePublishedCrossTrackIsMeasuredFromIt) {
  double worstTurn = 0, worstStraight = 0, worstPublished = 0;
  size_t atTurn = 0, atStraight = 0, atPublished = 0;
  int sinceArc = 1000000;
  const size_t captured = kCaptured;
  ASSERT_GT(record.size(), captured);
  for (size_t k = 0; k < record.size(); ++k) {
    const Sample& s = record[k];
    if (s.valid && std::fabs(std::fabs(s.published) - s.off) > worstPublished)
      worstPublished = std::fabs(std::fabs(s.published) - s.off), atPublished = k;
    sinceArc = s.arc ? 0 : sinceArc + 1;
    if (k < captured) continue;
    if (s.arc || sinceArc < kFramesPerMinute / 2) {
      if (s.off > worstTurn) worstTurn = s.off, atTurn = k;
    } else if (s.off > worstStraight) {
      worstStraight = s.off, atStraight = k;
    }
  }
  EXPECT_LT(worstTurn, kTurnMiss) << "at " << atTurn / 10 << " s to " << record[atTurn].active << "\n"
                                  << listing;
  EXPECT_LT(worstStraight, kStraightMiss)
      << "at " << atStraight / 10 << " s to " << record[atStraight].active << "\n"
      << listing;
  EXPECT_LT(worstPublished, kPublishedMiss)
      << "at " << atPublished / 10 << " s to " << record[atPublished].active << ": published "
      << record[atPublished].published << " NM, off the drawn path " << record[atPublished].off;
}

// The path drawn at each moment is the one flown: the aircraft is within
// 0.1 NM of the route image of that very frame, from the capture of the
// course to XMD through TABIR's turn back to SEKOR, and the turn back stays
// drawn while it is flown, RISAN's intercept heading included once RISAN is
// passed.
class LnavPathNow : public LnavPath {};
TEST_P(LnavPathNow, TheAircraftFliesThePathDrawnAtThatMoment) {
  double worst = 0;
  size_t at = 0;
  ASSERT_GT(record.size(), kCaptured);
  for (size_t k = kCaptured; k < record.size(); ++k)
    if (record[k].now > worst) worst = record[k].now, at = k;
  EXPECT_LT(worst, kDrawnNowMiss) << "at " << at / 10.0 << " s to " << record[at].active
                                  << ", the path drawn then:\n"
                                  << worstNowListing;
}

const auto kSpeedName = [](const auto& p) { return std::to_string(static_cast<int>(p.param)) + "kt"; };
INSTANTIATE_TEST_SUITE_P(Speeds, LnavPath, ::testing::Values(210.0, 240.0), kSpeedName);
INSTANTIATE_TEST_SUITE_P(Speeds, LnavPathNow, ::testing::Values(210.0, 240.0), kSpeedName);

}  // namespace
