#pragma once
// Placing panels: their rectangle, window type and view, then opening them;
// closing them by name.
#include <cstdint>

struct YRDA_PANEL;

// Places and opens the named panel (under the top panel). A container (a
// panel with children, not the top panel) is shown at half its design size
// when both factors are exactly 0.5, else at full size; other panels take
// width x height, or keep their size when both are 0. typeFlag non-zero gives
// window type 1, zero type 9. The panel, or null when width or height is
// negative or the name is not found.
YRDA_PANEL* YRDAplacePanel(const char* name, int32_t x, int32_t y, int32_t width, int32_t height,
                           int32_t viewX, int32_t viewY, double xFactor, double yFactor, uint8_t typeFlag);
// The same as a floating window (type 16, 24 when typeFlag is zero) that
// becomes the selected panel and follows the mouse.
YRDA_PANEL* YRDAplaceFloating(const char* name, int32_t x, int32_t y, int32_t width, int32_t height,
                              int32_t viewX, int32_t viewY, double xFactor, double yFactor, uint8_t typeFlag,
                              uint8_t placedByLayout);
// Places a virtual panel's content at (x, y, width, height) and opens its
// window (type 9) over it at (windowX, windowY, windowWidth, windowHeight).
YRDA_PANEL* YRDAplaceVirtual(YRDA_PANEL* panel, int32_t x, int32_t y, int32_t width, int32_t height,
                             int32_t windowX, int32_t windowY, int32_t windowWidth, int32_t windowHeight);

// YRDAclose of the named panel; nothing when it is not found.
void YRDAcloseByName(const char* name, uint8_t destroy);
// Closes panel (null: the top panel's children) and everything below it,
// depth first, hiding; the panel.
YRDA_PANEL* YRDAcloseAll(YRDA_PANEL* panel);

// Where a panel is drawn.
struct YRDA_PANEL_PLACEMENT {
  int32_t x, y;            // px, the panel's offset in the window it is drawn in
  float xFactor, yFactor;  // the factors it is drawn at (its parent's when drawn in the parent's window)
  int32_t onScreen;        // 1 when shown and some of it lies on the screen
};
// The window the panel is drawn in (its own, or its parent's when it has no
// visible window of its own), or null when it is not shown or is null.
void* YRDApanelPlacement(YRDA_PANEL* panel, YRDA_PANEL_PLACEMENT* out);
// The same for the named panel; the outputs (any may be null) are left alone
// when the name is not found, except onScreen, which is then 0.
void* YRDAgetPanelPlacement(const char* name, int32_t* x, int32_t* y, float* xFactor, float* yFactor,
                            int32_t* onScreen);
// The panel-ops hook: the panel is shown and on the screen where it is drawn.
bool YRDApanelOnScreen(YRDA_PANEL* panel);

// Puts the placement operations into the library's hook tables.
void YRDAinstallPlacementOps();

constexpr int32_t kYrdaTypeLayout = 9;     // plain child in main-window coordinates
constexpr int32_t kYrdaTypeFloating = 16;  // sizable frame
