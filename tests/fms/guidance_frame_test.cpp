// The guidance, prediction and performance objects in the FMC's frame: a
// recording stand-in for every one of them sees its initialisation, its
// place in the frame around the page manager and the route update, the
// power-loss reset, the end-of-flight reset and its turn in the FMC's
// snapshot record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fmc_fixture.h"
#include "fms/route_update.h"
#include "snap/snap_file.h"
#include "support/temp_dir.h"

namespace {

using Log = std::vector<std::string>;

// Notes every call. In a frame it also notes what the page manager and the
// route update have done by then: the page manager clears the this-frame
// bit of route 1's first change word, the route update its map bit.
class RecordingObject : public FmcGuidanceObject {
 public:
  RecordingObject(const char* name, Log* log) : name_(name), log_(log) {}
  int Init(int kind, CSFMFMC& fmc) override {
    fmc_ = &fmc;
    log_->push_back(name_ + " init " + std::to_string(kind));
    return 1;
  }
  void Update() override {
    const FlightPlan& p = fmc_->planSet.plans[1];
    const bool pagesDone = !(p.routeChange & kChangeThisFrame);
    const bool routeDone = !(p.mapChange4 & kMapChangeBit);
    log_->push_back(name_ + " update" + (pagesDone ? " after pages" : "") +
                    (routeDone ? " after route" : ""));
  }
  void PowerLossReset() override { log_->push_back(name_ + " power loss"); }
  void PhaseReset() override { log_->push_back(name_ + " phase reset"); }
  int Snap() override {
    log_->push_back(name_ + " snap");
    return 1;
  }

 private:
  std::string name_;
  Log* log_;
  CSFMFMC* fmc_ = nullptr;
};

class GuidanceFrameTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    FmcGuidanceObjects& g = fmc->guidanceObjects;
    g.sequencing = &sequencing;
    g.performance = &performance;
    g.predictions = &predictions;
    g.legCalc = &legCalc;
    g.lateral = &lateral;
    g.path = &path;
    g.vertical = &vertical;
    g.verticalSpeed = &verticalSpeed;
  }
  // Marks route 1 for the page manager and the route update of the next frame.
  void MarkRoute() {
    fmc->planSet.plans[1].routeChange |= kChangeThisFrame;
    fmc->planSet.plans[1].mapChange4 |= kMapChangeBit;
  }
  Log Initialised(int kind) {
    Log out;
    for (const char* n : {"legcalc", "path", "vspeed", "seq", "perf", "pred", "lnav", "vnav"})
      out.push_back(std::string(n) + " init " + std::to_string(kind));
    return out;
  }

  Log log;
  RecordingObject sequencing{"seq", &log}, performance{"perf", &log}, predictions{"pred", &log},
      legCalc{"legcalc", &log}, lateral{"lnav", &log}, path{"path", &log}, vertical{"vnav", &log},
      verticalSpeed{"vspeed", &log};
};

TEST_F(GuidanceFrameTest, ObjectsInitialiseAndStepInTheirOrder) {
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(log, Initialised(1));
  // Powering up: no steps until the FMC runs.
  log.clear();
  ASSERT_EQ(harness.RunFrames(static_cast<int>(kFmcPowerUpTime * 10) - 1), 1);
  EXPECT_EQ(log, Log{});
  ASSERT_EQ(harness.RunFrames(2), 1);
  ASSERT_TRUE(fmc->isRunning);

  log.clear();
  MarkRoute();
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(log, (Log{"perf update", "seq update after pages", "pred update after pages",
                      "lnav update after pages", "vnav update after pages"}));
  // The route update came last: the next frame's steps see its work.
  log.clear();
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(log.front(), "perf update after pages after route");

  // The terminate pass releases them.
  log.clear();
  ASSERT_EQ(harness.Terminate(), 1);
  EXPECT_EQ(log, Initialised(0));
}

// A power loss of more than a second resets lateral and vertical guidance
// once; a shorter one resets nothing.
TEST_F(GuidanceFrameTest, APowerLossResetsLateralAndVerticalGuidanceOnce) {
  const int32_t item = AddItem(kFmcFailureItemNames[0]);
  StartUp();
  log.clear();
  SetItem(item, 1);  // the FMC item also takes the power
  ASSERT_EQ(harness.RunFrames(5), 1);
  EXPECT_EQ(log, Log{});
  ASSERT_EQ(harness.RunFrames(20), 1);
  EXPECT_EQ(log, (Log{"lnav power loss", "vnav power loss"}));
  ASSERT_EQ(harness.RunFrames(50), 1);
  EXPECT_EQ(log.size(), 2u);
}

// The flight phase reaching 9 resets every object, then the whole FMC,
// once; again only after the re-arm time.
TEST_F(GuidanceFrameTest, TheEndOfAFlightResetsOnce) {
  StartUp();
  log.clear();
  fmc->flightPhase = kFmcPhaseFlightEnded;
  ASSERT_EQ(harness.RunFrames(1), 1);
  Log expected;
  for (const char* n : {"legcalc", "path", "vspeed", "seq", "perf", "pred", "lnav", "vnav"})
    expected.push_back(std::string(n) + " phase reset");
  for (const std::string& e : Initialised(1)) expected.push_back(e);
  ASSERT_GE(log.size(), expected.size());
  EXPECT_EQ(Log(log.begin(), log.begin() + static_cast<long>(expected.size())), expected);

  // Still phase 9, and phase 9 again within the re-arm time: no reset.
  auto resets = [&] { return std::count(log.begin(), log.end(), "vnav phase reset"); };
  ASSERT_EQ(harness.RunFrames(5), 1);
  fmc->flightPhase = 7;
  ASSERT_EQ(harness.RunFrames(1), 1);
  fmc->flightPhase = kFmcPhaseFlightEnded;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(resets(), 1);
  // After the re-arm time the next end of a flight resets again.
  fmc->flightPhase = 7;
  ASSERT_EQ(harness.RunFrames(110), 1);
  fmc->flightPhase = kFmcPhaseFlightEnded;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(resets(), 2);
}

// The objects' records lie in the FMC's record in the order of the record:
// sequencing and lateral guidance before the position solution, performance
// and predictions after the page manager, the rest after the plans.
TEST_F(GuidanceFrameTest, ObjectsSaveTheirRecordsInTheirTurn) {
  TempDir dir("guidancesnap");
  SNAPsetScratchFolder(dir.Str().c_str());
  StartUp();
  log.clear();
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(log, (Log{"seq snap", "lnav snap", "perf snap", "pred snap", "vnav snap", "path snap",
                      "vspeed snap", "legcalc snap"}));
  SNAPsetScratchFolder(nullptr);
}

}  // namespace
