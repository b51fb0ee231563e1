#include "windows/yrda/draw/bitmap_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "bitmap_sets_support.h"
#include "fake_panel_windows.h"
#include "windows/yrda/draw/bitmap_draw.h"
#include "windows/yrda/draw/bitmap_resample.h"
#include "windows/yrda/draw/bitmap_sets.h"
#include "windows/yrda/files/dib.h"
#include "yrda_fixture.h"

namespace {

// A one-colour 8-bit picture.
BmpSpec Plain(int32_t w, int32_t h, uint32_t rgb) {
  BmpSpec s;
  s.width = w;
  s.height = h;
  s.palette = {rgb, 0x000000};
  s.pixel = [](int32_t, int32_t) { return 0u; };
  return s;
}

// The colour of a picture at (x, y), 0xffRRGGBB as drawn at dim level 0.
uint32_t Drawn(const YRDA_BITMAP& b, int32_t x, int32_t y) {
  YRDA_BITMAPSET set{};
  set.current = b;
  PlatformMemorySurface one(1, 1);
  YRDA_DrawBitmap(0, 0, 1, 1, x, y, &set, &one);
  return At(one, 0, 0);
}

class BitmapFit : public YrdaTest {
 protected:
  Pictures pictures;
  FakePanelWindows windows;
};

TEST_F(BitmapFit, TheNearestMemberIsResampledOnceForAPairOfFactors) {
  YRDA_BITMAPSET set;
  pictures.MakeSet(&set, {Plain(100, 50, 0xff0000), Plain(200, 100, 0x00ff00)});
  // Wanted 190 x 95: member 1 is 11.2 away, member 0 100.6; 11.2 is not near enough.
  YRDAbmpFitScale(&set, 1.9, 1.9, 1);
  EXPECT_EQ(set.currentMember, -1);
  EXPECT_EQ(set.resampledValid, 1);
  ASSERT_NE(set.resampled.data, nullptr);
  EXPECT_EQ(set.current.data, set.resampled.data);
  EXPECT_EQ(set.current.width, 190);
  EXPECT_EQ(set.current.height, 95);
  EXPECT_EQ(set.current.bitCount, 16);
  EXPECT_EQ(set.sizeCurrent.width, 190);
  EXPECT_EQ(set.sizeCurrent.height, 95);
  EXPECT_EQ(Drawn(set.current, 0, 0), Px(0x00ff00));
  EXPECT_EQ(Drawn(set.current, 189, 94), Px(0x00ff00));

  // Again at the same factors: no new picture is made (none could be).
  const uint8_t* first = set.resampled.data;
  YRDAfailAllocationsAfter(0);
  YRDAbmpFitScale(&set, 1.9, 1.9, 1);
  YRDAfailAllocationsAfter(-1);
  EXPECT_EQ(set.resampled.data, first);
  EXPECT_EQ(set.current.data, first);
  EXPECT_EQ(set.resampledValid, 1);
  EXPECT_EQ(set.currentMember, -1);

  // Back at the design scale the member's own picture returns; the resampled
  // one is kept for the factors it was made for.
  YRDAbmpFitScale(&set, 1.0, 1.0, 1);
  EXPECT_EQ(set.currentMember, 0);
  EXPECT_EQ(set.current.data, set.members[0].data);
  EXPECT_EQ(set.resampled.data, first);
  EXPECT_EQ(set.resampledValid, 0);
  YRDAbmpSetRelease(&set);
}

TEST_F(BitmapFit, MembersAreChosenByDistance) {
  struct Case {
    const char* name;
    double factor;
    uint8_t rescale;
    int32_t member, width, height;
    bool resampled;
    uint32_t colour = 0;  // drawn at (0, 0); 0 = not checked
  };
  const Case cases[] = {
      // 90 x 45 and 110 x 55 are equally far from 100 x 50: the lower index,
      // resampled (0x112233 in five bits a channel).
      {"tie", 1.0, 1, -1, 100, 50, true, 0x102131},
      // Rescale clear: the member's own size, whatever the factors.
      {"no rescale", 2.1, 0, 1, 110, 55, false, 0x445566},
      // 1.2 wants 120 x 60; 110 x 55 is 11 away: resampled.
      {"far", 1.2, 1, -1, 120, 60, true, 0x425263},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    YRDA_BITMAPSET set;
    pictures.MakeSet(&set, {Plain(90, 45, 0x112233), Plain(110, 55, 0x445566)});
    set.sizeDesign = {100, 50};
    YRDAbmpFitScale(&set, c.factor, c.factor, c.rescale);
    if (c.member >= 0) {
      EXPECT_EQ(set.currentMember, c.member);
    }
    EXPECT_EQ(set.sizeCurrent.width, c.width);
    EXPECT_EQ(set.sizeCurrent.height, c.height);
    EXPECT_EQ(set.resampled.data != nullptr, c.resampled);
    if (c.colour) {
      EXPECT_EQ(Drawn(set.current, 0, 0), Px(c.colour));
    }
    YRDAbmpSetRelease(&set);
  }
  // Within two pixels a member is drawn as it is, at the scaled size.
  YRDA_BITMAPSET set;
  pictures.MakeSet(&set, {Plain(100, 50, 0x112233), Plain(190, 96, 0x445566)});
  YRDAbmpFitScale(&set, 1.9, 1.9, 1);
  EXPECT_EQ(set.currentMember, 1);
  EXPECT_EQ(set.sizeCurrent.width, 190);
  EXPECT_EQ(set.sizeCurrent.height, 95);
  EXPECT_EQ(set.resampled.data, nullptr);
  // Within the tolerance of the size drawn now, nothing changes.
  YRDAbmpFitScale(&set, 1.0, 1.0, 1);
  set.currentMember = 7;  // a marker no fitting would leave
  YRDAbmpFitScale(&set, 1.005, 1.005, 1);
  EXPECT_EQ(set.currentMember, 7);
}

TEST_F(BitmapFit, AMemberWithASourceRectangleIsResampledToJustThatPart) {
  // The left 40 x 20 of the picture is blue, the rest red.
  BmpSpec spec;
  spec.width = 100;
  spec.height = 50;
  spec.palette = {0x0000ff, 0xff0000};
  spec.pixel = [](int32_t x, int32_t y) { return uint32_t(x < 40 && y < 20 ? 0 : 1); };
  YRDA_BITMAPSET set;
  pictures.MakeSet(&set, {spec});
  const int32_t source[4] = {0, 0, 40, 20};
  std::copy(source, source + 4, set.memberSources[0]);
  set.sourceDesign = {0, 0, 40, 20};
  set.sizeDesign = {40, 20};
  YRDAbmpFitScale(&set, 2.0, 2.0, 1);
  EXPECT_EQ(set.current.width, 80);
  EXPECT_EQ(set.current.height, 40);
  EXPECT_EQ(set.sizeCurrent.width, 80);
  EXPECT_EQ(set.sizeCurrent.height, 40);
  EXPECT_EQ(set.sourceCurrent.x, 0);
  EXPECT_EQ(set.sourceCurrent.y, 0);
  EXPECT_EQ(set.sourceCurrent.width, 0);
  EXPECT_EQ(set.sourceCurrent.height, 0);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{79, 39}, std::pair{40, 20}})
    EXPECT_EQ(Drawn(set.current, x, y), Px(0x0000ff));
  YRDAbmpSetRelease(&set);
}

TEST_F(BitmapFit, AResampledPaletteMemberDimsWhenDrawnNotWhenMade) {
  YRDA_BITMAPSET set;
  pictures.MakeSet(&set, {Plain(10, 10, 0xc86432)});
  YRDAstate().dimLevel = 50;  // a panel being painted dimmed
  YRDAbmpFitScale(&set, 3.0, 3.0, 1);
  YRDAstate().dimLevel = 0;
  ASSERT_EQ(set.current.width, 30);
  // Five bits a channel: 0xc8 0x64 0x32 come back as 0xce 0x63 0x31.
  EXPECT_EQ(Drawn(set.current, 5, 5), Px(0xce6331));
  YRDAstate().dimLevel = 100;
  EXPECT_EQ(Drawn(set.current, 5, 5), Px(0));
  YRDAstate().dimLevel = 0;
  YRDAbmpSetRelease(&set);
}

TEST_F(BitmapFit, CapturedPicturesAreSixteenBitsDeep) {
  YRDA_BITMAP slot{};
  EXPECT_EQ(YRDAbmpCaptureDib(nullptr, &slot, nullptr), nullptr);
  PlatformMemorySurface surface(3, 2);
  surface.Pixels().bits[0] = Px(0xffffff);
  surface.Pixels().bits[5] = Px(0x0842f8);
  ASSERT_NE(YRDAbmpCaptureDib(nullptr, &slot, &surface), nullptr);
  EXPECT_EQ(slot.width, 3);
  EXPECT_EQ(slot.height, 2);
  EXPECT_EQ(slot.bitCount, 16);
  EXPECT_EQ(slot.size, (3 + 7) / 8 * 16 * 2);
  EXPECT_EQ(Drawn(slot, 0, 0), Px(0xffffff));
  EXPECT_EQ(Drawn(slot, 2, 1), Px(0x0842ff));
  EXPECT_EQ(Drawn(slot, 1, 0), Px(0));
  YRDAfree(slot.data);
  // Out of memory: the slot is left as it was.
  YRDA_BITMAP untouched{};
  YRDAfailAllocationsAfter(0);
  EXPECT_EQ(YRDAbmpCaptureDib(nullptr, &untouched, &surface), nullptr);
  YRDAfailAllocationsAfter(-1);
  EXPECT_EQ(untouched.data, nullptr);
}

// The resampling spelled out plainly: the blend of the four pixels around
// each position, then the first nearest palette entry.
std::vector<uint8_t> ReferenceResample(const BmpSpec& s, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                                       int32_t W, int32_t H) {
  std::vector<uint8_t> out;
  for (int32_t j = 0; j < H; ++j) {
    for (int32_t k = 0; k < W; ++k) {
      const int64_t fy = (int64_t{j} * sh % H) * 100000 / H, fx = (int64_t{k} * sw % W) * 100000 / W;
      const int32_t r0 = sy + j * sh / H, c0 = sx + k * sw / W;
      const int32_t r1 = std::min(r0 + 1, sy + sh - 1), c1 = std::min(c0 + 1, sx + sw - 1);
      int64_t want[3];
      for (int ch = 0; ch < 3; ++ch) {
        const auto v = [&](int32_t x, int32_t y) {
          return int64_t(s.palette[s.pixel(x, y)] >> (16 - 8 * ch) & 255);
        };
        const int64_t top = (v(c0, r0) * (100000 - fx) + v(c1, r0) * fx) / 100000;
        const int64_t bottom = (v(c0, r1) * (100000 - fx) + v(c1, r1) * fx) / 100000;
        want[ch] = (top * (100000 - fy) + bottom * fy) / 100000;
      }
      int64_t best = -1, bestD = 0;
      for (size_t i = 0; i < s.palette.size(); ++i) {
        int64_t d = 0;
        for (int ch = 0; ch < 3; ++ch) {
          const int64_t e = want[ch] - int64_t(s.palette[i] >> (16 - 8 * ch) & 255);
          d += e * e;
        }
        if (best < 0 || d < bestD) best = static_cast<int64_t>(i), bestD = d;
      }
      out.push_back(static_cast<uint8_t>(best));
    }
  }
  return out;
}

TEST_F(BitmapFit, ResamplingInMemoryBlendsNeighboursAndKeepsTheDepth) {
  std::mt19937 random(11);
  BmpSpec spec;
  spec.width = 17;
  spec.height = 13;
  for (int i = 0; i < 40; ++i) spec.palette.push_back(random() & 0xffffff);
  std::vector<uint32_t> indices(17 * 13);
  for (uint32_t& v : indices) v = random() % 40;
  spec.pixel = [indices](int32_t x, int32_t y) { return indices[static_cast<size_t>(y * 17 + x)]; };
  YRDA_BITMAPSET set;
  pictures.MakeSet(&set, {spec});

  // At its own size the picture comes back unchanged.
  ASSERT_EQ(YRDAbmpScaleBitmapInMemory(17, 13, 0, 0, 17, 13, &set), 1);
  for (int32_t y = 0; y < 13; ++y) {
    for (int32_t x = 0; x < 17; ++x) ASSERT_EQ(Drawn(set.resampled, x, y), Drawn(set.current, x, y));
  }
  // A part of it, to another size (the first copy is freed: no leak).
  ASSERT_EQ(YRDAbmpScaleBitmapInMemory(11, 7, 3, 2, 12, 10, &set), 1);
  const YRDA_BITMAP& copy = set.resampled;
  EXPECT_EQ(copy.bitCount, 8);
  EXPECT_EQ(copy.colourCount, 40);
  const std::vector<uint8_t> want = ReferenceResample(spec, 3, 2, 12, 10, 11, 7);
  for (int32_t y = 0; y < 7; ++y) {
    for (int32_t x = 0; x < 11; ++x) ASSERT_EQ(YRDAdibRow(copy, y)[x], want[static_cast<size_t>(y * 11 + x)]);
  }

  // 24 and 16 bits: a picture, not black.
  for (const uint16_t bits : {24, 16}) {
    SCOPED_TRACE(bits);
    BmpSpec deep;
    deep.width = 2;
    deep.height = 1;
    deep.bitCount = bits;
    deep.pixel = [](int32_t x, int32_t) { return x ? 0xf8f8f8u : 0x000000u; };
    YRDA_BITMAPSET d;
    pictures.MakeSet(&d, {deep});
    ASSERT_EQ(YRDAbmpScaleBitmapInMemory(4, 2, 0, 0, 2, 1, &d), 1);
    EXPECT_EQ(d.resampled.bitCount, bits);
    EXPECT_EQ(Drawn(d.resampled, 0, 1), Px(0));
    // Half way between black and 248 (in 16 bits: 255, blended 127, kept as 15 of 31).
    EXPECT_EQ(Drawn(d.resampled, 1, 0), bits == 24 ? Px(0x7c7c7c) : Px(0x7b7b7b));
    EXPECT_EQ(Drawn(d.resampled, 3, 1), Px(bits == 16 ? 0xffffff : 0xf8f8f8));
    YRDAbmpSetRelease(&d);
  }
  YRDAbmpSetRelease(&set);
}

TEST_F(BitmapFit, MemberSelectionNearestMemberAndEditorDescriptors) {
  YRDA_BITMAPSET set;
  pictures.MakeSet(&set, {Plain(10, 10, 1), Plain(20, 20, 2), Plain(30, 30, 3)});
  double distance = -1;
  EXPECT_EQ(YRDAbmpNearestMember(&set, 19, 21, &distance), 1);
  EXPECT_DOUBLE_EQ(distance, std::sqrt(2.0));
  // A source rectangle stands for the member's size.
  const int32_t part[4] = {5, 5, 29, 29};
  std::copy(part, part + 4, set.memberSources[0]);
  EXPECT_EQ(YRDAbmpNearestMember(&set, 29, 29, &distance), 0);
  YRDA_BITMAPSET empty{};
  EXPECT_EQ(YRDAbmpNearestMember(&empty, 1, 1, &distance), -1);

  YRDAbmpSelectMember(&set, 0);  // already current: nothing changes
  EXPECT_EQ(set.sourceCurrent.width, 0);
  YRDAbmpSelectMember(&set, 2);
  EXPECT_EQ(set.current.data, set.members[2].data);
  YRDAbmpSelectMember(&set, 0);
  EXPECT_EQ(set.sourceCurrent.x, 5);
  EXPECT_EQ(set.sourceCurrent.width, 29);
  YRDAbmpSelectMember(&set, 5);  // no such member
  EXPECT_EQ(set.currentMember, 0);

  TextCopy(set.memberNames[0], "a");
  TextCopy(set.memberNames[1], "");
  TextCopy(set.memberNames[2], "c");
  YRDA_BITMAPSET mask{};
  mask.memberCount = 1;
  TextCopy(mask.memberNames[0], "m");
  set.maskSet = &mask;
  YRDA_ACTIONDESC d{}, maskDescriptor{};
  d.mask = &maskDescriptor;
  EXPECT_EQ(YRDAbmpSetToDescriptor(&set, &d), 1);
  EXPECT_EQ(d.memberCount, 3);
  EXPECT_STREQ(d.memberNames[1], "c");  // the next name that is not empty
  EXPECT_EQ(d.memberWidths[2], 30);
  EXPECT_EQ(d.memberSources[0][2], 29);
  EXPECT_STREQ(maskDescriptor.memberNames[0], "m");

  YRDA_BITMAPSET back{};
  YRDA_BITMAPSET backMask{};
  back.maskSet = &backMask;
  EXPECT_EQ(YRDAbmpSetFromDescriptor(&back, &d), 1);
  EXPECT_EQ(back.memberCount, 3);
  EXPECT_STREQ(back.memberNames[2], "c");
  EXPECT_EQ(back.memberHeights[1], 20);
  EXPECT_STREQ(backMask.memberNames[0], "m");
  set.maskSet = nullptr;
}

}  // namespace
