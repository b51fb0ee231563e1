// The FMC input check: on the program's own sources every input field of the
// computing objects and of the display unit's FMC block has its writer or a
// reason; on a small fixture a forgotten field fails it.
#include <gtest/gtest.h>

#include <algorithm>

#include "input_check.h"

namespace {

using fmcinputs::FieldState;

const fmcinputs::FieldResult* Find(const fmcinputs::CheckReport& r, const std::string& record,
                                   const std::string& field) {
  const auto it = std::find_if(r.fields.begin(), r.fields.end(),
                               [&](const auto& f) { return f.record == record && f.field == field; });
  return it == r.fields.end() ? nullptr : &*it;
}

TEST(FmcInputCheck, EveryInputOfTheProgramHasAWriterOrAReason) {
  const fmcinputs::CheckReport r =
      fmcinputs::Check(TARVEN_SOURCE_ROOT, fmcinputs::ProgramRecords(), fmcinputs::NoSourceTable());
  EXPECT_TRUE(r.Passed()) << fmcinputs::Describe(r);
  struct Row {
    const char* record;
    const char* field;
    FieldState state;
  };
  // The pilot's descent choices, the limit speeds and the options reach the
  // objects; the table names what no part of this cockpit supplies.
  const Row rows[] = {
      {"vertical guidance", "descentNow", FieldState::kWritten},
      {"vertical guidance", "descentPageState", FieldState::kWritten},
      {"vertical guidance", "descentPairs", FieldState::kWritten},
      {"vertical guidance", "arrivalFixPassed", FieldState::kWritten},
      {"vertical guidance", "cruisePageState", FieldState::kWritten},
      {"vertical guidance", "flapLimitSpeed", FieldState::kWritten},
      {"vertical guidance", "maxOperatingMach", FieldState::kWritten},
      {"vertical guidance", "approachSpeedEntry", FieldState::kWritten},
      {"vertical guidance", "captureAnnunciation", FieldState::kWritten},
      {"vertical guidance", "crossTrackTolerance", FieldState::kWritten},
      {"vertical guidance", "interventionPush", FieldState::kWritten},
      {"predictions", "descentForecast", FieldState::kWritten},
      {"predictions", "speedLimits", FieldState::kWritten},
      {"predictions", "cruiseLevelReached", FieldState::kWritten},
      {"predictions", "pathDescentOption", FieldState::kWritten},
      {"predictions", "reserves", FieldState::kWritten},
      {"predictions", "engineFuelFlow", FieldState::kWritten},
      {"predictions", "timeReset", FieldState::kNoSource},
      {"sequencing", "holdingSpeed", FieldState::kWritten},
      {"sequencing", "halfRunwayOption", FieldState::kNoSource},
      {"sequencing", "bankLimit", FieldState::kWritten},
      {"sequencing", "takeoffRoll", FieldState::kWritten},
      {"performance", "maxOperatingSpeed", FieldState::kWritten},
      {"display unit", "reference1", FieldState::kNoSource},
      {"display unit", "verticalDeviation", FieldState::kWritten},
      {"display unit", "flaps", FieldState::kWritten},
  };
  for (const Row& row : rows) {
    const fmcinputs::FieldResult* f = Find(r, row.record, row.field);
    ASSERT_NE(f, nullptr) << row.record << "." << row.field;
    EXPECT_EQ(f->state, row.state) << row.record << "." << row.field;
    if (row.state == FieldState::kNoSource) EXPECT_FALSE(f->reason.empty());
  }
  // Every record of the list was read.
  for (const fmcinputs::InputRecord& rec : fmcinputs::ProgramRecords())
    EXPECT_TRUE(std::any_of(r.fields.begin(), r.fields.end(), [&](const auto& f) {
      return f.record == rec.label;
    })) << rec.label;
}

TEST(FmcInputCheck, AForgottenFieldFailsUntilTheTableGivesItsReason) {
  const std::vector<fmcinputs::InputRecord> records = {
      {"guide", "record.h", "Inputs", "Guide", {"gather.cpp"}}};
  const std::string root = std::string(TARVEN_FIXTURES) + "/fmcinputs";

  const fmcinputs::CheckReport bare = fmcinputs::Check(root, records, {});
  EXPECT_FALSE(bare.Passed());
  ASSERT_EQ(bare.fields.size(), 4u) << fmcinputs::Describe(bare);  // the member function is no field
  for (const char* written : {"speed", "mode", "limits"})
    EXPECT_EQ(Find(bare, "guide", written)->state, FieldState::kWritten);
  EXPECT_EQ(Find(bare, "guide", "option")->state, FieldState::kUnwired);
  EXPECT_NE(fmcinputs::Describe(bare).find("guide.option: NO WRITER"), std::string::npos);

  const fmcinputs::CheckReport listed =
      fmcinputs::Check(root, records, {{"guide", "option", "no panel has the switch"}});
  EXPECT_TRUE(listed.Passed()) << fmcinputs::Describe(listed);

  // A row for a written field, or for no field, is an error of its own.
  const fmcinputs::CheckReport stale = fmcinputs::Check(
      root, records, {{"guide", "option", "none"}, {"guide", "speed", "none"}, {"guide", "gone", "none"}});
  EXPECT_FALSE(stale.Passed());
  EXPECT_EQ(stale.errors.size(), 2u) << fmcinputs::Describe(stale);
}

}  // namespace
