// The aircraft models in snapshots: record sizes, a round trip mid-flight,
// older files and the engine block's record.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "aircraft_fixture.h"
#include "exec/snap_participant.h"
#include "snap/snap_file.h"
#include "snap/snap_test_files.h"
#include "snap/snap_transfer.h"
#include "snapshot_records.h"
#include "support/temp_dir.h"

namespace {

class AircraftSnapshotTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    SNAPsetScratchFolder(dir.Str().c_str());
  }
  template <class T>
  static std::string Bytes(const T& block) {
    return std::string(reinterpret_cast<const char*>(&block), sizeof block);
  }
  TempDir dir{"simsnap"};
};

TEST_F(AircraftSnapshotTest, ARestoreMidFlightFliesOnExactlyAsBefore) {
  StartAt(47.0, 8.0, 8000.0, 230.0, 140.0);
  fcc.turnRateOut = 1.5;
  fcc.vsCommandOut = 1200;
  eng.totalFuelFlow = 5000;
  eng.engineRunning = 1;
  ASSERT_EQ(Frames(40), 1);
  ASSERT_EQ(SNAPsaveFile("flight.snp", dir.Str().c_str()), 0);
  const std::string aeroSaved = Bytes(Aero()), envSaved = Bytes(Env());
  ASSERT_EQ(Frames(25), 1);
  const std::string aeroLater = Bytes(Aero()), envLater = Bytes(Env());
  ASSERT_NE(aeroLater, aeroSaved);

  ASSERT_EQ(Frames(30), 1);  // somewhere else by now
  ASSERT_EQ(SNAPloadFile("flight.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(Bytes(Aero()), aeroSaved);
  EXPECT_EQ(Bytes(Env()), envSaved);
  ASSERT_EQ(Frames(25), 1);
  EXPECT_EQ(Bytes(Aero()), aeroLater);
  EXPECT_EQ(Bytes(Env()), envLater);
}

TEST_F(AircraftSnapshotTest, RecordsHaveTheirFixedSizes) {
  StartAt(47.0, 8.0, 8000.0, 230.0, 140.0);
  ASSERT_EQ(SNAPsaveFile("sizes.snp", dir.Str().c_str()), 0);
  const auto sizes = RecordSizes((dir / "sizes.snp").string());
  EXPECT_EQ(sizes.at("CSAERO"), 258u);
  EXPECT_EQ(sizes.at("CSENV"), 432u);
}

// The environment's record as a version 1 file holds it: no density, no
// headings or tracks in the block, no previous track among its own values.
std::string EnvRecordVersion1() {
  std::string r;
  auto put = [&r](double v) { r.append(reinterpret_cast<const char*>(&v), 8); };
  r += '\0';                              // liftoff
  r += '\0';                              // on ground
  r += '\0';                              // touchdown
  put(1234.5);                            // altitude
  put(1234.5);                            // sensor altitude
  put(234.5);                             // height above ground
  for (int i = 0; i < 8; ++i) put(0.0);   // static pressure .. ground elevation
  for (int i = 0; i < 10; ++i) put(0.0);  // tanks
  put(15000.0);                           // fuel
  for (int i = 0; i < 5; ++i) put(0.0);
  put(12.5);                             // latitude
  put(-3.25);                            // longitude
  for (int i = 0; i < 9; ++i) put(0.0);  // variation .. total temperature
  put(45.0);                             // wind direction
  put(17.0);                             // wind speed
  put(70000.0);                          // zero-fuel weight
  put(0.0);
  put(0.0);
  r.append(4, '\0');                     // spare int
  r += '\0';                             // previous on-ground flag
  for (int i = 0; i < 4; ++i) put(0.0);  // dt, altitude state, ceiling, track rate
  return r;
}

TEST_F(AircraftSnapshotTest, AVersion1FileRestoresWhatItHoldsAndKeepsTheRest) {
  StartAt(47.0, 8.0, 8000.0, 230.0, 140.0);
  env->output.airDensity = 9.75;
  env->output.trueHeading = 33.0;
  env->output.magneticTrack = 44.0;
  env->previousTrueTrack = 55.0;
  const std::string record = EnvRecordVersion1();
  ASSERT_EQ(record.size(), 384u);
  SnapFileBuilder file;
  file.Magic("XXXX_VER001").Header().Participants({{"CSENV", "cSENV", record}}).Globals(50, "", 0);
  std::ofstream(dir / "v1.snp", std::ios::binary) << file.bytes;
  ASSERT_EQ(SNAPloadFile("v1.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(+Env().altitude, 1234.5);
  EXPECT_EQ(+Env().heightAboveGround, 234.5);
  EXPECT_EQ(+Env().fuelQuantity, 15000.0);
  EXPECT_EQ(+Env().latitude, 12.5);
  EXPECT_EQ(+Env().longitude, -3.25);
  EXPECT_EQ(+Env().windDirection, 45.0);
  EXPECT_EQ(+Env().windSpeed, 17.0);
  EXPECT_EQ(+Env().zeroFuelWeight, 70000.0);
  EXPECT_EQ(+Env().airDensity, 9.75);
  EXPECT_EQ(+Env().trueHeading, 33.0);
  EXPECT_EQ(+Env().magneticTrack, 44.0);
  EXPECT_EQ(env->previousTrueTrack, 55.0);
}

// A participant whose record is the engine block's alone.
class EngineBlockHolder : public CSnapParticipant {
 public:
  EngineBlockHolder() : CSnapParticipant("CSENG@cSENG") {}
  int Snap() override { return block.Snap(); }
  CSENGOutput block{};
};

TEST_F(AircraftSnapshotTest, TheEngineBlockRecordCoversEveryByte) {
  EngineBlockHolder holder;
  auto* bytes = reinterpret_cast<unsigned char*>(&holder.block);
  for (size_t i = 0; i < sizeof holder.block; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  const std::string saved = Bytes(holder.block);
  ASSERT_EQ(SNAPsaveFile("engine.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(RecordSizes((dir / "engine.snp").string()).at("CSENG"), 400u);
  std::memset(bytes, 0, sizeof holder.block);
  ASSERT_EQ(SNAPloadFile("engine.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(Bytes(holder.block), saved);
}

}  // namespace
