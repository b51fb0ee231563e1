// YRDAcreatePanel: an empty panel to build on.
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/record_arrays.h"
#include "windows/yrda/files/panel_file.h"
#include "windows/yrda/files/panel_file_messages.h"

YRDA_PANEL* YRDAcreatePanel() {
  YRDAstartup();
  YRDA_PANEL* panel = YRDApanelArrayAlloc(1);
  if (!panel) {
    YRDAmessage(kYrdaMsgPanelMemory);
    return nullptr;
  }
  // Every array is empty: the allocators give none for a count of 0.
  panel->backgroundKind = kYrdaBackRect;
  panel->xScale = panel->yScale = 1.0;
  YRDA_STATE& s = YRDAstate();
  YRDA_PANEL* previous = s.topPanel;
  const bool previousOwned = s.topPanelOwned != 0;
  YRDAsetTopPanel(panel, true);
  if (previous) YRDAfreeReplacedPanel(previous, previousOwned);
  return panel;
}
