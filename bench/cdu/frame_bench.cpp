// One frame of the CDU page engine: an unchanged page, and a change of every
// cell of the screen through 14 full-width data fields.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fms/cdu/smcdu.h"
#include "page_source.h"

namespace {

// Builds a one-page CDU in a temporary folder, loads it through SMcdu and removes the folder
// again. Each benchmark creates one outside its timed loop, so file work is not measured.
struct Loaded {
  std::filesystem::path folder;
  std::unique_ptr<SMcdu> cdu = std::make_unique<SMcdu>();

  Loaded() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/cdu-bench-XXXXXX";
    folder = mkdtemp(pattern);
    std::string source = "version 1.3\nrows 14\ncolumns 24\n";
    // Tags 100 to 113, one per row. Both variants that SetAll selects must be defined here.
    for (int r = 0; r < 14; ++r)
      source += "field " + std::to_string(100 + r) + " row " + std::to_string(r) +
                " column 0 width 24\n  variant 2 kind 3\n  variant 3 kind 3 small colour 2\n";
    PageSource page;
    PageListSource list;
    std::string error;
    ParsePage(source, page, error);
    ParsePageList("type 2\nrows 14\ncolumns 24\nstart A\npage 0 A\nmessage 10 1 \"DELETE\"\n", list, error);
    Write(folder / "A", WritePage(page));
    // The file name must match the page name in the list above.
    Write(folder / "list.gcl", WritePageList(list, {true}));
    cdu->SetDisplayFolder(folder.c_str());
    cdu->Load("list.gcl");
    cdu->SelectPage(0);
    cdu->blankCountdown = 0;
    // Fill and process once, so the unchanged-page benchmark starts with no changes waiting.
    SetAll(2);
    cdu->ProcessTagChanges();
  }
  ~Loaded() {
    cdu->Free();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  static void Write(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void SetAll(uint8_t variant) {
    static const char kRow[] = "ABCDEFGHIJKLMNOPQRSTUVWX";
    // The length 24 leaves out the terminator of kRow.
    for (int r = 0; r < 14; ++r) cdu->SetTag(100 + r, variant, kRow, 24);
  }
};

void BM_FrameUnchangedPage(benchmark::State& state) {
  Loaded l;
  for (auto _ : state) {
    l.cdu->ProcessTagChanges();
    benchmark::DoNotOptimize(l.cdu->block.streamLength);
  }
}
BENCHMARK(BM_FrameUnchangedPage);

void BM_FrameFullPageChange(benchmark::State& state) {
  Loaded l;
  // Matches the constructor's variant, so the first timed frame already flips to 3; starting from
  // 3 would make that frame an unchanged one.
  uint8_t variant = 2;
  for (auto _ : state) {
    variant = variant == 2 ? 3 : 2;  // every cell changes its attribute
    l.SetAll(variant);
    l.cdu->ProcessTagChanges();
    benchmark::DoNotOptimize(l.cdu->block.streamLength);
  }
}
BENCHMARK(BM_FrameFullPageChange);

}  // namespace
