// Thumbnail sizes and where a panel's picture goes in one.
#include "windows/clayout/layout_thumbnail.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutThumbnailTest, SizesAndFits) {
  EXPECT_EQ(LayoutThumbnailWidth(100, 1280), 125);
  EXPECT_EQ(LayoutThumbnailWidth(80, 1024), 80);
  EXPECT_EQ(LayoutThumbnailHeight(70, 768), 70);
  struct Case {
    int32_t w, h;
    LayoutThumbRect expected;
  } cases[] = {
      {300, 200, {0, 8, 80, 53}},   // wide: the thumbnail's width
      {40, 30, {20, 20, 40, 30}},   // small: its own size, centred
      {100, 400, {31, 0, 17, 70}},  // tall: the thumbnail's height
      {0, 30, {0, 0, 0, 0}},        // no picture
  };
  for (const Case& c : cases) {
    const LayoutThumbRect r = LayoutThumbnailFit(c.w, c.h, 80, 70);
    EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.width, c.expected.width) << c.w << "x" << c.h;
    EXPECT_EQ(r.height, c.expected.height) << c.w << "x" << c.h;
  }
}

}  // namespace
