/*
 * Turns the bytes of a bitmap file into a picture record, and converts whole files between their
 * plain and enciphered forms. YRDAbmpDecode tells the forms apart by the first two bytes,
 * deciphers in the caller's buffer when needed, has ReadLayout check the picture and work out its
 * offsets, then copies colour table and rows into a new block. The record is written after the
 * last check and the allocation, so a failure leaves it as it was.
 */
#include "windows/yrda/files/bmp_decode.h"

#include <cstdint>
#include <cstring>

#include "windows/yrda/core/limits.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/files/dib.h"

namespace {

// Data offsets count from the end of this header, so data offset 2 is file offset 16, the start of
// the file's third 8-byte block.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kDelta = 0x9E3779B9u;

uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }
void WriteU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

bool IsPlain(const uint8_t* bytes) { return bytes[0] == 'B' && bytes[1] == 'M'; }

}  // namespace

bool YRDAbmpIsText(const uint8_t* bytes, size_t size) {
  if (!bytes || size == 0) return false;
  const size_t n = size < kYrdaBmpTextProbe ? size : kYrdaBmpTextProbe;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = bytes[i];
    if (!(b == '\t' || b == '\n' || b == '\r' || (b >= 0x20 && b < 0x7f))) return false;
  }
  return true;
}

namespace {

// Data blocks from data offset 2 that end before the end of the data; the
// block that would end at or past it stays as it is.
template <typename Cipher>
void DataBlocks(uint8_t* data, int64_t dataSize, Cipher cipher) {
  // With 20 data bytes the blocks at 2 and 10 are handled and the last 2 bytes stay; with 18 the
  // block at 10 would end exactly at the end and is left alone.
  for (int64_t d = 2; d + 8 < dataSize; d += 8) cipher(data + d);
}

struct Layout {
  int32_t width, height;  // height positive
  bool topDown;
  uint16_t bitCount;
  int32_t colours;      // entries of the record's table (0 above 8 bits)
  int64_t tableOffset;  // in the data
  int64_t pixelOffset;  // in the data
  int64_t rowBytes;
};

YrdaBmpResult ReadLayout(const uint8_t* data, int64_t dataSize, int64_t fileOffBits, Layout* out) {
  if (dataSize < static_cast<int64_t>(kYrdaInfoHeaderSize)) return YrdaBmpResult::kInvalid;
  YRDA_DIBHEADER h;
  std::memcpy(&h, data, sizeof h);
  // The 40-byte form and its longer successors; the first 40 bytes mean the same.
  if (h.size < kYrdaInfoHeaderSize || h.size > 1024 || h.size > dataSize) return YrdaBmpResult::kInvalid;
  // Tested ahead of the general depth check, which would otherwise report it as kInvalid.
  if (h.bitCount == 32) return YrdaBmpResult::kDepth32;
  if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 16 && h.bitCount != 24)
    return YrdaBmpResult::kInvalid;
  if (h.compression != 0) return YrdaBmpResult::kInvalid;
  // Both sizes fit the record's 16-bit fields, the height can be negated without overflow, and the
  // 64-bit products below cannot wrap.
  if (h.width <= 0 || h.width > 0xffff || h.height == 0 || h.height < -0xffff || h.height > 0xffff)
    return YrdaBmpResult::kInvalid;
  const int64_t maxColours = h.bitCount <= 8 ? (int64_t{1} << h.bitCount) : 256;
  if (h.coloursUsed > maxColours) return YrdaBmpResult::kInvalid;
  out->width = h.width;
  out->topDown = h.height < 0;
  out->height = out->topDown ? -h.height : h.height;
  out->bitCount = h.bitCount;
  out->colours = h.bitCount <= 8 ? (h.coloursUsed ? static_cast<int32_t>(h.coloursUsed)
                                                  : static_cast<int32_t>(maxColours))
                                 : 0;
  out->tableOffset = h.size;
  // Deeper pictures may carry an optional table of coloursUsed entries.
  const int64_t tableEntries = h.bitCount <= 8 ? out->colours : h.coloursUsed;
  // For 8 bits with coloursUsed 0 and a 40-byte header this is 40 + 256 * 4 = 1064.
  const int64_t tableEnd = h.size + tableEntries * 4;
  out->rowBytes = YRDAdibRowBytes(out->width, out->bitCount);
  const int64_t pixelBytes = out->rowBytes * out->height;
  // A plain file says where its pixels start; an enciphered one keeps them
  // right after its colour table.
  out->pixelOffset =
      (fileOffBits >= tableEnd && fileOffBits + pixelBytes <= dataSize) ? fileOffBits : tableEnd;
  // The fallback offset has not been held against the data size yet, so the end of the pixels is
  // tested here for both cases.
  if (tableEnd > dataSize || out->pixelOffset + pixelBytes > dataSize) return YrdaBmpResult::kInvalid;
  return YrdaBmpResult::kOk;
}

}  // namespace

// Undoes YRDAbmpEncipherBlock by running its rounds backwards: sum starts at its final value, v1
// is restored before v0, and sum is lowered after both. Another order breaks the round trip.
void YRDAbmpDecipherBlock(uint8_t* block, const uint32_t key[4]) {
  uint32_t v0 = ReadU32(block), v1 = ReadU32(block + 4);
  uint32_t sum = kDelta * 32;
  for (int i = 0; i < 32; ++i) {
    v1 -= ((v0 << 4) + key[2]) ^ (v0 + sum) ^ ((v0 >> 5) + key[3]);
    v0 -= ((v1 << 4) + key[0]) ^ (v1 + sum) ^ ((v1 >> 5) + key[1]);
    sum -= kDelta;
  }
  WriteU32(block, v0);
  WriteU32(block + 4, v1);
}

void YRDAbmpEncipherBlock(uint8_t* block, const uint32_t key[4]) {
  uint32_t v0 = ReadU32(block), v1 = ReadU32(block + 4);
  uint32_t sum = 0;
  for (int i = 0; i < 32; ++i) {
    sum += kDelta;
    v0 += ((v1 << 4) + key[0]) ^ (v1 + sum) ^ ((v1 >> 5) + key[1]);
    v1 += ((v0 << 4) + key[2]) ^ (v0 + sum) ^ ((v0 >> 5) + key[3]);
  }
  WriteU32(block, v0);
  WriteU32(block + 4, v1);
}

// Layout of an enciphered file: the 8-byte block at offset 0 holds the file
// type and size; the block at 8 is the raw header bytes 8-13 with the first
// two data bytes, of which only those two are kept; then the data blocks.
int32_t YRDAbmpDecipherFile(uint8_t* bytes, size_t size, const uint32_t key[4]) {
  if (size < kFileHeaderSize + 2) return 0;
  // Goes first, since the stated size in bytes 2-5 is readable only afterwards. A return of 0
  // below leaves this block deciphered.
  YRDAbmpDecipherBlock(bytes, key);
  const int64_t dataSize = int64_t{ReadU32(bytes + 2)} - static_cast<int64_t>(kFileHeaderSize);
  if (dataSize < 2 || dataSize > static_cast<int64_t>(size - kFileHeaderSize)) return 0;
  // Worked on as a copy so that header bytes 8-13 keep their stored values; positions 6 and 7 of
  // the block are file offsets 14 and 15.
  uint8_t second[8];
  std::memcpy(second, bytes + 8, 8);
  YRDAbmpDecipherBlock(second, key);
  uint8_t* data = bytes + kFileHeaderSize;
  data[0] = second[6];
  data[1] = second[7];
  DataBlocks(data, dataSize, [key](uint8_t* b) { YRDAbmpDecipherBlock(b, key); });
  return 1;
}

int32_t YRDAbmpEncipherFile(uint8_t* bytes, size_t size, const uint32_t key[4]) {
  if (size < kFileHeaderSize + 2) return 0;
  // Read before the block at offset 0 is enciphered, which would hide the size.
  const int64_t dataSize = int64_t{ReadU32(bytes + 2)} - static_cast<int64_t>(kFileHeaderSize);
  if (dataSize < 2 || dataSize > static_cast<int64_t>(size - kFileHeaderSize)) return 0;
  DataBlocks(bytes + kFileHeaderSize, dataSize, [key](uint8_t* b) { YRDAbmpEncipherBlock(b, key); });
  YRDAbmpEncipherBlock(bytes + 8, key);
  YRDAbmpEncipherBlock(bytes, key);
  return 1;
}

YrdaBmpResult YRDAbmpDecode(uint8_t* bytes, size_t size, const uint32_t* key, YRDA_BITMAP* record) {
  if (!bytes || !record || size < kFileHeaderSize) return YrdaBmpResult::kHeaderShort;
  if (size > static_cast<size_t>(kYrdaBitmapFileMax)) return YrdaBmpResult::kTooLarge;
  const bool enciphered = !IsPlain(bytes);
  // Text is no enciphered file: enciphered bytes are as good as random.
  if (enciphered && YRDAbmpIsText(bytes, size)) return YrdaBmpResult::kInvalid;
  if (enciphered) {
    if (!key) return YrdaBmpResult::kNoKey;
    // A trial on a copy: with the wrong key the caller's bytes stay unchanged.
    uint8_t first[8];
    std::memcpy(first, bytes, 8);
    YRDAbmpDecipherBlock(first, key);
    // Another key gives anything but the file type.
    if (!IsPlain(first)) return YrdaBmpResult::kInvalid;
    const int64_t stated = int64_t{ReadU32(first + 2)} - static_cast<int64_t>(kFileHeaderSize);
    if (stated > static_cast<int64_t>(size - kFileHeaderSize)) return YrdaBmpResult::kShort;
    if (!YRDAbmpDecipherFile(bytes, size, key)) return YrdaBmpResult::kInvalid;
  }
  // From here both forms read alike. A stated size below 14 makes this negative, and ReadLayout
  // refuses it.
  const int64_t dataSize = int64_t{ReadU32(bytes + 2)} - static_cast<int64_t>(kFileHeaderSize);
  if (dataSize > static_cast<int64_t>(size - kFileHeaderSize)) return YrdaBmpResult::kShort;
  const uint8_t* data = bytes + kFileHeaderSize;
  // Bytes 10-13 are still enciphered after YRDAbmpDecipherFile, so -1 is passed, which lies below
  // the table end and selects the offset right after the table.
  const int64_t offBits =
      enciphered ? -1 : int64_t{ReadU32(bytes + 10)} - static_cast<int64_t>(kFileHeaderSize);
  Layout l;
  const YrdaBmpResult r = ReadLayout(data, dataSize, offBits, &l);
  if (r != YrdaBmpResult::kOk) return r;

  // No more than dataSize, since the file's own header is at least 40 bytes and its table at least
  // as long; kYrdaBitmapFileMax therefore bounds it before the cast.
  const int64_t total = YRDAdibBytes(l.width, l.height, l.bitCount, l.colours);
  auto* dib = static_cast<uint8_t*>(YRDAalloc(-static_cast<int32_t>(total)));
  if (!dib) return YrdaBmpResult::kNoMemory;
  YRDAdibWriteHeader(dib, l.width, l.height, l.bitCount, l.colours);
  std::memcpy(dib + kYrdaInfoHeaderSize, data + l.tableOffset, static_cast<size_t>(l.colours) * 4);
  uint8_t* pixels = dib + kYrdaInfoHeaderSize + static_cast<size_t>(l.colours) * 4;
  // In a top-down file of 3 rows, output row 0 takes file row 2 and output row 2 takes file row 0.
  for (int32_t y = 0; y < l.height; ++y) {
    // Rows are kept bottom first.
    const int32_t from = l.topDown ? l.height - 1 - y : y;
    std::memcpy(pixels + l.rowBytes * y, data + l.pixelOffset + l.rowBytes * from,
                static_cast<size_t>(l.rowBytes));
  }

  record->data = dib;
  record->width = static_cast<uint16_t>(l.width);
  record->height = static_cast<uint16_t>(l.height);
  record->bitCount = l.bitCount;
  record->colourCount = l.colours;
  // Counts whole groups of 8 pixels without padding to four bytes, so it can differ from the
  // stored size: 10 pixels at 8 bits count 16 bytes a row here, while a stored row takes 12.
  const int64_t nominal = (int64_t{l.width} + 7) / 8 * l.bitCount * l.height;
  record->size = static_cast<int32_t>(nominal > INT32_MAX ? INT32_MAX : nominal);
  record->fromPalette = 0;
  std::memset(record->palette, 0, sizeof record->palette);
  for (int32_t i = 0; i < l.colours; ++i) {
    const uint8_t* quad = dib + kYrdaInfoHeaderSize + 4 * i;
    record->palette[i][0] = quad[2];
    record->palette[i][1] = quad[1];
    record->palette[i][2] = quad[0];
  }
  return YrdaBmpResult::kOk;
}
