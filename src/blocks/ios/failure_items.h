#pragma once
// The trainer's named failure items, one row per item in the order of the
// instructor's failure list, grouped under their headings. Every module takes
// the name it looks up from here, and the station's item catalogue and item
// list files in the data folder are written from this table (tools/itemfiles,
// docs/formats/failure-items.md).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "blocks/ios/cios_output.h"

enum class FailureItem : uint16_t {
  kFmcFail,
  kFmcNavFail,
  kCduLeftFail,
  kCduRightFail,
  kFccAFail,
  kFccASpeedTrimFail,
  kFccBFail,
  kFccBSpeedTrimFail,
  kSwc1Fail,
  kSwc2Fail,
  kStallWarningFail,
  kAdc1Fail,
  kAdc2Fail,
  kIru1Fail,
  kIru1PowerBFail,
  kIru1PowerCFail,
  kIru2Fail,
  kIru2PowerBFail,
  kIru2PowerCFail,
  kVhfNav1Fail,
  kVhfNav2Fail,
  kDme1Fail,
  kDme2Fail,
  kAdf1Fail,
  kAdf2Fail,
  kMarkerFail,
  kRadioAltimeter1Fail,
  kRadioAltimeter2Fail,
  kDeuUnitFail,
  kDeuDisplayFail,
  kDeuEngineFail1,
  kDeuEngineFail2,
  kDuCoFail,
  kDuCiFail,
  kEfisCpLeftFail,
  kCount
};

struct FailureItemRow {
  FailureItem item;
  const char* name;         // the lookup key
  const char* description;  // the item's line on the failure list
  const char* group;        // the heading the item is listed under
};

inline constexpr FailureItemRow kFailureItems[] = {
    {FailureItem::kFmcFail, "FMC FAIL", "FMC failure: the FMC stops, both CDUs light FAIL",
     "Flight management"},
    {FailureItem::kFmcNavFail, "FMC NAV FAIL", "FMC navigation degraded: actual navigation performance 2.01",
     "Flight management"},
    {FailureItem::kCduLeftFail, "CDU LEFT FAIL", "Left CDU off", "Flight management"},
    {FailureItem::kCduRightFail, "CDU RIGHT FAIL", "Right CDU off", "Flight management"},
    {FailureItem::kFccAFail, "FCC_A_FAIL", "Flight control computer A failure", "Autoflight"},
    {FailureItem::kFccASpeedTrimFail, "FCC_A_SPEED_TRIM_FAIL", "Flight control computer A speed trim failure",
     "Autoflight"},
    {FailureItem::kFccBFail, "FCC_B_FAIL", "Flight control computer B failure", "Autoflight"},
    {FailureItem::kFccBSpeedTrimFail, "FCC_B_SPEED_TRIM_FAIL", "Flight control computer B speed trim failure",
     "Autoflight"},
    {FailureItem::kSwc1Fail, "SWC 1 FAIL", "Stall warning computer 1 failure", "Stall warning"},
    {FailureItem::kSwc2Fail, "SWC 2 FAIL", "Stall warning computer 2 failure", "Stall warning"},
    {FailureItem::kStallWarningFail, "STALL WARNING FAIL", "Stall warning system failure", "Stall warning"},
    {FailureItem::kAdc1Fail, "ADC 1 FAIL", "Air data computer 1 failure", "Air data and inertial reference"},
    {FailureItem::kAdc2Fail, "ADC 2 FAIL", "Air data computer 2 failure", "Air data and inertial reference"},
    {FailureItem::kIru1Fail, "IRU 1 FAIL", "Inertial reference unit 1 failure",
     "Air data and inertial reference"},
    {FailureItem::kIru1PowerBFail, "IRU 1 POWER B FAIL", "Inertial reference unit 1 power source B lost",
     "Air data and inertial reference"},
    {FailureItem::kIru1PowerCFail, "IRU 1 POWER C FAIL", "Inertial reference unit 1 power source C lost",
     "Air data and inertial reference"},
    {FailureItem::kIru2Fail, "IRU 2 FAIL", "Inertial reference unit 2 failure",
     "Air data and inertial reference"},
    {FailureItem::kIru2PowerBFail, "IRU 2 POWER B FAIL", "Inertial reference unit 2 power source B lost",
     "Air data and inertial reference"},
    {FailureItem::kIru2PowerCFail, "IRU 2 POWER C FAIL", "Inertial reference unit 2 power source C lost",
     "Air data and inertial reference"},
    {FailureItem::kVhfNav1Fail, "VHF NAV 1 FAIL", "VHF navigation receiver 1 off", "Radio navigation"},
    {FailureItem::kVhfNav2Fail, "VHF NAV 2 FAIL", "VHF navigation receiver 2 off", "Radio navigation"},
    {FailureItem::kDme1Fail, "DME 1 FAIL", "DME 1 off", "Radio navigation"},
    {FailureItem::kDme2Fail, "DME 2 FAIL", "DME 2 off", "Radio navigation"},
    {FailureItem::kAdf1Fail, "ADF 1 FAIL", "ADF receiver 1 failure", "Radio navigation"},
    {FailureItem::kAdf2Fail, "ADF 2 FAIL", "ADF receiver 2 failure", "Radio navigation"},
    {FailureItem::kMarkerFail, "MARKER FAIL", "Marker beacon receiver off", "Radio navigation"},
    {FailureItem::kRadioAltimeter1Fail, "RADIO ALTIMETER 1 FAIL", "Radio altimeter 1 failure",
     "Radio navigation"},
    {FailureItem::kRadioAltimeter2Fail, "RADIO ALTIMETER 2 FAIL", "Radio altimeter 2 failure",
     "Radio navigation"},
    {FailureItem::kDeuUnitFail, "DEU FAIL",
     "Display electronics unit failure: the second side's sources take over", "Displays"},
    {FailureItem::kDeuDisplayFail, "DEU DISPLAY FAIL", "Display electronics unit display failure",
     "Displays"},
    {FailureItem::kDeuEngineFail1, "DEU ENGINE FAIL 1", "Engine 1 shown as not running on the engine display",
     "Displays"},
    {FailureItem::kDeuEngineFail2, "DEU ENGINE FAIL 2", "Engine 2 shown as not running on the engine display",
     "Displays"},
    {FailureItem::kDuCoFail, "DU CO FAIL", "Display unit CO failure", "Displays"},
    {FailureItem::kDuCiFail, "DU CI FAIL", "Display unit CI failure", "Displays"},
    {FailureItem::kEfisCpLeftFail, "EFIS CP LEFT FAIL", "Left EFIS control panel off", "Displays"},
};

// The name a module looks its item up by.
constexpr const char* FailureItemName(FailureItem item) {
  return kFailureItems[static_cast<size_t>(item)].name;
}

// The longest name and description (heading) the station's records hold:
// their fields less the terminating NUL.
constexpr size_t kFailureItemNameMax = sizeof(NamedItemRecord::name) - 1;
constexpr size_t kFailureItemDescriptionMax = sizeof(NamedItemRecord::description) - 1;

namespace failure_items_detail {

constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// A text the configuration files give back unchanged as a value: printable
// ASCII, no comment or separator character, no blank at either end.
constexpr bool FileSafe(std::string_view text, size_t max) {
  if (text.empty() || text.size() > max || text.front() == ' ' || text.back() == ' ') return false;
  for (char c : text)
    if (c < ' ' || c > '~' || c == ';' || c == '#' || c == '=') return false;
  return true;
}

}  // namespace failure_items_detail

// Why a table of items cannot be the station's item list, or null when it
// can: each row's item is its position, names are file-safe, fit the
// record's name field and are unique without regard to case, descriptions
// and headings fit the description field, a group's rows stand together,
// and items and headings together stay within the records the lookups see.
constexpr const char* FailureTableFault(std::span<const FailureItemRow> rows) {
  using failure_items_detail::FileSafe;
  using failure_items_detail::SameNoCase;
  size_t records = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const FailureItemRow& r = rows[i];
    if (static_cast<size_t>(r.item) != i) return "a row is not at its item's position";
    if (!r.name || !FileSafe(r.name, kFailureItemNameMax))
      return "a name is empty, too long or not file-safe";
    if (!r.description || !FileSafe(r.description, kFailureItemDescriptionMax))
      return "a description is empty, too long or not file-safe";
    if (!r.group || !FileSafe(r.group, kFailureItemDescriptionMax))
      return "a group is empty, too long or not file-safe";
    for (size_t k = 0; k < i; ++k)
      if (SameNoCase(rows[k].name, r.name)) return "two names differ only in letter case or not at all";
    const bool newGroup = i == 0 || std::string_view(rows[i - 1].group) != r.group;
    if (newGroup) {
      for (size_t k = 0; k < i; ++k)
        if (std::string_view(rows[k].group) == r.group) return "a group's rows do not stand together";
      ++records;  // its heading
    }
    ++records;
  }
  if (records > static_cast<size_t>(kIosMaxNamedItems)) return "more records than the named-item table holds";
  return nullptr;
}

static_assert(std::size(kFailureItems) == static_cast<size_t>(FailureItem::kCount));
static_assert(FailureTableFault(kFailureItems) == nullptr);
