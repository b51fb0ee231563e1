// A snapshot of the flying trainer, restored, flies the same flight again:
// at points of the sample flight the whole trainer is saved, flown on for a
// stretch with every published block recorded frame by frame, put back and
// flown the same stretch with the same inputs; every block must match the
// first run's, byte for byte. The save and the restore are the snapshot
// module's own calls, made between two frames.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "autoflight/csapfcc_output.h"
#include "autoflight/csaptmc_output.h"
#include "autoflight/csswc_output.h"
#include "deu/cseideu_output.h"
#include "display_checks.h"
#include "exec/module_data_table.h"
#include "exec/shell_settings.h"
#include "flight_deck.h"
#include "fms/csfmfmc.h"
#include "fms/fmc_output.h"
#include "instructor.h"
#include "io/cio_levers.h"
#include "io/cshwadf_pelnor_output.h"
#include "io/cshwcdu_output.h"
#include "io/cshwdu_output.h"
#include "io/cshwecp_output.h"
#include "io/cshwflp_output.h"
#include "io/cshwgear_output.h"
#include "io/cshwmcp_output.h"
#include "io/cshwnav_output.h"
#include "io/cshwsbk_output.h"
#include "io/cshwthr_output.h"
#include "io/cshwwrp_vusk_output.h"
#include "ios/cios_output.h"
#include "ndb/cndb_output.h"
#include "sim/csaero_output.h"
#include "sim/cseng_output.h"
#include "sim/csenv_output.h"
#include "sim/cslfi_output.h"
#include "sim/csnvadc_output.h"
#include "sim/csnvadf_output.h"
#include "sim/csnvdme_output.h"
#include "sim/csnvgps_output.h"
#include "sim/csnvlrra_output.h"
#include "sim/csnvmkr_output.h"
#include "sim/csnvpitot_output.h"
#include "sim/csnvvhf_output.h"
#include "sim/cswrd_output.h"
#include "snap/csnap_output.h"
#include "snap/snap_file.h"

namespace {

using flight::FlightDeck;

constexpr int kFramesPerSecond = 10;
// The stretch flown after each snapshot, frames.
constexpr int kReplayFrames = 600;
constexpr const char* kReplayFile = "replay.snp";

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
  void TearDown() override { FmcSetLocalTimeSource(nullptr); }

  // Saves the trainer, flies kReplayFrames recording every block, restores
  // (then tries the refused files, each of which must be refused), flies
  // them again; each block that differed, or empty when every frame matched.
  std::string Replay(const std::string& point, const std::vector<std::string>& refused = {}) {
    const std::string folder = UserPaths.snapshots;
    if (SNAPsaveFile(kReplayFile, folder.c_str()) != 0) return point + ": the snapshot was not saved";
    std::vector<std::vector<uint8_t>> first;
    for (int f = 0; f < kReplayFrames; ++f) {
      if (!deck.Frame()) return point + ": a frame failed";
      first.push_back(Picture());
    }
    if (SNAPloadWithFallback(kReplayFile, folder.c_str()) != 0)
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
  std::ifstream in(folder / kReplayFile, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u);
  std::ofstream(folder / "truncated.snp", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::ofstream(folder / "foreign.snp", std::ios::binary) << "YYYY" << bytes.substr(4);
  EXPECT_EQ(Replay("climb, refused snapshots", {"truncated.snp", "foreign.snp"}), "");
  ASSERT_FALSE(deck.Messages().empty());
  for (const std::string& m : deck.Messages()) EXPECT_EQ(m.rfind("Snapshot: ", 0), 0u) << m;
}

}  // namespace
