#pragma once
// Saved route files: the route folder, the list of the files in it (kept by
// the page manager), page 62 that lists and deletes them, and page 15 that
// tells a company route and a saved route of the same name apart. The route
// page saves the route shown and loads one by name. Texts here, once
// (docs/cdu-pages.md, docs/formats/saved-routes.md).
#include <cstdint>
#include <string>
#include <vector>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/page_key_table.h"
#include "fms/route_edit.h"
#include "ndb/records.h"
constexpr int kSavedRouteMax = 10;  // entries of the list

// The folder used when PATH_FLTPLN is empty, beside the program.
constexpr const char* kDefaultRouteFolder = "routes";
// Message boxes of the file store (caption kFmcCaption).
constexpr const char* kRouteFileUnreadableText = "The route file %s cannot be read: %s.";
constexpr const char* kRouteFileDamagedText = "The route file %s is damaged and was not loaded: %s.";
constexpr const char* kRouteFileNotWrittenText = "The route file %s cannot be written: %s.";
constexpr const char* kRouteFileNoNameText = "No new route file name is free in the route folder %s.";
constexpr const char* kRouteFileAirportText =
    "The route file %s names the airport %s, which the navigation database does not hold.";
constexpr const char* kRouteFolderText = "The route folder %s cannot be made.";
constexpr const char* kRouteFileNotDeletedText = "The route file %s cannot be deleted.";

// Tags of page 62.
constexpr int kFilesTagPage = 1009;
constexpr int kFilesTagPageCount = 1010;
constexpr int kFilesTagMarker = 1011;  // + display line
constexpr int kFilesTagName = 1016;    // + display line
constexpr int kFilesLines = 5;
// Tags of page 15.
constexpr int kSourceTagCompany = 1036;
constexpr int kSourceTagSpacer = 1037;
constexpr int kSourceTagSaved = 1038;

// The route folder in use: PATH_FLTPLN, or kDefaultRouteFolder beside the program.
std::string SavedRouteFolder();

// Page 15: a company route of the database or a saved route of the same name.
class CPAGE15 : public CduPage {
 public:
  int Snap() override;
  enum class Source : uint8_t { kNone, kCompany, kSaved };

  void HandleEvent(CduPageEvent event, const PageContext& c);
  // The route page's name look-up: 0 nothing found, 2 found both, 3 found
  // one (*parts the company route, or else the loaded saved route).
  int FindRouteSource(const PageContext& c, const char* name, CROUTEEDIT::RouteParts* parts);
  // Frees the loaded route.
  void Release();
  // The chosen source as route parts; false when none was chosen.
  bool Chosen(CROUTEEDIT::RouteParts* parts) const;
  void ClearChoice() { chosen = Source::kNone; }

  const NdbCompanyRoute* companyRoute = nullptr;
  // The loaded saved route.
  char loadedName[11] = {};
  Ref32<NdbAirport> loadedOrigin;
  Ref32<NdbAirport> loadedDestination;
  std::vector<NdbRouteElement> loadedElements;
  Source chosen = Source::kNone;
  uint8_t returnPage = 8;
  static const PageKeyTable<CPAGE15> kLineKeys;

 private:
  void Choose(const PageContext& c, int key);
};

// Page 62: the saved routes, five a page; DELETE removes a file.
class CPAGE62 : public CduPage {
 public:
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Refresh(const PageContext& c);
  void Draw(const PageContext& c);

  int32_t pageNumber = 1;
  int32_t pageCount = 1;
  int32_t entryCount = 0;
  char names[15][11] = {};
  int32_t locked[15] = {};
  static const PageKeyTable<CPAGE62> kLineKeys;

 private:
  void Select(const PageContext& c, int key);
  void Delete(const PageContext& c, int key);
};
