// The page objects of the page manager and the handlers that receive them.
// One line per object, in the order in which the FMC builds them (they are
// destroyed in the reverse order); the number is the object's place in the
// page manager's snapshot record (docs/snapshots.md). A page id bound here
// receives its events; a page without a line drops them.
#include "fms/pages/altn_page.h"
#include "fms/pages/page_manager.h"

void CPAGEMGR::RegisterPages() {
  auto& altn = Add<CPAGE37>(76);  // shared with page 40
  Bind(kAltnPage, altn, &CPAGE37::HandleEvent);
}
