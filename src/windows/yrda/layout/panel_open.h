#pragma once
// Opening and closing panels, hiding them, and the replacement background.
#include <cstdint>

struct YRDA_PANEL;

// True when the panel has the background it is drawn on: a child whose
// file could not be read has none.
bool YRDAhasBackground(const YRDA_PANEL& p);
// Opens the panel at (x, y) (in its parent's coordinates unless the library
// takes client coordinates) with its window w x h, or the background's size
// when either is not above 0. Siblings it overlaps are closed unless the
// panel allows overlap. 1 opened; 0 refused, with a message.
int32_t YRDAnew(YRDA_PANEL* panel, int32_t x, int32_t y, int32_t w, int32_t h);
// Closes a panel (never the top panel): hides its window, or destroys it
// when destroy is set, and posts a closed event.
void YRDAclose(YRDA_PANEL* panel, uint8_t destroy);
// 1 + the index of the first shown sibling whose window overlaps the
// panel's by more than a shared border; 0 when none.
int32_t YRDAfindOverlap(YRDA_PANEL* panel);
// The rule of that test: the two windows (x, y, width, height) share more
// than a border, so the one opened second closes the other.
bool YRDAwindowsOverlap(int32_t ax, int32_t ay, int32_t aw, int32_t ah, int32_t bx, int32_t by, int32_t bw,
                        int32_t bh);
// Hides a bitmap panel and takes its children off the screen.
void YRDAhidePanel(YRDA_PANEL* panel);
// Makes the bitmap file the panel's replacement background; 1 when it did.
int32_t YRDAbackgroundLoad(YRDA_PANEL* panel, const char* file);
// Mode 0 removes the replacement background; 1 sets it; 2 sets it and closes
// every shown child whose name does not begin with "T"; 3 sets it and closes
// every shown child. The panel and its children are repainted.
void YRDAbackgroundSet(YRDA_PANEL* panel, const char* file, int32_t mode);
