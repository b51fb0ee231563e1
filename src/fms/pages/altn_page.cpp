// Page 37: the alternate airports list and the counting of distance, time and
// fuel that page 40 shares.
#include "fms/pages/altn_page.h"

#include <cmath>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/ident_lookup.h"
#include "lib/great_circle.h"
#include "ndb/store.h"
#include "snap/snap_transfer.h"

namespace {

// Keeps two lists of alternate airports, the pilot's own and the nearest ones, and draws the one
// listSelect names. Each idle event runs Refresh, which refills the nearest list while it is shown
// and has DrawLine draw every line. DrawLine gets distance, time and fuel from ComputeReference
// and keeps time and fuel in the record. Entries and deletions made on this page change the
// pilot's list only. Page 40 works on the same records through chosenLine and listSelect, so
// chosenLine is set before each switch to it.
constexpr int kIdentBytes = 10;  // identifier, its tenth byte 1

// Line-key code of left key k (1-5) of page 37: page x 100 + key - 1.
int LineOfCode(int code) {
  const int line = code - kAltnPage * 100;
  return line >= 0 && line < kAltnLines ? line : -1;
}

// Zeroes the whole record first, which clears the airport and the mode and state bytes, then sets
// the fields whose "none" is not 0. Origin 1 counts from the present position.
void EmptyEntry(Page37Entry* e) {
  *e = Page37Entry{};
  e->distance = -1;
  e->time = -1.0f;
  e->fuel = kFplNone99999;
  e->altitude = static_cast<int32_t>(kFplNone10000);
  e->wind.direction = e->wind.speed = static_cast<int32_t>(kFplNone999);
  e->origin = 1;
}

}  // namespace

constexpr PageKeyTable<CPAGE37> CPAGE37::kLineKeys = {
    page_keys::kAltn,
    {{.onEntry = &CPAGE37::Enter, .onDelete = &CPAGE37::Delete},
     {.onEntry = &CPAGE37::Enter, .onDelete = &CPAGE37::Delete},
     {.onEntry = &CPAGE37::Enter, .onDelete = &CPAGE37::Delete},
     {.onEntry = &CPAGE37::Enter, .onDelete = &CPAGE37::Delete},
     {.onEntry = &CPAGE37::Enter, .onDelete = &CPAGE37::Delete},
     {},
     {.onSelect = &CPAGE37::ShowDetail},
     {.onSelect = &CPAGE37::ShowDetail},
     {.onSelect = &CPAGE37::ShowDetail},
     {.onSelect = &CPAGE37::ShowDetail},
     {.onSelect = &CPAGE37::ShowDetail},
     {.onSelect = &CPAGE37::ToggleList}}};
static_assert(FollowsPlan(CPAGE37::kLineKeys));

void CPAGE37::ShowDetail(const PageContext& c, int key) {
  chosenLine = static_cast<uint8_t>(key - kLeftKeys - 1);
  c.cdu.ShowPage(kAltnDetailPage);
}

void CPAGE37::ToggleList(const PageContext&, int) { listSelect = listSelect ? 0 : 1; }

void CPAGE37::Reset() {
  for (Page37Entry& e : pilot) EmptyEntry(&e);
  for (Page37Entry& e : nearest) EmptyEntry(&e);
  listSelect = 0;
  chosenLine = 0;
}

void CPAGE37::HandleEvent(CduPageEvent event, const PageContext& c) {
  CduPageState* state = &c.state;
  SMcdu* cdu = &c.cdu;
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      Reset();
      break;
    case kPageShown:
      // The lookup slot is shared by the pages of this CDU, so a record chosen on another page is
      // dropped when this one appears.
      state->identResult[0] = {};
      state->identResultKind[0] = 0;
      break;
    case kPageIdle:
      Refresh(c);
      break;
    case kPageFunctionKey:
      if (cdu->block.functionNumber == kFunctionNextPage || cdu->block.functionNumber == kFunctionPrevPage) {
        // Next enters the detail pages at the first line and previous at the last, which makes the
        // list and its lines one ring.
        chosenLine = cdu->block.functionNumber == kFunctionNextPage ? 0 : kAltnLines - 1;
        cdu->ShowPage(kAltnDetailPage);
      }
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

void CPAGE37::Enter(const PageContext& c, int) {
  SMcdu* cdu = &c.cdu;
  const int line = LineOfCode(cdu->block.lineKeyCode);
  // The nearest list is refilled from the database at every refresh, so entries are taken for the
  // pilot's list only.
  if (line < 0 || listSelect != 0) {
    cdu->PostFmcMessage(kMsgInvalidEntry);
    return;
  }
  // One byte longer than the entry field and zero-filled, so that the text is terminated even when
  // the field is full.
  char ident[sizeof cdu->block.entryText + 1] = {};
  TextCopy(ident, cdu->block.entryText);
  // The lines hold database airports; a pilot-defined one, or an identifier
  // several airports share, is refused.
  int found = 0;
  const NdbAirport* airport = FindUniqueAirport(c, ident, &found);
  if (airport && !c.fmc.planManager.IsPilotWaypoint(airport)) {
    pilot[line].airport = NdbDatabase.arena.RefOf(airport);
    c.state.identResult[0] = {};
    cdu->ClearScratchpad();
  } else {
    cdu->PostFmcMessage(found == kIdentNotFound ? kMsgNotInDatabase : kMsgInvalidEntry);
  }
}

void CPAGE37::Delete(const PageContext& c, int) {
  SMcdu* cdu = &c.cdu;
  const int line = LineOfCode(cdu->block.lineKeyCode);
  const bool deleted = line >= 0 && listSelect == 0;
  // The whole record is emptied, so a distance, altitude or wind given on page 40 goes with the
  // airport.
  if (deleted) EmptyEntry(&pilot[line]);
  cdu->ClearMessage10();
  if (!deleted) cdu->PostFmcMessage(kMsgInvalidDelete);
}

void CPAGE37::Refresh(const PageContext& c) {
  SMcdu* cdu = &c.cdu;
  Page37Entry* lines = Shown();
  if (listSelect) {
    // The nearest airports fill the second list, nearest first.
    const NdbNearbySets& near = NdbDatabase.nearby;
    const uint32_t count = near.count[kNdbNearAirports];
    for (int i = 0; i < kAltnLines; ++i) {
      // With fewer than five airports nearby, the remaining lines get an empty reference, so that
      // no airport of an earlier refresh stays in them.
      const NdbAirport* a = static_cast<uint32_t>(i) < count ? near.airports.entry[i] : nullptr;
      nearest[i].airport = a ? NdbDatabase.arena.RefOf(a) : Ref32<NdbAirport>{};
    }
  }
  bool any = false;
  for (int i = 0; i < kAltnLines; ++i) {
    any = any || NdbDatabase.Get(lines[i].airport);
    DrawLine(c, i, &lines[i]);
  }
  // The title and the line style follow the list shown, whatever its lines hold.
  const uint8_t list = listSelect ? 3 : 2;
  cdu->SetTag(kAltnTagList, list, nullptr, 0);
  cdu->SetTag(kAltnTagLineStyle, list, nullptr, 0);
  cdu->SetTag(kAltnTagHeader, any ? 2 : 1, nullptr, 0);
}

void CPAGE37::DrawLine(const PageContext& c, int i, Page37Entry* entry) {
  SMcdu* cdu = &c.cdu;
  const NdbAirport* airport = NdbDatabase.Get(entry->airport);
  if (!airport) {
    // The five tags of a line are each a base number plus the line index, so the tag numbers of
    // one column must be consecutive.
    for (int tag : {kAltnTagIdent, kAltnTagReference, kAltnTagDistance, kAltnTagTime, kAltnTagFuel})
      cdu->SetTag(tag + i, 1, nullptr, 0);
    return;
  }
  uint8_t ident[kIdentBytes] = {};
  std::memcpy(ident, airport->ident, kIdentBytes - 1);
  // Ends the text after at most eight characters, whatever the copy brought into this byte.
  ident[kIdentBytes - 2] = 0;
  ident[kIdentBytes - 1] = 1;
  cdu->SetTag(kAltnTagIdent + i, 2, ident, kIdentBytes);

  const bool given = entry->distanceMode == 2;
  // Selector 3 takes the entered distance, 1 counts from the present position and 2 from the
  // route's end. The nearest list ignores the record's origin and uses 1 unless a distance was
  // entered.
  const int selector = given ? 3 : listSelect ? 1 : +entry->origin;
  cdu->SetTag(kAltnTagReference + i, static_cast<uint8_t>(selector + 1), nullptr, 0);
  const AltnReference r = ComputeReference(c.fmc, airport, selector, static_cast<float>(entry->distance));
  // The pilot's own distance stays; the nearest list keeps the counted one.
  if (listSelect && !given) entry->distance = r.distance < 0 ? -1 : static_cast<int32_t>(r.distance);
  entry->time = r.time;
  // ComputeReference reports missing fuel as 0, while the record marks it with kFplNone99999.
  entry->fuel = r.fuel > 0 ? r.fuel : kFplNone99999;

  cdu->SetTag(kAltnTagDistance + i, r.distance >= 0 ? 2 : 1, &r.distance, 4);
  uint8_t time[5] = {};
  std::memcpy(time, &r.time, 4);
  cdu->SetTag(kAltnTagTime + i, r.time >= 0 ? 2 : 1, time, 5);
  cdu->SetTag(kAltnTagFuel + i, r.fuel > 0 ? 2 : 1, &r.fuel, 4);
}

// The speed the time and fuel to an alternate are counted at: VNAV's target,
// else the MCP speed, else the airspeed flown once it is a flying speed.
static float AltnReferenceSpeed(const CSFMFMC& fmc) {
  // A source that is zero or less passes the choice on: with no VNAV target and 250 on the MCP,
  // 250 is used. The default at the end gives the prediction a speed even when all three fail.
  if (fmc.output.vnavTargetSpeed > 0.0f) return fmc.output.vnavTargetSpeed;
  if (fmc.in.mcpSpeed > 0) return static_cast<float>(fmc.in.mcpSpeed);
  if (fmc.in.calibratedAirspeed > kAltnLowestSpeed) return fmc.in.calibratedAirspeed;
  return kAltnDefaultSpeed;
}

// Fills the result in steps, so a return on the way leaves the later values at "none": -1 for
// distance and time, 0 for fuel. A distance can therefore come back without a time, and a time
// without fuel. It changes no record; the caller decides what to keep.
AltnReference CPAGE37::ComputeReference(const CSFMFMC& fmc, const NdbAirport* airport, int selector,
                                        float given) const {
  AltnReference r{-1.0f, -1.0f, 0.0f};
  if (!airport) return r;
  // Start time (s of day) and fuel on board (lb; below 0 none) where the distance counts from.
  float startTime = static_cast<float>(fmc.clockSeconds);
  float startFuel = fmc.in.fuelQuantity;
  switch (selector) {
    case 1:
      if (fmc.in.latitude == kAltnNoPosition || fmc.in.longitude == kAltnNoPosition) return r;
      r.distance = AVMgcDistance(fmc.in.latitude, fmc.in.longitude, airport->latitude, airport->longitude);
      break;
    case 2: {
      const CFPLMGR& mgr = fmc.planManager;
      const FlightPlanLeg* end = mgr.FindEndLeg(&fmc.planSet.plans[0]);
      // The fix is taken from the leg before the end leg. An empty plan, a leg without a fix or a
      // fix without a position returns with nothing counted.
      const FlightPlanLeg* last = end ? mgr.Prev(end) : nullptr;
      const NdbRecord* fix = last ? mgr.FixOf(last) : nullptr;
      if (!fix || fix->latitude == kFplNone999 || fix->latitude == kNdbMissingPosition) return r;
      r.distance = AVMgcDistance(fix->latitude, fix->longitude, airport->latitude, airport->longitude);
      // Counting from the route's end starts with the time and fuel predicted for that last leg,
      // not with the present ones.
      startTime = last->predValues[1];
      startFuel = last->predValue;
      break;
    }
    case 3:
      if (given < 0) return r;
      r.distance = given;
      break;
    default:
      return r;
  }
  float used = -1.0f;
  const float time =
      fmc.predictionReads->LevelFlight(AltnReferenceSpeed(fmc), fmc.latched.envAltitude,
                                       fmc.grossWeight * 1000.0f, r.distance, &used, fmc.in.envIsaDeviation);
  if (time < 0.0f || startTime < 0.0f) return r;
  // Wraps past midnight: a start at 86000 s and 1000 s of flight give 87000, which becomes 600 s
  // of the next day.
  r.time = std::fmod(startTime + time, kAltnSecondsPerDay);
  // Fuel is given only when some would remain. If the flight needs all of the starting fuel or
  // more, it stays 0 and is drawn as missing.
  if (startFuel > 0.0f && used >= 0.0f && used < startFuel) r.fuel = (startFuel - used) * kAltnFuelScale;
  return r;
}

int Page37Entry::Snap() {
  // The airport goes through as a link and the other fields as plain values. The calls pass an
  // address, a type and a size but no field name, so the order of the calls is what tells the
  // values apart.
  SNAPtransfer(static_cast<void*>(&airport), SNAP_LINK, '_');
  SNAPtransfer(static_cast<void*>(&altitude), SNAP_WORD32, 4);
  SNAPtransfer(static_cast<void*>(&altitudeState), SNAP_BYTES, 1);
  SNAPtransfer(static_cast<void*>(&wind.direction), SNAP_INT32, 4);
  SNAPtransfer(static_cast<void*>(&wind.marker1), SNAP_BYTES, 1);
  SNAPtransfer(static_cast<void*>(&wind.speed), SNAP_INT32, 4);
  SNAPtransfer(static_cast<void*>(&wind.marker2), SNAP_BYTES, 1);
  SNAPtransfer(static_cast<void*>(&distance), SNAP_INT32, 4);
  SNAPtransfer(static_cast<void*>(&distanceMode), SNAP_BYTES, 1);
  SNAPtransfer(static_cast<void*>(&time), SNAP_FLOAT, 4);
  SNAPtransfer(static_cast<void*>(&fuel), SNAP_FLOAT, 4);
  SNAPtransfer(static_cast<void*>(&origin), SNAP_BYTES, 1);
  SNAPtransfer(static_cast<void*>(&windState), SNAP_BYTES, 1);
  return 1;
}

int CPAGE37::Snap() {
  // Both lists are transferred whichever is shown, with the line and list choice between them. The
  // line number is not checked here; page 40 corrects it at its first use.
  for (Page37Entry& e : pilot) e.Snap();
  SNAPtransfer(&chosenLine, SNAP_BYTES, 1);
  SNAPtransfer(&listSelect, SNAP_BYTES, 1);
  for (Page37Entry& e : nearest) e.Snap();
  return 1;
}
