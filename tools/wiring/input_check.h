#pragma once
// The wiring check, two halves over the program's sources read as text.
//
// Inputs: every field of every module's input record (records.cpp: the FMC's
// computing objects, each module's pre-frame record, the display unit's FMC
// block) is written by the files that gather that record (its ReadInputs or
// input stage), or is named with its reason in the one no-source table
// (no_source_table.cpp). A field counts as written when a gathering file
// assigns a member of that name (or a member of it: `x.field[k].part = `),
// takes its address or copies into it.
//
// Outputs: every field of every published block (a struct named in a
// `ModuleSlot<...>::Output` under src/blocks) is read by a file of src/
// outside src/blocks and outside its producer's files (blocks.cpp), or is
// named with its reason in the no-reader table (no_reader_table.cpp). A file
// reads a field when it names the block (its type or one of its slots) and
// accesses a member of that name (`.field`, `->field`).
//
// Limits of reading text: a member of the same name in another record of
// the same file counts; a field reached only through a reference to a nested
// record, a structured binding or a whole-record copy does not; only the top
// level of a block is checked (a nested record is read when any of it is);
// macros are not expanded. A table row that names no field, or a field that
// has a writer or reader after all, fails the check, so the tables stay true.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wiring {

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
  bool readers = false;  // the output half: kWritten means read
  bool Passed() const;
};

// One published block's header and its producer's files (path prefixes
// under the root, "src/io/cshwecp" or a folder "src/fms/"), which do not count
// as readers.
struct BlockRecord {
  std::string header;
  std::vector<std::string> producers;
};

// The records of this program.
const std::vector<InputRecord>& ProgramRecords();
// The table of input fields with no source (no_source_table.cpp).
const std::vector<NoSource>& NoSourceTable();
// The published blocks of this program.
const std::vector<BlockRecord>& ProgramBlocks();
// The table of block fields with no reader (no_reader_table.cpp); a row's
// record is the block's type name.
const std::vector<NoSource>& NoReaderTable();

// The field names of a record declared in a header's text.
std::vector<std::string> RecordFields(std::string_view headerText, std::string_view structName,
                                      std::string_view owner);
// The member names a file's text writes: read once, each field is then a
// lookup.
std::set<std::string> WrittenMembers(std::string_view text);

CheckReport Check(const std::string& root, const std::vector<InputRecord>& records,
                  const std::vector<NoSource>& table);
// The output half: the blocks' fields against the readers in `readerDir`
// (relative to the root, "src").
CheckReport CheckReaders(const std::string& root, const std::string& readerDir,
                         const std::vector<BlockRecord>& blocks, const std::vector<NoSource>& table);

// Settles one field against a table: wired, a row's reason, or unwired; a
// row for a wired field is an error.
void AddField(CheckReport* report, const std::string& record, const std::string& field, bool wired,
              const std::vector<NoSource>& table);
// An error for every row that names no field of the report.
void AddStaleRows(CheckReport* report, const std::vector<NoSource>& table);
// A file's whole text; false when it cannot be read.
bool ReadText(const std::string& path, std::string* text);
// The text without its comments and string literals (kept as empty quotes).
std::string StripComments(std::string_view text);

// One line per field and per error.
std::string Describe(const CheckReport& report);

}  // namespace wiring
