/*
 * Turns the display unit's integer settings into its option record. A table of section, key and
 * default is built once, on first use, and serves both the published key list and the reading.
 * DEUreadOptions first reads the values into an array and then takes them out by position, so the
 * order in which the table is filled and the order in which the fields are assigned must change
 * together.
 */
#include "deu/deu_options.h"

#include <array>
#include <cstdio>

#include "blocks/sim/airframe_variant.h"
#include "exec/config_reader.h"

namespace {

bool FlagDefault(int n) {
  switch (n) {
    case 1:
    case 3:
    case 4:
    case 15:
    case 16:
    case 19:
    case 20:
    case 21:
    case 25:
    case 27:
    case 35:
    case 36:
    case 38:
      return true;
    default:
      return false;
  }
}

// Names of the flags that have one; the others are "FLAG_nn".
const char* FlagName(int n) {
  switch (n) {
    case kDeuFlagFmcWeightKg:
      return "FMC_WEIGHT_KG";
    case kDeuFlagGlassDisplays:
      return "GLASS_DISPLAYS";
    case kDeuFlagGroundTimer:
      return "GROUND_TIMER_A";
    default:
      return nullptr;
  }
}

// The entries of unnamed flags point into flagNames (flag 7 gives "FLAG_07"), so the table must
// stay where it was built; the pointers in a copy would still lead to the first table's text.
struct KeyTable {
  std::array<DeuOptionKey, kDeuOptionKeys> keys{};
  std::array<std::array<char, 12>, kDeuOptionFlags> flagNames{};
  KeyTable() {
    int k = 0;
    auto flag = [&](int n) {
      const char* name = FlagName(n);
      if (!name) {
        std::snprintf(flagNames[n].data(), flagNames[n].size(), "FLAG_%02d", n);
        name = flagNames[n].data();
      }
      keys[k++] = {n == 38 ? kDeuOptionSection2 : kDeuOptionSection, name, FlagDefault(n) ? 1 : 0};
    };
    // Flag 23 is read last.
    for (int n = 0; n < kDeuOptionFlags; ++n)
      if (n != 23) flag(n);
    flag(23);
    // The airframe the whole trainer flies (ReadAirframeVariant).
    keys[k++] = {kPerformanceSection, kAirframeVariantKey, kDefaultAirframeVariant};
    keys[k++] = {kDeuOptionSection, "OPTION_44", 0};
    keys[k++] = {kDeuOptionSection, "OPTION_48", 0};
    keys[k++] = {kDeuOptionSection, "RADAR_SIDE", 0};
    keys[k++] = {kDeuOptionSection, "FLAG_56", 0};
    keys[k++] = {kDeuOptionSection, "FLAG_57", 0};
    keys[k++] = {kDeuOptionSection, "FLAG_58", 0};
    keys[k++] = {kDeuOptionSection, "FLAG_59", 0};
    keys[k++] = {kDeuOptionSection, "SPEED_REF_LABEL", 1};
  }
};

const KeyTable& Table() {
  static const KeyTable table;
  return table;
}

}  // namespace

const DeuOptionKey* DEUoptionKeys() { return Table().keys.data(); }

void DEUreadOptions(ConfigReader& config, DEUOptions* o, DeuExtraOptions* extra) {
  const DeuOptionKey* keys = DEUoptionKeys();
  int values[kDeuOptionKeys];
  for (int k = 0; k < kDeuOptionKeys; ++k) {
    values[k] = keys[k].defaultValue;
    config.GetIntDef(keys[k].section, keys[k].key, &values[k], keys[k].defaultValue);
  }
  // Positions 0 to 38 hold the flags without 23, so flag 24 is at position 23, and flag 23 itself
  // is at position 39.
  int k = 0;
  for (int n = 0; n < kDeuOptionFlags; ++n)
    if (n != 23) o->flag[n] = values[k++] != 0;
  o->flag[23] = values[k++] != 0;
  o->aircraftVariant = ReadAirframeVariant(config);
  // ReadAirframeVariant has supplied this field, so its slot is passed over; without the step
  // optionInt44 would receive the variant.
  ++k;
  o->optionInt44 = values[k++];
  o->optionInt48 = values[k++];
  o->radarSide = values[k++];
  o->flag56 = values[k++] != 0;
  o->flag57 = values[k++] != 0;
  o->flag58 = values[k++] != 0;
  o->flag59 = values[k++] != 0;
  extra->speedRefLabel = values[k++] != 0;
}
