// Page 37: airport entries and DELETE on the pilot's list, the nearest
// airports, the keys that open page 40, its tags and screen, and the counting
// of distances.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "blocks/sim/cseng_output.h"
#include "fms/guidance/prediction_objects.h"
#include "guidance/perf_model_fixture.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/nearby.h"
#include "ndb/store.h"
#include "pages_fixture.h"

namespace {

// Places the aircraft at 47.0, 8.5, fills the nearby airports for that position and shows page 37
// with an empty pilot's list. The tests then compare the page's object, its tags and its screen
// rows with distances worked out from the same env position.
class AltnPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    env.latitude = 47.0;
    env.longitude = 8.5;
    NDBupdateNearby(env.latitude, env.longitude, 0, 1);
    StartUp();
    Show(kAltnPage);
    ASSERT_EQ(harness.RunFrames(1), 1);  // drawn in the first idle frame
  }
  // Hides the fixture's Page(), which gives the current page number; tests here read that number
  // from leftCdu.currentPage.
  CPAGE37& Page() { return *fmc->pageManager.Find<CPAGE37>(); }
  void Delete(int key) {
    Press(kDelete, 1);
    Press(LineKey(key));
  }
  // The number starts at byte 1, behind the variant, and is not aligned for a float, so it is
  // copied out.
  float FloatOf(int tag) {
    float v;
    std::memcpy(&v, Tag(tag) + 1, 4);
    return v;
  }
  // The ident has to be in the test database, as the record is used without a null check.
  float DistanceTo(const char* ident) {
    const NdbAirport* a = NDBfindAirport(ident, nullptr);
    return AVMgcDistance(env.latitude, env.longitude, a->latitude, a->longitude);
  }
};

TEST_F(AltnPageTest, AnAirportEntryFillsItsLine) {
  EXPECT_EQ(Variant(kAltnTagHeader), 1);  // nothing listed yet
  Enter("LSXA", 1);
  EXPECT_EQ(NdbDatabase.Get(Page().pilot[0].airport), NDBfindAirport("LSXA", nullptr));
  EXPECT_STREQ(fmc->leftCdu.scratchText, "");
  EXPECT_EQ(Variant(kAltnTagIdent), 2);
  EXPECT_STREQ(reinterpret_cast<const char*>(Tag(kAltnTagIdent) + 1), "LSXA");
  EXPECT_EQ(Tag(kAltnTagIdent)[10], 1);      // the tenth data byte
  EXPECT_EQ(Variant(kAltnTagReference), 2);  // counted from the present position
  EXPECT_EQ(Variant(kAltnTagDistance), 2);
  EXPECT_NEAR(FloatOf(kAltnTagDistance), DistanceTo("LSXA"), 0.01);
  EXPECT_EQ(Variant(kAltnTagTime), 1);  // no time or fuel without the leg calculation
  EXPECT_EQ(Variant(kAltnTagFuel), 1);
  for (int tag : {kAltnTagList, kAltnTagLineStyle, kAltnTagHeader}) EXPECT_EQ(Variant(tag), 2) << tag;
  // The other lines keep variant 1, blank, so an entry on one line must not touch its neighbours.
  for (int i = 1; i < kAltnLines; ++i) EXPECT_EQ(Variant(kAltnTagIdent + i), 1) << i;
  EXPECT_EQ(Row(0), "       ALTN LIST");
  // The screen shows the distance rounded to the nearest whole number, while the tag keeps the
  // fraction.
  EXPECT_EQ(Row(2), "LSXA DIR   " + std::to_string(static_cast<int>(std::lround(DistanceTo("LSXA")))));
  EXPECT_EQ(Row(12), "                NEAREST>");
}

// The two refusals differ: ZZZZ is in no record, while LSXB exists but is entered while the
// nearest airports are shown, a list that takes no entries. Neither may change the pilot's list.
TEST_F(AltnPageTest, EntriesThatFindNoAirportPostAMessage) {
  struct Case {
    const char* text;
    int key;
    bool nearest;
    int message;
  };
  for (const Case& c : {Case{"ZZZZ", 2, false, kMsgNotInDatabase}, Case{"LSXB", 3, true, kMsgInvalidEntry}}) {
    if (c.nearest) Press(LineKey(12));
    Enter(c.text, c.key);
    EXPECT_TRUE(fmc->leftCdu.IsMessageQueued(c.message)) << c.text;
    EXPECT_STREQ(fmc->leftCdu.scratchText, c.text);  // kept for a correction
    for (const Page37Entry& e : Page().pilot) EXPECT_TRUE(e.airport.IsNull()) << c.text;
    fmc->leftCdu.ClearFmcMessage(c.message);
    // Both idents have four characters, so four presses empty the scratchpad for the next case.
    for (int k = 0; k < 4; ++k) Press(69, 1);  // CLR
  }
}

TEST_F(AltnPageTest, DeleteEmptiesAPilotLine) {
  Enter("LSXA", 1);
  Enter("LSXC", 3);
  struct Case {
    int key;
    bool nearest;
    bool refused;
  };
  for (const Case& c : {Case{1, false, false}, Case{2, false, false}, Case{3, true, true}}) {
    if (c.nearest) Press(LineKey(12));
    Delete(c.key);
    EXPECT_FALSE(fmc->leftCdu.IsMessageQueued(kMsgDeleteShown)) << c.key;  // DELETE withdrawn
    EXPECT_EQ(fmc->leftCdu.IsMessageQueued(kMsgInvalidDelete), c.refused) << c.key;
  }
  EXPECT_TRUE(Page().pilot[0].airport.IsNull());
  // An emptied line holds -1 as its distance, since 0 would be a real one.
  EXPECT_EQ(+Page().pilot[0].distance, -1);
  EXPECT_EQ(NdbDatabase.Get(Page().pilot[2].airport), NDBfindAirport("LSXC", nullptr));  // on the other list
}

TEST_F(AltnPageTest, SixRightShowsTheNearestAirports) {
  Enter("LSXA", 1);
  Press(LineKey(12));
  EXPECT_EQ(Page().listSelect, 1);
  EXPECT_EQ(Variant(kAltnTagList), 3);
  EXPECT_EQ(Variant(kAltnTagLineStyle), 3);
  const NdbNearbySets& near = NdbDatabase.nearby;
  // The loop below relies on this count: it expects three airports and then empty lines.
  ASSERT_EQ(near.count[kNdbNearAirports], 3u);
  for (int i = 0; i < kAltnLines; ++i) {
    const NdbAirport* a = i < 3 ? near.airports.entry[i] : nullptr;
    EXPECT_EQ(NdbDatabase.Get(Page().nearest[i].airport), a) << i;
    EXPECT_EQ(Variant(kAltnTagIdent + i), a ? 2 : 1) << i;
    if (!a) continue;
    EXPECT_NEAR(FloatOf(kAltnTagDistance + i), DistanceTo(a->ident), 0.01) << i;
    // The entry stores the distance cut to a whole number, the tag the full value: 12.8 would be
    // 12 in the entry and 12.8 in the tag.
    EXPECT_EQ(+Page().nearest[i].distance, static_cast<int>(DistanceTo(a->ident))) << i;
  }
  EXPECT_EQ(Row(0), "     NEAREST ARPTS");
  EXPECT_EQ(Row(12), "              ALTN LIST>");
  // The second press switches back, and the pilot's entry has survived the change of lists.
  Press(LineKey(12));
  EXPECT_EQ(Variant(kAltnTagList), 2);
  EXPECT_EQ(Row(2).substr(0, 4), "LSXA");
}

TEST_F(AltnPageTest, RightKeysAndPageKeysOpenTheDetailPageOnALine) {
  struct Case {
    int code;
    int line;
  };
  for (const Case& c :
       {Case{LineKey(8), 1}, Case{LineKey(11), 4}, Case{Function(15), 0}, Case{Function(14), 4}}) {
    Show(kAltnPage);
    // No line has index 9, so the check fails if a key opens the page without setting the line.
    Page().chosenLine = 9;
    Press(c.code);
    EXPECT_EQ(fmc->leftCdu.currentPage, kAltnDetailPage) << c.code;
    EXPECT_EQ(Page().chosenLine, c.line) << c.code;
  }
}

// The result is held per entry, and showing the page clears entry 0 alone. The values 8 and 16
// just have to differ from null.
TEST_F(AltnPageTest, ShowingThePageClearsTheLookupResult) {
  CduPageState& state = fmc->pageManager.leftState;
  state.identResult[0] = Ref32<NdbRecord>{8};
  state.identResult[1] = Ref32<NdbRecord>{16};
  Show(kAltnPage);
  EXPECT_TRUE(state.identResult[0].IsNull());
  EXPECT_FALSE(state.identResult[1].IsNull());
}

// Selector 1 counts from the present position, 2 from the last leg of the active route, and 3
// takes the given distance. Any other selector tried here, or a missing airport, gives -1.
TEST_F(AltnPageTest, ReferenceDistanceBySelector) {
  const NdbAirport* lsxa = NDBfindAirport("LSXA", nullptr);
  const NdbAirport* lsxb = NDBfindAirport("LSXB", nullptr);
  // The active route ends at LSXB.
  CFPLMGR& mgr = fmc->planManager;
  FlightPlan* active = &fmc->planSet.plans[0];
  FlightPlanLeg* last = mgr.InsertLegBefore(mgr.FindEndLeg(active));
  last->kind = kLegDirect;
  // A leg refers to its fix as a general database record, so fixKind has to say that this one is
  // an airport.
  last->fix = NdbDatabase.arena.RefOf(reinterpret_cast<const NdbRecord*>(lsxb));
  last->fixKind = 'A';
  const float fromEnd = AVMgcDistance(lsxb->latitude, lsxb->longitude, lsxa->latitude, lsxa->longitude);
  struct Case {
    const NdbAirport* airport;
    int selector;
    float given;
    float distance;
  };
  const Case cases[] = {
      {lsxa, 1, 0, DistanceTo("LSXA")},
      {lsxa, 2, 0, fromEnd},
      {lsxa, 3, 42.0f, 42.0f},
      {lsxa, 0, 42.0f, -1},
      {lsxa, 4, 42.0f, -1},
      {nullptr, 1, 0, -1},
  };
  for (const Case& c : cases) {
    const AltnReference r = Page().ComputeReference(*fmc, c.airport, c.selector, c.given);
    EXPECT_NEAR(r.distance, c.distance, 0.01) << c.selector;
    // No leg calculations exist in this test, so time and fuel keep their no-result values, -1 and
    // 0, even where a distance was found.
    EXPECT_EQ(r.time, -1.0f);
    EXPECT_EQ(r.fuel, 0.0f);
  }
  // Without a present position nothing is counted from it.
  env.latitude = kAltnNoPosition;
  // The FMC works with the position it took over in a frame, so the change has to pass through one
  // first.
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(Page().ComputeReference(*fmc, lsxa, 1, 0).distance, -1.0f);
}

// With the leg calculations the line shows when the aircraft would arrive
// at the airport and the fuel left there (1000 lb): level flight over the
// distance at the reference speed, from the clock and the fuel on board.
TEST_F(AltnPageTest, TheArrivalTimeAndFuelComeFromTheLegCalculations) {
  // Needed for its construction alone. It is declared before objects and therefore outlives them.
  PerfModelTables tables;
  CSENGOutput eng{};
  eng.fuelQuantity = 20000;
  harness.SetSlot<kSlotCSENG>(&eng);
  env.grossWeight = 140000;
  env.sensorAltitude = 10000;
  FmcPredictionObjects objects(*fmc);
  Enter("LSXB", 1);
  ASSERT_EQ(harness.RunFrames(1), 1);
  ASSERT_EQ(Variant(kAltnTagTime), 2);
  ASSERT_EQ(Variant(kAltnTagFuel), 2);
  float used = 0;
  // The expected values come from the same calculation with the inputs the page should use;
  // grossWeight is kept in thousands, hence the factor. The shown time wraps at 86400 seconds: a
  // clock of 86000 and a flight of 1000 give 600.
  const float time =
      objects.legCalc.SegmentTimeFuel(kAltnDefaultSpeed, fmc->latched.envAltitude, fmc->grossWeight * 1000.0f,
                                      DistanceTo("LSXB"), &used, fmc->in.envIsaDeviation);
  // Without these two checks a calculation that gave nothing could still match the page.
  ASSERT_GT(time, 0);
  ASSERT_GT(used, 0);
  // The clock stands just before midnight: the arrival is the next day's.
  EXPECT_NEAR(FloatOf(kAltnTagTime), std::fmod(fmc->clockSeconds + time, 86400.0), 1.0);
  // The engine block gives fuel in pounds and the tag shows thousands: with 2000 used, 20000
  // becomes 18.0.
  EXPECT_NEAR(FloatOf(kAltnTagFuel), (20000 - used) / 1000, 0.01);
  // From the route's end the time and fuel start at its last leg's
  // predictions; no fuel is left when the flight uses more than there is.
  CFPLMGR& mgr = fmc->planManager;
  FlightPlanLeg* last = mgr.InsertLegBefore(mgr.FindEndLeg(&fmc->planSet.plans[0]));
  last->kind = kLegDirect;
  last->fix = NdbDatabase.arena.RefOf(reinterpret_cast<const NdbRecord*>(NDBfindAirport("LSXA", nullptr)));
  last->fixKind = 'A';
  // These stand for the predicted time in seconds and the fuel in pounds at the route's last leg;
  // with selector 2 they replace the clock and the fuel on board as the starting values.
  last->predValues[1] = 40000;
  last->predValue = 9000;
  const NdbAirport* lsxb = NDBfindAirport("LSXB", nullptr);
  AltnReference r = Page().ComputeReference(*fmc, lsxb, 2, 0);
  // Run again for the new distance, from the route's end, so that used matches what r was computed
  // with.
  objects.legCalc.SegmentTimeFuel(kAltnDefaultSpeed, fmc->latched.envAltitude, fmc->grossWeight * 1000.0f,
                                  r.distance, &used, fmc->in.envIsaDeviation);
  EXPECT_GT(r.time, 40000);
  EXPECT_NEAR(r.fuel, (9000 - used) / 1000, 0.01);
  // Half of what the flight needs would leave a negative amount, for example 300 - 600 = -300, and
  // the result stops at 0.
  last->predValue = used / 2;
  EXPECT_EQ(Page().ComputeReference(*fmc, lsxb, 2, 0).fuel, 0.0f);
}

}  // namespace
