#pragma once
// The shown-panel arrangement: which panels were open and where, as fractions
// of the panel area, so that snapshots can carry it and restores bring it back.
#include <cstddef>
#include <cstdint>

#include "windows/yrda/core/limits.h"

struct YRDA_PANEL;
struct YRDA_CFGSET;

#pragma pack(push, 1)
// One shown panel; snapshot files store the table of these records unchanged.
struct YRDA_SHOWN {
  char name[kYrdaNameSize];  // panel name; may be unterminated when read from a file
  float x, y;                // panel left, top / panel-area width, height
  float width, height;       // panel width, height / panel-area width, height
  int32_t viewX, viewY;      // px, view origin in the scrolled view, else 0
  float windowX, windowY;    // window left, top relative to the parent window / panel-area size
  float windowWidth, windowHeight;
  uint8_t zoomed;  // the zoomed flag in the scrolled view, else 0
};
#pragma pack(pop)
static_assert(sizeof(YRDA_SHOWN) == 91);
static_assert(offsetof(YRDA_SHOWN, x) == 50);
static_assert(offsetof(YRDA_SHOWN, width) == 58);
static_assert(offsetof(YRDA_SHOWN, viewX) == 66);
static_assert(offsetof(YRDA_SHOWN, windowX) == 74);
static_assert(offsetof(YRDA_SHOWN, windowWidth) == 82);
static_assert(offsetof(YRDA_SHOWN, zoomed) == 90);

// What capture and restore need from the parts of the library that close,
// place and configure panels. An operation left null is skipped.
struct YRDA_ARRANGEMENT_OPS {
  // Closes (destroy 0: hides) a panel.
  void (*close)(YRDA_PANEL* panel, uint8_t destroy);
  // Places and opens the named panel; the panel or null.
  YRDA_PANEL* (*placePanel)(const char* name, int32_t x, int32_t y, int32_t width, int32_t height,
                            int32_t viewX, int32_t viewY, double xFactor, double yFactor, uint8_t typeFlag);
  // Applies the named configuration of the set.
  int32_t (*cfgApply)(const char* name, YRDA_CFGSET* set);
  // Places one panel of a configuration.
  void (*cfgPlacePanel)(YRDA_PANEL* panel, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t windowX, int32_t windowY, int32_t windowWidth, int32_t windowHeight,
                        float viewScaleX, float viewScaleY, int32_t viewX, int32_t viewY, int32_t screenWidth,
                        int32_t screenHeight);
  // Places a panel's content at (x, y, width, height) and opens its window
  // at (windowX, windowY, windowWidth, windowHeight); the panel or null.
  YRDA_PANEL* (*placeVirtual)(YRDA_PANEL* panel, int32_t x, int32_t y, int32_t width, int32_t height,
                              int32_t windowX, int32_t windowY, int32_t windowWidth, int32_t windowHeight);
};
YRDA_ARRANGEMENT_OPS& YRDAarrangementOps();

// Records the shown panels below panel (the whole table anew when it is the
// top panel), then takes the configuration set's current name.
void YRDAcaptureShownPanels(YRDA_PANEL* panel);
// Places the panels of the table again, or applies the configuration it names.
void YRDArestoreShownPanels();
// Hides every shown panel below panel that the table does not list.
void YRDAcloseUnlisted(YRDA_PANEL* panel);

// Pixels of a fraction of a panel-area size, rounded half up; a value that is
// not a number gives 0 and one beyond kYrdaMaxPixels is held there.
constexpr int32_t kYrdaMaxPixels = 1 << 20;
int32_t YRDAfractionToPixels(float fraction, int32_t size);
