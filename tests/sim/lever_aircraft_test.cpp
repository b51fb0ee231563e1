// The cockpit levers as the aircraft sees them: the flap, gear and
// speed-brake levers and the thrust levers, moved on their on-screen panels,
// reach the aerodynamics module's flap, gear and speed-brake terms and the
// engines' lever input through the throttle's calibration.
#include <gtest/gtest.h>

#include <memory>

#include "blocks/ios/cios_output.h"
#include "blocks/sim/csenv_output.h"
#include "io/cio_levers.h"
#include "io/cio_thr.h"
#include "io/cshwlevers.h"
#include "io/cshwthr.h"
#include "io/csplevers.h"
#include "io/cspthr.h"
#include "sim/csaero.h"
#include "sim/cseng.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"
#include "windows/cyrd/cyrdcont.h"

namespace {

class LeversToTheAircraft : public ::testing::Test {
 protected:
  void SetUp() override {
    ios->repositionHeading = ios->repositionSpeed = kAeroNoValue;
    env.grossWeight = 150000;
    env.temperatureRatio = 1;
    env.onGround = 1;
    harness.SetSlot<kSlotCIOS>(ios.get());
    harness.SetSlot<kSlotCSENV>(&env);
    harness.SetSlot<kSlotCSHWFLP>(&flpModel.output);
    harness.SetSlot<kSlotCSHWGEAR>(&gearModel.output);
    harness.SetSlot<kSlotCSHWSBK>(&sbkModel.output);
    harness.SetSlot<kSlotCSHWTHR>(&thrModel.output);
    harness.SetSlot<kSlotCSAERO>(&aero->output);
    ASSERT_EQ(harness.Initialise(), 1);
  }
  void TearDown() override { harness.Terminate(); }
  void Frame() { ASSERT_EQ(harness.RunFrames(1), 1); }
  void Press(CYRDCONT& lever, const char* hotspot) {
    lever.OnHotspotDown(hotspot);
    lever.OnHotspotUp(hotspot);
  }

  MessageCapture messages;
  ExecutiveHarness harness;
  CYRDCONT clients;
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  CSENVOutput env{};
  CIO_FLP flp{"CIO_FLP@cioFLP"};
  CIO_GEAR gear{"CIO_GEAR@cioGEAR"};
  CIO_THR thr{"CIO_THR@cioTHR"};
  CIO_SBK sbk{"CIO_SBK@cioSBK"};
  CSHWFLP flpModel{&flp, "CSHWFLP@cSHWFLP", CSHWFLPreadInputs, XEQ_RATE_EVERY_FRAME, 0};
  CSHWGEAR gearModel{&gear, "CSHWGEAR@cSHWGEAR", CSHWGEARreadInputs, XEQ_RATE_EVERY_FRAME, 0};
  CSHWTHR thrModel{&thr, "CSHWTHR@cSHWTHR", CSHWTHRreadInputs, XEQ_RATE_EVERY_FRAME, 0};
  CSHWSBK sbkModel{&sbk, "CSHWSBK@cSHWSBK", CSHWSBKreadInputs, XEQ_RATE_EVERY_FRAME, 0};
  CSPFLP flpLever{&flp, kFlapPanelName, XEQ_RATE_EVERY_FRAME, 0};
  CSPGEAR gearLever{&gear, kGearPanelName, XEQ_RATE_EVERY_FRAME, 0};
  CSPSBK sbkLever{&sbk, kSpeedBrakePanelName, XEQ_RATE_EVERY_FRAME, 0};
  CSPTHR thrLevers{&thr, kThrottlePanelName, XEQ_RATE_EVERY_FRAME, 0};
  std::unique_ptr<CSAERO> aero = std::make_unique<CSAERO>();
  std::unique_ptr<CSENG> engines = std::make_unique<CSENG>();
};

TEST_F(LeversToTheAircraft, TheAerodynamicsAndEnginesTakeTheLevers) {
  Frame();
  EXPECT_DOUBLE_EQ(aero->in.gearTerm, 1.0);  // the gear starts down
  EXPECT_DOUBLE_EQ(aero->in.flapTerm, 0.0);
  struct Case {
    const char* flap;
    const char* gear;
    const char* brake;
    double flapTerm, gearTerm, brakeTerm;
  };
  const Case cases[] = {{"FLAP_10", "GEAR_UP", "SPDBRK_HALF", 0.25, 0.0, 0.5},
                        {"FLAP_40", "GEAR_OFF", "SPDBRK_FULL", 1.0, 0.0, 1.0},
                        {"FLAP_UP", "GEAR_DN", "SPDBRK_RET", 0.0, 1.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flap);
    Press(flpLever, c.flap);
    Press(gearLever, c.gear);
    sbkLever.OnHotspotDown(c.brake);
    Frame();
    EXPECT_DOUBLE_EQ(aero->in.flapTerm, c.flapTerm);
    EXPECT_DOUBLE_EQ(aero->in.gearTerm, c.gearTerm);
    EXPECT_DOUBLE_EQ(aero->in.speedBrakeTerm, c.brakeTerm);
  }
  // Thrust levers at about 35 and 21 deg: 50.4 and 30.4 percent through the
  // calibration; the engines take their mean.
  thr.leverAngle[0] = 0.01 + 69.99 * 0.504;
  thr.leverAngle[1] = 0.01 + 69.99 * 0.304;
  Frame();
  Frame();
  EXPECT_EQ(engines->in.leverPosition, 40);
  // A step of both levers moves the engines' input with them.
  EXPECT_TRUE(thrLevers.OnHotspotDown("THROT_UP"));
  thrLevers.OnHotspotUp("THROT_UP");
  Frame();
  Frame();
  EXPECT_EQ(engines->in.leverPosition, 41);
}

}  // namespace
