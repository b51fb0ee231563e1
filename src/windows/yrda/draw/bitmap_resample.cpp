/*
 * Makes scaled copies of a set's current picture by blending the four source pixels around each
 * target position. YRDAbmpScaleBitmapInMemory checks the sizes, prepares the copy and has it
 * filled by YRDAbmpResample8 for palette pictures or by ResampleDirect for deeper ones. Both work
 * from tables made by Steps, one for rows and one for columns. Palette copies keep the source's
 * colour table, so blended colours are brought back to it through NearestEntry. The new picture
 * replaces set->resampled, and current follows only if it was showing the old one.
 */
#include "windows/yrda/draw/bitmap_resample.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/files/dib.h"

namespace {

constexpr int32_t kUnit = 100000;  // fractions of a source pixel

// Where destination pixel i of n falls in a source span: the pixel at or
// before it, the next one (held inside the span and the picture) and the
// fraction between them.
struct Step {
  int32_t first, second, fraction;
};
std::vector<Step> Steps(int32_t n, int32_t from, int32_t span, int32_t limit) {
  std::vector<Step> steps(static_cast<size_t>(n));
  // The last pixel that may be read, set by whichever ends first, the span or the picture.
  const int32_t last = std::min(from + span, limit) - 1;
  for (int32_t i = 0; i < n; ++i) {
    // Four pixels from a span of 2 fall at 0, 0.5, 1 and 1.5, so pixel 3 gets first 1 and fraction
    // 50000, with second held at 1. The products need 64 bits: a remainder near 65535 times kUnit
    // passes the 32-bit range.
    const int64_t scaled = int64_t{i} * span;
    const auto q = static_cast<int32_t>(scaled / n);
    const auto fraction = static_cast<int32_t>((scaled % n) * kUnit / n);
    const int32_t first = std::min(from + q, last);
    steps[static_cast<size_t>(i)] = {first, std::min(first + 1, last), fraction};
  }
  return steps;
}

// Fraction 0 gives a exactly, and equal inputs come back unchanged; other results are cut, not
// rounded. With channels up to 255 the sum is at most 255 * 100000, well inside 32 bits.
inline int32_t Blend(int32_t a, int32_t b, int32_t f) { return (a * (kUnit - f) + b * f) / kUnit; }

// Nearest palette entry of a colour (squared distance, first of equals),
// remembered by colour: neighbouring pixels mostly blend to colours already seen.
class NearestEntry {
 public:
  // Keeps only a pointer to the palette, which must outlive the object. Raising the count to 1
  // makes an empty table answer with entry 0.
  NearestEntry(const uint8_t (*palette)[3], int32_t count) : m_palette(palette), m_count(std::max(count, 1)) {
    m_tags.assign(kSlots, kEmpty);
    m_entries.assign(kSlots, 0);
  }
  uint8_t operator()(int32_t r, int32_t g, int32_t b) {
    const uint32_t colour =
        static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
    // The top 16 bits of the product choose the slot. Colours that share a slot replace each
    // other, which costs a new search but not a wrong answer, since the tag holds the full colour.
    const uint32_t slot = (colour * 2654435761u) >> (32 - kSlotBits);
    if (m_tags[slot] == colour) return m_entries[slot];
    int32_t best = 0, bestDistance = INT32_MAX;
    for (int32_t i = 0; i < m_count; ++i) {
      const int32_t dr = r - m_palette[i][0], dg = g - m_palette[i][1], db = b - m_palette[i][2];
      const int32_t d = dr * dr + dg * dg + db * db;
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
        if (d == 0) break;
      }
    }
    m_tags[slot] = colour;
    m_entries[slot] = static_cast<uint8_t>(best);
    return m_entries[slot];
  }

 private:
  static constexpr int kSlotBits = 16;
  static constexpr uint32_t kSlots = 1u << kSlotBits;
  static constexpr uint32_t kEmpty = 0xffffffffu;  // no colour has it
  const uint8_t (*m_palette)[3];
  int32_t m_count;
  std::vector<uint32_t> m_tags;
  std::vector<uint8_t> m_entries;
};

// Row y of a record's picture, for writing.
uint8_t* RowOf(YRDA_BITMAP& b, int32_t y) { return const_cast<uint8_t*>(YRDAdibRow(b, y)); }

void ResampleDirect(const YRDA_BITMAP& source, const std::vector<Step>& rows,
                    const std::vector<Step>& columns, YRDA_BITMAP* copy) {
  for (int32_t j = 0; j < copy->height; ++j) {
    const Step& ry = rows[static_cast<size_t>(j)];
    const uint8_t* top = YRDAdibRow(source, ry.first);
    const uint8_t* bottom = YRDAdibRow(source, ry.second);
    uint8_t* out = RowOf(*copy, j);
    for (int32_t k = 0; k < copy->width; ++k) {
      const Step& cx = columns[static_cast<size_t>(k)];
      const YRDA_RGB p00 = YRDAdibDirectPixel(source, top, cx.first);
      const YRDA_RGB p01 = YRDAdibDirectPixel(source, top, cx.second);
      const YRDA_RGB p10 = YRDAdibDirectPixel(source, bottom, cx.first);
      const YRDA_RGB p11 = YRDAdibDirectPixel(source, bottom, cx.second);
      // Blended across in the upper and the lower row first, then between the two results.
      const int32_t r =
          Blend(Blend(p00.r, p01.r, cx.fraction), Blend(p10.r, p11.r, cx.fraction), ry.fraction);
      const int32_t g =
          Blend(Blend(p00.g, p01.g, cx.fraction), Blend(p10.g, p11.g, cx.fraction), ry.fraction);
      const int32_t b =
          Blend(Blend(p00.b, p01.b, cx.fraction), Blend(p10.b, p11.b, cx.fraction), ry.fraction);
      if (copy->bitCount == 24) {
        out[3 * k] = static_cast<uint8_t>(b);
        out[3 * k + 1] = static_cast<uint8_t>(g);
        out[3 * k + 2] = static_cast<uint8_t>(r);
      } else {
        // Five bits per channel with red highest, the same layout YRDAbmpCaptureDib writes.
        const auto v = static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        out[2 * k] = static_cast<uint8_t>(v);
        out[2 * k + 1] = static_cast<uint8_t>(v >> 8);
      }
    }
  }
}

bool HasPicture(const YRDA_BITMAP& b) { return b.data && b.width > 0 && b.height > 0; }

}  // namespace

int32_t YRDAbmpResample8(const YRDA_BITMAP& source, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                         YRDA_BITMAP* copy) {
  if (!copy || !HasPicture(source) || !HasPicture(*copy) || source.bitCount > 8 || copy->bitCount != 8)
    return 0;
  const int32_t entries = std::clamp(source.colourCount, 0, 256);
  std::memcpy(copy->palette, source.palette, sizeof copy->palette);
  // The copy must come with a block that has room for this many entries; the colour table follows
  // the header at four bytes each.
  std::memcpy(copy->data + kYrdaInfoHeaderSize, source.data + kYrdaInfoHeaderSize,
              static_cast<size_t>(entries) * 4);
  const std::vector<Step> rows = Steps(copy->height, sy, sh, source.height);
  const std::vector<Step> columns = Steps(copy->width, sx, sw, source.width);
  NearestEntry nearest(source.palette, entries);
  // An entry's own colour maps to the first entry of that colour.
  uint8_t own[256] = {};
  // Worked out once so that flat areas need no search. Indexes beyond the table stay at 0.
  for (int32_t i = 0; i < entries; ++i)
    own[i] = nearest(source.palette[i][0], source.palette[i][1], source.palette[i][2]);
  std::vector<uint8_t> top(source.width), bottom(source.width);
  // No row is decoded yet. Each buffer holds a whole source row and is refilled only when the
  // wanted row changes, which saves work when enlarging.
  int32_t topRow = -1, bottomRow = -1;
  for (int32_t j = 0; j < copy->height; ++j) {
    const Step& ry = rows[static_cast<size_t>(j)];
    if (ry.first != topRow) {
      const uint8_t* row = YRDAdibRow(source, ry.first);
      for (int32_t c = 0; c < source.width; ++c) top[c] = YRDAdibIndex(row, c, source.bitCount);
      topRow = ry.first;
    }
    if (ry.second != bottomRow) {
      const uint8_t* row = YRDAdibRow(source, ry.second);
      for (int32_t c = 0; c < source.width; ++c) bottom[c] = YRDAdibIndex(row, c, source.bitCount);
      bottomRow = ry.second;
    }
    uint8_t* out = RowOf(*copy, j);
    for (int32_t k = 0; k < copy->width; ++k) {
      const Step& cx = columns[static_cast<size_t>(k)];
      const uint8_t i00 = top[cx.first], i01 = top[cx.second], i10 = bottom[cx.first],
                    i11 = bottom[cx.second];
      // Blending four equal colours would give that colour again, so the shortcut does not change
      // the result.
      if (i00 == i01 && i00 == i10 && i00 == i11) {
        out[k] = own[i00];
        continue;
      }
      const uint8_t* p00 = source.palette[i00];
      const uint8_t* p01 = source.palette[i01];
      const uint8_t* p10 = source.palette[i10];
      const uint8_t* p11 = source.palette[i11];
      int32_t c[3];
      for (int ch = 0; ch < 3; ++ch) {
        c[ch] =
            Blend(Blend(p00[ch], p01[ch], cx.fraction), Blend(p10[ch], p11[ch], cx.fraction), ry.fraction);
      }
      // A blended colour need not be in the table, so its nearest entry is stored.
      out[k] = nearest(c[0], c[1], c[2]);
    }
  }
  return 1;
}

int32_t YRDAbmpScaleBitmapInMemory(int32_t W, int32_t H, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                                   YRDA_BITMAPSET* set) {
  if (!set || !HasPicture(set->current) || W <= 0 || H <= 0 || W > 0xffff || H > 0xffff) return 0;
  const YRDA_BITMAP& source = set->current;
  // The source rectangle is held inside the picture.
  sx = std::clamp(sx, 0, source.width - 1);
  sy = std::clamp(sy, 0, source.height - 1);
  // These limits rely on sx and sy being clamped already: in a picture 100 high, sy 90 and sh 30
  // give sh 10.
  sw = std::clamp(sw, 1, source.width - sx);
  sh = std::clamp(sh, 1, source.height - sy);
  const bool palette = source.bitCount <= 8;
  // Palette pictures of fewer bits are widened to 8, one index per byte, the form YRDAbmpResample8
  // writes.
  const uint16_t bitCount = palette ? 8 : source.bitCount;
  const int32_t entries = palette ? std::clamp(source.colourCount, 0, 256) : 0;
  const int64_t bytes = YRDAdibBytes(W, H, bitCount, entries);
  auto* data = bytes <= INT32_MAX ? static_cast<uint8_t*>(YRDAalloc(-static_cast<int32_t>(bytes))) : nullptr;
  // Nothing in the set has changed yet, so a failure leaves it as it was.
  if (!data) {
    YRDAmessage(kYrdaMsgScaleMemory);
    return 0;
  }
  YRDA_BITMAP copy{};
  std::memcpy(copy.key, source.key, sizeof copy.key);
  copy.data = data;
  copy.width = static_cast<uint16_t>(W);
  copy.height = static_cast<uint16_t>(H);
  copy.bitCount = bitCount;
  copy.colourCount = entries;
  copy.size = static_cast<int32_t>(bytes);
  copy.fromPalette = source.fromPalette;
  YRDAdibWriteHeader(data, W, H, bitCount, entries);
  if (palette) {
    YRDAbmpResample8(source, sx, sy, sw, sh, &copy);
  } else {
    ResampleDirect(source, Steps(H, sy, sh, source.height), Steps(W, sx, sw, source.width), &copy);
  }
  // source refers to set->current, which may share its data with the old resampled picture, so the
  // old block is freed only after the copy is filled and current has moved on.
  uint8_t* previous = set->resampled.data;
  const bool showing = previous && set->current.data == previous;
  set->resampled = copy;
  if (showing) set->current = copy;
  YRDAfree(previous);
  return 1;
}
