// The sample flight LSXA - LSXB flown by the whole trainer on its bundled
// data, frame by frame faster than real time: a pilot keys the preflight on
// the CDU, waits for the inertial units and sets the mode control panel.
// Each test flies from the start to its stage and checks what the published
// blocks and the on-screen CDU show along the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoflight/csapfcc_output.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "fms/fmc_output.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "sim/csenv_output.h"
#include "sim/csnviru.h"
#include "sim/csnviru_output.h"

namespace {

using flight::FlightDeck;

constexpr int kFramesPerMinute = 600;

// A trainer started on the build tree, its CDU taking keys.
class SampleFlight : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(deck.Start()) << deck.Error();
    ASSERT_TRUE(deck.AwaitCdu()) << deck.CduScreen();
  }
  static const FmcOutputBlock& Fmc() { return *ModuleData<kSlotCSFMFMC>(); }
  static const CSENVOutput& Env() { return *ModuleData<kSlotCSENV>(); }
  static const CSNVIRUOutput& Iru(int u) {
    return *(u == 0 ? ModuleData<kSlotCSNVIRU1>() : ModuleData<kSlotCSNVIRU2>());
  }
  // NM between the FMC's present position and the aircraft's.
  static double FmcPositionError() {
    return AVMgcDistance(Fmc().fmcLatD, Fmc().fmcLonD, Env().latitude, Env().longitude);
  }
  // Flies until both inertial units navigate; a line for every minute on the
  // way: whether the FMC had a position and how far it was from the
  // aircraft's.
  struct Minute {
    double seconds;
    bool position;
    double error;
  };
  std::vector<Minute> AwaitAlignment() {
    std::vector<Minute> minutes;
    const auto aligned = [] {
      return Iru(0).alignState == CSNVIRU::kNavigating && Iru(1).alignState == CSNVIRU::kNavigating;
    };
    while (!aligned() && deck.Seconds() < flight::kAlignLimitSeconds) {
      if (!deck.Frames(kFramesPerMinute)) break;
      const bool has = Fmc().fmcLat != -999.0f;
      minutes.push_back({deck.Seconds(), has, has ? FmcPositionError() : 0.0});
    }
    return minutes;
  }

  FlightDeck deck{TARVEN_BUILD_ROOT};
};

// One flight from the ramp as far as the trainer flies, stage by stage: the
// program's modules live once per process, so the stages share one run.
TEST_F(SampleFlight, FromTheRampAsFarAsTheTrainerFlies) {
  // Preflight: each step's keys and a row the on-screen CDU then shows.
  for (const flight::PreflightStep& s : flight::SamplePreflight()) {
    ASSERT_TRUE(deck.Keys(s.keys)) << deck.Error();
    SCOPED_TRACE(std::string(s.keys) + "\n" + deck.CduScreen());
    EXPECT_EQ(deck.CduRow(s.row).substr(0, std::string(s.shows).size()), s.shows);
  }
  EXPECT_FALSE(deck.ExecLit());
  // The active route as the FMC publishes it.
  EXPECT_STREQ(Fmc().depRunwayName, "RW32");
  EXPECT_STREQ(Fmc().arrRunwayName, "RW34");
  EXPECT_STREQ(Fmc().arrAirportIdent, "LSXB");
  const int32_t v2 = Fmc().v2Entry;  // the block is packed
  EXPECT_EQ(v2, 150);
  // The aircraft stands on that runway's threshold, lined up: the runway's
  // magnetic course with the airport's variation.
  const float runway[3] = {Fmc().refRunwayLat, Fmc().refRunwayLon, Fmc().refRunwayValue2};
  EXPECT_LT(AVMgcDistance(runway[0], runway[1], Env().latitude, Env().longitude), 0.01);
  const NdbAirport* lsxa = NDBfindAirport("LSXA", nullptr);
  ASSERT_NE(lsxa, nullptr);
  EXPECT_NEAR(Env().trueHeading, runway[2] + lsxa->magVar, 0.1);

  // Alignment: while the units align the FMC has no position, never one far
  // from the aircraft.
  const std::vector<Minute> minutes = AwaitAlignment();
  ASSERT_FALSE(minutes.empty());
  for (const Minute& m : minutes) {
    SCOPED_TRACE(m.seconds);
    if (m.position) {
      EXPECT_LT(m.error, 0.1);
    }
  }
  EXPECT_FALSE(minutes.front().position);
  const int16_t states[2] = {Iru(0).alignState, Iru(1).alignState};  // the blocks are packed
  ASSERT_EQ(states[0], CSNVIRU::kNavigating) << "not aligned after " << deck.Seconds() << " s";
  ASSERT_EQ(states[1], CSNVIRU::kNavigating);
  // Navigating: the FMC's position is the aircraft's, and the position page
  // shows it as the last position.
  ASSERT_TRUE(deck.Frames(20));
  EXPECT_LT(FmcPositionError(), 0.1);
  ASSERT_TRUE(deck.Keys("INIT-REF 6L 2L"));
  EXPECT_EQ(deck.CduRow(2), "      N47'27.2 E008'33.8") << deck.CduScreen();
  // The legs of the active route in their order.
  ASSERT_TRUE(deck.Keys("LEGS"));
  const std::vector<std::pair<int, std::string>> legs = {
      {2, "DA32"}, {4, "XMD"}, {6, "ARVOS"}, {8, "TABIR"}, {10, "RISAN"}};
  for (const auto& [row, fix] : legs)
    EXPECT_EQ(deck.CduRow(row).substr(0, fix.size()), fix) << deck.CduScreen();

  // Before take-off: the mode control panel as the pilot sets it.
  const CSAPFCCOutput& fcc = *ModuleData<kSlotCSAPFCC1>();
  EXPECT_EQ(fcc.fdOn, 0);
  flight::SetUpForTakeoff(deck);
  ASSERT_TRUE(deck.Frames(10));
  // The flight directors are on and TO/GA engaged the take-off pitch mode.
  EXPECT_EQ(fcc.fdOn, 1);
  const int16_t pitch = fcc.pitchMode;  // the block is packed
  EXPECT_EQ(pitch, kPitchTakeoff);

  // No box was raised on the way.
  EXPECT_TRUE(deck.Messages().empty()) << deck.Messages().front();
}

}  // namespace
