// The attitude-dial format's reference pictures: with round dials selected,
// display unit 1 shows the format; each script of tests/fixtures/deu/att_dial
// drawn through the raster driver matches its committed picture.
#include <gtest/gtest.h>

#include <string>

#include "scripted_pictures.h"
#include "support/test_gui.h"

namespace {

const std::string kPictures = PictureFixtures("deu/att_dial/");
constexpr PixelTolerance kMarkerTolerance{24, 0.0002};

TEST(AttDialPictures, RunwayIlsApproachAndBothSidesOfTheMachReadoutMatchTheCommittedOnes) {
  ASSERT_TRUE(TestGuiForProgram());
  ExpectScriptedPictures(kPictures, {"runway", "ils", "mach-055", "mach-065"}, 1, "att_dial_",
                         kMarkerTolerance, [](DeuPictureRig& rig) {
                           EXPECT_EQ(rig.Unit().formatCode[0], kDeuCodeAttDial);
                           // The unit's own format, or the rig's in its place for a script that sets its
                           // block.
                           const CDEUFMT* shown = rig.Unit().FormatFor(kDeuCodeAttDial);
                           EXPECT_TRUE(shown == &rig.Unit().attDial || shown == &rig.AttDial());
                         });
}

}  // namespace
