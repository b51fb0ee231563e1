#pragma once
// The mode control panel's block and model under a test executive, with
// test-owned blocks of both flight-control computers, the thrust computer and
// the first air-data computer standing in for the modules.
#include <gtest/gtest.h>

#include <string>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "exec/config_file.h"
#include "io/cio_mcp.h"
#include "io/cshwmcp.h"
#include "support/executive_harness.h"

class McpModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.SetSlot<kSlotCSAPFCC1>(&fcc1);
    harness.SetSlot<kSlotCSAPFCC2>(&fcc2);
    harness.SetSlot<kSlotCSAPTMC>(&tmc);
    harness.SetSlot<kSlotCSNVADC1>(&adc);
    // Computer 1 is master and asks for the panel's reset targets.
    fcc1.master = 1;
    Targets(100, 5000);
    adc.maxOperatingSpeed = 340;
    adc.maxOperatingMach = 0.82;
  }
  void TearDown() override { OptionsDat = ConfigFile("options.dat"); }

  // The master computer's targets.
  void Targets(int32_t ias, int32_t altitude, int32_t heading = 0, double vs = 0) {
    fcc1.targetSpeedInt = ias;
    fcc1.targetAltitudeInt = altitude;
    fcc1.targetHeadingInt = heading;
    fcc1.targetVerticalSpeed = vs;
    fcc1.targetMach = 0.6;
  }
  // One frame after the counts and buttons were written into the block.
  void Frame() { ASSERT_EQ(harness.RunFrames(1), 1); }

  static std::string Text(const char* field, int n) { return std::string(field, static_cast<size_t>(n)); }
  std::string Speed() const { return Text(block.speedWindow, kMcpSpeedWindowChars); }
  std::string Heading() const { return Text(block.headingWindow, kMcpHeadingWindowChars); }
  std::string Altitude() const { return Text(block.altitudeWindow, kMcpAltitudeWindowChars); }
  std::string Vs() const { return Text(block.vsWindow, kMcpVsWindowChars); }
  std::string CourseL() const { return Text(block.courseLWindow, kMcpCourseWindowChars); }
  std::string CourseR() const { return Text(block.courseRWindow, kMcpCourseWindowChars); }

  ExecutiveHarness harness;
  CSAPFCCOutput fcc1{}, fcc2{};
  CSAPTMCOutput tmc{};
  CSNVADCOutput adc{};
  CIO_MCP block{"CIO_MCP@cioMCP"};
  CSHWMCP model{&block, "CSHWMCP@cSHWMCP", CSHWMCPreadInputs, XEQ_RATE_EVERY_FRAME, 0};
};
