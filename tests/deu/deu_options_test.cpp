// The display options: 56 keys with their defaults and the speed-reference
// label of its own; a key that is absent keeps its default.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "blocks/sim/airframe_variant.h"
#include "build_paths.h"
#include "deu/deu_options.h"
#include "deu/nd_rules.h"
#include "exec/config_file.h"
#include "exec/config_reader.h"

namespace {

// In-memory ConfigReader: a test stores just the keys it cares about, and each other lookup
// reports the key as absent.
class MapReader : public ConfigReader {
 public:
  std::map<std::string, std::string> values;  // "SECTION/KEY"
  // Returns 0 when the key is found and 1 when it is absent; an absent key leaves the value buffer
  // untouched. A text longer than the buffer is cut to length - 1 characters and still terminated.
  int Lookup(const char* section, const char* key, char* value, int length) override {
    const auto it = values.find(std::string(section) + "/" + key);
    if (it == values.end()) return 1;
    std::snprintf(value, length, "%s", it->second.c_str());
    return 0;
  }
};

TEST(DeuOptions, AbsentKeysTakeTheirDefaults) {
  MapReader config;
  DEUOptions o{};
  DeuExtraOptions extra;
  // Starts away from the expected default of 1, so the check below passes only if the reader
  // itself writes the field.
  extra.speedRefLabel = 0;
  DEUreadOptions(config, &o, &extra);
  // These flags default to 1 and the rest to 0; the loop compares each flag, so a changed default
  // must be changed here too.
  const std::set<int> set = {1, 3, 4, 15, 16, 19, 20, 21, 25, 27, 35, 36, 38};
  for (int n = 0; n < kDeuOptionFlags; ++n) EXPECT_EQ(o.flag[n], set.count(n) ? 1 : 0) << "flag " << n;
  EXPECT_TRUE(o.GlassDisplays());
  EXPECT_EQ(o.aircraftVariant, kDefaultAirframeVariant) << "the airframe every module takes";
  EXPECT_EQ(o.radarSide, 0);
  EXPECT_EQ(extra.speedRefLabel, 1);
}

TEST(DeuOptions, EveryKeyHasItsOwnNameAndLandsInItsField) {
  const DeuOptionKey* keys = DEUoptionKeys();
  std::set<std::string> names;
  for (int k = 0; k < kDeuOptionKeys; ++k) names.insert(std::string(keys[k].section) + "/" + keys[k].key);
  EXPECT_EQ(names.size(), static_cast<size_t>(kDeuOptionKeys));

  MapReader config;
  // Values differ from the defaults where that shows something: flag 23 goes from 0 to 1 and flag
  // 38 from 1 to 0, so an ignored key fails its check.
  config.values["DEU/GLASS_DISPLAYS"] = "0";
  config.values["DEU/FLAG_23"] = "1";
  config.values["DISPLAYS/FLAG_38"] = "0";
  config.values["PERFORMANCE/AIRFRAME_VARIANT"] = "800";
  config.values["DEU/RADAR_SIDE"] = "1";
  config.values["DEU/FMC_WEIGHT_KG"] = "0";
  config.values["DEU/SPEED_REF_LABEL"] = "0";
  DEUOptions o{};
  DeuExtraOptions extra;
  DEUreadOptions(config, &o, &extra);
  EXPECT_FALSE(o.GlassDisplays());
  EXPECT_EQ(o.flag[23], 1);
  EXPECT_EQ(o.flag[38], 0);
  EXPECT_EQ(o.aircraftVariant, 800);
  EXPECT_EQ(o.radarSide, 1);
  // The weight conversion and the speed-reference label are two options.
  EXPECT_FALSE(o.FmcWeightKg());
  EXPECT_EQ(extra.speedRefLabel, 0);
  // Just this key changes before the second read into the same structs, so the weight flag must
  // stay 0 while the label goes from 0 to 1.
  config.values["DEU/SPEED_REF_LABEL"] = "1";
  DEUreadOptions(config, &o, &extra);
  EXPECT_FALSE(o.FmcWeightKg());
  EXPECT_EQ(extra.speedRefLabel, 1);
}

// The bundled file makes the map mode track-up, as the header's "TRK" says;
// the other modes stay heading-up.
TEST(DeuOptions, TheBundledFileMakesTheMapTrackUp) {
  ConfigFile file("options.dat");
  ASSERT_EQ(file.Load(TARVEN_DATA), 0);
  DEUOptions o{};
  DeuExtraOptions extra;
  DEUreadOptions(file, &o, &extra);
  uint8_t trackUp = 0, headingUp = 0;
  // Mode 0 is the map mode. Both outputs start at 0, so trackUp at 1 must come from this call.
  NDdisplayReference(o.flag[21], 0, &trackUp, &headingUp);
  EXPECT_EQ(trackUp, 1);
  EXPECT_EQ(headingUp, 0);
  for (int16_t mode : {1, 2, 3}) {
    NDdisplayReference(o.flag[21], mode, &trackUp, &headingUp);
    EXPECT_EQ(headingUp, 1) << "mode " << mode;
  }
}

}  // namespace
