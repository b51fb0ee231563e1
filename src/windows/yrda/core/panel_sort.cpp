/*
 * Puts the panel tree into the name order that binary searches need, then repairs the references
 * the sort disturbs. Sorting moves whole records, so a pointer to a child afterwards finds
 * whichever record landed there. Child actions are carried across by child number, while the group
 * index and parent links are rebuilt. Those two steps must follow the sorting of the whole tree,
 * when records have reached their final places.
 */
#include "windows/yrda/core/panel_sort.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "exec/fixed_text.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/panel_record.h"

namespace {

template <class T>
void SortByName(T* array, int32_t count) {
  if (!array || count < 2) return;
  // Stable, so records with equal names keep their loaded order.
  std::stable_sort(array, array + count, [](const T& a, const T& b) {
    return TextCompareNoCase(TextView(a.name), TextView(b.name)) < 0;
  });
}

bool InArray(const void* object, const YRDA_PANEL* array, int32_t count) {
  const auto at = reinterpret_cast<uintptr_t>(object);
  const auto begin = reinterpret_cast<uintptr_t>(array);
  const auto end = reinterpret_cast<uintptr_t>(array + count);
  return at >= begin && at < end;
}

// A child-panel action and the number of the child it opens.
struct ChildAction {
  int32_t hotspot;
  int32_t action;
  int16_t childNumber;
};

// Must run before the children move, since it reads each number through the old pointer. Targets
// outside this panel's own children are not collected and stay as they are.
std::vector<ChildAction> ChildActions(const YRDA_PANEL& p) {
  std::vector<ChildAction> found;
  for (int32_t h = 0; p.hotspots && h < p.hotspotCount; ++h) {
    const YRDA_HOTSPOT& hs = p.hotspots[h];
    for (int32_t a = 0; a < kYrdaHotspotActions && hs.actions[a]; ++a) {
      const YRDA_PANEL* child = YRDAactionChild(hs, a);
      if (child && InArray(child, p.children, p.childCount)) found.push_back({h, a, child->childNumber});
    }
  }
  return found;
}

YRDA_PANEL* ChildByNumber(YRDA_PANEL& p, int16_t number) {
  for (int32_t i = 0; i < p.childCount; ++i) {
    if (p.children[i].childNumber == number) return &p.children[i];
  }
  return nullptr;
}

void SortPanel(YRDA_PANEL& p) {
  if (p.children && p.childCount > 0) {
    const std::vector<ChildAction> actions = ChildActions(p);
    SortByName(p.children, p.childCount);
    // The saved hotspot indices refer to the unsorted array, so this has to come before the
    // hotspots are sorted. If child number 3 moves from index 2 to index 0, its action now points
    // at children[0].
    for (const ChildAction& c : actions) {
      p.hotspots[c.hotspot].actionObjects[c.action] = ChildByNumber(p, c.childNumber);
    }
    for (int32_t i = 0; i < p.childCount; ++i) SortPanel(p.children[i]);
  }
  // Rectangles and bitmap sets are not sorted, so the background pointer into them stays good.
  SortByName(p.hotspots, p.hotspotCount);
  SortByName(p.elements, p.elementCount);
  SortByName(p.edits, p.editCount);
  SortByName(p.lists, p.listCount);
  SortByName(p.drawRegions, p.drawRegionCount);
  SortByName(p.drawObjects, p.drawObjectCount);
}

void RebuildGroupIndex(YRDA_PANEL& top) {
  top.groupCount = 0;
  if (!top.children || top.childCount <= 0) return;
  if (!top.groupIndex) {
    top.groupIndex = static_cast<int32_t*>(YRDAalloc(static_cast<int32_t>(top.childCount * sizeof(int32_t))));
    if (!top.groupIndex) return;
  }
  for (int32_t i = 0; i < top.childCount; ++i) {
    // With four children of which the second and fourth have children, the index becomes 1, 3 and
    // groupCount 2.
    if (top.children[i].children && top.children[i].childCount > 0) top.groupIndex[top.groupCount++] = i;
  }
}

// Every child's parent is the panel whose array holds it, at any depth.
void LinkParents(YRDA_PANEL& p) {
  for (int32_t i = 0; p.children && i < p.childCount; ++i) {
    p.children[i].parent = &p;
    LinkParents(p.children[i]);
  }
}

}  // namespace

void YRDAsortPanels() {
  YRDA_PANEL* top = YRDAstate().topPanel;
  if (!top) return;
  SortPanel(*top);
  RebuildGroupIndex(*top);
  LinkParents(*top);
}
