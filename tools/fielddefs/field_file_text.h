#pragma once
// The text of the instructor station's field file, from the trainer's table
// of field definitions.
#include <span>
#include <string>

namespace fielddefs {

// One definition: its section number, what it is for, and its keys (a null
// text or label is not written).
struct FieldRow {
  int number;
  const char* role;
  const char* label;
  int enabled;
  int usable;
  const char* text;
};

// The bundled definitions.
std::span<const FieldRow> BundledFields();
std::string FieldFileText(std::span<const FieldRow> rows);

}  // namespace fielddefs
