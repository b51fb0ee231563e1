// The heading/map dial's map layers: the symbol lists and their order of
// precedence, the routes with holds and course reversals, course lines,
// fixes, sensor positions, point markers and route data, drawn through the
// map's projection; and lists a producer got wrong. Read from the recording
// driver's calls (one device pixel per map unit) and the texts drawn.
#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>

#include "blocks/fms/fmc_output.h"
#include "deu/common/deu_map_lists.h"
#include "deu/map/map_route_constants.h"
#include "map_dial_support.h"

namespace {

constexpr double kLat = 50.0, kLon = 8.0;     // the aircraft and the map's reference
constexpr double kUnitsPerNm = 328.0 / 40.0;  // expanded, range 40
constexpr QSD_POINT kCentre{175.0, 425.0};    // expanded, airspeed side

struct LatLon {
  double lat, lon;
};

// A point so many NM north and east of a position (flat enough at these distances).
LatLon Off(LatLon from, double northNm, double eastNm) {
  return {from.lat + northNm / 60.0,
          from.lon + eastNm / (60.0 * std::cos(from.lat * std::numbers::pi / 180.0))};
}
constexpr LatLon kAircraft{kLat, kLon};

struct Line {
  QSD_POINT a, b;
};
struct Arc {
  QSD_POINT c;
  double r, start, end;
};

std::vector<Line> LinesOf(const std::vector<std::string>& calls) {
  std::vector<Line> lines;
  for (const auto& c : calls) {
    if (!StartsWith(c, "poly(2,")) continue;
    const auto p = PointsOf(c);
    lines.push_back({p[0], p[1]});
  }
  return lines;
}

std::vector<Arc> ArcsOf(const std::vector<std::string>& calls) {
  std::vector<Arc> arcs;
  for (const auto& c : calls) {
    Arc a{};
    double ry;
    if (std::sscanf(c.c_str(), "arc(%lf %lf, %lf %lf, %lf, %lf)", &a.c.x, &a.c.y, &a.r, &ry, &a.start,
                    &a.end) == 6)
      arcs.push_back(a);
  }
  return arcs;
}

std::vector<int> PensOf(const std::vector<std::string>& calls) {
  std::vector<int> pens;
  for (const auto& c : calls) {
    int pen;
    if (std::sscanf(c.c_str(), "penColor(%d)", &pen) == 1) pens.push_back(pen);
  }
  return pens;
}

bool Near(QSD_POINT a, QSD_POINT b, double tolerance = 1.0) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

bool HasLine(const std::vector<Line>& lines, QSD_POINT a, QSD_POINT b, double tolerance = 1.0) {
  return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
    return (Near(l.a, a, tolerance) && Near(l.b, b, tolerance)) ||
           (Near(l.a, b, tolerance) && Near(l.b, a, tolerance));
  });
}

template <size_t N>
void SetText(char (&to)[N], const char* text) {
  std::memset(to, 0, N);
  std::strncpy(to, text, N - 1);
}

NDMapLeg Leg(int16_t kind, LatLon p1, LatLon p2, double course, double exitCourse, double radius = -1.0,
             int16_t turn = 2) {
  NDMapLeg l{};
  DEUconvertMapLeg(nullptr, 0, &l);
  l.legKind = kind;
  l.position1Lat = p1.lat, l.position1Lon = p1.lon;
  l.position2Lat = p2.lat, l.position2Lon = p2.lon;
  l.fixLat = p2.lat, l.fixLon = p2.lon;
  l.fixType = 1;
  l.legCourse = course;
  l.exitCourse = exitCourse;
  l.turnRadius = radius;
  l.turnDirection = turn;
  return l;
}

class MapDialMap : public MapDialFixture {
 public:
  void SetUp() override {
    MapDialFixture::SetUp();
    lists = std::make_unique<DeuMapInputs>();
    Clear();
    // North up: the map is turned by nothing, so points are easy to read.
    MapDialBlock& in = fmt.inputs;
    in.heading = in.trueHeading = in.magneticHeading = Word(0.0);
    in.groundSpeed = Word(250.0);
  }
  // Empty lists and tables, and no map-layer input.
  void Clear() {
    std::memset(static_cast<void*>(lists.get()), 0, sizeof *lists);
    for (NDMapLegList& l : lists->mapLegLists) l.count = 0;
    for (DeuTunedNavaid& t : lists->tunedNavaids) t.lat.ssm = t.lon.ssm = t.course.ssm = SSM_NCD;
    for (DeuMapPoint& p : lists->nearbyStations) p.lat = p.lon = -888.0;
    for (DeuMapPoint& p : lists->nearbyWaypoints) p.lat = p.lon = -888.0;
    for (DeuMapPlace* table : {lists->nearbyAirports, lists->fmcAirports})
      for (int i = 0; i < 50; ++i) table[i].lat = table[i].lon = -888.0;
    for (DeuMapPlace& r : lists->runways) r = Place(-888.0, -888.0, "", -888.0, -2.0);
    fmt.mapInputs = MapDialMapInputs{};
    fmt.mapInputs.lists = lists.get();
  }
  // The airport list as its two builders fill and draw it.
  std::vector<std::string> AirportCalls() {
    Step(&CDEUFMT_MAPDIAL::BuildRunwaySymbols);
    return Step(&CDEUFMT_MAPDIAL::BuildAirportSymbols);
  }
  static DeuMapPlace Place(double lat, double lon, const char* ident, double heading, double length,
                           const char* second = "") {
    DeuMapPlace p{};
    p.lat = lat, p.lon = lon;
    SetText(p.ident, ident);
    p.value = heading;
    p.reference1 = length;
    p.reference2 = length == -2.0 ? -2.0 : 0.25;
    SetText(p.secondText, second);
    return p;
  }
  void SetList(int l, std::initializer_list<NDMapLeg> legs) {
    NDMapLegList& list = lists->mapLegLists[l];
    int i = 0;
    for (const NDMapLeg& leg : legs) list.legs[i++] = leg;
    list.count = i;
  }
  NDFixRecord& Fix(int i, LatLon at, int16_t kind, const char* ident) {
    NDFixRecord& f = fmt.mapInputs.fixes[i];
    f.lat = Word(at.lat);
    f.lon = Word(at.lon);
    f.kind = kind;
    SetText(f.ident, ident);
    for (double& d : f.distances) d = -2.0;
    for (double& r : f.radials) r = -888.0;
    return f;
  }
  QSD_POINT At(LatLon p) {
    fmt.Update(0.0);
    return fmt.Projection().Place(p.lat, p.lon);
  }
  std::unique_ptr<DeuMapInputs> lists;
};

TEST_F(MapDialMap, TheProjectionStandsOnTheMapCentreAndScale) {
  EXPECT_TRUE(Near(At(kAircraft), kCentre, 1e-6));
  EXPECT_TRUE(Near(At(Off(kAircraft, 10, 0)), {kCentre.x, kCentre.y - 10 * kUnitsPerNm}, 0.5));
  EXPECT_TRUE(Near(At(Off(kAircraft, 0, 10)), {kCentre.x + 10 * kUnitsPerNm, kCentre.y}, 0.5));
}

// The first source at a place keeps it, with its kind: a reference fix before
// a route fix, a route fix before a nearby waypoint, and in the airport list a
// matching runway before the reference fix itself.
TEST_F(MapDialMap, OneSymbolAtAPlaceFromTheFirstSource) {
  const LatLon p = Off(kAircraft, 10, 5);
  fmt.inputs.mapOptionB = 1;
  struct Case {
    const char* name;
    void (*set)(MapDialMap&, LatLon);
    std::vector<std::string> texts;
    int pen;
  };
  const Case cases[] = {
      {"reference fix before a route fix",
       [](MapDialMap& t, LatLon at) {
         t.Fix(0, at, 1, "REF");
         NDMapLeg leg = Leg(1, at, at, 0, 0);
         SetText(leg.fixIdent, "RTE");
         t.SetList(3, {leg});
       },
       {"REF"},
       2},
      {"route fix before a nearby waypoint",
       [](MapDialMap& t, LatLon at) {
         NDMapLeg leg = Leg(1, at, at, 0, 0);
         SetText(leg.fixIdent, "RTE");
         t.SetList(3, {leg});
         t.lists->nearbyWaypoints[0] = {at.lat, at.lon, "NEAR", 0};
       },
       {"RTE"},
       15},
      {"a matching runway before the reference fix",
       [](MapDialMap& t, LatLon at) {
         t.Fix(0, at, 6, "LSXB");
         t.lists->runways[0] = Place(at.lat, at.lon, "LSXB", 320.0, 1.5, "32");
       },
       {"32"},
       2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Clear();
    k.set(*this, p);
    const auto calls = Step(&CDEUFMT_MAPDIAL::DrawMapSymbols);
    EXPECT_EQ(Texts(), k.texts);
    EXPECT_THAT(PensOf(calls), ::testing::Contains(k.pen));
  }
}

TEST_F(MapDialMap, ActiveRoutesSecondFixIsMagentaAndLabelCodesChooseTheList) {
  struct Case {
    int list, index;
    int16_t labelCode;
    int pen;  // -1: no symbol
    bool ident;
    bool airportCircle;
  };
  const Case cases[] = {
      {0, 1, 1, 13, true, false},   // the fix flown to: a magenta star with its name
      {0, 1, 6, 13, false, false},  // ... a magenta circle without
      {0, 2, 1, 15, true, false},   // any other: white
      {1, 1, 7, 15, false, false},  // the second record of another list is not the fix flown to
      {0, 1, 0, -1, false, false},  // label code 0: no symbol
      {0, 2, 5, 15, true, true},    // label code 5: a white airport circle with its name
  };
  const LatLon at = Off(kAircraft, 5, 5);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "list " << k.list << " record " << k.index << " code " << k.labelCode);
    Clear();
    NDMapLeg filler = Leg(1, Off(kAircraft, -5, 0), Off(kAircraft, -5, 0), 0, 0);
    filler.fixType = 0;
    NDMapLeg leg = Leg(1, at, at, 0, 0);
    leg.fixType = k.labelCode;
    SetText(leg.fixIdent, "WPT");
    if (k.index == 1)
      SetList(k.list, {filler, leg});
    else
      SetList(k.list, {filler, filler, leg});
    const auto fixCalls = Step(&CDEUFMT_MAPDIAL::BuildFixSymbols);
    const bool fixNamed = FindText("WPT") != nullptr;
    const auto airportCalls = AirportCalls();
    const bool airportNamed = FindText("WPT") != nullptr;
    if (k.pen < 0) {
      EXPECT_TRUE(PensOf(fixCalls).empty());
      EXPECT_TRUE(PensOf(airportCalls).empty());
      continue;
    }
    const auto& calls = k.airportCircle ? airportCalls : fixCalls;
    EXPECT_THAT(PensOf(calls), ::testing::ElementsAre(k.pen));
    EXPECT_TRUE(PensOf(k.airportCircle ? fixCalls : airportCalls).empty());
    EXPECT_EQ(k.airportCircle ? airportNamed : fixNamed, k.ident);
    if (k.airportCircle) {
      ASSERT_EQ(ArcsOf(calls).size(), 1u);
      EXPECT_NEAR(ArcsOf(calls)[0].r, 9.0, 1e-9);
    }
  }
}

// The route lists' fixes join the symbol list in the order the lists are
// stored: active, selected, fourth, then selected with a modification
// pending.
TEST_F(MapDialMap, RouteFixesJoinTheSymbolsInTheOrderTheListsAreStored) {
  Clear();
  const char* names[kDeuMapLegLists] = {"ACT", "SEL", "FOUR", "MOD"};
  for (int l = 0; l < kDeuMapLegLists; ++l) {
    NDMapLeg filler = Leg(1, Off(kAircraft, -5, 0), Off(kAircraft, -5, 0), 0, 0);
    filler.fixType = 0;
    const LatLon at = Off(kAircraft, 4 + l, 3);
    NDMapLeg leg = Leg(1, at, at, 0, 0);
    leg.fixType = 1;
    SetText(leg.fixIdent, names[l]);
    SetList(l, {filler, filler, leg});
  }
  Step(&CDEUFMT_MAPDIAL::BuildFixSymbols);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"ACT", "SEL", "FOUR", "MOD"}));
}

// Nearby waypoints need the waypoint option and a range up to 40 NM; the
// second airport table shows at any range, option or not.
TEST_F(MapDialMap, NearbyWaypointsOnlyUpTo40NmAndTheSecondAirportTableAlways) {
  lists->nearbyWaypoints[0] = {Off(kAircraft, 5, 0).lat, Off(kAircraft, 5, 0).lon, "NEAR", 0};
  lists->fmcAirports[0] = Place(Off(kAircraft, -5, 0).lat, Off(kAircraft, -5, 0).lon, "LSXC", -888.0, -2.0);
  struct Case {
    int range;
    uint8_t option;
    bool waypoint;
  };
  for (const Case& k : {Case{40, 1, true}, Case{80, 1, false}, Case{20, 0, false}}) {
    SCOPED_TRACE(k.range);
    fmt.inputs.mapRange = k.range;
    fmt.inputs.mapOptionB = k.option;
    Step(&CDEUFMT_MAPDIAL::DrawMapSymbols);
    EXPECT_EQ(FindText("NEAR") != nullptr, k.waypoint);
    EXPECT_NE(FindText("LSXC"), nullptr);
    EXPECT_NE(FindText("F"), nullptr);  // the second table's mark
  }
}

// A runway is outlined below 80 NM: two sides along its heading and the
// dashed centre line beyond each end; from 80 NM it is a circle with a tick
// towards its heading and its names.
TEST_F(MapDialMap, RunwaysAreOutlinedOnlyBelow80Nm) {
  const LatLon at = Off(kAircraft, 3, 0);
  lists->runways[0] = Place(at.lat, at.lon, "LSXA", 90.0, 2.0, "RW09");
  for (const int range : {40, 80}) {
    SCOPED_TRACE(range);
    fmt.inputs.mapRange = range;
    const auto calls = AirportCalls();
    const QSD_POINT p = At(at);
    const double L = 2.0 * fmt.mapScale;
    const auto lines = LinesOf(calls);
    EXPECT_THAT(PensOf(calls), ::testing::Each(15));
    if (range < 80) {
      // Heading 090 on a north-up map: the runway runs to the right of its threshold.
      EXPECT_TRUE(HasLine(lines, {p.x, p.y - 5}, {p.x + L, p.y - 5}));
      EXPECT_TRUE(HasLine(lines, {p.x, p.y + 5}, {p.x + L, p.y + 5}));
      EXPECT_GT(lines.size(), 4u);  // the dashed centre lines
      EXPECT_TRUE(ArcsOf(calls).empty());
      const MapDialText* t = FindText("RW09");
      ASSERT_NE(t, nullptr);
      EXPECT_NEAR(t->x, p.x + L, 0.5);
      EXPECT_NEAR(t->y, p.y + 7, 0.5);
      EXPECT_EQ(FindText("LSXA"), nullptr);
    } else {
      const auto arcs = ArcsOf(calls);
      ASSERT_EQ(arcs.size(), 1u);
      EXPECT_NEAR(arcs[0].r, 9.0, 1e-9);
      EXPECT_TRUE(HasLine(lines, {p.x - 7, p.y}, {p.x - 15, p.y}));  // the tick, turned by -90
      const MapDialText* ident = FindText("LSXA");
      const MapDialText* second = FindText("RW09");
      ASSERT_TRUE(ident && second);
      EXPECT_NEAR(ident->x, p.x + 12, 0.5);
      EXPECT_NEAR(second->y, p.y + 25, 0.5);
    }
  }
}

// Without a good reference position or orientation no map layer draws, the
// route and the map annunciations included, in plan mode as in map mode.
TEST_F(MapDialMap, NothingWithoutTheReferenceOrTheOrientation) {
  SetList(0, {Leg(1, Off(kAircraft, -5, 0), Off(kAircraft, 5, 0), 0, 0)});
  fmt.inputs.mapAnnunciationB = 1;
  struct Case {
    const char* name;
    void (*spoil)(MapDialBlock&);
  };
  const Case cases[] = {
      {"good", [](MapDialBlock&) {}},
      {"plan, good", [](MapDialBlock& in) { in.displayMode = 3; }},
      {"reference latitude no data", [](MapDialBlock& in) { in.mapReferenceLatitude.ssm = SSM_NCD; }},
      {"reference longitude failed", [](MapDialBlock& in) { in.mapReferenceLongitude.ssm = SSM_FW; }},
      {"heading no data in heading-up", [](MapDialBlock& in) { in.heading.ssm = SSM_NCD; }},
      {"plan, heading no data", [](MapDialBlock& in) { in.displayMode = 3, in.heading.ssm = SSM_NCD; }},
      {"plan, heading failed", [](MapDialBlock& in) { in.displayMode = 3, in.heading.ssm = SSM_FW; }},
      {"plan, reference no data",
       [](MapDialBlock& in) { in.displayMode = 3, in.mapReferenceLatitude.ssm = SSM_NCD; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MapDialBlock& in = fmt.inputs;
    in.mapReferenceLatitude = Word(kLat);
    in.mapReferenceLongitude = Word(kLon);
    in.heading = Word(0.0);
    in.displayMode = 0;
    k.spoil(in);
    const auto calls = Step(&CDEUFMT_MAPDIAL::DrawMapSymbols);
    const bool good = std::strcmp(k.name, "good") == 0 || std::strcmp(k.name, "plan, good") == 0;
    EXPECT_EQ(LinesOf(calls).empty(), !good);
    EXPECT_EQ(fmt.texts.empty(), !good);
  }
}

// The map dial's own route styles: the second route shown beside the active
// one is dashed in 15-unit dashes as the route not yet active is.
TEST_F(MapDialMap, RouteListsDrawInTheirKindsStyles) {
  const LatLon a = Off(kAircraft, -20, 0), b = Off(kAircraft, 20, 0);
  struct Case {
    int list, pen;
    bool dashed;
  };
  // Lists: active (kind 4), selected (2), selected with a modification pending (3), fourth (1).
  for (const Case& k : {Case{0, 13, false}, Case{1, 11, true}, Case{3, 15, true}, Case{2, 13, true}}) {
    SCOPED_TRACE(k.list);
    for (auto& list : lists->mapLegLists) list.count = 0;
    SetList(k.list, {Leg(2, a, a, -888, -888), Leg(1, a, b, 0.0, 0.0)});
    const auto calls = Step(&CDEUFMT_MAPDIAL::DrawRoutes);
    EXPECT_THAT(PensOf(calls), ::testing::Each(k.pen));
    const auto lines = LinesOf(calls);
    if (!k.dashed) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_TRUE(HasLine(lines, At(a), At(b)));
      continue;
    }
    ASSERT_GT(lines.size(), 3u);
    if (k.list == 3) {
      // Kind 1: 15 units drawn, 10 blank, every dash alike.
      for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_NEAR(std::fabs(lines[i].b.y - lines[i].a.y), 15.0, 1.01);
        EXPECT_NEAR(std::fabs(lines[i + 1].a.y - lines[i].a.y), 25.0, 1.01);
      }
    }
  }
}

// Every position a record uses is tested in both coordinates against both
// markers: a straight leg's two ends, an arc leg's two ends, a hold's fix and
// first point, a course reversal's fix.
TEST_F(MapDialMap, AMarkerInAnyCoordinateOfAPositionUsedDrawsNothing) {
  const LatLon a = Off(kAircraft, -5, 0), b = Off(kAircraft, 5, 0), c = Off(kAircraft, 5, 5);
  // The record is packed: its fields are set through copies, never through pointers.
  struct Field {
    const char* name;
    int16_t kind;
    void (*spoil)(NDMapLeg&, double);
  };
  const Field fields[] = {
      {"straight leg, start latitude", 1, [](NDMapLeg& l, double m) { l.position1Lat = m; }},
      {"straight leg, start longitude", 1, [](NDMapLeg& l, double m) { l.position1Lon = m; }},
      {"straight leg, end latitude", 1, [](NDMapLeg& l, double m) { l.position2Lat = m; }},
      {"straight leg, end longitude", 1, [](NDMapLeg& l, double m) { l.position2Lon = m; }},
      {"arc leg, start latitude", 3, [](NDMapLeg& l, double m) { l.position1Lat = m; }},
      {"arc leg, end longitude", 3, [](NDMapLeg& l, double m) { l.position2Lon = m; }},
      {"hold, fix latitude", 5, [](NDMapLeg& l, double m) { l.fixLat = m; }},
      {"hold, fix longitude", 5, [](NDMapLeg& l, double m) { l.fixLon = m; }},
      {"hold, first point latitude", 5, [](NDMapLeg& l, double m) { l.position1Lat = m; }},
      {"hold, first point longitude", 5, [](NDMapLeg& l, double m) { l.position1Lon = m; }},
      {"course reversal, fix latitude", 9, [](NDMapLeg& l, double m) { l.fixLat = m; }},
      {"course reversal, fix longitude", 9, [](NDMapLeg& l, double m) { l.fixLon = m; }},
  };
  for (const Field& f : fields) {
    for (const double marker : {-999.0, -888.0}) {
      SCOPED_TRACE(testing::Message() << f.name << " " << marker);
      NDMapLeg leg;
      switch (f.kind) {
        case 3:
          leg = Leg(3, a, c, 0.0, 90.0, 10.0, 1);
          break;
        case 5:
          leg = Leg(5, c, b, 0.0, 180.0, 2.0, 1);
          break;
        case 9:
          leg = Leg(9, b, b, 0.0, 180.0, 2.0, -1);
          break;
        default:
          leg = Leg(1, a, b, 0.0, 0.0);
          break;
      }
      SetList(0, {leg});
      const auto whole = Step(&CDEUFMT_MAPDIAL::DrawRoutes);
      ASSERT_FALSE(LinesOf(whole).empty() && ArcsOf(whole).empty()) << "the unspoilt record draws";
      f.spoil(leg, marker);
      SetList(0, {leg});
      const auto calls = Step(&CDEUFMT_MAPDIAL::DrawRoutes);
      EXPECT_TRUE(LinesOf(calls).empty());
      EXPECT_TRUE(ArcsOf(calls).empty());
    }
  }
}

// The course-reversal figure and the sensor positions turn and stand with the
// map, which is drawn to the true heading: with a magnetic variation the
// figure for a true course of the map's up direction still points straight up.
TEST_F(MapDialMap, CourseReversalAndPositionsTurnWithTheMapNotTheMagneticHeading) {
  MapDialBlock& in = fmt.inputs;
  in.trueHeading = Word(92.0);
  in.heading = in.magneticHeading = Word(90.0);
  const LatLon f = Off(kAircraft, 8, 0);
  NDMapLeg reversal = Leg(kMapLegReversal, f, f, 92.0, 272.0, 2.0, -1);
  SetList(0, {reversal});
  const auto lines = LinesOf(Step(&CDEUFMT_MAPDIAL::DrawRoutes));
  const QSD_POINT p = At(f);
  // Drawn in whole device pixels: the arm's two ends share their x (turned by
  // the 2 degrees of variation, the end would stand 1.4 units aside).
  const auto arm = std::find_if(lines.begin(), lines.end(), [&](const Line& l) {
    return Near(l.a, p) && std::fabs(l.b.y - (l.a.y - 40)) <= 1.0;
  });
  ASSERT_NE(arm, lines.end());
  EXPECT_EQ(arm->a.x, arm->b.x) << "the arm points straight up";

  fmt.mapInputs.positions = 1;
  const LatLon s = Off(kAircraft, 10, 0);
  fmt.mapInputs.positionA = {s.lat, s.lon, SSM_NO, SSM_NO};
  const auto calls = Step(&CDEUFMT_MAPDIAL::DrawStationRadials);
  const QSD_POINT q = At(s);
  // The star's first stroke runs from its centre straight up.
  EXPECT_TRUE(HasLine(LinesOf(calls), q, {q.x, q.y - 10}));
}

// A station line runs white from the tuned station to the aircraft, labelled
// with the radial the aircraft is on; only with the position selection.
TEST_F(MapDialMap, StationLinesRunFromTheStationToTheAircraftWithThePositionSelection) {
  const LatLon station = Off(kAircraft, 10, 0);
  DeuTunedNavaid& t = lists->tunedNavaids[1];
  t.lat = Word(station.lat);
  t.lon = Word(station.lon);
  t.bearing = Word(0.0);
  t.radial = Word(10.0);  // the receiver's distance to the station
  for (const uint8_t selected : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(selected));
    fmt.mapInputs.positions = selected;
    const auto calls = Step(&CDEUFMT_MAPDIAL::DrawStationRadials);
    if (!selected) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    EXPECT_THAT(PensOf(calls), ::testing::Each(15));
    EXPECT_TRUE(HasLine(LinesOf(calls), At(station), At(kAircraft), 1.5));
    EXPECT_NE(FindText("180"), nullptr);
  }
}

// The course reversal's arc is solid only when its record's first word is 1.
TEST_F(MapDialMap, ACourseReversalsArcIsSolidOnlyWhenItsFirstWordIs1) {
  const LatLon f = Off(kAircraft, 8, 0);
  for (const int16_t first : {int16_t{0}, int16_t{1}}) {
    NDMapLeg reversal = Leg(kMapLegReversal, f, f, 0.0, 180.0, 2.0, -1);
    reversal.first = first;
    SetList(0, {reversal});
    const auto arcs = ArcsOf(Step(&CDEUFMT_MAPDIAL::DrawRoutes));
    if (first == 1) {
      ASSERT_EQ(arcs.size(), 1u);
      EXPECT_NEAR(std::fabs(arcs[0].end - arcs[0].start), 180.0, 1.0);
    } else {
      EXPECT_GT(arcs.size(), 1u);
    }
  }
}

// Holds at the fix 10 NM ahead: detailed only at short range with the
// aircraft near (less than three minutes away at its ground speed).
TEST_F(MapDialMap, AHoldIsDetailedOnlyNearTheAircraftAtShortRange) {
  struct Case {
    const char* name;
    int range;
    double groundSpeed;
    int16_t kind;
    bool detailed;
  };
  const Case cases[] = {
      {"near", 40, 250.0, 5, true},
      {"range 160", 160, 250.0, 5, false},
      {"no ground speed", 40, 0.0, 5, false},
      {"kind 6", 40, 250.0, 6, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fmt.inputs.mapRange = k.range;
    fmt.inputs.groundSpeed = Word(k.groundSpeed);
    const LatLon f = Off(kAircraft, 10, 0), p = Off(f, -6, 4);
    NDMapLeg hold = Leg(k.kind, p, f, 0.0, 180.0, 2.0, 1);
    hold.holdDrawValue = 0.0;
    SetList(0, {hold});
    const auto arcs = ArcsOf(Step(&CDEUFMT_MAPDIAL::DrawRoutes));
    ASSERT_EQ(arcs.size(), 2u);
    for (const Arc& a : arcs) EXPECT_NEAR(a.r, k.detailed ? 2.0 * fmt.mapScale : 10.0, 0.5);
  }
}

// A hold's arcs are drawn only while they reach into the map: a fixed-size
// hold well inside the map's edge shows both, one beyond it none.
TEST_F(MapDialMap, AHoldsArcsShowOnlyWhileTheyReachIntoTheMap) {
  fmt.inputs.mapRange = 160;  // fixed size
  fmt.inputs.groundSpeed = Word(250.0);
  Step(&CDEUFMT_MAPDIAL::DrawRoutes);  // the frame's map geometry
  const double unitsPerNm = fmt.mapScale, edge = fmt.mapRadius;
  const struct {
    double fromEdge;  // map units of the fix beyond the map's edge
    size_t arcs;
  } cases[] = {{-25.0, 2}, {45.0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fromEdge);
    const LatLon f = Off(kAircraft, (edge + c.fromEdge) / unitsPerNm, 0);
    NDMapLeg hold = Leg(5, Off(f, -6, 4), f, 0.0, 180.0, 2.0, 1);
    hold.holdDrawValue = 0.0;
    SetList(0, {hold});
    EXPECT_EQ(ArcsOf(Step(&CDEUFMT_MAPDIAL::DrawRoutes)).size(), c.arcs);
  }
}

// The FMC's route image through the unit's map lists: the sample route
// LSXA-LSXB waits as a dashed cyan line for EXEC, and draws solid magenta
// from fix to fix once active.
TEST_F(MapDialMap, TheSampleRouteIsDashedUntilExecThenSolidFromFixToFix) {
  auto fmc = std::make_unique<FmcOutputBlock>();
  std::memset(fmc.get(), 0, sizeof *fmc);
  fmt.inputs.mapReferenceLatitude = Word(47.3);
  fmt.inputs.mapReferenceLongitude = Word(8.35);
  fmt.inputs.mapRange = 40;
  auto entry = [](LatLon p1, LatLon p2, uint8_t path, uint8_t symbol, const char* ident) {
    FmcMapRouteEntry e{};
    e.point1Lat = static_cast<float>(p1.lat), e.point1Lon = static_cast<float>(p1.lon);
    e.point2Lat = static_cast<float>(p2.lat), e.point2Lon = static_cast<float>(p2.lon);
    e.fixLat = e.point2Lat, e.fixLon = e.point2Lon;
    e.course1 = e.course2 = -888.0f;
    e.turnRadius = -1.0f;
    e.turnLetter = 'E';
    e.pathCode = path;
    e.fixSymbol = symbol;
    std::strncpy(e.fixIdent, ident, sizeof e.fixIdent);
    e.altitude1 = e.altitude2 = -10000.0f;
    e.predictedTime = -1.0f;
    return e;
  };
  const LatLon rw32{47.45295, 8.56254}, xmd{47.25999, 8.30000}, arvos{47.18021, 8.07967},
      lsxb{47.05000, 7.95000};
  const FmcMapRouteEntry route[] = {entry(rw32, rw32, 1, 1, "RW32"), entry(rw32, xmd, 0, 2, "XMD"),
                                    entry(xmd, arvos, 0, 1, "ARVOS"), entry(arvos, lsxb, 0, 5, "LSXB")};
  fmc->routeImageFlags[0] = 3;
  std::copy(std::begin(route), std::end(route), fmc->routeImages[1]);
  fmc->routeImageCounts[1] = 4;
  DEUcopyMapLegLists(fmc.get(), lists.get());
  const auto before = Step(&CDEUFMT_MAPDIAL::DrawRoutes);
  EXPECT_THAT(PensOf(before), ::testing::Each(11));
  EXPECT_GT(LinesOf(before).size(), 9u);
  EXPECT_FALSE(HasLine(LinesOf(before), At(rw32), At(xmd)));

  fmc->routeImageFlags[0] = 0;
  std::copy(std::begin(route), std::end(route), fmc->routeImages[0]);
  fmc->routeImageCounts[0] = 4;
  fmc->routeImageCounts[1] = 0;
  DEUcopyMapLegLists(fmc.get(), lists.get());
  const auto after = LinesOf(Step(&CDEUFMT_MAPDIAL::DrawRoutes));
  ASSERT_EQ(after.size(), 3u);
  EXPECT_TRUE(HasLine(after, At(rw32), At(xmd), 0.6));
  EXPECT_TRUE(HasLine(after, At(xmd), At(arvos), 0.6));
  EXPECT_TRUE(HasLine(after, At(arvos), At(lsxb), 0.6));
  // Its fixes: XMD is the fix flown to (magenta star); LSXB an airport circle.
  Step(&CDEUFMT_MAPDIAL::DrawMapSymbols);
  for (const char* name : {"XMD", "ARVOS", "LSXB"}) EXPECT_NE(FindText(name), nullptr) << name;
}

// Course lines: drawn only with display option 36; a station outside the map
// space whose line crosses only its two sides still draws the line, clipped
// to the view; the angle counts as one turn however the difference came out.
TEST_F(MapDialMap, CourseLinesCrossingOnlyTheSidesAreDrawn) {
  // A station left of the view: 275 units west and 150 north of the centre.
  const LatLon station = Off(kAircraft, 150.0 / kUnitsPerNm, -275.0 / kUnitsPerNm);
  DeuTunedNavaid& t = lists->tunedNavaids[0];
  t.lat = Word(station.lat);
  t.lon = Word(station.lon);
  struct Case {
    uint8_t option;
    double up, course;
    bool drawn;
  };
  const Case cases[] = {{0, 0.0, 80.0, false}, {1, 0.0, 80.0, true}, {1, 300.0, 20.0, true}};
  std::vector<Line> first;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.up << " - " << k.course);
    fmt.mapInputs.courseLines = k.option;
    fmt.inputs.heading = fmt.inputs.magneticHeading = Word(k.up);
    fmt.inputs.trueHeading = Word(0.0);
    t.course = Word(k.course);
    const auto lines = LinesOf(Step(&CDEUFMT_MAPDIAL::DrawCourseLines));
    if (!k.drawn) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_FALSE(lines.empty());
    double left = 1e9, right = -1e9;
    for (const Line& l : lines) {
      for (const QSD_POINT& p : {l.a, l.b}) {
        EXPECT_GE(p.x, -0.5);
        EXPECT_LE(p.x, 583.5);
        EXPECT_GE(p.y, -0.5);
        EXPECT_LE(p.y, 550.5);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
      }
    }
    EXPECT_LT(left, 10.0);
    EXPECT_GT(right, 573.0);
    if (first.empty())
      first = lines;
    else
      EXPECT_TRUE(HasLine(lines, first.front().a, first.front().b, 0.01)) << "the same line";
  }
}

// Fixes: a circle about each, three distance rings and three radials at most;
// the record's fourth slot is not the map dial's.
TEST_F(MapDialMap, AFixDrawsItsCircleAndOnlyItsThreeRingsAndRadials) {
  NDFixRecord& f = Fix(0, Off(kAircraft, 5, 0), 1, "FIX");
  f.distances[0] = -1.0;
  f.distances[1] = f.distances[2] = -2.0;
  f.radials[0] = f.radials[1] = f.radials[2] = -999.0;
  f.distances[3] = 0.0;
  f.radials[3] = 0.0;
  auto calls = Step(&CDEUFMT_MAPDIAL::DrawFixes);
  ASSERT_EQ(ArcsOf(calls).size(), 1u);
  EXPECT_NEAR(ArcsOf(calls)[0].r, 16.0, 1e-9);
  EXPECT_TRUE(LinesOf(calls).empty());
  EXPECT_TRUE(fmt.texts.empty());
  // A radial's label stands even where its line is off the view.
  f.lat = Word(Off(kAircraft, 100, 0).lat);
  f.radials[1] = 90.0;
  calls = Step(&CDEUFMT_MAPDIAL::DrawFixes);
  EXPECT_NE(FindText("090"), nullptr);
  EXPECT_TRUE(LinesOf(calls).empty());
}

TEST_F(MapDialMap, RouteDataLabelsAltitudeOrFlightLevelAndTime) {
  fmt.mapInputs.routeData = 1;
  const LatLon at = Off(kAircraft, 5, 0);
  struct Case {
    const char* name;
    double altitude;
    int16_t constraintKind;
    bool transitionValid;
    double time;
    int16_t labelCode;
    int index;
    std::vector<std::string> texts;
    QSD_POINT firstOffset;
    int pen;
  };
  const Case cases[] = {
      {"below the transition", 12000.0, 0, true, -1.0, 1, 2, {"12000"}, {10, 25}, 15},
      {"above it", 24000.0, 0, true, -1.0, 1, 2, {"FL240"}, {10, 25}, 15},
      {"no transition altitude", 24000.0, 0, false, -1.0, 1, 2, {"24000"}, {10, 25}, 15},
      {"at or above, with a time", 12000.0, 2, true, 1234.5, 1, 2, {"12000A", "1234Z"}, {10, 25}, 15},
      {"at or below", 12000.0, 3, true, -2.0, 1, 2, {"12000B"}, {10, 25}, 15},
      {"time only", -20000.0, 0, true, 905.0, 1, 2, {"0905Z"}, {10, 25}, 15},
      {"the fix flown to", 12000.0, 0, true, -1.0, 1, 1, {"12000"}, {10, 25}, 13},
      {"label code 6", 12000.0, 0, true, 905.0, 6, 2, {}, {}, 0},
      {"label code 0", 12000.0, 0, true, 905.0, 0, 2, {}, {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fmt.mapInputs.transitionAltitude = Word(18000.0, k.transitionValid ? SSM_NO : SSM_NCD);
    NDMapLeg filler = Leg(1, at, at, 0, 0);
    filler.fixType = 0;
    NDMapLeg leg = Leg(1, at, at, 0, 0);
    leg.fixAltitude = k.altitude;
    leg.altitudeKind = k.constraintKind;
    leg.fixTime = k.time;
    leg.fixType = k.labelCode;
    if (k.index == 1)
      SetList(0, {filler, leg});
    else
      SetList(0, {filler, filler, leg});
    const auto calls = Step(&CDEUFMT_MAPDIAL::DrawRouteData);
    EXPECT_EQ(Texts(), k.texts);
    if (k.texts.empty()) continue;
    const QSD_POINT p = At(at);
    EXPECT_NEAR(fmt.texts[0].x, p.x + k.firstOffset.x, 1e-6);
    EXPECT_NEAR(fmt.texts[0].y, p.y + k.firstOffset.y, 1e-6);
    if (fmt.texts.size() > 1) {
      EXPECT_NEAR(fmt.texts[1].y, p.y + 40, 1e-6);
    }
    EXPECT_EQ(PensOf(calls).back(), k.pen);
  }
  // The switch off: no label at all.
  fmt.mapInputs.routeData = 0;
  Step(&CDEUFMT_MAPDIAL::DrawRouteData);
  EXPECT_TRUE(fmt.texts.empty());
}

TEST_F(MapDialMap, PointMarkersNeedEveryStatus) {
  MapDialMapInputs& m = fmt.mapInputs;
  const LatLon a = Off(kAircraft, 5, 0), b = Off(kAircraft, -5, 0), c = Off(kAircraft, 0, 5);
  m.namedMarkers[0] = {a.lat, a.lon, SSM_NO, SSM_NO};   // T/C
  m.namedMarkers[1] = {b.lat, b.lon, SSM_NO, SSM_NCD};  // one status only: nothing
  m.namedMarkers[4] = {b.lat, b.lon, SSM_NO, SSM_NO};   // a circle alone
  NDProfileLevels& levels = m.numberedPoints;
  levels.lat[0] = c.lat, levels.lon[0] = c.lon, levels.value[0] = 31000.0;
  levels.latStatus[0] = levels.lonStatus[0] = levels.valueStatus[0] = SSM_NO;
  levels.lat[1] = c.lat, levels.lon[1] = c.lon + 0.1, levels.value[1] = 33000.0;
  levels.latStatus[1] = levels.lonStatus[1] = SSM_NO;
  levels.valueStatus[1] = SSM_NCD;
  const auto calls = Step(&CDEUFMT_MAPDIAL::DrawPointMarkers);
  EXPECT_EQ(ArcsOf(calls).size(), 3u);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"T/C", "FL310"}));
  const QSD_POINT p = At(a);
  EXPECT_NEAR(fmt.texts[0].x, p.x + 10, 1e-6);
  EXPECT_NEAR(fmt.texts[0].y, p.y + 10, 1e-6);
}

// Lists a producer got wrong: counts beyond the slots or below zero, and
// positions that are not numbers, in every table the layers read. Nothing is
// drawn at a place that is not a number, and the frame ends.
TEST_F(MapDialMap, HostileListsDrawNothingWrong) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const LatLon a = Off(kAircraft, -5, 0), b = Off(kAircraft, 5, 0);
  const int32_t counts[] = {INT_MAX, -1, 100000, INT_MIN};
  for (int l = 0; l < kDeuMapLegLists; ++l) {
    NDMapLegList& list = lists->mapLegLists[l];
    for (int i = 0; i < kDeuMapLegSlots; ++i) {
      NDMapLeg leg = Leg(static_cast<int16_t>(i % 11), a, b, 10.0 * i, nan, 2.0, 1);
      if (i % 3 == 0) leg.position1Lat = nan;
      if (i % 3 == 1) leg.fixLon = nan;
      if (i % 5 == 0) leg.position2Lon = std::numeric_limits<double>::infinity();
      leg.fixType = static_cast<int16_t>(i % 8);
      list.legs[i] = leg;
    }
    list.count = counts[l];
  }
  for (DeuMapPoint& p : lists->nearbyWaypoints) p = {nan, 8.0, "NAN", 1};
  for (DeuMapPlace& r : lists->runways) r = Place(47.0, nan, "NAN", nan, nan, "NAN");
  lists->tunedNavaids[0].lat = Word(nan);
  lists->tunedNavaids[0].lon = Word(8.0);
  lists->tunedNavaids[0].course = Word(nan);
  MapDialMapInputs& m = fmt.mapInputs;
  m.courseLines = m.routeData = m.positions = 1;
  Fix(0, a, 1, "FIX").lat = Word(nan);
  m.namedMarkers[0] = {nan, 8.0, SSM_NO, SSM_NO};
  m.positionA = {nan, nan, SSM_NO, SSM_NO};
  m.transitionAltitude = Word(nan);
  fmt.inputs.mapOptionA = fmt.inputs.mapOptionB = fmt.inputs.mapOptionC = 1;
  const auto calls = Frame();
  for (const std::string& c : calls) {
    EXPECT_EQ(c.find("nan"), std::string::npos) << c;
    EXPECT_EQ(c.find("inf"), std::string::npos) << c;
  }
  for (const MapDialText& t : fmt.texts) EXPECT_NE(t.text, "NAN");
}

// The map layers are part of the frame in map and plan modes, inside the map's clip.
TEST_F(MapDialMap, TheFrameDrawsTheMapLayersInMapAndPlanModes) {
  const LatLon a = Off(kAircraft, -5, 0), b = Off(kAircraft, 5, 0);
  SetList(0, {Leg(1, a, b, 0, 0)});
  for (const int16_t mode : {int16_t{0}, int16_t{3}, int16_t{1}}) {
    SCOPED_TRACE(mode);
    fmt.inputs.displayMode = mode;
    const auto calls = Frame();
    const MapProjection map = fmt.Projection();
    const QSD_POINT p = map.Place(a.lat, a.lon), q = map.Place(b.lat, b.lon);
    EXPECT_EQ(HasLine(LinesOf(calls), p, q), mode != 1);
  }
}

}  // namespace
