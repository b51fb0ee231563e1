/*
 * Checks PathInsideFolder on a real folder tree with symbolic links. Each case pairs a path with
 * whether it stays below the panels folder once links and dot-dot steps are resolved; the folder
 * itself does not count as inside.
 */
#include "exec/confined_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

TEST(ConfinedPath, OnlyPathsThatStayInsideTheFolderOnceLinksAreFollowed) {
  // A second temporary folder, so links can point to a place that is not under root.
  TempDir outside("confined-out");
  outside.Write("secret.cfg", "x");
  TempDir root("confined");
  root.Write("panels/a.yrd", "x");
  root.Write("panels/sub/b.bmp", "x");
  root.Write("panels-old/c.yrd", "x");
  namespace fs = std::filesystem;
  fs::create_symlink(outside / "secret.cfg", root / "panels/link.cfg");
  fs::create_directory_symlink(outside.Path(), root / "panels/out");
  // A relative target is resolved from the link's own folder, here panels.
  fs::create_symlink("sub/b.bmp", root / "panels/alias.bmp");
  // The target does not exist, yet the link still leads outside, so a missing file alone must not
  // pass.
  fs::create_symlink(outside / "gone.cfg", root / "panels/dangling.cfg");
  const std::string panels = (root / "panels").string();

  const struct {
    std::string path;
    bool inside;
  } cases[] = {
      {panels + "/a.yrd", true},
      {panels + "/sub/b.bmp", true},
      {panels + "/missing/new.yrd", true},  // not there yet, but would be inside
      {panels + "/alias.bmp", true},        // a link that stays inside
      {panels + "/sub/../a.yrd", true},
      {panels + "/../panels-old/c.yrd", false},
      {root.Str() + "/panels-old/c.yrd", false},  // begins with the folder's text only
      {panels + "/link.cfg", false},
      {panels + "/out/secret.cfg", false},
      {panels + "/out/new.cfg", false},
      {panels + "/dangling.cfg", false},
      {panels, false},
      {panels + "/", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(PathInsideFolder(c.path, panels), c.inside) << c.path;
  // A trailing slash on the folder changes nothing, and an empty folder name holds no path.
  EXPECT_TRUE(PathInsideFolder(panels + "/a.yrd", panels + "/"));
  EXPECT_FALSE(PathInsideFolder(panels + "/a.yrd", ""));
}

}  // namespace
