// Page 40: one line of the alternate airports in detail, on the object of
// page 37: the airport, the distance (entered, or counted from the present
// position or the route's end), arrival time and fuel, an altitude and a
// wind.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/pages/altn_detail_page.h"
#include "fms/pages/ident_lookup.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/pos_ref_pages.h"
#include "ndb/store.h"

namespace {
// Shows and edits one alternate airport record that belongs to page 37's object, so both pages
// work on the same data. The handlers that change a record reach it through InUse, which picks the
// list and the line, and they store nothing when it returns null. Idle events redraw the tags from
// the stored record; distance, time and fuel are counted anew by page 37's ComputeReference and
// not written back from here. Key events go through the line key table, and what they change
// appears at the next idle redraw.
constexpr int32_t kNoWind = -999;

// A whole number that is the whole text.
bool ReadWhole(const char* text, int32_t* value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // strtol stops at the first character it cannot use, so "12A" leaves end on the A and is
  // refused. A number too long for a long comes back as its largest or smallest value, which the
  // limits refuse too. A minus sign passes, so the caller checks the lower bound.
  if (end == text || *end || v < -1000000 || v > 1000000) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

// Drawn in place of the stored record while the line has no airport; the stored values stay as
// they are. The mode and state bytes not set here are 0 from the braces.
Page37Entry EmptyRecord() {
  Page37Entry e{};
  e.distance = -1;
  e.time = -1.0f;
  e.fuel = kFplNone99999;
  e.altitude = kNoAltitude;
  e.wind.direction = e.wind.speed = kNoWind;
  e.origin = 1;
  return e;
}

}  // namespace

// The position in the list is the key: six left keys, then six right keys, with empty braces for a
// key without a handler. The static_assert below stops the build when the table and the key plan
// disagree.
constexpr PageKeyTable<CPAGE40> CPAGE40::kLineKeys = {
    page_keys::kAltnDetail,
    {{.onEntry = &CPAGE40::EnterAirport},
     {.onEntry = &CPAGE40::EnterDistance, .onDelete = &CPAGE40::DeleteDistance},
     {},
     {},
     {.onSelect = &CPAGE40::ToggleOrigin},
     {.onSelect = &CPAGE40::ShowIndex},
     {.onEntry = &CPAGE40::EnterAltitude, .onDelete = &CPAGE40::DeleteAltitude},
     {.onEntry = &CPAGE40::EnterWind, .onDelete = &CPAGE40::DeleteWind},
     {},
     {},
     {},
     {.onSelect = &CPAGE40::ShowNearest}}};
static_assert(FollowsPlan(CPAGE40::kLineKeys));

CPAGE37* CPAGE40::Shared(const PageContext& c) const { return c.fmc.pageManager.Find<CPAGE37>(); }

// Null only when page 37's object is not found. The line number is corrected in page 37's object
// itself, so the code that reads chosenLine afterwards also gets a valid index.
Page37Entry* CPAGE40::InUse(const PageContext& c) const {
  CPAGE37* altn = Shared(c);
  if (!altn) return nullptr;
  // A restored line number out of range shows the first line.
  if (altn->chosenLine >= kAltnLines) altn->chosenLine = 0;
  return altn->listSelect == 0 ? &altn->pilot[altn->chosenLine] : &altn->nearest[altn->chosenLine];
}

void CPAGE40::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey: {
      CPAGE37* altn = Shared(c);
      if (!altn) break;
      const int function = c.cdu.block.functionNumber;
      if (function != kFunctionNextPage && function != kFunctionPrevPage) break;
      const int line = altn->chosenLine + (function == kFunctionNextPage ? 1 : -1);
      if (line < 0 || line >= kAltnLines)
        c.cdu.ShowPage(kAltnPage);
      else
        altn->chosenLine = static_cast<uint8_t>(line);
      break;
    }
    case kPageLineKey:
    case kPageEntry:
    case kPageDelete:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
    default:
      break;
  }
}

void CPAGE40::Draw(const PageContext& c) {
  CPAGE37* altn = Shared(c);
  Page37Entry* stored = InUse(c);
  if (!altn || !stored) return;
  SMcdu& cdu = c.cdu;
  const NdbAirport* airport = NdbDatabase.Get(stored->airport);
  // The wind follows the cruise wind until one is entered here.
  if (const CPAGE02* perf = c.fmc.pageManager.Find<CPAGE02>()) {
    // State 2 marks a wind entered here and is left alone. State 1 copies the cruise wind at every
    // redraw, so a later change of the cruise wind reaches this line as well.
    if (perf->cruiseWind[1] != kNoWind && stored->windState != 2) stored->windState = 1;
    if (stored->windState == 1) {
      stored->wind.direction = perf->cruiseWind[0];
      stored->wind.speed = perf->cruiseWind[1];
    }
  }
  // Copied after the wind update above, so that the tags drawn from e show the wind of this pass.
  Page37Entry e = airport ? *stored : EmptyRecord();

  cdu.SetTag(kAltnDetailTagTitle, altn->listSelect == 0 ? 2 : 3, nullptr, 0);
  char page[8];
  std::snprintf(page, sizeof page, kAltnDetailPageFormat, altn->chosenLine + 2, kAltnLines + 1);
  cdu.SetTag(kAltnDetailTagPage, 2, page, sizeof page);
  if (airport) {
    char ident[9] = {};
    TextCopy(ident, airport->ident);
    cdu.SetTag(kAltnDetailTagIdent, 2, ident, sizeof ident);
    cdu.SetTag(kAltnDetailTagIdentLabel, 2, nullptr, 0);
  } else {
    cdu.SetTag(kAltnDetailTagIdent, 1, nullptr, 0);
    cdu.SetTag(kAltnDetailTagIdentLabel, 1, nullptr, 0);
  }
  cdu.SetTag(kAltnDetailTagOrigin, airport ? static_cast<uint8_t>(e.origin + 1) : 1, nullptr, 0);

  // Distance, time and fuel need the airport and the selected unit's position.
  const int iru = c.fmc.in.selectedIru;
  if (!airport || !PosRefPresent(c.fmc.in.iruLat[iru], c.fmc.in.iruLon[iru])) {
    for (int tag : {kAltnDetailTagDistance, kAltnDetailTagTime, kAltnDetailTagFuel})
      cdu.SetTag(tag, 1, nullptr, 0);
  } else {
    const bool given = e.distanceMode == 2;
    const AltnReference r =
        altn->ComputeReference(c.fmc, airport, given ? 3 : e.origin, static_cast<float>(e.distance));
    // -1 is the untouched starting value of ComputeReference, so the exact comparison holds. Form
    // 1 is drawn without a distance, 3 for an entered one and 2 for a counted one; time and fuel
    // take the same form when they are known.
    const uint8_t v = r.distance == -1.0f ? 1 : given ? 3 : 2;
    cdu.SetTag(kAltnDetailTagDistance, v, &r.distance, 4);
    uint8_t time[5] = {};
    std::memcpy(time, &r.time, 4);
    cdu.SetTag(kAltnDetailTagTime, r.time == -1.0f ? 1 : v, time, sizeof time);
    cdu.SetTag(kAltnDetailTagFuel, r.fuel <= 0.0f ? 1 : v, &r.fuel, 4);
  }

  if (!airport)
    cdu.SetTag(kAltnDetailTagAltitude, 1, nullptr, 0);
  else if (e.altitude == kNoAltitude || e.altitudeState == 0)
    cdu.SetTag(kAltnDetailTagAltitude, 2, nullptr, 0);
  else
    cdu.SetTag(kAltnDetailTagAltitude, static_cast<uint8_t>(e.altitudeState + 2), &e.altitude, 4);

  // Direction, speed and the two markers: 2 following the cruise wind, 1
  // entered; a wind that is not there shows dashes.
  uint8_t wind[10] = {};
  const uint8_t marker = e.wind.direction == kNoWind ? 0 : e.windState == 1 ? 2 : e.windState == 2 ? 1 : 0;
  std::memcpy(wind, &e.wind.direction, 4);
  std::memcpy(wind + 4, &e.wind.speed, 4);
  wind[8] = wind[9] = marker;
  cdu.SetTag(kAltnDetailTagWind, airport ? 2 : 1, wind, sizeof wind);
  cdu.SetTag(kAltnDetailTagWindLabel, airport ? 2 : 1, nullptr, 0);
  cdu.SetTag(kAltnDetailTagOriginPrompt, e.origin == 1 ? 3 : 2, nullptr, 0);
  cdu.SetTag(kAltnDetailTagNearestPrompt, 2, nullptr, 0);
}

// --- line keys ---

void CPAGE40::EnterAirport(const PageContext& c, int) {
  Page37Entry* e = InUse(c);
  if (!e) return;
  char ident[sizeof c.cdu.block.entryText + 1] = {};
  TextCopy(ident, c.cdu.block.entryText);
  int found = 0;
  // Only a database airport that the identifier names alone; several are
  // not offered for a choice here.
  const NdbAirport* airport = FindUniqueAirport(c, ident, &found);
  if (airport && !c.fmc.planManager.IsPilotWaypoint(airport)) {
    e->airport = NdbDatabase.arena.RefOf(airport);
    // The record is already stored in the line, so the lookup slot shared through the CDU's page
    // state is emptied.
    c.state.identResult[0] = {};
    c.cdu.ClearScratchpad();
    return;
  }
  c.cdu.PostFmcMessage(found == kIdentNotFound ? kAltnMsgNotFound : kAltnDetailMsgInvalid);
}

void CPAGE40::EnterDistance(const PageContext& c, int) {
  Page37Entry* e = InUse(c);
  if (!e) return;
  // A distance counts from the present position only.
  if (e->origin != 1) {
    c.cdu.PostFmcMessage(kAltnDetailMsgInvalid);
    return;
  }
  float value;
  // For this key the entry field holds the bytes of a float, not characters, so they are copied as
  // they are. The cast then drops the fraction: 12.7 is stored as 12.
  std::memcpy(&value, c.cdu.block.entryText, sizeof value);
  e->distance = static_cast<int32_t>(value);
  e->distanceMode = 2;
  c.cdu.ClearScratchpad();
}

void CPAGE40::EnterAltitude(const PageContext& c, int) {
  Page37Entry* e = InUse(c);
  if (!e) return;
  int32_t altitude;
  std::memcpy(&altitude, c.cdu.block.entryText, sizeof altitude);
  e->altitude = altitude;
  e->altitudeState = 2;
  c.cdu.ClearScratchpad();
}

void CPAGE40::EnterWind(const PageContext& c, int) {
  Page37Entry* e = InUse(c);
  if (!e) return;
  char direction[26] = {}, speed[26] = {};
  int32_t d, s;
  // The wind is read from the raw text, since it is two numbers around a slash. The && order
  // matters: d and s are set only when the split and both readings succeed, and the range test
  // below looks at them only then.
  const bool pair = c.cdu.SplitSlashEntry(c.cdu.block.entryRaw, direction, speed) &&
                    ReadWhole(direction, &d) && ReadWhole(speed, &s);
  if (!pair || d < 0 || d > kAltnDetailMostDirection || s < 0 || s > kAltnDetailMostWindSpeed) {
    c.cdu.PostFmcMessage(kAltnDetailMsgInvalid);
    return;
  }
  e->wind.direction = d;
  e->wind.speed = s;
  e->windState = 2;
  c.cdu.ClearScratchpad();
}

void CPAGE40::DeleteDistance(const PageContext& c, int) {
  // The number stays in the record, but with the mode no longer 2 the next redraw counts the
  // distance from the origin again.
  if (Page37Entry* e = InUse(c)) e->distanceMode = 1;
  c.cdu.ClearMessage10();
}

void CPAGE40::DeleteAltitude(const PageContext& c, int) {
  if (Page37Entry* e = InUse(c)) e->altitudeState = 1;
  c.cdu.ClearMessage10();
}

void CPAGE40::DeleteWind(const PageContext& c, int) {
  if (Page37Entry* e = InUse(c)) {
    e->wind.direction = e->wind.speed = kNoWind;
    // Back to following: the next redraw replaces the emptied wind with the cruise wind.
    e->windState = 1;
  }
  c.cdu.ClearMessage10();
}

void CPAGE40::ToggleOrigin(const PageContext& c, int) {
  if (Page37Entry* e = InUse(c)) e->origin = e->origin == 2 ? 1 : 2;
}

void CPAGE40::ShowIndex(const PageContext& c, int) { c.cdu.ShowPage(kIndexPage); }

void CPAGE40::ShowNearest(const PageContext& c, int) {
  // The list is chosen before the switch, so that page 37 finds the nearest airports selected when
  // it next refreshes.
  if (CPAGE37* altn = Shared(c)) altn->listSelect = 1;
  c.cdu.ShowPage(kAltnPage);
}
