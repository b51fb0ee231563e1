#pragma once
// A flight-plan manager with its four plans, against the sample navigation
// database, and the checks every plan must pass after any operation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fms/cfplmgr.h"
#include "ndb/finders.h"
#include "ndb/loader.h"
#include "ndb/store.h"
#include "plan_invariants.h"
#include "support/source_paths.h"

class PlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(NDBload(SampleNdbFolder()), 1);
    mgr->InitTerm(1, 0.1, set.get());
    mgr->Init(kFplPoolLegs, kFplPlanCount);
    for (FlightPlan& p : set->plans) mgr->InitPlanRecord(&p);
  }
  void TearDown() override { NDBload(nullptr); }

  FlightPlan* Plan(int k) { return &set->plans[k]; }

  // A database fix as a leg's fix reference.
  static Ref32<NdbRecord> Fix(const void* record) {
    return Ref32<NdbRecord>{NdbDatabase.arena.OffsetOf(record)};
  }
  static const NdbRecord* Waypoint(const char* ident) {
    return reinterpret_cast<const NdbRecord*>(NDBfindWaypoint(ident, nullptr));
  }
  static const NdbAirport* Airport(const char* ident) { return NDBfindAirport(ident, nullptr); }

  // Adds a direct leg to fix before the plan's end marker.
  FlightPlanLeg* AddFix(FlightPlan* plan, const NdbRecord* fix, char kind = kNdbWaypoint,
                        float distance = -1) {
    FlightPlanLeg* leg = mgr->InsertLegBefore(mgr->FindEndLeg(plan));
    if (!leg) return nullptr;
    leg->kind = kLegDirect;
    leg->fixKind = kind;
    leg->fix = mgr->FixRef(fix);
    leg->distance = distance;
    plan->legCountCache = mgr->CountLegs(plan);
    plan->lineCountCache = mgr->CountRouteLines(plan);
    return leg;
  }

  // A plan from origin through the waypoints to destination (destination
  // also as the last leg), counts kept.
  void BuildRoute(FlightPlan* plan, const char* origin, const std::vector<std::string>& fixes,
                  const char* destination) {
    plan->origin = Ref32<NdbAirport>{NdbDatabase.arena.OffsetOf(Airport(origin))};
    plan->destination = Ref32<NdbAirport>{NdbDatabase.arena.OffsetOf(Airport(destination))};
    FlightPlanLeg* head = mgr->Head(plan);
    head->fixKind = kNdbAirport;
    head->fix = Fix(Airport(origin));
    for (const std::string& f : fixes) ASSERT_NE(AddFix(plan, Waypoint(f.c_str())), nullptr) << f;
    ASSERT_NE(AddFix(plan, reinterpret_cast<const NdbRecord*>(Airport(destination)), kNdbAirport), nullptr);
  }

  // The fix identifiers of a plan from its head, end marker as "END".
  std::vector<std::string> Idents(const FlightPlan* plan) const {
    std::vector<std::string> out;
    size_t n = 0;
    for (const FlightPlanLeg* l = mgr->Head(plan); l && n < 400; l = mgr->Next(l), ++n) {
      const NdbRecord* f = mgr->FixOf(l);
      out.push_back(l->kind == kLegEnd ? "END" : l->kind == kLegGap ? "GAP" : f ? f->ident : "?");
    }
    return out;
  }

  // Links both ways, one head first, one end marker last, no free slot in a
  // list, counts kept, and the pool's used slots exactly the legs of the
  // four plans.
  void ExpectSound() const { EXPECT_EQ(PlanFaults(*mgr, *set), std::vector<std::string>{}); }

  std::unique_ptr<FlightPlanSet> set = std::make_unique<FlightPlanSet>();
  std::unique_ptr<CFPLMGR> mgr = std::make_unique<CFPLMGR>();
};
