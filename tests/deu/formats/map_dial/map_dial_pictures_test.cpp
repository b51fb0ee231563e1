// The heading/map dial on display unit 2 of a cockpit of round dials, drawn
// by the unit through the raster driver from the committed picture scripts
// (each mode and variant, traffic, the failure flags and the sample route
// with its fixes): the pictures
// match the committed ones.
#include <gtest/gtest.h>

#include <string>

#include "build_paths.h"
#include "scripted_pictures.h"
#include "support/test_gui.h"

namespace {

const std::string kPictures = PictureFixtures("deu/map_dial/");

TEST(MapDialPictures, EachModeAndItsFlagsMatchTheCommittedPictures) {
  ASSERT_TRUE(TestGuiForProgram());
  ExpectScriptedPictures(kPictures,
                         {"map_expanded", "map_centred", "approach_centred", "approach_expanded",
                          "vor_centred", "vor_expanded", "plan", "failure_flags", "route_map"},
                         2, "map_dial_", {},
                         [](DeuPictureRig& rig) { EXPECT_EQ(rig.Unit().formatCode[1], kDeuCodeMapDial); });
}

TEST(MapDialPictures, ScriptsRefuseUnknownFieldsAndValues) {
  ASSERT_TRUE(TestGuiForProgram());
  DeuPictureRig rig(QSD_DRIVER_FOLDER);
  ASSERT_TRUE(rig.Ok());
  for (const char* line :
       {"mapdial.wingspan 3\n", "mapdial.heading north\n", "mapdial.displayMode 4\n", "mapdial.mapRange 0\n",
        "mapdial.traffic31 1,2,3,4,5\n", "mapdial.traffic1 1,2,3\n", "mapdial.wx5 20/350\n",
        "mapdial.wx1 20-350\n", "mapdial.heading.ssm 7\n", "rig.glass 2\n", "mapdial.dials.wingspan 3\n",
        "mapdial.dials.airspeed.ssm 4\n", "mapdial.dials.altitude high\n"}) {
    std::string error;
    EXPECT_FALSE(DeuRunScript(rig, line, &error)) << line;
    EXPECT_EQ(error.rfind("line 1: unknown field or value: ", 0), 0u) << error;
  }
}

}  // namespace
