#pragma once
// Bitmap files made in tests: any depth, palette and pixels, plain or
// enciphered with a test key.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "windows/yrda/files/bmp_decode.h"

// The key tests encipher with; never the key of any real data.
inline const uint32_t kTestKey[4] = {0x01234567u, 0x89abcdefu, 0xfedcba98u, 0x76543210u};

struct BmpSpec {
  int32_t width = 4;
  int32_t height = 3;  // negative: rows top first
  uint16_t bitCount = 8;
  std::vector<uint32_t> palette;  // 0xRRGGBB entries, written as the colour table
  uint32_t coloursUsed =
      0;  // the header field; 0 = the palette's size when shorter than the bit count allows
  // Pixel value at (x, y from the top): a palette index, or 0xRRGGBB above 8 bits.
  std::function<uint32_t(int32_t x, int32_t y)> pixel = [](int32_t x, int32_t y) { return uint32_t(x + y); };
  uint32_t headerSize = 40;
  uint32_t compression = 0;
};

inline void PutU16(std::string& s, size_t at, uint32_t v) {
  s[at] = static_cast<char>(v);
  s[at + 1] = static_cast<char>(v >> 8);
}
inline void PutU32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

inline std::string MakeBmp(const BmpSpec& spec) {
  const int32_t rows = spec.height < 0 ? -spec.height : spec.height;
  const size_t rowBytes = (static_cast<size_t>(spec.width) * spec.bitCount + 31) / 32 * 4;
  const size_t table = spec.palette.size() * 4;
  const size_t offBits = 14 + spec.headerSize + table;
  std::string s(offBits + rowBytes * rows, '\0');
  s[0] = 'B';
  s[1] = 'M';
  PutU32(s, 2, static_cast<uint32_t>(s.size()));
  PutU32(s, 10, static_cast<uint32_t>(offBits));
  PutU32(s, 14, spec.headerSize);
  PutU32(s, 18, static_cast<uint32_t>(spec.width));
  PutU32(s, 22, static_cast<uint32_t>(spec.height));
  PutU16(s, 26, 1);
  PutU16(s, 28, spec.bitCount);
  PutU32(s, 30, spec.compression);
  // A shorter table says how long it is, as writers of such files do.
  uint32_t used = spec.coloursUsed;
  if (used == 0 && spec.bitCount <= 8 && spec.palette.size() < (size_t{1} << spec.bitCount))
    used = static_cast<uint32_t>(spec.palette.size());
  PutU32(s, 46, used);
  for (size_t i = 0; i < spec.palette.size(); ++i) {
    const uint32_t c = spec.palette[i];
    s[14 + spec.headerSize + 4 * i] = static_cast<char>(c);            // blue
    s[14 + spec.headerSize + 4 * i + 1] = static_cast<char>(c >> 8);   // green
    s[14 + spec.headerSize + 4 * i + 2] = static_cast<char>(c >> 16);  // red
  }
  for (int32_t y = 0; y < rows; ++y) {
    const int32_t fileRow = spec.height < 0 ? y : rows - 1 - y;
    const size_t row = offBits + rowBytes * fileRow;
    for (int32_t x = 0; x < spec.width; ++x) {
      const uint32_t v = spec.pixel(x, y);
      switch (spec.bitCount) {
        case 1:
          if (v & 1) s[row + x / 8] = static_cast<char>(s[row + x / 8] | (0x80 >> (x % 8)));
          break;
        case 4:
          s[row + x / 2] = static_cast<char>(s[row + x / 2] | ((v & 15) << (x % 2 ? 0 : 4)));
          break;
        case 8:
          s[row + x] = static_cast<char>(v);
          break;
        case 16:
          PutU16(s, row + 2 * x, ((v >> 19) & 31) << 10 | ((v >> 11) & 31) << 5 | ((v >> 3) & 31));
          break;
        case 24:
          s[row + 3 * x] = static_cast<char>(v);
          s[row + 3 * x + 1] = static_cast<char>(v >> 8);
          s[row + 3 * x + 2] = static_cast<char>(v >> 16);
          break;
        case 32:
          PutU32(s, row + 4 * x, v);
          break;
      }
    }
  }
  return s;
}

inline std::string Encipher(std::string bytes, const uint32_t key[4] = kTestKey) {
  YRDAbmpEncipherFile(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), key);
  return bytes;
}

// A grey ramp palette of n entries.
inline std::vector<uint32_t> Ramp(int n) {
  std::vector<uint32_t> p;
  for (int i = 0; i < n; ++i) {
    const uint32_t g = n > 1 ? static_cast<uint32_t>(i * 255 / (n - 1)) : 0;
    p.push_back(g << 16 | g << 8 | g);
  }
  return p;
}
