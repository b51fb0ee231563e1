// The tunables of the flight-control computers: defaults, ranges and the
// elements configured from them.
#include <gtest/gtest.h>

#include <string>

#include "autoflight/fcc_tunables.h"
#include "build_paths.h"
#include "exec/config_file.h"
#include "fcc_fixture.h"

namespace {

// Follows settings from OptionsDat through initialisation into the tunables of each computer, and
// on to the lags and the published block. Values must be set before Start or Initialise, because
// the computers take them over there. OptionsDat outlives a single test, so TearDown blanks the
// keys again; otherwise one test's settings would reach the next. The last test needs no computer:
// it holds the table of keys against the settings page.
class Tunables : public FccTest {
 protected:
  void TearDown() override {
    FccTest::TearDown();
    size_t n = 0;
    const FccTunableKey* table = FccTunableTable(&n);
    // Going through the table covers a newly added key by itself. The airframe variant belongs to
    // another section and is not part of this table, so it is blanked separately below.
    for (size_t k = 0; k < n; ++k) OptionsDat.SetValue(table[k].section, table[k].key, "");
    OptionsDat.SetValue(kPerformanceSection, kAirframeVariantKey, "");
  }
};

TEST_F(Tunables, AbsentKeysGiveEveryDefault) {
  Start();
  const FccTunables& t = fcc1->in.tunables;
  EXPECT_EQ(t.airframeVariant, kDefaultAirframeVariant) << "the airframe every module takes";
  EXPECT_EQ(t.trackHoldOption, 2);
  EXPECT_EQ(t.fdRotationSpeed, 84);
  EXPECT_DOUBLE_EQ(t.captureAcceleration, 0.015);
  // For these four only the sign is fixed, so a default can be tuned without touching this test.
  EXPECT_GT(t.elevatorLagTau, 0.0);
  EXPECT_GT(t.rollRateLagTau, 0.0);
  EXPECT_GT(t.pitchRateLagTau, 0.0);
  EXPECT_GT(t.headingIntegLimit, 0.0);
}

// A lag whose time constant was never given must not overshoot: a step of
// 1 moves every lag from the tunables toward 1 and never past it.
TEST_F(Tunables, LagsFromTunablesNeverOvershoot) {
  Start();
  for (CLAG* lag : {&fcc1->elevatorLag, &fcc1->rollRateLag}) {
    // The lag keeps its output between calls, so the five calls follow one step input. The output
    // must have moved off 0 at the first call already and may reach 1 but not pass it.
    for (int k = 0; k < 5; ++k) {
      const float y = lag->Step(1.0f);
      EXPECT_GT(y, 0.0f);
      EXPECT_LE(y, 1.0f);
    }
  }
  EXPECT_FLOAT_EQ(fcc1->headingIntegrator.upper, 5.0f);
}

TEST_F(Tunables, ValuesOutsideTheirRangeFallBackToTheDefault) {
  struct Case {
    const char* key;
    const char* value;
  };
  // All seven bad values are set for a single start, so each has to be refused by itself. They
  // include a time constant of 0 and one of -1, both useless for a lag.
  const Case cases[] = {{"ELEVATOR_LAG_TAU", "0"},     {"ROLL_RATE_LAG_TAU", "-1"},
                        {"TRACK_HOLD_MODE", "7"},      {"FD_ROTATION_SPEED", "0"},
                        {"CAPTURE_ACCELERATION", "5"}, {"VNAV_BUTTON", "2"},
                        {"INITIAL_ALTITUDE", "900000"}};
  for (const Case& c : cases) OptionsDat.SetValue(kFccSection, c.key, c.value);
  // 650 lies between the variants 600 and 700. It is neither rounded to one of them nor replaced
  // by the default for an absent key, but gives kFccFallbackVariant.
  OptionsDat.SetValue(kPerformanceSection, kAirframeVariantKey, "650");
  Start();
  const FccTunables& t = fcc1->in.tunables;
  // A freshly made FccTunables holds the defaults, so the comparisons follow when a default
  // changes.
  const FccTunables defaults;
  EXPECT_DOUBLE_EQ(t.elevatorLagTau, defaults.elevatorLagTau);
  EXPECT_DOUBLE_EQ(t.rollRateLagTau, defaults.rollRateLagTau);
  EXPECT_EQ(t.trackHoldOption, defaults.trackHoldOption);
  EXPECT_EQ(t.fdRotationSpeed, defaults.fdRotationSpeed);
  EXPECT_DOUBLE_EQ(t.captureAcceleration, defaults.captureAcceleration);
  EXPECT_EQ(t.vnavButtonOption, 0);
  EXPECT_EQ(t.initialAltitude, 0);
  EXPECT_EQ(t.airframeVariant, kFccFallbackVariant) << "not a variant of the flap-speed table";
}

TEST_F(Tunables, GivenValuesAreTakenAndTheInitialAltitudeIsPublished) {
  OptionsDat.SetValue(kFccSection, "INITIAL_ALTITUDE", "12000");
  OptionsDat.SetValue(kFccSection, "VNAV_BUTTON", "1");
  OptionsDat.SetValue(kFccSection, "ELEVATOR_LAG_TAU", "2.5");
  OptionsDat.SetValue(kPerformanceSection, kAirframeVariantKey, "700");
  // No frame is run: the initial altitude must be in the block as soon as initialisation ends. The
  // checks look at both computers, since each holds its own copy of the tunables.
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(+A().targetAltitudeInt, 12000);
  EXPECT_EQ(fcc2->in.tunables.vnavButtonOption, 1);
  EXPECT_DOUBLE_EQ(fcc1->in.tunables.elevatorLagTau, 2.5);
  EXPECT_EQ(fcc1->in.tunables.airframeVariant, 700);
}

TEST_F(Tunables, EveryKeyOfTheTableIsInTheSettingsPage) {
  // The documentation is the user's list of keys.
  const std::string docs = [] {
    std::FILE* f = std::fopen(TARVEN_DOCS "/settings.md", "rb");
    std::string text;
    // A page that cannot be opened gives an empty text, and the check after the lambda then stops
    // the test with one failure instead of one for every key.
    if (!f) return text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    return text;
  }();
  ASSERT_FALSE(docs.empty());
  size_t n = 0;
  const FccTunableKey* table = FccTunableTable(&n);
  for (size_t k = 0; k < n; ++k) EXPECT_NE(docs.find(table[k].key), std::string::npos) << table[k].key;
}

}  // namespace
