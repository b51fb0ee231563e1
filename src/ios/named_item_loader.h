#pragma once
// The station's named failure items read from its two item files (the item
// catalogue and the item list, ios/item_files.h): the records of the
// failure list, headings among them, in list order. The table holds at most
// kIosMaxNamedItems records whatever the files say; what does not fit is
// dropped and counted.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "blocks/ios/cios_output.h"

class ConfigReader;

struct NamedItemCatalogueEntry {
  int32_t value = 0;
  std::string name;         // at most 99 characters
  std::string description;  // at most 254 characters
};

struct NamedItemLoad {
  std::vector<NamedItemCatalogueEntry> catalogue;
  std::vector<NamedItemRecord> records;  // at most kIosMaxNamedItems
  // 1: the list has no headings and every group shows open; 0: it has.
  int32_t listMode = 1;
  // The records' numbers under their exact names.
  std::map<std::string, int32_t> nameMap;
  // Records the list asked for beyond the table's room.
  int64_t dropped = 0;
};

// The threshold text a condition starts with.
constexpr const char* kFailureDefaultThreshold = "0";

// Reads both files' contents into load.
void LoadNamedItems(ConfigReader& catalogue, ConfigReader& list, NamedItemLoad* load);

// Puts a record's arming conditions back to their defaults: all off, each
// direction "at or above", speed in airspeed, altitude as the air data
// computer gives it, time in seconds, the default threshold, nothing elapsed.
void ResetFailureConditions(NamedItemRecord& record);
