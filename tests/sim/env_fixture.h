/*
 * Wires test-owned input blocks and the module's output into the executive's slots, so a test
 * writes inputs directly, runs frames and reads the result through Out(). SetUp only connects; a
 * test calls Start() before running frames, which leaves room to preset inputs.
 */
#pragma once
// The environment module alone under a test executive at 10 Hz, with
// test-owned instructor, aerodynamics and engine blocks.
#include <gtest/gtest.h>

#include <memory>

#include "blocks/ios/cios_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "sim/csenv.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"

class EnvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Zero is a real request, such as a standstill speed, so fields without a request hold these
    // constants.
    ios->repositionAltitude = kEnvNoAltitude;
    ios->repositionHeading = ios->repositionLatitude = ios->repositionLongitude = ios->repositionSpeed =
        kEnvNoPosition;
    ios->pressureInHg = 29.92;
    harness.SetSlot<kSlotCIOS>(ios.get());
    harness.SetSlot<kSlotCSAERO>(&aero);
    harness.SetSlot<kSlotCSENG>(&eng);
    // The slot points into this object; a test that replaces env must set it again.
    harness.SetSlot<kSlotCSENV>(&env->output);
  }
  // Runs before the members are destroyed, while the slots' blocks still exist.
  void TearDown() override { harness.Terminate(); }

  void Start() { ASSERT_EQ(harness.Initialise(), 1); }
  int Frames(int n) { return harness.RunFrames(n); }
  const CSENVOutput& Out() const { return env->output; }
  // The instructor's reposition, held for one frame.
  void Reposition(double lat, double lon, double altitude, double cas = kEnvNoPosition) {
    ios->reposition = 1;
    ios->repositionLatitude = lat;
    ios->repositionLongitude = lon;
    ios->repositionAltitude = altitude;
    ios->repositionSpeed = cas;
    ASSERT_EQ(harness.RunFrames(1), 1);
    // Withdrawn after the frame, so later frames move on from the new position.
    ios->reposition = 0;
    ios->repositionAltitude = kEnvNoAltitude;
    ios->repositionLatitude = ios->repositionLongitude = ios->repositionSpeed = kEnvNoPosition;
  }
  // Flying at an altitude: the airspeed keeps it off the ground.
  void Airborne(double altitude) {
    // Set first, because Reposition already runs a frame; it stays 250 afterwards.
    aero.calibratedAirspeed = 250;
    Reposition(kEnvNoPosition, kEnvNoPosition, altitude);
  }

  MessageCapture messages;
  ExecutiveHarness harness;
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  CSAEROOutput aero{};
  CSENGOutput eng{};
  std::unique_ptr<CSENV> env = std::make_unique<CSENV>();
};
