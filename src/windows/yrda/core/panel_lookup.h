#pragma once
// Finding panels: by name under a root, by window, by child index.
#include <cstdint>

struct YRDA_PANEL;

// The root when its name or file stem equals name (without regard to case),
// else a child of the root by name, else a child of one of the root's
// grouped children by name; deeper panels are not searched. Null for a null
// root and for a null or empty name.
YRDA_PANEL* YRDAfindPanel(YRDA_PANEL* root, const char* name);
// YRDAfindPanel under the top panel, and only when that panel is shown.
YRDA_PANEL* YRDAfindShown(const char* name);
// The panel record of a panel window; null while input is disabled.
YRDA_PANEL* YRDApanelFromWindow(void* window, YRDA_PANEL* ignored);
// Index of the child of panel named name (or holding it below, by
// YRDAfindPanel); -1 when none.
int32_t YRDAchildIndex(YRDA_PANEL* panel, const char* name);
// True when the panel is drawn in its parent's window rather than its own.
bool YRDAdrawsInParent(const YRDA_PANEL* panel, void* window);
// True when a panel below panel is more than 1.5 times the panel area wide or high.
bool YRDAhasLargePanel(const YRDA_PANEL* panel);

// A child of panel by name (binary search of the sorted array), or null.
YRDA_PANEL* YRDAfindChild(YRDA_PANEL* panel, const char* name);
