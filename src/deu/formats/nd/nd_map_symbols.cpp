// The map symbols of the navigation display: waypoints and route fixes,
// radio stations, airports and runways, each list drawn from head to tail
// where its points fall inside the compass, then freed.
#include <cmath>

#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/formats/nd/nd_map_constants.h"
#include "gfx/qsd.h"

namespace {

// Holding the shape as a pointer to member lets the tables be constant while the display supplies
// its own NdSymbols at draw time.
struct SymbolLook {
  int pen;
  const NdShape NdSymbols::*shape;
  QSD_POINT labelShift;  // added to the list's label offset
};

// Waypoints by type 1..8.
constexpr SymbolLook kWaypointLooks[] = {
    {kNdPenGreen, &NdSymbols::triangleShape, {}}, {kNdPenGreen, &NdSymbols::waypointShape, {}},
    {kNdPenWhite, &NdSymbols::waypointShape, {}}, {kNdPenMagenta, &NdSymbols::waypointShape, {}},
    {kNdPenCyan, &NdSymbols::triangleShape, {}},  {kNdPenWhite, &NdSymbols::circleShape, {}},
    {kNdPenMagenta, &NdSymbols::circleShape, {}}, {kNdPenGreen, &NdSymbols::circleShape, {}}};

// Stations by type 1..9: tuned (green), the fix page's (cyan), nearby (cyan).
constexpr SymbolLook kNavaidLooks[] = {
    {kNdPenGreen, &NdSymbols::stationShape1, {}},    {kNdPenGreen, &NdSymbols::stationShape3, {}},
    {kNdPenGreen, &NdSymbols::stationShape2, {}},    {kNdPenCyan, &NdSymbols::stationShape1, {}},
    {kNdPenCyan, &NdSymbols::stationShape3, {4, 0}}, {kNdPenCyan, &NdSymbols::stationShape2, {4, 0}},
    {kNdPenCyan, &NdSymbols::stationShape1, {}},     {kNdPenCyan, &NdSymbols::stationShape3, {}},
    {kNdPenCyan, &NdSymbols::stationShape2, {}}};

template <size_t N>
const SymbolLook* LookOf(const SymbolLook (&table)[N], int type) {
  // Type 1 is entry 0. A type outside the table gives null, and the callers then skip the symbol.
  return type >= 1 && type <= static_cast<int>(N) ? &table[type - 1] : nullptr;
}

// Style records: one drawn step (solid) and 10 drawn, 10 blank.
constexpr QSD_LINESTYLE kSolid[] = {1, 1};
constexpr QSD_LINESTYLE kRunwayDashes[] = {20, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// This compares bytes, so it holds only while a style element is one byte: 1 count, 10 drawn and
// 10 blank steps make 21.
static_assert(sizeof kRunwayDashes == 1 + kNdRunwayDashOn + kNdRunwayDashOff);

}  // namespace

// The margin keeps symbols just outside the circle: with a radius of 200, a point 214 from the
// centre passes and one at 215 does not. A radius that is not positive rejects every point.
bool CDEUFMT_ND::InsideCompass(QSD_POINT p) const {
  if (compassRadius <= 0.0) return false;
  return std::hypot(p.x - centre.x, p.y - centre.y) < compassRadius + kNdSymbolMargin;
}

// The call uses up the list: it is freed even when the reference is unusable and nothing is drawn,
// so it must be filled again before the next call.
void CDEUFMT_ND::DrawWaypoints() {
  const bool placed = MapReferenceValid();
  for (const CMAPSYMBOL* n = waypointList; placed && n; n = n->Next()) {
    const QSD_POINT p = MapPoint(n->Latitude(), n->Longitude());
    const SymbolLook* look = LookOf(kWaypointLooks, n->Type());
    if (!InsideCompass(p) || !look) continue;
    QSDpenColor(look->pen);
    QSDdrawShape((symbols.*look->shape).Data(), p.x, p.y, 0.0, 1.0);
    QSDsetOrigin(symbols.waypointLabelOffset.x, symbols.waypointLabelOffset.y);
    DrawLabel(p.x, p.y, symbols.waypointLabelFont, 0.0, look->pen, 0, n->Ident());
  }
  delete waypointList;
  // Clearing the head keeps FreeMapLists and the next call from reaching freed nodes.
  waypointList = nullptr;
  QSDsetOrigin(0.0, 0.0);
}

void CDEUFMT_ND::DrawNavaids() {
  const bool placed = MapReferenceValid();
  for (const CMAPNAVAID* n = navaidList; placed && n; n = n->Next()) {
    const QSD_POINT p = MapPoint(n->Latitude(), n->Longitude());
    const SymbolLook* look = LookOf(kNavaidLooks, n->Type());
    if (!InsideCompass(p) || !look) continue;
    QSDpenColor(look->pen);
    QSDdrawShape((symbols.*look->shape).Data(), p.x, p.y, 0.0, 1.0);
    // The look's own shift comes on top of the common offset; it moves the labels of types 5 and 6
    // by 4 along x and leaves the others in place.
    QSDsetOrigin(symbols.navaidLabelOffset.x + look->labelShift.x,
                 symbols.navaidLabelOffset.y + look->labelShift.y);
    DrawLabel(p.x, p.y, symbols.navaidLabelFont, 0.0, look->pen, 0, n->Ident());
  }
  delete navaidList;
  navaidList = nullptr;
  QSDsetOrigin(0.0, 0.0);
}

void CDEUFMT_ND::DrawAirports() {
  const bool placed = MapReferenceValid();
  const NdSymbols& s = symbols;
  for (const CMAPAIRPORT* n = airportList; placed && n; n = n->Next()) {
    const QSD_POINT p = MapPoint(n->Latitude(), n->Longitude());
    if (!InsideCompass(p)) continue;
    switch (n->Type()) {
      case 1:
      case 2: {
        const int linePen = n->Type() == 1 ? kNdPenGreen : kNdPenWhite;
        // A runway whose heading equals mapUpHeading gives 0 and runs straight up the map; a
        // heading of 120 with 90 up gives -30.
        const double a = mapUpHeading - n->Heading();
        // The outline needs a range below 80 NM and all three statuses good. Otherwise a good
        // heading alone still allows the turned runway symbol, with both identifiers.
        if (inputs.rangeNm.value < kNdRunwayOutlineRange && n->LengthStatus() == SSM_NO &&
            n->ParamStatus() == SSM_NO && n->HeadingStatus() == SSM_NO) {
          const double L = n->Length() * unitsPerNm;
          const double E = kNdRunwayExtensionNm * unitsPerNm;
          struct Segment {
            QSD_POINT from, to;
            const QSD_LINESTYLE* style;
          };
          // Laid out in the runway's own frame, with the placed point at the origin and the runway
          // along negative y. At 10 units per NM, a 2 NM runway has L = 20 and E = 50, so the
          // dashes run from 0 to 50 and from -20 to -70.
          const Segment segments[] = {{{kNdRunwayLeftSide, 0}, {kNdRunwayLeftSide, -L}, kSolid},
                                      {{kNdRunwayRightSide, 0}, {kNdRunwayRightSide, -L}, kSolid},
                                      {{0, 0}, {0, E}, kRunwayDashes},
                                      {{0, -L}, {0, -(L + E)}, kRunwayDashes}};
          QSDpenColor(linePen);
          for (const Segment& seg : segments) {
            QSD_POINT from = seg.from, to = seg.to;
            // Both ends are turned before p is added, since the rotation is about the frame's
            // origin and not about the placed point.
            QSDrotatePoint(&from, a);
            QSDrotatePoint(&to, a);
            QSD_RECT r{from.x + p.x, from.y + p.y, to.x + p.x, to.y + p.y};
            if (QSDclipLine(&r)) QSDstyledLine(&r, seg.style);
          }
          // The runway identifier stands where the symbol's would.
          QSDsetOrigin(s.runwayIdentOffset.x, s.runwayIdentOffset.y);
          DrawLabel(p.x, p.y, s.airportLabelFont, 0.0, kNdPenWhite, 0, n->Runway());
        } else if (n->HeadingStatus() == SSM_NO) {
          QSDpenColor(linePen);
          QSDdrawShape(s.runwayShape.Data(), p.x, p.y, a, 1.0);
          QSDsetOrigin(s.airportIdentOffset.x, s.airportIdentOffset.y);
          DrawLabel(p.x, p.y, s.airportLabelFont, 0.0, kNdPenWhite, 0, n->Ident());
          QSDsetOrigin(s.runwayIdentOffset.x, s.runwayIdentOffset.y);
          DrawLabel(p.x, p.y, s.airportLabelFont, 0.0, kNdPenWhite, 0, n->Runway());
        } else {
          // Without a good heading there is no angle to turn a runway by, so the airport symbol
          // stands unturned with the airport identifier alone.
          QSDpenColor(linePen);
          QSDdrawShape(s.airportShape.Data(), p.x, p.y, 0.0, 1.0);
          QSDsetOrigin(s.airportIdentOffset.x, s.airportIdentOffset.y);
          DrawLabel(p.x, p.y, s.airportLabelFont, 0.0, kNdPenWhite, 0, n->Ident());
        }
        break;
      }
      case 3:
      case 6:
        // The symbol's pen tells type 3 from type 6; the identifier is cyan for both.
        QSDpenColor(n->Type() == 3 ? kNdPenGreen : kNdPenCyan);
        QSDdrawShape(s.airportShape.Data(), p.x, p.y, 0.0, 1.0);
        QSDsetOrigin(s.airportIdentOffset.x, s.airportIdentOffset.y);
        DrawLabel(p.x, p.y, s.airportLabelFont, 0.0, kNdPenCyan, 0, n->Ident());
        break;
      case 4:
      case 5:
        QSDpenColor(n->Type() == 4 ? kNdPenGreen : kNdPenCyan);
        QSDdrawShape(s.fmcAirportShape.Data(), p.x, p.y, 0.0, 1.0);
        QSDsetOrigin(s.fmcAirportTagOffset.x, s.fmcAirportTagOffset.y);
        DrawLabel(p.x, p.y, s.fmcAirportTagFont, 0.0, kNdPenCyan, 0, kNdFmcAirportMark);
        QSDsetOrigin(s.fmcAirportIdentOffset.x, s.fmcAirportIdentOffset.y);
        DrawLabel(p.x, p.y, s.fmcAirportIdentFont, 0.0, kNdPenCyan, 0, n->Ident());
        break;
      // Other types draw nothing, but their nodes are freed with the rest of the list.
      default:
        break;
    }
  }
  delete airportList;
  airportList = nullptr;
  QSDsetOrigin(0.0, 0.0);
}
