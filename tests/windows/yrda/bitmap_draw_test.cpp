/*
 * Compares what the bitmap drawing calls leave on a memory surface with colours worked out
 * independently from the picture descriptions. Tests describe a picture as a BmpSpec, have the
 * fixture turn it into a bitmap set, draw it over a known pattern and read pixels back. Masking,
 * dimming, clipping, stretching and panel block copies are covered. Drawing depends on shared
 * state such as the dim level, drawing mode and notifier, which tests set just before the calls
 * they affect.
 */
#include "windows/yrda/draw/bitmap_draw.h"

#include <gtest/gtest.h>

#include <random>

#include "bitmap_sets_support.h"
#include "fake_panel_windows.h"
#include "support/message_capture.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_sort.h"
#include "yrda_fixture.h"

namespace {

struct Notice {
  uint8_t phase;
  YRDA_LTRB rect;
};
// Global because the notifier is a plain function with no fixture to write to; SetUp empties it so
// notices do not carry over between tests.
std::vector<Notice> g_notices;
uint8_t Record(uint8_t phase, void*, int32_t l, int32_t t, int32_t r, int32_t b) {
  g_notices.push_back({phase, {l, t, r, b}});
  return 1;
}

// An 8-bit picture of random colours and indices.
BmpSpec RandomPicture(int32_t w, int32_t h, uint32_t seed, bool withWhite = false) {
  // A fixed seed makes the picture repeatable: the same seed and size give the same palette and
  // indices, which lets a test build a second, identical source.
  std::mt19937 random(seed);
  BmpSpec spec;
  spec.width = w;
  spec.height = h;
  for (int i = 0; i < 256; ++i) spec.palette.push_back(random() & 0xffffff);
  // Overwrites an entry after the palette is drawn, so the random sequence, and with it the
  // indices, is the same with or without white.
  if (withWhite) spec.palette[255] = 0xffffff;
  std::vector<uint32_t> indices(static_cast<size_t>(w * h));
  for (uint32_t& v : indices) v = random() & 255;
  // The indices are captured by value, so the returned picture stays usable after this function's
  // own vector is gone.
  spec.pixel = [indices, w](int32_t x, int32_t y) { return indices[static_cast<size_t>(y * w + x)]; };
  return spec;
}

class BitmapDraw : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    g_notices.clear();
    YRDAstate().drawNotifier = &Record;
  }
  // The drawing colour of a set's current picture at (x, y), dim level 0.
  static uint32_t Colour(const BmpSpec& spec, int32_t x, int32_t y) {
    const uint32_t v = spec.pixel(x, y);
    // Up to 8 bits the pixel function yields a palette index; deeper pictures yield the colour
    // itself.
    return Px(spec.bitCount <= 8 ? spec.palette[v] : v);
  }

  Pictures pictures;
  FakePanelWindows windows;
  MessageCapture messages;
};

TEST_F(BitmapDraw, AMaskedDrawIsTargetOrImageAndMaskPixelForPixel) {
  struct Case {
    const char* name;
    uint16_t imageBits, maskBits;
  };
  for (const Case& c : {Case{"8-bit mask", 8, 8}, Case{"1-bit mask", 24, 1}, Case{"24-bit mask", 8, 24}}) {
    SCOPED_TRACE(c.name);
    BmpSpec image = RandomPicture(30, 20, 1);
    BmpSpec mask = RandomPicture(30, 20, 2, true);
    if (c.imageBits == 24) {
      image.bitCount = 24;
      const BmpSpec source = RandomPicture(30, 20, 1);
      // Same seed as the 8-bit picture, so the colours are unchanged and just the storage differs:
      // each pixel now gives its palette colour directly, and the palette can go.
      image.pixel = [source](int32_t x, int32_t y) { return source.palette[source.pixel(x, y)]; };
      image.palette.clear();
    }
    if (c.maskBits == 1) {
      mask.bitCount = 1;
      mask.palette = {0x000000, 0xffffff};
      // A checkerboard of cells 3 wide and 2 high, so black and white alternate within bytes of
      // the 1-bit rows.
      mask.pixel = [](int32_t x, int32_t y) { return uint32_t((x / 3 + y / 2) & 1); };
    } else if (c.maskBits == 24) {
      mask.bitCount = 24;
      const BmpSpec source = RandomPicture(30, 20, 2, true);
      mask.pixel = [source](int32_t x, int32_t y) { return source.palette[source.pixel(x, y)]; };
      mask.palette.clear();
    }
    YRDA_BITMAPSET set, maskSet;
    pictures.MakeSet(&set, {image});
    pictures.MakeSet(&maskSet, {mask});
    set.maskSet = &maskSet;

    PlatformMemorySurface target(40, 30);
    FillPattern(target);
    const std::vector<uint32_t> before = Copy(target);
    g_notices.clear();
    // 25 x 15 from (4, 3) of the picture at (6, 5).
    ASSERT_EQ(YRDA_DrawBitmap(6, 5, 25, 15, 4, 3, &set, &target), 1);
    for (int32_t y = 0; y < 30; ++y) {
      for (int32_t x = 0; x < 40; ++x) {
        uint32_t want = before[static_cast<size_t>(y * 40 + x)];
        if (x >= 6 && x < 31 && y >= 5 && y < 20) {
          // Maps a target pixel back to the picture: x = 6 reads column 4 and x = 30 reads column
          // 28, still inside the 30 columns.
          const int32_t px = x - 6 + 4, py = y - 5 + 3;
          // For one channel, target 0x0f, image 0x30 and mask 0x3c give 0x3f & 0x3c = 0x3c. A
          // white mask keeps target and image bits, a black one clears them.
          want = (want | Colour(image, px, py)) & Colour(mask, px, py);
        }
        ASSERT_EQ(At(target, x, y), want) << x << "," << y;
      }
    }
    ASSERT_EQ(g_notices.size(), 2u);
    EXPECT_EQ(g_notices[0].phase, 0);
    EXPECT_EQ(g_notices[1].phase, 1);
    EXPECT_EQ(g_notices[1].rect.left, 6);
    EXPECT_EQ(g_notices[1].rect.top, 5);
    // Right and bottom are exclusive: 6 + 25 = 31 and 5 + 15 = 20.
    EXPECT_EQ(g_notices[1].rect.right, 31);
    EXPECT_EQ(g_notices[1].rect.bottom, 20);
  }
}

TEST_F(BitmapDraw, DimmingDarkensPalettePicturesAndKeepsMaskedTargetsAsTheyAre) {
  const BmpSpec image = RandomPicture(8, 6, 3);
  YRDA_BITMAPSET set;
  pictures.MakeSet(&set, {image});
  PlatformMemorySurface target(8, 6);
  const auto dimmed = [](uint32_t c, int level) {
    // Scales a channel to the nearest whole value: 200 at level 30 is (200 * 70 + 50) / 100 = 140.
    // Level 0 leaves it unchanged and level 100 gives 0.
    const auto ch = [level](uint32_t v) { return (v * (100 - level) + 50) / 100; };
    return 0xff000000u | ch(c >> 16 & 255) << 16 | ch(c >> 8 & 255) << 8 | ch(c & 255);
  };
  for (const int level : {0, 30, 100}) {
    SCOPED_TRACE(level);
    YRDAstate().dimLevel = level;
    ASSERT_EQ(YRDA_DrawBitmap(0, 0, 8, 6, 0, 0, &set, &target), 1);
    for (int32_t y = 0; y < 6; ++y) {
      for (int32_t x = 0; x < 8; ++x) ASSERT_EQ(At(target, x, y), dimmed(Colour(image, x, y), level));
    }
  }

  // Read 24 bits deep: drawn as it is; a resampled copy of a palette picture dims.
  BmpSpec deep;
  deep.width = 2;
  deep.height = 1;
  deep.bitCount = 24;
  deep.pixel = [](int32_t x, int32_t) { return x ? 0xffffffu : 0x804020u; };
  YRDA_BITMAPSET deepSet;
  pictures.MakeSet(&deepSet, {deep});
  YRDAstate().dimLevel = 100;
  YRDA_DrawBitmap(0, 0, 2, 1, 0, 0, &deepSet, &target);
  EXPECT_EQ(At(target, 0, 0), Px(0x804020));
  // The depth stays at 24 bits; this flag alone makes the same picture dim, and level 100 turns
  // both pixels black.
  deepSet.current.fromPalette = 1;
  YRDA_DrawBitmap(0, 0, 2, 1, 0, 0, &deepSet, &target);
  EXPECT_EQ(At(target, 0, 0), Px(0));
  EXPECT_EQ(At(target, 1, 0), Px(0));

  // Through a mask at dim 50: where the mask is white the target stays, where
  // the mask repeats the image the image shows dimmed.
  BmpSpec sprite;
  sprite.width = 2;
  sprite.height = 1;
  sprite.palette = {0x000000, 0xc86432};
  sprite.pixel = [](int32_t x, int32_t) { return uint32_t(x); };
  // The mask shares the sprite's pixel function and differs in palette entry 0 alone: column 0 is
  // black under white, column 1 is the same colour in both.
  BmpSpec spriteMask = sprite;
  spriteMask.palette = {0xffffff, 0xc86432};
  YRDA_BITMAPSET s, m;
  pictures.MakeSet(&s, {sprite});
  pictures.MakeSet(&m, {spriteMask});
  s.maskSet = &m;
  FillPattern(target);
  const uint32_t under = At(target, 0, 0);
  YRDAstate().dimLevel = 50;
  YRDA_DrawBitmap(0, 0, 2, 1, 0, 0, &s, &target);
  // Black or-ed in changes nothing and white and-ed keeps everything, so the target survives. Had
  // the white been dimmed along with the colours, target bits would be lost here.
  EXPECT_EQ(At(target, 0, 0), under);
  // 0xc86432 at level 50 is 0x643219. With image and mask dimmed alike, (target | c) & c is c
  // whatever lay underneath; an undimmed mask could let target bits through.
  EXPECT_EQ(At(target, 1, 0), dimmed(0xc86432, 50));
}

TEST_F(BitmapDraw, PartsOutsideTheSurfaceAreCutAndTheSourceMovesWithTheCut) {
  const BmpSpec image = RandomPicture(10, 10, 4);
  YRDA_BITMAPSET set;
  pictures.MakeSet(&set, {image});
  PlatformMemorySurface target(12, 12);
  struct Case {
    const char* name;
    int32_t originX, originY, x, y;
  };
  // The first two cases both put the picture's corner at (-3, -2), once through the origin and
  // once through the position, so surface pixel (0, 0) shows picture pixel (3, 2). The third puts
  // it at (4, 5), leaving 8 x 7 pixels on the 12 x 12 surface.
  for (const Case& c : {Case{"negative origin", -5, -3, 2, 1}, Case{"negative position", 0, 0, -3, -2},
                        Case{"origin", 4, 5, 0, 0}}) {
    SCOPED_TRACE(c.name);
    FillPattern(target);
    const std::vector<uint32_t> before = Copy(target);
    target.originX = c.originX;
    target.originY = c.originY;
    ASSERT_EQ(YRDA_DrawBitmap(c.x, c.y, 10, 10, 0, 0, &set, &target), 1);
    for (int32_t y = 0; y < 12; ++y) {
      for (int32_t x = 0; x < 12; ++x) {
        // The picture's pixel (px, py) lands at (origin + position + px, ...).
        const int32_t px = x - c.originX - c.x, py = y - c.originY - c.y;
        const bool inside = px >= 0 && px < 10 && py >= 0 && py < 10;
        // Pixels the picture does not reach must still hold the pattern, which catches a cut that
        // writes too far.
        ASSERT_EQ(At(target, x, y), inside ? Colour(image, px, py) : before[static_cast<size_t>(y * 12 + x)])
            << x << "," << y;
      }
    }
  }
  // The last case left its origin on the surface; the positions below count from the corner.
  target.originX = target.originY = 0;
  FillPattern(target);
  const std::vector<uint32_t> before = Copy(target);
  g_notices.clear();
  // Just touching an edge counts as outside: a left edge at 12 on a 12-wide surface, then a right
  // edge at -10 + 10 = 0. Such a call returns 0 and sends no notice.
  EXPECT_EQ(YRDA_DrawBitmap(12, 0, 10, 10, 0, 0, &set, &target), 0);
  EXPECT_EQ(YRDA_DrawBitmap(-10, 0, 10, 10, 0, 0, &set, &target), 0);
  EXPECT_EQ(YRDA_DrawBitmap(0, 0, 10, 10, 10, 0, &set, &target), 0);  // nothing of the picture
  EXPECT_EQ(Copy(target), before);
  EXPECT_TRUE(g_notices.empty());
}

TEST_F(BitmapDraw, StretchingTakesTheNearestSourcePixel) {
  BmpSpec image;
  image.width = 4;
  image.height = 4;
  image.palette = Ramp(16);
  // Gives each of the 16 pixels its own palette index, so a wrong source position shows up as a
  // wrong colour.
  image.pixel = [](int32_t x, int32_t y) { return uint32_t(y * 4 + x); };
  YRDA_BITMAPSET set;
  pictures.MakeSet(&set, {image});
  PlatformMemorySurface target(8, 8);
  // The middle 2 x 2 doubled.
  ASSERT_EQ(YRDA_StretchBitmap(0, 0, 4, 4, 1, 1, 2, 2, &set.current, &target), 1);
  for (int32_t y = 0; y < 4; ++y) {
    // Target columns 0 and 1 read source column 1, and columns 2 and 3 read column 2; rows go the
    // same way.
    for (int32_t x = 0; x < 4; ++x) ASSERT_EQ(At(target, x, y), Colour(image, 1 + x / 2, 1 + y / 2));
  }
  // The whole picture halved: the pixel under each centre.
  ASSERT_EQ(YRDA_StretchBitmap(4, 4, 2, 2, 0, 0, 4, 4, &set.current, &target), 1);
  // One target pixel spans two source pixels, so the centres fall at 0.5 * 2 = 1 and 1.5 * 2 = 3.
  EXPECT_EQ(At(target, 4, 4), Colour(image, 1, 1));
  EXPECT_EQ(At(target, 5, 5), Colour(image, 3, 3));
  // Hanging over the surface's edge.
  ASSERT_EQ(YRDA_StretchBitmap(6, 6, 8, 8, 0, 0, 4, 4, &set.current, &target), 1);
  // Of the 8 x 8 result a 2 x 2 corner is on the surface. Its pixel 1 has its centre at 1.5 * 0.5
  // = 0.75, which is source pixel 0; the scale comes from the full size, not the cut one.
  EXPECT_EQ(At(target, 7, 7), Colour(image, 0, 0));
  EXPECT_EQ(YRDA_StretchBitmap(0, 0, 4, 4, 0, 0, 4, 4, nullptr, &target), 0);
}

TEST_F(BitmapDraw, BlockCopiesOfAPanelBackground) {
  YRDA_PANEL* top = NewTop();
  AddChildren(top, {"MCP"});
  YRDAsortPanels();
  // Looked up after the sort, and the pointer is used from here on to give the panel its
  // background.
  YRDA_PANEL* mcp = YRDAfindPanel(top, "MCP");
  mcp->bitmapSets = YRDAbmpSetArrayAlloc(1);
  mcp->bitmapSetCount = 1;
  const BmpSpec image = RandomPicture(10, 8, 5);
  pictures.MakeSet(&mcp->bitmapSets[0], {image});
  PlatformMemorySurface target(10, 10);

  // Both the panel and the surface are missing here, yet just the panel is reported: the name is
  // checked first.
  EXPECT_EQ(YRDAbitblt("NOPANEL", nullptr, 0, 0, 5, 5, 0, 0), 0);
  EXPECT_EQ(YRDAbitblt("MCP", nullptr, 0, 0, 5, 5, 0, 0), 0);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{"YRDAbitblt(): didn't find the panel", "YRDAbitblt(): hdc=NULL"}));

  for (const uint8_t mode : {2, 0}) {
    SCOPED_TRACE(static_cast<int>(mode));
    YRDAstate().drawingMode = mode;
    // Restores the pattern so the second mode cannot pass on pixels the first one left.
    FillPattern(target);
    // Asked for more than the picture holds from (6, 5): 4 x 3 are copied.
    ASSERT_EQ(YRDAbitblt("mcp", &target, 6, 5, 9, 9, 1, 2), 1);
    // The width is cut to 10 - 6 = 4 and the height to 8 - 5 = 3, so the copy runs from (1, 2) to
    // (4, 4), where picture pixel (9, 7) lands. The lower-case name finds the panel too.
    EXPECT_EQ(At(target, 1, 2), Colour(image, 6, 5));
    EXPECT_EQ(At(target, 4, 4), Colour(image, 9, 7));
  }
  // The screen copy of the block-copy mode belongs to the set.
  ASSERT_NE(mcp->bitmapSets[0].screenBitmap, nullptr);
  delete static_cast<PlatformSurface*>(mcp->bitmapSets[0].screenBitmap);
  // Cleared after the delete so that nothing run later, such as the fixture's teardown, finds a
  // pointer to the freed surface.
  mcp->bitmapSets[0].screenBitmap = nullptr;
}

}  // namespace
