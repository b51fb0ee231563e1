// Points along the route for the fix page: a bearing, a circle and the
// abeam point of a fix meet the legs' tracks, with the predictions
// interpolated there; and copies of legs.
#include <gtest/gtest.h>

#include "lib/great_circle.h"
#include "route_fixture.h"

namespace {

using V = std::vector<std::string>;

class AlongRouteTest : public RouteTest {
 protected:
  // LSXC to XAV (about 51 NM) and on to ARVOS, with predictions at XAV.
  void SetUp() override {
    RouteTest::SetUp();
    p = Start("LSXC", {{'D', "XAV"}, {'E', "ARVOS"}});
    leg = Leg(p, 1);
    ASSERT_TRUE(mgr->Track(leg, &track));
    leg->distance = track.length;
    leg->predValues[1] = 300.0f;
    leg->predAltitude = 10000.0f;
  }
  // The point on the first leg this far back from XAV.
  void Back(float distance, float* lat, float* lon) const {
    *lat = track.lat, *lon = track.lon;
    AVMgcMoveF(static_cast<float>(AVMnormCourse(track.courseOut + 180.0)), distance, lat, lon);
  }

  FlightPlan* p = nullptr;
  FlightPlanLeg* leg = nullptr;
  LegTrack track{};
};

TEST_F(AlongRouteTest, ABearingThatMeetsNoLegGivesNoValues) {
  int value1 = 0, altitude = 0;
  float distance = 0;
  // From a point south-west of the route, pointing further away.
  EXPECT_EQ(mgr->RadialCrossing(p, 46.0f, 7.0f, 225.0f, &value1, &distance, &altitude, 100, 2000), -999.0f);
  EXPECT_EQ(value1, -1);
  EXPECT_EQ(distance, -1.0f);
  EXPECT_EQ(altitude, -10000);
  EXPECT_EQ(mgr->CircleCrossing(p, 46.0f, 7.0f, 5.0f, &value1, &distance, &altitude, 100, 2000), -999.0f);
  EXPECT_FALSE(mgr->AbeamPoint(p, 30.0f, 7.0f, nullptr, nullptr, &value1, &distance, &altitude, 100, 2000));
}

TEST_F(AlongRouteTest, ABearingCrossingTheFirstLegInterpolatesFromTheStartValues) {
  // A fix 10 NM beside the point three quarters along the first leg.
  float lat, lon;
  Back(track.length * 0.25f, &lat, &lon);
  float fixLat = lat, fixLon = lon;
  AVMgcMoveF(static_cast<float>(AVMnormCourse(track.courseOut + 90.0)), 10.0f, &fixLat, &fixLon);
  const float bearing =
      static_cast<float>(AVMnormCourse(AVMgcBearing(fixLat, fixLon, lat, lon) - NDBmagVar(fixLat, fixLon)));
  int value1 = 0, altitude = 0;
  float distance = 0;
  const float back =
      mgr->RadialCrossing(p, fixLat, fixLon, bearing, &value1, &distance, &altitude, 100, 2000);
  EXPECT_NEAR(back, track.length * 0.25f, 0.05f);
  EXPECT_NEAR(value1, 250, 1);      // 100 to 300, three quarters along
  EXPECT_NEAR(altitude, 8000, 10);  // 2000 ft to 10000 ft
  EXPECT_NEAR(distance, track.length * 0.75f, 0.05f);

  const FlightPlanLeg* found = nullptr;
  EXPECT_NEAR(mgr->LegTrackCrossing(p, fixLat, fixLon, bearing, &found), back, 0.001f);
  EXPECT_EQ(found, leg);
  float crossLat = 0, crossLon = 0;
  ASSERT_TRUE(mgr->LegTrackCrossing2(p, fixLat, fixLon,
                                     static_cast<float>(AVMnormCourse(bearing + NDBmagVar(fixLat, fixLon))),
                                     &crossLat, &crossLon));
  EXPECT_NEAR(AVMgcDistance(crossLat, crossLon, lat, lon), 0.0, 0.05);

  // The abeam point of the same fix is that point too.
  float abeamLat = 0, abeamLon = 0;
  ASSERT_TRUE(
      mgr->AbeamPoint(p, fixLat, fixLon, &abeamLat, &abeamLon, &value1, &distance, &altitude, 100, 2000));
  EXPECT_NEAR(AVMgcDistance(abeamLat, abeamLon, lat, lon), 0.0, 0.1);
  EXPECT_NEAR(value1, 250, 2);
}

TEST_F(AlongRouteTest, ACircleCuttingALegTwiceGivesTheCrossingNearerItsEnd) {
  float centreLat, centreLon;
  Back(track.length * 0.5f, &centreLat, &centreLon);
  int value1 = 0, altitude = 0;
  float distance = 0;
  const float bearing =
      mgr->CircleCrossing(p, centreLat, centreLon, 5.0f, &value1, &distance, &altitude, 100, 2000);
  // Ahead along the leg, 5 NM from the centre.
  float lat, lon;
  Back(track.length * 0.5f - 5.0f, &lat, &lon);
  const float expected = static_cast<float>(
      AVMnormCourse(AVMgcBearing(centreLat, centreLon, lat, lon) - NDBmagVar(centreLat, centreLon)));
  EXPECT_NEAR(bearing, expected, 0.2f);
  EXPECT_NEAR(distance, track.length * 0.5f + 5.0f, 0.05f);
}

TEST_F(AlongRouteTest, CopiesOfLegs) {
  // A copied head becomes a direct leg; the end marker is never copied.
  ASSERT_TRUE(mgr->InsertLegCopyAfter(mgr->Head(p), Leg(p, 2)));
  EXPECT_EQ(Idents(p), (V{"LSXC", "XAV", "ARVOS", "LSXC", "END"}));
  EXPECT_EQ(Leg(p, 3)->kind, kLegDirect);
  EXPECT_FALSE(mgr->InsertLegCopyAfter(End(p), Leg(p, 1)));
  mgr->Recount(p);
  ExpectSound();
  // After the anchor the copies come out reversed, before it in order.
  FlightPlan* q = Plan(2);
  mgr->CopyLegRange(p, Leg(p, 1), nullptr, 1, mgr->Head(q), true);
  mgr->Recount(q);
  EXPECT_EQ(Idents(q), (V{"?", "LSXC", "ARVOS", "XAV", "END"}));
  mgr->CopyLegRange(p, Leg(p, 1), Leg(p, 2), 1, End(q), false);
  mgr->CopyLegRange(p, Leg(p, 1), Leg(p, 2), 0, End(q), false);  // the flag is required
  mgr->Recount(q);
  EXPECT_EQ(Idents(q), (V{"?", "LSXC", "ARVOS", "XAV", "XAV", "ARVOS", "END"}));
  ExpectSound();
  // A full pool stops the copy.
  while (mgr->AllocLeg()) {}
  EXPECT_FALSE(mgr->InsertLegCopyAfter(Leg(p, 1), Leg(p, 1)));
}

}  // namespace
