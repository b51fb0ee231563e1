#pragma once
// The station's two option-value pages: numbers the instructor types, whose
// list, labels and limits come from "options.dat". The first page's list
// holds up to 10 entries and works in the station's mass unit (published in
// pounds as optionValues); the second holds up to 5, without conversion
// (optionValues2). Both pages are shown in one panel; currentPage (40 or 41)
// tells which. A pulse tells the other modules that values were set.
#include <cstdint>
#include <string>

#include "blocks/ios/cios_output.h"
#include "ios/ios_control.h"

class IosStation;
class ConfigReader;

// Sections of "options.dat": [OPTION_VALUES] COUNT, then [OPTION_VALUE 1]
// ... with ENABLED, CHANGEABLE, TEXT, VALUE, MINIMUM and MAXIMUM; the second
// list the same under OPTION_VALUES_2 and OPTION_VALUE_2.
constexpr const char* kIosValueListSection[2] = {"OPTION_VALUES", "OPTION_VALUES_2"};
constexpr const char* kIosValueEntryPrefix[2] = {"OPTION_VALUE ", "OPTION_VALUE_2 "};
constexpr const char* kIosValueValueKey = "VALUE";
constexpr const char* kIosValueMinimumKey = "MINIMUM";
constexpr const char* kIosValueMaximumKey = "MAXIMUM";
constexpr int32_t kIosValueEntries[2] = {10, 5};
constexpr int32_t kIosValueRows = 10;
// currentPage while a page is open, and the commands that open them.
constexpr int32_t kIosValuePage[2] = {40, 41};

class IosOptionValuePages {
 public:
  // The modes of Page.
  enum Mode : int32_t {
    kFill = 0,
    kOpen = 1,
    kAccept = 2,
    kCancel = 3,
    kPoll = 4,
    kCheck = 5,
    kValidate = 6
  };

  explicit IosOptionValuePages(IosStation& station) : s(station) {}

  // Both lists, then each page's first fill.
  void Load(ConfigReader& options);
  // Page 1's two buttons (each only when its list has entries) and the reset.
  void Bind();
  // page 0 or 1; 1, or 0 where the value is refused (accept, validate).
  int32_t Page(int page, int32_t mode);
  // The pulses, held for the station's request frames.
  void Publish(CIOSOutput& out);

  IosOptionEntry entries[2][kIosValueRows] = {};
  int32_t count[2] = {0, 0};
  IosControl resetControl;

 private:
  bool Shown() const;
  double Value(int page, int i) const;
  void SetValue(int page, int i, double v);
  std::string Field(int i) const;
  std::string Format(double v) const;
  int32_t EntryOf(const std::string& field, int page) const;
  void Publish(int page, int i, double typed);
  void Close(int page);

  IosStation& s;
  bool firstFill[2] = {true, true};
  std::string lastText[2];
  bool changed[2] = {false, false};
  int32_t pulseFrames[2] = {0, 0};
};
