#pragma once
// The display electronics unit stepped through a small executive, reading
// blocks the test owns: units 1 and 2 configured and sized, the aircraft in
// the air with valid air data and inertial values, the instructor station
// holding the unit's four failure items (inactive).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwdu_output.h"
#include "blocks/io/cshwecp_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "deu/cseideu.h"
#include "deu/deu_constants.h"
#include "support/executive_harness.h"

class DeuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ios = std::make_unique<CIOSOutput>();
    std::memset(ios.get(), 0, sizeof(CIOSOutput));
    for (int i = 0; i < 4; ++i) {
      NamedItemRecord& r = ios->itemTable[i];
      r.number = i;
      std::strncpy(r.name, kDeuFailureItems[i], sizeof r.name - 1);
    }
    ios->itemCount = 4;
    fmc = std::make_unique<FmcOutputBlock>();
    std::memset(fmc.get(), 0, sizeof(FmcOutputBlock));
    for (int s = 0; s < 2; ++s) {
      du[s].channel.configured = du[s].channel.enabled = 1;
      du[s].channel.width = du[s].channel.height = 360;
      adc[s].calibratedAirspeed = 250.0;
      adc[s].baroAltitude = 10000.0;
      lrra[s].radioAltitude = 2500.0;
      iru[s].magneticHeading = 90.0f;
      iru[s].trueHeading = 92.0f;
      iru[s].magneticTrack = 91.0f;
      iru[s].trueTrack = 93.0f;
    }
    unit = std::make_unique<CSEIDEU>("CSEIDEU@cSDEU1", CSEIDEUreadInputs, XEQ_RATE_EVERY_FRAME, 0);
    harness.SetSlot<kSlotCIOS>(ios.get());
    harness.SetSlot<kSlotCSENV>(&env);
    harness.SetSlot<kSlotCSNVIRU1>(&iru[0]);
    harness.SetSlot<kSlotCSNVIRU2>(&iru[1]);
    harness.SetSlot<kSlotCSNVADC1>(&adc[0]);
    harness.SetSlot<kSlotCSNVADC2>(&adc[1]);
    harness.SetSlot<kSlotCSNVLRRA1>(&lrra[0]);
    harness.SetSlot<kSlotCSNVLRRA2>(&lrra[1]);
    harness.SetSlot<kSlotCSHWDUCO>(&du[0]);
    harness.SetSlot<kSlotCSHWDUCI>(&du[1]);
    harness.SetSlot<kSlotCSHWFLP>(&flap);
    harness.SetSlot<kSlotCSHWECP>(&ecp);
    harness.SetSlot<kSlotCSFMFMC>(fmc.get());
    harness.SetSlot<kSlotCSEIDEU>(&unit->output);
  }
  void TearDown() override { unit.reset(); }

  // The unit's tests work their speeds out on the 700 airframe's curve,
  // whatever airframe the options default to.
  void Start() {
    ASSERT_EQ(harness.Initialise(), 1);
    unit->options.aircraftVariant = 700;
  }
  void Frames(int n) { ASSERT_EQ(harness.RunFrames(n), 1); }
  void SetItem(int item, bool active) { ios->itemTable[item].state = active ? 1 : 0; }

  ExecutiveHarness harness;
  std::unique_ptr<CIOSOutput> ios;
  std::unique_ptr<FmcOutputBlock> fmc;
  CSENVOutput env{};
  CSNVIRUOutput iru[2]{};
  CSNVADCOutput adc[2]{};
  CSNVLRRAOutput lrra[2]{};
  CSHWDUOutput du[2]{};
  CSHWFLPOutput flap{};
  CSHWECPOutput ecp{};
  std::unique_ptr<CSEIDEU> unit;
};
