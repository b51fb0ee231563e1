// The navigation display's input record: every word from its source with the
// status its markers give, range and mode from the EFIS panel, the wind arrow,
// the route, the pointers, the selected-heading line and the radar outlines.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/sim/cswrd_output.h"
#include "deu/nd_rules.h"
#include "deu_fixture.h"

namespace {

// Checks how source fields become the words of the navigation display's record, each with a status
// from 0 to 3. Some tests write straight into unit->in and call Prepare; others set the simulated
// cockpit and equipment blocks and run Frames, which passes through the input stage first. Mode,
// wind arrow, arrival time, heading timer and deviation readout depend on earlier preparations, so
// the rows of those tables only hold in their order.
class NdPrepare : public DeuTest {
 protected:
  void SetUp() override {
    DeuTest::SetUp();
    // The slot gets the address of the fixture's own radar output, so a test changes that object
    // and runs a frame to publish it. It is connected before Start.
    harness.SetSlot<kSlotCSWRD1>(&radar);
    Start();
    Frames(1);
  }
  // One preparation of what the input area holds now.
  const NDInputs& Prepare(double dt = 0.1) {
    unit->PrepareNd(dt);
    // This is the unit's single record, not a copy: a reference kept from an earlier call shows
    // the newest preparation.
    return unit->ndInputs;
  }
  CSWRDOutput radar{};
};

// A source field of the input area and the word it becomes.
struct WordRow {
  const char* name;
  char rule;  // S, F, D, A, V (two markers), T (V and the test marker)
  // The unit is passed in, so the table's functions need no capture and can also set the selector
  // a word depends on.
  std::function<void(CSEIDEU&, double)> set;
  std::function<CDWDOUBLE(const NDInputs&)> get;
};

// A raw source value and the status it must produce under one rule.
struct Marker {
  double value;
  DW_SSM status;
};

// Gives four samples for a rule: first the values that mean status 0 and status 1, then values
// that carry meaning of their own. Some of the latter are markers elsewhere: -999 is a failure
// under S but an ordinary altitude under A, and -1 is valid under S but no data under F. Using one
// rule's markers for another would therefore fail here.
std::vector<Marker> MarkersOf(char rule) {
  switch (rule) {
    case 'S':
      return {{-999.0, 0}, {-888.0, 1}, {123.5, 3}, {-1.0, 3}};
    case 'F':
      return {{0.0, 0}, {-1.0, 1}, {110.3, 3}, {-999.0, 3}};
    case 'D':
      return {{-1.0, 0}, {-2.0, 1}, {12.5, 3}, {0.0, 3}};
    case 'A':
      return {{-10000.0, 0}, {-20000.0, 1}, {4500.0, 3}, {-999.0, 3}};
    case 'V':
      // The test marker is an ordinary value under this rule; only the default rule, T, turns it
      // into status 2.
      return {{-99999.0, 0}, {-88888.0, 1}, {1.5, 3}, {kNdDeviationTest, 3}};
    default:
      return {{-99999.0, 0}, {-88888.0, 1}, {kNdDeviationTest, 2}, {-1.25, 3}};
  }
}

TEST_F(NdPrepare, EveryWordTakesItsSourceValueAndTheStatusOfItsMarkers) {
  // Sources are the selected records (side 1): index 0 of each pair.
  unit->in.ecp[0].buttons[2] = 0;  // VOR record in use for the receiver words
  const WordRow rows[] = {
      {"driftAngle", 'S', [](CSEIDEU& u, double v) { u.in.inertial[0].driftAngle = v; },
       [](const NDInputs& n) { return n.driftAngle; }},
      {"groundSpeed", 'S', [](CSEIDEU& u, double v) { u.in.inertial[0].groundSpeed = v; },
       [](const NDInputs& n) { return n.groundSpeed; }},
      {"trueAirspeed", 'S', [](CSEIDEU& u, double v) { u.in.airData[0].trueAirspeed = v; },
       [](const NDInputs& n) { return n.trueAirspeed; }},
      {"navFrequency", 'F', [](CSEIDEU& u, double v) { u.in.vhfNav[0].frequency = v; },
       [](const NDInputs& n) { return n.navFrequency; }},
      {"selectedCourse", 'S', [](CSEIDEU& u, double v) { u.in.mcpTarget[0].course = v; },
       [](const NDInputs& n) { return n.selectedCourse; }},
      {"dmeDistance", 'D', [](CSEIDEU& u, double v) { u.in.vhfBearing[0].value = v; },
       [](const NDInputs& n) { return n.dmeDistance; }},
      {"trueHeading", 'S', [](CSEIDEU& u, double v) { u.in.inertial[0].trueHeading = v; },
       [](const NDInputs& n) { return n.trueHeading; }},
      {"magneticHeading", 'S', [](CSEIDEU& u, double v) { u.in.inertial[0].magneticHeading = v; },
       [](const NDInputs& n) { return n.magneticHeading; }},
      {"navDeviation", 'T', [](CSEIDEU& u, double v) { u.in.vhfNav[0].deviation = v; },
       [](const NDInputs& n) { return n.navDeviation; }},
      {"windSpeed", 'S', [](CSEIDEU& u, double v) { u.in.inertial[0].windSpeed = v; },
       [](const NDInputs& n) { return n.windSpeed; }},
      {"windDirection", 'S', [](CSEIDEU& u, double v) { u.in.inertial[0].windDirection = v; },
       [](const NDInputs& n) { return n.windDirection; }},
      {"waypointDistance", 'D', [](CSEIDEU& u, double v) { u.in.fmc[0].activeWaypointDistance = v; },
       [](const NDInputs& n) { return n.waypointDistance; }},
      {"transitionAltitude", 'A', [](CSEIDEU& u, double v) { u.in.fmc[0].transitionAltitude = v; },
       [](const NDInputs& n) { return n.transitionAltitude; }},
      {"altitudeArcDistance", 'D', [](CSEIDEU& u, double v) { u.in.fmc[0].altitudeArcDistance = v; },
       [](const NDInputs& n) { return n.altitudeArcDistance; }},
      {"localizerDeviation", 'V', [](CSEIDEU& u, double v) { u.in.vhfTune[0].localizer = v; },
       [](const NDInputs& n) { return n.localizerDeviation; }},
      {"presentLat", 'S', [](CSEIDEU& u, double v) { u.in.fmc[0].presentLat = v; },
       [](const NDInputs& n) { return n.presentLat; }},
      {"presentLon", 'S', [](CSEIDEU& u, double v) { u.in.fmc[0].presentLon = v; },
       [](const NDInputs& n) { return n.presentLon; }},
      {"planRefLat", 'S', [](CSEIDEU& u, double v) { u.in.fmc[0].planRefLat = v; },
       [](const NDInputs& n) { return n.planRefLat; }},
      {"planRefLon", 'S', [](CSEIDEU& u, double v) { u.in.fmc[0].planRefLon = v; },
       [](const NDInputs& n) { return n.planRefLon; }},
      {"radarAltitudeInput", 'A', [](CSEIDEU& u, double v) { u.in.airData[0].altitude = v; },
       [](const NDInputs& n) { return n.radarAltitudeInput; }},
      {"verticalDeviation", 'V', [](CSEIDEU& u, double v) { u.in.fmc[0].verticalDeviation = v; },
       [](const NDInputs& n) { return n.verticalDeviation; }},
      {"fixRecords[1].lat", 'S', [](CSEIDEU& u, double v) { u.in.fmc[0].fixes[1].lat = v; },
       [](const NDInputs& n) { return n.fixRecords[1].lat; }},
      {"bearing1Bearing (VOR)", 'S',
       [](CSEIDEU& u, double v) {
         // The pointer must be on VOR before the receiver's bearing reaches this word. The setting
         // stays, so the ADF row further down sets its own.
         u.in.ecp[0].modeA = 2;
         u.in.vhfNav[0].bearing = v;
       },
       [](const NDInputs& n) { return n.bearing1Bearing; }},
      {"bearing2Frequency (VOR)", 'F',
       [](CSEIDEU& u, double v) {
         u.in.ecp[0].modeB = 2;
         u.in.vhfNav[1].frequency = v;
       },
       [](const NDInputs& n) { return n.bearing2Frequency; }},
      {"bearing1Frequency (ADF)", 'F',
       [](CSEIDEU& u, double v) {
         u.in.ecp[0].modeA = 1;
         // The ADF frequency is a whole number, so 110.3 is stored as 110.
         u.in.adf[0].frequency = static_cast<int32_t>(v);
       },
       [](const NDInputs& n) { return n.bearing1Frequency; }},
  };
  for (const WordRow& row : rows) {
    for (const Marker& m : MarkersOf(row.rule)) {
      SCOPED_TRACE(testing::Message() << row.name << " = " << m.value);
      row.set(*unit, m.value);
      // Copied out of the record, so the checks below use this preparation's word.
      const CDWDOUBLE w = row.get(Prepare());
      // Markers stay in the value; only the status tells them.
      if (row.rule != 'F' || m.value == static_cast<int32_t>(m.value)) {
        // The fraction is skipped for frequencies because the ADF field drops it. The cast to
        // float matches the precision of the source fields.
        EXPECT_EQ(+w.value, static_cast<float>(m.value));
      }
      EXPECT_EQ(+w.ssm, m.status);
    }
  }
}

TEST_F(NdPrepare, PositionsAndTheFmcPairCarryAStatusPerValue) {
  // Each pair gets one marker and one good value, to show that a bad half does not pull the other
  // one down.
  unit->in.inertial[0].latitude = -999.0f;
  unit->in.inertial[0].longitude = 12.0f;
  unit->in.gps[0].latitude = 47.0f;
  unit->in.gps[0].longitude = -888.0f;
  unit->in.fmc[0].profilePoints[3][0] = -888.0f;
  unit->in.fmc[0].profilePoints[3][1] = 8.0f;
  unit->in.fmc[0].profileLat[7] = 51.0f;
  unit->in.fmc[0].profileLon[7] = -999.0f;
  unit->in.fmc[0].turnRadius = -2.0f;
  unit->in.fmc[0].turnValue = 3.0f;
  const NDInputs& nd = Prepare();
  EXPECT_EQ(nd.inertialPosition.latStatus, 0);
  EXPECT_EQ(nd.inertialPosition.lonStatus, 3);
  EXPECT_EQ(nd.gpsPosition.latStatus, 3);
  EXPECT_EQ(nd.gpsPosition.lonStatus, 1);
  EXPECT_EQ(nd.profilePoints[3].latStatus, 1);
  EXPECT_EQ(nd.profilePoints[3].lon, 8.0);
  EXPECT_EQ(nd.profileMarks.lat[7], 51.0);
  EXPECT_EQ(+nd.profileMarks.lonStatus[7], 0);
  EXPECT_EQ(nd.fmcPair.turnRadiusStatus, 1);
  EXPECT_EQ(nd.fmcPair.turnValueStatus, 3);
  // The combined status is different: the radius marker -2 lowers both entries to 1 although the
  // turn value is valid. Once the radius is 2.5, the entry checked is 3 again.
  EXPECT_EQ(+nd.fmcPair.combinedStatus[0], 1);
  EXPECT_EQ(+nd.fmcPair.combinedStatus[1], 1);
  unit->in.fmc[0].turnRadius = 2.5f;
  EXPECT_EQ(+Prepare().fmcPair.combinedStatus[1], 3);
}

TEST_F(NdPrepare, TheReferencesFallBackToTrueAndFmcTracksToTheInertialOnes) {
  // Heading and track fall back separately. In the second row the heading reference becomes the
  // true 92 while the magnetic track moves from the FMC to the inertial 95. In the third row no
  // magnetic track is left, so the track reference is the true 93, with status 3.
  struct Case {
    float magneticHeading, fmcMagneticTrack, iruMagneticTrack;
    DW_SSM headingRefStatus;
    double headingRef;
    double magneticTrack;
    DW_SSM trackRefStatus;
  };
  // True heading 92, FMC true track 93.
  const Case cases[] = {
      {90.0f, 91.0f, 95.0f, 3, 90.0, 91.0, 3},
      {-888.0f, -999.0f, 95.0f, 3, 92.0, 95.0, 3},      // FMC marker: the inertial track
      {-999.0f, -888.0f, -888.0f, 3, 92.0, -888.0, 3},  // both tracks without data: true track
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.magneticHeading << " " << c.fmcMagneticTrack);
    unit->in.inertial[0].magneticHeading = c.magneticHeading;
    unit->in.inertial[0].trueHeading = 92.0f;
    unit->in.fmc[0].magneticTrack = c.fmcMagneticTrack;
    unit->in.fmc[0].trueTrack = 93.0f;
    unit->in.inertial[0].magneticTrack = c.iruMagneticTrack;
    const NDInputs& nd = Prepare();
    EXPECT_EQ(+nd.headingReference.value, c.headingRef);
    EXPECT_EQ(+nd.headingReference.ssm, c.headingRefStatus);
    EXPECT_EQ(+nd.magneticTrack.value, c.magneticTrack);
    EXPECT_EQ(+nd.trackReference.ssm, c.trackRefStatus);
    // The expected value follows the status of the magnetic track: that track while it is 3,
    // otherwise the FMC's true track of 93.
    EXPECT_EQ(+nd.trackReference.value, nd.magneticTrack.ssm == 3 ? c.magneticTrack : 93.0);
  }
}

// The EFIS panel block as the cockpit sets it, through the input stage.
TEST_F(NdPrepare, TheRangeIsTheFirstSetButtonOfThePanelOrFortyMiles) {
  // Button n stands for 5 NM doubled n times, so button 5 is 160. With buttons 0 and 7 both set
  // the lower one wins and gives 5.
  struct Case {
    std::vector<int> buttons;  // 0 = 5 NM ... 7 = 640 NM
    int32_t range;
  };
  const Case cases[] = {{{}, 40}, {{0}, 5}, {{0, 7}, 5}, {{7}, 640}, {{3}, 40}, {{5, 6}, 160}};
  ecp.statusC = 3;
  for (const Case& c : cases) {
    // Buttons left from the previous case would come first in the search, so all are cleared.
    std::memset(ecp.range, 0, sizeof ecp.range);
    for (int b : c.buttons) ecp.range[b] = 1;
    Frames(1);
    EXPECT_EQ(+unit->ndInputs.rangeNm.value, c.range) << c.buttons.size();
    EXPECT_EQ(+unit->ndInputs.rangeNm.ssm, 3);
  }
  // The panel's status passes into the range word, so a failed panel gives status 0 whichever
  // button is set.
  ecp.statusC = 0;
  Frames(1);
  EXPECT_EQ(+unit->ndInputs.rangeNm.ssm, 0);
}

TEST_F(NdPrepare, TheModeFollowsTheFirstModeButtonAndStaysWithNone) {
  // Each row gives the buttons of one frame and the mode expected after it: 0 map, 1 approach, 2
  // VOR, 3 plan.
  struct Step {
    uint8_t map, vor, app, plan, vorCtr, appCtr;
    int16_t mode;
  };
  // With the four main buttons set, map wins. The centred buttons give the same modes as the plain
  // ones, and in the last row centred approach goes before plain VOR. The second row needs the
  // first, as it expects the mode that one left.
  const Step steps[] = {
      {0, 0, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 1},  // none set: the last mode stays
      {0, 1, 0, 0, 0, 0, 2}, {0, 0, 0, 1, 0, 0, 3}, {1, 1, 1, 1, 0, 0, 0},
      {0, 0, 0, 0, 1, 0, 2}, {0, 0, 0, 0, 0, 1, 1}, {0, 1, 0, 0, 0, 1, 1},
  };
  ecp.statusA = 3;  // panel status 3 stays 3
  for (const Step& s : steps) {
    ecp.modeMap = s.map;
    ecp.modeVor = s.vor;
    ecp.modeApp = s.app;
    ecp.selector = s.plan;
    ecp.vorCentred = s.vorCtr;
    ecp.appCentred = s.appCtr;
    Frames(1);
    EXPECT_EQ(unit->ndInputs.mode, s.mode) << +s.map << +s.vor << +s.app << +s.plan << +s.vorCtr << +s.appCtr;
    EXPECT_EQ(unit->ndInputs.modeStatus, 3);
  }
  // Map mode is track up unless the first option flag asks for heading up.
  unit->options.flag[21] = 0;
  // The VOR and centred approach buttons are still set from the last step; map takes precedence
  // over both.
  ecp.modeMap = 1;
  Frames(1);
  EXPECT_EQ(unit->ndInputs.trackUp, 1);
  EXPECT_EQ(unit->ndInputs.headingUp, 0);
  unit->options.flag[21] = 1;
  Frames(1);
  EXPECT_EQ(unit->ndInputs.headingUp, 1);
}

TEST_F(NdPrepare, TheWindArrowComesFromTheInertialWindWithItsThresholds) {
  // One frame's wind speed and whether the arrow must be visible after it.
  struct Step {
    float speed;
    uint8_t shown;
  };
  // Shown from the show speed, kept down to 4 kt, always with no computed data.
  const Step steps[] = {{3.0f, 0},
                        {static_cast<float>(kNdWindShowSpeed) - 0.5f, 0},
                        {static_cast<float>(kNdWindShowSpeed), 1},
                        {4.0f, 1},
                        {3.9f, 0},
                        {4.5f, 0},
                        {-888.0f, 1},
                        {4.5f, 1},
                        {-999.0f, 0}};
  iru[0].windDirection = 270.0f;
  for (const Step& s : steps) {
    // Set in the inertial block and not in unit->in, so the value takes the whole way through the
    // input stage.
    iru[0].windSpeed = s.speed;
    Frames(1);
    EXPECT_EQ(unit->ndInputs.windShown, s.shown) << s.speed;
    EXPECT_EQ(+unit->ndInputs.windSpeed.value, s.speed);
    EXPECT_EQ(+unit->ndInputs.windDirection.value, 270.0);
  }
}

TEST_F(NdPrepare, TheRouteIsTheMapListsOfTheNavigationDisplay) {
  FmcMapRouteEntry& e = fmc->routeImages[0][0];
  e.point1Lat = 47.5f;
  e.point1Lon = 8.5f;
  // The entry has a first point but no fix position, which the -999 pair marks; the identifier
  // must still come through.
  e.fixLat = e.fixLon = -999.0f;
  std::strcpy(e.fixIdent, "ALPHA");
  fmc->routeImageCounts[0] = 1;
  Frames(1);
  const DeuMapInputs* map = unit->ndInputs.mapLists;
  // The record holds a pointer to the unit's own map lists, not a copy. The test stops here if it
  // differs, since the lines below read through it.
  ASSERT_EQ(map, unit->mapInputs[0].get());
  EXPECT_EQ(map->mapLegLists[0].count, 1);
  EXPECT_EQ(+map->mapLegLists[0].legs[0].position1Lat, 47.5);
  EXPECT_STREQ(map->mapLegLists[0].legs[0].fixIdent, "ALPHA");
}

TEST_F(NdPrepare, TheReceiverIsTheIlsWithAnApproachButtonElseTheVor) {
  DeuEcp& p = unit->in.ecp[0];
  // Both receivers get their own identifier, frequency and deviation, so each check shows which
  // one was used.
  std::strcpy(unit->in.vhfTune[0].text, "IZRH");
  unit->in.vhfTune[0].frequency = 110.5f;
  unit->in.vhfTune[0].localizer = 0.5f;
  std::strcpy(unit->in.vhfNav[0].text, "KLO");
  unit->in.vhfNav[0].frequency = 114.85f;
  unit->in.vhfNav[0].deviation = 3.5f;
  p.buttons[2] = 1;
  const NDInputs& a = Prepare();
  EXPECT_STREQ(a.navLabel, "ILS L");
  EXPECT_STREQ(a.navIdent, "IZRH");
  EXPECT_EQ(+a.navFrequency.value, 110.5f);
  EXPECT_EQ(a.navDeviationUsable, 1);
  // The limit applies to the ILS only: 0.5 is usable and 3.0 is not, while the VOR's 3.5 further
  // down still is.
  unit->in.vhfTune[0].localizer = 3.0f;  // beyond the usable limit
  EXPECT_EQ(Prepare().navDeviationUsable, 0);
  std::strcpy(unit->in.vhfTune[0].text, " ZRH");
  EXPECT_EQ(Prepare().navIdentStatus, 1);  // a blank first character, frequency valid

  p.buttons[2] = 0;
  const NDInputs& v = Prepare();
  EXPECT_STREQ(v.navLabel, "VOR L");
  EXPECT_STREQ(v.navIdent, "KLO");
  EXPECT_EQ(v.navIdentStatus, 3);
  EXPECT_EQ(v.navDeviationUsable, 1);  // a VOR deviation is always used
  // An empty identifier counts like one with a leading blank: status 1, although the frequency is
  // valid.
  unit->in.vhfNav[0].text[0] = '\0';
  EXPECT_EQ(Prepare().navIdentStatus, 1);
}

TEST_F(NdPrepare, BearingPointersFollowTheSelectors) {
  DeuEcp& p = unit->in.ecp[0];
  DeuVhfNav& vor1 = unit->in.vhfNav[0];
  std::strcpy(vor1.text, "TRA");
  vor1.frequency = 114.3f;
  vor1.bearing = 45.0f;
  unit->in.vhfBearing[0].value = 22.0f;
  DeuAdf& adf2 = unit->in.adf[1];
  std::strcpy(adf2.ident, "ZH");
  adf2.frequency = 367;
  adf2.bearing = 300;
  adf2.received = 1;

  p.modeA = 2;  // VOR
  p.modeB = 1;  // ADF, only with option 17
  // Pointer 2 is set to ADF, but until option 17 is on it has no label and its frequency reads
  // status 1, whatever the receiver holds.
  const NDInputs& a = Prepare();
  EXPECT_STREQ(a.bearing1Label, "VOR L");
  EXPECT_EQ(a.bearing1Pen, kNdPenVor);
  EXPECT_EQ(a.bearing1IdentStatus, 3);
  EXPECT_EQ(+a.bearing1Distance.value, 22.0);
  EXPECT_EQ(+a.bearing1Distance.ssm, 3);
  EXPECT_EQ(a.bearing2LabelStatus, 1);
  EXPECT_EQ(+a.bearing2Frequency.ssm, 1);

  unit->options.flag[17] = 1;
  const NDInputs& b = Prepare();
  EXPECT_STREQ(b.bearing2Label, "ADF R");
  EXPECT_STREQ(b.bearing2Ident, "ZH");
  EXPECT_EQ(b.bearing2Pen, kNdPenAdf);
  EXPECT_EQ(+b.bearing2Bearing.value, 300.0);
  EXPECT_EQ(b.adf2Fail, 0);
  // A receiver that is not receiving gives the identifier status 0, not the 1 of a merely missing
  // name, and raises the fail flag.
  adf2.ident[0] = '\0';
  adf2.received = 0;
  EXPECT_EQ(Prepare().bearing2IdentStatus, 0);
  EXPECT_EQ(Prepare().adf2Fail, 1);

  // A VOR pointer without a frequency shows no distance whatever the DME says.
  vor1.frequency = -1.0f;
  EXPECT_EQ(+Prepare().bearing1Distance.ssm, 1);
  EXPECT_EQ(Prepare().bearing1IdentStatus, 1);
  vor1.frequency = 0.0f;
  EXPECT_EQ(+Prepare().bearing1Distance.ssm, 0);
}

TEST_F(NdPrepare, TheEtaIsHoursAndMinutesAndAMarkerKeepsTheLastValue) {
  struct Step {
    int32_t seconds;
    double value;
    DW_SSM status;
  };
  // 45000 s is 12 hours and 30 minutes, so 1230; 3690 s is one hour and 90 s, so 100 + 1.5. Each
  // marker row expects the value of the row before it. Zero seconds is a real time, not a marker.
  const Step steps[] = {{45000, 1230.0, 3}, {-2, 1230.0, 1}, {3690, 101.5, 3}, {-1, 101.5, 0}, {0, 0.0, 3}};
  for (const Step& s : steps) {
    unit->in.fmc[0].activeWaypointTime = s.seconds;
    const NDInputs& nd = Prepare();
    EXPECT_DOUBLE_EQ(+nd.waypointEta.value, s.value) << s.seconds;
    EXPECT_EQ(+nd.waypointEta.ssm, s.status) << s.seconds;
  }
}

TEST_F(NdPrepare, TheWaypointIdentifierIsShownWhenItHasAFirstCharacter) {
  struct Case {
    const char* fmc;
    const char* shown;
    int16_t status;
  };
  // The text is copied even when its status is 1, so a reader has to check the status. Parentheses
  // around a name are dropped, and what remains is valid.
  const Case cases[] = {{"ALPHA", "ALPHA", 3}, {"", "", 1}, {" ABC", " ABC", 1}, {"(INTC)", "INTC", 3}};
  for (const Case& c : cases) {
    std::strcpy(unit->in.fmc[0].activeWaypoint, c.fmc);
    const NDInputs& nd = Prepare();
    EXPECT_STREQ(nd.waypointIdent, c.shown);
    EXPECT_EQ(nd.waypointIdentStatus, c.status) << c.fmc;
  }
}

// The glideslope's status from the ILS frequency and the angle between the
// track reference and the selected course; the angle is the wrapped difference.
TEST(NdRules, TheGlideslopeIsNoDataWhenTrackAndCourseLieMoreThanNinetyDegreesApart) {
  // Builds a track word with a chosen status, as the angle only counts while the track is valid.
  auto track = [](double v, DW_SSM s) {
    CDWDOUBLE w;
    w.value = v;
    w.ssm = s;
    return w;
  };
  struct Case {
    double deviation, frequency, track;
    DW_SSM trackStatus;
    double course;
    DW_SSM status;
  };
  // The plain difference of 179 and -179 is 358, which wraps to 2 degrees; 270 against 0 wraps to
  // 90 and is still accepted. The frequency goes before the deviation: 0 gives status 0 even with
  // a good deviation of 0.4.
  const Case cases[] = {
      {0.4, 110.3, 179.0, 3, -179.0, 3},                                   // 2 degrees apart across the wrap
      {0.4, 110.3, -179.0, 3, 179.0, 3}, {0.4, 110.3, 350.0, 3, 10.0, 3},  // 20 degrees apart
      {0.4, 110.3, 90.0, 3, 0.0, 3},  // exactly 90 keeps the deviation's status
      {0.4, 110.3, 91.0, 3, 0.0, 1},     {0.4, 110.3, 270.0, 3, 0.0, 3},  // 90 the other way
      {0.4, 110.3, 180.0, 3, 0.0, 1},    {0.4, 110.3, 180.0, 1, 0.0, 3},  // an invalid track does not judge
      {-99999.0, 110.3, 0.0, 3, 0.0, 0}, {-88888.0, 110.3, 0.0, 3, 0.0, 1},
      {0.4, -1.0, 0.0, 3, 0.0, 1},                                    // no ILS tuned: no data
      {-88888.0, -1.0, 0.0, 3, 0.0, 1},  {0.4, 0.0, 0.0, 3, 0.0, 0},  // a failed receiver
  };
  for (const Case& c : cases) {
    const CDWDOUBLE w = NDglideslope(c.deviation, c.frequency, track(c.track, c.trackStatus), c.course);
    EXPECT_EQ(+w.ssm, c.status) << c.deviation << " " << c.frequency << " " << c.track << " " << c.course;
    // The deviation passes through unchanged even when it is a marker or the status is lowered.
    EXPECT_EQ(+w.value, c.deviation);
  }
}

TEST_F(NdPrepare, TheSelectedHeadingLineShowsForTenSecondsAfterAChangeInTheListedModes) {
  DeuEcp& p = unit->in.ecp[0];
  DeuFcc& f = unit->in.fcc[0];
  p.buttons[0] = 1;  // map
  f.lateralMode = 4;
  f.headingTarget = 120.0f;
  // Each call advances the timer by one second, which makes the calls below count as seconds.
  EXPECT_EQ(Prepare(1.0).headingLineVisible, 1);  // from 0 to 120: a change
  // With the call above these make ten seconds in view. The next call is the one that passes the
  // limit, so its own result is not checked.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Prepare(1.0).headingLineVisible, 1) << i;
  Prepare(1.0);  // past 10 s the timer stops
  EXPECT_EQ(Prepare(1.0).headingLineVisible, 0);
  // A new target after the timer has run out brings the line back.
  f.headingTarget = 125.0f;
  EXPECT_EQ(Prepare(1.0).headingLineVisible, 1);
  EXPECT_EQ(unit->ndInputs.selectedHeading, 125.0);

  // A lateral mode outside the list, or the map button clear: shown unless centred.
  f.lateralMode = 2;
  EXPECT_EQ(Prepare(1.0).headingLineVisible, 1);
  p.buttons[0] = 0;
  p.buttons[16] = 1;
  EXPECT_EQ(Prepare(1.0).headingLineVisible, 0);
  p.buttons[16] = 0;
  EXPECT_EQ(Prepare(1.0).headingLineVisible, 1);

  // Without a flight-control target the panel's heading is shown.
  f.headingTarget = -999.0f;
  unit->in.mcpTarget[0].heading = 200.0f;
  EXPECT_EQ(Prepare().selectedHeading, 200.0);
  EXPECT_EQ(unit->ndInputs.selectedHeadingStatus, 3);
}

// The glideslope scale turns amber and its pointer flashes with the flight
// control computers' deviation alert, whatever modes are engaged.
TEST_F(NdPrepare, TheGlideslopeFlagsAreTheFlightControlsDeviationAlertAndItsFlash) {
  CSAPFCCOutput fcc{};
  // The same output fills both computers' slots, so the result does not depend on the side the
  // unit reads.
  harness.SetSlot<kSlotCSAPFCC1>(&fcc);
  harness.SetSlot<kSlotCSAPFCC2>(&fcc);
  // The modes vary only to show that they have no influence: the captured rows differ in their
  // flags through alert and flash alone.
  struct Case {
    int16_t rollMode, pitchMode;
    uint8_t alert, flashOn;
    uint8_t flag1, flag2;
  };
  const Case cases[] = {
      {kRollLocVor, kPitchGlideslope, 0, 0, 0, 0},  // captured, on the beam
      {kRollLocVor, kPitchVs, 0, 0, 0, 0},          // localizer only: no amber scale
      {kRollLocVor, kPitchGlideslope, 1, 1, 1, 1},  // alert, pointer in its on phase
      {kRollLocVor, kPitchGlideslope, 1, 0, 1, 0},  // alert, pointer in its off phase
      {0, 0, 1, 1, 1, 1},                           // the alert's own self-test
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rollMode) + "/" + std::to_string(c.pitchMode) + " alert " +
                 std::to_string(c.alert) + " flash " + std::to_string(c.flashOn));
    fcc.rollMode = c.rollMode;
    fcc.pitchMode = c.pitchMode;
    fcc.approachAlertD = c.alert;
    fcc.approachAlertC = c.flashOn;
    // Held at 0 so that the flags can only come from the glideslope's pair, D for the amber scale
    // and C for the flash.
    fcc.approachAlertA = fcc.approachAlertB = 0;  // the localizer's own
    Frames(1);
    EXPECT_EQ(+unit->ndInputs.fccFlag1, c.flag1);
    EXPECT_EQ(+unit->ndInputs.fccFlag2, c.flag2);
  }
}

TEST_F(NdPrepare, TheVerticalDeviationReadoutHasHysteresis) {
  // One deviation and whether the readout must be visible after it.
  struct Step {
    float deviation;
    uint8_t shown;
  };
  // The same 450 is hidden, then visible, then hidden again, depending on what came before. The
  // size counts and not the sign: -501 switches the readout on, -400 switches it off. The no-data
  // marker does not switch it on, however large it is.
  const Step steps[] = {{450.0f, 0}, {-501.0f, 1}, {450.0f, 1}, {-400.0f, 0}, {450.0f, 0}, {-88888.0f, 0}};
  for (const Step& s : steps) {
    unit->in.fmc[0].verticalDeviation = s.deviation;
    EXPECT_EQ(Prepare().verticalDeviationShown, s.shown) << s.deviation;
  }
}

// The radar publishes 20 points per outline; the other slots are marked unused
// and the count held to what exists, so no outline reaches the aircraft.
TEST_F(NdPrepare, RadarOutlinesHoldOnlyThePublishedPoints) {
  for (int l = 0; l < 4; ++l)
    for (int i = 0; i < 20; ++i) {
      // Every point has a value that can be worked out, so the last one, slot 19, must read 10 +
      // 19 = 29 and 5 * 19 = 95.
      radar.cellPointRange[l][i] = 10.0 + i;
      radar.cellPointBearing[l][i] = 5.0 * i;
    }
  // Counts inside the range stay as they are; 60 is held to the 20 published points and -3 becomes
  // 0.
  radar.cellPointCount[0] = 12;
  radar.cellPointCount[1] = 60;
  radar.cellPointCount[2] = -3;
  radar.cellPointCount[3] = 20;
  Frames(1);
  const NDRadarList* lists = unit->ndInputs.radarPolygons;
  const int32_t counts[4] = {12, 20, 0, 20};
  for (int l = 0; l < 4; ++l) {
    SCOPED_TRACE(l);
    EXPECT_EQ(lists[l].count, counts[l]);
    // Published slots are copied whatever the count says: the first list counts 12 and still holds
    // its slot 19. A reader has to go by the count.
    EXPECT_EQ(lists[l].distance[19], 29.0);
    EXPECT_EQ(lists[l].bearing[19], 95.0);
    for (int i = 20; i < kNdRadarSlots; ++i) {
      EXPECT_EQ(lists[l].distance[i], kNdRadarUnusedDistance);
      EXPECT_EQ(lists[l].bearing[i], kNdRadarUnusedBearing);
    }
  }
}

TEST_F(NdPrepare, RadarTextsAndTheRangeLimitFlagFollowTheRadarAndTheSwitch) {
  DeuRadar& r = unit->in.radar[0];
  DeuEcp& p = unit->in.ecp[0];
  // The range buttons are the last eight bytes of the panel block; the fifth of them is 80 NM.
  p.bytes[kDeuEfisBytes - 8 + 4] = 1;  // 80 NM
  p.switches[2] = 1;                   // weather radar switch
  r.mode = 2;
  r.subMode = 1;
  r.gain = -4;
  // The limit of 40 lies below the selected 80, which the flag needs besides a range that has
  // stood for a frame.
  r.rangeLimit[0] = 40.0f;
  const NDInputs& a = Prepare();
  EXPECT_STREQ(a.radarModeText, "WX");
  EXPECT_EQ(a.radarModeStatus, 3);
  EXPECT_STREQ(a.radarSubModeText, "GC");
  EXPECT_STREQ(a.radarGainText, "GAIN -4");
  EXPECT_EQ(a.radarRangeFlag, 0);  // the range has just changed
  EXPECT_EQ(Prepare().radarRangeFlag, 1);

  struct Case {
    float limit;
    int button;  // range button of this frame
    uint8_t flag;
  };
  // Only a limit below the selected range that stands for a second frame.
  const Case cases[] = {{40.0f, 3, 0},  {40.0f, 3, 0}, {40.0f, 4, 0}, {40.0f, 4, 1},
                        {160.0f, 4, 0}, {-1.0f, 4, 0}, {-2.0f, 4, 0}};
  for (const Case& c : cases) {
    std::memset(p.bytes + kDeuEfisBytes - 8, 0, 8);
    p.bytes[kDeuEfisBytes - 8 + c.button] = 1;
    r.rangeLimit[0] = c.limit;
    EXPECT_EQ(Prepare().radarRangeFlag, c.flag) << c.limit << " " << c.button;
  }
  // Mode 4 is the test: its own flag is set and the mode text goes to status 1.
  r.mode = 4;
  const NDInputs& t = Prepare();
  EXPECT_EQ(t.radarModeTest, 1);
  EXPECT_EQ(t.radarModeStatus, 1);
  // The radar still reports mode 4, so it is the switch that clears the test flag and takes the
  // other texts to status 1.
  p.switches[2] = 0;
  const NDInputs& off = Prepare();
  EXPECT_EQ(off.radarModeTest, 0);
  EXPECT_EQ(off.radarSubModeStatus, 1);
  EXPECT_EQ(off.radarGainStatus, 1);
  EXPECT_EQ(off.radarRangeFlag, 0);
}

// The radar publishes its panel's mode as flags; each panel mode must reach
// the display as its own text, TEST as the test pattern.
TEST_F(NdPrepare, EachRadarPanelModeShowsItsOwnText) {
  // A panel mode, the text expected for it and whether the test pattern shows.
  struct Case {
    int32_t panelMode;
    const char* text;
    uint8_t test;
  };
  const Case cases[] = {{0, "WX+T", 0}, {1, "WX", 0}, {2, "MAP", 0}, {3, "", 0}, {4, "", 0}, {5, "", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panelMode);
    // At most one flag is set in each case. Panel mode 4 has none, and mode 3 has one but no text;
    // neither may be taken for the test.
    radar.modeIs5 = c.panelMode == 5;
    radar.modeIs1 = c.panelMode == 1;
    radar.modeIs0 = c.panelMode == 0;
    radar.modeIs2 = c.panelMode == 2;
    radar.modeIs3 = c.panelMode == 3;
    Frames(1);
    // Set after the frame, because the input stage that runs in it writes the panel's record, and
    // before the preparation that reads it.
    unit->in.ecp[0].switches[2] = 1;  // weather radar switch
    const NDInputs& n = Prepare();
    EXPECT_STREQ(n.radarModeText, c.text);
    EXPECT_EQ(n.radarModeTest, c.test);
  }
}

TEST_F(NdPrepare, MapStatusNeedsThePositionAndTheReferenceInUse) {
  // Position and tracks fail in turn, so each row shows which of them gave the map its status.
  struct Case {
    float lat, lon, magneticTrack, trueTrack;
    int16_t status;
  };
  // Map mode, track up: the track reference is in use.
  const Case cases[] = {{47.0f, 8.0f, 91.0f, 93.0f, 3},
                        {-888.0f, 8.0f, 91.0f, 93.0f, 1},
                        {-999.0f, 8.0f, 91.0f, 93.0f, 0},
                        {47.0f, 8.0f, -888.0f, -888.0f, 1},
                        {47.0f, 8.0f, -999.0f, -999.0f, 0}};
  unit->in.ecp[0].buttons[0] = 1;
  unit->options.flag[21] = 0;
  for (const Case& c : cases) {
    unit->in.fmc[0].presentLat = c.lat;
    unit->in.fmc[0].presentLon = c.lon;
    // A marker in one source would only cause a fallback to the inertial or the true track. All
    // four tracks must carry it before the reference itself loses its status.
    unit->in.fmc[0].magneticTrack = unit->in.inertial[0].magneticTrack = c.magneticTrack;
    unit->in.fmc[0].trueTrack = unit->in.inertial[0].trueTrack = c.trueTrack;
    EXPECT_EQ(Prepare().mapStatus, c.status) << c.lat << " " << c.magneticTrack;
  }
}

TEST_F(NdPrepare, TrafficFixesAndTheMessageComeFromTheirRecords) {
  const NDInputs& nd = Prepare();
  // Nothing publishes traffic: the record's mode 3 is shown as 4, every entry without a bearing.
  EXPECT_EQ(nd.trafficMode, 4);
  EXPECT_EQ(+nd.trafficRecords[29].bearing, -999.0);
  EXPECT_EQ(+nd.trafficRecords[0].distance, -2.0);

  struct Kind {
    uint8_t fmc;
    int16_t shown;
  };
  // The FMC's kinds are renumbered through a table and not by an offset: 3 becomes 4, but 4
  // becomes 6 and 6 becomes 1. The values 0, 8 and 9 stay the same.
  const Kind kinds[] = {{1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}, {6, 1}, {7, 5}, {8, 8}, {0, 0}, {9, 9}};
  for (const Kind& k : kinds) {
    unit->in.fmc[0].fixes[0].kind = k.fmc;
    EXPECT_EQ(Prepare().fixRecords[0].kind, k.shown) << +k.fmc;
  }

  unit->in.fmc[0].message = 1;
  const NDInputs& m = Prepare();
  EXPECT_EQ(m.fmcMessage.flag, 1);
  EXPECT_EQ(m.fmcMessage.pen, 12);
  EXPECT_STREQ(m.fmcMessage.text, kNdFmcMessageLines[0]);
  // Both lines share one text field, the second starting at byte 28. The first must end before
  // that, terminator included, or the comparison above would run into the second.
  EXPECT_STREQ(m.fmcMessage.text + 28, kNdFmcMessageLines[1]);
  unit->in.fmc[0].message = 0;
  // Clearing the message must also empty the text, so that the old lines do not remain.
  EXPECT_EQ(Prepare().fmcMessage.text[0], '\0');
}

}  // namespace
