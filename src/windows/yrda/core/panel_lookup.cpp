/*
 * Resolves names and window handles to panel records, and answers questions about where and how
 * large a panel is drawn. Name searches combine a case-insensitive match on name or file stem with
 * a binary search over a panel's children. That search needs the children in the order
 * YRDAsortPanels leaves them. Results point into the tree itself, so sorting or freeing panels
 * makes a kept pointer stale.
 */
#include "windows/yrda/core/panel_lookup.h"

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/settings.h"

namespace {

bool NamedAs(const YRDA_PANEL& p, const char* name) {
  return TextEqualNoCase(TextView(p.name), name) || TextEqualNoCase(TextView(p.fileStem), name);
}

bool Usable(const char* name) { return name && *name; }

}  // namespace

YRDA_PANEL* YRDAfindChild(YRDA_PANEL* panel, const char* name) {
  if (!panel || !panel->children || !Usable(name)) return nullptr;
  int32_t lo = 0;
  int32_t hi = panel->childCount - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int c = TextCompareNoCase(name, TextView(panel->children[mid].name));
    if (c == 0) return &panel->children[mid];
    if (c < 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return nullptr;
}

YRDA_PANEL* YRDAfindPanel(YRDA_PANEL* root, const char* name) {
  if (!root || !Usable(name)) return nullptr;
  if (NamedAs(*root, name)) return root;
  if (YRDA_PANEL* child = YRDAfindChild(root, name)) return child;
  // The group index holds indices of children that have children of their own, so childless ones
  // cost no search. It has one entry per child, hence the second bound on childCount.
  for (int32_t g = 0; root->groupIndex && root->children && g < root->groupCount && g < root->childCount;
       ++g) {
    const int32_t i = root->groupIndex[g];
    if (i < 0 || i >= root->childCount) continue;
    if (YRDA_PANEL* grandchild = YRDAfindChild(&root->children[i], name)) return grandchild;
  }
  return nullptr;
}

YRDA_PANEL* YRDAfindShown(const char* name) {
  YRDA_PANEL* p = YRDAfindPanel(YRDAstate().topPanel, name);
  return (p && p->shown) ? p : nullptr;
}

YRDA_PANEL* YRDApanelFromWindow(void* window, YRDA_PANEL*) {
  // YRDAfreePanel sets inputDisabled before it frees anything, so a message arriving meanwhile
  // gets null rather than a half-freed record.
  if (YRDAstate().inputDisabled || !window) return nullptr;
  return static_cast<YRDA_PANEL*>(PlatformPanels().UserData(window));
}

int32_t YRDAchildIndex(YRDA_PANEL* panel, const char* name) {
  if (!panel || !panel->children || !Usable(name)) return -1;
  // A linear scan, because file stems also count and follow no order. The first hit in array order
  // wins, even if a later child bears the name itself.
  for (int32_t i = 0; i < panel->childCount; ++i) {
    YRDA_PANEL& child = panel->children[i];
    if (NamedAs(child, name)) return i;
    if (child.childCount > 0 && YRDAfindPanel(&child, name)) return i;
  }
  return -1;
}

bool YRDAdrawsInParent(const YRDA_PANEL* panel, void* window) {
  if (!panel || !panel->shown) return false;
  const YRDA_PANEL* parent = panel->parent;
  if (!parent || parent == YRDAstate().topPanel || !parent->shown || !parent->window) return false;
  // Without a visible window of its own the panel counts as drawn in the parent, whatever window
  // was passed.
  if (!panel->window || !PlatformPanels().IsVisible(panel->window)) return true;
  return window == parent->window;
}

namespace {

bool Large(const YRDA_PANEL& p, int64_t maxWidth, int64_t maxHeight) {
  const int64_t w = static_cast<int64_t>(p.placed.right) - p.placed.left;
  const int64_t h = static_cast<int64_t>(p.placed.bottom) - p.placed.top;
  return w > maxWidth || h > maxHeight;
}

bool LargeBelow(const YRDA_PANEL& panel, int64_t maxWidth, int64_t maxHeight) {
  for (int32_t i = 0; panel.children && i < panel.childCount; ++i) {
    const YRDA_PANEL& c = panel.children[i];
    if (Large(c, maxWidth, maxHeight) || LargeBelow(c, maxWidth, maxHeight)) return true;
  }
  return false;
}

}  // namespace

bool YRDAhasLargePanel(const YRDA_PANEL* panel) {
  if (!panel) return false;
  // Integer arithmetic: a width of 1025 gives 3075 / 2 = 1537, so 1538 is the first width that
  // counts as large.
  const int64_t maxWidth = static_cast<int64_t>(YRDASettings.screenWidth) * 3 / 2;
  const int64_t maxHeight = static_cast<int64_t>(YRDASettings.screenHeight) * 3 / 2;
  const bool isTop = panel == YRDAstate().topPanel || !panel->parent;
  return (!isTop && Large(*panel, maxWidth, maxHeight)) || LargeBelow(*panel, maxWidth, maxHeight);
}
