/*
 * Works out line heights and paints single lines for list boxes that leave the drawing to their
 * owner. A request is matched to a list record by its control, and the list's name then decides
 * between the plain look and the item-record look. Both looks share the helpers for text, icon and
 * focus frame, and both note the index of a line drawn selected in the library state, which
 * YRDAlistLastSelected reads back.
 */
#include "windows/yrda/window/list_draw.h"

#include <algorithm>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/bitmap_draw.h"
#include "windows/yrda/draw/surface_shapes.h"
#include "windows/yrda/draw/text_lines.h"

namespace {

constexpr int32_t kIconLeft = 2;                                        // px
// 2 + 21 + 8 puts the text 31 px from the line's left edge when there is an icon.
constexpr int32_t kTextAfterIcon = kIconLeft + kYrdaListIconWidth + 8;  // px
constexpr int32_t kTextPlain = 5;                                       // px
// The item list: icons of indented lines, heading text, indented text.
constexpr int32_t kItemIconIndented = 22, kItemIconHeading = 0, kItemTextHeading = 26, kItemText = 48;
constexpr int32_t kItemFocusLeft = 21, kItemFocusRight = 43;
constexpr uint32_t kRed = 0x0000ff;     // red in the low byte
constexpr uint32_t kOrange = 0x00beff;  // (255, 190, 0)

YRDA_PANEL* PanelOf(void* window) {
  return window ? static_cast<YRDA_PANEL*>(PlatformPanels().UserData(window)) : nullptr;
}

void* FontHandle(YRDA_FONT* f) {
  if (!f) return nullptr;
  // The font is made at its first use and its handle kept in the record, so later lines reuse it.
  // While the handle is null, each use tries again.
  if (!f->handle) f->handle = YRDAcreateFont(f);
  return f->handle;
}

// The stored height may be negative, so its magnitude counts. A missing font gives 0 and cannot
// win the maximum in YRDAlistMeasureItem.
int32_t FontHeight(const YRDA_FONT* f) { return f ? std::abs(f->heightCurrent) : 0; }

PlatformColour Colour(uint32_t rgb) {
  return {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16)};
}

// Text at x of the line, vertically centred unless top.
void Text(const YRDA_LISTDRAW& r, YRDA_FONT* font, int32_t x, uint32_t rgb, bool top) {
  void* handle = FontHandle(font);
  const char* text = r.text ? r.text : "";
  const PlatformRect m = r.dc->MeasureText(handle, text, 0, 0);
  const int32_t y = top ? r.rect.top : r.rect.top + (r.rect.bottom - r.rect.top - m.Height()) / 2;
  const PlatformRect box{r.rect.left + x, y, r.rect.right, y + m.Height()};
  const PlatformRect clip{r.rect.left, r.rect.top, r.rect.right, r.rect.bottom};
  r.dc->DrawText(handle, text, box, Colour(rgb), &clip);
}

// A picture copied unscaled into the icon area at x.
void Icon(const YRDA_LISTDRAW& r, PlatformSurface* icon, int32_t x) {
  if (!icon) return;
  const PlatformPixels src = icon->Pixels();
  const PlatformPixels dst = r.dc->Pixels();
  const int32_t h = std::min(src.height, r.rect.bottom - r.rect.top - 2);
  const int32_t w = std::min(src.width, kYrdaListIconWidth);
  for (int32_t j = 0; j < h; ++j) {
    for (int32_t i = 0; i < w; ++i) {
      const int32_t dx = r.rect.left + x + i + r.dc->originX, dy = r.rect.top + 1 + j + r.dc->originY;
      // The surface's origin is already added here, so this tests real pixel positions. Writes go
      // straight into the pixel array, and a line partly off the surface would otherwise write
      // outside it.
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      dst.bits[static_cast<size_t>(dy) * dst.stride + dx] = src.bits[static_cast<size_t>(j) * src.stride + i];
    }
  }
}

void Focus(const YRDA_LISTDRAW& r, int32_t left, int32_t right) {
  const uint32_t pen = 0xff808080u;
  YRDAshapeRect(r.dc, {r.rect.left + left, r.rect.top + 1, r.rect.left + right, r.rect.bottom - 1}, &pen,
                nullptr);
}

void DrawPlain(YRDA_PANEL& p, YRDA_LIST& l, const YRDA_LISTDRAW& r) {
  YRDA_BITMAPSET* set = r.selected ? l.selectedSet : l.normalSet;
  bool icon = false;
  // A picture attached to the line goes before the list's own bitmap set; with neither, the text
  // moves left to kTextPlain.
  if (r.data) {
    Icon(r, const_cast<PlatformSurface*>(static_cast<const PlatformSurface*>(r.data)), kIconLeft);
    icon = true;
  } else if (set) {
    const YRDA_BITMAP& b = set->current;
    YRDA_StretchBitmap(r.rect.left + kIconLeft, r.rect.top + 1, kYrdaListIconWidth,
                       r.rect.bottom - r.rect.top - 2, 0, 0, b.width, b.height, &b, r.dc);
    icon = true;
  }
  // Only a selected draw stores the index. Drawing the line again unselected does not reset it.
  if (r.selected) YRDAstate().listLastSelected = r.index;
  YRDA_FONT* font = r.selected ? l.selectedFont : l.normalFont;
  const uint32_t rgb = YRDAcolorRef(&p, r.selected ? l.selectedColour : l.normalColour);
  Text(r, font, icon ? kTextAfterIcon : kTextPlain, rgb, false);
  // The frame depends on the list having a selected set, even when the icon came from the line's
  // own data.
  if (r.selected && l.selectedSet) Focus(r, kIconLeft, kIconLeft + kYrdaListIconWidth);
}

void DrawItem(YRDA_PANEL& p, YRDA_LIST& l, const YRDA_LISTDRAW& r) {
  const auto* item = static_cast<const YRDA_LISTITEM*>(r.data);
  // A line without a record stays unpainted, though YRDAlistDrawItem still answers 1 for it.
  if (!item) return;
  Icon(r, item->icon, item->indent ? kItemIconIndented : kItemIconHeading);
  uint32_t rgb = YRDAcolorRef(&p, l.normalColour);
  // Headings ignore the selected state: they look the same when selected and do not change the
  // last selected index.
  if (!item->indent) {
    if (item->alertLevel == 1) rgb = kRed;
    if (item->alertLevel == 2) rgb = kOrange;
    Text(r, l.selectedFont, kItemTextHeading, rgb, true);
  } else if (r.selected) {
    YRDAstate().listLastSelected = r.index;
    Text(r, l.selectedFont, kItemText, YRDAcolorRef(&p, l.selectedColour), false);
    Focus(r, kItemFocusLeft, kItemFocusRight);
  } else {
    if (item->kind == 1) rgb = kRed;
    Text(r, l.normalFont, kItemText, rgb, false);
  }
}

}  // namespace

int32_t YRDAlistMeasureItem(void* window, int32_t* height) {
  YRDA_PANEL* p = PanelOf(window);
  if (!p || !height) return 0;
  PlatformSurface* dc = PlatformPanels().WindowSurface(window);
  const int32_t text = dc ? dc->MeasureText(nullptr, "Ag", 0, 0).Height() : *height;
  // Each pass overwrites the height, so the order of the lists matters: heights of 20 and then 14
  // give 14. With no lists the caller's value stays and the answer is still 1.
  for (int32_t i = 0; p->lists && i < p->listCount; ++i) {
    const YRDA_LIST& l = p->lists[i];
    *height = text;
    if (l.normalFont || l.selectedFont || l.thirdFont)
      *height = std::max({FontHeight(l.normalFont), FontHeight(l.selectedFont), FontHeight(l.thirdFont)});
  }
  return 1;
}

int32_t YRDAlistDrawItem(void* window, const YRDA_LISTDRAW& r) {
  YRDA_PANEL* p = PanelOf(window);
  if (!p || !r.dc || r.index < 0) return 0;
  if (r.action != kYrdaListDrawAll && r.action != kYrdaListDrawSelect) return 0;
  for (int32_t i = 0; p->lists && i < p->listCount; ++i) {
    YRDA_LIST& l = p->lists[i];
    // List boxes without a window are passed over first, so a request with a null list cannot
    // match one of them.
    if (!l.window || l.window != r.list) continue;
    if (TextEqualNoCase(TextView(l.name), kYrdaItemList)) {
      DrawItem(*p, l, r);
    } else {
      DrawPlain(*p, l, r);
    }
    return 1;
  }
  return 0;
}

int32_t YRDAlistLastSelected() { return YRDAstate().listLastSelected; }
