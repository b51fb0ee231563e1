// Flies a sample route with LNAV in a small kinematic loop: lateral guidance
// steers, the aircraft model turns at the commanded rate, and the position
// moves along the track at the ground speed. Checks that the airplane keeps
// within 0.1 NM of the straight legs and within each turn's anticipation
// in the turns, and draws the ground track over the route into a PNG.
// Then flies a right-hand hold from four arrival courses, one for each
// entry, arms the exit after some laps and checks that the track keeps
// within the hold's protected area and leaves the hold for the next fix;
// the same four entries into a hold of one circuit must leave it at the
// fix after one outbound leg of the pattern, unarmed. The eight tracks go
// into a second PNG.
//   lnav_loop <navigation database folder> <output PNG> [<holds PNG>]
// Exit status 0 when the tracks keep their bounds.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "fms/cfplmgr.h"
#include "fms/guidance/cfmlnav.h"
#include "fms/guidance/cfmpath.h"
#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_math.h"
#include "fms/guidance/steering_constants.h"
#include "ndb/loader.h"
#include "ndb/store.h"
#include "ndb/store_builder.h"
#include "sim/csaero.h"
#include "support/executive_harness.h"

using namespace path_math;

namespace {

constexpr double kDt = 0.1;             // s
constexpr float kSpeed = 250.0f;        // kt
constexpr float kStraightBound = 0.1f;  // NM
constexpr float kHoldSpeed = 220.0f;    // kt

struct Fix {
  const char* ident;
  float course;    // deg from the fix before
  float distance;  // NM
};
// A departure, an en-route part and an approach: turns of 20 to 110 degrees.
constexpr Fix kRoute[] = {{"DEP01", 0, 0},    {"SID01", 20, 12},  {"SID02", 110, 15},
                          {"ENR01", 70, 25},  {"ENR02", 160, 25}, {"STAR1", 200, 20},
                          {"APP01", 290, 15}, {"FAF01", 250, 12}, {"RWY01", 250, 8}};
constexpr int kFixes = sizeof kRoute / sizeof kRoute[0];

const NdbRecord* At(const char* ident, Point p) {
  NdbArena::Block<NdbWaypoint> b = NdbDatabase.arena.Allocate<NdbWaypoint>(1);
  *b.ptr = NdbMakeWaypoint(ident, "LS", p.lat, p.lon);
  return reinterpret_cast<const NdbRecord*>(b.ptr);
}

// Distance from p to the segment a-b (on the flat earth of a small area), NM.
float SegmentDistance(Point p, Point a, Point b) {
  const double k = std::cos(a.lat * kRad);
  const double bx = (b.lon - a.lon) * k * 60, by = (b.lat - a.lat) * 60;
  const double px = (p.lon - a.lon) * k * 60, py = (p.lat - a.lat) * 60;
  const double len2 = bx * bx + by * by;
  double t = len2 > 0 ? (px * bx + py * by) / len2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return static_cast<float>(std::hypot(px - t * bx, py - t * by));
}

// --- holds ---

struct HoldRun {
  const char* name = "";
  float arrival = 0;   // deg true, the course of the leg into the hold fix
  uint8_t sector = 0;  // the entry it should fly
  uint8_t type = 8;    // 8 until the exit is armed, 7 one circuit
  // Results.
  std::vector<Point> track;
  Point fix, next;
  float radius = 0, length = 0;  // NM
  uint8_t flownSector = 0;
  int laps = 0, outboundLegs = 0;
  float leftFrom = -1;  // NM from the fix where the hold was left
  bool entryDone = false, left = false, reachedNext = false;
  float worstOutside = 0;  // NM beyond the protected area
};

// The hold's frame: along the inbound course (positive beyond the fix) and
// across it (positive to the holding side, east here), NM.
void HoldFrame(Point fix, Point p, float* along, float* across) {
  const double k = std::cos(fix.lat * kRad);
  *across = static_cast<float>((p.lon - fix.lon) * k * 60.0);
  *along = static_cast<float>((p.lat - fix.lat) * 60.0);
}

// How far a point lies outside the protected area: the racetrack widened
// by a turn diameter and 2 NM on every side, NM (0 inside).
float OutsideArea(const HoldRun& h, Point p) {
  float u = 0, v = 0;
  HoldFrame(h.fix, p, &u, &v);
  const float m = 2.0f * h.radius + 2.0f;
  const float uLo = -(h.length + h.radius) - m, uHi = h.radius + m;
  const float vLo = -m, vHi = 2.0f * h.radius + m;
  const float du = u < uLo ? uLo - u : u > uHi ? u - uHi : 0.0f;
  const float dv = v < vLo ? vLo - v : v > vHi ? v - vHi : 0.0f;
  return std::fmax(du, dv);
}

// A to the hold fix B on the arrival course, a right-hand hold at B with
// its inbound course 360 and one-minute legs, then C 30 NM east.
void FlyHold(HoldRun& h) {
  auto set = std::make_unique<FlightPlanSet>();
  auto mgr = std::make_unique<CFPLMGR>();
  mgr->InitTerm(1, kDt, set.get());
  mgr->Init(kFplPoolLegs, kFplPlanCount);
  for (FlightPlan& p : set->plans) mgr->InitPlanRecord(&p);
  FlightPlan* plan = &set->plans[0];
  plan->status = 1;
  const Point b{47.0f, 8.0f};
  const Point a = Moved(b, h.arrival + 180.0f, 25.0f);
  const Point c = Moved(b, 90.0f, 30.0f);
  h.fix = b;
  h.next = c;
  FlightPlanLeg* head = mgr->Head(plan);
  head->fix = mgr->FixRef(At("HLDA", a));
  head->fixKind = kNdbWaypoint;
  head->pathType = 20;
  auto add = [&](const char* ident, Point p, uint8_t type) {
    FlightPlanLeg* leg = mgr->InsertLegBefore(mgr->FindEndLeg(plan));
    leg->fix = mgr->FixRef(At(ident, p));
    leg->fixKind = kNdbWaypoint;
    leg->kind = kLegDirect;
    leg->pathType = type;
    leg->speedState = leg->altState = 2;
    leg->speed = kHoldSpeed;
    leg->altitude = 0;
    return leg;
  };
  add("HLDB", b, 0);
  FlightPlanLeg* hold = add("HLDB", b, 8);
  hold->magneticCourse = 0.0f;
  hold->turnDirection = 'R';
  hold->holdValue = -1.0f;
  add("HLDC", c, 0);
  mgr->Recount(plan);
  CFMSEQ seq;
  seq.Init(1, kDt, mgr.get());
  seq.in.onGround = 0;
  seq.in.latitude = a.lat;
  seq.in.longitude = a.lon;
  seq.in.altitude = 3000.0f;
  seq.BuildRoute(plan);
  hold->trueCourseIn = hold->trueCourseOut = 0.0f;
  // A procedure's one-circuit hold is built as the pilot's hold is.
  hold->pathType = h.type;
  h.radius = AVMturnRadius(
      25.0f, std::fmax(hold->turnBlock[3] > 0 ? static_cast<float>(hold->turnBlock[3]) : kHoldSpeed, 180.0f));

  CFMPATH path;
  CFMLNAV lnav;
  path.Init(1, mgr.get());
  lnav.Init(1, mgr.get(), &path);
  lnav.in.routes[0] = plan;
  lnav.in.heightAboveGround = lnav.in.altitude = 3000.0f;
  lnav.in.frameTime = static_cast<float>(kDt);
  lnav.in.bankLimit = 25.0f;

  CSAERO aero("CSAERO@lnav_hold");
  aero.dt = kDt;
  aero.output.trueAirspeed = kHoldSpeed;
  aero.output.groundSpeed = kHoldSpeed;
  aero.output.trueHeading = h.arrival;
  double lat = a.lat, lon = a.lon;
  double holdTime = 0;
  uint8_t lastState = 0;
  for (int frame = 0; frame < 60 * 60 * 10; ++frame) {
    CFMLNAV::Inputs& in = lnav.in;
    in.latitude = lat;
    in.longitude = lon;
    in.trueHeading = in.trueTrack = static_cast<float>(aero.output.trueHeading);
    in.groundSpeed = in.trueAirspeed = kHoldSpeed;
    in.armedLateralMode = frame == 0 ? kLnavModeCode : 0;
    in.engagedLateralMode = frame == 0 ? 0 : kLnavModeCode;
    in.currentLateralCommand = static_cast<float>(aero.in.commandedTurnRate);
    const bool holding = lnav.activeLeg == hold;
    // The exit is armed after three laps.
    in.holdExitArmed = h.type == 8 && holding && h.laps >= 3;
    lnav.Update();
    if (frame > 0 && !path.engaged) break;
    aero.in.commandedTurnRate = lnav.out.lnavSteeringCommand;
    aero.UpdateLateral();
    AVMgcMove(static_cast<float>(aero.output.trueHeading), static_cast<float>(kHoldSpeed * kDt / 3600.0),
              &lat, &lon);
    const Point here{static_cast<float>(lat), static_cast<float>(lon)};
    h.track.push_back(here);
    if (lnav.activeLeg == hold) {
      holdTime += kDt;
      if (holdTime <= kDt) h.flownSector = path.holdEntrySector;
      h.length = path.holdLegDistance;
      const bool pattern = h.entryDone;  // the entry was flown before this frame
      if (path.holdEntryDone) h.entryDone = true;
      // A lap: the fix passed inbound (inbound state to outbound).
      if (pattern && lastState == 1 && path.holdState == 2) ++h.laps;
      // The end of an outbound leg of the pattern (outbound state to inbound).
      if (pattern && lastState == 2 && path.holdState == 1) ++h.outboundLegs;
      lastState = path.holdState;
      h.worstOutside = std::fmax(h.worstOutside, OutsideArea(h, here));
    } else if (holdTime > 0) {
      if (!h.left) h.leftFrom = Distance(here, b);
      h.left = true;
      if (Distance(here, c) < 3.0f) {
        h.reachedNext = true;
        break;
      }
    }
  }
}

// Panels left to right, top to bottom in the order of the runs: the
// armed-exit holds above, the one-circuit holds below.
bool DrawHolds(const std::vector<HoldRun>& runs, const char* file) {
  const int panel = 600;
  QImage image(4 * panel, 2 * panel, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  for (size_t i = 0; i < runs.size() && i < 8; ++i) {
    const HoldRun& h = runs[i];
    const double ox = (i % 4) * panel, oy = (i / 4) * panel;
    const double scale = panel / 30.0;  // 30 NM across a panel
    painter.setClipRect(QRectF(ox, oy, panel, panel));
    painter.setPen(QPen(QColor(220, 220, 220), 1));
    painter.drawRect(QRectF(ox, oy, panel - 1, panel - 1));
    auto xy = [&](Point p) {
      float u = 0, v = 0;
      HoldFrame(h.fix, p, &u, &v);
      return QPointF(ox + panel * 0.4 + v * scale, oy + panel * 0.3 - u * scale);
    };
    auto uv = [&](float u, float v) {
      return QPointF(ox + panel * 0.4 + v * scale, oy + panel * 0.3 - u * scale);
    };
    // The protected area and the racetrack.
    const float m = 2.0f * h.radius + 2.0f;
    painter.setPen(QPen(QColor(60, 60, 220), 1.5));
    painter.drawRect(QRectF(uv(h.radius + m, -m), uv(-(h.length + h.radius) - m, 2.0f * h.radius + m)));
    painter.setPen(QPen(QColor(150, 150, 150), 3));
    painter.drawLine(uv(0, 0), uv(-h.length, 0));
    painter.drawLine(uv(0, 2 * h.radius), uv(-h.length, 2 * h.radius));
    painter.drawArc(QRectF(uv(h.radius, 0), uv(-h.radius, 2 * h.radius)), 0, 180 * 16);
    painter.drawArc(QRectF(uv(-h.length + h.radius, 0), uv(-h.length - h.radius, 2 * h.radius)), 180 * 16,
                    180 * 16);
    painter.setPen(QPen(QColor(200, 0, 0), 1.2));
    for (size_t k = 1; k < h.track.size(); ++k) painter.drawLine(xy(h.track[k - 1]), xy(h.track[k]));
  }
  painter.end();
  return image.save(file, "PNG");
}

// Flies the four entries into a hold left on an armed exit and into a hold
// of one circuit; true when every one keeps its bounds.
bool FlyHolds(const char* file) {
  const struct {
    const char* name;
    float arrival;
    uint8_t sector;
  } entries[] = {{"direct along the inbound course", 0.0f, 1},
                 {"direct from the non-holding side", 60.0f, 2},
                 {"parallel", 220.0f, 3},
                 {"teardrop", 150.0f, 4}};
  std::vector<HoldRun> runs(8);
  for (size_t i = 0; i < runs.size(); ++i) {
    runs[i].name = entries[i % 4].name;
    runs[i].arrival = entries[i % 4].arrival;
    runs[i].sector = entries[i % 4].sector;
    runs[i].type = i < 4 ? 8 : 7;
  }
  bool good = true;
  for (HoldRun& h : runs) {
    FlyHold(h);
    // Armed after three laps, or left at the fix after one outbound leg
    // of the pattern when the hold is of one circuit.
    const bool exitGood =
        h.type == 8 ? h.laps >= 3 : h.outboundLegs == 1 && h.leftFrom >= 0 && h.leftFrom < 2.5f;
    const bool ok = h.flownSector == h.sector && h.entryDone && exitGood && h.worstOutside == 0.0f &&
                    h.left && h.reachedNext;
    std::printf(
        "lnav_loop: %s hold, %s: entry %d (%d wanted), %d laps, %d outbound legs, left %.2f NM from the fix, "
        "%.3f NM outside the area, %s\n",
        h.type == 8 ? "armed-exit" : "one-circuit", h.name, h.flownSector, h.sector, h.laps, h.outboundLegs,
        h.leftFrom, h.worstOutside,
        h.reachedNext ? "left for the next fix"
        : h.left      ? "left, next fix not reached"
                      : "not left");
    good = good && ok;
  }
  const bool saved = DrawHolds(runs, file);
  std::printf("lnav_loop: %s %s\n", saved ? "wrote" : "could not write", file);
  return good && saved;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: lnav_loop <navigation database folder> <output PNG>\n");
    return 2;
  }
  if (NDBload(argv[1]) != 1) {
    std::fprintf(stderr, "lnav_loop: cannot load the navigation database in %s\n", argv[1]);
    return 2;
  }
  auto set = std::make_unique<FlightPlanSet>();
  auto mgr = std::make_unique<CFPLMGR>();
  mgr->InitTerm(1, kDt, set.get());
  mgr->Init(kFplPoolLegs, kFplPlanCount);
  for (FlightPlan& p : set->plans) mgr->InitPlanRecord(&p);
  FlightPlan* plan = &set->plans[0];
  plan->status = 1;

  std::vector<Point> fixes;
  Point p{47.0f, 8.0f};
  for (int i = 0; i < kFixes; ++i) {
    if (i > 0) p = Moved(p, kRoute[i].course, kRoute[i].distance);
    fixes.push_back(p);
    const NdbRecord* fix = At(kRoute[i].ident, p);
    FlightPlanLeg* leg = i == 0 ? mgr->Head(plan) : mgr->InsertLegBefore(mgr->FindEndLeg(plan));
    leg->fix = mgr->FixRef(fix);
    leg->fixKind = kNdbWaypoint;
    if (i == 0) {
      leg->pathType = 20;
    } else {
      leg->kind = kLegDirect;
      leg->speedState = leg->altState = 2;
      leg->speed = kSpeed;
      leg->altitude = 0;
    }
  }
  mgr->Recount(plan);
  CFMSEQ seq;
  seq.Init(1, kDt, mgr.get());
  seq.in.onGround = 0;
  seq.in.latitude = fixes[0].lat;
  seq.in.longitude = fixes[0].lon;
  seq.in.altitude = 3000.0f;
  seq.BuildRoute(plan);
  // The anticipation before each fix, NM.
  std::vector<float> anticipation(kFixes, 0.0f);
  {
    int i = 1;
    for (const FlightPlanLeg* l = mgr->Next(mgr->Head(plan)); l && l->kind != kLegEnd && i < kFixes;
         l = mgr->Next(l), ++i)
      anticipation[i] = HasLength(l->pathValue3) ? l->pathValue3 : 0.0f;
  }

  CFMPATH path;
  CFMLNAV lnav;
  path.Init(1, mgr.get());
  lnav.Init(1, mgr.get(), &path);
  lnav.in.routes[0] = plan;
  lnav.in.heightAboveGround = lnav.in.altitude = 3000.0f;
  lnav.in.frameTime = static_cast<float>(kDt);
  lnav.in.bankLimit = 25.0f;

  ExecutiveHarness harness;  // the registry the aircraft model joins
  CSAERO aero("CSAERO@lnav_loop");
  aero.dt = kDt;
  aero.output.trueAirspeed = kSpeed;
  aero.output.groundSpeed = kSpeed;
  aero.output.trueHeading = kRoute[1].course + 15.0;  // off the first course, so LNAV captures
  double lat = fixes[0].lat, lon = fixes[0].lon;
  AVMgcMove(270.0f, 1.0f, &lat, &lon);

  std::vector<Point> track;
  float worstStraight = 0, worstTurn = 0;
  int faults = 0;
  for (int frame = 0; frame < 200000; ++frame) {
    CFMLNAV::Inputs& in = lnav.in;
    in.latitude = lat;
    in.longitude = lon;
    in.trueHeading = static_cast<float>(aero.output.trueHeading);
    in.trueTrack = static_cast<float>(aero.output.trueHeading);
    in.groundSpeed = in.trueAirspeed = kSpeed;
    in.armedLateralMode = frame == 0 ? kLnavModeCode : 0;
    in.engagedLateralMode = frame == 0 ? 0 : kLnavModeCode;
    in.currentLateralCommand = static_cast<float>(aero.in.commandedTurnRate);
    lnav.Update();
    if (frame > 0 && !path.engaged) break;
    aero.in.commandedTurnRate = lnav.out.lnavSteeringCommand;
    aero.UpdateLateral();
    AVMgcMove(static_cast<float>(aero.output.trueHeading), static_cast<float>(kSpeed * kDt / 3600.0), &lat,
              &lon);
    const Point here{static_cast<float>(lat), static_cast<float>(lon)};
    track.push_back(here);

    // Bounds once captured (after the first 5 minutes' climb-out capture).
    if (frame * kDt < 300.0) continue;
    float nearest = 1e9f;
    int seg = 0;
    for (int i = 1; i < kFixes; ++i) {
      const float d = SegmentDistance(here, fixes[i - 1], fixes[i]);
      if (d < nearest) nearest = d, seg = i;
    }
    float toFix = 1e9f;
    int fixIndex = 0;
    for (int i = 1; i < kFixes - 1; ++i) {
      const float d = Distance(here, fixes[i]);
      if (d < toFix) toFix = d, fixIndex = i;
    }
    const float turnZone = 2.0f * anticipation[fixIndex] + 2.0f;
    if (toFix > turnZone) {
      if (nearest > worstStraight) worstStraight = nearest;
      if (nearest > kStraightBound) ++faults;
    } else {
      if (nearest > worstTurn) worstTurn = nearest;
      if (nearest > anticipation[fixIndex] + kStraightBound) ++faults;
    }
    (void)seg;
  }

  // The picture: route in grey, ground track in red.
  float minLat = 90, maxLat = -90, minLon = 180, maxLon = -180;
  for (const std::vector<Point>* v : {&fixes, &track})
    for (const Point& q : *v) {
      minLat = std::fmin(minLat, q.lat), maxLat = std::fmax(maxLat, q.lat);
      minLon = std::fmin(minLon, q.lon), maxLon = std::fmax(maxLon, q.lon);
    }
  const int size = 1200;
  const double k = std::cos((minLat + maxLat) / 2 * kRad);
  const double span = std::fmax(maxLat - minLat, (maxLon - minLon) * k) * 1.1 + 1e-6;
  auto xy = [&](Point q) {
    return QPointF(30 + (q.lon - minLon) * k / span * (size - 60),
                   size - 30 - (q.lat - minLat) / span * (size - 60));
  };
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 150, 150), 3));
    for (int i = 1; i < kFixes; ++i) painter.drawLine(xy(fixes[i - 1]), xy(fixes[i]));
    painter.setPen(QPen(QColor(200, 0, 0), 1.5));
    for (size_t i = 1; i < track.size(); ++i) painter.drawLine(xy(track[i - 1]), xy(track[i]));
  }
  const bool saved = image.save(argv[2], "PNG");
  std::printf("lnav_loop: %zu frames, worst %.3f NM on straight legs, %.3f NM in turns, %d faults; %s %s\n",
              track.size(), worstStraight, worstTurn, faults, saved ? "wrote" : "could not write", argv[2]);
  const bool holdsGood = argc < 4 || FlyHolds(argv[3]);
  NDBload(nullptr);
  const bool reachedEnd = lnav.activeLeg == nullptr || Distance(track.back(), fixes.back()) < 3.0f;
  if (!reachedEnd) std::printf("lnav_loop: the route was not flown to its end\n");
  return faults == 0 && saved && reachedEnd && holdsGood ? 0 : 1;
}
