// Cost of a snapshot of the program's size: 60 participants holding 600 KB in
// all, moved field by field (about 19,000 transfers), saved, restored, and
// restored with the fallback copy.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "exec/snap_participant.h"
#include "snap/snap_file.h"
#include "snap/snap_transfer.h"

namespace fs = std::filesystem;

namespace {

// Registers bulk participants under a temporary folder and times saving and loading them through a
// snapshot file. Program sets up the scratch folder, the names and the participants, and undoes it
// all when a benchmark ends. In each pass every participant hands over its fields through Snap,
// which makes 321 transfers each and 19,260 in all.
constexpr int kParticipants = 60;
constexpr int kBytesEach = 10240;

class BulkParticipant : public CSnapParticipant {
 public:
  explicit BulkParticipant(const char* name) : CSnapParticipant(name) {
    for (int i = 0; i < 200; ++i) values[i] = i * 0.5;
    for (int i = 0; i < 100; ++i) counts[i] = i;
    std::memset(texts, 'x', sizeof texts);
    std::memset(block, 7, sizeof block);
  }
  // Passes the address of each field in a fixed order, so a restore writes into the same fields
  // that a save read. The order and sizes must stay the same between the two.
  int Snap() override {
    for (double& v : values) SNAPtransfer(&v, SNAP_DOUBLE, 8);
    for (int32_t& c : counts) SNAPtransfer(&c, SNAP_INT32, 4);
    for (auto& t : texts) SNAPtransfer(t, SNAP_BYTES, sizeof t);
    SNAPtransfer(block, SNAP_BYTES, sizeof block);
    return 1;
  }
  double values[200];
  int32_t counts[100];
  char texts[20][32];
  // Takes up what the other fields leave: 10240 - 1600 - 400 - 640 = 7600 bytes.
  uint8_t block[kBytesEach - 200 * 8 - 100 * 4 - 20 * 32];
};
// The reported throughput is computed from kBytesEach, so the fields must add up to exactly that.
static_assert(sizeof(BulkParticipant::values) + sizeof(BulkParticipant::counts) +
                  sizeof(BulkParticipant::texts) + sizeof(BulkParticipant::block) ==
              kBytesEach);

class Program {
 public:
  // The process id in the folder name keeps benchmarks running at the same time apart.
  Program() : folder(fs::temp_directory_path() / ("tarven_snap_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(folder);
    SNAPsetScratchFolder((folder / "scratch").c_str());
    // All names are stored before any participant takes a pointer to one, as a growing vector
    // would move the strings.
    for (int i = 0; i < kParticipants; ++i) names.push_back("CBULK@cBULK" + std::to_string(i));
    for (const auto& n : names) participants.push_back(std::make_unique<BulkParticipant>(n.c_str()));
  }
  ~Program() {
    // Participants go first, while their names and the scratch folder are still there.
    participants.clear();
    SNAPsetScratchFolder(nullptr);
    std::error_code ec;
    // The error code form does not throw on a failed removal, which matters in a destructor.
    fs::remove_all(folder, ec);
  }
  fs::path folder;
  std::vector<std::string> names;
  std::vector<std::unique_ptr<BulkParticipant>> participants;
};

void BM_SaveSnapshot(benchmark::State& state) {
  Program p;
  for (auto _ : state) benchmark::DoNotOptimize(SNAPsaveFile("bench.snp", p.folder.c_str()));
  state.SetBytesProcessed(state.iterations() * kParticipants * kBytesEach);
}
BENCHMARK(BM_SaveSnapshot)->Unit(benchmark::kMillisecond);

void BM_RestoreSnapshot(benchmark::State& state) {
  Program p;
  // Zero means success. The one file saved here is loaded by every iteration.
  if (SNAPsaveFile("bench.snp", p.folder.c_str()) != 0) state.SkipWithError("save failed");
  for (auto _ : state) benchmark::DoNotOptimize(SNAPloadFile("bench.snp", p.folder.c_str()));
  state.SetBytesProcessed(state.iterations() * kParticipants * kBytesEach);
}
BENCHMARK(BM_RestoreSnapshot)->Unit(benchmark::kMillisecond);

// What a restore request costs: the fallback copy, the restore, the clean-up.
void BM_RestoreWithFallback(benchmark::State& state) {
  Program p;
  if (SNAPsaveFile("bench.snp", p.folder.c_str()) != 0) state.SkipWithError("save failed");
  for (auto _ : state) benchmark::DoNotOptimize(SNAPloadWithFallback("bench.snp", p.folder.c_str()));
}
BENCHMARK(BM_RestoreWithFallback)->Unit(benchmark::kMillisecond);

}  // namespace
