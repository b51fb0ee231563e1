/*
 * Reads colour counts and table sizes from raw header bytes, writes the record's 40-byte header,
 * and unpacks one pixel of a deep picture. Both header readers pick the 12-byte or longer form by
 * the first 32-bit word; a null header counts as no colours.
 */
#include "windows/yrda/files/dib.h"

namespace {

uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

int32_t ByBitCount(uint16_t bitCount) {
  switch (bitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

}  // namespace

int32_t YRDAdibColorCount(const void* header) {
  if (!header) return 0;
  const auto* h = static_cast<const uint8_t*>(header);
  const uint32_t size = ReadU32(h);
  if (size == kYrdaCoreHeaderSize) return ByBitCount(ReadU16(h + 10));
  // Longer headers keep the bit count at offset 14 and the used colours at 32, which lie beyond a
  // 12-byte header, so that form must be settled first.
  const uint16_t bitCount = ReadU16(h + 14);
  const uint32_t used = ReadU32(h + 32);
  if (bitCount > 8) return 0;
  if (used != 0) return used > 256 ? 256 : static_cast<int32_t>(used);
  return ByBitCount(bitCount);
}

int32_t YRDAdibPaletteBytes(const void* header) {
  if (!header) return 0;
  const bool core = ReadU32(static_cast<const uint8_t*>(header)) == kYrdaCoreHeaderSize;
  return YRDAdibColorCount(header) * (core ? 3 : 4);
}

void YRDAdibWriteHeader(uint8_t* data, int32_t width, int32_t height, uint16_t bitCount, int32_t colours) {
  YRDA_DIBHEADER h{};
  h.size = kYrdaInfoHeaderSize;
  h.width = width;
  h.height = height;
  h.planes = 1;
  h.bitCount = bitCount;
  h.imageSize = static_cast<uint32_t>(YRDAdibRowBytes(width, bitCount) * height);
  h.coloursUsed = bitCount <= 8 ? static_cast<uint32_t>(colours) : 0;
  std::memcpy(data, &h, sizeof h);
}

YRDA_RGB YRDAdibDirectPixel(const YRDA_BITMAP& b, const uint8_t* row, int32_t column) {
  if (b.bitCount == 24) {
    const uint8_t* p = row + 3 * column;
    return {p[2], p[1], p[0]};
  }
  const uint16_t v = ReadU16(row + 2 * column);
  // Repeats the top three bits below the five: 16 gives 128 | 4 = 132, and 0 stays 0.
  const auto widen = [](int32_t c5) { return (c5 << 3) | (c5 >> 2); };
  return {widen((v >> 10) & 31), widen((v >> 5) & 31), widen(v & 31)};
}
