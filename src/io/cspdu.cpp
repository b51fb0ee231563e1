#include "io/cspdu.h"

#include <algorithm>
#include <cmath>

#include "gfx/qsd.h"
#include "io/cio_du.h"
#include "windows/yrda/core/geometry.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/draw_regions.h"
#include "windows/yrda/layout/panel_place.h"
#include "windows/yrda/window/tooltips.h"

CSPDU::CSPDU(CIO_DU* duBlock, const char* name, int rateType, int phase)
    : PanelClient(name, rateType, phase), block(duBlock) {}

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
  MakeView(1.0f, 1.0f);
  return 1;
}

// A window stretched unevenly must not stretch the display: the screen keeps
// its shape at the smaller factor, centred where the panel draws it.
static float ScreenFactor(float xFactor, float yFactor) { return std::min(xFactor, yFactor); }

void CSPDU::MakeView(float xFactor, float yFactor) {
  const double f = ScreenFactor(xFactor, yFactor);
  const double w = std::ceil(viewWidth * f);
  const double h = std::ceil(viewHeight * f);
  QSDcreateView(nullptr, panelName, 0, 0, static_cast<int32_t>(std::clamp(w, 0.0, kDuLargestView)),
                static_cast<int32_t>(std::clamp(h, 0.0, kDuLargestView)));
  QSDrotateView(panelName, 0.0);
  viewXFactor = xFactor;
  viewYFactor = yFactor;
}

int CSPDU::Frame(double) {
  if (block && block->tooltipFlag) {
    block->tooltipText[kDuTooltipChars - 1] = '\0';
    YRDAtooltipAddPanel(panelName, block->tooltipText);
  }
  int32_t x = 0, y = 0;
  float xFactor = 1.0f, yFactor = 1.0f;
  void* window = YRDAgetPanelPlacement(panelName, &x, &y, &xFactor, &yFactor, nullptr);
  if (!(xFactor > 0.0f) || !std::isfinite(xFactor)) xFactor = 1.0f;
  if (!(yFactor > 0.0f) || !std::isfinite(yFactor)) yFactor = 1.0f;
  // The view is the screen as the panel is drawn: placed and sized in window
  // pixels, so the formats fit their drawing to it at the view's scale of 1.
  if (xFactor != viewXFactor || yFactor != viewYFactor) MakeView(xFactor, yFactor);
  const double f = ScreenFactor(xFactor, yFactor);
  const double left = x + viewX * xFactor + viewWidth * (xFactor - f) / 2.0;
  const double top = y + viewY * yFactor + viewHeight * (yFactor - f) / 2.0;
  QSDmodifyView(panelName, window, static_cast<int32_t>(std::lround(left)),
                static_cast<int32_t>(std::lround(top)), 1.0, 1.0);
  return Update();
}
