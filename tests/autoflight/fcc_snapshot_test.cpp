// The flight-control computers in snapshots.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "autoflight/fcc_constants.h"
#include "fcc_fixture.h"
#include "snap/snap_file.h"
#include "snap/snap_test_files.h"
#include "snap/snap_transfer.h"
#include "support/temp_dir.h"

namespace {

// The data bytes of one participant's record in a saved file.
std::string RecordOf(const std::string& path, const std::string& cls, const std::string& inst) {
  // The whole file is read in binary mode, then its directory of participants is walked. A record
  // has no length of its own there: it runs from its offset to the offset of the next entry.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The names in the directory have varying lengths, so the numbers between them fall on any
  // address; memcpy reads them without needing alignment. The four bytes at the given position
  // must lie within the file.
  auto i32 = [&bytes](size_t at) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  struct Entry {
    std::string name;
    int32_t offset;
  };
  std::vector<Entry> entries;
  // The directory starts at byte 160, behind the 16 and 144 bytes that open the file.
  size_t at = 16 + 144;
  // An entry holds a length and the class name, a length and the instance name, then the data
  // offset; a length of zero ends the list. For CSAPFCC and cSAPFCC1 that is 4 + 7 + 4 + 8 + 4 =
  // 27 bytes, and the name is kept as CSAPFCC@cSAPFCC1.
  for (int32_t n; (n = i32(at)) != 0;) {
    std::string name = bytes.substr(at + 4, n) + "@";
    at += 4 + n;
    const int32_t m = i32(at);
    name += bytes.substr(at + 4, m);
    at += 4 + m;
    entries.push_back({name, i32(at)});
    at += 4;
  }
  // The number behind the closing zero is where the last participant's data ends. Stored as a
  // nameless entry, it lets the last record be measured like the others.
  entries.push_back({"", i32(at + 4)});
  for (size_t k = 0; k + 1 < entries.size(); ++k)
    if (entries[k].name == cls + "@" + inst)
      return bytes.substr(entries[k].offset, entries[k + 1].offset - entries[k].offset);
  // An unknown participant gives an empty string, so the size checks of the callers fail with 0.
  return {};
}

class FccSnapshot : public FccTest {
 protected:
  void SetUp() override {
    FccTest::SetUp();
    // The scratch folder is set before any test body runs, so it is in place for every save and
    // load.
    SNAPsetScratchFolder(dir.Str().c_str());
  }
  template <class T>
  static std::string Bytes(const T& v) {
    // Comparing raw bytes covers every member, padding included, and tells apart values that
    // compare equal, such as 0.0 and -0.0. It suits only types that hold their state directly, not
    // through pointers.
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
  }
  // As a member, the folder exists before SetUp needs its path and outlives TearDown.
  TempDir dir{"fccsnap"};
};

TEST_F(FccSnapshot, ARestoreBringsBackEveryModeRecordAndTheBlockBitForBit) {
  FlightDirectors(true, true);
  Start();
  // The values are unusual and differ between the two computers, so a mode that is skipped or
  // restored into the wrong computer shows up.
  fcc1->modes.approachMode = {1, 0, 0, 1, 0, 0, 0, 12.5};
  fcc1->modes.spareE.value = -3.25;
  fcc2->modes.vorMode = {0, 1, 1, 1, 0, 1, 0, 7.0};
  Press(&CSHWMCPOutput::cmdButtonA);
  Press(&CSHWMCPOutput::cmdButtonB);
  ASSERT_EQ(Frames(2), 1);
  const std::string modes1 = Bytes(fcc1->modes), modes2 = Bytes(fcc2->modes);
  // The block is compared over kFccOutputRecordBytes, the part that the record carries.
  const std::string block1(reinterpret_cast<const char*>(&A()), kFccOutputRecordBytes);
  const std::string block2(reinterpret_cast<const char*>(&B()), kFccOutputRecordBytes);
  const double stopwatch = fcc1->stopwatch;
  ASSERT_EQ(SNAPsaveFile("fcc.snp", dir.Str().c_str()), 0);

  // The state is now disturbed by clearing, by a changed value, by a button and by 30 frames of
  // flight. Without this the comparisons would pass even if the load did nothing.
  fcc1->modes = FccModes{};
  fcc2->modes.vorMode.value = 99.0;
  Press(&CSHWMCPOutput::cmdButtonA);
  ASSERT_EQ(Frames(30), 1);
  ASSERT_EQ(SNAPloadFile("fcc.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(Bytes(fcc1->modes), modes1);
  EXPECT_EQ(Bytes(fcc2->modes), modes2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&A()), kFccOutputRecordBytes), block1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&B()), kFccOutputRecordBytes), block2);
  EXPECT_EQ(fcc1->stopwatch, stopwatch);
}

// The control laws keep their state outside the record's own members; the
// record carries it, so a restore brings back the laws mid-flight and keeps
// the laws' own gains.
TEST_F(FccSnapshot, ARestoreBringsBackTheControlLawsAndTheTakeoffLatches) {
  Start();
  // law refers to the state inside computer 1, so after the load the same name reads the restored
  // values.
  FccLawState& law = fcc1->law;
  law.vsCommand = 1234.5;
  law.fpaTarget = 2.75;
  law.cwsHeadingRef = 271.0;
  law.pitchBarLimiter.output = 3.25f;
  law.glideslopePid.integral.integ.state = -2.0f;
  law.flarePid.output = 4.5f;
  law.speedTrimTimer.ramp = 0.5f;
  law.prevVnavSubMode = 3;
  law.largeDeviationLatch = 1;
  fcc1->takeoffSpeedRef = 151.0;
  fcc1->takeoffClimbLatched = 1;
  fcc1->altAlertLightFlasher.Update(1);
  const std::string laws = Bytes(law);
  const std::string flasher = Bytes(fcc1->altAlertLightFlasher);
  // The limiter's rate is a gain, not state. It is left alone below, and the load must not change
  // it.
  const float rate = law.pitchBarLimiter.step.upper;
  ASSERT_EQ(SNAPsaveFile("laws.snp", dir.Str().c_str()), 0);

  law.vsCommand = law.fpaTarget = law.cwsHeadingRef = 0.0;
  law.pitchBarLimiter.output = 0.0f;  // the elements are packed: no chained assignment
  law.glideslopePid.integral.integ.state = 0.0f;
  law.flarePid.output = 0.0f;
  law.speedTrimTimer.ramp = 0.0f;
  law.prevVnavSubMode = 0;
  law.largeDeviationLatch = 0;
  fcc1->takeoffSpeedRef = 0.0;
  fcc1->takeoffClimbLatched = 0;
  fcc1->altAlertLightFlasher.Update(0);
  ASSERT_EQ(SNAPloadFile("laws.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(Bytes(law), laws);
  EXPECT_EQ(Bytes(fcc1->altAlertLightFlasher), flasher);
  EXPECT_EQ(fcc1->takeoffSpeedRef, 151.0);
  EXPECT_EQ(fcc1->takeoffClimbLatched, 1);
  EXPECT_EQ(+law.pitchBarLimiter.step.upper, rate);
}

TEST_F(FccSnapshot, EachComputersRecordHasItsFixedSize) {
  Start();
  ASSERT_EQ(SNAPsaveFile("sizes.snp", dir.Str().c_str()), 0);
  // Both computers write the same layout, so both records have the same size. A member added to or
  // dropped from the record changes this number and needs a matching file version.
  EXPECT_EQ(RecordOf((dir / "sizes.snp").string(), "CSAPFCC", "cSAPFCC1").size(), 2626u);
  EXPECT_EQ(RecordOf((dir / "sizes.snp").string(), "CSAPFCC", "cSAPFCC2").size(), 2626u);
}

// A file of version 3 lacks the timer and the flag that version 4 added:
// the restore reads 2,608 bytes and those two keep their values.
TEST_F(FccSnapshot, AVersion3FileRestoresWhatItHoldsAndKeepsTheRest) {
  Start();
  fcc1->modes.approachMode.value = 42.0;
  fcc1->vorOverStation = 1;
  fcc1->targetAltitudeChangeTimer.ramp = 0.25f;
  fcc1->output.targetHeadingInt = 270;
  ASSERT_EQ(SNAPsaveFile("v8.snp", dir.Str().c_str()), 0);
  std::string record = RecordOf((dir / "v8.snp").string(), "CSAPFCC", "cSAPFCC1");
  ASSERT_EQ(record.size(), 2626u);
  // The flag lies behind the timer and so is cut first. Cutting the 17 timer bytes first would
  // move the flag from 2361 to 2344. What remains is 2626 - 1 - 17 = 2608 bytes.
  record.erase(2361, 1);  // the flag
  record.erase(358, 17);  // the timer
  ASSERT_EQ(record.size(), 2608u);

  fcc1->modes.approachMode.value = 0.0;
  fcc1->output.targetHeadingInt = 0;
  // The flag and the timer now differ from what was saved, 0 against 1 and 0.75 against 0.25. If
  // the load took either from misplaced bytes or reset the timer, the checks at the end would
  // notice.
  fcc1->vorOverStation = 0;
  fcc1->targetAltitudeChangeTimer.ramp = 0.75f;
  SnapFileBuilder file;
  // The version in the first bytes tells the loader to expect the shorter record. Only computer 1
  // is in the file, so only computer 1 is checked.
  file.Magic("XXXX_VER003").Header().Participants({{"CSAPFCC", "cSAPFCC1", record}}).Globals(50, "", 0);
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before it is loaded.
  std::ofstream(dir / "v3.snp", std::ios::binary) << file.bytes;
  ASSERT_EQ(SNAPloadFile("v3.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(fcc1->modes.approachMode.value, 42.0);
  EXPECT_EQ(+A().targetHeadingInt, 270);
  EXPECT_EQ(fcc1->vorOverStation, 0) << "not in the file: kept";
  EXPECT_EQ(fcc1->targetAltitudeChangeTimer.ramp, 0.75f) << "not in the file: kept";
}

}  // namespace
