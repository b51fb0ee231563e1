#pragma once
// Hotspot highlights: frames, ellipses, signs and labels drawn over a
// hotspot (or a change of its state) shown always, while the cursor rests on
// the hotspot, or while it is over the panel; the tracker that turns the hover
// highlights on and off; accessors by name.
#include <cstdint>

#include "windows/yrda/core/geometry.h"

struct YRDA_PANEL;
struct YRDA_HOTSPOT;

// Highlight modes.
constexpr int32_t kYrdaHighlightNever = 0;
constexpr int32_t kYrdaHighlightAlways = 1;
constexpr int32_t kYrdaHighlightHover = 2;
constexpr int32_t kYrdaHighlightPanel = 4;
// Tracker calls before a hover highlight shows.
constexpr int32_t kYrdaHoverThreshold = 5;
// The plus and minus signs reach to this share of the rectangle from its sides.
constexpr double kYrdaSignInset = 0.25;
// Labels start in an Arial cell of this size (px) and shrink to fit, down to 1.
constexpr int32_t kYrdaLabelHeight = 12;
constexpr int32_t kYrdaLabelWidth = 6;
// A style 1 or 16 highlight over a hotspot whose first look is a picture
// covers the picture and this much below it (px).
constexpr int32_t kYrdaHighlightPictureMargin = 5;

// Draws (on) or removes (off) the hotspot's highlight.
void YRDAhotspotHighlight(YRDA_HOTSPOT* hotspot, YRDA_PANEL* panel, uint8_t on);
// The rectangle a highlight covers (panel pixels); empty for styles 2 and 11.
void YRDAhotspotHighlightRect(const YRDA_HOTSPOT& hotspot, YRDA_LTRB* out);
// Draws again every drawn highlight of the panel that meets rect.
void YRDAhighlightInRect(const YRDA_LTRB& rect, YRDA_PANEL* panel);
// Hover tracking for a cursor move over window at (x, y); true while the
// cursor is over a hover-mode hotspot.
bool YRDAhoverTrack(YRDA_PANEL* top, void* window, int16_t x, int16_t y);
// Removes every listed hover highlight.
void YRDAhoverClear();
// Drops the panel's listed hover highlights without drawing (it closed).
void YRDAhoverForgetPanel(const YRDA_PANEL* panel);

YRDA_HOTSPOT* YRDAhotspotSetHighlightStyle(const char* panelName, const char* hotspotName, int32_t style);
int32_t YRDAhotspotGetHighlightStyle(const char* panelName, const char* hotspotName);
int32_t YRDAhotspotSetHighlightMode(const char* panelName, const char* hotspotName, int32_t mode);
int32_t YRDAhotspotGetHighlightMode(const char* panelName, const char* hotspotName);
// Stores the text (cut to the field) and clears the drawn flag when it
// changed. 1, 0 not found.
int32_t YRDAhotspotSetHighlightText(const char* panelName, const char* hotspotName, const char* text);
// The text into buffer, cut to size - 1 characters and terminated. 1, 0 not
// found.
int32_t YRDAhotspotGetHighlightText(const char* panelName, const char* hotspotName, char* buffer,
                                    int32_t size);
// Clears the drawn flag of every highlighted, visible hotspot of the panel.
void YRDAhighlightResetPanel(const char* panelName);
void YRDAhotspotSetVisible(YRDA_PANEL* root, const char* panelName, const char* hotspotName, uint8_t visible);
