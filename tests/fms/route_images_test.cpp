// The route images: entries and symbol codes by leg kind, counts, and
// rebuilds only when a route changed; the nearby lists and runway blocks.
#include <cstring>
#include <string>
#include <vector>

#include "fmc_fixture.h"
#include "ndb/finders.h"
#include "ndb/nearby.h"
#include "ndb/store.h"

namespace {

class RouteImageTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    StartUp();
    mgr = &fmc->planManager;
  }
  FlightPlan* Plan(int k) { return &fmc->planSet.plans[k]; }
  FlightPlanLeg* Add(FlightPlan* p, const void* fix, char kind, float lat, float lon) {
    FlightPlanLeg* l = mgr->InsertLegBefore(mgr->FindEndLeg(p));
    l->kind = kLegDirect;
    if (fix) {
      l->fix = Ref32<NdbRecord>{NdbDatabase.arena.OffsetOf(fix)};
      l->fixKind = kind;
    }
    l->firstLat = lat - 0.1f;
    l->firstLon = lon;
    l->pathLat = lat;
    l->pathLon = lon;
    l->turnEndLat = -999.0f;
    l->trueCourseIn = l->trueCourseOut = 10.0f;
    l->pathValue1 = -1.0f;
    l->predValues[1] = 600.0f;
    return l;
  }
  // Origin LSXA, waypoints/navaids, destination LSXB in plan k.
  void Build(int k) {
    FlightPlan* p = Plan(k);
    const NdbAirport* a = NDBfindAirport("LSXA", nullptr);
    p->origin = NdbDatabase.arena.RefOf(a);
    FlightPlanLeg* head = mgr->Head(p);
    head->fix = Ref32<NdbRecord>{NdbDatabase.arena.OffsetOf(a)};
    head->fixKind = kNdbAirport;
    head->firstLat = a->latitude;
    head->firstLon = a->longitude;
    head->pathLat = a->latitude;
    head->pathLon = a->longitude;
    head->turnEndLat = -999.0f;
    const NdbVhf* v = NDBfindVhf("XAV", nullptr);
    Add(p, v, kNdbVhf, v->latitude, v->longitude);
    const NdbVhf* w = NDBfindVhf("XMD", nullptr);
    FlightPlanLeg* l = Add(p, w, kNdbVhf, w->latitude, w->longitude);
    l->altState = 1;
    l->altConstraintType = 4;
    l->altitude = 5000;
    l->altitude2 = 9000;
    const NdbAirport* b = NDBfindAirport("LSXB", nullptr);
    Add(p, b, kNdbAirport, b->latitude, b->longitude);
    p->legCountCache = mgr->CountLegs(p);
    p->mapChange1 |= kMapChangeBit;
  }
  void Frame() {
    CSFMFMCreadInputs();
    fmc->Run(XEQ_RUN, 0.1);
  }
  const FmcMapRouteEntry* Image(int i) { return fmc->output.routeImages[i]; }
  int Count(int i) { return fmc->output.routeImageCounts[i]; }
  CFPLMGR* mgr = nullptr;
};

TEST_F(RouteImageTest, EntriesAndSymbolsByLegKind) {
  Build(1);
  Frame();
  ASSERT_EQ(Count(kImageRoute1), 4);
  const FmcMapRouteEntry* e = Image(kImageRoute1);
  EXPECT_STREQ(e[0].fixIdent, "LSXA");
  EXPECT_EQ(+e[0].fixSymbol, kSymbolAirport);
  EXPECT_EQ(+e[1].fixSymbol, kSymbolFirstFix);  // the first fix after the head
  EXPECT_EQ(+e[2].fixSymbol, kSymbolFix);
  EXPECT_EQ(+e[3].fixSymbol, kSymbolAirport);
  EXPECT_EQ(+e[1].pathCode, kPathStraight);
  EXPECT_EQ(+e[1].turnLetter, 0);  // the leg's own turn direction (none)
  EXPECT_EQ(+e[1].routeStatus, 0);
  EXPECT_FLOAT_EQ(+e[1].predictedTime, 600.0f);
  // A window constraint keeps the higher value first.
  EXPECT_EQ(+e[2].altitudeType, 4);
  EXPECT_EQ(+e[2].altitude1, 9000.0f);
  EXPECT_EQ(+e[2].altitude2, 5000.0f);
  EXPECT_EQ(+e[1].altitude1, -10000.0f);
}

TEST_F(RouteImageTest, ADiscontinuityUnconnectsTheNextEntry) {
  Build(1);
  FlightPlanLeg* second = mgr->NthLeg(Plan(1), 2);
  mgr->InsertLegBefore(second)->kind = kLegGap;
  Plan(1)->legCountCache = mgr->CountLegs(Plan(1));
  Frame();
  ASSERT_EQ(Count(kImageRoute1), 4);
  const FmcMapRouteEntry& e = Image(kImageRoute1)[2];
  EXPECT_EQ(+e.pathCode, kPathUnconnected);
  EXPECT_EQ(+e.course1, -999.0f);
  EXPECT_EQ(+e.turnLetter, 0);
}

TEST_F(RouteImageTest, IdentifiersInBracketsLoseTheirBlanks) {
  Build(1);
  FlightPlanLeg* l = mgr->NthLeg(Plan(1), 1);
  l->fix = {};
  l->fixKind = 0;
  Frame();
  EXPECT_STREQ(Image(kImageRoute1)[1].fixIdent, kNoFixIdent);
}

TEST_F(RouteImageTest, ImagesAreRebuiltOnlyWhenTheirRouteChanged) {
  Build(1);
  Frame();
  EXPECT_EQ(+fmc->output.displayFlagsC[kFlagImagesChanged], 1);
  EXPECT_EQ(Plan(1)->mapChange1 & kMapChangeBit, 0);  // cleared at the end of the frame
  // Spoil the image: with no change it is not rebuilt.
  fmc->output.routeImages[kImageRoute1][0].fixSymbol = 99;
  Frame();
  EXPECT_EQ(+fmc->output.displayFlagsC[kFlagImagesChanged], 0);
  EXPECT_EQ(+Image(kImageRoute1)[0].fixSymbol, 99);
  Plan(1)->mapChange2 |= kMapChangeBit;
  Frame();
  EXPECT_EQ(+fmc->output.displayFlagsC[kFlagImagesChanged], 1);
  EXPECT_EQ(+Image(kImageRoute1)[0].fixSymbol, kSymbolAirport);
  EXPECT_EQ(Count(kImageRoute2), 0);  // route 2 never changed
}

TEST_F(RouteImageTest, AnActiveRouteFeedsTheActiveImageAndBlock) {
  Build(1);
  Plan(1)->status = kRouteActive;
  ASSERT_TRUE(mgr->CopyPlan(Plan(1), Plan(0)));
  Plan(0)->mapChange1 |= kMapChangeBit;
  Plan(1)->mapChange1 |= kMapChangeBit;
  Frame();
  EXPECT_EQ(Count(kImageActive), 4);
  EXPECT_EQ(+Image(kImageActive)[1].routeStatus, 1);
  // The active pilot route's own block is empty; the active block holds it.
  EXPECT_EQ(+fmc->output.route1Runways[0].latitude, -999.0f);
  EXPECT_STREQ(fmc->output.activeRunways[0].airportIdent, "LSXA");
  EXPECT_EQ(+fmc->output.activeRunways[0].airportOnly, 1);
  EXPECT_EQ(+fmc->output.displayFlagsC[kFlagRunwaysChanged], 1);
}

TEST_F(RouteImageTest, NearbyListsOncePerCompletedPass) {
  NDBupdateNearby(47.2, 8.3, 0, 1);
  ndb.nearbyState = kNdbNearbyComplete;
  Frame();
  EXPECT_EQ(+fmc->output.displayFlagsC[kFlagNavaidsChanged], 1);
  EXPECT_EQ(+fmc->output.displayFlags[kCountNavaids], NdbDatabase.nearby.count[kNdbNearVhfs]);
  EXPECT_GT(+fmc->output.displayFlags[kCountNavaids], 0);
  Frame();
  EXPECT_EQ(+fmc->output.displayFlagsC[kFlagNavaidsChanged], 0);
}

// A list that loops back on itself through discontinuities and has no end
// marker (a damaged list) ends its image instead of holding up the frame.
TEST_F(RouteImageTest, AListWithoutEndStopsItsImage) {
  Build(1);
  FlightPlanLeg* gap = mgr->InsertLegBefore(mgr->FindEndLeg(Plan(1)));
  gap->kind = kLegGap;
  FlightPlanLeg* second = mgr->InsertLegAfter(gap);
  second->kind = kLegGap;
  second->next = mgr->RefOf(gap);  // gap -> second -> gap -> ...
  Plan(1)->mapChange1 |= kMapChangeBit;
  Frame();
  EXPECT_EQ(Count(kImageRoute1), 4);
  EXPECT_STREQ(Image(kImageRoute1)[3].fixIdent, "LSXB");
}

}  // namespace
