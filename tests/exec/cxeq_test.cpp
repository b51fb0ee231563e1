/*
 * Drives the executive through its static calls with modules that record what happens to them. A
 * TestModule registers itself on construction and leaves the registry on destruction, so the order
 * of the locals in a test is the order of the calls it expects. Run appends to g_log, counts by
 * kind and moves the fake clock forward by the module's cost, which is how the timing tests obtain
 * exact figures. ExecutiveTest supplies the executive through its harness, while the lifetime
 * tests at the end build their own to see the registry appear and vanish.
 */
#include "exec/cxeq.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/executive_harness.h"
#include "support/fake_clock.h"

namespace {

// Every callback and Run of the test modules, in call order.
std::vector<std::string> g_log;
// Null outside a fixture test, so modules in the plain lifetime tests run without touching a
// clock.
FakeClock* g_clock = nullptr;

class TestModule : public CXEQ {
 public:
  // The callback comes last here but second in the base constructor, so most tests can leave it
  // out.
  TestModule(const char* name, int rate = XEQ_RATE_EVERY_FRAME, int phase = 0,
             XEQPreFrameCallback cb = nullptr)
      : CXEQ(name, cb, rate, phase), m_name(name) {}

  // Returning 0 tells the executive that the module failed, and 1 lets the pass go on. The clock
  // advances before the return, so a failing run takes its cost too.
  int Run(int kind, double dt) override {
    g_log.push_back(m_name + " run " + std::to_string(kind));
    lastDt = dt;
    ++runs[kind];
    if (g_clock) g_clock->Advance(cost);
    return kind == failKind ? 0 : 1;
  }

  std::string m_name;
  // Starts at -1 so that a module which never ran differs from one that was given a step of 0.
  double lastDt = -1;
  // Indexed by the pass kind: 0 terminate, 1 initialise, 2 run.
  int runs[3] = {0, 0, 0};
  // No pass has kind -1, so a module succeeds until a test sets this.
  int failKind = -1;
  uint32_t cost = 0;  // ms each Run takes on the fake clock
};

// Reads the flag through the pointer at the moment of the call, so the log shows whether the
// startup pass was still active.
void CallbackA() { g_log.push_back("A callback startup=" + std::to_string(*XEQStartupFlagPtr)); }
void CallbackB() { g_log.push_back("B callback"); }

class ExecutiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_clock = &clock;
  }
  // The clock pointer and the progress callback outlive a fixture, so both are cleared here.
  // Otherwise the next test could reach a destroyed clock or report into another test's list.
  void TearDown() override {
    g_clock = nullptr;
    CXEQ::SetProgressCallback(nullptr);
  }
  FakeClock clock;
  ExecutiveHarness harness;
};

// The frames (1-based within the first cycle) in which a module runs.
std::vector<int> FramesRun(int rate, int phase, int frames) {
  TestModule m("M@m", rate, phase);
  std::vector<int> ran;
  for (int f = 1; f <= frames; ++f) {
    const int before = m.runs[XEQ_RUN];
    CXEQ::Execute(XEQ_RUN, 0.1, 0);
    if (m.runs[XEQ_RUN] != before) ran.push_back(f);
  }
  return ran;
}

// The mask holds one bit per frame, with 0x800 for frame 1, and the phase shifts it right. Rate 3
// gives 0x924, binary 1001 0010 0100, so frames 1, 4, 7 and 10 run, then 13 after the wrap. Rate 6
// with phase 2 turns 0x800 into 0x200, which is frame 3. A phase of 12 or more shifts every bit
// out, so the module never runs in a frame although its period is still 1.
TEST_F(ExecutiveTest, RateTypesAndPhasesSelectTheFramesOfTheCycle) {
  struct Case {
    int rate, phase;
    uint16_t mask;
    uint16_t period;
    std::vector<int> frames;
  };
  const std::vector<Case> cases = {
      {0, 0, 0x000, 0, {}},
      {1, 0, 0xFFF, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {1, 1, 0x7FF, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}},
      {2, 0, 0xAAA, 2, {1, 3, 5, 7, 9, 11, 13}},
      {2, 1, 0x555, 2, {2, 4, 6, 8, 10, 12, 14}},
      {3, 0, 0x924, 3, {1, 4, 7, 10, 13}},
      {4, 0, 0x888, 4, {1, 5, 9, 13}},
      {5, 0, 0x820, 6, {1, 7, 13}},
      {6, 0, 0x800, 12, {1, 13}},
      {6, 2, 0x200, 12, {3}},
      {7, 0, 0xFFF, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {12, 0, 0x800, 12, {1, 13}},
      {1, 12, 0x000, 1, {}},
      {1, 20, 0x000, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rate " + std::to_string(c.rate) + " phase " + std::to_string(c.phase));
    {
      // Lives in its own block so that it has left the registry before FramesRun adds a module
      // with the same settings.
      TestModule probe("P@p", c.rate, c.phase);
      const XEQModRec* r = CXEQ::FindRecord("P@p");
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->frameMask, c.mask);
      EXPECT_EQ(r->period, c.period);
      // Rates from 7 up select frames like the lower ones, 7 like 1 and 12 like 6, but mark the
      // module as restricted.
      EXPECT_EQ(r->restricted, c.rate >= 7);
    }
    // Each case starts at the top of the cycle.
    while (CXEQ::FrameBit() != XEQ_FIRST_FRAME_BIT) CXEQ::Execute(XEQ_RUN, 0.1, 0);
    // Fourteen frames go two past the twelve-frame cycle, so the wrap is checked as well.
    EXPECT_EQ(FramesRun(c.rate, c.phase, 14), c.frames);
  }
}

// The bit is read before each Execute, so the first entry belongs to frame 1 and the thirteenth
// shows the return to 0x800.
TEST_F(ExecutiveTest, FrameBitWalksTwelveFramesAndWraps) {
  TestModule m("M@m");
  std::vector<uint16_t> bits;
  for (int i = 0; i < 13; ++i) {
    bits.push_back(CXEQ::FrameBit());
    CXEQ::Execute(XEQ_RUN, 0.1, 0);
  }
  EXPECT_EQ(bits,
            (std::vector<uint16_t>{0x800, 0x400, 0x200, 0x100, 0x80, 0x40, 0x20, 0x10, 8, 4, 2, 1, 0x800}));
}

// Each callback comes directly before its own module's Run, not in a separate round. The
// rate-never module is left out of frames only: it still takes part in initialisation and
// termination. The terminate pass calls no callbacks.
TEST_F(ExecutiveTest, PassesCallCallbacksAndRunsInRegistrationOrder) {
  TestModule a("A@a", 1, 0, CallbackA);
  TestModule b("B@b", 1, 0, CallbackB);
  TestModule n("N@n", XEQ_RATE_NEVER);

  ASSERT_EQ(harness.Initialise(0.1), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A callback startup=1", "A@a run 1", "B callback", "B@b run 1",
                                             "N@n run 1"}));
  // The flag was 1 while the modules initialised and must be down again once the pass returns.
  EXPECT_EQ(XEQStartupFlag, 0);
  EXPECT_DOUBLE_EQ(a.lastDt, 0.1);
  EXPECT_DOUBLE_EQ(n.lastDt, 0.0);  // rate type 0 has period 0

  g_log.clear();
  ASSERT_EQ(harness.RunFrames(1, 0.25), 1);
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"A callback startup=0", "A@a run 2", "B callback", "B@b run 2"}));
  EXPECT_DOUBLE_EQ(b.lastDt, 0.25);

  g_log.clear();
  ASSERT_EQ(harness.Terminate(0.1), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A@a run 0", "B@b run 0", "N@n run 0"}));

  g_log.clear();
  // An unknown pass kind succeeds without calling a callback or a module.
  EXPECT_EQ(CXEQ::Execute(7, 0.1, 0), 1);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(ExecutiveTest, PeriodMultipliesTheTimeStep) {
  // Rate 3 has period 3 and runs in frame 1, so a frame step of 0.1 reaches the module as 3 * 0.1
  // = 0.3.
  TestModule slow("S@s", 3);
  harness.RunFrames(1, 0.1);
  EXPECT_DOUBLE_EQ(slow.lastDt, 0.3);
}

TEST_F(ExecutiveTest, RestrictedOnlyPassSkipsUnrestrictedModules) {
  TestModule plain("P@p", 1);
  TestModule restricted("R@r", 7);
  // The last argument limits the pass to restricted modules. Both modules are due in every frame,
  // so only that flag can keep the plain one out.
  CXEQ::Execute(XEQ_RUN, 0.1, 1);
  EXPECT_EQ(plain.runs[XEQ_RUN], 0);
  EXPECT_EQ(restricted.runs[XEQ_RUN], 1);
}

TEST_F(ExecutiveTest, ProgressReportsFractionsEndingAtExactlyOne) {
  // Static so that the lambda can use it without a capture. It therefore keeps its contents when
  // the test is repeated and is cleared first.
  static std::vector<std::pair<double, std::string>> progress;
  progress.clear();
  TestModule a("A@a"), b("B@b"), c("C@c");
  CXEQ::SetProgressCallback([](double f, const char* name) { progress.emplace_back(f, name); });
  harness.Initialise();
  ASSERT_EQ(progress.size(), 3u);
  EXPECT_DOUBLE_EQ(progress[0].first, 1.0 / 3);
  EXPECT_DOUBLE_EQ(progress[1].first, 2.0 / 3);
  // Compared exactly, unlike the earlier fractions, because the last report has to be 1.0 without
  // rounding error.
  EXPECT_EQ(progress[2].first, 1.0);
  EXPECT_EQ(progress[2].second, "C@c");
}

// The pass ends at B, so neither C's callback nor its Run is reached. The startup flag is lowered
// on this failing path too.
TEST_F(ExecutiveTest, FailingInitialiseStopsAtTheFailingModule) {
  TestModule a("A@a", 1, 0, CallbackA);
  TestModule b("B@b");
  TestModule c("C@c", 1, 0, CallbackB);
  b.failKind = XEQ_INITIALIZE;
  EXPECT_EQ(harness.Initialise(), 0);
  EXPECT_EQ(XEQStartupFlag, 0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A callback startup=1", "A@a run 1", "B@b run 1"}));
  EXPECT_EQ(c.runs[XEQ_INITIALIZE], 0);
}

TEST_F(ExecutiveTest, FailingFrameLeavesCycleAndFrameStatisticsUntouched) {
  TestModule a("A@a"), b("B@b"), c("C@c");
  a.cost = 2;
  ASSERT_EQ(harness.RunFrames(1), 1);
  const XEQFrameStatistics before = CXEQ::FrameStatistics();
  const uint16_t bit = CXEQ::FrameBit();

  b.failKind = XEQ_RUN;
  // A runs again for 2 ms before B fails. Had the frame been counted, totalTime would have risen
  // from 2 to 4 and the frame bit would have moved on.
  EXPECT_EQ(CXEQ::Execute(XEQ_RUN, 0.1, 0), 0);
  EXPECT_EQ(CXEQ::FrameBit(), bit);
  EXPECT_EQ(CXEQ::FrameStatistics().lastTime, before.lastTime);
  EXPECT_EQ(CXEQ::FrameStatistics().totalTime, before.totalTime);
  EXPECT_EQ(c.runs[XEQ_RUN], 1);
  // The failing module's run was counted, its timing was not.
  const XEQModRec* rb = CXEQ::FindRecord("B@b");
  EXPECT_EQ(rb->runCount, 2);
  EXPECT_EQ(rb->totalTime, 0.0);

  // Termination also stops at the first failure, so C is not told to terminate.
  b.failKind = XEQ_TERMINATE;
  g_log.clear();
  EXPECT_EQ(harness.Terminate(), 0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A@a run 0", "B@b run 0"}));
}

TEST_F(ExecutiveTest, TimingStatisticsFollowTheClock) {
  TestModule a("A@a"), b("B@b");
  a.cost = 3;
  b.cost = 1;

  // Frame 1 takes 3 + 1 = 4 ms.
  harness.RunFrames(1);
  EXPECT_EQ(CXEQ::GetLastFrameInterval(), 0.0);  // first frame has no predecessor
  EXPECT_EQ(CXEQ::GetLastFrameTime(), 4.0);

  clock.Advance(96);  // the next tick 100 ms after the first
  a.cost = 10;
  harness.RunFrames(1);
  EXPECT_EQ(CXEQ::GetLastFrameInterval(), 100.0);
  // The first frame's interval of 0 counts in the average: (0 + 100) / 2 = 50.
  EXPECT_EQ(CXEQ::GetAvgFrameInterval(), 50.0);
  EXPECT_EQ(CXEQ::GetLastFrameTime(), 11.0);
  EXPECT_EQ(CXEQ::GetMaxFrameTime(), 11.0);
  EXPECT_EQ(CXEQ::GetMaxFrameNumber(), 2);
  // Frames of 4 and 11 ms average 7.5, and A's runs of 3 and 10 ms average 6.5. The maximum count
  // is the number of the run that set the maximum, here the second.
  EXPECT_EQ(CXEQ::GetAvgFrameTime(), 7.5);
  EXPECT_EQ(CXEQ::GetModuleAvgTime("a@A"), 6.5);
  EXPECT_EQ(CXEQ::GetModuleMaxTime("A@a"), 10.0);
  EXPECT_EQ(CXEQ::GetModuleMaxCount("A@a"), 2);

  // An equal time is not a new maximum.
  a.cost = 10;
  harness.RunFrames(1);
  EXPECT_EQ(CXEQ::GetModuleMaxCount("A@a"), 2);

  // A clock wrap between two readings still gives the small difference.
  clock.Set(0xFFFFFFFEu);
  a.cost = 5;
  // The clock passes zero during A's run and ends at 4. In 32-bit unsigned arithmetic 4 -
  // 0xFFFFFFFE is 6, the 5 + 1 ms really spent.
  harness.RunFrames(1);
  EXPECT_EQ(CXEQ::GetLastFrameTime(), 6.0);

  // An unknown name gives -1, which no measured time or count can be, or a null record.
  EXPECT_EQ(CXEQ::GetModuleAvgTime("missing"), -1.0);
  EXPECT_EQ(CXEQ::GetModuleMaxTime("missing"), -1.0);
  EXPECT_EQ(CXEQ::GetModuleMaxCount("missing"), -1);
  EXPECT_EQ(CXEQ::ResetModuleStatistics("missing"), nullptr);

  const XEQModRec* ra = CXEQ::ResetModuleStatistics("A@A");
  ASSERT_NE(ra, nullptr);
  EXPECT_EQ(ra->runCount, 0);
  EXPECT_EQ(ra->maxTime, 0.0);
  EXPECT_GT(CXEQ::FindRecord("B@b")->runCount, 0);

  // Resetting the statistics must not move the frame bit, or modules would run out of their phase
  // afterwards.
  const uint16_t bit = CXEQ::FrameBit();
  CXEQ::ResetStatistics();
  EXPECT_EQ(CXEQ::FrameStatistics().frameCount, 0);
  EXPECT_EQ(CXEQ::GetAvgFrameInterval(), 0.0);  // no frames yet: no division by zero
  EXPECT_EQ(CXEQ::GetMaxFrameTime(), 0.0);
  EXPECT_EQ(CXEQ::FindRecord("B@b")->runCount, 0);
  EXPECT_EQ(CXEQ::FrameBit(), bit);
}

TEST_F(ExecutiveTest, LookupsIgnoreCaseAndTakeTheFirstMatch) {
  TestModule first("CSNVADC@cSNVADC1"), second("csnvadc@csnvadc1"), third("CDUL");
  EXPECT_EQ(CXEQ::FindModule("CSNVADC@CSNVADC1"), &first);
  EXPECT_EQ(CXEQ::FindRecord("cdul")->module, &third);
  EXPECT_EQ(CXEQ::FindModule("nothing"), nullptr);
  EXPECT_EQ(CXEQ::FindModule(nullptr), nullptr);
  // Positions count from 1, so 0 and anything past the last module give null.
  EXPECT_STREQ(CXEQ::GetModuleName(1), "CSNVADC@cSNVADC1");
  EXPECT_STREQ(CXEQ::GetModuleName(3), "CDUL");
  EXPECT_EQ(CXEQ::GetModuleName(0), nullptr);
  EXPECT_EQ(CXEQ::GetModuleName(4), nullptr);
  EXPECT_EQ(CXEQ::ModuleCount(), 3);
}

TEST_F(ExecutiveTest, RemovingAModuleKeepsTheOthersRunning) {
  TestModule a("A@a");
  auto b = std::make_unique<TestModule>("B@b");
  TestModule c("C@c");
  b.reset();
  harness.RunFrames(1);
  EXPECT_EQ(a.runs[XEQ_RUN], 1);
  EXPECT_EQ(c.runs[XEQ_RUN], 1);
  // C moves up to position 2 when B goes, so a position is not a lasting handle to a module.
  EXPECT_STREQ(CXEQ::GetModuleName(2), "C@c");
  EXPECT_EQ(CXEQ::ModuleCount(), 3);  // the count never goes down
}

// Uses no fixture because a harness would already hold an executive. Leaving the block destroys
// the module before the executive. The executive itself takes no record: the first one belongs to
// the module.
TEST(ExecutiveLifetime, RegistryComesAndGoesWithTheExecutive) {
  EXPECT_EQ(CXEQ::Execute(XEQ_RUN, 0.1, 0), 1);  // no registry: nothing to do
  {
    CXEQ exec;
    TestModule m("M@m");
    EXPECT_EQ(CXEQ::FirstRecord()->module, &m);
  }
  EXPECT_EQ(CXEQ::FirstRecord(), nullptr);
}

// The death test runs the block in a child process and matches the assertion's text, so the abort
// does not end the test program.
TEST(ExecutiveLifetimeDeathTest, SecondExecutiveIsRefused) {
  EXPECT_DEATH(
      {
        CXEQ one;
        CXEQ two;
      },
      "m_pModList == NULL");
}

}  // namespace
