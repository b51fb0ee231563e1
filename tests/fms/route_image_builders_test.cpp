// The drawn intercepts, the lateral-offset image with its rejoin point, the
// image comparison and the fix points, with the guidance and page records
// filled by the tests.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "exec/config_file.h"
#include "fmc_fixture.h"
#include "fms/pages/perf_init_page.h"
#include "lib/great_circle.h"
#include "lib/turn_geometry.h"
#include "ndb/finders.h"
#include "ndb/store.h"

namespace {

struct CaseName {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& c) const {
    return c.param.name;
  }
};

// Guidance's turn geometry as the tests want it: a fixed airspeed, and fixes
// moved straight sideways off the course out of them.
class FakeServices : public FmcGuidanceServices {
 public:
  float LegTrueAirspeed(const FlightPlanLeg&) const override { return 240.0f; }
  void OffsetFix(const FlightPlanLeg&, float offset, float, float courseOut, float lat, float lon,
                 float* outLat, float* outLon) const override {
    *outLat = lat;
    *outLon = lon;
    AVMgcMoveF(static_cast<float>(AVMnormCourse(courseOut + (offset > 0 ? 90.0 : -90.0))), std::fabs(offset),
               outLat, outLon);
  }
};

class RouteBuilderTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    StartUp();
    mgr = &fmc->planManager;
  }
  FlightPlan* Plan(int k) { return &fmc->planSet.plans[k]; }
  // A leg to the fix ident (found among navaids, waypoints and airports) at
  // (lat, lon), flown on course.
  FlightPlanLeg* Add(FlightPlan* p, const char* ident, float lat, float lon, float course) {
    FlightPlanLeg* l = mgr->InsertLegBefore(mgr->FindEndLeg(p));
    l->kind = kLegDirect;
    l->pathType = 3;
    SetFix(l, ident);
    l->firstLat = lat - 0.1f;
    l->firstLon = lon;
    l->pathLat = lat;
    l->pathLon = lon;
    l->turnEndLat = l->turnEndLon = -999.0f;
    l->trueCourseIn = l->trueCourseOut = course;
    l->pathValue1 = -1.0f;
    l->turnDirection = 'R';
    return l;
  }
  void SetFix(FlightPlanLeg* l, const char* ident) {
    const void* rec = NDBfindVhf(ident, nullptr);
    char kind = kNdbVhf;
    if (!rec) rec = NDBfindWaypoint(ident, nullptr), kind = kNdbWaypoint;
    if (!rec) rec = NDBfindAirport(ident, nullptr), kind = kNdbAirport;
    ASSERT_NE(rec, nullptr) << ident;
    l->fix = Ref32<NdbRecord>{NdbDatabase.arena.OffsetOf(rec)};
    l->fixKind = kind;
  }
  FlightPlanLeg* Head(FlightPlan* p, float lat, float lon) {
    FlightPlanLeg* head = mgr->Head(p);
    SetFix(head, "LSXA");
    head->firstLat = head->pathLat = lat;
    head->firstLon = head->pathLon = lon;
    head->turnEndLat = head->turnEndLon = -999.0f;
    head->trueCourseIn = head->trueCourseOut = 0.0f;
    return head;
  }
  void Changed(FlightPlan* p) {
    p->legCountCache = mgr->CountLegs(p);
    p->mapChange1 |= kMapChangeBit;
  }
  void Frame() {
    CSFMFMCreadInputs();
    fmc->Run(XEQ_RUN, 0.1);
  }
  const FmcMapRouteEntry* Image(int i) { return fmc->output.routeImages[i]; }
  int Count(int i) { return fmc->output.routeImageCounts[i]; }

  CFPLMGR* mgr = nullptr;
  FakeServices services;
};

// --- the racetrack of a hold ---

// The far corner of a hold lies behind the fix on the turn side: the end of
// the outbound leg, a turn diameter off the inbound course.
TEST_F(RouteBuilderTest, AHoldsFarCornerLiesBehindTheFixOnItsTurnSide) {
  struct Case {
    char turn;
    float inbound;  // deg true
    float bearing;  // deg true from the fix to the corner
  };
  // Radius 1.5 NM, leg 5 NM: the corner is 5 NM back and 3 NM aside.
  const float aside = std::atan(3.0f / 5.0f) * 180.0f / static_cast<float>(M_PI);
  for (const Case& c : {Case{'R', 0.0f, 180.0f - aside}, Case{'L', 0.0f, 180.0f + aside},
                        Case{'R', 90.0f, 270.0f - aside}, Case{'L', 270.0f, 90.0f + aside}}) {
    SCOPED_TRACE(std::string(1, c.turn) + std::to_string(c.inbound));
    FlightPlan* p = Plan(1);
    fmc->planManager.InitPlan(p);
    Head(p, 46.8f, 8.0f);
    Add(p, "XAV", 47.0f, 8.0f, 0.0f);
    FlightPlanLeg* hold = Add(p, "XAV", 47.0f, 8.0f, c.inbound);
    hold->pathType = kPathHold8;
    hold->turnDirection = static_cast<uint8_t>(c.turn);
    hold->pathValue2 = 1.5f;  // turn radius, NM
    hold->holdValue = 5.0f;   // leg length, NM
    Changed(p);
    Frame();
    const FmcMapRouteEntry* e = Image(kImageRoute1);
    ASSERT_EQ(Count(kImageRoute1), 3);
    ASSERT_EQ(e[2].pathCode, kPathHoldCode);
    const float bearing = AVMgcBearing(47.0f, 8.0f, e[2].point1Lat, e[2].point1Lon);
    EXPECT_NEAR(std::remainder(bearing - c.bearing, 360.0f), 0.0f, 0.2f);
    EXPECT_NEAR(AVMgcDistance(47.0f, 8.0f, e[2].point1Lat, e[2].point1Lon), std::sqrt(34.0f), 0.01f);
  }
}

// --- intercept entries of a leg ---

struct InterceptCase {
  const char* name;
  uint8_t pathType;
  bool services;
  float prevCourse;
  char prevKind;
  bool drawn;
  float radius;  // NM when drawn
};

class InterceptEntriesTest : public RouteBuilderTest, public ::testing::WithParamInterface<InterceptCase> {};

TEST_P(InterceptEntriesTest, DrawsTheTurnTheStraightAndTheTurnOntoTheCourse) {
  const InterceptCase& c = GetParam();
  FlightPlan* p = Plan(1);
  Head(p, 46.8f, 8.0f);
  FlightPlanLeg* prev = Add(p, "XAV", 47.0f, 8.0f, c.prevCourse);
  if (c.prevKind) prev->fixKind = c.prevKind;
  // The course line runs north through XMD, about 8 NM east of XAV.
  FlightPlanLeg* leg = Add(p, "XMD", 47.5f, 8.2f, 0.0f);
  leg->pathType = c.pathType;
  leg->legFlags = 0x100;
  leg->pathValue1 = 2.0f;
  Add(p, "LSXB", 47.8f, 8.2f, 0.0f);
  Changed(p);
  if (c.services) fmc->guidance.services = &services;
  Frame();

  const FmcMapRouteEntry* e = Image(kImageRoute1);
  if (!c.drawn) {
    ASSERT_EQ(Count(kImageRoute1), 4);
    // The leg starts at its own computed start point.
    EXPECT_FLOAT_EQ(e[2].point1Lat, leg->firstLat);
    EXPECT_STREQ(e[2].fixIdent, "XMD");
    return;
  }
  ASSERT_EQ(Count(kImageRoute1), 7);
  const uint8_t codes[3] = {kPathTurnCode, kPathStraight, kPathTurnCode};
  const uint8_t letters[3] = {'R', 'L', 'L'};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(+e[2 + i].fixSymbol, kSymbolPoint);
    EXPECT_EQ(+e[2 + i].pathCode, codes[i]);
    EXPECT_EQ(+e[2 + i].turnLetter, letters[i]);
    EXPECT_EQ(+e[2 + i].fixLat, -999.0f);
    EXPECT_EQ(+e[2 + i].altitude1, -10000.0f);
    EXPECT_EQ(e[2 + i].fixIdent[0], 0);
  }
  EXPECT_FLOAT_EQ(e[2].point1Lat, 47.0f);  // off the previous fix
  EXPECT_NEAR(e[2].turnRadius, c.radius, 1e-3);
  EXPECT_FLOAT_EQ(e[2].course2, 45.0f);
  // The entries join up, and the last ends on the course line.
  EXPECT_FLOAT_EQ(e[3].point1Lat, e[2].point2Lat);
  EXPECT_FLOAT_EQ(e[4].point1Lat, e[3].point2Lat);
  EXPECT_NEAR(e[4].point2Lon, 8.2f, 0.01f);
  EXPECT_FLOAT_EQ(e[4].course2, 0.0f);
  // The leg's own entry starts there and draws no turn of its own.
  EXPECT_STREQ(e[5].fixIdent, "XMD");
  EXPECT_FLOAT_EQ(e[5].point1Lat, e[4].point2Lat);
  EXPECT_FLOAT_EQ(e[5].point1Lon, e[4].point2Lon);
  EXPECT_EQ(+e[5].turnRadius, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterceptEntriesTest,
    ::testing::Values(InterceptCase{"OwnTurnValue", 3, false, 0.0f, 0, true, 2.0f},
                      InterceptCase{"CourseLegTurnsAtTheBankForItsSpeed", kPathCourse, true, 0.0f, 0, true,
                                    AVMturnRadius(30.0f, 240.0f)},
                      InterceptCase{"CourseLegWithoutGuidance", kPathCourse, false, 0.0f, 0, false, 0},
                      InterceptCase{"PreviousWithoutCourse", 3, false, -999.0f, 0, false, 0},
                      InterceptCase{"PreviousIsADirectTo", 3, false, 0.0f, '@', false, 0}),
    CaseName());

// With the options file's turns-on-active-routes-only option, a route draws
// its turns (here the intercept onto a leg's course) only while it is active
// and PERF INIT has its weight and cruise level.
class TurnsOptionTest : public RouteBuilderTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    OptionsDat.SetValue(kFmcOptionsSection, "OPTION_F2", "1");
    StartUp();
    mgr = &fmc->planManager;
  }
  void TearDown() override {
    OptionsDat.SetValue(kFmcOptionsSection, "OPTION_F2", "");
    RouteBuilderTest::TearDown();
  }
};

TEST_F(TurnsOptionTest, TurnsAreDrawnOnlyOnAnActiveRouteWithThePerformanceEntries) {
  FlightPlan* p = Plan(1);
  Head(p, 46.8f, 8.0f);
  Add(p, "XAV", 47.0f, 8.0f, 0.0f);
  FlightPlanLeg* leg = Add(p, "XMD", 47.5f, 8.2f, 0.0f);
  leg->legFlags = 0x100;
  leg->pathValue1 = 2.0f;
  Add(p, "LSXB", 47.8f, 8.2f, 0.0f);
  CPAGE02& perf = *fmc->pageManager.Find<CPAGE02>();
  struct Case {
    uint8_t status;
    bool entries;
    int count;  // 7 with the intercept's three entries
  };
  for (const Case& c : {Case{1, false, 4}, Case{0, true, 4}, Case{1, true, 7}, Case{2, true, 7}}) {
    SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.entries));
    p->status = c.status;
    // The page makes the gross weight of the fuel and the zero-fuel weight.
    perf.fuelEntered = 1;
    perf.fuelQuantityScaled = 20.0f;
    perf.zeroFuelWeight = c.entries ? 110.0f : kPerfNoWeight;
    perf.cruiseAltitude = c.entries ? 35000 : kPerfNoAltitude;
    Changed(p);
    Frame();
    EXPECT_EQ(Count(kImageRoute1), c.count);
  }
}

// A turn back whose intercept joins the course only beyond the leg's fix
// (the guidance flies on past it): the leg draws no line back against its
// course from there to the fix.
TEST_F(RouteBuilderTest, AnInterceptEndingBeyondItsFixDrawsNoLineBackToTheFix) {
  FlightPlan* p = Plan(1);
  Head(p, 46.8f, 8.0f);
  Add(p, "XAV", 47.0f, 8.0f, 0.0f);
  // From XAV northbound back onto 160 deg: XMD 2 NM down the new course,
  // nearer than the turns reach.
  float fixLat = 47.0f, fixLon = 8.0f;
  AVMgcMoveF(160.0f, 2.0f, &fixLat, &fixLon);
  FlightPlanLeg* leg = Add(p, "XMD", fixLat, fixLon, 160.0f);
  leg->legFlags = 0x100;
  leg->pathValue1 = 2.0f;
  float nextLat = fixLat, nextLon = fixLon;
  AVMgcMoveF(160.0f, 20.0f, &nextLat, &nextLon);
  Add(p, "LSXB", nextLat, nextLon, 160.0f);
  Changed(p);
  Frame();

  const FmcMapRouteEntry* e = Image(kImageRoute1);
  ASSERT_EQ(Count(kImageRoute1), 7);
  ASSERT_STREQ(e[5].fixIdent, "XMD");
  // The intercept ends on the course line past the fix.
  const float end = AVMgcDistance(fixLat, fixLon, e[4].point2Lat, e[4].point2Lon);
  ASSERT_GT(end, 0.1f);
  EXPECT_NEAR(std::remainder(AVMgcBearing(fixLat, fixLon, e[4].point2Lat, e[4].point2Lon) - 160.0f, 360.0f),
              0.0f, 5.0f);
  // The leg's own entry keeps its fix and draws nothing.
  EXPECT_FLOAT_EQ(e[5].fixLat, fixLat);
  EXPECT_FLOAT_EQ(e[5].point2Lat, fixLat);
  EXPECT_LT(AVMgcDistance(e[5].point1Lat, e[5].point1Lon, e[5].point2Lat, e[5].point2Lon), 0.01f);
}

// --- the intercept image ---

struct InterceptImageCase {
  const char* name;
  void (*spoil)(CSFMFMC& fmc, FlightPlanLeg* head, FlightPlanLeg* course);
  bool built;
};

class InterceptImageTest : public RouteBuilderTest, public ::testing::WithParamInterface<InterceptImageCase> {
 protected:
  // A direct-to followed by a course leg east to (47.0, 9.0); the aircraft
  // south-west of the course, tracking north-east.
  void Arrange() {
    FlightPlan* p = Plan(0);
    head = Head(p, 46.9f, 8.0f);
    head->fixKind = '@';
    course = Add(p, "XMD", 47.0f, 9.0f, 90.0f);
    course->pathType = kPathCourse;
    fmc->guidance.interceptRequest = 1;
    fmc->guidance.guidanceState = 3;
    fmc->guidance.lnavLeg = mgr->RefOf(course);
    fmc->output.fmcLatD = 46.9;
    fmc->output.fmcLonD = 8.0;
    fmc->in.trueTrack = 45.0f;     // track
    fmc->in.groundSpeed = 300.0f;  // ground speed
    fmc->frameTime = kInterceptPeriod;
  }
  FlightPlanLeg* head = nullptr;
  FlightPlanLeg* course = nullptr;
};

TEST_P(InterceptImageTest, BuiltOnlyWhenGuidanceAndGeometryAllowIt) {
  const InterceptImageCase& c = GetParam();
  Arrange();
  if (c.spoil) c.spoil(*fmc, head, course);
  fmc->output.routeImageCounts[kImageIntercept] = 2;  // an earlier image
  EXPECT_EQ(fmc->UpdateIntercept(), c.built);
  if (!c.built) {
    EXPECT_EQ(Count(kImageIntercept), 0);
    return;
  }
  ASSERT_EQ(Count(kImageIntercept), 2);
  const FmcMapRouteEntry* e = Image(kImageIntercept);
  EXPECT_EQ(+e[0].pathCode, kPathUnconnected);
  EXPECT_EQ(+e[0].turnLetter, 0);
  EXPECT_EQ(+e[0].point1Lat, -999.0f);
  EXPECT_FLOAT_EQ(e[0].course1, 270.0f);
  EXPECT_NEAR(e[0].point2Lat, 47.0f, 0.01f);  // on the course
  EXPECT_STREQ(e[0].fixIdent, kInterceptIdentCourse);
  EXPECT_EQ(+e[1].pathCode, kPathStraight);
  EXPECT_EQ(+e[1].turnLetter, 'R');
  EXPECT_NEAR(e[1].turnRadius, AVMturnRadius(25.0f, 300.0f), 1e-3);
  EXPECT_FLOAT_EQ(e[1].fixLat, 46.9f);
  EXPECT_FLOAT_EQ(e[1].course1, 225.0f);
  EXPECT_STREQ(e[1].fixIdent, kInterceptIdentAircraft);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(+e[i].routeStatus, 1);
    EXPECT_EQ(+e[i].fixSymbol, kSymbolPoint);
    EXPECT_EQ(+e[i].predictedTime, -1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterceptImageTest,
    ::testing::Values(
        InterceptImageCase{"AllConditionsMet", nullptr, true},
        InterceptImageCase{
            "NotRequested",
            [](CSFMFMC& f, FlightPlanLeg*, FlightPlanLeg*) { f.guidance.interceptRequest = 0; }, false},
        InterceptImageCase{"GuidanceStateNot3",
                           [](CSFMFMC& f, FlightPlanLeg*, FlightPlanLeg*) { f.guidance.guidanceState = 2; },
                           false},
        InterceptImageCase{"HeadNotADirectTo",
                           [](CSFMFMC&, FlightPlanLeg* h, FlightPlanLeg*) { h->fixKind = kNdbAirport; },
                           false},
        InterceptImageCase{"NotACourseLeg",
                           [](CSFMFMC&, FlightPlanLeg*, FlightPlanLeg* c) { c->pathType = 3; }, false},
        InterceptImageCase{"NoGuidanceLeg",
                           [](CSFMFMC& f, FlightPlanLeg*, FlightPlanLeg*) { f.guidance.lnavLeg = {}; },
                           false},
        InterceptImageCase{"TrackAwayFromTheCourse",
                           [](CSFMFMC& f, FlightPlanLeg*, FlightPlanLeg*) { f.in.trueTrack = 200.0f; },
                           false},
        InterceptImageCase{"CourseChangeBeyondTheLimit",
                           [](CSFMFMC& f, FlightPlanLeg*, FlightPlanLeg*) { f.in.trueTrack = 320.0f; },
                           false},
        InterceptImageCase{"IntersectionTooFar",
                           [](CSFMFMC& f, FlightPlanLeg*, FlightPlanLeg*) { f.output.fmcLatD = 44.0; },
                           false}),
    CaseName());

TEST_F(RouteBuilderTest, TheInterceptImageIsRenewedOncePerPeriod) {
  fmc->routeState.interceptTimer = 0;
  fmc->frameTime = kInterceptPeriod / 4;
  fmc->output.routeImageCounts[kImageIntercept] = 2;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(fmc->UpdateIntercept());
    EXPECT_EQ(Count(kImageIntercept), 2) << "kept within the period";
  }
  // The period ends: the image is cleared, and with no guidance request it
  // stays empty.
  EXPECT_FALSE(fmc->UpdateIntercept());
  EXPECT_EQ(Count(kImageIntercept), 0);
}

TEST_F(RouteBuilderTest, AnInterceptImageThatGoesAwayMarksTheImagesChanged) {
  Frame();
  fmc->output.routeImageCounts[kImageIntercept] = 2;
  fmc->routeState.interceptTimer = kInterceptPeriod;
  Frame();
  EXPECT_EQ(Count(kImageIntercept), 0);
  EXPECT_EQ(+fmc->output.displayFlagsC[kFlagImagesChanged], 1);
}

// The modification code tells the displays which route waits for EXEC: a
// modified route and a route being activated alike.
TEST_F(RouteBuilderTest, TheModificationCodeNamesTheRouteThatWaitsForExec) {
  struct Case {
    uint8_t route1, route2;
    int code;
  };
  for (const Case& c :
       {Case{0, 0, 0}, Case{kRouteActive, 0, 0}, Case{kRouteModified, 0, 3}, Case{kRouteActivation, 0, 3},
        Case{0, kRouteModified, 4}, Case{kRouteActive, kRouteActivation, 4}}) {
    Plan(1)->status = c.route1;
    Plan(2)->status = c.route2;
    Frame();
    EXPECT_EQ(+fmc->output.routeImageFlags[kModificationCode], c.code) << +c.route1 << ' ' << +c.route2;
  }
}

// --- the lateral offset ---

struct OffsetCase {
  const char* name;
  float offset;  // NM
  const char* endName;
  int count;
  float rejoinLat;
};

class OffsetImageTest : public RouteBuilderTest, public ::testing::WithParamInterface<OffsetCase> {
 protected:
  // Route 1, shown on the pages: north from (47.0, 8.0) over four fixes.
  void Arrange() {
    FlightPlan* p = Plan(1);
    Head(p, 47.0f, 8.0f);
    const char* idents[4] = {"XAV", "XMD", "BELMA", "LSXB"};
    for (int i = 0; i < 4; ++i) Add(p, idents[i], 47.2f + 0.2f * i, 8.0f, 0.0f)->pathValue1 = 1.0f;
    Changed(p);
    fmc->pageManager.leftState.routeIndex = 1;
    fmc->guidance.services = &services;
  }
  FmcOffsetDefinition& Offset() { return fmc->pageValues.offsetActive; }
};

TEST_P(OffsetImageTest, LeavesFollowsAndRejoinsTheRoute) {
  const OffsetCase& c = GetParam();
  Arrange();
  Offset().offset = c.offset;
  Offset().startLat = 47.0f;
  Offset().startLon = 8.0f;
  TextCopy(Offset().endName, c.endName);
  Frame();

  ASSERT_EQ(Count(kImageOffset), c.count);
  EXPECT_NEAR(fmc->routeState.rejoinLat, c.rejoinLat, 1e-4);
  EXPECT_FLOAT_EQ(fmc->routeState.rejoinLon, 8.0f);
  const FmcMapRouteEntry* e = Image(kImageOffset);
  const bool right = c.offset > 0;
  const float track =
      8.0f + (right ? 1 : -1) * std::fabs(c.offset) / (60.0f * std::cos(47.3f * kPi32 / 180.0f));
  for (int i = 0; i < c.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(+e[i].routeStatus, 1);
    EXPECT_EQ(+e[i].fixSymbol, kSymbolPoint);
    EXPECT_EQ(+e[i].fixLat, -999.0f);
    EXPECT_EQ(e[i].fixIdent[0], 0);
  }
  // Off the route: a turn toward the offset side, a straight and a turn back
  // that ends on the offset track.
  const uint8_t toward = right ? 'R' : 'L', away = right ? 'L' : 'R';
  EXPECT_EQ(+e[0].turnLetter, toward);
  EXPECT_EQ(+e[0].pathCode, kPathTurnCode);
  EXPECT_FLOAT_EQ(e[0].point1Lat, 47.0f);
  EXPECT_EQ(+e[1].pathCode, kPathStraight);
  EXPECT_EQ(+e[2].turnLetter, away);
  EXPECT_NEAR(e[2].point2Lon, track, 0.002f);
  // The offset track past each fix before the rejoining leg.
  const int fixes = c.count - 6;
  for (int i = 3; i < 3 + fixes; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(+e[i].pathCode, kPathStraight);
    EXPECT_EQ(+e[i].turnLetter, 'E');
    EXPECT_NEAR(e[i].point2Lon, track, 0.002f);
  }
  // Back: away from the offset side, and onto the route at the rejoin point.
  const FmcMapRouteEntry& back = e[c.count - 3];
  const FmcMapRouteEntry& onto = e[c.count - 1];
  EXPECT_EQ(+back.turnLetter, away);
  EXPECT_NEAR(back.point1Lon, track, 0.002f);
  EXPECT_EQ(+onto.turnLetter, toward);
  EXPECT_FLOAT_EQ(onto.point2Lat, fmc->routeState.rejoinLat);
  EXPECT_FLOAT_EQ(onto.point2Lon, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffsetImageTest,
                         ::testing::Values(OffsetCase{"RightToTheEnd", 2.0f, "", 10, 47.8f},
                                           OffsetCase{"LeftToTheEnd", -2.0f, "", 10, 47.8f},
                                           OffsetCase{"RightToANamedFix", 2.0f, "BELMA", 9, 47.6f}),
                         CaseName());

TEST_F(OffsetImageTest, WithoutAnOffsetOrGuidanceTheImageStaysEmpty) {
  Arrange();
  Frame();  // no offset
  EXPECT_EQ(Count(kImageOffset), 0);
  EXPECT_EQ(fmc->routeState.rejoinLat, -999.0f);
  fmc->guidance.services = nullptr;
  Offset().offset = 2.0f;
  Offset().startLat = 47.0f;
  Offset().startLon = 8.0f;
  Frame();
  EXPECT_EQ(Count(kImageOffset), 0);
  EXPECT_EQ(fmc->routeState.rejoinLat, -999.0f);
}

TEST_F(OffsetImageTest, RebuiltOnlyWhenTheOffsetOrItsRouteChanges) {
  Arrange();
  Offset().offset = 2.0f;
  Offset().startLat = 47.0f;
  Offset().startLon = 8.0f;
  Frame();
  ASSERT_EQ(Count(kImageOffset), 10);
  fmc->output.routeImages[kImageOffset][0].fixSymbol = 99;
  Frame();
  EXPECT_EQ(+Image(kImageOffset)[0].fixSymbol, 99) << "nothing changed";
  EXPECT_EQ(+fmc->output.displayFlagsC[kFlagImagesChanged], 0);
  Plan(1)->mapChange3 |= kMapChangeBit;
  Frame();
  EXPECT_EQ(+Image(kImageOffset)[0].fixSymbol, kSymbolPoint);
  EXPECT_EQ(+fmc->output.displayFlagsC[kFlagImagesChanged], 1);
  // A pending edit with another distance draws the edited offset.
  fmc->output.routeImages[kImageOffset][0].fixSymbol = 99;
  fmc->pageValues.offsetEdited = Offset();
  fmc->pageValues.offsetEdited.offset = -3.0f;
  fmc->pageValues.offsetEditPending = 1;
  Frame();
  EXPECT_EQ(+fmc->output.routeImageFlags[kOffsetModified], 1);
  EXPECT_EQ(+Image(kImageOffset)[0].turnLetter, 'L');
  // The offset removed: the image empties once, with the rejoin point.
  fmc->pageValues = {};
  Frame();
  EXPECT_EQ(Count(kImageOffset), 0);
  EXPECT_EQ(+fmc->output.routeImageFlags[kOffsetModified], 0);
  EXPECT_EQ(+fmc->output.displayFlagsC[kFlagImagesChanged], 1);
  EXPECT_EQ(fmc->routeState.rejoinLat, -999.0f);
  Frame();
  EXPECT_EQ(+fmc->output.displayFlagsC[kFlagImagesChanged], 0);
}

// --- image comparison ---

FmcMapRouteEntry Entry(float lat, uint8_t code, uint8_t flags = 0, float point1 = -999.0f) {
  FmcMapRouteEntry e{};
  e.fixLat = lat;
  e.fixLon = 8.0f;
  e.pathCode = e.pathCode2 = code;
  e.legFlags = flags;
  e.point1Lat = point1;
  e.point1Lon = 8.0f;
  return e;
}

struct CompareCase {
  const char* name;
  std::vector<FmcMapRouteEntry> first, second;
  std::vector<uint8_t> codes;  // the second image's path codes after the comparison
};

// Entries past the end of both images compare equal, so every run up to a
// common end matches and its start is marked in turn.
class CompareImagesTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareImagesTest, MarksRunsOfTheSecondImageThatRepeatTheFirst) {
  CompareCase c = GetParam();
  const int count1 = static_cast<int>(c.first.size());
  EXPECT_EQ(
      CSFMFMC::CompareRouteImages(c.first.data(), count1, c.second.data(), static_cast<int>(c.second.size())),
      count1);
  std::vector<uint8_t> codes, codes2;
  for (const FmcMapRouteEntry& e : c.second) codes.push_back(e.pathCode), codes2.push_back(e.pathCode2);
  EXPECT_EQ(codes, c.codes);
  for (size_t i = 0; i < c.second.size(); ++i) EXPECT_EQ(codes2[i], GetParam().second[i].pathCode2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompareImagesTest,
    ::testing::Values(
        CompareCase{"SameRouteFromTheStart",
                    {Entry(1, 0), Entry(2, 0), Entry(3, 0)},
                    {Entry(1, 0), Entry(2, 0), Entry(3, 0)},
                    {5, 5, 5}},
        CompareCase{"RunLaterInTheSecondKeepsAStraightStart",
                    {Entry(2, 0), Entry(3, 0)},
                    {Entry(1, 0), Entry(2, 0), Entry(3, 0)},
                    {0, 0, 5}},
        CompareCase{"RunLaterInTheSecondStartingUnconnected",
                    {Entry(2, 1), Entry(3, 0)},
                    {Entry(1, 0), Entry(2, 1), Entry(3, 0)},
                    {0, 5, 5}},
        CompareCase{"DifferentFixes", {Entry(1, 0), Entry(2, 0)}, {Entry(1, 0), Entry(4, 0)}, {0, 0}},
        CompareCase{
            "EditedLegsAreNotMarked", {Entry(1, 0), Entry(2, 0)}, {Entry(1, 0), Entry(2, 0, 1)}, {0, 0}},
        CompareCase{"HoldsWithAnotherPathPoint",
                    {Entry(1, 4, 0, 46.0f), Entry(2, 0)},
                    {Entry(1, 4, 0, 46.5f), Entry(2, 0)},
                    {4, 0}},
        CompareCase{"HoldsWithTheSamePathPoint",
                    {Entry(1, 4, 0, 46.0f), Entry(2, 0)},
                    {Entry(1, 4, 0, 46.0f), Entry(2, 0)},
                    {5, 5}},
        CompareCase{"EmptyFirstChangesNothing", {}, {Entry(1, 1), Entry(2, 0)}, {1, 0}},
        CompareCase{"EmptySecond", {Entry(1, 0)}, {}, {}}),
    CaseName());

// --- fix points ---

struct FixPointCase {
  const char* name;
  int fix;
  uint16_t selector;
  std::vector<int> written;  // indices of the published fix points
};

class FixPointTest : public RouteBuilderTest, public ::testing::WithParamInterface<FixPointCase> {};

TEST_P(FixPointTest, WritesTheFixAndItsCopyWithinTheFourPoints) {
  const FixPointCase& c = GetParam();
  FmcOutputBlock& o = fmc->output;
  for (FmcFixPoint& p : o.fixPoints) {
    p = {};
    p.latitude = 12.0f;
  }
  o.rangeToAltitude = 77.0f;  // the field after the fix points
  FmcFixPageEntry& f = fmc->pageValues.fixEntries[c.fix < 0 || c.fix > 1 ? 0 : c.fix];
  TextCopy(f.ident, "XAV");
  f.latitude = 47.5f;
  f.longitude = 8.6f;
  f.symbol = 4;
  f.lines[0] = {90.0f, 12.5f, 3};
  fmc->routeState.fixSetSelector = c.selector;
  fmc->routeState.fixPointsPublished = 0;
  fmc->PublishFixPoint(c.fix);

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const bool written = std::find(c.written.begin(), c.written.end(), i) != c.written.end();
    EXPECT_EQ(+o.fixPoints[i].latitude, written ? 47.5f : 12.0f);
    if (!written) continue;
    EXPECT_STREQ(o.fixPoints[i].ident, "XAV");
    EXPECT_EQ(+o.fixPoints[i].code, 4);
    EXPECT_EQ(+o.fixPoints[i].values1[0], 90.0f);
    EXPECT_EQ(+o.fixPoints[i].values2[0], 12.5f);
    EXPECT_EQ(+o.fixPoints[i].codes[0], 3);
    EXPECT_EQ(+o.fixPoints[i].values1[1], -999.0f);
    EXPECT_EQ(+o.fixPoints[i].values2[1], -1.0f);
  }
  EXPECT_EQ(+o.rangeToAltitude, 77.0f);
  EXPECT_EQ(+fmc->routeState.fixPointsPublished, c.written.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixPointTest,
                         ::testing::Values(FixPointCase{"Fix1", 0, 0, {0, 2}},
                                           FixPointCase{"Fix2", 1, 0, {1, 3}},
                                           FixPointCase{"Fix1SecondSet", 0, 1, {2}},
                                           FixPointCase{"Fix2SecondSet", 1, 1, {3}},
                                           FixPointCase{"NoSuchFix", 2, 0, {}}),
                         CaseName());

TEST_F(RouteBuilderTest, AFixWithoutIdentifierClearsOnlyThePositions) {
  FmcFixPoint& p = fmc->output.fixPoints[1];
  TextCopy(p.ident, "OLD");
  p.latitude = 47.0f;
  p.code = 2;
  fmc->PublishFixPoint(1);
  EXPECT_EQ(+p.latitude, -999.0f);
  EXPECT_EQ(+p.longitude, -999.0f);
  EXPECT_STREQ(p.ident, "OLD");
  EXPECT_EQ(+p.code, 2);
  EXPECT_EQ(+fmc->output.fixPoints[3].latitude, -999.0f);
  EXPECT_EQ(+fmc->routeState.fixPointsPublished, 1);
}

}  // namespace
