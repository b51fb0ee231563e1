#include "io/cspcdu.h"

#include <algorithm>
#include <cmath>

#include "exec/fixed_text.h"
#include "gfx/qsd.h"
#include "io/cdu_key_codes.h"
#include "io/cio_cdu.h"
#include "windows/yrda/core/element_records.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/draw/draw_regions.h"
#include "windows/yrda/hotspots/hotspot_actions.h"
#include "windows/yrda/layout/panel_place.h"

// Codes 0-10 as the CDU's colours are known; 11-15 take the pens the CDU
// defines and the lower codes leave unused.
const uint8_t kCduColourPens[16] = {2, 9, 14, 13, 15, 12, 10, 7, 0, 1, 16, 3, 5, 6, 11, 8};

// Pen 0 stays black: the screen's background and reverse-video characters.
const CduPenColour kCduPens[15] = {
    {9, 0, 255, 255},   {7, 151, 41, 43},    {10, 0, 128, 0},   {14, 237, 219, 20}, {3, 1, 96, 247},
    {6, 105, 44, 0},    {11, 3, 178, 247},   {5, 171, 42, 93},  {8, 80, 80, 80},    {2, 255, 255, 255},
    {1, 192, 192, 192}, {12, 128, 255, 128}, {13, 255, 0, 255}, {15, 0, 255, 0},    {16, 224, 224, 224},
};

namespace {

// Where a character sits in its cell: large ones fill the row, normal ones
// stand lower in it.
constexpr double kLargeOriginY = 1;
constexpr double kNormalOriginX = 2, kNormalOriginY = 4;

// The widest glyph, the O, spans 16 glyph units from -2; at their full
// width large characters would overrun their cells and touch, so they are
// narrowed until the O fits its cell with this share of the cell clear,
// half on each side.
constexpr double kWidestGlyphLeft = -2, kWidestGlyphUnits = 16;
constexpr double kLargeCellGap = 0.2;

}  // namespace

CSPCDU::CSPCDU(CIO_CDU* cduBlock, const char* name, int rateType, int phase)
    : PanelClient(name, rateType, phase), block(cduBlock) {}

int CSPCDU::Run(int kind, double) {
  // CLR held: the count runs from the press, in every pass.
  if (clrHoldCount >= kCduClrHoldFrames) {
    if (block) block->keyCode = kCduKeyClrHeld;
    clrHoldCount = 0;
  } else if (clrHoldCount > 0) {
    ++clrHoldCount;
  } else {
    clrHoldCount = 0;
  }
  if (kind == XEQ_INITIALIZE) return Init();
  if (kind == XEQ_RUN) return Frame();
  return 1;
}

int CSPCDU::Init() {
  OnClose();
  columns = kCduScreenColumns;
  // The region's design rectangle: the view is drawn in design units and
  // scaled by the factors the panel is drawn at.
  const YRDA_DRAWREGION* region = YRDAfindDrawRegion(YRDAstate().topPanel, panelName, kCduDrawRegion);
  if (region && region->design.right > region->design.left && region->design.bottom > region->design.top) {
    screenX = static_cast<float>(region->design.left);
    screenY = static_cast<float>(region->design.top);
    screenWidth = region->design.right - region->design.left;
    screenHeight = region->design.bottom - region->design.top;
  } else {
    screenX = kCduDefaultScreenX;
    screenY = kCduDefaultScreenY;
    screenWidth = kCduDefaultScreenWidth;
    screenHeight = kCduDefaultScreenHeight;
  }
  MakeView(1.0, 1.0);
  for (const CduPenColour& p : kCduPens) QSDcreatePen(p.pen, p.red, p.green, p.blue);
  cellWidth = static_cast<double>(screenWidth) / columns;
  rowHeight = static_cast<double>(screenHeight) / kCduScreenRows;
  largeSize = rowHeight / 22.3 / kCduTextScale;
  normalSize = rowHeight / 35.1 / kCduTextScale;
  const double unit = largeSize * QSD_GLYPH_WIDTH_FACTOR;  // design units per glyph unit
  largeScaleX = std::min(1.0, cellWidth * (1.0 - kLargeCellGap) / (kWidestGlyphUnits * unit));
  largeOriginX = cellWidth * kLargeCellGap / 2.0 - kWidestGlyphLeft * unit * largeScaleX;
  return 1;
}

void CSPCDU::MakeView(double xFactor, double yFactor) {
  const auto w = static_cast<int32_t>(std::ceil(screenWidth * xFactor));
  const auto h = static_cast<int32_t>(std::ceil(screenHeight * yFactor));
  QSDcreateView(nullptr, panelName, 0, 0, w > 0 ? w : 1, h > 0 ? h : 1);
  m_viewXFactor = xFactor;
  m_viewYFactor = yFactor;
}

void CSPCDU::DecodeStream() {
  if (block) screen.Apply(block->stream, kCioCduStreamBytes);
}

int CSPCDU::Frame(double) {
  // The model has published this frame's key: the next tapped key may go in.
  m_keyWaiting = false;
  NextQueuedKey();
  DecodeStream();
  int32_t x = 0, y = 0, onScreen = 0;
  float xFactor = 1, yFactor = 1;
  void* window = YRDAgetPanelPlacement(panelName, &x, &y, &xFactor, &yFactor, &onScreen);
  if (!(xFactor > 0) || !(yFactor > 0) || !std::isfinite(xFactor) || !std::isfinite(yFactor)) {
    xFactor = yFactor = 1;
  }
  // The view follows the panel: placed in window pixels, sized to the scaled
  // screen.
  if (xFactor != m_viewXFactor || yFactor != m_viewYFactor) MakeView(xFactor, yFactor);
  QSDmodifyView(panelName, window, static_cast<int32_t>(x + screenX * xFactor),
                static_cast<int32_t>(y + screenY * yFactor), xFactor, yFactor);
  if (window && onScreen) Draw(window, x, y, xFactor, yFactor);
  return Update();
}

int CSPCDU::Draw(void*, int32_t, int32_t, float xFactor, float yFactor) {
  if (!QSDsetView(panelName, xFactor, yFactor)) return 1;
  // Pens are shared by every view, and the display formats set theirs every
  // frame: the screen sets its own before it draws.
  for (const CduPenColour& p : kCduPens) QSDcreatePen(p.pen, p.red, p.green, p.blue);
  QSDunusedSetting(0);
  QSDpenColor(0);
  QSDclearView();
  QSDsetOrigin(0, 0);
  if (!screen.displayOff) {
    QSDsetTextSpacing(0);
    QSDsetTextScale(1, 1);
    // Rows below the screen are not drawn: nothing of them would show.
    for (int p = 0; p < kCduScreenRows * kCduScreenColumns; ++p) {
      const uint8_t attr = screen.attributes[p];
      const int column = p % kCduScreenColumns;
      const int row = p / kCduScreenColumns;
      const double cx = column * cellWidth;
      const double cy = row * rowHeight;
      const int32_t pen = kCduColourPens[attr & kCduAttrColour];
      if (attr & kCduAttrReverse) {
        QSDpenColor(pen);
        QSDunusedSetting(0);
        const QSD_RECT cell{cx, cy, cx + cellWidth, cy + rowHeight};
        QSDrectFill(&cell);
        QSDpenColor(0);
      } else {
        QSDunusedSetting(0);
        QSDpenColor(pen);
      }
      char c = static_cast<char>(screen.characters[p]);
      if (c == 0 || c == ' ') continue;
      if (c == '{') {
        c = 'b';
      } else if (c == '\\') {
        c = '{';
      }
      double size = normalSize;
      if (attr & kCduAttrLarge) {
        size = largeSize;
        QSDsetTextScale(largeScaleX, 1);
        QSDsetOrigin(largeOriginX, kLargeOriginY);
      } else {
        QSDsetTextScale(1, 1);
        QSDsetOrigin(kNormalOriginX, kNormalOriginY);
      }
      const char text[2] = {c, 0};
      QSDtext(cx, cy, size, 0, text);
    }
    // Text settings are shared: the next display starts from the plain ones.
    QSDsetTextScale(1, 1);
    QSDsetOrigin(0, 0);
  }
  QSDdrawView();
  return 1;
}

int32_t CSPCDU::OnClose() {
  PanelClient::OnClose();
  m_clrHeld = false;
  m_keyWaiting = false;
  m_keysQueued = 0;
  return 0;
}

bool CSPCDU::OnHotspotDown(const char* hotspotName) {
  if (!block) return false;
  if (!block->powered) {
    block->keyCode = kCduKeyNone;
    return false;
  }
  const CduKeyCode code = CduKeyCodeOf(hotspotName ? hotspotName : "");
  // A held key repeats its key-down without a release: a repeat of CLR is
  // one more CLR and leaves the hold running (or ended, once it was sent).
  const bool clrRepeat = code == kCduKeyClr && m_clrHeld;
  if (!clrRepeat) {
    clrHoldCount = 0;
    m_clrHeld = false;
  }
  if (code == kCduKeyNone) return false;
  TakeKey(code);
  if (code == kCduKeyClr && !clrRepeat) {
    clrHoldCount = 1;
    m_clrHeld = true;
  }
  return true;
}

void CSPCDU::TakeKey(CduKeyCode code) {
  if (m_keyWaiting && block->keyCode != kCduKeyNone) {
    if (m_keysQueued < kKeyQueueSize) m_keyQueue[m_keysQueued++] = code;
    return;
  }
  block->keyCode = code;
  m_keyWaiting = true;
}

void CSPCDU::NextQueuedKey() {
  if (!m_keysQueued || !block || block->keyCode != kCduKeyNone) return;
  if (!block->powered) {
    m_keysQueued = 0;
    return;
  }
  block->keyCode = m_keyQueue[0];
  --m_keysQueued;
  for (int i = 0; i < m_keysQueued; ++i) m_keyQueue[i] = m_keyQueue[i + 1];
  m_keyWaiting = true;
}

bool CSPCDU::OnHotspotUp(const char* hotspotName) {
  if (!block) return false;
  // A key pressed and released before the model ran is still taken.
  if (!m_keyWaiting) block->keyCode = kCduKeyNone;
  if (!block->powered) return false;
  if (CduKeyCodeOf(hotspotName ? hotspotName : "") == kCduKeyClr) {
    clrHoldCount = 0;
    m_clrHeld = false;
  }
  return true;
}

int32_t CSPCDU::Update() {
  YRDA_PANEL* top = YRDAstate().topPanel;
  if (!top) return 1;
  YRDAelementSetState(top, panelName, kCduLampExecName, screen.lampExec);
  YRDAelementSetState(top, panelName, kCduLampCallName, screen.lampCall);
  YRDAelementSetState(top, panelName, kCduLampThirdName, screen.lampThird);
  YRDAelementSetState(top, panelName, kCduLampMsgName, screen.lampMsg);
  YRDAelementSetState(top, panelName, kCduLampOffsetName, screen.lampOffset);
  return 1;
}
