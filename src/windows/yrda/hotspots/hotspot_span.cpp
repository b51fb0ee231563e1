// A hotspot stretched over others (lever panels), and back.
#include "exec/fixed_text.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/hotspots/highlights.h"
#include "windows/yrda/hotspots/hotspot_actions.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"

void YRDAhotspotSpan(const char* panelName, const char* hotspotName, const char* a, const char* b,
                     const char* c, int32_t restore) {
  YRDA_PANEL* top = YRDAstate().topPanel;
  YRDA_PANEL* p = YRDAfindPanel(top, panelName);
  YRDA_HOTSPOT* h = YRDAhotspotIn(p, hotspotName);
  const YRDA_HOTSPOT* ha = YRDAhotspotIn(p, a);
  if (!h || !ha) return;
  if (!restore) {
    const YRDA_HOTSPOT* hb = YRDAhotspotIn(p, b);
    if (!hb) return;
    h->rectCurrent.right = YRDAscaleValue(ha->rectDesign.right, p->xScale);
    h->rectDesign.right = ha->rectDesign.right;
    h->rectCurrent.bottom = YRDAscaleValue(hb->rectDesign.bottom, p->yScale);
    h->rectDesign.bottom = hb->rectDesign.bottom;
    h->highlightBoxCurrent.width = YRDAscaleValue(h->highlightBoxDesign.width, p->xScale);
    h->highlightBoxCurrent.height = YRDAscaleValue(h->highlightBoxDesign.height, p->yScale);
    // A highlight of the stretched hotspot would cover the ones it spans.
    YRDAhotspotSetVisible(top, panelName, hotspotName, 0);
    for (const char* name : {a, b, c}) YRDAhotspotDisableHide(top, panelName, name);
  } else {
    // The span replaced the design right and bottom: its own size is its
    // highlight box's, which the span left alone.
    h->rectDesign.right = h->rectDesign.left + h->highlightBoxDesign.width;
    h->rectDesign.bottom = h->rectDesign.top + h->highlightBoxDesign.height;
    h->rectCurrent.right = YRDAscaleValue(h->rectDesign.right, p->xScale);
    h->rectCurrent.bottom = YRDAscaleValue(h->rectDesign.bottom, p->yScale);
    for (const char* name : {a, b, c}) YRDAhotspotEnableShow(top, panelName, name);
  }
}

void YRDAhotspotSpanRecord(const char* panelName, const YRDA_SPANRECORD* record) {
  if (!record) return;
  YRDAhotspotSpan(panelName, record->hotspot, record->rightEdge, record->bottomEdge, record->third,
                  record->restore);
}
