// The lesson engine's window services: the dialog font scaling and where
// windows lie in the host window's client area.
#include "lesson/lesson_windows.h"

#include <gtest/gtest.h>

#include "lesson/lesson_engine.h"
#include "lesson/lesson_test_files.h"
#include "platform/text_window.h"
#include "support/test_gui.h"

namespace {

// The rows fit 160 divided by the font height, cut to a whole number: 160 / 16 is 10 and 160 / 24
// is 6. The row storing 9 gives 160 / 12 = 13, not the 15 that scaling 9 itself by 20 / 12 would
// give. Height 0 cannot be divided by and returns the stored size.
TEST(LessonDialogFont, StoredSizeAtTheUsualSystemFontAndScaledOtherwise) {
  struct Case {
    int32_t stored, fontHeight, pointSize;
  } const cases[] = {{8, 20, 8}, {8, 16, 10}, {9, 12, 13}, {8, 24, 6}, {8, 0, 8}};
  for (const Case& c : cases)
    EXPECT_EQ(QLPE_DialogPointSize(c.stored, c.fontHeight), c.pointSize) << c.fontHeight;
}

int g_seenPointSize = 0;
// Takes the place of the real dialog runner. It notes the size it was handed in a global and
// returns 7, a value the test can recognise as passed through.
intptr_t SeeDialog(const PlatformDialogTemplate& dlg, void*, PlatformDialogProc, intptr_t, bool) {
  g_seenPointSize = dlg.pointSize;
  return 7;
}

class LessonWindows : public LessonTest {};

TEST_F(LessonWindows, ADialogRunsWithItsFontScaledAndAMissingOneIsTold) {
  // The runner is shared by the whole process, so the earlier one is kept and put back at the end.
  const PlatformDialogRunner before = PlatformSetDialogRunner(&SeeDialog);
  PlatformDialogTemplate dlg;
  dlg.pointSize = 8;
  EXPECT_EQ(QLPE_LoadDialog(&dlg, nullptr, nullptr, 0, true), 7);
  // The system font differs between machines, so the expected size is worked out from the height
  // found here.
  EXPECT_EQ(g_seenPointSize, QLPE_DialogPointSize(8, PlatformSystemFontHeight()));
  EXPECT_EQ(QLPE_LoadDialog(nullptr, nullptr, nullptr, 0, true), 0);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kMsgNoResource});
  PlatformSetDialogRunner(before);
}

class LessonWindowPlaces : public LessonTest {
 protected:
  void SetUp() override { ASSERT_TRUE(TestGui()); }
  static void* Open(void* host, PlatformRect client) {
    PlatformTextWindowSpec spec;
    spec.host = host;
    spec.client = client;
    spec.text = "x";
    return PlatformTextWindowOpen(spec);
  }
};

TEST_F(LessonWindowPlaces, AWindowPlacedByItsClientAreaIsMeasuredInTheHostsClientArea) {
  void* host = Open(nullptr, {100, 80, 600, 480});
  ASSERT_NE(host, nullptr);
  void* child = Open(host, {5, 5, 50, 50});
  ASSERT_NE(child, nullptr);
  // Rectangles "in the lesson" are measured from this window's client area, so it is set before
  // the child is moved.
  QLPE_Engine.hostWindow = host;
  // The arguments are left, top, width and height, while the rectangle read back holds edges: 30 +
  // 200 = 230 and 40 + 100 = 140.
  QLPE_MoveWindowClient(child, 30, 40, 200, 100, true);
  const PlatformRect inLesson = QLPE_GetWindowRectInLesson(child);
  EXPECT_EQ(inLesson.left, 30);
  EXPECT_EQ(inLesson.top, 40);
  EXPECT_EQ(inLesson.right, 230);
  EXPECT_EQ(inLesson.bottom, 140);
  // Client to screen and back is the same rectangle.
  const PlatformRect r{3, 4, 50, 60};
  const PlatformRect there = QLPE_ClientToScreenRect(child, r);
  // Without this, two conversions that both did nothing would pass the round trip.
  EXPECT_NE(there.left, r.left);
  const PlatformRect back = QLPE_ScreenToClientRect(child, there);
  EXPECT_EQ(back.left, r.left);
  EXPECT_EQ(back.top, r.top);
  EXPECT_EQ(back.right, r.right);
  EXPECT_EQ(back.bottom, r.bottom);

  EXPECT_TRUE(QLPE_IsWindowShown(child));
  EXPECT_FALSE(QLPE_IsWindowShown(nullptr));
  int unrelated = 0;
  // An address that is no window has to give false, so it must be looked up and not followed; the
  // same holds for the closed child below.
  EXPECT_FALSE(QLPE_IsWindowShown(&unrelated));  // no window at that address
  PlatformTextWindowClose(child);
  EXPECT_FALSE(QLPE_IsWindowShown(child));
  PlatformTextWindowClose(host);
  QLPE_Engine.hostWindow = nullptr;
}

}  // namespace
