// The wiring check: on the program's own sources every module input has its
// writer and every published block field its reader, or a reason; on small
// fixtures a forgotten input, an unread block field and a stale table row
// fail it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "build_paths.h"
#include "input_check.h"

namespace {

using wiring::FieldState;

// One expected field of a report: the record (or block) and its state.
struct Row {
  const char* record;
  const char* field;
  FieldState state;
};

const wiring::FieldResult* Find(const wiring::CheckReport& r, const std::string& record,
                                const std::string& field) {
  const auto it = std::find_if(r.fields.begin(), r.fields.end(),
                               [&](const auto& f) { return f.record == record && f.field == field; });
  return it == r.fields.end() ? nullptr : &*it;
}

TEST(WiringCheck, EveryInputOfTheProgramHasAWriterOrAReason) {
  const wiring::CheckReport r =
      wiring::Check(TARVEN_SOURCE_ROOT, wiring::ProgramRecords(), wiring::NoSourceTable());
  EXPECT_TRUE(r.Passed()) << wiring::Describe(r);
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
      // The modules' pre-frame records.
      {"FMC", "gpsLat1", FieldState::kWritten},  // handed to a helper that writes it
      {"FMC", "vorIdent2", FieldState::kWritten},
      {"flight control", "edges", FieldState::kWritten},  // stepped in the input stage
      {"display unit area", "engine", FieldState::kWritten},
      {"display unit area", "sourceSwitch", FieldState::kNoSource},
      {"instructor station", "lessonOverride", FieldState::kWritten},
      {"stall warning", "testSwitch", FieldState::kNoSource},
      {"gear lever hardware", "goAround", FieldState::kWritten},
      {"gear lever hardware", "lampPowerA", FieldState::kNoSource},  // read in a choice, not written
      {"engines", "leverPosition", FieldState::kWritten},
  };
  for (const Row& row : rows) {
    const wiring::FieldResult* f = Find(r, row.record, row.field);
    ASSERT_NE(f, nullptr) << row.record << "." << row.field;
    EXPECT_EQ(f->state, row.state) << row.record << "." << row.field;
    if (row.state == FieldState::kNoSource) {
      EXPECT_FALSE(f->reason.empty());
    }
  }
  // Every record of the list was read.
  for (const wiring::InputRecord& rec : wiring::ProgramRecords())
    EXPECT_TRUE(std::any_of(r.fields.begin(), r.fields.end(), [&](const auto& f) {
      return f.record == rec.label;
    })) << rec.label;
}

TEST(WiringCheck, AForgottenFieldFailsUntilTheTableGivesItsReason) {
  const std::vector<wiring::InputRecord> records = {{"guide", "record.h", "Inputs", "Guide", {"gather.cpp"}}};
  const std::string root = std::string(TARVEN_FIXTURES) + "/wiring";

  const wiring::CheckReport bare = wiring::Check(root, records, {});
  EXPECT_FALSE(bare.Passed());
  ASSERT_EQ(bare.fields.size(), 4u) << wiring::Describe(bare);  // the member function is no field
  for (const char* written : {"speed", "mode", "limits"})
    EXPECT_EQ(Find(bare, "guide", written)->state, FieldState::kWritten);
  EXPECT_EQ(Find(bare, "guide", "option")->state, FieldState::kUnwired);
  EXPECT_NE(wiring::Describe(bare).find("guide.option: NO WRITER"), std::string::npos);

  const wiring::CheckReport listed =
      wiring::Check(root, records, {{"guide", "option", "no panel has the switch"}});
  EXPECT_TRUE(listed.Passed()) << wiring::Describe(listed);

  // A row for a written field, or for no field, is an error of its own.
  const wiring::CheckReport stale = wiring::Check(
      root, records, {{"guide", "option", "none"}, {"guide", "speed", "none"}, {"guide", "gone", "none"}});
  EXPECT_FALSE(stale.Passed());
  EXPECT_EQ(stale.errors.size(), 2u) << wiring::Describe(stale);
}

// The forms of a write, read from a file's text in one pass.
TEST(WiringCheck, AFileWritesTheMembersItAssignsHandsOutOrSteps) {
  struct Case {
    const char* text;
    bool written;  // of `field`
  };
  const Case cases[] = {
      {"in.field = 1;", true},
      {"in->field[k] += 2;", true},
      {"in.field[k].part = 3;", true},
      {"in.field++;", true},
      {"Fill(&in.field);", true},
      {"Copy(in.field, src);", true},
      {"Read(src, in.field);", true},
      {"for (auto& v : in.field) v = 0;", true},
      {"int& v = in.field[k];", true},
      {"int& v = k ? in.other : in.field;", true},
      {"in.field[k].Step(dt);", true},
      {"y = in.field;", false},
      {"if (in.field == 1) y = 2;", false},
      {"Use(in.field);", false},
      {"in.fieldOther = 1;", false},
      {"// in.field = 1;\n", false},
      {"Say(\"in.field = 1;\");", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wiring::WrittenMembers(c.text).count("field") > 0, c.written) << c.text;
  // One pass settles every member of the file.
  const std::set<std::string> both = wiring::WrittenMembers("a.speed = 1; b.mode = 2; c = a.limit;");
  EXPECT_EQ(both, (std::set<std::string>{"speed", "mode"}));
}

TEST(WiringCheck, EveryPublishedFieldHasAReaderOrAReason) {
  const wiring::CheckReport r =
      wiring::CheckReaders(TARVEN_SOURCE_ROOT, "src", wiring::ProgramBlocks(), wiring::NoReaderTable());
  EXPECT_TRUE(r.Passed()) << wiring::Describe(r);
  const Row rows[] = {
      {"CSENVOutput", "latitude", FieldState::kWritten},        // the navigation database's position
      {"CSAPFCCOutput", "pitchMode", FieldState::kWritten},     // the gear model's go-around
      {"FmcOutputBlock", "takeoffFlap", FieldState::kWritten},  // the gear lever
      {"CSHWFLPOutput", "handle", FieldState::kWritten},
      {"FmcOutputBlock", "timeHhmm", FieldState::kNoSource},  // only the tests read it
      {"CSAPFCCOutput", "apDisconnectLight", FieldState::kNoSource},
  };
  for (const Row& row : rows) {
    const wiring::FieldResult* f = Find(r, row.record, row.field);
    ASSERT_NE(f, nullptr) << row.record << "." << row.field;
    EXPECT_EQ(f->state, row.state) << row.record << "." << row.field;
  }
  // Every block of the list was read, with all the slots its header publishes.
  for (const char* block : {"CIOSOutput", "CSNVIRUOutput", "CSEIDEUOutput", "CSHWMCPOutput", "CNDBOutput"})
    EXPECT_TRUE(std::any_of(r.fields.begin(), r.fields.end(), [&](const auto& f) {
      return f.record == block;
    })) << block;
}

TEST(WiringCheck, AnUnreadBlockFieldFailsUntilTheTableGivesItsReason) {
  const std::string root = std::string(TARVEN_FIXTURES) + "/wiring";
  const std::vector<wiring::BlockRecord> blocks = {{"src/blocks/dial/dial_output.h", {"src/dial/"}}};

  // The producer's own reads and a same-named member of another record do
  // not count; the gauge's read does.
  const wiring::CheckReport bare = wiring::CheckReaders(root, "src", blocks, {});
  EXPECT_FALSE(bare.Passed());
  ASSERT_EQ(bare.fields.size(), 3u) << wiring::Describe(bare);
  EXPECT_EQ(Find(bare, "DialOutput", "angle")->state, FieldState::kWritten);
  EXPECT_EQ(Find(bare, "DialOutput", "lit")->state, FieldState::kUnwired);
  EXPECT_EQ(Find(bare, "DialOutput", "spare")->state, FieldState::kUnwired);
  EXPECT_NE(wiring::Describe(bare).find("DialOutput.lit: NO READER"), std::string::npos);

  // Without the producer's folder its own reads count.
  const wiring::CheckReport selfRead = wiring::CheckReaders(root, "src", {{blocks[0].header, {}}}, {});
  EXPECT_EQ(Find(selfRead, "DialOutput", "lit")->state, FieldState::kWritten);

  const wiring::CheckReport listed = wiring::CheckReaders(
      root, "src", blocks,
      {{"DialOutput", "lit", "no lamp on the panel"}, {"DialOutput", "spare", "padding"}});
  EXPECT_TRUE(listed.Passed()) << wiring::Describe(listed);

  // A row for a read field, or for no field, is an error of its own.
  const wiring::CheckReport stale = wiring::CheckReaders(root, "src", blocks,
                                                         {{"DialOutput", "lit", "none"},
                                                          {"DialOutput", "spare", "none"},
                                                          {"DialOutput", "angle", "none"},
                                                          {"DialOutput", "needle", "none"}});
  EXPECT_FALSE(stale.Passed());
  EXPECT_EQ(stale.errors.size(), 2u) << wiring::Describe(stale);

  // A header that publishes nothing, or cannot be read, fails the check.
  for (const char* header : {"src/dial/dial.cpp", "src/blocks/dial/gone.h"})
    EXPECT_FALSE(wiring::CheckReaders(root, "src", {{header, {}}}, {}).Passed()) << header;
}

}  // namespace
