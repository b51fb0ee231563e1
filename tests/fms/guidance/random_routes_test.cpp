// Property: every route that route editing can lay over the sample database
// builds into a path without a NaN, with positive turn radii, fixes where
// the legs end and legs that start where the leg before them turns onto
// them, whatever the airplane's state.
#include <cstdio>
#include <random>

#include "fms/route_edit.h"
#include "ndb/finders.h"
#include "path_fixture.h"
#include "platform/message_box.h"

namespace {

// Builds random routes and checks the paths that come out. Collect gathers pointers to the
// database's fixes, airways, airports and company routes; the first test draws from them through
// LayRoute, while the second chains procedure legs around a made-up navaid. Both then place the
// airplane, call seq.BuildRoute twice and let PathFaults and ExpectSound judge the result. Each
// round reseeds rng with its own number, so its draws do not depend on how many the earlier rounds
// made. The sample owns no records, so the database must stay loaded while it is in use.
struct SampleFix {
  const NdbRecord* record;
  char kind;
};

struct SampleAirport {
  const NdbAirport* record;
  std::vector<const NdbRunway*> runways;
  // Transitions of all procedures of a kind go into one flat list, so the procedure each came from
  // is lost. LayRoute relies on the index order.
  std::vector<const NdbTransition*> transitions[3];  // departures, arrivals, approaches
};

struct Sample {
  std::vector<SampleFix> fixes;
  std::vector<const NdbAirway*> airways;
  std::vector<SampleAirport> airports;
  std::vector<const NdbCompanyRoute*> routes;
};

Sample Collect() {
  Sample w;
  NdbStore& db = NdbDatabase;
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    // A bucket without records gives null and is skipped. The cast to NdbRecord serves the code
    // that handles all fixes alike, so the kind is stored beside the pointer.
    if (const NdbWaypoint* r = db.Bucket(db.waypoints, b))
      for (uint32_t i = 0; i < db.waypoints.count[b]; ++i)
        w.fixes.push_back({reinterpret_cast<const NdbRecord*>(&r[i]), kNdbWaypoint});
    if (const NdbVhf* r = db.Bucket(db.vhfs, b))
      for (uint32_t i = 0; i < db.vhfs.count[b]; ++i)
        w.fixes.push_back({reinterpret_cast<const NdbRecord*>(&r[i]), kNdbVhf});
    if (const NdbAdf* r = db.Bucket(db.adfs, b))
      for (uint32_t i = 0; i < db.adfs.count[b]; ++i)
        w.fixes.push_back({reinterpret_cast<const NdbRecord*>(&r[i]), kNdbAdf});
    if (const NdbAirway* r = db.Bucket(db.airways, b))
      for (uint32_t i = 0; i < db.airways.count[b]; ++i) w.airways.push_back(&r[i]);
    const NdbAirport* a = db.Bucket(db.airports, b);
    for (uint32_t i = 0; a && i < db.airports.count[b]; ++i) {
      SampleAirport ap{&a[i], {}, {}};
      if (const NdbRunway* rw = db.Get(a[i].runways, a[i].runwayCount))
        for (uint32_t k = 0; k < a[i].runwayCount; ++k) ap.runways.push_back(&rw[k]);
      // Only the low 16 bits of the procedure counts are used as the number of entries; the loops
      // below would run too far with the whole field.
      const struct {
        Ref32<NdbProcedure> list;
        uint32_t count;
      } kinds[3] = {{a[i].departures, a[i].departureCount & 0xFFFF},
                    {a[i].arrivals, a[i].arrivalCount & 0xFFFF},
                    {a[i].approaches, a[i].approachCount & 0xFFFF}};
      for (int k = 0; k < 3; ++k) {
        const NdbProcedure* procs = db.Get(kinds[k].list, kinds[k].count);
        for (uint32_t p = 0; procs && p < kinds[k].count; ++p) {
          const NdbTransition* t = db.Get(procs[p].transitions, procs[p].transitionCount);
          for (uint32_t j = 0; t && j < procs[p].transitionCount; ++j) ap.transitions[k].push_back(&t[j]);
        }
      }
      w.airports.push_back(ap);
    }
  }
  if (const NdbCompanyRoute* r = db.Get(db.routes, db.routeCount))
    for (uint16_t i = 0; i < db.routeCount; ++i) w.routes.push_back(&r[i]);
  return w;
}

// The CDU pages' identifier lookup, over the sample's fixes.
class Lookup : public RouteEditServices {
 public:
  Lookup(CFPLMGR& m, const Sample& s) : mgr(m), sample(s) {}
  bool NoteDeparture(const NdbAirport*, const NdbProcedure*) override { return true; }
  bool NoteArrival(const NdbAirport*, const NdbProcedure*) override { return true; }
  // Writes at most max candidates and returns how many it wrote, not how many exist. Kind 0
  // matches fixes of every kind, and fixes sharing an identifier are all offered, in sample order.
  int IdentCandidates(const char* ident, char kind, IdentCandidate* out, size_t max) override {
    int n = 0;
    for (const SampleFix& f : sample.fixes)
      if (static_cast<size_t>(n) < max && (kind == 0 || kind == f.kind) && TextView(f.record->ident) == ident)
        out[n++] = {f.record, f.kind};
    return n;
  }
  CFPLMGR& mgr;
  const Sample& sample;
};

// Answers each message box with the platform's default for its style, so that edits which ask a
// question go on without a user.
int Quiet(void*, const char*, const char*, unsigned style) { return PlatformDefaultAnswer(style); }

}  // namespace

class RandomRouteTest : public PathTest {
 protected:
  // Every element is equally likely. The vector must not be empty, since size() - 1 would wrap
  // round to a huge index; hence the empty() checks in LayRoute.
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
  }
  // Gives 0 to n - 1, so n must be at least 1. Below(4) == 0 is a chance of one in four, and
  // Below(2) is a coin toss.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  float Between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }

  // A route from an origin of the sample to a destination: a departure, fixes
  // and airways, holds, an arrival and an approach, or a company route.
  void LayRoute(FlightPlan* plan, CROUTEEDIT& edit) {
    const SampleAirport& from = Pick(sample.airports);
    const SampleAirport& to = Pick(sample.airports);
    plan->origin = NdbDatabase.arena.RefOf(from.record);
    plan->destination = NdbDatabase.arena.RefOf(to.record);
    Head(plan, reinterpret_cast<const NdbRecord*>(from.record), kNdbAirport, 0);
    // About one route in four is a company route, which replaces all the editing below, including
    // the final tidying and recount.
    if (Below(4) == 0 && !sample.routes.empty()) {
      edit.LoadCompanyRoute(plan, Pick(sample.routes), nullptr, 0, Below(2));
      return;
    }
    if (!from.runways.empty() && Below(3)) mgr->AddDepartureRunway(plan, Pick(from.runways));
    // Lays up to two departure transitions, drawn independently of each other and of the runway,
    // so combinations that do not belong together are tried as well.
    for (int k = Below(3); k > 0 && !from.transitions[0].empty(); --k)
      mgr->InsertProcedure(plan, Pick(from.transitions[0]), kViaDeparture);
    for (int k = Below(6); k > 0; --k) {
      // Draws a fresh line at each call, which is why the count must be current before the next
      // edit.
      auto line = [&]() { return mgr->NthLineLeg(plan, Below(plan->lineCountCache + 1)); };
      const SampleFix& fix = Pick(sample.fixes);
      switch (Below(5)) {
        // An airway is followed by a fix, as the case falls through. line() is called again there,
        // so the fix may land on a different line from the airway.
        case 0:
          edit.EnterAirway(line(), Pick(sample.airways), kViaAirway);
          [[fallthrough]];
        case 1:
          edit.EnterFix(line(), fix.record, fix.kind, 0);
          break;
        // Two of the five cases append at the end, which makes growing the route the likeliest
        // edit along with entering a fix.
        case 2:
        case 3:
          edit.AddFixLeg(mgr->FindEndLeg(plan), fix.record, fix.kind);
          break;
        default:
          edit.InsertHoldAfter(mgr->Prev(mgr->FindEndLeg(plan)), fix.record, fix.kind);
          break;
      }
      mgr->Recount(plan);
    }
    for (int k = Below(2); k > 0 && !to.transitions[1].empty(); --k)
      mgr->InsertProcedure(plan, Pick(to.transitions[1]), kViaArrival);
    if (!to.transitions[2].empty() && Below(2)) {
      const NdbTransition* t = Pick(to.transitions[2]);
      // A transition of type 'A' leads into an approach and is marked as such; any other type
      // counts as the approach itself.
      mgr->InsertProcedure(plan, t, t->type == 'A' ? kViaApproachTransition : kViaApproach);
    }
    if (!to.runways.empty() && Below(2)) mgr->AddDestinationRunway(plan, Pick(to.runways));
    mgr->TidyDiscontinuities(plan);
    mgr->Recount(plan);
  }

  // The airplane somewhere near the origin, on the ground or flying.
  void PlaceAirplane(const FlightPlan* plan) {
    // Needs the origin that LayRoute stored in the plan, so it has to run after it.
    const NdbAirport* origin = NdbDatabase.Get(plan->origin);
    seq.in.onGround = Below(2);
    // Half a degree of latitude is 30 nautical miles.
    seq.in.latitude = origin->latitude + Between(-0.5f, 0.5f);
    seq.in.longitude = origin->longitude + Between(-0.5f, 0.5f);
    seq.in.fmcLat = static_cast<float>(seq.in.latitude);
    seq.in.fmcLon = static_cast<float>(seq.in.longitude);
    seq.in.trueHeading = Between(0.0f, 360.0f);
    seq.in.magneticHeading = seq.in.trueHeading;
    // One time in three the ground speed is missing, so the build also has to cope without it.
    seq.in.groundSpeed = Below(3) ? Between(0.0f, 480.0f) : kFplNone999;
    seq.in.altitude = seq.in.onGround ? origin->elevation : Between(0.0f, 39000.0f);
    seq.in.bankLimit = Between(0.0f, 30.0f);
    seq.in.optionLevel = Below(2) ? 0 : 90;
    seq.in.holdExitState = static_cast<uint8_t>(Below(4));
    seq.in.takeoffRoll = Between(0.0f, 2.0f);
  }

  Sample sample;
  std::mt19937 rng;
};

TEST_F(RandomRouteTest, EveryLegalRouteOfTheSampleBuildsASoundPath) {
  PlatformSetMessageBoxSink(&Quiet);
  sample = Collect();
  // Stops here because Pick cannot draw from an empty list.
  ASSERT_FALSE(sample.airports.empty());
  Lookup lookup(*mgr, sample);
  RouteEditContext context;
  CROUTEEDIT edit(*mgr, context, &lookup);
  // Both the plan manager and the sequencer's input keep this address, so the point has to outlive
  // every build in the loop.
  NdbRecord point{'@', "PPOS", kFplNone999, kFplNone999};
  mgr->positionFix = &point;
  seq.in.directToPoint = &point;
  int legs = 0;
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    SCOPED_TRACE(seed);
    rng.seed(seed);
    const int k = Below(3);
    // The editor works with the plan named in the context, so this must follow k before LayRoute
    // edits anything.
    context.editedPlan = static_cast<uint8_t>(k);
    FlightPlan* plan = Plan(k);
    mgr->InitPlan(plan);
    mgr->PurgeUnusedWaypoints();
    LayRoute(plan, edit);
    PlaceAirplane(plan);
    // Now and then the route starts at a direct-to point.
    if (Below(8) == 0) {
      Head(plan, &point, '@', 0);
      // The input persists from round to round, so both branches set the course; otherwise one
      // round's intercept would leak into the next.
      seq.in.interceptCourse = Below(2) ? Between(0.0f, 360.0f) : kFplNone999;
    } else {
      seq.in.interceptCourse = kFplNone999;
    }
    seq.BuildRoute(plan);
    // Twice: the second build starts from the first one's legs.
    seq.BuildRoute(plan);
    legs += mgr->CountLegs(plan);
    EXPECT_EQ(PathFaults(*mgr, plan), std::vector<std::string>{}) << DumpPath(*mgr, plan);
    ExpectSound();
    // Stops at the first bad seed, so the output shows one route and its trace instead of
    // hundreds.
    if (HasFailure()) break;
  }
  // Guards against passing on empty plans: 1000 rounds must average more than three legs each.
  EXPECT_GT(legs, 3000);
  PlatformSetMessageBoxSink(nullptr);
}

// Property: chains of procedure legs of every path code, at random places
// around random navaids, build without a NaN or a radius that is not
// positive, and fix-terminated legs end at their fixes.
TEST_F(RandomRouteTest, ProcedureLegsOfEveryCodeBuildSoundPaths) {
  PlatformSetMessageBoxSink(&Quiet);
  int legs = 0;
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    SCOPED_TRACE(seed);
    rng.seed(seed);
    FlightPlan* plan = Plan(1 + Below(2));
    mgr->InitPlan(plan);
    mgr->PurgeUnusedWaypoints();
    const NdbRecord* navaid = At("XNAV", 47.0f + Between(-0.2f, 0.2f), 8.0f + Between(-0.2f, 0.2f), kNdbVhf);
    Head(plan, AtFrom("HEAD", navaid, Between(0.0f, 360.0f), Between(0.0f, 30.0f)), kNdbWaypoint,
         Below(2) ? 20 : 0);
    for (int n = 2 + Below(8); n > 0; --n) {
      // Legs with these path codes always get a fix; the other codes get one only a quarter of the
      // time.
      static constexpr uint8_t kFixed[] = {1, 2, 3, 6, 7, 8, 9, 10, 20};
      const uint8_t code = static_cast<uint8_t>(1 + Below(22));
      bool fixed = false;
      for (uint8_t f : kFixed) fixed = fixed || f == code;
      // An arc's fix lies on its circle around the navaid.
      const float rho = code == 1 ? Between(2.0f, 15.0f) : Between(-1.0f, 15.0f);
      // For code 1 the fix is put at exactly rho from the navaid, so a rho of 8 puts it 8 out, on
      // the circle. Other codes draw the distance on its own, and their rho may even be negative.
      const float out = code == 1 ? rho : Between(0.5f, 25.0f);
      char name[8];
      // Only F0 to F3 exist, so a chain of up to nine legs often uses a name again.
      std::snprintf(name, sizeof name, "F%d", Below(4));  // repeats now and then
      const NdbRecord* fix =
          fixed || Below(4) == 0 ? AtFrom(name, navaid, Between(0.0f, 360.0f), out) : nullptr;
      const char* flags[] = {"____", "Y___", "_Y__", "YY__"};
      FlightPlanLeg* leg = Procedure(plan,
                                     {.code = code,
                                      .fix = fix,
                                      .navaid = code == 1 || Below(5) ? navaid : nullptr,
                                      .course = Between(0.0f, 360.0f),
                                      .distance = Between(-3.0f, 15.0f),
                                      .radial = Between(0.0f, 360.0f),
                                      .rho = rho,
                                      .turn = Below(2) ? 'L' : 'R',
                                      .flags = flags[Below(4)],
                                      .altitude = Between(0.0f, 12000.0f)},
                                     static_cast<uint8_t>(1 + Below(5)));
      // Procedure may return no leg, so the pointer is tested before a speed is put on it.
      if (leg && Below(4) == 0) Speed(leg, Between(100.0f, 500.0f));
      // One time in ten a gap follows the leg, so that chains broken in the middle are built too.
      if (Below(10) == 0) Gap(plan);
      if (Below(6) == 0) Direct(plan, AtFrom("DIR", navaid, Between(0.0f, 360.0f), Between(0.5f, 40.0f)));
    }
    // Route editing leaves every plan tidy.
    mgr->TidyDiscontinuities(plan);
    mgr->Recount(plan);
    seq.in.onGround = Below(3) == 0;
    seq.in.latitude = navaid->latitude + Between(-0.3f, 0.3f);
    seq.in.longitude = navaid->longitude + Between(-0.3f, 0.3f);
    seq.in.fmcLat = static_cast<float>(seq.in.latitude);
    seq.in.fmcLon = static_cast<float>(seq.in.longitude);
    seq.in.trueHeading = seq.in.magneticHeading = Between(0.0f, 360.0f);
    seq.in.groundSpeed = Between(0.0f, 480.0f);
    seq.in.altitude = Between(0.0f, 20000.0f);
    seq.in.bankLimit = Between(0.0f, 30.0f);
    seq.in.optionLevel = Below(2) ? 0 : 90;
    seq.BuildRoute(plan);
    seq.BuildRoute(plan);
    legs += mgr->CountLegs(plan);
    EXPECT_EQ(PathFaults(*mgr, plan), std::vector<std::string>{}) << DumpPath(*mgr, plan);
    ExpectSound();
    if (HasFailure()) break;
  }
  // As in the first test, this makes sure the rounds really laid legs: more than four on average.
  EXPECT_GT(legs, 4000);
  PlatformSetMessageBoxSink(nullptr);
}
