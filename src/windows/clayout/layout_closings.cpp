/*
 * Plays through the opening of every layout in a set, without a window, to find the panels that
 * would be closed by a later one. For each layout a list of shown panels is kept while its entries
 * are taken in table order. A panel that closes others is compared with that list, takes out those
 * it overlaps and is then added itself. The closings found this way are put into words by the
 * question, which needs them in that same order.
 */
#include "windows/clayout/layout_closings.h"

#include "exec/fixed_text.h"
#include "windows/yrda/config/config_apply.h"
#include "windows/yrda/config/config_set.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/layout/panel_open.h"

namespace {

// Opening this panel closes the shown siblings it overlaps (the rule of YRDAnew).
bool Closes(const YRDA_PANEL* p) {
  // A placement without a panel is treated as one that closes, so its overlaps are reported and
  // not passed over.
  if (!p) return true;
  const bool ownWindowForChildren = p->childCount > 0 && p->parent;
  return p->overlap == 0 && !ownWindowForChildren;
}

}  // namespace

std::vector<LayoutClosing> LayoutClosings(const YRDA_CFGSET& set, int32_t screenWidth, int32_t screenHeight) {
  std::vector<LayoutClosing> out;
  for (int32_t c = 0; set.configs && c < set.count; ++c) {
    const YRDA_CFG& cfg = set.configs[c];
    struct Shown {
      const YRDA_CFGENTRY* entry;
      YRDA_XYWH window;
    };
    std::vector<Shown> shown;
    for (int32_t i = 0; cfg.entries && i < YRDAcfgEntryCount(cfg); ++i) {
      const YRDA_CFGENTRY& e = cfg.entries[i];
      YRDA_XYWH a{};
      YRDAcfgEntryWindow(set, cfg, e, screenWidth, screenHeight, &a);
      if (Closes(e.panel)) {
        for (auto it = shown.begin(); it != shown.end();) {
          const YRDA_XYWH& b = it->window;
          if (!YRDAwindowsOverlap(a.x, a.y, a.width, a.height, b.x, b.y, b.width, b.height)) {
            ++it;
            continue;
          }
          out.push_back({std::string(TextView(cfg.name)), std::string(TextView(e.panelName)),
                         std::string(TextView(it->entry->panelName))});
          // A closed panel leaves the list and can't be closed twice. If B closes A and C then
          // lies over both, only B is reported for C.
          it = shown.erase(it);
        }
      }
      // Added after the comparison, so a panel is not measured against itself. Panels that allow
      // overlap are added too, because a later one may still close them.
      shown.push_back({&e, a});
    }
  }
  return out;
}

std::string LayoutClosingsQuestion(const std::vector<LayoutClosing>& closings) {
  std::string text =
      "Some panels of a layout lie over others, and a panel that opens over another closes it:\n";
  std::string layout, opened;
  for (const LayoutClosing& c : closings) {
    // Closings by the same panel follow each other in the list and share one line, as in "[Main] C
    // closes A, B". A change of layout or opening panel starts a new one.
    if (c.layout != layout || c.opened != opened) {
      text += "\n";
      text += "[" + c.layout + "] " + c.opened + " closes " + c.closed;
      layout = c.layout;
      opened = c.opened;
    } else {
      text += ", " + c.closed;
    }
  }
  text +=
      "\n\nYes: save it so; the closed panels are not shown, here or at any start.\n"
      "No: do not save; move or size the panels apart, then save again.";
  return text;
}
