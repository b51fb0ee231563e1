// Page 13, the departure/arrival index: the airports of routes 1 and 2, and
// an airport the pilot types, for the procedure page.
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/dep_arr_pages.h"
#include "fms/pages/ident_lookup.h"
#include "ndb/store.h"

namespace {

// An airport identifier tag: its six bytes, or the empty variant.
void AirportTag(SMcdu& cdu, int tag, const NdbAirport* airport) {
  if (!airport) {
    cdu.SetTag(tag, 0, nullptr, 0);
    return;
  }
  // The copy holds exactly the six identifier bytes and no terminator, so the length passed on to
  // SetTag has to be the size of the array. A null airport has already taken the empty variant
  // above, before anything is read from the record.
  char ident[6] = {};
  std::memcpy(ident, airport->ident, sizeof ident);
  cdu.SetTag(tag, 2, ident, sizeof ident);
}

}  // namespace

// Every key chooses an airport of the routes, or none; 6L and 6R also take
// a typed one.
constexpr PageKeyTable<CPAGE13> CPAGE13::kLineKeys = {
    page_keys::kDepArrIndex,
    {{.onSelect = &CPAGE13::LineKey},
     {.onSelect = &CPAGE13::LineKey},
     {.onSelect = &CPAGE13::LineKey},
     {.onSelect = &CPAGE13::LineKey},
     {.onSelect = &CPAGE13::LineKey},
     {.onEntry = &CPAGE13::Entry, .onSelect = &CPAGE13::LineKey},
     {.onSelect = &CPAGE13::LineKey},
     {.onSelect = &CPAGE13::LineKey},
     {.onSelect = &CPAGE13::LineKey},
     {.onSelect = &CPAGE13::LineKey},
     {.onSelect = &CPAGE13::LineKey},
     {.onEntry = &CPAGE13::Entry, .onSelect = &CPAGE13::LineKey}}};
static_assert(FollowsPlan(CPAGE13::kLineKeys));

void CPAGE13::HandleEvent(CduPageEvent event, const PageContext& c) {
  CduPageState* s = &c.state;
  switch (event) {
    // Page 19 hands its airport back through identResult[0]. The result is cleared as it is taken,
    // otherwise the next showing of this page would jump to page 14 again. The direction needs no
    // setting here, because Entry stored it before page 19 was opened.
    case kPageShown:
      // Back from page 19 with the airport the pilot chose.
      if (!s->identResult[0].IsNull()) {
        s->depArrAirport = Ref32<NdbAirport>{s->identResult[0].value};
        s->identResult[0] = {};
        s->depArrMode = static_cast<uint8_t>(kDepArrModeTyped);
        c.cdu.ShowPage(kDepArrPage);
      }
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageReset:
      s->identResult[0] = {};
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// Prompts follow the airport they belong to: the departure prompt and the first arrival prompt
// depend on the origin, the second arrival prompt on the destination. A route with only an origin
// therefore shows two full prompts and one reduced or blank.
void CPAGE13::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const FlightPlan& r1 = c.fmc.planSet.plans[1];
  const FlightPlan& r2 = c.fmc.planSet.plans[2];
  const NdbAirport* o1 = NdbDatabase.Get(r1.origin);
  const NdbAirport* d1 = NdbDatabase.Get(r1.destination);
  const NdbAirport* o2 = NdbDatabase.Get(r2.origin);
  const NdbAirport* d2 = NdbDatabase.Get(r2.destination);
  // Route 1 keeps its prompts in small characters while an airport is
  // missing; route 2 leaves them out.
  cdu.SetTag(kIndexTagRoute1, 0, nullptr, 0);
  cdu.SetTag(kIndexTagDep1, o1 ? 2 : 1, nullptr, 0);
  AirportTag(cdu, kIndexTagOrigin1, o1);
  cdu.SetTag(kIndexTagArrOrigin1, o1 ? 2 : 1, nullptr, 0);
  AirportTag(cdu, kIndexTagDestination1, d1);
  cdu.SetTag(kIndexTagArrDestination1, d1 ? 2 : 1, nullptr, 0);
  cdu.SetTag(kIndexTagRoute2, 0, nullptr, 0);
  cdu.SetTag(kIndexTagDep2, o2 ? 2 : 0, nullptr, 0);
  AirportTag(cdu, kIndexTagOrigin2, o2);
  cdu.SetTag(kIndexTagArrOrigin2, o2 ? 2 : 0, nullptr, 0);
  AirportTag(cdu, kIndexTagDestination2, d2);
  cdu.SetTag(kIndexTagArrDestination2, d2 ? 2 : 0, nullptr, 0);
}

void CPAGE13::LineKey(const PageContext& c, int key) {
  CduPageState& s = c.state;
  const FlightPlan& r1 = c.fmc.planSet.plans[1];
  const FlightPlan& r2 = c.fmc.planSet.plans[2];
  struct Choice {
    int key;
    uint8_t direction;
    Ref32<NdbAirport> airport;
    // Modes 0 to 2 belong to route 1 and 3 to 5 to route 2, and page 14 picks its plan by that
    // split. Modes 1 and 4, arrivals at an origin, also make page 14 copy the origin into the
    // destination.
    int mode;
  };
  const Choice choices[] = {
      {1, kDepArrDepartures, r1.origin, 0},    {7, kDepArrArrivals, r1.origin, 1},
      {8, kDepArrArrivals, r1.destination, 2}, {3, kDepArrDepartures, r2.origin, 3},
      {9, kDepArrArrivals, r2.origin, 4},      {10, kDepArrArrivals, r2.destination, 5},
  };
  // The airport is cleared first so that a key without a row in the table, such as 2, ends with
  // none. Key 8 gives arrivals at route 1's destination in mode 2.
  s.depArrAirport = {};
  for (const Choice& choice : choices) {
    if (choice.key != key) continue;
    s.depArrAirport = choice.airport;
    s.depArrDirection = choice.direction;
    s.depArrMode = static_cast<uint8_t>(choice.mode);
  }
  if (NdbDatabase.Get(s.depArrAirport) || c.fmc.options.DepArrEmptyOption()) c.cdu.ShowPage(kDepArrPage);
}

void CPAGE13::Entry(const PageContext& c, int) {
  SMcdu& cdu = c.cdu;
  const int code = cdu.block.lineKeyCode;
  if (code != kIndexCodeLeft6 && code != kIndexCodeRight6) return;
  CduPageState& s = c.state;
  // The direction is stored before the lookup because an ambiguous identifier leaves for the
  // selection page, and only the airport comes back from there.
  s.depArrDirection = code == kIndexCodeRight6 ? kDepArrArrivals : kDepArrDepartures;
  // One byte more than the entry field, so a full field still leaves room for a terminator.
  char entry[sizeof cdu.block.entryText + 1] = {};
  TextCopy(entry, cdu.block.entryText);
  int found = 0;
  const NdbAirport* airport = FindUniqueAirport(c, entry, &found);
  switch (found) {
    case kIdentUnique:
      if (!airport) {
        cdu.PostFmcMessage(kDepArrMsgInvalidEntry);
        return;
      }
      cdu.ClearScratchpad();
      // An older result from the selection page must not outlive this entry, or the next showing
      // of the page would replace the airport just typed.
      s.identResult[0] = {};
      s.depArrAirport = NdbDatabase.arena.RefOf(airport);
      s.depArrMode = static_cast<uint8_t>(kDepArrModeTyped);
      cdu.ShowPage(kDepArrPage);
      break;
    case kIdentNotFound:
      cdu.PostFmcMessage(kDepArrMsgNotInDatabase);
      break;
    case kIdentSeveral:
      // The selection page needs to know where to return, so this is set before it is shown. The
      // choice then arrives through identResult[0] in the shown event.
      s.identReturnPage = kDepArrIndexPage;
      cdu.ClearScratchpad();
      cdu.ShowPage(kSelectPage);
      break;
    default:
      cdu.PostFmcMessage(kDepArrMsgInvalidEntry);
      break;
  }
}
