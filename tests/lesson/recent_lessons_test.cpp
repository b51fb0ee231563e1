// The recent-lessons list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lesson/lesson_test_files.h"
#include "lesson/recent_lessons.h"

namespace {

using RecentLessonsTest = LessonTest;

// Builds a settings text with entries 1 to count, and puts extra between the section's heading and
// the first entry.
std::string Settings(int count, const std::string& extra = "") {
  std::string text = "[Recent Files]\n" + extra;
  for (int i = 1; i <= count; ++i)
    text += "File" + std::to_string(i) + "=/les/l" + std::to_string(i) + ".lpn\n";
  return text;
}

// A listed lesson moves to the top, but a new one is added below the others while there is room.
// Only a full list takes it on top, and then the tenth, l10, drops out. File11 lies beyond the ten
// and is kept like any other value. In the gap row, c leaves place 3, so a moves from 1 to 2 and
// the empty place from 2 to 3.
TEST_F(RecentLessonsTest, TheListKeepsTheLastTenWithTheLatestOnTop) {
  struct Case {
    const char* what;
    std::string before;
    const char* added;
    std::string after;
  } const cases[] = {
      {"third moves to the top", Settings(4), "/les/l3.lpn",
       "[Recent Files]\nFile1=/les/l3.lpn\nFile2=/les/l1.lpn\nFile3=/les/l2.lpn\nFile4=/les/l4.lpn\n"},
      {"a new one goes under the four", Settings(4), "/les/new.lpn", Settings(4) + "File5=/les/new.lpn\n"},
      {"a new one on a full list goes on top", Settings(10), "/les/new.lpn",
       "[Recent Files]\nFile1=/les/new.lpn\nFile2=/les/l1.lpn\nFile3=/les/l2.lpn\nFile4=/les/l3.lpn\n"
       "File5=/les/l4.lpn\nFile6=/les/l5.lpn\nFile7=/les/l6.lpn\nFile8=/les/l7.lpn\nFile9=/les/l8.lpn\n"
       "File10=/les/l9.lpn\n"},
      {"other values stay", Settings(1, "Other=x\nFile11=/les/far.lpn\n"), "/les/new.lpn",
       "[Recent Files]\nOther=x\nFile11=/les/far.lpn\nFile1=/les/l1.lpn\nFile2=/les/new.lpn\n"},
      {"the first lesson", "", "/les/new.lpn", "[Recent Files]\nFile1=/les/new.lpn\n"},
      {"a gap stays a gap", "[Recent Files]\nFile1=/les/a.lpn\nFile3=/les/c.lpn\n", "/les/c.lpn",
       "[Recent Files]\nFile1=/les/c.lpn\nFile2=/les/a.lpn\n"},
  };
  for (const Case& c : cases) {
    // An empty text stands for no settings file at all, so the file left by the row before is
    // removed.
    if (c.before.empty()) {
      std::filesystem::remove(QLPE_Engine.recentFile);
    } else {
      dir_.Write("settings/recent-lessons.cfg", c.before);
    }
    EXPECT_TRUE(QLPE_RecentFileAdd(c.added)) << c.what;
    EXPECT_EQ(dir_.Read("settings/recent-lessons.cfg"), c.after) << c.what;
  }
  // Reads the file as the last row left it, with c first and a second, so that row has to stay
  // last.
  std::vector<RecentMenuItem> menu;
  ASSERT_TRUE(QLPE_RecentFilesMenu(&menu));
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[1].id, 17002);
  EXPECT_EQ(menu[1].text, "/les/a.lpn");
  std::string path;
  EXPECT_TRUE(QLPE_RecentFileGet(2, &path));
  EXPECT_EQ(path, "/les/a.lpn");
  // True means that the settings could be read, not that the place is filled: an empty place
  // clears the path.
  EXPECT_TRUE(QLPE_RecentFileGet(7, &path));
  EXPECT_EQ(path, "");
}

TEST_F(RecentLessonsTest, AnUnreadableSettingsFileChangesNothing) {
  // A folder makes the read fail for every user, whereas file permissions would not stop an
  // administrator.
  std::filesystem::create_directories(QLPE_Engine.recentFile);  // a folder where the file should be
  EXPECT_FALSE(QLPE_RecentFileAdd("/les/new.lpn"));
  std::vector<RecentMenuItem> menu;
  EXPECT_FALSE(QLPE_RecentFilesMenu(&menu));
  EXPECT_TRUE(menu.empty());
}

}  // namespace
