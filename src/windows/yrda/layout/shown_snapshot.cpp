/*
 * Carries the shown-panel table between the library state and a snapshot's trailer. Capture has
 * the table recorded anew before copying it, so the trailer holds the arrangement of that moment;
 * taking a restored trailer only replaces the state and opens no panel. Both directions copy whole
 * arrays with memcpy, which works only while the two record layouts agree, so a field changed in
 * one must change in the other.
 */
#include "windows/yrda/layout/shown_snapshot.h"

#include <cstring>

#include "windows/yrda/core/library_state.h"
#include "windows/yrda/layout/shown_panels.h"

// The trailer stores the library's records byte for byte.
static_assert(sizeof(SnapShownPanel) == sizeof(YRDA_SHOWN));
static_assert(offsetof(SnapShownPanel, left) == offsetof(YRDA_SHOWN, x));
static_assert(offsetof(SnapShownPanel, width) == offsetof(YRDA_SHOWN, width));
static_assert(offsetof(SnapShownPanel, wpdOffset1) == offsetof(YRDA_SHOWN, viewX));
static_assert(offsetof(SnapShownPanel, clientLeft) == offsetof(YRDA_SHOWN, windowX));
static_assert(offsetof(SnapShownPanel, clientWidth) == offsetof(YRDA_SHOWN, windowWidth));
static_assert(offsetof(SnapShownPanel, zoom) == offsetof(YRDA_SHOWN, zoomed));
static_assert(kSnapShownPanels == kYrdaShownPanels);
static_assert(kSnapLayoutNameSize == kYrdaConfigNameSize);

void YRDAsnapCapture(SnapGlobals* globals) {
  if (!globals) return;
  YRDA_STATE& s = YRDAstate();
  if (s.topPanel) {
    YRDAcaptureShownPanels(s.topPanel);
  } else {
    // Without a top panel only the count is reset; the old records are still copied, so readers
    // must go by the count.
    s.shownCount = 0;
  }
  std::memcpy(globals->layoutName, s.shownConfigName, sizeof globals->layoutName);
  std::memcpy(globals->panels, s.shown, sizeof globals->panels);
  globals->count = s.shownCount;
}

void YRDAsnapTakeRestored(const SnapGlobals& globals) {
  YRDA_STATE& s = YRDAstate();
  std::memcpy(s.shownConfigName, globals.layoutName, sizeof s.shownConfigName);
  std::memcpy(s.shown, globals.panels, sizeof s.shown);
  s.shownCount = globals.count;
}
