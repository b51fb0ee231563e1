#pragma once
// A panel of the panel tree. The library has one top panel (the main panel
// file's); its children are the panels its file names, theirs the
// grandchildren, and so on. Every array of a panel is allocated as a whole,
// zero-filled, with the count its file declares; a count of 0 is no array.
// In memory only, with plain pointers.
#include <cstdint>

#include "windows/yrda/core/element_records.h"
#include "windows/yrda/core/geometry.h"
#include "windows/yrda/core/limits.h"
#include "windows/yrda/draw/bitmap_records.h"

// Background kinds.
constexpr char kYrdaBackBitmap = 'B';
constexpr char kYrdaBackRect = 'R';
constexpr char kYrdaBackNone = 'N';  // no replacement background

// Window types (bit sets) the placement uses.
constexpr int32_t kYrdaWindowPlain = 1;        // also: the panel is in the scrolled view
constexpr int32_t kYrdaWindowChildCoords = 9;  // plain, in main-window client coordinates

// The field order is the panel library's data model and is kept (the layout
// is checked in panel_record_layout.cpp); the groups below follow that order.
struct YRDA_PANEL {
  // Names.
  char name[kYrdaNameSize];                // from the parent's record, else the file stem
  char fileStem[kYrdaNameSize];            // the second name lookups match
  char description[kYrdaDescriptionSize];  // text after a "/" in the given name
  // Scale of the placed panel to its design.
  double xScale, yScale;  // placed size / design size
  // Place in the panel tree.
  YRDA_PANEL* parent;   // null for the top panel
  char* parentName;     // copy of the parent's name, owned
  int16_t childNumber;  // index in the parent's file plus 1; 0 for the top panel
  // Window and its state.
  uint8_t isVirtual;  // 1: larger than its window, which shows a view
  uint8_t shown;
  uint8_t windowOpen;
  uint8_t overlap;     // 1: opening does not close overlapped siblings
  int32_t windowType;  // style bits of the panel window
  void* window;        // the panel's window; the main window for the top panel
  int32_t floating;
  uint8_t layoutFlag;
  // Placement (pixels; LTRB in the parent's coordinates).
  YRDA_POINT request;  // position of the last opening request
  YRDA_POINT requestDesign;
  YRDA_LTRB placed;  // current, in the parent's coordinates
  YRDA_LTRB design;
  YRDA_XYWH windowRect;  // the window's client area
  YRDA_LTRB lastScreen;  // client area on the screen when last placed
  // View of a virtual panel: scrolling, edge panning and zoom.
  YRDA_POINT view;  // view origin
  YRDA_SIZE viewSize;
  YRDA_POINT panStep;  // edge-pan steps
  uint8_t scrollBars;
  int32_t panDwell;
  uint8_t updateRegionOnly;
  YRDA_POINT zoomCentre;
  uint8_t zoomHalfRequest;
  uint8_t zoomFullRequest;
  uint8_t halfSize;        // 1 while shown at half its size (zoomed)
  uint8_t placedByLayout;  // placement: put there by a panel-set layout
  // Background.
  char backgroundKind;   // 'B' bitmap set, 'R' rectangle
  void* background;      // a bitmap set or rectangle of this panel's arrays
  char replacementKind;  // 'B' while a replacement background is set, else 'N'
  YRDA_BITMAPSET replacementSet;
  YRDA_BITMAPSET backgroundSet;  // copy of the background set (shares its blocks)
  YRDA_RECT backgroundRect;      // copy of the background rectangle

  // Record arrays, each a count and its block.
  int32_t hotspotCount;
  YRDA_HOTSPOT* hotspots;  // sorted by name
  int32_t sliderCount;
  YRDA_SLIDER* sliders;
  int32_t bitmapSetCount;
  YRDA_BITMAPSET* bitmapSets;
  int32_t rectCount;
  YRDA_RECT* rects;
  int32_t elementCount;
  YRDA_ELEMENT* elements;  // sorted by name
  int32_t objectCount;
  YRDA_OBJECT* objects;
  int32_t fontCount;
  YRDA_FONT* fonts;
  int32_t textCount;
  YRDA_TEXT* texts;
  int32_t editCount;
  YRDA_EDIT* edits;  // sorted by name
  int32_t listCount;
  YRDA_LIST* lists;  // sorted by name
  int32_t drawRegionCount;
  YRDA_DRAWREGION* drawRegions;  // sorted by name
  int32_t drawObjectCount;
  YRDA_DRAWOBJECT* drawObjects;  // sorted by name
  int32_t childCount;
  YRDA_PANEL* children;  // whole records, sorted by name
  int32_t* groupIndex;   // top panel: indices of children with children; one entry per child
  int32_t groupCount;
  int32_t knobCount;
  YRDA_KNOB* knobs;

  // Panel information of the file, written back as read.
  uint32_t userColours[kYrdaUserColours];  // red in the low byte, then green, blue; 0 = not set
  char panelNameText[50];
  char author[50];
  char project[50];
  char descriptionText[50];
  int32_t graphics;
  // Drawing.
  int32_t dimLevel;  // 0-100
  // Source.
  char fileName[kYrdaPathSize];  // the panel file as named, relative to the panel folder; written back
  // Window: a resize by the user keeps the design's width to height.
  uint8_t keepAspect;
};

// The child panel of action i of a hotspot, or null.
inline YRDA_PANEL* YRDAactionChild(const YRDA_HOTSPOT& h, int i) {
  return static_cast<YRDA_PANEL*>(YRDAactionObject(h, i, kYrdaActChild));
}

// The background records by kind; null when the panel has the other kind.
inline YRDA_BITMAPSET* YRDAbackgroundBitmapSet(const YRDA_PANEL& p) {
  return p.backgroundKind == kYrdaBackBitmap ? static_cast<YRDA_BITMAPSET*>(p.background) : nullptr;
}
inline YRDA_RECT* YRDAbackgroundRectangle(const YRDA_PANEL& p) {
  return p.backgroundKind == kYrdaBackRect ? static_cast<YRDA_RECT*>(p.background) : nullptr;
}

// A panel shown in the scrolled view (window type 1) keeps a view origin and
// a zoomed flag in the shown-panel table.
inline bool YRDAinScrolledView(const YRDA_PANEL& p) { return p.windowType == kYrdaWindowPlain; }
