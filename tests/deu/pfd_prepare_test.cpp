// The primary flight display's input record: each field from its source with
// the statuses its markers give, the stall-warning and flight-control words,
// and the confirmation timers, latches and mode texts over frames.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csswc_output.h"
#include "deu/common/deu_markers.h"
#include "deu/common/speed_bug_labels.h"
#include "deu/pfd_rules.h"
#include "deu_fixture.h"

namespace {

class PfdPrepare : public DeuTest {
 protected:
  void SetUp() override {
    DeuTest::SetUp();
    Start();
    Frames(1);
  }
  // One preparation on the input area as the test left it.
  PFDInputs& Prepare(double dt = 0.1) {
    unit->PreparePfd(dt);
    return unit->pfdInputs;
  }
  // Prepares for `seconds` in frames of 0.1 s.
  PFDInputs& PrepareFor(double seconds) {
    const int n = static_cast<int>(seconds * 10.0 + 0.5);
    for (int i = 0; i < n; ++i) unit->PreparePfd(0.1);
    return unit->pfdInputs;
  }
  DeuInputArea& In() { return unit->in; }
};

struct MarkerCase {
  const char* field;
  char rule;
  std::function<void(CSEIDEU&, double)> set;
  std::function<CDWDOUBLE(const PFDInputs&)> get;
};

// The failure marker, the no-data marker and a plain value of each rule,
// with the statuses they give.
struct RuleValues {
  double fail, noData, plain;
  DW_SSM noDataStatus = SSM_NCD;
};
RuleValues ValuesOf(char rule) {
  switch (rule) {
    case 'V':
      return {-99999.0, -88888.0, -1200.0};
    case 'A':
      return {-10000.0, -20000.0, 1500.0};
    case 'F':
      return {0.0, -1.0, 110.3};
    case 'D':
      return {-1.0, -2.0, 12.5};
    case 'I':  // an inertial unit's attitude: no data while it aligns is not valid
      return {-999.0, -888.0, 123.5, SSM_FW};
    default:
      return {-999.0, -888.0, 123.5};
  }
}

TEST_F(PfdPrepare, EachFieldTakesItsSourceAndTheStatusItsMarkerRuleGives) {
  auto f = [](float v) { return static_cast<float>(v); };
  const MarkerCase cases[] = {
      {"airspeed", 'S', [&](CSEIDEU& u, double v) { u.in.airData[0].airspeed = f(v); },
       [](const PFDInputs& p) { return p.airspeed; }},
      {"groundSpeed", 'S', [&](CSEIDEU& u, double v) { u.in.inertial[0].groundSpeed = f(v); },
       [](const PFDInputs& p) { return p.groundSpeed; }},
      {"speedRefC", 'S', [&](CSEIDEU& u, double v) { u.in.fmc[0].speedC = f(v); },
       [](const PFDInputs& p) { return p.speedRefC; }},
      {"speedRefD", 'S', [&](CSEIDEU& u, double v) { u.in.fmc[0].speedD = f(v); },
       [](const PFDInputs& p) { return p.speedRefD; }},
      {"speedRefE", 'S', [&](CSEIDEU& u, double v) { u.shared.speedBugs.lowAltitudeSpeed = f(v); },
       [](const PFDInputs& p) { return p.speedRefE; }},
      {"speedRefF", 'S', [&](CSEIDEU& u, double v) { u.shared.speedBugs.manualSpeed = f(v); },
       [](const PFDInputs& p) { return p.speedRefF; }},
      {"selectedSpeed", 'S', [&](CSEIDEU& u, double v) { u.in.fcc[0].speedTarget = f(v); },
       [](const PFDInputs& p) { return p.selectedSpeed; }},
      {"speedBandA", 'S', [&](CSEIDEU& u, double v) { u.in.fmc[0].bandLow = f(v); },
       [](const PFDInputs& p) { return p.speedBandA; }},
      {"speedBandB", 'S', [&](CSEIDEU& u, double v) { u.in.fmc[0].bandHigh = f(v); },
       [](const PFDInputs& p) { return p.speedBandB; }},
      {"minSpeed", 'S', [&](CSEIDEU& u, double v) { u.in.stall[0].minSpeed = f(v); },
       [](const PFDInputs& p) { return p.minSpeed; }},
      {"pitch", 'I', [&](CSEIDEU& u, double v) { u.in.inertial[0].pitch = u.in.inertial[1].pitch = f(v); },
       [](const PFDInputs& p) { return p.pitch; }},
      {"roll", 'I', [&](CSEIDEU& u, double v) { u.in.inertial[0].roll = u.in.inertial[1].roll = f(v); },
       [](const PFDInputs& p) { return p.roll; }},
      {"fdPitch", 'S', [&](CSEIDEU& u, double v) { u.in.fcc[0].fdPitch = f(v); },
       [](const PFDInputs& p) { return p.fdPitch; }},
      {"fdRoll", 'S', [&](CSEIDEU& u, double v) { u.in.fcc[0].fdRoll = f(v); },
       [](const PFDInputs& p) { return p.fdRoll; }},
      {"pitchLimit", 'S', [&](CSEIDEU& u, double v) { u.in.stall[0].pitchLimit = f(v); },
       [](const PFDInputs& p) { return p.pitchLimit; }},
      {"fpvLateral", 'S', [&](CSEIDEU& u, double v) { u.in.inertial[0].driftAngle = f(v); },
       [](const PFDInputs& p) { return p.fpvLateral; }},
      {"tcasPitchLower", 'S', [&](CSEIDEU& u, double v) { u.in.traffic[0].pitchLower = f(v); },
       [](const PFDInputs& p) { return p.tcasPitchLower; }},
      {"tcasPitchUpper", 'S', [&](CSEIDEU& u, double v) { u.in.traffic[0].pitchUpper = f(v); },
       [](const PFDInputs& p) { return p.tcasPitchUpper; }},
      {"aoaStall", 'S', [&](CSEIDEU& u, double v) { u.in.stall[0].stallAoa = f(v); },
       [](const PFDInputs& p) { return p.aoaStall; }},
      {"selectedHeading", 'S', [&](CSEIDEU& u, double v) { u.in.mcpTarget[0].heading = f(v); },
       [](const PFDInputs& p) { return p.selectedHeading; }},
      {"baroHpa", 'S', [&](CSEIDEU& u, double v) { u.in.ecp[0].baroHpa = f(v); },
       [](const PFDInputs& p) { return p.baroHpa; }},
      {"baroPreselHpa", 'S', [&](CSEIDEU& u, double v) { u.in.ecp[0].presetHpa = f(v); },
       [](const PFDInputs& p) { return p.baroPreselHpa; }},
      {"baroInches", 'S', [&](CSEIDEU& u, double v) { u.in.ecp[0].baroInches = f(v); },
       [](const PFDInputs& p) { return p.baroInches; }},
      {"verticalSpeed", 'V', [&](CSEIDEU& u, double v) { u.in.inertial[0].verticalSpeed = f(v); },
       [](const PFDInputs& p) { return p.verticalSpeed; }},
      {"selectedVerticalSpeed", 'V', [&](CSEIDEU& u, double v) { u.in.mcpTarget[0].verticalSpeed = f(v); },
       [](const PFDInputs& p) { return p.selectedVerticalSpeed; }},
      {"vsBandLowerRed", 'V', [&](CSEIDEU& u, double v) { u.in.traffic[0].vsBand[0] = f(v); },
       [](const PFDInputs& p) { return p.vsBandLowerRed; }},
      {"vsBandGreenB", 'V', [&](CSEIDEU& u, double v) { u.in.traffic[0].vsBand[3] = f(v); },
       [](const PFDInputs& p) { return p.vsBandGreenB; }},
      {"altitude", 'A',
       [&](CSEIDEU& u, double v) { u.in.airData[0].altitude = u.in.airData[1].altitude = f(v); },
       [](const PFDInputs& p) { return p.altitude; }},
      {"landingAltitude", 'A', [&](CSEIDEU& u, double v) { u.in.fmc[0].landingAltitude = f(v); },
       [](const PFDInputs& p) { return p.landingAltitude; }},
      {"selectedAltitude", 'A', [&](CSEIDEU& u, double v) { u.in.mcpTarget[0].altitude = f(v); },
       [](const PFDInputs& p) { return p.selectedAltitude; }},
      {"radioAltitude", 'A', [&](CSEIDEU& u, double v) { u.in.radioAlt[0] = f(v); },
       [](const PFDInputs& p) { return p.radioAltitude; }},
      {"navFrequency", 'F', [&](CSEIDEU& u, double v) { u.in.vhfTune[0].frequency = f(v); },
       [](const PFDInputs& p) { return p.navFrequency; }},
      {"bearing 1 distance", 'D', [&](CSEIDEU& u, double v) { u.in.vhfBearing[0].value = f(v); },
       [](const PFDInputs& p) { return p.bearingWords[1]; }},
  };
  for (const MarkerCase& c : cases) {
    const RuleValues r = ValuesOf(c.rule);
    const struct {
      double value;
      DW_SSM status;
    } steps[] = {{r.fail, SSM_FW}, {r.noData, r.noDataStatus}, {r.plain, SSM_NO}};
    for (const auto& s : steps) {
      SCOPED_TRACE(testing::Message() << c.field << " = " << s.value);
      c.set(*unit, s.value);
      const CDWDOUBLE w = c.get(Prepare());
      EXPECT_EQ(+(w.ssm), s.status);
      // The value is kept, markers included.
      EXPECT_DOUBLE_EQ(+(w.value), static_cast<float>(s.value));
    }
  }
}

TEST_F(PfdPrepare, IntegerMinimumsTakeRuleI) {
  const struct {
    float value;
    DW_SSM status;
  } cases[] = {{-10000.0f, SSM_FW}, {-20000.0f, SSM_NCD}, {200.0f, SSM_NO}, {-888.0f, SSM_NO}};
  for (const auto& c : cases) {
    In().ecp[0].radioMinimums = In().ecp[0].baroMinimums = c.value;
    const PFDInputs& p = Prepare();
    EXPECT_EQ(+(p.radioMinimums.ssm), c.status) << c.value;
    EXPECT_EQ(+(p.baroMinimums.ssm), c.status) << c.value;
    EXPECT_EQ(+(p.radioMinimums.value), static_cast<int32_t>(c.value));
  }
  EXPECT_EQ(DEUstatusW(SSM_FW), SSM_FW);
  EXPECT_EQ(DEUstatusW(SSM_NCD), SSM_NCD);
  EXPECT_EQ(DEUstatusW(SSM_FT), SSM_NO);
  EXPECT_EQ(DEUstatusW(SSM_SPARE), SSM_NO);
}

TEST_F(PfdPrepare, ReceiverWordsDependOnTheTunedFrequency) {
  DeuVhfTune& t = In().vhfTune[0];
  std::strcpy(t.text, "IABC");
  t.glideslope = 0.5f;
  t.localizer = -0.25f;
  In().mcpTarget[0].course = 90.0f;
  In().vhfBearing[0].value = 7.5f;
  In().inertial[0].magneticTrack = 91.0f;

  t.frequency = 110.3f;
  PFDInputs& p = Prepare();
  EXPECT_EQ(+(p.navIdentStatus), SSM_NO);
  EXPECT_STREQ(p.navIdent, "IABC");
  EXPECT_EQ(+(p.navCourse.ssm), SSM_NO);
  EXPECT_EQ(+(p.navCourse.value), 90.0);
  EXPECT_EQ(+(p.gsDeviation.ssm), SSM_NO);
  EXPECT_EQ(+(p.locDeviation.ssm), SSM_NO);
  EXPECT_EQ(+(p.navDistance.ssm), SSM_NO);
  EXPECT_EQ(+(p.navDistance.value), 7.5);

  // An identifier starting with a space is not shown though the frequency is valid.
  t.text[0] = ' ';
  EXPECT_EQ(+(Prepare().navIdentStatus), SSM_NCD);
  t.text[0] = 'I';

  // Distances by rule D while tuned.
  In().vhfBearing[0].value = -2.0f;
  EXPECT_EQ(+(Prepare().navDistance.ssm), SSM_NCD);
  In().vhfBearing[0].value = -1.0f;
  EXPECT_EQ(+(Prepare().navDistance.ssm), SSM_FW);
  In().vhfBearing[0].value = 7.5f;

  // Deviations by rule V while tuned.
  t.glideslope = -99999.0f;
  t.localizer = -88888.0f;
  Prepare();
  EXPECT_EQ(+(p.gsDeviation.ssm), SSM_FW);
  EXPECT_EQ(+(p.locDeviation.ssm), SSM_NCD);
  t.glideslope = 0.5f;
  t.localizer = -0.25f;

  // Not tuned (no data): every receiver word no data, the course -888.
  t.frequency = -1.0f;
  Prepare();
  EXPECT_EQ(+(p.navIdentStatus), SSM_NCD);
  EXPECT_EQ(+(p.navCourse.ssm), SSM_NCD);
  EXPECT_EQ(+(p.navCourse.value), -888.0);
  EXPECT_EQ(+(p.gsDeviation.ssm), SSM_NCD);
  EXPECT_EQ(+(p.locDeviation.ssm), SSM_NCD);
  EXPECT_EQ(+(p.navDistance.ssm), SSM_NCD);

  // Failed receiver: failure, but the distance stays no data.
  t.frequency = 0.0f;
  Prepare();
  EXPECT_EQ(+(p.navIdentStatus), SSM_FW);
  EXPECT_EQ(+(p.gsDeviation.ssm), SSM_FW);
  EXPECT_EQ(+(p.locDeviation.ssm), SSM_FW);
  EXPECT_EQ(+(p.navDistance.ssm), SSM_NCD);
}

TEST_F(PfdPrepare, TheGlideslopeIsHiddenOnlyWhenTheTrackIsMoreThanNinetyDegreesOffTheCourse) {
  In().vhfTune[0].frequency = 110.3f;
  In().vhfTune[0].glideslope = 0.5f;
  const struct {
    float track, course;
    DW_SSM status;
  } cases[] = {
      {178.0f, 182.0f, SSM_NO},  // a southerly approach: 4 degrees apart
      {182.0f, 178.0f, SSM_NO}, {358.0f, 2.0f, SSM_NO},   {2.0f, 358.0f, SSM_NO},   {90.0f, 181.0f, SSM_NCD},
      {90.0f, 179.0f, SSM_NO},  {270.0f, 90.0f, SSM_NCD}, {10.0f, 200.0f, SSM_NCD},
  };
  for (const auto& c : cases) {
    In().inertial[0].magneticTrack = c.track;
    In().fmc[0].magneticTrack = c.track;
    In().mcpTarget[0].course = c.course;
    Prepare();  // the glideslope sees the track of the frame before
    EXPECT_EQ(+(Prepare().gsDeviation.ssm), c.status) << "track " << c.track << " course " << c.course;
  }
}

TEST_F(PfdPrepare, TheStallWarningWordsGiveTheSpeedLimits) {
  DeuStall& s = In().stall[0];
  auto word = [](double v, DW_SSM ssm) {
    CDWDOUBLE w;
    w.value = v;
    w.ssm = ssm;
    return w;
  };
  // The least of the valid maximum-speed words.
  s.word2 = word(340.0, SSM_NO);
  s.word3 = word(320.0, SSM_NO);
  s.word5 = word(300.0, SSM_NCD);
  EXPECT_EQ(+(Prepare().maxSpeed.value), 320.0);
  EXPECT_EQ(+(Prepare().maxSpeed.ssm), SSM_NO);
  s.word2 = word(310.0, SSM_NO);
  EXPECT_EQ(+(Prepare().maxSpeed.value), 310.0);
  s.word2.ssm = s.word3.ssm = SSM_FT;
  EXPECT_EQ(+(Prepare().maxSpeed.value), -999.0);
  EXPECT_EQ(+(Prepare().maxSpeed.ssm), SSM_FW);

  // The candidate and the manoeuvre limit keep failure and no data; any other status is normal.
  const struct {
    DW_SSM source, shown;
  } words[] = {{SSM_FW, SSM_FW}, {SSM_NCD, SSM_NCD}, {SSM_FT, SSM_NO}, {SSM_NO, SSM_NO}};
  for (const auto& w : words) {
    s.word3 = word(315.0, w.source);
    s.maxManoeuvre = word(305.0, w.source);
    const PFDInputs& p = Prepare();
    EXPECT_EQ(+(p.maxSpeedCandidate.ssm), w.shown) << w.source;
    EXPECT_EQ(+(p.maxSpeedCandidate.value), 315.0);
    EXPECT_EQ(+(p.maxManeuverSpeed.ssm), w.shown) << w.source;
    EXPECT_EQ(+(p.maxManeuverSpeed.value), 305.0);
  }

  // The manoeuvre margin shows with the flaps out and short of 30.
  s.minManoeuvre = 180.0f;
  const struct {
    int32_t lever, fmcFlaps;
    double value;
    DW_SSM status;
  } flaps[] = {{5, 0, 180.0, SSM_NO},
               {25, 0, 180.0, SSM_NO},
               {30, 0, -888.0, SSM_NCD},
               {40, 0, -888.0, SSM_NCD},
               {15, 15, -888.0, SSM_NCD}};
  for (const auto& c : flaps) {
    In().flapLever = c.lever;
    In().fmc[0].flaps = c.fmcFlaps;
    const PFDInputs& p = Prepare();
    EXPECT_EQ(+(p.minManeuverSpeed.value), c.value) << c.lever;
    EXPECT_EQ(+(p.minManeuverSpeed.ssm), c.status) << c.lever;
  }

  // The unit-failure item fails both low-speed words whatever their values.
  In().flapLever = 5;
  s.minSpeed = 150.0f;
  unit->failItemB = 1;
  const PFDInputs& p = Prepare();
  EXPECT_EQ(+(p.minSpeed.ssm), SSM_FW);
  EXPECT_EQ(+(p.minManeuverSpeed.ssm), SSM_FW);
  EXPECT_EQ(+(p.minSpeed.value), 150.0);
}

TEST_F(PfdPrepare, TheStallWarningBlockReachesTheRecordThroughTheInputStage) {
  CSSWCOutput swc[2]{};
  for (CSSWCOutput& b : swc) {
    b.maxSpeed = 330.0;
    b.referenceSpeed2 = -888.0;
    b.minManeuverSpeed = 170.0;
    b.shakerSpeed = 150.0;
    b.pitchLimit = 12.0f;
  }
  harness.SetSlot<kSlotCSSWC1>(&swc[0]);
  harness.SetSlot<kSlotCSSWC2>(&swc[1]);
  flap.handle = 5;
  Frames(2);
  const PFDInputs& p = unit->pfdInputs;
  EXPECT_EQ(+(p.maxSpeed.value), 330.0);
  EXPECT_EQ(+(p.maxSpeed.ssm), SSM_NO);
  EXPECT_EQ(+(p.maxManeuverSpeed.ssm), SSM_NCD);
  EXPECT_EQ(+(p.minManeuverSpeed.value), 170.0);
  EXPECT_EQ(+(p.minManeuverSpeed.ssm), SSM_NO);
  EXPECT_EQ(+(p.pitchLimit.value), 12.0);

  swc[0].maxSpeed = swc[1].maxSpeed = -999.0;
  Frames(1);
  EXPECT_EQ(+(p.maxSpeed.ssm), SSM_FW);
  EXPECT_EQ(+(p.maxSpeed.value), -999.0);
}

TEST_F(PfdPrepare, TheFlightControlBlockGivesTargetsCommandsAndModes) {
  CSAPFCCOutput fcc[2]{};
  for (CSAPFCCOutput& b : fcc) {
    b.targetSpeedInt = 250;
    b.fdPitchBar = kFccBarOutOfView;
    b.fdRollBar = kFccBarCleared;
    b.apStatusCode = kApStatusEngaged;
    b.apEngaged = 1;
    b.pitchMode = kPitchVnavPath;
    b.rollMode = kRollLnav;
    b.armedPitchMode = kArmedPitchGlideslope;
    b.armedRollMode = kArmedRollLocVor;
    b.approachAlertC = 1;
    b.approachAlertB = 1;
  }
  harness.SetSlot<kSlotCSAPFCC1>(&fcc[0]);
  harness.SetSlot<kSlotCSAPFCC2>(&fcc[1]);
  Frames(1);
  const PFDInputs& p = unit->pfdInputs;
  EXPECT_EQ(+(p.selectedSpeed.value), 250.0);
  EXPECT_EQ(+(p.selectedSpeed.ssm), SSM_NO);
  EXPECT_EQ(+(p.selectedMachStatus), SSM_FW);
  EXPECT_EQ(+(p.fdPitch.ssm), SSM_NCD);
  EXPECT_EQ(+(p.fdRoll.ssm), SSM_FW);
  EXPECT_STREQ(p.afdsStatusText, "CMD");
  EXPECT_STREQ(p.pitchModeText, "VNAV PTH");
  EXPECT_STREQ(p.rollModeText, "LNAV");
  EXPECT_STREQ(p.pitchArmedText, "G/S");
  EXPECT_STREQ(p.rollArmedText, "VOR/LOC");
  EXPECT_EQ(+(p.gsFlashPhase), 1);
  EXPECT_EQ(+(p.locFlashPhase), 0);
  EXPECT_EQ(+(p.gsAlert), 0);
  EXPECT_EQ(+(p.locAlert), 1);

  // A Mach target: the speed word fails, the Mach word carries it and its airspeed.
  for (CSAPFCCOutput& b : fcc) {
    b.speedIsMach = 1;
    b.targetMach = 0.78;
  }
  adc[0].pressureAltitude = 35000.0;
  Frames(1);
  EXPECT_EQ(+(p.selectedSpeed.ssm), SSM_FW);
  EXPECT_EQ(+(p.selectedMachStatus), SSM_NO);
  EXPECT_NEAR(+(p.selectedMach), 0.78, 1e-6);
  EXPECT_GT(+(p.selectedMachAsCas), 200.0);
  EXPECT_LT(+(p.selectedMachAsCas), 300.0);

  // The autopilot warning takes the status text's place.
  fcc[0].apWarning = 1;
  Frames(1);
  EXPECT_STREQ(p.afdsStatusText, "");
  EXPECT_EQ(+(p.afdsWarning), 1);
  EXPECT_EQ(+(p.afdsWarningBox), 1);
  EXPECT_EQ(+(p.afdsStatusChanged), 0);
}

TEST_F(PfdPrepare, EveryArmedRollModeOfTheComputersHasItsText) {
  CSAPFCCOutput fcc[2]{};
  harness.SetSlot<kSlotCSAPFCC1>(&fcc[0]);
  harness.SetSlot<kSlotCSAPFCC2>(&fcc[1]);
  const struct {
    int16_t code;
    const char* text;
  } cases[] = {{kArmedRollNone, ""}, {kArmedRollLocVor, "VOR/LOC"}, {kArmedRollLnav, "LNAV"}};
  for (const auto& c : cases) {
    fcc[0].armedRollMode = fcc[1].armedRollMode = c.code;
    Frames(1);
    EXPECT_STREQ(unit->pfdInputs.rollArmedText, c.text) << c.code;
  }
}

TEST_F(PfdPrepare, SpeedsByTheirOwnRules) {
  // Mach: shown above the threshold; a valid Mach below it keeps the last value.
  In().airData[0].mach = 0.80f;
  EXPECT_EQ(+(Prepare().mach.ssm), SSM_NO);
  In().airData[0].mach = 0.30f;
  EXPECT_EQ(+(Prepare().mach.ssm), SSM_NCD);
  EXPECT_NEAR(+(unit->pfdInputs.mach.value), 0.80, 1e-6);
  In().airData[0].mach = -999.0f;
  EXPECT_EQ(+(Prepare().mach.ssm), SSM_FW);

  // Speed trend: shown from 4 kt either way.
  const struct {
    float trend;
    DW_SSM status;
  } trends[] = {{-999.0f, SSM_FW}, {-888.0f, SSM_NCD}, {3.9f, SSM_NCD}, {4.0f, SSM_NO}, {-6.0f, SSM_NO}};
  for (const auto& c : trends) {
    In().inertial[0].speedTrend = c.trend;
    EXPECT_EQ(+(Prepare().speedTrend.ssm), c.status) << c.trend;
  }

  // Takeoff speeds are no data in the air.
  In().fmc[0].speedA = 140.0f;
  In().fmc[0].speedB = 145.0f;
  In().envFlags[1] = 0;
  EXPECT_EQ(+(Prepare().speedRefA.ssm), SSM_NCD);
  EXPECT_EQ(+(Prepare().speedRefB.ssm), SSM_NCD);
  In().envFlags[1] = 1;
  EXPECT_EQ(+(Prepare().speedRefA.ssm), SSM_NO);
  EXPECT_EQ(+(Prepare().speedRefB.value), 145.0);

  // The gross weight word by rule V, whole units.
  unit->shared.speedBugs.grossWeight = 132.7f;
  EXPECT_EQ(+(Prepare().speedValueInt.value), 132);
  EXPECT_EQ(+(Prepare().speedValueInt.ssm), SSM_NO);
  unit->shared.speedBugs.grossWeight = -99999.0f;
  EXPECT_EQ(+(Prepare().speedValueInt.ssm), SSM_FW);

  // The speed source is 7 only well above the reference speed.
  In().airData[0].airspeed = 200.0f;
  In().fmc[0].speedD = 150.0f;
  EXPECT_EQ(+(Prepare().speedSourceMode), 7);
  In().fmc[0].speedD = 195.0f;
  EXPECT_EQ(+(Prepare().speedSourceMode), 0);
}

// The V-speeds the FMC publishes from the take-off page reach the tape each
// as its own reference: V1 the labelled tick, VR the short tick, V2 the
// arrow 15 kt above it.
TEST_F(PfdPrepare, EachTakeoffSpeedOfTheFmcBlockIsItsOwnReference) {
  fmc->v1Entry = 140;
  fmc->rotationSpeed = 145;
  fmc->v2Entry = 150;
  env.onGround = 1;
  Frames(1);
  const PFDInputs& p = unit->pfdInputs;
  EXPECT_EQ(+(p.speedRefA.value), 140.0);
  EXPECT_EQ(+(p.speedRefB.value), 145.0);
  EXPECT_EQ(+(p.speedRefC.value), 150.0);
  for (const CDWDOUBLE& w : {p.speedRefA, p.speedRefB, p.speedRefC}) EXPECT_EQ(+(w.ssm), SSM_NO);
  // None keyed: no ticks, and no flag while the V-speed flag is clear.
  fmc->v1Entry = fmc->rotationSpeed = fmc->v2Entry = -999;
  Frames(1);
  for (const CDWDOUBLE& w : {p.speedRefA, p.speedRefB, p.speedRefC}) EXPECT_EQ(+(w.ssm), SSM_FW);
}

TEST_F(PfdPrepare, TheApproachAngleComesByVariantAndFlapConfiguration) {
  In().envFlags[1] = 0;
  unit->shared.takeoffActive = 0;
  In().fcc[0].last = 15.0f;
  In().fcc[1].last = 0.0f;
  const struct {
    int32_t variant;
    double first;
  } variants[] = {{1000, 6.0}, {900, 6.0}, {850, 6.7}, {750, 8.0}, {650, 8.2}, {550, 8.0}, {699, 8.2}};
  for (const auto& v : variants) {
    unit->options.aircraftVariant = v.variant;
    const CDWDOUBLE w = Prepare().aoaApproach;
    EXPECT_EQ(+(w.ssm), SSM_NO) << v.variant;
    EXPECT_DOUBLE_EQ(+(w.value), v.first) << v.variant;
  }
  unit->options.aircraftVariant = 650;
  In().fcc[0].last = 25.0f;
  EXPECT_DOUBLE_EQ(+(Prepare().aoaApproach.value), 6.8);
  In().fcc[0].last = 40.0f;
  EXPECT_DOUBLE_EQ(+(Prepare().aoaApproach.value), 5.2);
  In().fcc[0].last = 0.0f;
  EXPECT_EQ(+(Prepare().aoaApproach.ssm), SSM_NCD);
  // Either record's configuration counts; the first band wins.
  In().fcc[0].last = 40.0f;
  In().fcc[1].last = 10.0f;
  EXPECT_DOUBLE_EQ(+(Prepare().aoaApproach.value), 8.2);
  In().envFlags[1] = 1;
  EXPECT_EQ(+(Prepare().aoaApproach.ssm), SSM_NCD);
  unit->powered2 = 0;
  EXPECT_EQ(+(Prepare().aoaApproach.ssm), SSM_FW);
}

TEST_F(PfdPrepare, DisagreementsAreConfirmedThenFlashThenStaySteady) {
  In().inertial[0].pitch = 10.0f;
  In().inertial[1].pitch = 3.0f;
  PFDInputs& p = PrepareFor(2.0);
  EXPECT_EQ(+(p.pitchDisagree), 0);
  PrepareFor(1.5);
  EXPECT_EQ(+(p.pitchDisagree), 1);
  EXPECT_EQ(+(p.pitchDisagreeFlashing), 1);
  EXPECT_EQ(+(p.rollDisagree), 0);
  PrepareFor(10.0);
  EXPECT_EQ(+(p.pitchDisagree), 1);
  EXPECT_EQ(+(p.pitchDisagreeFlashing), 0);
  PrepareFor(30.0);
  EXPECT_EQ(+(p.pitchDisagree), 1);
  EXPECT_EQ(+(p.pitchDisagreeFlashing), 0);
  // Agreement clears both at once; an invalid own value raises nothing.
  In().inertial[1].pitch = 9.0f;
  EXPECT_EQ(+(Prepare().pitchDisagree), 0);
  In().inertial[0].roll = -888.0f;
  In().inertial[1].roll = 20.0f;
  EXPECT_EQ(+(PrepareFor(5.0).rollDisagree), 0);
  // The other side failing counts as disagreement.
  In().inertial[0].roll = 20.0f;
  In().inertial[1].roll = -999.0f;
  EXPECT_EQ(+(PrepareFor(3.5).rollDisagreeFlashing), 1);

  // Airspeed and altitude: 5 s to confirm.
  In().airData[0].airspeed = 250.0f;
  In().airData[1].airspeed = 240.0f;
  In().airData[0].altitude = 10000.0f;
  In().airData[1].altitude = 10500.0f;
  PrepareFor(4.5);
  EXPECT_EQ(+(p.airspeedDisagree), 0);
  EXPECT_EQ(+(p.altitudeDisagree), 0);
  PrepareFor(1.0);
  EXPECT_EQ(+(p.airspeedDisagree), 1);
  EXPECT_EQ(+(p.altitudeDisagree), 1);
  In().airData[1].airspeed = 246.0f;
  In().airData[1].altitude = 10100.0f;
  EXPECT_EQ(+(Prepare().airspeedDisagree), 0);
  EXPECT_EQ(+(Prepare().altitudeDisagree), 0);
}

TEST_F(PfdPrepare, TheReceiverComparisonsWaitAMinute) {
  In().vhfTune[0].frequency = 110.3f;
  In().vhfTune[1].frequency = 109.5f;
  PFDInputs& p = PrepareFor(59.0);
  EXPECT_EQ(+(p.navFrequencyDiffers), 1);
  EXPECT_EQ(+(p.navFrequencyDisagree), 0);
  PrepareFor(1.5);
  EXPECT_EQ(+(p.navFrequencyDisagree), 1);
  // Same frequency, different courses.
  In().vhfTune[1].frequency = 110.3f;
  In().mcpTarget[0].course = 90.0f;
  In().mcpTarget[1].course = 95.0f;
  EXPECT_EQ(+(Prepare().navFrequencyDisagree), 0);
  EXPECT_EQ(+(p.navCourseDiffers), 1);
  EXPECT_EQ(+(PrepareFor(61.0).navCourseDisagree), 1);
  // A receiver without data compares nothing.
  In().vhfTune[1].frequency = -1.0f;
  EXPECT_EQ(+(Prepare().navFrequencyDiffers), 0);
}

TEST_F(PfdPrepare, TheRadioAltitudeIsBoxedForTenSecondsBelow2500Feet) {
  In().radioAlt[0] = 2600.0f;
  PFDInputs& p = Prepare();
  EXPECT_EQ(+(p.radioAltitude.ssm), SSM_NCD);
  EXPECT_EQ(+(p.radioAltBoxed), 0);
  In().radioAlt[0] = 2400.0f;
  EXPECT_EQ(+(Prepare().radioAltBoxed), 1);
  EXPECT_EQ(+(p.radioAltitude.ssm), SSM_NO);
  PrepareFor(9.5);
  EXPECT_EQ(+(p.radioAltBoxed), 1);
  PrepareFor(1.0);
  EXPECT_EQ(+(p.radioAltBoxed), 0);
  // Climbing above and descending again boxes it anew.
  In().radioAlt[0] = 2600.0f;
  Prepare();
  In().radioAlt[0] = 2400.0f;
  EXPECT_EQ(+(Prepare().radioAltBoxed), 1);
}

TEST_F(PfdPrepare, TheRadioAltitudeAlertNeedsItsOptionAndIsAcknowledgedByTheReset) {
  In().envFlags[1] = 0;
  In().radioAlt[0] = 1000.0f;
  unit->options.flag[12] = 0;
  EXPECT_EQ(+(Prepare().radioAltAlert), 0);
  In().radioAlt[0] = 50.0f;
  EXPECT_EQ(+(Prepare().radioAltAlert), 0);
  unit->options.flag[12] = 1;
  In().radioAlt[0] = 1000.0f;
  EXPECT_EQ(+(Prepare().radioAltAlert), 1);
  In().ecp[0].byte120 = 1;
  EXPECT_EQ(+(Prepare().radioAltAlert), 0);
  In().ecp[0].byte120 = 0;
  EXPECT_EQ(+(Prepare().radioAltAlert), 0);
  // Leaving the band forgets the acknowledgement.
  In().radioAlt[0] = 400.0f;
  Prepare();
  In().radioAlt[0] = 600.0f;
  EXPECT_EQ(+(Prepare().radioAltAlert), 1);
}

TEST_F(PfdPrepare, RadioMinimumsAlertOnlyWhenDescendingThroughThem) {
  In().envFlags[1] = 0;
  In().ecp[0].minimumsType = 1;
  In().ecp[0].radioMinimums = 200.0f;
  auto at = [&](float ra) -> const PFDInputs& {
    In().radioAlt[0] = ra;
    return Prepare();
  };
  // Climbing through them after takeoff raises nothing.
  In().envFlags[1] = 1;
  at(50.0f);
  In().envFlags[1] = 0;
  for (float ra : {100.0f, 150.0f, 190.0f, 210.0f}) EXPECT_EQ(+(at(ra).radioMinimumsAlert), 0) << ra;
  // Descending through them does; the alert flashes for 3 s and then stays.
  at(250.0f);
  const PFDInputs& p = at(190.0f);
  EXPECT_EQ(+(p.radioMinimumsAlert), 1);
  EXPECT_EQ(+(p.radioMinimumsFlash), 1);
  EXPECT_EQ(+(at(190.0f).radioMinimumsShown), 1);
  PrepareFor(3.0);
  EXPECT_EQ(+(p.radioMinimumsAlert), 1);
  EXPECT_EQ(+(p.radioMinimumsFlash), 0);
  // Up to 75 ft above them the alert holds; beyond it clears.
  EXPECT_EQ(+(at(270.0f).radioMinimumsAlert), 1);
  EXPECT_EQ(+(at(280.0f).radioMinimumsAlert), 0);
  // The reset acknowledges it, and it stays off while below them.
  at(250.0f);
  EXPECT_EQ(+(at(190.0f).radioMinimumsAlert), 1);
  In().ecp[0].byte120 = 1;
  EXPECT_EQ(+(at(185.0f).radioMinimumsAlert), 0);
  In().ecp[0].byte120 = 0;
  EXPECT_EQ(+(at(150.0f).radioMinimumsAlert), 0);
  // Barometric minimums type: the radio alert is not raised.
  at(280.0f);
  at(250.0f);
  In().ecp[0].minimumsType = 2;
  EXPECT_EQ(+(at(190.0f).radioMinimumsAlert), 0);
  // On the ground nothing is raised.
  In().ecp[0].minimumsType = 1;
  at(250.0f);
  In().envFlags[1] = 1;
  EXPECT_EQ(+(at(190.0f).radioMinimumsAlert), 0);
}

TEST_F(PfdPrepare, BarometricMinimumsFollowTheAltitudeAndShowOnlyForTheirType) {
  In().envFlags[1] = 0;
  In().ecp[0].minimumsType = 2;
  In().ecp[0].baroMinimums = 1200.0f;
  In().ecp[0].byte111 = 1;  // minimums set on the panel, turned in this frame
  In().ecp[0].value112 = 1.0f;
  auto at = [&](float alt) -> const PFDInputs& {
    In().airData[0].altitude = In().airData[1].altitude = alt;
    return Prepare();
  };
  at(1500.0f);
  EXPECT_EQ(+(at(1500.0f).baroMinimumsShown), 1);
  EXPECT_EQ(+(at(1100.0f).baroMinimumsAlert), 1);
  EXPECT_EQ(+(at(1100.0f).baroMinimumsFlash), 1);
  In().ecp[0].minimumsType = 1;
  EXPECT_EQ(+(at(1100.0f).baroMinimumsShown), 0);
  In().ecp[0].minimumsType = 2;
  In().ecp[0].baroMinimums = -20000.0f;
  EXPECT_EQ(+(at(1100.0f).baroMinimumsShown), 0);
}

TEST_F(PfdPrepare, ModeTextsAreBoxedForTenSecondsWhenTheyChange) {
  DeuFcc& f = In().fcc[0];
  f.pitchMode = 4;  // V/S
  PFDInputs& p = Prepare();
  EXPECT_STREQ(p.pitchModeText, "V/S");
  EXPECT_EQ(+(p.pitchModeChanged), 1);
  PrepareFor(9.5);
  EXPECT_EQ(+(p.pitchModeChanged), 1);
  PrepareFor(1.0);
  EXPECT_EQ(+(p.pitchModeChanged), 0);
  // Go-around shows the takeoff text; codes without a text clear it.
  f.pitchMode = 10;
  EXPECT_STREQ(Prepare().pitchModeText, "TO/GA");
  EXPECT_EQ(+(p.pitchModeChanged), 1);
  f.pitchMode = 7;
  EXPECT_STREQ(Prepare().pitchModeText, "");
  EXPECT_EQ(+(p.pitchModeChanged), 0);
  // A glideslope after a flare is not boxed; after anything else it is.
  f.pitchMode = 9;
  PrepareFor(11.0);
  f.pitchMode = 8;
  EXPECT_STREQ(Prepare().pitchModeText, "G/S");
  EXPECT_EQ(+(p.pitchModeChanged), 0);
  f.pitchMode = 4;
  PrepareFor(11.0);
  f.pitchMode = 8;
  EXPECT_EQ(+(Prepare().pitchModeChanged), 1);

  // Roll: one text for the localizer codes, so moving between them is no change.
  f.lateralMode = 5;
  EXPECT_STREQ(PrepareFor(11.0).rollModeText, "VOR/LOC");
  f.lateralMode = 14;
  EXPECT_EQ(+(Prepare().rollModeChanged), 0);
  f.lateralMode = 2;
  EXPECT_STREQ(Prepare().rollModeText, "HDG SEL");
  EXPECT_EQ(+(p.rollModeChanged), 1);

  // Thrust: code 3 shares the level-change pitch text; code 1 in its own pen.
  const struct {
    int16_t code;
    const char* text;
    uint8_t pen;
  } thrust[] = {{1, "ARM", 15}, {3, "MCP SPD", 2}, {9, "N1", 2}, {13, "FMC SPD", 2}, {2, "", 2}, {0, "", 2}};
  for (const auto& t : thrust) {
    In().thrustModeCode = t.code;
    EXPECT_STREQ(Prepare().thrustModeText, t.text) << t.code;
    EXPECT_EQ(+(p.thrustModePen), t.pen) << t.code;
  }
  EXPECT_STREQ(DEUpfdPitchModeText(6), DEUpfdThrustModeText(3));

  // The status text.
  f.statusCode = 1;
  EXPECT_STREQ(Prepare().afdsStatusText, "FD");
  EXPECT_EQ(+(p.afdsStatusChanged), 1);
  f.statusCode = 9;
  EXPECT_STREQ(Prepare().afdsStatusText, "");
  EXPECT_EQ(+(p.afdsStatusChanged), 0);
  EXPECT_EQ(+(p.afdsWarning), 0);
}

// Each flight-mode table gives its text for exactly the codes the displays
// are sent (the computers' codes and the unit's own), and nothing for any
// other code.
TEST(PfdModeTexts, EachTableGivesItsTextsForExactlyItsCodes) {
  struct Coded {
    int code;
    const char* text;
  };
  const struct {
    const char* table;
    const char* (*text)(int);
    std::vector<Coded> codes;
  } tables[] = {
      {"status", DEUpfdStatusText, {{1, "FD"}, {2, "CMD"}, {3, "1 CH"}}},
      {"pitch",
       DEUpfdPitchModeText,
       {{1, "TO/GA"},
        {2, "ALT HOLD"},
        {3, "ALT ACQ"},
        {4, "V/S"},
        {5, "VNAV"},
        {6, "MCP SPD"},
        {8, "G/S"},
        {9, "FLARE"},
        {10, "TO/GA"},
        {13, "VNAV PTH"},
        {14, "VNAV SPD"},
        {15, "VNAV ALT"}}},
      {"roll",
       DEUpfdRollModeText,
       {{2, "HDG SEL"}, {4, "LNAV"}, {5, "VOR/LOC"}, {14, "VOR/LOC"}, {15, "VOR/LOC"}, {16, "VOR/LOC"}}},
      {"thrust",
       DEUpfdThrustModeText,
       {{1, "ARM"}, {3, "MCP SPD"}, {5, "RETARD"}, {9, "N1"}, {10, "THR HLD"}, {12, "GA"}, {13, "FMC SPD"}}},
      {"armed pitch", DEUpfdPitchArmedText, {{1, "G/S"}, {2, "FLARE"}, {4, "V/S"}, {6, "VNAV"}}},
      {"armed roll",
       DEUpfdRollArmedText,
       {{1, "VOR/LOC"}, {6, "LNAV"}, {7, "VOR/LOC"}, {8, "VOR/LOC"}, {9, "VOR/LOC"}}},
  };
  for (const auto& t : tables) {
    for (int code = -2; code <= 32; ++code) {
      const char* expected = "";
      for (const Coded& c : t.codes)
        if (c.code == code) expected = c.text;
      EXPECT_STREQ(t.text(code), expected) << t.table << " code " << code;
    }
  }
}

TEST_F(PfdPrepare, TheCentreAnnunciationAndMarkerTakeTheFirstThatHolds) {
  PFDInputs& p = Prepare();
  EXPECT_EQ(+(p.centreAnnunShown), 0);
  EXPECT_EQ(+(p.markerShown), 0);
  EXPECT_EQ(+(p.markerPen), 3);
  In().radarAlerts[0].caution = 1;
  EXPECT_EQ(+(Prepare().centreAnnunPen), 12);
  EXPECT_EQ(+(p.centreAnnunShown), 1);
  In().switchBlock[0].bytes[0] = 1;
  EXPECT_EQ(+(Prepare().centreAnnunPen), 4);
  EXPECT_STREQ(p.centreAnnunText, "PULL UP");
  In().radarAlerts[0].warning = 1;
  EXPECT_STREQ(Prepare().centreAnnunText, "WINDSHEAR");

  const struct {
    uint8_t lamps[3];
    const char* text;
    uint8_t pen;
  } markers[] = {{{0, 0, 1}, "IM", 15}, {{0, 1, 1}, "MM", 14}, {{1, 1, 1}, "OM", 11}, {{1, 0, 0}, "OM", 11}};
  for (const auto& m : markers) {
    std::memcpy(In().marker.lamps, m.lamps, 3);
    EXPECT_STREQ(Prepare().markerText, m.text);
    EXPECT_EQ(+(p.markerPen), m.pen);
    EXPECT_EQ(+(p.markerShown), 1);
    EXPECT_EQ(+(p.markerFlashing), 1);
  }
}

TEST_F(PfdPrepare, HeadingAndTrackFallBackToTrueWithoutAMagneticHeading) {
  DeuInertial& i = In().inertial[0];
  i.magneticHeading = 90.0f;
  i.trueHeading = 92.0f;
  In().fmc[0].magneticTrack = 95.0f;
  In().fmc[0].trueTrack = 97.0f;
  PFDInputs& p = Prepare();
  EXPECT_EQ(+(p.heading.value), 90.0);
  EXPECT_EQ(+(p.headingTrue), 0);
  EXPECT_EQ(+(p.track.value), 95.0);
  In().fmc[0].magneticTrack = -888.0f;
  i.magneticTrack = 91.0f;
  EXPECT_EQ(+(Prepare().track.value), 91.0);
  i.magneticHeading = -999.0f;
  Prepare();
  EXPECT_EQ(+(p.heading.value), 92.0);
  EXPECT_EQ(+(p.headingTrue), 1);
  EXPECT_EQ(+(p.track.value), 97.0);
  In().trueHeadingInput = 1;
  i.magneticHeading = 90.0f;
  EXPECT_EQ(+(Prepare().headingTrue), 1);
}

// While the inertial units align they publish no-data markers: the attitude
// and heading are not valid, so their flags show, as for a failed unit.
TEST_F(PfdPrepare, AnAligningInertialUnitGivesTheAttitudeAndHeadingFlags) {
  iru[0].pitchAttitude = iru[0].bankAngle = -888.0f;
  iru[0].magneticHeading = iru[0].trueHeading = -888.0f;
  Frames(1);
  const PFDInputs& p = unit->pfdInputs;
  EXPECT_EQ(+(p.pitch.ssm), SSM_FW);
  EXPECT_EQ(+(p.roll.ssm), SSM_FW);
  EXPECT_EQ(+(p.heading.ssm), SSM_FW);
  // Aligned and navigating: the values.
  iru[0].pitchAttitude = 2.0f;
  iru[0].bankAngle = 0.0f;
  iru[0].magneticHeading = 320.0f;
  iru[0].trueHeading = 322.0f;
  Frames(1);
  EXPECT_EQ(+(p.pitch.ssm), SSM_NO);
  EXPECT_EQ(+(p.roll.ssm), SSM_NO);
  EXPECT_EQ(+(p.heading.ssm), SSM_NO);
  EXPECT_EQ(+(p.heading.value), 320.0);
}

TEST_F(PfdPrepare, AltitudeSettingsAndTheirAlerts) {
  DeuEcp& e = In().ecp[0];
  e.baroUnits = 0.0f;  // inches on the panel
  e.bytes[kDeuEcpMetricByte] = 1;
  In().airData[0].altitude = 12000.0f;
  In().mcpTarget[0].altitude = 15000.0f;
  In().fmc[0].transitionAltitude = 10000.0f;
  PFDInputs& p = Prepare();
  EXPECT_EQ(+(p.baroUnits), 1);
  EXPECT_EQ(+(p.metricShown), 1);
  EXPECT_EQ(+(p.altitudeMetres.value), 3657);
  EXPECT_EQ(+(p.altitudeMetres.ssm), SSM_NO);
  EXPECT_EQ(+(p.selectedAltitudeMetres.value), 4572);
  EXPECT_EQ(+(p.selectedAltitudeMetres.ssm), SSM_NO);
  // Climbing through the transition altitude without standard set.
  EXPECT_EQ(+(p.baroAlert), 1);
  e.standardPressure = 1;
  EXPECT_EQ(+(Prepare().baroAlert), 0);
  // Descending below it with standard still set.
  In().airData[0].altitude = 9000.0f;
  In().mcpTarget[0].altitude = 5000.0f;
  EXPECT_EQ(+(Prepare().baroAlert), 1);
  In().fmc[0].transitionAltitude = -10000.0f;
  EXPECT_EQ(+(Prepare().baroAlert), 0);
  e.baroUnits = 1.0f;
  e.bytes[kDeuEcpMetricByte] = 0;
  Prepare();
  EXPECT_EQ(+(p.baroUnits), 0);
  EXPECT_EQ(+(p.altitudeMetres.ssm), SSM_NCD);
  EXPECT_EQ(+(p.selectedAltitudeMetres.ssm), SSM_NCD);
  In().airData[0].altitude = -10000.0f;
  EXPECT_EQ(+(Prepare().altitudeMetres.ssm), SSM_FW);
}

// The FMC's message flag sits in its block where a QFE byte might be looked
// for; a pending message lights the ND's FMC MESSAGE and leaves the altitude
// tape, and the dials that copy it, on the barometric setting.
TEST_F(PfdPrepare, AnFmcMessageLeavesTheAltimeterOnItsBarometricReference) {
  ecp.baroStd = 0;
  fmc->landingElevation = 500.0f;
  fmc->fmcMessage = 1;
  Frames(2);
  EXPECT_EQ(unit->ndInputs.fmcMessage.flag, 1);
  EXPECT_EQ(+unit->pfdInputs.altitudeQfe, 0);
  EXPECT_EQ(+unit->attDialInputs.altitudeQfe, 0);
  EXPECT_EQ(+unit->mapDialInputs.altitudeQfe, 0);
  fmc->fmcMessage = 0;
  Frames(1);
  EXPECT_EQ(unit->ndInputs.fmcMessage.flag, 0);
  EXPECT_EQ(+unit->pfdInputs.altitudeQfe, 0);
}

TEST_F(PfdPrepare, SourceCautionsShowOnlyOnTheGroundAndByTheFailureCounts) {
  In().envFlags[1] = 1;
  unit->shared.failCount = 0;
  PFDInputs& p = Prepare();
  EXPECT_EQ(+(p.sourceCautionA), 0);
  EXPECT_EQ(+(p.sourceCautionB), 0);
  unit->shared.failCount = 4;
  EXPECT_EQ(+(Prepare().sourceCautionA), 1);
  In().envFlags[1] = 0;
  EXPECT_EQ(+(Prepare().sourceCautionA), 0);
  EXPECT_EQ(+(p.displaySourceCaution), 0);
  unit->unitFailedMode = 1;
  EXPECT_EQ(+(Prepare().displaySourceCaution), 1);
  EXPECT_EQ(+(p.cornerAnnunShown), 0);
}

TEST_F(PfdPrepare, TheFlightPathVectorStandsBelowTheSymbolByThePitchLessTheFlightPathAngle) {
  const struct {
    const char* what;
    float pitch, angle;
    DW_SSM status;
    double value;
  } cases[] = {
      // Level flight nose up: the vector on the horizon, 5 degrees below the symbol.
      {"level at 5 up", 5.0f, 0.0f, SSM_NO, 5.0},
      // Climbing at 3 with the nose 8 up: 5 below; descending at 3 with 2 up: 5 below.
      {"climb", 8.0f, 3.0f, SSM_NO, 5.0},
      {"descent", 2.0f, -3.0f, SSM_NO, 5.0},
      // Markers of the angle or of the pitch give their statuses; the angle is kept.
      {"failed angle", 5.0f, -999.0f, SSM_FW, -999.0},
      {"no angle", 5.0f, -888.0f, SSM_NCD, -888.0},
      {"failed pitch", -999.0f, 3.0f, SSM_FW, 3.0},
      {"aligning pitch", -888.0f, 3.0f, SSM_FW, 3.0},  // not valid: its flag
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    In().inertial[0].pitch = In().inertial[1].pitch = c.pitch;
    In().inertial[0].flightPathAngle = c.angle;
    const CDWDOUBLE w = Prepare().fpvVertical;
    EXPECT_EQ(+(w.ssm), c.status);
    EXPECT_DOUBLE_EQ(+(w.value), c.value);
  }
}

TEST_F(PfdPrepare, TheInertialRecordCarriesSideslipAndTrendNotTheHeading) {
  iru[0].magneticHeading = iru[0].magneticHeading2 = 270.0f;
  iru[0].airspeedRate = 1.5f;
  Frames(1);
  const PFDInputs& p = unit->pfdInputs;
  EXPECT_EQ(+(p.sideslip.value), 0.0);
  EXPECT_EQ(+(p.sideslipLarge), 0);
  EXPECT_DOUBLE_EQ(+(p.speedTrend.value), 15.0);
  EXPECT_EQ(+(p.speedTrend.ssm), SSM_NO);
  iru[0].airspeedRate = -888.0f;
  Frames(1);
  EXPECT_EQ(+(p.speedTrend.ssm), SSM_NCD);
}

TEST_F(PfdPrepare, EveryFrameThePreparationFillsTheRecordFromThePublishedBlocks) {
  ecp.radioMinimumsReal = 250.0f;
  ecp.minimumsBaro = 0;
  unit->options.flag[3] = 1;
  unit->options.flag[20] = 0;
  unit->options.flag58 = 1;
  Frames(1);
  const PFDInputs& p = unit->pfdInputs;
  EXPECT_EQ(+(p.airspeed.value), 250.0);
  EXPECT_EQ(+(p.airspeed.ssm), SSM_NO);
  EXPECT_EQ(+(p.altitude.value), 10000.0);
  EXPECT_EQ(+(p.heading.value), 90.0);
  EXPECT_EQ(+(p.radioMinimums.value), 250);
  EXPECT_EQ(+(p.minimumsType), 1);
  EXPECT_EQ(+(p.powered), 1);
  EXPECT_EQ(+(p.optionVBar), 1);
  EXPECT_EQ(+(p.optionSpeedReadout), 0);
  EXPECT_EQ(+(p.optionSpeedBand), 1);
  EXPECT_EQ(+(p.glassDisplays), 1);
  // No traffic computer: its words are no data.
  EXPECT_EQ(+(p.tcasPitchLower.ssm), SSM_NCD);
  EXPECT_EQ(+(p.vsBandLowerRed.ssm), SSM_NCD);
  adc[0].calibratedAirspeed = -999.0;
  Frames(1);
  EXPECT_EQ(+(p.airspeed.ssm), SSM_FW);
}

}  // namespace

namespace {

// The flap lever and the FMC's weight through the unit's frames: each flap
// bug on the speed tape carries the label of the flap setting whose
// manoeuvre speed it marks (the flaps-40 speed, 133 kt at this weight, plus
// 70 for flaps up, 50 for 1, 30 for 5 and 10, 20 for 15, 10 for 25).
TEST_F(PfdPrepare, EachFlapBugIsLabelledWithTheFlapWhoseSpeedItMarks) {
  unit->options.flag[kDeuFlagFmcWeightKg] = 0;
  fmc->pageValueOut = 132.3f;
  struct Bug {
    const char* label;
    double speed;
  };
  struct Case {
    int32_t lever;
    bool onGround;
    Bug bug1, bug2;
  };
  const Bug none{nullptr, -999.0};
  const Case cases[] = {
      // Take-off flaps on the runway.
      {15, true, {"5", 163}, none},
      {5, true, none, {"UP", 203}},
      // An approach, the flaps going down in the air.
      {1, false, none, {"UP", 203}},
      {2, false, {"1", 183}, {"UP", 203}},
      {5, false, {"5", 163}, {"UP", 203}},
      {10, false, {"10", 163}, {"UP", 203}},
      {15, false, {"15", 153}, {"5", 163}},
      {25, false, {"25", 143}, {"15", 153}},
      {30, false, none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lever " << c.lever << (c.onGround ? " on the ground" : ""));
    env.onGround = c.onGround;
    flap.handle = c.lever;
    Frames(2);
    const PFDInputs& p = unit->pfdInputs;
    const std::pair<Bug, Bug> shown{{DEUflapBugLabel(p.speedBug1Label), p.speedBug1},
                                    {DEUflapBugLabel(p.speedBug2Label), p.speedBug2}};
    for (const auto& [got, want] : {std::pair{shown.first, c.bug1}, std::pair{shown.second, c.bug2}}) {
      EXPECT_EQ(got.label == nullptr, want.label == nullptr);
      if (got.label && want.label) {
        EXPECT_STREQ(got.label, want.label);
      }
      EXPECT_NEAR(got.speed, want.speed, 0.01);
    }
    // Below 20,000 ft the flaps-40 speed plus 5 kt, labelled as such.
    EXPECT_NEAR(p.speedRefE.value, 138.0, 0.01);
    EXPECT_STREQ(kDeuLowAltitudeSpeedLabel, "40+5");
  }
}

}  // namespace
