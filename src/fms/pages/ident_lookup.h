#pragma once
// The identifier lookup of every page that takes an identifier, and page 19,
// the selection page that settles an identifier several records share. The
// lookup searches the pilot-defined waypoints, then the navigation database;
// its candidates, results and the page to return to live in the page state
// of the CDU being served, so each CDU settles its own entries.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/page_key_table.h"

class CSFMFMC;
struct CduPageState;
struct NdbRecord;
constexpr int kSelectRows = 6;  // candidates per page of page 19

// Kind letters of a request: 0 any kind, 'T' pilot-defined waypoints only,
// 'D' and 'I' both search VHF navaids and ILS; any other letter names a
// database kind ('A', 'E', 'B') and the pilot-defined waypoints of that kind.
constexpr char kIdentAnyKind = 0;
constexpr char kIdentPilotOnly = 'T';

// Results of the lookup.
constexpr uint8_t kIdentUnique = 0;     // every identifier names one record
constexpr uint8_t kIdentNotFound = 1;   // none ambiguous, at least one not found
constexpr uint8_t kIdentSeveral = 2;    // at least one needs page 19
constexpr uint8_t kIdentNoRequest = 3;  // no identifier or nowhere to put the answer
// identStatus of each identifier.
constexpr uint8_t kIdentStatusUnique = 0;
constexpr uint8_t kIdentStatusNotFound = 1;
constexpr uint8_t kIdentStatusSeveral = 2;

// Tags of page 19: the page number, then the first of six per row.
constexpr int kSelectTagPageNumber = 335;
constexpr int kSelectTagLabel = 337;
constexpr int kSelectTagFrequency = 343;
constexpr int kSelectTagPosition = 349;
constexpr int kSelectTagIdent = 355;
constexpr uint8_t kSelectPositionCode = 7;  // the position layout of the page file

// The kind labels of the candidates (kSelectLabels[n] is label n). 6, 8, 9
// and 12 name nothing; 13 is every other candidate, and every candidate of
// the lowest program levels.
constexpr int kSelectLabelCount = 14;
constexpr const char* kSelectLabels[kSelectLabelCount] = {
    "AIRPORT", "WAYPOINT", "NDB", "VOR", "DME", "TACAN", "", "ILS", "", "", "VORTAC", "VOR/DME", "", "FIX"};

class CPAGE19 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  // Looks up one identifier, or two (second given and not empty), each with
  // its kind letter, on the CDU of the context. kindOut and recordOut take
  // the first identifier's record when every identifier is unique.
  uint8_t FindIdentCandidates(const PageContext& c, const char* ident1, char kind1, const char* ident2,
                              char kind2, char* kindOut, const NdbRecord** recordOut);
  // The label number of a candidate (kSelectLabels).
  static int LabelOf(const CSFMFMC& fmc, const NdbRecord* record, char kind);
  static const PageKeyTable<CPAGE19> kLineKeys;

 private:
  void Collect(const PageContext& c, int list, const char* ident, char kind);
  void ClearLists(CduPageState& s);
  int CountAndSort(const PageContext& c);
  void Draw(const PageContext& c);
  void Choose(const PageContext& c, int row);
  void ChooseKey(const PageContext& c, int key);  // the row of the key's side
};

// The lookup object of an FMC (its page-19 object), or null.
CPAGE19* IdentLookup(CSFMFMC& fmc);
// The airport an identifier names when it names exactly one, else null;
// found gets the lookup's result (kIdentNoRequest without a lookup object).
const NdbAirport* FindUniqueAirport(const PageContext& c, const char* ident, int* found);
