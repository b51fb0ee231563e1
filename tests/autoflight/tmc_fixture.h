#pragma once
// The thrust-management computer stepped by hand at 10 Hz: each test sets
// the input record and runs frames, so the mode logic and the laws are seen
// without the input stage. The aircraft starts airborne at 5000 ft, 250 kt,
// with valid sensors, the panel powered and an N1 limit of 95 %.
#include <gtest/gtest.h>

#include <memory>

#include "autoflight/csaptmc.h"
#include "support/executive_harness.h"

class TmcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmc = std::make_unique<CSAPTMC>("CSAPTMC@cSAPTMC");
    TmcInputs& i = tmc->in;
    i.panelPower = 1;
    i.airDataValid = i.inertialValid = 1;
    i.altitude = i.pressureAltitude = 5000.0;
    i.radioAltitude = kTmcTestAboveRange;
    i.airspeed = 250.0;
    i.mach = 0.42;
    i.groundSpeed = 270.0;
    i.targetSpeedInt = 250;
    i.targetAltitudeInt = 10000;
    i.fmcN1LimitValid = 1;
    i.fmcN1Limit = 95.0;
    i.fmcGroundArm = 1;
    i.n1Engine1 = i.n1Engine2 = 60.0;
    i.lever1 = i.lever2 = 30.0;
    i.swLowSpeedRef = 150.0;
    i.swHighSpeed = 340.0;
    ASSERT_EQ(tmc->Run(XEQ_INITIALIZE, 0.1), 1);
  }

  static constexpr double kTmcTestAboveRange = 10000.0;

  // n frames, the first-frame flag only in the first frame ever.
  void Frames(int n) {
    for (int k = 0; k < n; ++k) {
      tmc->in.firstFrame = frames++ == 0;
      ASSERT_EQ(tmc->Run(XEQ_RUN, 0.1), 1);
    }
  }
  // A one-frame press of an input flag.
  void Press(uint8_t TmcInputs::*flag) {
    tmc->in.*flag = 1;
    Frames(1);
    tmc->in.*flag = 0;
  }
  // Armed and through the first frame, in no mode.
  void Arm() {
    tmc->in.armSwitch = 1;
    Frames(2);
  }
  const CSAPTMCOutput& Out() const { return tmc->output; }

  ExecutiveHarness harness;
  std::unique_ptr<CSAPTMC> tmc;
  int frames = 0;
};
