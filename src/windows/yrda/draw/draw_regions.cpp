/*
 * Finds a panel's draw regions by name and reads or overwrites their current rectangles. The index
 * search is the base of the other calls: the record lookup uses it, and the rectangle calls use
 * that lookup with the top panel as root.
 */
#include "windows/yrda/draw/draw_regions.h"

#include "exec/fixed_text.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"

int32_t YRDAdrawRegionIndex(YRDA_PANEL* root, const char* panelName, const char* regionName) {
  if (!root || !regionName) return -1;
  const YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  if (!p || !p->drawRegions) return -1;
  for (int32_t i = 0; i < p->drawRegionCount; ++i) {
    if (TextEqualNoCase(TextView(p->drawRegions[i].name), regionName)) return i;
  }
  return -1;
}

YRDA_DRAWREGION* YRDAfindDrawRegion(YRDA_PANEL* root, const char* panelName, const char* regionName) {
  const int32_t i = YRDAdrawRegionIndex(root, panelName, regionName);
  // An index of 0 or more proves that the panel and its region array exist, so the second lookup
  // with the same arguments is used without a null check.
  return i < 0 ? nullptr : &YRDAfindPanel(root, panelName)->drawRegions[i];
}

int32_t YRDAdrawRegionGetRect(const char* panelName, const char* regionName, YRDA_LTRB* rect,
                              YRDA_POINT* offset) {
  const YRDA_DRAWREGION* r = YRDAfindDrawRegion(YRDAstate().topPanel, panelName, regionName);
  if (!r) return 0;
  if (rect) *rect = r->current;
  if (offset) *offset = {0, 0};
  return 1;
}

int32_t YRDAdrawRegionSetRect(const char* panelName, const char* regionName, const YRDA_LTRB& rect) {
  YRDA_DRAWREGION* r = YRDAfindDrawRegion(YRDAstate().topPanel, panelName, regionName);
  if (!r) return 0;
  r->current = rect;
  return 1;
}
