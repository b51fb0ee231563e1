// The performance object in snapshots: its record's size and order, a round
// trip, the integer that older files hold for the holding speed, and tables
// that a restore leaves alone.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "exec/snap_participant.h"
#include "perf_fixture.h"
#include "snap/snap_file.h"
#include "snap/snap_format.h"
#include "snap/snap_test_files.h"
#include "snapshot_records.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace {

// A participant whose record is the performance object's alone.
class PerfHolder : public CSnapParticipant {
 public:
  explicit PerfHolder(CFMPERF& p) : CSnapParticipant("CFMPERF@cFMPERF1"), perf(p) {}
  int Snap() override { return perf.Snap(); }
  CFMPERF& perf;
};

class PerfSnapshot : public PerfTest {
 protected:
  void SetUp() override {
    PerfTest::SetUp();
    SNAPsetScratchFolder(dir.Str().c_str());
  }
  void TearDown() override { SNAPsetScratchFolder(nullptr); }

  std::string Record(const char* name) {
    EXPECT_EQ(SNAPsaveFile(name, dir.Str().c_str()), 0);
    const std::string file = dir.Read(name);
    const size_t size = RecordSizes((dir / name).string()).at("CFMPERF");
    return file.substr(file.size() - static_cast<size_t>(SnapGlobalsSize(kSnapWriterVersion)) - size, size);
  }

  // Every saved member a value of its own.
  void Fill() {
    EnterTakeoff();
    perf.in.onGround = 0;
    perf.in.heightAboveGround = perf.in.heightAboveGroundCopy = 800;
    Frames(3);
    perf.follower.Init(2.0f, 0.5f);
    perf.follower.Update(7.0f);
    perf.unused30 = 1.25;
    perf.unused88[3] = 9;
    perf.unused100[4] = 7;
    perf.unused31[13] = 3.5f;
    perf.unused82[1] = 0xABCD;
    perf.holdingSpeed = 1234.5f;
  }

  TempDir dir{"perfsnap"};
  PerfHolder holder{perf};
};

TEST_F(PerfSnapshot, TheRecordIs404BytesAndTheFollowersAndComesBackWhole) {
  Fill();
  const std::string saved = Record("a.snp");
  EXPECT_EQ(saved.size(), 404u + 32u);  // the follower's record: 32 bytes
  EXPECT_EQ(Record("b.snp"), saved);    // an unchanged object saves the same bytes

  const int32_t v1 = perf.takeoffV1, maxAltitude = perf.maxAltitude;
  const float followerOut = perf.follower.output;
  perf.takeoffV1 = 1;
  perf.maxAltitude = 2;
  perf.holdingSpeed = 3;
  perf.follower.output = 4;
  perf.unused88[3] = 0;
  perf.unused30 = 0;
  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(perf.takeoffV1, v1);
  EXPECT_EQ(perf.maxAltitude, maxAltitude);
  EXPECT_EQ(perf.holdingSpeed, 1234.5f);
  EXPECT_EQ(+perf.follower.output, followerOut);
  EXPECT_EQ(perf.unused88[3], 9);
  EXPECT_EQ(perf.unused30, 1.25);
  EXPECT_EQ(Record("c.snp"), saved);

  // The record starts with the low-altitude flag and ends with the follower.
  EXPECT_EQ(static_cast<uint8_t>(saved[0]), perf.lowAltitudeFlag);
  float out = 0;
  std::memcpy(&out, saved.data() + saved.size() - 4, 4);
  EXPECT_EQ(out, followerOut);
}

// The thrust-limit mode logic's countdown, latches and timers ride in the
// record's unused members: a restore mid-climb keeps the take-off arming and
// the airborne timer where they were.
TEST_F(PerfSnapshot, TheThrustModeLogicComesBack) {
  Fill();
  PerfModeLogic& s = perf.logic;
  s.resetCountdown = 3;
  s.prevFccModeLogic = 6;
  s.justReset = true;
  s.takeoffArmed = true;
  s.prevFlapValueBLow = 1;
  s.takeoffTimer.ramp = 0.25f;
  s.takeoffTimer.output = 1;
  s.airborneTimer.ramp = 0.75f;
  const std::string saved = Record("m.snp");

  s = PerfModeLogic{};
  s.takeoffTimer.Init(1.0f, 0.0f, 0.1f);
  const float dt = s.takeoffTimer.dt;
  ASSERT_EQ(SNAPloadFile("m.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(s.resetCountdown, 3);
  EXPECT_EQ(s.prevFccModeLogic, 6);
  EXPECT_TRUE(s.justReset);
  EXPECT_TRUE(s.takeoffArmed);
  EXPECT_EQ(s.prevFlapValueBLow, 1);
  EXPECT_EQ(+s.takeoffTimer.ramp, 0.25f);
  EXPECT_EQ(+s.takeoffTimer.output, 1);
  EXPECT_EQ(+s.takeoffTimer.dt, dt) << "the timer's configuration is the object's own";
  EXPECT_EQ(+s.airborneTimer.ramp, 0.75f);
  EXPECT_EQ(Record("n.snp"), saved);
}

TEST_F(PerfSnapshot, AVersion3FileHoldsAnIntegerForTheHoldingSpeed) {
  Fill();
  const std::string saved = Record("v8.snp");
  const float marker = 1234.5f;
  const size_t at = saved.find(std::string(reinterpret_cast<const char*>(&marker), 4));
  ASSERT_NE(at, std::string::npos);
  std::string old = saved;
  const int32_t oldValue = 200;
  std::memcpy(old.data() + at, &oldValue, 4);
  SnapFileBuilder file;
  file.Magic("XXXX_VER003").Header().Participants({{"CFMPERF", "cFMPERF1", old}}).Globals(50, "", 0);
  std::ofstream(dir / "v3.snp", std::ios::binary) << file.bytes;

  const int32_t fixedAltitude = perf.fixedAltitude;  // transferred right after
  perf.holdingSpeed = 222.0f;
  perf.fixedAltitude = 0;
  ASSERT_EQ(SNAPloadFile("v3.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(perf.holdingSpeed, 222.0f);
  EXPECT_EQ(perf.fixedAltitude, fixedAltitude);
}

TEST_F(PerfSnapshot, ARestoreLeavesTheTablesAsTheyAre) {
  Fill();
  Record("t.snp");
  const PerfTableHandle before = perf.tables[kTableClimbN1];
  const float value = perf.Table(kTableClimbN1, 20000, -10, 22);
  ASSERT_EQ(SNAPloadFile("t.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(perf.tables[kTableClimbN1].table4, before.table4);
  EXPECT_EQ(perf.Table(kTableClimbN1, 20000, -10, 22), value);
}

}  // namespace
