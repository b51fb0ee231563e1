/*
 * Records which panels are shown, and where, and later brings that arrangement back. Positions and
 * sizes are kept as fractions of the screen size, so a table can be restored at another size.
 * Capturing walks the panel tree into the table in YRDAstate(); restoring refits the top panel
 * first, then either applies a named configuration or closes unlisted panels and places the
 * records in order. A negative count marks a table read from a file, and only such a table can
 * lead to the configuration. Closing and placing go through the hooks in YRDAarrangementOps.
 */
#include "windows/yrda/layout/shown_panels.h"

#include <climits>
#include <cmath>
#include <string>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/config/config_apply.h"
#include "windows/yrda/config/config_set.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/window/window_rect.h"

namespace {

// Edges of the top panel may differ from the main window's client area by
// this much before the top panel is placed again.
constexpr int32_t kTopPanelSlack = 4;
// A window smaller than its panel by more than this shows the panel in the
// scrolled view.
constexpr int32_t kScrolledViewSlack = 5;

// The table's count as a number of records: a table read from a file may
// carry it negated, or out of range.
int32_t RecordCount(int32_t count) {
  // INT32_MIN has no positive counterpart, so it is handled before the negation. -3 gives 3, and
  // anything beyond the table is cut to its size.
  if (count == INT32_MIN) return kYrdaShownPanels;
  if (count < 0) count = -count;
  return count > kYrdaShownPanels ? kYrdaShownPanels : count;
}

std::string RecordName(const YRDA_SHOWN& r) { return std::string(TextView(r.name)); }

// The name a panel is found by: its name, else its file stem.
std::string_view FindName(const YRDA_PANEL& p) {
  // The result points into the panel's own text, so it must not outlive the panel.
  const std::string_view name = TextView(p.name);
  return name.empty() ? TextView(p.fileStem) : name;
}

bool NamedAs(const YRDA_PANEL& p, std::string_view name) {
  // An empty name matches nothing; otherwise a blank record would match any panel lacking a name
  // or file stem.
  return !name.empty() &&
         (TextEqualNoCase(TextView(p.name), name) || TextEqualNoCase(TextView(p.fileStem), name));
}

// Searches in table order, so the first of several matching records wins. The pointer leads into
// s.shown and is valid only until that slot is rewritten.
const YRDA_SHOWN* RecordOf(const YRDA_STATE& s, const YRDA_PANEL& p) {
  const int32_t n = RecordCount(s.shownCount);
  for (int32_t i = 0; i < n; ++i) {
    if (NamedAs(p, TextView(s.shown[i].name))) return &s.shown[i];
  }
  return nullptr;
}

float Fraction(int32_t pixels, int32_t size) {
  // 480 of 1920 gives 0.25. A screen size of 0 gives 0 rather than a division by zero.
  return size > 0 ? static_cast<float>(static_cast<double>(pixels) / size) : 0.0f;
}

void Append(YRDA_STATE& s, const YRDA_PANEL& p) {
  // The first kYrdaShownPanels shown panels are kept.
  if (s.shownCount >= kYrdaShownPanels) return;
  const int32_t w = YRDASettings.screenWidth;
  const int32_t h = YRDASettings.screenHeight;
  // Needs a count that is not negative, which YRDAcaptureShownPanels makes sure of before it walks
  // the tree.
  YRDA_SHOWN& r = s.shown[s.shownCount++];
  // The slot may still hold a record from an earlier capture.
  r = {};
  TextCopy(r.name, FindName(p));
  r.x = Fraction(p.placed.left, w);
  r.y = Fraction(p.placed.top, h);
  r.width = Fraction(p.placed.right - p.placed.left, w);
  r.height = Fraction(p.placed.bottom - p.placed.top, h);
  const bool scrolled = YRDAinScrolledView(p);
  // View and zoom are recorded only for a panel in the scrolled view; for others they are stored
  // as 0.
  r.viewX = scrolled ? p.view.x : 0;
  r.viewY = scrolled ? p.view.y : 0;
  // A panel without a window of its own is where its rectangle is.
  int32_t wx = p.placed.left;
  int32_t wy = p.placed.top;
  int32_t ww = p.placed.right - p.placed.left;
  int32_t wh = p.placed.bottom - p.placed.top;
  YRDApanelWindowRect(&p, &wx, &wy, &ww, &wh);
  r.windowX = Fraction(wx, w);
  r.windowY = Fraction(wy, h);
  r.windowWidth = Fraction(ww, w);
  r.windowHeight = Fraction(wh, h);
  r.zoomed = scrolled ? p.halfSize : 0;
}

// A shown panel is recorded without looking at its children. A hidden one is not recorded but is
// searched, so a shown panel inside a hidden container is still found.
void CaptureBelow(YRDA_STATE& s, const YRDA_PANEL& panel) {
  for (int32_t i = 0; panel.children && i < panel.childCount; ++i) {
    const YRDA_PANEL& c = panel.children[i];
    if (c.shown && c.parent) {
      Append(s, c);
    } else if (!c.shown && c.children && c.childCount > 0) {
      CaptureBelow(s, c);
    }
  }
}

void Close(YRDA_PANEL* p) {
  if (YRDAarrangementOps().close) YRDAarrangementOps().close(p, 0);
}

// Goes down into every child, closed or not, so unlisted panels at any depth are reached.
void CloseUnlistedBelow(const YRDA_STATE& s, YRDA_PANEL& panel) {
  for (int32_t i = 0; panel.children && i < panel.childCount; ++i) {
    YRDA_PANEL& c = panel.children[i];
    if (c.shown && !RecordOf(s, c)) Close(&c);
    CloseUnlistedBelow(s, c);
  }
}

// Step 2 of a restore: a top panel that no longer covers the main window's
// client area is placed over it again, its shown children closed first.
void FitTopPanel(YRDA_STATE& s, YRDA_PANEL& top) {
  // In screen coordinates the top panel is the client area itself.
  if (!s.clientCoordinates) return;
  PlatformRect client;
  // Without a client rectangle there is nothing to compare with, so the top panel stays where it
  // is.
  if (!PlatformPanels().ClientRectOnScreen(s.parentWindow, &client)) return;
  // The placed rectangle is relative to the client area; adding the client's corner puts both in
  // screen coordinates.
  const PlatformRect panel{client.left + top.placed.left, client.top + top.placed.top,
                           client.left + top.placed.right, client.top + top.placed.bottom};
  const auto differs = [](int32_t a, int32_t b) {
    // Subtracting in 64 bits avoids overflow. An edge 4 pixels off is accepted, 5 is not.
    return std::abs(static_cast<int64_t>(a) - b) > kTopPanelSlack;
  };
  if (!differs(panel.left, client.left) && !differs(panel.top, client.top) &&
      !differs(panel.right, client.right) && !differs(panel.bottom, client.bottom)) {
    return;
  }
  for (int32_t i = 0; top.children && i < top.childCount; ++i) {
    if (top.children[i].shown) Close(&top.children[i]);
  }
  if (YRDAarrangementOps().placePanel) {
    const std::string name(FindName(top));
    YRDAarrangementOps().placePanel(name.c_str(), 0, 0, client.Width(), client.Height(), -1, -1, 0.0, 0.0, 0);
  }
}

}  // namespace

// The table is built on first use and returned by reference, so entries can be replaced at run
// time. placePanel starts out null, and callers here test a hook before using it.
YRDA_ARRANGEMENT_OPS& YRDAarrangementOps() {
  static YRDA_ARRANGEMENT_OPS ops = [] {
    YRDA_ARRANGEMENT_OPS o{};
    o.close = &YRDAclose;
    o.cfgApply = &YRDAcfgApply;
    o.cfgPlacePanel = &YRDAcfgPlacePanel;
    return o;
  }();
  return ops;
}

// The inverse of Fraction: 0.25 of 1920 gives 480. NaN becomes 0, and the limits are applied
// before rounding so that the result fits.
int32_t YRDAfractionToPixels(float fraction, int32_t size) {
  const double v = static_cast<double>(fraction) * size;
  if (std::isnan(v)) return 0;
  if (v >= kYrdaMaxPixels) return kYrdaMaxPixels;
  if (v <= -kYrdaMaxPixels) return -kYrdaMaxPixels;
  return static_cast<int32_t>(std::lround(v));
}

void YRDAcaptureShownPanels(YRDA_PANEL* panel) {
  if (!panel) return;
  YRDA_STATE& s = YRDAstate();
  // Capturing from the top panel starts a new table, while any other panel adds to the present one
  // without looking for duplicates. A negative or oversized count also starts afresh, as Append
  // relies on it as an index.
  if (panel == s.topPanel || s.shownCount < 0 || s.shownCount > kYrdaShownPanels) s.shownCount = 0;
  CaptureBelow(s, *panel);
  TextCopy(s.shownConfigName, TextView(s.configSet.currentName));
}

void YRDAcloseUnlisted(YRDA_PANEL* panel) {
  if (panel) CloseUnlistedBelow(YRDAstate(), *panel);
}

void YRDArestoreShownPanels() {
  YRDA_STATE& s = YRDAstate();
  YRDA_PANEL* top = s.topPanel;
  if (!top) return;
  // Must be read before the next line, which removes the sign.
  const bool fromFile = s.shownCount < 0;
  s.shownCount = RecordCount(s.shownCount);
  const std::string configName(TextView(s.shownConfigName));
  YRDA_CFG* cfg = (fromFile && !configName.empty()) ? YRDAcfgFind(configName.c_str(), &s.configSet) : nullptr;

  FitTopPanel(s, *top);

  if (cfg) {
    for (int32_t i = 0; i < YRDAcfgEntryCount(*cfg); ++i) {
      const YRDA_CFGENTRY& e = cfg->entries[i];
      if (!e.isVirtual || !e.panel) continue;
      if (const YRDA_SHOWN* r = RecordOf(s, *e.panel)) {
        // The saved view and zoom are put on the panels before cfgApply runs, as that call is
        // given only the configuration's name and set.
        e.panel->view = {r->viewX, r->viewY};
        e.panel->halfSize = r->zoomed ? 1 : 0;
      }
    }
    if (YRDAarrangementOps().cfgApply) YRDAarrangementOps().cfgApply(configName.c_str(), &s.configSet);
    return;
  }

  // Closed first, so that only panels with a record remain when the records are placed.
  YRDAcloseUnlisted(top);
  const int32_t aw = YRDASettings.screenWidth;
  const int32_t ah = YRDASettings.screenHeight;
  for (int32_t i = 0; i < s.shownCount; ++i) {
    const YRDA_SHOWN& r = s.shown[i];
    YRDA_PANEL* p = YRDAfindPanel(top, RecordName(r).c_str());
    // A record whose panel no longer exists is skipped and the rest are still placed.
    if (!p) continue;
    const int32_t x = YRDAfractionToPixels(r.x, aw);
    const int32_t y = YRDAfractionToPixels(r.y, ah);
    int32_t w = YRDAfractionToPixels(r.width, aw);
    int32_t h = YRDAfractionToPixels(r.height, ah);
    const int32_t wx = YRDAfractionToPixels(r.windowX, aw);
    const int32_t wy = YRDAfractionToPixels(r.windowY, ah);
    const int32_t ww = YRDAfractionToPixels(r.windowWidth, aw);
    const int32_t wh = YRDAfractionToPixels(r.windowHeight, ah);
    // A zoomed record holds the half-size extent, so it is doubled to the full size and the scale
    // of 0.5 is passed along: 400 recorded becomes 800 at 0.5.
    if (r.zoomed) {
      w *= 2;
      h *= 2;
    }
    p->view = {r.viewX, r.viewY};
    // Compared after the doubling: for a window 800 wide, a panel width of 806 makes the window
    // plain, while 805 leaves its type alone.
    if (w > ww + kScrolledViewSlack || h > wh + kScrolledViewSlack) p->windowType = kYrdaWindowPlain;
    const float scale = r.zoomed ? 0.5f : 1.0f;
    if (YRDAarrangementOps().cfgPlacePanel) {
      YRDAarrangementOps().cfgPlacePanel(p, x, y, w, h, wx, wy, ww, wh, scale, scale, r.viewX, r.viewY, aw,
                                         ah);
    }
  }
  // Reached only when the records were used, even if none of them matched a panel; the
  // configuration path has already returned.
  s.repaint = 1;
}
