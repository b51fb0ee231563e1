#include "io/cspdu.h"

#include "exec/fixed_text.h"
#include "gfx/qsd.h"
#include "io/cio_du.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/geometry.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/draw_regions.h"
#include "windows/yrda/layout/panel_place.h"
#include "windows/yrda/window/tooltips.h"

CSPDU::CSPDU(CIO_DU* duBlock, const char* name, int rateType, int phase)
    : CXEQ(name, nullptr, rateType, phase), CYRDCONT(name), block(duBlock) {
  TextCopy(panelName, name);
}

int CSPDU::Run(int kind, double) {
  if (kind == XEQ_INITIALIZE) return Init();
  if (kind == XEQ_RUN) return Frame();
  return 1;
}

int CSPDU::Init() {
  OnClose();
  panel = YRDAstate().topPanel;
  YRDA_LTRB r{};
  YRDA_POINT offset{};
  if (!YRDAdrawRegionGetRect(panelName, kDuDrawRegion, &r, &offset)) {
    // Without the region the view is empty, and the graphics layer refuses it.
    r = YRDA_LTRB{};
    offset = YRDA_POINT{};
  }
  viewWidth = r.right - r.left;
  viewHeight = r.bottom - r.top;
  viewX = r.left;
  viewY = r.top;
  QSDcreateView(nullptr, panelName, static_cast<int32_t>(viewX), static_cast<int32_t>(viewY), viewWidth,
                viewHeight);
  QSDrotateView(panelName, 0.0);
  return 1;
}

int CSPDU::Frame() {
  if (block && block->tooltipFlag) {
    block->tooltipText[kDuTooltipChars - 1] = '\0';
    YRDAtooltipAddPanel(panelName, block->tooltipText);
  }
  int32_t x = 0, y = 0;
  float xFactor = 1.0f, yFactor = 1.0f;
  void* window = YRDAgetPanelPlacement(panelName, &x, &y, &xFactor, &yFactor, nullptr);
  if (!(xFactor > 0.0f)) xFactor = 1.0f;
  if (!(yFactor > 0.0f)) yFactor = 1.0f;
  QSDmodifyView(panelName, window, static_cast<int32_t>(x / xFactor + viewX), static_cast<int32_t>(y / yFactor + viewY),
                xFactor, yFactor);
  return Update();
}

int32_t CSPDU::OnOpen(int32_t x, int32_t y) {
  opened = active = 1;
  lastX = x;
  lastY = y;
  return 0;
}

int32_t CSPDU::OnClose() {
  opened = active = 0;
  lastX = lastY = -1;
  return 0;
}
