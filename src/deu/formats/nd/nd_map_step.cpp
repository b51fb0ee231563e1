// The map step: everything placed by latitude and longitude, drawn when the
// map's reference data are good and replaced by the map flag when they have
// failed: the map's layers through the display's projection, with the
// altitude and time labels of the route and the FMC's profile points.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "deu/common/deu_map_lists.h"
#include "deu/common/deu_markers.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/formats/nd/nd_route_constants.h"
#include "deu/map/map_constants.h"
#include "deu/map/map_navaid_lines.h"
#include "deu/map/map_route.h"
#include "deu/map/map_symbols.h"
#include "gfx/qsd.h"

namespace {

bool StatusesNO(DW_SSM a, DW_SSM b) { return a == SSM_NO && b == SSM_NO; }

// Missing altitudes arrive as one of two marker values rather than with a status, so this test has
// to come before any comparison or formatting.
bool HasAltitude(double altitude) { return altitude != kDeuAltFail && altitude != kDeuAltNoData; }

bool HasTime(double time) { return time != kDeuDistFail && time != kDeuDistNoData; }

// Route waypoints that carry data: not an airport or a conditional point.
bool CarriesData(int16_t fixType) { return fixType != 0 && fixType != 6 && fixType != 7; }

// The map's layers draw in the display's palette.
static_assert(kMapPenGreen == kNdPenGreen && kMapPenCyan == kNdPenCyan && kMapPenMagenta == kNdPenMagenta &&
              kMapPenWhite == kNdPenWhite);

}  // namespace

// Built afresh from the fields at each call, so a changed centre, range or rotation takes effect
// with the next call, and a copy kept across such a change goes stale. Steps that place several
// points take one copy and reuse it.
MapProjection CDEUFMT_ND::Projection() const {
  const bool plan = inputs.mode == kNdModePlan;
  MapProjection map;
  map.refLat = plan ? inputs.planRefLat.value : inputs.presentLat.value;
  map.refLon = plan ? inputs.planRefLon.value : inputs.presentLon.value;
  // The status follows the same choice as the coordinates: in plan mode a lost present position
  // leaves the reference valid, and in the other modes the plan point has no say.
  map.referenceValid = plan ? inputs.planRefLat.IsNO() && inputs.planRefLon.IsNO()
                            : inputs.presentLat.IsNO() && inputs.presentLon.IsNO();
  map.centre = centre;
  map.radius = compassRadius;
  map.rangeNm = static_cast<double>(inputs.rangeNm.value);
  map.unitsPerNm = unitsPerNm;
  map.rotation = mapUpHeading;
  map.bearingRotation = mapUpTrack;
  // The square around the compass as two opposite corners: a centre of (275, 300) and a radius of
  // 200 give (75, 100) to (475, 500).
  map.visible = {centre.x - compassRadius, centre.y - compassRadius, centre.x + compassRadius,
                 centre.y + compassRadius};
  map.extent = designExtent;
  map.symbolMargin = kMapSymbolMargin;
  return map;
}

bool CDEUFMT_ND::MapReferenceValid() const { return Projection().Valid(); }

QSD_POINT CDEUFMT_ND::MapPoint(double lat, double lon) const { return Projection().Place(lat, lon); }

QSD_POINT CDEUFMT_ND::MapPoint(double lat, double lon, double rotation) const {
  return Projection().Place(lat, lon, rotation);
}

// Sorts the frame into one of three outcomes: the flag alone, nothing, or the map. A needed
// reference whose status is neither NO nor FW gives nothing, because failed asks for FW and draw
// asks for NO.
void CDEUFMT_ND::DrawMap() {
  const NDInputs& in = inputs;
  const bool plan = in.mode == kNdModePlan;
  bool failed = in.presentLat.IsFW() || in.presentLon.IsFW();
  bool draw;
  if (plan) {
    // The plan map stands on its reference point: without one there is nothing to place.
    draw = MapReferenceValid();
  } else {
    failed =
        failed || (in.headingUp && in.headingReference.IsFW()) || (in.trackUp && in.trackReference.IsFW());
    draw = in.presentLat.IsNO() && in.presentLon.IsNO() &&
           ((in.headingUp && in.headingReference.IsNO()) || (in.trackUp && in.trackReference.IsNO()));
  }
  // The failure test comes first, so in plan mode a failed present position shows the flag even
  // when the plan reference point is good.
  if (failed) {
    const QSD_POINT at = plan ? kNdMapFlagPlan : in.centred ? kNdMapFlagCentred : kNdMapFlagExpanded;
    DrawLabel(at.x, at.y, kNdMapFlagFont, 0.0, kNdPenYellow, kNdMapFlagFlags, kNdMapFlag);
    return;
  }
  if (!draw) return;
  // While mapBlinkOn is zero, the symbol lists are not collected and the course lines, fix data
  // and route data are left out; the routes, profile points and sensor positions do not depend on
  // it.
  if (mapBlinkOn) {
    CollectWaypoints();
    CollectNavaids();
    CollectRunways();
    CollectAirports();
    DrawNavaidRadials();
    DrawFixData();
    DrawRouteData();
  }
  DrawRoutes();
  DrawProfilePoints();
  DrawPositionData();
}

// Labels legs of the first list only. With showRouteData set, legs inside the compass get their
// altitude and time; with optionFlag56 alone, the loop stops after the first leg that has an
// altitude, and times are left out.
void CDEUFMT_ND::DrawRouteData() {
  const NDInputs& in = inputs;
  if (!in.mapLists) return;
  const NDMapLegList& list = in.mapLists->mapLegLists[0];
  // Holding the count between 0 and the slot number keeps the loop inside the legs array whatever
  // the record says.
  const int count = list.count < 0 ? 0 : list.count > kDeuMapLegSlots ? kDeuMapLegSlots : list.count;
  const bool all = in.showRouteData != 0;
  if (!all && !in.optionFlag56) return;
  const MapProjection map = Projection();
  firstAltitudeDrawn = 0;
  for (int i = 0; i < count && (all || !firstAltitudeDrawn); ++i) {
    const NDMapLeg& leg = list.legs[i];
    if (!CarriesData(leg.fixType)) continue;
    const int pen = i == 1 ? kNdPenMagenta : kNdPenWhite;
    const QSD_POINT p = map.Place(leg.fixLat, leg.fixLon);
    // Labels go with the waypoint's symbol: none for a waypoint off the compass.
    const bool shown = map.Inside(p);
    // The origin moves on to the second label position only after an altitude, so a leg with a
    // time alone shows it in the first.
    QSDsetOrigin(kNdRouteDataFirst.x, kNdRouteDataFirst.y);
    if (HasAltitude(leg.fixAltitude)) {
      char text[32];
      // An altitude equal to the transition altitude still reads in feet; above it the value is
      // given in hundreds, so 35000 becomes 350. Without a valid transition altitude the text
      // stays in feet.
      if (in.transitionAltitude.IsNO() && leg.fixAltitude > in.transitionAltitude.value)
        std::snprintf(text, sizeof text, kNdFlightLevelFormat, leg.fixAltitude / 100.0);
      else
        std::snprintf(text, sizeof text, kNdAltitudeFeetFormat, leg.fixAltitude);
      if (leg.altitudeKind == kNdAltitudeKindAbove)
        std::strncat(text, kNdAltitudeAtOrAbove, sizeof text - std::strlen(text) - 1);
      else if (leg.altitudeKind == kNdAltitudeKindBelow)
        std::strncat(text, kNdAltitudeAtOrBelow, sizeof text - std::strlen(text) - 1);
      if (shown) DrawLabel(p.x, p.y, kNdRouteDataFont, 0.0, pen, 0, text);
      QSDsetOrigin(kNdRouteDataSecond.x, kNdRouteDataSecond.y);
      firstAltitudeDrawn = 1;
    }
    // Hours and whole minutes: the minutes' fraction is never rounded up into the next one.
    if (shown && all && HasTime(leg.fixTime))
      PrintLabel(p.x, p.y, kNdRouteDataFont, 0.0, pen, 0, kNdTimeFormat, std::floor(leg.fixTime));
    QSDsetOrigin(0.0, 0.0);
  }
}

// Three sources share one local function for circle and label, each after its own status test.
void CDEUFMT_ND::DrawProfilePoints() {
  const NDInputs& in = inputs;
  QSDpenColor(kNdPenGreen);
  const QSD_POINT radii{kNdProfilePointRadius, kNdProfilePointRadius};
  const MapProjection map = Projection();
  const double charWidth = FontWidth(kNdProfileFont) + FontSpacing(kNdProfileFont);
  const double labelHeight = FontHeight(kNdProfileFont);
  auto point = [&](double lat, double lon, const char* label) {
    const QSD_POINT p = map.Place(lat, lon);
    QSDcircle(&p, &radii);
    if (!label) return;
    // Below its point, unless that puts it across the altitude range arc (a
    // top of climb stands about where the arc does): then above.
    const double right = p.x + kNdProfileLabelOffset.x;
    // The label is right-aligned, so its box grows leftwards: four characters of 10 units each
    // reach 40 units left of the offset point.
    const double left = right - charWidth * static_cast<double>(std::strlen(label));
    const double top = p.y + kNdProfileLabelOffset.y;
    const bool above = CrossesAltitudeArc(left, top, right, top + labelHeight);
    // Only the lower place was tested against the arc; the upper one is taken without a second
    // test.
    QSDsetOrigin(kNdProfileLabelOffset.x, above ? -kNdProfileLabelOffset.y : kNdProfileLabelOffset.y);
    DrawLabel(p.x, p.y, kNdProfileFont, 0.0, kNdPenGreen, kDeuTextRight | (above ? kDeuTextBottom : 0),
              label);
  };
  for (int k = 0; k < kNdProfilePoints; ++k) {
    const NDPosition& p = in.profilePoints[k];
    if (StatusesNO(p.latStatus, p.lonStatus)) point(p.lat, p.lon, k < 4 ? kNdProfileLabels[k] : nullptr);
  }
  const NDProfileMarks& marks = in.profileMarks;
  for (int k = 0; k < kNdProfileSlots; ++k)
    if (StatusesNO(marks.latStatus[k], marks.lonStatus[k]))
      point(marks.lat[k], marks.lon[k], kNdProfileLabels[4]);
  const NDProfileLevels& levels = in.profileLevels;
  for (int k = 0; k < kNdProfileSlots; ++k) {
    // A level needs its value status as well as its position, since the value is the label: 24000
    // is printed as 240 hundreds.
    if (!StatusesNO(levels.latStatus[k], levels.lonStatus[k]) || levels.valueStatus[k] != SSM_NO) continue;
    char text[32];
    std::snprintf(text, sizeof text, kNdProfileLevelFormat, levels.value[k] / 100.0);
    point(levels.lat[k], levels.lon[k], text);
  }
  QSDsetOrigin(0.0, 0.0);
}

void CDEUFMT_ND::DrawRoutes() {
  MapAircraft aircraft;
  // The values below are copied whatever their status, so known is what marks them usable: it
  // needs the ground speed and both coordinates together.
  aircraft.known = inputs.groundSpeed.IsNO() && inputs.presentLat.IsNO() && inputs.presentLon.IsNO();
  aircraft.lat = inputs.presentLat.value;
  aircraft.lon = inputs.presentLon.value;
  aircraft.groundSpeed = inputs.groundSpeed.value;
  MapDrawRoutes(Projection(), inputs.mapLists, aircraft);
}

void CDEUFMT_ND::DrawWaypoints() { MapDrawWaypoints(Projection(), symbols, waypointList, *this); }

void CDEUFMT_ND::DrawNavaids() { MapDrawNavaids(Projection(), symbols, navaidList, *this); }

void CDEUFMT_ND::DrawAirports() { MapDrawAirports(Projection(), symbols, airportList, *this); }

void CDEUFMT_ND::DrawNavaidRadials() {
  if (inputs.optionFlag38) MapDrawCourseLines(Projection(), symbols, inputs.mapLists, *this);
}

// The record count is taken from the array itself, so it follows a change in the size of
// fixRecords.
void CDEUFMT_ND::DrawFixData() {
  MapDrawFixRadials(Projection(), symbols, inputs.fixRecords, static_cast<int>(std::size(inputs.fixRecords)),
                    *this);
}

void CDEUFMT_ND::DrawPositionData() {
  if (!inputs.showPosition) return;
  const MapProjection map = Projection();
  if (!map.Valid()) return;
  MapDrawPositions(map, symbols, inputs.inertialPosition, inputs.gpsPosition);
  MapDrawBearingLines(map, symbols, inputs.mapLists, *this);
}
