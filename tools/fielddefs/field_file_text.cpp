/*
 * Turns rows of field definitions into the text of a file with one section per row. The table here
 * is constant; BundledFields hands out a view of it, and FieldFileText formats whatever rows it is
 * given, so the caller joins the two. Sections come out in the order of the rows, with no sorting
 * and no check for duplicate numbers.
 */
#include "field_file_text.h"

#include <string_view>

#include "exec/text_format.h"
#include "ios/field_definitions.h"
#include "ios/ios_names.h"

namespace fielddefs {
namespace {

constexpr const char* kPreamble =
    "; Written by the fielddefs tool from the trainer's table of field definitions\n"
    "; (tools/fielddefs/field_file_text.cpp): change the table and write the file again.\n"
    "; Sections FIELD 0-254 name a bound button by its LABEL; FIELD 255-289 have fixed roles.\n";

// Rows are filled by position: number, role, label, enabled, usable, text. The role must not be
// null, because it is appended without a test; label and text may be.
constexpr FieldRow kBundled[] = {
    {0, "the keypad-entry switch's text", kIosPopupEntryHotspot, 1, 1,
     "Keypad entry: clicking a value opens its keypad"},
    {kIosFieldGross, "mass field 1, gross weight", nullptr, 1, 1, nullptr},
    {kIosFieldFuel, "mass field 3, fuel", nullptr, 1, 1, nullptr},
    {kIosFieldZeroFuel, "mass field 2, zero-fuel weight", nullptr, 1, 1, nullptr},
    {kIosFieldGroundD, "ground switch D", nullptr, 0, 0, nullptr},
    {kIosFieldPressurePa, "the Pa field takes entries", nullptr, 1, 1, nullptr},
    {kIosFieldLeverPair, "the lever pair: trainee or automatic levers", nullptr, 1, 1, nullptr},
    {kIosFieldSecondPair, "the second option pair", nullptr, 0, 0, nullptr},
    {kIosFieldAuxPulse, "page 1's auxiliary pulse", nullptr, 1, 1, nullptr},
    {kIosFieldIruPage, "page 1's instant-alignment button", nullptr, 1, 1, nullptr},
    {kIosFieldOptionPageA, "option switch page A, and its single control", nullptr, 1, 1, nullptr},
    {kIosFieldTooltips, "the station's tooltips", nullptr, 1, 1, nullptr},
    {kIosFieldPopupLamp, "the pages' keypad-entry lamp", nullptr, 1, 1, nullptr},
    {kIosFieldGroundE, "ground switch E", nullptr, 0, 0, nullptr},
    {kIosFieldPagesAccept, "the accept button in immediate mode", nullptr, 1, 1, nullptr},
};

// A null value must not get here, as a string_view cannot be built from one; callers test optional
// keys first. Nothing is escaped, so a line break in the value would split the entry.
void Key(std::string& out, const char* key, std::string_view value) {
  out += key;
  out += " = ";
  out += value;
  out += '\n';
}

}  // namespace

// The view points at a table that lives as long as the program, so callers may keep it.
std::span<const FieldRow> BundledFields() { return kBundled; }

std::string FieldFileText(std::span<const FieldRow> rows) {
  std::string out = kPreamble;
  for (const FieldRow& r : rows) {
    out += '\n';
    out += "; ";
    out += r.role;
    out += '\n';
    out += '[' + TextFormat(kIosFieldSectionFormat, r.number) + "]\n";
    if (r.label) Key(out, kIosFieldLabelKey, r.label);
    // Any non-zero number is written as 1. A row with neither label nor text still gets this key
    // and the next.
    Key(out, kIosFieldEnabledKey, r.enabled ? "1" : "0");
    Key(out, kIosFieldSecondKey, r.usable ? "1" : "0");
    if (r.text) Key(out, kIosFieldTextKey, r.text);
  }
  return out;
}

}  // namespace fielddefs
