/*
 * Turns stored pictures into 32-bit surface pixels. YRDAbmpSelectPalette builds the colour tables
 * for the current dim level, DecodeRow uses them to turn one stored row into drawing colours, and
 * the drawing functions cut their rectangles and write the result. YRDAbitblt and
 * YRDAblitBitmapSet choose by drawingMode: nonzero draws from the stored picture, zero copies from
 * a surface cached in the set's screenBitmap. Writes to a target are framed by a notification
 * before and one after, with Touched called in between on the same rectangle.
 */
#include "windows/yrda/draw/bitmap_draw.h"

#include <algorithm>
#include <vector>

#include "platform/surface.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/files/dib.h"

namespace {

constexpr uint32_t kWhite = 0xffffffffu;

// Adding 50 rounds to the nearest value: 255 at level 50 is 12800 / 100 = 128. The level must
// already lie in 0 to 100, or the result can leave the byte's range.
uint8_t Dim(int32_t c, int32_t level) { return static_cast<uint8_t>((c * (100 - level) + 50) / 100); }

// One row of a picture's pixels from column sx on, as drawing colours. A
// mask's white stays white under dimming.
void DecodeRow(const YRDA_BITMAP& b, int32_t y, int32_t sx, int32_t w, const YRDA_PALETTE& pal, uint32_t* out,
               bool mask = false) {
  const uint8_t* row = YRDAdibRow(b, y);
  if (b.bitCount == 8) {
    for (int32_t i = 0; i < w; ++i) out[i] = pal.colours[row[sx + i]];
  } else if (b.bitCount <= 4) {
    for (int32_t i = 0; i < w; ++i) out[i] = pal.colours[YRDAdibIndex(row, sx + i, b.bitCount)];
  } else {
    for (int32_t i = 0; i < w; ++i) {
      const YRDA_RGB c = YRDAdibDirectPixel(b, row, sx + i);
      // White is tested on the stored colour, since the channel table may already darken 255.
      const bool white = mask && c.r == 255 && c.g == 255 && c.b == 255;
      out[i] = white ? kWhite : PlatformPixel(pal.channel[c.r], pal.channel[c.g], pal.channel[c.b]);
    }
  }
}

bool HasPicture(const YRDA_BITMAP& b) { return b.data && b.width > 0 && b.height > 0; }

void Notify(uint8_t phase, PlatformSurface* dc, int32_t x, int32_t y, int32_t w, int32_t h) {
  YRDAnotifyDraw(phase, dc, x, y, x + w, y + h);
}

// Copies a rectangle of one surface onto another, both cut to their sizes.
void CopyPixels(PlatformSurface* from, int32_t sx, int32_t sy, PlatformSurface* to, int32_t x, int32_t y,
                int32_t w, int32_t h) {
  const PlatformPixels src = from->Pixels();
  const PlatformPixels dst = to->Pixels();
  x += to->originX;
  y += to->originY;
  // A negative source start moves the target by the same amount: sx -3 takes 3 off w, adds 3 to x
  // and becomes 0. A negative target start then moves the source in turn, which can only raise sx,
  // so it stays at 0 or more.
  if (sx < 0) w += sx, x -= sx, sx = 0;
  if (sy < 0) h += sy, y -= sy, sy = 0;
  if (x < 0) w += x, sx -= x, x = 0;
  if (y < 0) h += y, sy -= y, y = 0;
  w = std::min({w, src.width - sx, dst.width - x});
  h = std::min({h, src.height - sy, dst.height - y});
  if (w <= 0 || h <= 0 || !src.bits || !dst.bits) return;
  Notify(0, to, x, y, w, h);
  for (int32_t r = 0; r < h; ++r) {
    std::copy_n(src.bits + static_cast<size_t>(sy + r) * src.stride + sx, w,
                dst.bits + static_cast<size_t>(y + r) * dst.stride + x);
  }
  to->Touched({x, y, x + w, y + h});
  Notify(1, to, x, y, w, h);
}

// The set's picture as a surface of its own, made on first use.
PlatformSurface* ScreenCopy(YRDA_BITMAPSET* set) {
  // The copy is reused until screenBitmap is cleared, as YRDAbmpFitScale does before it resamples.
  if (set->screenBitmap) return static_cast<PlatformSurface*>(set->screenBitmap);
  const YRDA_BITMAP& b = set->current;
  if (!HasPicture(b)) return nullptr;
  auto* copy = new PlatformMemorySurface(b.width, b.height);
  YRDA_PALETTE pal;
  const int32_t dim = YRDAstate().dimLevel;
  // The level is 0 only while the palette is built, so the cached copy keeps the picture's own
  // colours whatever level was in force; decoding reads just pal.
  YRDAstate().dimLevel = 0;
  YRDAbmpSelectPalette(&b, &pal);
  YRDAstate().dimLevel = dim;
  const PlatformPixels px = copy->Pixels();
  for (int32_t y = 0; y < b.height; ++y)
    DecodeRow(b, y, 0, b.width, pal, px.bits + static_cast<size_t>(y) * px.stride);
  set->screenBitmap = copy;
  return copy;
}

}  // namespace

int32_t YRDAbmpSelectPalette(const YRDA_BITMAP* record, YRDA_PALETTE* palette, bool mask) {
  if (!record || !palette) return 0;
  const int32_t level = std::clamp(YRDAstate().dimLevel, 0, 100);
  // Pictures above 8 bits dim only when fromPalette marks them as resampled from a palette
  // picture; for the rest the channel table stays the identity.
  const bool dims = level != 0 && (record->bitCount <= 8 || record->fromPalette);
  for (int32_t c = 0; c < 256; ++c) palette->channel[c] = dims ? Dim(c, level) : static_cast<uint8_t>(c);
  palette->dims = dims;
  const int32_t entries = record->bitCount <= 8 ? std::clamp(record->colourCount, 0, 256) : 0;
  for (int32_t i = 0; i < 256; ++i) {
    if (i >= entries) {
      // Indexes past the colour table draw as opaque black, so a stray pixel value still has a
      // defined colour.
      palette->colours[i] = 0xff000000u;
      continue;
    }
    const uint8_t* rgb = record->palette[i];
    const uint32_t plain = PlatformPixel(rgb[0], rgb[1], rgb[2]);
    // A dimmed mask white would clear bits of the target when ANDed: at level 50 it would be
    // 0xff808080.
    palette->colours[i] =
        (mask && plain == kWhite)
            ? kWhite
            : PlatformPixel(palette->channel[rgb[0]], palette->channel[rgb[1]], palette->channel[rgb[2]]);
  }
  return 1;
}

int32_t YRDA_DrawBitmap(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                        const YRDA_BITMAPSET* set, PlatformSurface* dc) {
  if (!set || !dc || !HasPicture(set->current)) return 0;
  const YRDA_BITMAP& image = set->current;
  const YRDA_BITMAP* mask =
      (set->maskSet && HasPicture(set->maskSet->current)) ? &set->maskSet->current : nullptr;
  const PlatformPixels px = dc->Pixels();
  if (!px.bits) return 0;

  // Source and destination cut together: to the picture, then to the surface.
  int64_t dx = int64_t{dc->originX} + x, dy = int64_t{dc->originY} + y;
  // Positions are kept in 64 bits so that large arguments cannot overflow while being cut. With sx
  // 5, w 100, a picture 50 wide and a target start of -10 on a wide surface, cw is 50, then 40
  // with csx 15, and at last 35, the columns left in the picture.
  int64_t cw = std::min<int64_t>(w, image.width), ch = std::min<int64_t>(h, image.height);
  int64_t csx = sx, csy = sy;
  if (csx < 0) cw += csx, dx -= csx, csx = 0;
  if (csy < 0) ch += csy, dy -= csy, csy = 0;
  if (dx < 0) cw += dx, csx -= dx, dx = 0;
  if (dy < 0) ch += dy, csy -= dy, dy = 0;
  cw = std::min({cw, int64_t{image.width} - csx, int64_t{px.width} - dx});
  ch = std::min({ch, int64_t{image.height} - csy, int64_t{px.height} - dy});
  if (cw <= 0 || ch <= 0) return 0;
  const auto X = static_cast<int32_t>(dx), Y = static_cast<int32_t>(dy);
  const auto W = static_cast<int32_t>(cw), H = static_cast<int32_t>(ch);
  const auto SX = static_cast<int32_t>(csx), SY = static_cast<int32_t>(csy);

  YRDA_PALETTE imagePal, maskPal;
  YRDAbmpSelectPalette(&image, &imagePal);
  if (mask) YRDAbmpSelectPalette(mask, &maskPal, true);
  // Where the mask has no pixels the image is laid over the target unmasked.
  const int32_t maskW = mask ? std::clamp(mask->width - SX, 0, W) : 0;
  std::vector<uint32_t> row(static_cast<size_t>(W)), maskRow(static_cast<size_t>(W));

  Notify(0, dc, X, Y, W, H);
  for (int32_t r = 0; r < H; ++r) {
    uint32_t* target = px.bits + static_cast<size_t>(Y + r) * px.stride + X;
    DecodeRow(image, SY + r, SX, W, imagePal, row.data());
    if (!mask) {
      std::copy_n(row.data(), W, target);
      continue;
    }
    // A mask may be smaller than the image: rows below it mask nothing, and columns from masked on
    // are ORed alone.
    const bool maskRowThere = SY + r < mask->height;
    const int32_t masked = maskRowThere ? maskW : 0;
    if (masked > 0) DecodeRow(*mask, SY + r, SX, masked, maskPal, maskRow.data(), true);
    // Black image pixels under a white mask leave the target as it was, while a black mask pixel
    // makes it black whatever lies there.
    for (int32_t i = 0; i < masked; ++i) target[i] = (target[i] | row[i]) & maskRow[i];
    for (int32_t i = masked; i < W; ++i) target[i] |= row[i];
  }
  dc->Touched({X, Y, X + W, Y + H});
  Notify(1, dc, X, Y, W, H);
  return 1;
}

int32_t YRDA_StretchBitmap(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t sw,
                           int32_t sh, const YRDA_BITMAP* record, PlatformSurface* dc) {
  if (!record || !dc || !HasPicture(*record)) return 0;
  const PlatformPixels px = dc->Pixels();
  if (!px.bits) return 0;
  // An empty rectangle is no error: nothing is drawn, no notification is sent, and the result is
  // still 1.
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return 1;
  const int64_t dx = int64_t{dc->originX} + x, dy = int64_t{dc->originY} + y;
  const int64_t x0 = std::max<int64_t>(dx, 0), x1 = std::min<int64_t>(dx + w, px.width);
  const int64_t y0 = std::max<int64_t>(dy, 0), y1 = std::min<int64_t>(dy + h, px.height);
  if (x0 >= x1 || y0 >= y1) return 1;

  YRDA_PALETTE pal;
  YRDAbmpSelectPalette(record, &pal);
  // The source pixel under the centre of each destination pixel.
  const auto sourceOf = [](int64_t i, int64_t from, int64_t size, int64_t to, int64_t limit) {
    // Doubling both sides puts the half pixel into whole numbers: 10 source pixels onto 4 pick 1,
    // 3, 6 and 8. The clamp repeats the edge pixel where the source rectangle runs past the
    // picture.
    const int64_t s = from + (2 * i + 1) * size / (2 * to);
    return static_cast<int32_t>(std::clamp<int64_t>(s, 0, limit - 1));
  };
  std::vector<int32_t> columns(static_cast<size_t>(x1 - x0));
  // Columns count from dx, not x0, so a stretch cut at the left surface edge keeps the scale and
  // position of the whole one.
  for (int64_t i = x0; i < x1; ++i)
    columns[static_cast<size_t>(i - x0)] = sourceOf(i - dx, sx, sw, w, record->width);
  std::vector<uint32_t> source(record->width);
  int32_t decoded = -1;

  Notify(0, dc, static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1 - x0),
         static_cast<int32_t>(y1 - y0));
  for (int64_t j = y0; j < y1; ++j) {
    const int32_t sourceRow = sourceOf(j - dy, sy, sh, h, record->height);
    // When enlarging, neighbouring target rows often share a source row, which is then decoded
    // once.
    if (sourceRow != decoded) {
      DecodeRow(*record, sourceRow, 0, record->width, pal, source.data());
      decoded = sourceRow;
    }
    uint32_t* target = px.bits + static_cast<size_t>(j) * px.stride;
    for (int64_t i = x0; i < x1; ++i)
      target[i] = source[static_cast<size_t>(columns[static_cast<size_t>(i - x0)])];
  }
  const PlatformRect touched{static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1),
                             static_cast<int32_t>(y1)};
  dc->Touched(touched);
  YRDAnotifyDraw(1, dc, touched.left, touched.top, touched.right, touched.bottom);
  return 1;
}

int32_t YRDAbitblt(const char* panelName, PlatformSurface* dc, int32_t sx, int32_t sy, int32_t w, int32_t h,
                   int32_t x, int32_t y) {
  YRDA_PANEL* panel = YRDAfindPanel(YRDAstate().topPanel, panelName);
  if (!panel) {
    YRDAmessage(kYrdaMsgBitbltPanel);
    return 0;
  }
  if (!dc) {
    YRDAmessage(kYrdaMsgBitbltDc);
    return 0;
  }
  // A panel without a background fails without a message; once set 0 exists the result is 1, even
  // if nothing falls inside the surface.
  if (!panel->bitmapSets || panel->bitmapSetCount < 1) return 0;
  YRDA_BITMAPSET* set = &panel->bitmapSets[0];
  if (YRDAstate().drawingMode != 0) {
    w = std::min(w, set->current.width - sx);
    h = std::min(h, set->current.height - sy);
    YRDA_DrawBitmap(x, y, w, h, sx, sy, set, dc);
  } else if (PlatformSurface* copy = ScreenCopy(set)) {
    CopyPixels(copy, sx, sy, dc, x, y, w, h);
  }
  return 1;
}

void YRDAblitBitmapSet(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                       YRDA_BITMAPSET* set, PlatformSurface* dc) {
  if (!set || !dc) return;
  if (YRDAstate().drawingMode != 0) {
    YRDA_DrawBitmap(x, y, w, h, sx, sy, set, dc);
  } else if (PlatformSurface* copy = ScreenCopy(set)) {
    // CopyPixels overwrites the target with the cached pixels and applies neither mask nor dim
    // level.
    CopyPixels(copy, sx, sy, dc, x, y, w, h);
  }
}

void YRDAsetTrueColorHook(uint8_t flag) { YRDAstate().trueColourDim = flag; }
