// Engagement of the autopilots, the hand-over between them, the dual
// approach and the master computer.
#include <gtest/gtest.h>

#include "autoflight/fcc_constants.h"
#include "fcc_fixture.h"

namespace {

using Engagement = FccTest;

// Press runs exactly one frame with the button down, so the checks after it read the frame of
// engagement itself. The single frame that follows must clear apEngagedNow while apEngaged stays
// set.
TEST_F(Engagement, EngagingAWithTheFlightDirectorPutsAInCommandAsMaster) {
  FlightDirectors(true, false);
  Start();
  Press(&CSHWMCPOutput::cmdButtonA);
  EXPECT_TRUE(A().apEngaged);
  EXPECT_TRUE(A().apEngagedNow);
  EXPECT_TRUE(A().master);
  // The unary plus copies the field to a value, because EXPECT_EQ takes its arguments by reference
  // and a field of a packed block cannot be bound that way.
  EXPECT_EQ(+A().apStatusCode, kApStatusEngaged);
  EXPECT_EQ(+A().apChannelCode, kApChannelSide0);
  EXPECT_FALSE(B().apEngaged);
  EXPECT_FALSE(B().master);
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FALSE(A().apEngagedNow) << "set for the frame of engagement only";
  EXPECT_TRUE(A().apEngaged);
}

TEST_F(Engagement, EngagingBOutsideAnApproachHandsOverAndDropsA) {
  FlightDirectors(true, true);
  Start();
  // Set by hand on computer 1 alone. A button press would reach both computers through the shared
  // panel block, and finding the mode on computer 2 would then prove no copy.
  fcc1->modes.hdgSelMode.engaged = 1;
  Press(&CSHWMCPOutput::cmdButtonA);
  ASSERT_TRUE(A().apEngaged);
  Press(&CSHWMCPOutput::cmdButtonB);
  EXPECT_TRUE(B().apEngaged);
  // Computer 1 runs before computer 2, so it sees B's engagement only in this extra frame, and its
  // hand-over stopwatch starts here.
  ASSERT_EQ(Frames(1), 1);
  EXPECT_TRUE(fcc2->modes.hdgSelMode.engaged) << "A's modes go to B";
  EXPECT_TRUE(A().apEngaged) << "A stays through the hand-over delay";
  // The division gives the delay in frames, the cast drops any fraction and the added frame
  // carries the run past the end. At 0.1 s a frame, a delay of 1.05 s would give 10 + 1 = 11
  // frames.
  ASSERT_EQ(Frames(static_cast<int>(kFccHandOverDelay / ExecutiveHarness::kFrame) + 1), 1);
  EXPECT_FALSE(A().apEngaged);
  EXPECT_TRUE(B().apEngaged);
  EXPECT_TRUE(B().master);
  EXPECT_FALSE(A().master);
  EXPECT_EQ(fcc1->stopwatch, kFccStopwatchStopped);
}

TEST_F(Engagement, OnAnIlsApproachBothAutopilotsStayInCommand) {
  FlightDirectors(true, true);
  TuneIls();
  Start();
  Press(&CSHWMCPOutput::appButton);
  // Both computers must have the approach armed before the second engagement; otherwise B's press
  // would start an ordinary hand-over that drops A.
  ASSERT_TRUE(fcc1->IsApproachArmed() && fcc2->IsApproachArmed());
  Press(&CSHWMCPOutput::cmdButtonA);
  Press(&CSHWMCPOutput::cmdButtonB);
  // 40 frames are 4 s at 10 Hz, time for both beams to be captured from the centred receivers.
  ASSERT_EQ(Frames(40), 1);
  ASSERT_TRUE(fcc1->IsApproachEngaged()) << "localizer and glideslope captured";
  EXPECT_TRUE(A().apEngaged);
  EXPECT_TRUE(B().apEngaged);
  EXPECT_EQ(fcc1->stopwatch, kFccStopwatchStopped);
  // The mask keeps the two command lamps, and comparing with both bits demands that both are lit;
  // a plain non-zero check would pass with one. Each computer must show the pair, not just its own
  // lamp.
  EXPECT_EQ(A().mcpLamps & (kLampCmdA | kLampCmdB), kLampCmdA | kLampCmdB);
  EXPECT_EQ(B().mcpLamps & (kLampCmdA | kLampCmdB), kLampCmdA | kLampCmdB);
}

// The hand-over stops when the newly engaged autopilot drops inside the
// delay: engaging it again starts a fresh hand-over with the modes copied,
// instead of dropping the first autopilot at once.
TEST_F(Engagement, AnInterruptedHandOverStartsAfreshOnTheNextEngagement) {
  FlightDirectors(true, true);
  Start();
  Press(&CSHWMCPOutput::cmdButtonA);
  Press(&CSHWMCPOutput::cmdButtonB);
  // Three frames are 0.3 s, enough for computer 1 to see B and start timing, and they also release
  // the button so that the next press counts as a new one.
  ASSERT_EQ(Frames(3), 1);
  Press(&CSHWMCPOutput::cmdButtonB);  // B off again inside the delay
  ASSERT_FALSE(B().apEngaged);
  // 3 s pass with B off. A stopwatch left running would carry that time into the next hand-over
  // and could end it at once.
  ASSERT_EQ(Frames(30), 1);
  // V/S is selected between the two engagements, so the modes to hand over are no longer those of
  // the first attempt.
  Press(&CSHWMCPOutput::vsButton);
  ASSERT_TRUE(fcc1->modes.vsMode.engaged);
  Press(&CSHWMCPOutput::cmdButtonB);
  ASSERT_EQ(Frames(2), 1);
  EXPECT_TRUE(A().apEngaged) << "A stays for a fresh hand-over delay";
  EXPECT_TRUE(fcc2->modes.vsMode.engaged) << "the modes are copied again";
}

TEST_F(Engagement, TheEngageButtonDoesNothingOnTheGround) {
  Start();
  env.onGround = 1;
  Press(&CSHWMCPOutput::cmdButtonA);
  EXPECT_FALSE(A().apEngaged);
}

TEST_F(Engagement, TheDisengageBarDropsCommandAndWheelSteering) {
  Start();
  Press(&CSHWMCPOutput::cwsButtonB);
  ASSERT_TRUE(B().apCws);
  EXPECT_TRUE(B().mcpLamps & kLampCwsB);
  Press(&CSHWMCPOutput::cmdButtonA);
  ASSERT_TRUE(A().apEngaged);
  EXPECT_FALSE(B().apCws) << "command on either side ends wheel steering";
  Press(&CSHWMCPOutput::cwsButtonB);
  EXPECT_FALSE(B().apCws) << "not while the other is in command";
  // The bar is a level and not a press: it stays at 1 for the rest of the test, so the last press
  // of A is made with it still pulled.
  mcp.disengageBar = 1;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FALSE(A().apEngaged);
  EXPECT_TRUE(A().apDisengagedNow);
  Press(&CSHWMCPOutput::cmdButtonA);
  EXPECT_FALSE(A().apEngaged) << "not while the bar is pulled";
}

TEST_F(Engagement, ThePressesOfTheOwnButtonToggleCommand) {
  Start();
  Press(&CSHWMCPOutput::cmdButtonA);
  ASSERT_TRUE(A().apEngaged);
  // Press clears the button only after its frame has run. Without this frame the button would read
  // 1 in two successive frames and the computer would see no release between the presses.
  ASSERT_EQ(Frames(1), 1);  // released
  Press(&CSHWMCPOutput::cmdButtonA);
  EXPECT_FALSE(A().apEngaged);
  EXPECT_TRUE(A().apDisengagedNow);
}

// Each no-value marker of a sensor the computer needs makes it refuse
// engagement; a marker is never read as a number.
TEST_F(Engagement, AnyNoValueMarkerOfASensorRefusesEngagement) {
  struct Case {
    const char* what;
    void (*set)(FccTest&);
  };
  // The markers depend on the quantity: -999 and -888 for speeds, Mach and angles, -10000 for
  // altitudes, -99999 and -88888 for vertical speed, where -888 would be an ordinary descent rate.
  const Case cases[] = {
      {"airspeed failed", [](FccTest& t) { t.adc1.calibratedAirspeed = -999.0; }},
      {"airspeed not computed", [](FccTest& t) { t.adc1.calibratedAirspeed = -888.0; }},
      {"true airspeed not computed", [](FccTest& t) { t.adc1.trueAirspeed = -888.0; }},
      {"Mach failed", [](FccTest& t) { t.adc1.machNumber = -999.0; }},
      {"altitude missing", [](FccTest& t) { t.adc1.altitude = -10000.0; }},
      {"pressure altitude missing", [](FccTest& t) { t.adc1.pressureAltitude = -10000.0; }},
      {"vertical speed failed", [](FccTest& t) { t.iru1.verticalSpeed = -99999.0f; }},
      {"vertical speed not computed", [](FccTest& t) { t.iru1.verticalSpeed = -88888.0f; }},
      {"other unit's heading failed", [](FccTest& t) { t.iru2.magneticHeading = -999.0f; }},
      {"bank not computed", [](FccTest& t) { t.iru1.bankAngle = -888.0f; }},
      {"air-data computer failed", [](FccTest& t) { t.adc1.failed = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuild resets every block to valid values, so it has to come before c.set; Start comes
    // after, so that the initialise pass already reads the marker.
    Rebuild();
    c.set(*this);
    Start();
    Press(&CSHWMCPOutput::cmdButtonA);
    EXPECT_FALSE(A().apEngaged);
  }
}

TEST_F(Engagement, ASensorFailureDropsAnEngagedAutopilot) {
  Start();
  Press(&CSHWMCPOutput::cmdButtonA);
  ASSERT_TRUE(A().apEngaged);
  // Only the sensor changes, with no button pressed: one frame with the marker is enough to drop
  // the autopilot.
  adc1.calibratedAirspeed = -888.0;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FALSE(A().apEngaged);
}

// With the approach armed, the second autopilot joins above the engage
// height or when the radio altimeter is above its range; not below the
// height, and not without a radio height at all.
TEST_F(Engagement, OnAnApproachTheSecondAutopilotJoinsOnlyHighEnough) {
  struct Case {
    double radioAltitude;  // ft
    bool joins;
  };
  const Case cases[] = {{kLrraAboveRange, true},
                        {kFccApproachEngageHeight + 50.0, true},
                        {kFccApproachEngageHeight - 50.0, false},
                        {kLrraNoData, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radioAltitude);
    Rebuild();
    TuneIls();
    Start();
    Press(&CSHWMCPOutput::cmdButtonA);
    Press(&CSHWMCPOutput::appButton);
    ASSERT_TRUE(fcc2->modes.approachMode.ArmedOrEngaged());
    // Only the second altimeter changes while the first stays above range, so the differing
    // results come from the height on B's own side.
    lrra2.radioAltitude = c.radioAltitude;
    Press(&CSHWMCPOutput::cmdButtonB);
    EXPECT_EQ(static_cast<bool>(B().apEngaged), c.joins);
  }
}

// The computers run in a fixed order: computer 1 sees computer 2 as it was
// after the previous frame, computer 2 sees computer 1 of this frame.
TEST_F(Engagement, ComputerOneSeesComputerTwoOneFrameLate) {
  FlightDirectors(true, true);
  Start();
  Press(&CSHWMCPOutput::cmdButtonA);
  Press(&CSHWMCPOutput::cmdButtonB);
  EXPECT_EQ(fcc1->stopwatch, kFccStopwatchStopped) << "B's engagement is not seen yet";
  ASSERT_EQ(Frames(1), 1);
  EXPECT_NE(fcc1->stopwatch, kFccStopwatchStopped);

  Rebuild();
  // Rebuild has cleared the panel block, so the flight-director switches must be set again.
  FlightDirectors(true, true);
  Start();
  Press(&CSHWMCPOutput::cmdButtonB);
  Press(&CSHWMCPOutput::cmdButtonA);
  EXPECT_NE(fcc2->stopwatch, kFccStopwatchStopped) << "A's engagement is seen in the same frame";
}

TEST_F(Engagement, WithOnlyFlightDirectorsComputerOneBecomesMaster) {
  FlightDirectors(true, true);
  Start();
  EXPECT_TRUE(A().master);
  EXPECT_FALSE(B().master);
  EXPECT_EQ(+A().apStatusCode, kApStatusFdOn);
  EXPECT_TRUE(A().fdOnlyBars);
  FlightDirectors(false, true);
  ASSERT_EQ(Frames(1), 1);
  EXPECT_TRUE(A().fdOffNow);
  EXPECT_FALSE(A().master);
  EXPECT_TRUE(B().master);
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FALSE(A().fdOffNow) << "one frame only";
  FlightDirectors(true, true);
  // Two frames, because computer 1 learns what computer 2 put out in the first only when it runs
  // in the second.
  ASSERT_EQ(Frames(2), 1);
  EXPECT_TRUE(B().master) << "computer 2 keeps it";
  EXPECT_FALSE(A().master);
}

TEST_F(Engagement, AnAutopilotInCommandIsMasterWithTheFlightDirectorsOff) {
  Start();
  Press(&CSHWMCPOutput::cmdButtonB);
  ASSERT_TRUE(B().apEngaged);
  EXPECT_TRUE(B().master);
  EXPECT_FALSE(A().master);
}

// Holding the master on a take-off or go-around needs a measured height
// below 400 ft; the radio altimeter's above-range marker is no such height.
TEST_F(Engagement, TheNearGroundMasterHoldNeedsAMeasuredHeight) {
  FlightDirectors(true, true);
  Start();
  ASSERT_TRUE(A().master);
  // Go-around is engaged by hand on computer 2 only, while A is master, so B can take over only
  // through the near-ground hold.
  fcc2->modes.goAroundMode.engaged = 1;
  lrra2.radioAltitude = kLrraAboveRange;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FALSE(B().master) << "no hold above the radio altimeter's range";
  lrra2.radioAltitude = 300.0;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_TRUE(B().master);
}

TEST_F(Engagement, TheDualApproachNeedsTheConfirmedMonitorAndAHeightInItsBand) {
  FlightDirectors(true, true);
  TuneIls();
  Start();
  Press(&CSHWMCPOutput::appButton);
  Press(&CSHWMCPOutput::cmdButtonA);
  Press(&CSHWMCPOutput::cmdButtonB);
  ASSERT_EQ(Frames(30), 1);
  ASSERT_TRUE(fcc1->modes.locMode.engaged && fcc1->modes.glideslopeMode.engaged);
  EXPECT_FALSE(A().dualApproach) << "above the radio altimeter's range";
  // Until here both altimeters hold the fixture's above-range marker, which is why the captured
  // beams alone gave no dual approach.
  lrra1.radioAltitude = lrra2.radioAltitude = 1000.0;
  ASSERT_EQ(Frames(30), 1);
  EXPECT_TRUE(A().dualApproach);
  EXPECT_TRUE(B().dualApproach);
  EXPECT_FALSE(A().singleChannel);
  // One altimeter is enough to end the state, and it ends in the next frame with no confirmation
  // time.
  lrra1.radioAltitude = kLrraNoData;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FALSE(A().dualApproach) << "a lost radio height ends it";
}

}  // namespace

namespace {

// Both in command on the localizer and glideslope below the dual-state
// height: the state reaches 3 only close to the beam, on either side of it.
TEST_F(Engagement, TheDualStateNeedsTheLocalizerCloseOnEitherSide) {
  struct Case {
    float deviation;  // receiver dots
    bool close;
  };
  // Both signs are needed: a comparison without the absolute value would take -8 dots as less than
  // the limit and call it close.
  const Case cases[] = {{0.2f, true}, {-0.2f, true}, {8.0f, false}, {-8.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviation);
    Rebuild();
    FlightDirectors(true, true);
    TuneIls(c.deviation);
    Start();
    Press(&CSHWMCPOutput::appButton);
    ASSERT_EQ(Frames(2), 1);
    // The localizer engages even at 8 dots, so a state other than 3 in those rows comes from the
    // distance to the beam and not from a mode that failed to capture.
    ASSERT_TRUE(fcc1->modes.locMode.engaged && fcc1->modes.glideslopeMode.engaged);
    Press(&CSHWMCPOutput::cmdButtonA);
    Press(&CSHWMCPOutput::cmdButtonB);
    // Lowered only after B has joined, and before the frames in which computer 1 sees B in
    // command.
    lrra1.radioAltitude = lrra2.radioAltitude = 1000.0;
    ASSERT_EQ(Frames(3), 1);
    ASSERT_TRUE(A().apEngaged && B().apEngaged);
    // Comparing two truth values checks both directions: the state must be 3 when close and must
    // not be 3 when far off.
    EXPECT_EQ(fcc1->dualState == 3, c.close);
  }
}

}  // namespace
