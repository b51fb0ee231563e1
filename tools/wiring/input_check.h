#pragma once
// The FMC input check: every field of the input records of the FMC's
// guidance, prediction and performance objects, and of the display unit's
// FMC block, must be written by the one place that gathers that record
// (its ReadInputs or input stage), or be named in the table of fields that
// have no source in this cockpit (no_source.h). The check reads the sources
// as text: a field counts as written when one of its record's gathering
// files assigns a member of that name, takes its address or copies into it.
#include <string>
#include <string_view>
#include <vector>

namespace fmcinputs {

// One checked record: where it is declared and which files gather it.
struct InputRecord {
  std::string label;                   // how the report and the table name it
  std::string header;                  // the declaring file, relative to the root
  std::string structName;              // the record's name in the header ("Inputs")
  std::string owner;                   // for a nested record: the enclosing class; empty none
  std::vector<std::string> gatherers;  // files that write it, relative to the root
};

// A field without a writer, with the reason.
struct NoSource {
  std::string_view record;
  std::string_view field;
  std::string_view reason;
};

enum class FieldState { kWritten, kNoSource, kUnwired };

struct FieldResult {
  std::string record;
  std::string field;
  FieldState state = FieldState::kUnwired;
  std::string reason;  // the table's, for kNoSource
};

struct CheckReport {
  std::vector<FieldResult> fields;
  // Problems of the check itself: a file not read, a record not found, a
  // table row naming no field or a field that has a writer after all.
  std::vector<std::string> errors;
  bool Passed() const;
};

// The records of this program.
const std::vector<InputRecord>& ProgramRecords();
// The table of fields with no source (no_source.h).
const std::vector<NoSource>& NoSourceTable();

// The field names of a record declared in a header's text.
std::vector<std::string> RecordFields(std::string_view headerText, std::string_view structName,
                                      std::string_view owner);
// Whether a file's text writes a member of that name.
bool WritesField(std::string_view text, std::string_view field);

CheckReport Check(const std::string& root, const std::vector<InputRecord>& records,
                  const std::vector<NoSource>& table);
// One line per field and per error.
std::string Describe(const CheckReport& report);

}  // namespace fmcinputs
