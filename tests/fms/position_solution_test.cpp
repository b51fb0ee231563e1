// The position solution: inertial mixing, DME candidates and pairs, the
// navigation modes, the radio update's timing, the filter and the tuned
// navaid records, and the object in snapshots.
#include <cmath>
#include <cstring>

#include "fmc_fixture.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/nav_links.h"
#include "ndb/nearby.h"
#include "ndb/store.h"
#include "snap/snap_file.h"
#include "support/temp_dir.h"

namespace {

// Drives the position object with set inputs and checks each stage on its own: inertial units are
// mixed, stations become candidates, candidates become a pair, the pair decides the mode, and the
// filter turns the position error into a correction that is published. The stages share the
// object's fields and the latched inputs, so a test writes the fields that an earlier stage would
// have left. SetUp gives the four navaids a class that passes as DME, and tests that need another
// class change it.
class PositionTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    StartUp();
    pos = &fmc->position;
    // The sample navaids as DME stations of the classes the tests need.
    for (const char* id : {"XAV", "XBV", "XCV", "XMD"}) SetClass(id, "VDH");
  }
  static NdbVhf* Vhf(const char* id) { return NDBfindVhf(id, nullptr); }
  // Writes into the loaded database record itself, so the class stays in force for later cases
  // until it is set again.
  static void SetClass(const char* id, const char* text) { TextCopy(Vhf(id)->classText, text); }
  // Puts the aircraft d NM from the navaid on the bearing from the navaid.
  void PlaceFrom(const NdbVhf* v, float bearing, float d, float height) {
    // AVMgcMove changes the coordinates it is given, so it works on copies and the navaid stays
    // where it is.
    double lat = v->latitude, lon = v->longitude;
    AVMgcMove(bearing, d, &lat, &lon);
    fmc->in.latitude = lat;
    fmc->in.longitude = lon;
    fmc->in.heightAboveGround = height;
    // The height goes into both the raw input and the latched copy, so the two cannot disagree
    // within a case.
    fmc->latched.envHeight = height;
  }
  // The candidates share one station and one distance, so only the bearings can decide the pair.
  // Slots are emptied first, or a shorter list would leave stations of the previous case behind.
  void SetCandidates(std::initializer_list<float> bearings, float distance = 20.0f) {
    for (auto& c : pos->candidates) c = {};
    int i = 0;
    for (float b : bearings) pos->candidates[i++] = {NdbDatabase.arena.RefOf(Vhf("XAV")), distance, b};
  }
  CFMPOS* pos = nullptr;
};

TEST_F(PositionTest, InertialPositionIsTheMeanOfTheValidUnits) {
  struct Case {
    float lat1, lat2, expected;
  } cases[] = {
      {10.0f, 10.2f, 10.1f},
      {10.0f, -999.0f, 10.0f},
      {-999.0f, 10.2f, 10.2f},
      {kFmcIruNoValue, 10.2f, 10.2f},
      {-999.0f, -999.0f, 10.2f},  // no valid unit: the last value stays
      // A unit still aligning publishes its aligning marker, never a place.
      {kFmcIruAligning, 10.4f, 10.4f},
      {kFmcIruAligning, kFmcIruAligning, 10.4f},
  };
  // The order of the cases matters, because a case without a valid unit expects the result of the
  // one before it: 10.2 in the fifth and 10.4 in the last.
  for (const Case& c : cases) {
    fmc->in.iruLat[0] = c.lat1;
    fmc->in.iruLat[1] = c.lat2;
    fmc->in.iruLon[0] = fmc->in.iruLon[1] = 8.0f;
    pos->UpdatePosition();
    EXPECT_NEAR(pos->inertialLat, c.expected, 1e-5) << c.lat1 << " " << c.lat2;
  }
  // Two units either side of the date line average onto it, not onto 0.
  fmc->in.iruLat[0] = fmc->in.iruLat[1] = 10.0f;
  // A plain mean of 179.9 and -179.9 would be 0, on the far side of the earth. Either sign of 180
  // is the same meridian, hence the absolute value.
  fmc->in.iruLon[0] = 179.9f;
  fmc->in.iruLon[1] = -179.9f;
  pos->UpdatePosition();
  EXPECT_NEAR(std::fabs(pos->inertialLon), 180.0, 1e-4);
}

TEST_F(PositionTest, CandidatesByRangeClassHeightAndSteepness) {
  // The range limit depends on the class and, for some classes, on height: a VD station at 100 NM
  // is refused at 11000 ft and taken at 13000. The steepness limit lies between the 0.9 and 1.0 NM
  // cases: 10000 ft is about 1.65 NM, which is seen at about 61 degrees from 0.9 NM and 59 from
  // 1.0.
  struct Case {
    const char* cls;
    float distance, height;
    int usable;
  } cases[] = {
      {"VDT", 40.0f, 5000, 0},   {"VDT", 39.9f, 5000, 1},  {"VDT", 30.0f, 12500, 0},
      {"VDL", 69.0f, 18000, 1},  {"VDL", 71.0f, 5000, 0},  {"VDH", 129.0f, 40000, 1},
      {"VDU", 199.0f, 40000, 1}, {"VD", 100.0f, 11000, 0}, {"VD", 100.0f, 13000, 1},
      {"VDH", 0.9f, 10000, 0},                         // more than 60 degrees up
      {"VDH", 1.0f, 10000, 1},   {"VDH", 0.4f, 0, 0},  // inside the minimum distance
  };
  for (const Case& c : cases) {
    SetClass("XAV", c.cls);
    PlaceFrom(Vhf("XAV"), 90.0f, c.distance, c.height);
    // An empty list makes an accepted station land in slot 0, which is the slot checked below.
    pos->candidateCount = 0;
    pos->candidates[0] = {};
    EXPECT_EQ(pos->CheckDmeCandidate(Vhf("XAV")), c.usable) << c.cls << " " << c.distance << " " << c.height;
    EXPECT_EQ(pos->candidates[0].station.IsNull(), !c.usable);
  }
}

TEST_F(PositionTest, PairSelectionByBearingGeometry) {
  // The difference is taken the short way through north, in either order of the arguments.
  EXPECT_FLOAT_EQ(CFMPOS::BearingDifference(10, 350), 20);
  EXPECT_FLOAT_EQ(CFMPOS::BearingDifference(350, 10), 20);
  // Partners are sought for candidate 0 first. High up it takes the crossing nearest 90 degrees,
  // so with bearings 0, 80 and 170 it pairs with 80, although 80 and 170 cross at exactly 90. Low
  // down the first crossing between 30 and 150 is enough. An index of -1 means no station in that
  // place.
  struct Case {
    std::initializer_list<float> bearings;
    float height;
    int n, a, b;
  } cases[] = {
      {{0, 80, 170}, 20000, 2, 0, 1},                                 // nearest 90 degrees
      {{0, 170, 80}, 20000, 2, 0, 2}, {{0, 80, 170}, 5000, 2, 0, 1},  // first pair between 30 and 150
      {{0, 25, 170}, 5000, 2, 1, 2},  // candidate 0 has no partner; 1 and 2 cross at 145
      {{0, 10, 20}, 5000, 1, 2, -1},  // no pair: the last candidate alone
      {{45}, 5000, 1, 0, -1},         {{}, 5000, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SetCandidates(c.bearings);
    fmc->latched.envHeight = c.height;
    pos->dmeA = pos->dmeB = {};
    EXPECT_EQ(pos->SelectDmePair(), c.n);
    EXPECT_EQ(pos->pairIndex[0], c.a);
    EXPECT_EQ(pos->pairIndex[1], c.b);
    if (c.n == 2) {
      // A candidate holds distance before bearing, but the chosen station holds the bearing in
      // value1. The unary plus passes the macro a copy instead of a reference to the field.
      EXPECT_FLOAT_EQ(+pos->dmeB.value1, *(c.bearings.begin() + c.b));  // bearing first
    }
  }
}

TEST_F(PositionTest, ACloseFirstStationPairsOnlyAboveTheGeometryHeight) {
  // Bearings 0 and 90 cross ideally, so at 5000 only the short distance of 2 can prevent the pair.
  SetCandidates({0, 90}, 2.0f);
  fmc->latched.envHeight = 5000;
  EXPECT_EQ(pos->SelectDmePair(), 1);
  fmc->latched.envHeight = 20000;
  EXPECT_EQ(pos->SelectDmePair(), 2);
}

TEST_F(PositionTest, NavigationModesAndTheRadioUpdateEveryTwentiethCall) {
  SetClass("XAV", "VDH");
  SetClass("XBV", "VDH");
  SetClass("XCV", "VDH");
  SetClass("XMD", "VDH");
  fmc->in.iruLat[0] = fmc->in.iruLat[1] = 47.0f;
  fmc->in.iruLon[0] = fmc->in.iruLon[1] = 8.0f;
  fmc->in.latitude = 47.0;
  fmc->in.longitude = 8.0;
  fmc->in.heightAboveGround = fmc->latched.envHeight = 20000;
  // The radio update needs a valid inertial position, or the mode would be none in each case, and
  // the nearby list filled below supplies the stations it looks at.
  pos->UpdatePosition();
  NDBupdateNearby(47.0, 8.0, 0, 1);
  struct Case {
    int32_t nearbyState;
    int usable;  // stations in range
    int8_t mode;
  } cases[] = {
      {1, 4, kNavModeInertial}, {2, 4, kNavModeDmeDme}, {2, 1, kNavModeDme}, {2, 0, kNavModeInertial}};
  // With databaseWord at 1 the four usable stations are ignored and the mode stays inertial. At 2
  // the number in range decides: two or more give DME/DME, one gives DME and none gives inertial.
  for (const Case& c : cases) {
    int k = 0;
    for (const char* id : {"XAV", "XBV", "XCV", "XMD"}) SetClass(id, k++ < c.usable ? "VDH" : "VOR");
    fmc->latched.databaseWord = c.nearbyState;
    pos->navMode = kNavModeNone;
    pos->callCounter = 0;
    // From a counter of 0, the calls before the last of the period must leave the mode alone; the
    // call after this loop completes the period and sets it.
    for (int i = 1; i < kPosRadioUpdatePeriod; ++i) {
      pos->RadioUpdate();
      ASSERT_EQ(pos->navMode, kNavModeNone) << "call " << i;
    }
    pos->RadioUpdate();
    EXPECT_EQ(pos->navMode, c.mode) << c.nearbyState << " " << c.usable;
  }
  // Without an inertial position the mode is none.
  pos->inertialLat = -999.0;
  // One short of the period, so the very next call does the update.
  pos->callCounter = kPosRadioUpdatePeriod - 1;
  pos->RadioUpdate();
  EXPECT_EQ(pos->navMode, kNavModeNone);
}

TEST_F(PositionTest, TheFilterLimitsItsErrorAndStep) {
  fmc->frameTime = 1.0f;
  fmc->latched.envAltitude = 10000;
  pos->navMode = kNavModeDmeDme;
  pos->inertialLat = 47.0;
  pos->inertialLon = 8.0;
  // With no earlier correction, the result below follows from this one call: gain times the
  // limited error, plus the step.
  pos->prevCorrLat = pos->prevCorrLon = 0;
  fmc->in.latitude = 47.1;  // 0.1 degree off
  fmc->in.longitude = 8.0;
  fmc->output.fmcLat = 47.0f;
  pos->Filter();
  EXPECT_DOUBLE_EQ(pos->filterGain, kPosFastGain);
  EXPECT_NEAR(pos->errLat, kPosErrorLimit, 1e-12);
  EXPECT_LE(std::fabs(pos->stepLat), kPosStepLimit + 1e-15);
  EXPECT_NEAR(pos->corrLat, kPosFastGain * kPosErrorLimit + std::fabs(pos->stepLat), 1e-12);
  // Low down the slow gain; frozen the correction stays.
  fmc->latched.envAltitude = 500;
  pos->Filter();
  EXPECT_DOUBLE_EQ(pos->filterGain, kPosSlowGain);
  fmc->in.iosFreeze = 1;
  const double kept = pos->corrLat;
  // A running filter would start from this 0.5 and change corrLat, so an unchanged value shows
  // that the freeze holds.
  pos->prevCorrLat = 0.5;
  pos->Filter();
  EXPECT_EQ(pos->corrLat, kept);
}

TEST_F(PositionTest, TheLongitudeStepLimitHoldsAtBothPoles) {
  fmc->frameTime = 1.0f;
  fmc->latched.envAltitude = 10000;
  pos->navMode = kNavModeDmeDme;
  pos->inertialLat = 0;
  pos->inertialLon = 0;
  pos->prevCorrLat = pos->prevCorrLon = 0;
  fmc->in.latitude = 0;
  fmc->in.longitude = 1.0;
  // A degree of longitude shrinks with the cosine of the latitude, so the step limit is divided by
  // it, which would grow without bound at a pole. The bound treats latitudes beyond 89 degrees as
  // 89, where the factor is about 57; at 89.5 it would already be about 115.
  const double bound = kPosStepLimit / std::cos(89.0 * 3.14159265358979323846 / 180.0);
  for (float lat : {90.0f, -90.0f, 89.5f, -89.5f}) {
    fmc->output.fmcLat = lat;
    pos->Filter();
    EXPECT_TRUE(std::isfinite(pos->stepLon)) << lat;
    EXPECT_LE(std::fabs(pos->stepLon), bound * 1.0000001) << lat;
  }
}

TEST_F(PositionTest, PublishedPositionByMode) {
  fmc->in.iruLat[0] = fmc->in.iruLat[1] = 47.0f;
  fmc->in.iruLon[0] = fmc->in.iruLon[1] = 8.0f;
  fmc->in.latitude = 47.01;
  fmc->in.longitude = 8.0;
  fmc->in.trueHeading = 123.0f;
  pos->radioUpdateA = pos->radioUpdateB = 0;
  pos->corrLat = 0.005;
  pos->navMode = kNavModeInertial;
  for (int i = 0; i < 3; ++i) pos->UpdatePosition();
  // The inertial 47.0 plus the correction of 0.005, not the aircraft's own 47.01.
  EXPECT_NEAR(+fmc->output.fmcLatD, 47.005, 1e-6);
  EXPECT_FLOAT_EQ(+fmc->output.fmcLat, static_cast<float>(fmc->output.fmcLatD));
  EXPECT_FLOAT_EQ(+fmc->output.fmcHeading, 123.0f);
  EXPECT_EQ(pos->radioLat, -999.0);
  // Mode 0 clears the correction and shows the aircraft, unless nothing is published.
  pos->navMode = kNavModeNone;
  pos->UpdatePosition();
  EXPECT_EQ(pos->corrLat, 0);
  EXPECT_NEAR(+fmc->output.fmcLatD, 47.01, 1e-9);
  fmc->output.fmcLat = -999.0f;
  fmc->in.latitude = 47.5;
  pos->UpdatePosition();
  // An unpublished position stays at -999 in this mode, even though the aircraft has a valid
  // place.
  EXPECT_EQ(+fmc->output.fmcLat, -999.0f);
  // On the ground the instructor's request sets the correction to the aircraft.
  pos->navMode = kNavModeInertial;
  fmc->in.onGround = 1;
  fmc->in.iosFlagA = 1;
  pos->UpdatePosition();
  // The correction becomes 47.5 - 47.0 = 0.5, which puts the published position on the aircraft
  // and also ends the -999 from before.
  EXPECT_NEAR(+fmc->output.fmcLatD, 47.5, 1e-6);
}

TEST_F(PositionTest, TunedNavaidRecords) {
  fmc->in.navPanelFrequency[0] = 0.0f;
  fmc->in.navPanelFrequency[1] = 113.4f;  // XCV among the nearby navaids
  // The nearby list must be filled before publishing, since the panel frequency is matched against
  // it.
  NDBupdateNearby(47.0, 8.0, 0, 1);
  pos->inertialLat = 47.0;
  pos->dmeA = {NdbDatabase.arena.RefOf(Vhf("XAV")), 90.0f, 20.0f};
  pos->dmeB = {};
  pos->PublishNavaids();
  const FmcStationRecord* dme = fmc->output.tunedDme;
  EXPECT_STREQ(dme[0].ident, "XAV");
  EXPECT_EQ(+dme[0].tuningLetter, 'A');
  EXPECT_NEAR(+dme[0].frequency, 114.85f + kPosFrequencyAllowance, 1e-4);
  EXPECT_EQ(+dme[0].navaidValue, 1.0f);
  EXPECT_EQ(+dme[0].course, -999.0f);
  // An empty record has blank text and -999 in its latitude, so a reader can tell it from a
  // station at latitude 0.
  EXPECT_STREQ(dme[1].ident, "");
  EXPECT_EQ(+dme[1].latitude, -999.0f);
  const FmcStationRecord* nav = fmc->output.tunedNav;
  // The letter M stays even when no frequency is tuned and the rest of the record is empty.
  EXPECT_EQ(+nav[0].tuningLetter, 'M');
  EXPECT_STREQ(nav[0].ident, "");
  EXPECT_EQ(+nav[0].frequency, 0.0f);
  EXPECT_EQ(+nav[0].magVar, -999.0f);
  EXPECT_STREQ(nav[1].ident, "XCV");
  EXPECT_STREQ(nav[1].classText, "VDH");
  EXPECT_EQ(+nav[1].navaidValue, 1.0f);
  EXPECT_EQ(+nav[1].course, -999.0f);
  // Without an inertial position the DME record is empty.
  pos->inertialLat = -999.0;
  pos->PublishNavaids();
  EXPECT_STREQ(fmc->output.tunedDme[0].ident, "");
}

TEST_F(PositionTest, TheSolutionComesBackFromASnapshot) {
  TempDir dir("possnap");
  SNAPuseNavLinks();
  SNAPsetScratchFolder(dir.Str().c_str());
  SetCandidates({0, 80, 170});
  // A second station in the list shows that each reference is restored on its own, not one for the
  // whole list.
  pos->candidates[1].station = NdbDatabase.arena.RefOf(Vhf("XBV"));
  pos->vorDme = {NdbDatabase.arena.RefOf(Vhf("XMD")), 12.5f, 270.0f};
  pos->dmeA = {NdbDatabase.arena.RefOf(Vhf("XCV")), 45.0f, 30.0f};
  pos->navMode = kNavModeDmeDme;
  pos->radioUpdateA = 1;
  pos->inertialLat = 47.25;
  pos->corrLat = 0.001;
  pos->prevCorrLon = -0.002;
  pos->filterGain = kPosFastGain;
  pos->callCounter = 7;
  // A copy by value, so the wiping below does not touch what the loaded object is compared with.
  const CFMPOS saved = *pos;
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);
  pos->Reset();
  // These fields are cleared by hand as well as by Reset, so the values found after loading can
  // only have come from the file.
  for (auto& c : pos->candidates) c = {};
  pos->vorDme = pos->dmeA = {};
  pos->callCounter = 0;
  pos->radioUpdateA = 0;
  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  EXPECT_EQ(std::memcmp(pos->candidates, saved.candidates, sizeof saved.candidates), 0);
  EXPECT_EQ(std::memcmp(&pos->vorDme, &saved.vorDme, sizeof saved.vorDme), 0);
  EXPECT_EQ(std::memcmp(&pos->dmeA, &saved.dmeA, sizeof saved.dmeA), 0);
  EXPECT_EQ(pos->navMode, kNavModeDmeDme);
  EXPECT_EQ(pos->radioUpdateA, 1);
  // Exact equality is intended: the snapshot must return the same double, without rounding.
  EXPECT_EQ(pos->inertialLat, 47.25);
  EXPECT_EQ(pos->corrLat, 0.001);
  EXPECT_EQ(pos->prevCorrLon, -0.002);
  EXPECT_EQ(pos->filterGain, kPosFastGain);
  EXPECT_EQ(pos->callCounter, 7);
}

}  // namespace
