// Page 15: a company route of the navigation database and a saved route of
// the same name; the pilot chooses which the route page builds.
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/pages/page_record_transfer.h"
#include "fms/pages/saved_routes.h"
#include "ndb/finders.h"
#include "ndb/store.h"

using Source15 = CPAGE15;
// The position of an entry matters: Choose tests for keys 1 and 3, so the empty middle entry keeps
// the second source on its own line.
constexpr PageKeyTable<CPAGE15> CPAGE15::kLineKeys = {
    page_keys::kRouteSource,
    {{.onSelect = &Source15::Choose}, {}, {.onSelect = &Source15::Choose}},
};
static_assert(FollowsPlan(CPAGE15::kLineKeys));

// An empty loadedName is the sign, here and in the page's other methods, that no saved route is
// loaded. companyRoute and chosen stay as they are.
void CPAGE15::Release() {
  loadedElements.clear();
  loadedElements.shrink_to_fit();
  loadedName[0] = '\0';
  loadedOrigin = {};
  loadedDestination = {};
}

// Returns 0 when nothing has the name, 2 when both sources have it, and 3 when just one has. Only
// with 3 is parts filled; after 2 the pilot still has to choose, and Chosen delivers the parts
// later.
int CPAGE15::FindRouteSource(const PageContext& c, const char* name, CROUTEEDIT::RouteParts* parts) {
  Release();
  companyRoute = NDBfindCompanyRoute(name);
  CPAGEMGR& mgr = c.fmc.pageManager;
  if (c.fmc.options.RouteFilesOption()) {
    // Every entry of that name is loaded in turn: the last one stays.
    const std::string folder = SavedRouteFolder();
    for (int i = 0; i < mgr.savedRouteCount && i < kSavedRouteMax; ++i)
      if (std::strcmp(mgr.savedRoutes[i].routeName, name) == 0) mgr.LoadSavedRoute(folder, i);
  }
  const bool saved = loadedName[0] != '\0';
  if (companyRoute && saved) return 2;
  // Chosen picks its source by the member, so it is set for this one call and put back to kNone,
  // which leaves no choice standing.
  if (companyRoute) {
    chosen = Source::kCompany;
    Chosen(parts);
    chosen = Source::kNone;
    return 3;
  }
  if (saved) {
    chosen = Source::kSaved;
    Chosen(parts);
    chosen = Source::kNone;
    return 3;
  }
  return 0;
}

// With null parts this only tells whether a choice is set. Otherwise the chosen source must also
// still have its data. The elements of a saved route come straight from loadedElements, so parts
// must be used before Release or another load.
bool CPAGE15::Chosen(CROUTEEDIT::RouteParts* parts) const {
  if (!parts) return chosen != Source::kNone;
  if (chosen == Source::kCompany && companyRoute) {
    const NdbRouteElement* elements = NdbDatabase.Get(companyRoute->elements, companyRoute->elementCount);
    *parts = {companyRoute->name, companyRoute->origin, companyRoute->destination, elements,
              companyRoute->elementCount};
    return true;
  }
  if (chosen == Source::kSaved && loadedName[0]) {
    *parts = {loadedName, loadedOrigin, loadedDestination, loadedElements.data(),
              static_cast<uint16_t>(loadedElements.size())};
    return true;
  }
  return false;
}

void CPAGE15::HandleEvent(CduPageEvent event, const PageContext& c) {
  SMcdu& cdu = c.cdu;
  switch (event) {
    case kPageIdle: {
      if (companyRoute) {
        // The extra byte leaves room for a terminator when the name fills its whole field.
        char name[sizeof companyRoute->name + 1] = {};
        TextCopy(name, companyRoute->name);
        cdu.SetTag(kSourceTagCompany, 2, name, static_cast<int>(std::strlen(name)) + 1);
      } else {
        cdu.SetTag(kSourceTagCompany, 0, nullptr, 0);
      }
      cdu.SetTag(kSourceTagSpacer, 0, nullptr, 0);
      if (loadedName[0])
        cdu.SetTag(kSourceTagSaved, 2, loadedName, static_cast<int>(std::strlen(loadedName)) + 1);
      else
        cdu.SetTag(kSourceTagSaved, 0, nullptr, 0);
      break;
    }
    // After a choice the loaded route has to outlive the page, since Chosen still takes the
    // elements from it.
    case kPageLeft:
      // Leaving without a choice: the loaded route is not wanted.
      if (chosen == Source::kNone) Release();
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// A key whose source is absent does nothing and the page stays. The choice is set before ShowPage
// because kPageLeft drops the loaded route while chosen is kNone.
void CPAGE15::Choose(const PageContext& c, int key) {
  if (key == 1 && companyRoute) {
    chosen = Source::kCompany;
  } else if (key == 3 && loadedName[0]) {
    chosen = Source::kSaved;
  } else {
    return;
  }
  c.cdu.ShowPage(returnPage);
}

int CPAGE15::Snap() {
  // The route found or loaded is looked up again when the page shows.
  PageSnapSpare(SNAP_INT32, 4);  // #1
  return 1;
}
