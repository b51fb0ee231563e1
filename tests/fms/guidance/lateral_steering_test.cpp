// The lateral path object: errors against the leg, the track law's capture
// states and commands, offsets and the course reversal's phases.
#include <gtest/gtest.h>

#include <cmath>

#include "lateral_fixture.h"

using namespace path_math;

namespace {

class SteeringTest : public LateralTest {
 protected:
  // The path object alone, engaged on the leg, the airplane at p.
  float Steer(FlightPlanLeg* leg, Point p, float track, float bank = 25.0f, float offset = kFplNone999) {
    Fly(p, track);
    path.in.latitude = p.lat;
    path.in.longitude = p.lon;
    path.in.trueTrack = path.in.trueHeading = track;
    path.in.groundSpeed = path.in.trueAirspeed = 250.0f;
    path.offsetDistance = offset;
    path.UpdateGeometry(leg);
    return path.ComputeSteeringCommand(0.0f, 0.1f, offset, bank);
  }
  void Fly(Point p, float track) { LateralTest::Fly(p, track); }
};

struct LargeAngleCase {
  const char* name;
  float track;  // deg
  char direction;
  bool right;
};

class LargeAngleTest : public SteeringTest, public ::testing::WithParamInterface<LargeAngleCase> {};

TEST_P(LargeAngleTest, ANinetyDegreeErrorTurnsAtFullBankTowardTheErrorOrTheLegsDirection) {
  const LargeAngleCase& k = GetParam();
  toB->pathType = 2;  // a course leg
  toB->turnDirection = static_cast<uint8_t>(k.direction);
  path.engaged = 1;
  path.SetPathLeg(toB);
  const float cmd = Steer(toB, From(a, 0.0f, 10.0f), k.track);
  EXPECT_NEAR(+path.trackAngleError, k.track == 270.0f ? 90.0f : -90.0f, 0.5f);
  EXPECT_EQ(+path.captureState, 1);
  // Full bank: 25 degrees at 250 kt.
  const float full = static_cast<float>(250.0 / 3600.0 * kDeg / AVMturnRadius(25.0f, 250.0f));
  EXPECT_NEAR(std::fabs(cmd), full, 0.01f);
  EXPECT_EQ(cmd > 0, k.right);
}

INSTANTIATE_TEST_SUITE_P(Cases, LargeAngleTest,
                         ::testing::Values(LargeAngleCase{"ErrorRight", 270.0f, 0, true},
                                           LargeAngleCase{"ErrorLeft", 90.0f, 0, false},
                                           LargeAngleCase{"LegTurnsLeft", 270.0f, 'L', false},
                                           LargeAngleCase{"LegTurnsRight", 90.0f, 'R', true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(SteeringTest, TheTrackHoldLimitsItsCrossTrackTermAndTheRate) {
  path.engaged = 1;
  path.SetPathLeg(toB);
  // On the track, wings level.
  EXPECT_NEAR(Steer(toB, From(a, 0.0f, 10.0f), 0.0f), 0.0f, 0.01f);
  EXPECT_EQ(+path.captureState, 2);
  // 2 NM left, parallel: to the right, at most 4 deg/s even at a 60-degree bank.
  float cmd = Steer(toB, Moved(From(a, 0.0f, 10.0f), 270.0f, 2.0f), 0.0f, 60.0f);
  EXPECT_EQ(+path.captureState, 2);
  EXPECT_GT(cmd, 1.0f);
  EXPECT_LE(cmd, kSteerMaxTurnRate);
  // 4 NM left converging at 45 degrees: the cross-track term is no larger
  // than the 45-degree angle term that cancels it, so the wings stay level.
  cmd = Steer(toB, Moved(From(a, 0.0f, 10.0f), 270.0f, 4.0f), 45.0f, 60.0f);
  EXPECT_EQ(+path.captureState, 2);
  EXPECT_NEAR(cmd, 0.0f, 0.05f);
}

TEST_F(SteeringTest, BankLimitsBelowTheFloorAreRaised) {
  path.engaged = 1;
  path.SetPathLeg(toB);
  Steer(toB, Moved(From(a, 0.0f, 10.0f), 270.0f, 2.0f), 0.0f, 0.0f);
  EXPECT_EQ(+path.bankLimit, kSteerDefaultBank);
  const float at5 = Steer(toB, Moved(From(a, 0.0f, 10.0f), 270.0f, 2.0f), 0.0f, 5.0f);
  const float at10 = Steer(toB, Moved(From(a, 0.0f, 10.0f), 270.0f, 2.0f), 0.0f, 10.0f);
  EXPECT_GT(at5, 0.0f);
  EXPECT_FLOAT_EQ(at5, at10);
}

TEST_F(SteeringTest, ConvergingFromFarOffFliesWingsLevelThenCaptures) {
  path.engaged = 1;
  path.SetPathLeg(toB);
  // 10 NM left, converging at 30 degrees: the track meets the leg before B.
  EXPECT_NEAR(Steer(toB, Moved(From(a, 0.0f, 5.0f), 270.0f, 10.0f), 30.0f), 0.0f, 1e-4f);
  EXPECT_EQ(+path.captureState, 3);
  // Close in: the capture distance reaches the error and the hold takes over.
  Steer(toB, Moved(From(a, 0.0f, 20.0f), 270.0f, 0.2f), 30.0f);
  EXPECT_EQ(+path.captureState, 2);
  // For good, even when the track would intercept again.
  Steer(toB, Moved(From(a, 0.0f, 20.0f), 270.0f, 3.0f), 30.0f);
  EXPECT_EQ(+path.captureState, 2);
}

TEST_F(SteeringTest, FarOffATrackThatDoesNotMeetTheLegAsksToDisengage) {
  path.engaged = 1;
  path.SetPathLeg(toB);
  EXPECT_EQ(Steer(toB, Moved(From(a, 0.0f, 10.0f), 270.0f, 8.0f), 0.0f), 0.0f);
  EXPECT_EQ(+path.disengageRequest, 1);
  EXPECT_EQ(+path.captureState, 3);
}

TEST_F(SteeringTest, WithoutALegOrEngagementTheCommandPassesThrough) {
  path.SetPathLeg(toB);
  EXPECT_EQ(+path.ComputeSteeringCommand(1.5f, 0.1f, kFplNone999, 25.0f), 1.5f);  // not engaged
  path.engaged = 1;
  path.SetPathLeg(nullptr);
  EXPECT_EQ(+path.PathLeg(), nullptr);
  EXPECT_EQ(+path.steeringCommand, 0.0f);
  EXPECT_EQ(+path.ComputeSteeringCommand(-2.0f, 0.1f, kFplNone999, 25.0f), -2.0f);
}

TEST_F(SteeringTest, BeyondTheReferencePointTheCrossTrackIsStillPositiveLeft) {
  // 5 NM past B on the leg's course and 1 NM left of its extension.
  toB->pathType = 2;
  const Point p = Moved(From(b, 0.0f, 5.0f), 270.0f, 1.0f);
  Fly(p, 0.0f);
  path.in.latitude = p.lat;
  path.in.longitude = p.lon;
  path.in.trueTrack = 0.0f;
  path.UpdateGeometry(toB);
  EXPECT_NEAR(+path.crossTrackError, 1.0f, 0.02f);
}

struct OffsetCase {
  const char* name;
  float offset;    // NM
  float courseIn;  // deg
  float courseOut;
  float distance;  // NM from the fix
  float bearing;   // deg from the fix
};

class OffsetFixTest : public SteeringTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(OffsetFixTest, TheFixMovesOntoTheOffsetPath) {
  const OffsetCase& k = GetParam();
  float lat = 0, lon = 0;
  path.ComputeTurn(toB, k.offset, k.courseIn, k.courseOut, b->latitude, b->longitude, &lat, &lon);
  const Point fix = PositionOf(b);
  EXPECT_NEAR(Distance(fix, Point{lat, lon}), k.distance, 0.01f);
  if (k.distance > 0) {
    EXPECT_NEAR(Bearing(fix, Point{lat, lon}), k.bearing, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetFixTest,
    ::testing::Values(OffsetCase{"StraightRight", 2.0f, 0.0f, 0.0f, 2.0f, 90.0f},
                      OffsetCase{"StraightLeft", -2.0f, 0.0f, 0.0f, 2.0f, 270.0f},
                      OffsetCase{"RightTurnOnTheBisector", 2.0f, 0.0f, 90.0f, 2.0f / std::sin(45.0f * kRad),
                                 135.0f},
                      OffsetCase{"TooSmallStaysAtTheFix", 0.05f, 0.0f, 90.0f, 0.0f, 0.0f},
                      OffsetCase{"NoCourseStaysAtTheFix", 2.0f, -999.0f, 90.0f, 0.0f, 0.0f}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(SteeringTest, AnOffsetMeasuresTheErrorsAgainstTheParallelPathAndRestartsTheCapture) {
  path.engaged = 1;
  path.SetPathLeg(toB);
  const Point on = From(a, 0.0f, 10.0f);
  Steer(toB, on, 0.0f);
  EXPECT_EQ(+path.captureState, 2);
  // Offset 2 NM right: the airplane on the route is 2 NM left of its path.
  Steer(toB, on, 0.0f, 25.0f, 2.0f);
  EXPECT_NEAR(+path.crossTrackError, 2.0f, 0.02f);
  EXPECT_EQ(+path.offsetActive, 1);
  EXPECT_EQ(+path.captureState, 2);  // reset to 0 and chosen again in the pass
  EXPECT_GT(+path.steeringCommand, 0.0f);
}

TEST_F(SteeringTest, ACourseReversalWithoutAnticipationGoesStraightToItsSecondPhase) {
  FlightPlanLeg* rev = toC;
  rev->pathType = 9;
  rev->pathValue3 = -1.0f;  // no turn distance
  rev->turnEndLat = b->latitude;
  rev->turnEndLon = b->longitude;
  rev->trueCourseIn = 180.0f;
  rev->trueCourseOut = 0.0f;
  rev->turnBlock[0] = 5.0f;    // outbound length
  rev->turnBlock[1] = 225.0f;  // outbound magnetic course
  rev->magVar = 0.0f;
  rev->pathValue2 = 1.5f;
  rev->turnLetter = 'R';
  path.engaged = 1;
  path.SetPathLeg(rev);
  EXPECT_EQ(+path.steeringMode, 4);
  Steer(rev, From(b, 180.0f, 1.0f), 180.0f);
  EXPECT_EQ(+path.reversalPhase, 2);
  EXPECT_EQ(+path.pathPhase, 2);
  EXPECT_NEAR(Distance(PositionOf(b), Point{path.reversalPointLat, +path.reversalPointLon}), 5.0f, 0.01f);
  // 5 NM out along 225: the turn back begins.
  Steer(rev, From(b, 225.0f, 5.2f), 225.0f);
  EXPECT_EQ(+path.reversalPhase, 3);
  // Heading within 5 degrees of the final course: the course is held.
  Steer(rev, From(b, 225.0f, 5.2f), 4.0f);
  EXPECT_EQ(+path.commandedCourse, 0.0f);
  EXPECT_EQ(+path.pathPhase, 3);
}

}  // namespace
