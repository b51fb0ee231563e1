#pragma once
// List boxes that draw their own lines: the line height from a list's fonts,
// and a line drawn in the list's normal or selected look with its icon. The
// lines of the list named kYrdaItemList carry item records (YRDA_LISTITEM)
// from their owner and are drawn as headings or indented lines.
#include <cstdint>

#include "windows/yrda/core/geometry.h"

class PlatformSurface;

// The list whose lines carry item records; the instructor station's panel
// file and pages use this name.
constexpr const char* kYrdaItemList = "ITEMLIST";

// The record attached to a line of that list; it belongs to its owner and
// must outlive the line.
struct YRDA_LISTITEM {
  int32_t kind;           // 1: an indented line not selected has red text
  int32_t indent;         // non-zero: an indented line with its icon; 0: a heading
  int32_t alertLevel;     // headings: 1 red, 2 orange, else the normal colour
  PlatformSurface* icon;  // drawn unscaled at the line's left, or null
};

// Why a line is drawn.
constexpr int32_t kYrdaListDrawAll = 1;
constexpr int32_t kYrdaListDrawSelect = 2;
constexpr int32_t kYrdaListDrawFocus = 4;  // not drawn

// One line to draw, as the list box asks for it.
struct YRDA_LISTDRAW {
  void* list;      // the list box
  int32_t index;   // the line, -1 none
  int32_t action;  // kYrdaListDraw*
  uint8_t selected;
  PlatformSurface* dc;
  YRDA_LTRB rect;    // the line, surface px
  const char* text;  // the line's text
  const void* data;  // item data: a picture (PlatformSurface) or, for kYrdaItemList, a YRDA_LISTITEM
};

// Icons take this area at the line's left, px (the line height less 2 high).
constexpr int32_t kYrdaListIconWidth = 21;

// The line height of the panel window's list boxes into *height: the last
// list's tallest font, or the window's own text height for a list without
// fonts. 0, and *height left, for a window without a panel.
int32_t YRDAlistMeasureItem(void* window, int32_t* height);
// Draws one line of a list box of the panel window. 1 drawn, else 0.
int32_t YRDAlistDrawItem(void* window, const YRDA_LISTDRAW& request);
// The index of the line last drawn selected, -1 none yet.
int32_t YRDAlistLastSelected();
