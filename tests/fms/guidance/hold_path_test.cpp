// Holding legs: the racetrack's size, the entry sectors, the entry paths by
// sector with their guarded special cases, the turn tolerance and the exit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fms/guidance/hold_constants.h"
#include "lateral_fixture.h"

using namespace path_math;

namespace {

// A to B 40 NM north, a right-hand hold at B with its inbound course 360,
// then on to C.
class HoldPathTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    FlightPlan* p = Plan(0);
    p->status = 1;
    a = At("AAA", 47.0f, 8.0f);
    b = AtFrom("BBB", a, 0.0f, 40.0f);
    Head(p, a);
    toB = Direct(p, b);
    hold = Direct(p, b, 8);
    hold->magneticCourse = 0.0f;
    hold->turnDirection = 'R';
    hold->holdValue = -1.0f;  // one minute
    Direct(p, AtFrom("CCC", b, 90.0f, 30.0f));
    seq.in.latitude = a->latitude;
    seq.in.longitude = a->longitude;
    seq.BuildRoute(p);
    hold->trueCourseOut = 0.0f;  // the inbound course
    hold->turnBlock[3] = 0.0f;   // no hold speed: the ground speed
    path.Init(1, mgr.get());
    path.frameTime = 0.1f;
    path.engaged = 1;
    Fly(From(b, 180.0f, 10.0f), 0.0f, 240.0f);
  }
  void Fly(Point p, float track, float speed = 240.0f) {
    path.in.latitude = p.lat;
    path.in.longitude = p.lon;
    path.in.trueTrack = path.in.trueHeading = track;
    path.in.groundSpeed = path.in.trueAirspeed = speed;
  }
  // The hold flown, the airplane at the fix on a heading.
  void StartAt(float heading) {
    Fly(PositionOf(b), heading);
    path.SetPathLeg(hold);
    path.StartHoldEntry();
  }
  const HoldPathRecord& Entry() const { return path.pathRecords[0]; }

  const NdbRecord *a = nullptr, *b = nullptr;
  FlightPlanLeg *toB = nullptr, *hold = nullptr;
  CFMPATH path;
};

TEST_F(HoldPathTest, OneMinuteLegsAt240KnotsAreFourMiles) {
  StartAt(0.0f);
  EXPECT_NEAR(+path.holdLegDistance, 4.0f, 1e-4f);
  EXPECT_NEAR(+path.holdTurnRadius, AVMturnRadius(25.0f, 240.0f), 1e-4f);
  EXPECT_EQ(+path.holdState, 2);
  // The outbound end: 4 NM behind the fix and a turn diameter to the east.
  const Point end{path.holdTurnPointLat, path.holdTurnPointLon};
  const Point abeam = Moved(PositionOf(b), 180.0f, 4.0f);
  EXPECT_NEAR(Distance(end, Moved(abeam, 90.0f, 2.0f * path.holdTurnRadius)), 0.0f, 0.01f);
  // The pattern's outbound end is kept in the leg's start point.
  path.HoldStep();
  EXPECT_NEAR(Distance(Start(hold), end), 0.0f, 1e-4f);
}

TEST_F(HoldPathTest, SlowSpeedsTakeTheRadiusAt180Knots) {
  hold->turnBlock[3] = 150.0f;  // the hold's own true airspeed
  StartAt(0.0f);
  EXPECT_NEAR(+path.holdTurnRadius, AVMturnRadius(25.0f, 180.0f), 1e-4f);
  EXPECT_NEAR(+path.holdLegDistance, 3.0f, 1e-4f);  // one minute at 180 kt
  // The entry's turns too.
  path.SetPathLeg(toB);
  ASSERT_TRUE(path.BuildHoldPath());
  EXPECT_NEAR(+path.holdPath.entryTurnRadius, AVMturnRadius(25.0f, 180.0f), 1e-4f);
}

TEST_F(HoldPathTest, ALegLengthOfZeroHasNoOutboundEnd) {
  hold->holdValue = 0.0f;
  StartAt(0.0f);
  EXPECT_FLOAT_EQ(+path.holdTurnPointLat, -999.0f);
  EXPECT_FLOAT_EQ(+path.holdTurnPointLon, -999.0f);
}

TEST_F(HoldPathTest, TheOptionGivesTimedHoldsTheirTimeByAltitude) {
  path.SetOptionFlag(1);
  path.in.altitude = 20000.0f;
  StartAt(0.0f);
  EXPECT_FLOAT_EQ(hold->holdValue, -1.5f);
  path.in.altitude = 9000.0f;
  StartAt(0.0f);
  EXPECT_FLOAT_EQ(hold->holdValue, -1.0f);
  hold->reserved116[0] = 1;  // the pilot's length stays
  hold->holdValue = -2.0f;
  path.in.altitude = 20000.0f;
  StartAt(0.0f);
  EXPECT_FLOAT_EQ(hold->holdValue, -2.0f);
}

struct SectorCase {
  char direction;
  float arrival;  // deg, inbound course 360
  uint8_t sector;
};

TEST(HoldSectorTest, TheArrivalCourseChoosesTheEntry) {
  const SectorCase cases[] = {
      // Right-hand holds: direct on both sides of the inbound course,
      // parallel from the holding side's far quarter, teardrop near the
      // outbound course.
      {'R', 0.0f, 1},
      {'R', 290.0f, 1},
      {'R', 289.0f, 3},
      {'R', 30.0f, 2},
      {'R', 110.0f, 2},
      {'R', 111.0f, 4},
      {'R', 179.0f, 4},
      {'R', 181.0f, 3},
      {'R', 200.0f, 3},
      // Left-hand holds, the mirror image.
      {'L', 0.0f, 1},
      {'L', 70.0f, 1},
      {'L', 71.0f, 3},
      {'L', 330.0f, 2},
      {'L', 250.0f, 2},
      {'L', 249.0f, 4},
      {'L', 181.0f, 4},
      {'L', 180.0f, 4},
      {'L', 160.0f, 3},
  };
  for (const SectorCase& c : cases)
    EXPECT_EQ(CFMPATH::ClassifyEntrySector(c.direction, 0.0f, c.arrival), c.sector)
        << c.direction << " arriving on " << c.arrival;
  EXPECT_EQ(CFMPATH::ClassifyEntrySector('R', 0.0f, -999.0f), 4);
}

struct EntryCase {
  const char* name;
  float arrival;  // deg, the course of the leg into the hold
  uint8_t sector;
  uint8_t segments;
  bool endsInbound;
};

class HoldEntryTest : public HoldPathTest, public ::testing::WithParamInterface<EntryCase> {};

// Each entry's path is a chain: every segment starts where the one before
// ends, arcs keep their radius about their centre, and the last segment ends
// on the pattern: at the fix on the inbound course, or on the outbound course.
TEST_P(HoldEntryTest, EachSectorBuildsItsChainOfSegments) {
  const EntryCase& c = GetParam();
  toB->trueCourseOut = c.arrival;
  path.SetPathLeg(toB);
  Fly(From(b, c.arrival + 180.0f, 5.0f), c.arrival);
  ASSERT_TRUE(path.BuildHoldPath());
  EXPECT_EQ(+path.lastHoldSector, c.sector);
  const HoldPathRecord& r = Entry();
  ASSERT_EQ(+r.segmentCount, c.segments);
  EXPECT_EQ(+r.recordCleared, 0);
  EXPECT_NEAR(Distance(Point{r.segStartLat[0], r.segStartLon[0]}, PositionOf(b)), 0.0f, 0.01f);
  for (int i = 0; i < r.segmentCount; ++i) {
    const Point start{r.segStartLat[i], r.segStartLon[i]}, end{r.segEndLat[i], r.segEndLon[i]};
    ASSERT_TRUE(Has(start) && Has(end)) << i;
    if (i > 0) {
      EXPECT_NEAR(Distance(start, Point{r.segEndLat[i - 1], r.segEndLon[i - 1]}), 0.0f, 0.05f) << i;
    }
    if (r.segIsArc[i]) {
      const Point centre{r.segCentreLat[i], r.segCentreLon[i]};
      EXPECT_NEAR(Distance(centre, start), +r.segRadius[i], 0.05f) << i;
      EXPECT_NEAR(Distance(centre, end), +r.segRadius[i], 0.1f) << i;
    } else {
      EXPECT_FLOAT_EQ(+r.segRadius[i], -1.0f);
      EXPECT_NEAR(+r.segLength[i], Distance(start, end), 0.01f) << i;
    }
  }
  const int last = r.segmentCount - 1;
  if (c.endsInbound) {
    // On the inbound course line, at or before the fix.
    const Point end{r.segEndLat[last], r.segEndLon[last]};
    const float d = Distance(PositionOf(b), end);
    const float side =
        d > 0.001f ? d * static_cast<float>(std::sin((Bearing(PositionOf(b), end) - 180.0) * kRad)) : 0.0f;
    EXPECT_NEAR(side, 0.0f, 0.05f);
    EXPECT_NEAR(Wrap180(r.segEndCourse[last] - 0.0f), 0.0f, 0.5f);
  } else {
    EXPECT_NEAR(Wrap180(r.segEndCourse[last] - 180.0f), 0.0f, 0.5f);
  }
  for (int i = r.segmentCount; i < kHoldPathSegments; ++i) EXPECT_EQ(+r.segIsArc[i], 0);
}

INSTANTIATE_TEST_SUITE_P(Sectors, HoldEntryTest,
                         ::testing::Values(EntryCase{"DirectAlongTheInbound", 0.0f, 1, 2, false},
                                           EntryCase{"DirectFromTheOtherSide", 60.0f, 2, 2, false},
                                           EntryCase{"Parallel", 220.0f, 3, 6, true},
                                           EntryCase{"Teardrop", 150.0f, 4, 4, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(HoldPathTest, ADirectEntryThatWouldEndBeyondTheFixIsOneTurnAtTheFix) {
  // A wide hold reached 30 degrees off its inbound course from the west: the
  // straight-and-turn would end its turn ahead of the fix.
  toB->trueCourseOut = 30.0f;
  hold->pathValue2 = 3.0f;
  path.SetPathLeg(toB);
  ASSERT_TRUE(path.BuildHoldPath());
  ASSERT_EQ(+path.lastHoldSector, 2);
  const HoldPathRecord& r = Entry();
  ASSERT_EQ(+r.segmentCount, 1);
  EXPECT_EQ(+r.segIsArc[0], 1);
  EXPECT_GT(+r.segRadius[0], 0.0f);
  EXPECT_LE(+r.segRadius[0], 6.0f + 1e-4f);
  EXPECT_EQ(+r.segDirection[0], 'R');
  EXPECT_FLOAT_EQ(+r.segStartLat[1], -999.0f);
}

TEST_F(HoldPathTest, AShortTeardropLegTurnsFortyDegreesOffTheOutboundCourse) {
  // With 2 NM legs the natural outbound end lies 56 degrees off the outbound
  // course: the teardrop flies 40 degrees off it to a point 2r / sin 40 away.
  hold->holdValue = 2.0f;
  hold->speed = 250.0f;  // a predicted speed: the entry takes the leg's length
  toB->trueCourseOut = 150.0f;
  path.SetPathLeg(toB);
  ASSERT_TRUE(path.BuildHoldPath());
  ASSERT_EQ(+path.lastHoldSector, 4);
  const HoldPathRecord& r = Entry();
  const float radius = hold->pathValue2;
  const Point p{r.segEndLat[1], r.segEndLon[1]};
  EXPECT_NEAR(Bearing(PositionOf(b), p), 140.0f, 0.2f);
  EXPECT_NEAR(Distance(PositionOf(b), p), 2.0f * radius / std::sin(40.0 * kRad), 0.02f);

  // A leg length of 0 has no outbound end at all: the same 40-degree leg.
  hold->holdValue = 0.0f;
  ASSERT_TRUE(path.BuildHoldPath());
  ASSERT_EQ(+r.segmentCount, 4);
  const Point q{r.segEndLat[1], r.segEndLon[1]};
  EXPECT_NEAR(Bearing(PositionOf(b), q), 140.0f, 0.2f);
  EXPECT_NEAR(Distance(PositionOf(b), q), 2.0f * radius / std::sin(40.0 * kRad), 0.02f);
  for (int i = 0; i < r.segmentCount; ++i) EXPECT_TRUE(HasPoint(r.segEndLat[i], r.segEndLon[i])) << i;
}

TEST_F(HoldPathTest, ClearingEmptiesAllFiveRecords) {
  path.SetPathLeg(toB);
  ASSERT_TRUE(path.BuildHoldPath());
  path.ClearHoldPath();
  for (const HoldPathRecord& r : path.pathRecords) {
    EXPECT_EQ(+r.segmentCount, 0);
    EXPECT_EQ(+r.recordCleared, 1);
    EXPECT_FLOAT_EQ(+r.segStartLat[3], -999.0f);
    EXPECT_FLOAT_EQ(+r.segRadius[6], -1.0f);
    EXPECT_EQ(static_cast<uint8_t>(r.segDirection[0]), 255);
  }
  // Without a hold ahead nothing is built and the records stay.
  path.SetPathLeg(hold);
  hold->pathType = 2;
  EXPECT_FALSE(path.BuildHoldPath());
}

TEST_F(HoldPathTest, TurnsEndWithinFiveDegreesOrTenAtLongFrames) {
  StartAt(0.0f);
  path.in.trueHeading = 172.0f;  // 8 degrees short of the outbound course
  path.frameTime = 0.1f;
  EXPECT_TRUE(path.FlyHoldTurn(180.0f, 'R', 2, 1.5f, 4.0f, 0.0f));
  path.frameTime = 0.3f;
  EXPECT_FALSE(path.FlyHoldTurn(180.0f, 'R', 2, 1.5f, 4.0f, 0.0f));
}

TEST_F(HoldPathTest, AnExitArmedOutboundShortensTheOutboundLeg) {
  StartAt(0.0f);
  path.holdEntryDone = 1;
  path.holdTurning = 0;
  path.holdState = 2;
  path.holdTurnRadius = 1.5f;
  Fly(From(b, 180.0f, 6.0f), 180.0f);
  path.PrepareHoldExit(b->latitude, b->longitude);
  EXPECT_EQ(+path.holdExitReady, 1);
  EXPECT_NEAR(+path.holdLegDistance, std::sqrt(36.0f - 9.0f) + 0.2f, 0.002f);  // 5.396 NM
  // Closer than a turn diameter: the shortest leg.
  Fly(From(b, 180.0f, 2.0f), 180.0f);
  EXPECT_FLOAT_EQ(path.HoldExitLegLength(b->latitude, b->longitude), kHoldExitUnreachableLength);
  // While turning: the pending length; inbound: unchanged.
  path.holdTurning = 1;
  EXPECT_FLOAT_EQ(path.HoldExitLegLength(b->latitude, b->longitude), kHoldExitPendingLength);
  path.holdState = 1;
  path.holdLegDistance = 4.0f;
  path.PrepareHoldExit(b->latitude, b->longitude);
  EXPECT_FLOAT_EQ(+path.holdLegDistance, 4.0f);
}

// The distance to go of a hold: outbound, the rest of the outbound leg, the
// turn back and the inbound leg; inbound, the distance to the fix. Coming
// within 0.2 NM of the fix, or leaving it, asks the predictions to start again.
TEST_F(HoldPathTest, TheDistanceToGoOfAHoldFollowsThePattern) {
  CFMLNAV lnav;
  lnav.Init(1, mgr.get(), &path);
  lnav.in.routes[0] = Plan(0);
  lnav.in.heightAboveGround = 3000.0f;
  StartAt(180.0f);
  lnav.activeLeg = hold;
  path.holdEntryDone = 1;
  path.holdState = 2;
  const Point turnPoint{path.holdTurnPointLat, path.holdTurnPointLon};
  const Point abeamFix = Moved(PositionOf(b), 90.0f, 2.0f * path.holdTurnRadius);
  const Point p = Moved(abeamFix, 180.0f, 1.0f);  // 1 NM down the outbound leg
  auto at = [&](Point q, float heading) {
    lnav.in.latitude = q.lat;
    lnav.in.longitude = q.lon;
    lnav.in.trueHeading = lnav.in.trueTrack = heading;
    lnav.in.groundSpeed = lnav.in.trueAirspeed = 240.0f;
    lnav.UpdateDistanceToGo();
  };
  at(p, 180.0f);
  const float expected = Distance(p, turnPoint) + path.holdLegDistance +
                         path.holdTurnRadius * static_cast<float>(path_math::kPi);
  EXPECT_NEAR(hold->distance, expected, 0.05f);

  path.holdState = 1;
  Plan(0)->startRequest = 0;
  at(Moved(PositionOf(b), 180.0f, 3.0f), 0.0f);
  EXPECT_NEAR(hold->distance, 3.0f, 0.01f);
  EXPECT_EQ(+Plan(0)->startRequest, 0);
  at(Moved(PositionOf(b), 180.0f, 0.1f), 0.0f);
  EXPECT_EQ(+Plan(0)->startRequest, 0x00FF);
}

}  // namespace

namespace {

// The entry depends on the arrival relative to the inbound course alone:
// on each sector line the same entry whatever the inbound course and
// however the courses are written (0 or 360, -70 or 290).
TEST(HoldSectorTest, AnArrivalOnASectorLineGetsOneEntryForEveryInboundCourse) {
  struct LineCase {
    const char* line;
    char direction;
    float relative;  // arrival less inbound, deg
    uint8_t sector;
  } cases[] = {
      {"on the outbound course", 'R', 180.0f, 4}, {"on the outbound course", 'L', 180.0f, 4},
      {"on the inbound course", 'R', 0.0f, 1},    {"on the inbound course", 'L', 0.0f, 1},
      {"the 70 deg line, right", 'R', -70.0f, 1}, {"the 70 deg line, left", 'L', 70.0f, 1},
      {"abeam, holding side", 'R', 110.0f, 2},    {"abeam, holding side", 'L', -110.0f, 2},
  };
  for (const LineCase& c : cases)
    for (float inbound : {0.0f, 90.0f, 180.0f, 270.0f, 350.0f, 360.0f}) {
      const float arrival = std::fmod(inbound + c.relative + 720.0f, 360.0f);
      // A course of 0 is also written 360.
      for (float written : {arrival, arrival == 0.0f ? 360.0f : arrival})
        EXPECT_EQ(CFMPATH::ClassifyEntrySector(c.direction, inbound, written), c.sector)
            << c.line << ", " << c.direction << " hold, inbound " << inbound << ", arrival " << written;
    }
}

}  // namespace
