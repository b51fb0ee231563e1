#pragma once
// What the lesson player asks of the panel library: pointing at panels and
// hotspots, naming them by index, and clicks fed in as if the trainee had
// made them. All work on the panel tree under the top panel. The player does
// not link against the library; it copies the operations from
// YRDAlessonServices.
#include <cstddef>
#include <cstdint>

#include "windows/yrda/core/geometry.h"

// Feeds a mouse action (kYrdaActionPress, kYrdaActionRelease, or
// kYrdaActionNone for a hold) into the hit test of the top panel. With
// drawing mode 2, (x, y) is a screen point, taken in the client pixels of
// the window under it (a point over no window of the program goes without
// one); in other modes it goes to the hit test without a window, so only a
// release or a repeat acts. 1.
constexpr uint8_t kYrdaScreenPointMode = 2;
int32_t YRDAinjectMouse(uint8_t action, uint8_t button, int16_t x, int16_t y);

// The window the panel is drawn in, with the panel's rectangle in it into
// out: for a panel in the scrolled view its visible part in its own pixels
// (view origin to view origin plus view size less 1); for a panel drawn in
// the window of a parent in the scrolled view its placed rectangle less the
// parent's view origin, and the parent's window; else its placed rectangle
// and its own window. Null, out left alone, when the name is null, empty or
// not found (a found panel without a window also gives null).
void* YRDAgetPanelRect(const char* panelName, YRDA_LTRB* out);
// The view origin and scale factors of the panel, or of its parent when it
// is drawn in the parent's window; 1, 0 (outputs left alone) when not found.
int32_t YRDAgetPanelOrigin(const char* panelName, int32_t* x, int32_t* y, float* xScale, float* yScale);
// Index 0 names the top panel, n its n-th child; the empty text for any
// other index or without a top panel. The text lives in one buffer that the
// next call overwrites.
const char* YRDApanelNameByIndex(int32_t index);
// The index of the first child of the top panel at or after start that is
// in the scrolled view, shown and has a visible window; its name (its file
// stem when the name is empty) into name, cut to size. -1 (name left alone)
// when there is none.
int32_t YRDAnextShownPanel(int32_t start, char* name, size_t size);
// The named panel is up on the screen, whatever its window type: shown, and
// its window visible or drawn in its shown parent's window.
bool YRDApanelShown(const char* name);

// The operations the player copies, and the auto-repeat start value (s) as
// a whole number.
struct YRDA_LESSON_SERVICES {
  int32_t (*injectMouse)(uint8_t action, uint8_t button, int16_t x, int16_t y);
  void* (*getHotspotScreenRect)(const char* panelName, const char* hotspotName, YRDA_LTRB* out);
  void* (*getPanelRect)(const char* panelName, YRDA_LTRB* out);
  int32_t (*getPanelOrigin)(const char* panelName, int32_t* x, int32_t* y, float* xScale, float* yScale);
  const char* (*hotspotNameByIndex)(int32_t panelIndex, int32_t hotspotIndex);
  const char* (*panelNameByIndex)(int32_t index);
  int32_t (*nextShownPanel)(int32_t start, char* name, size_t size);
  bool (*panelShown)(const char* name);
  int32_t repeatStart;
};
YRDA_LESSON_SERVICES YRDAlessonServices();
