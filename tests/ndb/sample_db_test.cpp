// The bundled sample database, loaded from its text files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "build_paths.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/identity.h"
#include "ndb/loader.h"
#include "ndb/magvar.h"
#include "ndb_fixture.h"
#include "support/message_capture.h"

namespace {

// Loads the sample anew for each test, so a test may rely on its exact counts and values. Most
// checks compare pointers, which proves that a reference leads to the very record a finder returns
// and not to a look-alike.
class SampleDb : public NdbTest {
 protected:
  void SetUp() override {
    // The base reset has to come first, as it would wipe out a load made before it.
    NdbTest::SetUp();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on a
    // store that did not load.
    ASSERT_EQ(NDBload(TARVEN_SAMPLE_NDB), 1);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  }
  // Reads any record type through the NdbRecord fields it begins with. A reference that does not
  // resolve gives an empty text, so a comparison fails instead of following a null pointer.
  template <class T>
  std::string IdentOf(Ref32<T> ref) {
    const auto* r = reinterpret_cast<const NdbRecord*>(db.Get(ref));
    return r ? std::string(TextView(r->ident)) : "";
  }
  // A member, so it exists before SetUp runs and is in place while the database loads.
  MessageCapture messages;
};

TEST_F(SampleDb, AirportsRunwaysIlsAndGates) {
  NdbAirport* a = NDBfindAirport("LSXA", "LS");
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(+a->latitude, 47.4647, 1e-4);
  EXPECT_EQ(+a->elevation, 1416.0f);
  char name[kNdbNameSize];
  ASSERT_GT(NDBairportName("LSXA", "LS", name, sizeof name), 0);
  EXPECT_STREQ(name, "ALPENTAL INTL");

  NdbRunway* rw = NDBfindRunway("RW14", "LSXA", "LS");
  ASSERT_NE(rw, nullptr);
  EXPECT_EQ(+rw->course, 140.0f);
  EXPECT_EQ(+rw->length, 10800.0f);
  EXPECT_EQ(+rw->value4, -1);
  EXPECT_EQ(+rw->value7, 50.0f);
  // The link back from the runway leads to the same record that the finder returned.
  EXPECT_EQ(db.Get(rw->airport), a);
  EXPECT_EQ(+a->runwayCount, 4u);
  EXPECT_EQ(+a->gateCount, 3u);

  NdbIls* ils = NDBfindIls("IXAA", "LSXA", "LS");
  ASSERT_NE(ils, nullptr);
  EXPECT_NEAR(+ils->frequency, 110.5f, 1e-4);
  EXPECT_EQ(+ils->course, 140.0f);
  EXPECT_STREQ(ils->runway, "RW14");
  EXPECT_EQ(+ils->glideSlope, 3.0f);
  EXPECT_EQ(+ils->value, kNdbNoValue);
  EXPECT_EQ(db.Get(ils->airport), a);
}

TEST_F(SampleDb, NavaidsWaypointsAndNames) {
  NdbVhf* v = NDBfindVhf("XAV", "LS");
  ASSERT_NE(v, nullptr);
  EXPECT_NEAR(+v->frequency, 114.85f, 1e-4);
  char name[kNdbNameSize];
  ASSERT_GT(NDBvhfName("XMD", "LS", name, sizeof name), 0);
  EXPECT_STREQ(name, "MITTELDORF");
  NdbAdf* adf = NDBfindAdf("XC", "LS");
  ASSERT_NE(adf, nullptr);
  // 338.5 has an exact binary form and can be compared for equality; 114.85 above has none and
  // needs the tolerance.
  EXPECT_EQ(+adf->frequency, 338.5f);
  ASSERT_GT(NDBadfName("XA", "LS", name, sizeof name), 0);
  EXPECT_STREQ(name, "ALPENTAL LOCATOR");

  NdbWaypoint* fa = NDBfindWaypoint("FA14", "LS");
  ASSERT_NE(fa, nullptr);
  EXPECT_EQ(+fa->terminal, 'T');
  // An en-route waypoint has 0 here, not a letter.
  EXPECT_EQ(NDBfindWaypoint("ARVOS", "LS")->terminal, 0);
  const NdbAirport* a = NDBfindAirport("LSXA", "LS");
  ASSERT_EQ(+a->terminalCount, 3u);
  std::string terminals;
  // The ASSERT above leaves the test unless the count is 3, so the 3 passed to Get covers every
  // index the loop reaches.
  for (uint32_t i = 0; i < a->terminalCount; ++i) terminals += IdentOf(db.Get(a->terminals, 3)[i]) + " ";
  EXPECT_EQ(terminals, "FA14 IA14 DA32 ");  // file order
}

TEST_F(SampleDb, AirwayFixesAreResolvedInOrder) {
  NdbAirway* awy = NDBfindAirway("UL1");
  ASSERT_NE(awy, nullptr);
  ASSERT_EQ(+awy->fixCount, 5u);
  const char* kinds = db.Get(awy->fixKinds, 5);
  const Ref32<NdbRecord>* fixes = db.Get(awy->fixes, 5);
  std::string seen;
  // Each fix reads as its kind letter followed by its identifier, 'D' and "XBV" for a VHF station,
  // 'E' and "ARVOS" for a waypoint. A fix that did not resolve would leave the bare letter.
  for (int i = 0; i < 5; ++i) seen += std::string(1, kinds[i]) + IdentOf(fixes[i]) + " ";
  EXPECT_EQ(seen, "DXBV EARVOS DXMD EBELMA DXAV ");
  EXPECT_EQ(db.Get(fixes[4]), reinterpret_cast<NdbRecord*>(NDBfindVhf("XAV", "LS")));
}

TEST_F(SampleDb, ProceduresTransitionsAndLegs) {
  const NdbAirport* a = NDBfindAirport("LSXA", "LS");
  // The second argument is the kind of procedure: 1 for a departure, 2 for an arrival, 3 for an
  // approach.
  NdbProcedure* sid = NDBfindProcedure("ARVO1A", 1, a);
  ASSERT_NE(sid, nullptr);
  EXPECT_EQ(+sid->transitionCount, 2u);
  NdbTransition* rw32 = NDBfindTransition("RW32", sid);
  ASSERT_NE(rw32, nullptr);
  ASSERT_EQ(+rw32->legCount, 2u);
  const NdbProcLeg* legs = db.Get(rw32->legs, 2);
  // 'G' says that the fix is a runway, so the reference is compared with a runway record.
  EXPECT_EQ(+legs[0].fixKind, 'G');
  EXPECT_EQ(db.Get(legs[0].fix), reinterpret_cast<NdbRecord*>(NDBfindRunway("RW32", "LSXA", "LS")));
  EXPECT_EQ(+legs[0].pathCode, 20);
  EXPECT_EQ(IdentOf(legs[1].fix), "DA32");
  EXPECT_EQ(IdentOf(legs[1].navaid), "XAV");
  EXPECT_EQ(+legs[1].altitudeDescriptor, '+');
  EXPECT_EQ(+legs[1].altitude1, 4000.0f);
  // The links upward are filled too: leg to transition, and transition to procedure.
  EXPECT_EQ(db.Get(legs[1].transition), rw32);
  EXPECT_EQ(db.Get(rw32->procedure), sid);
  EXPECT_EQ(+legs[1].approachValue, kNdbNoValue);

  NdbProcedure* star = NDBfindProcedure("BELM1B", 2, a);
  ASSERT_NE(star, nullptr);
  EXPECT_NE(NDBfindTransition("BELMA", star), nullptr);

  NdbProcedure* app = NDBfindProcedure("I14", 3, a);
  ASSERT_NE(app, nullptr);
  // The approach's own legs are kept in a transition that bears the name of the procedure itself.
  NdbTransition* fin = NDBfindTransition("I14", app);
  ASSERT_NE(fin, nullptr);
  ASSERT_EQ(+fin->legCount, 6u);
  const NdbProcLeg* f = db.Get(fin->legs, 6);
  // The locator on the final course is the navaid of the final legs (an ILS
  // would be looked up only for vendor U).
  const NdbRecord* locator = reinterpret_cast<NdbRecord*>(NDBfindAdf("XA", "LS"));
  EXPECT_EQ(db.Get(f[0].navaid), locator);
  EXPECT_EQ(db.Get(f[1].navaid), locator);
  EXPECT_EQ(+f[1].approachValue, 3.0f);
  EXPECT_EQ(db.Get(f[2].navaid), locator);  // the locator's own leg
  // The missed approach starts where the third flag character is 'M'.
  std::string third;
  for (int i = 0; i < 6; ++i) third += f[i].flags[2];
  EXPECT_EQ(third, "____M_");
  EXPECT_EQ(+f[5].pathCode, 7);
  EXPECT_EQ(+f[5].turn, 'R');
  NdbTransition* xav = NDBfindTransition("XAV", app);
  ASSERT_NE(xav, nullptr);
  EXPECT_EQ(db.Get(xav->legs, 2)[1].approachValue, kNdbNoValue);  // -1 in the file
  EXPECT_NE(NDBfindProcedure("I24", 3, NDBfindAirport("LSXC", "LS")), nullptr);
}

// Route types the procedure insertion takes for each kind of procedure (a
// departure or arrival letter outside these, or an approach letter that is
// no capital or is H, O or W, is refused).
bool InsertionTakes(uint8_t procKind, char type) {
  const std::string_view departure = "0125M14FT36SV", arrival = "147F258M369S";
  // Only the last digit of the kind counts, so 1 and 11 are held to the same letters. Any digit
  // other than departure or arrival falls to the approach rule.
  switch (procKind % 10) {
    case kNdbDeparture:
      return departure.find(type) != std::string_view::npos;
    case kNdbArrival:
      return arrival.find(type) != std::string_view::npos;
    default:
      return type >= 'A' && type <= 'Z' && type != 'H' && type != 'O' && type != 'W';
  }
}

TEST_F(SampleDb, EveryTransitionHasARouteTypeTheInsertionTakes) {
  int seen = 0;
  for (const char* ident : {"LSXA", "LSXB", "LSXC"}) {
    const NdbAirport* a = NDBfindAirport(ident, "LS");
    ASSERT_NE(a, nullptr);
    // Copies: the packed fields cannot be bound to references.
    const std::pair<Ref32<NdbProcedure>, uint32_t> lists[] = {
        {Ref32<NdbProcedure>(a->departures), +a->departureCount},
        {Ref32<NdbProcedure>(a->arrivals), +a->arrivalCount},
        {Ref32<NdbProcedure>(a->approaches), +a->approachCount}};
    for (const auto& [ref, count] : lists) {
      // An airport without procedures of a kind has a count of 0: Get is not called and the loop
      // below does not run.
      const NdbProcedure* procs = count ? db.Get(ref, count) : nullptr;
      for (uint32_t p = 0; p < count; ++p) {
        const NdbTransition* t = db.Get(procs[p].transitions, procs[p].transitionCount);
        for (uint32_t i = 0; i < procs[p].transitionCount; ++i, ++seen)
          EXPECT_TRUE(InsertionTakes(procs[p].kind, t[i].type))
              << TextView(procs[p].name) << " " << TextView(t[i].name) << " '" << t[i].type << "'";
      }
    }
  }
  // Pins how many transitions were visited; with empty lists the checks in the loop would pass
  // without testing anything.
  EXPECT_EQ(seen, 17);
  // Departure: runway transition '1', en-route transition '3'; arrival:
  // en-route '1', common route '2'; approach: transition 'A', its own part 'I'.
  const NdbAirport* a = NDBfindAirport("LSXA", "LS");
  EXPECT_EQ(NDBfindTransition("RW32", NDBfindProcedure("ARVO1A", 1, a))->type, '1');
  EXPECT_EQ(NDBfindTransition("ARVOS", NDBfindProcedure("ARVO1A", 1, a))->type, '3');
  EXPECT_EQ(NDBfindTransition("BELMA", NDBfindProcedure("BELM1B", 2, a))->type, '1');
  EXPECT_EQ(NDBfindTransition("ALL", NDBfindProcedure("BELM1B", 2, a))->type, '2');
  EXPECT_EQ(NDBfindTransition("I14", NDBfindProcedure("I14", 3, a))->type, 'I');
}

// Every leg with a glide-path angle (the final approach fix) is constrained
// at the path's height there: 50 ft over the threshold, rising by the angle.
TEST_F(SampleDb, FinalApproachFixesLieOnTheirGlidePath) {
  int fixes = 0;
  for (const char* ident : {"LSXA", "LSXB", "LSXC"}) {
    const NdbAirport* a = NDBfindAirport(ident, "LS");
    const NdbProcedure* procs = a->approachCount ? db.Get(a->approaches, a->approachCount) : nullptr;
    for (uint32_t p = 0; p < a->approachCount; ++p) {
      const NdbTransition* t = db.Get(procs[p].transitions, procs[p].transitionCount);
      for (uint32_t i = 0; i < procs[p].transitionCount; ++i) {
        const NdbProcLeg* legs = db.Get(t[i].legs, t[i].legCount);
        const NdbRunway* runway = nullptr;
        // A pass of its own, because the runway leg may stand after the fix that needs it. If a
        // transition had several runway legs, the last would count.
        for (uint32_t l = 0; l < t[i].legCount; ++l)
          if (legs[l].fixKind == 'G') runway = reinterpret_cast<const NdbRunway*>(db.Get(legs[l].fix));
        for (uint32_t l = 0; l < t[i].legCount; ++l) {
          const NdbProcLeg& leg = legs[l];
          // Only legs with a positive angle are checked; this leaves out the many legs that carry
          // none.
          if (leg.approachValue <= 0) continue;
          SCOPED_TRACE(std::string(TextView(procs[p].name)) + " leg " + std::to_string(l));
          // An angle without a runway leg in the same transition fails here, before the runway is
          // used.
          ASSERT_NE(runway, nullptr);
          const NdbRecord* fix = db.Get(leg.fix);
          const double nm = AVMgcDistance(fix->latitude, fix->longitude, runway->latitude, runway->longitude);
          // Feet: 6076.12 ft to a nautical mile, and the angle turned into radians. A fix 5 NM out
          // on a 3 degree path lies 5 * 6076.12 * tan(3) = 1592 ft up, plus 50, so about 1642 ft
          // above the runway elevation.
          const double path =
              runway->elevation + 50.0 + nm * 6076.12 * std::tan(leg.approachValue * M_PI / 180);
          EXPECT_EQ(+leg.altitudeDescriptor, '@');
          // The 50 ft margin is as much as rounding an altitude to the nearest hundred can shift
          // it.
          EXPECT_NEAR(+leg.altitude1, path, 50.0);
          ++fixes;
        }
      }
    }
  }
  // Keeps the test from passing on a database where no leg has an angle.
  EXPECT_EQ(fixes, 3);
}

TEST_F(SampleDb, HoldsRoutesAndMarkers) {
  // A hold is looked up by the record of its fix, not by an identifier, so the station has to be
  // found first.
  NdbHold* hold = NDBfindHoldForFix(NDBfindVhf("XAV", "LS"));
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ(+hold->course, 320.0f);
  EXPECT_EQ(+hold->legType, 'T');
  EXPECT_EQ(+hold->legLength, -1.0f);
  EXPECT_EQ(+hold->turn, 'R');

  NdbCompanyRoute* route = NDBfindCompanyRoute("XCXA01");
  ASSERT_NE(route, nullptr);
  // Origin and destination are resolved to airport records; the route does not just keep their
  // identifiers.
  EXPECT_EQ(db.Get(route->origin), NDBfindAirport("LSXC", "LS"));
  EXPECT_EQ(db.Get(route->destination), NDBfindAirport("LSXA", "LS"));
  ASSERT_EQ(+route->elementCount, 4u);
  const NdbRouteElement* e = db.Get(route->elements, 4);
  EXPECT_EQ(+e[1].kind, 'a');
  EXPECT_STREQ(e[1].text1, "UN2");
  EXPECT_STREQ(e[1].text2, "XAV");
  EXPECT_EQ(+route->routeFloat, -10000.0f);

  ASSERT_EQ(+db.markerGroupCount, 3u);
  // The result of Get is indexed without a null check, which relies on the count asserted just
  // above.
  const NdbMarkerGroup& g = db.Get(db.markerGroups, 3)[0];
  EXPECT_EQ(db.Get(g.airport), NDBfindAirport("LSXA", "LS"));
  ASSERT_EQ(+g.markerCount, 4u);
  const NdbMarker& om = db.Get(g.markers, 4)[0];
  EXPECT_STREQ(om.name, "OM14");
  EXPECT_EQ(+om.type, 'O');
  // A marker links to its runway record, OM14 to RW14.
  EXPECT_EQ(db.Get(om.runway), NDBfindRunway("RW14", "LSXA", "LS"));
}

// Every finder index is ready when the load returns, so that no lookup of a
// frame pays for building one.
TEST_F(SampleDb, TheLoadBuildsEveryFinderIndex) {
  int built = 0;
  // An index is ready when it carries the store's current generation, which ties it to this load,
  // and its order has an entry for each record of the bucket. Empty buckets need no index and are
  // not counted.
  const auto ready = [&](const NdbBucketIndex& idx, uint32_t count, const char* kind, size_t b) {
    if (!count) return;
    EXPECT_TRUE(idx.generation == db.generation && idx.count == count && idx.order.size() == count)
        << kind << " bucket " << b;
    ++built;
  };
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    ready(db.index.airports[b], db.airports.count[b], "airports", b);
    ready(db.index.vhfs[b], db.vhfs.count[b], "vhfs", b);
    ready(db.index.adfs[b], db.adfs.count[b], "adfs", b);
    ready(db.index.waypoints[b], db.waypoints.count[b], "waypoints", b);
    ready(db.index.airways[b], db.airways.count[b], "airways", b);
  }
  // The number of buckets in use: one each for airports, VHFs, ADFs and airways, and 13 for the
  // waypoints. An extra or missing bucket shows up here.
  EXPECT_EQ(built, 1 + 1 + 1 + 13 + 1);
  // Holds have one index for the whole store instead of one per bucket, so it is checked on its
  // own.
  EXPECT_EQ(db.index.holds.generation, db.generation);
  EXPECT_EQ(db.index.holds.entries.size(), 3u);
}

TEST_F(SampleDb, IdentityAndVariation) {
  EXPECT_STREQ(db.ident, "TVSAMPLE2612");
  EXPECT_STREQ(db.cycle1Date, "26NOV23DEC26");
  EXPECT_STREQ(db.cycle2Date, "24DEC20JAN27");
  EXPECT_EQ(+db.activeCycle, 1);
  EXPECT_EQ(+db.vendor, 'J');
  // The world grid holds the 2025.0 declination of the World Magnetic Model
  // (48N 8E: 3.31 E; 30S 100E: 8.53 W), to the file's hundredths.
  EXPECT_NEAR(NDBmagVar(48.0f, 8.0f), 3.31f, 0.01);
  // West is negative: 8.53 W reads -8.53.
  EXPECT_NEAR(NDBmagVar(-30.0f, 100.0f), -8.53f, 0.01);
  // Near the south magnetic pole (79S 145E) the declination is some 178
  // degrees, with cells either side of 180 around it.
  EXPECT_GT(std::fabs(NDBmagVar(-79.0f, 145.0f)), 170.0f);
  // This point is the middle of the four grid points around it. Linear interpolation in both
  // directions gives each a weight of 0.5 * 0.5 = 0.25, so the result has to equal their plain
  // average.
  const float between = NDBmagVar(47.0f, 9.0f);
  EXPECT_NEAR(
      between,
      (NDBmagVar(46.0f, 8.0f) + NDBmagVar(46.0f, 10.0f) + NDBmagVar(48.0f, 8.0f) + NDBmagVar(48.0f, 10.0f)) /
          4,
      1e-4);
  // 'D' is the kind letter that the airway fixes use for a VHF station.
  EXPECT_EQ(NDBrecordMagVar(NDBfindVhf("XAV", "LS"), 'D'), 2.5f);
}

}  // namespace
