// The primary flight display's reference pictures: each script of
// tests/fixtures/deu/pfd drawn on display unit 1 through the raster driver
// matches its committed picture.
#include <gtest/gtest.h>

#include <string>

#include "blocks/autoflight/csapfcc_output.h"
#include "build_paths.h"
#include "exec/module_data_table.h"
#include "scripted_pictures.h"
#include "support/test_gui.h"

namespace {

const std::string kPictures = PictureFixtures("deu/pfd/");
// A marker moved by a few pixels is a fault: at most one pixel in 5000 may differ.
constexpr PixelTolerance kMarkerTolerance{24, 0.0002};

TEST(PfdPictures, ScriptedPicturesMatchTheCommittedOnes) {
  ASSERT_TRUE(TestGuiForProgram());
  ExpectScriptedPictures(
      kPictures, {"climb", "cruise", "approach", "flags", "banked", "ils", "attitude-failed"}, 1, "pfd_",
      kMarkerTolerance, [](DeuPictureRig& rig) { ASSERT_EQ(rig.Unit().FormatFor(kDeuCodePfd), &rig.Pfd()); });
}

TEST(PfdPictures, AltitudeAndMinimumsPicturesMatchTheCommittedOnes) {
  ASSERT_TRUE(TestGuiForProgram());
  ExpectScriptedPictures(kPictures, {"minimums", "altitude-metric"}, 1, "pfd_", kMarkerTolerance);
}

// From the FMC's published block: the keyed take-off speeds on the tape, and
// the barometric setting below the transition altitude (green) and above it
// still on 29.92 (yellow and boxed).
TEST(PfdPictures, TakeoffSpeedsAndTheBaroSettingAboutTheTransitionAltitudeMatch) {
  ASSERT_TRUE(TestGuiForProgram());
  ExpectScriptedPictures(kPictures, {"takeoff-speeds", "baro-above-transition"}, 1, "pfd_", kMarkerTolerance,
                         [](DeuPictureRig& rig) {
                           const PFDInputs& p = rig.Pfd().inputs;
                           EXPECT_EQ(+p.baroAlert, p.altitude.value > 18000.0 ? 1 : 0);
                           if (p.airspeed.value < 200.0) {
                             EXPECT_EQ(+p.speedRefA.value, 140.0);
                             EXPECT_EQ(+p.speedRefB.value, 145.0);
                             EXPECT_EQ(+p.speedRefC.value, 150.0);
                           }
                         });
}

// The inertial units aligning on the runway: the attitude and heading flags.
TEST(PfdPictures, AligningInertialUnitsShowTheAttitudeAndHeadingFlags) {
  ASSERT_TRUE(TestGuiForProgram());
  ExpectScriptedPictures(kPictures, {"aligning"}, 1, "pfd_", kMarkerTolerance, [](DeuPictureRig& rig) {
    const PFDInputs& p = rig.Pfd().inputs;
    EXPECT_EQ(+p.pitch.ssm, SSM_FW);
    EXPECT_EQ(+p.heading.ssm, SSM_FW);
  });
}

TEST(PfdPictures, AScriptNamesOnlyFieldsOfTheRecord) {
  ASSERT_TRUE(TestGuiForProgram());
  DeuPictureRig rig(QSD_DRIVER_FOLDER);
  ASSERT_TRUE(rig.Ok());
  std::string error;
  EXPECT_FALSE(DeuRunScript(rig, "pfd.wingspan 3\n", &error));
  EXPECT_EQ(error, "line 1: unknown field: pfd.wingspan 3");
  EXPECT_FALSE(DeuRunScript(rig, "pfd.airspeed.sms 3\n", &error));
  EXPECT_TRUE(DeuRunScript(rig, "pfd.rollModeText HDG SEL\npfd.airspeed 250\nframes 1\n", &error)) << error;
  EXPECT_STREQ(rig.Pfd().inputs.rollModeText, "HDG SEL");
  EXPECT_EQ(rig.Pfd().inputs.airspeed.value, 250.0);
}

TEST(PfdPictures, AnArmedLnavShowsOnTheModeAnnunciator) {
  ASSERT_TRUE(TestGuiForProgram());
  DeuPictureRig rig(QSD_DRIVER_FOLDER);
  ASSERT_TRUE(rig.Ok());
  // The computers' block as on the runway: flight director on, heading
  // select engaged, LNAV and VNAV armed.
  CSAPFCCOutput fcc{};
  fcc.apStatusCode = kApStatusFdOn;
  fcc.rollMode = kRollHdgSel;
  fcc.armedRollMode = kArmedRollLnav;
  fcc.armedPitchMode = kArmedPitchVnav;
  fcc.targetSpeedInt = 150;
  ModuleDataTable[kSlotCSAPFCC1] = &fcc;
  ModuleDataTable[kSlotCSAPFCC2] = &fcc;
  ASSERT_TRUE(rig.Set("pfd.powered", 1));
  ASSERT_EQ(rig.RunFrames(3), 1);
  EXPECT_STREQ(rig.Pfd().inputs.rollArmedText, "LNAV");
  // The annunciator's rows alone.
  const QImage fma = rig.Picture(1).copy(0, 0, 360, 40);
  EXPECT_TRUE(MatchesPicture(fma, kPictures + "armed-lnav-fma.png", "pfd_armed-lnav-fma", kMarkerTolerance));
}

}  // namespace
