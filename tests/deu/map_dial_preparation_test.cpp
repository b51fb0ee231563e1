// The heading/map dial format's own rules and the waypoint arrival time that
// the map displays share.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include "deu/nd_rules.h"

#include "deu_fixture.h"

namespace {

// Checks how the raw input area becomes the heading/map dial's record, and how that record becomes
// the block for its format. Most tests write into unit->in, call Prepare and read mapDialInputs,
// some of them beside ndInputs to pin where the two displays differ. The last two write the record
// by hand and run only PrepareMapDialBlock. Values, timers and the last range survive from one
// preparation to the next, so the order of steps within a test matters.
TEST(DeuWaypointEta, SecondsBecomeHoursAndMinutesCountedOnce) {
  // The value is hours times 100 plus the minutes with their fraction. 3725 s is one hour and 125
  // s, so 100 + 125/60; 86399 s is 23 hours and 3599 s, so 2359 + 59/60.
  struct Case {
    int32_t seconds;
    double value;
    int16_t status;
  };
  // The last value shown stays while the time has no value.
  const Case cases[] = {{45000, 1230.0, 3},
                        {3725, 100.0 + 125.0 / 60.0, 3},
                        {-2, 100.0 + 125.0 / 60.0, 1},
                        {-1, 100.0 + 125.0 / 60.0, 0},
                        {59, 59.0 / 60.0, 3},
                        {0, 0.0, 3},
                        {86399, 2359.0 + 59.0 / 60.0, 3}};
  // One word runs through all cases: the -2 and -1 rows expect what 3725 left behind, so they must
  // stay after it.
  CDWDOUBLE eta;
  eta.value = 0.0;
  for (const Case& c : cases) {
    NDwaypointEta(c.seconds, &eta);
    EXPECT_DOUBLE_EQ(+eta.value, c.value) << c.seconds;
    EXPECT_EQ(+eta.ssm, c.status) << c.seconds;
  }
}

constexpr double kDt = ExecutiveHarness::kFrame;

class DeuMapDialTest : public DeuTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, and one whole frame runs before a test writes its own
    // values.
    DeuTest::SetUp();
    Start();
    Frames(1);
  }
  MapDialInputs& M() { return unit->mapDialInputs; }
  // Follows the unit's own source selection, so a test writes to the panel record in use instead
  // of a fixed index.
  DeuEcp& Ecp() { return unit->in.ecp[unit->src.ecp]; }
  // Works on the input area as it stands, without running a frame. Both records are prepared from
  // the same inputs, which lets a test compare the dial with the navigation display.
  void Prepare() {
    unit->PrepareNd(kDt);
    unit->PrepareMapDial(kDt);
  }
};

TEST_F(DeuMapDialTest, BearingPointersShowTheirStationsByTheDialsRules) {
  DeuInputArea& in = unit->in;
  // Bearing 230 comes first, then frequency 350. The second receiver's frequency is 0, which is
  // the marker for status 0.
  in.adf[0] = {230, 350, 0, "ABC", 1};
  in.adf[1] = {120, 0, 0, "", 0};
  in.vhfNav[0].frequency = 113.9f;
  in.vhfNav[0].bearing = -999.0f;  // the receiver is on an ILS frequency
  std::strcpy(in.vhfNav[0].text, " XY");
  in.vhfNav[1].frequency = -1.0f;
  std::strcpy(in.vhfNav[1].text, "DEF");
  in.vhfBearing[0].value = 12.0f;
  in.vhfBearing[1].value = 8.0f;
  unit->options.flag[17] = 0;

  // Pointer 1 on ADF 1, pointer 2 on ADF 2 whatever option 17 says.
  Ecp().modeA = 1;
  Ecp().modeB = 1;
  Prepare();
  // The dial leaves the ADF identifier empty although the receiver holds "ABC", and still gives it
  // status 3.
  EXPECT_STREQ(M().bearing1Ident, "");
  EXPECT_EQ(+M().bearing1IdentStatus, 3);
  EXPECT_EQ(+M().bearing1Pen, 11);
  EXPECT_EQ(+M().bearing1Frequency.ssm, 3);
  EXPECT_EQ(+M().bearing1Distance.ssm, 3);  // follows the ADF frequency
  EXPECT_EQ(+M().bearing1Bearing.value, 230.0);
  EXPECT_EQ(std::string(M().bearing1Label), std::string(kNdAdfLabel) + kNdSideSuffix[0]);
  // The label depends on the selector alone, so it stays valid while frequency 0 takes both the
  // frequency and the distance to status 0.
  EXPECT_EQ(+M().bearing2LabelStatus, 3);
  EXPECT_EQ(+M().bearing2Frequency.ssm, 0);
  EXPECT_EQ(+M().bearing2Distance.ssm, 0);
  EXPECT_EQ(+unit->ndInputs.bearing2LabelStatus, 1);  // the navigation display needs option 17

  // Both on VOR.
  Ecp().modeA = 2;
  Ecp().modeB = 2;
  Prepare();
  EXPECT_EQ(+M().bearing1IdentStatus, 1);  // begins with a blank
  EXPECT_EQ(+M().bearing1Frequency.ssm, 3);
  // The -999 marker affects the bearing only; the frequency and the distance of the same pointer
  // keep status 3.
  EXPECT_EQ(+M().bearing1Bearing.ssm, 0);
  EXPECT_EQ(+M().bearing1Distance.value, 12.0);
  EXPECT_EQ(+M().bearing1Pen, 2);
  EXPECT_EQ(+M().bearing2IdentStatus, 1);  // no frequency
  EXPECT_EQ(+M().bearing2Frequency.ssm, 1);
  // Here the displays part: the dial accepts the 8 NM although the frequency is -1, while the
  // navigation display lets that frequency lower the distance to status 1.
  EXPECT_EQ(+M().bearing2Distance.ssm, 3);  // the DME's own status
  EXPECT_EQ(+unit->ndInputs.bearing2Distance.ssm, 1);

  // None: statuses without data, values kept.
  Ecp().modeA = 0;
  Prepare();
  EXPECT_EQ(+M().bearing1LabelStatus, 1);
  EXPECT_EQ(+M().bearing1Distance.ssm, 1);
  EXPECT_EQ(+M().bearing1Distance.value, 12.0);
}

TEST_F(DeuMapDialTest, DeviationsWithoutTheDisplaysChecks) {
  DeuInputArea& in = unit->in;
  // The localizer holds the no-data marker -88888 and the glideslope a plain 0.5, so with the
  // approach button set the two deviations must get different statuses.
  in.vhfTune[unit->src.vhfNav] = {"IABC", 109.3f, 0.5f, -88888.0f, 90.0f};
  in.vhfNav[unit->src.vhfNav].deviation = 1.5f;
  in.mcpTarget[unit->src.own].course = 0.0f;
  in.fmc[unit->src.fmc].magneticTrack = 90.0f;  // 90 degrees off the course
  Ecp().buttons[2] = 1;                         // approach
  Prepare();
  EXPECT_EQ(+M().navDeviation.ssm, 1);
  EXPECT_EQ(+M().glideslopeDeviation.value, 0.5);
  EXPECT_EQ(+M().glideslopeDeviation.ssm, 3);
  // Track 95 against course 0 is past the 90 degree limit, and frequency -1 means no ILS is tuned.
  // Either one costs the navigation display's glideslope its status 3; the dial keeps it.
  in.fmc[unit->src.fmc].magneticTrack = 95.0f;
  in.vhfTune[unit->src.vhfNav].frequency = -1.0f;
  Prepare();
  EXPECT_EQ(+M().glideslopeDeviation.ssm, 3);
  EXPECT_NE(+unit->ndInputs.glideslopeDeviation.ssm, 3);
  // Without the approach button the deviation comes from the VOR record, so 1.5 replaces the
  // localizer's marker.
  Ecp().buttons[2] = 0;
  Prepare();
  EXPECT_EQ(+M().navDeviation.value, 1.5);
  EXPECT_EQ(+M().navDeviation.ssm, 3);
}

TEST_F(DeuMapDialTest, TheWaypointAsTheFmcNamesItWithItsArrivalTime) {
  DeuFmc& f = unit->in.fmc[unit->src.fmc];
  std::strcpy(f.activeWaypoint, kNdWaypointTo);
  f.activeWaypointTime = 3725;
  Prepare();
  EXPECT_STREQ(M().waypointIdent, kNdWaypointTo);
  EXPECT_EQ(+M().waypointIdentStatus, 3);
  EXPECT_DOUBLE_EQ(+M().waypointEta.value, 100.0 + 125.0 / 60.0);
  EXPECT_EQ(+M().waypointEta.ssm, 3);
  std::strcpy(f.activeWaypoint, " AB");
  // The marker changes only the status; the time worked out from 3725 s stays in the value.
  f.activeWaypointTime = -2;
  Prepare();
  EXPECT_EQ(+M().waypointIdentStatus, 1);
  EXPECT_EQ(+M().waypointEta.ssm, 1);
  EXPECT_DOUBLE_EQ(+M().waypointEta.value, 100.0 + 125.0 / 60.0);
}

TEST_F(DeuMapDialTest, TheRadarRangeLimitIsToldOnceTheRangeHasStood) {
  DeuInputArea& in = unit->in;
  // Every radar and every panel is set alike, so the result does not depend on which side the unit
  // has selected.
  for (DeuRadar& r : in.radar) {
    r.mode = 2;
    r.rangeLimit[0] = r.rangeLimit[1] = 80.0f;
  }
  for (DeuEcp& e : in.ecp) {
    e.switches[2] = 1;  // weather radar shown
    // The eight range buttons start at byte 6, one byte for each range from 5 NM upwards, doubling
    // each time. Index 5 is therefore 160 NM, above the radar's limit of 80. The old buttons are
    // cleared because the first one set would win.
    std::memset(e.bytes + 6, 0, 8);
    e.bytes[6 + 5] = 1;  // 160 NM
  }
  Prepare();  // the frame the range changes
  EXPECT_EQ(+M().radarRangeFlag, 0);
  EXPECT_STREQ(M().radarRangeText, "");
  EXPECT_STREQ(M().radarModeText, kDeuMapDialRadarModeTexts[0]);
  EXPECT_EQ(+M().radarModeStatus, 3);
  // The second preparation finds the range unchanged, and only then is the limit reported.
  Prepare();
  EXPECT_EQ(+M().radarRangeFlag, 1);
  EXPECT_STREQ(M().radarRangeText, kDeuMapDialRangeTexts[1]);
  // The map button changes which text is shown, not whether the limit is reported.
  for (DeuEcp& e : in.ecp) e.buttons[0] = 1;  // map
  Prepare();
  EXPECT_STREQ(M().radarRangeText, kDeuMapDialRangeTexts[0]);
  for (DeuRadar& r : in.radar) r.mode = 4;
  Prepare();
  EXPECT_EQ(+M().radarModeTest, 1);
  EXPECT_EQ(+M().radarModeStatus, 1);
  // With the switch off, flag, text and test pattern all go, although the radar still reports mode
  // 4 and the limit is still below the range.
  for (DeuEcp& e : in.ecp) e.switches[2] = 0;
  Prepare();
  EXPECT_EQ(+M().radarRangeFlag, 0);
  EXPECT_STREQ(M().radarRangeText, "");
  EXPECT_EQ(+M().radarModeTest, 0);
}

TEST_F(DeuMapDialTest, TheHeadingLineRunsOnItsOwnTimer) {
  DeuInputArea& in = unit->in;
  for (DeuEcp& e : in.ecp) e.buttons[0] = 1;
  in.fcc[unit->src.fcc].lateralMode = 4;
  in.fcc[unit->src.fcc].headingTarget = 120.0f;
  Prepare();
  Prepare();
  // A new target, 120 to 130, is what starts the timer again.
  in.fcc[unit->src.fcc].headingTarget = 130.0f;
  Prepare();
  EXPECT_EQ(+M().headingLineVisible, 1);
  // The navigation display's state does not drive the dial's.
  unit->ndState = NDPrepState{};
  // Only the dial is prepared here, so nothing refills the cleared ndState before the check.
  unit->PrepareMapDial(kDt);
  EXPECT_EQ(+M().headingLineVisible, 1);
  // The cast drops a part frame, so three more are added to get past the end of the timer.
  for (int i = 0; i < static_cast<int>(kNdHeadingLineTime / kDt) + 3; ++i) Prepare();
  EXPECT_EQ(+M().headingLineVisible, 0);
}

TEST_F(DeuMapDialTest, FixRecordsKeepTheirFourthRingAndTheFmcRangeNeverDiffers) {
  DeuFmcFix& fix = unit->in.fmc[unit->src.fmc].fixes[0];
  fix = {50.0f, 8.0f, 1, "FIXA", {5, 10, 15, 20}, {0, 90, 180, 270}};
  Prepare();
  // The entry is read back through its bytes, so the record's element and NDFixRecord must keep
  // the same layout.
  NDFixRecord r;
  std::memcpy(static_cast<void*>(&r), &M().fixRecords[0], sizeof r);
  // Three rings are carried over: the third reads 15 and 180, while the fourth, 20 and 270 in the
  // input, reads 0.
  EXPECT_EQ(r.distances[2], 15.0);
  EXPECT_EQ(r.radials[2], 180.0);
  EXPECT_EQ(r.distances[3], 0.0);
  EXPECT_EQ(r.radials[3], 0.0);
  EXPECT_STREQ(r.ident, "FIXA");
  EXPECT_EQ(+M().fmcRangeDiffers, 0);
  // The comparison itself does report a difference, 80 against 40, in modes 0 and 3 but not in
  // mode 1. The markers -1 and -2 are no range and never count as different. The dial's own flag
  // above stays 0 all the same.
  const struct {
    int16_t mode;
    int32_t fmc, range;
    uint8_t differs;
  } cases[] = {{0, 80, 40, 1}, {3, 80, 40, 1}, {1, 80, 40, 0},
               {0, 40, 40, 0}, {0, -1, 40, 0}, {0, -2, 40, 0}};
  for (const auto& c : cases) EXPECT_EQ(DEUfmcRangeDiffers(c.mode, c.fmc, c.range), c.differs) << c.mode;
}

TEST_F(DeuMapDialTest, RangeTextGoesWithTrafficUnlessRouteDataShows) {
  // With the switch off, the flag is clear only while both statuses are 3; taking either one away
  // sets it.
  Ecp().switches[2] = 0;
  Ecp().status3 = 3;
  Ecp().status2 = 3;
  Prepare();
  EXPECT_EQ(+M().rangeTextFlag, 0);
  Ecp().status2 = 1;
  Prepare();
  EXPECT_EQ(+M().rangeTextFlag, 1);
  Ecp().status2 = 3;
  Ecp().status3 = 0;
  Prepare();
  EXPECT_EQ(+M().rangeTextFlag, 1);
}

}  // namespace

namespace {

// The format's block: the map is centred on the aircraft in modes 0 to 2
// and on the plan reference in plan mode; only the filled weather entries
// are points.
TEST_F(DeuMapDialTest, TheBlockCentresTheMapOnTheAircraftOutsidePlanMode) {
  MapDialInputs& m = M();
  m.presentLat.value = 50.0;
  m.presentLon.value = 8.0;
  m.planRefLat.value = 51.0;
  m.planRefLon.value = 9.0;
  m.presentLat.ssm = m.presentLon.ssm = m.planRefLat.ssm = m.planRefLon.ssm = SSM_NO;
  for (int16_t mode : {0, 1, 2, 3}) {
    m.mode = mode;
    // PrepareMapDial is not run, as it would replace the record written by hand above.
    unit->PrepareMapDialBlock();
    const MapDialBlock& b = unit->mapDialBlock;
    EXPECT_EQ(+b.mapReferenceLatitude.value, mode == 3 ? 51.0 : 50.0) << mode;
    EXPECT_EQ(+b.mapReferenceLongitude.value, mode == 3 ? 9.0 : 8.0) << mode;
    EXPECT_EQ(+b.aircraftLatitude.value, 50.0);
  }

  NDRadarList list;
  // Every slot holds a real point, so the cut after kMapDialWeatherFilled entries must come from
  // the block. The slots behind it have to read -1 and -999 instead of the 10 and the bearing
  // given here.
  list.count = 250;
  for (int i = 0; i < kNdRadarSlots; ++i) {
    list.distance[i] = 10.0;
    list.bearing[i] = i;
  }
  std::memcpy(static_cast<void*>(&m.radarPolygons[1]), &list, sizeof list);
  unit->PrepareMapDialBlock();
  const MapDialWeatherSet& w = unit->mapDialBlock.weatherReturns[1];
  EXPECT_EQ(w.count, kMapDialWeatherFilled);
  EXPECT_EQ(w.distance[kMapDialWeatherFilled - 1], 10.0);
  EXPECT_EQ(w.distance[kMapDialWeatherFilled], -1.0);
  EXPECT_EQ(w.bearing[kMapDialWeatherSlots - 1], -999.0);
}

// The round instruments beside the map take the record's dial quantities,
// each status with its value: the reference speeds as the bugs, the labelled
// speed bugs as the flap bugs, the heading reference as the bearing dial's.
TEST_F(DeuMapDialTest, TheSideInstrumentsTakeTheRecordsDialQuantities) {
  MapDialInputs& m = M();
  // A record word and the value and status it must reach, as member pointers, so that one loop can
  // fill and check them all.
  struct Word {
    const char* name;
    CDWDOUBLE MapDialInputs::*from;
    double DialInstrumentFields::*to;
    int16_t DialInstrumentFields::*status;
  };
// The status member is formed from the target's name: speedBug1 needs a speedBug1Status beside it,
// or the table does not compile.
#define PAIR(from, to) \
  { #to, &MapDialInputs::from, &DialInstrumentFields::to, &DialInstrumentFields::to##Status }
  const Word words[] = {PAIR(airspeed, airspeed),
                        PAIR(mach, mach),
                        PAIR(speedRefA, speedBug1),
                        PAIR(speedRefB, speedBug2),
                        PAIR(speedRefC, speedBug3),
                        PAIR(speedRefD, speedBug4),
                        PAIR(maxSpeed, maximumSpeed),
                        PAIR(minSpeed, minimumSpeed),
                        PAIR(maxManeuverSpeed, maxManeuverSpeed),
                        PAIR(minManeuverSpeed, minManeuverSpeed),
                        PAIR(speedRefE, manualBugSpeed),
                        PAIR(selectedSpeed, selectedSpeed),
                        PAIR(headingReference, heading),
                        PAIR(dmeDistance1, dme1),
                        PAIR(dmeDistance2, dme2),
                        PAIR(navBearing1, vorBearing1),
                        PAIR(navBearing2, vorBearing2),
                        PAIR(adfBearing1, adfBearing1),
                        PAIR(adfBearing2, adfBearing2),
                        PAIR(altitude, altitude),
                        PAIR(baroInches, baroSettingA),
                        PAIR(baroHpa, baroSettingB),
                        PAIR(verticalSpeed, verticalSpeed)};
#undef PAIR
  const DW_SSM statuses[] = {SSM_NO, SSM_NCD, SSM_FW};
  // Each word gets its own number, so two swapped assignments show up. Index 4, speedRefC, is 104
  // with SSM_NCD and must arrive in speedBug3.
  for (size_t i = 0; i < std::size(words); ++i) {
    (m.*words[i].from).value = 100.0 + i;
    (m.*words[i].from).ssm = statuses[i % 3];
  }
  m.speedBug1Label = 2, m.speedBug1 = 180.0;
  m.speedBug2Label = 4, m.speedBug2 = 200.0;
  m.selectedMach = 0.78, m.selectedMachAsCas = 290.0, m.selectedMachStatus = SSM_NO;
  m.baroMinimums.value = 1200, m.baroMinimums.ssm = SSM_NO;
  m.altitudeMetres.value = 3050, m.altitudeMetres.ssm = SSM_NCD;
  m.selectedAltitudeMetres.value = 4000, m.selectedAltitudeMetres.ssm = SSM_NO;
  m.baroMinimumsShown = 1, m.metricShown = 1;
  const uint8_t selectors[4] = {1, 0, 0, 1};
  std::memcpy(m.mcpSelectorFlags, selectors, sizeof selectors);

  unit->PrepareMapDialBlock();
  const DialInstrumentFields& d = unit->mapDialBlock.dials;
  for (size_t i = 0; i < std::size(words); ++i) {
    EXPECT_EQ(d.*words[i].to, 100.0 + i) << words[i].name;
    EXPECT_EQ(d.*words[i].status, statuses[i % 3]) << words[i].name;
  }
  EXPECT_EQ(d.flapBug1Label, 2);
  EXPECT_EQ(d.flapBug1Speed, 180.0);
  EXPECT_EQ(d.flapBug2Label, 4);
  EXPECT_EQ(d.flapBug2Speed, 200.0);
  EXPECT_EQ(d.selectedMach, 0.78);
  EXPECT_EQ(d.selectedMachCas, 290.0);
  EXPECT_EQ(d.selectedMachStatus, SSM_NO);
  EXPECT_EQ(d.baroMinimums, 1200);
  EXPECT_EQ(d.altitudeMetres, 3050);
  EXPECT_EQ(d.altitudeMetresStatus, SSM_NCD);
  EXPECT_EQ(d.selectedAltitudeMetres, 4000);
  EXPECT_EQ(+d.baroMinimumsSelected, 1);
  EXPECT_EQ(+d.metricSwitch, 1);
  // Four flags in one number: the selectors 1, 0, 0, 1 make pointer 1 ADF and pointer 2 VOR, so 8
  // + 1 = 9.
  EXPECT_EQ(d.bearing1IsAdf * 8 + d.bearing1IsVor * 4 + d.bearing2IsAdf * 2 + d.bearing2IsVor, 9);
}

}  // namespace
