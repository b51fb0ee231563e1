// The mode control panel's model under a test executive: knob counts applied
// to the master computer's targets, window texts, lamps, buttons as one-frame
// events, the bank limit, the options, and counts no knob should ever give.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>

#include "mcp_fixture.h"
#include "support/temp_dir.h"

namespace {

// Drives the mode control panel model for single frames and compares its output and window texts
// with expected values. A test sets the targets in the flight-control computers, writes counts or
// button bytes into the panel's block, runs a frame and reads the result from the model's output
// and the block. Counts and buttons are consumed by the frame that reads them, while switches and
// bank positions stay. The knob limits are a parameterised table; the remaining tests cover window
// texts, lamps, options and operation without computers. Initialise has to run before the first
// frame.
enum class Knob { kSpeed, kHeading, kAltitude, kVs, kCourseL, kCourseR };

// One turn of one knob: where the target starts, how many clicks arrive in a single frame and
// where it must end. For the speed knob, machMode decides whether start and expected are Mach
// numbers or knots.
struct KnobCase {
  const char* what;
  Knob knob;
  double start;  // the computer's target, or the panel's course
  int32_t count;
  double expected;
  uint8_t machMode = 0;
  double adcSpeed = 340;  // kt, the air-data maximum operating speed
};

// GoogleTest finds this by argument type and prints the name of the case instead of its raw bytes.
void PrintTo(const KnobCase& c, std::ostream* os) { *os << c.what; }

// Joins the panel fixture with the parameter, so each case gets freshly built computers, block and
// model.
class McpKnobs : public McpModelTest, public ::testing::WithParamInterface<KnobCase> {};

TEST_P(McpKnobs, ACountTurnsTheTargetWithinItsLimits) {
  const KnobCase& c = GetParam();
  SCOPED_TRACE(c.what);
  fcc1.speedIsMach = c.machMode;
  // The start value goes into every target, whichever knob is turned. For a Mach case the integer
  // targets become 0, which does no harm because the speed is then read as Mach.
  fcc1.targetMach = c.start;
  fcc1.targetSpeedInt = static_cast<int32_t>(c.start);
  fcc1.targetHeadingInt = static_cast<int32_t>(c.start);
  fcc1.targetAltitudeInt = static_cast<int32_t>(c.start);
  fcc1.targetVerticalSpeed = c.start;
  fcc1.vsWindowOpen = 1;
  // Limits the IAS when it is plausible: at 302.4, 300 plus five stops at 302, the fraction
  // dropped. With 900 or -999 the fixed bound of 340 applies.
  adc.maxOperatingSpeed = c.adcSpeed;
  ASSERT_EQ(harness.Initialise(), 1);
  // The courses belong to the panel and not to a computer, so they are written into the model,
  // after Initialise so that it cannot overwrite them.
  model.courseL = model.courseR = static_cast<int32_t>(c.start);
  // Both stay 0 for the courses, which is then the expected knob word.
  int32_t up = 0, down = 0;
  double got = 0;
  switch (c.knob) {
    case Knob::kSpeed:
      block.speedCount = c.count;
      up = kMcpSpeedUp, down = kMcpSpeedDown;
      break;
    case Knob::kHeading:
      block.headingCount = c.count;
      up = kMcpHeadingUp, down = kMcpHeadingDown;
      break;
    case Knob::kAltitude:
      block.altitudeCount = c.count;
      up = kMcpAltitudeUp, down = kMcpAltitudeDown;
      break;
    case Knob::kVs:
      block.vsCount = c.count;
      up = kMcpVsUp, down = kMcpVsDown;
      break;
    case Knob::kCourseL:
      block.courseLCount = c.count;
      break;
    case Knob::kCourseR:
      block.courseRCount = c.count;
      break;
  }
  Frame();
  const CSHWMCPOutput& o = model.output;
  switch (c.knob) {
    case Knob::kSpeed:
      got = c.machMode ? static_cast<double>(o.selectedMach) : o.selectedSpeed;
      break;
    case Knob::kHeading:
      got = o.selectedHeading;
      break;
    case Knob::kAltitude:
      got = o.selectedAltitude;
      break;
    case Knob::kVs:
      got = o.selectedVerticalSpeed;
      break;
    case Knob::kCourseL:
      got = o.captainCourse;
      break;
    case Knob::kCourseR:
      got = o.firstOfficerCourse;
      break;
  }
  EXPECT_NEAR(got, c.expected, 1e-6);
  // The turned knob's bit, in its direction; the courses set none.
  EXPECT_EQ(+o.knobWord, c.count > 0 || (c.count == 0 && c.knob == Knob::kVs) ? up : down);
  // Taken once: the counts are consumed.
  EXPECT_EQ(block.speedCount + block.headingCount + block.altitudeCount + block.vsCount + block.courseLCount +
                block.courseRCount,
            0);
}

// The V/S step depends on where the turn starts and which way it goes: 1000 goes up to 1100 but
// down to 950, and -1000 down to -1100. Headings reach both 0 and 360: 360 plus one is 1, 0 minus
// one is 359. Courses run from 0 to 359, so 359 plus two is 1 and 10 minus 20 is 350. An altitude
// click is 100, so 49950 plus one is cut to 50000. Mach moves by 0.01 between 0.60 and 0.82.
INSTANTIATE_TEST_SUITE_P(
    Model, McpKnobs,
    ::testing::Values(KnobCase{"V/S at 1000 down one", Knob::kVs, 1000, -1, 950},
                      KnobCase{"V/S at 1000 up one", Knob::kVs, 1000, 1, 1100},
                      KnobCase{"V/S at -1000 down one", Knob::kVs, -1000, -1, -1100},
                      KnobCase{"V/S at 0 down one", Knob::kVs, 0, -1, -50},
                      KnobCase{"V/S at 5950 up three", Knob::kVs, 5950, 3, 6000},
                      KnobCase{"V/S at -7850 down two", Knob::kVs, -7850, -2, -7900},
                      KnobCase{"heading 359 plus one", Knob::kHeading, 359, 1, 360},
                      KnobCase{"heading 360 plus one", Knob::kHeading, 360, 1, 1},
                      KnobCase{"heading 0 minus one", Knob::kHeading, 0, -1, 359},
                      KnobCase{"heading 1 minus one", Knob::kHeading, 1, -1, 0},
                      KnobCase{"course L 0 minus one", Knob::kCourseL, 0, -1, 359},
                      KnobCase{"course L 359 plus two", Knob::kCourseL, 359, 2, 1},
                      KnobCase{"course R 10 minus 20", Knob::kCourseR, 10, -20, 350},
                      KnobCase{"altitude 49950 plus one", Knob::kAltitude, 49950, 1, 50000},
                      KnobCase{"altitude 100 minus three", Knob::kAltitude, 100, -3, 0},
                      KnobCase{"IAS 101 minus five", Knob::kSpeed, 101, -5, 100},
                      KnobCase{"IAS under the air-data limit", Knob::kSpeed, 300, 1, 301, 0, 302.4},
                      KnobCase{"IAS at the air-data limit", Knob::kSpeed, 300, 5, 302, 0, 302.4},
                      KnobCase{"IAS, air data above the bound", Knob::kSpeed, 338, 5, 340, 0, 900},
                      KnobCase{"IAS, air data without data", Knob::kSpeed, 338, 5, 340, 0, -999},
                      KnobCase{"Mach 0.78 plus one", Knob::kSpeed, 0.78, 1, 0.79, 1},
                      KnobCase{"Mach 0.81 plus five", Knob::kSpeed, 0.81, 5, 0.82, 1},
                      KnobCase{"Mach 0.61 minus five", Knob::kSpeed, 0.61, -5, 0.60, 1}),
    [](const ::testing::TestParamInfo<KnobCase>& p) { return "Case" + std::to_string(p.index); });

TEST_F(McpModelTest, ACountOf0LeavesTheKnobWordAndTheTarget) {
  ASSERT_EQ(harness.Initialise(), 1);
  // The arguments are speed, altitude and heading, with the vertical speed as an optional fourth.
  Targets(250, 12000, 90);
  Frame();
  EXPECT_EQ(+model.output.knobWord, 0);
  EXPECT_EQ(+model.output.selectedSpeed, 250);
  EXPECT_EQ(+model.output.selectedHeading, 90);
}

// Counts from a flood of encoder reports, or a wrapped count: every target
// stays in its range, and the V/S wheel stops at its limit at once.
TEST_F(McpModelTest, HugeCountsKeepEveryTargetInItsRange) {
  ASSERT_EQ(harness.Initialise(), 1);
  fcc1.vsWindowOpen = 1;
  Targets(250, 12000, 90, 500);
  // Courses wrap by whole turns: 1000 less 720 is 280, and -725 plus 1080 is 355.
  block.courseLCount = 1000;
  block.courseRCount = -725;
  // INT32_MIN has no positive counterpart in 32 bits, so the model cannot simply negate a count to
  // get its size.
  block.headingCount = INT32_MIN;
  block.altitudeCount = INT32_MAX;
  block.speedCount = INT32_MAX;
  block.vsCount = INT32_MIN;
  Frame();
  const CSHWMCPOutput& o = model.output;
  EXPECT_EQ(+o.captainCourse, 280);
  EXPECT_EQ(+o.firstOfficerCourse, 355);
  // The exact heading is left open here; what matters is that it stays in the range.
  EXPECT_GE(+o.selectedHeading, 0);
  EXPECT_LE(+o.selectedHeading, 360);
  EXPECT_EQ(+o.selectedAltitude, kMcpAltitudeMax);
  EXPECT_EQ(+o.selectedSpeed, 340);
  EXPECT_EQ(+o.selectedVerticalSpeed, kMcpVsMin);
  EXPECT_EQ(CourseL(), "280");
  EXPECT_EQ(CourseR(), "355");

  // The panel's own knobs add up without wrapping too.
  EXPECT_EQ(KnobCountPlus(INT32_MAX - 1, 5), INT32_MAX);
  // The sum stops at the end of the int32_t range; a wrapped one would turn the knob the other
  // way.
  EXPECT_EQ(KnobCountPlus(INT32_MIN + 1, -5), INT32_MIN);
  EXPECT_EQ(KnobCountPlus(-3, 5), 2);
}

// A set of targets and the exact characters each window must then hold. Spaces count: they are the
// blank positions of a window.
struct WindowCase {
  const char* what;
  int32_t ias;
  double mach;
  uint8_t machMode, speedBlank;
  int32_t heading, altitude;
  double vs;
  uint8_t vsOpen;
  const char *speed, *headingText, *altitudeText, *vsText;
  uint8_t machShown;
};

TEST_F(McpModelTest, WindowTextsShowTheTargets) {
  // Mach 0.78 appears as 780 with the Mach flag set. Headings are filled with zeros and altitudes
  // with spaces. The first V/S character carries the sign: E for zero and up, 1 for down. An
  // automatic speed blanks the speed window and clears the Mach flag even in Mach mode, and a
  // closed V/S window is blank whatever its target.
  const WindowCase cases[] = {
      {"climb", 250, 0.6, 0, 0, 45, 500, 1200, 1, " 250", "045", "  500", "E1200", 0},
      {"Mach cruise", 290, 0.78, 1, 0, 360, 37000, 0, 1, " 780", "360", "37000", "E   0", 1},
      {"descent", 280, 0.7, 0, 0, 5, 10000, -800, 1, " 280", "005", "10000", "1 800", 0},
      {"FMC speed, V/S closed", 250, 0.78, 1, 1, 0, 0, -800, 0, "    ", "000", "    0", "     ", 0},
      // Targets too wide for their windows show the widest that fits; the
      // fields after them keep their texts.
      {"too wide", 12345, 9.9, 0, 0, 1234, 123456, -12000, 1, "9999", "999", "99999", "19999", 0},
  };
  ASSERT_EQ(harness.Initialise(), 1);
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case sets every input the windows depend on, so nothing carries over from the case
    // before it.
    Targets(c.ias, c.altitude, c.heading, c.vs);
    fcc1.targetMach = c.mach;
    fcc1.speedIsMach = c.machMode;
    fcc1.autoSpeedActive = c.speedBlank;
    fcc1.vsWindowOpen = c.vsOpen;
    Frame();
    EXPECT_EQ(Speed(), c.speed);
    EXPECT_EQ(+block.machShown, c.machShown);
    EXPECT_EQ(Heading(), c.headingText);
    EXPECT_EQ(Altitude(), c.altitudeText);
    EXPECT_EQ(Vs(), c.vsText);
    EXPECT_EQ(CourseL(), "000");
    EXPECT_EQ(CourseR(), "000");
    EXPECT_EQ(+block.spareInteger, kMcpSpareInteger);
  }
}

TEST_F(McpModelTest, LampsComeFromTheMasterAndEachSidesComputer) {
  ASSERT_EQ(harness.Initialise(), 1);
  // Computer 2 is master only while computer 1 is not.
  fcc1.master = 0;
  fcc2.master = 1;
  fcc1.mcpLamps = kLampN1 | kLampCmdA | kLampCwsB;  // mode lamps of a computer that is not master
  // Mode lamps follow the master, so HDG SEL and ALT HLD light from here while the N1 bit of
  // computer 1 does not.
  fcc2.mcpLamps = kLampHdgSel | kLampAltHld | kLampCmdA | kLampCmdB | kLampCwsB;
  tmc.engaged = 1;
  block.atArmSwitch = 1;
  Frame();
  EXPECT_EQ(+block.hdgSelLamp, 1);
  EXPECT_EQ(+block.altHldLamp, 1);
  EXPECT_EQ(+block.n1Lamp, 0);
  // CMD A and CWS A from computer 1, CMD B and CWS B from computer 2.
  EXPECT_EQ(+block.cmdLamp[0], 1);
  EXPECT_EQ(+block.cmdLamp[1], 1);
  // Computer 1 has no CWS A bit set, so this stays dark.
  EXPECT_EQ(+block.cwsLamp[0], 0);
  EXPECT_EQ(+block.cwsLamp[1], 1);
  EXPECT_EQ(+block.fdLeftMasterLamp, 0);
  EXPECT_EQ(+block.fdRightMasterLamp, 1);
  EXPECT_EQ(+block.atArmHold, 1);
  EXPECT_EQ(+block.atArmLamp, 1);

  // Both master flags set: computer 1 is the master.
  fcc1.master = 1;
  Frame();
  // With the master changed the same lamp words give the opposite picture: N1 lights and HDG SEL
  // goes out, although computer 2 still sends it.
  EXPECT_EQ(+block.n1Lamp, 1);
  EXPECT_EQ(+block.hdgSelLamp, 0);
  EXPECT_EQ(+block.fdLeftMasterLamp, 1);
}

TEST_F(McpModelTest, ButtonsArePublishedForTheFrameOfThePressAndConsumed) {
  ASSERT_EQ(harness.Initialise(), 1);
  block.hdgSelButton = 1;
  block.n1Button = 1;
  block.spdIntvButton = 1;
  block.cmdButton[1] = 1;
  block.changeoverButton = 1;
  // The flight-director switch and the bar are levels, not presses, and put no bit in the event
  // word.
  block.fdLeftSwitch = 1;
  block.disengageBar = 1;
  Frame();
  const CSHWMCPOutput& o = model.output;
  EXPECT_EQ(+o.hdgSelButton, 1);
  EXPECT_EQ(+o.n1Button, 1);
  EXPECT_EQ(+o.spdIntvButton, 1);
  EXPECT_EQ(+o.cmdButtonB, 1);
  EXPECT_EQ(+o.changeoverButton, 1);
  EXPECT_EQ(+o.lnavButton, 0);
  EXPECT_EQ(+o.switchEvents, kMcpSwHdgSel | kMcpSwN1 | kMcpSwSpdIntv | kMcpSwCmdB | kMcpSwChangeover);
  EXPECT_EQ(+o.fdSwitchA, 1);
  EXPECT_EQ(+o.disengageBar, 1);
  EXPECT_EQ(+block.hdgSelButton, 0);
  EXPECT_EQ(+block.cmdButton[1], 0);
  // Switches are not consumed.
  EXPECT_EQ(+block.fdLeftSwitch, 1);

  // No new press has come in, so the button outputs and the event word fall back to 0 while the
  // switch stays at 1.
  Frame();
  EXPECT_EQ(+o.hdgSelButton, 0);
  EXPECT_EQ(+o.switchEvents, 0u);
  EXPECT_EQ(+o.fdSwitchA, 1);
}

TEST_F(McpModelTest, TheBankLimitIsTheLastSetPositionAndStaysWithoutOne) {
  ASSERT_EQ(harness.Initialise(), 1);
  Frame();
  EXPECT_EQ(+model.output.selectedBankLimit, 30);
  block.bank[1] = block.bank[3] = 1;  // 15 and 25
  Frame();
  EXPECT_EQ(+model.output.selectedBankLimit, 25);
  // With no position set the last limit stays, and it does not return to the 30 of power-up.
  block.bank[1] = block.bank[3] = 0;
  Frame();
  EXPECT_EQ(+model.output.selectedBankLimit, 25);
}

TEST_F(McpModelTest, OptionsReachTheBlockAtResetOnlyWhenExactly1) {
  TempDir dir("mcpopt");
  dir.Write("options.dat",
            "[MCP]\nSPD_INTV_FITTED = 1\nALT_INTV_FITTED = 2\nCWS_A_COVERED = 1\nAT_ARM_FREE = 1\n");
  // Starts from an empty configuration, so CWS B, which the text leaves out, reads as not covered.
  OptionsDat = ConfigFile("options.dat");
  OptionsDat.Load(dir.Str().c_str());
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(+block.spdIntvFitted, 1);
  EXPECT_EQ(+block.altIntvFitted, 0);
  EXPECT_EQ(+block.cwsCovered[0], 1);
  EXPECT_EQ(+block.cwsCovered[1], 0);
  Frame();
  EXPECT_EQ(+block.atArmFree, 1);
}

TEST_F(McpModelTest, ThePassThroughIsTheMastersFlapValueWithStatus3) {
  fcc1.flapDetent = 5;
  fcc2.flapDetent = 15;
  ASSERT_EQ(harness.Initialise(), 1);
  // Read before any frame has run: Initialise alone already publishes the value.
  EXPECT_EQ(+model.output.selectedValue, 5.0);
  EXPECT_EQ(+model.output.selector, SSM_NO);
  // Moving the master flag to computer 2 changes the source on the next frame, from 5 to 15.
  fcc1.master = 0;
  fcc2.master = 1;
  Frame();
  EXPECT_EQ(+model.output.selectedValue, 15.0);
  EXPECT_EQ(+model.output.powered, 1);
}

// Until flight-control computers are there the panel keeps its targets.
TEST_F(McpModelTest, WithoutComputersThePanelKeepsItsOwnTargets) {
  // The model has to cope with empty slots for both computers and the air data.
  harness.SetSlot<kSlotCSAPFCC1>(nullptr);
  harness.SetSlot<kSlotCSAPFCC2>(nullptr);
  harness.SetSlot<kSlotCSNVADC1>(nullptr);
  ASSERT_EQ(harness.Initialise(), 1);
  // From the reset values, 5 clicks add 5 knots, 20 add 2000 to the altitude and -10 take the
  // heading from 0 round to 350.
  block.speedCount = 5;
  block.altitudeCount = 20;
  block.headingCount = -10;
  Frame();
  // The second frame shows that the targets are kept and that the counts are not applied again.
  Frame();
  EXPECT_EQ(+model.output.selectedSpeed, kMcpResetIas + 5);
  EXPECT_EQ(+model.output.selectedAltitude, kMcpResetAltitude + 2000);
  EXPECT_EQ(+model.output.selectedHeading, 350);
  EXPECT_EQ(Speed(), " 105");
  EXPECT_EQ(Altitude(), " 7000");
  EXPECT_EQ(Vs(), "     ");
}

}  // namespace
