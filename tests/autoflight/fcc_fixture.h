#pragma once
// Both flight-control computers under a test executive at 10 Hz, with
// test-owned blocks for the mode control panel, the air-data computers,
// inertial reference units, radio altimeters, VHF receivers and the
// environment. The sensors start valid, the panel powered, the aircraft
// airborne at 5000 ft.
#include <gtest/gtest.h>

#include <memory>

#include "autoflight/csapfcc.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"

class FccTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mcp.powered = 1;
    for (CSNVADCOutput* a : {&adc1, &adc2}) {
      a->operating = 1;
      a->pressureAltitude = a->altitude = 5000.0;
      a->calibratedAirspeed = 250.0;
      a->trueAirspeed = 270.0;
      a->machNumber = 0.42;
      a->maxOperatingSpeed = 340.0;
      a->maxOperatingMach = 0.82;
    }
    for (CSNVIRUOutput* i : {&iru1, &iru2}) {
      i->powered = 1;
      i->magneticHeading = i->trueHeading = 90.0f;
      i->groundSpeed = 280.0f;
      i->trueTrack = 90.0f;
    }
    lrra1.radioAltitude = lrra2.radioAltitude = kLrraAboveRange;
    env.altitude = 5000.0;
    harness.SetSlot<kSlotCSHWMCP>(&mcp);
    harness.SetSlot<kSlotCSNVADC1>(&adc1);
    harness.SetSlot<kSlotCSNVADC2>(&adc2);
    harness.SetSlot<kSlotCSNVIRU1>(&iru1);
    harness.SetSlot<kSlotCSNVIRU2>(&iru2);
    harness.SetSlot<kSlotCSNVLRRA1>(&lrra1);
    harness.SetSlot<kSlotCSNVLRRA2>(&lrra2);
    harness.SetSlot<kSlotCSNVVHF1>(&vhf1);
    harness.SetSlot<kSlotCSNVVHF2>(&vhf2);
    harness.SetSlot<kSlotCSENV>(&env);
    harness.SetSlot<kSlotCSAPFCC1>(&fcc1->output);
    harness.SetSlot<kSlotCSAPFCC2>(&fcc2->output);
  }
  void TearDown() override { harness.Terminate(); }

  // The initialise pass and the first frame, after which the computers
  // accept engagement.
  void Start() {
    ASSERT_EQ(harness.Initialise(), 1);
    ASSERT_EQ(harness.RunFrames(1), 1);
  }
  int Frames(int n) { return harness.RunFrames(n); }
  // New computers over fresh blocks, for a table of cases.
  void Rebuild() {
    harness.Terminate();
    fcc2.reset();
    fcc1.reset();
    mcp = {};
    adc1 = adc2 = {};
    iru1 = iru2 = {};
    lrra1 = lrra2 = {};
    vhf1 = vhf2 = {};
    env = {};
    fcc1 = std::make_unique<CSAPFCC>("CSAPFCC@cSAPFCC1", 0);
    fcc2 = std::make_unique<CSAPFCC>("CSAPFCC@cSAPFCC2", 1);
    SetUp();
  }

  // A button held for one frame, as the panel model gives each press.
  void Press(uint8_t CSHWMCPOutput::*button) {
    mcp.*button = 1;
    ASSERT_EQ(Frames(1), 1);
    mcp.*button = 0;
  }
  // Both receivers on a valid localizer and glideslope, station ahead on
  // the course, at deviation dots of localizer.
  void TuneIls(float deviation = 0.0f) {
    for (CSNVVHFOutput* v : {&vhf1, &vhf2}) {
      v->navStatus = 5;
      v->ilsTuned = 1;
      v->frequency = 109.5f;
      v->deviation = deviation;
      v->bearing = v->localizerCourse = 90.0f;
      v->glideslopeStatus = 5;
      v->glideslopeDeviation = 0.0f;
    }
  }
  void FlightDirectors(bool a, bool b) {
    mcp.fdSwitchA = a;
    mcp.fdSwitchB = b;
  }

  const CSAPFCCOutput& A() const { return *ModuleData<kSlotCSAPFCC1>(); }
  const CSAPFCCOutput& B() const { return *ModuleData<kSlotCSAPFCC2>(); }

  // Public, so that a table of cases can set the blocks.
 public:
  MessageCapture messages;
  ExecutiveHarness harness;
  CSHWMCPOutput mcp{};
  CSNVADCOutput adc1{}, adc2{};
  CSNVIRUOutput iru1{}, iru2{};
  CSNVLRRAOutput lrra1{}, lrra2{};
  CSNVVHFOutput vhf1{}, vhf2{};
  CSENVOutput env{};
  std::unique_ptr<CSAPFCC> fcc1 = std::make_unique<CSAPFCC>("CSAPFCC@cSAPFCC1", 0);
  std::unique_ptr<CSAPFCC> fcc2 = std::make_unique<CSAPFCC>("CSAPFCC@cSAPFCC2", 1);
};
