// Every block the display electronics unit reads, filled with values no
// producer should publish (NaN, infinities, values far beyond any scale,
// random bytes) as each kind of field at every offset: each frame returns
// (a watchdog ends the run when one does not), nothing aborts under the
// sanitizers, and a failed value shows as a failure, as a marker would.
#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "build_paths.h"
#include "deu/common/deu_markers.h"
#include "gfx/qsd.h"
#include "producer_blocks.h"
#include "support/test_gui.h"

namespace {

// Ends the process when a frame has not returned within the limit: a hung
// frame would otherwise hang the test run.
class FrameWatchdog {
 public:
  FrameWatchdog()
      : thread([this] {
          std::unique_lock lock(mutex);
          while (!stop) {
            if (armed && std::chrono::steady_clock::now() > deadline) {
              std::fprintf(stderr, "a frame did not return within %d s: %s\n", kLimitSeconds, what.c_str());
              std::_Exit(3);
            }
            wake.wait_for(lock, std::chrono::milliseconds(200));
          }
        }) {}
  ~FrameWatchdog() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    wake.notify_all();
    thread.join();
  }
  void Arm(const std::string& text) {
    std::lock_guard lock(mutex);
    what = text;
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLimitSeconds);
    armed = true;
  }
  void Disarm() {
    std::lock_guard lock(mutex);
    armed = false;
  }

 private:
  static constexpr int kLimitSeconds = 30;
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false, armed = false;
  std::string what;
  std::chrono::steady_clock::time_point deadline;
  std::thread thread;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Beside the values of no use, the sizes at which adding a step no longer
// moves a double (angles wrapped by steps, tape marks counted up).
const double kHostile[] = {kNaN, kInf, -kInf, 1e30, 3e9, -3e9, 1.8e18, 5e18, 9e18};

// How a value is laid over a block: as floats or doubles from a byte offset
// on, or random bytes.
struct Fill {
  enum Kind { kFloats, kDoubles, kRandom } kind;
  double value;
  int shift;  // the first byte; the seed of random bytes

  std::string Name() const {
    char text[64];
    if (kind == kRandom)
      std::snprintf(text, sizeof text, "random bytes, seed %d", shift);
    else
      std::snprintf(text, sizeof text, "%s %g from byte %d", kind == kFloats ? "floats" : "doubles", value,
                    shift);
    return text;
  }

  void Apply(void* block, size_t size) const {
    auto* bytes = static_cast<unsigned char*>(block);
    if (kind == kRandom) {
      std::mt19937 random(static_cast<unsigned>(shift));
      for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(random());
      return;
    }
    const float f = static_cast<float>(value);  // every value of the table has a float
    const size_t width = kind == kFloats ? sizeof f : sizeof value;
    for (size_t at = static_cast<size_t>(shift); at + width <= size; at += width)
      std::memcpy(bytes + at, kind == kFloats ? static_cast<const void*>(&f) : &value, width);
  }
};

std::vector<Fill> Fills() {
  std::vector<Fill> fills;
  for (double v : kHostile) {
    for (int s = 0; s < 4; ++s) fills.push_back({Fill::kFloats, v, s});
    for (int s = 0; s < 8; ++s) fills.push_back({Fill::kDoubles, v, s});
  }
  for (int seed = 1; seed <= 4; ++seed) fills.push_back({Fill::kRandom, 0.0, seed});
  return fills;
}

// The unit drawing both display units through the raster driver, reading
// the test's blocks.
class HostileBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TestGuiForProgram());
    saved = ModuleDataTable;
    host = std::make_unique<QWidget>();
    host->resize(2 * 370, 380);
    ASSERT_EQ(QSDloadDriverFrom(nullptr, host.get(), 1, QSD_DRIVER_FOLDER), 1);
    for (int u = 0; u < 2; ++u)
      ASSERT_EQ(QSDcreateView(host.get(), kDeuViewNames[u], 10 + u * 370, 10, 360, 360), 1);
    exec = std::make_unique<CXEQ>();
    unit = std::make_unique<CSEIDEU>("CSEIDEU@cSDEU1", CSEIDEUreadInputs, XEQ_RATE_EVERY_FRAME, 0);
    blocks.Publish();
    ModuleDataTable[kSlotCSEIDEU] = &unit->output;
    ASSERT_EQ(CXEQ::Execute(XEQ_INITIALIZE, 0.1, 0), 1);
    ASSERT_EQ(Frames(2), 1);
  }
  void TearDown() override {
    if (unit) CXEQ::Execute(XEQ_TERMINATE, 0.1, 0);
    unit.reset();
    exec.reset();
    ModuleDataTable = saved;
    QSDunloadDriver();
    host.reset();
  }

  int Frames(int n) {
    for (int i = 0; i < n; ++i)
      if (!CXEQ::Execute(XEQ_RUN, 0.1, 0)) return 0;
    return 1;
  }

  std::array<const void*, kModuleDataSlots> saved{};
  std::unique_ptr<QWidget> host;
  ProducerBlocks blocks;
  std::unique_ptr<CXEQ> exec;
  std::unique_ptr<CSEIDEU> unit;
  FrameWatchdog watchdog;
};

class EveryBlock : public HostileBlocks, public ::testing::WithParamInterface<int> {};

TEST_P(EveryBlock, EveryFrameReturnsWhateverTheBlockHolds) {
  const ProducerBlock block = blocks.All()[static_cast<size_t>(GetParam())];
  for (const Fill& fill : Fills()) {
    const std::string what = std::string(block.name) + ": " + fill.Name();
    SCOPED_TRACE(what);
    blocks.Reset();
    fill.Apply(block.bytes, block.size);
    watchdog.Arm(what);
    const int done = Frames(1);
    watchdog.Disarm();
    ASSERT_EQ(done, 1);
  }
  // And the plain flight draws again afterwards.
  blocks.Reset();
  ASSERT_EQ(Frames(2), 1);
  EXPECT_EQ(+unit->pfdInputs.airspeed.ssm, SSM_NO);
}

INSTANTIATE_TEST_SUITE_P(DeuHostile, EveryBlock,
                         ::testing::Range(0, static_cast<int>(ProducerBlocks().All().size())),
                         [](const ::testing::TestParamInfo<int>& block) {
                           return std::string(ProducerBlocks().All()[static_cast<size_t>(block.param)].name);
                         });

TEST_F(HostileBlocks, AValueThatIsNoNumberShowsAsAFailure) {
  struct Case {
    const char* what;
    bool integer;  // converted to a whole number: beyond its range a value fails too
    std::function<void(ProducerBlocks&, double)> set;
    std::function<bool(const CSEIDEU&)> failed;
  };
  const Case cases[] = {
      {"airspeed", false,
       [](ProducerBlocks& b, double v) { b.adc[0].calibratedAirspeed = b.adc[1].calibratedAirspeed = v; },
       [](const CSEIDEU& u) { return u.pfdInputs.airspeed.ssm == SSM_FW; }},
      {"altitude", false,
       [](ProducerBlocks& b, double v) { b.adc[0].baroAltitude = b.adc[1].baroAltitude = v; },
       [](const CSEIDEU& u) { return u.pfdInputs.altitude.ssm == SSM_FW; }},
      {"pitch and roll", false,
       [](ProducerBlocks& b, double v) {
         for (CSNVIRUOutput& i : b.iru) i.pitchAttitude = i.bankAngle = static_cast<float>(v);
       },
       [](const CSEIDEU& u) { return u.pfdInputs.pitch.ssm == SSM_FW && u.pfdInputs.roll.ssm == SSM_FW; }},
      {"ground speed", false,
       [](ProducerBlocks& b, double v) {
         b.iru[0].groundSpeed = b.iru[1].groundSpeed = static_cast<float>(v);
       },
       [](const CSEIDEU& u) { return u.pfdInputs.groundSpeed.ssm == SSM_FW; }},
      {"ADF bearing: the receiver reads as missing", true,
       [](ProducerBlocks& b, double v) {
         b.adf[0].valid = 1;
         b.adf[0].frequency = 350.0f;
         b.adf[0].bearing = static_cast<float>(v);
       },
       [](const CSEIDEU& u) { return u.in.adf[0].received == 0 && u.in.adf[0].bearing == 0; }},
      {"ADF frequency: the receiver reads as missing", true,
       [](ProducerBlocks& b, double v) {
         b.adf[0].valid = 1;
         b.adf[0].bearing = 90.0f;
         b.adf[0].frequency = static_cast<float>(v);
       },
       [](const CSEIDEU& u) { return u.in.adf[0].received == 0 && u.in.adf[0].frequency == 0; }},
      {"total air temperature: as without air data", true,
       [](ProducerBlocks& b, double v) { b.adc[0].totalAirTemperature = b.adc[1].totalAirTemperature = v; },
       [](const CSEIDEU& u) { return u.in.engine.engineAirTemp == -88888; }},
      {"radio and barometric minimums", true,
       [](ProducerBlocks& b, double v) {
         b.ecp.radioMinimumsReal = b.ecp.baroMinimumsReal = static_cast<float>(v);
       },
       [](const CSEIDEU& u) {
         return u.pfdInputs.radioMinimums.ssm == SSM_FW && u.pfdInputs.baroMinimums.ssm == SSM_FW;
       }},
      {"gross weight: as without a weight", true,
       [](ProducerBlocks& b, double v) { b.fmc->pageValueOut = static_cast<float>(v); },
       [](const CSEIDEU& u) { return u.pfdInputs.speedValueInt.ssm != SSM_NO; }},
  };
  for (const Case& c : cases) {
    for (double v : {kNaN, kInf, -kInf, 3e9, -3e9}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(v));
      blocks.Reset();
      ASSERT_EQ(Frames(1), 1);
      c.set(blocks, v);
      ASSERT_EQ(Frames(2), 1);
      if (std::isfinite(v) && !c.integer) continue;
      EXPECT_TRUE(c.failed(*unit));
    }
  }
}

}  // namespace
