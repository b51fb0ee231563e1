#pragma once
// The navigation sensors under a test executive at 10 Hz, in the sample
// navigation database, with test-owned environment, aerodynamics, panel,
// instructor and FMC blocks. The nearby sets are built around the aircraft
// whenever a test places it.
#include <gtest/gtest.h>

#include <memory>

#include "blocks/deu/cseideu_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwadf_pelnor_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwnav_output.h"
#include "blocks/io/cshwwrp_vusk_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "exec/config_file.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/loader.h"
#include "ndb/nearby.h"
#include "support/executive_harness.h"
#include "support/source_paths.h"

class NavSensorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(NDBload(SampleNdbFolder()), 1); }
  static void TearDownTestSuite() { NDBload(nullptr); }

  void SetUp() override {
    harness.SetSlot<kSlotCIOS>(ios.get());
    harness.SetSlot<kSlotCSENV>(&env);
    harness.SetSlot<kSlotCSAERO>(&aero);
    harness.SetSlot<kSlotCSHWNAV1>(&nav1);
    harness.SetSlot<kSlotCSHWNAV2>(&nav2);
    harness.SetSlot<kSlotCSHWMCP>(&mcp);
    harness.SetSlot<kSlotCSHWADF_PELNOR>(&adfPanel);
    harness.SetSlot<kSlotCSFMFMC>(fmc.get());
  }

  // Places the aircraft and builds the nearby sets around it.
  void At(double lat, double lon, double altitude, double height) {
    env.latitude = lat;
    env.longitude = lon;
    env.altitude = env.sensorAltitude = altitude;
    env.heightAboveGround = height;
    NdbNearbyState state = NDBupdateNearby(lat, lon, 300.0f, 1);
    while (state != kNdbNearbyComplete) state = NDBupdateNearby(lat, lon, 300.0f, 0);
  }
  // The point distance NM from (lat, lon) along a true course.
  static void Move(double lat, double lon, double course, double distance, double* outLat, double* outLon) {
    *outLat = lat;
    *outLon = lon;
    AVMgcMove(static_cast<float>(course), static_cast<float>(distance), outLat, outLon);
  }

  void Start() { ASSERT_EQ(harness.Initialise(), 1); }
  void Frames(int n) { ASSERT_EQ(harness.RunFrames(n), 1); }

  // A named failure item of the instructor station, in the next free record.
  void AddItem(const char* name, int32_t state) {
    NamedItemRecord& r = ios->itemTable[ios->itemCount];
    r.number = ios->itemCount++;
    r.state = state;
    std::snprintf(r.name, sizeof r.name, "%s", name);
  }

  ExecutiveHarness harness;
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  std::unique_ptr<FmcOutputBlock> fmc = std::make_unique<FmcOutputBlock>();
  CSENVOutput env{};
  CSAEROOutput aero{};
  CSHWNAVOutput nav1{}, nav2{};
  CSHWMCPOutput mcp{};
  CSHWADF_PELNOROutput adfPanel{};
};
