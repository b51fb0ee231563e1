// Page 3: the reference airport and gate, the clock hour, the position and
// heading handed to the inertial reference units, and the watch over the
// units' requests.
#include "fms/pages/pos_init_page.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/ident_lookup.h"
#include "fms/pages/page_record_transfer.h"
#include "ndb/finders.h"
#include "ndb/store.h"

namespace {
// Compared directly with float latitudes; float holds -999 exactly, so the equality tests below
// are reliable. The tests look at the latitude alone, so both elements of a position must be set
// or emptied together.
constexpr int kNoPosition = -999;
constexpr int kPositionBytes = 9;  // latitude, longitude, position code

// Line-key codes of the entries: page x 100 + key - 1.
constexpr int16_t kCodeAirport = kPosInitPage * 100 + 1;
// With page 3 this gives 302, the third line key, which matches slot 2 of the zero-based table
// kLineKeys. SelectRecord compares entryCode with these codes, so a handler moved to another key
// needs its code moved too.
constexpr int16_t kCodeGate = kPosInitPage * 100 + 2;

// A unit in heading mode or switched off does not count: mode 3 is served by the heading entry
// instead.
bool TakesPosition(uint16_t mode) { return mode == kIruModeAligning || mode == kIruModeAligned; }

bool AnyTakesPosition(const CSFMFMC& fmc) {
  return TakesPosition(fmc.in.iruAlignState[0]) || TakesPosition(fmc.in.iruAlignState[1]);
}

bool AnyTakesHeading(const CSFMFMC& fmc) {
  return fmc.in.iruAlignState[0] == kIruModeHeading || fmc.in.iruAlignState[1] == kIruModeHeading;
}

// A request is separate from the mode: a unit can be in a mode that takes a position without
// asking for one.
bool AnyRequest(const CSFMFMC& fmc) { return fmc.in.iruAlignRequest[0] || fmc.in.iruAlignRequest[1]; }

// The units that take a position now, one bit each.
uint8_t UnitsTakingPosition(const CSFMFMC& fmc) {
  // Example: unit 1 aligning and unit 2 in heading mode gives 1; both aligned gives 3. WatchUnits
  // builds its mask of asking units with the same bits, so the two can be ANDed.
  return static_cast<uint8_t>((TakesPosition(fmc.in.iruAlignState[0]) ? 1 : 0) |
                              (TakesPosition(fmc.in.iruAlignState[1]) ? 2 : 0));
}

// Bytes 0-3 hold the latitude, 4-7 the longitude and 8 the position code, so out must have room
// for kPositionBytes. Copying the bytes puts no alignment demand on the buffer.
void PositionData(float lat, float lon, uint8_t* out) {
  std::memcpy(out, &lat, 4);
  std::memcpy(out + 4, &lon, 4);
  out[8] = kPosInitPositionCode;
}

// The fitted CDUs: the left, and the right with DUAL_CDU.
int CduCount(const CSFMFMC& fmc) { return fmc.options.dualCdu ? 2 : 1; }

}  // namespace

// The place in the list is the key: slot n serves line key n + 1, and an empty pair of braces is a
// key without a handler here. Removing an empty slot would shift every handler after it to the
// wrong key.
constexpr PageKeyTable<CPAGE03> CPAGE03::kLineKeys = {page_keys::kPosInit,
                                                      {{},
                                                       {.onEntry = &CPAGE03::EnterAirport},
                                                       {.onEntry = &CPAGE03::EnterGate},
                                                       {},
                                                       {.onEntry = &CPAGE03::EnterHour},
                                                       {.onSelect = &CPAGE03::ShowIndex},
                                                       {},
                                                       {},
                                                       {},
                                                       {.onEntry = &CPAGE03::EnterPosition},
                                                       {.onEntry = &CPAGE03::EnterHeading},
                                                       {.onSelect = &CPAGE03::ShowRoute}}};
// Checked while compiling, so a handler table that departs from the key plan stops the build
// instead of misrouting a key.
static_assert(FollowsPlan(CPAGE03::kLineKeys));

CPAGE03* PosInitPage(CSFMFMC& fmc) { return fmc.pageManager.Find<CPAGE03>(); }

const NdbAirport* CPAGE03::ReferenceAirport() const { return NdbDatabase.Get(referenceAirport); }

// Walks the airport's gate array and compares whole names, so "A1" does not match "A10". A missing
// airport, name or gate array counts as no match.
int CPAGE03::AirportHasGate(const char* name, const NdbAirport* airport) {
  if (!airport || !name || airport->gateCount == 0) return 0;
  const NdbGate* gates = NdbDatabase.Get(airport->gates, airport->gateCount);
  if (!gates) return 0;
  for (uint32_t i = 0; i < airport->gateCount; ++i)
    if (TextView(gates[i].name) == std::string_view(name)) return 1;
  return 0;
}

void CPAGE03::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
      Initialise(c);
      break;
    case kPageShown:
      Shown(c);
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey:
      if (c.cdu.block.functionNumber == kFunctionNextPage) c.cdu.ShowPage(kPosSensorsPage);
      if (c.cdu.block.functionNumber == kFunctionPrevPage) c.cdu.ShowPage(kPosRefPage);
      break;
    // This event does the timing and the messages; drawing hangs on the idle event alone. The
    // countdowns in WatchUnits are therefore in per-frame events, not in redraws.
    case kPagePerFrame:
      WatchUnits(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

void CPAGE03::Initialise(const PageContext& c) {
  CSFMFMC& fmc = c.fmc;
  // The count starts at 100 and drops by one each time: initialisations 1 to 100 take over the
  // aircraft position, and from the 101st on lastPosition keeps its value. Snap transfers the
  // count along with the position.
  if (initCount > 0) {
    --initCount;
    lastPosition[0] = static_cast<float>(fmc.in.latitude);
    lastPosition[1] = static_cast<float>(fmc.in.longitude);
  }
  // A choice still waiting from the selection page must go, or the next Shown would apply it to
  // the freshly emptied page.
  c.state.identResult[0] = {};
  c.state.identResultKind[0] = 0;
  fmc.output.irsLatitude = fmc.output.irsLongitude = fmc.output.irsHeading = kFplNone999;
  fmc.output.irsPositionSet = 0;
  std::memset(fmc.output.irsHeadingSet, 0, sizeof fmc.output.irsHeadingSet);
  enteredPosition[0] = enteredPosition[1] = kFplNone999;
  positionEntered = positionAnswered = offeredUnits = 0;
  referenceAirport = {};
  gate = {};
  // With the previous requests cleared, a unit that is already asking looks like a new request to
  // the next WatchUnits, so the crew is asked again after an initialisation.
  prevIruRequest[0] = prevIruRequest[1] = 0;
  messageRequest = 0;
  messagePending[0] = messagePending[1] = 0;
  // Zero means no offer is running for these two countdowns, while the reminder timer uses -1 for
  // idle because 0 is its valid starting value.
  positionPublishTimer = headingPublishTimer = 0;
  messageRepeatTimer = -1.0f;
}

void CPAGE03::Shown(const PageContext& c) {
  CduPageState& s = c.state;
  // A waiting result means the crew has come back from choosing among several records. It is
  // applied to the line remembered in entryCode and then emptied, so that it counts once. Without
  // one, the stored airport, gate and last position are simply redrawn.
  if (!s.identResult[0].IsNull()) {
    SelectRecord(c, c.fmc.planManager.Record(s.identResult[0]), static_cast<char>(s.identResultKind[0]));
    s.identResult[0] = {};
    s.identResultKind[0] = 0;
  } else {
    DrawIdents(c);
  }
  c.cdu.SetTag(kPosInitTagPosition, c.fmc.options.PosInitLineOption() ? 3 : 0, nullptr, 0);
}

void CPAGE03::SelectRecord(const PageContext& c, const NdbRecord* record, char kind) {
  // The record must suit the line of the last entry: kind 'A' for the airport line, 'X' for the
  // gate line. Any other pairing falls through to the invalid-entry message at the end. The casts
  // below rely on this check of the kind.
  if (entryCode == kCodeAirport && kind == 'A') {
    // The reference airport is a database airport: its gates live there.
    if (record && !c.fmc.planManager.IsPilotWaypoint(record)) {
      referenceAirport = NdbDatabase.arena.RefOf(reinterpret_cast<const NdbAirport*>(record));
      DrawAirport(c, 1);
      // A gate belongs to one airport, so a new reference airport drops the gate chosen for the
      // old one and redraws its line as empty.
      gate = {};
      DrawGate(c, 1);
      c.cdu.ClearScratchpad();
    } else if (record) {
      c.cdu.PostFmcMessage(kPosInitMsgInvalid);
    } else {
      // No record at all leaves the current airport in place and only redraws it, without a
      // message and without clearing the scratchpad.
      DrawAirport(c, 1);
    }
    return;
  }
  if (entryCode == kCodeGate && kind == 'X' && ReferenceAirport()) {
    const auto* g = reinterpret_cast<const NdbGate*>(record);
    // The gate has to be in the reference airport's own list, whichever search delivered it. On
    // failure the previous gate and the scratchpad stay as they were.
    if (g && AirportHasGate(g->name, ReferenceAirport())) {
      gate = NdbDatabase.arena.RefOf(g);
      DrawGate(c, 1);
      c.cdu.ClearScratchpad();
    } else {
      c.cdu.PostFmcMessage(kPosInitMsgInvalid);
    }
    return;
  }
  c.cdu.PostFmcMessage(kPosInitMsgInvalid);
}

// --- entries ---

void CPAGE03::EnterAirport(const PageContext& c, int) {
  // Stored before anything else because SelectRecord decides by it, possibly much later when the
  // selection page has returned a choice.
  entryCode = c.cdu.block.lineKeyCode;
  // In the air the entry is ignored and stays.
  if (!c.fmc.in.onGround) return;
  // One byte longer than the entry field, so a name that fills the whole field still ends in a
  // zero.
  char ident[sizeof c.cdu.block.entryText + 1] = {};
  TextCopy(ident, c.cdu.block.entryText);
  CPAGE19* lookup = IdentLookup(c.fmc);
  char kind = 0;
  const NdbRecord* record = nullptr;
  // Without the lookup page the result is kIdentNoRequest, which ends in the default case below
  // and posts the invalid-entry message.
  const uint8_t found = lookup
                            ? lookup->FindIdentCandidates(c, ident, kIdentAnyKind, nullptr, 0, &kind, &record)
                            : kIdentNoRequest;
  switch (found) {
    case kIdentUnique:
      SelectRecord(c, record, kind);
      break;
    case kIdentNotFound:
      c.cdu.PostFmcMessage(kPosInitMsgNotFound);
      break;
    case kIdentSeveral:
      // Tells the selection page where to return. The scratchpad is cleared now because the entry
      // is taken up and only the choice is outstanding.
      c.state.identReturnPage = kPosInitPage;
      c.cdu.ClearScratchpad();
      c.cdu.ShowPage(kSelectPage);
      return;  // page 19 hands its choice back through the result
    default:
      c.cdu.PostFmcMessage(kPosInitMsgInvalid);
      break;
  }
  // Reached by every outcome except the selection page. The entry is settled here, so an old
  // result must not remain for Shown to apply a second time.
  c.state.identResult[0] = {};
  c.state.identResultKind[0] = 0;
}

void CPAGE03::EnterGate(const PageContext& c, int) {
  entryCode = c.cdu.block.lineKeyCode;
  const NdbAirport* airport = ReferenceAirport();
  if (!airport) {
    // Without a reference airport there is no list to search. Whether the crew is told depends on
    // the option; otherwise the key does nothing and the entry stays in the scratchpad.
    if (c.fmc.options.GateLineOption()) c.cdu.PostFmcMessage(kPosInitMsgInvalid);
    return;
  }
  char name[sizeof c.cdu.block.entryText + 1] = {};
  TextCopy(name, c.cdu.block.entryText);
  // The search is narrowed by the airport's ident, so a gate of the same name elsewhere is not
  // meant. SelectRecord still checks the kind and the airport's list before the gate is stored.
  const NdbGate* g = NDBfindGate(name, airport->ident, nullptr);
  if (!g) {
    c.cdu.PostFmcMessage(kPosInitMsgNotFound);
    return;
  }
  SelectRecord(c, reinterpret_cast<const NdbRecord*>(g), static_cast<char>(g->kind));
}

void CPAGE03::EnterHour(const PageContext& c, int) {
  int32_t hour;
  // The entry field holds the hour as a binary 32-bit integer, not as digits, so it is copied and
  // not parsed.
  std::memcpy(&hour, c.cdu.block.entryText, sizeof hour);
  // The clock keeps hours of a day: any other hour is refused, not wrapped.
  if (hour < 0 || hour > kPosInitLastHour) {
    c.cdu.PostFmcMessage(kPosInitMsgInvalid);
    return;
  }
  FmcClock& clock = c.fmc.clock;
  clock.hour = hour;
  // Draw shows the time from secondsOfDay, so it must follow the new hour at once. Example: 14
  // entered at 5 minutes 30 seconds gives 50400 + 300 + 30 = 50730.
  clock.secondsOfDay = clock.hour * 3600 + clock.minute * 60 + clock.second;
  c.cdu.ClearScratchpad();
}

void CPAGE03::EnterPosition(const PageContext& c, int) {
  CSFMFMC& fmc = c.fmc;
  // Ignored without a message, and the scratchpad keeps its text, when neither unit takes a
  // position or the entry was not recognised as a latitude and longitude.
  if (!AnyTakesPosition(fmc) || c.cdu.block.validation != static_cast<uint8_t>(CduEntryKind::LatLong)) return;
  float lat, lon;
  std::memcpy(&lat, c.cdu.block.entryText, 4);
  std::memcpy(&lon, c.cdu.block.entryText + 4, 4);
  enteredPosition[0] = lastPosition[0] = lat;
  enteredPosition[1] = lastPosition[1] = lon;
  // Remembers whether a unit was asking at this moment. Only such an answer may later be handed to
  // the other unit by WatchUnits without a new message to the crew.
  positionAnswered = AnyRequest(fmc) ? 1 : 0;
  positionEntered = 1;
  // Must come before OfferPosition, which only adds bits: units that saw an earlier position have
  // not yet seen this one.
  offeredUnits = 0;
  OfferPosition(c, lat, lon);
  // Holds back the message step of WatchUnits for the next four frames. A request raised meanwhile
  // stays in messageRequest and is posted afterwards, unless the units have stopped asking by
  // then.
  messageDelay = kPosInitMessageDelay;
  uint8_t data[kPositionBytes];
  PositionData(lat, lon, data);
  SetTagOnBoth(c, kPosInitTagPosition, 2, data, sizeof data);
  WithdrawMessages(c);
  c.cdu.ClearScratchpad();
}

void CPAGE03::OfferPosition(const PageContext& c, float lat, float lon) {
  c.fmc.output.irsLatitude = lat;
  c.fmc.output.irsLongitude = lon;
  c.fmc.output.irsPositionSet = 1;
  // Restarts the full 30 frames on each call, so an offer repeated for the second unit lasts as
  // long as the first.
  positionPublishTimer = kPosInitPublishFrames;
  offeredUnits |= UnitsTakingPosition(c.fmc);
}

void CPAGE03::EnterHeading(const PageContext& c, int) {
  CSFMFMC& fmc = c.fmc;
  if (!AnyTakesHeading(fmc)) return;
  if (c.cdu.block.validation != static_cast<uint8_t>(CduEntryKind::Toggle)) {
    c.cdu.PostFmcMessage(kPosInitMsgInvalid);
    return;
  }
  int16_t heading;
  std::memcpy(&heading, c.cdu.block.entryText, sizeof heading);
  // The heading and both set flags go out together, even if only one unit is in heading mode.
  // WatchUnits takes them back after 30 frames.
  fmc.output.irsHeading = heading;
  std::memset(fmc.output.irsHeadingSet, 1, sizeof fmc.output.irsHeadingSet);
  headingPublishTimer = kPosInitPublishFrames;
  uint8_t data[6] = {};
  // The tag's data is a 32-bit integer followed by two zero bytes, so the 16-bit entry is widened
  // first.
  const int32_t value = heading;
  std::memcpy(data, &value, sizeof value);
  SetTagOnBoth(c, kPosInitTagHeading, 2, data, sizeof data);
  c.cdu.ClearScratchpad();
}

void CPAGE03::ShowIndex(const PageContext& c, int) {
  // Leaving the page drops any waiting choice, which Shown would otherwise apply on return. The
  // kind can stay, as Shown reads it only when there is a result.
  c.state.identResult[0] = {};
  c.cdu.ShowPage(kIndexPage);
}

void CPAGE03::ShowRoute(const PageContext& c, int) {
  c.state.identResult[0] = {};
  c.cdu.ShowPage(kRoutePage);
}

void CPAGE03::SetTagOnBoth(const PageContext& c, int tag, uint8_t variant, const void* data, int length) {
  for (int i = 0; i < CduCount(c.fmc); ++i) c.fmc.Engine(i).SetTag(tag, variant, data, length);
}

void CPAGE03::WithdrawMessages(const PageContext& c) {
  for (int i = 0; i < CduCount(c.fmc); ++i) {
    c.fmc.Engine(i).ClearFmcMessage(kPosInitMsgEnterPosition);
    c.fmc.Engine(i).ClearFmcMessage(kPosInitMsgVerifyPosition);
    // Also cancels a message not yet posted, so a CDU leaving the menu later does not bring up a
    // request that has been withdrawn.
    messagePending[i] = 0;
  }
}

// --- drawing ---

void CPAGE03::DrawAirport(const PageContext& c, uint8_t variant) {
  // The variant passed in applies only while there is no airport; a stored one is drawn with
  // variant 2 whatever the caller asked for.
  const NdbAirport* airport = ReferenceAirport();
  if (!airport) {
    c.cdu.SetTag(kPosInitTagAirport, variant, nullptr, 0);
    c.cdu.SetTag(kPosInitTagAirportPosition, 0, nullptr, 0);
    return;
  }
  char ident[sizeof airport->ident + 1] = {};
  TextCopy(ident, airport->ident);
  c.cdu.SetTag(kPosInitTagAirport, 2, ident, static_cast<int>(std::strlen(ident)) + 1);
  uint8_t data[kPositionBytes];
  PositionData(airport->latitude, airport->longitude, data);
  c.cdu.SetTag(kPosInitTagAirportPosition, 2, data, sizeof data);
}

void CPAGE03::DrawGate(const PageContext& c, uint8_t variant) {
  const NdbGate* g = NdbDatabase.Get(gate);
  if (!g) {
    c.cdu.SetTag(kPosInitTagGate, variant, nullptr, 0);
    c.cdu.SetTag(kPosInitTagGatePosition, 1, nullptr, 0);
    return;
  }
  char name[sizeof g->name + 1] = {};
  TextCopy(name, g->name);
  c.cdu.SetTag(kPosInitTagGate, 2, name, static_cast<int>(std::strlen(name)) + 1);
  uint8_t data[kPositionBytes];
  PositionData(g->latitude, g->longitude, data);
  c.cdu.SetTag(kPosInitTagGatePosition, 2, data, sizeof data);
}

void CPAGE03::DrawIdents(const PageContext& c) {
  // The last position line follows lastPosition from the first idle frame on.
  uint8_t data[kPositionBytes];
  PositionData(lastPosition[0], lastPosition[1], data);
  // An unset last position, recognised by its latitude of -999, gives variant 0 instead of showing
  // the marker as a coordinate.
  c.cdu.SetTag(kPosInitTagLastPosition, lastPosition[0] == kNoPosition ? 0 : 2, data, sizeof data);
  DrawAirport(c, 1);
  DrawGate(c, !ReferenceAirport() && !c.fmc.options.GateLineOption() ? 0 : 1);
}

void CPAGE03::Draw(const PageContext& c) {
  const CSFMFMC& fmc = c.fmc;
  SMcdu& cdu = c.cdu;
  uint8_t time[5] = {};
  // The tag takes the seconds as a float. The day's last second, 23 * 3600 + 59 * 60 + 59 = 86399,
  // is far below 2^24, so whole seconds survive the conversion exactly.
  const float seconds = static_cast<float>(fmc.clock.secondsOfDay);
  std::memcpy(time, &seconds, 4);
  time[4] = kPosInitTimeForm;
  cdu.SetTag(kPosInitTagTime, 2, time, sizeof time);
  char date[8] = {};
  // The remainder limits each number to two digits, which keeps the text within the eight bytes.
  // Month 3, day 7 gives "03/07".
  std::snprintf(date, sizeof date, kPosInitDateFormat, fmc.clock.month % 100, fmc.clock.day % 100);
  cdu.SetTag(kPosInitTagDate, 2, date, sizeof date);

  uint8_t data[kPositionBytes];
  if (!AnyRequest(fmc)) {
    // With a unit in use the line keeps what it showed.
    if (fmc.in.iruAlignState[0] == kIruModeOff && fmc.in.iruAlignState[1] == kIruModeOff)
      cdu.SetTag(kPosInitTagPosition, fmc.options.PosInitLineOption() ? 3 : 0, nullptr, 0);
  } else if (!positionEntered || enteredPosition[0] == kNoPosition) {
    // A unit is asking and there is nothing to show yet. Once a position is entered it stays on
    // this line while the request lasts, even after the offer to the units has ended.
    cdu.SetTag(kPosInitTagPosition, 1, nullptr, 0);
  } else {
    PositionData(enteredPosition[0], enteredPosition[1], data);
    cdu.SetTag(kPosInitTagPosition, 2, data, sizeof data);
  }

  if (AnyTakesHeading(fmc)) {
    cdu.SetTag(kPosInitTagHeadingLabel, 2, nullptr, 0);
    if (fmc.output.irsHeading == kNoPosition) {
      cdu.SetTag(kPosInitTagHeading, 1, nullptr, 0);
    } else {
      uint8_t heading[6] = {};
      const int32_t value = static_cast<int16_t>(fmc.output.irsHeading);
      std::memcpy(heading, &value, sizeof value);
      cdu.SetTag(kPosInitTagHeading, 2, heading, sizeof heading);
    }
  } else {
    cdu.SetTag(kPosInitTagHeadingLabel, 0, nullptr, 0);
    cdu.SetTag(kPosInitTagHeading, 0, nullptr, 0);
  }

  PositionData(lastPosition[0], lastPosition[1], data);
  cdu.SetTag(kPosInitTagLastPosition, lastPosition[0] == kNoPosition ? 0 : 2, data, sizeof data);

  if (!fmc.in.onGround) {
    // The reference airport and gate apply on the ground only. They are forgotten, not just
    // hidden, so after landing both lines start empty.
    referenceAirport = {};
    gate = {};
    DrawAirport(c, 0);
    DrawGate(c, 0);
  } else {
    DrawAirport(c, 1);
    DrawGate(c, 1);
  }
}

// --- the units' watch, every frame ---

void CPAGE03::WatchUnits(const PageContext& c) {
  CSFMFMC& fmc = c.fmc;
  FmcOutputBlock& out = fmc.output;
  const bool request[2] = {fmc.in.iruAlignRequest[0] != 0, fmc.in.iruAlignRequest[1] != 0};
  // Once neither unit takes a position, the entry and the record of who saw it are dropped, so a
  // later alignment starts with a fresh request. The set flag goes down here only when no request
  // is left either.
  if (!AnyTakesPosition(fmc)) {
    out.irsLatitude = out.irsLongitude = kFplNone999;
    positionEntered = positionAnswered = offeredUnits = 0;
    if (!request[0] && !request[1]) out.irsPositionSet = 0;
  }
  if (!fmc.in.onGround) {
    out.irsLatitude = out.irsLongitude = kFplNone999;
    positionEntered = positionAnswered = offeredUnits = 0;
    out.irsPositionSet = 0;
    referenceAirport = {};
    gate = {};
  }
  // A unit that starts to take a position while the entry is offered sees
  // it too.
  if (out.irsPositionSet > 0) offeredUnits |= UnitsTakingPosition(fmc);
  // Judged per unit, so a second unit that starts to ask while the first is still asking also
  // counts: requests {1, 1} after {1, 0} are a rise.
  const bool rising = (request[0] && !prevIruRequest[0]) || (request[1] && !prevIruRequest[1]);
  // A unit that refused the entry asks on, and the same position offered
  // to it again would pass its check of a repeated entry: the answer is
  // handed over again only while no unit that has seen it asks, which
  // leaves the other unit's first request.
  const uint8_t asking = static_cast<uint8_t>((request[0] ? 1 : 0) | (request[1] ? 2 : 0));
  // Example: unit 1 asked and got the entry, so offeredUnits is 1. If unit 2 alone asks later,
  // asking is 2, 2 & 1 is 0 and the entry is offered again. If unit 1 asks again, 1 & 1 is not 0
  // and the crew gets a message instead.
  if (rising && positionEntered && positionAnswered && enteredPosition[0] != kFplNone999 &&
      (asking & offeredUnits) == 0) {
    OfferPosition(c, enteredPosition[0], enteredPosition[1]);
  } else if (rising) {
    out.irsPositionSet = 0;
    messageRequest = 1;
  } else if (!request[0] && !request[1]) {
    // Once nobody asks, a request not yet passed to the CDUs is dropped.
    messageRequest = 0;
  } else if (fmc.options.PositionReminderOption()) {
    // The first waiting frame sets the timer to 0 and later ones add the frame time. Past 60 s it
    // returns to -1 and raises the message, and the next waiting frame starts a new interval.
    messageRepeatTimer = messageRepeatTimer < 0.0f ? 0.0f : messageRepeatTimer + fmc.frameTime;
    if (messageRepeatTimer > kPosInitReminderInterval) {
      messageRepeatTimer = -1.0f;
      messageRequest = 1;
    }
  }
  // Stored only after the comparison above; earlier, no rise would ever be seen.
  prevIruRequest[0] = request[0];
  prevIruRequest[1] = request[1];

  const int cdus = CduCount(fmc);
  if (messageDelay == 0) {
    if (messageRequest) {
      // Every fitted CDU gets the message; one that shows the menu gets it
      // when it has left the menu, whichever CDU was served last.
      messageRequest = 0;
      for (int i = 0; i < cdus; ++i) messagePending[i] = 1;
    }
    bool pending = false;
    for (int i = 0; i < cdus; ++i) {
      SMcdu& cdu = fmc.Engine(i);
      if (messagePending[i] && cdu.currentPage != kMenuPage) {
        messagePending[i] = 0;
        // The text is chosen when the message is posted, not when it was requested: a position
        // entered while a CDU sat on the menu turns the request to enter into one to verify.
        cdu.PostFmcMessage(positionEntered ? kPosInitMsgVerifyPosition : kPosInitMsgEnterPosition);
      }
      pending = pending || messagePending[i];
    }
    // Messages are withdrawn only when no CDU still waits for its own and neither unit takes a
    // position any more.
    if (!pending && !AnyTakesPosition(fmc)) WithdrawMessages(c);
  } else {
    --messageDelay;
  }

  // Zero is idle, so the step to zero happens once per offer: a timer of 30 withdraws the output
  // on the 30th pass. enteredPosition is kept, which lets the page go on showing it and offer it
  // again.
  if (positionPublishTimer > 0 && --positionPublishTimer == 0) {
    out.irsLatitude = out.irsLongitude = kFplNone999;
    out.irsPositionSet = 0;
  }
  if (headingPublishTimer > 0 && --headingPublishTimer == 0) {
    out.irsHeading = kFplNone999;
    std::memset(out.irsHeadingSet, 0, sizeof out.irsHeadingSet);
  }
  // On the ground the last position holds still, so it remains where the flight ended or what the
  // crew entered, until a flight or a reposition moves it.
  if ((!fmc.in.onGround && out.fmcLat != kNoPosition) || fmc.in.iosReposition) {
    lastPosition[0] = out.fmcLat;
    lastPosition[1] = out.fmcLon;
  }
}

int CPAGE03::Snap() {
  // The calls follow the record's layout, not the order of the fields in the class; the numbers
  // are the record's own members. Swapping two lines or changing a type would misplace the values
  // that follow.
  PAGE_SNAP(messageRequest, SNAP_BYTES);                                // #9
  PAGE_SNAP(offeredUnits, SNAP_FLAGS);                                  // #10
  PAGE_SNAP(positionEntered, SNAP_FLAGS);                               // #15
  PAGE_SNAP(prevIruRequest, SNAP_FLAGS);                                // #11
  PAGE_SNAP(messageRepeatTimer, SNAP_FLOAT);                            // #18
  PAGE_SNAP(enteredPosition, SNAP_FLOAT);                               // #16-17
  PAGE_SNAP(lastPosition, SNAP_FLOAT);                                  // #5-6
  PAGE_SNAP(initCount, SNAP_INT32);                                     // #2
  // Keeps the place of the record's member 8, for which the page has no field.
  PageSnapSpare(SNAP_INT32, 4);                                         // #8
  PAGE_SNAP(headingPublishTimer, SNAP_INT32);                           // #14
  PAGE_SNAP(entryCode, SNAP_INT16);                                     // #7
  PAGE_SNAP(positionPublishTimer, SNAP_INT32);                          // #13
  PAGE_SNAP(positionAnswered, SNAP_BYTES);                              // #12
  // The database references go through as links with their record kind, the same letters 'A' and
  // 'X' that SelectRecord checks.
  SNAPtransfer(static_cast<void*>(&referenceAirport), SNAP_LINK, 'A');  // #3
  SNAPtransfer(static_cast<void*>(&gate), SNAP_LINK, 'X');              // #4
  PAGE_SNAP(messageDelay, SNAP_INT32);                                  // #1
  return 1;
}
