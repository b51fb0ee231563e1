#pragma once
// Page 35, the defined records: the pilot records page 20 marked, five rows
// a page, first the first group, then the records defined in page 20's
// purge mode; in each group waypoints, then navaids, then airports, the
// first row of each kind under its heading. The list is built from the
// page shown at every draw, so each CDU pages through its own.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_state.h"
#include "fms/pages/page_key_table.h"

class CSFMFMC;

constexpr int kDefinedRows = 5;
// Tags of page 35: the title, the page number, then the first of five per row.
constexpr int kDefinedTagTitle = 596;
constexpr int kDefinedTagPageNumber = 597;
constexpr int kDefinedTagHeading = 598;
constexpr int kDefinedTagIdent = 637;
constexpr int kDefinedTagData = 643;
constexpr const char* kDefinedPageFormat = "%d/%d";
constexpr const char* kDefinedPlaceFormat = "%s%03d/%.0f";  // XMD090/10
constexpr uint8_t kDefinedPositionCode = 2;                 // N4730.0 E00839.6: fits beside the identifier

// Page 35's fields of a CDU's page state (packed: read and written by value).
struct DefinedListLayout {
  int page = 1;  // from 1
  int pageCount = 1;
  int secondGroup = 0;  // first page of the second group; 0 none
};
inline DefinedListLayout DefinedLayout(const CduPageState& s) { return {s.word46, s.word47, s.word48}; }
inline void SetDefinedLayout(CduPageState& s, const DefinedListLayout& l) {
  s.word46 = static_cast<int16_t>(l.page);
  s.word47 = static_cast<int16_t>(l.pageCount);
  s.word48 = static_cast<int16_t>(l.secondGroup);
}

class CPAGE20;

class CPAGE35 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  // Its record holds the marks page 20 keeps and gives the list a place.
  int Snap() override;
  CPAGE20* navData = nullptr;  // the keeper of the marks, wired by the page table
  // The table slots of a group in the page's order (waypoints, navaids,
  // airports), with the first slot of each kind flagged; their count.
  static int BuildList(const CSFMFMC& fmc, int group, int* slots, uint8_t* headings, int size);
  static const PageKeyTable<CPAGE35> kLineKeys;

 private:
  void Layout(const PageContext& c);
  void Draw(const PageContext& c);
  void ReturnToNavData(const PageContext& c, int key);
};
