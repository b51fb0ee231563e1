// The thumbnails of the layout editor.
#include "windows/clayout/layout_thumbnail.h"

#include <algorithm>

#include "windows/yrda/core/element_records.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/bitmap_records.h"
#include "windows/yrda/files/dib.h"

namespace {

// Turns a panel's background into a small picture of tw x th pixels, each 0xAARRGGBB, stored row
// by row from the top. A background rectangle gives the source size and one flat colour; without
// it the background bitmap gives the size and is sampled pixel by pixel. The fitting step places
// that size centred in the box, and whatever it leaves uncovered stays white.
constexpr uint32_t kWhite = 0xFFFFFFFFu;

uint32_t Argb(int32_t r, int32_t g, int32_t b) {
  return 0xFF000000u | (static_cast<uint32_t>(r & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) |
         static_cast<uint32_t>(b & 0xFF);
}

// The pixel at row y (from the top) and column x of a picture.
uint32_t PixelAt(const YRDA_BITMAP& b, int32_t x, int32_t y) {
  const uint8_t* row = YRDAdibRow(b, y);
  // Up to 8 bits a pixel holds a palette index; deeper formats hold the colour itself.
  if (b.bitCount <= 8) {
    const uint8_t i = YRDAdibIndex(row, x, b.bitCount);
    return Argb(b.palette[i][0], b.palette[i][1], b.palette[i][2]);
  }
  const YRDA_RGB c = YRDAdibDirectPixel(b, row, x);
  return Argb(c.r, c.g, c.b);
}

}  // namespace

// Scales option from a 1024 px wide screen to the actual one, rounding down: 100 on 1920 px gives
// 187.
int32_t LayoutThumbnailWidth(int32_t option, int32_t screenWidth) {
  return static_cast<int32_t>(option / 1024.0 * screenWidth);
}

int32_t LayoutThumbnailHeight(int32_t option, int32_t screenHeight) {
  return static_cast<int32_t>(option / 768.0 * screenHeight);
}

LayoutThumbRect LayoutThumbnailFit(int32_t w, int32_t h, int32_t tw, int32_t th) {
  LayoutThumbRect r;
  if (w <= 0 || h <= 0 || tw <= 0 || th <= 0) return r;
  // A source smaller than the box both ways keeps its size and is only centred.
  if (w < tw && h < th) return {tw / 2 - w / 2, th / 2 - h / 2, w, h};
  // Wide sources fill the box's width, others its height: 200x100 in 100x80 gives f = 0.5, so
  // 100x50 at y = 15.
  if (h < w) {
    const float f = static_cast<float>(tw) / static_cast<float>(w);
    r.width = static_cast<int32_t>(static_cast<float>(w) * f);
    r.height = std::min(th, static_cast<int32_t>(static_cast<float>(h) * f));
    r.y = std::max(0, (th - r.height) / 2);
  } else {
    const float f = static_cast<float>(th) / static_cast<float>(h);
    r.height = static_cast<int32_t>(static_cast<float>(h) * f);
    r.width = std::min(tw, static_cast<int32_t>(static_cast<float>(w) * f));
    r.x = std::max(0, (tw - r.width) / 2);
  }
  return r;
}

std::vector<uint32_t> LayoutRenderThumbnail(const YRDA_PANEL& panel, int32_t tw, int32_t th) {
  if (tw <= 0 || th <= 0) return {};
  const YRDA_RECT* rect = YRDAbackgroundRectangle(panel);
  const YRDA_BITMAPSET* set = YRDAbackgroundBitmapSet(panel);
  const YRDA_BITMAP* picture = set && set->current.data ? &set->current : nullptr;
  // Falls back to the first member when the current bitmap has no data.
  if (!picture && set && set->memberCount > 0 && set->members[0].data) picture = &set->members[0];
  int32_t w = 0, h = 0;
  // The rectangle wins over a bitmap, which is then not drawn.
  if (rect) {
    w = rect->design.right - rect->design.left;
    h = rect->design.bottom - rect->design.top;
  } else if (picture) {
    w = picture->width;
    h = picture->height;
  }
  // Also ensures picture is set whenever rect is null, which the sampling loop relies on.
  if (w <= 0 || h <= 0) return {};
  std::vector<uint32_t> pixels(static_cast<size_t>(tw) * static_cast<size_t>(th), kWhite);
  const LayoutThumbRect fit = LayoutThumbnailFit(w, h, tw, th);
  // Colour values are 0x00BBGGRR.
  const uint32_t ref = rect ? YRDAcolorRef(&panel, rect->colour2) : 0;
  // Red sits in the low byte, so 0x000000FF becomes 0xFFFF0000.
  const uint32_t fill = Argb(static_cast<int32_t>(ref & 0xFF), static_cast<int32_t>((ref >> 8) & 0xFF),
                             static_cast<int32_t>((ref >> 16) & 0xFF));
  for (int32_t y = 0; y < fit.height; ++y) {
    const int32_t ty = fit.y + y;
    if (ty < 0 || ty >= th) continue;
    for (int32_t x = 0; x < fit.width; ++x) {
      const int32_t tx = fit.x + x;
      if (tx < 0 || tx >= tw) continue;
      uint32_t c = fill;
      if (!rect) {
        // Nearest-pixel sampling: column 99 of 100 reads column 297 of a 300 px picture.
        const int32_t sx = std::min<int32_t>(picture->width - 1, x * picture->width / fit.width);
        const int32_t sy = std::min<int32_t>(picture->height - 1, y * picture->height / fit.height);
        c = PixelAt(*picture, sx, sy);
      }
      pixels[static_cast<size_t>(ty) * static_cast<size_t>(tw) + static_cast<size_t>(tx)] = c;
    }
  }
  return pixels;
}
