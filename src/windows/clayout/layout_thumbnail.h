#pragma once
// The thumbnails of the layout editor: the size of a thumbnail on this
// screen, where a panel's picture goes inside one, and the picture itself.
#include <cstdint>
#include <vector>

struct YRDA_PANEL;

// Thumbnail size per 1024 x 768 screen pixels (options.dat [LAYOUTEDITOR]
// THUMBNAILWIDTH and THUMBNAILHEIGHT), and the size on a screen.
constexpr int32_t kLayoutThumbWidthPer1024 = 80;
constexpr int32_t kLayoutThumbHeightPer768 = 70;
int32_t LayoutThumbnailWidth(int32_t option, int32_t screenWidth);
int32_t LayoutThumbnailHeight(int32_t option, int32_t screenHeight);

struct LayoutThumbRect {
  int32_t x = 0, y = 0, width = 0, height = 0;
};
// Where a picture of width x height goes in a thumbnail: at its own size
// centred when it fits, else scaled down to the thumbnail's width (wide
// pictures) or height (tall ones) and centred the other way.
LayoutThumbRect LayoutThumbnailFit(int32_t width, int32_t height, int32_t thumbWidth, int32_t thumbHeight);

// The thumbnail of panel: thumbWidth x thumbHeight pixels 0xAARRGGBB, rows
// from the top, white around the picture. Empty when the panel has neither a
// rectangle nor a background picture.
std::vector<uint32_t> LayoutRenderThumbnail(const YRDA_PANEL& panel, int32_t thumbWidth, int32_t thumbHeight);
