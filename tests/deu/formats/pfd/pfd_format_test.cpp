// The primary flight display as a format: the unit shows it under its code,
// its delays hold in seconds however many units show it, its flash phases,
// palette and power, and its snapshot record.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "deu_fixture.h"
#include "pfd_support.h"
#include "snap/snap_transfer.h"

namespace {

// One frame as the unit runs it: the update pass with the frame time and an
// emptied channel, then one draw pass per unit showing the format.
void UnitFrame(CDEUFMT_PFD& pfd, int units, double dt = 0.1) {
  // With no view named, the first pass is the update, and it alone carries dt.
  pfd.channel = CDEUCHANNEL{};
  pfd.Dispatch(2, dt);
  // Each draw pass is given 0.0 s, so a second unit adds a pass but no time: two units at dt 0.1
  // still move the delays on by 0.1 s per frame.
  for (int u = 0; u < units; ++u) {
    pfd.channel.SetName(u == 0 ? "DU_CO" : "DU_CI");
    pfd.channel.configured = pfd.channel.enabled = 1;
    pfd.Dispatch(2, 0.0);
  }
}

class PfdUnit : public DeuTest {};

TEST_F(PfdUnit, TheUnitShowsItsPrimaryFlightDisplayOnUnitOne) {
  Start();
  Frames(2);
  EXPECT_EQ(unit->FormatFor(kDeuCodePfd), &unit->pfd);
  EXPECT_EQ(unit->formatCode[0], kDeuCodePfd);
  // The last draw pass named the unit's view.
  EXPECT_STREQ(unit->pfd.channel.name, "DU_CO");
}

TEST(PfdTimers, DelaysLastTheirSecondsWhateverTheNumberOfUnitsShowingTheFormat) {
  // The two frame counts bracket the delay with a small margin on either side: 10 s is 100 frames,
  // checked at 95 and 102, and 5 s is 50 frames, checked at 45 and 52.
  struct Case {
    const char* what;
    std::function<void(CDEUFMT_PFD&)> start;  // what is held from the first frame on
    std::function<bool(const CDEUFMT_PFD&)> shown;
    int shownAt, goneAt;  // frames of 0.1 s
    bool shownFirst;
  };
  // The palette case states its predicate the other way round: it holds while monochrome is still
  // 0, so "gone" there means that the grey palette has arrived.
  const Case cases[] = {
      {"a heading reference change boxes the reference for 10 s",
       [](CDEUFMT_PFD& p) { p.inputs.headingTrue = 0; },
       [](const CDEUFMT_PFD& p) { return p.headingRefChanged != 0; }, 95, 102, true},
      {"a change to the Mach readout boxes it for 10 s",
       [](CDEUFMT_PFD& p) { p.inputs.mach = PfdWord(0.78); },
       [](const CDEUFMT_PFD& p) { return p.speedReadoutChanged != 0; }, 95, 102, true},
      {"the grey palette follows a request held 5 s", [](CDEUFMT_PFD& p) { p.trailer = 1; },
       [](const CDEUFMT_PFD& p) { return p.monochrome == 0; }, 45, 52, true},
  };
  for (const Case& c : cases) {
    for (int units : {1, 2}) {
      SCOPED_TRACE(std::string(c.what) + ", units " + std::to_string(units));
      CDEUFMT_PFD pfd;
      // These starting values go in before the first pass, so that start makes a real change
      // against them: headingTrue goes from 1 to 0, and the Mach word from SSM_NCD to 0.78.
      pfd.inputs.headingTrue = 1;
      pfd.inputs.mach = PfdWord(0.0, SSM_NCD);
      pfd.inputs.groundSpeed = PfdWord(400.0);
      pfd.Dispatch(1, 0.1);
      UnitFrame(pfd, units);
      c.start(pfd);
      int frame = 0;
      for (; frame < c.shownAt; ++frame) UnitFrame(pfd, units);
      EXPECT_EQ(c.shown(pfd), c.shownFirst);
      // The frame counter carries on from the first loop, so only the remaining 7 frames are run
      // here.
      for (; frame < c.goneAt; ++frame) UnitFrame(pfd, units);
      EXPECT_NE(c.shown(pfd), c.shownFirst);
    }
  }
}

TEST(PfdTimers, ASecondHeadingReferenceChangeRestartsTheBox) {
  CDEUFMT_PFD pfd;
  pfd.Dispatch(1, 0.1);
  pfd.inputs.headingTrue = 0;
  for (int i = 0; i < 60; ++i) UnitFrame(pfd, 1);
  // This change comes 6 s after the first. A box still timed from the first would go out about 40
  // frames into the next loop, so finding it after 95 frames shows that the delay began anew.
  pfd.inputs.headingTrue = 1;
  for (int i = 0; i < 95; ++i) UnitFrame(pfd, 1);
  EXPECT_TRUE(pfd.headingRefChanged);
  // Seven more frames make 102 since the second change, 10.2 s, which is past the 10 s delay.
  for (int i = 0; i < 7; ++i) UnitFrame(pfd, 1);
  EXPECT_FALSE(pfd.headingRefChanged);
}

TEST(PfdFlash, PhasesFlashByTheirConditionsAndOnlyTheAttitudeOnesWaitForTheOption) {
  struct Case {
    const char* what;
    std::function<void(PFDInputs&)> set;
    // A pointer to member lets the table pick the phase byte before any display exists; the loop
    // applies it to its own pfd.
    uint8_t CDEUFMT_PFD::*phase;
    bool flashes;
  };
  const Case cases[] = {
      {"pitch disagreement without the option shows steady",
       [](PFDInputs& in) { in.pitchDisagree = in.pitchDisagreeFlashing = 1; }, &CDEUFMT_PFD::flashA, false},
      {"roll disagreement with the option flashes",
       [](PFDInputs& in) { in.rollDisagree = in.rollDisagreeFlashing = in.optionFlashing = 1; },
       &CDEUFMT_PFD::flashB, true},
      {"a flashing marker flashes without the option",
       [](PFDInputs& in) { in.markerShown = in.markerFlashing = 1; }, &CDEUFMT_PFD::flashC, true},
      {"barometric minimums alerting flash",
       [](PFDInputs& in) { in.baroMinimumsShown = in.baroMinimumsAlert = in.baroMinimumsFlash = 1; },
       &CDEUFMT_PFD::flashD, true},
      {"radio minimums alerting flash",
       [](PFDInputs& in) { in.radioMinimumsShown = in.radioMinimumsAlert = in.radioMinimumsFlash = 1; },
       &CDEUFMT_PFD::flashE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDEUFMT_PFD pfd;
    pfd.Dispatch(1, 0.1);
    c.set(pfd.inputs);
    std::vector<int> phases;
    // Thirty frames cover 3 s, and the phase is read once per whole frame, after both draw passes.
    for (int i = 0; i < 30; ++i) {
      UnitFrame(pfd, 2);
      phases.push_back(pfd.*c.phase);
    }
    int changes = 0;
    // Counts the steps between neighbouring frames: 1, 1, 0, 0, 1 gives 2. Starting at 1 keeps i -
    // 1 from wrapping below zero.
    for (size_t i = 1; i < phases.size(); ++i) changes += phases[i] != phases[i - 1];
    if (c.flashes) {
      EXPECT_GE(changes, 4);
    } else {
      EXPECT_EQ(changes, 0);
      // A phase stuck at 0 would also show no changes, so steady must be checked as lit too.
      EXPECT_EQ(phases.back(), 1);
    }
  }
}

TEST(PfdFlash, SteadyRadioMinimumsShowOnlyForASetValue) {
  for (int minimums : {0, 200}) {
    CDEUFMT_PFD pfd;
    pfd.Dispatch(1, 0.1);
    // The alert and flash inputs stay untouched, and the shown flag is the same in both runs, so
    // only the value decides: 0 leaves flashE at 0, 200 gives 1.
    pfd.inputs.radioMinimumsShown = 1;
    pfd.inputs.radioMinimums.value = minimums;
    UnitFrame(pfd, 1);
    EXPECT_EQ(pfd.flashE, minimums > 0 ? 1 : 0) << minimums;
  }
}

class PfdFrame : public PfdDrawTest {};

TEST_F(PfdFrame, PensComeFromTheColourSetOrTheGreySetInTheirOrder) {
  auto pens = [this] {
    // Drops the calls recorded so far, so that the list holds the pens of this one draw.
    rec.Calls();
    pfd.Dispatch(2, 0.0);
    std::vector<std::string> created;
    // Searching backwards from position 0 can only match at the start of the string, which makes
    // this a prefix test.
    for (const std::string& c : rec.Calls())
      if (c.rfind("createPen", 0) == 0) created.push_back(c);
    return created;
  };
  const std::vector<std::string> colours = {
      "createPen(0, 0, 0, 0)",       "createPen(15, 255, 255, 255)", "createPen(2, 0, 255, 0)",
      "createPen(3, 1, 96, 247)",    "createPen(4, 255, 0, 0)",      "createPen(5, 255, 62, 139)",
      "createPen(6, 105, 44, 0)",    "createPen(10, 0, 128, 0)",     "createPen(13, 255, 62, 139)",
      "createPen(14, 237, 219, 20)", "createPen(11, 3, 178, 247)",   "createPen(8, 80, 80, 80)",
      "createPen(12, 216, 156, 46)"};
  EXPECT_EQ(pens(), colours);
  // Set directly, which spares the 5 s for which a request must be held.
  pfd.monochrome = 1;
  const std::vector<std::string> greys = {
      "createPen(0, 0, 0, 0)",        "createPen(15, 255, 255, 255)", "createPen(2, 153, 153, 153)",
      "createPen(3, 82, 82, 82)",     "createPen(4, 76, 76, 76)",     "createPen(5, 127, 127, 127)",
      "createPen(6, 57, 57, 57)",     "createPen(10, 76, 76, 76)",    "createPen(13, 127, 127, 127)",
      "createPen(14, 204, 204, 204)", "createPen(11, 132, 132, 132)", "createPen(8, 80, 80, 80)",
      "createPen(12, 163, 163, 163)"};
  EXPECT_EQ(pens(), greys);
}

TEST_F(PfdFrame, AnUnpoweredUnitPresentsAClearedViewAndSetsItsFontsUpAgainWithPower) {
  pfd.inputs.airspeed = PfdWord(250.0);
  EXPECT_FALSE(Frame().empty());
  pfd.inputs.powered = 0;
  // The emptied channel makes the next pass an update, and that is where the loss of power clears
  // fontsReady.
  pfd.channel = CDEUCHANNEL{};
  pfd.Dispatch(2, 0.1);
  EXPECT_EQ(pfd.fontsReady, 0);
  pfd.channel.SetName("V");
  pfd.channel.configured = pfd.channel.enabled = 1;
  rec.Calls();
  pfd.Dispatch(2, 0.0);
  // Only the clearing of the view, in the background pen.
  const std::vector<PfdShape> shapes = PfdShapes(rec.Calls());
  // This has to stop the test on failure, since the lines below index shapes[0].
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].kind, "rectFill");
  EXPECT_EQ(shapes[0].pen, 0);
  pfd.inputs.powered = 1;
  EXPECT_FALSE(Frame().empty());
  EXPECT_EQ(pfd.fontsReady, 1);
}

TEST_F(PfdFrame, AViewThatCannotBeSelectedDrawsNothing) {
  pfd.inputs.airspeed = PfdWord(250.0);
  pfd.channel.SetName("NOVIEW");
  // The pass still returns 1 although nothing is drawn.
  EXPECT_EQ(pfd.Dispatch(2, 0.0), 1);
  EXPECT_TRUE(PfdShapes(rec.Calls()).empty());
}

class PfdSnapshot : public ::testing::Test {
 protected:
  // SnapVersion is shared by the whole program, so the value taken at construction is put back for
  // the tests that follow.
  void TearDown() override { SnapVersion = saved; }
  std::vector<uint8_t> Save(int16_t version) {
    std::vector<uint8_t> image;
    EXPECT_TRUE(SNAPsaveToMemory(
        [&] {
          // Set inside the callback, so that Snap sees this version whatever the surrounding call
          // does with it beforehand. Restore runs the same Snap.
          SnapVersion = version;
          pfd.Snap();
        },
        &image));
    return image;
  }
  bool Restore(const std::vector<uint8_t>& image, int16_t version) {
    return SNAPrestoreFromMemory(image, [&] {
      SnapVersion = version;
      pfd.Snap();
    });
  }
  int16_t saved = SnapVersion;
  CDEUFMT_PFD pfd;
};

TEST_F(PfdSnapshot, TheRecordHasTheSizeOfEachFileVersion) {
  for (auto [version, bytes] : {std::pair<int16_t, size_t>{1, 129}, {2, 104}, {7, 104}, {8, 122}}) {
    EXPECT_EQ(Save(version).size(), bytes) << version;
  }
}

TEST_F(PfdSnapshot, TheStateComesBackAndAnOlderFileLeavesThePaletteDelayInPlace) {
  pfd.Dispatch(1, 0.1);
  pfd.flashA = 1;
  pfd.flashDTime = 0.3;
  pfd.headingTruePrev = 0;
  pfd.speedReadoutMode = 0;
  pfd.monochrome = 1;
  pfd.headingRefTimer.Step(1);
  pfd.monoTimer.Step(1);
  const std::vector<uint8_t> image = Save(8);
  const std::vector<uint8_t> older = Save(7);

  // A second display given the same first pass supplies timers that were never stepped.
  CDEUFMT_PFD blank;
  blank.Dispatch(1, 0.1);
  const CTIMER monoTimer = blank.monoTimer;
  // Each field is moved away from its saved value, so a match after the restore can only come from
  // the image.
  pfd.flashA = 0;
  pfd.flashDTime = 0.0;
  pfd.headingTruePrev = 1;
  pfd.speedReadoutMode = 1;
  pfd.monochrome = 0;
  pfd.headingRefTimer = blank.headingRefTimer;
  pfd.monoTimer = monoTimer;
  ASSERT_TRUE(Restore(older, 7));
  EXPECT_EQ(pfd.flashA, 1);
  EXPECT_EQ(pfd.flashDTime, 0.3);
  EXPECT_EQ(pfd.headingTruePrev, 0);
  EXPECT_EQ(pfd.headingRefTimer.output, 1);
  // Version 7 carries neither the palette nor its delay, so both keep what was set just before the
  // restore.
  EXPECT_EQ(pfd.monochrome, 0);
  // Unary plus yields a temporary, so the comparison does not bind a reference to the field
  // itself.
  EXPECT_EQ(+pfd.monoTimer.ramp, +monoTimer.ramp);
  ASSERT_TRUE(Restore(image, 8));
  EXPECT_EQ(pfd.monochrome, 1);
  EXPECT_EQ(pfd.speedReadoutMode, 0);
  // Saving again must give the same bytes, which also covers the fields not checked one by one.
  EXPECT_EQ(Save(8), image);
}

}  // namespace
