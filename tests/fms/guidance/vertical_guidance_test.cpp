// Vertical guidance: the phase machine, the targets, the laws and the codes
// it publishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "blocks/fms/fmc_output.h"
#include "cdu_fixture.h"
#include "fms/cfplmgr.h"
#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/cfmvnav.h"
#include "fms/guidance/vnav_constants.h"
#include "lib/air_data.h"
#include "perf_model_fixture.h"

namespace {

constexpr uint8_t kDescentPathByte = 1;  // the descent page's path descent

class VnavTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mgr->InitTerm(1, 0.1, set.get());
    mgr->Init(kFplPoolLegs, kFplPlanCount);
    for (FlightPlan& p : set->plans) mgr->InitPlanRecord(&p);
    a = AddLeg(20);
    b = AddLeg(30);
    e = AddLeg(10);
    FlightPlan* p = plan();
    p->perfReady = 1;
    p->predictionsValid = 1;
    p->predictions[8].leg = mgr->RefOf(e);  // the end of descent
    p->predictions[8].altitude = 3000;
    p->predictions[1].leg = mgr->RefOf(e);  // the top of descent, far ahead
    VspdShared.Reset();
    vnav->Init(1, mgr.get(), profile.get(), &laws);
    vnav->in.routes[0] = p;
    vnav->in.tmcFmcMode = 1;
    vnav->in.groundSpeed = 0;
    vnav->in.activeLeg = a;
  }
  FlightPlanLeg* AddLeg(float distance) {
    FlightPlanLeg* leg = mgr->InsertLegBefore(mgr->FindEndLeg(plan()));
    leg->kind = kLegDirect;
    leg->distance = distance;
    leg->pathAngle = -999.0f;
    return leg;
  }
  FlightPlan* plan() { return &set->plans[0]; }
  // One frame; the predictions take any change at once.
  void Frame() {
    vnav->Update();
    plan()->pathChange = 0;
  }

  std::unique_ptr<FlightPlanSet> set = std::make_unique<FlightPlanSet>();
  std::unique_ptr<CFPLMGR> mgr = std::make_unique<CFPLMGR>();
  std::unique_ptr<VerticalProfile> profile = std::make_unique<VerticalProfile>();
  CFMVSPD laws;
  std::unique_ptr<CFMVNAV> vnav = std::make_unique<CFMVNAV>();
  FlightPlanLeg* a = nullptr;
  FlightPlanLeg* b = nullptr;
  FlightPlanLeg* e = nullptr;
};

TEST_F(VnavTest, PhasesFromTheGroundToTheDescentAndBack) {
  CFMVNAV& v = *vnav;
  v.in.enteredCruiseAltitude = 35000;
  v.in.calibratedAirspeed = 20;
  Frame();
  EXPECT_EQ(v.flightPhase, kVnavPhasePreflight);
  v.in.groundSpeed = 80;  // the take-off roll
  v.Update();
  EXPECT_EQ(v.flightPhase, kVnavPhaseTakeoff);
  EXPECT_EQ(+plan()->pathChange, 0x00FF);
  // Until the predictions have taken the new phase, nothing moves.
  v.in.onGround = 0;
  v.in.calibratedAirspeed = 160;
  v.Update();
  EXPECT_EQ(v.out.vnavWaitingForPredictions, 1);
  EXPECT_EQ(v.flightPhase, kVnavPhaseTakeoff);
  plan()->pathChange = 0;
  Frame();  // airborne, flaps up to 1
  EXPECT_EQ(v.flightPhase, kVnavPhaseClimb);
  EXPECT_EQ(v.out.vnavWaitingForPredictions, 0);
  v.in.altitude = 34960;
  Frame();
  EXPECT_EQ(v.flightPhase, kVnavPhaseCruise);
  // The top of descent lies on a; flying b, it is behind.
  plan()->predictions[1].leg = mgr->RefOf(a);
  v.in.activeLeg = b;
  v.in.engagedVerticalMode = 14;
  Frame();
  EXPECT_EQ(v.flightPhase, kVnavPhaseDescent);
  EXPECT_NE(v.descentType, 1);  // not an early descent
  v.in.flapDetent = 1;
  Frame();
  EXPECT_EQ(v.flightPhase, kVnavPhaseApproach);
  v.in.onGround = 1;
  v.in.enginesRunning = 0;
  Frame();
  EXPECT_EQ(v.flightPhase, kVnavPhaseComplete);
  // Only the phase reset or a take-off roll leaves the completed flight.
  v.in.groundSpeed = 0;
  Frame();
  EXPECT_EQ(v.flightPhase, kVnavPhaseComplete);
  v.in.phaseReset = 1;
  Frame();
  EXPECT_EQ(v.flightPhase, kVnavPhasePreflight);
  EXPECT_EQ(v.out.vnavPhaseOut, kVnavPhasePreflight);
}

TEST_F(VnavTest, APendingPassHoldsEveryOutput) {
  CFMVNAV& v = *vnav;
  v.out.vnavValid = 1;
  v.out.vnavVerticalSpeed = -1234;
  v.flightPhase = kVnavPhaseClimb;
  for (auto pending :
       {+[](FlightPlan& p) { p.fullPassState = 3; }, +[](FlightPlan& p) { p.pathBuilding = 1; },
        +[](FlightPlan& p) { p.routeChange = 0x0004; }, +[](FlightPlan& p) { p.pathChange = 0x0002; }}) {
    FlightPlan& p = *plan();
    p.fullPassState = p.pathBuilding = 0, p.routeChange = p.pathChange = 0;
    pending(p);
    v.Update();
    EXPECT_EQ(v.out.vnavWaitingForPredictions, 1);
    EXPECT_EQ(v.out.vnavValid, 1);
    EXPECT_EQ(v.out.vnavVerticalSpeed, -1234);
    EXPECT_EQ(v.flightPhase, kVnavPhaseClimb);
  }
  // A second plan counts only while it is active.
  FlightPlan& p = *plan();
  p.fullPassState = p.pathBuilding = 0, p.routeChange = p.pathChange = 0;
  set->plans[1].fullPassState = 2;
  v.in.routes[1] = &set->plans[1];
  v.Update();
  EXPECT_EQ(v.out.vnavWaitingForPredictions, 0);
  set->plans[1].status = 1;
  v.Update();
  EXPECT_EQ(v.out.vnavWaitingForPredictions, 1);
}

TEST_F(VnavTest, ClimbTargetWithoutACruiseAltitude) {
  CFMVNAV& v = *vnav;
  v.flightPhase = kVnavPhaseClimb;
  v.SelectTargetAltitude();
  EXPECT_EQ(v.targetAltitude, 43000);
  EXPECT_EQ(v.altitudeTargetReason, 0);
  // A valid constraint gives reason 2 even above the target; a lower one is the target.
  v.altitudeConstraintValid = 1;
  v.nextAltitudeConstraint = 45000;
  v.SelectTargetAltitude();
  EXPECT_EQ(v.targetAltitude, 43000);
  EXPECT_EQ(v.altitudeTargetReason, 2);
  v.nextAltitudeConstraint = 15000;
  v.SelectTargetAltitude();
  EXPECT_EQ(v.targetAltitude, 15000);
  // In cruise: 50 ft below is level, 51 ft below climbs.
  v.flightPhase = kVnavPhaseCruise;
  v.cruiseAltitude = 35000;
  v.in.altitude = 34950;
  v.SelectTargetAltitude();
  EXPECT_EQ(v.cruiseRelation, 0);
  v.in.altitude = 34949;
  v.SelectTargetAltitude();
  EXPECT_EQ(v.cruiseRelation, 1);
}

TEST_F(VnavTest, CaptureBandStaysWithin20And1000Feet) {
  CFMVNAV& v = *vnav;
  struct Case {
    float verticalSpeed, error;
    bool inside;
  } cases[] = {
      {0, 19, true},       {0, 21, false},        // no vertical speed: 20 ft
      {1000, 287, true},   {1000, 289, false},    // 1000 ft/min: 288 ft, the autoflight's window
      {1500, 646, true},   {1500, 648, false},    // 1500 ft/min: 647 ft
      {20000, 999, true},  {20000, 1001, false},  // very fast: 1000 ft at most
      {-20000, 999, true}, {-20000, 1001, false},
  };
  for (const Case& c : cases) {
    v.captureLatched = 0;
    v.in.altitude = 10000 - c.error;
    EXPECT_EQ(v.InCaptureRegion(10000, c.verticalSpeed, v.in.altitude), c.inside)
        << c.verticalSpeed << " " << c.error;
  }
}

TEST_F(VnavTest, ModeCodesForTheAutoflightComputers) {
  CFMVNAV& v = *vnav;
  v.out.vnavValid = v.out.vnavVerticalSpeedValid = 1;
  v.out.vnavTargetAltitude = 20000;
  v.in.airDataAltitude = 15000;
  struct Case {
    uint8_t pitch, thrust, descentType;
    uint8_t pitchCode, thrustCode;
    int32_t annunciation;
  } cases[] = {
      {kPitchModeSpeed, kThrustModeClimb, 0, kVnavPitchSpeed, kVnavThrustClimb, kVnavAnnSpeed},
      {kPitchModeSpeed, kThrustModeIdle, 4, kVnavPitchSpeed, kVnavThrustIdle, kVnavAnnSpeedIdle},
      {kPitchModeCapture, kThrustModeSpeed, 0, kVnavPitchPath, kVnavThrustSpeed, kVnavAnnAltitudeCapture},
      {kPitchModePath, kThrustModeIdle, 5, kVnavPitchPath, kVnavThrustIdle, kVnavAnnPath},
      {kPitchModeFixedRate, kThrustModeSpeed, 5, kVnavPitchPath, kVnavThrustSpeed, kVnavAnnLevelFirst},
      {kPitchModeCapture, kThrustModeIdle, 2, kVnavPitchPath, kVnavThrustIdle, kVnavAnnLevelFirst},
      {kPitchModeNone, kThrustModeNone, 0, kVnavPitchNone, kVnavThrustNone, kVnavAnnNone},
  };
  for (const Case& c : cases) {
    v.pitchMode = c.pitch, v.thrustMode = c.thrust, v.descentType = c.descentType;
    v.PublishModes();
    EXPECT_EQ(v.out.vnavPitchModeRequest, c.pitchCode) << int(c.pitch);
    EXPECT_EQ(v.out.vnavThrustModeRequest, c.thrustCode) << int(c.thrust);
    EXPECT_EQ(v.out.vnavAnnunciation, c.annunciation) << int(c.pitch);
  }
  // Holding the level.
  v.pitchMode = kPitchModeCapture, v.descentType = 0;
  v.in.airDataAltitude = 19960;
  v.PublishModes();
  EXPECT_EQ(v.out.vnavAnnunciation, kVnavAnnAltitudeHold);
  // Without the thrust computer's FMC mode every code is 0, valid or not.
  v.in.tmcFmcMode = 0;
  v.PublishModes();
  EXPECT_EQ(v.out.vnavPitchModeRequest, 0);
  EXPECT_EQ(v.out.vnavThrustModeRequest, 0);
  EXPECT_EQ(v.out.vnavAnnunciation, 0);
  EXPECT_EQ(v.out.vnavValid, 1);
}

TEST_F(VnavTest, MissedApproachCruiseAltitude) {
  CFMVNAV& v = *vnav;
  v.in.optionLevel = 40;
  v.in.arrivalFixPassed = 1;
  v.TrackMcpAltitude();
  EXPECT_EQ(v.cruiseAltitude, 10000);  // nothing else known
  EXPECT_EQ(v.missedApproachAltitude, 10000);
  EXPECT_EQ(+plan()->perfChange, 0x00FF);
  // The highest constraint left, at least the destination's elevation plus the margin.
  b->altState = 1;
  b->altitude = 3000;
  v.in.destinationElevation = 2500;
  v.TrackMcpAltitude();
  EXPECT_EQ(v.cruiseAltitude, 2500 + kVnavMissedApproachMargin);
  v.in.destinationElevation = 0;
  v.TrackMcpAltitude();
  EXPECT_EQ(v.cruiseAltitude, 3000);
  // An entered cruise altitude stands.
  v.in.enteredCruiseAltitude = 7000;
  v.TrackMcpAltitude();
  EXPECT_EQ(v.cruiseAltitude, 7000);
}

TEST_F(VnavTest, AMissedApproachIsAClimbAboveItsOwnHeight) {
  CFMVNAV& v = *vnav;
  v.flightPhase = kVnavPhaseApproach;
  v.cruiseAltitude = 5000;
  v.in.enteredCruiseAltitude = 5000;
  v.in.onGround = 0;
  v.in.arrivalFixPassed = 1;
  v.in.calibratedAirspeed = 140;
  v.previousCas = 140;
  // Low over the runway at the take-off ground speed's figure in feet: still the approach.
  v.in.heightAboveGround = kVnavTakeoffGroundSpeed + 40;
  v.UpdatePhase();
  EXPECT_EQ(v.flightPhase, kVnavPhaseApproach);
  v.in.heightAboveGround = kVnavMissedApproachHeight + 1;
  v.UpdatePhase();
  EXPECT_EQ(v.flightPhase, kVnavPhaseTakeoff);
}

TEST_F(VnavTest, TakeoffSpeedTargets) {
  CFMVNAV& v = *vnav;
  v.flightPhase = kVnavPhaseTakeoff;
  v.in.v2 = 150;
  v.in.climbPairs[0][0] = 250;
  v.in.climbPairs[0][1] = 0.78f;
  struct Case {
    uint8_t onGround;
    float height;
    float expected;
  } cases[] = {
      {1, 0, 150},     // V2 on the ground
      {0, 20, 150},    // below 35 ft it keeps its value
      {0, 35, 170},    // V2 + 20 from 35 ft, the take-off guidance's speed
      {0, 999, 170},   //
      {0, 20, 170},    // and keeps it below 35 ft
      {0, 1000, 250},  // the climb speed from 1000 ft
  };
  for (const Case& c : cases) {
    v.in.onGround = c.onGround;
    v.in.heightAboveGround = c.height;
    EXPECT_EQ(v.TakeoffSpeed(), c.expected) << c.height;
  }
  v.in.v2 = -999;
  v.in.heightAboveGround = 10;
  EXPECT_EQ(v.TakeoffSpeed(), 250);
}

TEST_F(VnavTest, FixedRateFallbackDescent) {
  CFMVNAV& v = *vnav;
  v.flightPhase = v.phaseAtFrameStart = kVnavPhaseDescent;
  v.descentType = 1;  // an early descent before the top of descent
  plan()->predictions[1].leg = mgr->RefOf(e);
  v.in.activeLeg = a;
  v.in.activeLegToGo = 10;
  v.in.altitude = 30000;
  v.in.verticalSpeed = -500;
  v.targetAltitude = 3000;
  v.cruiseAltitudeSaved = 35000;
  v.DescentLaw();
  EXPECT_EQ(v.verticalSpeedCommand, -1000.0f);
  EXPECT_EQ(v.pitchMode, kPitchModeFixedRate);
  EXPECT_EQ(v.thrustMode, kThrustModeSpeed);
  EXPECT_EQ(v.out.vnavPathActive, 1);
  EXPECT_EQ(v.descentType, 1);
}

// Far off the route without LNAV the descent is asked to fly on speed; back
// on the route, or with LNAV engaged again, the request ends.
TEST_F(VnavTest, TheLateralCheckAsksForTheSpeedDescentOnlyWhileOffTheRoute) {
  CFMVNAV& v = *vnav;
  v.flightPhase = v.phaseAtFrameStart = kVnavPhaseDescent;
  v.descentType = 1;
  plan()->predictions[1].leg = mgr->RefOf(e);
  v.in.activeLeg = a;
  v.in.activeLegToGo = 10;
  v.in.altitude = 30000;
  v.targetAltitude = 3000;
  v.cruiseAltitudeSaved = 35000;
  v.in.optionLevel = 40;
  v.in.crossTrackTolerance = 5;
  v.in.crossTrackValid = 1;
  struct Case {
    uint8_t lnav;
    float crossTrack;
    uint8_t request, ok;
  };
  for (const Case& c : {Case{0, 8, 2, 0}, Case{1, 8, 0, 1}, Case{0, -8, 2, 0}, Case{0, 3, 0, 1}}) {
    v.in.descentPageState = kDescentPathByte;
    v.in.lnavEngaged = c.lnav;
    v.in.crossTrackError = c.crossTrack;
    v.SelectVerticalMode();
    EXPECT_EQ(v.descentPageStateOut, c.request) << c.crossTrack << " lnav " << +c.lnav;
    EXPECT_EQ(v.descentLateralOk, c.ok) << c.crossTrack << " lnav " << +c.lnav;
  }
}

TEST_F(VnavTest, ThePathLawRestartsWhenTheFallbackHandsOver) {
  CFMVNAV& v = *vnav;
  v.flightPhase = v.phaseAtFrameStart = kVnavPhaseDescent;
  v.descentType = 5;
  v.pitchMode = kPitchModeFixedRate;  // the fallback flew the last frame
  b->predStates[0] = 7;
  b->altState = 1;
  b->altitude = 10000;
  b->pathAngle = 3;
  v.altitudeConstraintLeg = nullptr;
  v.nextAltitudeConstraint = 10000;
  v.targetAltitude = 3000;
  v.in.altitude = v.in.airDataAltitude = 20000;
  v.in.verticalSpeed = -1500;
  v.pathOutsideBand = 1;
  v.pathDeviation = 200;
  v.in.pathSegmentsOption = 1;
  v.in.calibratedAirspeed = v.in.airDataCas = 280;
  v.targetSpeed = 280;
  // The rate law's stale command from an earlier stretch of path.
  laws.RatePathLaw(1, 10000, 20000, 200, -4000, 0.1, 0.1);
  v.DescentLaw();
  EXPECT_EQ(v.pitchMode, kPitchModePath);
  EXPECT_EQ(v.verticalSpeedCommand, -1500.0f);
  // On the path it integrates from there.
  v.DescentLaw();
  EXPECT_LT(v.verticalSpeedCommand, -1500.0f);
  EXPECT_GT(v.verticalSpeedCommand, -1600.0f);
  // Flying the first segment captures it; leaving the path lets it go.
  profile->segmentCount = 1;
  v.segmentFlag = 1;
  v.DescentLaw();
  EXPECT_EQ(profile->segments[0].captured, 1);
  v.pathDeviation = -800;
  v.DescentLaw();
  EXPECT_EQ(v.pitchMode, kPitchModeFixedRate);
  EXPECT_EQ(profile->segments[0].captured, 0);
}

TEST_F(VnavTest, TheClimbLevelOffDropsTheOutputsForOneFrame) {
  CFMVNAV& v = *vnav;
  v.flightPhase = kVnavPhaseClimb;
  v.mcpAltitude = 20000;
  v.cruiseAltitude = 35000;
  v.in.altitude = 20000;
  int dropped = 0, firstDrop = -1;
  for (int frame = 0; frame < 60; ++frame)
    if (!v.OutputsAllowed()) {
      ++dropped;
      if (firstDrop < 0) firstDrop = frame;
    }
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(firstDrop, 10);
  // A new level-off drops them once more.
  v.in.altitude = 21000;
  v.OutputsAllowed();
  v.in.altitude = 20000;
  dropped = 0;
  for (int frame = 0; frame < 30; ++frame) dropped += v.OutputsAllowed() ? 0 : 1;
  EXPECT_EQ(dropped, 1);
}

class VnavMessages : public VnavTest {
 protected:
  void SetUp() override {
    VnavTest::SetUp();
    std::string list = ListSource(2, {"A"});
    for (int id = 12; id <= 54; ++id) list += "message " + std::to_string(id) + " 0 \"MESSAGE\"\n";
    folder.AddPage("A", "version 1.3\nrows 14\ncolumns 24\n");
    folder.AddList(list);
    left = LoadedEngine(folder);
    vnav->cdus = {left.get(), nullptr, nullptr};
  }
  bool Shown(int code) const {
    const CduMessageQueue& q = left->queues[0];
    return std::find(q.ids, q.ids + q.count, code) != q.ids + q.count;
  }
  CduFolder folder;
  Engine left;
};

TEST_F(VnavMessages, ASteepPathToTheConstraintPostsMessage50Once) {
  CFMVNAV& v = *vnav;
  a->distance = 5;
  b->distance = 5;
  b->predStates[0] = 7;
  b->altState = 1;
  b->altitude = 10000;
  b->pathAngle = 3;
  v.flightPhase = kVnavPhaseDescent;
  v.in.activeLeg = a;
  v.altitudeConstraintLeg = b;
  v.altitudeConstraintValid = 1;
  v.nextAltitudeConstraint = 10000;
  profile->profile[0] = ProfilePoint{14, 0, 0, 10000, 250, 10, 300, mgr->RefOf(b)};
  // The message names the constraint's fix.
  const NdbRecord fix{0, "RISAN", 47.0f, 8.0f};
  mgr->positionFix = &fix;
  b->fix = Ref32<NdbRecord>{kPositionFixRef};
  // 9000 ft to lose over 10 NM: 8.4 degrees.
  v.in.altitude = 19000;
  v.UpdateDescentPath();
  EXPECT_TRUE(Shown(kFmcMsgSteepDescent));
  EXPECT_STREQ(left->messages[kFmcMsgSteepDescent].text, "STEEP DESCENT TO RISAN");
  // Cleared by the pilot, it is not posted again while the path stays steep.
  ClearFmcMessage(left.get(), kFmcMsgSteepDescent);
  v.UpdateDescentPath();
  EXPECT_FALSE(Shown(kFmcMsgSteepDescent));
  // At 7 degrees or less it goes, and a new steep path posts it again.
  v.in.altitude = 16000;
  v.UpdateDescentPath();
  EXPECT_FALSE(Shown(kFmcMsgSteepDescent));
  v.in.altitude = 19000;
  v.UpdateDescentPath();
  EXPECT_TRUE(Shown(kFmcMsgSteepDescent));
  v.in.altitude = 16000;
  v.UpdateDescentPath();
  EXPECT_FALSE(Shown(kFmcMsgSteepDescent));
  mgr->positionFix = nullptr;
}

TEST(SteepDescentText, NamesTheFixWithinTheScratchpad) {
  const struct {
    const char* fix;
    const char* text;
  } cases[] = {{"", "STEEP DESCENT"},
               {"XMD", "STEEP DESCENT TO XMD"},
               {"SEKOR", "STEEP DESCENT TO SEKOR"},
               {"RW34", "STEEP DESCENT TO RW34"},
               {"ABCDEFGH", "STEEP DESCENT TO ABCDEFG"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SteepDescentText(c.fix), c.text) << c.fix;
    EXPECT_LE(SteepDescentText(c.fix).size(), 24u) << c.fix;
  }
}

}  // namespace

namespace {

// An idle descent's legs carry no gradient of their own: the deviation is
// measured from the straight path between the predicted points behind and
// ahead of the aircraft, 6000 ft over 20 NM here.
TEST_F(VnavTest, AnIdleDescentIsMeasuredFromTheLineBetweenItsPoints) {
  CFMVNAV& v = *vnav;
  v.flightPhase = kVnavPhaseDescent;
  v.in.activeLeg = a;
  const double d = mgr->DistanceBetween(a, e);
  ASSERT_GT(d, 10.0);
  profile->profile[0] = ProfilePoint{3, 0, 0, 11000, 280, d + 10, -1, mgr->RefOf(a)};
  profile->profile[1] = ProfilePoint{14, 0, 0, 5000, 250, d - 10, -1, mgr->RefOf(b)};
  profile->profile[2] = ProfilePoint{8, 0, 0, 3000, 210, 0, -1, mgr->RefOf(e)};
  struct Case {
    float altitude, deviation;
  } cases[] = {{8000, 0}, {8300, 300}, {7400, -600}};
  for (const Case& c : cases) {
    plan()->routeChange |= 0x0010;  // the distance to the end taken as it is
    v.in.altitude = c.altitude;
    v.UpdateDescentPath();
    EXPECT_NEAR(v.pathGradient, 300.0f, 0.01f) << c.altitude;
    EXPECT_NEAR(v.pathDeviation, c.deviation, 0.5f) << c.altitude;
  }
  // The leg holding the point behind is passed and the point leaves the
  // profile: the line stays while the same point is ahead. Another point
  // ahead with nothing behind it takes the 3 degree line.
  profile->profile[0] = profile->profile[1];
  profile->profile[1] = profile->profile[2];
  profile->profile[2] = ProfilePoint{};
  plan()->routeChange |= 0x0010;
  v.in.altitude = 8300;
  v.UpdateDescentPath();
  EXPECT_NEAR(v.pathGradient, 300.0f, 0.01f);
  EXPECT_NEAR(v.pathDeviation, 300.0f, 0.5f);
  profile->profile[0].altitude = 4000;
  plan()->routeChange |= 0x0010;
  v.UpdateDescentPath();
  EXPECT_NEAR(v.pathGradient, std::tan(3.0 * std::numbers::pi / 180.0) * kVnavFeetPerNm, 0.5);
  EXPECT_NEAR(v.pathDeviation, 8300.0f - 4000.0f - v.pathGradient * 10.0f, 1.0f);
}

// The active leg's distance to go steps by a turn's arc while the heading is
// far off the course; the distance to the end of descent follows such a step
// at most 1.5 frames' flight a frame. A new prediction pass of the same route
// keeps it so: retaking the distance there moved the aircraft along the path
// by what the filter had not yet followed, a jump of 300 ft here. The crew's
// route change and another end of descent take it as it is.
TEST_F(VnavTest, ANewPassOfTheSameRouteDoesNotMoveTheAircraftAlongThePath) {
  CFMVNAV& v = *vnav;
  v.flightPhase = kVnavPhaseDescent;
  v.in.activeLeg = a;
  v.in.altitude = 8000;
  v.in.groundSpeed = 300;
  v.in.frameTime = 0.1f;
  e->distance = 1.5f;  // the end of descent 1.5 NM past b
  const double d = mgr->DistanceBetween(a, e);
  profile->profile[0] = ProfilePoint{3, 0, 0, 11000, 280, d + 10, -1, mgr->RefOf(a)};
  profile->profile[1] = ProfilePoint{14, 0, 0, 5000, 250, d - 10, -1, mgr->RefOf(b)};
  profile->profile[2] = ProfilePoint{8, 0, 0, 3000, 210, 0, -1, mgr->RefOf(e)};
  const float frame = 300.0f * 0.1f / 3600.0f * kVnavDistanceStepFactor;  // NM
  v.UpdateDescentPath();  // the path measured for the first time: the distance as it is
  EXPECT_NEAR(v.filteredDistanceToEnd, d, 1e-3);
  EXPECT_NEAR(v.pathDeviation, 0.0f, 0.5f);
  a->distance += 1.0f;  // the turn's arc
  struct Step {
    const char* what;
    uint16_t routeChange, predictionChange;
    float moved;  // NM the filtered distance moves
  } const steps[] = {
      {"the step followed", 0, 0, frame},
      {"a new pass", 0, 0x0010, frame},
      {"a new pass and the phase's changes", 0x0001, 0x00FF, frame},
      {"the crew's route change", 0x00FF, 0x00FF, 1.0f - 3 * frame},
  };
  for (const Step& c : steps) {
    SCOPED_TRACE(c.what);
    const float before = v.filteredDistanceToEnd, deviation = v.pathDeviation;
    plan()->routeChange = c.routeChange, plan()->predictionChange = c.predictionChange;
    v.UpdateDescentPath();
    EXPECT_NEAR(v.filteredDistanceToEnd - before, c.moved, 1e-3);
    EXPECT_NEAR(v.pathDeviation - deviation, -300.0f * c.moved, 1.0f);
  }
  // The pass ends the descent at another leg, 1.5 NM nearer: the distance
  // is taken as it is.
  plan()->routeChange = 0, plan()->predictionChange = 0x0010;
  plan()->predictions[8].leg = mgr->RefOf(b);
  v.UpdateDescentPath();
  EXPECT_NEAR(v.filteredDistanceToEnd, mgr->DistanceBetween(a, b), 1e-3);
}

// A pass after the sequencing of a fix leaves the passed leg's points out
// of the profile while the aircraft still measures itself short of the fix
// (its distance to go counts the turn's arc): the new point ahead then has
// none behind it. The path runs from where it lay under the aircraft to that
// point, not on the default 3-degree line 200 ft above the level just flown.
TEST_F(VnavTest, APointLeavingTheProfileDoesNotMoveThePathUnderTheAircraft) {
  CFMVNAV& v = *vnav;
  v.flightPhase = kVnavPhaseApproach;
  v.in.activeLeg = a;
  v.in.altitude = 5000;
  v.in.groundSpeed = 210;
  v.in.frameTime = 0.1f;
  const double d = mgr->DistanceBetween(a, e);
  // Level at 5000 ft to the fix 0.4 NM ahead, then the idle line down to
  // 3490 ft 5 NM on.
  profile->profile[0] = ProfilePoint{1, 0, 0, 5000, 210, d + 3, -1, mgr->RefOf(a)};
  profile->profile[1] = ProfilePoint{14, 0, 0, 5000, 210, d - 0.4, 0, mgr->RefOf(a)};
  profile->profile[2] = ProfilePoint{1, 0, 0, 3490, 145, d - 5.4, -1, mgr->RefOf(b)};
  profile->profile[3] = ProfilePoint{6, 0, 0, 1900, 145, 0, 296.8, mgr->RefOf(e)};
  v.UpdateDescentPath();
  ASSERT_NEAR(v.pathDeviation, 0.0f, 0.5f);
  v.UpdateDescentPath();
  profile->profile[0] = profile->profile[2];
  profile->profile[1] = profile->profile[3];
  profile->profile[2] = profile->profile[3] = ProfilePoint{};
  plan()->predictionChange = 0x0010;
  v.UpdateDescentPath();
  EXPECT_NEAR(v.pathDeviation, 0.0f, 5.0f);
  EXPECT_NEAR(v.pathGradient, 1510.0f / 5.4f, 5.0f);
  // The line holds while the same point stays ahead.
  plan()->predictionChange = 0;
  for (int i = 0; i < 50; ++i) v.UpdateDescentPath();
  EXPECT_NEAR(v.pathGradient, 1510.0f / 5.4f, 5.0f);
}

// A descent constraint with a path angle: the path band lies about the
// level of the point ahead, below the path. On the path or above it the path
// is flown, well below it the fixed-rate descent takes over, and down at the
// point's level early the descent is flown on speed.
TEST_F(VnavTest, ThePathIsFlownOnItAndTheSpeedNearThePointsLevel) {
  CFMVNAV& v = *vnav;
  b->predStates[0] = 7;
  b->altState = 1, b->altConstraintType = 1, b->altitude = 5000;
  b->pathAngle = 3;
  const double d = mgr->DistanceBetween(a, e);
  ASSERT_GT(d, 10.0);
  // 300 ft per NM down to b's 5000 ft, 10 NM ahead: the path is at 8000 ft.
  profile->profile[0] = ProfilePoint{3, 0, 0, 11000, 280, d + 10, 300, mgr->RefOf(a)};
  profile->profile[1] = ProfilePoint{14, 0, 0, 5000, 250, d - 10, 300, mgr->RefOf(b)};
  profile->profile[2] = ProfilePoint{8, 0, 0, 3000, 210, 0, -1, mgr->RefOf(e)};
  struct Case {
    const char* name;
    float altitude;
    uint8_t outside;
    uint8_t pitchMode;
  };
  const Case cases[] = {
      {"on the path", 8000, 1, kPitchModePath},
      {"above it", 8600, 1, kPitchModePath},
      {"2000 ft below it", 6000, 1, kPitchModeFixedRate},
      {"at the point's level", 5000, 0, kPitchModeSpeed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    v.flightPhase = v.phaseAtFrameStart = kVnavPhaseDescent;
    v.descentType = 5;
    v.pitchMode = kPitchModePath;
    v.in.activeLeg = a;
    v.targetAltitude = 3000;
    v.nextAltitudeConstraint = 5000;
    v.in.altitude = v.in.airDataAltitude = c.altitude;
    v.in.verticalSpeed = -1000;
    v.in.calibratedAirspeed = v.in.airDataCas = 280;
    v.targetSpeed = 280;
    plan()->routeChange |= 0x0010;  // the distance to the end taken as it is
    v.UpdateDescentPath();
    ASSERT_NEAR(v.pathDeviation, c.altitude - 8000, 0.5f);
    EXPECT_EQ(v.pathOutsideBand, c.outside);
    ASSERT_NE(v.FirstDescentConstraint(), nullptr);
    v.DescentLaw();
    EXPECT_EQ(v.pitchMode, c.pitchMode);
  }
}

TEST_F(VnavTest, SpeedComparisonsAndTheFixedApproachSpeeds) {
  CFMVNAV& v = *vnav;
  v.in.airDataAltitude = 30000;
  EXPECT_EQ(v.CompareSpeeds(-999, 250), 0);
  EXPECT_EQ(v.CompareSpeeds(250, -888), 0);
  EXPECT_EQ(v.CompareSpeeds(250, 280), 1);
  // 0.78 at 30000 ft is well above 250 kt: the CAS is the lower, returned as it is.
  EXPECT_EQ(v.CompareSpeeds(0.78f, 250), 2);
  EXPECT_EQ(v.LowerSpeed(0.78f, 250), 250);
  EXPECT_EQ(v.LowerSpeed(-999, 250), 250);

  struct Case {
    int32_t detent;
    float expected;
  } cases[] = {{0, 210}, {1, 190}, {2, 190}, {5, 170}, {10, 160}, {15, 150}, {25, 150}, {7, 210}};
  for (const Case& c : cases) {
    v.in.flapDetent = c.detent;
    EXPECT_EQ(v.ApproachSpeed(), c.expected) << c.detent;
  }
  // The gross-weight additive from the band edges.
  v.in.flapDetent = 5;
  v.in.grossWeightEntry = kVnavWeightBand1;
  EXPECT_EQ(v.ApproachSpeed(), 180);
  v.in.grossWeightEntry = kVnavWeightBand2;
  EXPECT_EQ(v.ApproachSpeed(), 190);
  // The descent flap speed has none for detents 2 and 40.
  for (int32_t d : {2, 40}) EXPECT_EQ(v.DescentFlapSpeed(100, d, 280, 500), -999.0f) << d;
  EXPECT_EQ(v.DescentFlapSpeed(100, 0, 280, 500), 280 - 500 * kVnavPathSpeedFactor);
}

TEST_F(VnavTest, SpeedLimits) {
  CFMVNAV& v = *vnav;
  v.flightPhase = kVnavPhaseCruise;
  v.in.onGround = 0;
  v.in.minSpeed = 220;
  v.in.maxOperatingSpeed = 340;
  v.in.maxOperatingMach = 0.82f;
  v.in.cruisePairs[0][0] = 0.86f;  // above the maximum operating Mach
  v.SelectTargetSpeed();
  EXPECT_EQ(v.targetSpeed, 0.82f);
  v.in.cruisePairs[0][0] = 0.70f;  // a Mach target ignores the CAS limits
  v.SelectTargetSpeed();
  EXPECT_EQ(v.targetSpeed, 0.70f);
  v.in.cruisePairs[0][0] = 200;
  v.SelectTargetSpeed();
  EXPECT_EQ(v.targetSpeed, 225);
  v.in.cruisePairs[0][0] = 350;
  v.SelectTargetSpeed();
  EXPECT_EQ(v.targetSpeed, 335);
  // In the descent with the flaps up the constraint speed is at least 210 kt.
  v.flightPhase = kVnavPhaseDescent;
  v.in.minSpeed = -999;
  plan()->perfTargets.descentLimitSpeed = 180;
  plan()->perfTargets.descentLimitAltitude = 10000;
  v.in.altitude = 9000;
  v.SelectConstraintSpeed();
  EXPECT_EQ(v.constraintSpeed, 210);
  EXPECT_EQ(v.speedTargetReason, 4);
}

// With the flaps out the flap limit caps the target, but never below the
// manoeuvre speed of the setting: just after a selection the stall-warning
// computer's flap speed still rises from the flaps-up speed.
// In the descent in the air at this descent speed, with these manoeuvre
// speeds (flaps up, 1, 2, 5, 10, 15, 25).
void DescendWithManeuverSpeeds(CFMVNAV& v, float descentSpeed, const std::array<float, 7>& maneuver) {
  v.flightPhase = kVnavPhaseDescent;
  v.in.onGround = 0;
  v.in.descentPairs[0][0] = descentSpeed;
  std::copy(maneuver.begin(), maneuver.end(), v.in.flapManeuverSpeeds);
}

TEST_F(VnavTest, TheFlapLimitNeverCutsBelowTheManeuverSpeed) {
  CFMVNAV& v = *vnav;
  DescendWithManeuverSpeeds(v, 240, {210, 190, 185, 170, 160, 150, 145});
  struct Case {
    int32_t detent;
    float flapSpeed, target;
  } cases[] = {{1, 159, 190}, {1, 230, 230}, {5, 159, 170}, {5, 200, 200}, {15, 175, 175}, {40, 150, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flaps " << c.detent << ", flap speed " << c.flapSpeed);
    v.in.flapDetent = c.detent;
    v.in.flapLimitSpeed = c.flapSpeed;
    v.SelectConstraintSpeed();
    v.SelectTargetSpeed();
    v.SelectConstraintSpeed();
    v.SelectTargetSpeed();
    EXPECT_FLOAT_EQ(v.targetSpeed, c.target);
  }
}

// While the computer's flap speed still rises after a selection (frame by
// frame from the flaps-up speed) it does not cut the target: the 210 kt
// held before flaps 1 stays, and the speed the computer settles at limits.
TEST_F(VnavTest, AFlapSpeedStillRisingAfterASelectionDoesNotCutTheTarget) {
  CFMVNAV& v = *vnav;
  DescendWithManeuverSpeeds(v, 210, {180, 150, 150, 140, 135, 130, 125});
  struct Frame {
    int32_t detent;
    float flapSpeed, target;
  } frames[] = {{0, 159, 210}, {1, -888, 210}, {1, 159, 210}, {1, 164, 210},
                {1, 207, 210}, {1, 208, 210},  {1, 208, 208}, {5, 190, 190}};
  int i = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(testing::Message() << "frame " << i++ << ": flaps " << f.detent << ", flap speed "
                                    << f.flapSpeed);
    v.in.flapDetent = f.detent;
    v.in.flapLimitSpeed = f.flapSpeed;
    v.SelectConstraintSpeed();
    v.SelectTargetSpeed();
    EXPECT_FLOAT_EQ(v.targetSpeed, f.target);
  }
}

// The descent's speeds over the performance model: the predictions bound
// to their leg calculations, vertical guidance in the descent reading them.
class VnavDescentSpeeds : public VnavTest {
 protected:
  void SetUp() override {
    VnavTest::SetUp();
    perf.Init(1, nullptr);
    calc.Bind(mgr.get());
    pred.Bind(mgr.get(), &calc, &perf);
    pred.in.isaDeviation = 0;
    pred.predWeight = 140000;
    vnav->pred = &pred;
    vnav->flightPhase = kVnavPhaseDescent;
  }

  PerfModelTables tables;
  CFMPERF perf;
  CFMLEGCALC calc;
  CFMPRED pred;
};

// A waypoint's speed constraint and the descent's speed restriction are
// taken up where the slowdown to them begins, not from the farthest point
// the law allows: at the idle descent's own rate the speed would only hold
// (the restriction would be flown from the top of a short descent).
TEST_F(VnavDescentSpeeds, TheDescentSlowsForAConstraintOrRestrictionWhereTheSlowdownBegins) {
  pred.in.airDataAltitude = 8000, pred.in.groundSpeed = 270;
  CFMVNAV& v = *vnav;
  v.in.altitude = 8000, v.in.calibratedAirspeed = 240;
  b->speedState = 1, b->speed = 210, b->altState = 1, b->altitude = 5000;
  v.speedConstraintLeg = b;
  a->distance = 0;
  struct Case {
    float verticalSpeed;  // ft/min
    float toGo;           // NM to the constraint's fix
    bool slows;
  } cases[] = {{-1300, 15, false}, {-1300, 1.5f, true}, {0, 15, false}, {0, 1.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.verticalSpeed << " ft/min, " << c.toGo << " NM");
    v.in.verticalSpeed = c.verticalSpeed;
    b->distance = c.toGo;
    v.speedRestriction = -999.0f;
    v.SelectConstraintSpeed();
    EXPECT_EQ(v.speedTargetReason == 1 && v.constraintSpeed == 210, c.slows) << v.constraintSpeed;
  }

  // 240 kt below 10,000 ft, from the descent's 290 kt.
  v.speedConstraintLeg = nullptr;
  v.in.calibratedAirspeed = 290;
  plan()->perfTargets.descentLimitSpeed = 240;
  plan()->perfTargets.descentLimitAltitude = 10000;
  struct Restriction {
    float verticalSpeed;  // ft/min
    float altitude;       // ft
    bool slows;
  } restrictions[] = {{-1300, 12000, false}, {-1300, 10500, true}, {0, 12000, false}, {0, 10500, true}};
  for (const Restriction& c : restrictions) {
    SCOPED_TRACE(testing::Message() << c.verticalSpeed << " ft/min, " << c.altitude << " ft");
    v.in.verticalSpeed = c.verticalSpeed;
    v.in.altitude = pred.in.airDataAltitude = c.altitude;
    v.speedRestriction = -999.0f;
    v.decelerationFlag = 0, v.restrictionAltitude = -10000.0f, v.restrictionHeight = 0;
    v.SelectConstraintSpeed();
    EXPECT_EQ(v.speedTargetReason == 2 && v.constraintSpeed == 240, c.slows) << v.constraintSpeed;
  }
}

// A descent waypoint's speed constraint is taken up at the path's slowdown
// rate, the one the predictions' speed segments descend at (half the idle
// descent's), whatever the vertical speed of the moment. Taken up at a
// level slowdown's distance, the slowdown would begin well after the
// predicted one, and the path would then need drag.
TEST_F(VnavDescentSpeeds, ADescentWaypointsSpeedConstraintIsTakenUpAtThePathsSlowdownRate) {
  constexpr float kAltitude = 5000, kSpeed = 250, kConstraint = 210;
  pred.in.airDataAltitude = 5500, pred.in.groundSpeed = 260;
  CFMVNAV& v = *vnav;
  v.in.altitude = 5500, v.in.calibratedAirspeed = kSpeed;
  b->speedState = 1, b->speed = kConstraint, b->altState = 1, b->altitude = kAltitude;
  v.speedConstraintLeg = b;
  a->distance = 0;

  // The predictions' speed change descends at the same rate.
  float planned = 0;
  calc.SpeedChange(kSpeed, kConstraint, kAltitude, pred.predWeight, nullptr, nullptr, &planned, 0, 0);
  const float rate = pred.SpeedChangeRate(kConstraint, kAltitude);
  ASSERT_LT(rate, 0.0f);
  EXPECT_FLOAT_EQ(rate, planned);
  const float level = pred.SpeedChangeDistance(kConstraint, kAltitude, kSpeed, 0);
  const float path = pred.SpeedChangeDistance(kConstraint, kAltitude, kSpeed, rate);
  ASSERT_GT(level, 1.0f);
  ASSERT_GT(path, 1.5f * level) << level;
  ASSERT_LT(path, 20.0f);

  struct Case {
    float toGo;  // NM to the constraint's fix
    bool slows;
  } cases[] = {{0.9f * level, true}, {(level + path) / 2, true}, {0.95f * path, true}, {1.1f * path, false}};
  for (const float verticalSpeed : {0.0f, -1000.0f, -2500.0f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << verticalSpeed << " ft/min, " << c.toGo << " NM (level " << level
                                      << ", path " << path << ")");
      v.in.verticalSpeed = verticalSpeed;
      b->distance = c.toGo;
      v.speedRestriction = -999.0f;
      v.SelectConstraintSpeed();
      EXPECT_EQ(v.speedTargetReason == 1 && v.constraintSpeed == kConstraint, c.slows) << v.constraintSpeed;
    }
  }
}

// The descent's speed limit below a low cruise. At the top of descent the
// descent builds up over some seconds; the speed the FMC targets must not
// jump to the descent speed and back to the limit (or the reverse) as the
// rate grows: whether the limit is taken up depends on the height above it,
// not on the vertical speed of the moment.
TEST_F(VnavDescentSpeeds, TheDescentSpeedLimitDoesNotComeAndGoAsTheDescentBuildsUp) {
  pred.in.airDataAltitude = 12000, pred.in.groundSpeed = 300;
  CFMVNAV& v = *vnav;
  plan()->perfTargets.descentLimitSpeed = 240;
  plan()->perfTargets.descentLimitAltitude = 10000;
  const float speed = 259;
  const float slowdown = pred.SpeedChangeAltitude(240, 10000, speed, 0);
  ASSERT_GT(slowdown, 0.0f);
  ASSERT_LT(slowdown, 1997.0f);
  // A top of descent above the slowdown, and one within it.
  for (const float altitude : {11997.0f, 10000.0f + slowdown / 2}) {
    SCOPED_TRACE(testing::Message() << altitude << " ft");
    const bool within = altitude < 10000.0f + slowdown;
    v.in.altitude = v.in.airDataAltitude = pred.in.airDataAltitude = altitude;
    v.in.calibratedAirspeed = speed;
    v.decelerationFlag = 0, v.restrictionAltitude = -10000.0f, v.restrictionHeight = 0;
    for (const float verticalSpeed : {0.0f, -300.0f, -600.0f, -1000.0f, -1300.0f}) {
      SCOPED_TRACE(testing::Message() << verticalSpeed << " ft/min");
      v.in.verticalSpeed = verticalSpeed;
      v.speedRestriction = -999.0f;
      v.SelectConstraintSpeed();
      EXPECT_EQ(v.speedTargetReason == 2 && v.constraintSpeed == 240, within)
          << v.constraintSpeed << " " << v.restrictionHeight;
    }
  }
}

TEST_F(VnavTest, OverspeedInTheDescentAlertsAfterTwoSecondsOfRising) {
  CFMVNAV& v = *vnav;
  v.flightPhase = v.phaseAtFrameStart = kVnavPhaseDescent;
  v.descentType = 1;
  v.in.activeLeg = a;
  v.in.activeLegToGo = 10;
  v.in.altitude = 30000;
  v.targetAltitude = 3000;
  v.cruiseAltitudeSaved = 35000;
  v.targetSpeed = 280;
  float cas = 295;
  int firstAlert = -1;
  for (int frame = 0; frame < 40 && firstAlert < 0; ++frame) {
    v.speedExcessAlert = 0;
    v.in.calibratedAirspeed = cas += 0.1f;
    v.DescentLaw();
    if (v.speedExcessAlert) firstAlert = frame;
  }
  // The timer passes 2 s after about twenty rising frames of 0.1 s.
  EXPECT_GE(firstAlert, 19);
  EXPECT_LE(firstAlert, 20);
  // A steady speed restarts the timer.
  v.DescentLaw();
  EXPECT_EQ(v.overspeedTimer, 0.0f);
}

// With VNAV flying and the speed left to the FMC, the target is VNAV's own:
// the climb speed restriction below its altitude, the climb speed above,
// the descent speed. Once the pilot takes the speed back on the MCP the
// MCP speed (or Mach) is the target.
TEST_F(VnavTest, VnavFliesItsOwnSpeedUnlessThePilotIntervenes) {
  CFMVNAV& v = *vnav;
  v.in.onGround = 0;
  v.in.engagedVerticalMode = 14;
  v.in.climbPairs[0][0] = 290, v.in.climbPairs[0][1] = 0.78f;
  v.in.descentPairs[0][0] = 280, v.in.descentPairs[0][1] = 0.78f;
  v.in.mcpSpeed = 300, v.in.mcpMach = 0.70f;
  PlanPerfTargets& t = plan()->perfTargets;
  t.climbLimitSpeed = 250, t.climbLimitAltitude = 10000;
  t.climbRestrictionSpeed = -999, t.climbRestrictionAltitude = -10000;
  t.descentLimitSpeed = -999, t.descentRestrictionSpeed = -999;
  struct Case {
    uint8_t phase;
    float altitude;
    uint8_t intervention, isMach;
    float target;
  };
  const Case cases[] = {
      {kVnavPhaseClimb, 5000, 0, 0, 250},    {kVnavPhaseClimb, 15000, 0, 0, 290},
      {kVnavPhaseDescent, 20000, 0, 0, 280}, {kVnavPhaseClimb, 5000, 1, 0, 300},
      {kVnavPhaseDescent, 20000, 1, 0, 300}, {kVnavPhaseClimb, 15000, 1, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << +c.phase << " " << c.altitude << " intervention " << +c.intervention);
    v.flightPhase = v.phaseAtFrameStart = c.phase;
    v.in.altitude = v.in.airDataAltitude = c.altitude;
    v.in.speedIntervention = c.intervention;
    v.in.mcpSpeedIsMach = c.isMach;
    v.SelectConstraintSpeed();
    v.SelectTargetSpeed();
    const float want = c.target > 0 ? c.target : AVMmachToCas(0.70f, c.altitude, 0.0f);
    EXPECT_NEAR(v.targetSpeed, want, 0.01f);
  }
}

// The climb's output latch drops VNAV once after a level-off at the MCP
// altitude and once after a climb starts below it, never again while the
// climb goes on: the vertical speed is taken on the restart too.
TEST_F(VnavTest, AClimbStartDropsTheOutputsOnceNotEverySecond) {
  CFMVNAV& v = *vnav;
  v.flightPhase = kVnavPhaseClimb;
  v.mcpAltitude = 35000;
  v.cruiseAltitude = 35000;
  v.in.altitude = 8000;
  v.in.verticalSpeed = 0;
  EXPECT_TRUE(v.OutputsAllowed());
  int dropped = 0;
  for (int frame = 0; frame < 300; ++frame) {
    v.in.verticalSpeed = 2500;
    v.in.altitude += 4;
    dropped += v.OutputsAllowed() ? 0 : 1;
  }
  EXPECT_EQ(dropped, 1);
  // Entering the climb from the take-off already climbing is no rise: the
  // outputs stay (a drop hands VNAV over to altitude hold).
  v.flightPhase = kVnavPhaseTakeoff;
  v.in.verticalSpeed = 0;
  v.OutputsAllowed();
  v.in.verticalSpeed = 600;
  for (int frame = 0; frame < 20; ++frame) EXPECT_TRUE(v.OutputsAllowed());
  v.flightPhase = kVnavPhaseClimb;
  dropped = 0;
  for (int frame = 0; frame < 60; ++frame) dropped += v.OutputsAllowed() ? 0 : 1;
  EXPECT_EQ(dropped, 0);
}

// VNAV levels at a climb constraint below the MCP altitude and climbs on
// once it is passed: that climb is VNAV's own and keeps the outputs (a drop
// hands VNAV over to altitude hold). A climb from a level VNAV did not fly
// still drops them once.
TEST_F(VnavTest, AClimbResumedFromAConstraintLevelKeepsTheOutputs) {
  CFMVNAV& v = *vnav;
  struct Case {
    const char* name;
    bool constraintLevel;  // the level flown was the constraint's
    int dropped;
  };
  const Case cases[] = {{"from the constraint's level", true, 0}, {"from another level", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    v.Reset();
    v.flightPhase = kVnavPhaseClimb;
    v.mcpAltitude = 35000;
    v.cruiseAltitude = 35000;
    v.in.altitude = 6000;
    v.in.verticalSpeed = 0;
    v.altitudeConstraintValid = c.constraintLevel ? 1 : 0;
    v.nextAltitudeConstraint = c.constraintLevel ? 6000.0f : -10000.0f;
    v.targetAltitude = c.constraintLevel ? 6000.0f : 35000.0f;
    for (int frame = 0; frame < 30; ++frame) EXPECT_TRUE(v.OutputsAllowed());
    // Passed: the next target is the cruise level, VNAV still level for a
    // few frames, then climbing.
    v.altitudeConstraintValid = 0;
    v.nextAltitudeConstraint = -10000.0f;
    v.targetAltitude = 35000;
    for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(v.OutputsAllowed());
    int dropped = 0;
    for (int frame = 0; frame < 60; ++frame) {
      v.in.verticalSpeed = std::min(100.0f * (frame + 1), 2500.0f);
      v.in.altitude += v.in.verticalSpeed / 600.0f;
      dropped += v.OutputsAllowed() ? 0 : 1;
    }
    EXPECT_EQ(dropped, c.dropped);
  }
}

// Leaving a cruise slower than the descent speed, the restriction is taken
// up at the height of the slowdown from the descent speed (the speed the
// descent flies down to it, as the predictions plan it), not from the
// slower cruise; with a descent no faster than the restriction, from the
// speed flown.
TEST_F(VnavDescentSpeeds, TheRestrictionIsTakenUpFromTheDescentSpeedNotTheSlowerCruise) {
  CFMVNAV& v = *vnav;
  plan()->perfTargets.descentLimitSpeed = 240;
  plan()->perfTargets.descentLimitAltitude = 10000;
  v.in.calibratedAirspeed = 259, v.in.verticalSpeed = 0;
  pred.in.groundSpeed = 300;
  pred.in.airDataAltitude = 10500;
  const float fromDescent = pred.SpeedChangeAltitude(240, 10000, 311, 0);
  const float fromCruise = pred.SpeedChangeAltitude(240, 10000, 259, 0);
  ASSERT_GT(fromDescent, fromCruise + 100);
  struct Case {
    float descentSpeed, altitude;  // kt, ft
    bool slows;
  } cases[] = {{311, 10000 + fromDescent - 50, true},
               {311, 10000 + (fromDescent + fromCruise) / 2, true},
               {311, 10000 + fromDescent + 50, false},
               {240, 10000 + fromCruise - 50, true},
               {240, 10000 + (fromDescent + fromCruise) / 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.descentSpeed << " kt, " << c.altitude << " ft");
    v.in.descentPairs[0][0] = c.descentSpeed, v.in.descentPairs[0][1] = 0.78f;
    v.in.altitude = v.in.airDataAltitude = c.altitude;
    v.decelerationFlag = 0, v.restrictionAltitude = -10000.0f, v.restrictionHeight = 0;
    v.speedRestriction = -999.0f;
    v.SelectConstraintSpeed();
    EXPECT_EQ(v.speedTargetReason == 2 && v.constraintSpeed == 240, c.slows) << v.constraintSpeed;
  }
}

// Where a descent starts from the take-off and climb phases: at the top of
// descent, never only because the plan has none (no predictions yet, or
// withdrawn at a sequencing); the cruise starts one without a top of
// descent once VNAV flies.
TEST_F(VnavTest, TheDescentStartsAtTheTopOfDescentNotForWantOfOne) {
  CFMVNAV& v = *vnav;
  struct Case {
    const char* name;
    uint8_t phase;
    bool topOfDescent;  // the plan has one
    bool passed;        // and the aircraft is past it
    uint8_t onGround;
    int32_t mode;
    uint8_t after;
  };
  const Case cases[] = {
      {"runway, no predictions yet", kVnavPhaseTakeoff, false, false, 1, 0, kVnavPhaseTakeoff},
      {"climb, withdrawn at a sequencing", kVnavPhaseClimb, false, false, 0, 14, kVnavPhaseClimb},
      {"climb, top of descent ahead", kVnavPhaseClimb, true, false, 0, 14, kVnavPhaseClimb},
      {"climb, top of descent passed", kVnavPhaseClimb, true, true, 0, 14, kVnavPhaseDescent},
      {"climb, passed, go-around", kVnavPhaseClimb, true, true, 0, 10, kVnavPhaseClimb},
      {"cruise, no top of descent", kVnavPhaseCruise, false, false, 0, 14, kVnavPhaseDescent},
      {"cruise, top of descent ahead", kVnavPhaseCruise, true, false, 0, 14, kVnavPhaseCruise},
      {"cruise, top of descent passed", kVnavPhaseCruise, true, true, 0, 14, kVnavPhaseDescent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    v.flightPhase = v.phaseAtFrameStart = c.phase;
    v.in.onGround = c.onGround;
    v.in.groundSpeed = c.onGround ? 100 : 300;
    v.in.relayedFlap = 5;  // the take-off stays the take-off
    v.in.altitude = c.phase == kVnavPhaseCruise ? 35000 : 8000;
    v.in.enteredCruiseAltitude = 35000;
    v.cruiseAltitude = 35000;
    v.in.calibratedAirspeed = 250;
    v.in.engagedVerticalMode = c.mode;
    plan()->predictions[1].leg = c.topOfDescent ? mgr->RefOf(a) : Ref32<FlightPlanLeg>{};
    v.in.activeLeg = c.passed ? b : a;
    v.in.activeLegToGo = 10;
    v.UpdatePhase();
    EXPECT_EQ(v.flightPhase, c.after);
  }
}

// The MCP altitude wound down as the top of descent comes: the cruise
// goes on while the knob turns and until the altitude has settled, then
// the descent starts above the MCP altitude with its outputs (before, the
// cruise level counted as at the MCP altitude and the outputs dropped).
TEST_F(VnavTest, TheDescentWaitsForTheMcpAltitudeWoundDownAtTheTopOfDescent) {
  CFMVNAV& v = *vnav;
  v.in.onGround = 0, v.in.groundSpeed = 300;
  v.in.altitude = v.in.airDataAltitude = 12000;
  v.in.enteredCruiseAltitude = 12000;
  v.in.calibratedAirspeed = 260;
  v.in.engagedVerticalMode = 13;  // VNAV PTH
  v.in.mcpAltitude = 12000;
  v.flightPhase = kVnavPhaseCruise;
  plan()->predictions[1].leg = mgr->RefOf(a);
  v.in.activeLeg = a;
  v.in.activeLegToGo = 10;
  for (int i = 0; i < 20; ++i) Frame();  // level at the cruise, the MCP altitude settled
  ASSERT_EQ(v.flightPhase, kVnavPhaseCruise);
  // The knob turns a few hundred feet a frame while the top of descent passes.
  v.in.activeLeg = b;
  for (float mcp = 11000; mcp >= 3400; mcp -= 1000) {
    v.in.mcpAltitude = std::max(mcp, 3400.0f);
    Frame();
    EXPECT_EQ(v.flightPhase, kVnavPhaseCruise) << "MCP " << v.in.mcpAltitude;
  }
  v.in.mcpAltitude = 3400;
  int frames = 0;
  while (v.flightPhase == kVnavPhaseCruise && frames < 30) Frame(), ++frames;
  EXPECT_EQ(v.flightPhase, kVnavPhaseDescent);
  EXPECT_LE(frames, 15);
  Frame();
  EXPECT_NE(v.descentType, 3);
  EXPECT_EQ(v.out.vnavValid, 1);
}

// With the descent path's segments the top of descent is reached where the
// aircraft meets the first segment (its blend into the descent begins a
// little before the point), not as soon as the leg holding the point
// becomes active; without them, at the point.
TEST_F(VnavTest, TheTopOfDescentIsReachedWhereTheAircraftMeetsTheFirstSegment) {
  CFMVNAV& v = *vnav;
  // The top of descent 12 NM before b's fix, 22 NM before the end of
  // descent; the first segment starts 0.5 NM before it and ends at b's fix.
  FlightPlan& p = *plan();
  p.predictions[1].leg = mgr->RefOf(b);
  p.predictions[1].distanceInLeg = 12;
  profile->profile[0].kind = 5;
  profile->profile[0].distanceToEnd = 22;
  profile->profile[1].kind = 14;
  profile->profile[1].distanceToEnd = 10;
  profile->segmentCount = 1;
  profile->segments[0].startDistance = 12.5 * kVnavFeetPerNm;
  profile->segments[0].distanceB = 10;
  v.in.activeLeg = b;
  struct Case {
    uint8_t segments;
    float toGo;  // NM to b's fix
    bool reached;
  };
  const Case cases[] = {
      {1, 25.0f, false},  // 13 NM before the point, the leg just active
      {1, 12.6f, false}, {1, 12.4f, true}, {1, 11.0f, true}, {0, 25.0f, false},
      {0, 12.4f, false}, {0, 12.1f, true}, {0, 11.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "segments " << int{c.segments} << ", " << c.toGo << " NM to go");
    v.in.pathSegmentsOption = c.segments;
    v.in.activeLegToGo = c.toGo;
    EXPECT_EQ(v.TopOfDescentReached(), c.reached);
  }
  // Past the point's leg it is reached whatever the distances say.
  v.in.activeLeg = e;
  v.in.activeLegToGo = 10;
  EXPECT_TRUE(v.TopOfDescentReached());
}

}  // namespace

namespace {

// A descent begun before a constraint the predictions classed as a climb
// one (a short cruise whose top of descent lies before the departure's
// last constraint): the constraint is still ahead, and one with a lower
// limit is the floor of the descent; one at or below is no floor.
TEST_F(VnavTest, ADescentKeepsToAClimbConstraintStillAhead) {
  CFMVNAV& v = *vnav;
  struct Case {
    const char* name;
    uint8_t type;
    float altitude, altitude2;
    float target;
  };
  const Case cases[] = {
      {"at or above", 2, 10000, -10000, 10000},
      {"at", 1, 10000, -10000, 10000},
      {"window", 4, 10000, 8000, 8000},
      {"at or below", 3, 10000, -10000, 5000},
  };
  b->predStates[0] = 7, b->predStates[1] = 1;
  b->altState = 1, b->altConstraintType = 1, b->altitude = 5000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a->predStates[0] = 3, a->predStates[1] = 1;
    a->altState = 1, a->altConstraintType = c.type, a->altitude = c.altitude, a->altitude2 = c.altitude2;
    v.flightPhase = kVnavPhaseDescent;
    v.in.altitude = 11500;
    v.in.activeLeg = a;
    v.FindConstraintLegs();
    v.NextAltitudeConstraint();
    v.SelectTargetAltitude();
    EXPECT_EQ(v.targetAltitude, c.target);
  }
  // Once sequenced it is behind: the descent constraint is next.
  mgr->DeleteLeg(plan(), a);
  v.in.activeLeg = b;
  v.FindConstraintLegs();
  v.NextAltitudeConstraint();
  v.SelectTargetAltitude();
  EXPECT_EQ(v.targetAltitude, 5000);
}

// Every leg up to the end of descent carries the predictions' profile mark;
// a waypoint without a constraint is no level for the descent, whatever the
// altitude predicted at it: the constraint beyond it governs.
TEST_F(VnavTest, ADescentIsNotHeldAtAWaypointsPredictedAltitude) {
  CFMVNAV& v = *vnav;
  for (FlightPlanLeg* l : {a, b, e}) l->predStates[0] = 7, l->predStates[1] = 2, l->predFlag = 1;
  a->altState = 2, a->altConstraintType = 0, a->altitude = a->predAltitude = 6800;
  b->altState = 1, b->altConstraintType = 1, b->altitude = 5000;
  b->pathAngle = 3;
  e->altState = 1, e->altConstraintType = 1, e->altitude = 3000;
  v.flightPhase = kVnavPhaseDescent;
  v.in.altitude = 9000;
  v.in.activeLeg = a;
  v.FindConstraintLegs();
  v.NextAltitudeConstraint();
  v.SelectTargetAltitude();
  EXPECT_EQ(v.altitudeConstraintLeg, b);
  EXPECT_EQ(v.targetAltitude, 5000);
  EXPECT_EQ(v.FirstDescentConstraint(), b);
}

}  // namespace
