// Formats routed into the display units' views, drawn through the raster
// driver: a format shown on units 1 and 2 draws into each view once a frame,
// units 3 to 6 have no view, and the pictures match the committed ones.
#include <gtest/gtest.h>

#include <string>

#include "build_paths.h"
#include "scripted_pictures.h"
#include "support/test_gui.h"

namespace {

// File names are appended to this directly, so it has to end with a separator.
const std::string kPictures = PictureFixtures("deu/");

TEST(DeuRouting, AFormatShownOnUnitsOneAndTwoDrawsIntoEachViewOnceAFrame) {
  ASSERT_TRUE(TestGuiForProgram());
  DeuPictureRig rig(QSD_DRIVER_FOLDER);
  ASSERT_TRUE(rig.Ok());
  // One draw per view and frame: three frames must give a count of 3 for each view below.
  ASSERT_EQ(rig.RunFrames(3), 1);
  EXPECT_EQ(rig.Unit().formatCode[0], kDeuCodePfd);
  EXPECT_EQ(rig.Unit().formatCode[1], kDeuCodeNd);
  const auto& draws = rig.Format().drawsByView;
  EXPECT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws.at("DU_CO"), 3);
  EXPECT_EQ(draws.at("DU_CI"), 3);
}

TEST(DeuRouting, UnitsThreeToSixKeepEmptyChannelsAndDrawNothing) {
  ASSERT_TRUE(TestGuiForProgram());
  DeuPictureRig rig(QSD_DRIVER_FOLDER);
  ASSERT_TRUE(rig.Ok());
  ASSERT_EQ(rig.RunFrames(1), 1);
  // Selector B at 1 routes the navigation display to unit 4 as well.
  rig.Unit().in.displaySelector[1] = 1;
  // One frame ran before the selector changed and two run after it. DU_CI must still count 3, one
  // per frame: the second unit showing the navigation display adds no draw.
  ASSERT_EQ(rig.RunFrames(2), 1);
  EXPECT_EQ(rig.Unit().formatCode[3], kDeuCodeNd);
  // Index 2 is unit 3, as the slots count from 0; the message prints the unit number.
  for (int u = 2; u < kDeuUnits; ++u) EXPECT_STREQ(rig.Unit().in.unitSlot[u].channel.name, "") << u + 1;
  EXPECT_EQ(rig.Format().drawsByView.size(), 2u);
  EXPECT_EQ(rig.Format().drawsByView.at("DU_CI"), 3);
}

TEST(DeuRouting, ABlankedUnitIsClearedToTheBackground) {
  ASSERT_TRUE(TestGuiForProgram());
  DeuPictureRig rig(QSD_DRIVER_FOLDER);
  ASSERT_TRUE(rig.Ok());
  // Set before the first frame, so the flight display never reaches unit 1; that is why DU_CO has
  // no entry at all at the end, rather than a smaller count.
  ASSERT_TRUE(rig.Set("du1.failed", 1));
  ASSERT_EQ(rig.RunFrames(2), 1);
  EXPECT_EQ(rig.Unit().formatCode[0], kDeuCodeBlank1);
  EXPECT_EQ(rig.Unit().formatCode[1], kDeuCodePfd);
  const QImage blank = rig.Picture(1);
  ASSERT_FALSE(blank.isNull());
  const QRgb background = blank.pixel(0, 0);
  // Compares a coarse grid of pixels with the corner pixel. This shows that the view is one
  // colour, not which colour it is.
  for (int y = 0; y < blank.height(); y += 37)
    for (int x = 0; x < blank.width(); x += 41) ASSERT_EQ(blank.pixel(x, y), background) << x << "," << y;
  EXPECT_EQ(rig.Format().drawsByView.count("DU_CO"), 0u);
}

TEST(DeuRouting, ScriptedPicturesMatchTheCommittedOnes) {
  ASSERT_TRUE(TestGuiForProgram());
  ForEachScriptedPicture(
      kPictures, {"level", "banked_unit1_failed"}, [](DeuPictureRig& rig, const std::string& name) {
        // Each script yields one picture per unit, such as level_du1.png and level_du2.png.
        for (int u = 1; u <= 2; ++u) {
          const std::string picture = name + "_du" + std::to_string(u);
          EXPECT_TRUE(MatchesPicture(rig.Picture(u), kPictures + picture + ".png", picture));
        }
      });
}

TEST(DeuRouting, AScriptLineTheRigCannotUseIsToldWithItsNumber) {
  ASSERT_TRUE(TestGuiForProgram());
  DeuPictureRig rig(QSD_DRIVER_FOLDER);
  ASSERT_TRUE(rig.Ok());
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"adc1.airspeed 200\nwing.span 3\n", "line 2: unknown field: wing.span 3"},
      {"frames\n", "line 1: a number is missing: frames"},
      {"frames 0\n", "line 1: frames must be 1 to 10000: frames 0"},
      {"# comment\niru1.pitch 3 4\n", "line 2: more than a name and a number: iru1.pitch 3 4"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DeuRunScript(rig, c.script, &error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
