// Page 20: the drawing.
#include "fms/pages/nav_data_page.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/nav_data_fields.h"
#include "lib/physical_constants.h"
#include "ndb/magvar.h"
#include "ndb/store.h"

using namespace nav_data;

namespace {

// Draws page 20 from the page state shared with the rest of the page's code: a stored record, a
// definition being entered, or the empty page. Draw first drops a record that no longer exists,
// then DrawLabels sends a basic layout, and DrawRecord or DrawDefinition sends some of the same
// tags again with their own content. That order is essential, since the later call for a tag
// replaces the earlier one. Texts, positions and elevations go out through the small helpers
// below, which pack the bytes that SetTag receives.
void SetText(SMcdu* cdu, int tag, uint8_t variant, std::string_view text) {
  char data[24] = {};
  TextCopy(data, text);
  cdu->SetTag(tag, variant, data, static_cast<int>(std::strlen(data)) + 1);
}

// Sends the two coordinates as raw floats, latitude first, followed by a byte of 1: nine bytes in
// all. The latitude and longitude tags each receive the whole pair, so the callers pass both
// values for either tag.
void SetPosition(SMcdu* cdu, int tag, float latitude, float longitude) {
  uint8_t data[9];
  std::memcpy(data, &latitude, 4);
  std::memcpy(data + 4, &longitude, 4);
  data[8] = 1;
  cdu->SetTag(tag, 2, data, sizeof data);
}

// Packed like a position, with one float and the closing 1. It has no test for a missing value, so
// callers compare with their own "no elevation" constant first.
void SetElevation(SMcdu* cdu, int tag, float elevation) {
  uint8_t data[5];
  std::memcpy(data, &elevation, 4);
  data[4] = 1;
  cdu->SetTag(tag, 2, data, sizeof data);
}

// The sign becomes a letter and the number is printed without it: -3 gives W and 3, while 0 counts
// as E.
std::string VariationText(float variation) {
  if (!Known(variation)) return kNavNoVariation;
  char text[16];
  std::snprintf(text, sizeof text, kNavVariationFormat, variation >= 0 ? 'E' : 'W',
                variation >= 0 ? variation : -variation);
  return text;
}

std::string BearingDistanceText(float bearing, float distance) {
  char text[24];
  // An unknown value is printed as 0 first, which keeps the layout fixed, and is then overwritten
  // with dashes. This relies on the format beginning with three bearing digits and containing a
  // slash; without the slash strchr would return null. The cast drops the fraction, so a bearing
  // of 123.9 prints as 123.
  std::snprintf(text, sizeof text, kNavBearingDistanceFormat, Known(bearing) ? static_cast<int>(bearing) : 0,
                distance >= 0 ? distance : 0.0f);
  if (!Known(bearing)) text[0] = text[1] = text[2] = '-';
  if (distance < 0) TextCopy(std::strchr(text, '/') + 1, 4, "---");
  return text;
}

// A plain cast without a check, so it may be used only once the kind is known to be B or D.
const NdbVhf* AsVhf(const NdbRecord* r) { return reinterpret_cast<const NdbVhf*>(r); }

}  // namespace

void CPAGE20::Draw(const PageContext& c) {
  CduPageState& s = c.state;
  // A record deleted meanwhile (on the other CDU, or by a purge) is no
  // longer shown.
  if (!NavShown(s).IsNull() && !c.fmc.planManager.Record(NavShown(s))) {
    // Kind and runway must go together with the record, and before DrawLabels runs, because a kind
    // of 0 is part of what makes it treat the page as empty.
    NavShown(s) = {};
    NavKind(s) = 0;
    NavRunway(s) = {};
  }
  DrawLabels(c);
  if (NavDefining(s))
    DrawDefinition(c);
  else
    DrawRecord(c);
}

void CPAGE20::DrawLabels(const PageContext& c) {
  CduPageState& s = c.state;
  SMcdu* cdu = &c.cdu;
  const CSFMFMC& f = c.fmc;
  const bool second = NavMode(s) == kNavDataSecondMode;
  const bool linked = f.options.programLevel > kNavDataLinkLevel;
  // A pending runway name or an open definition counts as content even though no record is shown,
  // and keeps the second mode's purge prompt and date away.
  const bool empty = NavKind(s) == 0 && !NavDefining(s) && !NavPendingRunway(s)[0];
  cdu->SetTag(kNavTagTitle, second ? 4 : 2, nullptr, 0);
  for (int tag : {kNavTagIdentLabel, kNavTagAirportLabel, kNavTagNavaidLabel})
    cdu->SetTag(tag, 2, nullptr, 0);
  // These start at variant 0, and the drawing that follows brings back the ones its kind needs. A
  // kind that skips one, as an airport definition does with the bearing label, depends on this.
  for (int tag : {kNavTagClassLabel, kNavTagVarLabel, kNavTagElevationLabel, kNavTagRefLabel,
                  kNavTagBearingLabel, kNavTagLatitude})
    cdu->SetTag(tag, 0, nullptr, 0);
  cdu->SetTag(kNavTagPositionLabel, second ? 3 : 0, nullptr, 0);
  if (second && empty) {
    cdu->SetTag(kNavTagPurgeLabel, 4, nullptr, 0);
    cdu->SetTag(kNavTagRightPrompt, 5, nullptr, 0);
  } else {
    cdu->SetTag(kNavTagPurgeLabel, 0, nullptr, 0);
    cdu->SetTag(kNavTagRightPrompt, linked ? 2 : 1, nullptr, 0);
  }
  for (int tag : {kNavTagIdent, kNavTagNavaid, kNavTagAirport}) cdu->SetTag(tag, 1, nullptr, 0);
  cdu->SetTag(kNavTagClass, linked ? 2 : 0, nullptr, 0);
  // The longitude tag doubles as the place of this prompt. It remains only if neither the date
  // below nor a position is sent to the same tag afterwards.
  if (f.options.RouteFilesLinkOption())
    SetText(cdu, kNavTagLongitude, 5, kNavRouteFilesPrompt);
  else
    cdu->SetTag(kNavTagLongitude, 0, nullptr, 0);
  // The navaid slots exist only below the kModel50 program level and outside the second mode.
  const bool slots = f.options.programLevel < kModel50 && !second;
  cdu->SetTag(kNavTagSlotLabelDme, slots ? 4 : 1, nullptr, 0);
  cdu->SetTag(kNavTagSlotLabelVor, slots ? 4 : 1, nullptr, 0);
  for (int i = 0; i < kNavaidSlots; ++i) {
    // Three outcomes for each slot: variant 0 where slots do not apply, the ident where one is
    // held, and variant 4 for a free slot.
    const NdbRecord* r = slots ? Slot(f, i) : nullptr;
    if (!slots)
      cdu->SetTag(kNavSlotTags[i], 0, nullptr, 0);
    else if (r)
      SetText(cdu, kNavSlotTags[i], 5, TextView(r->ident));
    else
      cdu->SetTag(kNavSlotTags[i], 4, nullptr, 0);
  }
  // The second mode's date in place of the longitude while nothing is shown.
  if (second && empty) {
    // The month counts from 0 and indexes monthNames, so it is checked first; a month out of range
    // gives variant 4 and no text.
    if (date.month >= 0 && date.month < 12) {
      char text[24];
      const char* month = f.pageManager.monthNames[date.month];
      // Adding 100 before the second remainder keeps a negative year in range: 104 gives 4, and -1
      // gives 99.
      const int year = ((date.year % 100) + 100) % 100;
      // For day 5 of year 104 the first form is 05, the month name, 04; the other is the month
      // name, 05/04.
      if (f.options.DefinedDateFormat() == 0)
        std::snprintf(text, sizeof text, "%02d%s%02d", date.day, month, year);
      else
        std::snprintf(text, sizeof text, "%s%02d/%02d", month, date.day, year);
      SetText(cdu, kNavTagLongitude, 5, text);
    } else {
      cdu->SetTag(kNavTagLongitude, 4, nullptr, 0);
    }
  }
}

void CPAGE20::DrawRecord(const PageContext& c) {
  CduPageState& s = c.state;
  SMcdu* cdu = &c.cdu;
  const CSFMFMC& f = c.fmc;
  const char kind = static_cast<char>(NavKind(s));
  const bool pending = NavPendingRunway(s)[0] != '\0';
  const NdbRecord* record = f.planManager.Record(NavShown(s));
  // Only kind G looks up a runway. If the lookup gives null, the page falls back to the airport's
  // own position and elevation.
  const NdbRunway* runway = kind == 'G' ? NdbDatabase.Get(NavRunway(s)) : nullptr;
  const bool pilot = record && f.planManager.IsPilotWaypoint(record);
  // Nothing to draw, so the layout from DrawLabels stands, prompts included.
  if (kind == 0 && !pending) return;
  for (int tag : {kNavTagSlotLabelDme, kNavTagSlotLabelVor}) cdu->SetTag(tag, 1, nullptr, 0);
  auto set = [&](std::initializer_list<std::pair<int, int>> tags) {
    for (const auto& [tag, variant] : tags) cdu->SetTag(tag, static_cast<uint8_t>(variant), nullptr, 0);
  };
  // A runway name is waiting and no airport is shown to which it could belong. The name goes in
  // the ident field, and the return below comes before the record is used, which may be null here.
  if (pending && kind != 'A' && kind != 'G') {
    set({{kNavTagIdentLabel, 3},
         {kNavTagAirportLabel, 2},
         {kNavTagAirport, 3},
         {kNavTagNavaidLabel, 0},
         {kNavTagNavaid, 0},
         {kNavTagClass, 0},
         {kNavTagPositionLabel, 2},
         {kNavTagElevationLabel, 2},
         {kNavTagElevation, 0},
         {kNavTagBearingLabel, 0},
         {kNavTagBearing, 0}});
    for (int tag : {kNavTagVar, kNavTagRef}) cdu->SetTag(tag, 0, nullptr, 0);
    SetText(cdu, kNavTagIdent, 2, TextView(NavPendingRunway(s)));
    cdu->SetTag(kNavTagRightPrompt, 0, nullptr, 0);
    return;
  }
  // A kind without a record also leaves the basic layout; every line after this one may rely on
  // the record.
  if (!record) return;
  set({{kNavTagClass, 0}});
  for (int tag : kNavSlotTags) cdu->SetTag(tag, 0, nullptr, 0);
  if (kind == 'A' || kind == 'G') {
    set({{kNavTagAirportLabel, 2}, {kNavTagNavaidLabel, 0}, {kNavTagNavaid, 0}, {kNavTagIdentLabel, 3}});
    SetText(cdu, kNavTagAirport, 2, TextView(record->ident));
    if (runway)
      SetText(cdu, kNavTagIdent, 2, TextView(runway->name));
    else
      cdu->SetTag(kNavTagIdent, 1, nullptr, 0);
  } else if (kind == 'B' || kind == 'D') {
    set({{kNavTagAirport, 0},
         {kNavTagAirportLabel, 0},
         {kNavTagIdentLabel, 0},
         {kNavTagIdent, 0},
         {kNavTagNavaidLabel, 2}});
    SetText(cdu, kNavTagNavaid, 2, TextView(record->ident));
  } else {
    set({{kNavTagAirport, 0},
         {kNavTagAirportLabel, 0},
         {kNavTagIdentLabel, 2},
         {kNavTagNavaidLabel, 0},
         {kNavTagNavaid, 0}});
    SetText(cdu, kNavTagIdent, 2, TextView(record->ident));
  }
  cdu->SetTag(kNavTagPositionLabel, 2, nullptr, 0);
  // With a runway the position is that of the runway, not of the airport. The cast relies on a
  // runway keeping latitude and longitude where other records do.
  const NdbRecord* placed = runway ? reinterpret_cast<const NdbRecord*>(runway) : record;
  // Both must be known, since each of the two tags is given the pair.
  if (Known(placed->latitude) && Known(placed->longitude)) {
    SetPosition(cdu, kNavTagLatitude, placed->latitude, placed->longitude);
    SetPosition(cdu, kNavTagLongitude, placed->latitude, placed->longitude);
  } else {
    cdu->SetTag(kNavTagLatitude, 1, nullptr, 0);
    cdu->SetTag(kNavTagLongitude, 1, nullptr, 0);
  }
  // Frequency or variation (4L), elevation (4R), reference or variation (5L),
  // length or bearing/distance (5R).
  if (kind == 'B' || kind == 'D') {
    cdu->SetTag(kNavTagVarLabel, 3, nullptr, 0);
    const float frequency = AsVhf(record)->frequency;  // both kinds keep it at the same place
    // A pilot's own navaid gets no frequency here, nor does one stored as zero or less. The float
    // is sent as its bare four bytes, without the closing 1 of the helpers.
    if (frequency > 0 && !pilot)
      cdu->SetTag(kNavTagVar, 2, &frequency, 4);
    else
      cdu->SetTag(kNavTagVar, 1, nullptr, 0);
  } else if (IsWaypointKind(kind)) {
    cdu->SetTag(kNavTagVarLabel, 2, nullptr, 0);
    // A pilot waypoint's variation is worked out from its position; the cast to NdbWaypoint is
    // made only for the others, which store their own.
    const float variation = pilot ? NDBmagVar(record->latitude, record->longitude)
                                  : reinterpret_cast<const NdbWaypoint*>(record)->magVar;
    SetText(cdu, kNavTagVar, 3, VariationText(variation));
  }
  if (kind == 'D') {
    cdu->SetTag(kNavTagClassLabel, 2, nullptr, 0);
    // Class text is shown only for navaids from the database. It is read with a limit of five
    // characters, so it need not end in a zero.
    if (pilot)
      cdu->SetTag(kNavTagClass, 0, nullptr, 0);
    else
      SetText(cdu, kNavTagClass, 3,
              std::string_view(AsVhf(record)->classText, strnlen(AsVhf(record)->classText, 5)));
    cdu->SetTag(kNavTagRefLabel, 2, nullptr, 0);
    SetText(cdu, kNavTagRef, 2,
            VariationText(pilot ? NDBmagVar(record->latitude, record->longitude) : AsVhf(record)->magVar));
    const float elevation = AsVhf(record)->value1;
    cdu->SetTag(kNavTagElevationLabel, 2, nullptr, 0);
    // Elevation is shown only for a navaid the pilot defined; one from the database gets variant 1
    // whatever value1 holds.
    if (pilot && elevation != kNoRecordElevation)
      SetElevation(cdu, kNavTagElevation, elevation);
    else
      cdu->SetTag(kNavTagElevation, 1, nullptr, 0);
  } else if (kind == 'A' || kind == 'G') {
    const NdbAirport* airport = AsAirport(record);
    cdu->SetTag(kNavTagRefLabel, 2, nullptr, 0);
    SetText(cdu, kNavTagRef, 2, VariationText(airport->magVar));
    cdu->SetTag(kNavTagElevationLabel, 2, nullptr, 0);
    // The runway's elevation takes the place of the airport's as soon as a runway is shown.
    const float elevation = runway ? runway->elevation : airport->elevation;
    if (Known(elevation) && elevation != kNoRecordElevation)
      SetElevation(cdu, kNavTagElevation, elevation);
    else
      cdu->SetTag(kNavTagElevation, 1, nullptr, 0);
    if (runway) {
      char text[24];
      // The length is held in feet and printed a second time in metres: 10000 gives 3048.
      std::snprintf(text, sizeof text, kNavRunwayLengthFormat, runway->length,
                    runway->length * static_cast<float>(kMetresPerFoot));
      cdu->SetTag(kNavTagBearingLabel, 2, nullptr, 0);
      SetText(cdu, kNavTagBearing, 2, text);
    }
  } else if (IsWaypointKind(kind)) {
    // The record is read as a PilotWaypoint only when it is one, and its place-bearing part only
    // when it was defined that way. Otherwise k is null and both fields take variant 1.
    const auto* w = pilot ? reinterpret_cast<const PilotWaypoint*>(record) : nullptr;
    const PilotPlaceBearingPart* k = w && w->kind == kPilotPlaceBearing ? PlaceBearingPart(w) : nullptr;
    cdu->SetTag(kNavTagRefLabel, 3, nullptr, 0);
    cdu->SetTag(kNavTagBearingLabel, 3, nullptr, 0);
    // A reference and a distance of zero or more are required, so only the bearing can turn into
    // dashes here.
    if (k && k->refIdent[0] && k->distance >= 0) {
      SetText(cdu, kNavTagRef, 2, TextView(k->refIdent));
      SetText(cdu, kNavTagBearing, 2, BearingDistanceText(k->bearing, k->distance));
    } else {
      cdu->SetTag(kNavTagRef, 1, nullptr, 0);
      cdu->SetTag(kNavTagBearing, 1, nullptr, 0);
    }
  }
  // Removes the prompt set by DrawLabels, for every kind that has a record.
  cdu->SetTag(kNavTagRightPrompt, 0, nullptr, 0);
}

// Reads only the definition in the page state, never the database, so fields may still be missing
// and each is tested on its own. Any kind other than A or D is drawn as a waypoint.
void CPAGE20::DrawDefinition(const PageContext& c) {
  CduPageState& s = c.state;
  SMcdu* cdu = &c.cdu;
  const CduPageFix& d = NavDefinition(s);
  const char kind = static_cast<char>(NavKind(s));
  for (int tag : {kNavTagSlotLabelDme, kNavTagSlotLabelVor}) cdu->SetTag(tag, 1, nullptr, 0);
  for (int tag : kNavSlotTags) cdu->SetTag(tag, 0, nullptr, 0);
  cdu->SetTag(kNavTagClass, 0, nullptr, 0);
  if (kind == 'A') {
    cdu->SetTag(kNavTagIdentLabel, 0, nullptr, 0);
    cdu->SetTag(kNavTagIdent, 0, nullptr, 0);
    cdu->SetTag(kNavTagNavaidLabel, 0, nullptr, 0);
    cdu->SetTag(kNavTagNavaid, 0, nullptr, 0);
    SetText(cdu, kNavTagAirport, 2, TextView(d.name));
  } else if (kind == 'D') {
    for (int tag : {kNavTagIdentLabel, kNavTagIdent, kNavTagAirportLabel, kNavTagAirport})
      cdu->SetTag(tag, 0, nullptr, 0);
    SetText(cdu, kNavTagNavaid, 2, TextView(d.name));
  } else {
    for (int tag : {kNavTagNavaidLabel, kNavTagNavaid, kNavTagAirportLabel, kNavTagAirport})
      cdu->SetTag(tag, 0, nullptr, 0);
    SetText(cdu, kNavTagIdent, 2, TextView(d.name));
  }
  cdu->SetTag(kNavTagPositionLabel, 2, nullptr, 0);
  // Latitude and longitude are judged separately, unlike in DrawRecord, so one can show while the
  // other is still missing.
  if (Known(d.latitude))
    SetPosition(cdu, kNavTagLatitude, d.latitude, d.longitude);
  else
    cdu->SetTag(kNavTagLatitude, 1, nullptr, 0);
  if (Known(d.longitude))
    SetPosition(cdu, kNavTagLongitude, d.latitude, d.longitude);
  else
    cdu->SetTag(kNavTagLongitude, 1, nullptr, 0);
  // An airport has no reference or bearing, and its labels stay at the variant 0 that DrawLabels
  // sent.
  if (kind != 'A') {
    cdu->SetTag(kNavTagRefLabel, 3, nullptr, 0);
    cdu->SetTag(kNavTagBearingLabel, 3, nullptr, 0);
    if (d.referenceIdent[0])
      SetText(cdu, kNavTagRef, 2, TextView(d.referenceIdent));
    else
      cdu->SetTag(kNavTagRef, 1, nullptr, 0);
    // One of the two is enough: with a distance of 25 and no bearing, the helper prints dashes for
    // the bearing and keeps the 25.
    if (Known(d.bearing) || d.distance >= 0)
      SetText(cdu, kNavTagBearing, 2, BearingDistanceText(d.bearing, d.distance));
    else
      cdu->SetTag(kNavTagBearing, 1, nullptr, 0);
  }
  if (kind == 'A' || kind == 'D') {
    cdu->SetTag(kNavTagElevationLabel, 2, nullptr, 0);
    // A definition marks a missing elevation with kNoElevation, not with the kNoRecordElevation
    // used for stored records, and is converted to float only after that test.
    if (d.elevation != kNoElevation)
      SetElevation(cdu, kNavTagElevation, static_cast<float>(d.elevation));
    else
      cdu->SetTag(kNavTagElevation, 1, nullptr, 0);
  }
  cdu->SetTag(kNavTagRightPrompt, 0, nullptr, 0);
}
