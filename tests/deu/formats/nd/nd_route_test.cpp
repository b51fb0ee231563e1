// The navigation display's map step: the FMC's routes as legs, joining turns,
// arcs, holds and course reversals placed at their image points; the route
// styles; the map's reference checks and flag; the plan map's reference; the
// route data labels. Read from the recording driver's calls in device pixels
// (one per design unit) and from the texts drawn.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "blocks/fms/fmc_output.h"
#include "deu/common/deu_map_lists.h"
#include "deu/formats/nd/nd_route_constants.h"
#include "deu/map/map_route.h"
#include "deu/map/map_route_constants.h"
#include "nd_test_support.h"

namespace {

constexpr double kLat = 47.0, kLon = 8.0;     // the aircraft
constexpr double kUnitsPerNm = 197.0 / 40.0;  // centred, range 40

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
  QSD_POINT At(double angle) const {
    const double t = angle * std::numbers::pi / 180.0;
    return {c.x + r * std::cos(t), c.y - r * std::sin(t)};
  }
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

// Whether a line joins the two points, either way round.
bool HasLine(const std::vector<Line>& lines, QSD_POINT a, QSD_POINT b, double tolerance = 1.0) {
  return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
    return (Near(l.a, a, tolerance) && Near(l.b, b, tolerance)) ||
           (Near(l.a, b, tolerance) && Near(l.b, a, tolerance));
  });
}

::testing::AssertionResult Joins(const Arc& arc, QSD_POINT a, QSD_POINT b) {
  const QSD_POINT s = arc.At(arc.start), e = arc.At(arc.end);
  if ((Near(s, a, 1.5) && Near(e, b, 1.5)) || (Near(s, b, 1.5) && Near(e, a, 1.5)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "arc from (" << s.x << ", " << s.y << ") to (" << e.x << ", " << e.y << ") does not join (" << a.x
         << ", " << a.y << ") and (" << b.x << ", " << b.y << ")";
}

NDMapLeg Leg(int16_t kind, LatLon p1, LatLon p2, double course, double exitCourse, double radius = -1.0,
             int16_t turn = 2) {
  NDMapLeg l{};
  DEUconvertMapLeg(nullptr, 0, &l);
  l.legKind = kind;
  l.position1Lat = p1.lat, l.position1Lon = p1.lon;
  l.position2Lat = p2.lat, l.position2Lon = p2.lon;
  l.fixLat = p2.lat, l.fixLon = p2.lon;
  l.fixType = 3;
  l.legCourse = course;
  l.exitCourse = exitCourse;
  l.turnRadius = radius;
  l.turnDirection = turn;
  return l;
}

NDMapLeg Start(LatLon at) {
  NDMapLeg l = Leg(kMapLegStart, at, at, -888.0, -888.0);
  SetText(l.fixIdent, "LSXA");
  return l;
}

class NdRoute : public NdFixture {
 protected:
  void SetUp() override {
    NdFixture::SetUp();
    maps = std::make_unique<DeuMapInputs>();
    for (auto& list : maps->mapLegLists) list.count = 0;
    NDInputs& in = nd.inputs;
    in.mode = kNdModeMap;
    in.centred = 1;
    in.headingUp = 0;
    in.trackUp = 1;
    in.trackReference = in.trueTrack = Word(0.0);
    in.magneticTrack = Word(0.0);
    in.presentLat = Word(kLat);
    in.presentLon = Word(kLon);
    in.mapLists = maps.get();
    // One drawn frame selects the view and its scale, which clipping to the view reads.
    Frame();
  }
  void SetList(int list, const std::vector<NDMapLeg>& legs) {
    NDMapLegList& l = maps->mapLegLists[list];
    std::copy(legs.begin(), legs.end(), l.legs);
    l.count = static_cast<int>(legs.size());
  }
  // Where a position stands on the map frame drawn now.
  QSD_POINT At(LatLon p) {
    nd.Update(0.0);
    return nd.MapPoint(p.lat, p.lon);
  }
  std::unique_ptr<DeuMapInputs> maps;
};

// The active route: from A north to B, then a right turn of 2 NM onto east to C.
struct StraightCase {
  const char* name;
  int16_t secondTurn;
  bool secondStartIsMarker;
  bool arcExpected, secondLegExpected;
};

TEST_F(NdRoute, StraightLegsRunBetweenTheirImagePointsWithTheJoiningTurnBetween) {
  const LatLon a = Off(kAircraft, -10, 0), b = Off(kAircraft, 10, 0);
  const LatLon s = Off(b, 2, 2), c = Off(s, 0, 10);
  const StraightCase cases[] = {
      {"right turn", 1, false, true, true},
      {"no side: no turn, the leg is still drawn", 2, false, false, true},
      {"no direction at all", 0, false, false, true},
      {"a first point that is a marker draws nothing of the leg", 1, true, false, false},
  };
  for (const StraightCase& k : cases) {
    SCOPED_TRACE(k.name);
    NDMapLeg second = Leg(1, s, c, 90.0, 90.0, 2.0, k.secondTurn);
    if (k.secondStartIsMarker) second.position1Lat = -888.0;
    SetList(0, {Start(a), Leg(1, a, b, 0.0, 0.0), second});
    const auto calls = Step(&CDEUFMT_ND::DrawRoutes);
    const auto lines = LinesOf(calls);
    const auto arcs = ArcsOf(calls);
    EXPECT_TRUE(HasLine(lines, At(a), At(b)));
    EXPECT_EQ(HasLine(lines, At(s), At(c)), k.secondLegExpected);
    EXPECT_EQ(lines.size(), k.secondLegExpected ? 2u : 1u) << "a stray segment";
    ASSERT_EQ(arcs.size(), k.arcExpected ? 1u : 0u);
    if (k.arcExpected) {
      EXPECT_TRUE(Joins(arcs[0], At(b), At(s)));
      EXPECT_NEAR(arcs[0].r, 2.0 * kUnitsPerNm, 1.0);
    }
    EXPECT_THAT(PensOf(calls), ::testing::Each(kNdPenMagenta));
  }
}

// A fly-by turn the aircraft is flying is drawn from the aircraft on: the
// part it has flown is behind it. Before the turn, or well off it, the turn
// is drawn whole. So it is once the leg before is passed and the image
// keeps only that leg's end.
TEST_F(NdRoute, AJoiningTurnBeingFlownIsDrawnFromTheAircraftOn) {
  const LatLon a = Off(kAircraft, -10, 0), b = Off(kAircraft, 10, 0);
  const LatLon s = Off(b, 2, 2), c = Off(s, 0, 10);
  const double half = 2.0 * std::sqrt(0.5);
  struct Case {
    const char* name;
    LatLon aircraft;
    bool trimmed;
  };
  const Case cases[] = {
      {"before the turn", Off(b, -5, 0), false},
      {"halfway round", Off(b, half, 2.0 - half), true},
      {"just into it", Off(b, 2.0 * std::sin(0.2), 2.0 - 2.0 * std::cos(0.2)), true},
      {"far off the turn, at its centre", Off(b, 0, 2), false},
  };
  for (const bool passed : {false, true}) {
    SCOPED_TRACE(passed ? "the leg before passed" : "the leg before ahead");
    NDMapLeg before = Leg(1, a, b, 0.0, 0.0);
    if (passed) before.position1Lat = before.position1Lon = -999.0;
    const NDMapLeg turn = Leg(1, s, c, 90.0, 90.0, 2.0, 1);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      nd.inputs.presentLat = Word(k.aircraft.lat);
      nd.inputs.presentLon = Word(k.aircraft.lon);
      if (passed)
        SetList(0, {before, turn});
      else
        SetList(0, {Start(a), before, turn});
      const auto calls = Step(&CDEUFMT_ND::DrawRoutes);
      const auto arcs = ArcsOf(calls);
      ASSERT_EQ(arcs.size(), 1u);
      EXPECT_TRUE(Joins(arcs[0], k.trimmed ? At(k.aircraft) : At(b), At(s)));
      EXPECT_EQ(LinesOf(calls).size(), passed ? 1u : 2u) << "a stray segment";
    }
  }
}

// Another format draws the same layer through its own projection: its centre,
// scale and visibility rectangle, not the compass's.
TEST_F(NdRoute, AnotherProjectionPlacesAndClipsTheRouteItself) {
  const LatLon a = Off(kAircraft, -10, 0), b = Off(kAircraft, 10, 0), c = Off(kAircraft, 10, 30);
  SetList(0, {Start(a), Leg(1, a, b, 0.0, 0.0), Leg(1, b, c, 90.0, 90.0)});
  nd.Update(0.0);
  MapProjection dial = nd.Projection();
  dial.centre = {100.0, 100.0};
  dial.radius = 50.0;
  dial.unitsPerNm = 50.0 / 40.0;
  dial.visible = {60.0, 95.0, 140.0, 140.0};
  rec.Calls();
  MapDrawRoutes(dial, maps.get(), MapAircraft{});
  const auto lines = LinesOf(rec.Calls());
  // A to B runs north through the centre, cut at the rectangle's top; B to C
  // lies wholly above it and is left out.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(HasLine(lines, {100.0, 112.5}, {100.0, 95.0}));
  // The display's own projection still draws both legs whole.
  EXPECT_EQ(LinesOf(Step(&CDEUFMT_ND::DrawRoutes)).size(), 2u);
}

TEST_F(NdRoute, AFixedRadiusArcRunsFromItsFirstToItsSecondPoint) {
  // A quarter circle of 5 NM from heading north: to the right about the
  // aircraft, to the left about a point 10 NM west of it.
  const LatLon p1 = Off(kAircraft, 0, -5);
  for (const int16_t turn : {int16_t{1}, int16_t{-1}}) {
    SCOPED_TRACE(turn);
    const LatLon p2 = turn == 1 ? Off(kAircraft, 5, 0) : Off(kAircraft, 5, -10);
    SetList(0, {Leg(kMapLegArc, p1, p2, 0.0, 90.0, 5.0, turn)});
    const auto arcs = ArcsOf(Step(&CDEUFMT_ND::DrawRoutes));
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_TRUE(Joins(arcs[0], At(p1), At(p2)));
    EXPECT_NEAR(arcs[0].r, 5.0 * kUnitsPerNm, 1.0);
    // The right turn's centre is the aircraft; the left one's lies west of the first point.
    EXPECT_TRUE(Near(arcs[0].c, turn == 1 ? At(kAircraft) : At(Off(kAircraft, 0, -10)), 1.5));
  }
}

TEST_F(NdRoute, EachListDrawsInItsRouteStyle) {
  struct Case {
    int list;
    int pen;
    bool dashed;
  };
  const LatLon a = Off(kAircraft, -10, 0), b = Off(kAircraft, 10, 0);
  for (const Case& k : {Case{0, kNdPenMagenta, false}, Case{1, kNdPenCyan, true},
                        Case{2, kNdPenMagenta, true}, Case{3, kNdPenWhite, true}}) {
    SCOPED_TRACE(k.list);
    for (auto& list : maps->mapLegLists) list.count = 0;
    SetList(k.list, {Start(a), Leg(1, a, b, 0.0, 0.0)});
    const auto calls = Step(&CDEUFMT_ND::DrawRoutes);
    EXPECT_THAT(PensOf(calls), ::testing::Each(k.pen));
    const auto lines = LinesOf(calls);
    if (k.dashed) {
      EXPECT_GT(lines.size(), 3u);
      EXPECT_FALSE(HasLine(lines, At(a), At(b)));
    } else {
      EXPECT_EQ(lines.size(), 1u);
      EXPECT_TRUE(HasLine(lines, At(a), At(b)));
    }
  }
}

// The FMC's route images through the unit's map lists: a modified route
// waits as a dashed cyan line for EXEC, and draws solid magenta once active.
TEST_F(NdRoute, AModifiedRouteIsDashedUntilExecThenSolid) {
  auto fmc = std::make_unique<FmcOutputBlock>();
  std::memset(fmc.get(), 0, sizeof *fmc);
  const LatLon a = Off(kAircraft, -10, 0), b = Off(kAircraft, 10, 0);
  auto entry = [](LatLon p1, LatLon p2, uint8_t path, uint8_t symbol) {
    FmcMapRouteEntry e{};
    e.point1Lat = static_cast<float>(p1.lat), e.point1Lon = static_cast<float>(p1.lon);
    e.point2Lat = static_cast<float>(p2.lat), e.point2Lon = static_cast<float>(p2.lon);
    e.fixLat = e.point2Lat, e.fixLon = e.point2Lon;
    e.course1 = e.course2 = 0.0f;
    e.turnRadius = -1.0f;
    e.turnLetter = 'E';
    e.pathCode = path;
    e.fixSymbol = symbol;
    e.altitude1 = e.altitude2 = -10000.0f;
    e.predictedTime = -1.0f;
    return e;
  };
  const FmcMapRouteEntry route[] = {entry(a, a, 1, 2), entry(a, b, 0, 1)};
  // Before EXEC: route 1 modified, nothing active.
  fmc->routeImageFlags[0] = 3;
  std::copy(std::begin(route), std::end(route), fmc->routeImages[1]);
  fmc->routeImageCounts[1] = 2;
  DEUcopyMapLegLists(fmc.get(), maps.get());
  const QSD_POINT pa{std::round(At({route[1].point1Lat, route[1].point1Lon}).x),
                     std::round(At({route[1].point1Lat, route[1].point1Lon}).y)};
  const QSD_POINT pb = At({route[1].point2Lat, route[1].point2Lon});
  auto before = Step(&CDEUFMT_ND::DrawRoutes);
  EXPECT_THAT(PensOf(before), ::testing::Each(kNdPenCyan));
  EXPECT_GT(LinesOf(before).size(), 3u);
  EXPECT_FALSE(HasLine(LinesOf(before), pa, pb));
  // EXEC: the route becomes the active image.
  fmc->routeImageFlags[0] = 0;
  std::copy(std::begin(route), std::end(route), fmc->routeImages[0]);
  fmc->routeImageCounts[0] = 2;
  DEUcopyMapLegLists(fmc.get(), maps.get());
  auto after = Step(&CDEUFMT_ND::DrawRoutes);
  EXPECT_THAT(PensOf(after), ::testing::Each(kNdPenMagenta));
  EXPECT_EQ(LinesOf(after).size(), 1u);
  EXPECT_TRUE(HasLine(LinesOf(after), pa, pb));
}

TEST_F(NdRoute, SegmentsAreClippedToTheCompassSquare) {
  nd.Update(0.0);
  // The square: 78 .. 472 across, 101 .. 495 down.
  struct Case {
    QSD_RECT in;
    bool kept;
    QSD_RECT out;
  };
  const Case cases[] = {
      {{100, 200, 400, 300}, true, {100, 200, 400, 300}},  // inside: unchanged
      {{275, 0, 275, 600}, true, {275, 101, 275, 495}},    // through top and bottom
      {{0, 298, 600, 298}, true, {78, 298, 472, 298}},     // through both sides
      {{0, 0, 50, 600}, false, {}},                        // wholly left
      {{0, 150, 100, 0}, false, {}},                       // across the top-left corner, outside
      {{0, 101, 275, 298}, true, {78, 101 + 197.0 * 78 / 275, 275, 298}},  // in through the left edge
  };
  for (const Case& k : cases) {
    QSD_RECT s = k.in;
    EXPECT_EQ(nd.Projection().Clip(&s), k.kept)
        << k.in.x0 << ' ' << k.in.y0 << ' ' << k.in.x1 << ' ' << k.in.y1;
    if (!k.kept) continue;
    EXPECT_NEAR(s.x0, k.out.x0, 1e-6);
    EXPECT_NEAR(s.y0, k.out.y0, 1e-6);
    EXPECT_NEAR(s.x1, k.out.x1, 1e-6);
    EXPECT_NEAR(s.y1, k.out.y1, 1e-6);
  }
}

// A hold at fix F (10 NM north), inbound course north, right turns of 2 NM.
TEST_F(NdRoute, AHoldIsDetailedOnlyCloseToTheAircraftAtShortRange) {
  struct Case {
    const char* name;
    int range;
    double groundSpeed;
    double aircraftNorthNm;
    int16_t kind;
    double holdDraw;
    bool planReferenceFar;
    int detailedArcs;  // arcs of radius 2 NM; otherwise the racetrack's two of 10
  };
  const Case cases[] = {
      {"near, kind 5: both turns", 40, 250.0, 0.0, 5, 0.0, false, 2},
      {"near, kind 7: the turn back", 40, 250.0, 0.0, 7, 0.0, false, 1},
      {"near, kind 8: the line only", 40, 250.0, 0.0, 8, 0.0, false, 0},
      {"near from the aircraft, the plan reference far away", 40, 250.0, 0.0, 5, 0.0, true, 2},
      {"range 160", 160, 250.0, 0.0, 5, 0.0, false, -1},
      {"no ground speed", 40, 0.0, 0.0, 5, 0.0, false, -1},
      {"more than 3 minutes away", 40, 250.0, -5.0, 5, 0.0, false, -1},
      {"kind 6", 40, 250.0, 0.0, 6, 0.0, false, -1},
      {"hold-draw value above 3", 40, 250.0, 0.0, 5, 4.0, false, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const LatLon aircraft = Off(kAircraft, k.aircraftNorthNm, 0);
    nd.inputs.presentLat = Word(aircraft.lat);
    nd.inputs.presentLon = Word(aircraft.lon);
    const LatLon plan = k.planReferenceFar ? Off(kAircraft, -100, 0) : aircraft;
    nd.inputs.planRefLat = Word(plan.lat);
    nd.inputs.planRefLon = Word(plan.lon);
    nd.inputs.rangeNm.value = k.range;
    nd.inputs.groundSpeed = Word(k.groundSpeed);
    const LatLon f = Off(kAircraft, 10, 0), p = Off(f, -6, 4);
    NDMapLeg hold = Leg(k.kind, p, f, 0.0, 180.0, 2.0, 1);
    hold.holdDrawValue = k.holdDraw;
    SetList(0, {hold});
    const auto arcs = ArcsOf(Step(&CDEUFMT_ND::DrawRoutes));
    const double unit = nd.unitsPerNm;
    if (k.detailedArcs < 0) {
      ASSERT_EQ(arcs.size(), 2u);
      for (const Arc& a : arcs) EXPECT_NEAR(a.r, kMapRacetrackRadius, 0.5);
      // The racetrack's first turn starts at the fix.
      EXPECT_TRUE(Near(arcs[0].At(arcs[0].end), At(f), 1.5));
    } else {
      ASSERT_EQ(static_cast<int>(arcs.size()), k.detailedArcs);
      for (const Arc& a : arcs) EXPECT_NEAR(a.r, 2.0 * unit, 1.0);
    }
  }
}

// A detailed hold reaching past the compass: at range 10 the turn at a fix
// 13 NM ahead lies wholly outside the map and is left out; the turn back at
// the outbound end, 7 NM ahead, is drawn.
TEST_F(NdRoute, ADetailedHoldDrawsOnlyTheTurnsThatReachTheMap) {
  nd.inputs.rangeNm.value = 10;
  nd.inputs.groundSpeed = Word(400.0);
  const LatLon f = Off(kAircraft, 13, 0), p = Off(f, -6, 4);
  SetList(0, {Leg(5, p, f, 0.0, 180.0, 2.0, 1)});
  const auto arcs = ArcsOf(Step(&CDEUFMT_ND::DrawRoutes));
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0].r, 2.0 * nd.unitsPerNm, 1.0);
  // The turn back about the point 2 NM west of the outbound end.
  EXPECT_TRUE(Near(arcs[0].c, At(Off(p, 0, -2)), 1.5));
}

TEST_F(NdRoute, AHoldWhoseFixOrFirstPointIsAMarkerDrawsNothing) {
  nd.inputs.groundSpeed = Word(250.0);
  const LatLon f = Off(kAircraft, 10, 0), p = Off(f, -6, 4);
  for (const double marker : {-999.0, -888.0}) {
    for (const bool atFix : {true, false}) {
      SCOPED_TRACE(testing::Message() << marker << (atFix ? " at the fix" : " at the first point"));
      NDMapLeg hold = Leg(5, p, f, 0.0, 180.0, 2.0, 1);
      (atFix ? hold.fixLon : hold.position1Lon) = marker;
      SetList(0, {hold});
      const auto calls = Step(&CDEUFMT_ND::DrawRoutes);
      EXPECT_TRUE(ArcsOf(calls).empty());
      EXPECT_TRUE(LinesOf(calls).empty());
    }
  }
}

// The course reversal turns with the map: on a map drawn to the true track,
// a figure for a course of north points its arm straight up, whatever the
// magnetic reference reads.
TEST_F(NdRoute, ACourseReversalTurnsWithTheTrueMapUpDirection) {
  nd.inputs.magneticTrack = Word(10.0);
  const LatLon f = Off(kAircraft, 10, 0);
  for (const int16_t turn : {int16_t{-1}, int16_t{1}}) {
    SCOPED_TRACE(turn);
    SetList(0, {Leg(kMapLegReversal, f, f, 0.0, 180.0, 2.0, turn)});
    const auto calls = Step(&CDEUFMT_ND::DrawRoutes);
    const QSD_POINT at = At(f);
    const double x = turn == -1 ? 0.0 : kMapReversalSide;
    const QSD_POINT from{at.x + x, at.y - (turn == -1 ? 0.0 : kMapReversalSide)};
    const QSD_POINT to{at.x + x, at.y - kMapReversalArm};
    const auto lines = LinesOf(calls);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const Line& l) { return Near(l.a, from) && Near(l.b, to, 1.5); }))
        << "no arm from (" << from.x << ", " << from.y << ") up to (" << to.x << ", " << to.y << ")";
    EXPECT_FALSE(ArcsOf(calls).empty());
  }
}

TEST_F(NdRoute, ThePlanMapStandsOnItsReferencePoint) {
  NDInputs& in = nd.inputs;
  in.mode = kNdModePlan;
  // The aircraft 30 NM south of the reference waypoint; the route runs from the waypoint north.
  const LatLon ref = Off(kAircraft, 30, 0), next = Off(ref, 20, 0);
  in.planRefLat = Word(ref.lat);
  in.planRefLon = Word(ref.lon);
  SetList(0, {Start(ref), Leg(1, ref, next, 0.0, 0.0)});
  auto lines = LinesOf(Step(&CDEUFMT_ND::DrawMap));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(Near(lines[0].a, kNdCentrePlan));
  EXPECT_NEAR(lines[0].b.y, kNdCentrePlan.y - 20.0 * nd.unitsPerNm, 1.0);
  // Without a reference point there is nothing to place the map on.
  in.planRefLat = Word(-999.0, SSM_FW);
  EXPECT_TRUE(LinesOf(Step(&CDEUFMT_ND::DrawMap)).empty());
}

// Stepping through the route in plan mode: each step puts the next waypoint
// at the plan map's centre, north up, the aircraft where it is.
TEST_F(NdRoute, SteppingThePlanMapCentresEachWaypointInTurn) {
  NDInputs& in = nd.inputs;
  in.mode = kNdModePlan;
  in.rangeNm.value = 80;
  const LatLon w[] = {Off(kAircraft, 5, 0), Off(kAircraft, 25, 0), Off(kAircraft, 25, 20),
                      Off(kAircraft, 45, 20)};
  SetList(0, {Start(w[0]), Leg(1, w[0], w[1], 0.0, 0.0), Leg(1, w[1], w[2], 90.0, 90.0),
              Leg(1, w[2], w[3], 0.0, 0.0)});
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    in.planRefLat = Word(w[step].lat);
    in.planRefLon = Word(w[step].lon);
    const auto lines = LinesOf(Step(&CDEUFMT_ND::DrawMap));
    ASSERT_EQ(lines.size(), 3u);
    const double u = nd.unitsPerNm;
    const QSD_POINT c = kNdCentrePlan;
    // The legs into and out of the stepped waypoint meet at the centre.
    if (step > 0) {
      EXPECT_TRUE(Near(lines[step - 1].b, c));
    }
    if (step < 3) {
      EXPECT_TRUE(Near(lines[step].a, c));
    }
    // The first waypoint lies where it stands from the stepped one.
    const double north[] = {5, 25, 25, 45}, east[] = {0, 0, 20, 20};
    EXPECT_TRUE(
        Near(lines[0].a, {c.x + (east[0] - east[step]) * u, c.y - (north[0] - north[step]) * u}, 1.5));
  }
}

TEST_F(NdRoute, TheMapDrawsOnlyOnAGoodReferenceAndShowsItsFlagOnAFailedOne) {
  struct Case {
    const char* name;
    int mode;
    bool centred;
    DW_SSM lat, heading, track;
    bool headingUp, trackUp;
    bool drawn, flag;
    QSD_POINT flagAt;
  };
  // clang-format off
  const Case cases[] = {
      {"map, all good", kNdModeMap, true, SSM_NO, SSM_NO, SSM_NO, false, true, true, false, {}},
      {"position no computed data", kNdModeMap, true, SSM_NCD, SSM_NO, SSM_NO, false, true, false, false, {}},
      {"position failed, centred", kNdModeMap, true, SSM_FW, SSM_NO, SSM_NO, false, true, false, true, {275, 356}},
      {"position failed, expanded", kNdModeMap, false, SSM_FW, SSM_NO, SSM_NO, false, true, false, true, {275, 270}},
      {"heading up on a failed heading", kNdModeMap, true, SSM_NO, SSM_FW, SSM_NO, true, false, false, true, {275, 356}},
      {"track up on a failed heading", kNdModeMap, true, SSM_NO, SSM_FW, SSM_NO, false, true, true, false, {}},
      {"neither reference in use", kNdModeMap, true, SSM_NO, SSM_NO, SSM_NO, false, false, false, false, {}},
      {"plan, position in test", kNdModePlan, true, SSM_FT, SSM_FW, SSM_FW, false, false, true, false, {}},
      {"plan, position failed", kNdModePlan, true, SSM_FW, SSM_NO, SSM_NO, false, true, false, true, {275, 275}},
  };
  // clang-format on
  const LatLon a = Off(kAircraft, -10, 0), b = Off(kAircraft, 10, 0);
  SetList(0, {Start(a), Leg(1, a, b, 0.0, 0.0)});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    NDInputs& in = nd.inputs;
    in.mode = static_cast<int16_t>(k.mode);
    in.centred = k.centred;
    in.presentLat.ssm = k.lat;
    in.headingReference = Word(0.0, k.heading);
    in.trackReference.ssm = k.track;
    in.headingUp = k.headingUp;
    in.trackUp = k.trackUp;
    in.planRefLat = in.presentLat.ssm == SSM_NO ? Word(kLat) : Word(kLat);
    in.planRefLon = Word(kLon);
    const auto calls = Step(&CDEUFMT_ND::DrawMap);
    EXPECT_EQ(!LinesOf(calls).empty(), k.drawn);
    const NdText* flag = FindText(kNdMapFlag);
    ASSERT_EQ(flag != nullptr, k.flag);
    if (!flag) continue;
    EXPECT_EQ(flag->x, k.flagAt.x);
    EXPECT_EQ(flag->y, k.flagAt.y);
    EXPECT_EQ(flag->pens, kNdPenYellow);
    EXPECT_EQ(flag->flags, kNdMapFlagFlags);
  }
}

TEST_F(NdRoute, RouteDataLabelsShowAltitudesAndTimesAtTheWaypoints) {
  struct Case {
    const char* name;
    bool all, firstOnly;
    std::vector<std::string> texts;
  };
  // Records: 0 the origin airport (skipped), 1 the active waypoint, 2 and 3 further on.
  const LatLon p0 = kAircraft, p1 = Off(kAircraft, 5, 0), p2 = Off(kAircraft, 10, 0),
               p3 = Off(kAircraft, 15, 0);
  NDMapLeg r0 = Leg(1, p0, p0, 0, 0), r1 = Leg(1, p0, p1, 0, 0), r2 = Leg(1, p1, p2, 0, 0),
           r3 = Leg(1, p2, p3, 0, 0);
  r0.fixType = 6;
  r0.fixAltitude = 1400;
  r1.fixAltitude = -20000.0;  // none
  r1.fixTime = 1234.9;
  r2.fixAltitude = 18000.0;  // the transition altitude itself: feet
  r2.altitudeKind = kNdAltitudeKindAbove;
  r2.fixTime = 1241.0;
  r3.fixAltitude = 18001.0;
  r3.altitudeKind = kNdAltitudeKindBelow;
  SetList(0, {r0, r1, r2, r3});
  nd.inputs.transitionAltitude = Word(18000.0);
  const Case cases[] = {
      {"route data on", true, false, {"1234Z", "18000A", "1241Z", "FL180B"}},
      {"first altitude only", false, true, {"18000A"}},
      {"neither", false, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    nd.inputs.showRouteData = k.all;
    nd.inputs.optionFlag56 = k.firstOnly;
    Step(&CDEUFMT_ND::DrawRouteData);
    EXPECT_EQ(Texts(), k.texts);
  }
  // Placement and pens: the active waypoint's time in magenta at the first
  // place (it has no altitude), the next waypoint's time below its altitude.
  nd.inputs.showRouteData = 1;
  Step(&CDEUFMT_ND::DrawRouteData);
  const NdText* t1 = FindText("1234Z");
  const NdText* t2 = FindText("1241Z");
  ASSERT_TRUE(t1 && t2);
  EXPECT_EQ(t1->pens, kNdPenMagenta);
  EXPECT_EQ(t2->pens, kNdPenWhite);
  EXPECT_TRUE(Near({t1->x, t1->y}, At(p1), 1e-6));
  // A waypoint off the compass has no labels, as it has no symbol.
  maps->mapLegLists[0].legs[2].fixLat = Off(kAircraft, 200, 0).lat;
  Step(&CDEUFMT_ND::DrawRouteData);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"1234Z", "FL180B"}));
  maps->mapLegLists[0].legs[2].fixLat = p2.lat;
  // Without a valid transition altitude every altitude is in feet.
  nd.inputs.transitionAltitude = Word(-888.0, SSM_NCD);
  Step(&CDEUFMT_ND::DrawRouteData);
  EXPECT_NE(FindText("18001B"), nullptr);
}

// Each of the FMC's profile points carries the name of what it is: top of
// climb, top of descent, the end of descent (the destination runway on an
// approach), deceleration; the fifth point is a circle only; the step points
// are step climbs.
TEST_F(NdRoute, EachProfilePointIsLabelledWithWhatItIs) {
  const std::pair<int, const char*> points[] = {
      {0, "T/C"}, {1, "T/D"}, {2, "E/D"}, {3, "DECEL"}, {4, nullptr}};
  for (const auto& [k, label] : points) {
    SCOPED_TRACE(k);
    for (NDPosition& p : nd.inputs.profilePoints) p.latStatus = p.lonStatus = SSM_NCD;
    const LatLon at = Off(kAircraft, 10, 0);
    nd.inputs.profilePoints[k] = {at.lat, at.lon, SSM_NO, SSM_NO};
    Step(&CDEUFMT_ND::DrawProfilePoints);
    EXPECT_EQ(Texts(), label ? std::vector<std::string>{label} : std::vector<std::string>{});
  }
  for (NDPosition& p : nd.inputs.profilePoints) p.latStatus = p.lonStatus = SSM_NCD;
  const LatLon step = Off(kAircraft, 20, 0);
  nd.inputs.profileMarks.lat[0] = step.lat;
  nd.inputs.profileMarks.lon[0] = step.lon;
  nd.inputs.profileMarks.latStatus[0] = nd.inputs.profileMarks.lonStatus[0] = SSM_NO;
  Step(&CDEUFMT_ND::DrawProfilePoints);
  EXPECT_EQ(Texts(), std::vector<std::string>{"S/C"});
}

// A profile point's label stands left of its point, a waypoint's name right
// of its own: a DECEL at (or just before) a fix never writes over the fix's
// name.
TEST_F(NdRoute, ProfileLabelsStandLeftOfTheirPointsWaypointNamesRight) {
  const LatLon decel = Off(kAircraft, 10, 0);
  nd.inputs.profilePoints[3] = {decel.lat, decel.lon, SSM_NO, SSM_NO};
  const std::vector<std::string> calls = Step(&CDEUFMT_ND::DrawProfilePoints);
  ASSERT_EQ(Texts(), std::vector<std::string>{"DECEL"});
  const QSD_POINT at = At(decel);
  double right = -1e9, top = 1e9, bottom = -1e9;
  int strokes = 0;
  for (std::string c : calls) {
    if (!StartsWith(c, "polypolyline(")) continue;
    std::replace(c.begin(), c.end(), '|', ' ');
    std::replace(c.begin(), c.end(), ';', ' ');
    for (const QSD_POINT& p : PointsOf(c)) {
      right = std::max(right, p.x), top = std::min(top, p.y), bottom = std::max(bottom, p.y);
      ++strokes;
    }
  }
  ASSERT_GT(strokes, 0);
  EXPECT_LT(right, at.x - 5);
  EXPECT_GT(bottom, at.y);  // below the point, as the waypoint's name
  EXPECT_GT(nd.symbols.waypointLabelOffset.x, 5);
}

// The top of climb stands about where the altitude range arc does (the
// level is reached there): its label never writes across the arc, whether
// the point lies ahead of the arc, on it or behind it.
TEST_F(NdRoute, AProfileLabelStaysClearOfTheAltitudeRangeArc) {
  nd.inputs.altitudeArcDistance = Word(10.0);
  for (const double ahead : {13.0, 12.0, 10.5, 10.0, 9.0, 7.5, 20.0}) {
    SCOPED_TRACE(ahead);
    const LatLon tc = Off(kAircraft, ahead, 0);
    nd.inputs.profilePoints[0] = {tc.lat, tc.lon, SSM_NO, SSM_NO};
    const std::vector<std::string> labelCalls = Step(&CDEUFMT_ND::DrawProfilePoints);
    ASSERT_EQ(Texts(), std::vector<std::string>{"T/C"});
    const auto arcs = ArcsOf(Step(&CDEUFMT_ND::DrawAltitudeRangeArc));
    ASSERT_EQ(arcs.size(), 1u);
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (std::string c : labelCalls) {
      if (!StartsWith(c, "polypolyline(")) continue;
      std::replace(c.begin(), c.end(), '|', ' ');
      std::replace(c.begin(), c.end(), ';', ' ');
      for (const QSD_POINT& p : PointsOf(c)) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
      }
    }
    ASSERT_LT(left, right);
    const QSD_POINT at = At(tc);
    EXPECT_LT(right, at.x - 5);  // still left of its point
    for (double a = arcs[0].start; a <= arcs[0].end; a += 0.25) {
      const QSD_POINT q = arcs[0].At(a);
      ASSERT_FALSE(q.x >= left && q.x <= right && q.y >= top && q.y <= bottom)
          << "the arc crosses the label at (" << q.x << ", " << q.y << ")";
    }
  }
}

}  // namespace
