#pragma once
// The station's two option tables (up to 15 entries each, from
// "options.dat") and their switch pages: on page A each listed entry is a
// switch that stays as set; on page B each is a command that is on for one
// frame per press. The tables, their counts and the switches are published
// every frame (optionTableA/B, optionCountA/B, optionSwitchesA/B).
#include <cstdint>
#include <string>

#include "blocks/ios/cios_output.h"
#include "ios/ios_control.h"
#include "ios/ios_names.h"

class IosStation;
class ConfigReader;

// Sections of "options.dat": [OPTIONS_A] COUNT, then [OPTION_A 1] ... with
// ENABLED, CHANGEABLE and TEXT; the same with B.
constexpr const char* kIosOptionTableSection[2] = {"OPTIONS_A", "OPTIONS_B"};
constexpr const char* kIosOptionEntryPrefix[2] = {"OPTION_A ", "OPTION_B "};
constexpr const char* kIosOptionCountKey = "COUNT";
constexpr const char* kIosOptionEnabledKey = "ENABLED";
constexpr const char* kIosOptionChangeableKey = "CHANGEABLE";
constexpr const char* kIosOptionTextKey = "TEXT";
// currentPage while a page is open, and the commands that open them.
constexpr int32_t kIosOptionPageA = 42;
constexpr int32_t kIosOptionPageB = 43;
// The option lists written on the tables' function keys, in the data folder.
constexpr const char* kIosOptionListFile[2] = {"option_list_a.txt", "option_list_b.txt"};

class IosOptionPages {
 public:
  explicit IosOptionPages(IosStation& station) : s(station) {}

  void Load(ConfigReader& options);
  void Bind();
  // Modes: 0 fill, 1 open, 2 per frame, 3 close; 1.
  int32_t PageA(int32_t mode);
  int32_t PageB(int32_t mode);
  // Table A's count from its field definition's second number, when given.
  void OverrideCountA(const IosOptionEntry& gate);
  void Publish(CIOSOutput& out) const;
  // Writes the entries of table A (0) or B (1) the instructor may change to
  // its list file in `folder`; the file's path, or empty when the table
  // has no entries or the file could not be written.
  std::string WriteList(int table) const;

  IosOptionEntry tableA[kIosOptionEntries] = {}, tableB[kIosOptionEntries] = {};
  int32_t countA = 0, countB = 0;
  std::string folder;  // PATH_DATA: where the option lists are written
  // The entry shown in each row of the open page, -1 for an empty row.
  int32_t rowEntry[kIosOptionEntries] = {};
  // The rows' switches: a press toggles the row's, which the page takes
  // over as its entry's.
  IosControl rowSwitch[kIosOptionEntries];
  // The look each row's button was last given, -1 when none.
  int32_t rowLook[kIosOptionEntries] = {};

 private:
  int32_t Fill(const IosOptionEntry* table, int32_t count, const char* const titles[2], const char* format);
  void TakeRows();
  void ShowRow(int r, int32_t look);
  void Closed();
  int32_t PageBStep(int32_t mode);
  IosStation& s;
};
