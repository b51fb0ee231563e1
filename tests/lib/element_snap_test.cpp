// Snapshot records of the control elements and the double data word, saved
// and restored through real snapshot files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "exec/snap_participant.h"
#include "lib/control_elements.h"
#include "lib/control_tables.h"
#include "lib/data_words.h"
#include "snap/snap_file.h"
#include "snap/snap_format.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A participant whose record is whatever the test gives it.
class Holder : public CSnapParticipant {
 public:
  Holder() : CSnapParticipant("ELEMENTS@test") {}
  // With no record set the holder adds no data, which gives RecordBytes its baseline file. The
  // same function runs on saving and on loading, so whatever it refers to must still exist at
  // either time.
  int Snap() override {
    if (record) record();
    return 1;
  }
  std::function<void()> record;
};

class ElementSnapTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so dir is already valid. TearDown withdraws the folder
  // before the temporary directory is destroyed with the fixture.
  void SetUp() override { SNAPsetScratchFolder((dir / "scratch").c_str()); }
  void TearDown() override { SNAPsetScratchFolder(nullptr); }

  // Returns the whole file as bytes. Binary mode matters, since translated line ends would shift
  // the offsets RecordBytes works out.
  std::string Save(const char* name) {
    EXPECT_EQ(SNAPsaveFile(name, dir.c_str()), 0);
    std::ifstream in(dir / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void Load(const char* name) { EXPECT_EQ(SNAPloadFile(name, dir.c_str()), 0); }

  // The bytes an element's record adds to the holder's data area.
  template <typename T>
  std::string RecordBytes(T& element) {
    // The size of a record is the growth of the file over one saved without a record. That holds
    // only while the rest of the file has the same length in both.
    holder.record = nullptr;
    const std::string empty = Save("empty.snp");
    holder.record = [&element] { element.Snap(); };
    const std::string full = Save("full.snp");
    // The globals close the file, so the record ends right before them. For a 3-byte record the
    // last tail + 3 bytes are taken and cut to their first 3.
    const size_t tail = static_cast<size_t>(SnapGlobalsSize(kSnapWriterVersion));
    const size_t size = full.size() - empty.size();
    return full.substr(full.size() - tail - size, size);
  }

  // Saves the element, scrambles it, restores it: it must be as saved.
  template <typename T>
  void RoundTrip(T& element, const char* what) {
    holder.record = [&element] { element.Snap(); };
    T saved;
    std::memcpy(static_cast<void*>(&saved), &element, sizeof element);
    Save("trip.snp");
    // Overwrites the complete object, so a byte the record leaves out keeps 0x5A and fails the
    // comparison. This suits only elements that own nothing, and padding bytes would count as
    // well.
    std::memset(static_cast<void*>(&element), 0x5A, sizeof element);
    Load("trip.snp");
    EXPECT_EQ(std::memcmp(&saved, &element, sizeof element), 0) << what;
  }

  // Must stay above dir, because members are initialised in the order of their declaration and dir
  // is taken from temp.
  TempDir temp{"element-snap"};
  const fs::path dir = temp.Path();
  Holder holder;
  MessageCapture boxes;
};

// Fills an object with a byte pattern in which neighbours differ: seed 1 gives 1, 8, 15 and so on,
// modulo 256. Swapped or missing bytes then show. The resulting field values mean nothing, so such
// an element is for saving and not for stepping.
template <typename T>
T Filled(unsigned seed) {
  T e;
  auto* bytes = reinterpret_cast<unsigned char*>(&e);
  for (size_t i = 0; i < sizeof e; ++i) bytes[i] = static_cast<unsigned char>(seed + i * 7);
  return e;
}

TEST_F(ElementSnapTest, RecordSizes) {
  CEDGE edge = Filled<CEDGE>(1);
  CTIMER timer = Filled<CTIMER>(2);
  CDERIV deriv = Filled<CDERIV>(3);
  CLIMIT limit = Filled<CLIMIT>(4);
  CDEADBAND band = Filled<CDEADBAND>(5);
  CBACKLASH backlash = Filled<CBACKLASH>(6);
  CINTEG integ = Filled<CINTEG>(7);
  CINTEGLIM integLim = Filled<CINTEGLIM>(8);
  CLAG lag = Filled<CLAG>(9);
  CWASHOUT washout = Filled<CWASHOUT>(10);
  CDERIVLAG derivLag = Filled<CDERIVLAG>(11);
  CLEADLAG leadLag = Filled<CLEADLAG>(12);
  CFADER fader = Filled<CFADER>(13);
  CFLASHER flasher = Filled<CFLASHER>(14);
  CFOLLOWER follower = Filled<CFOLLOWER>(15);
  CRATELIMIT rate = Filled<CRATELIMIT>(16);
  CRATELIMITLAG rateLag = Filled<CRATELIMITLAG>(17);
  CPID pid = Filled<CPID>(18);
  CDELAYPULSE pulse = Filled<CDELAYPULSE>(19);
  CDWDOUBLE word = Filled<CDWDOUBLE>(20);
  // The sizes are written as plain numbers, not as sizeof, so that a changed layout of the
  // snapshot record fails here instead of following the type unnoticed.
  EXPECT_EQ(RecordBytes(edge).size(), 3u);
  // One byte of output and four floats, as TransferOrder takes them apart.
  EXPECT_EQ(RecordBytes(timer).size(), 17u);
  EXPECT_EQ(RecordBytes(deriv).size(), 8u);
  EXPECT_EQ(RecordBytes(limit).size(), 8u);
  EXPECT_EQ(RecordBytes(band).size(), 8u);
  EXPECT_EQ(RecordBytes(backlash).size(), 8u);
  EXPECT_EQ(RecordBytes(integ).size(), 14u);
  EXPECT_EQ(RecordBytes(integLim).size(), 22u);
  EXPECT_EQ(RecordBytes(lag).size(), 18u);
  EXPECT_EQ(RecordBytes(washout).size(), 18u);
  EXPECT_EQ(RecordBytes(derivLag).size(), 26u);
  EXPECT_EQ(RecordBytes(leadLag).size(), 26u);
  EXPECT_EQ(RecordBytes(fader).size(), 12u);
  EXPECT_EQ(RecordBytes(flasher).size(), 31u);
  EXPECT_EQ(RecordBytes(follower).size(), 32u);
  EXPECT_EQ(RecordBytes(rate).size(), 36u);
  // The 18 bytes of the lag stage and the 36 of the rate stage.
  EXPECT_EQ(RecordBytes(rateLag).size(), 54u);
  EXPECT_EQ(RecordBytes(pid).size(), 46u);
  EXPECT_EQ(RecordBytes(pulse).size(), 37u);
  EXPECT_EQ(RecordBytes(word).size(), 10u);

  // Every field is in its record: a restore brings back every byte.
  RoundTrip(edge, "CEDGE");
  RoundTrip(timer, "CTIMER");
  RoundTrip(lag, "CLAG");
  RoundTrip(leadLag, "CLEADLAG");
  RoundTrip(fader, "CFADER");
  RoundTrip(flasher, "CFLASHER");
  RoundTrip(follower, "CFOLLOWER");
  RoundTrip(rateLag, "CRATELIMITLAG");
  RoundTrip(pid, "CPID");
  RoundTrip(pulse, "CDELAYPULSE");
  RoundTrip(word, "CDWDOUBLE");
}

TEST_F(ElementSnapTest, TransferOrder) {
  CTIMER timer;
  timer.Init(2.0f, 4.0f, 0.1f);  // on step 0.05, off step 0.025
  timer.Step(1);
  const std::string t = RecordBytes(timer);
  // The floats start at offset 1, behind the output byte. They are copied out because that address
  // is not aligned for a float.
  float f[4];
  std::memcpy(f, t.data() + 1, sizeof f);
  EXPECT_EQ(t[0], 0);  // output
  EXPECT_FLOAT_EQ(f[0], 0.1f);
  EXPECT_FLOAT_EQ(f[1], 0.05f);
  // On step, off step and then the ramp, which a single step with input 1 has moved from 0 to
  // 0.05.
  EXPECT_FLOAT_EQ(f[2], 0.025f);
  EXPECT_FLOAT_EQ(f[3], 0.05f);
  // Lag stage first, then the rate stage beginning with its wrap flag.
  CRATELIMITLAG rl(3.0f, 1.0f, 0.25f);
  // Two different bytes, so a wrap flag read from a wrong offset would not match by chance.
  rl.rateStage.wrap = 0x1234;
  const std::string r = RecordBytes(rl);
  float dt;
  std::memcpy(&dt, r.data(), 4);
  EXPECT_EQ(dt, 0.25f);
  int16_t wrap;
  // Offset 18 is the length of the lag record that comes first.
  std::memcpy(&wrap, r.data() + 18, 2);
  EXPECT_EQ(wrap, 0x1234);
  // The double word: value, then status.
  CDWDOUBLE w;
  w.Set(12.5, -999, -888, -777);
  const std::string b = RecordBytes(w);
  double v;
  std::memcpy(&v, b.data(), 8);
  EXPECT_EQ(v, 12.5);
  EXPECT_EQ(b[8], SSM_NO);
}

TEST_F(ElementSnapTest, TimerResumesHalfwayThroughItsDelay) {
  // The on step is 0.1 / 1.0, so five steps bring the ramp to 0.5.
  CTIMER timer(1.0f, 1.0f, 0.1f);
  holder.record = [&timer] { timer.Snap(); };
  for (int i = 0; i < 5; ++i) timer.Step(1);
  Save("half.snp");
  // Steps, ramp and output are all changed, so the checks below can pass only on restored values.
  timer.Init(3.0f, 3.0f, 0.5f);
  timer.Set(1);
  Load("half.snp");
  EXPECT_NEAR(timer.ramp, 0.5, 1e-5);
  EXPECT_EQ(+timer.output, 0);
  // Four more steps reach 0.9 and leave the output off. The fifth completes the ramp and switches
  // it on, which also shows that the on step of 0.1 came back.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(timer.Step(1), 0) << i;
  EXPECT_EQ(timer.Step(1), 1);
}

TEST_F(ElementSnapTest, PidRestoresItsGainsAndIntegrator) {
  CPID pid(0.1f, 2.0f, 0.5f, 0.1f, -10.0f, 10.0f);
  holder.record = [&pid] { pid.Snap(); };
  // Builds up an integral first, so that the restored value is not simply the starting one.
  for (int i = 0; i < 3; ++i) pid.Step(4.0f);
  const float integral = pid.integral.GetOutput();
  Save("pid.snp");
  pid.Init(0.2f, 9.0f, 9.0f, 9.0f, -1.0f, 1.0f);  // the owner's initialisation sets others
  Load("pid.snp");
  EXPECT_EQ(+pid.kp, 2.0f);
  EXPECT_EQ(+pid.ki, 0.5f);
  EXPECT_EQ(+pid.kd, 0.1f);
  // Exact equality is right because the bytes are copied and nothing is computed again.
  EXPECT_EQ(pid.integral.GetOutput(), integral);
  EXPECT_EQ(+pid.integral.lower, -10.0f);
  EXPECT_EQ(+pid.integral.upper, 10.0f);
}

}  // namespace
