// A snapshot of the flying trainer, restored, flies the same flight again:
// at points of the sample flight the whole trainer is saved, flown on for a
// stretch with every published block recorded frame by frame, put back and
// flown the same stretch with the same inputs; every block must match the
// first run's, byte for byte. The sample pilot flies the stretch both times
// from the same state, so that its inputs are the same. The save and the
// restore are the snapshot module's own calls, made between two frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/autoflight/csswc_output.h"
#include "blocks/deu/cseideu_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwadf_pelnor_output.h"
#include "blocks/io/cshwcdu_output.h"
#include "blocks/io/cshwdu_output.h"
#include "blocks/io/cshwecp_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwnav_output.h"
#include "blocks/io/cshwsbk_output.h"
#include "blocks/io/cshwthr_output.h"
#include "blocks/io/cshwwrp_vusk_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/ndb/cndb_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/cslfi_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnvadf_output.h"
#include "blocks/sim/csnvdme_output.h"
#include "blocks/sim/csnvgps_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "blocks/sim/csnvmkr_output.h"
#include "blocks/sim/csnvpitot_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "blocks/sim/cswrd_output.h"
#include "blocks/snap/csnap_output.h"
#include "build_paths.h"
#include "display_checks.h"
#include "exec/module_data_table.h"
#include "exec/shell_settings.h"
#include "flight_deck.h"
#include "fms/csfmfmc.h"
#include "instructor.h"
#include "io/cio_levers.h"
#include "mcp_settings.h"
#include "published_blocks.h"
#include "sample_pilot.h"
#include "snap/snap_file.h"

namespace {

using flight::FlightDeck;

constexpr int kFramesPerSecond = 10;
// The stretch flown after each snapshot, frames.
constexpr int kReplayFrames = 600;
// The snapshot flown again, one per test process: the tests run side by side
// and share the snapshot folder.
const std::string& ReplayFile() {
  static const std::string name = "replay-" + std::to_string(::getpid()) + ".snp";
  return name;
}

// The published block of each slot as bytes; an empty span for an empty slot.
template <size_t S>
std::pair<const uint8_t*, size_t> SlotBytes() {
  if constexpr (requires { sizeof(typename ModuleSlot<static_cast<ModuleDataSlot>(S)>::Output); }) {
    using Block = ModuleOutput<static_cast<ModuleDataSlot>(S)>;
    return {static_cast<const uint8_t*>(ModuleDataTable[S]), ModuleDataTable[S] ? sizeof(Block) : 0};
  } else {
    return {nullptr, 0};
  }
}
template <size_t... S>
std::vector<std::pair<const uint8_t*, size_t>> AllSlots(std::index_sequence<S...>) {
  return {SlotBytes<S>()...};
}
const std::vector<std::pair<const uint8_t*, size_t>>& Blocks() {
  static const auto blocks = AllSlots(std::make_index_sequence<kModuleDataSlots>());
  return blocks;
}

// Every published block after one frame, one after the other.
std::vector<uint8_t> Picture() {
  std::vector<uint8_t> bytes;
  for (const auto& [p, size] : Blocks())
    if (p) bytes.insert(bytes.end(), p, p + size);
  return bytes;
}

class SnapshotReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    FmcSetLocalTimeSource(&flight::NoonClock);
    ASSERT_EQ(flight::StartAligned(deck), "");
  }
  void TearDown() override {
    FmcSetLocalTimeSource(nullptr);
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(UserPaths.snapshots) / ReplayFile(), ec);
  }

  // Saves the trainer, flies kReplayFrames recording every block, restores
  // (then tries the refused files, each of which must be refused), flies
  // them again; each block that differed, or empty when every frame matched.
  // A pilot, when given, flies both stretches from its state at the save.
  std::string Replay(const std::string& point, const std::vector<std::string>& refused = {},
                     flight::SamplePilot* pilot = nullptr) {
    const std::string folder = UserPaths.snapshots;
    if (SNAPsaveFile(ReplayFile().c_str(), folder.c_str()) != 0)
      return point + ": the snapshot was not saved";
    std::optional<flight::SamplePilot> again;
    if (pilot) again.emplace(*pilot);
    std::vector<std::vector<uint8_t>> first;
    for (int f = 0; f < kReplayFrames; ++f) {
      if (!deck.Frame()) return point + ": a frame failed";
      if (pilot && (f + 1) % kFramesPerSecond == 0) pilot->Step();
      first.push_back(Picture());
    }
    if (SNAPloadWithFallback(ReplayFile().c_str(), folder.c_str()) != 0)
      return point + ": the snapshot was not restored";
    // Refused snapshots after it must leave every module as the restore
    // left it, what no record holds included.
    for (const std::string& name : refused)
      if (SNAPloadWithFallback(name.c_str(), folder.c_str()) == 0)
        return point + ": " + name + " was restored";
    // Each block that differs: the first frame it does, and there the first
    // few runs of differing bytes (offsets in the block).
    std::vector<std::string> differs(Blocks().size());
    for (int f = 0; f < kReplayFrames; ++f) {
      if (!deck.Frame()) return point + ": a frame failed";
      if (again && (f + 1) % kFramesPerSecond == 0) again->Step();
      const std::vector<uint8_t> now = Picture();
      size_t start = 0;
      for (size_t s = 0; s < Blocks().size(); ++s) {
        const size_t size = Blocks()[s].second;
        const uint8_t* a = now.data() + start;
        const uint8_t* b = first[f].data() + start;
        start += size;
        if (!differs[s].empty() || std::memcmp(a, b, size) == 0) continue;
        differs[s] = "frame " + std::to_string(f + 1) + ", bytes";
        int runs = 0;
        for (size_t k = 0; k < size && runs < 8; ++k) {
          if (a[k] == b[k]) continue;
          size_t end = k;
          while (end + 1 < size && a[end + 1] != b[end + 1]) ++end;
          differs[s] += " " + std::to_string(k) + (end > k ? "-" + std::to_string(end) : "");
          ++runs;
          k = end;
        }
      }
    }
    std::string diff;
    for (size_t s = 0; s < differs.size(); ++s)
      if (!differs[s].empty()) diff += "\n  slot " + std::to_string(s) + " from " + differs[s];
    if (!diff.empty()) return point + ": the blocks differ" + diff;
    return {};
  }

  FlightDeck deck{TARVEN_BUILD_ROOT};
};

const CSAEROOutput& Aero() { return *ModuleData<kSlotCSAERO>(); }
const CSENVOutput& Env() { return *ModuleData<kSlotCSENV>(); }

// The climb on the autopilot after the take-off: the snapshot flies the
// next minute again as it first flew, the 250 kt limit below 10,000 ft
// with it; a damaged snapshot and one of another format tried after the
// restore are refused and change nothing.
TEST_F(SnapshotReplay, TheClimbFliesTheSameAfterARestore) {
  ASSERT_EQ(flight::StartEnginesAndReleaseBrakes(deck), "");
  flight::SetUpForTakeoff(deck);
  deck.Thrust(flight::kTakeoffLeverPercent);
  ASSERT_TRUE(deck.FramesUntil([] { return Env().onGround == 0 && Env().heightAboveGround > 400.0; },
                               120 * kFramesPerSecond));
  deck.PressCommand(0);
  deck.Gear(kGearLeverUp);
  ASSERT_TRUE(deck.Frames(60 * kFramesPerSecond));
  EXPECT_EQ(Replay("climb"), "");
  EXPECT_TRUE(deck.Messages().empty()) << deck.Messages().front();

  // The snapshot just flown, cut short, and with another format's text.
  const std::filesystem::path folder = UserPaths.snapshots;
  std::ifstream in(folder / ReplayFile(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u);
  std::ofstream(folder / "truncated.snp", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::ofstream(folder / "foreign.snp", std::ios::binary) << "YYYY" << bytes.substr(4);
  EXPECT_EQ(Replay("climb, refused snapshots", {"truncated.snp", "foreign.snp"}), "");
  ASSERT_FALSE(deck.Messages().empty());
  for (const std::string& m : deck.Messages()) EXPECT_EQ(m.rfind("Snapshot: ", 0), 0u) << m;
}

// The take-off roll: thrust set, the aircraft accelerating on the runway
// with the autothrottle and VNAV armed; the minute after it, the lift-off
// included, flies again as it first flew.
TEST_F(SnapshotReplay, TheTakeoffRollFliesTheSameAfterARestore) {
  ASSERT_EQ(flight::StartEnginesAndReleaseBrakes(deck), "");
  flight::SetUpForTakeoff(deck);
  deck.Thrust(flight::kTakeoffLeverPercent);
  ASSERT_TRUE(deck.FramesUntil([] { return Aero().calibratedAirspeed > 60.0; }, 60 * kFramesPerSecond));
  ASSERT_NE(Env().onGround, 0);
  EXPECT_EQ(Replay("take-off roll"), "");
  EXPECT_TRUE(deck.Messages().empty()) << deck.Messages().front();
}

// The sample flight flown by its pilot at FL120: the cruise, the descent on
// the VNAV path and the final approach on the glideslope each replay with
// the pilot's own actions in the minute after the snapshot.
TEST_F(SnapshotReplay, TheCruiseTheDescentAndTheApproachFlyTheSameAfterARestore) {
  using flight::FlightPhase;
  flight::SamplePilot pilot{deck, flight::kWholeFlightCruise};
  ASSERT_EQ(flight::SetUpWholeFlight(deck), "");
  // Seconds of the pilot's flight until done() holds; false when it does not
  // within the limit.
  const auto flyUntil = [&](const std::function<bool()>& done, int seconds) {
    for (int s = 0; s < seconds; ++s) {
      if (done()) return true;
      if (!deck.Frames(kFramesPerSecond)) return false;
      pilot.Step();
    }
    return done();
  };
  const auto pitchMode = [] { return int{flight::MasterFcc().pitchMode}; };
  ASSERT_TRUE(flyUntil([&] { return pilot.Phase() == FlightPhase::kCruise; }, 30 * 60));
  const double levelled = deck.Seconds();
  ASSERT_TRUE(flyUntil([&] { return deck.Seconds() >= levelled + 30; }, 31));
  EXPECT_EQ(Replay("cruise", {}, &pilot), "");
  ASSERT_TRUE(flyUntil([&] { return pitchMode() == kPitchVnavPath; }, 30 * 60));
  EXPECT_EQ(Replay("descent on the path", {}, &pilot), "");
  ASSERT_TRUE(flyUntil([&] { return pitchMode() == kPitchGlideslope; }, 30 * 60));
  EXPECT_EQ(Replay("final approach", {}, &pilot), "");
  EXPECT_TRUE(deck.Messages().empty()) << deck.Messages().front();
}

}  // namespace
