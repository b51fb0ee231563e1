// The aircraft's option table: defaults, keys and the bundled file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "build_paths.h"
#include "exec/config_file.h"
#include "sim/aircraft_options.h"
#include "sim/cseng.h"
#include "sim/nav_sensor_constants.h"
#include "support/temp_dir.h"

namespace {

struct Options {
  AeroOptions aero;
  EnvOptions env;
};

Options Read(const std::string& text) {
  TempDir dir("simopt");
  dir.Write("options.dat", text);
  ConfigFile file("options.dat");
  EXPECT_EQ(file.Load(dir.Str().c_str()), 0);
  Options o;
  std::memset(static_cast<void*>(&o), 0x5A, sizeof o);  // every field must be set by the readers
  AeroReadOptions(file, &o.aero);
  EnvReadOptions(file, &o.env);
  return o;
}

TEST(AircraftOptionsTest, AFileWithoutTheKeysGivesEveryDefault) {
  const Options o = Read("[OTHER]\nMAX_ROLL_RATE = 9\n");
  const AeroOptions a;
  const EnvOptions e;
  EXPECT_EQ(std::memcmp(&o.aero, &a, sizeof a), 0);
  EXPECT_EQ(std::memcmp(&o.env, &e, sizeof e), 0);
  EXPECT_EQ(o.aero.maxAirspeed, 365.0);
  EXPECT_EQ(o.env.initialFuel, 20000.0);
  EXPECT_EQ(o.env.weightFactorSlope, 0.000003);
}

TEST(AircraftOptionsTest, KeysSetTheirFieldsInTheirSections) {
  const Options o = Read(
      "[INITIAL]\nINITIAL_HEADING = 140\nINITIAL_VARIATION = 3.4\nINITIAL_LAT = 47.5\n"
      "[AERODYNAMICS]\nACCELERATION_LIMIT = 2.5\nNOSE_DOWN_LIMIT =\n"
      "[ENVIRONMENT]\nACCELERATION_LIMIT = 1.0\nENGINE_COUNT = 4\nMAX_FUEL = 46000\n"
      "[PERFORMANCE]\nENGINE_DATA_SET = 1\n");
  EXPECT_EQ(o.aero.initialHeading, 140.0);
  EXPECT_EQ(o.aero.initialVariation, 3.4);
  EXPECT_EQ(o.env.initialLatitude, 47.5);
  EXPECT_EQ(o.aero.accelerationLimit, 2.5);  // the same key name in two sections
  EXPECT_EQ(o.env.accelerationLimit, 1.0);
  EXPECT_EQ(o.aero.noseDownLimit, 35.0);  // an empty value keeps the default
  EXPECT_EQ(o.env.engineCount, 4);
  EXPECT_EQ(o.env.maxFuel, 46000.0);
  EXPECT_EQ(o.env.engineDataSet, 1);
}

TEST(AircraftOptionsTest, TheBundledFileHoldsEveryKey) {
  ConfigFile file("options.dat");
  ASSERT_EQ(file.Load(TARVEN_DATA), 0);
  size_t n = 0;
  const AircraftOptionKey* rows = AircraftOptionTable(&n);
  char value[64];
  for (size_t r = 0; r < n; ++r)
    EXPECT_EQ(file.Lookup(rows[r].section, rows[r].key, value, sizeof value), 0) << rows[r].key;
  // The start is the sample airport's runway 32 at the sample flight's
  // zero-fuel weight (97.3 on PERF INIT); everything else is at its default.
  AeroOptions aero;
  EnvOptions env;
  AeroReadOptions(file, &aero);
  EnvReadOptions(file, &env);
  EXPECT_EQ(aero.initialHeading, 320.0);
  EXPECT_EQ(aero.initialVariation, 2.5);
  EXPECT_EQ(env.initialElevation, 1416.0);
  EXPECT_EQ(env.initialZeroFuelWeight, 97300.0);
  aero.initialHeading = aero.initialVariation = 0;
  env.initialLatitude = env.initialLongitude = env.initialElevation = 0;
  env.initialZeroFuelWeight = EnvOptions{}.initialZeroFuelWeight;
  const AeroOptions a;
  const EnvOptions e;
  EXPECT_EQ(std::memcmp(&aero, &a, sizeof a), 0);
  EXPECT_EQ(std::memcmp(&env, &e, sizeof e), 0);
}

// The sensors' and the engines' keys are shipped too, at their defaults but
// for the weather radars, which read their control panel.
TEST(AircraftOptionsTest, TheBundledFileShipsTheSensorAndEngineKeys) {
  ConfigFile file("options.dat");
  ASSERT_EQ(file.Load(TARVEN_DATA), 0);
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } rows[] = {
      {kNavSensorSection, kIruNavInAlignedKey, "0"},    {kNavSensorSection, kLrraMaxRangeKey, "2510"},
      {kNavSensorSection, kLrraMaxBankKey, "45"},       {kNavSensorSection, kLrraPitchArmKey, "45"},
      {kNavSensorSection, kLrraAntennaOffsetKey, "10"}, {kNavSensorSection, kWrdPanelTypeKey, "2"},
      {kEngineSection, kFuelFlowFactorKey, "1.0"},
  };
  char value[64];
  for (const auto& r : rows) {
    ASSERT_EQ(file.Lookup(r.section, r.key, value, sizeof value), 0) << r.key;
    EXPECT_STREQ(value, r.value) << r.key;
  }
}

}  // namespace
