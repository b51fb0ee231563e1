#pragma once
// The aircraft under a test executive at 10 Hz: the shared performance tables,
// the aerodynamics and the environment modules, with test-owned instructor,
// engine and flight-control blocks.
#include <gtest/gtest.h>

#include <memory>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/cseng_output.h"
#include "ndb/loader.h"
#include "sim/csaero.h"
#include "sim/csenv.h"
#include "sim/cslfi.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"

class AircraftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ios->repositionAltitude = kEnvNoAltitude;
    ios->repositionHeading = ios->repositionLatitude = ios->repositionLongitude = ios->repositionSpeed =
        kEnvNoPosition;
    ios->pressureInHg = 29.92;
    harness.SetSlot<kSlotCIOS>(ios.get());
    harness.SetSlot<kSlotCSENG>(&eng);
    harness.SetSlot<kSlotCSAPFCC1>(&fcc);
    harness.SetSlot<kSlotCSAERO>(&aero->output);
    harness.SetSlot<kSlotCSENV>(&env->output);
  }
  void TearDown() override {
    harness.Terminate();
    NDBload(nullptr);
  }

  // Initialise pass, the instructor's reposition held for one frame, then
  // one frame in which every module sees the new place.
  void StartAt(double lat, double lon, double altitude, double cas, double heading) {
    ASSERT_EQ(harness.Initialise(), 1);
    Reposition(lat, lon, altitude, cas, heading);
    ASSERT_EQ(harness.RunFrames(1), 1);
  }
  void Reposition(double lat, double lon, double altitude, double cas, double heading) {
    ios->reposition = 1;
    ios->repositionLatitude = lat;
    ios->repositionLongitude = lon;
    ios->repositionAltitude = altitude;
    ios->repositionSpeed = cas;
    ios->repositionHeading = heading;
    ASSERT_EQ(harness.RunFrames(1), 1);
    ios->reposition = 0;
    ios->repositionAltitude = kEnvNoAltitude;
    ios->repositionHeading = ios->repositionLatitude = ios->repositionLongitude = ios->repositionSpeed =
        kEnvNoPosition;
  }
  int Frames(int n) { return harness.RunFrames(n); }

  // The blocks as the other modules read them, through their slots.
  const CSAEROOutput& Aero() const { return *ModuleData<kSlotCSAERO>(); }
  const CSENVOutput& Env() const { return *ModuleData<kSlotCSENV>(); }

  MessageCapture messages;
  ExecutiveHarness harness;
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  CSENGOutput eng{};
  CSAPFCCOutput fcc{};
  std::unique_ptr<CSLFI> tables = std::make_unique<CSLFI>();
  std::unique_ptr<CSAERO> aero = std::make_unique<CSAERO>();
  std::unique_ptr<CSENV> env = std::make_unique<CSENV>();
};
