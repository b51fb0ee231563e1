/*
 * Runs picture scripts one after another, each on its own rig, so no state passes between them.
 * ExpectScriptedPictures hands its comparison to ForEachScriptedPicture as the check.
 */
#include "scripted_pictures.h"

#include <gtest/gtest.h>

#include "build_paths.h"
#include "exec/whole_file.h"

std::string PictureFixtures(const std::string& folder) { return std::string(TARVEN_FIXTURES) + "/" + folder; }

void ForEachScriptedPicture(const std::string& folder, std::initializer_list<const char*> names,
                            const std::function<void(DeuPictureRig&, const std::string&)>& check) {
  for (const char* name : names) {
    SCOPED_TRACE(name);
    std::string script;
    // A failed ASSERT returns from this function, so an unreadable or failing script ends the
    // whole list, not just its own turn.
    ASSERT_EQ(ReadWholeFile(folder + name + ".txt", &script), WholeFileResult::kOk);
    DeuPictureRig rig(QSD_DRIVER_FOLDER);
    ASSERT_TRUE(rig.Ok());
    std::string error;
    ASSERT_TRUE(DeuRunScript(rig, script, &error)) << error;
    check(rig, name);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

void ExpectScriptedPictures(const std::string& folder, std::initializer_list<const char*> names, int unit,
                            const std::string& prefix, PixelTolerance tolerance,
                            const std::function<void(DeuPictureRig&)>& before) {
  ForEachScriptedPicture(folder, names, [&](DeuPictureRig& rig, const std::string& name) {
    if (before) {
      before(rig);
      // This leaves only the lambda; the same test in ForEachScriptedPicture then stops the
      // remaining scripts.
      if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_TRUE(MatchesPicture(rig.Picture(unit), folder + name + ".png", prefix + name, tolerance));
  });
}
