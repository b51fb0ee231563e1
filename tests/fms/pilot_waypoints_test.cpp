// Pilot-defined waypoints: the 150-slot table, generated names, the kinds
// of point the pages make, route crossings, and purging.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "lib/great_circle.h"
#include "ndb/store_builder.h"
#include "route_fixture.h"

namespace {

using V = std::vector<std::string>;
using PilotWaypointTest = RouteTest;

// A null pointer gives "(none)", so a lookup that fails shows up as a readable mismatch instead of
// a crash, even inside a failure message.
std::string Name(const PilotWaypoint* w) { return w ? std::string(TextView(w->ident)) : "(none)"; }

TEST_F(PilotWaypointTest, TheTableHoldsOneHundredAndFiftyPoints) {
  std::vector<PilotWaypoint*> made;
  // An empty table is filled in slot order, so made[i] sits in slot i. The checks on slots 7, 8
  // and 149 further down depend on that.
  for (size_t i = 0; i < kPilotWaypointSlots; ++i) made.push_back(mgr->AllocPilotWaypoint(kPilotLatLon));
  for (size_t i = 0; i < made.size(); ++i) {
    ASSERT_NE(made[i], nullptr) << i;
    EXPECT_EQ(mgr->PilotWaypointSlot(made[i]), i);
  }
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(mgr->AllocPilotWaypoint(kPilotLatLon), nullptr);
  EXPECT_EQ(messages.Texts(), (V{"No more pilot-defined waypoints can be stored."}));
  EXPECT_EQ(messages.Messages()[0].caption, "FMC");
  // A freed slot is the next one used.
  EXPECT_TRUE(mgr->FreePilotWaypoint(made[7]));
  // The pointer still addresses slot 7, but the slot is already empty, so a second free reports
  // false.
  EXPECT_FALSE(mgr->FreePilotWaypoint(made[7]));
  EXPECT_FALSE(mgr->IsPilotWaypoint(made[7]));
  EXPECT_EQ(mgr->AllocPilotWaypoint(kPilotPlaceBearing), made[7]);
  EXPECT_EQ(mgr->pilotTable.slots[7].kind, kPilotPlaceBearing);
  // A letter that is no kind of point makes none.
  mgr->FreePilotWaypoint(made[8]);
  // Slot 8 has just been emptied, so the null can only come from the letter and not from a full
  // table.
  EXPECT_EQ(mgr->AllocPilotWaypoint('Q'), nullptr);
  // A slot beyond the table is refused; the last slot keeps its point.
  const PilotWaypoint last = *mgr->PilotWaypointAt(149);
  // 150 is the first index past the end, and SIZE_MAX would wrap to 0 if one were added to it. The
  // kind asked for differs from the one held in slot 149, so a write that landed there would show
  // in the record or in its kind.
  for (size_t slot : {size_t{150}, size_t{400}, SIZE_MAX}) {
    EXPECT_EQ(mgr->AllocPilotWaypointAt(kNdbWaypoint, slot), nullptr) << slot;
    EXPECT_EQ(std::memcmp(mgr->PilotWaypointAt(149), &last, sizeof last), 0) << slot;
    EXPECT_EQ(mgr->pilotTable.slots[149].kind, kPilotLatLon) << slot;
  }
  mgr->FreePilotWaypoints();
  EXPECT_EQ(mgr->PilotWaypointAt(0), nullptr);
}

TEST_F(PilotWaypointTest, NewRecordsCarryTheirEmptyValues) {
  const PilotWaypoint* k = mgr->AllocPilotWaypoint(kPilotPlaceBearing);
  EXPECT_EQ(k->kind, kPilotPlaceBearing);
  EXPECT_EQ(k->ident[0], '\0');
  // Unary plus yields a plain value, so the macro's reference parameters bind to a temporary and
  // not to the record's own field. Zero cannot stand for "not set" here, because it is a real
  // latitude and a real bearing.
  EXPECT_EQ(+k->latitude, -999.0f);
  EXPECT_EQ(+k->trueBearing, -1.0f);
  EXPECT_EQ(+k->distance, -1.0f);
  EXPECT_EQ(+k->lastValue, -999.0f);
  // A slot can also hold a database kind of record. The kind passed in decides which empty values
  // are written, so the cast must match it.
  const auto* a = reinterpret_cast<const NdbAirport*>(mgr->AllocPilotWaypoint(kNdbAirport));
  EXPECT_EQ(+a->magVar, -999.0f);
  EXPECT_EQ(+a->elevation, -10000.0f);
  EXPECT_EQ(+a->value3, 250.0f);
  EXPECT_EQ(+a->runwayCount, 0u);
}

TEST_F(PilotWaypointTest, PlaceBearingDistanceNamesAndPositions) {
  const NdbRecord* xa = Rec('B', "XA");        // two letters: all of them
  const NdbRecord* arvos = Rec('E', "ARVOS");  // five: the first three
  // The order of these four calls matters, because numbers are counted per name prefix: XA starts
  // at 01, while the three ARV points take 01, 02 and 03 as they are made.
  PilotWaypoint* a = mgr->MakePlaceBearingDistance(xa, 90.0f, 10.0f);
  PilotWaypoint* b = mgr->MakePlaceBearingDistance(arvos, 180.0f, 20.0f);
  PilotWaypoint* c = mgr->MakePlaceBearingDistance(arvos, 270.0f, 5.0f);
  PilotWaypoint* d = mgr->MakePlaceBearingDistance(reinterpret_cast<const NdbRecord*>(b), 0.0f, 1.0f);
  EXPECT_EQ(Name(a), "XA01");
  EXPECT_EQ(Name(b), "ARV01");
  EXPECT_EQ(Name(c), "ARV02");
  EXPECT_EQ(Name(d), "ARV03");  // named after the first point's reference
  EXPECT_STREQ(PlaceBearingPart(d)->refIdent, "ARV01");

  // Bearings are passed in as magnetic. The variation at the reference is added to place the
  // point, so 180 becomes 180 + var as the true bearing, while the place-bearing part keeps the
  // 180 and the variation separately.
  const float var = NDBmagVar(arvos->latitude, arvos->longitude);
  EXPECT_NEAR(AVMgcDistance(arvos->latitude, arvos->longitude, b->latitude, b->longitude), 20.0, 0.01);
  EXPECT_NEAR(AVMgcBearing(arvos->latitude, arvos->longitude, b->latitude, b->longitude), 180.0 + var, 0.05);
  EXPECT_FLOAT_EQ(+b->trueBearing, 180.0f + var);
  EXPECT_FLOAT_EQ(+PlaceBearingPart(b)->bearing, 180.0f);
  EXPECT_FLOAT_EQ(+PlaceBearingPart(b)->magVar, var);
  EXPECT_STREQ(b->refIdent, "ARVOS");
  EXPECT_EQ(mgr->FindPlaceBearingDistance("ARVOS", 270.0f, 5.0f), c);
  EXPECT_EQ(mgr->FindPilotWaypoint(kPilotPlaceBearing, "ARV02"), c);
  EXPECT_EQ(mgr->FindPilotWaypoint('T', "ARV02"), c);
  // The kind has to fit as well as the name: ARV02 exists, but not as a latitude/longitude point.
  EXPECT_EQ(mgr->FindPilotWaypoint(kPilotLatLon, "ARV02"), nullptr);
  EXPECT_EQ(mgr->MakePlaceBearingDistance(nullptr, 0.0f, 1.0f), nullptr);
}

TEST_F(PilotWaypointTest, BearingPairs) {
  int result = 0;
  // East of XBV and north of XC meet; XAV's and XBV's parallel bearings do not.
  PilotWaypoint* w = mgr->MakePlaceBearingPair(Rec('D', "XBV"), 90.0f, Rec('B', "XC"), 0.0f, &result);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(result, 0);
  // The name comes from the first place of the pair; XC adds nothing to it.
  EXPECT_EQ(Name(w), "XBV01");
  EXPECT_EQ(mgr->MakePlaceBearingPair(Rec('D', "XAV"), 90.0f, Rec('D', "XBV"), 90.0f, &result), nullptr);
  // 11 reports bearings that do not meet, 14 a place that is missing.
  EXPECT_EQ(result, 11);
  EXPECT_EQ(mgr->MakePlaceBearingPair(nullptr, 90.0f, Rec('D', "XBV"), 0.0f, &result), nullptr);
  EXPECT_EQ(result, 14);
}

TEST_F(PilotWaypointTest, SeriesNumbersWrap) {
  std::vector<int> a, b;
  // Fifty calls are one more than series 1 has numbers: it runs from 1 to 49, and the fiftieth
  // call starts again at 1.
  for (int i = 0; i < 50; ++i) a.push_back(mgr->NextSeriesNumber(1));
  for (int i = 0; i < 50; ++i) b.push_back(mgr->NextSeriesNumber(2));
  EXPECT_EQ(a.front(), 1);
  EXPECT_EQ(a[48], 49);
  EXPECT_EQ(a[49], 1);
  // Series 2 begins at 51 and reaches 50 only after wrapping past 99. The two series therefore
  // never give the same number.
  EXPECT_EQ(b.front(), 51);
  EXPECT_EQ(b[48], 99);
  EXPECT_EQ(b[49], 50);
}

TEST_F(PilotWaypointTest, TheSameLatitudeAndLongitudeGiveTheSamePoint) {
  PilotWaypoint* w = mgr->MakeLatLon(47.5f, 8.25f, 1);
  EXPECT_EQ(Name(w), "WPT01");
  // A difference of 0.0001 degree is roughly 11 metres, close enough to count as the same place,
  // so the existing record comes back and no second point is made.
  EXPECT_EQ(mgr->MakeLatLon(47.5f + 0.0001f, 8.25f, 1), w);
  EXPECT_EQ(Name(mgr->MakeLatLon(47.6f, 8.25f, 2)), "WPT51");
  EXPECT_EQ(mgr->MakeLatLon(-999.0f, 8.0f, 1), nullptr);
  // Only the first three letters count. The answer follows 51, the highest WPT number in use,
  // although 02 is free.
  EXPECT_EQ(mgr->NextThreeLetterNumber("WPTX"), 52);
}

TEST_F(PilotWaypointTest, AlongTrackPointsStayOnTheirLegs) {
  // XMD - ARVOS - BELMA, straight fix to fix.
  FlightPlan* p = Start("LSXA", {{'D', "XMD"}, {'E', "ARVOS"}, {'E', "BELMA"}});
  FlightPlanLeg* arvos = Leg(p, 2);
  const NdbRecord* ref = Rec('E', "ARVOS");
  LegTrack next{}, own{};
  // A positive distance is measured along the leg after the fix and a negative one back along the
  // fix's own leg, so both tracks are needed to check the results.
  ASSERT_TRUE(mgr->Track(Leg(p, 3), &next));
  ASSERT_TRUE(mgr->Track(arvos, &own));
  int result = 0;
  PilotWaypoint* ahead = mgr->MakeAlongTrack(arvos, ref, 5.0f, &result);
  ASSERT_NE(ahead, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_NEAR(AVMgcDistance(ref->latitude, ref->longitude, ahead->latitude, ahead->longitude), 5.0, 0.01);
  EXPECT_FLOAT_EQ(+PlaceBearingPart(ahead)->bearing, next.magneticCourse);
  PilotWaypoint* behind = mgr->MakeAlongTrack(arvos, ref, -3.0f, &result);
  ASSERT_NE(behind, nullptr);
  EXPECT_NEAR(AVMgcDistance(own.lat, own.lon, behind->latitude, behind->longitude), 3.0, 0.01);
  // Longer than the leg, zero, another fix, no reference.
  EXPECT_EQ(mgr->MakeAlongTrack(arvos, ref, next.length + 1.0f, &result), nullptr);
  EXPECT_EQ(result, 13);
  EXPECT_EQ(mgr->MakeAlongTrack(arvos, ref, -(own.length - 0.05f), &result), nullptr);  // inside the margin
  EXPECT_EQ(mgr->MakeAlongTrack(arvos, ref, 0.0f, &result), nullptr);
  // The reference has to be the fix of the leg that is passed in, and BELMA belongs to the next
  // one.
  EXPECT_EQ(mgr->MakeAlongTrack(arvos, Rec('E', "BELMA"), 2.0f, &result), nullptr);
  EXPECT_EQ(result, 13);
  EXPECT_EQ(mgr->MakeAlongTrack(arvos, nullptr, 2.0f, &result), nullptr);
  EXPECT_EQ(result, 14);
}

TEST_F(PilotWaypointTest, TheRouteCrossesALatitudeAndALongitude) {
  // XCV (N46.76) to XAV (N47.53, E8.66) crosses N47 and E009.
  FlightPlan* p = Start("LSXC", {{'D', "XCV"}, {'D', "XAV"}});
  FlightPlanLeg* leg = Leg(p, 1);
  PilotWaypoint* n47 = mgr->MakeLatitudeCrossing(&leg, 47.0f);
  ASSERT_NE(n47, nullptr);
  EXPECT_EQ(Name(n47), "N47");
  // The leg pointer is both input and output: the search starts from leg 1 and leaves it at the
  // leg whose track makes the crossing. Each further search therefore needs a fresh pointer.
  EXPECT_EQ(leg, Leg(p, 2));
  EXPECT_FLOAT_EQ(+n47->latitude, 47.0f);
  EXPECT_GT(+n47->longitude, 8.66f);
  EXPECT_LT(+n47->longitude, 9.06f);
  FlightPlanLeg* from = Leg(p, 1);
  PilotWaypoint* e9 = mgr->MakeLongitudeCrossing(&from, 9.0f);
  ASSERT_NE(e9, nullptr);
  EXPECT_EQ(Name(e9), "E009");
  FlightPlanLeg* again = Leg(p, 1);
  // 47.5 lies between the two fixes' latitudes, 46.76 and 47.53, so the route does cross it and
  // only the fraction rules it out.
  EXPECT_EQ(mgr->MakeLatitudeCrossing(&again, 47.5f), nullptr);  // not whole degrees
  EXPECT_EQ(mgr->MakeLatitudeCrossing(&again, 48.0f), nullptr);  // not crossed
}

// A latitude or longitude no globe has is refused, whatever a page let
// through: 369 is not another name for E009, and 1e30 is no degree at all.
TEST_F(PilotWaypointTest, CrossingsOutsideTheGlobeAreRefused) {
  FlightPlan* p = Start("LSXC", {{'D', "XCV"}, {'D', "XAV"}});
  struct Case {
    bool latitude;
    float value;
  };
  // Several values would turn into real crossings if wrapped by 360: 369 and -351 both become 9,
  // and 407 becomes 47. NAN compares false with everything, so a test for "too large" or "too
  // small" alone would let it pass.
  for (const Case& c : {Case{false, 369.0f}, Case{false, -351.0f}, Case{false, 181.0f}, Case{false, 1e30f},
                        Case{false, -1e30f}, Case{false, NAN}, Case{true, 91.0f}, Case{true, 407.0f},
                        Case{true, 1e30f}, Case{true, NAN}}) {
    SCOPED_TRACE(c.value);
    FlightPlanLeg* leg = Leg(p, 1);
    const PilotWaypoint* w =
        c.latitude ? mgr->MakeLatitudeCrossing(&leg, c.value) : mgr->MakeLongitudeCrossing(&leg, c.value);
    EXPECT_EQ(w, nullptr) << Name(w);
    EXPECT_EQ(leg, Leg(p, 1));
  }
  // The first point made would take slot 0, so an empty slot 0 shows that no refusal left a record
  // behind.
  EXPECT_EQ(mgr->PilotWaypointAt(0), nullptr);
}

// A two-fix airway from the north to the south that crosses UQ21 between
// TOLPA and TIRAL, without a fix in common.
const NdbAirway* CrossingAirway() {
  NdbWaypoint ends[2] = {};
  const float positions[2][2] = {{47.2f, 8.5f}, {46.4f, 8.6f}};
  for (int i = 0; i < 2; ++i) {
    ends[i].kind = kNdbWaypoint;
    TextCopy(ends[i].ident, i ? "XRSOU" : "XRNOR");
    ends[i].latitude = positions[i][0];
    ends[i].longitude = positions[i][1];
  }
  // The fixes go into the database arena first, because the airway refers to them by arena offset,
  // which exists only once they are placed.
  const NdbPlaced<NdbWaypoint> placed = NdbPlaceList(NdbDatabase, ends, 2);
  const char kinds[2] = {'E', 'E'};
  const Ref32<NdbRecord> fixes[2] = {Ref32<NdbRecord>{NdbDatabase.arena.OffsetOf(&placed.ptr[0])},
                                     Ref32<NdbRecord>{NdbDatabase.arena.OffsetOf(&placed.ptr[1])}};
  NdbAirway a{};
  a.kind = kNdbAirway;
  TextCopy(a.name, "XR1");
  a.fixCount = 2;
  // Kinds and fixes are parallel lists, entry i of one describing entry i of the other, and
  // fixCount has to match the length of both.
  a.fixKinds = NdbPlaceList(NdbDatabase, kinds, 2).ref;
  a.fixes = NdbPlaceList(NdbDatabase, fixes, 2).ref;
  return NdbPlaceList(NdbDatabase, &a, 1).ptr;
}

TEST_F(PilotWaypointTest, WhereTwoAirwaysCrossAndWhichSegmentIsNearest) {
  const NdbAirway* crossing = CrossingAirway();
  int onA = 0, onB = 0;
  PilotWaypoint* w = mgr->AirwayCrossing(Airway("UQ21"), crossing, &onA, &onB);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Name(w), "XR1");
  EXPECT_EQ(w->kind, kPilotLatLon);
  EXPECT_EQ(onA, 10);  // TOLPA - TIRAL
  // Segments count from 1, so the only segment of a two-fix airway is 1.
  EXPECT_EQ(onB, 1);
  EXPECT_GT(+w->longitude, +Rec('E', "TIRAL")->longitude);
  EXPECT_LT(+w->longitude, +Rec('E', "TOLPA")->longitude);
  EXPECT_EQ(mgr->AirwayCrossing(Airway("UQ21"), crossing, nullptr, nullptr), w);  // the same point again
  EXPECT_EQ(mgr->AirwayCrossing(Airway("UQ21"), Airway("UL1"), nullptr, nullptr), nullptr);

  // A point just west of TENOS lies on the segment towards TABIR.
  const NdbRecord* tenos = Rec('E', "TENOS");
  // TENOS joins segments 12 and 13. A small step west falls on 13 and a step east on 12. With 12
  // as the last argument the western point gives 12 too, while 0 leaves both open.
  EXPECT_EQ(mgr->NearestSegmentOnAirway(Airway("UQ21"), tenos->latitude, tenos->longitude - 0.05f, 0), 13);
  EXPECT_EQ(mgr->NearestSegmentOnAirway(Airway("UQ21"), tenos->latitude, tenos->longitude + 0.05f, 0), 12);
  EXPECT_EQ(mgr->NearestSegmentOnAirway(Airway("UQ21"), tenos->latitude, tenos->longitude - 0.05f, 12), 12);
  EXPECT_EQ(mgr->NearestSegmentOnAirway(nullptr, 47.0f, 8.0f, 0), 0);
}

TEST_F(PilotWaypointTest, PointsOfAPlanStayAndTheOthersArePurged) {
  FlightPlan* p = Start("LSXA", {{'E', "ARVOS"}});
  PilotWaypoint* kept = mgr->MakeLatLon(47.2f, 8.1f, 1);
  PilotWaypoint* temporary = mgr->AllocPilotWaypoint(kPilotTemporary);
  PilotWaypoint* loose = mgr->MakeLatLon(47.3f, 8.1f, 1);
  AddFix(p, reinterpret_cast<const NdbRecord*>(kept), kPilotLatLon);
  // The leg keeps a reference that resolves to the pilot record.
  EXPECT_EQ(mgr->FixOf(Leg(p, 2)), reinterpret_cast<const NdbRecord*>(kept));
  EXPECT_TRUE(mgr->IsWaypointUsed(kept));
  EXPECT_FALSE(mgr->IsWaypointUsed(loose));
  mgr->MarkUsedWaypoints(1);
  EXPECT_EQ(mgr->pilotTable.usedMarks[mgr->PilotWaypointSlot(kept)], 1);
  EXPECT_EQ(mgr->pilotTable.usedMarks[mgr->PilotWaypointSlot(loose)], 0);
  // This purge goes by kind alone: the loose point stays although no plan uses it, until the
  // unused points are purged.
  mgr->PurgeTemporaryWaypoints();
  EXPECT_FALSE(mgr->IsPilotWaypoint(temporary));
  EXPECT_TRUE(mgr->IsPilotWaypoint(loose));
  mgr->PurgeUnusedWaypoints();
  EXPECT_FALSE(mgr->IsPilotWaypoint(loose));
  // The plan's leg still refers to this record, and freeing it would leave the leg pointing at an
  // empty slot.
  EXPECT_TRUE(mgr->IsPilotWaypoint(kept));
  ExpectSound();
  // The trace of the plan names each leg.
  EXPECT_NE(mgr->DumpLegs(p).find("WPT01"), std::string::npos);
}

}  // namespace
