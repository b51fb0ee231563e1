/*
 * Keeps the list of tooltip tools and answers the platform's request for the text at a point of a
 * window. YRDAtooltipCreate installs YRDAtooltipText as the provider and switches the service on;
 * before that, adding or moving a tool returns 0 and stores nothing. YRDAtooltipAddPanel picks the
 * kind of tool by where the panel is drawn. Tools hold copies of rectangles and texts, so later
 * changes to a panel do not reach them by themselves.
 */
#include "windows/yrda/window/tooltips.h"

#include <algorithm>
#include <vector>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/limits.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/text_helpers.h"
#include "windows/yrda/layout/panel_place.h"

namespace {

struct Tool {
  void* window;
  intptr_t id;
  // Separates the whole-window tool, which has id 0 and no rectangle, from the rectangle tool of
  // hotspot 0, which has the same id.
  bool windowTool;
  YRDA_LTRB rect;
  std::string text;
};

struct Tips {
  bool exists = false;
  std::vector<Tool> tools;
};

Tips& State() {
  static Tips tips;
  return tips;
}

// The result points into the vector, so it holds only until a tool is added or the list is
// cleared.
Tool* Find(void* window, intptr_t id, bool windowTool) {
  for (Tool& t : State().tools)
    if (t.window == window && t.id == id && t.windowTool == windowTool) return &t;
  return nullptr;
}

// Trimmed and cut as the hotspot tooltips are.
std::string Trimmed(const char* text) {
  char buffer[kYrdaTooltipSize];
  TextCopy(buffer, text ? text : "");
  YRDAstrTrim(buffer);
  return buffer;
}

// A known tool gets only the new rectangle and keeps its text; the text counts only when the move
// finds no tool and one is added.
int32_t MoveOrAdd(void* window, intptr_t id, const YRDA_LTRB& r, const char* text) {
  if (YRDAtooltipMoveTool(window, id, r.left, r.top, r.right, r.bottom)) return 1;
  return YRDAtooltipAddTool(window, id, r.left, r.top, r.right, r.bottom, text);
}

int32_t AddVirtualChildren(YRDA_PANEL* p) {
  for (int32_t i = 0; p->children && i < p->childCount; ++i) {
    YRDA_PANEL& c = p->children[i];
    YRDA_PANEL_PLACEMENT at{};
    YRDApanelPlacement(&c, &at);
    // Starts at one so that child 0 stays clear of the panel's own hotspot ids: hotspot 3 of child
    // 0 is 0x10003, and child 1 itself is 0x2ffff.
    const intptr_t base = (i + 1) * kYrdaToolChild;
    for (int32_t j = 0; c.hotspots && j < c.hotspotCount; ++j) {
      const YRDA_HOTSPOT& h = c.hotspots[j];
      if (!h.tooltip[0]) continue;
      // Hotspot rectangles are relative to the child, so left 10 in a child placed at x 200
      // becomes 210 in the window.
      const YRDA_LTRB r{h.rectCurrent.left + at.x, h.rectCurrent.top + at.y, h.rectCurrent.right + at.x,
                        h.rectCurrent.bottom + at.y};
      MoveOrAdd(p->window, base + j, r, h.tooltip);
    }
    const std::string tip = YRDAtooltipPanelTip(&c);
    if (!tip.empty()) {
      const YRDA_LTRB r{at.x, at.y, at.x + (c.placed.right - c.placed.left),
                        at.y + (c.placed.bottom - c.placed.top)};
      MoveOrAdd(p->window, base + kYrdaToolPanel, r, tip.c_str());
    }
  }
  return 1;
}

}  // namespace

std::string YRDAtooltipPanelTip(YRDA_PANEL* p) {
  if (!p) return {};
  if (p->descriptionText[0]) {
    // Trims the record's own field in place, so a name of blanks counts as empty below and adds no
    // empty parentheses.
    YRDAstrTrim(p->panelNameText);
    const std::string description(TextView(p->descriptionText));
    if (!p->panelNameText[0]) return description;
    return description + "(" + std::string(TextView(p->panelNameText)) + ")";
  }
  if (p->panelNameText[0]) return std::string(TextView(p->panelNameText));
  return std::string(TextView(p->fileStem));
}

int32_t YRDAtooltipCreate(void* owner) {
  (void)owner;
  Tips& s = State();
  if (s.exists) return 1;
  PlatformPanels().SetToolTipProvider(&YRDAtooltipText);
  s.exists = true;
  return 1;
}

void YRDAtooltipDestroy() {
  Tips& s = State();
  if (s.exists) PlatformPanels().SetToolTipProvider(nullptr);
  s.exists = false;
  s.tools.clear();
}

int32_t YRDAtooltipAddTool(void* window, intptr_t id, int32_t left, int32_t top, int32_t right,
                           int32_t bottom, const char* text) {
  Tips& s = State();
  if (!s.exists) return 0;
  // A repeated add replaces only the text; the rectangle passed with it is ignored, and
  // YRDAtooltipMoveTool changes that.
  if (Tool* t = Find(window, id, false)) {
    t->text = Trimmed(text);
    return 1;
  }
  s.tools.push_back({window, id, false, {left, top, right, bottom}, Trimmed(text)});
  return 1;
}

int32_t YRDAtooltipAddWindowTool(int32_t ignored, void* panelWindow, const char* text) {
  (void)ignored;
  Tips& s = State();
  if (!s.exists) return 0;
  if (Find(panelWindow, 0, true)) return 1;
  s.tools.push_back({panelWindow, 0, true, {}, Trimmed(text)});
  return 1;
}

int32_t YRDAtooltipToolExists(void* window, intptr_t id) {
  return State().exists && Find(window, id, false) ? 1 : 0;
}

int32_t YRDAtooltipWindowToolExists(void* window, void* panelWindow) {
  (void)window;
  return State().exists && Find(panelWindow, 0, true) ? 1 : 0;
}

int32_t YRDAtooltipMoveTool(void* window, intptr_t id, int32_t left, int32_t top, int32_t right,
                            int32_t bottom) {
  Tool* t = State().exists ? Find(window, id, false) : nullptr;
  if (!t) return 0;
  t->rect = {left, top, right, bottom};
  return 1;
}

int32_t YRDAtooltipAddPanel(const char* name, const char* text) {
  if (!State().exists) return 0;
  YRDA_PANEL* p = YRDAfindPanel(YRDAstate().topPanel, name);
  if (!p) return 0;
  // Stored before the placement is tested, so the description stays with the panel even when 0 is
  // returned below.
  if (text) TextCopy(p->descriptionText, text);
  YRDA_PANEL_PLACEMENT at{};
  void* window = YRDApanelPlacement(p, &at);
  if (!window || !at.onScreen) return 0;
  const std::string tip = text ? Trimmed(text) : YRDAtooltipPanelTip(p);
  if (window == p->window && !p->isVirtual) {
    int32_t result = YRDAtooltipAddWindowTool(0, p->window, tip.c_str());
    for (int32_t j = 0; p->hotspots && j < p->hotspotCount; ++j) {
      const YRDA_HOTSPOT& h = p->hotspots[j];
      if (h.tooltip[0])
        result = YRDAtooltipAddTool(p->window, j, h.rectCurrent.left, h.rectCurrent.top, h.rectCurrent.right,
                                    h.rectCurrent.bottom, h.tooltip);
    }
    return result;
  }
  // A virtual panel with its own window gets no tool for itself, only rectangle tools for its
  // children.
  if (window == p->window) return AddVirtualChildren(p);
  // Drawn in the parent's window: the parent's tool for this child.
  const YRDA_LTRB r{at.x, at.y, at.x + (p->placed.right - p->placed.left),
                    at.y + (p->placed.bottom - p->placed.top)};
  // childNumber counts from one, so this equals the id AddVirtualChildren builds from i + 1, and
  // both routes share one tool.
  return MoveOrAdd(window, p->childNumber * kYrdaToolChild + kYrdaToolPanel, r, tip.c_str());
}

bool YRDAtooltipText(void* window, int32_t x, int32_t y, std::string* text) {
  const Tips& s = State();
  if (!s.exists || !text) return false;
  // Where tools overlap (a hotspot on its panel) the smallest wins.
  const Tool* best = nullptr;
  int64_t bestArea = 0;
  for (const Tool& t : s.tools) {
    if (t.windowTool || t.window != window) continue;
    if (!(x >= t.rect.left && x < t.rect.right && y >= t.rect.top && y < t.rect.bottom)) continue;
    // Widened before multiplying so that large rectangles do not overflow. A 20 by 10 hotspot
    // (200) beats its 300 by 200 panel (60000); at equal areas the tool added first stays.
    const int64_t area = int64_t{t.rect.right - t.rect.left} * (t.rect.bottom - t.rect.top);
    if (!best || area < bestArea) best = &t, bestArea = area;
  }
  if (best) {
    *text = best->text;
    return !text->empty();
  }
  if (const Tool* t = const_cast<Tips&>(s).tools.empty() ? nullptr : Find(window, 0, true)) {
    *text = t->text;
    return !text->empty();
  }
  return false;
}
