// Page 62: the saved routes, five a page, with DELETE to remove a file.
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/page_record_transfer.h"
#include "fms/pages/saved_routes.h"

namespace {
constexpr int kMsgDelete = 10;
}  // namespace

using Files62 = CPAGE62;
// Slots run 1L to 6L, then 1R to 6R; an empty one leaves its key without a handler.
constexpr PageKeyTable<CPAGE62> CPAGE62::kLineKeys = {
    page_keys::kRouteFiles,
    {{.onDelete = &Files62::Delete},
     {.onDelete = &Files62::Delete},
     {.onDelete = &Files62::Delete},
     {.onDelete = &Files62::Delete},
     {.onDelete = &Files62::Delete},
     {.onSelect = &Files62::Select},
     {},
     {},
     {},
     {},
     {},
     {.onSelect = &Files62::Select}},
};
static_assert(FollowsPlan(CPAGE62::kLineKeys));

void CPAGE62::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      pageNumber = pageCount = 1;
      // Blanking the names is enough to empty the page: Draw() and Delete() both take an empty
      // name as no entry, whatever entryCount still says.
      for (auto& n : names) n[0] = '\0';
      break;
    case kPageShown:
      Refresh(c);
      Draw(c);
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey: {
      const int f = c.cdu.block.functionNumber;
      // Both directions wrap: on page 3 of 3 next gives 1, and on page 1 previous gives 3. The new
      // page is drawn by a later idle event.
      if (f == kFunctionNextPage) pageNumber = pageNumber >= pageCount ? 1 : pageNumber + 1;
      if (f == kFunctionPrevPage) pageNumber = pageNumber <= 1 ? pageCount : pageNumber - 1;
      break;
    }
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// Copies the names out of the manager. The rows stay as last read until the next call, and
// Delete() checks this copy against the live list.
void CPAGE62::Refresh(const PageContext& c) {
  const CPAGEMGR& mgr = c.fmc.pageManager;
  entryCount = mgr.savedRouteCount;
  for (int i = 0; i < 15; ++i) {
    locked[i] = 0;
    if (i < entryCount && i < kSavedRouteMax)
      TextCopy(names[i], mgr.savedRoutes[i].routeName);
    else
      names[i][0] = '\0';
  }
}

void CPAGE62::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  // The page count follows the live list while the rows follow the copy. With five lines, 11
  // routes give (11 - 1) / 5 + 1 = 3 pages.
  const int count = c.fmc.pageManager.savedRouteCount;
  // One page for an empty list, and never a page number beyond the count.
  pageCount = count > 0 ? (count - 1) / kFilesLines + 1 : 1;
  if (pageNumber > pageCount) pageNumber = pageCount;
  if (pageNumber < 1) pageNumber = 1;
  cdu.SetTag(kFilesTagPage, 2, &pageNumber, sizeof pageNumber);
  cdu.SetTag(kFilesTagPageCount, 2, &pageCount, sizeof pageCount);
  bool emptyShown = false;
  for (int k = 0; k < kFilesLines; ++k) {
    const int i = (pageNumber - 1) * kFilesLines + k;
    if (i < entryCount && i < 15 && names[i][0]) {
      cdu.SetTag(kFilesTagName + k, 2, names[i], static_cast<int>(std::strlen(names[i])) + 1);
      cdu.SetTag(kFilesTagMarker + k, k == 0 ? 2 : 0, nullptr, 0);
    } else {
      cdu.SetTag(kFilesTagName + k, 0, nullptr, 0);
      // Row 1 has marker 2, filled or not. Below it only the first empty row gets 3: with three
      // names shown, row 4 gets 3 and row 5 gets 0.
      cdu.SetTag(kFilesTagMarker + k, k == 0 ? 2 : !emptyShown ? 3 : 0, nullptr, 0);
      if (k > 0) emptyShown = true;
    }
  }
}

void CPAGE62::Select(const PageContext& c, int key) {
  c.cdu.ShowPage(key == kLeftSix ? kNavDataPage : kPosInitPage);
}

void CPAGE62::Delete(const PageContext& c, int key) {
  // Key 3 on page 2 gives (2 - 1) * 5 + 3 - 1 = 7, the eighth name.
  const int i = (pageNumber - 1) * kFilesLines + key - 1;
  if (i < 0 || i >= entryCount || i >= 15 || !names[i][0]) return;
  // The list may have changed since this page read it (a save on the other
  // CDU): only the route shown on the line is deleted.
  const CPAGEMGR& mgr = c.fmc.pageManager;
  if (i >= mgr.savedRouteCount || std::strcmp(mgr.savedRoutes[i].routeName, names[i]) != 0) {
    Refresh(c);
    return;
  }
  c.fmc.pageManager.DeleteSavedRoute(i);
  c.cdu.ClearMessage10();
  Refresh(c);
}

int CPAGE62::Snap() {
  for (auto& name : names) {  // #4: ten characters each
    // The terminator is not part of the transfer, so it is put back after each name; a full
    // ten-character name depends on it.
    SNAPtransfer(name, SNAP_BYTES, 10);
    name[10] = '\0';
  }
  PAGE_SNAP(entryCount, SNAP_INT32);  // #3
  PAGE_SNAP(locked, SNAP_INT32);      // #5
  PAGE_SNAP(pageNumber, SNAP_INT32);  // #1
  PAGE_SNAP(pageCount, SNAP_INT32);   // #2
  return 1;
}
