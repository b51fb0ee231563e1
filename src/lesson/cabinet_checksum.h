#pragma once
// The checksum a cabinet keeps in each data block's header: the block's
// stored (compressed) bytes, then its two 16-bit lengths, folded into one
// 32-bit word. 0 in the header means no checksum was written. Shared by the
// reader and the tool that writes the test cabinets.
#include <cstdint>
#include <string_view>

// Exclusive-or of the bytes taken as little-endian 32-bit words; the last one
// to three bytes form one word with the first of them in the highest place.
inline uint32_t CabinetChecksum(std::string_view bytes, uint32_t seed) {
  uint32_t sum = seed;
  size_t i = 0;
  auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[k])); };
  for (; i + 4 <= bytes.size(); i += 4) sum ^= at(i) | at(i + 1) << 8 | at(i + 2) << 16 | at(i + 3) << 24;
  uint32_t tail = 0;
  for (; i < bytes.size(); ++i) tail = tail << 8 | at(i);
  return sum ^ tail;
}

// The checksum of a block: its stored bytes, then the four bytes of its
// header that hold the stored and unpacked lengths.
inline uint32_t CabinetBlockChecksum(std::string_view lengths, std::string_view stored) {
  return CabinetChecksum(lengths, CabinetChecksum(stored, 0));
}
