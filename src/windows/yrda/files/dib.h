#pragma once
// The picture held by a bitmap record: a 40-byte information header, the
// colour table (blue, green, red, reserved per entry) and the pixel rows,
// bottom row first, each row padded to four bytes. The loader writes every
// picture in this one form, so the readers below need no checks beyond the
// record's own numbers.
#include <cstdint>
#include <cstring>

#include "windows/yrda/draw/bitmap_records.h"

#pragma pack(push, 1)
struct YRDA_DIBHEADER {
  uint32_t size;   // 40
  int32_t width;   // px
  int32_t height;  // px; negative: top row first (files only)
  uint16_t planes;
  uint16_t bitCount;
  uint32_t compression;  // 0 uncompressed
  uint32_t imageSize;
  int32_t xPixelsPerMetre;
  int32_t yPixelsPerMetre;
  uint32_t coloursUsed;
  uint32_t coloursImportant;
};
#pragma pack(pop)
static_assert(sizeof(YRDA_DIBHEADER) == 40);

// The 12-byte header of the oldest form.
constexpr uint32_t kYrdaCoreHeaderSize = 12;
constexpr uint32_t kYrdaInfoHeaderSize = 40;

// Bytes of one pixel row.
inline int64_t YRDAdibRowBytes(int64_t width, int64_t bitCount) { return (width * bitCount + 31) / 32 * 4; }

// Colour-table entries of a header: the old 12-byte form by its bit count
// (2, 16, 256); the others the used-colours count when non-zero, else by the
// bit count; 0 above 8 bits.
int32_t YRDAdibColorCount(const void* header);
// Colour-table bytes: entries x 3 for the 12-byte form, x 4 otherwise.
int32_t YRDAdibPaletteBytes(const void* header);

// Total bytes of a picture in the record's form.
inline int64_t YRDAdibBytes(int64_t width, int64_t height, int64_t bitCount, int64_t colours) {
  return kYrdaInfoHeaderSize + colours * 4 + YRDAdibRowBytes(width, bitCount) * height;
}

// Start of the pixel rows of a record's picture.
inline const uint8_t* YRDAdibPixels(const YRDA_BITMAP& b) {
  return b.data + kYrdaInfoHeaderSize + static_cast<size_t>(b.bitCount <= 8 ? b.colourCount : 0) * 4;
}
inline uint8_t* YRDAdibPixels(YRDA_BITMAP& b) {
  return b.data + kYrdaInfoHeaderSize + static_cast<size_t>(b.bitCount <= 8 ? b.colourCount : 0) * 4;
}

// Writes the information header of a picture in the record's form.
void YRDAdibWriteHeader(uint8_t* data, int32_t width, int32_t height, uint16_t bitCount, int32_t colours);

// Channel values of one pixel, by picture row from the top and column, for
// pictures deeper than 8 bits (16 bits: five bits per channel, widened so
// that 31 reads 255).
struct YRDA_RGB {
  int32_t r, g, b;
};
YRDA_RGB YRDAdibDirectPixel(const YRDA_BITMAP& b, const uint8_t* row, int32_t column);
// Palette index of one pixel of a picture of up to 8 bits.
inline uint8_t YRDAdibIndex(const uint8_t* row, int32_t column, uint16_t bitCount) {
  switch (bitCount) {
    case 8:
      return row[column];
    case 4:
      return (column & 1) ? (row[column >> 1] & 0x0f) : (row[column >> 1] >> 4);
    default:
      return (row[column >> 3] >> (7 - (column & 7))) & 1;
  }
}
// Row y (from the top) of a record's picture.
inline const uint8_t* YRDAdibRow(const YRDA_BITMAP& b, int32_t y) {
  return YRDAdibPixels(b) + static_cast<size_t>(YRDAdibRowBytes(b.width, b.bitCount)) * (b.height - 1 - y);
}
