// The identifier lookup and page 19, the selection among records that share
// an identifier.
#include "fms/pages/ident_lookup.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/store.h"

namespace {

// A lookup can carry two identifiers; this is the second index of the candidate arrays, 0 for the
// first identifier and 1 for the second.
constexpr int kLists = 2;
constexpr int kIdentText = 8;  // identifier field of a record head, terminator included

// The whole identifier has to match, so "AB" does not find "ABC".
bool SameIdent(const char (&field)[kIdentText], const char* ident) {
  return TextView(field) == std::string_view(ident);
}

}  // namespace

// All twelve keys share one handler, which works out the row from the key number it is given.
constexpr PageKeyTable<CPAGE19> CPAGE19::kLineKeys = {page_keys::kSelectWaypoint,
                                                      {{.onSelect = &CPAGE19::ChooseKey},
                                                       {.onSelect = &CPAGE19::ChooseKey},
                                                       {.onSelect = &CPAGE19::ChooseKey},
                                                       {.onSelect = &CPAGE19::ChooseKey},
                                                       {.onSelect = &CPAGE19::ChooseKey},
                                                       {.onSelect = &CPAGE19::ChooseKey},
                                                       {.onSelect = &CPAGE19::ChooseKey},
                                                       {.onSelect = &CPAGE19::ChooseKey},
                                                       {.onSelect = &CPAGE19::ChooseKey},
                                                       {.onSelect = &CPAGE19::ChooseKey},
                                                       {.onSelect = &CPAGE19::ChooseKey},
                                                       {.onSelect = &CPAGE19::ChooseKey}}};
static_assert(FollowsPlan(CPAGE19::kLineKeys));

CPAGE19* IdentLookup(CSFMFMC& fmc) { return fmc.pageManager.Find<CPAGE19>(); }

// Always writes *found, even when page 19 is not there. The pointer is null unless exactly one
// record matched; after kIdentSeveral the matches stay in the CDU state for page 19 to offer.
const NdbAirport* FindUniqueAirport(const PageContext& c, const char* ident, int* found) {
  CPAGE19* lookup = IdentLookup(c.fmc);
  char kind = 0;
  const NdbRecord* record = nullptr;
  *found = lookup ? lookup->FindIdentCandidates(c, ident, 'A', nullptr, 0, &kind, &record) : kIdentNoRequest;
  if (*found != kIdentUnique || !record || kind != 'A') return nullptr;
  return reinterpret_cast<const NdbAirport*>(record);
}

// Leaves identResult, identResultKind and identStatus alone: FindIdentCandidates clears the lists
// first and reads the single result afterwards.
void CPAGE19::ClearLists(CduPageState& s) {
  for (int i = 0; i < kCduIdentCandidates; ++i) {
    for (int n = 0; n < kLists; ++n) {
      s.identCandidates[i][n] = {};
      s.identCandidateKinds[i][n] = 0;
    }
  }
}

// Appends the records the identifier names to list n, at most 30: pilot-
// defined waypoints in slot order, then ILS, VHF navaids, waypoints, ADF
// stations and airports, each kind in the database's order.
void CPAGE19::Collect(const PageContext& c, int n, const char* ident, char kind) {
  CduPageState* s = &c.state;
  const CFPLMGR& mgr = c.fmc.planManager;
  int count = 0;
  // Past the limit a record is dropped silently. What is kept is a reference, not a pointer, so
  // each later use goes through Record, which gives null once a pilot-defined waypoint is gone.
  auto add = [&](const void* record, char letter) {
    if (count >= kCduIdentCandidates) return;
    s->identCandidates[count][n] = mgr.FixRef(record);
    s->identCandidateKinds[count][n] = static_cast<uint8_t>(letter);
    ++count;
  };
  // Records of one identifier need not be neighbours in their bucket: the
  // walk goes on from the first one to the bucket's end.
  auto addBucket = [&](const auto& set, const auto* first, char letter) {
    if (!first) return;
    const size_t b = NdbBucketOf(first->ident[0]);
    const auto* records = NdbDatabase.Bucket(set, b);
    // The walk below is valid only from a position inside the bucket. A first match that lies
    // elsewhere is added alone, without looking for others.
    if (!records || first < records || first >= records + set.count[b]) {
      add(first, letter);
      return;
    }
    for (const auto* r = first; r < records + set.count[b]; ++r)
      if (SameIdent(r->ident, ident)) add(r, letter);
  };

  for (size_t slot = 0; slot < kPilotWaypointSlots; ++slot) {
    const PilotWaypoint* w = mgr.PilotWaypointAt(slot);
    const char slotKind = static_cast<char>(mgr.pilotTable.slots[slot].kind);
    if (!w || !slotKind || !SameIdent(w->ident, ident)) continue;
    // kIdentPilotOnly matches no database branch further down, so such a request ends with the
    // pilot-defined waypoints.
    if (kind == kIdentAnyKind || kind == kIdentPilotOnly || kind == slotKind) add(w, slotKind);
  }
  const NdbStore& db = NdbDatabase;
  // 'I' and 'D' are searched as one group: asking for either brings both ILS and VHF navaid
  // records.
  if (kind == kIdentAnyKind || kind == 'I' || kind == 'D') {
    if (const NdbIls* first = NDBfindIls(ident, nullptr, nullptr)) {
      const NdbAirport* airport = db.Get(first->airport);
      // An ILS record belongs either to its airport's own list or to the database-wide one. The
      // walk has to use the base and count of the list that holds the first match.
      const uint32_t listCount = airport ? airport->ilsCount : db.ilsCount;
      const NdbIls* list = db.Get(airport ? airport->ils : db.ils, listCount);
      if (list && first >= list && first < list + listCount) {
        for (const NdbIls* r = first; r < list + listCount; ++r)
          if (SameIdent(r->ident, ident)) add(r, 'I');
      } else {
        add(first, 'I');
      }
    }
    addBucket(db.vhfs, NDBfindVhf(ident, nullptr), 'D');
  }
  if (kind == kIdentAnyKind || kind == 'E') addBucket(db.waypoints, NDBfindWaypoint(ident, nullptr), 'E');
  if (kind == kIdentAnyKind || kind == 'B') addBucket(db.adfs, NDBfindAdf(ident, nullptr), 'B');
  if (kind == kIdentAnyKind || kind == 'A') addBucket(db.airports, NDBfindAirport(ident, nullptr), 'A');

  // Only a single match becomes a result here. With several, identResult stays empty until the
  // pilot chooses on page 19.
  if (count == 1) {
    s->identResult[n] = s->identCandidates[0][n];
    s->identResultKind[n] = s->identCandidateKinds[0][n];
  }
  s->identStatus[n] = count == 0   ? kIdentStatusNotFound
                      : count == 1 ? kIdentStatusUnique
                                   : kIdentStatusSeveral;
}

// An empty first identifier or a null output pointer returns before any state is changed. The
// outputs are written only for kIdentUnique and describe the first identifier; the second one's
// result is left in identResult[1].
uint8_t CPAGE19::FindIdentCandidates(const PageContext& c, const char* ident1, char kind1, const char* ident2,
                                     char kind2, char* kindOut, const NdbRecord** recordOut) {
  CduPageState* s = &c.state;
  if (!ident1 || !*ident1 || !kindOut || !recordOut) return kIdentNoRequest;
  ClearLists(*s);
  for (int n = 0; n < kLists; ++n) {
    s->identResult[n] = {};
    s->identResultKind[n] = 0;
    // A second list that was not asked for keeps this status, together with an empty result.
    s->identStatus[n] = kIdentStatusUnique;
  }
  const int identifiers = ident2 && *ident2 ? 2 : 1;
  Collect(c, 0, ident1, kind1);
  if (identifiers == 2) Collect(c, 1, ident2, kind2);

  bool several = false, missing = false;
  for (int n = 0; n < identifiers; ++n) {
    several = several || s->identStatus[n] == kIdentStatusSeveral;
    missing = missing || s->identStatus[n] == kIdentStatusNotFound;
  }
  // Several goes before missing: if the first identifier has three matches and the second none,
  // the answer is kIdentSeveral. This return must come before the lists are cleared, because page
  // 19 works on them.
  if (several) return kIdentSeveral;
  s->identListIndex = 0;
  ClearLists(*s);
  if (missing) return kIdentNotFound;
  *recordOut = c.fmc.planManager.Record(s->identResult[0]);
  *kindOut = static_cast<char>(s->identResultKind[0]);
  return kIdentUnique;
}

// Returns an index into kSelectLabels.
int CPAGE19::LabelOf(const CSFMFMC& fmc, const NdbRecord* record, char kind) {
  constexpr int kOther = 13;
  // Up to program level 30 every candidate takes the last label.
  if (!record || fmc.options.programLevel <= kModel30) return kOther;
  // This test has to come before the switch: a pilot-defined waypoint carries its slot's kind
  // letter, and under 'D' it would be read as an NdbVhf, which it is not.
  if (fmc.planManager.IsPilotWaypoint(record)) return kOther;
  switch (kind) {
    case 'A':
      return 0;
    case 'E':
      return 1;
    case 'B':
      return 2;
    case 'I':
      return 7;
    case 'D': {
      const auto* vhf = reinterpret_cast<const NdbVhf*>(record);
      const bool vor = vhf->classText[0] == 'V';
      // The second character is read only if the first is not the terminator. Examples: "VT" gives
      // 10, "VD" 11, a 'V' with any other second character 3; without the 'V', a second 'D' gives
      // 4 and 'T' or 'M' 5.
      const char second = vhf->classText[0] ? vhf->classText[1] : '\0';
      const bool tacan = second == 'T' || second == 'M';
      if (vor) return tacan ? 10 : second == 'D' ? 11 : 3;
      if (second == 'D') return 4;
      if (tacan) return 5;
      return kOther;
    }
    default:
      return kOther;
  }
}

// The number of candidates of the list page 19 works on, sorted nearest
// first; a list of fewer than two is settled at once and the next one taken.
int CPAGE19::CountAndSort(const PageContext& c) {
  const CSFMFMC* fmc = &c.fmc;
  CduPageState* s = &c.state;
  int list = s->identListIndex;
  if (list > 1) return 0;
  // Counts up to the first null reference, which works because Collect fills a list from index 0
  // without gaps.
  auto entries = [&](int n) {
    int count = 0;
    while (count < kCduIdentCandidates && !s->identCandidates[count][n].IsNull()) ++count;
    return count;
  };
  // If the first list has one candidate and the second four, the first is settled here, the index
  // moves to 1 and the four are sorted. Once the second list is settled too, the index is 2 and 0
  // tells the caller that no choice is left.
  if (entries(list) < 2) {
    s->identResult[list] = s->identCandidates[0][list];
    s->identResultKind[list] = s->identCandidateKinds[0][list];
    s->identListIndex = static_cast<uint8_t>(++list);
    if (list > 1) return 0;
    if (s->identCandidates[0][list].IsNull()) {
      s->identResult[list] = {};
      s->identResultKind[list] = 0;
      return 0;
    }
  }
  const int count = entries(list);
  // The distances stay with the list; the records themselves are never
  // written (the nearby sets sort the database's own distance field).
  uint32_t distance[kCduIdentCandidates] = {};
  // Without an aircraft position all distances stay 0 and the order is the one Collect made. A
  // candidate without a position also keeps 0 and so sorts to the front.
  const bool placed = fmc->in.latitude != kFplNone999 && fmc->in.longitude != kFplNone999;
  for (int i = 0; i < count; ++i) {
    const NdbRecord* r = fmc->planManager.Record(s->identCandidates[i][list]);
    if (!placed || !r || r->latitude == kFplNone999 || r->longitude == kFplNone999) continue;
    const float d = AVMgcDistance(fmc->in.latitude, fmc->in.longitude, r->latitude, r->longitude);
    // The fraction is cut off, so 12.2 and 12.9 count as equal.
    distance[i] = d > 0 ? static_cast<uint32_t>(d) : 0;
  }
  for (int pass = 0; pass < count; ++pass) {
    for (int i = 0; i + 1 < count; ++i) {
      // Equal distances are not swapped, which keeps Collect's order among them. The distance,
      // reference and kind of a candidate must move together, or a row would show the wrong kind.
      if (distance[i] <= distance[i + 1]) continue;
      std::swap(distance[i], distance[i + 1]);
      std::swap(s->identCandidates[i][list], s->identCandidates[i + 1][list]);
      std::swap(s->identCandidateKinds[i][list], s->identCandidateKinds[i + 1][list]);
    }
  }
  return count;
}

// Relies on identCount and identFirstRow as kPageShown and the page keys left them; it neither
// counts nor sorts again.
void CPAGE19::Draw(const PageContext& c) {
  const CSFMFMC* fmc = &c.fmc;
  CduPageState* s = &c.state;
  SMcdu* cdu = &c.cdu;
  const int list = s->identListIndex;
  if (list > 1) return;
  const int count = s->identCount;
  char pageNumber[8];
  // One candidate more than kSelectRows gives "1/2" on the first page; exactly kSelectRows gives
  // "1/1".
  std::snprintf(pageNumber, sizeof pageNumber, "%d/%d", s->identFirstRow / kSelectRows + 1,
                count > 0 ? (count - 1) / kSelectRows + 1 : 1);
  cdu->SetTag(kSelectTagPageNumber, 2, pageNumber, static_cast<int>(std::strlen(pageNumber)) + 1);
  for (int i = 0; i < kSelectRows; ++i) {
    const int at = s->identFirstRow + i;
    const bool inList = at < count && at < kCduIdentCandidates;
    const NdbRecord* r = inList ? fmc->planManager.Record(s->identCandidates[at][list]) : nullptr;
    // The four fields are emptied so that no earlier text stays. Later candidates do not move up,
    // so each row still belongs to the key that chooses it.
    if (!r) {
      for (int tag : {kSelectTagIdent, kSelectTagLabel, kSelectTagFrequency, kSelectTagPosition})
        cdu->SetTag(tag + i, 0, nullptr, 0);
      continue;
    }
    const char kind = static_cast<char>(s->identCandidateKinds[at][list]);
    char ident[kIdentText] = {};
    TextCopy(ident, TextView(r->ident));
    cdu->SetTag(kSelectTagIdent + i, 2, ident, static_cast<int>(std::strlen(ident)) + 1);
    const char* label = kSelectLabels[LabelOf(*fmc, r, kind)];
    cdu->SetTag(kSelectTagLabel + i, 2, label, static_cast<int>(std::strlen(label)) + 1);
    if (kind == 'B' || kind == 'D') {
      // Both kinds keep their frequency at the same place.
      const float frequency = reinterpret_cast<const NdbVhf*>(r)->frequency;
      cdu->SetTag(kSelectTagFrequency + i, 2, &frequency, 4);
    } else {
      cdu->SetTag(kSelectTagFrequency + i, 0, nullptr, 0);
    }
    // Nine packed bytes: latitude in 0-3, longitude in 4-7, the code in 8. A struct of the same
    // members would normally be padded to twelve.
    uint8_t position[9];
    std::memcpy(position, &r->latitude, 4);
    std::memcpy(position + 4, &r->longitude, 4);
    position[8] = kSelectPositionCode;
    cdu->SetTag(kSelectTagPosition + i, 2, position, sizeof position);
  }
}

// The row counts from 0 on the screen page shown; identFirstRow turns it into a list position.
void CPAGE19::Choose(const PageContext& c, int row) {
  CduPageState* s = &c.state;
  const int list = s->identListIndex;
  const int at = s->identFirstRow + row;
  // An empty row, or a pilot-defined waypoint deleted meanwhile, is no choice.
  if (list > 1 || at >= kCduIdentCandidates || !c.fmc.planManager.Record(s->identCandidates[at][list]))
    return;
  s->identResult[list] = s->identCandidates[at][list];
  s->identResultKind[list] = s->identCandidateKinds[at][list];
  s->identListIndex = static_cast<uint8_t>(list + 1);
  // Showing the page again handles the next list: it is offered if it has several candidates,
  // otherwise settled, and the CDU returns to the asking page.
  HandleEvent(kPageShown, c);
}

void CPAGE19::ChooseKey(const PageContext& c, int key) {
  // Left and right keys of one row choose the same candidate: key 1 and key kLeftKeys + 1 both
  // give row 0.
  Choose(c, key <= kLeftKeys ? key - 1 : key - kLeftKeys - 1);
}

void CPAGE19::HandleEvent(CduPageEvent event, const PageContext& c) {
  CduPageState* s = &c.state;
  SMcdu* cdu = &c.cdu;
  switch (event) {
    case kPageInitialise:
      for (int n = 0; n < kLists; ++n) {
        s->identResult[n] = {};
        s->identResultKind[n] = 0;
      }
      s->identListIndex = 0;
      // Zero means that no page asked, so the page stays up when the choice is finished.
      s->identReturnPage = 0;
      ClearLists(*s);
      break;
    case kPageShown:
      s->identFirstRow = 0;
      // The count is stored before anything is drawn, since Draw, the idle redraw and the page
      // keys all use it.
      s->identCount = static_cast<uint8_t>(CountAndSort(c));
      if (s->identCount == 0) {
        // Nothing left to choose: back to the page that asked, if any.
        if (s->identReturnPage > 0 && s->identReturnPage < kCduPageIds) cdu->ShowPage(s->identReturnPage);
        break;
      }
      Draw(c);
      break;
    case kPageIdle:
      // Drawn again in every frame, so that a candidate deleted meanwhile
      // (a pilot-defined waypoint) leaves its row at once.
      if (s->identCount > 0) Draw(c);
      break;
    case kPageFunctionKey: {
      const int count = s->identCount;
      const int function = cdu->block.functionNumber;
      if (count <= kSelectRows || (function != kFunctionNextPage && function != kFunctionPrevPage)) break;
      // First row of the last page. With six rows a page, for example, 13 candidates give 12 and
      // 12 candidates give 6, so no empty page follows a full one. Next from the last page wraps
      // to the first, and previous from the first to the last.
      const int last = (count - 1) / kSelectRows * kSelectRows;
      if (function == kFunctionNextPage)
        s->identFirstRow =
            static_cast<uint8_t>(s->identFirstRow >= last ? 0 : s->identFirstRow + kSelectRows);
      else
        s->identFirstRow =
            static_cast<uint8_t>(s->identFirstRow == 0 ? last : s->identFirstRow - kSelectRows);
      Draw(c);
      break;
    }
    // The results and the return page are kept, so the choices outlive this page; only the
    // candidates and the list position are reset for the next lookup.
    case kPageLeft:
      s->identListIndex = 0;
      ClearLists(*s);
      break;
    default:
      // The select keys arrive here and reach ChooseKey through the table.
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}
