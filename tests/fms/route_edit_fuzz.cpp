// Fuzz target of the flight-plan edits: the input is a sequence of edits
// (one byte choosing the edit, then its operands) applied to the four plans
// over the sample database; after every edit the plans must keep their
// invariants. A broken invariant aborts with the edit that broke it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "build_paths.h"
#include "exec/fixed_text.h"
#include "fms/route_edit.h"
#include "ndb/finders.h"
#include "ndb/loader.h"
#include "ndb/magvar.h"
#include "ndb/store.h"
#include "plan_invariants.h"
#include "platform/message_box.h"

namespace {

// The pointer is cast to the common record type, so the letter beside it keeps which table it came
// from: 'E' waypoints, 'D' VHF navaids, 'B' ADF beacons, 'A' airports. Edits need both.
struct Fix {
  const NdbRecord* record;
  char kind;
};

// Everything an input can name. The entries point into NdbDatabase rather than copying it, so they
// hold only while that database stays loaded and unmoved.
struct World {
  std::vector<Fix> fixes;
  std::vector<const NdbAirway*> airways;
  std::vector<const NdbTransition*> transitions;
  std::vector<const NdbCompanyRoute*> routes;
  std::vector<const NdbRunway*> runways;
};

// Answers each message box with the default for its style, so a run never waits for a user.
int Quiet(void*, const char*, const char*, unsigned style) { return PlatformDefaultAnswer(style); }

// Built once, on the first call, and shared by all inputs of the process. The message sink goes in
// before the load so that a message raised while loading is answered too.
const World& Sample() {
  static const World world = [] {
    PlatformSetMessageBoxSink(&Quiet);
    World w;
    if (NDBload(TARVEN_SAMPLE_NDB) != 1) std::abort();
    NDBloadMagVar("magvar.dat");
    NdbStore& db = NdbDatabase;
    // An input byte is an index into these lists, so their order is part of what a saved input
    // means: another walk order or another sample makes the same bytes choose other records.
    for (size_t b = 0; b < kNdbBuckets; ++b) {
      if (const NdbWaypoint* r = db.Bucket(db.waypoints, b))
        for (uint32_t i = 0; i < db.waypoints.count[b]; ++i)
          w.fixes.push_back({reinterpret_cast<const NdbRecord*>(&r[i]), 'E'});
      if (const NdbVhf* r = db.Bucket(db.vhfs, b))
        for (uint32_t i = 0; i < db.vhfs.count[b]; ++i)
          w.fixes.push_back({reinterpret_cast<const NdbRecord*>(&r[i]), 'D'});
      if (const NdbAdf* r = db.Bucket(db.adfs, b))
        for (uint32_t i = 0; i < db.adfs.count[b]; ++i)
          w.fixes.push_back({reinterpret_cast<const NdbRecord*>(&r[i]), 'B'});
      if (const NdbAirway* r = db.Bucket(db.airways, b))
        for (uint32_t i = 0; i < db.airways.count[b]; ++i) w.airways.push_back(&r[i]);
      const NdbAirport* a = db.Bucket(db.airports, b);
      for (uint32_t i = 0; a && i < db.airports.count[b]; ++i) {
        w.fixes.push_back({reinterpret_cast<const NdbRecord*>(&a[i]), 'A'});
        if (const NdbRunway* rw = db.Get(a[i].runways, a[i].runwayCount))
          for (uint32_t k = 0; k < a[i].runwayCount; ++k) w.runways.push_back(&rw[k]);
        // The three procedure lists differ only in their fields, so one loop serves them all. Only
        // the low 16 bits of each count field are taken as the count.
        const struct {
          Ref32<NdbProcedure> list;
          uint32_t count;
        } kinds[] = {{a[i].departures, a[i].departureCount & 0xFFFF},
                     {a[i].arrivals, a[i].arrivalCount & 0xFFFF},
                     {a[i].approaches, a[i].approachCount & 0xFFFF}};
        for (const auto& k : kinds) {
          const NdbProcedure* procs = db.Get(k.list, k.count);
          for (uint32_t p = 0; procs && p < k.count; ++p) {
            const NdbTransition* t = db.Get(procs[p].transitions, procs[p].transitionCount);
            for (uint32_t j = 0; t && j < procs[p].transitionCount; ++j) w.transitions.push_back(&t[j]);
          }
        }
      }
    }
    if (const NdbCompanyRoute* r = db.Get(db.routes, db.routeCount))
      for (uint16_t i = 0; i < db.routeCount; ++i) w.routes.push_back(&r[i]);
    return w;
  }();
  return world;
}

// Lookup of identifiers as the CDU pages give it.
class Lookup : public RouteEditServices {
 public:
  explicit Lookup(CFPLMGR& m) : mgr(m) {}
  bool NoteDeparture(const NdbAirport*, const NdbProcedure*) override { return true; }
  bool NoteArrival(const NdbAirport*, const NdbProcedure*) override { return true; }
  // The pilot's own waypoint comes first, then each database record of that identifier, duplicates
  // included. The total stays within max, and a max of 0 gives 0.
  int IdentCandidates(const char* ident, char kind, IdentCandidate* out, size_t max) override {
    int n = 0;
    if (PilotWaypoint* w = mgr.FindPilotWaypoint(0, ident); w && max > 0)
      out[n++] = {reinterpret_cast<const NdbRecord*>(w), static_cast<char>(w->kind)};
    for (const Fix& f : Sample().fixes)
      if (static_cast<size_t>(n) < max && (kind == 0 || kind == f.kind) && TextView(f.record->ident) == ident)
        out[n++] = {f.record, f.kind};
    return n;
  }
  CFPLMGR& mgr;
};

// Past its end the input reads as zeros, so an edit whose operands are cut off still runs, with
// zeros for the missing ones.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // One byte chooses, so an entry beyond the first 256 is out of reach. With 10 entries byte 23
  // gives index 3. The list must not be empty, since the modulus would be zero.
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    return v[Byte() % v.size()];
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const World& world = Sample();
  // The manager reads the ground flag to its end: the flag outlives it.
  const auto ground = std::make_unique<uint8_t>(0);
  // Plans, manager and editor are built anew for each input, so a failure depends on that input
  // alone. The set is declared before the manager that is given its pointer, and so is destroyed
  // after it.
  auto set = std::make_unique<FlightPlanSet>();
  auto mgr = std::make_unique<CFPLMGR>();
  mgr->InitTerm(1, 0.1, set.get());
  mgr->Init(kFplPoolLegs, kFplPlanCount);
  for (FlightPlan& p : set->plans) mgr->InitPlanRecord(&p);
  mgr->groundFlag = ground.get();
  Lookup lookup(*mgr);
  RouteEditContext context;
  CROUTEEDIT edit(*mgr, context, &lookup);

  Reader in(data, size);
  // A step takes at least four bytes: edit, plan, turn flag and fix. The cap bounds the time one
  // long input can take.
  for (int step = 0; !in.Done() && step < 200; ++step) {
    const uint8_t op = in.Byte();
    context.editedPlan = in.Byte() % kFplPlanCount;
    context.afterTurnAllowed = in.Byte() & 1;
    FlightPlan* plan = &set->plans[context.editedPlan];
    // The extra one keeps the modulus above zero and lets the index reach CountLegs itself.
    const int count = mgr->CountLegs(plan) + 1;
    // Both lambdas read their byte when called, so an edit without a leg operand consumes none.
    auto leg = [&]() { return mgr->NthLeg(plan, in.Byte() % count); };
    // Relies on the line count left by the recount that ends the step before.
    auto line = [&]() { return mgr->NthLineLeg(plan, in.Byte() % (plan->lineCountCache + 1)); };
    const Fix& fix = in.Pick(world.fixes);
    // The edits' answers are ignored: a refused edit is no failure, but the plans must still hold
    // after it. A new case changes the modulus and so the meaning of saved inputs: byte 50 is edit
    // 2 now, but 0 with 25 cases.
    switch (op % 24) {
      case 0:
        edit.AddFixLeg(line(), fix.record, fix.kind);
        break;
      case 1:
        edit.EnterAirway(line(), in.Pick(world.airways), kViaAirway);
        break;
      case 2:
        edit.EnterFix(line(), fix.record, fix.kind, in.Byte() % 2 ? kRouteModeKeepLeg : 0);
        break;
      case 3:
        edit.DeleteLine(leg());
        break;
      case 4:
        edit.InsertHoldAfter(leg(), fix.record, fix.kind);
        break;
      case 5:
        // Reaches 382.5, so courses above 360 are entered too and must be brought back into range.
        // The last argument says that no true course is given.
        edit.SetLegCourse(leg(), static_cast<float>(in.Byte()) * 1.5f, kFplNone999);
        break;
      case 6:
        mgr->InsertProcedure(plan, in.Pick(world.transitions), 1 + in.Byte() % 5);
        break;
      case 7: {
        const NdbTransition* t = in.Pick(world.transitions);
        FlightPlanLeg* at = leg();
        mgr->InsertProcedureLegs(plan, at, t, in.Byte() % 8, 1 + in.Byte() % 5);
        break;
      }
      case 8: {
        // Separate statements fix which byte names which leg, as the evaluation order of call
        // arguments is unspecified. The two may be the same leg or stand in reverse order.
        FlightPlanLeg* first = leg();
        FlightPlanLeg* last = leg();
        mgr->JoinLegs(plan, first, last);
        break;
      }
      case 9:
        mgr->TidyDiscontinuities(plan);
        break;
      case 10:
        mgr->DeleteToNextPoint(plan, leg());
        break;
      case 11:
        mgr->UnlinkAirway(plan, leg());
        break;
      case 12:
        mgr->ClearDeparture(plan);
        break;
      case 13:
        mgr->ClearArrival(plan);
        break;
      case 14: {
        const PilotWaypoint* w =
            in.Byte() % 2 ? mgr->MakeLatLon(46.0f + in.Byte() / 100.0f, 7.0f + in.Byte() / 100.0f, 1)
                          : mgr->MakePlaceBearingDistance(fix.record, in.Byte() * 1.4f, in.Byte() / 4.0f);
        // Null means that no waypoint was made; the plan is then left alone.
        if (w)
          edit.AddFixLeg(mgr->FindEndLeg(plan), reinterpret_cast<const NdbRecord*>(w),
                         static_cast<char>(w->kind));
        break;
      }
      case 15:
        edit.ReplaceFix(leg(), fix.record, fix.kind, in.Byte());
        break;
      case 16:
        // The source may be the edited plan itself, here and in the append below.
        mgr->CopyPlan(plan, &set->plans[in.Byte() % kFplPlanCount]);
        break;
      case 17:
        mgr->AppendRoute(plan, &set->plans[in.Byte() % kFplPlanCount], nullptr);
        break;
      case 18:
        mgr->RemoveDiscontinuities(plan);
        break;
      case 19:
        edit.LoadCompanyRoute(plan, in.Pick(world.routes), nullptr, 0, in.Byte() & 1);
        break;
      case 20:
        mgr->AddDestinationRunway(plan, in.Pick(world.runways));
        break;
      case 21:
        mgr->AddDepartureRunway(plan, in.Pick(world.runways));
        break;
      case 22:
        mgr->DeleteRouteFrom(plan, leg(), in.Byte() & 1);
        break;
      case 23: {
        // The leg is chosen before the purge and read after it, so the purge must leave the plan's
        // legs in place.
        FlightPlanLeg* l = leg();
        mgr->PurgeUnusedWaypoints();
        mgr->UnlinkVia(plan, CFPLMGR::ViaOf(l));
        break;
      }
    }
    // The callers of the list primitives recount; so does this one.
    for (FlightPlan& p : set->plans) mgr->Recount(&p);
    // All plans are checked, not just the edited one, as an edit may disturb another. Checking at
    // each step makes the printed edit the one that broke the rule.
    const std::vector<std::string> faults = PlanFaults(*mgr, *set);
    if (!faults.empty()) {
      std::fprintf(stderr, "edit %d (op %u): %s\n", step, op % 24, faults.front().c_str());
      std::abort();
    }
  }
  return 0;
}
