// Nearby working sets and area selections around (0, 0), where one degree
// of latitude is 60 NM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator.h"
#include "ndb_fixture.h"

namespace {

// Builds small stores by hand and reads back the lists a pass publishes. The helpers return
// identifiers in list order, so one comparison checks membership, sorting and length together.
class NdbNearby : public NdbTest {
 protected:
  template <class T, size_t L>
  static std::vector<std::string> Idents(const NdbNearbyList<T, L>& list, uint32_t count) {
    // The entries are pointers into the store, so the identifiers are copied out; the results then
    // stay comparable after a later pass has refilled the lists.
    std::vector<std::string> out;
    for (uint32_t i = 0; i < count; ++i) out.push_back(list.entry[i]->ident);
    return out;
  }
  std::vector<std::string> Airports() {
    return Idents(db.nearby.airports, db.nearby.count[kNdbNearAirports]);
  }
  std::vector<std::string> Vhfs() { return Idents(db.nearby.vhfs, db.nearby.count[kNdbNearVhfs]); }
  std::vector<std::string> Waypoints() {
    return Idents(db.nearby.waypoints, db.nearby.count[kNdbNearWaypoints]);
  }

  // Call it after Build, with an airport that lives in the store's arena. The markers are placed
  // first because the group needs their reference, then the whole group list is placed again and
  // the store is pointed at it.
  void AddMarkers(NdbAirport* airport, std::vector<NdbMarker> markers) {
    NdbMarkerGroup g{};
    g.airport = db.arena.RefOf(airport);
    {
      const auto pl = NdbPlaceList(db, markers);
      g.markers = pl.ref;
      g.markerCount = pl.count;
    }
    groups_.push_back(g);
    {
      const auto pl = NdbPlaceList(db, groups_);
      db.markerGroups = pl.ref;
      db.markerGroupCount = pl.count;
    }
  }
  // The groups added so far. The store holds one list with one count, so each call has to place
  // all of them together, not only the new one.
  std::vector<NdbMarkerGroup> groups_;
};

TEST_F(NdbNearby, ForcedPassSortsByDistanceAndKeepsScanOrderOnTies) {
  NdbStoreBuilder b(db);
  b.Add(NdbMakeAirport("FAR", "", 6.0f, 0.0f));     // 360 NM: outside 340
  b.Add(NdbMakeAirport("EDGE", "", 5.6f, 0.0f));    // 336 NM
  b.Add(NdbMakeAirport("MID", "", 0.0f, 2.01f));    // 120.6 NM
  b.Add(NdbMakeAirport("NEAR", "", 0.5f, 0.0f));    // 30 NM
  b.Add(NdbMakeAirport("TIEA", "", -1.0f, 0.0f));   // 60 NM, scanned before TIEB
  b.Add(NdbMakeAirport("TIEB", "", 1.0f, 0.0f));    // 60 NM
  b.Add(NdbMakeAirport("ZERO", "", 0.001f, 0.0f));  // under 1 NM reads as 1
  ASSERT_TRUE(b.Build());
  // The last argument of 1 forces the whole pass into this call, so the lists can be read right
  // after it. EDGE at 336 NM and FAR at 360 NM lie on either side of the airport radius.
  EXPECT_EQ(NDBupdateNearby(0, 0, 300, 1), kNdbNearbyComplete);
  EXPECT_EQ(Airports(), (std::vector<std::string>{"ZERO", "NEAR", "TIEA", "TIEB", "MID", "EDGE"}));
  // The + makes a plain copy of the field: the check macros take their arguments by reference, and
  // a packed field cannot be bound to one.
  EXPECT_EQ(+NDBfindAirport("ZERO", nullptr)->nearbyDistance, 1u);
  // Rounding 120.6 would give 121.
  EXPECT_EQ(+NDBfindAirport("MID", nullptr)->nearbyDistance, 120u);  // truncated
  EXPECT_STREQ(db.nearby.nearestAirport->ident, "ZERO");
  EXPECT_EQ(NDBnearestAirport(kNdbMissing), nullptr);
  // The limit is exclusive: ZERO reads 1, which is below 2 but not below the 1 of the next call.
  EXPECT_STREQ(NDBnearestAirport(2)->ident, "ZERO");
  EXPECT_EQ(NDBnearestAirport(1), nullptr);
}

TEST_F(NdbNearby, FullListKeepsOnlyTheNearestSetSize) {
  NdbStoreBuilder b(db);
  // The farthest of the nine is 9 * 0.5 * 60 = 270 NM away, inside the radius, so only the set
  // size of 3 can shorten the list.
  for (int i = 9; i >= 1; --i) b.Add(NdbMakeAirport("A" + std::to_string(i), "", i * 0.5f, 0.0f));
  ASSERT_TRUE(b.Build());
  db.nearby.size[kNdbNearAirports] = 3;
  NDBupdateNearby(0, 0, 300, 1);
  EXPECT_EQ(Airports(), (std::vector<std::string>{"A1", "A2", "A3"}));
}

TEST_F(NdbNearby, WaypointRadiusAndFilters) {
  NdbStoreBuilder b(db);
  b.Add(NdbMakeWaypoint("IN50", "", 50 / 60.0f, 0));
  b.Add(NdbMakeWaypoint("OUT70", "", 70 / 60.0f, 0));
  b.Add(NdbMakeWaypoint("IMABC", "", 0.1f, 0));
  b.Add(NdbMakeWaypoint("FFXYZ", "", 0.1f, 0));
  b.Add(NdbMakeWaypoint("OMABC", "", 0.1f, 0));
  b.Add(NdbMakeWaypoint("TERM", "", 0.2f, 0, true));
  b.Add(NdbMakeVhf("LOC", "", 0.1f, 0, 110.1f, "VIL"));
  b.Add(NdbMakeVhf("TAC", "", 0.2f, 0, 110.1f, "VIT"));
  b.Add(NdbMakeVhf("VOR", "", 70 / 60.0f, 0, 113.0f, "VHD"));  // 70 NM is inside the VHF radius
  ASSERT_TRUE(b.Build());

  NDBupdateNearby(0, 0, 300, 1);
  // The three waypoints at 0.1 degree tie at 6 NM and come out in stored order, which is not the
  // order of adding: IMABC went in before FFXYZ. IN50 and OUT70 show that the waypoint radius lies
  // between 50 and 70 NM.
  EXPECT_EQ(Waypoints(), (std::vector<std::string>{"FFXYZ", "IMABC", "OMABC", "TERM", "IN50"}));
  EXPECT_EQ(Vhfs(), (std::vector<std::string>{"LOC", "TAC", "VOR"}));

  // With all three filters on, IN50 is the only one of the five waypoints left. LOC, with class
  // text VIL, leaves the VHF list, while VIT and VHD stay.
  db.nearby.terminalFilter = db.nearby.markerNameFilter = db.nearby.vhfFilter = 1;
  NDBupdateNearby(0, 0, 300, 1);
  EXPECT_EQ(Waypoints(), (std::vector<std::string>{"IN50"}));
  EXPECT_EQ(Vhfs(), (std::vector<std::string>{"TAC", "VOR"}));
}

TEST_F(NdbNearby, FrequencyFindersTakeTheNearestOnTheChannel) {
  NdbStoreBuilder b(db);
  b.Add(NdbMakeVhf("AAA", "", 2.0f, 0, 113.0f));
  b.Add(NdbMakeVhf("BBB", "", 1.0f, 0, 113.0f));
  b.Add(NdbMakeVhf("CCC", "", 0.5f, 0, 113.05f));
  b.Add(NdbMakeAdf("XX", "", 3.0f, 0, 375.0f));
  b.Add(NdbMakeAdf("YY", "", 1.0f, 0, 375.0f));
  ASSERT_TRUE(b.Build());
  EXPECT_EQ(NDBfindNearbyVhf(113.0f), nullptr);  // before a pass
  NDBupdateNearby(0, 0, 300, 1);
  // AAA shares the channel at 120 NM, BBB is at 60 NM. CCC is nearer than both, at 30 NM, but on
  // another frequency, so the channel is matched before distance counts.
  EXPECT_STREQ(NDBfindNearbyVhf(113.0f)->ident, "BBB");
  // A small tuning error is accepted: 0.003 off still finds BBB, yet CCC, 0.047 off and nearer, is
  // not taken.
  EXPECT_STREQ(NDBfindNearbyVhf(113.003f)->ident, "BBB");
  EXPECT_STREQ(NDBfindNearbyVhf(113.05f)->ident, "CCC");
  EXPECT_EQ(NDBfindNearbyVhf(113.1f), nullptr);
  EXPECT_STREQ(NDBfindNearbyAdf(375.0f)->ident, "YY");
  EXPECT_EQ(NDBfindNearbyAdf(375.5f), nullptr);
}

TEST_F(NdbNearby, IlsFindersOverTheNearbyAirports) {
  NdbStoreBuilder b(db);
  b.Add(NdbMakeAirport("FARA", "", 3.0f, 0));
  b.Add(NdbMakeAirport("NEAR", "", 1.0f, 0));
  b.Add(NdbMakeAirport("NOIL", "", 0.5f, 0));
  ASSERT_TRUE(b.Build());
  // The ILS lists are attached after Build, because the airports have to be found in the finished
  // store first. NOIL, the nearest at 30 NM, is left without one on purpose.
  for (const char* id : {"FARA", "NEAR"}) {
    NdbAirport* a = NDBfindAirport(id, nullptr);
    const NdbIls ils = NdbMakeIls(std::string("I") + id, "RW09", 110.3f, a->latitude, a->longitude);
    {
      const auto pl = NdbPlaceList(db, &ils, 1);
      a->ils = pl.ref;
      a->ilsCount = pl.count;
    }
  }
  EXPECT_EQ(NDBfindIlsByFreq(110.3f, nullptr, nullptr), nullptr);
  NDBupdateNearby(0, 0, 300, 1);
  // Without an airport the nearest one that has the frequency wins: NOIL has no ILS, NEAR is at 60
  // NM, FARA at 180 NM. Naming the airport, as in the next call, overrides the distance.
  EXPECT_STREQ(NDBfindIlsByFreq(110.3f, nullptr, nullptr)->ident, "INEAR");
  EXPECT_STREQ(NDBfindIlsByFreq(110.3f, "FARA", nullptr)->ident, "IFARA");
  // This finder searches past the nearest airport, while NDBfindIls without an airport looks at
  // the nearest one alone.
  EXPECT_STREQ(NDBfindNearbyIls("IFARA")->ident, "IFARA");
  EXPECT_EQ(NDBfindIls("INEAR", nullptr, nullptr), nullptr);  // nearest airport NOIL has none
  EXPECT_EQ(NDBfindIls("INEAR", "", nullptr), nullptr);
  EXPECT_STREQ(NDBfindIls("INEAR", "NEAR", nullptr)->ident, "INEAR");

  // Far from every airport: the list is empty and there is no nearest one.
  NDBupdateNearby(-60, 100, 300, 1);
  EXPECT_EQ(db.nearby.count[kNdbNearAirports], 0u);
  EXPECT_EQ(db.nearby.nearestAirport, nullptr);
  EXPECT_EQ(NDBfindIls("INEAR", nullptr, nullptr), nullptr);
  // Every airport then carries the outside-the-box distance.
  EXPECT_STREQ(NDBnearestAirport(5000)->ident, "FARA");
  // The limit is exclusive, so the shared distance itself finds nothing, while 5000 lies above it
  // and lets a tied airport through. The search reads the distances stored on the airports, as the
  // nearby list is empty here.
  EXPECT_EQ(NDBnearestAirport(kNdbNearbyOutside), nullptr);
}

TEST_F(NdbNearby, MarkersPublishedOnlyWhenThePassIsComplete) {
  NdbStoreBuilder b(db);
  b.Add(NdbMakeAirport("KAAA", "", 0, 0));
  ASSERT_TRUE(b.Build());
  AddMarkers(NDBfindAirport("KAAA", nullptr),
             {NdbMakeMarker("OM27", 0.3f, 0, 'O'), NdbMakeMarker("MM27", 0.105f, 0, 'M'),
              NdbMakeMarker("FAR", 7.0f, 0, 'O')});
  // Four slots for two markers in range, so the count returned is set by the radius and not by the
  // array; FAR is 420 NM away.
  NdbMarker* out[4] = {};
  EXPECT_EQ(NDBnearbyMarkers(out, 4), 0);
  NDBupdateNearby(0, 0, 300, 1);
  ASSERT_EQ(NDBnearbyMarkers(out, 4), 2);
  EXPECT_STREQ(out[0]->name, "MM27");
  // 0.105 degree is 6.3 NM: the distance is cut to whole miles although it compares as a float.
  EXPECT_FLOAT_EQ(+out[0]->nearbyDistance, 6.0f);
  EXPECT_EQ(NDBnearbyMarkers(out, 1), 1);
  EXPECT_EQ(NDBnearbyMarkers(nullptr, 4), 0);
  EXPECT_EQ(NDBnearbyMarkers(out, 0), 0);
  // The distance is taken from the point given, not from the centre of the pass: OM27 is 0.6 NM
  // from 0.29 while MM27, first in the list, is 11.1 NM away.
  EXPECT_STREQ(NDBnearestMarker(0.29f, 0)->name, "OM27");
  EXPECT_EQ(NDBnearestMarker(kNdbMissing, 0), nullptr);
  EXPECT_EQ(NDBnearestMarker(0, kNdbMissing), nullptr);

  // Only the state changes, the list and its count stay filled, so the empty answers below come
  // from the state check alone.
  db.nearby.state = kNdbNearbyUnderWay;  // as while a pass is under way
  EXPECT_EQ(NDBnearbyMarkers(out, 4), 0);
  EXPECT_EQ(NDBnearestMarker(0.29f, 0), nullptr);
}

TEST_F(NdbNearby, UnforcedCallsSpreadThePassAndGiveTheForcedResult) {
  NdbGenOptions o;
  o.scale = 0.02;  // about 7,000 records
  ASSERT_TRUE(NdbGenerate(db, o));
  // Set before the forced pass and left alone, so both passes work under the same filters.
  db.nearby.terminalFilter = db.nearby.markerNameFilter = db.nearby.vhfFilter = 1;
  NDBupdateNearby(45, 5, 300, 1);
  const auto airports = Airports();
  const auto vhfs = Vhfs();
  const auto waypoints = Waypoints();
  const uint32_t markers = db.nearby.count[kNdbNearMarkers];

  // Moves the finished pass far away; otherwise the unforced calls would find it still good for
  // (45, 5) and return at once without scanning.
  NDBupdateNearby(-30, 120, 300, 1);  // elsewhere
  int calls = 0;
  NdbNearbyState state;
  do {
    state = NDBupdateNearby(45, 5, 300, 0);
    ++calls;
    if (state == kNdbNearbyUnderWay) {
      // The limit of 1000 calls in the loop condition keeps a pass that never completes from
      // hanging the test.
      EXPECT_EQ(NDBnearbyMarkers(nullptr, 1), 0);
    }
  } while (state == kNdbNearbyUnderWay && calls < 1000);
  EXPECT_EQ(state, kNdbNearbyComplete);
  // More than ten calls show that the work was really spread; a pass done within one call would
  // match the forced lists just as well.
  EXPECT_GT(calls, 10);
  EXPECT_EQ(Airports(), airports);
  EXPECT_EQ(Vhfs(), vhfs);
  EXPECT_EQ(Waypoints(), waypoints);
  EXPECT_EQ(db.nearby.count[kNdbNearMarkers], markers);
}

TEST_F(NdbNearby, CompletePassIsKeptForSmallMovesAndRestartedForJumps) {
  NdbStoreBuilder b(db);
  b.Add(NdbMakeAirport("KAAA", "", 1.01f, 0));
  ASSERT_TRUE(b.Build());
  NDBupdateNearby(0, 0, 300, 1);
  NdbAirport* a = NDBfindAirport("KAAA", nullptr);
  // A planted marker value: it survives as long as the finished pass is kept, and any scan
  // replaces it with the real distance.
  a->nearbyDistance = 12345;  // a rescan would overwrite it
  EXPECT_EQ(NDBupdateNearby(0.05, 0.05, 300, 0), kNdbNearbyComplete);
  EXPECT_EQ(NDBupdateNearby(0.0, 0.15, 300, 0), kNdbNearbyComplete);  // past the quick test, 9 NM
  EXPECT_EQ(+a->nearbyDistance, 12345u);
  EXPECT_EQ(NDBupdateNearby(0, 0, 300, 1), kNdbNearbyComplete);  // forced: rebuilt at once
  // 1.01 degrees is 60.6 NM, truncated.
  EXPECT_EQ(+a->nearbyDistance, 60u);
  // With a single airport the restarted pass ends within this one unforced call. The distance left
  // is 1.01 - 0.5 = 0.51 degree, 30.6 NM, stored as 30.
  EXPECT_EQ(NDBupdateNearby(0.5, 0, 300, 0), kNdbNearbyComplete);  // 30 NM: restarted
  EXPECT_EQ(+a->nearbyDistance, 30u);
}

TEST_F(NdbNearby, SwitchedOffSetIsNotScanned) {
  NdbStoreBuilder b(db);
  b.Add(NdbMakeAirport("KAAA", "", 1, 0));
  b.Add(NdbMakeAdf("XX", "", 2, 0, 300));
  ASSERT_TRUE(b.Build());
  // A size of 0 turns this set off; the ADF set keeps its own size and is still filled.
  db.nearby.size[kNdbNearAirports] = 0;
  NDBupdateNearby(0, 0, 300, 1);
  EXPECT_EQ(db.nearby.count[kNdbNearAirports], 0u);
  // 0 means that no pass has measured the airport, since a scanned one reads at least 1.
  EXPECT_EQ(+NDBfindAirport("KAAA", nullptr)->nearbyDistance, 0u);
  EXPECT_EQ(db.nearby.count[kNdbNearAdfs], 1u);
}

TEST_F(NdbNearby, StationsAcrossThe180thMeridianKeepTheirDistance) {
  NdbStoreBuilder b(db);
  b.Add(NdbMakeVhf("EAST", "", 0, 179.49f, 113.0f));
  b.Add(NdbMakeVhf("WEST", "", 0, -179.0f, 113.0f));
  ASSERT_TRUE(b.Build());
  // EAST is 358.99 degrees away by plain subtraction, which has to wrap to 1.01 degrees, 60.6 NM.
  // WEST is 0.5 degree away, 30 NM, and so comes first.
  NDBupdateNearby(0, -179.5, 300, 1);
  EXPECT_EQ(Vhfs(), (std::vector<std::string>{"WEST", "EAST"}));
  EXPECT_EQ(+NDBfindVhf("EAST", nullptr)->nearbyDistance, 60u);
}

TEST_F(NdbNearby, AreaSelectionCollectsInStoredOrderWithinTheRadius) {
  NdbStoreBuilder b(db);
  b.Add(NdbMakeWaypoint("BTERM", "", 0.5f, 0, true));
  b.Add(NdbMakeWaypoint("AENR", "", -0.5f, 0));
  b.Add(NdbMakeWaypoint("CFAR", "", 2.0f, 0));
  b.Add(NdbMakeVhf("V59", "", 0.99f, 0, 113.0f));
  b.Add(NdbMakeVhf("V61", "", 61 / 60.0f, 0, 113.0f));
  b.Add(NdbMakeAirport("KAAA", "", 0, 0.5f));
  ASSERT_TRUE(b.Build());
  // The fourth argument picks the selection to fill; 2 is refused with 0, while 0 and 1 are used
  // as indexes into nearby.area.
  EXPECT_EQ(NDBselectArea(0, 0, 60, 2, 1, 1, 1, 0, 0, 1, 1), 0);
  // The 2 returned is not the number of records collected: the checks below find three.
  EXPECT_EQ(NDBselectArea(0, 0, 60, 1, 0, 1, 0, 0, 0, 1, 0), 2);
  const NdbAreaSelection& s = db.nearby.area[1];
  ASSERT_EQ(s.vhfs.size(), 1u);  // 59 NM is inside, 61 NM is not
  EXPECT_STREQ(s.vhfs[0]->ident, "V59");
  ASSERT_EQ(s.terminalWaypoints.size(), 1u);
  EXPECT_STREQ(s.terminalWaypoints[0]->ident, "BTERM");
  ASSERT_EQ(s.enrouteWaypoints.size(), 1u);
  EXPECT_STREQ(s.enrouteWaypoints[0]->ident, "AENR");
  // KAAA is only 30 NM away, so the list is empty because this call does not ask for airports, not
  // because of the radius.
  EXPECT_TRUE(s.airports.empty());
  NDBfreeAreaSets();
  EXPECT_TRUE(db.nearby.area[1].vhfs.empty());
}

TEST_F(NdbNearby, UnloadEmptiesEveryPublishedList) {
  NdbStoreBuilder b(db);
  b.Add(NdbMakeAirport("KAAA", "", 0, 0));
  ASSERT_TRUE(b.Build());
  AddMarkers(NDBfindAirport("KAAA", nullptr), {NdbMakeMarker("OM27", 0.3f, 0, 'O')});
  NDBupdateNearby(0, 0, 300, 1);
  // Fills an airport selection and, with the pass above, the nearest airport and the markers, so
  // that there is something for Unload to clear. The lists hold pointers to records, which must
  // not outlast the store's data.
  NDBselectArea(0, 0, 60, 0, 1, 0, 0, 0, 0, 0, 0);
  db.Unload();
  for (size_t k = 0; k < kNdbNearSets; ++k) EXPECT_EQ(db.nearby.count[k], 0u);
  EXPECT_EQ(db.nearby.nearestAirport, nullptr);
  EXPECT_TRUE(db.nearby.area[0].airports.empty());
  NdbMarker* out[1];
  EXPECT_EQ(NDBnearbyMarkers(out, 1), 0);
  EXPECT_EQ(NDBfindIls("I", nullptr, nullptr), nullptr);
  EXPECT_EQ(NDBnearestAirport(100), nullptr);
}

}  // namespace
