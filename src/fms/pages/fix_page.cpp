// Page 18: the fix page.
#include "fms/pages/fix_page.h"
#include "fms/page_constants.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/cdu/cdu_markers.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/ident_lookup.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/magvar.h"
#include "ndb/store.h"
#include "snap/snap_transfer.h"

namespace {

// Handles the fix page's line keys and page events and redraws it. Entries are edited in the FMC's
// shared pageValues, and the CDU's page state picks which of the two is shown. An edit stores its
// values and, when accepted, raises the entry's changed flag. The next shown or idle event draws
// first, which fills in the computed half of a radial or distance line and the abeam point, and
// then publishes the flagged entries. An ambiguous ident goes by way of the select page, whose
// choice is picked up when this page is shown again.
constexpr float kNone999 = -999.0f;
constexpr float kNoDistance = -1.0f;

bool Known(float v) { return v != kNone999; }

// Distance has its own marker, -1, because distances are tested by sign (below 0 is none) while
// radials are compared with -999. Kind 0 makes Draw treat the line as empty.
void ClearLine(FmcFixPageEntry::Line& line) {
  line.radial = kNone999;
  line.distance = kNoDistance;
  line.kind = 0;
}

// Leaves the line records and the symbol code alone. An empty ident is what marks an entry as
// having no fix, so the other methods test ident[0] before using the position.
void ClearFix(FmcFixPageEntry& e) {
  e.ident[0] = '\0';
  e.latitude = e.longitude = kNone999;
  e.abeamRequested = 0;
}

// A course-distance record: whole degrees, NM, and the codes of both parts.
void SetCourseDistance(SMcdu* cdu, int tag, float radial, float distance, uint8_t radialCode,
                       uint8_t distanceCode) {
  // The record is packed by hand: whole radial in bytes 0-3, distance in 4-7, then one code byte
  // for each part. memcpy keeps this layout free of padding and alignment.
  uint8_t data[10] = {};
  // The cast drops the fraction, so a radial of 247.8 is sent as 247. A missing part is sent as
  // the CDU's own marker, not as -999 or -1.
  const int32_t whole = Known(radial) ? static_cast<int32_t>(radial) : kCduNoPart;
  const float d = distance >= 0 ? distance : kCduNoReal;
  std::memcpy(data, &whole, 4);
  std::memcpy(data + 4, &d, 4);
  // Code 0 shows a missing part as dashes.
  data[8] = Known(radial) ? radialCode : 0;
  data[9] = distance >= 0 ? distanceCode : 0;
  cdu->SetTag(tag, 2, data, sizeof data);
}

// Negative seconds mean no crossing time and blank the tag.
void SetTime(SMcdu* cdu, int tag, int seconds) {
  if (seconds < 0) {
    cdu->SetTag(tag, 0, nullptr, 0);
    return;
  }
  char text[16];
  // A crossing past midnight wraps to the time of day: 90000 s leaves 3600 and shows 0100Z.
  // Left-over seconds are dropped, not rounded.
  const int s = seconds % 86400;
  std::snprintf(text, sizeof text, kFixTimeFormat, s / 3600, (s % 3600) / 60);
  cdu->SetTag(tag, 2, text, static_cast<int>(std::strlen(text)) + 1);
}

// Negative means no distance to go. The value is cut to whole miles, so 12.9 shows as 12.
void SetToGo(SMcdu* cdu, int tag, float toGo) {
  if (toGo < 0) {
    cdu->SetTag(tag, 0, nullptr, 0);
    return;
  }
  const int32_t whole = static_cast<int32_t>(toGo);
  cdu->SetTag(tag, 2, &whole, 4);
}

void SetAltitude(SMcdu* cdu, int tag, int altitude) {
  if (altitude == kNoAltitude) {
    cdu->SetTag(tag, 0, nullptr, 0);
    return;
  }
  const int32_t a = altitude;
  cdu->SetTag(tag, 2, &a, 4);
}

// Chooses the format without a decimal when the tenth would print as 0: 12.04 gives 12, while
// 12.06 gives 12.1. The radial is cut to whole degrees and padded to three digits.
void PlaceText(char* out, size_t size, const char* ident, float radial, float distance) {
  const bool whole = std::fabs(distance - std::round(distance)) < 0.05f;
  std::snprintf(out, size, whole ? kFixPlaceFormatWhole : kFixPlaceFormat, ident, static_cast<int>(radial),
                distance);
}

}  // namespace

// The rows stand for line keys 1 to 5 in order: the fix, three radial/distance lines, the abeam
// point. The line handlers take key - 2 as their line index, so moving a row also means changing
// that arithmetic.
constexpr PageKeyTable<CPAGE18> CPAGE18::kLineKeys = {
    page_keys::kFix,
    {{.onEntry = &CPAGE18::EnterFix, .onDelete = &CPAGE18::Delete},
     {.onEntry = &CPAGE18::EnterLine, .onSelect = &CPAGE18::SelectLine, .onDelete = &CPAGE18::Delete},
     {.onEntry = &CPAGE18::EnterLine, .onSelect = &CPAGE18::SelectLine, .onDelete = &CPAGE18::Delete},
     {.onEntry = &CPAGE18::EnterLine, .onSelect = &CPAGE18::SelectLine, .onDelete = &CPAGE18::Delete},
     {.onSelect = &CPAGE18::SelectAbeam, .onDelete = &CPAGE18::Delete}}};
static_assert(FollowsPlan(CPAGE18::kLineKeys));

// Example: a course of 90 from the point to the fix, with a variation of 10 at the fix, gives 90 +
// 180 - 10 = 260. Draw adds the same variation back when it needs a course for a stored radial.
float CPAGE18::RadialFrom(float fixLat, float fixLon, float lat, float lon) {
  // The course from the point to the fix, turned round, in the fix's
  // magnetic reference.
  float course = 0;
  AVMgcCourses(lat, lon, fixLat, fixLon, &course, nullptr);
  return static_cast<float>(AVMnormCourse(course + 180.0 - NDBmagVar(fixLat, fixLon)));
}

// Both fix points are published at once, whichever entry was emptied. A caller that then stores a
// new fix must set the changed flag so that the new values are published too.
void CPAGE18::ClearEntry(CSFMFMC& fmc, int entry) {
  FmcFixPageEntry& e = fmc.pageValues.fixEntries[entry];
  for (int n = 0; n < kFixLines; ++n) ClearLine(e.lines[n]);
  ClearLine(e.lines[kFixAbeam]);
  fmc.PublishFixPoint(0);
  fmc.PublishFixPoint(1);
}

// Touches neither the lines nor the abeam request, so a caller wanting a fresh entry must clear it
// first, as UseFix does. A null record leaves the entry as it was.
void CPAGE18::AdoptFix(FmcFixPageEntry& e, const NdbRecord* record, char kind) {
  if (!record) return;
  TextCopy(e.ident, TextView(record->ident));
  e.latitude = record->latitude;
  e.longitude = record->longitude;
  switch (kind) {
    case 'D': {
      // The cast relies on the caller pairing kind 'D' with a VHF record; a wrong kind would read
      // classText from another record type.
      const auto* vhf = reinterpret_cast<const NdbVhf*>(record);
      // The second letter is read only if the first is not the terminator. As examples, VT gives
      // symbol 2 and VD gives 4, while the same second letters after another first letter give 1
      // and 3.
      const char first = vhf->classText[0], second = first ? vhf->classText[1] : '\0';
      const bool tacan = second == 'T' || second == 'M';
      if (first == 'V')
        e.symbol = tacan ? 2 : second == 'D' ? 4 : 0;
      else
        e.symbol = tacan ? 1 : second == 'D' ? 3 : 0;
      break;
    }
    case 'E':
      e.symbol = kFixSymbolWaypoint;
      break;
    case 'G':
      e.symbol = kFixSymbolRunway;
      break;
    default:
      break;  // other kinds keep the code they had
  }
}

// ClearEntry has already published the emptied entries, so the changed flags are dropped to avoid
// publishing them again on the next frame.
void CPAGE18::Reset(CSFMFMC& fmc) {
  for (int e = 0; e < kFixEntries; ++e) {
    ClearFix(fmc.pageValues.fixEntries[e]);
    fmc.pageValues.fixEntries[e].abeamRequested = 0;
    ClearEntry(fmc, e);
    changed[e] = 0;
  }
}

void CPAGE18::HandleEvent(CduPageEvent event, const PageContext& c) {
  CduPageState& s = c.state;
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      Reset(c.fmc);
      FixPageIndex(s) = 0;
      s.identResult[0] = {};
      break;
    case kPageShown: {
      // The return page shows that the choice was asked for by this page; a result requested by
      // another page is not taken as a fix.
      if (!s.identResult[0].IsNull() && s.identReturnPage == kFixPage) {
        // The choice of page 19 keeps the lines of the fix it replaces.
        const int entry = FixPageIndex(s) ? 1 : 0;
        AdoptFix(c.fmc.pageValues.fixEntries[entry], c.fmc.planManager.Record(s.identResult[0]),
                 static_cast<char>(s.identResultKind[0]));
        changed[entry] = 1;
      }
      // The result is used once. Left in place, it would be adopted again at the next showing and
      // overwrite a later edit.
      s.identResult[0] = {};
      s.identReturnPage = 0;
      [[fallthrough]];
    }
    case kPageIdle: {
      // Draw has to run before the publishing loop, since it writes the computed distances,
      // radials and abeam point into the entry shown.
      Draw(c);
      bool published = false;
      // Both entries are checked, not just the one on this CDU, so a flag raised for the other
      // entry is served too. Draw's own recomputation raises no flag.
      for (int e = 0; e < kFixEntries; ++e) {
        if (!changed[e]) continue;
        changed[e] = 0;
        c.fmc.PublishFixPoint(e);
        published = true;
      }
      // Non-zero only after a pass that published something; the next pass without changes sets it
      // back to 0.
      c.fmc.pageValues.fixPointsChanged = published ? c.fmc.routeState.fixPointsPublished : 0;
      break;
    }
    case kPageFunctionKey:
      if (c.cdu.block.functionNumber == kFunctionNextPage ||
          c.cdu.block.functionNumber == kFunctionPrevPage) {
        // With two entries, next and previous page both come down to switching to the other one.
        FixPageIndex(s) = FixPageIndex(s) ? 0 : 1;
        s.identResult[0] = {};
        c.cdu.ShowPage(kFixPage);
      }
      break;
    case kPageLeft:
      s.identResult[0] = {};
      // A detour to the select page keeps the entry index, so the chosen fix lands in the entry it
      // was typed for. Leaving for another page starts again at the first entry.
      if (s.currentPageId != kSelectPage) FixPageIndex(s) = 0;
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// The full replacement path: the old fix, its lines and its abeam request go before the new record
// is adopted. A choice from the select page calls AdoptFix directly instead and so keeps the
// lines.
void CPAGE18::UseFix(const PageContext& c, const NdbRecord* record, char kind) {
  const int entry = FixPageIndex(c.state) ? 1 : 0;
  FmcFixPageEntry& e = c.fmc.pageValues.fixEntries[entry];
  ClearFix(e);
  ClearEntry(c.fmc, entry);
  AdoptFix(e, record, kind);
  changed[entry] = 1;
  c.cdu.ClearScratchpad();
}

void CPAGE18::EnterFix(const PageContext& c, int) {
  CduPageState& s = c.state;
  const char* text = c.cdu.block.entryText;
  CPAGE19* lookup = IdentLookup(c.fmc);
  char kind = 0;
  const NdbRecord* record = nullptr;
  // Without a lookup page the result is the no-request code, which ends in the invalid entry
  // message like other unusable text.
  const int result = lookup ? lookup->FindIdentCandidates(c, text, kIdentAnyKind, nullptr, 0, &kind, &record)
                            : kIdentNoRequest;
  switch (result) {
    case kIdentUnique:
      s.identResult[0] = {};
      UseFix(c, record, kind);
      return;
    case kIdentSeveral:
      // Must be set before the select page is shown, because the shown event compares it when
      // control comes back here.
      s.identReturnPage = kFixPage;
      c.cdu.ClearScratchpad();
      c.cdu.ShowPage(kSelectPage);
      return;
    case kIdentNotFound:
      break;
    default:
      c.cdu.PostFmcMessage(kFixMsgInvalidEntry);
      return;
  }
  // At program level 120 a runway of the destination of the CDU's route.
  const int route = s.routeIndex == 2 ? 2 : 1;
  // Plan 0 is the active plan, so the destination is taken from plan 1 or 2, the CDU's own route.
  // The airport may be null, in which case the runway search is skipped.
  const NdbAirport* airport = NdbDatabase.Get(c.fmc.planSet.plans[route].destination);
  if (c.fmc.pageManager.optionFlags[1] && airport) {
    char ident[9] = {}, region[4] = {}, name[16] = {};
    TextCopy(ident, TextView(airport->ident));
    TextCopy(region, sizeof region, std::string_view(airport->region, strnlen(airport->region, 3)));
    TextCopy(name, std::string_view(text));
    if (const NdbRunway* runway = NDBfindRunway(name, ident, region)) {
      // AdoptFix will read the ident and position through the general record type, so this depends
      // on a runway record starting with the same layout. Kind 'G' selects the runway symbol.
      UseFix(c, reinterpret_cast<const NdbRecord*>(runway), 'G');
      return;
    }
  }
  c.cdu.PostFmcMessage(kFixMsgNotInDatabase);
}

void CPAGE18::EnterLine(const PageContext& c, int key) {
  const int entry = FixPageIndex(c.state) ? 1 : 0;
  FmcFixPageEntry::Line& line = c.fmc.pageValues.fixEntries[entry].lines[key - 2];
  int32_t radial = kCduNoPart;
  float distance = kCduNoReal;
  // For these keys entryText holds binary data, not characters: a whole radial in the first 4
  // bytes and a distance in the next 4, each with its own marker when absent.
  std::memcpy(&radial, c.cdu.block.entryText, 4);
  std::memcpy(&distance, c.cdu.block.entryText + 4, 4);
  const bool hasRadial = radial != kCduNoPart;
  const bool hasDistance = distance != kCduNoReal;
  // Either part may be missing, but not both. A distance must be above 0, and from 100 NM it must
  // be whole: 99.5 passes, 100.5 is refused.
  if ((!hasRadial && !hasDistance) || (hasRadial && (radial < 0 || radial > 360)) ||
      (hasDistance &&
       (distance <= 0 || (distance >= kFixWholeDistance && distance != std::floor(distance))))) {
    c.cdu.PostFmcMessage(kFixMsgInvalidEntry);
    return;
  }
  // 360 is stored as 0, so one direction has a single stored value.
  line.radial = hasRadial ? static_cast<float>(radial == 360 ? 0 : radial) : kNone999;
  line.distance = hasDistance ? distance : kNoDistance;
  // The kind records which part the pilot gave: 1 the radial, 2 the distance, 3 both. It is needed
  // because Draw later writes the computed part into the same fields, after which the values alone
  // no longer tell.
  line.kind = hasRadial && hasDistance ? 3 : hasRadial ? 1 : 2;
  changed[entry] = 1;
  c.cdu.ClearScratchpad();
}

void CPAGE18::SelectLine(const PageContext& c, int key) {
  const FmcFixPageEntry& e = c.fmc.pageValues.fixEntries[FixPageIndex(c.state) ? 1 : 0];
  const FmcFixPageEntry::Line& line = e.lines[key - 2];
  // Both parts are needed for a place/bearing/distance. A line entered with one part can be copied
  // only once Draw has found a crossing and filled in the other.
  if (!e.ident[0] || !Known(line.radial) || line.distance < 0) return;
  char ident[9] = {}, text[32];
  TextCopy(ident, TextView(e.ident));
  PlaceText(text, sizeof text, ident, line.radial, line.distance);
  c.cdu.SetScratchpad(text);
}

void CPAGE18::SelectAbeam(const PageContext& c, int) {
  const int entry = FixPageIndex(c.state) ? 1 : 0;
  FmcFixPageEntry& e = c.fmc.pageValues.fixEntries[entry];
  if (!e.ident[0]) return;
  const FlightPlan* active = &c.fmc.planSet.plans[0];
  if (!e.abeamRequested) {
    // The null outputs make this a test of whether the active route has an abeam point at all;
    // Draw computes the point itself once the request is set.
    if (!c.fmc.planManager.AbeamPoint(active, e.latitude, e.longitude, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, 0, 0)) {
      c.cdu.PostFmcMessage(kFixMsgInvalidEntry);
      return;
    }
    e.abeamRequested = 1;
    changed[entry] = 1;
    return;
  }
  const FmcFixPageEntry::Line& abeam = e.lines[kFixAbeam];
  // A later press copies the point. Draw clears the abeam line while no point is found, and then
  // there is nothing to copy.
  if (!Known(abeam.radial) || abeam.distance < 0) return;
  char ident[9] = {}, text[32];
  TextCopy(ident, TextView(e.ident));
  PlaceText(text, sizeof text, ident, abeam.radial, abeam.distance);
  c.cdu.SetScratchpad(text);
}

void CPAGE18::Delete(const PageContext& c, int key) {
  c.cdu.ClearMessage10();
  const int entry = FixPageIndex(c.state) ? 1 : 0;
  FmcFixPageEntry& e = c.fmc.pageValues.fixEntries[entry];
  if (!e.ident[0]) {
    c.cdu.PostFmcMessage(kFixMsgInvalidDelete);
    return;
  }
  // Key 1 removes the fix with its lines and abeam request, key 5 only the abeam request and its
  // line, and the remaining keys one radial/distance line.
  if (key == 1) {
    ClearFix(e);
    ClearEntry(c.fmc, entry);
  } else if (key == 5) {
    if (!e.abeamRequested) {
      c.cdu.PostFmcMessage(kFixMsgInvalidDelete);
      return;
    }
    e.abeamRequested = 0;
    ClearLine(e.lines[kFixAbeam]);
  } else {
    FmcFixPageEntry::Line& line = e.lines[key - 2];
    // Only a line with neither part counts as empty. A radial with no crossing still has its
    // radial, so it can be deleted.
    if (!Known(line.radial) && line.distance < 0) {
      c.cdu.PostFmcMessage(kFixMsgInvalidDelete);
      return;
    }
    ClearLine(line);
  }
  changed[entry] = 1;
}

void CPAGE18::Draw(const PageContext& c) {
  CSFMFMC& f = c.fmc;
  SMcdu* cdu = &c.cdu;
  const int entry = FixPageIndex(c.state) ? 1 : 0;
  FmcFixPageEntry& e = f.pageValues.fixEntries[entry];
  cdu->SetTag(kFixTagTitle, entry ? 3 : 2, nullptr, 0);
  if (!e.ident[0]) {
    cdu->SetTag(kFixTagIdent, 1, nullptr, 0);
    cdu->SetTag(kFixTagFromFix, 0, nullptr, 0);
    for (int n = 0; n <= kFixAbeam; ++n)
      for (int tag : {kFixTagLine, kFixTagTime, kFixTagToGo, kFixTagAltitude})
        cdu->SetTag(tag + n, 0, nullptr, 0);
    return;
  }
  char ident[9] = {};
  TextCopy(ident, TextView(e.ident));
  cdu->SetTag(kFixTagIdent, 2, ident, static_cast<int>(std::strlen(ident)) + 1);
  const float lat = f.output.fmcLat, lon = f.output.fmcLon;
  // The aircraft position and the fix position must both be known, since -999 would otherwise
  // enter the great circle calculation as a coordinate.
  if (Known(lat) && Known(lon) && Known(e.latitude) && Known(e.longitude)) {
    const float distance = AVMgcDistance(lat, lon, e.latitude, e.longitude);
    SetCourseDistance(cdu, kFixTagFromFix, RadialFrom(e.latitude, e.longitude, lat, lon), distance, 1, 1);
  } else {
    cdu->SetTag(kFixTagFromFix, 0, nullptr, 0);
  }
  const FlightPlan* active = &f.planSet.plans[0];
  const int now = f.clock.secondsOfDay;
  const int altitude = static_cast<int>(f.latched.envAltitude);
  const CFPLMGR& mgr = f.planManager;
  const float magVar = NDBmagVar(e.latitude, e.longitude);
  // Each kind starts from "no crossing" values, which the setters turn into blank tags, so an
  // entry with both parts shows no time, distance to go or altitude.
  for (int n = 0; n < kFixLines; ++n) {
    FmcFixPageEntry::Line& line = e.lines[n];
    int time = -1, crossingAltitude = kNoAltitude;
    float toGo = -1;
    switch (line.kind) {
      case 1: {
        mgr.RadialCrossing(active, e.latitude, e.longitude, line.radial, &time, &toGo, &crossingAltitude, now,
                           altitude);
        // The distance from the fix to where the radial meets the route.
        float clat = 0, clon = 0;
        // RadialCrossing gives time, distance to go and altitude but no position, so the meeting
        // point is found separately. Stored radials are magnetic; adding the variation undoes the
        // subtraction in RadialFrom, for example 350 + 15 = 365, normalised to 5.
        const bool crosses =
            mgr.LegTrackCrossing2(active, e.latitude, e.longitude,
                                  static_cast<float>(AVMnormCourse(line.radial + magVar)), &clat, &clon);
        // Stored in the entry and not just drawn, so that SelectLine can copy it. The computed
        // part is sent with code 2, the pilot's own part with code 1.
        line.distance = crosses ? AVMgcDistance(e.latitude, e.longitude, clat, clon) : kNoDistance;
        SetCourseDistance(cdu, kFixTagLine + n, line.radial, line.distance, 1, 2);
        break;
      }
      case 2: {
        const float radial = mgr.CircleCrossing(active, e.latitude, e.longitude, line.distance, &time, &toGo,
                                                &crossingAltitude, now, altitude);
        // The computed radial is floored to whole degrees, 247.8 to 247, but only when known, so
        // the no-value marker stays exact for the later comparisons.
        line.radial = Known(radial) ? std::floor(radial) : kNone999;
        SetCourseDistance(cdu, kFixTagLine + n, line.radial, line.distance, Known(line.radial) ? 2 : 0, 1);
        break;
      }
      case 3:
        SetCourseDistance(cdu, kFixTagLine + n, line.radial, line.distance, 1, 1);
        break;
      default:
        cdu->SetTag(kFixTagLine + n, f.options.FixBlankLineOption() ? 5 : 1, nullptr, 0);
        break;
    }
    if (line.kind == 3) time = -1, toGo = -1, crossingAltitude = kNoAltitude;
    SetTime(cdu, kFixTagTime + n, time);
    SetToGo(cdu, kFixTagToGo + n, toGo);
    SetAltitude(cdu, kFixTagAltitude + n, crossingAltitude);
  }
  FmcFixPageEntry::Line& abeam = e.lines[kFixAbeam];
  if (!e.abeamRequested) {
    cdu->SetTag(kFixTagAbeam, 1, nullptr, 0);
    for (int tag : {kFixTagTime, kFixTagToGo, kFixTagAltitude}) cdu->SetTag(tag + kFixAbeam, 0, nullptr, 0);
    return;
  }
  float alat = 0, alon = 0, toGo = -1;
  int time = -1, crossingAltitude = kNoAltitude;
  // Recomputed on each draw while the request stands, so the point follows changes to the active
  // plan and position.
  if (mgr.AbeamPoint(active, e.latitude, e.longitude, &alat, &alon, &time, &toGo, &crossingAltitude, now,
                     altitude)) {
    abeam.radial = std::floor(RadialFrom(e.latitude, e.longitude, alat, alon));
    abeam.distance = AVMgcDistance(e.latitude, e.longitude, alat, alon);
    abeam.kind = 1;
    SetCourseDistance(cdu, kFixTagAbeam, abeam.radial, abeam.distance, 1, 1);
  } else {
    // The request itself stays set, so the point comes back by itself when the route has one
    // again. Clearing the line keeps SelectAbeam from copying an outdated place.
    ClearLine(abeam);
    cdu->SetTag(kFixTagAbeam, 1, nullptr, 0);
    toGo = -1, time = -1, crossingAltitude = kNoAltitude;
  }
  SetTime(cdu, kFixTagTime + kFixAbeam, time);
  SetToGo(cdu, kFixTagToGo + kFixAbeam, toGo);
  SetAltitude(cdu, kFixTagAltitude + kFixAbeam, crossingAltitude);
}

// The order and sizes of the transfers are the record's layout, so changing either changes what
// older snapshots mean. Without wired entries, spare ones take part so that the record keeps the
// same length.
int CPAGE18::Snap() {
  FmcFixPageEntry spare[kFixEntries];
  FmcFixPageEntry* e = entries ? entries : spare;
  for (int i = 0; i < kFixEntries; ++i) {
    SNAPtransfer(&e[i].abeamRequested, SNAP_BYTES, 1);
    for (FmcFixPageEntry::Line& line : e[i].lines) {
      SNAPtransfer(static_cast<void*>(&line.radial), SNAP_FLOAT, 4);
      SNAPtransfer(static_cast<void*>(&line.distance), SNAP_FLOAT, 4);
      SNAPtransfer(&line.kind, SNAP_BYTES, 1);
    }
    SNAPtransfer(e[i].ident, SNAP_BYTES, sizeof e[i].ident);
    SNAPtransfer(static_cast<void*>(&e[i].latitude), SNAP_FLOAT, 4);
    SNAPtransfer(static_cast<void*>(&e[i].longitude), SNAP_FLOAT, 4);
    SNAPtransfer(&e[i].symbol, SNAP_BYTES, 1);
    // The ident is transferred as raw bytes; the forced terminator keeps later text functions
    // inside the array whatever the record held.
    e[i].ident[sizeof e[i].ident - 1] = '\0';
  }
  // One flag in the record: a restored entry is published again.
  uint8_t any = changed[0] || changed[1] ? 1 : 0;
  SNAPtransfer(&any, SNAP_BYTES, 1);
  // One flag stands for both entries, so if either was waiting, both are marked and published at
  // the next idle event.
  changed[0] = changed[1] = any;
  return 1;
}
