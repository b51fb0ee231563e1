// Page 64, progress: the last waypoint recorded in the frame sequencing
// passes it, the destination of the route being flown, the weight display.
#include "fms/pages/progress_page.h"

#include <gtest/gtest.h>

#include "blocks/io/cshwnav_output.h"
#include "blocks/sim/csnviru_output.h"
#include "ndb/finders.h"
#include "ndb/nearby.h"
#include "ndb/store.h"
#include "pages_fixture.h"
#include "sim/csnviru.h"

namespace {

class ProgressTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    env.latitude = 47.0;
    env.longitude = 8.5;
    StartUp();
    page = fmc->pageManager.Find<CPAGE64>();
    ASSERT_NE(page, nullptr);
    // An active route LSXA - XAV - LSXB.
    Press(Function(kFunctionRoute));
    Enter("LSXA", 1);
    Enter("LSXB", 7);
    Enter("XAV", 10);
    Press(LineKey(12));
    Press(Function(kFunctionExec));
    ASSERT_EQ(fmc->planSet.plans[1].status, 1);
  }
  std::string Ident() { return std::string(page->last.ident, strnlen(page->last.ident, 8)); }
  CPAGE64* page = nullptr;
};

// Airborne, the record changes only in the frame in which sequencing drops
// the passed waypoint (its start request word), with that frame's altitude,
// time and fuel; a path rebuilt or a new flight phase (the path change
// word) passes no waypoint.
TEST_F(ProgressTest, TheLastWaypointIsRecordedWhenSequencingPassesIt) {
  const PageContext c = Context();
  FlightPlan& active = fmc->planSet.plans[0];
  fmc->latched.aero[0] = 250.0f;
  fmc->in.onGround = 0;
  fmc->latched.envAltitude = 12000.0f;
  fmc->clock.secondsOfDay = 3600;
  fmc->fuelWeight = 20000.0f;
  active.startRequest = 255;
  page->RecordLastWaypoint(c);
  EXPECT_EQ(Ident(), "LSXA");
  EXPECT_EQ(page->last.altitude, 12000);
  EXPECT_EQ(page->last.time, 3600);
  EXPECT_FLOAT_EQ(page->last.fuel, 20.0f);

  active.startRequest = kChangeSeen;
  active.mapChange1 = 255;
  fmc->latched.envAltitude = 15000.0f;
  fmc->clock.secondsOfDay = 3700;
  page->RecordLastWaypoint(c);
  EXPECT_EQ(page->last.altitude, 12000) << "no waypoint passed in this frame";
  EXPECT_EQ(page->last.time, 3600);

  // Slow on the ground: the head with the current altitude, no time or fuel.
  fmc->latched.aero[0] = 0.0f;
  fmc->in.onGround = 1;
  page->RecordLastWaypoint(c);
  EXPECT_EQ(Ident(), "LSXA");
  EXPECT_EQ(page->last.altitude, 15000);
  EXPECT_EQ(page->last.time, -1);
  EXPECT_FLOAT_EQ(page->last.fuel, -99999.0f);
  // Slow in the air: nothing.
  fmc->in.onGround = 0;
  page->RecordLastWaypoint(c);
  EXPECT_EQ(Ident(), "");
  EXPECT_EQ(page->last.altitude, -10000);
}

// The destination lines follow the route being flown: with route 2 active
// they show its destination, not route 1's.
TEST_F(ProgressTest, TheDestinationIsThatOfTheActiveRoute) {
  FlightPlan* plans = fmc->planSet.plans;
  plans[2] = plans[1];
  plans[2].status = 1;
  plans[1].status = 0;
  plans[1].destination = NdbDatabase.arena.RefOf(NDBfindAirport("LSXC", nullptr));
  Show(kProgressPage);
  Frames(1);
  EXPECT_EQ(TagText(kProgressTagDestIdent), "LSXB");
  EXPECT_EQ(TagText(kProgressTagActiveIdent), "XAV");
  // Route 1 modified marks the destination line.
  plans[1].status = 2;
  Frames(1);
  EXPECT_EQ(Variant(kProgressTagModified), 5);
}

// Once the route's active leg is in the missed approach no leg before the
// destination is left: the destination lies at its direct distance from the
// aircraft, not at that from the missed approach's next fix.
TEST_F(ProgressTest, AfterAGoAroundTheDestinationIsMeasuredFromTheAircraft) {
  FlightPlan& active = fmc->planSet.plans[0];
  const CFPLMGR& mgr = fmc->planManager;
  FlightPlanLeg* xav = const_cast<FlightPlanLeg*>(mgr.Next(mgr.Head(&active)));
  ASSERT_NE(xav, nullptr);
  xav->viaKind = kViaMissed;
  const NdbAirport* lsxb = NDBfindAirport("LSXB", nullptr);
  ASSERT_NE(lsxb, nullptr);
  struct Case {
    double north;  // deg of latitude from the destination
    float nm;
  } const kCases[] = {{0.0, 0.0f}, {0.1, 6.0f}};
  Show(kProgressPage);
  for (const Case& k : kCases) {
    env.latitude = lsxb->latitude + k.north;
    env.longitude = lsxb->longitude;
    // As sequencing keeps it every frame.
    active.summaryBlock.distanceToEnd = mgr.DistanceToEnd(&active, nullptr);
    Frames(2);
    EXPECT_NEAR(fmc->in.latitude, env.latitude, 1e-6);
    EXPECT_EQ(Variant(kProgressTagDestDistance), 2);
    EXPECT_NEAR(TagFloat(kProgressTagDestDistance), k.nm, 0.2f) << k.north;
  }
}

// With the units option a fuel value is shown in kilograms, rounded by its
// magnitude to the step, its sign kept.
TEST_F(ProgressTest, FuelInKilogramsKeepsItsSign) {
  fmc->options.optionSetD[4] = 1;
  Show(kProgressPage);
  page->last.ident[0] = 'X';
  page->last.fuel = -1.23f;
  Frames(1);
  EXPECT_NEAR(TagFloat(kProgressTagLastFuel), -0.6f, 1e-5f);
  page->last.fuel = 1.23f;
  Frames(1);
  EXPECT_NEAR(TagFloat(kProgressTagLastFuel), 0.6f, 1e-5f);
  Enter("ABC", 3);
  EXPECT_EQ(Scratchpad(), "ABC") << "the page takes no entries";
}

// The title names the flight (FLT NO of the route page), not the company
// route; without a flight number it reads PROGRESS alone.
TEST_F(ProgressTest, TheTitleNamesTheFlightNumber) {
  fmc->planManager.SetRouteName(&fmc->planSet.plans[1], "XAXB01");
  Show(kProgressPage);
  Frames(1);
  EXPECT_EQ(TagText(kProgressTagRouteName), "PROGRESS");
  Press(Function(kFunctionRoute));
  Enter("XA123", 8);
  Show(kProgressPage);
  Frames(1);
  EXPECT_EQ(TagText(kProgressTagRouteName), "XA123 PROGRESS");
}

}  // namespace

namespace {

// Programs below level 50 (the bundled one) show the two navigation
// receivers while the selected inertial unit navigates: what the radio
// update tuned from the panels, and, once a receiver loses its station,
// the station asked for again, or message 21 when it cannot be received.
TEST_F(ProgressTest, BelowLevel50TheReceiversStationsAndModesAndAStationThatCannotBeTuned) {
  fmc->options.programLevel = 0;
  CSNVIRUOutput iru{};
  iru.alignState = CSNVIRU::kNavigating;
  iru.latitude = 47.0f;
  iru.longitude = 8.5f;
  harness.SetSlot<kSlotCSNVIRU1>(&iru);
  CSHWNAVOutput nav[2]{};
  nav[0].frequency = 114.85;  // XAV
  nav[1].frequency = 116.20;  // XBV
  harness.SetSlot<kSlotCSHWNAV1>(&nav[0]);
  harness.SetSlot<kSlotCSHWNAV2>(&nav[1]);
  NDBupdateNearby(env.latitude, env.longitude, 0, 1);
  ndb.nearbyState = kNdbNearbyComplete;
  Show(kProgressPage);
  Frames(2 * kPosRadioUpdatePeriod);
  EXPECT_EQ(Row(11).substr(0, 13), "XAV  M 114.85") << Screen();
  EXPECT_EQ(Row(12).substr(0, 13), "XBV  M 116.20") << Screen();
  EXPECT_FALSE(Posted(kProgressMsgTuneFailed));

  // Receiver 1 turned to a frequency without a station: XAV is asked for
  // again and tuned while it is received.
  nav[0].frequency = 108.00;
  Frames(3 * kPosRadioUpdatePeriod);
  EXPECT_EQ(Row(11).substr(0, 4), "XAV ") << Screen();
  EXPECT_FALSE(Posted(kProgressMsgTuneFailed));

  // Far from both stations nothing is received: message 21.
  NDBupdateNearby(10.0, 10.0, 0, 1);
  Frames(3 * kPosRadioUpdatePeriod);
  EXPECT_TRUE(Posted(kProgressMsgTuneFailed)) << Screen();
  EXPECT_EQ(Row(11).substr(0, 4), "----") << Screen();
  // Without a station the receiver shows the frequency set on its panel,
  // tuned by hand.
  EXPECT_EQ(Row(11).substr(0, 13), "---- M 108.00") << Screen();
}

}  // namespace
