// The FMC's published block as its readers see it: fields at their byte
// positions after an update, the no-value markers of a failed FMC with every
// other byte left alone, the elapsed time, the waypoint alert, the route
// offset of published points, the speed-tape marks and the block's snapshot
// record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "blocks/io/cshwflp_output.h"
#include "blocks/sim/csaero_output.h"
#include "fmc_fixture.h"
#include "fms/pages/descent_page.h"
#include "fms/route_update.h"
#include "lib/air_data.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/magvar.h"
#include "ndb/nav_links.h"
#include "ndb/store.h"
#include "snap/snap_file.h"
#include "support/temp_dir.h"

namespace {

// A route page object with a lateral offset.
class OffsetPage : public CduPage, public RouteOffset {
 public:
  float Offset() const override { return offset; }
  bool CourseContinues(const CSFMFMC&, const FlightPlanLeg&) const override { return continues; }
  float offset = kPageNoOffset;
  bool continues = true;
};

class FmcOutputsTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    harness.SetSlot<kSlotCSAERO>(&aero);
    env.latitude = 47.0;
    env.longitude = 8.5;
    env.grossWeight = 150000.0;
    env.sensorAltitude = 9000.0;
    env.isaDeviation = 3.0;
  }
  template <class T>
  T At(size_t position) const {
    T v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&fmc->output) + position, sizeof v);
    return v;
  }
  std::string TextAt(size_t position) const { return reinterpret_cast<const char*>(&fmc->output) + position; }
  const NdbAirport* Airport(const char* ident) { return NDBfindAirport(ident, nullptr); }

  // Plan 0: LSXA, then a leg to LSXB, then the end.
  FlightPlanLeg* BuildActivePlan() {
    FlightPlan* p = &fmc->planSet.plans[0];
    CFPLMGR& mgr = fmc->planManager;
    p->origin = NdbDatabase.arena.RefOf(Airport("LSXA"));
    p->destination = p->arrivalAirport = NdbDatabase.arena.RefOf(Airport("LSXB"));
    mgr.Head(p)->fix = NdbDatabase.arena.RefOf(reinterpret_cast<const NdbRecord*>(Airport("LSXA")));
    FlightPlanLeg* leg = mgr.InsertLegBefore(mgr.FindEndLeg(p));
    leg->kind = kLegDirect;
    leg->fix = NdbDatabase.arena.RefOf(reinterpret_cast<const NdbRecord*>(Airport("LSXB")));
    leg->fixKind = 'A';
    leg->distance = 3.0f;
    leg->trueCourseOut = 90.0f;
    leg->altitude = 5000.0f;
    leg->speed = 0.5f;
    leg->predValue = 123.0f;
    return leg;
  }

  CSAEROOutput aero{};
};

TEST_F(FmcOutputsTest, ReadersFindTheUpdateAtTheirPositions) {
  env.onGround = 0;
  StartUp();
  BuildActivePlan();
  ASSERT_EQ(harness.RunFrames(1), 1);
  const NdbAirport* lsxa = Airport("LSXA");
  const NdbAirport* lsxb = Airport("LSXB");
  float lat = +lsxb->latitude, lon = +lsxb->longitude;
  AVMgcMoveF(90.0f, 0.5f, &lat, &lon);

  EXPECT_EQ(At<int32_t>(1668), fmc->clock.hour * 100 + fmc->clock.minute);
  EXPECT_EQ(At<int32_t>(1684), 1);
  EXPECT_EQ(At<int32_t>(1688), 0);
  EXPECT_EQ(At<float>(52890), +lsxa->latitude);
  EXPECT_EQ(At<float>(52894), +lsxa->longitude);
  EXPECT_EQ(At<float>(52898), NDBmagVar(lsxa->latitude, lsxa->longitude));
  EXPECT_EQ(At<float>(52910), -999.0f);  // no runway
  EXPECT_EQ(TextAt(53515), "LSXB");
  EXPECT_EQ(TextAt(53499), "");
  EXPECT_EQ(At<uint8_t>(53498), fmc->pastRouteFraction);
  EXPECT_EQ(At<float>(53590), 3.0f);
  EXPECT_EQ(At<uint8_t>(54770), 1);
  EXPECT_NEAR(At<float>(54771), lat, 1e-4);
  EXPECT_NEAR(At<float>(54775), lon, 1e-4);
  const float magVar = NDBmagVar(At<float>(54771), At<float>(54775));
  EXPECT_NEAR(At<float>(54779), 90.0f - magVar, 1e-3);
  EXPECT_EQ(At<float>(54783), magVar);
  EXPECT_EQ(At<float>(54787), 5000.0f);
  EXPECT_EQ(At<float>(54791), AVMmachToCas(0.5f, 9000.0f, fmc->in.iosTempDeviation));
  EXPECT_EQ(At<float>(54795), 123.0f);
  EXPECT_EQ(At<float>(54799), 3.0f);
  EXPECT_EQ(At<float>(55021), fmc->pastRouteFraction ? +lsxb->elevation : +lsxa->elevation);
  EXPECT_EQ(At<float>(55041), 150.0f);  // the gross weight of pages 2 and 43, 1000 lb
  EXPECT_EQ(At<uint8_t>(54999), 0);

  // Without an origin the variation is the configured default.
  fmc->planSet.plans[0].origin = {};
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(At<float>(52890), -999.0f);
  EXPECT_EQ(At<float>(52898), ShellOptions.defaultMagVar);
}

TEST_F(FmcOutputsTest, TheWaypointAlertIsAOneFramePulse) {
  env.onGround = 0;
  StartUp();
  FlightPlanLeg* leg = BuildActivePlan();
  ASSERT_EQ(harness.RunFrames(1), 1);
  // The first leg's distance frame by frame (3 NM before), and the alert.
  const std::pair<float, int> frames[] = {{1.5f, 1}, {1.5f, 0}, {5.0f, 0}, {1.0f, 1}, {-1.0f, 0}};
  for (const auto& [distance, alert] : frames) {
    leg->distance = distance;
    ASSERT_EQ(harness.RunFrames(1), 1);
    EXPECT_EQ(At<uint8_t>(54999), alert) << distance;
  }
}

TEST_F(FmcOutputsTest, ElapsedTimeCountsOverMidnight) {
  StartUp();
  fmc->clock.hour = 23;
  fmc->clock.minute = 58;
  fmc->clockSeconds = 0;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(At<int16_t>(1672), 0);
  aero.calibratedAirspeed = 150.0;  // rolling
  env.onGround = 0;
  fmc->clock.hour = 0;
  fmc->clock.minute = 3;
  fmc->clockSeconds = 0;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(At<int16_t>(1672), 5);
}

TEST_F(FmcOutputsTest, AFailedFmcShowsTheMarkersAndLeavesEveryOtherByte) {
  const int32_t item = AddItem(kFmcFailureItemNames[0]);
  StartUp();
  std::memset(static_cast<void*>(&fmc->output), 0x5A, sizeof fmc->output);
  SetItem(item, 1);
  ASSERT_EQ(harness.RunFrames(1), 1);

  enum Kind { kByte, kShort, kInt, kFloat, kDouble };
  struct Run {
    size_t position;
    int count;
    Kind kind;
    double value;
  };
  const Run runs[] = {
      {1668, 1, kInt, -1},        {1672, 1, kShort, -1},      {1674, 1, kFloat, -999},
      {1678, 1, kFloat, -1},      {1682, 1, kShort, -1},      {1684, 2, kInt, 0},
      {1693, 1, kByte, 0},        {1694, 4, kDouble, -999},   {1726, 10, kByte, 0},
      {4446, 2, kByte, 0},        {4970, 5, kShort, 0},       {4980, 3, kByte, 0},
      {48533, 5, kByte, 0},       {52722, 3, kFloat, -1},     {52734, 4, kByte, 0},
      {52738, 7, kFloat, -999},   {52766, 1, kInt, 0},        {52770, 2, kFloat, -999},
      {52778, 3, kInt, -999},     {52790, 1, kFloat, -999},   {52794, 1, kInt, 0},
      {52798, 3, kByte, 0},       {52801, 3, kFloat, -999},   {52834, 14, kInt, -999},
      {52890, 8, kFloat, -999},   {52922, 1, kInt, 0},        {52926, 2, kByte, 0},
      {52928, 2, kFloat, -999},   {52936, 3, kByte, 0},       {52939, 1, kFloat, -999},
      {52943, 3, kByte, 0},       {52946, 2, kInt, 0},        {52954, 1, kByte, 0},
      {53524, 5, kByte, 0},       {53529, 1, kFloat, -999},   {53533, 1, kFloat, -99999},
      {53537, 1, kFloat, 0},      {53541, 2, kByte, 0},       {53543, 1, kInt, 0},
      {53547, 1, kByte, 0},       {53548, 1, kFloat, -99999}, {53552, 2, kByte, 0},
      {53554, 1, kInt, 0},        {53562, 2, kFloat, -999},   {53570, 2, kDouble, -999},
      {53586, 2, kFloat, -999},   {53594, 1, kFloat, -10000}, {53598, 1, kByte, 0},
      {53607, 3, kByte, 0},       {53617, 1, kFloat, -1},     {53621, 1, kInt, -1},
      {53625, 4, kFloat, -999},   {53641, 1, kFloat, -10000}, {53645, 2, kFloat, -999},
      {54053, 6, kFloat, -999},   {54677, 1, kByte, 0},       {54710, 1, kByte, 0},
      {54743, 1, kByte, 0},       {54744, 2, kFloat, -1},     {54752, 2, kFloat, -999},
      {54760, 1, kByte, 0},       {54761, 1, kInt, 0},        {54765, 1, kByte, 0},
      {54766, 1, kFloat, -99999}, {54770, 1, kByte, 0},       {54771, 4, kFloat, -999},
      {54787, 1, kFloat, -10000}, {54791, 1, kFloat, -999},   {54795, 1, kFloat, -99999},
      {54799, 1, kFloat, -1},     {54803, 4, kByte, 0},       {54807, 1, kFloat, -99999},
      {54930, 1, kFloat, -999},   {54934, 1, kByte, 0},       {54935, 1, kFloat, -999},
      {54939, 1, kByte, 0},       {54940, 1, kFloat, -999},   {54944, 1, kByte, 0},
      {54945, 8, kFloat, -999},   {54977, 5, kFloat, -10000}, {54997, 4, kByte, 0},
  };
  std::vector<bool> cleared(sizeof(FmcOutputBlock));
  for (const Run& r : runs) {
    static constexpr size_t kSize[] = {1, 2, 4, 4, 8};
    for (int i = 0; i < r.count; ++i) {
      const size_t at = r.position + i * kSize[r.kind];
      double got = 0;
      switch (r.kind) {
        case kByte:
          got = At<uint8_t>(at);
          break;
        case kShort:
          got = At<int16_t>(at);
          break;
        case kInt:
          got = At<int32_t>(at);
          break;
        case kFloat:
          got = At<float>(at);
          break;
        case kDouble:
          got = At<double>(at);
          break;
      }
      EXPECT_EQ(got, r.value) << "position " << at;
      for (size_t b = 0; b < kSize[r.kind]; ++b) cleared[at + b] = true;
    }
  }
  // Route images, display data and the fields the Part leaves alone keep what they held.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&fmc->output);
  for (size_t at = 0; at < sizeof(FmcOutputBlock); ++at)
    if (!cleared[at]) {
      ASSERT_EQ(bytes[at], 0x5A) << "position " << at;
    }
}

TEST_F(FmcOutputsTest, PublishedPointsMoveAbeamByTheRouteOffset) {
  StartUp();
  FlightPlanLeg* leg = BuildActivePlan();
  OffsetPage route;
  fmc->pageManager.services.routeOffset = &route;
  const NdbAirport* lsxb = Airport("LSXB");
  const float lat0 = lsxb->latitude - 0.5f, lon0 = +lsxb->longitude;  // south of the fix
  struct Case {
    float offset;
    bool continues;
    float bearing;  // of the moved point from the original, -1 unmoved
  };
  for (const Case& c : {Case{2.0f, true, 90.0f}, Case{-2.0f, true, 270.0f}, Case{2.0f, false, -1},
                        Case{0.0f, true, -1}, Case{kPageNoOffset, true, -1}}) {
    route.offset = c.offset;
    route.continues = c.continues;
    float lat = lat0, lon = lon0;
    fmc->OffsetPoint(leg, &lat, &lon);
    if (c.bearing < 0) {
      EXPECT_EQ(lat, lat0) << c.offset;
      EXPECT_EQ(lon, lon0) << c.offset;
      continue;
    }
    EXPECT_NEAR(AVMgcDistance(lat0, lon0, lat, lon), 2.0f, 0.01f) << c.offset;
    EXPECT_NEAR(AVMgcBearing(lat0, lon0, lat, lon), c.bearing, 0.5f) << c.offset;
  }
  float lat = lat0, lon = lon0;
  fmc->OffsetPoint(nullptr, &lat, &lon);
  EXPECT_EQ(lat, lat0);
}

// The top of descent is published while the predictions place it before
// their end of descent; without that end it goes, unless an early descent
// EXEC has just started (the descent page's descend-now flag) keeps it.
TEST_F(FmcOutputsTest, AnEarlyDescentKeepsTheTopOfDescent) {
  StartUp();
  FlightPlanLeg* leg = BuildActivePlan();
  FlightPlan& plan = fmc->planSet.plans[0];
  CPAGE06* descent = fmc->pageManager.Find<CPAGE06>();
  ASSERT_NE(descent, nullptr);
  const Ref32<FlightPlanLeg> ref = fmc->planManager.RefOf(leg);
  struct Case {
    bool endOfDescent, descendNow;
    float lat;  // published
  };
  for (const Case& k : {Case{true, false, 46.5f}, Case{false, false, -999.0f}, Case{true, false, 46.5f},
                        Case{false, true, 46.5f}}) {
    SCOPED_TRACE(std::to_string(k.endOfDescent) + " " + std::to_string(k.descendNow));
    plan.predictions[1].leg = ref;
    plan.predictions[1].value8 = 46.5f, plan.predictions[1].value12 = 8.0f;
    plan.predictions[8].leg = k.endOfDescent ? ref : Ref32<FlightPlanLeg>{};
    descent->working.descendNowExecuted = k.descendNow;
    ASSERT_EQ(harness.RunFrames(1), 1);
    EXPECT_EQ(float{fmc->output.predPoint1Lat}, k.lat);
  }
}

TEST_F(FmcOutputsTest, TheBlockComesBackFromASnapshotButItsUnsavedBytes) {
  TempDir dir("fmcout");
  SNAPuseNavLinks();
  SNAPsetScratchFolder(dir.Str().c_str());
  StartUp();
  auto fill = [&](unsigned seed) {
    std::mt19937 random(seed);
    auto* bytes = reinterpret_cast<uint8_t*>(&fmc->output);
    for (size_t i = 0; i < sizeof(FmcOutputBlock); ++i) bytes[i] = static_cast<uint8_t>(random());
    return std::vector<uint8_t>(bytes, bytes + sizeof(FmcOutputBlock));
  };
  const std::vector<uint8_t> saved = fill(1);
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);
  const std::vector<uint8_t> current = fill(2);
  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  const auto* bytes = reinterpret_cast<const uint8_t*>(&fmc->output);
  const size_t unsaved = offsetof(FmcOutputBlock, fmcHeading);
  for (size_t i = 0; i < sizeof(FmcOutputBlock); ++i) {
    const bool kept = i >= unsaved && i < offsetof(FmcOutputBlock, tunedNav);
    ASSERT_EQ(bytes[i], kept ? current[i] : saved[i]) << "position " << i;
  }
}

}  // namespace

namespace {

// The thrust computer keeps the autothrottle armed on the ground only with
// the ground arm: set there once the performance initialisation is
// complete, so A/T ARM and VNAV can be set up before the take-off.
TEST_F(FmcOutputsTest, TheGroundArmNeedsTheGroundAndTheCompletePerformanceInitialisation) {
  struct Case {
    uint8_t onGround, perfReady, groundArm;
  };
  StartUp();
  BuildActivePlan();
  for (const Case& c : {Case{1, 0, 0}, Case{1, 1, 1}, Case{0, 1, 0}, Case{0, 0, 0}, Case{1, 1, 1}}) {
    env.onGround = c.onGround;
    fmc->planSet.plans[0].perfReady = c.perfReady;
    ASSERT_EQ(harness.RunFrames(1), 1);
    EXPECT_EQ(fmc->output.guidanceFlag55000, c.groundArm) << +c.onGround << " " << +c.perfReady;
  }
}

// The turn the displays' trend vector draws: degrees over 90 s at the rate
// of a coordinated turn at the bank and true airspeed, and the radius at the
// ground speed; none (0 and -1) flying straight.
TEST_F(FmcOutputsTest, TheTurnIndicationIsPublishedForTheTrendVector) {
  env.onGround = 0;
  StartUp();
  aero.trueAirspeed = aero.groundSpeed = 300.0;
  for (const double bank : {25.0, -25.0, 0.0}) {
    SCOPED_TRACE(bank);
    aero.bankAngle = bank;
    ASSERT_EQ(harness.RunFrames(1), 1);
    const float rate = kTurnRateFactor * std::tan(static_cast<float>(bank) * kPi32 / 180.0f) / 300.0f;
    const float radius =
        bank == 0.0 ? -1.0f : kFullCircle / std::fabs(rate) * 300.0f / kSecondsPerHour / (2.0f * kPi32);
    EXPECT_NEAR(At<float>(1674), rate * 90.0f, 1e-3);
    EXPECT_NEAR(At<float>(1678), radius, 1e-4);
    // About 2.8 NM at 300 kt and 25 degrees of bank.
    if (bank != 0.0) {
      EXPECT_NEAR(At<float>(1678), 2.8f, 0.2f);
    }
  }
}

// The speed-tape marks by the flap lever, as the flaps come up after the
// take-off (set on the ground, kept in the air) and as they go down for the
// approach (the lever moved up from 0 in the air); none at and above 20,000 ft.
TEST_F(FmcOutputsTest, TheSpeedMarksFollowTheFlapLeverAndTheRetraction) {
  CSHWFLPOutput flaps{};
  harness.SetSlot<kSlotCSHWFLP>(&flaps);
  // s(0) .. s(7): the last eight reference speeds, the flaps-up one last.
  const float s[8] = {181, 172, 163, 154, 145, 136, 127, 218};
  for (int k = 0; k < 8; ++k)
    fmc->guidance.referenceSpeeds[static_cast<size_t>(6 + k)] = static_cast<int32_t>(s[k]);
  constexpr float kNone = -999.0f;
  struct Marks {
    std::array<int, 3> codes;
    std::array<float, 3> speeds;
  };
  const Marks upOnly{{7, 0, 0}, {s[7], kNone, kNone}};
  const struct Case {
    int32_t handle;
    Marks retracting, extending;
  } cases[] = {
      {0, upOnly, upOnly},
      {1, {{7, 4, 6}, {s[7], s[4], s[6]}}, {{7, 4, 6}, {s[7], s[4], s[6]}}},
      {2, {{7, 1, 2}, {s[7], s[0], s[2]}}, {{7, 2, 4}, {s[7], s[2], s[4]}}},
      {5, {{7, 1, 2}, {s[7], s[0], s[2]}}, {{7, 1, 3}, {s[7], s[0], s[3]}}},
      {10, {{7, 1, 0}, {s[7], s[0], kNone}}, {{7, 1, 2}, {s[7], s[0], s[2]}}},
      {15, {{7, 1, 0}, {s[7], s[0], kNone}}, {{7, 1, 8}, {s[7], s[0], s[1]}}},
      {25, upOnly, {{7, 1, 0}, {s[7], s[0], kNone}}},
      {30, upOnly, upOnly},
      {40, upOnly, upOnly},
      {3, upOnly, upOnly},  // between detents
  };
  auto expectMarks = [&](const Marks& m, const std::string& what) {
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(At<uint8_t>(52798 + i), m.codes[i]) << what << " mark " << i;
      EXPECT_EQ(At<float>(52801 + 4 * i), m.speeds[i]) << what << " mark " << i;
    }
  };
  StartUp();
  BuildActivePlan();
  for (const Case& c : cases) {
    const std::string handle = "flaps " + std::to_string(c.handle);
    // Set for the take-off on the ground, then airborne with the lever kept.
    env.onGround = 1;
    flaps.handle = c.handle;
    ASSERT_EQ(harness.RunFrames(1), 1);
    expectMarks(c.retracting, handle + " on the ground");
    env.onGround = 0;
    ASSERT_EQ(harness.RunFrames(1), 1);
    expectMarks(c.retracting, handle + " after the take-off");
    // Up, then down to the detent again: extending for the approach.
    flaps.handle = c.handle == 0 ? 1 : 0;
    ASSERT_EQ(harness.RunFrames(1), 1);
    flaps.handle = c.handle;
    ASSERT_EQ(harness.RunFrames(1), 1);
    expectMarks(c.extending, handle + " extending");
  }

  const Marks none{{0, 0, 0}, {kNone, kNone, kNone}};
  for (const auto& [altitude, marks] :
       {std::pair{19999.0, upOnly}, std::pair{20000.0, none}, std::pair{31000.0, none}}) {
    env.sensorAltitude = altitude;
    flaps.handle = 0;
    ASSERT_EQ(harness.RunFrames(1), 1);
    expectMarks(marks, std::to_string(altitude) + " ft");
  }
}

}  // namespace
