/*
 * Gives each stall-warning test two computers whose inputs are plain structs the test owns. SetUp
 * fills those blocks and points the executive's slots at them, so a test changes a condition by
 * writing a field and then running frames. The computers' own output blocks sit in slots as well,
 * so a test that replaces a computer has to set its slot again. Nothing is initialised until Start
 * is called, which leaves room to alter inputs or options before start-up.
 */
#pragma once
// Both stall-warning computers under a test executive at 10 Hz over
// test-owned blocks: in the air at 5000 ft, 200 kt, Mach 0.3, flaps up,
// gear up, speed brake stowed, engines at idle.
#include <gtest/gtest.h>

#include <memory>

#include "autoflight/csswc.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/io/cshwsbk_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnviru_output.h"
#include "exec/config_file.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"

class SwcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    aero.machNumber = 0.3;
    aero.angleOfAttack = 2.0;
    env.grossWeight = 140000.0;
    env.sensorAltitude = 5000.0;
    env.heightAboveGround = 5000.0;
    for (CSNVADCOutput* a : {&adc1, &adc2}) {
      a->operating = 1;
      a->pressureAltitude = 5000.0;
      a->calibratedAirspeed = 200.0;
      a->trueAirspeed = 215.0;
      a->maxOperatingSpeed = 340.0;
      a->staticPressureScaled = 24.9;
    }
    fmc = std::make_unique<FmcOutputBlock>();
    harness.SetSlot<kSlotCSAERO>(&aero);
    harness.SetSlot<kSlotCSENV>(&env);
    harness.SetSlot<kSlotCSENG>(&eng);
    harness.SetSlot<kSlotCSNVADC1>(&adc1);
    harness.SetSlot<kSlotCSNVADC2>(&adc2);
    harness.SetSlot<kSlotCSNVIRU1>(&iru1);
    harness.SetSlot<kSlotCSNVIRU2>(&iru2);
    harness.SetSlot<kSlotCSHWFLP>(&flp);
    harness.SetSlot<kSlotCSHWGEAR>(&gear);
    harness.SetSlot<kSlotCSHWSBK>(&sbk);
    harness.SetSlot<kSlotCSFMFMC>(fmc.get());
    harness.SetSlot<kSlotCSSWC1>(&swc1->output);
    harness.SetSlot<kSlotCSSWC2>(&swc2->output);
  }
  void TearDown() override {
    // Terminate runs while the blocks and computers behind the slots are still alive, since the
    // members are destroyed only after TearDown. The emptied key keeps one test's variant out of
    // the next.
    harness.Terminate();
    OptionsDat.SetValue("STALL_WARNING", "VARIANT", "");
  }

  // Start-up with a variant code (0: no key), then enough frames to be airborne.
  void Start(int variant = 600) {
    // With 0 nothing is written, so the options as they stand decide the variant. The 70 frames
    // that follow make 7 s at 10 Hz.
    if (variant != 0) OptionsDat.SetValue("STALL_WARNING", "VARIANT", std::to_string(variant).c_str());
    ASSERT_EQ(harness.Initialise(), 1);
    ASSERT_EQ(harness.RunFrames(70), 1);
  }
  int Frames(int n) { return harness.RunFrames(n); }
  const CSSWCOutput& A() const { return swc1->output; }

  MessageCapture boxes;
  ExecutiveHarness harness;
  std::unique_ptr<CSSWC> swc1 = std::make_unique<CSSWC>("CSSWC@cSSWC1", 0);
  std::unique_ptr<CSSWC> swc2 = std::make_unique<CSSWC>("CSSWC@cSSWC2", 1);
  CSAEROOutput aero{};
  CSENVOutput env{};
  CSENGOutput eng{};
  CSNVADCOutput adc1{}, adc2{};
  CSNVIRUOutput iru1{}, iru2{};
  CSHWFLPOutput flp{};
  CSHWGEAROutput gear{
      .gearUpValue = 1.0, .gearUp = 1, .leverPosition = 0, .touched = 0};  // gear up unless lowered
  CSHWSBKOutput sbk{};
  std::unique_ptr<FmcOutputBlock> fmc;
};
