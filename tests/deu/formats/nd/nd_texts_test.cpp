// The navigation display's text blocks: the active waypoint's ETA and
// distance, bearing pointer 2's block, the radar and traffic annunciations,
// the vertical deviation scale and the texts shown as they stand.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "deu/formats/nd/nd_labels.h"
#include "deu/formats/nd/nd_texts.h"
#include "nd_test_support.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using NdTexts = NdFixture;

// Checks the conversion by itself and then the same text as drawn, with its suffix to the right of
// it.
TEST_F(NdTexts, EtaShowsHoursMinutesAndTenthsCarryingWhatRoundsUp) {
  struct Case {
    double eta;
    const char* text;
  };
  // The number reads as hhmm.t. 1234.97 rounds to 35.0 minutes; 1259.97 would round to 60.0
  // minutes, so the hour steps up to 13; 2359.96 carries through the hour as well and wraps to
  // 0000.0. 905.04 needs a leading zero.
  const Case cases[] = {{1234.5, "1234.5"}, {1234.97, "1235.0"}, {1259.97, "1300.0"}, {2359.96, "0000.0"},
                        {905.04, "0905.0"}, {0.0, "0000.0"},     {1234.44, "1234.4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eta);
    EXPECT_EQ(NDetaText(c.eta), c.text);
    nd.inputs.waypointEta = Word(c.eta);
    Step(&CDEUFMT_ND::DrawWaypointData);
    const NdText* t = FindText(c.text);
    // Fatal, because the pointer is dereferenced below.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x, 521);
    EXPECT_EQ(t->flags, 1);  // right-aligned against the suffix
    ASSERT_NE(FindText(kNdEtaSuffix), nullptr);
    EXPECT_EQ(FindText(kNdEtaSuffix)->x, 528);
  }
}

// For values far outside a clock time only the form is required: four digits, a point and a tenth,
// with hours below 24 and minutes below 60. Converting such doubles straight to an integer type
// can be undefined in C++, as it is for NaN and infinity.
TEST_F(NdTexts, AnEtaOfAnySizeGivesHoursAndMinutesOfOneDay) {
  const double cases[] = {1e300,       -1e300,       1e19, 9.3e17,
                          2.2e14,      1e8 + 1234.5, -5.0, std::numeric_limits<double>::infinity(),
                          std::nan("")};
  for (double eta : cases) {
    SCOPED_TRACE(eta);
    const std::string text = NDetaText(eta);
    // The length must hold before the characters are indexed and the substrings converted.
    ASSERT_EQ(text.size(), 6u) << text;
    for (int i : {0, 1, 2, 3, 5}) EXPECT_TRUE(text[i] >= '0' && text[i] <= '9') << text;
    EXPECT_EQ(text[4], '.');
    EXPECT_LT(std::stoi(text.substr(0, 2)), 24) << text;
    EXPECT_LT(std::stoi(text.substr(2, 2)), 60) << text;
  }
  // Whole multiples of 10000 drop out, so 100001234.5 leaves 1234.5.
  EXPECT_EQ(NDetaText(1e8 + 1234.5), "1234.5");
}

TEST_F(NdTexts, TheWaypointBlockByStatusAndItsDistanceFormats) {
  struct Case {
    const char* what;
    CDWDOUBLE eta, distance;
    int16_t identStatus;
    std::vector<std::string> texts;
  };
  // 1420.25 is an exact half tenth and must go up to 1420.3; printf's usual rounding to even would
  // give 1420.2. Without computed data the identifier vanishes while the number fields turn to
  // dashes, and on failure even the suffix and the unit are gone.
  const Case cases[] = {
      {"all valid, 100 NM is long here",
       Word(1420.25),
       Word(100.0),
       SSM_NO,
       {"KOBAS", "1420.3", "Z", "100", "NM"}},
      {"a short distance", Word(1420.0), Word(99.94), SSM_NO, {"KOBAS", "1420.0", "Z", "99.9", "NM"}},
      {"no computed data", Word(0.0, SSM_NCD), Word(0.0, SSM_NCD), SSM_NCD, {"----.-", "Z", "---", "NM"}},
      {"failed", Word(1420.0, SSM_FW), Word(5.0, SSM_FW), SSM_FW, {}},
  };
  // The inputs persist from one case to the next, so each case sets every field it depends on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetText(nd.inputs.waypointIdent, "KOBAS");
    nd.inputs.waypointIdentStatus = c.identStatus;
    nd.inputs.waypointEta = c.eta;
    nd.inputs.waypointDistance = c.distance;
    Step(&CDEUFMT_ND::DrawWaypointData);
    // The comparison is ordered, so it also fixes the order in which the texts are drawn.
    EXPECT_THAT(Texts(), ElementsAreArray(c.texts));
  }
  // The DME line of pointer 2 counts only what lies above 100 NM as long.
  EXPECT_EQ(NDdistanceText(100.0, false), "100.0");
  // The second argument decides whether exactly 100 already counts as long, which drops the tenth.
  EXPECT_EQ(NDdistanceText(100.0, true), "100");
  EXPECT_EQ(NDdistanceText(250.4, false), "250");
}

// The label text selects the source. A failed VOR loses its identifier but keeps its DME line, and
// a failed DME keeps its caption but loses the number.
TEST_F(NdTexts, BearingPointerTwosBlockBySource) {
  struct Case {
    const char* what;
    bool adf;
    uint8_t fail, dmeFail, adfMode;
    const char* ident;
    CDWDOUBLE distance;
    std::vector<std::string> texts;
  };
  const std::string adf = NDpointerLabel(true, 2), vor = NDpointerLabel(false, 2);
  const Case cases[] = {
      {"VOR with its DME", false, 0, 0, 0, "SOV", Word(64.5), {vor, "SOV", "DME", "64.5"}},
      {"VOR, DME failed whatever its distance", false, 0, 1, 0, "SOV", Word(64.5), {vor, "SOV", "DME"}},
      {"VOR without a distance", false, 0, 0, 0, "SOV", Word(0.0, SSM_NCD), {vor, "SOV", "DME", "---"}},
      {"VOR failed: boxed label, DME still shown", false, 1, 0, 0, "SOV", Word(200.0), {vor, "DME", "200"}},
      {"ADF: no DME line", true, 0, 0, 0, "KL", Word(12.0), {adf, "KL"}},
      {"ADF in its other mode hides the identifier", true, 0, 0, 1, "KL", Word(12.0), {adf}},
      {"an identifier starting with a blank is not drawn",
       false,
       0,
       0,
       0,
       " X",
       Word(5.0),
       {vor, "DME", "5.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NDInputs& in = nd.inputs;
    SetText(in.bearing2Label, c.adf ? adf : vor);
    in.bearing2LabelStatus = SSM_NO;
    // Only the selected source's failure flag is raised; the other one is held at 0, so a box can
    // come only from the source under test or from the DME.
    in.adf2Fail = c.adf ? c.fail : 0;
    in.vor2Fail = c.adf ? 0 : c.fail;
    in.dme2Fail = c.dmeFail;
    in.adf2Mode = c.adfMode;
    SetText(in.bearing2Ident, c.ident);
    in.bearing2IdentStatus = SSM_NO;
    in.bearing2Distance = c.distance;
    in.bearing2Pen = c.adf ? kNdPenCyan : kNdPenGreen;
    const auto calls = Step(&CDEUFMT_ND::DrawBearingData2);
    EXPECT_THAT(Texts(), ElementsAreArray(c.texts));
    // The failure boxes: the label's at (499, 513), the DME's at (499, 538).
    const bool labelBox = c.fail != 0, dmeBox = c.dmeFail && !c.adf;
    EXPECT_EQ(FindText(c.adf ? adf : vor)->y, labelBox ? 513 : 490);
    if (dmeBox) {
      EXPECT_EQ(FindText("DME")->y, 538);
    }
    // Each failure box is logged as a closed polygon of four points, so counting that prefix
    // counts the boxes.
    const long boxes = std::count_if(calls.begin(), calls.end(),
                                     [](const std::string& s) { return StartsWith(s, "poly(4, 1:"); });
    EXPECT_EQ(boxes, int(labelBox) + int(dmeBox));
  }
}

// The cases rank the inputs: the sweep picture hides everything else, then the radar flag hides
// the rest, mode and gain included. Below those, one status is drawn together with the mode and
// gain lines. In the third case byte11, byte9 and test are all set, yet STAB is the only status
// and TEST stays away.
TEST_F(NdTexts, RadarTextsShowOneCaseWholly) {
  struct Case {
    const char* what;
    uint8_t sweep, flag, dataFail, byte10, byte11, byte9, test;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"sweep picture on", 1, 1, 1, 1, 1, 1, 1, {"TERR"}},
      {"radar flagged", 0, 1, 1, 1, 0, 0, 0, {"WXR", "FAIL"}},
      {"first status only, data failure beside it",
       0,
       0,
       1,
       0,
       1,
       1,
       1,
       {"WXR DATA", "WXR", "STAB", "WX+T", "GAIN +2"}},
      {"in test", 0, 0, 0, 0, 0, 0, 1, {"WXR", "TEST", "WX+T", "GAIN +2"}},
      {"nothing to report", 0, 0, 0, 0, 0, 0, 0, {"WX+T", "GAIN +2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NDInputs& in = nd.inputs;
    in.sweepSwitch = c.sweep;
    in.radarFlag = c.flag;
    in.radarDataFail = c.dataFail;
    in.radarByte10 = c.byte10;
    in.radarByte11 = c.byte11;
    in.radarByte9 = c.byte9;
    in.radarModeTest = c.test;
    SetText(in.radarModeText, "WX+T");
    in.radarModeStatus = SSM_NO;
    SetText(in.radarGainText, "GAIN +2");
    in.radarGainStatus = SSM_NO;
    in.radarSubModeStatus = SSM_NCD;
    Step(&CDEUFMT_ND::DrawRadarTexts);
    EXPECT_THAT(Texts(), ElementsAreArray(c.texts));
  }
  // These rows are read from the last case, since Step empties the texts before each drawing.
  EXPECT_EQ(FindText("GAIN +2")->y, 411);
  EXPECT_EQ(FindText("WX+T")->y, 391);
}

TEST_F(NdTexts, TrafficTextsByMode) {
  struct Case {
    int16_t mode;
    std::vector<std::string> texts;
    std::vector<double> ys;
  };
  // The second line's row depends on its text: 471 for FAIL and OFF, 468 for TA ONLY. Mode 9
  // stands for a value outside the listed ones and gives the plain caption, as 4 does.
  const Case cases[] = {{0, {"TFC", "FAIL"}, {452, 471}},
                        {1, {"TFC", "OFF"}, {452, 471}},
                        {2, {"TFC", "TA ONLY"}, {452, 468}},
                        {3, {"TFC TEST"}, {452}},
                        {4, {"TFC"}, {452}},
                        {9, {"TFC"}, {452}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    nd.inputs.trafficSelected = 1;
    nd.inputs.trafficMode = c.mode;
    Step(&CDEUFMT_ND::DrawTrafficTexts);
    EXPECT_THAT(Texts(), ElementsAreArray(c.texts));
    std::vector<double> ys;
    for (const NdText& t : nd.texts) ys.push_back(t.y);
    EXPECT_THAT(ys, ElementsAreArray(c.ys));
  }
  // The mode is still 9 from the loop, which drew TFC, so the empty result is due to this switch
  // alone.
  nd.inputs.trafficSelected = 0;
  Step(&CDEUFMT_ND::DrawTrafficTexts);
  EXPECT_THAT(Texts(), IsEmpty());
}

TEST_F(NdTexts, TheVerticalDeviationPointerStopsAtTheScalesEnds) {
  struct Case {
    bool centred;
    double v;
    double pointerY;
    double readoutY;  // 0: no readout
  };
  // The scale runs 61 pixels either side of its centre for 400 units, positive downwards. Centred,
  // -200 gives 298 - 30.5 = 267.5, while 12000 is held at 298 + 61 = 359. Otherwise the centre is
  // 403, and -1000 stops at 342. The readout's row follows the sign, with zero on the positive
  // side.
  const Case cases[] = {{true, 0.0, 298, 327},     {true, -200.0, 267.5, 220},
                        {true, 400.0, 359, 327},   {true, -400.0, 237, 220},
                        {true, 12000.0, 359, 327}, {false, 399.0, 403 + 399.0 * 61 / 400, 471},
                        {false, -1000.0, 342, 318}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    nd.inputs.centred = c.centred;
    nd.inputs.verticalDeviation = Word(c.v);
    nd.inputs.verticalDeviationShown = 1;
    const auto calls = Step(&CDEUFMT_ND::DrawVerticalDeviation);
    const double x = c.centred ? 519 : 532;
    // The pointer: a closed diamond from (x, p) to (x + 16, p).
    bool found = false;
    for (const auto& call : calls) {
      if (!StartsWith(call, "poly(4, 1:")) continue;
      const auto pts = PointsOf(call);
      // Points 0 and 2 are the left and right corners. The 0.6 tolerance admits a position such as
      // 267.5 rounded to a whole pixel.
      if (std::fabs(pts[0].x - x) < 0.6 && std::fabs(pts[2].x - (x + 16)) < 0.6 &&
          std::fabs(pts[0].y - c.pointerY) < 0.6)
        found = true;
    }
    EXPECT_TRUE(found);
    ASSERT_EQ(nd.texts.size(), 1u);
    EXPECT_EQ(nd.texts[0].y, c.readoutY);
    // The readout drops the sign and is capped at four digits: -1000 reads 1000, and 12000 reads
    // 9999 although the pointer stopped at 400.
    EXPECT_EQ(nd.texts[0].text, std::fabs(c.v) < 10000 ? std::to_string(int(std::fabs(c.v))) : "9999");
  }
  // On failure the single text VERT takes the readout's place, even though the shown switch is
  // still set.
  nd.inputs.verticalDeviation = Word(0.0, SSM_FW);
  Step(&CDEUFMT_ND::DrawVerticalDeviation);
  ASSERT_EQ(nd.texts.size(), 1u);
  EXPECT_EQ(nd.texts[0].flags, 0x80a);
  EXPECT_EQ(nd.texts[0].text, "VERT");
}

TEST_F(NdTexts, TextsFromTheRecordAreShownAsTheyStand) {
  NDInputs& in = nd.inputs;
  // Conversions in the side text are never read as a format.
  SetText(in.sideText, "%s%n%d");
  in.mapStatus = SSM_NO;
  Step(&CDEUFMT_ND::DrawSideText);
  // Taken as a format, this text would make %s and %n use arguments that were never passed, so it
  // must come back character for character.
  EXPECT_THAT(Texts(), ElementsAre("%s%n%d"));
  in.mapStatus = SSM_NCD;
  Step(&CDEUFMT_ND::DrawSideText);
  EXPECT_THAT(Texts(), IsEmpty());
  // The FMC message's two halves, each ending at the end of its half even unterminated.
  in.fmcMessage.flag = 1;
  in.fmcMessage.pen = kNdPenAmber;
  // Leaves no terminator anywhere in the field, so the first half can end only by its length of
  // 28.
  std::fill(std::begin(in.fmcMessage.text), std::end(in.fmcMessage.text), 'A');
  // Six bytes include the terminator, so the second half ends after CHECK and not at the A's that
  // follow it.
  std::memcpy(in.fmcMessage.text + 28, "CHECK\0", 6);
  Step(&CDEUFMT_ND::DrawFmcMessage);
  EXPECT_THAT(Texts(), ElementsAre(std::string(28, 'A'), "CHECK"));
  EXPECT_EQ(nd.texts[0].pens, kNdPenAmber);
  EXPECT_EQ(nd.texts[1].y, 153);
  // True airspeed: whole knots, dashes without data.
  in.trueAirspeed = Word(452.6);
  Step(&CDEUFMT_ND::DrawTrueAirspeed);
  // 452.6 must be rounded to the nearest knot; cutting it off would show 452.
  EXPECT_THAT(Texts(), ElementsAre("TAS", "453"));
  in.trueAirspeed = Word(0.0, SSM_NCD);
  Step(&CDEUFMT_ND::DrawTrueAirspeed);
  EXPECT_THAT(Texts(), ElementsAre("TAS", "---"));
}

}  // namespace
