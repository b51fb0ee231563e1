// The station's settings and runway presets: the key bindings, the
// latitude/longitude text form and the preset lines of one airport.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "build_paths.h"
#include "exec/config_file.h"
#include "exec/whole_file.h"
#include "ios/ios_settings.h"

namespace {

// Checks the station's text parsers and settings reader by handing them short texts and comparing
// the values that come back. Key bindings and positions are tried alone from tables of accepted
// and refused texts. The same forms then appear inside larger inputs: positions in preset lines,
// bindings among the options. Each test builds its own input and shares no state with the others;
// one reads the bundled preset file from disk instead.
TEST(IosKeyBinding, OnlyTheFunctionKeysF1ToF12Bind) {
  struct Case {
    const char* text;
    char prefix;
    // Counted from zero, so F3 gives 2 and F12 gives 11. Key 0 is therefore also a real key, F1,
    // and only a prefix of 0 tells that nothing is bound.
    int32_t key;
  };
  const Case cases[] = {
      {"AF3", 'A', 2},
      {"Bf12", 'B', 11},
      {"AF1", 'A', 0},
      // No key F0 or F13: the station reads the latches of F1-F12 only.
      {"AF0", 0, 0},
      {"AF13", 0, 0},
      {"AF-1", 0, 0},
      // Not a function key.
      {"A3", 0, 0},
      {"AF", 0, 0},
      {"AF3x", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const IosKeyBinding b = IosParseKeyBinding(c.text);
    EXPECT_EQ(b.prefix, c.prefix);
    EXPECT_EQ(b.key, c.key);
  }
}

TEST(IosLatLon, ReadsHemisphereDegreesMinutesSecondsAndHundredths) {
  struct Case {
    const char* text;
    // Latitudes carry two degree digits and longitudes three; S and W make the result negative.
    // N47261234 is 47 degrees, 26 minutes, 12.34 seconds, about 47.436761. N47601234 is refused
    // because its minutes reach 60.
    bool ok;
    double degrees;
  };
  const Case cases[] = {
      {"N47261234", true, 47 + (26 + 12.34 / 60) / 60},
      {"S33450000", true, -33.75},
      {"E01500000", true, 15.0},
      {"W122182345", true, -(122 + (18 + 23.45 / 60) / 60)},
      {"n47261234", true, 47 + (26 + 12.34 / 60) / 60},
      {"N4726123499", true, 47 + (26 + 12.34 / 60) / 60},  // after the hundredths nothing counts
      {"E0150000", true, 15.0},                            // no hundredths
      {"N472612", true, 47 + (26 + 12.0 / 60) / 60},
      // Short or not a position: refused, never read past the text's end.
      {"N4726", false, 0},
      {"E01500", false, 0},
      {"N47261", false, 0},
      {"X47261234", false, 0},
      {"N47a61234", false, 0},
      {"N47601234", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double v = -1;
    EXPECT_EQ(IosParseLatLon(c.text, &v), c.ok);
    // On a refusal only the return value is checked, not what is left in v.
    if (c.ok) {
      EXPECT_NEAR(v, c.degrees, 1e-9);
    }
  }
}

TEST(IosRunwayPresets, TakeTheLinesOfTheWholeIdentifierInFileOrder) {
  const std::string file =
      "NDBTEXT1\n@RWY 3\nLSXA,LS,-1,4\n"
      "@LSXA,RW14,N47283522,E008320909,10800,140,1416,X\n"
      "@LSXAX,RW99,N47283522,E008320909,10800,140,1416\n"
      "@LSXB,RW16,N47034191,E007564060,8900,160,1850\n"
      "@lsxa,RW32,N47271061,E008334513,10800,320,1416\r\n"
      "@LSXA,RW10LONGNAME,N4728\n"
      "@LSXA,RW28";  // the last line without its line end
  // Four of the lines match. The line without @ and those of LSXAX and LSXB drop out, while lsxa
  // counts because case is ignored.
  const std::vector<RunwayPreset> p = IosRunwayPresets(file, "LSXA");
  // Stops the test here on a wrong count, since the lines below index up to p[3].
  ASSERT_EQ(p.size(), 4u);
  EXPECT_STREQ(p[0].name, "RW14");
  EXPECT_STREQ(p[0].airport, "LSXA");
  // The records are packed: their floats are copied out.
  const float first[4] = {p[0].latitude, p[0].longitude, p[0].heading, p[0].elevation};
  // A float near 47 has steps of about 4e-6, so the tolerance is wider than the 1e-9 used for
  // doubles above.
  EXPECT_NEAR(first[0], 47 + (28 + 35.22 / 60) / 60, 1e-5);
  EXPECT_NEAR(first[1], 8 + (32 + 9.09 / 60) / 60, 1e-5);
  EXPECT_EQ(first[2], 140.0f);
  EXPECT_EQ(first[3], 1416.0f);
  EXPECT_STREQ(p[1].name, "RW32");
  const float heading = p[1].heading;
  EXPECT_EQ(heading, 320.0f);
  // A name cut to its field; a short position is no position.
  EXPECT_STREQ(p[2].name, "RW10LON");
  const float third[2] = {p[2].latitude, p[2].longitude};
  // N4728 ends after the minutes and the line has no longitude, so both coordinates hold the
  // marker value, not zero, which would be a real position.
  EXPECT_EQ(third[0], kIosNoPresetPosition);
  EXPECT_EQ(third[1], kIosNoPresetPosition);
  EXPECT_STREQ(p[3].name, "RW28");
  const float last[2] = {p[3].heading, p[3].elevation};
  // The line ends after the runway name; numbers that are absent read as zero.
  EXPECT_EQ(last[0], 0.0f);
  EXPECT_EQ(last[1], 0.0f);
}

TEST(IosRunwayPresets, KeepTheFirstTwentyOfAnAirport) {
  std::string file;
  // Writes R0 to R24; with a limit of 20 the last one kept is R19.
  for (int i = 0; i < 25; ++i) file += "@LSXA,R" + std::to_string(i) + ",N47000000,E008000000,0,10,1\n";
  const std::vector<RunwayPreset> p = IosRunwayPresets(file, "LSXA");
  ASSERT_EQ(p.size(), 20u);
  EXPECT_STREQ(p.back().name, "R19");
  // An empty identifier matches no line, even though the file is full of presets.
  EXPECT_TRUE(IosRunwayPresets(file, "").empty());
}

TEST(IosRunwayPresets, TheBundledDatabaseOffersTheSampleRunwaysWhereTheAircraftStarts) {
  std::string file;
  ASSERT_EQ(ReadWholeFile(std::string(TARVEN_DATA) + "/ndb/" + kIosRunwayPresetFile, &file),
            WholeFileResult::kOk);
  std::vector<std::string> lsxa, lsxb;
  for (const RunwayPreset& p : IosRunwayPresets(file, "LSXA")) lsxa.push_back(p.name);
  for (const RunwayPreset& p : IosRunwayPresets(file, "LSXB")) lsxb.push_back(p.name);
  EXPECT_EQ(lsxa, (std::vector<std::string>{"RW14", "RW32", "RW10", "RW28"}));
  EXPECT_EQ(lsxb, (std::vector<std::string>{"RW16", "RW34"}));
  // Runway 32's threshold is the start position of the bundled options.dat.
  const RunwayPreset rw32 = IosRunwayPresets(file, "LSXA")[1];
  const float at[4] = {rw32.latitude, rw32.longitude, rw32.heading, rw32.elevation};
  EXPECT_NEAR(at[0], 47.452947, 1e-5);
  EXPECT_NEAR(at[1], 8.562536, 1e-5);
  EXPECT_EQ(at[2], 320.0f);
  EXPECT_EQ(at[3], 1416.0f);
}

TEST(IosSettings, AbsentKeysKeepTheDefaultsAndTheMassesComeFromTheStart) {
  ConfigFile options("options.dat");
  options.Parse(
      "[INITIAL]\nINITIAL_ZERO_FUEL_WEIGHT = 60000.0\nINITIAL_FUEL = 20000.0\n"
      "[INSTRUCTOR]\nEXIT_MODE = 3\nKEY_OPTION_LIST_A = AF13\nKEY_OPTION_LIST_B = BF2\n"
      "[DEFAULTS]\nDEFAULT_WIND_DIRECTION = 270\nDEFAULT_WIND_SPEED = 12\n");
  IosSettings s;
  IosReadSettings(options, {"/snap", "/ndb", ""}, &s);
  EXPECT_EQ(s.snapshotFolder, "/snap");
  EXPECT_EQ(s.runwayPresetFolder, "/ndb");
  EXPECT_EQ(s.exitMode, 3);
  EXPECT_EQ(s.guidanceStartMode, 0);
  EXPECT_EQ(s.guidanceFlash, 1);
  // AF13 is no function key the station reads, so the option leaves A unbound, while BF2 below
  // gives prefix B and key 1.
  EXPECT_EQ(s.keyBindingA.prefix, 0);
  EXPECT_EQ(s.keyBindingB.prefix, 'B');
  EXPECT_EQ(s.keyBindingB.key, 1);
  // The first mass is the sum of the other two: 60000 zero fuel plus 20000 fuel gives 80000.
  EXPECT_EQ(s.mass[0], 80000.0);
  EXPECT_EQ(s.mass[1], 60000.0);
  EXPECT_EQ(s.mass[2], 20000.0);
  EXPECT_TRUE(s.massGiven[0] && s.massGiven[1] && s.massGiven[2]);
  EXPECT_EQ(s.weatherTableB[0], 270);
  EXPECT_EQ(s.weatherTableC[0], 12);
  EXPECT_EQ(s.pressureInHg, 29.92);
  EXPECT_EQ(s.traineeLevers, 1);
  EXPECT_EQ(s.engineButton.present, 0);

  // Nothing is parsed into this one, so every key is absent: no mass counts as given, and the exit
  // mode is the default 1 instead of the 3 read above.
  ConfigFile none("options.dat");
  IosSettings d;
  IosReadSettings(none, {}, &d);
  EXPECT_FALSE(d.massGiven[0] || d.massGiven[1] || d.massGiven[2]);
  EXPECT_EQ(d.exitMode, 1);
}

}  // namespace
