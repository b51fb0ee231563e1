#pragma once
// The instructor station's settings, read once at start-up from options.dat
// (docs/settings.md, section [INSTRUCTOR]), and its runway presets: the
// runway positions of one airport, read from the navigation database's
// runway file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ios/ios_values.h"

class ConfigReader;

constexpr const char* kIosSection = "INSTRUCTOR";
// The longest external program path taken.
constexpr int kIosProgramPathLength = 259;
// The snapshot slots, and a slot's file in the snapshot folder.
constexpr int32_t kIosSnapshotSlots = 5;
constexpr const char* kIosSlotFileFormat = "slot%d.snp";
// The runway presets an airport may have.
constexpr int32_t kIosRunwayPresets = 20;
// The runway file of the navigation database, in its folder.
constexpr const char* kIosRunwayPresetFile = "runway.ndb";
// The largest runway file read, bytes: room for every runway of a world database.
constexpr size_t kIosRunwayFileMaxBytes = 64u << 20;
// A latitude or longitude the preset line does not give.
constexpr float kIosNoPresetPosition = -200.0f;

// The folders the station takes from the program.
struct IosFolders {
  std::string snapshots;    // PATH_SNAP: the start snapshot
  std::string navDatabase;  // PATH_NDB: the runway presets
  std::string data;         // PATH_DATA: the failure item files
};

// An optional feature of the panels: whether it is fitted, and whether it
// may be used.
struct IosOption {
  uint8_t present = 0;
  uint8_t enabled = 0;
};

// A group of hotspots the configuration disables: on the panel of its label
// (every panel for the label "*"), each entry whose flag is 0.
struct IosItemGroup {
  std::string label;
  struct Entry {
    std::string name;
    uint8_t flag = 1;
  };
  std::vector<Entry> entries;
};
constexpr int32_t kIosItemGroups = 25;
constexpr const char* kIosEveryPanel = "*";
constexpr int32_t kIosMaxGroupEntries = 1000;
constexpr size_t kIosItemGroupText = 49;

// A function key that writes an option list: the first character of its
// setting (0: none) and the key's index (0 = F1).
struct IosKeyBinding {
  char prefix = 0;
  int32_t key = 0;
};

// The limits of the value fields (minimum, maximum), in the order of their
// field definitions 262-273, with their setting keys' stems (<stem>_MIN,
// <stem>_MAX) and the labels their refusal box names.
enum IosLimit : int32_t {
  kIosLimitLayerAltitude,     // 262
  kIosLimitLayerDirection,    // 263
  kIosLimitSurfaceDirection,  // 264
  kIosLimitLayerSpeed,        // 265
  kIosLimitSurfaceSpeed,      // 266
  kIosLimitIsa,               // 267
  kIosLimitInHg,              // 268
  kIosLimitHpa,               // 269
  kIosLimitPa,                // 270
  kIosLimitAltitude,          // 271
  kIosLimitSpeed,             // 272
  kIosLimitHeading,           // 273
  kIosLimits
};
struct IosRange {
  double minimum, maximum;
};
struct IosLimitInfo {
  const char* stem;
  const char* label;
  IosRange range;  // the default
};
constexpr IosLimitInfo kIosLimitInfo[kIosLimits] = {
    {"LIMIT_LAYER_ALTITUDE", "Wind layer altitude (ft)", {0, 45000}},
    {"LIMIT_LAYER_DIRECTION", "Wind layer direction (deg)", {0, 360}},
    {"LIMIT_SURFACE_DIRECTION", "Surface wind direction (deg)", {0, 360}},
    {"LIMIT_LAYER_SPEED", "Wind layer speed (kt)", {0, 250}},
    {"LIMIT_SURFACE_SPEED", "Surface wind speed (kt)", {0, 100}},
    {"LIMIT_ISA_DEVIATION", "ISA deviation (deg C)", {-50, 50}},
    {"LIMIT_PRESSURE_INHG", "Sea-level pressure (inHg)", {27.5, 31.5}},
    {"LIMIT_PRESSURE_HPA", "Sea-level pressure (hPa)", {930, 1067}},
    {"LIMIT_PRESSURE_PA", "Sea-level pressure (Pa)", {93000, 106700}},
    {"LIMIT_ALTITUDE", "Altitude (ft)", {-1000, 45000}},
    {"LIMIT_SPEED", "Airspeed (kt)", {0, 450}},
    {"LIMIT_HEADING", "Heading (deg)", {0, 360}},
};

struct IosSettings {
  std::string snapshotFolder;
  std::string runwayPresetFolder;
  int32_t guidanceStartMode = 0;  // 0, 1 or 2
  uint8_t guidanceFlash = 1;
  int32_t snapshotDirSelect = 0;
  // The snapshot slots the slot page offers (0-kIosSnapshotSlots).
  int32_t snapshotSlotCount = kIosSnapshotSlots;
  // The frame of the run at which the preset snapshot is saved; 0 never.
  int32_t startSnapFrame = 5;
  int32_t exitMode = 1;  // 1 exit, 2 exit with the second flag; other values: no exit control
  uint8_t immediateMode = 0;
  uint8_t massUnitOption = 0;  // 1: the pages work in kilograms
  double envScale = 1.0;
  IosKeyBinding keyBindingA, keyBindingB;
  // The start masses (lb): gross, zero-fuel, fuel; each only when configured.
  double mass[3] = {};
  bool massGiven[3] = {};
  double pressureInHg = 29.92;
  int32_t weatherInt = 0;  // ISA deviation, deg C
  int32_t weatherTableA[6] = {}, weatherTableB[6] = {}, weatherTableC[6] = {};
  // The instructor area (screen pixels) its pop-ups are centred in.
  int32_t areaLeft = 0, areaTop = 0, areaWidth = 1280, areaHeight = 1024;
  // The toolbar's engine start button.
  IosOption engineButton;
  // 1: the trainee works the flap, gear and speed-brake levers; 0: they follow the aircraft.
  uint8_t traineeLevers = 1;
  std::vector<IosItemGroup> itemGroups;
  // The value fields' limits and the print formats of the pages.
  IosRange limits[kIosLimits] = {};
  IosFormats formats;
  // The external program (PROGRAM): its path, and whether it was a file at
  // start-up. Without it the program's button is disabled.
  std::string programPath;
  uint8_t programFound = 0;
  // LESSON_HELP_PROGRAM: while a lesson is loaded the program's button is the
  // lesson's help button.
  uint8_t lessonHelpHoldsProgram = 0;
  // The aircraft's default position (deg), from the program's options.
  double defaultLatitude = 0, defaultLongitude = 0;
  // The ground-only switches A-E are fitted (none by default).
  uint8_t groundSwitchFitted[5] = {};
};

// Reads the settings; absent keys keep the defaults above.
void IosReadSettings(ConfigReader& options, const IosFolders& folders, IosSettings* settings);

// A key binding's setting: a character, then F and the key's number 1-12
// ("AF3": A, F3). Anything else is no binding.
IosKeyBinding IosParseKeyBinding(const char* text);

#pragma pack(push, 1)
struct RunwayPreset {
  char airport[10];
  char name[8];
  float latitude;   // deg, north +; kIosNoPresetPosition when not given
  float longitude;  // deg, east +; kIosNoPresetPosition when not given
  float heading;    // deg magnetic
  float elevation;  // ft
};
#pragma pack(pop)
static_assert(sizeof(RunwayPreset) == 34);

// A latitude ("N47261234": hemisphere, degrees, minutes, seconds and
// hundredths) or longitude ("W122182345", three degree digits) in degrees;
// false for a text that is not one.
bool IosParseLatLon(const char* text, double* degrees);

// The presets of airport ident (without "@") from the preset file's text:
// its lines "@IDENT,NAME,LAT,LON,-,HEADING,ELEVATION", the first
// kIosRunwayPresets of that airport in file order.
std::vector<RunwayPreset> IosRunwayPresets(const std::string& text, const char* ident);
