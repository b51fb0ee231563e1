// The map lists input stage. Every list is compacted: a record that would not
// be drawn is overwritten by the next, so the count covers exactly the
// records a route drawing walks.
#include "deu/common/deu_map_lists.h"

#include <cmath>
#include <cstring>

#include "blocks/fms/fmc_output.h"
#include "deu/common/deu_markers.h"

namespace {

constexpr int kActiveImage = 0, kRoute1Image = 1, kRoute2Image = 2, kOffsetImage = 3;
// The FMC's route-image flag bytes: route mode, alternate display, hold display.
constexpr int kRouteModeFlag = 0, kAlternateFlag = 1, kHoldFlag = 2;
constexpr uint8_t kRouteModeImage2 = 3;

// This is a permutation, not an offset: codes 0 to 4 become 1 to 5, but 5 becomes 10, 6 becomes 9
// and 7 to 9 become 6 to 8. Code 10 and above gives 0.
int16_t KindCode(uint8_t code) {
  static constexpr int16_t kMap[10] = {1, 2, 3, 4, 5, 10, 9, 6, 7, 8};
  return code < 10 ? kMap[code] : 0;
}

int16_t FixType(uint8_t code) {
  switch (code) {
    case 0:
      return 1;
    case 1:
      return 2;
    case 2:
      return 3;
    case 3:
      return 4;
    case 5:
      return 5;
    case 6:
      return 6;
    case 7:
      return 7;
    default:
      return 0;
  }
}

int16_t TurnDirection(uint8_t letter) {
  switch (letter) {
    case 'E':
    case 'e':
      return 2;
    case 'L':
    case 'l':
      return -1;
    case 'R':
    case 'r':
      return 1;
    default:
      return 0;
  }
}

// The two markers must leave before the arithmetic, which would turn them into times. 5430 seconds
// gives 1 hour, so 100, plus 1830 / 60 = 30.5, in all 130.5: the part minute stays, and hours do
// not wrap at 24.
double FixTime(float seconds) {
  if (seconds == -1.0f) return -1.0;
  if (seconds == -2.0f) return -2.0;
  const double s = seconds;
  const double hours = std::floor(s / 3600.0);
  return hours * kDeuFixTimeHourFactor + std::fmod(s, 3600.0) / kDeuFixTimeMinuteDivisor;
}

// The destination is zeroed and its last byte is not written again, so the text stays terminated:
// an 8-byte field takes 7 characters at most. srcSize bounds the read, since a full source field
// may lack a terminator.
void CopyText(char* dst, size_t size, const char* src, size_t srcSize) {
  std::memset(dst, 0, size);
  size_t n = 0;
  while (n + 1 < size && n < srcSize && src[n] != '\0') {
    dst[n] = src[n];
    ++n;
  }
}

bool FreeOfMarkers(double lat, double lon) { return DEUvalidS(lat) && DEUvalidS(lon); }

// A position of an FMC list: set, and free of the markers.
bool ValidPosition(float lat, float lon) {
  if (lat == 0.0f && lon == 0.0f) return false;  // an entry the FMC never filled
  return FreeOfMarkers(lat, lon);
}

// The clamp makes a negative count read no records and stops a too large one at
// kFmcMapRouteEntries.
int ImageCount(const FmcOutputBlock* fmc, int image) {
  const int n = fmc->routeImageCounts[image];
  return n < 0 ? 0 : n > kFmcMapRouteEntries ? kFmcMapRouteEntries : n;
}

// Appends a converted record to a list; it is kept only when it counts.
void Append(NDMapLegList* list, const FmcMapRouteEntry* entry, uint8_t hold) {
  // The record is converted straight into the first free slot, and count moves only if the leg
  // counts, so the next call overwrites a rejected one. There is no check for room here: count
  // must be below kDeuMapLegSlots on entry.
  NDMapLeg& slot = list->legs[list->count];
  DEUconvertMapLeg(entry, hold, &slot);
  if (DEUmapLegCounts(slot)) ++list->count;
}

void FillEmpty(NDMapLegList* list) {
  // Starting at count also wipes a rejected leg left in that slot. Slots from kDeuMapLegsFilled on
  // are not filled and may hold legs of earlier frames, so readers must go by count.
  for (int i = list->count; i < kDeuMapLegsFilled; ++i) DEUconvertMapLeg(nullptr, 0, &list->legs[i]);
}

void EmptyPoint(DeuMapPoint* p) {
  std::memset(p, 0, sizeof *p);
  // Zero is a real latitude and longitude, so a cleared position must be marked as no data.
  p->lat = p->lon = kDeuNoData;
}

void EmptyPlace(DeuMapPlace* p) {
  std::memset(p, 0, sizeof *p);
  p->lat = p->lon = kDeuNoData;
  p->value = kDeuNoData;
  p->reference1 = p->reference2 = -2.0;
}

void Place(DeuMapPlace* p, float lat, float lon, const char* ident, size_t identSize, int16_t kind) {
  if (!ValidPosition(lat, lon)) {
    EmptyPlace(p);
    return;
  }
  // Emptying first leaves value, both references and secondText in their empty state for a filled
  // place too; only position, ident and kind are set below.
  EmptyPlace(p);
  p->lat = lat;
  p->lon = lon;
  CopyText(p->ident, sizeof p->ident, ident, identSize);
  p->kind = kind;
}

// The map's station symbol of a nearby station from the FMC's class code:
// 2 (VOR and TACAN) 8, 1 (TACAN) 9, every other station (VOR with DME, DME,
// VOR alone) 7, as a tuned station of the same class is drawn.
int16_t NearbyStationKind(uint8_t classCode) {
  switch (classCode) {
    case 2:
      return 8;
    case 1:
      return 9;
    default:
      return 7;
  }
}

void SetWord(CDWDOUBLE* w, double value) {
  w->value = value;
  w->ssm = DEUstatusS(value);
}

// The kind of a tuned navaid from its two station-class letters; -1 keeps the previous.
int16_t NavaidKind(char first, char second) {
  // The order of the tests matters: V with D must be caught before the general D test, which
  // returns -1. So VT gives 3, VD 1, TM 2, TD -1, VI 0, and a pair such as TT gives 1.
  if (first == 'V' && (second == 'T' || second == 'M')) return 3;
  if (first == 'V' && second == 'D') return 1;
  if (first == 'T' && second == 'M') return 2;
  if (second == 'D') return -1;
  if (second != 'I') return 1;
  return 0;
}

void TunedNavaid(const FmcStationRecord* station, const DeuTunedSource& source, DeuTunedNavaid* n) {
  // The null test comes first because the others read the station. A frequency of 0 or -1, or a
  // class text starting with I, makes the record unfilled even with a good position.
  const bool filled = station && ValidPosition(station->latitude, station->longitude) &&
                      station->frequency != 0.0f && station->frequency != -1.0f &&
                      station->classText[0] != 'I';
  if (!filled) {
    SetWord(&n->lat, kDeuNoData);
    SetWord(&n->lon, kDeuNoData);
    SetWord(&n->bearing, kDeuNoData);
    SetWord(&n->radial, -2.0);
    std::memset(n->ident, 0, sizeof n->ident);
    SetWord(&n->frequency, -1.0);
    n->kind = 0;
    n->kindStatus = SSM_NCD;
    SetWord(&n->course, kDeuNoData);
    return;
  }
  SetWord(&n->lat, station->latitude);
  SetWord(&n->lon, station->longitude);
  CopyText(n->ident, sizeof n->ident, station->ident, sizeof station->ident);
  SetWord(&n->frequency, station->frequency);
  SetWord(&n->bearing, source.bearing);
  SetWord(&n->radial, source.radial);
  SetWord(&n->course, source.course);
  const int16_t kind = NavaidKind(station->classText[0], station->classText[1]);
  // n must still hold the previous frame's kind here. If VD gave 1 and the letters now read TD,
  // kind stays 1 with SSM_NO; after an unfilled frame it stays 0 with SSM_NCD.
  if (kind >= 0) n->kind = kind;
  n->kindStatus = n->kind != 0 ? SSM_NO : SSM_NCD;
}

}  // namespace

void DEUconvertMapLeg(const FmcMapRouteEntry* e, uint8_t holdDisplay, NDMapLeg* leg) {
  std::memset(leg, 0, sizeof *leg);
  if (!e) {
    leg->position1Lat = leg->position1Lon = leg->position2Lat = leg->position2Lon = kDeuNoData;
    leg->legCourse = leg->exitCourse = kDeuNoData;
    leg->turnRadius = -2.0;
    leg->fixLat = leg->fixLon = kDeuNoData;
    leg->fixAltitude = leg->secondAltitude = kDeuAltNoData;
    leg->value = -2.0;
    leg->fixTime = -2.0;
    leg->holdDrawValue = -2.0;
    return;
  }
  leg->position1Lat = e->point1Lat;
  leg->position1Lon = e->point1Lon;
  leg->position2Lat = e->point2Lat;
  leg->position2Lon = e->point2Lon;
  leg->legCourse = e->course1;
  leg->exitCourse = e->course2;
  leg->turnRadius = e->turnRadius;
  leg->turnDirection = TurnDirection(e->turnLetter);
  leg->legKind = KindCode(e->pathCode);
  leg->secondKind = KindCode(e->pathCode2);
  leg->flag = e->legFlags != 0;
  leg->fixType = FixType(e->fixSymbol);
  leg->fixLat = e->fixLat;
  leg->fixLon = e->fixLon;
  CopyText(leg->fixIdent, sizeof leg->fixIdent, e->fixIdent, sizeof e->fixIdent);
  leg->fixAltitude = e->altitude1;
  leg->secondAltitude = e->altitude2;
  leg->altitudeKind = e->altitudeType >= 1 && e->altitudeType <= 8 ? e->altitudeType : 0;
  leg->value = e->reserved59;
  leg->fixTime = FixTime(e->predictedTime);
  leg->holdDrawValue = holdDisplay ? 0.0 : -2.0;
}

// The second position is not tested, so a leg with only that one valid does not count.
bool DEUmapLegCounts(const NDMapLeg& leg) {
  return FreeOfMarkers(leg.position1Lat, leg.position1Lon) || FreeOfMarkers(leg.fixLat, leg.fixLon);
}

void DEUcopyMapLegLists(const FmcOutputBlock* fmc, DeuMapInputs* out) {
  NDMapLegList* lists = out->mapLegLists;
  for (int l = 0; l < kDeuMapLegLists; ++l) lists[l].count = 0;
  if (fmc) {
    const uint8_t hold = fmc->routeImageFlags[kHoldFlag];
    for (int i = 0; i < ImageCount(fmc, kActiveImage); ++i)
      Append(&lists[0], &fmc->routeImages[kActiveImage][i], hold);

    const int second = fmc->routeImageFlags[kRouteModeFlag] == kRouteModeImage2 ? kRoute1Image : kRoute2Image;
    const bool alternate = fmc->routeImageFlags[kAlternateFlag] != 0;
    // This tests the FMC's record count, not lists[0].count: an active image of five records that
    // were all rejected is still not empty, and list 1 then gets nothing.
    const bool activeEmpty = ImageCount(fmc, kActiveImage) == 0;
    for (int i = 0; i < ImageCount(fmc, second); ++i) {
      // The second route goes to list 3 when the alternate flag is set, else to list 1 if the
      // active image is empty, else nowhere, so lists 1 and 3 are never both filled in one frame.
      if (alternate)
        Append(&lists[3], &fmc->routeImages[second][i], hold);
      else if (activeEmpty)
        Append(&lists[1], &fmc->routeImages[second][i], hold);
    }
    for (int i = 0; i < ImageCount(fmc, kOffsetImage); ++i)
      Append(&lists[2], &fmc->routeImages[kOffsetImage][i], hold);
  }
  for (int l = 0; l < kDeuMapLegLists; ++l) FillEmpty(&lists[l]);
}

// Unlike the leg lists, the symbol lists are not compacted and have no count: FMC entry i keeps
// its place, and an unusable one leaves an empty slot there. Of the previous frame, only a tuned
// navaid's kind can carry over.
void DEUcopyMapDatabase(const FmcOutputBlock* fmc, const DeuTunedSource tuned[2], DeuMapInputs* out) {
  for (int i = 0; i < 50; ++i) {
    DeuMapPoint& p = out->nearbyStations[i];
    EmptyPoint(&p);
    if (!fmc) continue;
    const FmcNearbyNavaid& s = fmc->nearbyNavaids[i];
    if (!ValidPosition(s.latitude, s.longitude)) continue;
    p.lat = s.latitude;
    p.lon = s.longitude;
    CopyText(p.ident, sizeof p.ident, s.ident, sizeof s.ident);
    p.kind = NearbyStationKind(s.classCode);
  }
  for (int i = 0; i < 100; ++i) {
    DeuMapPoint& p = out->nearbyWaypoints[i];
    EmptyPoint(&p);
    if (!fmc) continue;
    const FmcNearbyWaypoint& s = fmc->nearbyWaypoints[i];
    if (!ValidPosition(s.latitude, s.longitude)) continue;
    p.lat = s.latitude;
    p.lon = s.longitude;
    CopyText(p.ident, sizeof p.ident, s.ident, sizeof s.ident);
    p.kind = 5;
  }
  for (int i = 0; i < 50; ++i) {
    if (!fmc) {
      EmptyPlace(&out->nearbyAirports[i]);
      EmptyPlace(&out->fmcAirports[i]);
      continue;
    }
    const FmcNearbyAirport& a = fmc->nearbyAirports[i];
    Place(&out->nearbyAirports[i], a.latitude, a.longitude, a.ident, sizeof a.ident, 6);
    const FmcNearbyAirport& f = fmc->airportList3696[i].airport;
    Place(&out->fmcAirports[i], f.latitude, f.longitude, f.ident, sizeof f.ident, 5);
  }
  for (int g = 0; g < 3; ++g) {
    for (int i = 0; i < 6; ++i) {
      // Slots 0 to 5 hold route 1, 6 to 11 route 2 and 12 to 17 the active runways; group 2,
      // runway 3 is slot 15.
      DeuMapPlace* p = &out->runways[g * 6 + i];
      if (!fmc) {
        EmptyPlace(p);
        continue;
      }
      // These pointers are formed through fmc, so they must stay after the null test.
      const FmcRunwayRecord* groups[3] = {fmc->route1Runways, fmc->route2Runways, fmc->activeRunways};
      const FmcRunwayRecord& r = groups[g][i];
      Place(p, r.latitude, r.longitude, r.runwayName, sizeof r.runwayName, 2);
    }
  }
  for (int n = 0; n < 2; ++n) TunedNavaid(fmc ? &fmc->tunedNav[n] : nullptr, tuned[n], &out->tunedNavaids[n]);
}
