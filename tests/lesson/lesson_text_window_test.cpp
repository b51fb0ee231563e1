// The Text event's window: parameters filled into the text, the size of a
// window sized to its text, and the player showing, sharing and closing
// windows over the frames.
#include "lesson/lesson_text_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "exec/fixed_text.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_test_files.h"
#include "platform/text_window.h"
#include "platform/window_geometry.h"
#include "support/test_gui.h"

namespace {

// Holds a lesson with one short and one very long parameter, for the plain tests here and the
// player tests derived from it.
class LessonTextWindow : public LessonTest {
 protected:
  LessonTextWindow() {
    NewLesson(&lesson_);
    QLPE_LessonParam* params = LessonPtr(lesson_.params);
    TextCopy(params[0].name, "Speed"), TextCopy(params[0].value, "250");
    TextCopy(params[1].name, "LONG"), TextCopy(params[1].value, std::string(200, 'x').c_str());
    // Writing the entries does not change the count, so it is set by hand.
    lesson_.paramCount = 2;
  }
  ~LessonTextWindow() override {
    // A lesson that no longer has a first segment here is left alone, so one already given up is
    // not freed a second time.
    if (LessonPtr(lesson_.firstSegment)) QLPE_LessonFree(&lesson_);
  }
  QLPE_Lesson lesson_{};
};

// A reference is a name between two dollar signs. In "$A$Speed$" the name A is unknown, so "$A" is
// copied and the second sign is tried again as an opening one, giving "$A250". In "$$Speed$$" the
// empty name fails the same way, and the last sign has no partner.
TEST_F(LessonTextWindow, ParametersAreFilledInAndOtherDollarSignsStayAsWritten) {
  struct Case {
    const char* text;
    const char* drawn;
  } const cases[] = {
      {"$Speed$ knots", "250 knots"},
      {"Hold $NOPE$ now", "Hold $NOPE$ now"},
      {"Pay $5 then", "Pay $5 then"},
      {"$A$Speed$", "$A250"},  // the closing sign of a non-parameter opens the next reference
      {"$$Speed$$", "$250$"},
      {"$speed$", "$speed$"},  // names match exactly
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LessonExpandParameters(c.text, &lesson_), c.drawn) << c.text;
  // Without a lesson there are no parameters, and the text comes back unchanged.
  EXPECT_EQ(LessonExpandParameters("$Speed$", nullptr), "$Speed$");
  // A value longer than three times the text is drawn whole, not cut there.
  EXPECT_EQ(LessonExpandParameters("$LONG$", &lesson_), std::string(200, 'x'));
}

// Width is the longest line times 7 plus 20, and height is the lines times 16 plus 20.
// "a\n\nlonger" has three lines, the longest of six characters, so it measures 62 by 68. A
// carriage return adds no width. With an OK button the margin is 30 and the button's 23 is added:
// 16 + 23 + 30 = 69.
TEST_F(LessonTextWindow, AWindowSizedToItsTextCountsLinesAtLineFeeds) {
  struct Case {
    const char* text;
    bool ok;
    int32_t width, height;
  } const cases[] = {
      {"abc", false, 3 * 7 + 20, 1 * 16 + 20},
      {"abc\n", false, 3 * 7 + 20, 1 * 16 + 20},  // a last line feed adds no line
      {"a\r\nb", false, 1 * 7 + 20, 2 * 16 + 20},
      {"a\n\nlonger", false, 6 * 7 + 20, 3 * 16 + 20},
      {"abc", true, 3 * 7 + 20, 16 + 23 + 30},
      {"", false, 20, 20},
  };
  for (const Case& c : cases) {
    const LessonTextSize s = LessonTextWindowSize(c.text, 16, 7, c.ok, 23);
    EXPECT_EQ(s.width, c.width) << c.text;
    EXPECT_EQ(s.height, c.height) << c.text;
  }
  // A measured line is taken as measured.
  const LessonTextSize s = LessonTextWindowSize(
      "WW\ni", 16, 7, false, 23, [](const std::string& line) { return 30 * (int)line.size(); });
  // "WW" measures 60 and "i" 30, so the wider line decides; by the character width of 7 it would
  // have been 34 and not 80.
  EXPECT_EQ(s.width, 60 + 20);
}

// The player with the real windows (no host: windows of their own).
class LessonTextWindowPlayer : public LessonTextWindow {
 protected:
  // Done here and not in the constructor, because a fatal assertion may not stand there. If it
  // fails, the test body is skipped but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(TestGui());
    LessonTextWindowsInstall(&player_.windows, nullptr);
  }
  // The lesson ends while its windows still exist, and what is left is closed after that. With no
  // host there is no parent widget to take the windows down.
  void TearDown() override {
    player_.EndLesson();
    LessonTextWindowsCloseAll();
  }
  // The height position is the same for all texts, so two with equal x ask for the same place,
  // which is what makes them share a window.
  QLPE_Event* AddText(const char* text, bool ok, int32_t x) {
    QLPE_Event* e = QLPE_EventAlloc(kKindText);
    QLPE_TextPart& t = QLPE_Part(e)->text;
    TextCopy(t.text, text);
    t.display = 1;
    t.okButton = ok;
    t.x = x, t.y = 10;
    QLPE_SegmentAppendEvent(LessonPtr(lesson_.firstSegment), e);
    return e;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) player_.Step();
  }
  // Declared in the derived class, so it is destroyed before the lesson in the base fixture is
  // freed.
  LessonPlayer player_;
};

TEST_F(LessonTextWindowPlayer, AnOkTextWaitsForTheTraineeAndOthersCloseWithTheirSegment) {
  QLPE_Event* first = AddText("Speed $Speed$", false, 10);
  QLPE_Event* second = AddText("Same place", true, 10);  // takes over the first's window
  QLPE_Event* third = AddText("Elsewhere", false, 300);
  QLPE_Event* hold = QLPE_EventAlloc(kKindPause);
  // A pause of 1000 seconds keeps the segment from ending, so the window of the third text can be
  // seen outliving its event.
  QLPE_Part(hold)->pause.milliseconds = 1000000;
  QLPE_SegmentAppendEvent(LessonPtr(lesson_.firstSegment), hold);
  ASSERT_TRUE(player_.StartLesson(&lesson_));

  Steps(1);
  void* shared = LessonTextWindowOf(first);
  ASSERT_NE(shared, nullptr);
  EXPECT_TRUE(player_.CurrentRun()->done);  // no OK button: done at once
  // More frames than the move needs: the second text waits for its OK, so the extra ones change
  // nothing.
  Steps(4);
  EXPECT_EQ(player_.CurrentRun()->event, second);
  EXPECT_EQ(LessonTextWindowOf(second), shared);
  // The window has passed to the second event, and the first no longer finds it.
  EXPECT_EQ(LessonTextWindowOf(first), nullptr);
  EXPECT_FALSE(player_.CurrentRun()->done);

  PlatformTextWindowClose(shared);  // as the trainee's OK does
  Steps(3);
  EXPECT_EQ(player_.CurrentRun()->event, third);
  void* other = LessonTextWindowOf(third);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, shared);
  Steps(2);
  EXPECT_EQ(player_.CurrentRun()->event, hold);
  // The third text has finished and the pause is current, yet its window stays up until the lesson
  // ends.
  EXPECT_TRUE(PlatformTextWindowShown(other));

  // TearDown calls this once more, so ending a lesson twice has to be harmless.
  player_.EndLesson();
  EXPECT_FALSE(PlatformTextWindowShown(other));
  EXPECT_TRUE(messages_.Texts().empty());
}

// Both texts have an OK button and would wait if a window were up; being done shows that none was.
TEST_F(LessonTextWindowPlayer, AnEmptyTextOrAMissingPictureShowsNothingAndFinishes) {
  QLPE_Event* empty = AddText("", true, 10);
  QLPE_Event* pictured = AddText("With a picture", true, 10);
  TextCopy(QLPE_Part(pictured)->text.backBitmap, Path("les/a/none.bmp").c_str());
  ASSERT_TRUE(player_.StartLesson(&lesson_));
  Steps(1);
  EXPECT_EQ(LessonTextWindowOf(empty), nullptr);
  EXPECT_TRUE(player_.CurrentRun()->done);
  Steps(2);
  EXPECT_EQ(player_.CurrentRun()->event, pictured);
  EXPECT_EQ(LessonTextWindowOf(pictured), nullptr);
  EXPECT_TRUE(player_.CurrentRun()->done);
  EXPECT_EQ(messages_.Texts(),
            (std::vector<std::string>{kMsgNoText, "Can't load the file " + Path("les/a/none.bmp")}));
}

}  // namespace

namespace {

TEST_F(LessonTextWindowPlayer, ThePreviewTakesItsPlaceFromTheAuthorAndClosesOnARelease) {
  QLPE_TextPart t{};
  EXPECT_FALSE(LessonTextPreviewOpen(t, &lesson_, {}));
  // Tells a refusal because of the picture from the refusal of an empty text above.
  bool badPicture = false;
  TextCopy(t.text, "Check $Speed$");
  TextCopy(t.backBitmap, Path("no such picture.bmp"));
  EXPECT_FALSE(LessonTextPreviewOpen(t, &lesson_, {}, &badPicture));
  EXPECT_TRUE(badPicture);
  t.backBitmap[0] = '\0';
  t.x = 30, t.y = 40, t.dx = 200, t.dy = 60;
  // The callback writes here for as long as the preview is open.
  std::vector<PlatformRect> places;
  ASSERT_TRUE(LessonTextPreviewOpen(t, &lesson_, [&](const PlatformRect& r) { places.push_back(r); }));
  EXPECT_TRUE(LessonTextPreviewShown());
  // The author moves and sizes it: each new place is reported (host coordinates).
  PlatformMoveWindowClient(LessonTextPreviewWindow(), 70, 90, 250, 80, false);
  // Move and size notices can be waiting in Qt's queue, and no event loop runs in the test to
  // deliver them.
  QApplication::processEvents();
  // Must stop the test when empty, as back() needs an element. Steps on the way may be reported
  // too, so the last place is what counts.
  ASSERT_FALSE(places.empty());
  EXPECT_EQ(places.back().left, 70);
  EXPECT_EQ(places.back().top, 90);
  EXPECT_EQ(places.back().Width(), 250);
  EXPECT_EQ(places.back().Height(), 80);
  // A release in it closes it.
  auto* w = static_cast<QWidget*>(LessonTextPreviewWindow());
  // Sends a press and a release at a point inside the window. The preview may be gone afterwards,
  // so w is not used again.
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_FALSE(LessonTextPreviewShown());
}

}  // namespace
