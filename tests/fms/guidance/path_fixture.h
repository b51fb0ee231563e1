#pragma once
// Path construction over the flight-plan manager and the sample database,
// with fixes, navaids and procedure legs of the tests' own placed in the
// navigation store, routes laid leg by leg, and the checks every built path
// must pass.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_math.h"
#include "ndb/store.h"
#include "ndb/store_builder.h"
#include "plan_fixture.h"

// A procedure leg as a test describes it.
struct ProcSpec {
  uint8_t code = 0;
  const NdbRecord* fix = nullptr;
  const NdbRecord* navaid = nullptr;
  float course = 0;    // deg magnetic
  float distance = 0;  // NM (negative: minutes)
  float radial = 0;    // deg magnetic
  float rho = 0;       // NM, distance from the navaid, the radius of an arc
  char turn = '_';
  const char* flags = "____";
  float altitude = 0;     // ft
  bool floating = false;  // the leg ends at a point of its own, not at the fix
};

class PathTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    seq.Init(1, 0.1, mgr.get());
    // In the air far from everything, no speed: turns at the slowest speed.
    seq.in.onGround = 0;
    seq.in.latitude = 10.0;
    seq.in.longitude = 10.0;
    seq.in.altitude = 10000.0f;
    seq.in.optionLevel = 90;
  }

  // A waypoint (or, with kind 'D', a navaid) of the test's own at a position.
  const NdbRecord* At(const char* ident, float lat, float lon, char kind = kNdbWaypoint) {
    if (kind == kNdbVhf) {
      NdbArena::Block<NdbVhf> b = NdbDatabase.arena.Allocate<NdbVhf>(1);
      *b.ptr = NdbMakeVhf(ident, "LS", lat, lon, 112.0f);
      return reinterpret_cast<const NdbRecord*>(b.ptr);
    }
    NdbArena::Block<NdbWaypoint> b = NdbDatabase.arena.Allocate<NdbWaypoint>(1);
    *b.ptr = NdbMakeWaypoint(ident, "LS", lat, lon);
    return reinterpret_cast<const NdbRecord*>(b.ptr);
  }
  // The point `distance` NM from `from` on the course.
  static path_math::Point From(const NdbRecord* from, float course, float distance) {
    return path_math::Moved(path_math::PositionOf(from), course, distance);
  }
  const NdbRecord* AtFrom(const char* ident, const NdbRecord* from, float course, float distance,
                          char kind = kNdbWaypoint) {
    const path_math::Point p = From(from, course, distance);
    return At(ident, p.lat, p.lon, kind);
  }
  // A floating fix of the route ('$').
  const NdbRecord* Floating() {
    PilotWaypoint* w = mgr->AllocPilotWaypoint('$');
    if (!w) return nullptr;
    w->latitude = w->longitude = kFplNone999;
    TextCopy(w->ident, "(FLT)");
    return reinterpret_cast<const NdbRecord*>(w);
  }
  const NdbProcLeg* Proc(const ProcSpec& s) {
    NdbArena::Block<NdbProcLeg> b = NdbDatabase.arena.Allocate<NdbProcLeg>(1);
    NdbProcLeg& q = *b.ptr;
    q.pathCode = s.code;
    q.fix = Ref32<NdbRecord>{s.fix ? NdbDatabase.arena.OffsetOf(s.fix) : 0};
    q.navaid = Ref32<NdbRecord>{s.navaid ? NdbDatabase.arena.OffsetOf(s.navaid) : 0};
    q.course = s.course;
    q.distance = s.distance;
    q.navaidValue1 = s.radial;
    q.navaidValue2 = s.rho;
    q.turn = s.turn;
    for (int i = 0; i < 4; ++i) q.flags[i] = s.flags[i];
    q.altitude1 = s.altitude;
    q.approachValue = kNdbNoValue;
    return b.ptr;
  }

  // The plan's head at a fix.
  FlightPlanLeg* Head(FlightPlan* plan, const NdbRecord* fix, char kind = kNdbWaypoint, uint8_t type = 20) {
    FlightPlanLeg* head = mgr->Head(plan);
    head->fix = fix ? mgr->FixRef(fix) : Ref32<NdbRecord>{};
    head->fixKind = kind;
    head->pathType = type;
    return head;
  }
  // A direct leg to the fix before the end marker.
  FlightPlanLeg* Direct(FlightPlan* plan, const NdbRecord* fix, uint8_t type = 0, char kind = kNdbWaypoint) {
    FlightPlanLeg* leg = AddFix(plan, fix, kind);
    if (leg) leg->pathType = type;
    return leg;
  }
  // A procedure leg (at its fix or a floating point) before the end marker.
  FlightPlanLeg* Procedure(FlightPlan* plan, const ProcSpec& s, uint8_t via = kViaApproach,
                           const void* viaRecord = nullptr) {
    const bool own = s.fix && !s.floating;
    const NdbRecord* fix = own ? s.fix : Floating();
    FlightPlanLeg* leg = AddFix(plan, fix, own ? static_cast<char>(kNdbWaypoint) : '$');
    if (!leg) return nullptr;
    leg->kind = kLegSegment;
    leg->viaKind = via;
    leg->via = CFPLMGR::ViaRef(viaRecord);
    leg->procLeg = Ref32<NdbProcLeg>{NdbDatabase.arena.OffsetOf(Proc(s))};
    if (s.altitude > 0) {
      leg->altState = 1;
      leg->altitude = s.altitude;
    }
    if (s.code == 9) {
      leg->holdValue = s.distance;
      leg->turnBlock[1] = s.course;
      leg->turnLetter = static_cast<uint8_t>(s.turn);
    }
    return leg;
  }
  FlightPlanLeg* Gap(FlightPlan* plan) {
    FlightPlanLeg* leg = mgr->InsertLegBefore(mgr->FindEndLeg(plan));
    if (leg) leg->kind = kLegGap;
    mgr->Recount(plan);
    return leg;
  }

  // A predicted speed at sea level: the leg's turns at that true airspeed.
  static void Speed(FlightPlanLeg* leg, float kt) {
    leg->speedState = 2;
    leg->speed = kt;
    leg->altState = 2;
    leg->altitude = 0.0f;
  }
  // The turn radius of path construction at a true airspeed, NM.
  static float Radius(float tas) { return AVMturnRadius(27.5f, tas); }
  static float Dist(path_math::Point a, path_math::Point b) { return path_math::Distance(a, b); }

  CFMSEQ seq;
};

// Every fault of a built plan's paths, as text: values that are not
// numbers, radii that are neither positive nor none, lengths below 0 other
// than none, fix-terminated legs that end off their fix, and legs that
// start off the end of the leg before them by more than its anticipation
// and the turn between them.
std::vector<std::string> PathFaults(const CFPLMGR& mgr, const FlightPlan* plan);
// The path of every leg, a line each, for a failure's message.
std::string DumpPath(const CFPLMGR& mgr, const FlightPlan* plan);
