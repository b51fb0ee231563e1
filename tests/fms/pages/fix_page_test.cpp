// Page 18: the fix, its radials and distances where they cross the active
// route, the abeam point, the two fix pages on two CDUs and the fix points
// published to the displays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fms/pages/fix_page.h"
#include "fms/pages/nav_radio_pages.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/magvar.h"
#include "ndb/store.h"
#include "pages_fixture.h"

namespace {

#pragma pack(push, 1)
struct CourseDistance {
  int32_t course;
  float distance;
  uint8_t courseCode, distanceCode;
};
#pragma pack(pop)

class FixPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    SetOption("DUAL_CDU", "1");
    env.latitude = 47.1;
    env.longitude = 7.6;
    StartUp();
    fmc->output.fmcLat = static_cast<float>(env.latitude);
    fmc->output.fmcLon = static_cast<float>(env.longitude);
    // The active route runs east from XBV to CIRON, south of XMD.
    FlightPlan* p = &fmc->planSet.plans[0];
    Mgr().InitPlan(p);
    for (const char* ident : {"XBV", "CIRON"}) {
      const NdbRecord* fix = Fix(ident);
      FlightPlanLeg* leg = Mgr().InsertLegBefore(Mgr().FindEndLeg(p));
      leg->kind = kLegDirect;
      leg->fix = Mgr().FixRef(fix);
      leg->fixKind = static_cast<char>(fix->kind);
    }
    Mgr().Recount(p);
    p->status = kRouteActive;
    Show(kFixPage);
    Frames(1);
  }
  CFPLMGR& Mgr() { return fmc->planManager; }
  static const NdbRecord* Fix(const char* ident) {
    if (const void* w = NDBfindWaypoint(ident, nullptr)) return static_cast<const NdbRecord*>(w);
    return static_cast<const NdbRecord*>(static_cast<const void*>(NDBfindVhf(ident, nullptr)));
  }
  CourseDistance Line(int tag, int cdu = 0) {
    CourseDistance v;
    std::memcpy(&v, Tag(tag, cdu) + 1, sizeof v);
    return v;
  }
  void Delete(int key) {
    Press(kDelete, 1);
    Press(LineKey(key));
  }
  FmcFixPageEntry& Entry(int e) { return fmc->pageValues.fixEntries[e]; }
};

TEST_F(FixPageTest, ARadialShowsWhereItCrossesTheActiveRouteAndPublishesTheFix) {
  Enter("XMD", 1);
  EXPECT_EQ(TagText(kFixTagIdent), "XMD");
  EXPECT_EQ(Entry(0).symbol, 0);  // a VOR without a DME class letter
  // The radial typed, then one frame at a time: the fix points change in the
  // frame that publishes the entry, and only then.
  Type("090");
  Press(LineKey(2), 0);
  int changedFrames = 0;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    changedFrames += fmc->pageValues.fixPointsChanged;
  }
  EXPECT_EQ(changedFrames, 1);
  EXPECT_EQ(fmc->pageValues.fixPointsChanged, 0);

  const NdbRecord* xmd = Fix("XMD");
  float lat = 0, lon = 0;
  ASSERT_TRUE(Mgr().LegTrackCrossing2(
      &fmc->planSet.plans[0], xmd->latitude, xmd->longitude,
      static_cast<float>(AVMnormCourse(90.0 + NDBmagVar(xmd->latitude, xmd->longitude))), &lat, &lon));
  const float expected = AVMgcDistance(xmd->latitude, xmd->longitude, lat, lon);
  const CourseDistance line = Line(kFixTagLine);
  EXPECT_EQ(Variant(kFixTagLine), 2);
  EXPECT_EQ(line.course, 90);
  EXPECT_NEAR(line.distance, expected, 0.01);
  EXPECT_GT(line.distance, 0);
  EXPECT_EQ(Entry(0).lines[0].kind, 1);
  EXPECT_EQ(TextView(fmc->output.fixPoints[0].ident), "XMD");
  EXPECT_EQ(+fmc->output.fixPoints[0].values1[0], 90.0f);
}

TEST_F(FixPageTest, TheRadialFromTheFixTakesTheVariationAtTheFix) {
  Enter("XMD", 1);
  const NdbRecord* xmd = Fix("XMD");
  float course = 0;
  AVMgcCourses(env.latitude, env.longitude, xmd->latitude, xmd->longitude, &course, nullptr);
  const double radial = AVMnormCourse(course + 180.0 - NDBmagVar(xmd->latitude, xmd->longitude));
  const CourseDistance from = Line(kFixTagFromFix);
  EXPECT_EQ(from.course, static_cast<int>(radial));
  EXPECT_NEAR(from.distance, AVMgcDistance(env.latitude, env.longitude, xmd->latitude, xmd->longitude), 0.01);
  // East of the fix: the course from there to the fix, turned round.
  float back = 0;
  AVMgcCourses(47.0, 9.0, 47.0, 8.0, &back, nullptr);
  EXPECT_NEAR(CPAGE18::RadialFrom(47.0f, 8.0f, 47.0f, 9.0f),
              AVMnormCourse(back + 180.0 - NDBmagVar(47.0f, 8.0f)), 1e-3);
  // Wrapped into 0-360: a point due north of the fix.
  const float north = CPAGE18::RadialFrom(47.0f, 8.0f, 47.5f, 8.0f);
  EXPECT_GE(north, 0.0f);
  EXPECT_LT(north, 360.0f);
}

TEST_F(FixPageTest, EntriesOnTheLinesAndTheirRefusals) {
  Enter("XMD", 1);
  struct Case {
    std::string text;
    int key;
    uint8_t kind;  // 0: refused
  };
  const Case cases[] = {
      {"090", 2, 1}, {"/25", 3, 2}, {"180/30", 4, 3}, {"/150.5", 2, 0}, {"/150", 2, 2}, {"400", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const FmcFixPageEntry::Line before = Entry(0).lines[c.key - 2];
    Enter(c.text, c.key);
    if (c.kind) {
      EXPECT_EQ(Entry(0).lines[c.key - 2].kind, c.kind);
      EXPECT_EQ(Scratchpad(), "");
    } else {
      EXPECT_TRUE(Posted(kFixMsgInvalidEntry));
      EXPECT_EQ(Scratchpad(), c.text);
      EXPECT_EQ(std::memcmp(&before, &Entry(0).lines[c.key - 2], sizeof before), 0);
      ClearScratchpad();
    }
  }
  // A whole line copies its place into the scratchpad.
  Press(LineKey(4));
  EXPECT_EQ(Scratchpad(), "XMD180/30");
  ClearScratchpad();
  // DELETE empties a line, refuses an empty one, and the fix takes every line.
  Delete(4);
  EXPECT_EQ(Entry(0).lines[2].kind, 0);
  Delete(4);
  EXPECT_TRUE(Posted(kFixMsgInvalidDelete));
  ClearScratchpad();
  Delete(1);
  EXPECT_EQ(TextView(Entry(0).ident), "");
  EXPECT_EQ(Entry(0).lines[0].kind, 0);
  EXPECT_EQ(Variant(kFixTagIdent), 1);
  EXPECT_EQ(+fmc->output.fixPoints[0].latitude, -999.0f);
}

TEST_F(FixPageTest, TwoCdusOnTwoFixPagesPublishTheirOwnEntries) {
  Show(kFixPage, 1);
  Press(Function(kFunctionNextPage), 2, 1);  // the right CDU shows fix page 2
  EXPECT_EQ(FixPageIndex(fmc->pageManager.rightState), 1);
  EXPECT_EQ(Variant(kFixTagTitle, 1), 3);
  Enter("XMD", 1, 0);
  Enter("XAV", 1, 1);
  Frames(2);
  EXPECT_EQ(TextView(Entry(0).ident), "XMD");
  EXPECT_EQ(TextView(Entry(1).ident), "XAV");
  EXPECT_EQ(TextView(fmc->output.fixPoints[0].ident), "XMD");
  EXPECT_EQ(TextView(fmc->output.fixPoints[1].ident), "XAV");
  EXPECT_EQ(TagText(kFixTagIdent, 0), "XMD");
  EXPECT_EQ(TagText(kFixTagIdent, 1), "XAV");
  // A radial on the right CDU's fix page 2 reaches the displays too.
  Enter("/20", 2, 1);
  Frames(2);
  EXPECT_EQ(+fmc->output.fixPoints[1].values2[0], 20.0f);
  EXPECT_EQ(+fmc->output.fixPoints[0].codes[0], 0);
  // Leaving the page returns it to fix page 1; both entries stay.
  Show(kNavRadioPage, 1);
  Show(kFixPage, 1);
  EXPECT_EQ(FixPageIndex(fmc->pageManager.rightState), 0);
  EXPECT_EQ(TextView(Entry(1).ident), "XAV");
}

TEST_F(FixPageTest, TheAbeamPointIsAskedForAndCopied) {
  Enter("XMD", 1);
  Press(LineKey(5));
  EXPECT_EQ(Entry(0).abeamRequested, 1);
  EXPECT_EQ(Variant(kFixTagAbeam), 2);
  const CourseDistance abeam = Line(kFixTagAbeam);
  EXPECT_GT(abeam.distance, 0);
  Press(LineKey(5));
  EXPECT_EQ(Scratchpad().substr(0, 3), "XMD");
  ClearScratchpad();
  Delete(5);
  EXPECT_EQ(Entry(0).abeamRequested, 0);
  EXPECT_EQ(Variant(kFixTagAbeam), 1);
}

TEST_F(FixPageTest, AnUnknownFixIsNotInTheDatabase) {
  Enter("NOSUCH", 1);
  EXPECT_TRUE(Posted(kFixMsgNotInDatabase));
  EXPECT_EQ(Scratchpad(), "NOSUCH");
  EXPECT_EQ(TextView(Entry(0).ident), "");
}

}  // namespace
