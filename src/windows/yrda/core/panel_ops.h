#pragma once
// What drawing, hit testing and the window procedure need from the parts of
// the library that carry out hotspot actions and element states, draw
// highlights, pan and zoom views and rescale panels. An operation left null
// is left out: nothing is drawn for it and nothing else pretends to do it.
#include <cstdint>

struct YRDA_PANEL;
struct YRDA_HOTSPOT;
struct YRDA_ELEMENT;
struct YRDA_LTRB;

struct YRDA_PANEL_OPS {
  // Carries out action index of the hotspot and stores the index as its
  // current action index; 1, or 0 when it could not.
  int32_t (*hotspotRunAction)(YRDA_HOTSPOT* hotspot, YRDA_PANEL* panel, int32_t index);
  // Shows an element in a state.
  int32_t (*elementRunState)(YRDA_ELEMENT* element, YRDA_PANEL* panel, int32_t state);
  // Hover tracking of the top panel for a cursor move; true while the cursor
  // is over a hotspot highlighted on hover. hoverClear takes every hover
  // highlight away.
  bool (*hoverTrack)(YRDA_PANEL* top, void* window, int16_t x, int16_t y);
  void (*hoverClear)();
  // Pans a panel in the scrolled view at the screen or window edge; true
  // when its pan step is not 0 afterwards.
  bool (*edgePan)(YRDA_PANEL* panel);
  // Zooms a view by the factors about a point of its window.
  void (*zoomView)(YRDA_PANEL* panel, float xFactor, float yFactor, int32_t x, int32_t y);
  // Rescales a panel to a rectangle (main-window client pixels).
  void (*setSize)(YRDA_PANEL* panel, const YRDA_LTRB* rect);
  // True when the panel is on screen where it is drawn.
  bool (*panelOnScreen)(YRDA_PANEL* panel);
  // Keeps the configuration bar and the navigator up to date, every frame.
  void (*configBarUpdate)();
  void (*navigatorUpdate)();
  // Tells the navigator to refresh its picture of the panels.
  void (*navigatorRefresh)();
};

YRDA_PANEL_OPS& YRDApanelOps();
