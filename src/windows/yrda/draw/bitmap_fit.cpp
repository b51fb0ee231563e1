/*
 * Chooses the picture a bitmap set shows at a panel's scale. YRDAbmpFitScale works out the wanted
 * size from the design size and the factors, makes the nearest member current and, if that is too
 * far off, stretches it onto a memory surface, which YRDAbmpCaptureDib turns into a 16-bit picture
 * in set->resampled. Current then shares its pixel data with resampled, which owns it, so the data
 * may be freed only after current has gone back to a member. The result is kept with its factors
 * and reused when they come again.
 */
#include "windows/yrda/draw/bitmap_fit.h"

#include <cmath>
#include <cstring>

#include "platform/panel_windows.h"
#include "platform/surface.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/draw/bitmap_draw.h"
#include "windows/yrda/draw/bitmap_sets.h"
#include "windows/yrda/files/dib.h"

namespace {

// Half up, cut toward zero.
int32_t Round(double v) { return static_cast<int32_t>(v + 0.5); }  // NOLINT(bugprone-incorrect-roundings)

bool HasSource(const int32_t* s) { return s[2] != 0 && s[3] != 0; }

}  // namespace

void YRDAbmpFitScale(YRDA_BITMAPSET* set, double xFactor, double yFactor, uint8_t rescale) {
  if (!set) return;
  const int32_t members = set->memberCount < kYrdaBitmapMembers ? set->memberCount : kYrdaBitmapMembers;
  if (members <= 0) return;
  const bool designSource = set->sourceDesign.width != 0 && set->sourceDesign.height != 0;
  // Sizes are measured on the part of the picture in use: the source rectangle where there is one,
  // else the whole picture. The members below are measured the same way.
  const double refW = designSource ? set->sourceDesign.width : set->sizeDesign.width;
  const double refH = designSource ? set->sourceDesign.height : set->sizeDesign.height;
  const double targetW = refW * xFactor, targetH = refH * yFactor;
  if (rescale && std::fabs(targetW - set->sizeCurrent.width) < kYrdaFitTolerance &&
      std::fabs(targetH - set->sizeCurrent.height) < kYrdaFitTolerance)
    return;

  int32_t best = 0;
  double bestDistance = 0;
  for (int32_t i = 0; i < members; ++i) {
    const int32_t* s = set->memberSources[i];
    const double w = HasSource(s) ? s[2] : set->members[i].width;
    const double h = HasSource(s) ? s[3] : set->members[i].height;
    const double d = std::hypot(targetW - w, targetH - h);
    // Straight-line distance between sizes; a tie keeps the earlier member. For a target of 150 by
    // 100, a member of 100 by 80 is 53.9 away and one of 160 by 110 is 14.1 away, so the latter
    // wins.
    if (i == 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  // A current picture that is the resampled one goes back to the member's own.
  if (set->current.data && set->current.data == set->resampled.data) set->currentMember = -1;
  YRDAbmpSelectMember(set, best);
  const YRDA_BITMAP& member = set->members[best];
  const int32_t* memberSource = set->memberSources[best];

  if (!rescale) {
    set->sizeCurrent = {member.width, member.height};
    return;
  }
  if (HasSource(memberSource)) {
    const YRDA_XYWH& d = set->sourceDesign;
    set->sourceCurrent = {Round(d.x * xFactor), Round(d.y * yFactor), Round(d.width * xFactor),
                          Round(d.height * yFactor)};
    set->sizeCurrent = {Round(set->sizeDesign.width * xFactor), Round(set->sizeDesign.height * yFactor)};
  } else {
    set->sizeCurrent = {Round(targetW), Round(targetH)};
  }
  set->resampledValid = 0;
  if (bestDistance < kYrdaFitNearEnough) return;
  if (HasSource(memberSource)
          ? (set->sourceCurrent.width == memberSource[2] && set->sourceCurrent.height == memberSource[3])
          : (set->sizeCurrent.width == member.width && set->sizeCurrent.height == member.height))
    return;

  // The same factors again: the picture resampled for them is still good.
  // Compared as the floats they are kept in.
  if (set->resampled.data && static_cast<float>(xFactor) == set->lastFactors[0] &&
      static_cast<float>(yFactor) == set->lastFactors[1]) {
    set->current = set->resampled;
    set->resampledValid = 1;
    // The resampled picture already holds just the source part, so a zero rectangle selects all of
    // it.
    set->sourceCurrent = {0, 0, 0, 0};
    set->sizeCurrent = {set->resampled.width, set->resampled.height};
    set->currentMember = -1;
    return;
  }

  const int32_t w = Round(targetW), h = Round(targetH);
  // Width and height are kept in 16 bits. Returning here leaves the earlier resampled picture in
  // place.
  if (w <= 0 || h <= 0 || w > 0xffff || h > 0xffff || !member.data) return;
  set->lastFactors[0] = static_cast<float>(xFactor);
  set->lastFactors[1] = static_cast<float>(yFactor);
  PlatformPanels().ReleaseImage(set->screenBitmap);
  set->screenBitmap = nullptr;
  YRDAfree(set->resampled.data);
  // The emptied record also keeps a failed capture from passing for a kept result, because reuse
  // requires resampled.data.
  set->resampled = YRDA_BITMAP{};

  PlatformMemorySurface picture(w, h);
  // Resampled from the file's colours: dimming is applied when it is drawn.
  YRDA_STATE& s = YRDAstate();
  const int32_t dim = s.dimLevel;
  s.dimLevel = 0;
  if (HasSource(memberSource)) {
    YRDA_StretchBitmap(0, 0, set->sourceCurrent.width, set->sourceCurrent.height, memberSource[0],
                       memberSource[1], memberSource[2], memberSource[3], &member, &picture);
    set->sizeCurrent = {set->sourceCurrent.width, set->sourceCurrent.height};
    set->sourceCurrent = {0, 0, 0, 0};
  } else {
    YRDA_StretchBitmap(0, 0, w, h, 0, 0, member.width, member.height, &member, &picture);
  }
  s.dimLevel = dim;
  set->resampledValid = 1;
  if (YRDAbmpCaptureDib(nullptr, &set->resampled, &picture)) {
    std::memcpy(set->resampled.key, member.key, sizeof member.key);
    // The copy has 16 bits, so this mark is what lets YRDAbmpSelectPalette go on dimming it like
    // its palette original.
    set->resampled.fromPalette = member.bitCount <= 8 || member.fromPalette;
    set->current = set->resampled;
  }
  set->currentMember = -1;
}

void* YRDAbmpCaptureDib(PlatformSurface* dc, YRDA_BITMAP* slot, PlatformSurface* bitmap) {
  (void)dc;
  if (!bitmap || !slot) return nullptr;
  const PlatformPixels px = bitmap->Pixels();
  if (!px.bits || px.width <= 0 || px.height <= 0 || px.width > 0xffff || px.height > 0xffff) return nullptr;
  const int64_t bytes = YRDAdibBytes(px.width, px.height, 16, 0);
  auto* data = bytes <= INT32_MAX ? static_cast<uint8_t*>(YRDAalloc(-static_cast<int32_t>(bytes))) : nullptr;
  if (!data) return nullptr;
  YRDAdibWriteHeader(data, px.width, px.height, 16, 0);
  const int64_t rowBytes = YRDAdibRowBytes(px.width, 16);
  uint8_t* pixels = data + kYrdaInfoHeaderSize;
  for (int32_t y = 0; y < px.height; ++y) {
    const uint32_t* in = px.bits + static_cast<size_t>(y) * px.stride;
    // Picture rows are stored bottom up: with height 3, surface row 0 goes to stored row 2.
    uint8_t* out = pixels + rowBytes * (px.height - 1 - y);
    for (int32_t x = 0; x < px.width; ++x) {
      const uint32_t c = in[x];
      // Keeps the top five bits of each channel: 0xffff8040 gives 31, 16 and 8, packed as 0x7e08
      // and stored low byte first.
      const auto v = static_cast<uint16_t>(((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31));
      out[2 * x] = static_cast<uint8_t>(v);
      out[2 * x + 1] = static_cast<uint8_t>(v >> 8);
    }
  }
  // The slot's old data is not freed and its key is not set; the caller has to see to both.
  slot->data = data;
  slot->width = static_cast<uint16_t>(px.width);
  slot->height = static_cast<uint16_t>(px.height);
  slot->bitCount = 16;
  slot->colourCount = 0;
  // This size rounds the width up to a multiple of eight and leaves out the header: 10 by 4 pixels
  // give 2 * 16 * 4 = 128.
  const int64_t nominal = (int64_t{px.width} + 7) / 8 * 16 * px.height;
  slot->size = static_cast<int32_t>(nominal > INT32_MAX ? INT32_MAX : nominal);
  slot->fromPalette = 0;
  return pixels;
}
