// Flies a sample route with LNAV in a small kinematic loop: lateral guidance
// steers, the aircraft model turns at the commanded rate, and the position
// moves along the track at the ground speed. Checks that the airplane keeps
// within 0.1 NM of the straight legs and within each turn's anticipation
// in the turns, and draws the ground track over the route into a PNG.
//   lnav_loop <navigation database folder> <output PNG>
// Exit status 0 when the track keeps its bounds.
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
  NDBload(nullptr);
  const bool reachedEnd = lnav.activeLeg == nullptr || Distance(track.back(), fixes.back()) < 3.0f;
  if (!reachedEnd) std::printf("lnav_loop: the route was not flown to its end\n");
  return faults == 0 && saved && reachedEnd ? 0 : 1;
}
