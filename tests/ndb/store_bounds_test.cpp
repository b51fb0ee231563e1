// Counts, indexes and references as a damaged database file may leave them:
// every one past its data gives "not found", never an access outside it.
#include <gtest/gtest.h>

#include "ndb_fixture.h"

namespace {

// Each test gets a newly built store: KAAA and KBBB share bucket K, and KAAA carries one runway
// and one approach. The tests then damage counts and references in place.
class NdbBounds : public NdbTest {
 protected:
  void SetUp() override {
    NdbTest::SetUp();
    NdbStoreBuilder b(db);
    b.Add(NdbMakeAirport("KAAA", "K1", 0, 0), "ALPHA");
    b.Add(NdbMakeAirport("KBBB", "K1", 0.5f, 0), "BRAVO");
    b.Add(NdbMakeVhf("VVV", "K1", 0, 0, 113.0f), "VICTOR");
    b.Add(NdbMakeWaypoint("WWWWW", "K1", 0, 0));
    b.Add(NdbMakeAirway("J1"));
    ASSERT_TRUE(b.Build());
    airport = NDBfindAirport("KAAA", nullptr);
    const NdbRunway rw = NdbMakeRunway("RW09", 0, 0);
    {
      const auto pl = NdbPlaceList(db, &rw, 1);
      airport->runways = pl.ref;
      airport->runwayCount = pl.count;
    }
    const NdbProcedure p = NdbMakeProcedure("S09", kNdbApproach);
    {
      const auto pl = NdbPlaceList(db, &p, 1);
      airport->approaches = pl.ref;
      airport->approachCount = pl.count;
    }
  }
  NdbAirport* airport = nullptr;
};

TEST_F(NdbBounds, BucketCountPastItsArrayFindsNothing) {
  const size_t k = NdbBucketOf('K');
  for (bool linear : {false, true}) {
    db.linearFinders = linear;
    // The largest positive 32-bit signed value, so a test for negative counts would not catch it.
    db.airports.count[k] = 0x7FFFFFFF;
    EXPECT_EQ(NDBfindAirport("KAAA", nullptr), nullptr);
    EXPECT_EQ(NDBairportByIndex('K', 1), nullptr);
    // The true count again, for KAAA and KBBB. The next pass and the index checks below depend on
    // it.
    db.airports.count[k] = 2;
    EXPECT_NE(NDBfindAirport("KAAA", nullptr), nullptr);  // the index follows the count back
  }
  // Indexes start at 0, so with two airports 2 is the first one past the end.
  EXPECT_EQ(NDBairportByIndex('K', 2), nullptr);
  EXPECT_EQ(NDBairportByIndex('K', 0x7FFFFFFF), nullptr);
  EXPECT_EQ(NDBvhfByIndex('V', 1), nullptr);
  EXPECT_EQ(NDBwaypointByIndex('W', -5), nullptr);
}

TEST_F(NdbBounds, ListCountsAndReferencesPastTheDataFindNothing) {
  airport->runwayCount = 1000000;
  EXPECT_EQ(NDBfindRunway("RW09", "KAAA", nullptr), nullptr);
  EXPECT_EQ(NDBrunwayByIndex(5, 'K', 0), nullptr);
  airport->runwayCount = 1;
  EXPECT_NE(NDBfindRunway("RW09", "KAAA", nullptr), nullptr);
  // The count is right again, so the reference alone must be refused. It lies 16 bytes below the
  // 32-bit limit: adding 0x20 in 32 bits would wrap round to 0x10.
  airport->runways.value = 0xFFFFFFF0u;
  EXPECT_EQ(NDBfindRunway("RW09", "KAAA", nullptr), nullptr);
  EXPECT_EQ(NDBrunwayByIndex(0, 'K', 0), nullptr);

  airport->approachCount = 0x10001;  // low 16 bits: one procedure
  EXPECT_NE(NDBfindProcedure("S09", kNdbApproach, airport), nullptr);
  // All 16 low bits are set, so the list now claims 65535 procedures where one was placed.
  airport->approachCount = 0xFFFF;
  EXPECT_EQ(NDBfindProcedure("S09", kNdbApproach, airport), nullptr);

  airport->ilsCount = 3;  // no list at all
  EXPECT_EQ(NDBfindIls("IAAA", "KAAA", nullptr), nullptr);
  EXPECT_EQ(NDBfindIlsAnyAirport("IAAA"), nullptr);
  db.ilsCount = 5;
  EXPECT_EQ(NDBfindIlsInList(nullptr, 0, 0, 110.0f), nullptr);
  db.routeCount = 9;
  EXPECT_EQ(NDBfindCompanyRoute("R"), nullptr);

  NdbAirway* j1 = NDBfindAirway("J1");
  j1->fixCount = 50000000;
  // Starts at 9 so that the 0 expected below can only have been written by the finder.
  uint8_t outcome = 9;
  EXPECT_EQ(NDBfindAirwayWithFix("J1", "WWWWW", &outcome), nullptr);
  EXPECT_EQ(outcome, 0);
}

TEST_F(NdbBounds, NameBeyondItsTableIsNotFound) {
  char name[kNdbNameSize];
  ASSERT_EQ(NDBairportName("KBBB", nullptr, name, sizeof name), 1);
  EXPECT_STREQ(name, "BRAVO");
  // The table names one entry per record; a reference past the arena and a
  // text without its terminator read as no name.
  Ref32<char>* table = db.Get(db.airportNames.names[NdbBucketOf('K')], 2);
  table[1].value = 0xFFFFFF00u;
  EXPECT_EQ(NDBairportName("KBBB", nullptr, name, sizeof name), 0);
  // Now the whole table is out of reach, so KAAA loses its name too, although its own entry was
  // left alone.
  db.airportNames.names[NdbBucketOf('K')].value = 0xFFFFFF00u;
  EXPECT_EQ(NDBairportName("KAAA", nullptr, name, sizeof name), 0);
  EXPECT_EQ(NDBvhfName("VVV", nullptr, name, 0), 0);
}

TEST_F(NdbBounds, NearbyPassSurvivesDamagedMarkerGroups) {
  NdbMarkerGroup groups[2] = {};
  groups[0].markerCount = 70000;  // past its data
  // A valid offset, but 70000 markers from there run past the data, so checking the reference
  // alone is not enough.
  groups[0].markers.value = db.arena.OffsetOf(airport);
  NdbMarker m = NdbMakeMarker("OM09", 0.1f, 0, 'O');
  {
    const auto pl = NdbPlaceList(db, &m, 1);
    groups[1].markers = pl.ref;
    groups[1].markerCount = pl.count;
  }
  {
    const auto pl = NdbPlaceList(db, groups, 2);
    db.markerGroups = pl.ref;
    db.markerGroupCount = pl.count;
  }
  EXPECT_EQ(NDBupdateNearby(0, 0, 300, 1), kNdbNearbyComplete);
  // The one marker is OM09 of the second group: the damaged first group is skipped without ending
  // the pass.
  EXPECT_EQ(db.nearby.count[kNdbNearMarkers], 1u);
  // Only two groups were placed, so the whole list is refused and OM09 goes as well.
  db.markerGroupCount = 1000000;
  EXPECT_EQ(NDBupdateNearby(0, 0, 300, 1), kNdbNearbyComplete);
  EXPECT_EQ(db.nearby.count[kNdbNearMarkers], 0u);
}

}  // namespace
