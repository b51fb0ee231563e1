// Page 35: the list of the defined records.
#include "fms/pages/defined_list_page.h"

#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/nav_data_page.h"
#include "snap/snap_transfer.h"

namespace {

// Lists the pilot's waypoints that the nav data page has marked, in two groups, each starting on a
// page of its own. Layout counts the pages when the page is shown and keeps the result in the page
// state, where the function keys move the current page. Draw collects the list again each time and
// fills the rows of that page, so a slot freed meanwhile drops out although the page count stays
// until the page is next shown.
int PagesOf(int records) { return records > 0 ? (records + kDefinedRows - 1) / kDefinedRows : 0; }

// Sorts the kinds into the three blocks of the list. A kind that none of the passes names is not
// listed at all.
bool InPass(int pass, uint8_t kind) {
  switch (pass) {
    case 0:
      return kind == 'E' || kind == 'L' || kind == 'K';
    case 1:
      return kind == 'D' || kind == 'B';
    default:
      return kind == 'A';
  }
}

}  // namespace

// The sixth place, 6L, is the only one in use.
constexpr PageKeyTable<CPAGE35> CPAGE35::kLineKeys = {
    page_keys::kDefinedList, {{}, {}, {}, {}, {}, {.onSelect = &CPAGE35::ReturnToNavData}}};
static_assert(FollowsPlan(CPAGE35::kLineKeys));

// Fills two parallel arrays, which must hold size entries, and returns how many were filled. Each
// pass runs over the slots in order, and the first hit of a pass gets a heading. Kinds A, E, B, E
// in slots 0 to 3 of one group give slots 1, 3, 2, 0 with headings 1, 0, 1, 1.
int CPAGE35::BuildList(const CSFMFMC& fmc, int group, int* slots, uint8_t* headings, int size) {
  const CPAGE20* navData = NavDataPage(fmc);
  if (!navData) return 0;
  int n = 0;
  for (int pass = 0; pass < 3; ++pass) {
    bool first = true;
    for (size_t s = 0; s < kPilotWaypointSlots && n < size; ++s) {
      // A slot freed elsewhere keeps its mark but is not listed.
      const PilotWaypoint* w = fmc.planManager.PilotWaypointAt(s);
      if (!w || navData->slotMarks[s] != group || !InPass(pass, w->kind)) continue;
      slots[n] = static_cast<int>(s);
      headings[n] = first ? 1 : 0;
      first = false;
      ++n;
    }
  }
  return n;
}

void CPAGE35::Layout(const PageContext& c) {
  int slots[kPilotWaypointSlots];
  uint8_t headings[kPilotWaypointSlots];
  // Only the counts matter here, so the second call may overwrite the arrays of the first. With an
  // empty first group and one page in the second, the layout is page 1 of 2 with the second group
  // from page 2.
  const int first = BuildList(c.fmc, kNavDataFirstMode, slots, headings, kPilotWaypointSlots);
  const int second = BuildList(c.fmc, kNavDataSecondMode, slots, headings, kPilotWaypointSlots);
  // The first group has a page even when it is empty.
  const int firstPages = PagesOf(first) > 0 ? PagesOf(first) : 1;
  SetDefinedLayout(c.state, {1, firstPages + PagesOf(second), second > 0 ? firstPages + 1 : 0});
}

void CPAGE35::HandleEvent(CduPageEvent event, const PageContext& c) {
  CduPageState& s = c.state;
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      SetDefinedLayout(s, {});
      break;
    case kPageShown:
      Layout(c);
      Draw(c);
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey: {
      const int function = c.cdu.block.functionNumber;
      DefinedListLayout l = DefinedLayout(s);
      // An empty layout counts as one page, which keeps both keys on page 1. With three pages,
      // next goes from 3 to 1 and previous from 1 to 3.
      const int count = l.pageCount > 0 ? l.pageCount : 1;
      if (function == kFunctionNextPage) l.page = l.page >= count ? 1 : l.page + 1;
      if (function == kFunctionPrevPage) l.page = l.page <= 1 ? count : l.page - 1;
      SetDefinedLayout(s, l);
      Draw(c);
      break;
    }
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

void CPAGE35::ReturnToNavData(const PageContext& c, int) { c.cdu.ShowPage(kNavDataPage); }

void CPAGE35::Draw(const PageContext& c) {
  const DefinedListLayout l = DefinedLayout(c.state);
  SMcdu* cdu = &c.cdu;
  const CFPLMGR& mgr = c.fmc.planManager;
  char number[16];
  std::snprintf(number, sizeof number, kDefinedPageFormat, l.page, l.pageCount);
  cdu->SetTag(kDefinedTagPageNumber, 2, number, static_cast<int>(std::strlen(number)) + 1);
  const bool inSecond = l.secondGroup > 0 && l.page >= l.secondGroup;
  cdu->SetTag(kDefinedTagTitle, inSecond ? 3 : 2, nullptr, 0);
  // Entries count from the start of the group: with the second group from page 3, page 4 begins at
  // entry kDefinedRows.
  const int firstEntry = (l.page - (inSecond ? l.secondGroup : 1)) * kDefinedRows;
  int slots[kPilotWaypointSlots];
  uint8_t headings[kPilotWaypointSlots];
  const int count = BuildList(c.fmc, inSecond ? kNavDataSecondMode : kNavDataFirstMode, slots, headings,
                              kPilotWaypointSlots);
  for (int r = 0; r < kDefinedRows; ++r) {
    const int at = firstEntry + r;
    // The list can be shorter than the layout promised, so the index is checked at both ends and
    // the row left blank.
    const PilotWaypoint* w = at >= 0 && at < count ? mgr.PilotWaypointAt(slots[at]) : nullptr;
    if (!w) {
      for (int tag : {kDefinedTagIdent, kDefinedTagHeading, kDefinedTagData})
        cdu->SetTag(tag + r, 0, nullptr, 0);
      continue;
    }
    const uint8_t kind = w->kind;
    uint8_t heading = 0;
    // The heading text depends on the block: 2, 3 or 4. A block that runs on to the next page gets
    // no second heading there.
    if (headings[at]) heading = InPass(0, kind) ? 2 : InPass(1, kind) ? 3 : 4;
    cdu->SetTag(kDefinedTagHeading + r, heading, nullptr, 0);
    // One byte longer than the field and zeroed, so an identifier that fills the field still ends
    // in a zero.
    char ident[sizeof w->ident + 1] = {};
    TextCopy(ident, TextView(w->ident));
    cdu->SetTag(kDefinedTagIdent + r, 2, ident, static_cast<int>(std::strlen(ident)) + 1);
    if (kind == kPilotPlaceBearing) {
      // The reference place, bearing and distance as one text.
      const PilotPlaceBearingPart* k = PlaceBearingPart(w);
      char ref[sizeof k->refIdent + 1] = {}, text[24];
      TextCopy(ref, TextView(k->refIdent));
      const float bearing = k->bearing, distance = k->distance;
      // The bearing is cut to whole degrees, not rounded: 87.9 becomes 87.
      std::snprintf(text, sizeof text, kDefinedPlaceFormat, ref, static_cast<int>(bearing), distance);
      cdu->SetTag(kDefinedTagData + r, 3, text, static_cast<int>(std::strlen(text)) + 1);
    } else if (w->latitude != -999.0f && w->longitude != -999.0f) {
      // Every other kind shows where it is.
      uint8_t data[9] = {};
      // A binary record of nine bytes: latitude, longitude and the format code. Its length is
      // passed as sizeof, since zero bytes may occur inside.
      std::memcpy(data, &w->latitude, 4);
      std::memcpy(data + 4, &w->longitude, 4);
      data[8] = kDefinedPositionCode;
      cdu->SetTag(kDefinedTagData + r, 2, data, sizeof data);
    } else {
      cdu->SetTag(kDefinedTagData + r, 0, nullptr, 0);
    }
  }
}

int CPAGE35::Snap() {
  // The counts and the list are taken again whenever the page is shown;
  // their places in the record stay.
  int16_t counts[2] = {};
  uint8_t spareMarks[kPilotWaypointSlots] = {};
  SNAPtransfer(&counts[1], SNAP_INT16, 2);
  SNAPtransfer(&counts[0], SNAP_INT16, 2);
  // Without the nav data page a spare array takes its place, so the record keeps its length and
  // order.
  SNAPtransfer(navData ? navData->slotMarks : spareMarks, SNAP_BYTES, kPilotWaypointSlots);
  // Each slot keeps its five bytes in the record; what passes through these locals is not used
  // afterwards.
  for (size_t i = 0; i < kPilotWaypointSlots; ++i) {
    int32_t slot = -1;
    uint8_t heading = 0;
    SNAPtransfer(&slot, SNAP_INT32, 4);
    SNAPtransfer(&heading, SNAP_BYTES, 1);
  }
  return 1;
}
