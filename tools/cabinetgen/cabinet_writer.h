#pragma once
// Writes cabinet archives: the corpus of the cabinet reader's fuzz target and
// the cabinets of its tests. Every file goes into one folder, stored or
// deflate-compressed in blocks of 32 KiB.
#include <cstdint>
#include <string>
#include <vector>

struct CabinetEntry {
  std::string name;  // as stored: steps separated by backslashes
  std::string bytes;
  uint16_t attributes = 0;
};

enum class CabinetCompression : uint16_t { kStored = 0, kDeflate = 1 };

// Each data block carries its checksum unless checksums is false (0: none).
std::string CabinetWrite(const std::vector<CabinetEntry>& entries, CabinetCompression compression,
                         bool checksums = true);

// Offsets into what CabinetWrite makes, for tests that damage it.
constexpr size_t kCabinetHeaderBytes = 36;
constexpr size_t kCabinetFolderBytes = 8;
constexpr size_t kCabinetFileBytes = 16;
constexpr size_t kCabinetBlockBytes = 8;
