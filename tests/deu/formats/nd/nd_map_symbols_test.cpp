// The navigation display's map: the symbol lists (first arrival at a place
// wins, bounded lengths), the symbols drawn inside the compass only, the
// course lines through the tuned stations, the fix page's data and the
// sensors' positions, read from the texts drawn and the recording driver.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <set>

#include "deu/common/deu_map_lists.h"
#include "deu/map/map_constants.h"
#include "nd_test_support.h"

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kLat = 50.0, kLon = 8.0;

struct LatLon {
  double lat, lon;
};

// A place nm from the present position on a true bearing.
LatLon Away(double nm, double bearing) {
  const double lat = kLat + nm * std::cos(bearing * kDeg) / 60.0;
  return {lat, kLon + nm * std::sin(bearing * kDeg) / (60.0 * std::cos(kLat * kDeg))};
}

template <size_t N>
void Ident(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::strncpy(field, text, N);
}

class NdMap : public NdFixture {
 protected:
  void SetUp() override {
    NdFixture::SetUp();
    lists = std::make_unique<DeuMapInputs>();
    const DeuTunedSource tuned[2];
    DEUcopyMapLegLists(nullptr, lists.get());
    DEUcopyMapDatabase(nullptr, tuned, lists.get());
    NDInputs& in = nd.inputs;
    in.mapLists = lists.get();
    in.mode = kNdModeMap;
    in.centred = 1;
    in.headingUp = 1;
    in.trackUp = 0;
    in.headingReference = in.magneticHeading = in.trueHeading = Word(0.0);
    in.trackReference = in.magneticTrack = in.trueTrack = Word(0.0);
    in.presentLat = Word(kLat);
    in.presentLon = Word(kLon);
    in.rangeNm.value = 40;
    Frame();  // the view and its design size for the clipping of lines
  }

  void Leg(int list, int index, LatLon at, const char* ident, int16_t fixType) {
    NDMapLegList& l = lists->mapLegLists[list];
    NDMapLeg& leg = l.legs[index];
    leg.fixLat = at.lat;
    leg.fixLon = at.lon;
    leg.fixType = fixType;
    Ident(leg.fixIdent, ident);
    l.count = std::max(l.count, index + 1);
  }
  void Fix(int n, LatLon at, const char* ident, int16_t kind) {
    NDFixRecord& f = nd.inputs.fixRecords[n];
    f.lat = Word(at.lat);
    f.lon = Word(at.lon);
    f.kind = kind;
    Ident(f.ident, ident);
    for (double& d : f.distances) d = -2.0;
    for (double& r : f.radials) r = -888.0;
  }
  void Station(int n, LatLon at, const char* ident, int16_t kind) {
    DeuMapPoint& p = lists->nearbyStations[n];
    p.lat = at.lat;
    p.lon = at.lon;
    p.kind = kind;
    Ident(p.ident, ident);
  }
  void Tuned(int n, LatLon at, const char* ident, int16_t kind, double course) {
    DeuTunedNavaid& t = lists->tunedNavaids[n];
    t.lat = Word(at.lat);
    t.lon = Word(at.lon);
    t.kind = kind;
    t.course = Word(course);
    Ident(t.ident, ident);
  }
  void Place(DeuMapPlace* p, LatLon at, const char* ident) {
    p->lat = at.lat;
    p->lon = at.lon;
    Ident(p->ident, ident);
  }
  // A runway record: the heading in the value, length and the other value in the references.
  void Runway(int n, LatLon at, const char* airport, const char* runway, double lengthNm, double heading) {
    DeuMapPlace& r = lists->runways[n];
    Place(&r, at, airport);
    Ident(r.secondText, runway);
    r.reference1 = lengthNm;
    r.reference2 = 0.0;
    r.value = heading;
    r.kind = 2;
  }

  // The pen of a text drawn, or -1.
  int PenOf(const std::string& text) const {
    const NdText* t = FindText(text);
    return t ? t->pens : -1;
  }

  std::unique_ptr<DeuMapInputs> lists;
};

using NdMapSymbols = NdMap;

TEST_F(NdMapSymbols, ASymbolOnTheRangeRingIsDrawnAndOneBeyondTheMarginIsNot) {
  // 40 NM at 197 units: the margin of 15 units is just over 3 NM.
  const struct {
    double nm, bearing;
    bool drawn;
  } cases[] = {{0.5, 0, true}, {40, 0, true},    {40, 135, true}, {41, 270, true},
               {44, 0, false}, {44, 200, false}, {300, 90, false}};
  nd.inputs.showStations = 1;
  for (const auto& c : cases) {
    Station(0, Away(c.nm, c.bearing), "ABC", 7);
    Step(&CDEUFMT_ND::CollectNavaids);
    EXPECT_EQ(FindText("ABC") != nullptr, c.drawn) << c.nm << " NM at " << c.bearing;
    EXPECT_EQ(nd.navaidList, nullptr);
  }

  // Without a compass nothing is drawn, and the list is freed all the same.
  Station(0, Away(10, 0), "ABC", 7);
  nd.texts.clear();
  nd.Update(0.0);
  nd.compassRadius = 0.0;
  nd.CollectNavaids();
  EXPECT_TRUE(nd.texts.empty());
  EXPECT_EQ(nd.navaidList, nullptr);
}

TEST_F(NdMapSymbols, TheFirstPointAtAPlaceWinsAndItsSourceGivesTheColour) {
  const LatLon p0 = Away(5, 0), p1 = Away(10, 30), p2 = Away(15, 60), p3 = Away(20, 90), p5 = Away(8, 200),
               p6 = Away(12, 300);
  Leg(0, 0, p0, "AAA", 1);
  Leg(0, 1, p1, "BBB", 2);  // the fix flown to
  Leg(0, 2, p2, "CCC", 6);
  Leg(0, 3, p3, "DDD", 5);  // an airport: not a waypoint
  Leg(1, 0, p5, "EEE", 7);
  Leg(1, 1, p1, "BBX", 2);  // same place as BBB
  Fix(0, p2, "GGG", 1);     // the fix page's fix wins over CCC
  nd.inputs.showWaypoints = 1;
  Ident(lists->nearbyWaypoints[0].ident, "AAN");  // same place as AAA
  lists->nearbyWaypoints[0].lat = p0.lat;
  lists->nearbyWaypoints[0].lon = p0.lon;
  Ident(lists->nearbyWaypoints[1].ident, "FFF");
  lists->nearbyWaypoints[1].lat = p6.lat;
  lists->nearbyWaypoints[1].lon = p6.lon;

  Step(&CDEUFMT_ND::CollectWaypoints);
  EXPECT_THAT(Texts(), ElementsAre("GGG", "AAA", "BBB", "EEE", "FFF"));
  EXPECT_EQ(PenOf("GGG"), kNdPenGreen);
  EXPECT_EQ(PenOf("AAA"), kNdPenWhite);
  EXPECT_EQ(PenOf("BBB"), kNdPenMagenta);
  EXPECT_EQ(PenOf("EEE"), kNdPenWhite);
  EXPECT_EQ(PenOf("FFF"), kNdPenCyan);

  // Nearby waypoints only up to 40 NM; a fix of the fix page needs valid words.
  nd.inputs.rangeNm.value = 80;
  nd.inputs.fixRecords[0].lat.ssm = SSM_NCD;
  Step(&CDEUFMT_ND::CollectWaypoints);
  EXPECT_THAT(Texts(), ElementsAre("AAA", "BBB", "CCC", "EEE"));
  EXPECT_EQ(nd.waypointList, nullptr);
}

// A place is the same place whatever the sign of a zero; a place that is no
// number is no place any other equals.
TEST_F(NdMapSymbols, APlaceAtZeroIsOnePlaceAndAPlaceThatIsNoNumberTakesNone) {
  nd.inputs.presentLon = Word(0.0);
  nd.inputs.showWaypoints = 1;
  Leg(0, 0, {kLat + 0.1, 0.0}, "ZPO", 1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double lat, lon;
    const char* ident;
  } nearby[] = {{kLat + 0.1, -0.0, "ZNE"},
                {nan, 0.0, "NA1"},
                {nan, 0.0, "NA2"},
                {kLat - 0.1, 0.0, "SOU"},
                {kLat - 0.1, -0.0, "SOX"}};
  for (size_t i = 0; i < std::size(nearby); ++i) {
    lists->nearbyWaypoints[i].lat = nearby[i].lat;
    lists->nearbyWaypoints[i].lon = nearby[i].lon;
    Ident(lists->nearbyWaypoints[i].ident, nearby[i].ident);
  }
  Step(&CDEUFMT_ND::CollectWaypoints);
  EXPECT_THAT(Texts(), ElementsAre("ZPO", "SOU"));
}

TEST_F(NdMapSymbols, StationsByTheirSourceAndAPlaceTakenByAnUndrawnStationStaysTaken) {
  const LatLon a = Away(10, 0), b = Away(10, 90), c = Away(10, 180), d = Away(10, 270);
  Tuned(0, a, "TUA", 2, 0.0);
  Tuned(1, b, "TUB", 3, 0.0);
  Fix(0, b, "FXB", 2);  // the tuned station came first
  Fix(1, c, "FXC", 4);
  nd.inputs.showStations = 1;
  Station(0, d, "NUL", 0);  // a station class never drawn
  Station(1, d, "NBD", 8);
  Station(2, Away(20, 45), "NBE", 9);
  Station(3, Away(20, 135), "NBF", 7);
  Step(&CDEUFMT_ND::CollectNavaids);
  EXPECT_THAT(Texts(), ElementsAre("TUA", "TUB", "FXC", "NBE", "NBF"));
  EXPECT_EQ(PenOf("TUA"), kNdPenGreen);
  EXPECT_EQ(PenOf("FXC"), kNdPenCyan);
  EXPECT_EQ(PenOf("NBE"), kNdPenCyan);

  nd.inputs.showStations = 0;
  lists->tunedNavaids[0].lon.ssm = SSM_FW;
  Step(&CDEUFMT_ND::CollectNavaids);
  EXPECT_THAT(Texts(), ElementsAre("TUB", "FXC"));
}

TEST_F(NdMapSymbols, AirportsOnceByNameInAnyCaseAndRunwaysByTheirValuesAndRange) {
  const LatLon ap = Away(10, 0), rw = Away(6, 90), rw2 = Away(6, 270);
  nd.inputs.showAirports = 1;
  Place(&lists->nearbyAirports[0], ap, "EDXA");
  Place(&lists->fmcAirports[0], Away(11, 0), "edxa");  // the same airport
  Place(&lists->fmcAirports[1], Away(15, 180), "EDXB");
  Runway(0, rw, "EDXC", "25L", 2.0, 250.0);
  Runway(1, rw2, "EDXD", "07", 1.5, 70.0);
  Fix(0, rw, "EDXC", 6);  // refers to runway 0

  auto airports = [&] {
    nd.texts.clear();
    nd.Update(0.0);
    rec.Calls();
    nd.CollectRunways();
    nd.CollectAirports();
    return rec.Calls();
  };
  auto calls = airports();
  // Outlines at 40 NM show the runway's name alone; the fix's runway is drawn in green.
  EXPECT_THAT(Texts(), ElementsAre("25L", "07", "EDXC", "EDXA", "F", "EDXB"));
  EXPECT_EQ(PenOf("EDXA"), kNdPenCyan);
  EXPECT_TRUE(std::count(calls.begin(), calls.end(), "penColor(2)") >= 1);
  EXPECT_EQ(nd.airportList, nullptr);

  // At 80 NM a runway is the turned symbol with both names.
  nd.inputs.rangeNm.value = 80;
  airports();
  EXPECT_THAT(Texts(), ElementsAre("EDXC", "25L", "EDXD", "07", "EDXC", "EDXA", "F", "EDXB"));

  // Without a length the symbol shows at any range; without a heading the plain circle.
  nd.inputs.rangeNm.value = 40;
  nd.inputs.fixRecords[0].kind = 0;
  lists->runways[0].reference1 = -2.0;
  lists->runways[1].value = -888.0;
  calls = airports();
  EXPECT_THAT(Texts(), ElementsAre("EDXC", "25L", "EDXD", "EDXA", "F", "EDXB"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "penColor(2)"), 0);
}

TEST_F(NdMapSymbols, ListsStopAtTheirBoundAndNodesKeepSevenCharacters) {
  auto input = [](int i) {
    NDMapSymbolInput in;
    in.latitude = i * 0.01;
    in.longitude = 1.0;
    std::snprintf(in.ident, sizeof in.ident, "W%d", i);
    in.type = 3;
    return in;
  };
  for (int i = 0; i < kMapWaypointListLimit + 20; ++i) nd.AddWaypoint(input(i));
  for (int i = 0; i < kMapNavaidListLimit + 20; ++i) nd.AddNavaid(input(i));
  for (int i = 0; i < kMapAirportListLimit + 20; ++i) {
    NDMapAirportInput in;
    std::snprintf(in.ident, sizeof in.ident, "A%d", i);
    nd.AddAirport(in);
  }
  auto length = [](auto* head) {
    int n = 0;
    for (; head; head = head->Next()) ++n;
    return n;
  };
  EXPECT_EQ(length(nd.waypointList), kMapWaypointListLimit);
  EXPECT_EQ(length(nd.navaidList), kMapNavaidListLimit);
  EXPECT_EQ(length(nd.airportList), kMapAirportListLimit);
  nd.FreeMapLists();
  EXPECT_EQ(nd.waypointList, nullptr);

  NDMapSymbolInput full;
  std::memcpy(full.ident, "ABCDEFGH", 8);  // no terminator
  const CMAPSYMBOL node(full);
  EXPECT_STREQ(node.Ident(), "ABCDEFG");
}

TEST_F(NdMapSymbols, RunwayValuesHaveTheirStatusesByMarker) {
  const struct {
    double length, param, heading;
    DW_SSM lengthStatus, paramStatus, headingStatus;
  } cases[] = {{-1.0, -2.0, -999.0, SSM_FW, SSM_NCD, SSM_FW},
               {-2.0, -1.0, -888.0, SSM_NCD, SSM_FW, SSM_NCD},
               {2.5, 0.0, 0.0, SSM_NO, SSM_NO, SSM_NO},
               {-888.0, -999.0, -1.0, SSM_NO, SSM_NO, SSM_NO}};
  for (const auto& c : cases) {
    NDMapAirportInput in;
    in.length = c.length;
    in.param = c.param;
    in.heading = c.heading;
    const CMAPAIRPORT node(in);
    EXPECT_EQ(node.LengthStatus(), c.lengthStatus) << c.length;
    EXPECT_EQ(node.ParamStatus(), c.paramStatus) << c.param;
    EXPECT_EQ(node.HeadingStatus(), c.headingStatus) << c.heading;
  }
}

TEST_F(NdMapSymbols, PlanModePlacesPointsAboutThePlanReferencePoint) {
  // The reference point lies 20 NM north; a waypoint there stands at the plan centre.
  const LatLon ref = Away(20, 0);
  NDInputs& in = nd.inputs;
  in.mode = kNdModePlan;
  in.planRefLat = Word(ref.lat);
  in.planRefLon = Word(ref.lon);
  Fix(0, ref, "REF", 1);
  Step(&CDEUFMT_ND::CollectWaypoints);
  const NdText* t = FindText("REF");
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->x, kNdCentrePlan.x, 0.01);
  EXPECT_NEAR(t->y, kNdCentrePlan.y, 0.01);

  // Without a valid reference point nothing is placed.
  in.planRefLon.ssm = SSM_NCD;
  Step(&CDEUFMT_ND::CollectWaypoints);
  EXPECT_TRUE(nd.texts.empty());
  EXPECT_EQ(nd.waypointList, nullptr);
}

using NdNavaidLines = NdMap;

TEST_F(NdNavaidLines, TheReciprocalLiesInOneTurnAndNeverReadsZero) {
  const double cases[][2] = {{180, 360}, {200, 20}, {0, 180}, {359, 179}, {360, 180}, {540, 360}};
  for (const auto& c : cases) EXPECT_EQ(MapReciprocal(c[0]), c[1]) << c[0];
  // Any size returns at once, within one turn; what is no number stays so.
  for (double huge : {5e18, 1e30, 1e300}) {
    const double r = MapReciprocal(huge);
    EXPECT_TRUE(r > 0.0 && r <= 360.0) << huge;
  }
  EXPECT_TRUE(std::isinf(MapReciprocal(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(MapReciprocal(std::nan(""))));
}

TEST_F(NdNavaidLines, ALineIsVisibleUnlessItMissesTheAreaWhollyAboveOrBelow) {
  nd.Update(0.0);
  const struct {
    QSD_POINT p;
    double a;
    bool visible;
  } cases[] = {
      {{300, -500}, 0, true},    {{600, 300}, 180, false},    {{-1, 300}, 0, false},
      {{-900, 300}, 90, true},   {{300, 600}, -90, false},    {{300, 200}, 270, true},
      {{200, 200}, 33, true},    {{-100, 300}, 45, true},   // enters through the left edge only
      {{800, 300}, 80, true},                               // across both sides
      {{-100, -300}, 80, false}, {{-100, 900}, 80, false},  // wholly above, wholly below
      {{-100, 300}, 405, true},  {{-100, -300}, -280, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nd.Projection().LineVisible(c.p, c.a), c.visible) << c.p.x << ", " << c.p.y << " at " << c.a;
}

TEST_F(NdNavaidLines, CourseLinesThroughTheTunedStationsKeepTheirLabelsUprightOnTheirSides) {
  NDInputs& in = nd.inputs;
  in.optionFlag38 = 1;
  const struct {
    double up, course;
    const char *label, *back;
  } cases[] = {{10, 300, "300", "120"}, {10, 20, "020", "200"}, {350, 10, "010", "190"},
               {0, 0, "000", "180"},    {180, 0, "000", "180"}, {90, 270, "270", "090"},
               {0, 180, "180", "360"}};
  const LatLon station = Away(10, 45);
  for (const auto& c : cases) {
    in.headingReference = in.magneticHeading = in.trueHeading = Word(c.up);
    Tuned(0, station, "STA", 1, c.course);
    nd.Update(0.0);
    const QSD_POINT n = nd.MapPoint(station.lat, station.lon);
    const auto calls = Step(&CDEUFMT_ND::DrawNavaidRadials);
    const NdText* label = FindText(c.label);
    const NdText* back = FindText(c.back);
    ASSERT_TRUE(label && back) << c.up << " " << c.course;
    // The course runs up the screen when it equals the map's up direction.
    const double dir = (c.course - c.up) * kDeg;
    const QSD_POINT along{std::sin(dir), -std::cos(dir)};
    EXPECT_GT((label->x - n.x) * along.x + (label->y - n.y) * along.y, 10.0) << c.up << " " << c.course;
    EXPECT_LT((back->x - n.x) * along.x + (back->y - n.y) * along.y, -10.0) << c.up << " " << c.course;
    for (const NdText* t : {label, back}) {
      EXPECT_GE(t->angle, -90.0) << c.up << " " << c.course;
      EXPECT_LE(t->angle, 90.0) << c.up << " " << c.course;
    }
    EXPECT_TRUE(
        std::any_of(calls.begin(), calls.end(), [](const std::string& s) { return StartsWith(s, "poly("); }));
  }

  // Only with the option, and only for a station with a course.
  in.optionFlag38 = 0;
  Step(&CDEUFMT_ND::DrawNavaidRadials);
  EXPECT_TRUE(nd.texts.empty());
  in.optionFlag38 = 1;
  lists->tunedNavaids[0].course.ssm = SSM_NCD;
  Tuned(1, Away(5, 0), "STB", 1, 90.0);
  Step(&CDEUFMT_ND::DrawNavaidRadials);
  EXPECT_THAT(Texts(), ElementsAre("090", "270"));
}

TEST_F(NdNavaidLines, AStationOffTheDisplayWhoseLineEntersThroughASideDrawsItsLine) {
  // 60 NM west of the aircraft, a course of 060: the line crosses the left edge only.
  nd.inputs.optionFlag38 = 1;
  nd.inputs.rangeNm.value = 40;
  Tuned(0, Away(60, 270), "WST", 1, 60.0);
  const auto calls = Step(&CDEUFMT_ND::DrawNavaidRadials);
  EXPECT_THAT(Texts(), ElementsAre("060", "240"));
  EXPECT_TRUE(
      std::any_of(calls.begin(), calls.end(), [](const std::string& s) { return StartsWith(s, "poly("); }));
}

TEST_F(NdNavaidLines, FixDataDrawsTheMarkedRingsAndEveryRadialLabel) {
  Fix(0, Away(10, 0), "FIX", 1);
  NDFixRecord& f = nd.inputs.fixRecords[0];
  f.distances[0] = 10.0;
  f.distances[1] = -1.0;
  f.distances[2] = -2.0;
  f.distances[3] = 20.0;
  f.radials[0] = 90.0;
  f.radials[1] = -999.0;
  f.radials[2] = 180.0;
  f.radials[3] = -888.0;
  // The second fix lies far away: its radial misses the display, its label is still drawn.
  Fix(1, Away(400, 0), "FAR", 1);
  nd.inputs.fixRecords[1].radials[0] = 90.0;
  const auto calls = Step(&CDEUFMT_ND::DrawFixData);
  EXPECT_THAT(Texts(), ElementsAre("090", "180", "090"));
  std::set<long> radii;
  for (const auto& c : calls) {
    double x, y, rx, ry;
    if (std::sscanf(c.c_str(), "arc(%lf %lf, %lf %lf", &x, &y, &rx, &ry) == 4) radii.insert(std::lround(rx));
  }
  const double u = nd.unitsPerNm;
  EXPECT_THAT(radii, UnorderedElementsAre(20L, std::lround(10 * u), std::lround(20 * u)));
  for (const NdText& t : nd.texts) {
    EXPECT_GE(t.angle, -90.0);
    EXPECT_LE(t.angle, 90.0);
  }
}

TEST_F(NdNavaidLines, ARadialLabelStandsBesideItsLineHoweverTheAngleWasReached) {
  // Up 350, radial 280 and up 10, radial 300 turn the radial to the same
  // place on the screen: its label stands at the same place beside the fix.
  NDInputs& in = nd.inputs;
  auto offset = [&](double up, double radial) {
    in.headingReference = in.magneticHeading = in.trueHeading = Word(up);
    Fix(0, Away(10, 0), "FIX", 1);
    in.fixRecords[0].radials[0] = radial;
    Step(&CDEUFMT_ND::DrawFixData);
    const QSD_POINT p = nd.MapPoint(in.fixRecords[0].lat.value, in.fixRecords[0].lon.value);
    const NdText* t = FindText(nd.texts.empty() ? "" : nd.texts[0].text);
    return t ? QSD_POINT{t->x - p.x, t->y - p.y} : QSD_POINT{-999, -999};
  };
  const QSD_POINT a = offset(350, 280), b = offset(10, 300);
  EXPECT_NEAR(a.x, b.x, 1e-6);
  EXPECT_NEAR(a.y, b.y, 1e-6);
}

TEST_F(NdNavaidLines, PositionsBySensorStandWhereTheMapPutsTheirPlace) {
  // Heading up with true and magnetic two degrees apart: the sensors' marks
  // turn with the map as every other symbol does.
  NDInputs& in = nd.inputs;
  in.headingReference = in.magneticHeading = Word(90.0);
  in.trueHeading = Word(92.0);
  in.showPosition = 1;
  const LatLon iru = Away(30, 120), gps = Away(25, 60);
  const struct { bool iru, gps; } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    in.inertialPosition = {iru.lat, iru.lon, c.iru ? SSM_NO : SSM_NCD, SSM_NO};
    in.gpsPosition = {gps.lat, gps.lon, SSM_NO, c.gps ? SSM_NO : SSM_FW};
    nd.Update(0.0);
    const QSD_POINT pi = nd.MapPoint(iru.lat, iru.lon), pg = nd.MapPoint(gps.lat, gps.lon);
    const auto calls = Step(&CDEUFMT_ND::DrawPositionData);
    // The star's strokes start at its point; the ring is a circle of 6 about its point.
    int strokes = 0, rings = 0;
    for (const auto& call : calls) {
      const auto pts = PointsOf(call);
      if (StartsWith(call, "poly(") && !pts.empty() && std::fabs(pts[0].x - pi.x) <= 1 &&
          std::fabs(pts[0].y - pi.y) <= 1)
        ++strokes;
      double x, y, rx, ry;
      if (std::sscanf(call.c_str(), "arc(%lf %lf, %lf %lf", &x, &y, &rx, &ry) == 4 &&
          std::fabs(x - pg.x) <= 1 && std::fabs(y - pg.y) <= 1 && std::lround(rx) == 6)
        ++rings;
    }
    EXPECT_EQ(strokes, c.iru ? 5 : 0) << c.iru << c.gps;
    EXPECT_EQ(rings, c.gps ? 1 : 0) << c.iru << c.gps;
  }
  in.showPosition = 0;
  in.inertialPosition = {iru.lat, iru.lon, SSM_NO, SSM_NO};
  const auto off = Step(&CDEUFMT_ND::DrawPositionData);
  EXPECT_TRUE(
      std::none_of(off.begin(), off.end(), [](const std::string& s) { return StartsWith(s, "poly("); }));
}

TEST_F(NdNavaidLines, BearingLinesRunFromEachStationTowardsTheAircraft) {
  NDInputs& in = nd.inputs;
  in.showPosition = 1;
  const LatLon sta = Away(15, 45);
  Tuned(0, sta, "BRG", 1, 0.0);
  DeuTunedNavaid& t = lists->tunedNavaids[0];
  t.bearing = Word(45.0);
  t.radial = Word(15.0);  // the distance
  nd.Update(0.0);
  const QSD_POINT n = nd.MapPoint(sta.lat, sta.lon);
  const auto calls = Step(&CDEUFMT_ND::DrawPositionData);
  EXPECT_THAT(Texts(), ElementsAre("225"));
  // The line ends at the aircraft.
  bool reaches = false;
  for (const auto& call : calls) {
    const auto pts = PointsOf(call);
    if (StartsWith(call, "poly(") && pts.size() == 2 && std::fabs(pts[0].x - n.x) <= 1 &&
        std::fabs(pts[1].x - nd.centre.x) <= 2 && std::fabs(pts[1].y - nd.centre.y) <= 2)
      reaches = true;
  }
  EXPECT_TRUE(reaches);

  // No distance, no line.
  t.radial = Word(-2.0, SSM_NCD);
  Step(&CDEUFMT_ND::DrawPositionData);
  EXPECT_TRUE(nd.texts.empty());
}

}  // namespace
