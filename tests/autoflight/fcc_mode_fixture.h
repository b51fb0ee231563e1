#pragma once
// Both flight-control computers stepped by hand over input blocks the test
// writes, without the pre-frame callbacks: the mode logic and the targets
// see exactly what a case sets. They start airborne at 5000 ft, 250 kt,
// level, heading 090, flaps and gear up, both flight directors on.
#include <gtest/gtest.h>

#include <initializer_list>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"

class FccModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a.otherFcc = &b;
    b.otherFcc = &a;
    for (CSAPFCC* f : {&a, &b}) {
      FccInputBlock& i = f->in;
      i.powered = i.mcpPowered = i.fdSwitch = 1;
      i.adcValid = i.irusValid = i.ownIruValid = i.otherIruValid = 1;
      i.altitude = i.pressureAltitude = 5000.0;
      i.cas = 250.0;
      i.tas = 270.0;
      i.mach = 0.42;
      i.maxOperatingSpeed = 340.0;
      i.maxOperatingMach = 0.82;
      i.heading = i.headingStandby = 90.0;
      i.track = 90.0;
      i.groundSpeed = 280.0;
      i.radioAltitude = kLrraAboveRange;
      i.heightAboveTerrain = 5000.0;
      i.gearLeverUp = 1;
      i.gearLimitSpeed = kFccGearLimitUp;
      i.flapsUp = 1;
      i.fmcTargetAltitude = kFccNoAltitude;
      i.gsDeviation = kFccVsFailed;
      i.locBearingOffset = kFccFailed;
      i.mcpSpeed = 250.0;
      i.mcpMach = 0.7;
      i.mcpBankLimit = 25.0;
      ASSERT_EQ(f->Run(XEQ_INITIALIZE, ExecutiveHarness::kFrame), 1);
    }
  }
  void TearDown() override {
    for (CSAPFCC* f : {&a, &b}) f->Run(XEQ_TERMINATE, ExecutiveHarness::kFrame);
  }

  // Public, so that a table of scripted cases can drive it.
 public:
  // One input field of both computers.
  template <typename T>
  void Set(T FccInputBlock::*field, T value) {
    a.in.*field = value;
    b.in.*field = value;
  }
  // n frames; presses and knob flags last one frame, as the input stage
  // gives them.
  void Frames(int n) {
    for (int k = 0; k < n; ++k) {
      a.Run(XEQ_RUN, ExecutiveHarness::kFrame);
      b.Run(XEQ_RUN, ExecutiveHarness::kFrame);
      for (CSAPFCC* f : {&a, &b}) ClearPresses(f->in);
    }
  }
  void Press(uint8_t FccInputBlock::*button) {
    Set<uint8_t>(button, 1);
    Frames(1);
  }
  // Sets the selected altitude and lets the knob settle.
  void SelectAltitude(double ft) {
    Set(&FccInputBlock::mcpAltitude, ft);
    Press(&FccInputBlock::altKnobMoved);
    Frames(16);
  }
  static void ClearPresses(FccInputBlock& i) {
    for (uint8_t FccInputBlock::*p :
         {&FccInputBlock::togaPress,        &FccInputBlock::vsKnobMoved,  &FccInputBlock::speedKnobMoved,
          &FccInputBlock::headingKnobMoved, &FccInputBlock::altKnobMoved, &FccInputBlock::cmdOwnPress,
          &FccInputBlock::cmdOtherPress,    &FccInputBlock::cwsOwnPress,  &FccInputBlock::cwsOtherPress,
          &FccInputBlock::vnavPress,        &FccInputBlock::lnavPress,    &FccInputBlock::vorLocPress,
          &FccInputBlock::appPress,         &FccInputBlock::hdgSelPress,  &FccInputBlock::lvlChgPress,
          &FccInputBlock::spdIntvPress,     &FccInputBlock::altHoldPress, &FccInputBlock::vsPress,
          &FccInputBlock::n1Press,          &FccInputBlock::coPress})
      i.*p = 0;
  }

  int Pitch() const { return a.output.pitchMode; }
  int ArmedPitch() const { return a.output.armedPitchMode; }
  int Roll() const { return a.output.rollMode; }
  int ArmedRoll() const { return a.output.armedRollMode; }

  MessageCapture messages;
  ExecutiveHarness harness;
  CSAPFCC a{"CSAPFCC@cSAPFCC1", 0};
  CSAPFCC b{"CSAPFCC@cSAPFCC2", 1};
};
