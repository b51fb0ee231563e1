// Page 20: showing and defining navigation records, the navaid slots and
// the marks of the defined records (nav_data_draw.cpp draws it).
#include "fms/pages/nav_data_page.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/ident_lookup.h"
#include "fms/pages/nav_data_fields.h"
#include "fms/pages/saved_routes.h"
#include "lib/great_circle.h"
#include "lib/physical_constants.h"
#include "ndb/finders.h"
#include "ndb/magvar.h"
#include "ndb/store.h"
#include "snap/snap_transfer.h"

using namespace nav_data;

namespace {

// Negative, because a missing distance is told by its sign: PlaceFromReference stops on a value
// below 0 and CreateDefinedRecord wants 0 or more. A typed distance must be above 0, so it cannot
// be taken for this mark.
constexpr float kNoDistance = -1.0f;

// False for a null record too, so callers may pass the result of a failed lookup straight in. The
// marks are compared exactly, which works because they are stored as they are and not computed.
bool KnownPosition(const NdbRecord* r) {
  return r && Known(r->latitude) && Known(r->longitude) && r->latitude != kNdbMissingPosition;
}

// The definition's elevation, ft, read from an entry: digits with an
// optional sign, within the heights of the earth.
bool ParseElevation(const char* text, int32_t* elevation) {
  const std::string s(text);
  // Six characters hold the longest value in range with its sign, such as +30000, and keep strtol
  // far from overflow.
  if (s.empty() || s.size() > 6) return false;
  size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
  // A sign with no digit after it is refused here; the loop below would have nothing to check and
  // would let it through as 0.
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  // Base 10 is given so that leading zeros do not turn the entry into octal: 0100 is 100 ft.
  const long v = std::strtol(s.c_str(), nullptr, 10);
  if (v < -2000 || v > 30000) return false;
  *elevation = static_cast<int32_t>(v);
  return true;
}

}  // namespace

CPAGE20* NavDataPage(const CSFMFMC& fmc) { return fmc.pageManager.Find<CPAGE20>(); }

// The rows run down the left side as keys 1 to 6, then down the right side as 7 to 12. TakeChoice
// and DeleteSlot work with these numbers, so moving a row means changing them as well.
constexpr PageKeyTable<CPAGE20> CPAGE20::kLineKeys = {
    page_keys::kNavData,
    {{.onEntry = &CPAGE20::EnterIdent, .onDelete = &CPAGE20::DeleteIdent},
     {.onEntry = &CPAGE20::EnterAirport},
     {.onEntry = &CPAGE20::EnterLatitude},
     {.onEntry = &CPAGE20::EnterFourthLeft, .onDelete = &CPAGE20::DeleteSlot},
     {.onEntry = &CPAGE20::EnterFifthLeft, .onDelete = &CPAGE20::DeleteSlot},
     {.onSelect = &CPAGE20::SelectIndex},
     {.onEntry = &CPAGE20::EnterNavaid},
     {.onSelect = &CPAGE20::SelectDefined},
     {.onEntry = &CPAGE20::EnterLongitude, .onSelect = &CPAGE20::SelectRouteFiles},
     {.onEntry = &CPAGE20::EnterFourthRight, .onDelete = &CPAGE20::DeleteSlot},
     {.onEntry = &CPAGE20::EnterFifthRight, .onDelete = &CPAGE20::DeleteSlot},
     {.onSelect = &CPAGE20::SelectRight6}}};
static_assert(FollowsPlan(CPAGE20::kLineKeys));

// --- records and marks ---

int CPAGE20::CountDefinedSlots(const CSFMFMC& fmc) {
  // Counts records of either mode, since the limit in CreateDefinedRecord is on the places taken
  // and not on the marks.
  int n = 0;
  for (int s = 0; s < kDefinedRecordSlots; ++s)
    if (fmc.planManager.PilotWaypointAt(s)) ++n;
  return n;
}

// Gives the first mode's mark to records that have none, such as those made by another page, so
// PurgeSecondModeRecords passes them by. A mark already set is kept while its slot is occupied.
void CPAGE20::MarkPilotRecords(const CSFMFMC& fmc) {
  for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
    // A slot freed elsewhere drops its mark, so that the next record made
    // there does not join the group of the one it replaces.
    if (!fmc.planManager.PilotWaypointAt(s))
      slotMarks[s] = 0;
    else if (slotMarks[s] == 0)
      slotMarks[s] = kNavDataFirstMode;
  }
}

const NdbRecord* CPAGE20::Slot(const CSFMFMC& fmc, int slot) const {
  // An index out of range gives null, the same answer callers must expect for an empty slot.
  if (slot < 0 || slot >= kNavaidSlots) return nullptr;
  return fmc.planManager.Record(navaidSlots[slot]);
}

// Clears each reference to the record held by the navaid slots and by both CDUs. It has to run
// before FreePilotWaypoint: the table place can be used again, and a reference left behind would
// then name a different record.
void CPAGE20::ForgetRecord(CSFMFMC& fmc, const NdbRecord* record) {
  const Ref32<NdbRecord> ref = fmc.planManager.FixRef(record);
  // A null reference would equal each empty field below. A CDU in the middle of a definition has a
  // null NavShown, so it would lose its NavKind.
  if (ref.IsNull()) return;
  for (Ref32<NdbRecord>& slot : navaidSlots)
    if (slot == ref) slot = {};
  for (CduPageState* s : {&fmc.pageManager.leftState, &fmc.pageManager.rightState}) {
    // Kind and runway describe the shown record, so they go with it; a kind left alone would make
    // the page act as if something were still shown.
    if (NavShown(*s) == ref) {
      NavShown(*s) = {};
      NavKind(*s) = 0;
      NavRunway(*s) = {};
    }
    if (NavReference(*s) == ref) NavReference(*s) = {};
    // The results and the candidate pairs are both indexed by n, so one pass of this loop clears
    // result n and its column of the candidate list.
    for (int n = 0; n < 2; ++n) {
      if (s->identResult[n] == ref) {
        s->identResult[n] = {};
        s->identResultKind[n] = 0;
      }
      for (auto& pair : s->identCandidates)
        if (pair[n] == ref) pair[n] = {};
    }
    if (s->copiedFix == ref) s->copiedFix = {};
    if (s->holdFix == ref) s->holdFix = {};
  }
}

// Refuses, with nothing changed, a record that is not in the pilot table or that is still in use.
// Otherwise the references go first, then the record, then its mark.
bool CPAGE20::DeletePilotRecord(CSFMFMC& fmc, const NdbRecord* record) {
  CFPLMGR& mgr = fmc.planManager;
  // The slot number is read while the record still exists, because the mark is cleared after the
  // record has been freed.
  const uint16_t slot = mgr.PilotWaypointSlot(record);
  if (slot == kPilotNoSlot || mgr.IsWaypointUsed(record)) return false;
  ForgetRecord(fmc, record);
  mgr.FreePilotWaypoint(record);
  slotMarks[slot] = 0;
  return true;
}

// Frees the records marked for the second mode and leaves the first mode's alone. Marks on slots
// that have become empty are dropped on the way.
void CPAGE20::PurgeSecondModeRecords(CSFMFMC& fmc) {
  CFPLMGR& mgr = fmc.planManager;
  for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
    if (slotMarks[s] != kNavDataSecondMode) continue;
    const PilotWaypoint* w = mgr.PilotWaypointAt(s);
    if (!w) {
      slotMarks[s] = 0;
      continue;
    }
    const auto* record = reinterpret_cast<const NdbRecord*>(w);
    // A record in use keeps its mark, so a later purge can remove it once it is no longer used.
    if (mgr.IsWaypointUsed(record)) continue;
    ForgetRecord(fmc, record);
    mgr.FreePilotWaypoint(record);
    slotMarks[s] = 0;
  }
}

// --- events ---

void CPAGE20::Reset() {
  // Slots, marks and date belong to the page and are shared by both CDUs, unlike the CduPageState
  // fields. Records that outlive the reset lose their second mode mark and get the first mode's at
  // the next MarkPilotRecords.
  for (Ref32<NdbRecord>& slot : navaidSlots) slot = {};
  for (uint8_t& mark : slotMarks) mark = 0;
  date = CduPageDate{};
}

// Missing values need marks of their own because 0 is a real latitude, longitude, bearing,
// variation and elevation.
void CPAGE20::ClearDefinition(CduPageState& s) {
  CduPageFix& d = NavDefinition(s);
  d = CduPageFix{};
  d.latitude = d.longitude = d.bearing = d.variation = kNone999;
  d.distance = kNoDistance;
  d.elevation = kNoElevation;
}

// Brings one CDU back to the empty page: nothing shown, nothing being defined, no runway waiting.
// NavMode and the shared navaid slots are left as they are.
void CPAGE20::StartEmpty(const PageContext& c) {
  CduPageState& s = c.state;
  NavShown(s) = {};
  NavReference(s) = {};
  NavRunway(s) = {};
  NavKind(s) = 0;
  NavDefining(s) = 0;
  s.page20ExecArmed = 0;
  NavPendingRunway(s)[0] = '\0';
  ClearDefinition(s);
}

// Page events are handled here, and the rest go through kLineKeys to the entry, delete and select
// methods. Those only change state; the picture follows from Draw when the page is shown or idle.
void CPAGE20::HandleEvent(CduPageEvent event, const PageContext& c) {
  CduPageState& s = c.state;
  switch (event) {
    case kPageInitialise:
      Reset();
      StartEmpty(c);
      // A second mode chosen beforehand survives initialising; any other value becomes the first
      // mode.
      if (NavMode(s) != kNavDataSecondMode) NavMode(s) = kNavDataFirstMode;
      break;
    case kPageReset:
      Reset();
      break;
    case kPageShown:
      // Coming back from page 19 with a choice continues the state left behind, so a definition
      // waiting for its reference place is kept. Any other way in starts with the empty page.
      if (!s.identResult[0].IsNull() && s.identReturnPage == kNavDataPage) {
        TakeChoice(c);
      } else {
        StartEmpty(c);
        MarkPilotRecords(c.fmc);
      }
      // Cleared after each showing, so an old request cannot make a later result look like a
      // choice for this page.
      s.identReturnPage = 0;
      Draw(c);
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageExec:
      // EXEC reaches every page; only the CDU whose definition waits takes it.
      if (s.page20ExecArmed && s.currentPageId == kNavDataPage) {
        // Disarmed before the record is made, so one EXEC takes the definition once.
        s.page20ExecArmed = 0;
        CreateDefinedRecord(c);
      }
      break;
    case kPageLeft:
      // The selection page is only a detour: definition, kind and last key must still be there
      // when TakeChoice runs. Leaving for any other page drops them.
      if (s.currentPageId != kSelectPage) {
        s.identResult[0] = {};
        s.identResultKind[0] = 0;
        StartEmpty(c);
      }
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// A record page 19 hands back, taken by the key whose entry asked for it.
void CPAGE20::TakeChoice(const PageContext& c) {
  CduPageState& s = c.state;
  const NdbRecord* record = c.fmc.planManager.Record(s.identResult[0]);
  const char kind = static_cast<char>(s.identResultKind[0]);
  // The result is emptied before it is used, so the same choice cannot be taken again at the next
  // showing.
  s.identResult[0] = {};
  s.identResultKind[0] = 0;
  if (!record) return;
  const int key = NavLastKey(s);
  switch (key) {
    case 1:
    case 2:
    case 7:
      Show(c, record, kind);
      break;
    case 4:
      PutSlot(c, 0, record);
      break;
    case 10:
      PutSlot(c, 1, record);
      break;
    case 11:
      PutSlot(c, 3, record);
      break;
    case 5:
      // Key 5 has two meanings, as in EnterFifthLeft: the reference place while defining,
      // otherwise navaid slot 2.
      if (NavDefining(s)) {
        TextCopy(NavDefinition(s).referenceIdent, TextView(record->ident));
        NavReference(s) = c.fmc.planManager.FixRef(record);
        PlaceFromReference(c);
        CheckArmed(c);
      } else {
        PutSlot(c, 2, record);
      }
      break;
    default:
      break;
  }
}

// Looks up an identifier for the entry methods and deals with two outcomes itself: several matches
// lead to the selection page, and an unusable request gives a message. Callers therefore act only
// on kIdentUnique and kIdentNotFound; after kIdentSeveral the work goes on in TakeChoice.
int CPAGE20::Search(const PageContext& c, const char* text, char* kind, const NdbRecord** record) {
  CPAGE19* lookup = IdentLookup(c.fmc);
  *kind = 0;
  *record = nullptr;
  const int result = lookup ? lookup->FindIdentCandidates(c, text, kIdentAnyKind, nullptr, 0, kind, record)
                            : kIdentNoRequest;
  // The key and the return page are stored before ShowPage, since the page change raises events
  // that read this state. NavLastKey tells TakeChoice which entry asked.
  if (result == kIdentSeveral) {
    NavLastKey(c.state) = c.cdu.block.lineKey;
    c.state.identReturnPage = kNavDataPage;
    c.cdu.ClearScratchpad();
    c.cdu.ShowPage(kSelectPage);
  } else if (result == kIdentNoRequest) {
    c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
  } else {
    // A unique record is taken here, not handed back later.
    c.state.identResult[0] = {};
    c.state.identResultKind[0] = 0;
  }
  return result;
}

// Clears the runway as well, because it belonged to the record shown before. Whoever wants a
// runway on the new airport must call EnterRunway after this.
void CPAGE20::Show(const PageContext& c, const NdbRecord* record, char kind) {
  CduPageState& s = c.state;
  NavShown(s) = c.fmc.planManager.FixRef(record);
  NavKind(s) = static_cast<uint8_t>(kind);
  NavRunway(s) = {};
  NavDefining(s) = 0;
  s.page20ExecArmed = 0;
  c.cdu.ClearScratchpad();
}

// Takes away the shown record so that NavKind is 0 again, the state in which DeleteSlot accepts
// the slots.
void CPAGE20::PutSlot(const PageContext& c, int slot, const NdbRecord* record) {
  navaidSlots[slot] = c.fmc.planManager.FixRef(record);
  NavShown(c.state) = {};
  NavKind(c.state) = 0;
  c.cdu.ClearScratchpad();
}

// NavKind serves both uses of the page: the kind of the shown record, or the kind being defined
// when NavDefining is set. The old definition is cleared first, so no position or elevation
// carries over to the new name.
void CPAGE20::StartDefinition(const PageContext& c, char kind, const char* name) {
  CduPageState& s = c.state;
  NavShown(s) = {};
  NavReference(s) = {};
  NavRunway(s) = {};
  NavDefining(s) = 1;
  NavKind(s) = static_cast<uint8_t>(kind);
  s.page20ExecArmed = 0;
  ClearDefinition(s);
  // An identifier has at most 7 characters; a longer entry is cut.
  TextCopy(NavDefinition(s).name, name);
  c.cdu.ClearScratchpad();
}

// --- entries ---

void CPAGE20::EnterIdent(const PageContext& c, int) {
  CduPageState& s = c.state;
  const char* text = c.cdu.block.entryText;
  const char kind = static_cast<char>(NavKind(s));
  if (NavDefining(s) || kind == 'D' || kind == 'B') {
    c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
    return;
  }
  const size_t prefix = std::strlen(kNavRunwayPrefix);
  // The prefix must be followed by a digit, so identifiers that merely begin with the same letters
  // still go to the search.
  const bool runway = std::strncmp(text, kNavRunwayPrefix, prefix) == 0 &&
                      std::isdigit(static_cast<unsigned char>(text[prefix]));
  // With an airport or runway shown, any entry here is a runway, with or without the prefix. With
  // nothing shown, only the prefixed form is, and EnterRunway keeps it until an airport is
  // entered.
  if (kind == 'A' || kind == 'G' || runway) {
    EnterRunway(c, text);
    return;
  }
  char found = 0;
  const NdbRecord* record = nullptr;
  const int result = Search(c, text, &found, &record);
  // A name that belongs only to another kind of record does not block the entry: it starts a
  // waypoint definition under that name.
  if (result == kIdentUnique && IsWaypointKind(found))
    Show(c, record, found);
  else if (result == kIdentUnique || result == kIdentNotFound)
    StartDefinition(c, 'E', text);
}

void CPAGE20::EnterAirport(const PageContext& c, int) {
  CduPageState& s = c.state;
  const char kind = static_cast<char>(NavKind(s));
  if (NavDefining(s) || (kind != 'A' && kind != 'G' && kind != 0)) {
    c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
    return;
  }
  const char* text = c.cdu.block.entryText;
  char found = 0;
  const NdbRecord* record = nullptr;
  const int result = Search(c, text, &found, &record);
  if (result == kIdentUnique && found == 'A') {
    Show(c, record, 'A');
    // Completes a runway typed before its airport, for example RW27L on key 1 and then the airport
    // on key 2. Show has to come first, because EnterRunway reads the airport from NavShown and
    // the kind from NavKind.
    if (NavPendingRunway(s)[0]) EnterRunway(c, NavPendingRunway(s));
  } else if (result == kIdentUnique || result == kIdentNotFound) {
    StartDefinition(c, 'A', text);
  }
}

void CPAGE20::EnterNavaid(const PageContext& c, int) {
  CduPageState& s = c.state;
  const char kind = static_cast<char>(NavKind(s));
  if (NavDefining(s) || (kind != 'D' && kind != 'B' && kind != 0)) {
    c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
    return;
  }
  const char* text = c.cdu.block.entryText;
  char found = 0;
  const NdbRecord* record = nullptr;
  const int result = Search(c, text, &found, &record);
  // Both kinds can be shown, but a new definition from this key is always of kind D.
  if (result == kIdentUnique && (found == 'D' || found == 'B'))
    Show(c, record, found);
  else if (result == kIdentUnique || result == kIdentNotFound)
    StartDefinition(c, 'D', text);
}

// A typed position replaces a reference place with its bearing and distance.
void CPAGE20::TypedPositionTaken(const PageContext& c, CduPageFix& d) {
  d.referenceIdent[0] = '\0';
  d.bearing = kNone999;
  d.distance = kNoDistance;
  NavReference(c.state) = {};
  c.cdu.ClearScratchpad();
  CheckArmed(c);
}

void CPAGE20::EnterLatitude(const PageContext& c, int) {
  CduPageState& s = c.state;
  float latitude = kNone999;
  if (!NavDefining(s) || !c.cdu.ParseLatitude(c.cdu.block.entryText, &latitude)) {
    c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
    return;
  }
  CduPageFix& d = NavDefinition(s);
  d.latitude = latitude;
  TypedPositionTaken(c, d);
}

void CPAGE20::EnterLongitude(const PageContext& c, int) {
  CduPageState& s = c.state;
  const char* text = c.cdu.block.entryText;
  if (!NavDefining(s)) {
    // The second mode's date: three letters of the month, the day, the year.
    const std::string t(text);
    const bool second = NavMode(s) == kNavDataSecondMode && NavKind(s) == 0;
    // Each starting value fails the test further down, so a part that was not read refuses the
    // entry without a flag of its own.
    int month = 12, day = 0, year = -1;
    if (second && t.size() >= 5 && t.size() <= 7) {
      for (int m = 0; m < 12; ++m)
        if (t.compare(0, 3, c.fmc.pageManager.monthNames[m]) == 0) month = m;
      // The day is always two characters. After the month, 0595 gives day 5 and year 95, while 595
      // gives day 59 and is refused. Five characters leave the year empty, which is refused too.
      const std::string dd = t.substr(3, 2), yy = t.substr(5);
      bool digits = !yy.empty();
      for (char ch : dd + yy) digits = digits && std::isdigit(static_cast<unsigned char>(ch));
      if (digits) {
        day = std::atoi(dd.c_str());
        year = std::atoi(yy.c_str());
      }
    }
    if (!second || month > 11 || day < 1 || day > 31 || year < 0) {
      c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
      return;
    }
    date = CduPageDate{month, day, year};
    c.cdu.ClearScratchpad();
    return;
  }
  float latitude = kNone999, longitude = kNone999;
  // The parser can give a latitude as well; only the longitude is used, and an entry without one
  // is refused.
  if (!c.cdu.ParsePositionEntry(text, &latitude, &longitude) || !Known(longitude)) {
    c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
    return;
  }
  CduPageFix& d = NavDefinition(s);
  d.longitude = longitude;
  TypedPositionTaken(c, d);
}

void CPAGE20::EnterFourthLeft(const PageContext& c, int) {
  CduPageState& s = c.state;
  char found = 0;
  const NdbRecord* record = nullptr;
  // The navaid slots exist only below kModel50 and cannot be filled during a definition. The same
  // rule guards the other three slot keys.
  if (NavDefining(s) || c.fmc.options.programLevel >= kModel50) {
    c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
    return;
  }
  const int result = Search(c, c.cdu.block.entryText, &found, &record);
  if (result == kIdentUnique) PutSlot(c, 0, record);
  if (result == kIdentNotFound) c.cdu.PostFmcMessage(kNavMsgNotInDatabase);
}

void CPAGE20::EnterFifthLeft(const PageContext& c, int) {
  CduPageState& s = c.state;
  char found = 0;
  const NdbRecord* record = nullptr;
  if (NavDefining(s)) {
    // The reference place of a bearing/distance definition.
    if (NavKind(s) == 'A') {
      c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
      return;
    }
    const int result = Search(c, c.cdu.block.entryText, &found, &record);
    if (result == kIdentNotFound) c.cdu.PostFmcMessage(kNavMsgNotInDatabase);
    if (result != kIdentUnique) return;
    // Checked before anything is stored, so a place without a position leaves the earlier
    // reference as it was.
    if (!KnownPosition(record)) {
      c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
      return;
    }
    TextCopy(NavDefinition(s).referenceIdent, TextView(record->ident));
    NavReference(s) = c.fmc.planManager.FixRef(record);
    // The position must be worked out before CheckArmed, which looks only at latitude and
    // longitude. If bearing and distance are still missing, nothing is placed and EnterFifthRight
    // finishes the work.
    PlaceFromReference(c);
    c.cdu.ClearScratchpad();
    CheckArmed(c);
    return;
  }
  if (c.fmc.options.programLevel >= kModel50) {
    c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
    return;
  }
  const int result = Search(c, c.cdu.block.entryText, &found, &record);
  if (result == kIdentUnique) PutSlot(c, 2, record);
  if (result == kIdentNotFound) c.cdu.PostFmcMessage(kNavMsgNotInDatabase);
}

void CPAGE20::EnterFourthRight(const PageContext& c, int) {
  CduPageState& s = c.state;
  if (NavDefining(s)) {
    // The elevation of an airport or a navaid.
    int32_t elevation = kNoElevation;
    const char kind = static_cast<char>(NavKind(s));
    // A waypoint definition has no elevation, so its entry is refused whatever the digits are.
    if ((kind != 'A' && kind != 'D') || !ParseElevation(c.cdu.block.entryText, &elevation)) {
      c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
      return;
    }
    NavDefinition(s).elevation = elevation;
    c.cdu.ClearScratchpad();
    CheckArmed(c);
    return;
  }
  char found = 0;
  const NdbRecord* record = nullptr;
  if (c.fmc.options.programLevel >= kModel50) {
    c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
    return;
  }
  const int result = Search(c, c.cdu.block.entryText, &found, &record);
  if (result == kIdentUnique) PutSlot(c, 1, record);
  if (result == kIdentNotFound) c.cdu.PostFmcMessage(kNavMsgNotInDatabase);
}

void CPAGE20::EnterFifthRight(const PageContext& c, int) {
  CduPageState& s = c.state;
  if (NavDefining(s)) {
    // Bearing and distance from the reference place.
    int bearing = 0;
    float distance = kNoDistance;
    if (NavKind(s) == 'A' || !c.cdu.ParseCourseDistance(c.cdu.block.entryText, &bearing, &distance) ||
        bearing < 0 || bearing > 360 || distance <= 0 || distance > kNavMaxDistance) {
      c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
      return;
    }
    CduPageFix& d = NavDefinition(s);
    // 360 and 0 are the same direction and are stored as 0. The values are kept even if no
    // reference place has been entered yet.
    d.bearing = static_cast<float>(bearing == 360 ? 0 : bearing);
    d.distance = distance;
    PlaceFromReference(c);
    c.cdu.ClearScratchpad();
    CheckArmed(c);
    return;
  }
  char found = 0;
  const NdbRecord* record = nullptr;
  if (c.fmc.options.programLevel >= kModel50) {
    c.cdu.PostFmcMessage(kNavMsgInvalidEntry);
    return;
  }
  const int result = Search(c, c.cdu.block.entryText, &found, &record);
  if (result == kIdentUnique) PutSlot(c, 3, record);
  if (result == kIdentNotFound) c.cdu.PostFmcMessage(kNavMsgNotInDatabase);
}

// The definition's position from its reference place, bearing (magnetic)
// and distance, once all three are known; false while one is missing.
bool CPAGE20::PlaceFromReference(const PageContext& c) {
  CduPageState& s = c.state;
  CduPageFix& d = NavDefinition(s);
  if (!d.referenceIdent[0] || !Known(d.bearing) || d.distance < 0) return false;
  const NdbRecord* reference = c.fmc.planManager.Record(NavReference(s));
  if (!reference) {
    // A reference found once by its identifier, looked up again.
    char kind = 0;
    CPAGE19* lookup = IdentLookup(c.fmc);
    char ident[sizeof d.referenceIdent + 1] = {};
    TextCopy(ident, TextView(d.referenceIdent));
    if (!lookup ||
        lookup->FindIdentCandidates(c, ident, kIdentAnyKind, nullptr, 0, &kind, &reference) != kIdentUnique)
      reference = nullptr;
    // The lookup may leave its result in the CDU state, where the next showing could take it for a
    // choice from page 19.
    c.state.identResult[0] = {};
  }
  if (!KnownPosition(reference)) return false;
  // The bearing is magnetic, as on the route and leg pages.
  d.variation = NDBmagVar(reference->latitude, reference->longitude);
  // Magnetic bearing plus variation gives the true course: 350 with a variation of 15 makes 365,
  // which is normalised to 5.
  const float trueCourse = static_cast<float>(AVMnormCourse(d.bearing + d.variation));
  // AVMgcMoveF changes the coordinates it is given, so it works on copies and the reference record
  // stays untouched.
  float latitude = reference->latitude, longitude = reference->longitude;
  AVMgcMoveF(trueCourse, d.distance, &latitude, &longitude);
  d.latitude = latitude;
  d.longitude = longitude;
  return true;
}

// Works the flag out afresh from the whole definition, so it must be called after each change to
// it. Only an airport needs an elevation; a navaid can be armed without one.
void CPAGE20::CheckArmed(const PageContext& c) {
  CduPageState& s = c.state;
  const CduPageFix& d = NavDefinition(s);
  const char kind = static_cast<char>(NavKind(s));
  const bool position = Known(d.latitude) && Known(d.longitude);
  const bool elevation = d.elevation != kNoElevation;
  s.page20ExecArmed = NavDefining(s) && position && (kind != 'A' || elevation);
}

void CPAGE20::CreateDefinedRecord(const PageContext& c) {
  CduPageState& s = c.state;
  CFPLMGR& mgr = c.fmc.planManager;
  const CduPageFix d = NavDefinition(s);
  const char kind = static_cast<char>(NavKind(s));
  // The conditions of CheckArmed are tested again, so an incomplete definition makes no record
  // even if the flag was set.
  if (!NavDefining(s) || !Known(d.latitude) || !Known(d.longitude)) return;
  if (kind == 'A' && d.elevation == kNoElevation) return;
  if (CountDefinedSlots(c.fmc) >= kDefinedRecordSlots) {
    // The definition stays for the pilot to delete a record and try again.
    c.cdu.PostFmcMessage(kNavMsgTableFull);
    return;
  }
  // Waypoints are kept as the route pages keep theirs: by latitude and
  // longitude, or by place, bearing and distance.
  const bool byReference = d.referenceIdent[0] && Known(d.bearing) && d.distance >= 0;
  const uint8_t recordKind = kind == 'D'   ? uint8_t{kNdbVhf}
                             : kind == 'A' ? uint8_t{kNdbAirport}
                             : byReference ? kPilotPlaceBearing
                                           : kPilotLatLon;
  PilotWaypoint* w = mgr.AllocPilotWaypoint(recordKind);
  if (!w) return;  // the table reported itself full
  TextCopy(w->ident, TextView(d.name));
  w->latitude = d.latitude;
  w->longitude = d.longitude;
  // Both marks are -10000, one as an integer and one as the float kept in records. ParseElevation
  // accepts nothing below -2000, so no typed height can be mistaken for them.
  const float elevation = d.elevation == kNoElevation ? kNoRecordElevation : static_cast<float>(d.elevation);
  if (recordKind == kNdbVhf) {
    reinterpret_cast<NdbVhf*>(w)->value1 = elevation;
  } else if (recordKind == kNdbAirport) {
    // Identifier and position were written through the PilotWaypoint view; the same storage is now
    // seen in the layout of its kind for the remaining fields.
    auto* a = reinterpret_cast<NdbAirport*>(w);
    a->magVar = NDBmagVar(d.latitude, d.longitude);
    a->elevation = elevation;
  } else if (recordKind == kPilotPlaceBearing) {
    PilotPlaceBearingPart* k = PlaceBearingPart(w);
    TextCopy(k->refIdent, TextView(d.referenceIdent));
    k->bearing = d.bearing;
    k->distance = d.distance;
    k->magVar = d.variation;
    TextCopy(w->refIdent, TextView(d.referenceIdent));
    // The part above keeps the magnetic bearing and its variation, while this field holds the true
    // one. An unknown variation counts as 0, so that -999 never enters the sum.
    w->trueBearing = static_cast<float>(AVMnormCourse(d.bearing + (Known(d.variation) ? d.variation : 0.0f)));
    w->distance = d.distance;
  }
  const uint16_t slot = mgr.PilotWaypointSlot(w);
  // Marked at once: a mark left at 0 would become the first mode's in MarkPilotRecords, and the
  // purge would then miss a second mode record.
  if (slot != kPilotNoSlot) slotMarks[slot] = NavMode(s) == kNavDataSecondMode ? 2 : 1;
  // The page turns from defining to showing the new record. NavKind now takes the stored record's
  // kind, which can differ from the letter the definition began with.
  NavDefining(s) = 0;
  NavReference(s) = {};
  NavShown(s) = mgr.FixRef(w);
  NavKind(s) = recordKind;
  ClearDefinition(s);
}

// Runs in two ways: from EnterIdent with typed text, or from EnterAirport with the runway that was
// waiting. Without an airport the text is only stored, and a later runway entry replaces it.
void CPAGE20::EnterRunway(const PageContext& c, const char* text) {
  CduPageState& s = c.state;
  const char kind = static_cast<char>(NavKind(s));
  const bool pending = NavPendingRunway(s)[0] != '\0';
  if (kind != 'A' && kind != 'G') {
    TextCopy(NavPendingRunway(s), text);
    c.cdu.ClearScratchpad();
    return;
  }
  // RW, then the designator: 7 names RW07, 27L RW27L, RW9L RW09L.
  std::string entry(pending ? TextView(NavPendingRunway(s)) : std::string_view(text));
  // Two characters are dropped when the entry starts with R, so RW9L becomes 9L. RW alone leaves
  // nothing, fails the digit test and ends as not found.
  if (!entry.empty() && entry[0] == 'R') entry = entry.size() > 2 ? entry.substr(2) : std::string();
  const bool twoDigits = entry.size() >= 2 && std::isdigit(static_cast<unsigned char>(entry[1]));
  const bool digit = !entry.empty() && std::isdigit(static_cast<unsigned char>(entry[0]));
  std::string name = kNavRunwayPrefix;
  // A single digit gets a leading zero: 9L becomes 09L, while 27L and 07 already have two digits
  // and stay as they are.
  if (digit && !twoDigits && entry[0] != '0') name += '0';
  name += entry;
  const auto* airport = AsAirport(c.fmc.planManager.Record(NavShown(s)));
  char ident[9] = {}, region[4] = {}, runwayName[16] = {};
  if (airport) {
    TextCopy(ident, TextView(airport->ident));
    // The region may fill its three characters without a closing null, so the length is bounded.
    TextCopy(region, sizeof region, std::string_view(airport->region, strnlen(airport->region, 3)));
  }
  TextCopy(runwayName, name);
  const NdbRunway* runway =
      airport && digit && name.size() <= 7 ? NDBfindRunway(runwayName, ident, region) : nullptr;
  if (runway) {
    NavPendingRunway(s)[0] = '\0';
    c.cdu.ClearScratchpad();
    NavKind(s) = 'G';
    NavRunway(s) = NdbDatabase.arena.RefOf(runway);
    return;
  }
  c.cdu.PostFmcMessage(kNavMsgNotInDatabase);
  // The waiting runway does not exist at this airport, so the airport is dropped again. The runway
  // text stays, and another airport can be tried.
  if (pending) {
    NavShown(s) = {};
    NavKind(s) = 0;
  } else if (NavRunway(s).IsNull()) {
    NavKind(s) = 'A';
  }
}

// --- DELETE and the prompts ---

void CPAGE20::DeleteIdent(const PageContext& c, int) {
  CduPageState& s = c.state;
  const NdbRecord* record = c.fmc.planManager.Record(NavShown(s));
  // DeletePilotRecord stands last because it does the deleting: it runs only when no definition is
  // open and a waypoint is shown. Its refusal gives the same message as the other cases.
  if (NavDefining(s) || !IsWaypointKind(static_cast<char>(NavKind(s))) || !record ||
      !DeletePilotRecord(c.fmc, record)) {
    c.cdu.PostFmcMessage(kNavMsgNotAllowed);
    return;
  }
  c.cdu.ClearScratchpad();
  StartEmpty(c);
  c.cdu.ClearMessage10();
}

void CPAGE20::DeleteSlot(const PageContext& c, int key) {
  CduPageState& s = c.state;
  // Slots are numbered across the rows: 4 left is 0, 4 right is 1, 5 left is 2 and 5 right is 3.
  const int slot = key == 4 ? 0 : key == 10 ? 1 : key == 5 ? 2 : 3;
  // The same keys carry other fields when a record is shown or defined, so a slot may be emptied
  // only in the state where the slots are in view.
  const bool shown = c.fmc.options.programLevel < kModel50 && NavMode(s) == kNavDataFirstMode &&
                     NavKind(s) == 0 && !NavDefining(s);
  if (!shown || navaidSlots[slot].IsNull()) {
    c.cdu.PostFmcMessage(kNavMsgInvalidDelete);
    return;
  }
  navaidSlots[slot] = {};
  c.cdu.ClearMessage10();
}

// Works in two steps: with anything shown, defined or waiting, the first press only empties the
// page, and the next one goes to the index.
void CPAGE20::SelectIndex(const PageContext& c, int) {
  CduPageState& s = c.state;
  s.page20ExecArmed = 0;
  if (NavKind(s) == 0 && !NavDefining(s) && !NavPendingRunway(s)[0]) {
    s.identResult[0] = {};
    c.cdu.ShowPage(kIndexPage);
    return;
  }
  StartEmpty(c);
  s.identResult[0] = {};
}

void CPAGE20::SelectDefined(const PageContext& c, int) {
  CduPageState& s = c.state;
  // No separate test for a definition is needed, since StartDefinition is always given a kind
  // other than 0.
  if (NavKind(s) != 0 || c.fmc.options.programLevel <= kNavDataLinkLevel) return;
  s.identResult[0] = {};
  s.page20ExecArmed = 0;
  c.cdu.ShowPage(kDefinedListPage);
}

void CPAGE20::SelectRouteFiles(const PageContext& c, int) {
  if (NavKind(c.state) != 0 || NavDefining(c.state) || !c.fmc.options.RouteFilesLinkOption()) return;
  c.cdu.ShowPage(kRouteFilesPage);
}

void CPAGE20::SelectRight6(const PageContext& c, int) {
  CduPageState& s = c.state;
  if (NavKind(s) != 0 || NavDefining(s)) return;
  // Comes before the program level test, so the purge works at every level. The page stays where
  // it is.
  if (NavMode(s) == kNavDataSecondMode) {
    PurgeSecondModeRecords(c.fmc);
    date = CduPageDate{};
    return;
  }
  if (c.fmc.options.programLevel <= kNavDataLinkLevel) return;
  s.identResult[0] = {};
  s.page20ExecArmed = 0;
  c.cdu.ShowPage(kNavaidsPage);
}

int NavDataModeFor(const CSFMFMC& fmc, const char* entry) {
  // A null or empty entry is ruled out before the comparison, so it never selects the second mode.
  // The right code also counts only on the ground.
  const bool code = entry && entry[0] && TextView(fmc.options.navDataPurgeCode) == std::string_view(entry);
  return code && fmc.in.onGround ? kNavDataSecondMode : kNavDataFirstMode;
}

// The same calls save and restore, so their order and sizes are the layout of the stored record.
// Changing either would shift each field after it.
int CPAGE20::Snap() {
  // The slots may name any record (a pilot record too). The airport
  // reference, the byte before it and the last line key have no use here
  // (the runway search and page 19's hand-back are per CDU); their places
  // in the record stay.
  for (Ref32<NdbRecord>& slot : navaidSlots) SNAPtransfer(static_cast<void*>(&slot), SNAP_LINK, '_');
  uint8_t spare = 0;
  Ref32<NdbRecord> airport{};
  int16_t lastKey = 0;
  // The date passes through 16-bit copies, the size it has in the record: on saving they come back
  // unchanged, on restoring they hold the stored values.
  int16_t month = static_cast<int16_t>(date.month), day = static_cast<int16_t>(date.day),
          year = static_cast<int16_t>(date.year);
  SNAPtransfer(&spare, SNAP_BYTES, 1);
  SNAPtransfer(static_cast<void*>(&airport), SNAP_LINK, 'A');
  SNAPtransfer(&day, SNAP_INT16, 2);
  SNAPtransfer(&month, SNAP_INT16, 2);
  SNAPtransfer(&year, SNAP_INT16, 2);
  SNAPtransfer(&lastKey, SNAP_INT16, 2);
  // A restored date outside the months is no date.
  date = CduPageDate{month >= 0 && month < 12 ? month : -1, day, year};
  return 1;
}
