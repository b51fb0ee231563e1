#pragma once
// Bitmap sets made in memory from bitmap bytes, as the panel reader leaves
// them, and surfaces with a known pattern to draw on.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bmp_builder.h"
#include "platform/surface.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/draw/bitmap_records.h"
#include "windows/yrda/files/bmp_decode.h"

// Pictures of a test, freed with it.
class Pictures {
 public:
  ~Pictures() {
    for (uint8_t* d : m_data) YRDAfree(d);
  }
  YRDA_BITMAP Load(const BmpSpec& spec) {
    std::string bytes = MakeBmp(spec);
    YRDA_BITMAP b{};
    EXPECT_EQ(YRDAbmpDecode(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), nullptr, &b),
              YrdaBmpResult::kOk);
    m_data.push_back(b.data);
    return b;
  }
  // A set of the given members, member 0 current, as loaded from a panel file.
  void MakeSet(YRDA_BITMAPSET* set, const std::vector<BmpSpec>& members) {
    *set = YRDA_BITMAPSET{};
    set->memberCount = static_cast<int32_t>(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
      set->members[i] = Load(members[i]);
      set->memberWidths[i] = set->members[i].width;
      set->memberHeights[i] = set->members[i].height;
    }
    set->current = set->members[0];
    set->currentMember = 0;
    set->sizeDesign = {set->members[0].width, set->members[0].height};
    set->sizeCurrent = set->sizeDesign;
  }

 private:
  std::vector<uint8_t*> m_data;
};

// 0xffRRGGBB of a 0xRRGGBB colour.
inline uint32_t Px(uint32_t rgb) { return 0xff000000u | rgb; }

// A surface filled with a fixed pseudo-random pattern.
inline void FillPattern(PlatformSurface& s, uint32_t seed = 7) {
  std::mt19937 random(seed);
  const PlatformPixels p = s.Pixels();
  for (int32_t y = 0; y < p.height; ++y) {
    for (int32_t x = 0; x < p.width; ++x) p.bits[y * p.stride + x] = Px(random() & 0xffffff);
  }
}

inline uint32_t At(PlatformSurface& s, int32_t x, int32_t y) {
  const PlatformPixels p = s.Pixels();
  return p.bits[y * p.stride + x];
}

inline std::vector<uint32_t> Copy(PlatformSurface& s) {
  const PlatformPixels p = s.Pixels();
  return std::vector<uint32_t>(p.bits, p.bits + static_cast<size_t>(p.stride) * p.height);
}
