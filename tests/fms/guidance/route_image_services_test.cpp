// The FMC's route images over paths that path construction built, with the
// path services in the FMC's guidance links: the lateral offset track lies
// the offset away from both courses at every fix, and a course leg joined by
// an intercept draws its turns at the radius of its true airspeed.
#include <cmath>

#include "fmc_fixture.h"
#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_math.h"
#include "fms/guidance/path_services.h"
#include "fms/route_update.h"
#include "lib/turn_geometry.h"
#include "ndb/finders.h"
#include "ndb/magvar.h"
#include "ndb/store.h"

using namespace path_math;

namespace {

const NdbRecord* SampleFix(const char* ident, char* kind) {
  if (const void* r = NDBfindVhf(ident, nullptr)) return *kind = kNdbVhf, static_cast<const NdbRecord*>(r);
  if (const void* r = NDBfindWaypoint(ident, nullptr))
    return *kind = kNdbWaypoint, static_cast<const NdbRecord*>(r);
  return nullptr;
}

}  // namespace

class RouteImageServicesTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    StartUp();
    mgr = &fmc->planManager;
    seq.Init(1, 0.1, mgr);
    seq.ReadInputs(*fmc);
    seq.in.onGround = 0;
  }
  FlightPlan* Plan(int k) { return &fmc->planSet.plans[k]; }
  FlightPlanLeg* Add(FlightPlan* p, const char* ident) {
    char kind = 0;
    const NdbRecord* fix = SampleFix(ident, &kind);
    EXPECT_NE(fix, nullptr) << ident;
    FlightPlanLeg* l = mgr->InsertLegBefore(mgr->FindEndLeg(p));
    l->kind = kLegDirect;
    l->fix = mgr->FixRef(fix);
    l->fixKind = kind;
    return l;
  }
  // Route 1, shown on the pages, from XAV over the sample's fixes, built.
  FlightPlan* Route(std::initializer_list<const char*> idents) {
    FlightPlan* p = Plan(1);
    char kind = 0;
    FlightPlanLeg* head = mgr->Head(p);
    head->fix = mgr->FixRef(SampleFix("XAV", &kind));
    head->fixKind = kind;
    head->pathType = 20;
    for (const char* ident : idents) Add(p, ident);
    mgr->Recount(p);
    seq.BuildRoute(p);
    p->mapChange1 |= kMapChangeBit;
    fmc->pageManager.leftState.routeIndex = 1;
    return p;
  }
  void Frame() {
    CSFMFMCreadInputs();
    fmc->Run(XEQ_RUN, 0.1);
  }
  int Count(int i) const { return fmc->output.routeImageCounts[i]; }
  const FmcMapRouteEntry* Image(int i) const { return fmc->output.routeImages[i]; }

  CFPLMGR* mgr = nullptr;
  CFMSEQ seq;
};

TEST_F(RouteImageServicesTest, PathConstructionReadsTheFmcsValues) {
  fmc->in.latitude = 47.25;
  fmc->in.longitude = 8.5;
  fmc->in.groundSpeed = 310.0f;     // ground speed
  fmc->in.trueHeading = 95.0f;      // true heading
  fmc->in.magneticHeading = 93.0f;  // magnetic heading
  fmc->in.onGround = 0;
  fmc->latched.envAltitude = 12000.0f;
  fmc->options.programLevel = 65;
  fmc->pageManager.leftState.interceptCourse = 123.0f;
  fmc->pageManager.leftState.directMode = 1;
  FlightPlanLeg* lnav = mgr->Next(mgr->Head(Plan(0)));
  fmc->guidance.lnavLeg = mgr->RefOf(lnav);
  CFMSEQ fresh;
  fresh.Init(1, 0.1, mgr);
  fresh.ReadInputs(*fmc);
  const CFMSEQ::Inputs& in = fresh.in;
  EXPECT_DOUBLE_EQ(in.latitude, 47.25);
  EXPECT_DOUBLE_EQ(in.longitude, 8.5);
  EXPECT_FLOAT_EQ(in.groundSpeed, 310.0f);
  EXPECT_FLOAT_EQ(in.trueHeading, 95.0f);
  EXPECT_FLOAT_EQ(in.magneticHeading, 93.0f);
  EXPECT_EQ(in.onGround, 0);
  EXPECT_FLOAT_EQ(in.altitude, 12000.0f);
  EXPECT_EQ(in.optionLevel, 65);
  EXPECT_FLOAT_EQ(in.interceptCourse, 123.0f);
  EXPECT_EQ(in.directEntry, 1);
  EXPECT_EQ(in.lnavActiveLeg, lnav);
}

TEST_F(RouteImageServicesTest, TheServicesHangInTheGuidanceLinksWhileTheyLive) {
  EXPECT_EQ(fmc->guidance.services, nullptr);
  {
    FmcPathServices services(*fmc);
    EXPECT_EQ(fmc->guidance.services, &services);
  }
  EXPECT_EQ(fmc->guidance.services, nullptr);
}

TEST_F(RouteImageServicesTest, TheOffsetTrackLiesTheOffsetFromBothCoursesAtEveryFix) {
  FlightPlan* p = Route({"XMD", "ARVOS", "BELMA", "TENOS", "TABIR"});
  FmcOffsetDefinition& offset = fmc->pageValues.offsetActive;
  offset.offset = 2.0f;
  const FlightPlanLeg* head = mgr->Head(p);
  offset.startLat = head->pathLat;
  offset.startLon = head->pathLon;
  Frame();
  EXPECT_EQ(Count(kImageOffset), 0);  // no services: nothing drawn

  FmcPathServices services(*fmc);
  p->mapChange1 |= kMapChangeBit;
  fmc->routeState.offsetDistance = kFplNone999;
  Frame();
  const int count = Count(kImageOffset);
  ASSERT_GT(count, 3);
  // The offset track's entries (turn letter 'E'), one per fix from the head on.
  std::vector<Point> track;
  const FmcMapRouteEntry* e = Image(kImageOffset);
  for (int i = 0; i < count; ++i)
    if (e[i].turnLetter == 'E') track.push_back(Point{e[i].point2Lat, e[i].point2Lon});
  size_t checked = 0;
  for (const FlightPlanLeg* leg = head; leg && leg->kind != kLegEnd; leg = mgr->Next(leg)) {
    const FlightPlanLeg* after = mgr->Next(leg);
    if (!after || after->kind == kLegEnd || !mgr->Next(after) || mgr->Next(after)->kind == kLegEnd) break;
    const float in = Has(leg->trueCourseOut) ? leg->trueCourseOut : after->trueCourseIn;
    const float out = after->trueCourseIn;
    const Point fix = End(leg);
    ASSERT_LT(checked, track.size());
    const Point at = track[checked];
    SCOPED_TRACE(checked);
    for (float course : {in, out}) {
      float cross = 0;
      ASSERT_TRUE(AVMcrossTrackUnchecked(at.lat, at.lon, fix.lat, fix.lon, course, &cross));
      EXPECT_NEAR(std::fabs(cross), 2.0f, 0.02f);
    }
    ++checked;
  }
  EXPECT_GE(checked, 4u);
}

TEST_F(RouteImageServicesTest, ACourseLegJoinedByAnInterceptDrawsItsTurnsAtItsAirspeed) {
  FlightPlan* p = Plan(1);
  char kind = 0;
  FlightPlanLeg* head = mgr->Head(p);
  head->fix = mgr->FixRef(SampleFix("XAV", &kind));
  head->fixKind = kind;
  head->pathType = 20;
  // A fly-over fix, then a course 60 degrees off that the intercept joins.
  FlightPlanLeg* over = Add(p, "XMD");
  over->legFlags |= kPathNoAnticipation;
  const NdbRecord* xmd = mgr->FixOf(over);
  const NdbRecord* xav = mgr->FixOf(head);
  const float inbound = Bearing(PositionOf(xav), PositionOf(xmd));
  FlightPlanLeg* course = Add(p, "BELMA");
  course->pathType = 2;
  course->magneticCourse = Wrap360(inbound + 60.0f - NDBmagVar(xmd->latitude, xmd->longitude));
  mgr->Recount(p);
  seq.BuildRoute(p);
  ASSERT_EQ(course->legFlags & (kPathIntercept | kPathAlternate), kPathIntercept);
  p->mapChange1 |= kMapChangeBit;
  Frame();
  const int without = Count(kImageRoute1);

  FmcPathServices services(*fmc);
  p->mapChange1 |= kMapChangeBit;
  Frame();
  ASSERT_EQ(Count(kImageRoute1), without + 3);
  const float radius = std::fabs(AVMturnRadius(kInterceptLegBank, services.LegTrueAirspeed(*course)));
  const FmcMapRouteEntry* e = Image(kImageRoute1);
  EXPECT_NEAR(e[2].turnRadius, radius, 0.001f);
  EXPECT_NEAR(e[4].turnRadius, radius, 0.001f);
  EXPECT_EQ(+e[3].pathCode, kPathStraight);
}

// Lateral guidance flying a fly-by arc onto the leg, as the route image
// reads it; the rest from the FMC's own.
class FlownArc final : public LateralPathReads {
 public:
  FlownArc(const LateralPathReads& own, const FlightPlanLeg* leg, FmcFlownTurn arc)
      : own_(own), leg_(leg), arc_(arc) {}
  const FmcGuidanceServices* TurnGeometry() const override { return own_.TurnGeometry(); }
  const FmcHoldPattern& Hold() const override { return own_.Hold(); }
  bool FlownFlyBy(const FlightPlanLeg* leg, FmcFlownTurn* out) const override {
    if (leg != leg_) return false;
    *out = arc_;
    return true;
  }

 private:
  const LateralPathReads& own_;
  const FlightPlanLeg* leg_;
  FmcFlownTurn arc_;
};

// The active image draws the fly-by turn lateral guidance flies onto a leg
// (a wider circle when the aircraft is faster than predicted): the line
// before it ends where the arc flown begins, the leg starts where it ends,
// at its radius; the other images, and the active one without such a turn,
// draw the turn built.
TEST_F(RouteImageServicesTest, TheActiveImageDrawsTheFlyByTurnAsItIsFlown) {
  FlightPlan* p = Route({"XMD", "ARVOS", "TABIR"});
  p->status = kRouteActive;
  FlightPlanLeg* tabir = mgr->Prev(mgr->FindEndLeg(p));
  const float built[2] = {tabir->firstLat, tabir->pathValue1};  // the leg is packed
  ASSERT_GT(built[1], 0.0f);
  const auto entryOf = [&](int image, const char* ident) -> int {
    for (int k = 0; k < Count(image); ++k)
      if (TextView(Image(image)[k].fixIdent) == ident) return k;
    return -1;
  };
  const FmcFlownTurn arc{46.9f, 8.1f, 46.8f, 8.05f, built[1] + 0.5f};
  const LateralPathReads* own = fmc->lateralPath;
  const FlownArc flown(*own, tabir, arc);
  struct Case {
    const LateralPathReads* reads;
    bool drawnAsFlown;
  } cases[] = {{own, false}, {&flown, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawnAsFlown);
    fmc->lateralPath = c.reads;
    p->mapChange1 |= kMapChangeBit;
    Frame();
    const int k = entryOf(kImageActive, "TABIR");
    ASSERT_GT(k, 0);
    const FmcMapRouteEntry& e = Image(kImageActive)[k];
    const FmcMapRouteEntry& before = Image(kImageActive)[k - 1];
    const float drawn[5] = {before.point2Lat, before.point2Lon, e.point1Lat, e.point1Lon, e.turnRadius};
    if (c.drawnAsFlown) {
      EXPECT_FLOAT_EQ(drawn[0], arc.startLat);
      EXPECT_FLOAT_EQ(drawn[1], arc.startLon);
      EXPECT_FLOAT_EQ(drawn[2], arc.endLat);
      EXPECT_FLOAT_EQ(drawn[3], arc.endLon);
      EXPECT_FLOAT_EQ(drawn[4], arc.radius);
    } else {
      EXPECT_FLOAT_EQ(drawn[2], built[0]);
      EXPECT_FLOAT_EQ(drawn[4], built[1]);
    }
    // The route page's image draws the turn built.
    const int r = entryOf(kImageRoute1, "TABIR");
    ASSERT_GT(r, 0);
    const float route[2] = {Image(kImageRoute1)[r].point1Lat, Image(kImageRoute1)[r].turnRadius};
    EXPECT_FLOAT_EQ(route[0], built[0]);
    EXPECT_FLOAT_EQ(route[1], built[1]);
  }
  fmc->lateralPath = own;
}
