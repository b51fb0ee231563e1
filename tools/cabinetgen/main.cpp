// Writes the corpus of the cabinet reader's fuzz target into the folder
// named on the command line (tests/fixtures/cabinet).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cabinet_writer.h"

namespace {

// Text that compresses, and bytes that do not, of a fixed pattern.
std::string Text(size_t n) {
  // Whole lines are added until there are at least n bytes, then the cut may leave the last line
  // partial.
  std::string s;
  for (size_t i = 0; s.size() < n; ++i) s += "segment " + std::to_string(i % 97) + " waits for the trigger\n";
  s.resize(n);
  return s;
}
std::string Noise(size_t n) {
  std::string s(n, '\0');
  // A xorshift generator: the start value must not be zero, which would stay zero. Being fixed, it
  // gives the same bytes on every run.
  uint32_t x = 2463534242u;
  for (char& c : s) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = static_cast<char>(x & 0xFF);
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cabinetgen <folder>\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::filesystem::create_directories(folder);
  struct Sample {
    const char* file;
    std::vector<CabinetEntry> entries;
    CabinetCompression compression;
  };
  // blocks.cab holds 110000 bytes: three full blocks and one of 11696. Its third block has the end
  // of the text and the start of the noise. empty.cab has a file record but no data block.
  const std::vector<Sample> samples = {
      {"stored.cab", {{"lesson.lpn", Text(300)}}, CabinetCompression::kStored},
      {"deflate.cab",
       {{"lesson.lpn", Text(2000)}, {"pic\\title.bmp", Noise(500)}},
       CabinetCompression::kDeflate},
      {"blocks.cab", {{"long.txt", Text(70000)}, {"noise.bin", Noise(40000)}}, CabinetCompression::kDeflate},
      {"empty.cab", {{"empty.txt", ""}}, CabinetCompression::kStored},
  };
  for (const Sample& s : samples) {
    const std::string bytes = CabinetWrite(s.entries, s.compression);
    std::ofstream out(folder / s.file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so this test after the write catches that
    // too.
    if (!out) {
      std::fprintf(stderr, "cabinetgen: cannot write %s\n", (folder / s.file).c_str());
      return 1;
    }
  }
  return 0;
}
