// The published block: initial targets, the power gate, the bank limit, the
// glideslope fields, the speed deviation and the lamp word.
#include <gtest/gtest.h>

#include <cstddef>

#include "autoflight/fcc_constants.h"
#include "fcc_fixture.h"

namespace {

using Outputs = FccTest;

// Only Initialise has run here, no frame, so the values come from initialisation alone: a target
// speed of 100 kt, Mach 0.6 and altitude 0. The two blocks differ in side, 0 for computer 1 and 1
// for computer 2.
TEST_F(Outputs, AfterInitialisationTheBlockShowsTheInitialTargets) {
  ASSERT_EQ(harness.Initialise(), 1);
  // The unary plus hands the macro a copy of the field. The block is packed, and the macros take
  // their arguments by reference, which must not bind to a misaligned field; keep the plus on
  // every multi-byte field compared this way.
  EXPECT_EQ(+A().targetSpeedInt, 100);
  EXPECT_DOUBLE_EQ(+A().targetMach, 0.6);
  EXPECT_DOUBLE_EQ(+A().speedTargetCas, 100.0);
  EXPECT_EQ(+A().targetAltitudeInt, 0);
  EXPECT_EQ(A().side, 0);
  EXPECT_EQ(B().side, 1);
  EXPECT_EQ(fcc1->stopwatch, kFccStopwatchStopped);
}

TEST_F(Outputs, RunWithoutATimeStepTakesATenthOfASecond) {
  ASSERT_EQ(harness.Initialise(), 1);
  // A step of zero has no finite inverse, so the computer puts 0.1 s in its place and derives
  // invDt from that: 1 / 0.1 = 10.
  ASSERT_EQ(harness.RunFrames(1, 0.0), 1);
  EXPECT_DOUBLE_EQ(fcc1->dt, 0.1);
  EXPECT_DOUBLE_EQ(fcc1->invDt, 10.0);
  EXPECT_EQ(fcc1->Run(3, 0.1), 1) << "another kind still runs the output stage";
}

// Unpowered (here: the panel without power), the block is cleared but for
// the fields the gate keeps; the bars show the unpowered marker and every
// lamp goes dark.
TEST_F(Outputs, ThePowerGateClearsTheBlockAndDarkensTheLamps) {
  FlightDirectors(true, false);
  Start();
  Press(&CSHWMCPOutput::cmdButtonA);
  // The autopilot has to be engaged first, so that the frame without power has something to clear.
  // Without this check the zeros below could come from a block that was never filled.
  ASSERT_TRUE(A().apEngaged);
  mcp.powered = 0;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_EQ(+A().mcpLamps, 0u);
  EXPECT_DOUBLE_EQ(+A().fdPitchBar, kFccBarCleared);
  EXPECT_DOUBLE_EQ(+A().fdRollBar, kFccBarCleared);
  EXPECT_EQ(A().master, 0);
  EXPECT_EQ(+A().apStatusCode, 0);
  EXPECT_EQ(A().side, 0) << "kept";
  EXPECT_EQ(A().valid, 1) << "written again by the post-step";
}

TEST_F(Outputs, AnUnpoweredPanelLeavesTheComputerWithoutPower) {
  Start();
  mcp.powered = 0;
  ASSERT_EQ(Frames(1), 1);
  // The one panel feeds both computers, so taking its power away darkens both blocks, not just
  // that of side A.
  EXPECT_EQ(+A().mcpLamps, 0u);
  EXPECT_EQ(+B().mcpLamps, 0u);
  EXPECT_DOUBLE_EQ(+B().fdPitchBar, kFccBarCleared);
}

TEST_F(Outputs, TheBankLimitFollowsEngineOutAndTheLateralMode) {
  struct Case {
    bool engineOut;
    double radioAltitude;
    bool vor, hdgSel;
    int selected;  // deg
    double expected;
  };
  // Engine out on a VOR course at 300 ft gives 8 degrees although 25 is selected. With both
  // engines and a VOR course or heading select engaged, the selected limit counts: 20 gives 20, 15
  // gives 15, and 0 gives the default 30. With neither mode engaged a selected 15 is ignored and
  // the limit is 30.
  const Case cases[] = {
      {true, 300.0, true, false, 25, 8.0},   {true, kLrraAboveRange, false, false, 25, 30.0},
      {false, 300.0, true, false, 0, 30.0},  // a selected 0 on a VOR course is the default too
      {false, 300.0, true, false, 20, 20.0}, {false, 300.0, false, true, 0, 30.0},
      {false, 300.0, false, true, 15, 15.0}, {false, 300.0, false, false, 15, 30.0},
  };
  FlightDirectors(true, true);
  vhf1.navStatus = 5;  // a VOR tuned, so that an engaged VOR course stays
  vhf1.frequency = 113.0f;
  vhf1.dmeDistance = vhf1.stationDistance = 20.0f;
  vhf1.bearing = vhf1.selectedCourse = 90.0f;
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.engineOut << c.vor << c.hdgSel << c.selected);
    fcc1->in.engineOut = c.engineOut;  // no engine block here: the input keeps it
    lrra1.radioAltitude = c.radioAltitude;
    // The mode flags are written directly instead of being reached through button presses. Both
    // are set in every case, so a mode left engaged by the case before cannot decide the limit.
    fcc1->modes.vorMode.engaged = c.vor;
    fcc1->modes.hdgSelMode.engaged = c.hdgSel;
    mcp.selectedBankLimit = c.selected;
    ASSERT_EQ(Frames(1), 1);
    EXPECT_DOUBLE_EQ(+A().bankLimit, c.expected);
  }
}

TEST_F(Outputs, EveryAirspeedMarkerGivesNoSpeedDeviation) {
  Start();
  // The deviation is airspeed minus target: 250 kt against the initial target of 100 kt gives 150.
  ASSERT_DOUBLE_EQ(+A().speedDeviation, 250.0 - 100.0);
  // Both markers mean that there is no airspeed. Taken as a number, -999 would publish a deviation
  // of -1099 kt; the block has to carry kFccNoSpeedDeviation instead.
  for (double marker : {-999.0, -888.0}) {
    adc1.calibratedAirspeed = marker;
    ASSERT_EQ(Frames(1), 1);
    EXPECT_DOUBLE_EQ(+A().speedDeviation, kFccNoSpeedDeviation) << marker;
  }
}

// A localizer whose station bearing and course are 190 degrees apart on the
// wrap is 170 degrees off the course: the station is behind, no crossing.
TEST_F(Outputs, TheGlideslopeCrossingNeedsTheStationAheadAlongTheCourse) {
  struct Case {
    float bearing, course;  // deg
    bool crossing;
  };
  // The offset is the difference folded at 180 degrees. Bearing 10 and course 200 differ by 190,
  // which folds to 170: no crossing, and the same with the two swapped. Bearing 355 and course 5
  // differ by 350, which folds to 10, and 90 and 95 differ by 5: both may cross.
  const Case cases[] = {
      {10.0f, 200.0f, false}, {200.0f, 10.0f, false}, {355.0f, 5.0f, true}, {90.0f, 95.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bearing << " " << c.course);
    // gsCrossing is a latch, so each case starts from a rebuilt set-up. The receiver is filled in
    // after the rebuild and before Start.
    Rebuild();
    vhf1.navStatus = 5;
    vhf1.ilsTuned = 1;
    vhf1.frequency = 109.5f;
    vhf1.bearing = c.bearing;
    vhf1.localizerCourse = c.course;
    vhf1.glideslopeStatus = 5;
    // The first frames see the deviation below the crossing level. A crossing is a change between
    // frames, so this value must have been flown before the 0.2 further down can count as one.
    vhf1.glideslopeDeviation = -0.5f;
    Start();
    ASSERT_EQ(Frames(1), 1);
    ASSERT_TRUE(fcc1->in.locValid);
    // An offset that was not folded would leave this range: the raw differences in the table reach
    // 190 and 350 degrees.
    EXPECT_GE(fcc1->in.locBearingOffset, 0.0);
    EXPECT_LE(fcc1->in.locBearingOffset, 180.0);
    vhf1.glideslopeDeviation = 0.2f;
    ASSERT_EQ(Frames(1), 1);
    EXPECT_EQ(static_cast<bool>(A().gsCrossingNow), c.crossing);
    EXPECT_EQ(static_cast<bool>(A().gsCrossing), c.crossing);
    // The deviation stays at 0.2, so nothing crosses in this frame. gsCrossingNow lasts for the
    // frame of the crossing only, while gsCrossing remembers it.
    ASSERT_EQ(Frames(1), 1);
    EXPECT_FALSE(A().gsCrossingNow);
    EXPECT_EQ(static_cast<bool>(A().gsCrossing), c.crossing) << "the latch holds inside the band";
  }
}

// A glideslope that becomes valid above the crossing level has not crossed it.
TEST_F(Outputs, AGlideslopeComingIntoViewAboveTheLevelIsNoCrossing) {
  vhf1.navStatus = 5;
  vhf1.ilsTuned = 1;
  vhf1.frequency = 109.5f;
  vhf1.bearing = vhf1.localizerCourse = 90.0f;
  Start();
  // The glideslope becomes valid only after Start, so the next frame is the first with a usable
  // deviation, already at 0.3. There is no earlier value below the level to compare it with.
  vhf1.glideslopeStatus = 5;
  vhf1.glideslopeDeviation = 0.3f;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FALSE(A().gsCrossing);
  EXPECT_FALSE(A().gsDeviationSteady) << "no previous deviation in the first frame";
  // The second frame has a previous deviation, and it is the same 0.3, so the deviation now counts
  // as steady.
  ASSERT_EQ(Frames(1), 1);
  EXPECT_TRUE(A().gsDeviationSteady);
}

TEST_F(Outputs, TheLampWordShowsComputerOneOnceItIsInCommand) {
  Start();
  Press(&CSHWMCPOutput::cmdButtonA);
  // Heading select on computer 1 only; computer 2 flies wheel steering.
  fcc1->modes.hdgSelMode.engaged = 1;
  // Wheel steering is taken off computer 1 because its heading select was set by hand; that leaves
  // the two computers in different roll modes.
  fcc1->modes.cwsRollMode.engaged = 0;
  ASSERT_EQ(Frames(1), 1);
  // Computer 2 must really be in its own roll mode here. Only then does the heading select lamp in
  // its word prove that the lamp comes from computer 1.
  ASSERT_EQ(+B().rollMode, kRollCws);
  EXPECT_TRUE(A().mcpLamps & kLampHdgSel);
  EXPECT_TRUE(B().mcpLamps & kLampHdgSel) << "computer 2 shows computer 1's modes";
  EXPECT_TRUE(A().mcpLamps & kLampCmdA);
  EXPECT_FALSE(B().mcpLamps & kLampCmdA) << "computer 2's word carries side B's command lamp";
}

TEST_F(Outputs, TheRadioAltitudeFlagsNeedAMeasuredHeight) {
  Start();
  // These two values stand for a missing reading, not for a height. Neither may pass for a low
  // height, or the flags would come on with nothing measured.
  for (double marker : {kLrraAboveRange, kLrraNoData}) {
    lrra1.radioAltitude = marker;
    ASSERT_EQ(Frames(1), 1);
    EXPECT_FALSE(A().radioAltitudeBelowA) << marker;
    EXPECT_FALSE(A().radioAltitudeBelowB) << marker;
  }
  // One foot below the engage height is enough for both flags, which also shows that they come on
  // again after the markers.
  lrra1.radioAltitude = kFccApproachEngageHeight - 1.0;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_TRUE(A().radioAltitudeBelowA);
  EXPECT_TRUE(A().radioAltitudeBelowB);
}

// The positions other modules read the block at.
TEST(FccBlock, FieldsSitAtTheirPublishedOffsets) {
  struct Field {
    size_t offset, expected;
  };
  // The fields are packed without padding, so a double may sit at an odd offset such as 29.
  // Adding, removing or widening a field moves every field behind it, and readers that use fixed
  // positions would then take the wrong bytes.
  const Field fields[] = {
      {offsetof(CSAPFCCOutput, vnavEngaged), 4},
      {offsetof(CSAPFCCOutput, speedTargetCas), 29},
      {offsetof(CSAPFCCOutput, vsCommandOut), 38},
      {offsetof(CSAPFCCOutput, turnRateOut), 46},
      {offsetof(CSAPFCCOutput, speedDeviation), 113},
      {offsetof(CSAPFCCOutput, targetHeadingInt), 149},
      {offsetof(CSAPFCCOutput, targetAltitudeInt), 153},
      {offsetof(CSAPFCCOutput, targetSpeedInt), 157},
      {offsetof(CSAPFCCOutput, targetMach), 177},
      {offsetof(CSAPFCCOutput, apChannelCode), 201},
      {offsetof(CSAPFCCOutput, pitchMode), 208},
      {offsetof(CSAPFCCOutput, rollMode), 212},
      {offsetof(CSAPFCCOutput, apEngaged), 233},
      {offsetof(CSAPFCCOutput, side), 236},
      {offsetof(CSAPFCCOutput, master), 245},
      {offsetof(CSAPFCCOutput, fdPitchBar), 246},
      {offsetof(CSAPFCCOutput, bankLimit), 262},
      {offsetof(CSAPFCCOutput, glideslopeDeviation), 271},
      {offsetof(CSAPFCCOutput, mcpLamps), 285},
      {offsetof(CSAPFCCOutput, trimRequestB2), 290},
  };
  for (const Field& f : fields) EXPECT_EQ(f.offset, f.expected);
  // The offsets say nothing about what follows the last field listed, at 290; the total size fixes
  // the end of the block.
  EXPECT_EQ(sizeof(CSAPFCCOutput), 294u);
}

}  // namespace

namespace {

TEST_F(Outputs, TheFlapSpeedTableIsBuiltOnceAndGivesTheVariantsSpeeds) {
  ASSERT_EQ(harness.Initialise(), 1);
  LFItable* table = fcc1->flapSpeedTable;
  ASSERT_NE(table, nullptr);
  // The lookup takes the flap setting first and the airframe variant second: flaps 5 on the 300
  // gives 175 kt, flaps 30 on the 600 gives 145 kt.
  EXPECT_FLOAT_EQ(LFIgety(table, 5.0f, 300.0f), 175.0f);
  EXPECT_FLOAT_EQ(LFIgety(table, 30.0f, 600.0f), 145.0f);
  // The same pointer must come back. A second build would replace it, and the first table would be
  // left without an owner.
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(fcc1->flapSpeedTable, table) << "a second initialisation keeps it";
  ASSERT_EQ(harness.Terminate(), 1);
  // Terminate must also reset the pointer, so that no stale table is left to be looked up or freed
  // again.
  EXPECT_EQ(fcc1->flapSpeedTable, nullptr);
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(Outputs, TheCaptureTestTakes180KnotsWithoutAGroundSpeed) {
  Start();
  // The inputs are written straight into the computer and no frame runs afterwards, so CaptureTest
  // sees exactly these values.
  fcc1->in.track = 90.0;
  fcc1->in.groundSpeed = 180.0;
  const bool far = fcc1->CaptureTest(180.0, 20.0, 20.0, 25.0);
  const bool near = fcc1->CaptureTest(180.0, 20.0, 0.5, 25.0);
  EXPECT_FALSE(far) << "20 NM off the beam: not yet";
  EXPECT_TRUE(near);
  EXPECT_TRUE(fcc1->CaptureTest(180.0, 0.2, 20.0, 25.0)) << "inside the beam's lower bound";
  // far and near were taken at 180 kt, one false and one true. A marker has to reproduce both, so
  // neither a constant answer nor a turn worked out from -999 kt would pass.
  for (double marker : {-999.0, -888.0}) {
    fcc1->in.groundSpeed = marker;
    EXPECT_EQ(fcc1->CaptureTest(180.0, 20.0, 20.0, 25.0), far) << marker;
    EXPECT_EQ(fcc1->CaptureTest(180.0, 20.0, 0.5, 25.0), near) << marker;
  }
}

}  // namespace

namespace {

TEST(FccTables, ATableThatCannotBeBuiltIsNamedInAMessage) {
  // The capture has to exist before CreateTable runs, as it collects the messages raised from then
  // on. CreateTable is static, so no computer is set up here.
  MessageCapture messages;
  const LFIarray empty[] = {1.0f, 0.0f};
  EXPECT_EQ(CSAPFCC::CreateTable(nullptr, empty, "FCC test table"), nullptr);
  const auto texts = messages.Texts();
  ASSERT_FALSE(texts.empty());
  // Only the last message is checked, so others may come before it. Its text starts with the name
  // passed to CreateTable, which tells the reader which table failed.
  EXPECT_EQ(texts.back(), "FCC test table could not be built.");
  EXPECT_EQ(messages.Messages().back().caption, "Flight Control Computer");
}

}  // namespace
