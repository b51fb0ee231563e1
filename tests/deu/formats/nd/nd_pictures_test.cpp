// The navigation display on display unit 2, drawn by the unit through the
// raster driver from the committed picture scripts (each mode and variant
// and the failure flags): the pictures match the committed ones.
#include <gtest/gtest.h>

#include <string>

#include "build_paths.h"
#include "scripted_pictures.h"
#include "support/test_gui.h"

namespace {

// Built during static initialisation, before a test body runs, so it cannot rely on the GUI that
// each test asks for first.
const std::string kPictures = PictureFixtures("deu/nd/");

TEST(NdPictures, EachModeAndItsFlagsMatchTheCommittedPictures) {
  // A fatal assertion returns from the test here, so without the GUI no script is run.
  ASSERT_TRUE(TestGuiForProgram());
  // The lambda checks the unit's format code as well, so a wrong format is reported as such and
  // not just as a picture that differs.
  ExpectScriptedPictures(
      kPictures,
      {"vor_centred", "vor_expanded", "approach_centred", "approach_expanded", "map_centred", "map_expanded",
       "failure_flags", "approach_flags", "map_turn", "traffic", "plan"},
      2, "nd_", {}, [](DeuPictureRig& rig) { EXPECT_EQ(rig.Unit().formatCode[1], kDeuCodeNd); });
}

TEST(NdPictures, WeatherReturnsTheSweepPictureAndTheDataBlocksMatchTheCommittedPictures) {
  ASSERT_TRUE(TestGuiForProgram());
  ExpectScriptedPictures(
      kPictures, {"weather_range40", "weather_range80", "weather_test", "sweep_picture", "data_blocks"}, 2,
      "nd_");
}

TEST(NdPictures, MapSymbolsCourseLinesAndPositionsMatchTheCommittedPictures) {
  ASSERT_TRUE(TestGuiForProgram());
  ExpectScriptedPictures(kPictures, {"map_symbols", "map_lines", "plan_symbols"}, 2, "nd_");
}

TEST(NdPictures, ScriptsRefuseMapRecordsThatAreIncomplete) {
  ASSERT_TRUE(TestGuiForProgram());
  DeuPictureRig rig(QSD_DRIVER_FOLDER);
  ASSERT_TRUE(rig.Ok());
  // One rig takes all these lines in turn, so a refused line must leave it able to judge the next.
  for (const char* line : {"nd.map.station1 50.1,8.2,ABC\n", "nd.map.station51 50.1,8.2,ABC,7\n",
                           "nd.map.runway1 50.1,8.2,EDXC,25L,long,250\n", "nd.fix3 50,8,FIX,1\n",
                           "nd.position 50.1\n", "nd.courselines 2\n"}) {
    std::string error;
    EXPECT_FALSE(DeuRunScript(rig, line, &error)) << line;
    // rfind from position 0 can match only at the start: it gives 0 when the error begins with
    // this prefix and npos otherwise. The text after the prefix is not compared.
    EXPECT_EQ(error.rfind("line 1: unknown field or value: ", 0), 0u) << error;
  }
}

TEST(NdPictures, ScriptsRefuseUnknownDisplayFieldsAndValues) {
  ASSERT_TRUE(TestGuiForProgram());
  DeuPictureRig rig(QSD_DRIVER_FOLDER);
  ASSERT_TRUE(rig.Ok());
  struct Case {
    const char* script;
    const char* error;
  };
  // The expected text repeats the script without its newline, and the number is 1 because each
  // script is a single line. A word in place of a number gives either message: "nd.heading north"
  // is an unknown value, "iru1.pitch level" a missing number.
  const Case cases[] = {{"nd.wingspan 3\n", "line 1: unknown field or value: nd.wingspan 3"},
                        {"nd.heading north\n", "line 1: unknown field or value: nd.heading north"},
                        {"nd.range 0\n", "line 1: unknown field or value: nd.range 0"},
                        {"rig.nd 2\n", "line 1: unknown field or value: rig.nd 2"},
                        {"nd.wx1 20/350,25\n", "line 1: unknown field or value: nd.wx1 20/350,25"},
                        {"nd.radarmode 4\n", "line 1: unknown field or value: nd.radarmode 4"},
                        {"iru1.pitch level\n", "line 1: a number is missing: iru1.pitch level"}};
  for (const Case& c : cases) {
    // Declared afresh for each case, so a message left by the one before cannot satisfy the
    // comparison.
    std::string error;
    EXPECT_FALSE(DeuRunScript(rig, c.script, &error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
