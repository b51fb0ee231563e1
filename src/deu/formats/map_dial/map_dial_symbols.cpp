// The heading/map dial's symbol lists: fixes, radio stations, and airports
// with their runways. Each list is gathered from its sources (the first
// symbol at a place wins, with its kind), drawn where its points fall, and
// emptied in the same frame. The nodes come from a pool of fixed size, so a
// frame never allocates and no list grows without bound.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "deu/common/deu_map_lists.h"
#include "deu/draw/shape_builder.h"
#include "deu/formats/map_dial/map_dial_format.h"
#include "deu/formats/map_dial/map_dial_map_texts.h"
#include "gfx/qsd.h"

namespace {

// A symbol of any list; the runway values only in the airport list.
struct DialSymbol {
  // Kept exactly as the source gave them, because Add finds duplicates by exact equality. Rounding
  // or converting in only one source would let the same place appear twice.
  double lat, lon;
  // Seven characters and the closing zero.
  char ident[8];
  // The meaning depends on the list: it selects a row of kLooks for fixes, a shape and pen for
  // stations, and a case of the switch for airports.
  int16_t kind;
  double length, width, heading;  // NM, width value, deg; markers when none
  // The runway entry's second text, empty in nodes made by Symbol alone.
  char second[8];
};

template <int N>
struct SymbolList {
  DialSymbol nodes[N];
  // Nodes from this index on hold old or unset data. Setting it to 0 is all it takes to empty the
  // list.
  int count = 0;
  // Appends unless a symbol stands at exactly the same place, or the list is full.
  void Add(const DialSymbol& s) {
    for (int i = 0; i < count; ++i)
      if (nodes[i].lat == s.lat && nodes[i].lon == s.lon) return;
    // When the list is full, further symbols are dropped silently, so sources added last lose
    // theirs first.
    if (count < N) nodes[count++] = s;
  }
};

bool IsMarker(double v) { return v == -999.0 || v == -888.0; }

// A position to place: free of the markers, and a number.
bool Usable(double lat, double lon) {
  return !IsMarker(lat) && !IsMarker(lon) && std::isfinite(lat) && std::isfinite(lon);
}

template <size_t N>
void CopyIdent(char (&to)[8], const char (&from)[N]) {
  // Clearing first and copying at most seven characters keeps the result terminated: ABCDEFGH
  // becomes ABCDEFG. The strnlen bound stops the read at the end of a source that has no closing
  // zero.
  std::memset(to, 0, sizeof to);
  std::memcpy(to, from, std::min(sizeof to - 1, strnlen(from, N)));
}

template <size_t N>
DialSymbol Symbol(double lat, double lon, const char (&ident)[N], int kind) {
  DialSymbol s{};
  s.lat = lat;
  s.lon = lon;
  CopyIdent(s.ident, ident);
  s.kind = static_cast<int16_t>(kind);
  // These are values that Known rejects, so a node without runway data can never be drawn as an
  // outline or given a heading tick.
  s.length = s.width = -2.0;
  s.heading = -888.0;
  return s;
}

// A runway entry's values: the input stage keeps the heading in its value
// and the length and width value in its two reference values.
DialSymbol Runway(const DeuMapPlace& r, double lat, double lon, const char (&ident)[8], int kind) {
  DialSymbol s = Symbol(lat, lon, ident, kind);
  s.length = r.reference1;
  s.width = r.reference2;
  s.heading = r.value;
  CopyIdent(s.second, r.secondText);
  return s;
}

// A value of the airport list's nodes counts when it is none of the markers
// the unit writes for an absent one, and a number.
bool Known(double v) { return v != -1.0 && v != -2.0 && !IsMarker(v) && std::isfinite(v); }

// The status of both coordinates is tested as well as their values, since a number alone does not
// show that the position is valid.
bool FixPlaced(const NDFixRecord& f) {
  return f.lat.ssm == SSM_NO && f.lon.ssm == SSM_NO && Usable(f.lat.value, f.lon.value);
}

// Keeps the index inside legs whatever the count says: -1 gives 0, and a count above the slots
// gives kDeuMapLegSlots.
int LegCount(const NDMapLegList& list) { return std::clamp(list.count, 0, kDeuMapLegSlots); }

// The route lists in the order the symbol lists take them: active, selected,
// fourth, selected with a modification pending, as the unit stores them.
constexpr int kListOrder[kDeuMapLegLists] = {0, 1, 2, 3};

struct DialShapes {
  ShapeBuilder triangle, star, circle, hexagon, lobed, lobes, airport;
};

const DialShapes& Shapes() {
  // Built on the first call and shared by every later one, so the shapes are not rebuilt each
  // frame.
  static const DialShapes shapes = [] {
    DialShapes s;
    s.triangle.Line({{0, -8}, {10, 8}, {-10, 8}}, true);
    s.star.Line({{0, -12}, {3, -3}, {12, 0}, {3, 3}, {0, 12}, {-3, 3}, {-12, 0}, {-3, -3}}, true);
    s.circle.Ellipse({0, 0}, {kMapDialFixCircleRadius, kMapDialFixCircleRadius});
    s.hexagon.Line({{-7, 0}, {-4, -6}, {4, -6}, {7, 0}, {4, 6}, {-4, 6}}, true);
    // The hexagon with three open lobes, each starting and ending on a corner of the hexagon.
    s.lobed.Append(s.hexagon)
        .Line({{-7, 0}, {-13, -4}, {-10, -10}, {-4, -6}})
        .Line({{4, -6}, {10, -10}, {13, -4}, {7, 0}})
        .Line({{4, 6}, {4, 13}, {-4, 13}, {-4, 6}});
    // One closed outline through the same corners as the lobed shape, but without the three
    // hexagon edges that lie under the lobes.
    s.lobes.Line({{-7, 0},
                  {-13, -4},
                  {-10, -10},
                  {-4, -6},
                  {4, -6},
                  {10, -10},
                  {13, -4},
                  {7, 0},
                  {4, 6},
                  {4, 13},
                  {-4, 13},
                  {-4, 6}},
                 true);
    s.airport.Ellipse({0, 0}, {kMapDialAirportRadius, kMapDialAirportRadius});
    return s;
  }();
  return shapes;
}

constexpr QSD_LINESTYLE kSolid[] = {1, 1};
constexpr QSD_LINESTYLE kCentreLine[] = {20, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

// Defined outside the unnamed namespace because the class's symbolPool member refers to this type
// by name.
struct MapDialSymbolPool {
  SymbolList<kMapDialFixSymbols> fixes;
  SymbolList<kMapDialNavaidSymbols> navaids;
  SymbolList<kMapDialAirportSymbols> airports;
};

namespace {

// The pool, taken once; none when it cannot be had.
MapDialSymbolPool* PoolOf(std::shared_ptr<MapDialSymbolPool>& pool) {
  if (!pool) {
    // Only the counts are initialised here, the nodes are not. On failure the pointer stays empty,
    // so the callers draw nothing and the next call tries again.
    MapDialSymbolPool* p = new (std::nothrow) MapDialSymbolPool;
    if (!p) return nullptr;
    pool.reset(p);
  }
  return pool.get();
}

}  // namespace

// The order of the sources sets their priority: reference fixes, route legs, then nearby
// waypoints. A leg at exactly the place of a reference fix is therefore not added, and the fix
// keeps its green triangle.
void CDEUFMT_MAPDIAL::BuildFixSymbols() {
  MapDialSymbolPool* pool = PoolOf(symbolPool);
  if (!pool) return;
  auto& list = pool->fixes;
  list.count = 0;
  const MapDialMapInputs& m = mapInputs;
  for (const NDFixRecord& f : m.fixes)
    if (f.kind == 1 && FixPlaced(f)) list.Add(Symbol(f.lat.value, f.lon.value, f.ident, 1));
  if (const DeuMapInputs* lists = m.lists) {
    for (const int l : kListOrder) {
      const NDMapLegList& route = lists->mapLegLists[l];
      for (int i = 0; i < LegCount(route); ++i) {
        const NDMapLeg& leg = route.legs[i];
        // Type 5 legs are left out because BuildAirportSymbols puts them in the airport list.
        if (leg.fixType == 0 || leg.fixType == 5 || !Usable(leg.fixLat, leg.fixLon)) continue;
        const bool round = leg.fixType == 6 || leg.fixType == 7;
        // The second entry of the first list is singled out in magenta. With type 6 it gets kind
        // 7, a magenta circle without ident, while the same type elsewhere gets kind 6, a white
        // circle. The index counts skipped legs too.
        const int kind = l == 0 && i == 1 ? (round ? 7 : 4) : (round ? 6 : 3);
        list.Add(Symbol(leg.fixLat, leg.fixLon, leg.fixIdent, kind));
      }
    }
    if (inputs.mapOptionB && inputs.mapRange <= kMapDialNearbyWaypointRange)
      for (const DeuMapPoint& p : lists->nearbyWaypoints)
        if (Usable(p.lat, p.lon)) list.Add(Symbol(p.lat, p.lon, p.ident, 5));
  }
  // Called outside the test for lists, so the reference fixes are still drawn when there are none.
  DrawFixSymbols();
}

void CDEUFMT_MAPDIAL::BuildNavaidSymbols() {
  MapDialSymbolPool* pool = PoolOf(symbolPool);
  if (!pool) return;
  auto& list = pool->navaids;
  list.count = 0;
  const MapDialMapInputs& m = mapInputs;
  // Tuned stations come first, so they win over a reference fix or nearby station at the same
  // place. Their kinds 2 and 3 change places here to suit the shape table: kind 2 becomes 3 and is
  // drawn with the lobes outline.
  if (m.lists)
    for (const DeuTunedNavaid& t : m.lists->tunedNavaids)
      if (t.lat.ssm == SSM_NO && t.lon.ssm == SSM_NO && Usable(t.lat.value, t.lon.value))
        list.Add(Symbol(t.lat.value, t.lon.value, t.ident, t.kind == 2 ? 3 : t.kind == 3 ? 2 : 1));
  // Kinds 2 to 4 become 4 to 6, which gives the same three shapes in cyan instead of green.
  for (const NDFixRecord& f : m.fixes)
    if (f.kind >= 2 && f.kind <= 4 && FixPlaced(f))
      list.Add(Symbol(f.lat.value, f.lon.value, f.ident, f.kind + 2));
  // Nearby stations keep the kind they arrive with, so DrawNavaidSymbols has to check its range.
  if (m.lists && inputs.mapOptionC)
    for (const DeuMapPoint& p : m.lists->nearbyStations)
      if (Usable(p.lat, p.lon)) list.Add(Symbol(p.lat, p.lon, p.ident, p.kind));
  DrawNavaidSymbols();
}

// Starts the airport list but does not draw it. It must run before BuildAirportSymbols, which
// appends to the same list and draws it. Being first, runways win over plain airport symbols at
// the same place.
void CDEUFMT_MAPDIAL::BuildRunwaySymbols() {
  MapDialSymbolPool* pool = PoolOf(symbolPool);
  if (!pool) return;
  auto& list = pool->airports;
  list.count = 0;
  const DeuMapInputs* lists = mapInputs.lists;
  if (!lists) return;
  for (const NDFixRecord& f : mapInputs.fixes) {
    if (f.kind != 6 || !Usable(f.lat.value, f.lon.value)) continue;
    // A runway belongs to the fix only when the position is exactly equal and the ident matches.
    // It is added as kind 1, green.
    for (const DeuMapPlace& r : lists->runways)
      if (r.lat == f.lat.value && r.lon == f.lon.value && std::strncmp(r.ident, f.ident, sizeof r.ident) == 0)
        list.Add(Runway(r, f.lat.value, f.lon.value, f.ident, 1));
  }
  // Adds the remaining runways as kind 2, white. Those matched above are offered again, but Add
  // refuses them because their place is taken, so they stay green.
  for (const DeuMapPlace& r : lists->runways)
    if (Usable(r.lat, r.lon)) list.Add(Runway(r, r.lat, r.lon, r.ident, 2));
}

void CDEUFMT_MAPDIAL::BuildAirportSymbols() {
  MapDialSymbolPool* pool = PoolOf(symbolPool);
  if (!pool) return;
  // The count is not reset here, as that would throw away the runways already gathered.
  auto& list = pool->airports;
  const MapDialMapInputs& m = mapInputs;
  for (const NDFixRecord& f : m.fixes)
    if ((f.kind == 6 || f.kind == 7) && FixPlaced(f))
      list.Add(Symbol(f.lat.value, f.lon.value, f.ident, f.kind == 7 ? 4 : 3));
  if (const DeuMapInputs* lists = m.lists) {
    // Added before the FMC airports, so with the option on an airport in both tables is kind 6 and
    // has no mark inside its circle.
    if (inputs.mapOptionA)
      for (const DeuMapPlace& a : lists->nearbyAirports)
        if (Usable(a.lat, a.lon)) list.Add(Symbol(a.lat, a.lon, a.ident, 6));
    for (const DeuMapPlace& a : lists->fmcAirports)
      if (Usable(a.lat, a.lon)) list.Add(Symbol(a.lat, a.lon, a.ident, 5));
    for (const int l : kListOrder) {
      const NDMapLegList& route = lists->mapLegLists[l];
      for (int i = 0; i < LegCount(route); ++i) {
        const NDMapLeg& leg = route.legs[i];
        // These nodes share kind 2 with the runways but have no runway values, so they end up in
        // the last branch of that case: a white circle with the ident.
        if (leg.fixType == 5 && Usable(leg.fixLat, leg.fixLon))
          list.Add(Symbol(leg.fixLat, leg.fixLon, leg.fixIdent, 2));
      }
    }
  }
  DrawAirportSymbols();
}

void CDEUFMT_MAPDIAL::DrawFixSymbols() {
  if (!symbolPool) return;
  auto& list = symbolPool->fixes;
  const MapProjection map = Projection();
  // The shape is held as a pointer to a member because the shapes themselves are built at run
  // time, while the table is constant.
  struct Look {
    int pen;
    const ShapeBuilder DialShapes::*shape;
    bool ident;
  };
  static constexpr Look kLooks[8] = {
      {kMapPenGreen, &DialShapes::triangle, true},  {kMapPenGreen, &DialShapes::star, true},
      {kMapPenWhite, &DialShapes::star, true},      {kMapPenMagenta, &DialShapes::star, true},
      {kMapPenCyan, &DialShapes::triangle, true},   {kMapPenWhite, &DialShapes::circle, false},
      {kMapPenMagenta, &DialShapes::circle, false}, {kMapPenGreen, &DialShapes::circle, true}};
  // An invalid projection skips the drawing but not the clean-up below, so the list is emptied and
  // the origin restored either way.
  for (int i = 0; map.Valid() && i < list.count; ++i) {
    const DialSymbol& s = list.nodes[i];
    // Protects the table index: kind 1 reads row 0 and kind 8 reads row 7.
    if (s.kind < 1 || s.kind > 8) continue;
    const Look& look = kLooks[s.kind - 1];
    const QSD_POINT p = map.Place(s.lat, s.lon);
    QSDpenColor(look.pen);
    QSDdrawShape((Shapes().*look.shape).Data(), p.x, p.y, 0.0, 1.0);
    if (look.ident)
      DrawText(p.x + kMapDialFixLabelOffset.x, p.y + kMapDialFixLabelOffset.y, kMapDialMapTextSize, 0.0,
               s.ident);
  }
  list.count = 0;
  // Puts the origin back to zero for whatever is drawn next.
  QSDsetOrigin(0.0, 0.0);
}

void CDEUFMT_MAPDIAL::DrawNavaidSymbols() {
  if (!symbolPool) return;
  auto& list = symbolPool->navaids;
  const MapProjection map = Projection();
  static constexpr const ShapeBuilder DialShapes::*kShapes[3] = {&DialShapes::hexagon, &DialShapes::lobed,
                                                                 &DialShapes::lobes};
  for (int i = 0; map.Valid() && i < list.count; ++i) {
    const DialSymbol& s = list.nodes[i];
    // Nearby stations bring their kind from the input lists, so a value outside 1 to 9 is skipped.
    // A kind of 0 would otherwise give a negative index.
    if (s.kind < 1 || s.kind > 9) continue;
    const QSD_POINT p = map.Place(s.lat, s.lon);
    QSDpenColor(s.kind <= 3 ? kMapPenGreen : kMapPenCyan);
    // The three shapes repeat for each group of three kinds: kind 8 gives (8 - 1) % 3 = 1, the
    // lobed hexagon, in cyan.
    QSDdrawShape((Shapes().*kShapes[(s.kind - 1) % 3]).Data(), p.x, p.y, 0.0, 1.0);
    DrawText(p.x + kMapDialNavaidLabelOffset.x, p.y + kMapDialNavaidLabelOffset.y, kMapDialMapTextSize, 0.0,
             s.ident);
  }
  list.count = 0;
  QSDsetOrigin(0.0, 0.0);
}

void CDEUFMT_MAPDIAL::DrawAirportSymbols() {
  if (!symbolPool) return;
  auto& list = symbolPool->airports;
  const MapProjection map = Projection();
  const double size = kMapDialMapTextSize;
  auto text = [&](QSD_POINT p, QSD_POINT offset, const char* t) {
    DrawText(p.x + offset.x, p.y + offset.y, size, 0.0, t);
  };
  for (int i = 0; map.Valid() && i < list.count; ++i) {
    const DialSymbol& s = list.nodes[i];
    const QSD_POINT p = map.Place(s.lat, s.lon);
    switch (s.kind) {
      case 1:
      case 2: {
        QSDpenColor(s.kind == 1 ? kMapPenGreen : kMapPenWhite);
        // The runway is laid out along the negative y axis from its position, then turned by this
        // angle, so it follows both the map's rotation and its own heading.
        const double a = map.rotation - s.heading;
        // The full outline needs a short range and all three runway values. With only the heading
        // known, or at longer range, a circle with a tick is drawn. Without a heading, only the
        // circle and ident remain.
        if (map.rangeNm < kMapDialRunwayOutlineRange && Known(s.length) && Known(s.width) &&
            Known(s.heading)) {
          // Both lengths go from NM to map units: 2 NM at 10 units per NM gives L = 20. The half
          // width is fixed in map units, so it does not grow with the scale.
          const double L = s.length * map.unitsPerNm, E = kMapDialRunwayExtensionNm * map.unitsPerNm;
          const double w = kMapDialRunwayHalfWidth;
          struct Segment {
            QSD_POINT from, to;
            const QSD_LINESTYLE* style;
          };
          // Two sides run from the runway's position to its far end, and a centre line extends E
          // beyond each end. With L = 20 and E = 50 the far one runs from -20 to -70.
          const Segment segments[] = {{{-w, 0}, {-w, -L}, kSolid},
                                      {{w, 0}, {w, -L}, kSolid},
                                      {{0, 0}, {0, E}, kCentreLine},
                                      {{0, -L}, {0, -(E + L)}, kCentreLine}};
          for (const Segment& seg : segments) {
            QSD_POINT from = seg.from, to = seg.to;
            // The ends are turned about the runway's own position and moved to p afterwards.
            // Adding p first would swing them about the map's origin. They are copies because the
            // rotation changes the point in place.
            QSDrotatePoint(&from, a);
            QSDrotatePoint(&to, a);
            QSD_RECT r{p.x + from.x, p.y + from.y, p.x + to.x, p.y + to.y};
            QSDstyledLine(&r, seg.style);
          }
          // Beside the far end, 7 units from the centre line and so clear of the side at 5. The
          // place turns with the runway while the text stays upright.
          QSD_POINT at{kMapDialRunwayTextX, -L};
          QSDrotatePoint(&at, a);
          DrawText(p.x + at.x, p.y + at.y, size, 0.0, s.second);
        } else if (Known(s.heading)) {
          QSDdrawShape(Shapes().airport.Data(), p.x, p.y, 0.0, 1.0);
          // Starts inside the circle of radius 9 and ends 6 units beyond it, on the side where the
          // outline has its near extension.
          QSD_POINT tick[2] = {{0, 7}, {0, 15}};
          QSDrotatePoints(tick, 2, a);
          QSD_RECT r{p.x + tick[0].x, p.y + tick[0].y, p.x + tick[1].x, p.y + tick[1].y};
          QSDstyledLine(&r, kSolid);
          text(p, kMapDialAirportLabelOffset, s.ident);
          text(p, kMapDialRunwayTextOffset, s.second);
        } else {
          QSDdrawShape(Shapes().airport.Data(), p.x, p.y, 0.0, 1.0);
          text(p, kMapDialAirportLabelOffset, s.ident);
        }
        break;
      }
      case 3:
      case 6:
        QSDpenColor(s.kind == 3 ? kMapPenGreen : kMapPenCyan);
        QSDdrawShape(Shapes().airport.Data(), p.x, p.y, 0.0, 1.0);
        text(p, kMapDialAirportLabelOffset, s.ident);
        break;
      // Same circle and ident as kinds 3 and 6, with the mark added inside the circle.
      case 4:
      case 5:
        QSDpenColor(s.kind == 4 ? kMapPenGreen : kMapPenCyan);
        QSDdrawShape(Shapes().airport.Data(), p.x, p.y, 0.0, 1.0);
        text(p, kMapDialAirportMarkOffset, kMapDialAirportMark);
        text(p, kMapDialAirportLabelOffset, s.ident);
        break;
      default:
        break;
    }
  }
  // Emptied even when nothing could be drawn, so old symbols cannot reach a later
  // BuildAirportSymbols, which does not reset the list itself.
  list.count = 0;
  QSDsetOrigin(0.0, 0.0);
}
