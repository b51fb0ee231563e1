#pragma once
// The display options: integer keys of "options.dat" read once, on the unit's
// first input-stage call, each with its default (docs/settings.md).
#include <cstddef>
#include <cstdint>

constexpr int kDeuOptionFlags = 40;
constexpr const char* kDeuOptionSection = "DEU";
constexpr const char* kDeuOptionSection2 = "DISPLAYS";  // flag 38

// Flags with a meaning of their own here.
constexpr int kDeuFlagFmcWeightKg = 1;     // the FMC's weight is converted before the speed table
constexpr int kDeuFlagFuelInKg = 1;        // fuel figures in kilograms (the weight flag)
constexpr int kDeuFlagGlassDisplays = 35;  // 1 electronic formats, 0 round dials
constexpr int kDeuFlagGroundTimer = 39;    // which ground timer is used

#pragma pack(push, 1)
struct DEUOptions {
  uint8_t flag[kDeuOptionFlags];
  int32_t aircraftVariant;
  int32_t optionInt44;
  int32_t optionInt48;
  int32_t radarSide;  // 1: radar record 2 from weather radar 2
  uint8_t flag56, flag57, flag58, flag59;

  bool GlassDisplays() const { return flag[kDeuFlagGlassDisplays] != 0; }
  bool FmcWeightKg() const { return flag[kDeuFlagFmcWeightKg] != 0; }
};
#pragma pack(pop)
static_assert(sizeof(DEUOptions) == 60);

// The speed-reference label of the primary flight display: an option of its
// own, though its default is that of the weight flag it once shared.
struct DeuExtraOptions {
  uint8_t speedRefLabel = 1;
};

// One option key: where it is stored and its default.
struct DeuOptionKey {
  const char* section;
  const char* key;
  int defaultValue;
};

// A key for every field of DEUOptions in reading order (40 flags, the
// variant, three ints, four flags), then the speed-reference label.
constexpr int kDeuOptionKeys = 49;
const DeuOptionKey* DEUoptionKeys();

class ConfigReader;
// Reads every key, each absent one at its default.
void DEUreadOptions(ConfigReader& config, DEUOptions* options, DeuExtraOptions* extra);
