// The Timer event's clock, its record of times, and its window over a host.
#include "lesson/lesson_timer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <limits>
#include <string>

#include "exec/fixed_text.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_test_files.h"
#include "support/test_gui.h"

namespace {

// 3700 is one hour (3600), one minute (60) and 40 seconds.
TEST(LessonTimerClock, TimesSplitAndJoinAndHugeHoursAreHeld) {
  const LessonClockTime c = LessonTimerSplit(3700);
  EXPECT_EQ(c.hours, 1);
  EXPECT_EQ(c.minutes, 1);
  EXPECT_EQ(c.seconds, 40);
  EXPECT_EQ(LessonTimerSeconds(1, 1, 40), 3700);
  // Nine digits of hours once overflowed 32 bits.
  EXPECT_EQ(LessonTimerSeconds(999999999, 0, 0), std::numeric_limits<int32_t>::max());
  // The limit holds on the negative side too, so a result beyond the range stops at the smallest
  // value instead of wrapping to a positive one.
  EXPECT_EQ(LessonTimerSeconds(-999999999, 0, 0), std::numeric_limits<int32_t>::min());
}

// Elapsed time is in whole seconds here. The timer expires at the target itself: 10 of 10 shows
// zero and is already expired, and 25 of 10 shows 15. Hours do not wrap at a day, so 90000 seconds
// reads 25:00:00.
TEST(LessonTimerClock, CountsDownThenShowsTheOverrunInTheExpiredColours) {
  QLPE_TimerPart t{};
  // The first pair is text and background while counting, the second pair the same once expired.
  t.colours[0] = 1, t.colours[1] = 2, t.colours[2] = 3, t.colours[3] = 4;
  struct Case {
    int32_t target;
    int64_t elapsed;
    const char* text;
    bool expired;
  } cases[] = {
      {3700, 0, "01:01:40", false}, {10, 3, "00:00:07", false}, {10, 10, "00:00:00", true},
      {10, 25, "00:00:15", true},   {0, 0, "00:00:00", true},   {90000, 0, "25:00:00", false},
  };
  for (const Case& c : cases) {
    t.seconds = c.target;
    const LessonTimerFace face = LessonTimerShow(t, c.elapsed);
    EXPECT_EQ(face.text, c.text) << c.target << " " << c.elapsed;
    EXPECT_EQ(face.expired, c.expired);
    EXPECT_EQ(face.textColour, c.expired ? 3 : 1);
    EXPECT_EQ(face.backColour, c.expired ? 4 : 2);
  }
}

class LessonTimerRecordTest : public LessonTest {};

// Start and end are in milliseconds, and a begun second is dropped: 65999 ms is recorded as
// 00:01:05. The second call finds the file there and adds its entry without another header.
TEST_F(LessonTimerRecordTest, AppendsTheTimesUnderOneLessonHeader) {
  LessonRun run;
  NewLesson(&run.lesson, "les/approach.lpn");
  QLPE_Segment* segment = LessonPtr(run.lesson.firstSegment);
  ASSERT_NE(segment, nullptr);
  TextCopy(segment->label, "Descent");
  run.segment = segment;
  QLPE_Event* e = AddFilledEvent(segment, kKindTimer, Path(""));
  TextCopy(e->outline, "3");
  TextCopy(e->description, "Brief");
  // Replaces the 90 seconds AddFilledEvent put in, as the outline and description above replace
  // its values.
  QLPE_Part(e)->timer.seconds = 3700;
  const std::string file = Path("les/$treport$.000");
  EXPECT_TRUE(QLPE_TimerEvRecord(file, &run, e, 1000, 1000 + 65 * 1000 + 999));
  EXPECT_TRUE(QLPE_TimerEvRecord(file, &run, e, 0, 2000));
  std::string text;
  ASSERT_EQ(LessonReadFile(file, &text, 1 << 16), WholeFileResult::kOk);
  // Both entries start with the same lines and differ in the actual time alone.
  const std::string entry = "Segment" + std::to_string(segment->number) +
                            ": Descent\r\nEvent3: Brief\r\nTarget Time (hh:mm:ss) 01:01:40 \r\n";
  EXPECT_EQ(text, "Lesson: approach.lpn\r\n\r\n" + entry + "Actual Time (hh:mm:ss) 00:01:05 \r\n\r\n" +
                      entry + "Actual Time (hh:mm:ss) 00:00:02 \r\n\r\n");
  // Nothing is recorded without a file, a segment or a timer.
  EXPECT_FALSE(QLPE_TimerEvRecord("", &run, e, 0, 0));
  e->kind = kKindText;
  EXPECT_FALSE(QLPE_TimerEvRecord(file, &run, e, 0, 0));
  // The kind is put back first, so the missing segment is the one reason left for the next
  // refusal.
  e->kind = kKindTimer;
  run.segment = nullptr;
  EXPECT_FALSE(QLPE_TimerEvRecord(file, &run, e, 0, 0));
  EXPECT_TRUE(messages_.Texts().empty());
  // Takes the appended event with it, before the fixture counts the blocks.
  QLPE_LessonFree(&run.lesson);
}

// The clock is set as a plain function pointer, which cannot carry state, so the time lives
// outside the function.
int64_t g_now = 0;
int64_t FakeClock() { return g_now; }

// Two seconds are set at 50000 ms. At 999 ms the display still shows 2, at 1000 ms it shows 1, and
// at 4000 ms the target is passed by 2. Moving the clock alone changes nothing checked here; the
// tick after it does.
TEST_F(LessonTimerRecordTest, TheWindowCountsOnAtEachTick) {
  ASSERT_TRUE(TestGui());
  auto* host = new QWidget;
  host->resize(400, 300);
  host->show();
  LessonTimerSetClock(&FakeClock);
  g_now = 50000;
  QLPE_Event* e = QLPE_EventAlloc(kKindTimer);
  QLPE_TimerPart& t = QLPE_Part(e)->timer;
  t.seconds = 2;
  t.x = 20, t.y = 30;
  ASSERT_TRUE(LessonTimerWindowShow(e, &t, host));
  EXPECT_FALSE(LessonTimerWindowShow(e, &t, host)) << "one window per event";
  EXPECT_EQ(LessonTimerWindowText(e), "00:00:02");
  g_now += 999;
  LessonTimerTick();
  EXPECT_EQ(LessonTimerWindowText(e), "00:00:02");
  g_now += 1;
  LessonTimerTick();
  EXPECT_EQ(LessonTimerWindowText(e), "00:00:01");
  g_now += 3000;
  LessonTimerTick();
  EXPECT_EQ(LessonTimerWindowText(e), "00:00:02") << "the overrun counts up";
  // The ticks leave the start as it was; the display is worked out from it.
  EXPECT_EQ(LessonTimerWindowStart(e), 50000);
  LessonTimerWindowClose(e);
  EXPECT_FALSE(LessonTimerWindowShown(e));
  EXPECT_FALSE(LessonTimerWindowShow(e, &t, nullptr));
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kMsgCantCreateTimer});
  // The clock outlives the test, so the fake one is taken out again.
  LessonTimerSetClock(nullptr);
  // Widgets set for deferred deletion need an event loop, which is not running, so these events
  // are sent by hand before the host goes.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete host;
  // This event was not appended to a segment, so no lesson frees it.
  QLPE_EventFree(e);
}

}  // namespace
