// The lesson engine's start-up and what a missing capability does.
#include <gtest/gtest.h>

#include <filesystem>

#include "exec/fixed_text.h"
#include "exec/shell_settings.h"
#include "lesson/lesson_snapshots.h"
#include "lesson/lesson_startup.h"
#include "lesson/lesson_test_files.h"

namespace {

// Points the program's user folders into the test's own folder for the length of a test, so that
// start-up reads and writes there.
class LessonStartupTest : public LessonTest {
 protected:
  LessonStartupTest() {
    // Copied before the two paths below are overwritten, since this is what the destructor puts
    // back.
    saved_ = UserPaths;
    TextCopy(UserPaths.scratch, Path("scratch2"));
    TextCopy(UserPaths.exe, Path("config"));
    // The config folder is made here, while scratch2 is left for start-up to create, which the
    // first test checks.
    std::filesystem::create_directories(dir_ / "config");
  }
  ~LessonStartupTest() override {
    // Runs while UserPaths still names the test's folders. The first test has already shut the
    // engine down itself, so a second shutdown must do no harm.
    QLPE_EngineShutdown();
    UserPaths = saved_;
  }
  UserPathTable saved_;
};

TEST_F(LessonStartupTest, StartsWithItsFoldersAndPointerPictures) {
  // A picture the image readers take: a 1 x 1 picture of 24 bits.
  const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0,   0, 1, 0,
                               0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,  0, 0,   0, 0, 0,
                               0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 255, 0};
  // The size is given because the picture contains zero bytes, at which a plain C string would
  // end.
  dir_.Write("config/ptrne1.bmp", std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
  dir_.Write("config/ptrs2.bmp", "not a picture");
  ASSERT_EQ(QLPE_EngineStartup(QLPE_ProbeCapabilities()), 1);
  EXPECT_EQ(QLPE_Engine.scratchFolder, Path("scratch2"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "scratch2"));
  // The number in the file name counts from 1 and the slot from 0, so ptrne1 fills slot 0 of its
  // direction and ptrs2 would fill slot 1.
  EXPECT_EQ(QLPE_Start.pointerPictures[4][0], Path("config/ptrne1.bmp"));
  EXPECT_EQ(QLPE_Start.pointerPictures[1][1], "");  // unreadable: its slot stays empty
  EXPECT_EQ(QLPE_Start.pointerPictures[0][0], "");
  EXPECT_TRUE(QLPE_Start.caps.jpeg);  // the image readers of this system
  // Shutdown removes the unpacked snapshots.
  QLPE_SnapCounterStart();
  const int32_t n = QLPE_SnapFileExtract(reinterpret_cast<const unsigned char*>("abc"), 3);
  // Asserted, since the number is used for a file name right after.
  ASSERT_GT(n, 0);
  EXPECT_TRUE(std::filesystem::exists(QLPE_SnapFileName(n)));
  // Kept as a string of its own before the shutdown, as the check after it needs the name.
  const std::string file = QLPE_SnapFileName(n);
  QLPE_EngineShutdown();
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(LessonStartupTest, AMissingCapabilityMakesItsEventsUnplayableWithOneMessage) {
  LessonCapabilities none;
  // Start-up still succeeds without a single capability; what is lacking matters when an event is
  // about to play.
  ASSERT_EQ(QLPE_EngineStartup(none), 1);
  QLPE_Event* audio = QLPE_EventAlloc(kKindAudio);
  TextCopy(QLPE_Part(audio)->audio.file, "/les/brief.wav");
  QLPE_Event* bitmap = QLPE_EventAlloc(kKindBitmap);
  TextCopy(QLPE_Part(bitmap)->bitmap.file, "/les/cdu.bmp");
  QLPE_Event* jpeg = QLPE_EventAlloc(kKindBitmap);
  // The capital letters check that the ending is recognised in either case.
  TextCopy(QLPE_Part(jpeg)->bitmap.file, "/les/cdu.JPG");
  messages_.Clear();
  EXPECT_FALSE(QLPE_EventPlayable(audio));
  // Asked a second time on purpose: the answer stays no, but the message must not come again.
  // Hence two messages in all, one for sound and one for JPEG.
  EXPECT_FALSE(QLPE_EventPlayable(audio));
  EXPECT_TRUE(QLPE_EventPlayable(bitmap));
  EXPECT_FALSE(QLPE_EventPlayable(jpeg));
  ASSERT_EQ(messages_.Texts().size(), 2u);
  EXPECT_EQ(messages_.Texts()[0],
            "Sound and video do not play on this system: /les/brief.wav does not play.");
  EXPECT_EQ(messages_.Texts()[1], "JPEG pictures cannot be shown on this system: /les/cdu.JPG is not shown.");
  for (QLPE_Event* e : {audio, bitmap, jpeg}) QLPE_EventFree(e);
}

}  // namespace

namespace {

using LessonServicesTest = LessonTest;

TEST_F(LessonServicesTest, RoundingTakesHalvesAwayFromZero) {
  struct Case {
    double value, factor, offset;
    int32_t result;
  } const cases[] = {{2.5, 1, 0, 3}, {-2.5, 1, 0, -3}, {10, 1.25, 0, 13}, {-16, 1.5, 0, -24}, {7, 1, 0.5, 8}};
  // The result is value * factor + offset, rounded: 10 * 1.25 = 12.5 gives 13, and 7 * 1 + 0.5 =
  // 7.5 gives 8. -16 * 1.5 is exactly -24 and must stay so.
  for (const Case& c : cases) EXPECT_EQ(QLPE_ScaleRound(c.value, c.factor, c.offset), c.result) << c.value;
  QLPE_LogFont font{};
  font.height = -13, font.width = 7;
  // The first factor is for the width and the second for the height: 7 * 2.0 = 14 and -13 * 1.5 =
  // -19.5. The height keeps its sign.
  QLPE_ScaleFontSize(&font, 2.0, 1.5);
  EXPECT_EQ(+font.height, -20);  // -19.5 away from zero
  EXPECT_EQ(+font.width, 14);
}

TEST_F(LessonServicesTest, MakePathCreatesTheMissingFoldersAndLeavesTheCurrentFolder) {
  const auto before = std::filesystem::current_path();
  // A folder that already exists counts as success.
  EXPECT_TRUE(QLPE_MakePath(dir_.Str().c_str()));
  EXPECT_TRUE(QLPE_MakePath(Path("a/b/c").c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "a/b/c"));
  dir_.Write("file", "x");
  // A plain file stands where a folder would be needed, so the path cannot be made and the call
  // reports it.
  EXPECT_FALSE(QLPE_MakePath(Path("file/sub").c_str()));
  EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace
