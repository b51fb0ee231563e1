#pragma once
// Allocators and releases of the panel's record arrays. An allocator returns
// count zero-filled records from YRDAalloc, or null when count is 0 or less,
// too large, or memory runs out. A release frees what each of the panel's
// records owns, then the array, and leaves the panel with no array and a
// count of 0.
#include <cstdint>

#include "windows/yrda/core/panel_record.h"

// Hotspots come with their action-name and key blocks, elements with their
// action-name blocks; when any block fails the whole allocation fails.
YRDA_HOTSPOT* YRDAhotspotArrayAlloc(int32_t count);
YRDA_ELEMENT* YRDAelementArrayAlloc(int32_t count);
YRDA_BITMAPSET* YRDAbmpSetArrayAlloc(int32_t count);
YRDA_RECT* YRDArectArrayAlloc(int32_t count);
YRDA_SLIDER* YRDAsliderAlloc(int32_t count);
YRDA_KNOB* YRDAknobArrayAlloc(int32_t count);
YRDA_TEXT* YRDAtextArrayAlloc(int32_t count);
YRDA_EDIT* YRDAeditArrayAlloc(int32_t count);
YRDA_LIST* YRDAlistArrayAlloc(int32_t count);
YRDA_FONT* YRDAfontArrayAlloc(int32_t count);
YRDA_OBJECT* YRDAobjectArrayAlloc(int32_t count);
YRDA_DRAWREGION* YRDAdrawRegionArrayAlloc(int32_t count);
YRDA_DRAWOBJECT* YRDAdrawObjectArrayAlloc(int32_t count);
// Whole panel records (a top panel is an array of one).
YRDA_PANEL* YRDApanelArrayAlloc(int32_t count);
// The panel's child array and its group-index block of one entry per child;
// 0 when either cannot be had (then the panel has neither).
int32_t YRDAchildArrayAlloc(YRDA_PANEL* panel, int32_t count);

void YRDAhotspotArrayFree(YRDA_PANEL* panel);  // action names and key lists
void YRDAelementArrayFree(YRDA_PANEL* panel);  // action names
void YRDAbmpSetArrayFree(YRDA_PANEL* panel);   // screen bitmaps, resampled pictures, mask sets
void YRDArectArrayFree(YRDA_PANEL* panel);
void YRDAsliderFree(YRDA_PANEL* panel);
void YRDAknobArrayFree(YRDA_PANEL* panel);
void YRDAtextArrayFree(YRDA_PANEL* panel);
void YRDAeditArrayFree(YRDA_PANEL* panel);
void YRDAlistArrayFree(YRDA_PANEL* panel);
void YRDAfontArrayFree(YRDA_PANEL* panel);    // created fonts
void YRDAobjectArrayFree(YRDA_PANEL* panel);  // points
void YRDAdrawRegionArrayFree(YRDA_PANEL* panel);
void YRDAdrawObjectArrayFree(YRDA_PANEL* panel);
// Frees what one bitmap set owns (not the set itself).
void YRDAbmpSetRelease(YRDA_BITMAPSET* set);
