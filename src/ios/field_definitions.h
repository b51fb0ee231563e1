#pragma once
// The field definitions that shape the instructor pages: which optional
// fields and controls a page offers and whether they may be used, and the
// labels of bound buttons. They are read at start-up from the field file in
// the data folder (docs/formats/field-definitions.md). The file's name, its
// sections and keys are decided here once, for the station's loader and for
// the tool that writes the bundled file.
#include <array>
#include <cstdint>

#include "blocks/ios/cios_output.h"

class ConfigReader;

// A definition is the station's option-list record (cios_output.h).

constexpr const char* kIosFieldFile = "fields.dat";
// Sections "FIELD 0" to "FIELD 289": 0-254 are generic (a label names a
// bound button), 255-289 have fixed roles.
constexpr const char* kIosFieldSectionFormat = "FIELD %d";
constexpr const char* kIosFieldLabelKey = "LABEL";
constexpr const char* kIosFieldEnabledKey = "ENABLED";
constexpr const char* kIosFieldSecondKey = "USABLE";
constexpr const char* kIosFieldTextKey = "TEXT";
constexpr const char* kIosFieldValueKey = "VALUE";
constexpr const char* kIosFieldNumber1Key = "NUMBER1";
constexpr const char* kIosFieldNumber2Key = "NUMBER2";
// The label of a role definition whose section has none.
constexpr const char* kIosFieldDefaultLabel = "-";
// A number or value a role definition does not give.
constexpr int32_t kIosFieldNone = -9999;
// A delay definition (the navigator's, the quick panel's) whose second
// number is this, as when it is not given, takes 5 s.
constexpr double kIosFieldDefaultDelay = kIosFieldNone;

constexpr int32_t kIosGenericFields = 255;
constexpr int32_t kIosFieldDefinitions = 290;

// The roles the station uses.
enum IosFieldRole : int32_t {
  kIosFieldGross = 255,        // mass field 1
  kIosFieldFuel = 256,         // mass field 3
  kIosFieldZeroFuel = 257,     // mass field 2
  kIosFieldGroundA = 258,      // ground switches A-C
  kIosFieldGroundD = 261,      // ground switch D
  kIosFieldPressurePa = 270,   // usable flag: the Pa field takes entries
  kIosFieldLeverPair = 274,    // the lever radio pair
  kIosFieldSecondPair = 275,   // the second radio pair
  kIosFieldAuxPulse = 276,     // page 1's auxiliary pulse
  kIosFieldIruPage = 277,      // page 1's instant-alignment button
  kIosFieldOptionPageA = 279,  // option page A; usable: its single control; NUMBER2: table A's count
  kIosFieldTooltips = 281,     // the station's tooltips
  kIosFieldPopupLamp = 282,    // the pages' keypad-entry lamp
  kIosFieldGroundE = 284,      // ground switch E
  kIosFieldNavigator = 287,    // usable: the navigator hides itself; NUMBER2: after so many s away
  kIosFieldPagesAccept = 285,  // the accept button in immediate mode
};

using IosFieldDefinitionTable = std::array<IosOptionEntry, kIosFieldDefinitions>;

// Fills e from one section: 1 when the section defines it (has its enable
// key), else 0 with the label read and the rest as it was.
int32_t IosReadOptionEntry(ConfigReader& c, const char* section, uint8_t defaultSecond, IosOptionEntry* e);
// Every definition: the generic ones in file order from entry 0 without gaps,
// the role ones with their defaults.
void IosLoadFieldDefinitions(ConfigReader& c, IosFieldDefinitionTable* table);

inline bool IosFieldOn(const IosOptionEntry& e) { return e.enabled != 0; }
inline bool IosFieldUsable(const IosOptionEntry& e) { return e.enabled != 0 && e.secondFlag != 0; }
// A switch's definition sets it on at the start: enabled, with a VALUE whose
// leading integer is not 0 (a VALUE not given is not a start state).
bool IosStartsOn(const IosOptionEntry& e);
