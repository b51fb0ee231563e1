#pragma once
// Finding hotspots and elements by name, moving, aligning and resizing
// hotspots, their place on the screen, and a slider's value at a hotspot.
// These change the records only; nothing is redrawn except by
// YRDAhotspotInvalidate.
#include <cstdint>

#include "windows/yrda/core/geometry.h"

struct YRDA_PANEL;
struct YRDA_HOTSPOT;
struct YRDA_ELEMENT;
struct YRDA_SLIDER;

// Pixels of a design value at a scale factor: rounded by adding one half and
// cutting toward zero, held within +-kYrdaScaledMax. A factor that is not a
// positive number counts as 1.
constexpr int32_t kYrdaScaledMax = 1 << 24;
int32_t YRDAscaleValue(int32_t design, double factor);
// The design value of pixels at a factor, cut toward zero.
int32_t YRDAunscaleValue(int32_t pixels, double factor);

// Lookup (names without regard to case, array order). Root null gives null.
YRDA_HOTSPOT* YRDAfindHotspot(YRDA_PANEL* root, const char* panelName, const char* hotspotName);
YRDA_ELEMENT* YRDAfindElement(YRDA_PANEL* root, const char* panelName, const char* elementName);
YRDA_SLIDER* YRDAfindSlider(YRDA_PANEL* root, const char* panelName, const char* sliderName);
// Indexes in the panel (under the top panel), -1 when not found.
int32_t YRDAhotspotIndex(const char* panelName, const char* hotspotName);
int32_t YRDAelementIndex(const char* panelName, const char* elementName);
// The hotspot of a panel record by name, or null.
YRDA_HOTSPOT* YRDAhotspotIn(YRDA_PANEL* panel, const char* hotspotName);

// Moves the hotspot by offset (dx, dy), or with a slider name onto the
// slider's thumb (its last position plus dy times the y factor).
void YRDAhotspotMove(YRDA_PANEL* root, const char* panelName, const char* hotspotName, const char* sliderName,
                     const YRDA_POINT* offset);
void YRDAhotspotFollowSlider(YRDA_PANEL* root, const char* panelName, const char* hotspotName,
                             const char* sliderName, int32_t dy);
// Flag bits of YRDAhotspotAlign: which edge of the moved hotspot takes which
// edge of the reference.
constexpr int32_t kYrdaAlignLeftToLeft = 0x100;
constexpr int32_t kYrdaAlignTopToTop = 0x200;
constexpr int32_t kYrdaAlignLeftToRight = 0x400;
constexpr int32_t kYrdaAlignTopToBottom = 0x800;
void YRDAhotspotAlign(YRDA_PANEL* root, const char* panelName, const char* referenceName,
                      const char* movedName, int32_t flags, const YRDA_POINT* offset);

// Rectangle edits in design units, under the top panel: 1, 0 not found.
int32_t YRDAhotspotSetRect(const char* panelName, const char* hotspotName, int32_t left, int32_t top,
                           int32_t right, int32_t bottom);
int32_t YRDAhotspotRescale(const char* panelName, const char* hotspotName);
int32_t YRDAhotspotSetX(const char* panelName, const char* hotspotName, int32_t x);
int32_t YRDAhotspotSetY(const char* panelName, const char* hotspotName, int32_t y);
int32_t YRDAhotspotSetXY(const char* panelName, const char* hotspotName, int32_t x, int32_t y);
int32_t YRDAhotspotSetRight(const char* panelName, const char* hotspotName, int32_t right);
int32_t YRDAhotspotSetBottom(const char* panelName, const char* hotspotName, int32_t bottom);
int32_t YRDAhotspotSetRightBottom(const char* panelName, const char* hotspotName, int32_t right,
                                  int32_t bottom);
// Pixels; 0 when not found.
int32_t YRDAhotspotGetTop(const char* panelName, const char* hotspotName);
int32_t YRDAhotspotGetWidth(const char* panelName, const char* hotspotName);
int32_t YRDAhotspotGetHeight(const char* panelName, const char* hotspotName);
int32_t YRDApanelWidth(YRDA_PANEL* root, const char* panelName);
int32_t YRDApanelHeight(YRDA_PANEL* root, const char* panelName);

// Has the window repaint the hotspot's highlight box (in its parent's window
// when the panel is drawn there). 1 requested, 0 not found or no window.
int32_t YRDAhotspotInvalidate(const char* panelName, const char* hotspotName);
// Sets the tooltip text (cut to the field). 1, 0 not found.
int32_t YRDAhotspotSetTooltip(const char* panelName, const char* hotspotName, const char* text);

// The hotspot's (element's) rectangle in screen pixels, and the window it is
// drawn in; null when not found. The hotspot's name is matched exactly.
void* YRDAgetHotspotScreenRect(const char* panelName, const char* hotspotName, YRDA_LTRB* out);
void* YRDAgetElementScreenRect(const char* panelName, const char* elementName, YRDA_LTRB* out);
// The name of hotspot hotspotIndex of panel panelIndex (0 the top panel, n
// its n-th child), in a buffer the next call overwrites; empty when either
// index is out of range.
const char* YRDAhotspotNameByIndex(int32_t panelIndex, int32_t hotspotIndex);

// The value of a vertical slider at a hotspot position (lever panels): the
// position plus offset, less the margin in design pixels, held on the track
// and turned into a value as the slider draws it, rounded to
// kYrdaSliderDecimals decimals. 1, 0 not found.
constexpr int kYrdaSliderDecimals = 3;
int32_t YRDAsliderValueAtHotspot(const char* panelName, const char* sliderName, int32_t ignored,
                                 int32_t position, int32_t offset, double* value, int32_t margin);

// Stretches the hotspot over hotspots a (right edge) and b (bottom edge) and
// disables and hides a, b and c; with restore, gives it back its own size and
// enables and shows them again.
void YRDAhotspotSpan(const char* panelName, const char* hotspotName, const char* a, const char* b,
                     const char* c, int32_t restore);
// A caller's record of a span: the hotspot, the three it spans and whether
// to restore.
struct YRDA_SPANRECORD {
  const char* hotspot;
  const char* rightEdge;
  const char* bottomEdge;
  const char* third;
  int32_t restore;
};
void YRDAhotspotSpanRecord(const char* panelName, const YRDA_SPANRECORD* record);
