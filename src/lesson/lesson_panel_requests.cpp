/*
 * Once per player step, moves the open dialogs' requests into the player's block and the panel
 * host's report back into the dialogs' working copies. The two sides meet in the globals
 * QLPE_PanelReq and QLPE_PanelHost; QLPE_PanelRequestsStep consumes the requests in the order
 * panel, layout, panning. The player clears the block's pulses earlier in its step, so a pulse set
 * here stands until the next clearing; panelTest is not cleared there and is therefore written on
 * each call.
 */
#include "lesson/lesson_panel_requests.h"

#include "exec/fixed_text.h"
#include "lesson/keystroke_filter.h"
#include "lesson/lesson_panning.h"
#include "lesson/lesson_player.h"

LessonPanelHostReport QLPE_PanelHost;
LessonPanelRequests QLPE_PanelReq;

namespace {

void CopyPlacement(LessonPlayerBlock* b, const QLPE_PanelPart& p) {
  TextCopy(b->panelName, TextView(p.name));
  b->panelX = p.x;
  b->panelY = p.y;
  b->panelDx = p.dx;
  b->panelDy = p.dy;
  b->panelViewX = p.viewX;
  b->panelViewY = p.viewY;
  b->panelScaleX = p.scaleX;
  b->panelScaleY = p.scaleY;
  // Only the value 1 switches these on; another non-zero value in the record counts as off.
  b->panelOverlap = p.overlap == 1;
  b->panelKeepAspect = p.keepAspect == 1;
}

void PanelStep(LessonPlayerBlock* b) {
  LessonPanelRequests& r = QLPE_PanelReq;
  const bool arrangementPending = r.dialogOpened || r.panelChanged;
  if (r.dialogOpened) b->panelDialogA = 1;
  if (r.panelChanged) b->panelDialogB = 1;
  r.dialogOpened = r.panelChanged = 0;
  // A display waits one step behind a capture or restore of the shown
  // panels, so the host shows the panel over the arrangement it restored.
  const bool display = r.display && !arrangementPending;
  // A pending arrangement does not hold back a removal: with both requests raised, the removal
  // goes out now and the display stays set for the next step.
  if (display || r.removal) {
    const QLPE_PanelPart& p = r.panel;
    CopyPlacement(b, p);
    const bool named = p.name[0] != 0;
    // Action 0 shows the named panel on a display, but a removal alone sends it to panelRequest,
    // where action 1 goes either way.
    if (p.action == 0 && display && named) {
      b->showPanel = 1;
    } else if ((p.action == 0 || p.action == 1) && named) {
      b->panelRequest = 1;
    } else if (p.action == 2 && display) {
      b->hidePanels = 1;
    }
    if (display) r.display = 0;
    r.removal = 0;
  }

  const bool placing = r.placementActive && r.panel.action == 0;
  b->panelTest = placing;
  if (!placing) return;
  LessonPanelHostReport& h = QLPE_PanelHost;
  QLPE_PanelPart& p = r.panel;
  if (!h.placementEnded && TextEqualNoCase(h.placedName.c_str(), TextView(p.name)) && h.dx >= 0 &&
      h.dy >= 0) {
    p.x = h.x, p.y = h.y, p.dx = h.dx, p.dy = h.dy;
    p.viewX = h.viewX, p.viewY = h.viewY;
    p.scaleX = h.scaleX, p.scaleY = h.scaleY;
    r.placementSeen = true;
    if (r.updatePosition) r.updatePosition();
  }
  // Only a panel the host has shown for placing can end its placement.
  if (h.placementEnded && r.placementSeen) {
    CopyPlacement(b, p);
    if (p.name[0]) b->showPanel = 1;
    r.placementActive = r.placementSeen = false;
    b->panelTest = 0;
  }
  // Dropped even if the panel was not seen yet, so an old end cannot finish the placement later.
  h.placementEnded = false;
}

void LayoutStep(LessonPlayerBlock* b) {
  LessonPanelRequests& r = QLPE_PanelReq;
  LessonPanelHostReport& h = QLPE_PanelHost;
  if (!r.layoutDialogOpen) return;
  if (r.layoutFileRequest) {
    // Only the first step sends the request and discards names left from an earlier file. Without
    // an answer the count becomes 21 in the 21st step, exceeds 20 and drops the request.
    if (r.layoutWait == 0) {
      TextCopy(b->layoutFile, TextView(r.layoutFile));
      TextCopy(b->layoutName, TextView(r.layout.layout));
      b->layoutRequest = 1;
      h.layoutNamesReady = false;
    }
    if (h.layoutNamesReady) {
      h.layoutNamesReady = false;
      r.layoutFileRequest = 0;
      r.layoutWait = 0;
      if (r.fillLayoutNames) r.fillLayoutNames(h.layoutNames);
    } else if (++r.layoutWait > kLayoutRequestWait) {
      r.layoutFileRequest = 0;
      r.layoutWait = 0;
    }
  }
  if (r.layoutNameRequest) {
    TextCopy(b->layoutFile, TextView(r.layoutFile));
    TextCopy(b->layoutName, TextView(r.layout.layout));
    b->loadLayout = 1;
    r.layoutNameRequest = 0;
  }
}

void PanningStep() {
  LessonPanelRequests& r = QLPE_PanelReq;
  if (r.panningEdit && r.panning && QLPE_Keyseq.services.getPanelOrigin) {
    char name[sizeof r.panning->panel + 1] = {};
    TextCopy(name, TextView(r.panning->panel));
    int32_t x = 0, y = 0;
    float sx = 0, sy = 0;
    if (name[0] && QLPE_Keyseq.services.getPanelOrigin(name, &x, &y, &sx, &sy)) {
      r.panning->x = x, r.panning->y = y;
      r.panning->scaleX = sx, r.panning->scaleY = sy;
    }
  }
  if (r.panningPlayed && QLPE_PanningEvPlay(r.panningPlayed, 0) == 1) QLPE_PanningEvStop(true);
}

}  // namespace

void QLPE_PanelRequestsStep(LessonPlayerBlock* block) {
  if (!block) return;
  PanelStep(block);
  LayoutStep(block);
  PanningStep();
}

const LessonPanelEntry* QLPE_PanelListFind(std::string_view name) {
  for (const LessonPanelEntry& e : QLPE_PanelHost.panels)
    if (TextEqualNoCase(e.name, name)) return &e;
  return nullptr;
}

// The event is ignored: what gets shown is QLPE_PanelReq.panel, which must be filled before the
// next step.
uint8_t QLPE_PanelEvStart(QLPE_Event*) {
  QLPE_PanelReq.display = 1;
  return 1;
}

// The part is kept by pointer and played again in later steps, so it must outlive the test.
uint8_t QLPE_PanningEvStart(QLPE_WpdPanningPart* part) {
  if (!part) return 0;
  QLPE_PanelReq.panningPlayed = part;
  // A view already in place ends at the next step, like every other panning.
  QLPE_PanningEvPlay(part, 1);
  return 1;
}

void QLPE_PanningEvStop(bool ended) {
  LessonPanelRequests& r = QLPE_PanelReq;
  if (!r.panningPlayed) return;
  QLPE_PanningEvPlay(r.panningPlayed, -1);
  // Cleared before the callback, so a test started from within panningEnded is not wiped out.
  r.panningPlayed = nullptr;
  if (ended && r.panningEnded) r.panningEnded();
}

void QLPE_LayoutDlgRequestFile(const char* file) {
  TextCopy(QLPE_PanelReq.layoutFile, file ? file : "");
  QLPE_PanelReq.layoutFileRequest = 1;
  // Zero makes the next step send this file even when an earlier request was still waiting.
  QLPE_PanelReq.layoutWait = 0;
}

void QLPE_PanelDlgPlacementOn() {
  QLPE_PanelReq.placementActive = true;
  QLPE_PanelReq.placementSeen = false;
  QLPE_PanelHost.placementEnded = false;
  QLPE_PanelReq.display = 1;
}
