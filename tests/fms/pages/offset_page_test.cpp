// The route offset page: the offset text, the pending offset with EXEC and
// erase, its lamp, DELETE and the start and end waypoints.
#include <cmath>
#include <string>
#include <vector>

#include "fms/pages/offset_page.h"
#include "fms/pages/route_page.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "pages_fixture.h"

namespace {

using V = std::vector<std::string>;

TEST(OffsetText, SidesLimitsAndWholeNumbers) {
  struct Case {
    const char* text;
    bool accepted;
    float offset;
  };
  for (const Case& c : {Case{"L5", true, -5}, Case{"5L", true, -5}, Case{"R5", true, 5}, Case{"5R", true, 5},
                        Case{"5", true, 5}, Case{"L12.5", true, -12.5f}, Case{"99R", true, 99},
                        // A number that is not all number, a missing number, zero and the limits.
                        Case{"5X", false, -999}, Case{"X", false, -999}, Case{"L", false, -999},
                        Case{"LL5", false, -999}, Case{"0", false, -999}, Case{"L0", false, -999},
                        Case{"100", false, -999}, Case{"R5R", false, -999}, Case{"5.5.5", false, -999},
                        // Six characters are refused whatever they hold.
                        Case{"L5.000", false, -999}}) {
    SCOPED_TRACE(c.text);
    float offset;
    char side;
    EXPECT_EQ(CPAGE36::ParseOffsetEntry(c.text, &offset, &side), c.accepted);
    EXPECT_FLOAT_EQ(offset, c.offset);
  }
}

class OffsetPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    env.latitude = 46.9;
    env.longitude = 8.2;
    env.onGround = 0;
    StartUp();
    fmc->options.programLevel = kModel100;
    fmc->output.fmcLat = static_cast<float>(env.latitude);
    fmc->output.fmcLon = static_cast<float>(env.longitude);
    route = RoutePage(*fmc);
    offset = fmc->pageManager.Find<CPAGE36>();
    ASSERT_NE(route, nullptr);
    ASSERT_NE(offset, nullptr);
  }

  CFPLMGR& Mgr() { return fmc->planManager; }
  static const NdbRecord* Fix(const std::string& ident) {
    if (const void* w = NDBfindWaypoint(ident.c_str(), nullptr)) return static_cast<const NdbRecord*>(w);
    return static_cast<const NdbRecord*>(static_cast<const void*>(NDBfindVhf(ident.c_str(), nullptr)));
  }
  // An active route 1 of course legs on one course: the route allows an offset.
  FlightPlan* ActiveRoute(const V& fixes) {
    for (int k : {1, 0}) {
      FlightPlan* p = &fmc->planSet.plans[k];
      Mgr().InitPlan(p);
      Mgr().Head(p)->magneticCourse = 90.0f;
      for (const std::string& f : fixes) {
        FlightPlanLeg* leg = Mgr().InsertLegBefore(Mgr().FindEndLeg(p));
        leg->kind = kLegDirect;
        leg->fix = Mgr().FixRef(Fix(f));
        leg->fixKind = static_cast<char>(Fix(f)->kind);
        leg->pathType = kPathCourse;
        leg->magneticCourse = 90.0f;
        leg->distance = 20.0f;
      }
      Mgr().Recount(p);
      p->status = k == 1 ? kRouteActive : 0;
    }
    fmc->pageManager.leftState.routeIndex = 1;
    Frames(2);
    return &fmc->planSet.plans[1];
  }
  void Exec() {
    Press(Function(kFunctionExec));
    Frames(1);
  }
  // DELETE on a line key, as the engine hands it to the page.
  void Delete(int key) {
    fmc->leftCdu.block.lineKey = static_cast<uint8_t>(key);
    offset->HandleEvent(kPageDelete, Context());
    Frames(2);
  }

  CPAGE08* route = nullptr;
  CPAGE36* offset = nullptr;
};

TEST_F(OffsetPageTest, AnOffsetWaitsForExecWhichMakesItActiveWithItsLamp) {
  FlightPlan* p = ActiveRoute({"XAV", "ARVOS", "CIRON"});
  Show(kRouteOffsetPage);
  ASSERT_EQ(+route->offsetPossible, 1);
  EXPECT_EQ(Variant(kOffsetTagOffset), 1);
  Enter("L5", 2);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_FLOAT_EQ(route->offsetModified, -5.0f);
  EXPECT_EQ(route->offsetActive, kPageNoOffset);
  EXPECT_EQ(p->status, kRouteModified);
  EXPECT_EQ(TagText(kOffsetTagOffset), "L5");
  EXPECT_FALSE(fmc->leftCdu.lamps & kLampOffset);
  Exec();
  EXPECT_FLOAT_EQ(route->offsetActive, -5.0f);
  EXPECT_FLOAT_EQ(route->offsetExecuted, -5.0f);
  EXPECT_TRUE(fmc->leftCdu.lamps & kLampOffset);
  EXPECT_FLOAT_EQ(fmc->pageValues.offsetActive.offset, -5.0f);
}

// The offset of the last EXEC is what erase goes back to: entries and
// DELETE leave it alone.
TEST_F(OffsetPageTest, EraseGoesBackToTheExecutedOffset) {
  ActiveRoute({"XAV", "ARVOS", "CIRON"});
  Show(kRouteOffsetPage);
  Enter("L5", 2);
  Enter("R3", 2);
  EXPECT_EQ(route->offsetExecuted, kPageNoOffset);
  Press(LineKey(6));  // erase
  EXPECT_EQ(route->offsetModified, kPageNoOffset);
  EXPECT_EQ(Variant(kOffsetTagOffset), 1);

  Enter("R3", 2);
  Exec();
  ASSERT_FLOAT_EQ(route->offsetExecuted, 3.0f);
  Delete(2);
  EXPECT_FLOAT_EQ(route->offsetModified, 0.0f);
  EXPECT_FLOAT_EQ(route->offsetExecuted, 3.0f);
  EXPECT_EQ(TagText(kOffsetTagOffset), kOffsetZeroText);
  Press(LineKey(6));
  EXPECT_FLOAT_EQ(route->offsetModified, 3.0f);
  // DELETE and EXEC end the offset.
  Delete(2);
  Exec();
  EXPECT_EQ(route->offsetActive, kPageNoOffset);
  EXPECT_FALSE(fmc->leftCdu.lamps & kLampOffset);
}

TEST_F(OffsetPageTest, RefusedEntriesKeepTheScratchpadAndChangeNothing) {
  FlightPlan* p = ActiveRoute({"XAV", "ARVOS", "CIRON"});
  Show(kRouteOffsetPage);
  // A waypoint before there is an offset, a text that is not an offset.
  for (const auto& [text, key] : {std::pair<std::string, int>{"ARVOS", 3}, {"5X", 2}}) {
    SCOPED_TRACE(text);
    Enter(text, key);
    EXPECT_TRUE(Posted(kOffsetMsgInvalidEntry));
    Press(kKeyClr, 1);
    EXPECT_EQ(Scratchpad(), text);
    ClearScratchpad();
    EXPECT_EQ(route->offsetModified, kPageNoOffset);
    EXPECT_EQ(p->status, kRouteActive);
  }
  Enter("R5", 2);
  Enter("ARVOS", 3);
  Enter("CIRON", 4);
  EXPECT_EQ(TagText(kOffsetTagStart), "ARVOS");
  EXPECT_EQ(TagText(kOffsetTagEnd), "CIRON");
  Enter("LSZH", 4);  // not on the route
  EXPECT_TRUE(Posted(kOffsetMsgInvalidEntry));
  EXPECT_EQ(TagText(kOffsetTagEnd), "CIRON");
  ClearScratchpad();
  Press(kDelete);
  Press(LineKey(4));
  EXPECT_EQ(Variant(kOffsetTagEnd), 1);
  Press(kDelete);
  Press(LineKey(4));
  EXPECT_TRUE(Posted(kOffsetMsgInvalidDelete));
}

// Guidance's turn geometry as the route images need it: a fixed airspeed,
// and fixes moved straight sideways off the course out of them.
// END OF OFFSET warns of the turn where an offset in force ends, two
// minutes ahead; a route flown without an offset turns with no message.
TEST_F(OffsetPageTest, EndOfOffsetOnlyWhileAnOffsetIsInForce) {
  for (const bool withOffset : {false, true}) {
    SCOPED_TRACE(withOffset ? "offset in force" : "no offset");
    FlightPlan* p = ActiveRoute({"XAV", "ARVOS", "CIRON"});
    if (withOffset) {
      Show(kRouteOffsetPage);
      Enter("L5", 2);
      Exec();
      ASSERT_FLOAT_EQ(route->offsetActive, -5.0f);
    }
    // The leg after the active one turns off the course, 5 NM ahead.
    FlightPlanLeg* active = Mgr().Next(Mgr().Head(p));
    Mgr().Next(active)->magneticCourse = 180.0f;
    active->distance = 5.0f;
    Frames(2);
    EXPECT_EQ(Posted(kRouteMsgOffsetEnds), withOffset);
    fmc->leftCdu.ClearFmcMessage(kRouteMsgOffsetEnds);
  }
}

class SidewaysServices : public FmcGuidanceServices {
 public:
  float LegTrueAirspeed(const FlightPlanLeg&) const override { return 240.0f; }
  void OffsetFix(const FlightPlanLeg&, float offset, float, float courseOut, float lat, float lon,
                 float* outLat, float* outLon) const override {
    *outLat = lat;
    *outLon = lon;
    AVMgcMoveF(std::fmod(courseOut + (offset > 0 ? 90.0f : 270.0f), 360.0f), std::fabs(offset), outLat,
               outLon);
  }
};

// An offset without an end fix runs back onto the route at the rejoin point
// of its image, and ends once the aircraft is there; short of it, it stays.
TEST_F(OffsetPageTest, AnOffsetWithoutAnEndFixEndsAtTheRejoinPoint) {
  FlightPlan* p = ActiveRoute({"XAV", "ARVOS", "CIRON"});
  // The route's path as guidance lays it: north from (47.0, 8.0), a fix
  // every 12 NM, turns of 1 NM.
  SidewaysServices services;
  fmc->guidance.services = &services;
  int n = 0;
  for (FlightPlanLeg* l = Mgr().Head(p); l && l->kind != kLegEnd; l = Mgr().Next(l), ++n) {
    l->pathLat = l->firstLat = 47.0f + 0.2f * static_cast<float>(n);
    l->pathLon = l->firstLon = 8.0f;
    if (n > 0) l->firstLat -= 0.2f;
    l->trueCourseIn = l->trueCourseOut = 0.0f;
    l->pathValue1 = 1.0f;
  }
  p->mapChange1 |= kMapChangeBit;
  env.latitude = 47.05;
  env.longitude = 8.0;
  fmc->output.fmcLat = 47.05f;
  fmc->output.fmcLon = 8.0f;
  Show(kRouteOffsetPage);
  Enter("R2", 2);
  Exec();
  Frames(3);
  ASSERT_FLOAT_EQ(route->offsetActive, 2.0f);
  const FmcRouteUpdateState& image = fmc->routeState;
  const int16_t drawn = fmc->output.routeImageCounts[kImageOffset];
  ASSERT_GT(drawn, 0);
  EXPECT_NEAR(image.rejoinLat, 47.6f, 1e-4);  // CIRON, the last leg before the end
  EXPECT_NEAR(image.rejoinLon, 8.0f, 1e-4);

  // Back on the route a mile short of the rejoin point: still offset.
  env.latitude = 47.6 - 1.0 / 60.0;
  Frames(2);
  EXPECT_FLOAT_EQ(route->offsetActive, 2.0f);
  // Abeam it: the offset ends by itself, without EXEC, and its lamp goes.
  env.latitude = 47.6 - 0.3 / 60.0;
  Frames(2);
  EXPECT_EQ(route->offsetActive, kPageNoOffset);
  EXPECT_EQ(route->offsetExecuted, kPageNoOffset);
  EXPECT_EQ(route->offsetModified, kPageNoOffset);
  Frames(2);
  EXPECT_FALSE(fmc->leftCdu.lamps & kLampOffset);
  EXPECT_EQ(Variant(kOffsetTagOffset), 1);
  fmc->guidance.services = nullptr;
}

}  // namespace
