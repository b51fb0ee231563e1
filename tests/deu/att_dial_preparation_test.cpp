// The attitude dial format's own rules: the Mach that stays shown, the track
// source order, the course deviation by the tuned receivers, the bearing and
// DME words by the pointer selectors, the marker beacons and the options.
#include <gtest/gtest.h>

#include <cstring>

#include "deu/formats/pfd/pfd_constants.h"
#include "deu_fixture.h"

namespace {

// Feeds the attitude dial of one display unit with chosen inputs and checks the record its
// preparation leaves. The Mach, track and marker rules are plain functions called on local
// structures; the other tests write unit->in, run PrepareAttDial and read attDialInputs. Where
// both displays matter, PreparePfd runs first. Inputs mark absent data with numbers such as -888
// or -999, and the statuses compared are 3 for a usable value, 1 for no data and 0 for a failure.
constexpr double kDt = ExecutiveHarness::kFrame;

class DeuAttDialTest : public DeuTest {
 protected:
  // One whole frame runs before each test body. After it the tests call the preparation directly
  // and run no further frame, so what they write into unit->in is what the preparation reads.
  void SetUp() override {
    DeuTest::SetUp();
    Start();
    Frames(1);
  }
  AttDialInputs& R() { return unit->attDialInputs; }
  void Prepare() { unit->PrepareAttDial(kDt); }
};

// The threshold is tested against the last value shown, so the order of the steps matters. At
// 0.575 the field still holds 0.585 and the Mach is shown; at 0.57 it holds 0.575, already below
// the threshold, so the status drops to 1.
TEST(DeuDialMach, AShownMachStaysUntilItFallsBelowTheKeepThreshold) {
  struct Step {
    double mach, value;
    int16_t status;
  };
  const Step steps[] = {
      {0.30, 0.0, 1},     {0.59, 0.0, 1},  // climbing: not yet
      {0.60, 0.60, 3},                     // shown from Mach 0.6
      {0.585, 0.585, 3},                   // and kept down to the keep threshold
      {0.575, 0.575, 3},                   // the last value shown was above it
      {0.57, 0.575, 1},                    // no longer: the last shown stays
      {-999.0, 0.575, 0}, {-888.0, 0.575, 1}, {0.65, 0.65, 3},
  };
  CDWDOUBLE field;
  field.value = 0.0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "Mach " << s.mach);
    DEUdialMach(s.mach, &field);
    EXPECT_DOUBLE_EQ(+field.value, s.value);
    EXPECT_EQ(+field.ssm, s.status);
  }
}

// Both -999 and -888 make a source count as absent, and either magnetic track goes before a true
// one: in the second case the inertial 20 wins although the FMC's true track 30 is valid.
TEST(DeuDialTrack, TheFirstValidOfFmcAndInertialMagneticThenTrue) {
  struct Case {
    float fmcMag, iruMag, fmcTrue, iruTrue, track;
  };
  const Case cases[] = {{10, 20, 30, 40, 10},
                        {-999, 20, 30, 40, 20},
                        {-888, -999, 30, 40, 30},
                        {-888, -888, -999, 40, 40},
                        {-888, -888, -999, -999, -999}};
  for (const Case& c : cases) {
    DeuFmc fmc{};
    DeuInertial iru{};
    fmc.magneticTrack = c.fmcMag;
    fmc.trueTrack = c.fmcTrue;
    iru.magneticTrack = c.iruMag;
    iru.trueTrack = c.iruTrue;
    EXPECT_EQ(DEUdialTrack(fmc, iru), c.track) << c.fmcMag << " " << c.iruMag << " " << c.fmcTrue;
  }
}

// A tuned ILS wins over a VOR: the third case has both frequencies and yields the localizer's
// -0.25, with the VOR flag and the to/from value at 0. With neither tuned, the deviation holds the
// no-data marker -88888.
TEST_F(DeuAttDialTest, TheDeviationFollowsTheTunedReceiver) {
  struct Case {
    const char* name;
    float ils, vor;
    double deviation;
    int16_t status;
    uint8_t vorShown, approachShown;
    int32_t toFrom;
  };
  const Case cases[] = {
      {"nothing tuned", -1.0f, 0.0f, -88888.0, 1, 0, 0, 0},
      {"VOR", -1.0f, 113.9f, 0.8, 3, 1, 0, 2},
      {"ILS", 109.3f, 113.9f, -0.25, 3, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unit->in.vhfTune[0].frequency = c.ils;
    unit->in.vhfTune[0].localizer = -0.25f;
    unit->in.vhfNav[0].frequency = c.vor;
    unit->in.vhfNav[0].deviation = 0.8f;
    unit->in.vhfNav[0].toFrom = 2;
    Prepare();
    // Compared as floats, because 0.8f widened to double is not 0.8.
    EXPECT_FLOAT_EQ(static_cast<float>(+R().navDeviation.value), static_cast<float>(c.deviation));
    EXPECT_EQ(+R().navDeviation.ssm, c.status);
    EXPECT_EQ(+R().vorDeviationShown, c.vorShown);
    EXPECT_EQ(+R().approachDeviationShown, c.approachShown);
    EXPECT_EQ(+R().vorToFrom, c.toFrom);
  }
  unit->in.vhfTune[0].localizer = -99999.0f;
  unit->in.vhfTune[0].frequency = 110.1f;
  Prepare();
  EXPECT_EQ(+R().navDeviation.ssm, 0);
  // The selected course is the mode control panel's, whichever receiver.
  unit->in.mcpTarget[unit->src.own].course = 182.0f;
  Prepare();
  EXPECT_EQ(+R().selectedCourse.value, 182.0);
  EXPECT_EQ(+R().selectedCourse.ssm, 3);
  unit->in.mcpTarget[unit->src.own].course = -888.0f;
  Prepare();
  EXPECT_EQ(+R().selectedCourse.ssm, 1);
}

// With both selectors at 2 the first DME word carries 12.5, and the second, fed the marker -1,
// reports a failure; at 0 or 1 both words report no data. With both at 1, selector flag 0 is set
// either way, but selector flag 2 needs option flag 17.
TEST_F(DeuAttDialTest, PointerSelectorsChooseTheDmeWordsAndFlags) {
  unit->in.vhfBearing[0].value = 12.5f;
  unit->in.vhfBearing[1].value = -1.0f;
  unit->in.vhfNav[1].bearing = -888.0f;
  unit->in.adf[0].bearing = 45;
  struct Case {
    int16_t left, right;
    uint8_t flag17;
    uint8_t flags[4];
    double dme1;
    int16_t dme1Status, dme2Status;
  };
  const Case cases[] = {
      {0, 0, 0, {0, 0, 0, 0}, -2.0, 1, 1},
      {2, 2, 0, {0, 1, 0, 1}, 12.5, 3, 0},
      {1, 1, 0, {1, 0, 0, 0}, -2.0, 1, 1},
      {1, 1, 1, {1, 0, 1, 0}, -2.0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "selectors " << c.left << "/" << c.right << " flag 17 " << +c.flag17);
    unit->in.ecp[unit->src.ecp].modeA = c.left;
    unit->in.ecp[unit->src.ecp].modeB = c.right;
    unit->options.flag[17] = c.flag17;
    Prepare();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(R().mcpSelectorFlags[i], c.flags[i]) << i;
    EXPECT_EQ(+R().dmeDistance1.value, c.dme1);
    EXPECT_EQ(+R().dmeDistance1.ssm, c.dme1Status);
    EXPECT_EQ(+R().dmeDistance2.ssm, c.dme2Status);
  }
  EXPECT_EQ(+R().navBearing2.ssm, 1);
  EXPECT_EQ(+R().adfBearing1.value, 45.0);
  EXPECT_EQ(+R().adfBearing1.ssm, 3);
}

// Lamps are searched from the first, so lamps 0 and 1 lit together give text 0 and pen 1. The last
// lamp is shown without flashing. Each case gets a new record, so nothing carries over.
TEST_F(DeuAttDialTest, TheFirstLitMarkerLampChoosesTheAnnunciation) {
  struct Case {
    DeuMarker lamps;
    const char* text;
    uint8_t pen, shown, flashing;
  };
  const Case cases[] = {
      {{{0, 0, 0, 0}}, "", 0, 0, 0},
      {{{1, 1, 0, 0}}, kDeuDialMarkerTexts[0], 1, 1, 1},
      {{{0, 1, 1, 0}}, kDeuDialMarkerTexts[1], 12, 1, 1},
      {{{0, 0, 1, 0}}, kDeuDialMarkerTexts[2], 15, 1, 1},
      {{{0, 0, 0, 1}}, kDeuDialMarkerTexts[3], 15, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AttDialInputs r{};
    DEUdialMarker(c.lamps, &r);
    EXPECT_STREQ(r.markerText, c.text);
    EXPECT_EQ(r.markerPen, c.pen);
    EXPECT_EQ(r.markerShown, c.shown);
    EXPECT_EQ(r.markerFlashing, c.flashing);
  }
}

TEST_F(DeuAttDialTest, OptionBytesSidesAndTheDialsOwnWords) {
  // Each flag holds its own index, so every copied byte tells which flag it came from. The
  // expected run goes from 3 to 35 without 20 and 23.
  for (int f = 0; f < kDeuOptionFlags; ++f) unit->options.flag[f] = static_cast<uint8_t>(f);
  unit->in.stall[0].minManoeuvre = -888.0f;
  unit->in.airData[0].angleOfAttack = 4.5f;
  Prepare();
  const uint8_t expected[kDeuDialOptionBytes] = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                 14, 15, 16, 17, 18, 19, 21, 22, 24, 25, 26,
                                                 27, 28, 29, 30, 31, 32, 33, 34, 35};
  EXPECT_EQ(std::memcmp(R().optionBytes, expected, sizeof expected), 0);
  EXPECT_EQ(R().optionSide1, 1);
  EXPECT_EQ(R().optionSide2, 0);
  EXPECT_EQ(+R().minManeuverSpeed.ssm, 1);
  EXPECT_EQ(+R().aoa.value, 4.5);
  EXPECT_EQ(+R().aoa.ssm, 3);
  EXPECT_EQ(+R().baroPreselInches.ssm, 1);
  unit->in.deuOptionSide = 2;
  Prepare();
  EXPECT_EQ(R().optionSide1, 0);
  EXPECT_EQ(R().optionSide2, 1);
}

// The dial raises its disagree flags in the first frame the receivers differ, while the primary
// display's is still 0. It also keeps the glideslope valid with the track at 200 and the course at
// 10, where the primary display reports no data.
TEST_F(DeuAttDialTest, ReceiverComparisonsAreToldAtOnceAndTheGlideslopeIgnoresTheTrack) {
  DeuInputArea& in = unit->in;
  in.vhfTune[0] = {"IABC", 109.3f, 0.5f, 0.1f, 0.0f};
  in.vhfTune[1] = {"IABC", 109.3f, 0.5f, 0.1f, 0.0f};
  in.mcpTarget[0].course = in.mcpTarget[1].course = 10.0f;
  in.fmc[unit->src.fmc].magneticTrack = 200.0f;  // far off the course
  auto frame = [this] {
    unit->PreparePfd(kDt);
    unit->PrepareAttDial(kDt);
  };
  frame();
  frame();
  EXPECT_EQ(+R().navFrequencyDisagree, 0);
  EXPECT_EQ(+R().navCourseDisagree, 0);
  EXPECT_EQ(+R().gsDeviation.value, 0.5);
  EXPECT_EQ(+R().gsDeviation.ssm, 3);
  EXPECT_EQ(+unit->pfdInputs.gsDeviation.ssm, 1);  // the primary display checks the track
  in.vhfTune[1].frequency = 110.1f;
  in.mcpTarget[1].course = 12.0f;
  frame();
  EXPECT_EQ(+R().navFrequencyDisagree, 1);
  EXPECT_EQ(+R().navCourseDisagree, 1);
  EXPECT_EQ(+unit->pfdInputs.navFrequencyDisagree, 0);  // it waits for its timer
  // With no frequency on this receiver there is nothing to compare: the flag falls although the
  // other side still holds 110.1.
  in.vhfTune[0].frequency = -1.0f;
  frame();
  EXPECT_EQ(+R().navFrequencyDisagree, 0);
  EXPECT_EQ(+R().gsDeviation.ssm, 1);
}

// The toggle acts in each pass with byte120 set, not just on its rise: the fourth and fifth steps
// both hold it at 1, and the radio pointer goes off, then on. A change of type clears the
// pointers, and going back to type 1 in the last step does not restore the radio one.
TEST_F(DeuAttDialTest, AResetPressTogglesTheMinimumsPointerOfThePanelsType) {
  DeuEcp& panel = unit->in.ecp[unit->src.ecp];
  panel.radioMinimums = 200.0f;
  panel.baroMinimums = 1200.0f;
  unit->in.radioAlt[0] = unit->in.radioAlt[1] = 3000.0f;
  struct Step {
    int32_t type;
    uint8_t reset;
    uint8_t radio, baro;
  };
  const Step steps[] = {{1, 0, 0, 0}, {1, 1, 1, 0}, {1, 0, 1, 0}, {1, 1, 0, 0}, {1, 1, 1, 0},
                        {2, 0, 0, 0}, {2, 1, 0, 1}, {2, 0, 0, 1}, {1, 0, 0, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "type " << s.type << " reset " << +s.reset);
    panel.minimumsType = s.type;
    panel.byte120 = s.reset;
    unit->PreparePfd(kDt);
    unit->PrepareAttDial(kDt);
    EXPECT_EQ(+R().radioMinimumsShown, s.radio);
    EXPECT_EQ(+R().baroMinimumsShown, s.baro);
  }
}

// Only the dial's preparation runs here, so the timer keeps the value the test wrote. The
// altitudes differ by 500 in the first two checks, and only the timer decides between them.
TEST_F(DeuAttDialTest, AltitudesDisagreeOnlyWhenBothAreValidAndThePrimaryDisplaysTimerHasRun) {
  DeuInputArea& in = unit->in;
  in.airData[0].value10 = in.airData[0].altitude = 10000.0f;
  in.airData[1].value10 = in.airData[1].altitude = 10500.0f;
  unit->pfdState.altitudeTimer = 0.0f;
  unit->PrepareAttDial(kDt);
  EXPECT_EQ(+R().altitudeDisagree, 0);
  unit->pfdState.altitudeTimer = kPfdAltitudeConfirm + 0.1f;
  unit->PrepareAttDial(kDt);
  EXPECT_EQ(+R().altitudeDisagree, 1);
  in.airData[1].value10 = -20000.0f;  // no data on the other side: the primary display would tell it
  unit->PrepareAttDial(kDt);
  EXPECT_EQ(+R().altitudeDisagree, 0);
}

// The codes without text are pitch mode 15 and armed mode 2, tested together; mode 1 with armed
// mode 1 is the counterexample. The primary display's texts must be non-empty first, or an empty
// dial text would prove nothing.
TEST_F(DeuAttDialTest, TwoPitchCodesHaveNoTextOnTheDial) {
  DeuFcc& fcc = unit->in.fcc[unit->src.fcc];
  for (int16_t code : {int16_t{15}, int16_t{1}}) {
    fcc.pitchMode = code;
    fcc.armedPitchMode = code == 15 ? 2 : 1;
    unit->PreparePfd(kDt);
    unit->PrepareAttDial(kDt);
    EXPECT_STRNE(unit->pfdInputs.pitchModeText, "") << code;
    EXPECT_STRNE(unit->pfdInputs.pitchArmedText, "") << code;
    if (code == 15) {
      EXPECT_STREQ(R().pitchModeText, "");
      EXPECT_STREQ(R().pitchArmedText, "");
    } else {
      EXPECT_STREQ(R().pitchModeText, unit->pfdInputs.pitchModeText);
      EXPECT_STREQ(R().pitchArmedText, unit->pfdInputs.pitchArmedText);
    }
  }
}

}  // namespace
