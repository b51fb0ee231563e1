// The engine formats' reference pictures: each script of
// tests/fixtures/deu/engine routes display unit 2 to an engine format drawing
// a sample record, through the raster driver, and matches its committed picture.
#include <gtest/gtest.h>

#include <string>

#include "build_paths.h"
#include "scripted_pictures.h"
#include "support/test_gui.h"

namespace {

const std::string kPictures = PictureFixtures("deu/engine/");
constexpr PixelTolerance kMarkerTolerance{24, 0.0002};

TEST(EnginePictures, BothFormatsAndAllPagesMatchTheCommittedOnes) {
  ASSERT_TRUE(TestGuiForProgram());
  ExpectScriptedPictures(kPictures, {"engine1", "engine-page", "systems-page", "blank"}, 2, "engine_",
                         kMarkerTolerance, [](DeuPictureRig& rig) {
                           const int code = rig.Unit().formatCode[1];
                           EXPECT_TRUE(code == kDeuCodeEngine1 || code == kDeuCodeEngine2) << code;
                         });
}

TEST(EnginePictures, AnUnknownSampleIsRefused) {
  ASSERT_TRUE(TestGuiForProgram());
  DeuPictureRig rig(QSD_DRIVER_FOLDER);
  ASSERT_TRUE(rig.Ok());
  std::string error;
  EXPECT_FALSE(DeuRunScript(rig, "rig.engine turbine\n", &error));
  EXPECT_EQ(error, "line 1: unknown field or value: rig.engine turbine");
}

}  // namespace
