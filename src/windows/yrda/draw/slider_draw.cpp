/*
 * Draws the track first and then the thumb on top, at the pixel the value maps to. The slider's
 * lastPosition carries the thumb's place from one call to the next, so that a partial draw can
 * cover just the old thumb with track or background before the new one is drawn.
 */
#include "windows/yrda/draw/slider_draw.h"

#include <cmath>

#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/bitmap_draw.h"
#include "windows/yrda/draw/panel_draw.h"

namespace {

// A rectangle's right and bottom serve as its size because its coordinates count from the thumb's
// position: one from 2 to 10 reaches 10 pixels from there, and the erased patch must cover that.
YRDA_SIZE ThumbSize(const YRDA_SLIDER& s) {
  if (s.thumbKind == kYrdaActBitmap && s.thumb) {
    const auto* set = static_cast<const YRDA_BITMAPSET*>(s.thumb);
    if (set->sizeCurrent.width != 0 && set->sizeCurrent.height != 0) return set->sizeCurrent;
    return {set->current.width, set->current.height};
  }
  if (s.thumbKind == kYrdaActRect && s.thumb) {
    const auto* r = static_cast<const YRDA_RECT*>(s.thumb);
    return {r->current.right, r->current.bottom};
  }
  return {0, 0};
}

YRDA_LTRB Moved(const YRDA_LTRB& r, int32_t x, int32_t y) {
  return {r.left + x, r.top + y, r.right + x, r.bottom + y};
}

int32_t Truncated(double v) {
  // The negated test also catches NaN, which fails both comparisons; casting such a value would be
  // undefined.
  if (!(v > -2147483648.0 && v < 2147483647.0)) return 0;
  return static_cast<int32_t>(v);
}

}  // namespace

int32_t YRDAsliderDraw(YRDA_SLIDER* slider, YRDA_PANEL* panel, float value, uint8_t partial) {
  if (!slider || !panel) return 0;
  YRDA_SLIDER& s = *slider;
  if (panel->shown) {
    void* window = panel->window;
    const int32_t x = s.posCurrent.x, y = s.posCurrent.y;
    const bool vertical = s.orientation == 'V';
    // -1 marks a slider without an old thumb to erase, so even a partial draw then draws the whole
    // track.
    const bool erase = partial && s.lastPosition != -1;
    const YRDA_SIZE thumb = ThumbSize(s);
    // lastPosition already includes the thumb offset along the track; only the coordinate across
    // it is worked out anew.
    const int32_t oldX = vertical ? x + s.thumbOffsetCurrent.x : s.lastPosition;
    const int32_t oldY = vertical ? s.lastPosition : y + s.thumbOffsetCurrent.y;
    switch (s.trackKind) {
      case kYrdaActBitmap: {
        auto* set = static_cast<YRDA_BITMAPSET*>(s.track);
        if (s.hidden) {
          // A hidden slider's bitmap track goes with its thumb.
        } else if (!erase) {
          YRDAbmap(window, x, y, set, panel, 0);
        } else if (set) {
          const YRDA_PANELDC d = YRDApanelDC(panel, window);
          // The source moves with the old thumb: with x 100 and oldX 130 the patch comes from 30
          // columns into the track picture.
          if (d.dc)
            YRDA_DrawBitmap(oldX, oldY, thumb.width, thumb.height, set->sourceCurrent.x + oldX - x,
                            set->sourceCurrent.y + oldY - y, set, d.dc);
          YRDApanelDCDone(d);
        }
        break;
      }
      case 'D':
        if (erase) YRDArestoreBackground(window, oldX, oldY, thumb.width, thumb.height, panel);
        break;
      case kYrdaActRect:
        if (const auto* r = static_cast<const YRDA_RECT*>(s.track)) {
          if (!erase) {
            YRDAfillRect(panel, window, Moved(r->current, x, y), r->colour1, r->colour2);
          } else {
            YRDAfillRect(panel, window, {oldX, oldY, oldX + thumb.width, oldY + thumb.height}, r->colour1,
                         r->colour2);
          }
        }
        break;
      default:
        break;
    }
    // 200 pixels for 0 to 100 give scale 2, so value 25 lies 50 pixels along; for 100 to 0 the
    // scale is -2 and 25 lies at 150. A value beyond the ends is not limited and puts the thumb
    // past the track.
    const double range = static_cast<double>(s.endValue) - s.startValue;
    // A track without a range (which the reader refuses) keeps its thumb at the origin.
    s.scale = std::fabs(range) < kYrdaSliderMinRange ? 0.0f : static_cast<float>(s.trackCurrent / range);
    // The start value sits at the track's origin and the end value at its far
    // end, whichever of the two is larger.
    const double along = (vertical ? y + s.thumbOffsetCurrent.y : x + s.thumbOffsetCurrent.x) +
                         (static_cast<double>(value) - s.startValue) * s.scale;
    const int32_t across = vertical ? x + s.thumbOffsetCurrent.x : y + s.thumbOffsetCurrent.y;
    s.lastPosition = Truncated(along);
    const int32_t tx = vertical ? across : s.lastPosition, ty = vertical ? s.lastPosition : across;
    if (s.hidden) {
      // Hidden: nothing on the track.
    } else if (s.thumbKind == kYrdaActBitmap) {
      YRDAbmap(window, tx, ty, static_cast<YRDA_BITMAPSET*>(s.thumb), panel, 0);
    } else if (s.thumbKind == kYrdaActRect && s.thumb) {
      const auto* r = static_cast<const YRDA_RECT*>(s.thumb);
      YRDAfillRect(panel, window, Moved(r->current, tx, ty), r->colour1, r->colour2);
    }
  }
  s.value = value;
  return 1;
}
