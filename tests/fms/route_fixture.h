#pragma once
// Route editing against the sample database: a CROUTEEDIT on plan 1 with a
// stand-in for the CDU pages' identifier lookup, the variation grid loaded,
// and ways to name fixes, airways and transitions of the sample.
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "fms/route_edit.h"
#include "ndb/magvar.h"
#include "plan_fixture.h"
#include "support/message_capture.h"

// What the CDU pages would answer: every record of the identifier among the
// pilot waypoints and the database kinds a route names.
class LookupServices : public RouteEditServices {
 public:
  explicit LookupServices(CFPLMGR& m) : mgr(m) {}
  bool NoteDeparture(const NdbAirport*, const NdbProcedure* p) override {
    notes.push_back(std::string("D ") + std::string(TextView(p->name)));
    return true;
  }
  bool NoteArrival(const NdbAirport*, const NdbProcedure* p) override {
    notes.push_back(std::string("A ") + std::string(TextView(p->name)));
    return true;
  }
  int IdentCandidates(const char* ident, char kind, IdentCandidate* out, size_t max) override {
    int n = 0;
    auto add = [&](const void* r, char k) {
      if (r && (kind == 0 || kind == k) && static_cast<size_t>(n) < max)
        out[n++] = IdentCandidate{static_cast<const NdbRecord*>(r), k};
    };
    if (PilotWaypoint* w = mgr.FindPilotWaypoint(0, ident)) add(w, static_cast<char>(w->kind));
    add(NDBfindWaypoint(ident, nullptr), kNdbWaypoint);
    add(NDBfindVhf(ident, nullptr), kNdbVhf);
    add(NDBfindAdf(ident, nullptr), kNdbAdf);
    add(NDBfindAirport(ident, nullptr), kNdbAirport);
    return n;
  }
  CFPLMGR& mgr;
  std::vector<std::string> notes;
};

class RouteTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    NDBloadMagVar("magvar.dat");
    context.editedPlan = 1;
  }

  // A database fix by kind letter and identifier.
  static const NdbRecord* Rec(char kind, const char* ident) {
    switch (kind) {
      case kNdbWaypoint:
        return reinterpret_cast<const NdbRecord*>(NDBfindWaypoint(ident, nullptr));
      case kNdbVhf:
        return reinterpret_cast<const NdbRecord*>(NDBfindVhf(ident, nullptr));
      case kNdbAdf:
        return reinterpret_cast<const NdbRecord*>(NDBfindAdf(ident, nullptr));
      case kNdbAirport:
        return reinterpret_cast<const NdbRecord*>(NDBfindAirport(ident, nullptr));
      default:
        return nullptr;
    }
  }
  static const NdbRecord* Runway(const char* name, const char* airport) {
    return reinterpret_cast<const NdbRecord*>(NDBfindRunway(name, airport, nullptr));
  }
  static const NdbAirway* Airway(const char* name) { return NDBfindAirway(name); }
  static const NdbProcedure* Procedure(const char* airport, int kind, const char* name) {
    return NDBfindProcedure(name, kind, NDBfindAirport(airport, nullptr));
  }
  static const NdbTransition* Transition(const char* airport, int kind, const char* procedure,
                                         const char* name) {
    const NdbProcedure* p = Procedure(airport, kind, procedure);
    return p ? NDBfindTransition(name, p) : nullptr;
  }

  // Plan 1 from an origin airport (its head) with direct legs to the fixes.
  FlightPlan* Start(const char* origin, const std::vector<std::pair<char, std::string>>& fixes = {}) {
    FlightPlan* p = Plan(1);
    const NdbAirport* a = NDBfindAirport(origin, nullptr);
    p->origin = NdbDatabase.arena.RefOf(a);
    mgr->Head(p)->fix = mgr->FixRef(a);
    mgr->Head(p)->fixKind = kNdbAirport;
    for (const auto& [kind, ident] : fixes) AddFix(p, Rec(kind, ident.c_str()), kind);
    return p;
  }

  // The via kind of every leg from the head, as "R", "1"..."5" or "-".
  std::vector<std::string> ViaKinds(const FlightPlan* plan) const {
    std::vector<std::string> out;
    size_t n = 0;
    for (const FlightPlanLeg* l = mgr->Head(plan); l && n < 400; l = mgr->Next(l), ++n)
      out.push_back(l->viaKind == kViaAirway ? "R" : l->viaKind ? std::to_string(l->viaKind) : "-");
    return out;
  }
  FlightPlanLeg* Leg(const FlightPlan* plan, int n) const { return mgr->NthLeg(plan, n); }
  FlightPlanLeg* End(const FlightPlan* plan) const { return mgr->FindEndLeg(plan); }

  MessageCapture messages;
  RouteEditContext context;
  LookupServices lookup{*mgr};
  CROUTEEDIT edit{*mgr, context, &lookup};
};
