// The sample route on display unit 2, drawn by the unit from the FMC's route
// images through the raster driver: active in the map and plan modes at two
// ranges, and modified before EXEC; the pictures match the committed ones.
#include <gtest/gtest.h>

#include <string>

#include "build_paths.h"
#include "scripted_pictures.h"
#include "support/test_gui.h"

namespace {

const std::string kPictures = PictureFixtures("deu/nd/");

TEST(NdRoutePictures, TheSampleRouteMatchesTheCommittedPictures) {
  ASSERT_TRUE(TestGuiForProgram());
  ExpectScriptedPictures(
      kPictures, {"route_map_40", "route_map_20", "route_plan_40", "route_plan_20", "route_modified_map_40"},
      2, "nd_");
}

// The route's altitude labels follow the FMC's transition altitude: feet
// below it, a flight level above it.
TEST(NdRoutePictures, AltitudeLabelsFollowTheTransitionAltitudeOfTheFmc) {
  ASSERT_TRUE(TestGuiForProgram());
  ExpectScriptedPictures(kPictures, {"route_labels_map_40"}, 2, "nd_");
}

TEST(NdRoutePictures, ScriptsRefuseRouteEntriesTheyCannotUse) {
  ASSERT_TRUE(TestGuiForProgram());
  DeuPictureRig rig(QSD_DRIVER_FOLDER);
  ASSERT_TRUE(rig.Ok());
  const std::string need =
      "a route entry needs IMAGE PATH SYMBOL LAT1 LON1 LAT2 LON2 COURSE1 COURSE2 RADIUS TURN IDENT "
      "[ALTITUDE]";
  for (const char* line :
       {"fmc.route 0 0 1 47 8 47.1 8\n", "fmc.route 5 0 1 47 8 47.1 8 0 0 -1 E XMD\n",
        "fmc.route 0 0 1 47 8 47.1 8 0 0 -1 LR XMD\n", "fmc.route 0 0 1 47 8 47.1 8 0 0 -1 E WAYPOINT9\n"}) {
    std::string error;
    EXPECT_FALSE(DeuRunScript(rig, line, &error));
    std::string text = line;
    text.pop_back();
    EXPECT_EQ(error, "line 1: " + need + ": " + text);
  }
}

}  // namespace
