// The heading/map dial's map layers: the entry that draws them in order,
// the map's projection, and the layers it shares with the navigation
// display (routes, course lines, fixes, sensor positions and station lines)
// through that projection, with the point markers and the route data.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "deu/common/deu_map_lists.h"
#include "deu/draw/text_engine.h"
#include "deu/formats/map_dial/map_dial_format.h"
#include "deu/formats/map_dial/map_dial_map_texts.h"
#include "deu/formats/map_dial/map_dial_texts.h"
#include "deu/map/map_labels.h"
#include "deu/map/map_navaid_lines.h"
#include "deu/map/map_route.h"
#include "deu/map/map_symbols.h"
#include "gfx/qsd.h"

namespace {

// A point is usable when both of its coordinates are valid; one good coordinate cannot place
// anything.
bool Placed(DW_SSM a, DW_SSM b) { return a == SSM_NO && b == SSM_NO; }

// The shared layers' texts through the format's own text routine, at the
// map space's one text size; a right or bottom alignment moves the text's
// corner along its own direction.
class DialLabels : public MapLabels {
 public:
  // Holds a reference, so the adapter must not outlive the format. The draw methods create it on
  // the stack for one call.
  explicit DialLabels(CDEUFMT_MAPDIAL& format) : m_format(format) {}
  // The unnamed size argument is ignored. Null and empty texts return before the pen is changed.
  void DrawLabel(double x, double y, int, double angle, int pens, int flags, const char* text) override {
    if (!text || !*text) return;
    QSD_POINT shift{0.0, 0.0};
    // The width is the character count times one fixed width, so a five-character label shifts by
    // five widths.
    if (flags & kDeuTextRight) shift.x = static_cast<double>(std::strlen(text)) * kMapDialMapCharWidth;
    if (flags & kDeuTextBottom) shift.y = kMapDialMapCharHeight;
    // The shift is worked out for level text and then turned with it; unturned, a slanted label
    // would miss its anchor.
    if (angle != 0.0) QSDrotatePoint(&shift, angle);
    QSDpenColor(pens);
    m_format.DrawText(x - shift.x, y - shift.y, kMapDialMapTextSize, angle, text);
  }

 private:
  CDEUFMT_MAPDIAL& m_format;
};

// The shared layers' gaps, label distances and the two sensor symbols, in map units.
const MapSymbols& DialSymbols() {
  // Built once, on the first call, and then shared by later ones, so the shapes are not put
  // together again each frame.
  static const MapSymbols symbols = [] {
    MapSymbols s;
    s.radialGap = kMapDialLineGap;
    s.radialLabelDistance = kMapDialLineGap;
    s.bearingLinePen = kMapPenWhite;
    s.positionStarShape.Pen(15)
        .Line({{0, 0}, {0, -10}})
        .Line({{0, 0}, {10, -3}})
        .Line({{0, 0}, {6, 8}})
        .Line({{0, 0}, {-10, -3}})
        .Line({{0, 0}, {-6, 8}});
    s.positionRingShape.Pen(15)
        .Ellipse({0, 0}, {6, 6})
        .Line({{6, 0}, {9, 0}})
        .Line({{-6, 0}, {-9, 0}})
        .Line({{-12, -6}, {-9, 0}, {-12, 6}})
        .Line({{12, -6}, {9, 0}, {12, 6}});
    return s;
  }();
  return symbols;
}

// The route styles of the map dial: the second route shown beside the
// active one is dashed as the route not yet active is.
constexpr QSD_LINESTYLE kDialRouteLine1[] = {25, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                             1,  1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Style 0 alone is the dial's own: a 25-step pattern of 15 on and 10 off, repeated in the lengths
// 15.0 and 10.0. The other three are taken over from the shared table.
constexpr MapRouteStyle kDialRouteStyles[4] = {
    {15, kDialRouteLine1, {15.0, 0.0, 10.0}}, kMapRouteStyles[1], kMapRouteStyles[2], kMapRouteStyles[3]};

// Keeps a leg count from the inputs within the slots of the list, so a negative count gives no
// legs.
int LegCount(int32_t count) { return std::clamp(count, 0, kDeuMapLegSlots); }

bool Finite(double v) { return std::isfinite(v); }

// The bad number stays in place; the failed status is what keeps Placed from accepting it.
void SanitisePosition(NDPosition& p) {
  if (!Finite(p.lat)) p.latStatus = SSM_FW;
  if (!Finite(p.lon)) p.lonStatus = SSM_FW;
}

// Unlike a position, a word also has its value zeroed, so code that reads it without checking the
// status gets a finite number.
void SanitiseWord(CDWDOUBLE& w) {
  if (!Finite(w.value)) w.value = 0.0, w.ssm = SSM_FW;
}

}  // namespace

// Works in place and turns non-finite numbers into the no-data forms the map already knows, a
// failed status or a marker value. It must run before the layers draw, since most of them test the
// status and not the number. The route lists are not touched here.
void MapDialSanitiseMap(MapDialMapInputs* m) {
  for (NDFixRecord& f : m->fixes) {
    SanitiseWord(f.lat);
    SanitiseWord(f.lon);
    // Forces a terminator, because a full ident field would otherwise be read past its end as a
    // string.
    f.ident[sizeof f.ident - 1] = '\0';
    // Distances become -2.0 and radials -888.0, the same markers that the traffic and weather
    // layers treat as missing.
    for (double& d : f.distances)
      if (!Finite(d)) d = -2.0;
    for (double& r : f.radials)
      if (!Finite(r)) r = -888.0;
  }
  for (NDPosition& p : m->namedMarkers) SanitisePosition(p);
  // Marked and numbered points are separate records of equal length, so one index serves both.
  // Numbered points also carry a value with its own status.
  for (int i = 0; i < kMapDialMarkedPoints; ++i) {
    NDProfileMarks& k = m->markedPoints;
    if (!Finite(k.lat[i])) k.latStatus[i] = SSM_FW;
    if (!Finite(k.lon[i])) k.lonStatus[i] = SSM_FW;
    NDProfileLevels& n = m->numberedPoints;
    if (!Finite(n.lat[i])) n.latStatus[i] = SSM_FW;
    if (!Finite(n.lon[i])) n.lonStatus[i] = SSM_FW;
    if (!Finite(n.value[i])) n.valueStatus[i] = SSM_FW;
  }
  SanitiseWord(m->transitionAltitude);
  SanitisePosition(m->positionA);
  SanitisePosition(m->positionB);
}

// Built anew from the current inputs and layout on each call, so centre, radius, scale and
// rotation must be set for the frame before a layer asks for it.
MapProjection CDEUFMT_MAPDIAL::Projection() const {
  const MapDialBlock& in = inputs;
  MapProjection map;
  map.refLat = in.mapReferenceLatitude.value;
  map.refLon = in.mapReferenceLongitude.value;
  // The coordinates are copied whatever their status; this flag tells the user whether they mean
  // anything.
  map.referenceValid = in.mapReferenceLatitude.ssm == SSM_NO && in.mapReferenceLongitude.ssm == SSM_NO;
  map.centre = layout.mapCentre;
  map.radius = mapRadius;
  map.rangeNm = in.mapRange;
  map.unitsPerNm = mapScale;
  map.rotation = mapRotation;
  map.bearingRotation = displayUpAngle;
  const QSD_POINT c = layout.mapCentre;
  // A square about the centre with the map radius as half side: centre 175 and radius 100 would
  // span 75 to 275.
  map.visible = {c.x - mapRadius, c.y - mapRadius, c.x + mapRadius, c.y + mapRadius};
  map.extent = {mapSpaceWidth, mapSpaceHeight};
  // Symbols are kept to the map by the region the layers are drawn in.
  map.symbolMargin = mapSpaceWidth + mapSpaceHeight;
  return map;
}

// The order of the calls is the order of painting, so later layers lie over earlier ones.
void CDEUFMT_MAPDIAL::DrawMapSymbols() {
  const MapDialBlock& in = inputs;
  if (in.mapReferenceLatitude.ssm != SSM_NO || in.mapReferenceLongitude.ssm != SSM_NO) return;
  // The plan too, though drawn north up, shows no map without its heading
  // or track reference.
  if (!OrientationValid()) return;
  // In the off phase of the blink this whole group is left out, while routes, point markers and
  // stations stay steady.
  if (symbolBlinkOn) {
    // The four build steps come before the layers of this group are drawn.
    BuildFixSymbols();
    BuildNavaidSymbols();
    BuildRunwaySymbols();
    BuildAirportSymbols();
    DrawCourseLines();
    DrawFixes();
    DrawRouteData();
  }
  DrawRoutes();
  DrawPointMarkers();
  DrawStationRadials();
  DrawMapAnnunciationA();
  DrawMapAnnunciationB();
}

// Passes the first-route style of this dial and the aircraft's state to the shared route code.
void CDEUFMT_MAPDIAL::DrawRoutes() {
  const MapDialBlock& in = inputs;
  MapAircraft aircraft;
  // One flag covers ground speed and both coordinates: if any is invalid, the aircraft as a whole
  // counts as unknown, though the values are still copied.
  aircraft.known =
      in.groundSpeed.ssm == SSM_NO && in.aircraftLatitude.ssm == SSM_NO && in.aircraftLongitude.ssm == SSM_NO;
  aircraft.lat = in.aircraftLatitude.value;
  aircraft.lon = in.aircraftLongitude.value;
  aircraft.groundSpeed = in.groundSpeed.value;
  const MapProjection map = Projection();
  if (!map.Valid()) return;
  MapRouteLook look;
  look.styles = kDialRouteStyles;
  look.reversalArcByFirstWord = true;
  MapDrawRoutes(map, mapInputs.lists, aircraft, look);
}

// Drawn on request of the inputs; the texts come back through DialLabels, so they match the dial's
// own lettering.
void CDEUFMT_MAPDIAL::DrawCourseLines() {
  if (!mapInputs.courseLines) return;
  DialLabels labels(*this);
  MapDrawCourseLines(Projection(), DialSymbols(), mapInputs.lists, labels);
}

void CDEUFMT_MAPDIAL::DrawFixes() {
  DialLabels labels(*this);
  MapDrawFixRadials(Projection(), DialSymbols(), mapInputs.fixes, kMapDialReferenceFixes, labels,
                    kMapDialFixRings);
}

// One switch governs both the sensor positions and the station lines; they cannot be shown
// separately.
void CDEUFMT_MAPDIAL::DrawStationRadials() {
  if (!mapInputs.positions) return;
  const MapProjection map = Projection();
  if (!map.Valid()) return;
  DialLabels labels(*this);
  MapDrawPositions(map, DialSymbols(), mapInputs.positionA, mapInputs.positionB);
  MapDrawBearingLines(map, DialSymbols(), mapInputs.lists, labels);
}

// Draws three groups with the same small circle: named markers, marked points with one common
// label, and numbered points labelled with their value.
void CDEUFMT_MAPDIAL::DrawPointMarkers() {
  const MapProjection map = Projection();
  if (!map.Valid()) return;
  const MapDialMapInputs& m = mapInputs;
  QSDpenColor(kMapDialPointPen);
  const QSD_POINT radii{kMapDialPointRadius, kMapDialPointRadius};
  // A null label gives the circle alone.
  auto point = [&](double lat, double lon, const char* label) {
    const QSD_POINT p = map.Place(lat, lon);
    QSDcircle(&p, &radii);
    if (label)
      DrawText(p.x + kMapDialPointLabelOffset.x, p.y + kMapDialPointLabelOffset.y, kMapDialMapTextSize, 0.0,
               label);
  };
  for (int k = 0; k < kMapDialNamedMarkers; ++k) {
    const NDPosition& p = m.namedMarkers[k];
    // The label table is read for the first four markers; later ones get a circle without text.
    if (Placed(p.latStatus, p.lonStatus)) point(p.lat, p.lon, k < 4 ? kMapDialNamedMarkerLabels[k] : nullptr);
  }
  const NDProfileMarks& marks = m.markedPoints;
  for (int k = 0; k < kMapDialMarkedPoints; ++k)
    if (Placed(marks.latStatus[k], marks.lonStatus[k]))
      point(marks.lat[k], marks.lon[k], kMapDialMarkedPointLabel);
  const NDProfileLevels& levels = m.numberedPoints;
  for (int k = 0; k < kMapDialMarkedPoints; ++k) {
    // A numbered point needs a valid value as well as a position, because its label is made from
    // it.
    if (!Placed(levels.latStatus[k], levels.lonStatus[k]) || levels.valueStatus[k] != SSM_NO) continue;
    char text[32];
    // The value is shown in hundreds: 35000 is passed as 350.0.
    std::snprintf(text, sizeof text, kMapDialNumberedPointFormat, levels.value[k] / 100.0);
    point(levels.lat[k], levels.lon[k], text);
  }
  QSDsetOrigin(0.0, 0.0);
}

// Writes altitude and time beside the legs of the first leg list, stacking them so that a missing
// altitude leaves no gap.
void CDEUFMT_MAPDIAL::DrawRouteData() {
  const MapDialMapInputs& m = mapInputs;
  if (!m.routeData || !m.lists) return;
  const MapProjection map = Projection();
  if (!map.Valid()) return;
  const NDMapLegList& list = m.lists->mapLegLists[0];
  const int count = LegCount(list.count);
  for (int i = 0; i < count; ++i) {
    const NDMapLeg& leg = list.legs[i];
    // The leg at index 1 has a pen of its own; the others share the second pen.
    QSDpenColor(i == 1 ? kMapDialRouteDataPens[0] : kMapDialRouteDataPens[1]);
    if (leg.fixType == 0 || leg.fixType == 6 || leg.fixType == 7) continue;
    // MapDialSanitiseMap does not reach the leg lists, so finite values are checked here before
    // use.
    if (!Finite(leg.fixLat) || !Finite(leg.fixLon)) continue;
    const QSD_POINT p = map.Place(leg.fixLat, leg.fixLon);
    // The next text to be drawn takes this place. It moves to the time offset once an altitude is
    // written, so a time without an altitude uses the altitude's place.
    QSD_POINT at = kMapDialAltitudeLabelOffset;
    if (leg.fixAltitude != -10000.0 && leg.fixAltitude != -20000.0 && Finite(leg.fixAltitude)) {
      char text[40];
      // The compare is strict: with a transition altitude of 18000, a leg at 18000 is written in
      // full and one at 19000 as 190. Without a valid transition altitude the full form is used.
      if (m.transitionAltitude.ssm == SSM_NO && leg.fixAltitude > m.transitionAltitude.value)
        std::snprintf(text, sizeof text, kMapDialFlightLevelFormat, leg.fixAltitude / 100.0);
      else
        std::snprintf(text, sizeof text, kMapDialAltitudeFormat, leg.fixAltitude);
      // Kinds 2 and 3 add a suffix; other kinds leave the altitude bare. The length passed is the
      // room left less one, which keeps space for the terminator.
      if (leg.altitudeKind == 2)
        std::strncat(text, kMapDialConstraintSuffixes[0], sizeof text - std::strlen(text) - 1);
      else if (leg.altitudeKind == 3)
        std::strncat(text, kMapDialConstraintSuffixes[1], sizeof text - std::strlen(text) - 1);
      DrawText(p.x + at.x, p.y + at.y, kMapDialMapTextSize, 0.0, text);
      at = kMapDialTimeLabelOffset;
    }
    if (leg.fixTime != -1.0 && leg.fixTime != -2.0 && Finite(leg.fixTime)) {
      // Hours and whole minutes: the minutes' fraction never rounds into the next one.
      char text[40];
      std::snprintf(text, sizeof text, kMapDialTimeLabelFormat, std::floor(leg.fixTime));
      DrawText(p.x + at.x, p.y + at.y, kMapDialMapTextSize, 0.0, text);
    }
  }
  // Leaves the drawing origin at zero for whatever is drawn next.
  QSDsetOrigin(0.0, 0.0);
}
