// Finders over a small hand-built store.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ndb_fixture.h"

namespace {

// Checks the lookup functions against a small store built by hand, in which the order of records
// matters as much as their contents. SetUp fills the buckets through a builder, then looks up the
// placed records to hang lists, fixes and a hold on them, since a reference can be taken once a
// record lies in the arena. The data holds duplicate identifiers, blank regions and records out of
// sequence, and many tests name a found record by its index in its bucket, which At works out.
class NdbFinders : public NdbTest {
 protected:
  void SetUp() override {
    NdbTest::SetUp();
    NdbStoreBuilder b(db);
    // The record with the blank region goes in first, so it has index 0 and a search in order
    // meets it before the EG record.
    b.Add(NdbMakeAirport("EGLL", "", 51.47f, -0.46f), "HEATHROW NO REGION");
    b.Add(NdbMakeAirport("EGLL", "EG", 51.5f, -0.4f), "HEATHROW");
    b.Add(NdbMakeAirport("KSEA", "K1", 47.45f, -122.31f), "SEATTLE TACOMA");
    // This second KSEA gets no runways, gates or ILS either, so it doubles as the airport with
    // empty lists.
    b.Add(NdbMakeAirport("KSEA", "K7", 10.0f, 10.0f));  // no name line
    b.Add(NdbMakeAirport("1W7", "K1", 47.0f, -122.0f), "SMALL FIELD");
    b.Add(NdbMakeAirport("[ABC", "K1", 1.0f, 1.0f), "AFTER Z");

    // One identifier in three regions, then another identifier, then the
    // first one again (not adjacent).
    b.Add(NdbMakeVhf("SEA", "K1", 47.4f, -122.3f, 116.8f), "SEATTLE");
    b.Add(NdbMakeVhf("SEA", "K2", 10.0f, 0.0f, 112.0f), "SEA TWO");
    b.Add(NdbMakeVhf("SEA", "", 20.0f, 0.0f, 113.0f), "SEA BLANK");
    b.Add(NdbMakeVhf("SFO", "K2", 37.6f, -122.4f, 115.8f), "SAN FRANCISCO");
    // The S bucket now reads SEA K1, SEA K2, SEA blank, SFO, SEA K3 at indexes 0 to 4, and the
    // expectations below count on these positions.
    b.Add(NdbMakeVhf("SEA", "K3", 19.0f, 0.0f, 114.0f), "SEA LATE");
    b.Add(NdbMakeVhf("4XY", "K1", 1.0f, 1.0f, 109.0f), "DIGIT");

    b.Add(NdbMakeAdf("SE", "K1", 47.0f, -122.0f, 375.0f), "SEAL");
    b.Add(NdbMakeAdf("SE", "K2", 40.0f, -100.0f, 380.0f), "SECOND");

    b.Add(NdbMakeWaypoint("ABCDE", "K1", 47.0f, -121.0f));
    b.Add(NdbMakeWaypoint("ABCDE", "K2", 30.0f, -90.0f));
    b.Add(NdbMakeWaypoint("XYZ", "K1", 46.0f, -120.0f));

    b.Add(NdbMakeAirway("J1"));
    b.Add(NdbMakeAirway("J1"));
    b.Add(NdbMakeAirway("J2"));
    // The J bucket becomes J1, J1, J2, J1: a run of two, then a third J1 at index 3 behind another
    // name.
    b.Add(NdbMakeAirway("J1"));
    // A failed assertion leaves SetUp here, so the lookups below do not run on a store that was
    // not filled.
    ASSERT_TRUE(b.Build());

    NdbAirport* ksea = NDBfindAirport("KSEA", "K1");
    ASSERT_NE(ksea, nullptr);
    const Ref32<NdbAirport> kref = db.arena.RefOf(ksea);
    const NdbRunway runways[] = {NdbMakeRunway("RW16L", 47.46f, -122.31f),
                                 NdbMakeRunway("RW34R", 47.43f, -122.31f)};
    {
      // The array on the stack ends with SetUp, so the airport keeps the arena reference and the
      // count that NdbPlaceList returns. The two belong together: the count is the limit for
      // access by index.
      const auto pl = NdbPlaceList(db, runways, 2);
      ksea->runways = pl.ref;
      ksea->runwayCount = pl.count;
    }
    const NdbGate gates[] = {NdbMakeGate("A1", 47.45f, -122.3f), NdbMakeGate("B12", 47.45f, -122.3f)};
    {
      const auto pl = NdbPlaceList(db, gates, 2);
      ksea->gates = pl.ref;
      ksea->gateCount = pl.count;
    }
    // ISEA and IBFI share 110.3, so a search by frequency alone stops at ISEA and the runway is
    // needed to reach IBFI.
    const NdbIls ils[] = {NdbMakeIls("ISEA", "RW16L", 110.3f, 47.4f, -122.3f),
                          NdbMakeIls("IBFI", "RW34R", 110.3f, 47.5f, -122.3f),
                          NdbMakeIls("ITNJ", "RW16R", 111.7f, 47.4f, -122.3f)};
    {
      const auto pl = NdbPlaceList(db, ils, 3);
      ksea->ils = pl.ref;
      ksea->ilsCount = pl.count;
    }
    // Each station refers back to its airport, which ties the list to the KSEA record in region
    // K1.
    for (uint32_t i = 0; i < 3; ++i) db.Get(ksea->ils, 3)[i].airport = kref;

    const NdbProcedure departures[] = {NdbMakeProcedure("SUMMA1", kNdbDeparture)};
    {
      const auto pl = NdbPlaceList(db, departures, 1);
      ksea->departures = pl.ref;
      ksea->departureCount = pl.count;
    }
    const NdbProcedure arrivals[] = {NdbMakeProcedure("GLASR2", kNdbArrival)};
    {
      const auto pl = NdbPlaceList(db, arrivals, 1);
      ksea->arrivals = pl.ref;
      ksea->arrivalCount = pl.count;
    }
    // S27 and V27 differ in their first letter alone, which is what the approach name mapping has
    // to tell apart.
    const NdbProcedure approaches[] = {
        NdbMakeProcedure("S27", kNdbApproach), NdbMakeProcedure("V27", kNdbApproach),
        NdbMakeProcedure("N16", kNdbApproach), NdbMakeProcedure("I16L", kNdbApproach)};
    const auto approachList = NdbPlaceList(db, approaches, 4);
    ksea->approaches = approachList.ref;
    ksea->approachCount = approachList.count;
    // The transitions must go on the placed copy, not on the local array; entry 3 is I16L.
    NdbProcedure* placed = approachList.ptr;
    const NdbTransition trans[] = {NdbMakeTransition("ALL", 'R'), NdbMakeTransition("HQM", 'E')};
    {
      const auto pl = NdbPlaceList(db, trans, 2);
      placed[3].transitions = pl.ref;
      placed[3].transitionCount = pl.count;
    }

    NdbAirway* j1 = NDBairwayByIndex('J', 0);
    NdbAirway* j1b = NDBairwayByIndex('J', 1);
    SetFixes(j1, {NDBfindVhf("SEA", "K1"), NDBfindWaypoint("ABCDE", "K1")});
    // The null becomes reference 0, a fix that resolves to nothing and that a search through the
    // list has to pass over.
    SetFixes(j1b, {NDBfindWaypoint("XYZ", nullptr), nullptr});

    // A hold stores the offset of its fix, so it needs a second builder, used after the waypoints
    // have been placed.
    NdbStoreBuilder h(db);
    NdbHold hold{};
    hold.kind = kNdbHold;
    hold.fix = Ref32<NdbRecord>{db.arena.OffsetOf(NDBfindWaypoint("ABCDE", "K2"))};
    h.Add(hold, "ABCDE");
    ASSERT_TRUE(h.Build());

    NdbCompanyRoute route{};
    route.kind = kNdbCompanyRoute;
    TextCopy(route.name, "SEAPDX1");
    {
      const auto pl = NdbPlaceList(db, &route, 1);
      db.routes = pl.ref;
      db.routeCount = pl.count;
    }

    // These stations belong to the store itself and not to an airport, so the searches through
    // airports do not find them.
    const NdbIls global[] = {
        NdbMakeIls("IAAA", "RW09", 109.5f, 10.0f, 10.0f), NdbMakeIls("IBBB", "RW27", 109.5f, 11.0f, 10.0f),
        NdbMakeIls("ICCC", "RW27", 109.5f, 11.0f, 10.0f), NdbMakeIls("IDDD", "RW27", 109.55f, 10.6f, 10.0f)};
    {
      const auto pl = NdbPlaceList(db, global, 4);
      db.ils = pl.ref;
      db.ilsCount = pl.count;
    }
  }

  // Stores bare arena offsets typed as NdbRecord, so VHF stations and waypoints can stand in one
  // list.
  void SetFixes(NdbAirway* a, std::initializer_list<const void*> fixes) {
    const auto refs = db.arena.Allocate<Ref32<NdbRecord>>(fixes.size());
    uint32_t i = 0;
    for (const void* f : fixes) refs.ptr[i++].value = f ? db.arena.OffsetOf(f) : 0;
    a->fixCount = static_cast<uint32_t>(fixes.size());
    a->fixes = refs.ref;
  }

  // Position of a record in its bucket, for readable expectations.
  template <class T>
  static int At(const T* r, char letter, T* (*byIndex)(char, int32_t)) {
    // Ten steps reach past the end of the buckets used here, where byIndex gives null. The test on
    // r keeps a failed lookup from matching that null: in the K bucket it would otherwise be
    // reported as index 2 and not as -1.
    for (int i = 0; i < 10; ++i) {
      if (byIndex(letter, i) == r && r) return i;
    }
    return -1;
  }
  static int Vhf(const NdbVhf* r) { return At(r, 'S', NDBvhfByIndex); }
  static int Airport(const NdbAirport* r, char letter) { return At(r, letter, NDBairportByIndex); }
};

TEST_F(NdbFinders, AirportRegionRuleLetsEmptyStoredRegionPass) {
  EXPECT_EQ(Airport(NDBfindAirport("EGLL", "EG"), 'E'), 0);  // stored region empty: passes
  EXPECT_EQ(Airport(NDBfindAirport("EGLL", "XX"), 'E'), 0);
  EXPECT_EQ(Airport(NDBfindAirport("KSEA", nullptr), 'K'), 0);
  EXPECT_EQ(Airport(NDBfindAirport("KSEA", "K7"), 'K'), 1);
  // Both stored KSEA records have a region and neither is K9, so the rule for blank regions does
  // not help.
  EXPECT_EQ(NDBfindAirport("KSEA", "K9"), nullptr);
  // Identifiers must match in full; a leading part such as KSE is not enough.
  EXPECT_EQ(NDBfindAirport("KSE", nullptr), nullptr);
  EXPECT_EQ(NDBfindAirport("", nullptr), nullptr);
  EXPECT_EQ(NDBfindAirport(nullptr, nullptr), nullptr);
}

TEST_F(NdbFinders, BucketZeroComparesWholeAndBucket26SkipsFirstCharacter) {
  ASSERT_NE(NDBfindAirport("1W7", nullptr), nullptr);
  EXPECT_EQ(NDBfindAirport("2W7", nullptr), nullptr);   // bucket 0: first character compared
  NdbAirport* after = NDBfindAirport("ZABC", nullptr);  // bucket 26: '[' is not compared
  ASSERT_NE(after, nullptr);
  EXPECT_STREQ(after->ident, "[ABC");
  EXPECT_NE(NDBfindVhf("4XY", nullptr), nullptr);
}

// Unlike with airports, a stored blank region matches a blank request and no other: "" gives index
// 2, while a null region takes the first SEA.
TEST_F(NdbFinders, NavaidRegionRuleNeedsEqualRegion) {
  const struct {
    const char* region;
    int index;
  } cases[] = {{nullptr, 0}, {"K1", 0}, {"K2", 1}, {"", 2}, {"K3", 4}, {"K9", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(Vhf(NDBfindVhf("SEA", c.region)), c.index) << (c.region ? c.region : "none");
  EXPECT_EQ(+NDBfindWaypoint("ABCDE", "K2")->latitude, 30.0f);
  EXPECT_EQ(+NDBfindAdf("SE", "K2")->frequency, 380.0f);
  EXPECT_EQ(NDBfindAdf("SE", ""), nullptr);
}

TEST_F(NdbFinders, LatitudeTestSkipsStationsFarInLatitude) {
  // kNdbMissing turns the latitude test off, so the first SEA is returned.
  EXPECT_EQ(Vhf(NDBfindVhfAt("SEA", nullptr, kNdbMissing)), 0);
  EXPECT_EQ(Vhf(NDBfindVhfAt("SEA", nullptr, 10.0)), 1);
  // A small difference is accepted, so 10.004 still finds the station at 10.0. The request for
  // 19.0 passes over the one at 20.0 and reaches index 4.
  EXPECT_EQ(Vhf(NDBfindVhfAt("SEA", nullptr, 10.004)), 1);
  EXPECT_EQ(Vhf(NDBfindVhfAt("SEA", nullptr, 19.0)), 4);
  // Region and latitude must fit the same record: K2 lies at 10.0, and the station at 47.4 is in
  // K1.
  EXPECT_EQ(NDBfindVhfAt("SEA", "K2", 47.4), nullptr);
  EXPECT_EQ(+NDBfindWaypointAt("ABCDE", nullptr, 30.0)->latitude, 30.0f);
  EXPECT_EQ(+NDBfindAdfAt("SE", nullptr, 40.0)->frequency, 380.0f);
}

TEST_F(NdbFinders, NearestOfDuplicatesLooksOnlyAtTheFirstRun) {
  // The record at index 4 is closest to (19, 0) but lies after another
  // identifier: the run ends at index 3.
  EXPECT_EQ(Vhf(NDBfindVhfNearest("SEA", nullptr, 19.0, 0.0)), 2);
  // The region is applied before the distance, so K1 wins although it lies farther away than the
  // blank-region record.
  EXPECT_EQ(Vhf(NDBfindVhfNearest("SEA", "K1", 19.0, 0.0)), 0);
  // The K3 record exists, but at index 4, outside the first run.
  EXPECT_EQ(NDBfindVhfNearest("SEA", "K3", 19.0, 0.0), nullptr);
  EXPECT_EQ(NDBfindVhfNearest("NONE", nullptr, 0, 0), nullptr);
}

TEST_F(NdbFinders, NameFindersCopyTheNameOfTheFoundRecord) {
  char name[kNdbNameSize];
  // The name comes from the record the airport finder picks, so asking for EG gives the name of
  // the record with the blank region.
  EXPECT_EQ(NDBairportName("EGLL", "EG", name, sizeof name), 1);
  EXPECT_STREQ(name, "HEATHROW NO REGION");
  EXPECT_EQ(NDBvhfName("SEA", "K2", name, sizeof name), 1);
  EXPECT_STREQ(name, "SEA TWO");
  EXPECT_EQ(NDBvhfNameAt("SEA", nullptr, 19.0, name, sizeof name), 1);
  EXPECT_STREQ(name, "SEA LATE");
  EXPECT_EQ(NDBadfName("SE", "K2", name, sizeof name), 1);
  EXPECT_STREQ(name, "SECOND");
  EXPECT_EQ(NDBadfNameAt("SE", nullptr, 47.0, name, sizeof name), 1);
  EXPECT_STREQ(name, "SEAL");
  // Five bytes hold four letters and the terminator, so the name is cut to SEAT and the call still
  // returns 1.
  char small[5];
  EXPECT_EQ(NDBairportName("KSEA", "K1", small, sizeof small), 1);
  EXPECT_STREQ(small, "SEAT");
  EXPECT_EQ(NDBairportName("KSEA", "K7", name, sizeof name), 0);  // record without a name line
  EXPECT_EQ(NDBairportName("NONE", nullptr, name, sizeof name), 0);
}

TEST_F(NdbFinders, ByIndexAccessorsAndTheirLimits) {
  EXPECT_STREQ(NDBairportByIndex('K', 1)->region, "K7");
  EXPECT_EQ(NDBairportByIndex('K', 2), nullptr);  // past the bucket
  EXPECT_EQ(NDBairportByIndex('K', -1), nullptr);
  // A zero letter gives nothing, although bucket 0 holds the airport 1W7.
  EXPECT_EQ(NDBairportByIndex(0, 0), nullptr);
  EXPECT_EQ(+NDBwaypointByIndex('A', 1)->latitude, 30.0f);
  EXPECT_EQ(+NDBadfByIndex('S', 1)->frequency, 380.0f);
  // The arguments are the index in the list, the bucket letter and the index of the airport in
  // that bucket.
  EXPECT_STREQ(NDBrunwayByIndex(1, 'K', 0)->name, "RW34R");
  EXPECT_EQ(NDBrunwayByIndex(2, 'K', 0), nullptr);
  EXPECT_STREQ(NDBgateByIndex(1, 'K', 0)->name, "B12");
  EXPECT_EQ(NDBgateByIndex(-1, 'K', 0), nullptr);
  EXPECT_EQ(NDBgateByIndex(0, 'K', -1), nullptr);
  EXPECT_STREQ(NDBilsByIndex(2, 'K', 0)->ident, "ITNJ");
  EXPECT_EQ(NDBilsByIndex(0, 'K', 1), nullptr);  // airport without ILS
}

TEST_F(NdbFinders, AirportListsByName) {
  EXPECT_STREQ(NDBfindRunway("RW34R", "KSEA", "K1")->name, "RW34R");
  // The K7 airport is found but has no runways, and the search does not go on to the K1 airport.
  EXPECT_EQ(NDBfindRunway("RW34R", "KSEA", "K7"), nullptr);
  EXPECT_EQ(NDBfindRunway("RW34", "KSEA", nullptr), nullptr);
  EXPECT_STREQ(NDBfindGate("B12", "KSEA", nullptr)->name, "B12");
  EXPECT_EQ(NDBfindGate("", "KSEA", nullptr), nullptr);
  EXPECT_EQ(NDBfindGate("A1", "", nullptr), nullptr);
  EXPECT_STREQ(NDBfindIls("IBFI", "KSEA", "K1")->runway, "RW34R");
  EXPECT_EQ(NDBfindIls("IBFI", "EGLL", nullptr), nullptr);
  EXPECT_EQ(NDBfindIls("IBFI", nullptr, nullptr), nullptr);  // no nearest airport yet
  EXPECT_STREQ(NDBfindIlsAnyAirport("ITNJ")->ident, "ITNJ");
  EXPECT_EQ(NDBfindIlsAnyAirport("IAAA"), nullptr);  // only in the global list
}

TEST_F(NdbFinders, IlsByFrequencyAndRunway) {
  EXPECT_STREQ(NDBfindIlsByFreq(110.3f, "KSEA", nullptr)->ident, "ISEA");
  // The frequency is compared with some slack: 110.302 still counts as 110.3.
  EXPECT_STREQ(NDBfindIlsByFreq(110.302f, "KSEA", nullptr)->ident, "ISEA");
  EXPECT_EQ(NDBfindIlsByFreq(110.35f, "KSEA", nullptr), nullptr);  // the next channel
  EXPECT_STREQ(NDBfindIlsByFreqRunway(110.3f, "KSEA", nullptr, "RW34R")->ident, "IBFI");
  EXPECT_STREQ(NDBfindIlsByFreqRunway(110.3f, "KSEA", nullptr, nullptr)->ident, "ISEA");
  // Frequency and runway must belong to the same station; 111.7 is ITNJ on RW16R.
  EXPECT_EQ(NDBfindIlsByFreqRunway(111.7f, "KSEA", nullptr, "RW34R"), nullptr);
  EXPECT_EQ(NDBfindIlsByFreq(110.3f, nullptr, nullptr), nullptr);  // no nearby pass yet
  EXPECT_EQ(NDBfindNearbyIls("ISEA"), nullptr);
}

TEST_F(NdbFinders, GlobalIlsListByIdentifierOrNearestOnExactFrequency) {
  // With an identifier given, the zero position and frequency play no part.
  EXPECT_STREQ(NDBfindIlsInList("ICCC", 0, 0, 0)->ident, "ICCC");
  EXPECT_EQ(NDBfindIlsInList("IZZZ", 0, 0, 0), nullptr);
  // IBBB and ICCC are equally near: the earlier one wins. IDDD is nearer but
  // on another frequency.
  EXPECT_STREQ(NDBfindIlsInList(nullptr, 10.6, 10.0, 109.5f)->ident, "IBBB");
  // From latitude 10.2, IAAA is 0.2 degrees away and IBBB 0.8.
  EXPECT_STREQ(NDBfindIlsInList(nullptr, 10.2, 10.0, 109.5f)->ident, "IAAA");
  // This list wants the exact frequency, unlike the airport search, which accepts 110.302 for
  // 110.3.
  EXPECT_EQ(NDBfindIlsInList(nullptr, 10.2, 10.0, 109.501f), nullptr);
}

TEST_F(NdbFinders, AirwaysByNameFixAndStartIndex) {
  EXPECT_EQ(NDBfindAirway("J1"), NDBairwayByIndex('J', 0));
  EXPECT_EQ(NDBfindAirway("J3"), nullptr);
  // Starts at 9, which is none of the expected outcomes, so a finder that leaves it alone is
  // noticed.
  uint8_t outcome = 9;
  EXPECT_EQ(NDBfindAirwayWithFix("J1", "XYZ", &outcome), NDBairwayByIndex('J', 1));
  EXPECT_EQ(outcome, 1);
  EXPECT_EQ(NDBfindAirwayWithFix("J1", "SEA", &outcome), NDBairwayByIndex('J', 0));
  // Outcome 0 means that the airway exists but no record in reach has the fix; 255 means that the
  // name itself was not found.
  EXPECT_EQ(NDBfindAirwayWithFix("J1", "NOPE", &outcome), nullptr);
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(NDBfindAirwayWithFix("J9", "SEA", &outcome), nullptr);
  EXPECT_EQ(outcome, 255);
  EXPECT_EQ(NDBfindAirwayWithFix("J1", "XYZ", nullptr), NDBairwayByIndex('J', 1));

  // The search starts at the given index itself: from 2 it passes J2 and takes the J1 at index 3,
  // from 1 it returns index 1.
  EXPECT_EQ(NDBfindAirwayFrom("J1", 2, &outcome), NDBairwayByIndex('J', 3));
  EXPECT_EQ(outcome, 1);
  EXPECT_EQ(NDBfindAirwayFrom("J1", 1, &outcome), NDBairwayByIndex('J', 1));
  EXPECT_EQ(NDBfindAirwayFrom("J2", 3, &outcome), nullptr);
  EXPECT_EQ(outcome, 255);
  // Counts the first run of equal names, so the J1 at index 3 is left out.
  EXPECT_EQ(NDBcountAirways("J1"), 2);
  EXPECT_EQ(NDBcountAirways("J2"), 1);
  EXPECT_EQ(NDBcountAirways("J7"), 0);
}

TEST_F(NdbFinders, ProceduresByKindWithApproachNameMapping) {
  const NdbAirport* ksea = NDBfindAirport("KSEA", "K1");
  // The kinds 1, 2 and 3 pick the departures, arrivals and approaches, and adding 10 picks the
  // same list. For approaches the tens also steer the mapping: S27, D27 and V27 all give S27 with
  // kind 3 and V27 with kind 13, while Q16 gives N16 with both. Other names must match in full, so
  // I16 does not find I16L.
  const struct {
    const char* name;
    int kind;
    const char* found;
  } cases[] = {
      {"SUMMA1", 1, "SUMMA1"}, {"SUMMA1", 11, "SUMMA1"}, {"SUMMA1", 2, nullptr}, {"GLASR2", 12, "GLASR2"},
      {"S27", 3, "S27"},       {"D27", 3, "S27"},        {"V27", 3, "S27"},      {"S27", 13, "V27"},
      {"D27", 13, "V27"},      {"V27", 13, "V27"},       {"Q16", 3, "N16"},      {"Q16", 13, "N16"},
      {"I16L", 3, "I16L"},     {"I16", 3, nullptr},      {"S27", 4, nullptr},    {"", 3, nullptr},
  };
  for (const auto& c : cases) {
    const NdbProcedure* p = NDBfindProcedure(c.name, c.kind, ksea);
    // Both sides become strings, with "none" for null, so a missing record shows as a readable
    // mismatch.
    EXPECT_EQ(p ? std::string(p->name) : std::string("none"), c.found ? c.found : "none")
        << c.name << " kind " << c.kind;
  }
  EXPECT_EQ(NDBfindProcedure("S27", 3, nullptr), nullptr);
  EXPECT_EQ(NDBfindProcedure("S27", 3, NDBfindAirport("EGLL", nullptr)), nullptr);  // empty list

  const NdbProcedure* ils = NDBfindProcedure("I16L", 3, ksea);
  EXPECT_STREQ(NDBfindTransition("HQM", ils)->name, "HQM");
  // Both functions must return the same record, not just one with an equal name.
  EXPECT_EQ(NDBgetTransition("ALL", ils), NDBfindTransition("ALL", ils));
  EXPECT_EQ(NDBfindTransition("XXX", ils), nullptr);
  EXPECT_EQ(NDBfindTransition("ALL", nullptr), nullptr);
}

TEST_F(NdbFinders, HoldMatchesItsFixRecordByIdentity) {
  NdbWaypoint* fix = NDBfindWaypoint("ABCDE", "K2");
  NdbHold* hold = NDBfindHoldForFix(fix);
  ASSERT_NE(hold, nullptr);
  // The hold's reference must resolve to the very address of the waypoint, hence the cast to the
  // common record type.
  EXPECT_EQ(db.Get(hold->fix), reinterpret_cast<NdbRecord*>(fix));
  EXPECT_EQ(NDBfindHoldForFix(NDBfindWaypoint("ABCDE", "K1")), nullptr);  // same identifier, other record
  EXPECT_EQ(NDBfindHoldForFix(nullptr), nullptr);
}

TEST_F(NdbFinders, CompanyRouteByName) {
  EXPECT_STREQ(NDBfindCompanyRoute("SEAPDX1")->name, "SEAPDX1");
  EXPECT_EQ(NDBfindCompanyRoute("SEAPDX"), nullptr);
}

TEST_F(NdbFinders, EverythingIsGoneAfterAnUnload) {
  // Pointers and references taken before this call must not be used after it; the finders have to
  // report an empty store by returning null.
  db.Unload();
  for (size_t b = 0; b < kNdbBuckets; ++b)
    EXPECT_EQ(db.airports.count[b] + db.vhfs.count[b] + db.waypoints.count[b], 0u);
  EXPECT_EQ(NDBfindAirport("KSEA", nullptr), nullptr);
  EXPECT_EQ(NDBfindVhf("SEA", nullptr), nullptr);
  EXPECT_EQ(NDBfindAirway("J1"), nullptr);
  EXPECT_EQ(NDBfindCompanyRoute("SEAPDX1"), nullptr);
  EXPECT_EQ(NDBfindIlsInList("IAAA", 0, 0, 0), nullptr);
  EXPECT_EQ(NDBairportByIndex('K', 0), nullptr);
}

}  // namespace
