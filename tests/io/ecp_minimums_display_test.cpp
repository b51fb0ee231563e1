// The minimums set on the on-screen EFIS control panel as the primary flight
// display shows them: the panel's hotspots through its model into the
// display electronics unit, which prepares and updates the display's format
// in the same executive.
#include <gtest/gtest.h>

#include <memory>

#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "deu/cseideu.h"
#include "ecp_fixture.h"

namespace {

class EcpMinimumsOnDisplay : public EcpTest {
 protected:
  void SetUp() override {
    EcpTest::SetUp();
    harness.SetSlot<kSlotCSHWECP>(&model.output);
    harness.SetSlot<kSlotCSENV>(&env);  // airborne
    harness.SetSlot<kSlotCSNVLRRA1>(&lrra);
    harness.SetSlot<kSlotCSNVLRRA2>(&lrra);
    harness.SetSlot<kSlotCSNVADC1>(&adc);
    harness.SetSlot<kSlotCSNVADC2>(&adc);
    Height(1000.0);
    PowerUp();
    harness.SetSlot<kSlotCSEIDEU>(&unit->output);
  }
  // Height above a sea-level runway, on both altimeters.
  // A selector position: taken on the press, the release changes nothing.
  void Select(const char* hotspot) {
    ASSERT_TRUE(panel.OnHotspotDown(hotspot));
    Frame();
  }
  void Height(double ft) { lrra.radioAltitude = adc.baroAltitude = ft; }
  const PFDInputs& Pfd() const { return unit->pfdInputs; }
  // The readout as the format draws it: its flash state is set while shown.
  bool ReadoutDrawn() const { return unit->pfd.flashE != 0; }

  CSENVOutput env{};
  CSNVLRRAOutput lrra{};
  CSNVADCOutput adc{};
  std::unique_ptr<CSEIDEU> unit =
      std::make_unique<CSEIDEU>("CSEIDEU@cSDEU1", CSEIDEUreadInputs, XEQ_RATE_EVERY_FRAME, 0);
};

TEST_F(EcpMinimumsOnDisplay, TheKnobShowsTheRadioMinimumsAndResetAcknowledgesTheAlert) {
  Select("Mins_Radio");
  EXPECT_EQ(+Pfd().minimumsType, 1);
  EXPECT_EQ(+Pfd().radioMinimumsShown, 0);  // nothing set yet

  Click("MinsDelta_Inc", 3);
  Frame();
  EXPECT_EQ(+Pfd().radioMinimums.value, 203);
  EXPECT_EQ(+Pfd().radioMinimums.ssm, SSM_NO);
  EXPECT_EQ(+Pfd().radioMinimumsShown, 1);
  EXPECT_TRUE(ReadoutDrawn());
  EXPECT_EQ(+Pfd().radioMinimumsAlert, 0);

  // Descending through the minimums raises the alert; the reset button
  // acknowledges it and the readout stays.
  for (double h : {400.0, 250.0, 190.0}) {
    Height(h);
    Frame();
  }
  EXPECT_EQ(+Pfd().radioMinimumsAlert, 1);
  Height(180.0);
  Press("minsrst");
  EXPECT_EQ(+Pfd().radioMinimumsAlert, 0);
  EXPECT_EQ(+Pfd().radioMinimumsShown, 1);
  EXPECT_TRUE(ReadoutDrawn());

  // Without an alert the reset button takes the readout away; the knob
  // brings it back.
  Height(1000.0);
  Press("minsrst");
  EXPECT_EQ(+Pfd().radioMinimumsShown, 0);
  EXPECT_FALSE(ReadoutDrawn());
  Click("MinsDelta_Dec");
  Frame();
  EXPECT_EQ(+Pfd().radioMinimums.value, 202);
  EXPECT_EQ(+Pfd().radioMinimumsShown, 1);
}

TEST_F(EcpMinimumsOnDisplay, TheKnobShowsTheBaroMinimumsAndResetAcknowledgesTheirAlert) {
  Select("Mins_Baro");
  EXPECT_EQ(+Pfd().minimumsType, 2);
  Click("MinsDelta_Inc", 6);  // more than five clicks step by ten
  Frame();
  EXPECT_EQ(+Pfd().baroMinimums.value, 260);
  EXPECT_EQ(+Pfd().baroMinimumsShown, 1);
  EXPECT_NE(+unit->pfd.flashD, 0);
  for (double h : {400.0, 270.0, 250.0}) {
    Height(h);
    Frame();
  }
  EXPECT_EQ(+Pfd().baroMinimumsAlert, 1);
  EXPECT_EQ(+Pfd().radioMinimumsAlert, 0);
  Press("minsrst");
  EXPECT_EQ(+Pfd().baroMinimumsAlert, 0);
  EXPECT_EQ(+Pfd().baroMinimumsShown, 1);
}

}  // namespace
