// The map symbols: waypoints and route fixes, radio stations, airports and
// runways, each list drawn from head to tail where its points fall inside the
// map's circle, then freed; and the sensors' positions.
#include "deu/map/map_symbols.h"

#include <cmath>

#include "deu/map/map_constants.h"
#include "gfx/qsd.h"

namespace {

// Turns each map symbol list into shapes and labels, and draws the two sensor positions. The list
// functions share one path: the projection is asked once whether it is valid, each node's latitude
// and longitude become a point, points outside the circle are dropped, and the node's type picks
// pen, shape and label. Waypoints and stations look their type up in tables, while airports and
// runways branch on it and on the status of their values. Labels are placed by setting the origin
// to an offset just before DrawLabel. The functions take over the caller's list and hand back a
// null head.
struct SymbolLook {
  int pen;
  const ShapeBuilder MapSymbols::*shape;
  QSD_POINT labelShift;  // added to the list's label offset
};

// Waypoints by type 1..8.
constexpr SymbolLook kWaypointLooks[] = {
    {kMapPenGreen, &MapSymbols::triangleShape, {}}, {kMapPenGreen, &MapSymbols::waypointShape, {}},
    {kMapPenWhite, &MapSymbols::waypointShape, {}}, {kMapPenMagenta, &MapSymbols::waypointShape, {}},
    {kMapPenCyan, &MapSymbols::triangleShape, {}},  {kMapPenWhite, &MapSymbols::circleShape, {}},
    {kMapPenMagenta, &MapSymbols::circleShape, {}}, {kMapPenGreen, &MapSymbols::circleShape, {}}};

// Stations by type 1..9: tuned (green), the fix page's (cyan), nearby (cyan).
constexpr SymbolLook kNavaidLooks[] = {
    {kMapPenGreen, &MapSymbols::stationShape1, {}},    {kMapPenGreen, &MapSymbols::stationShape3, {}},
    {kMapPenGreen, &MapSymbols::stationShape2, {}},    {kMapPenCyan, &MapSymbols::stationShape1, {}},
    {kMapPenCyan, &MapSymbols::stationShape3, {4, 0}}, {kMapPenCyan, &MapSymbols::stationShape2, {4, 0}},
    {kMapPenCyan, &MapSymbols::stationShape1, {}},     {kMapPenCyan, &MapSymbols::stationShape3, {}},
    {kMapPenCyan, &MapSymbols::stationShape2, {}}};

// N is taken from the table, so adding an entry widens the accepted types by itself. Types count
// from 1: in the nine-entry station table type 9 gives entry 8, while 0, a negative type or 10
// gives null and the caller skips the node.
template <size_t N>
const SymbolLook* LookOf(const SymbolLook (&table)[N], int type) {
  return type >= 1 && type <= static_cast<int>(N) ? &table[type - 1] : nullptr;
}

// Style records: one drawn step (solid) and 10 drawn, 10 blank.
constexpr QSD_LINESTYLE kSolid[] = {1, 1};
// The first entry counts the steps that follow it: 20, as 10 drawn and 10 blank.
constexpr QSD_LINESTYLE kRunwayDashes[] = {20, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Ties the record's size to the two dash constants. It checks their sum, not how the steps are
// split between drawn and blank.
static_assert(sizeof kRunwayDashes == 1 + kMapRunwayDashOn + kMapRunwayDashOff);

}  // namespace

void MapDrawWaypoints(const MapProjection& map, const MapSymbols& symbols, CMAPSYMBOL*& list,
                      MapLabels& labels) {
  const bool placed = map.Valid();
  // The validity test sits in the loop condition rather than in an early return, so a list that
  // can't be placed is still freed below.
  for (const CMAPSYMBOL* n = list; placed && n; n = n->Next()) {
    const QSD_POINT p = map.Place(n->Latitude(), n->Longitude());
    const SymbolLook* look = LookOf(kWaypointLooks, n->Type());
    if (!map.Inside(p) || !look) continue;
    QSDpenColor(look->pen);
    // The table holds pointers to members, so one constant table serves whichever MapSymbols the
    // format built, with that format's scale.
    QSDdrawShape((symbols.*look->shape).Data(), p.x, p.y, 0.0, 1.0);
    QSDsetOrigin(symbols.waypointLabelOffset.x, symbols.waypointLabelOffset.y);
    labels.DrawLabel(p.x, p.y, symbols.waypointLabelFont, 0.0, look->pen, 0, n->Ident());
  }
  // Deleting the head is enough: its destructor detaches and frees the other nodes in a loop. An
  // empty list is a null head, for which delete does nothing. Clearing the caller's pointer keeps
  // it from reaching freed nodes.
  delete list;
  list = nullptr;
  QSDsetOrigin(0.0, 0.0);
}

void MapDrawNavaids(const MapProjection& map, const MapSymbols& symbols, CMAPNAVAID*& list,
                    MapLabels& labels) {
  const bool placed = map.Valid();
  for (const CMAPNAVAID* n = list; placed && n; n = n->Next()) {
    const QSD_POINT p = map.Place(n->Latitude(), n->Longitude());
    const SymbolLook* look = LookOf(kNavaidLooks, n->Type());
    if (!map.Inside(p) || !look) continue;
    QSDpenColor(look->pen);
    QSDdrawShape((symbols.*look->shape).Data(), p.x, p.y, 0.0, 1.0);
    // The look's shift comes on top of the common offset: types 5 and 6 move their label by 4 in
    // x, so an offset of 10 becomes 14. The other types add nothing.
    QSDsetOrigin(symbols.navaidLabelOffset.x + look->labelShift.x,
                 symbols.navaidLabelOffset.y + look->labelShift.y);
    labels.DrawLabel(p.x, p.y, symbols.navaidLabelFont, 0.0, look->pen, 0, n->Ident());
  }
  delete list;
  list = nullptr;
  QSDsetOrigin(0.0, 0.0);
}

void MapDrawAirports(const MapProjection& map, const MapSymbols& s, CMAPAIRPORT*& list, MapLabels& labels) {
  const bool placed = map.Valid();
  for (const CMAPAIRPORT* n = list; placed && n; n = n->Next()) {
    const QSD_POINT p = map.Place(n->Latitude(), n->Longitude());
    if (!map.Inside(p)) continue;
    switch (n->Type()) {
      case 1:
      case 2: {
        const int linePen = n->Type() == 1 ? kMapPenGreen : kMapPenWhite;
        // Rotation 30 and heading 90 give -60. The heading may still be a marker such as -999
        // here, so the angle may be used only in the branches that have checked HeadingStatus.
        const double a = map.rotation - n->Heading();
        // The outline drawn to scale needs a range below the limit and three good values.
        // ParamStatus only gates it; the value itself isn't drawn.
        if (map.rangeNm < kMapRunwayOutlineRange && n->LengthStatus() == SSM_NO &&
            n->ParamStatus() == SSM_NO && n->HeadingStatus() == SSM_NO) {
          // Lengths in NM become map units: 1.5 NM at 20 units per NM gives 30.
          const double L = n->Length() * map.unitsPerNm;
          const double E = kMapRunwayExtensionNm * map.unitsPerNm;
          struct Segment {
            QSD_POINT from, to;
            const QSD_LINESTYLE* style;
          };
          // The segments are laid out unrotated, with the node's point at 0 and the runway running
          // towards negative y. With L 30 and E 100, the sides run from 0 to -30 and the dashed
          // extensions from 0 to 100 and from -30 to -130.
          const Segment segments[] = {{{kMapRunwayLeftSide, 0}, {kMapRunwayLeftSide, -L}, kSolid},
                                      {{kMapRunwayRightSide, 0}, {kMapRunwayRightSide, -L}, kSolid},
                                      {{0, 0}, {0, E}, kRunwayDashes},
                                      {{0, -L}, {0, -(L + E)}, kRunwayDashes}};
          QSDpenColor(linePen);
          for (const Segment& seg : segments) {
            // The ends are rotated first and moved to the node's point afterwards; the other order
            // would swing the runway around the map's origin. A segment that QSDclipLine rejects
            // is left out without stopping the others.
            QSD_POINT from = seg.from, to = seg.to;
            QSDrotatePoint(&from, a);
            QSDrotatePoint(&to, a);
            QSD_RECT r{from.x + p.x, from.y + p.y, to.x + p.x, to.y + p.y};
            if (QSDclipLine(&r)) QSDstyledLine(&r, seg.style);
          }
          // The runway identifier stands where the symbol's would.
          QSDsetOrigin(s.runwayIdentOffset.x, s.runwayIdentOffset.y);
          labels.DrawLabel(p.x, p.y, s.airportLabelFont, 0.0, kMapPenWhite, 0, n->Runway());
        } else if (n->HeadingStatus() == SSM_NO) {
          // With a good heading but too large a range, or without a good length or parameter, a
          // shape of fixed size is turned to the runway's direction and carries both identifiers.
          QSDpenColor(linePen);
          QSDdrawShape(s.runwayShape.Data(), p.x, p.y, a, 1.0);
          QSDsetOrigin(s.airportIdentOffset.x, s.airportIdentOffset.y);
          labels.DrawLabel(p.x, p.y, s.airportLabelFont, 0.0, kMapPenWhite, 0, n->Ident());
          QSDsetOrigin(s.runwayIdentOffset.x, s.runwayIdentOffset.y);
          labels.DrawLabel(p.x, p.y, s.airportLabelFont, 0.0, kMapPenWhite, 0, n->Runway());
        } else {
          // Without a good heading there is no direction to show, so the unrotated airport shape
          // stands in, with the airport's identifier alone.
          QSDpenColor(linePen);
          QSDdrawShape(s.airportShape.Data(), p.x, p.y, 0.0, 1.0);
          QSDsetOrigin(s.airportIdentOffset.x, s.airportIdentOffset.y);
          labels.DrawLabel(p.x, p.y, s.airportLabelFont, 0.0, kMapPenWhite, 0, n->Ident());
        }
        break;
      }
      case 3:
      case 6:
        // The type changes only the shape's pen; the label is cyan for both types.
        QSDpenColor(n->Type() == 3 ? kMapPenGreen : kMapPenCyan);
        QSDdrawShape(s.airportShape.Data(), p.x, p.y, 0.0, 1.0);
        QSDsetOrigin(s.airportIdentOffset.x, s.airportIdentOffset.y);
        labels.DrawLabel(p.x, p.y, s.airportLabelFont, 0.0, kMapPenCyan, 0, n->Ident());
        break;
      case 4:
      case 5:
        QSDpenColor(n->Type() == 4 ? kMapPenGreen : kMapPenCyan);
        QSDdrawShape(s.fmcAirportShape.Data(), p.x, p.y, 0.0, 1.0);
        // The mark and the identifier are two labels at the same point, each with its own offset
        // and font.
        QSDsetOrigin(s.fmcAirportTagOffset.x, s.fmcAirportTagOffset.y);
        labels.DrawLabel(p.x, p.y, s.fmcAirportTagFont, 0.0, kMapPenCyan, 0, kMapFmcAirportMark);
        QSDsetOrigin(s.fmcAirportIdentOffset.x, s.fmcAirportIdentOffset.y);
        labels.DrawLabel(p.x, p.y, s.fmcAirportIdentFont, 0.0, kMapPenCyan, 0, n->Ident());
        break;
      default:
        break;
    }
  }
  delete list;
  list = nullptr;
  QSDsetOrigin(0.0, 0.0);
}

void MapDrawPositions(const MapProjection& map, const MapSymbols& symbols, const NDPosition& inertial,
                      const NDPosition& gps) {
  // The sensors' positions stand on the map as every other point does.
  const NDPosition* sensors[] = {&inertial, &gps};
  // Paired with the sensors by index, so both arrays must keep the same order.
  const ShapeBuilder* shapes[] = {&symbols.positionStarShape, &symbols.positionRingShape};
  for (int i = 0; i < 2; ++i) {
    const NDPosition& s = *sensors[i];
    // A sensor needs both coordinates good; a bad one is passed over without hiding the other.
    if (s.latStatus != SSM_NO || s.lonStatus != SSM_NO) continue;
    const QSD_POINT p = map.Place(s.lat, s.lon);
    QSDdrawShape(shapes[i]->Data(), p.x, p.y, 0.0, 1.0);
  }
}
