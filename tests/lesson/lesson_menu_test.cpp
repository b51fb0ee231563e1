// Menus and test questions: the Test Record lines and what counts as right,
// the score lines of the Student Report, the menu window's layout, hit tests
// and drawing, and the player's picks, jumps and records.
#include "lesson/lesson_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QRadioButton>
#include <QSize>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "exec/fixed_text.h"
#include "lesson/lesson_choice_window.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_menu_layout_window.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_player.h"
#include "lesson/lesson_test_files.h"
#include "lesson/lesson_values.h"
#include "platform/dialog.h"
#include "platform/pixel_window.h"
#include "platform/window_geometry.h"
#include "support/message_capture.h"
#include "support/test_gui.h"

namespace {

// Read in binary so that the carriage returns in the expected texts survive on each platform. A
// file that cannot be opened gives an empty string, so the caller's comparison fails rather than
// this helper.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LessonMenuTest : public LessonTest {
 protected:
  // The check lets tests that build a menu alone, and so leave lesson_ zeroed, end without a
  // lesson to free.
  ~LessonMenuTest() override {
    if (LessonPtr(lesson_.firstSegment)) QLPE_LessonFree(&lesson_);
  }
  // Appends a selection at the end of the menu's list. With a jumpLabel it also gets a jump event,
  // which is returned; without one the result is null and s->jump stays as allocated.
  QLPE_Event* AddSelection(QLPE_Event* menu, const char* text, const char* jumpLabel = nullptr) {
    QLPE_MenuPart& m = QLPE_Part(menu)->menu;
    QLPE_MenuSelection* s = QLPE_MenuSelectionAlloc();
    TextCopy(s->text, text);
    // On an empty menu the count is 0 and the index asked for is -1. The null that comes back
    // selects the branch that makes the new selection the head of the list.
    QLPE_MenuSelection* last = QLPE_MenuSelectionAt(m, QLPE_MenuSelectionCount(m) - 1);
    if (last) {
      QLPE_MenuSelectionLink(&m, last, s, 1);
    } else {
      m.first = LessonRef(s);
    }
    if (!jumpLabel) return nullptr;
    QLPE_Event* jump = NewEvent(kKindJump);
    TextCopy(QLPE_Part(jump)->jump.label, jumpLabel);
    QLPE_Part(jump)->jump.isReturn = 0;
    s->jump = LessonRef(jump);
    return jump;
  }
  QLPE_Lesson lesson_{};
};

// --- Test Record

TEST_F(LessonMenuTest, TestRecordsWriteTheHeaderOnceAndJudgeByIndexNotText) {
  const std::string file = Path("record.001");
  {
    std::ofstream(file, std::ios::binary);  // the run makes it empty
  }
  QLPE_TestQuestionPart q{};
  TextCopy(q.question, "Which flap?");
  TextCopy(q.answers[0], "Five");
  TextCopy(q.answers[1], "Ten");
  TextCopy(q.answers[2], "Five");  // the same text as A
  // Answers are counted from 1 here, so 1 means answers[0]; 0 is left for no answer.
  q.right = 1;
  // The four picks are the right answer, a wrong one with the same text as the right one, no
  // answer at all, and a wrong one with another text.
  struct Case {
    int32_t picked;
    bool right;
  } const cases[] = {{1, true}, {3, false}, {0, false}, {2, false}};
  int number = 0;
  for (const Case& c : cases) {
    bool pick = false;
    // Recording succeeds for each pick, even for 0, where the file gets "(none)" as the answer.
    // The verdict comes back through the last argument.
    ASSERT_EQ(QLPE_TestEvRecord(file, ++number, q, c.picked, "les/a.lpn", &pick), 1);
    EXPECT_EQ(pick, c.right) << "answer " << c.picked;
  }
  const std::string text = ReadAll(file);
  // With start position 0, rfind can match only at the very beginning, so this is a test for a
  // prefix.
  EXPECT_EQ(text.rfind("Lesson: les/a.lpn\r\nDate: ", 0), 0u);
  EXPECT_NE(text.find("\r\n\r\n1.\r\nQuestion:\r\n\tWhich flap?\r\nAnswer Picked:\r\n\tFive\r\n"
                      "Correct Answer:\r\n\tFive\r\nCorrect\r\n\r\n2.\r\n"),
            std::string::npos)
      << text;
  // The search starts at 1 to step over the header at position 0; any hit would be a second header
  // written by a later record.
  EXPECT_EQ(text.find("Lesson:", 1), std::string::npos);
  // The same text under another letter is still the wrong answer; OK with none picks nothing.
  EXPECT_NE(
      text.find(
          "2.\r\nQuestion:\r\n\tWhich flap?\r\nAnswer Picked:\r\n\tFive\r\nCorrect Answer:\r\n\tFive\r\n"
          "Incorrect\r\n"),
      std::string::npos);
  EXPECT_NE(text.find("3.\r\nQuestion:\r\n\tWhich flap?\r\nAnswer Picked:\r\n\t(none)\r\n"),
            std::string::npos);

  // A test menu: the picked selection itself must be the correct one.
  QLPE_Event* menu = QLPE_EventAlloc(kKindMenu);
  AddSelection(menu, "Same");
  AddSelection(menu, "Same");
  const QLPE_MenuPart& m = QLPE_Part(menu)->menu;
  bool pick = false;
  // Both selections read "Same", so a comparison of texts would call this right. Only their
  // identity, index 1 against index 0, tells them apart.
  EXPECT_EQ(
      QLPE_MenuEvRecord(file, 5, "Q", QLPE_MenuSelectionAt(m, 1), QLPE_MenuSelectionAt(m, 0), "x", &pick), 1);
  EXPECT_FALSE(pick);
  EXPECT_EQ(
      QLPE_MenuEvRecord(file, 6, "Q", QLPE_MenuSelectionAt(m, 0), QLPE_MenuSelectionAt(m, 0), "x", &pick), 1);
  EXPECT_TRUE(pick);
  // A menu differs from a test question here: with no selection picked, the call returns 0.
  EXPECT_EQ(QLPE_MenuEvRecord(file, 7, "Q", nullptr, QLPE_MenuSelectionAt(m, 0), "x", &pick), 0);
  QLPE_EventFree(menu);
}

// The percentage is rounded to the nearest whole number: 2 of 3 is 66.67 and prints as 67. With
// nothing to earn it prints 0% instead of dividing by zero.
TEST_F(LessonMenuTest, StudentReportScoreLinesRoundThePercentage) {
  struct Case {
    int32_t earned, possible;
    const char* lines;
  } const cases[] = {
      {7, 10, "STUDENT SCORE = 7 (70%)\r\nMAX SCORE = 10\r\n"},
      {2, 3, "STUDENT SCORE = 2 (67%)\r\nMAX SCORE = 3\r\n"},
      {0, 0, "STUDENT SCORE = 0 (0%)\r\nMAX SCORE = 0\r\n"},
  };
  for (const Case& c : cases) {
    // The lines are appended, so each case gets a file of its own (score.10, score.3, score.0); in
    // a shared file the exact comparison would see the earlier cases too.
    const std::string file = Path("score." + std::to_string(c.possible));
    ASSERT_TRUE(LessonStudentReportAppendScore(file, c.earned, c.possible));
    EXPECT_EQ(ReadAll(file), c.lines);
  }
}

// --- layout, hit tests, drawing

TEST_F(LessonMenuTest, AutomaticLayoutSizesTheHeadingAndWindowFromTheTexts) {
  // Done before the menu is allocated, because the defaults checked next, and all sizes worked out
  // from them, assume the template in its reset state.
  LessonMenuTemplateReset();
  QLPE_Event* menu = QLPE_EventAlloc(kKindMenu);
  QLPE_MenuPart& m = QLPE_Part(menu)->menu;
  // The unary plus hands EXPECT_EQ a copy of the value; without it the macro would bind a
  // reference to the field itself.
  EXPECT_EQ(+m.border.type, 2);
  EXPECT_EQ(+m.border.thickness, 3);
  EXPECT_EQ(+m.spacing, 5);
  TextCopy(m.text, "Pick one\nof these");  // 8 characters wide, 2 lines
  for (const char* t : {"Alpha", "Bravo bravo", "C"}) AddSelection(menu, t);
  // Fixed metrics, 10 high and 6 wide per character, keep the expected sizes independent of the
  // fonts installed. The heading's 8 characters on 2 lines thus measure 48 by 20.
  const LessonMenuMeasure measure = [](const QLPE_LogFont&) { return LessonMenuFontMetrics{10, 6}; };
  // The 22 passed here comes back as the window's top, m.y, below.
  QLPE_MenuEvAutoLayout(&m, measure, 22);
  // Heading: 48 + 2*2 + 10 by 20 + 2*2 + 10, placed at border + 5.
  EXPECT_EQ(+m.headingDx, 62);
  EXPECT_EQ(+m.headingDy, 34);
  EXPECT_EQ(+m.headingX, 8);
  EXPECT_EQ(+m.headingY, 8);
  // Selections 10 + 4 + 10 = 24 high; widest 66 + 4 + 20 = 90.
  EXPECT_EQ(+m.x, 0);
  EXPECT_EQ(+m.y, 22);
  EXPECT_EQ(+m.areaX, 8);
  EXPECT_EQ(+m.areaY, 5);
  EXPECT_EQ(+m.areaDx, 90);
  EXPECT_EQ(+m.dx, 90 + 6 + 20);
  // The selections take 3 * 24 + 2 * 5 = 82, and the other terms add 73, which makes 155. The
  // width above is 116.
  EXPECT_EQ(+m.dy, (3 * 24 + 2 * 5) + 8 + 34 + 5 + 6 + 20);

  // The window holds all three; each is hit inside its rectangle only.
  LessonMenuView view;
  // What is visible and what can be hit depends on the client size in the view, so it has to
  // follow the menu's size after each layout.
  view.clientWidth = m.dx, view.clientHeight = m.dy;
  const auto visible = LessonMenuVisibleSelections(m, view, measure);
  ASSERT_EQ(visible.size(), 3u);
  EXPECT_EQ(visible[0].rect.left, 16);
  EXPECT_EQ(visible[0].rect.top, 8 + 34 + 5);
  // Neighbouring tops lie 28 apart, one less than height plus spacing: the first selection starts
  // at 47 and the second at 75.
  EXPECT_EQ(visible[1].rect.top, visible[0].rect.top + 24 + 5 - 1);
  // The first point lies on the top line of the second selection and counts as inside it. The next
  // is one below the last selection, and the third, at x = 5, is left of the selections' edge at
  // 16.
  EXPECT_EQ(QLPE_MenuEvHitSelection(m, view, measure, 20, visible[1].rect.top), 1);
  EXPECT_EQ(QLPE_MenuEvHitSelection(m, view, measure, 20, visible[2].rect.bottom + 1), -1);
  EXPECT_EQ(QLPE_MenuEvHitSelection(m, view, measure, 5, visible[0].rect.top), -1);

  // Scrolling: more than five selections halve the height; what does not fit is not shown.
  for (const char* t : {"D", "E", "F"}) AddSelection(menu, t);
  m.scroll = 1;
  // Cleared so that the sizes checked below come from this layout and not from the one before it.
  m.dx = m.dy = 0;
  QLPE_MenuEvAutoLayout(&m, measure, 22);
  // The halving is done in integers: 6 * 24 + 5 * 5 = 169 gives 84, and with the same 73 as before
  // the window is 157 high.
  EXPECT_EQ(+m.dy, (6 * 24 + 5 * 5) / 2 + 8 + 34 + 5 + 6 + 20);
  view.clientHeight = m.dy;
  const auto some = LessonMenuVisibleSelections(m, view, measure);
  EXPECT_LT(some.size(), 6u);
  const LessonMenuArrows arrows = LessonMenuArrowButtons(m, view);
  EXPECT_TRUE(arrows.shown);
  EXPECT_FALSE(arrows.upEnabled);
  EXPECT_TRUE(arrows.downEnabled);
  // Six selections allow five steps, which bring the last one to the top. The sixth step is
  // refused, and the down arrow goes disabled with it.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(LessonMenuScroll(m, &view, 1));
  EXPECT_FALSE(LessonMenuScroll(m, &view, 1)) << "the last selection stands at the top";
  EXPECT_FALSE(LessonMenuArrowButtons(m, view).downEnabled);
  QLPE_EventFree(menu);
}

TEST(LessonMenuHit, EdgesCornersAndInside) {
  const LessonMenuRect r{10, 10, 50, 40};
  // Modes: 0 outside, 1 inside, 2 left, 3 right, 4 top, 5 bottom, 6 top left, 7 top right, 8
  // bottom left, 9 bottom right. The handles reach a little inwards, so (11, 38) still takes the
  // bottom left corner, but not outwards: (51, 41), one past the corner, hits nothing.
  struct Case {
    int32_t x, y, mode;
  } const cases[] = {
      {5, 20, 0},  {50, 20, 3}, {10, 20, 2}, {30, 10, 4}, {30, 40, 5}, {50, 10, 7},
      {10, 10, 6}, {49, 39, 9}, {11, 38, 8}, {30, 25, 1}, {51, 41, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(QLPE_MenuEvHitEdge(r, c.x, c.y), c.mode) << c.x << "," << c.y;
}

TEST_F(LessonMenuTest, TheLayoutDragsTheHeadingAndTheSelectionAreaWithinTheirLeastSize) {
  QLPE_Event* menu = QLPE_EventAlloc(kKindMenu);
  QLPE_MenuPart& m = QLPE_Part(menu)->menu;
  const LessonMenuMeasure measure = [](const QLPE_LogFont&) { return LessonMenuFontMetrics{10, 6}; };
  // Puts the menu back to the same places before each drag, so that the expected numbers of one
  // case do not build on those of another.
  const auto reset = [&] {
    m.headingX = 10, m.headingY = 10, m.headingDx = 100, m.headingDy = 40;
    m.headingBorder.thickness = 2;  // least size 2 x 2 + 5 = 9
    m.selectionBorder.type = 0;
    // The area is placed relative to the heading: left 10 + 0, top 10 + 40 + 5 = 55, right 10 +
    // 100 - 1 = 109. Without a border the selection is 20 high, which ends it at 74.
    m.areaX = 0, m.areaY = 5, m.areaDx = 100;  // the selection: (10, 55)-(109, 74)
  };
  reset();
  LessonMenuView view;
  LessonMenuDrag drag;
  LessonMenuLayoutHover(m, view, measure, 60, 30, &drag);
  EXPECT_EQ(drag.target, 0) << "nothing is dragged without a selection";
  AddSelection(menu, "A");

  // Target 1 is the heading, 2 the selection area and 0 nothing; the modes are those of
  // QLPE_MenuEvHitEdge. The heading's right edge is at 10 + 100 - 1 = 109.
  struct Hover {
    int32_t x, y;
    int target, mode;
  } const hovers[] = {
      {60, 30, 1, 1},   {109, 30, 1, 3}, {10, 10, 1, 6},
      {60, 65, 2, 1},   {10, 65, 2, 2},  {60, 55, 0, 0},  // the area's top edge is not a handle
      {200, 200, 0, 0},
  };
  for (const Hover& h : hovers) {
    LessonMenuLayoutHover(m, view, measure, h.x, h.y, &drag);
    EXPECT_EQ(drag.target, h.target) << h.x << "," << h.y;
    EXPECT_EQ(drag.mode, h.mode) << h.x << "," << h.y;
  }
  // The last hover, at (200, 200), left the target at 0, and a drag can begin only on what a hover
  // has found.
  EXPECT_FALSE(LessonMenuDragBegin(&drag, 200, 200));

  // A drag from a start point through moves: the menu's places afterwards.
  struct Drag {
    const char* what;
    int32_t x0, y0;
    std::vector<std::pair<int32_t, int32_t>> moves;
    int32_t headingX, headingY, headingDx, headingDy, areaX, areaY, areaDx;
  };
  // Sizes count both end pixels. Dragging the right edge to 150 gives 150 - 10 + 1 = 141; going on
  // to 18 would leave 9, which is refused, so 141 stays, while 19 leaves 10 and is taken. Each
  // axis is judged alone: the corner dragged to (12, 80) keeps its width of 100 but gets the
  // height 80 - 10 + 1 = 71. The area's left edge at 30 moves areaX to 20 and shrinks areaDx to
  // 80, and the pointer's y is ignored.
  const Drag drags[] = {
      {"heading moved", 60, 30, {{70, 35}}, 20, 15, 100, 40, 0, 5, 100},
      {"heading's right edge, then too close to the left",
       109,
       30,
       {{150, 30}, {18, 30}},
       10,
       10,
       141,
       40,
       0,
       5,
       100},
      {"heading's right edge at the least size", 109, 30, {{19, 30}}, 10, 10, 10, 40, 0, 5, 100},
      {"bottom-right corner: x too close, y taken", 109, 49, {{12, 80}}, 10, 10, 100, 71, 0, 5, 100},
      {"area moved", 60, 65, {{65, 75}}, 10, 10, 100, 40, 5, 15, 100},
      {"area's left edge", 10, 65, {{30, 90}}, 10, 10, 100, 40, 20, 5, 80},
  };
  for (const Drag& d : drags) {
    reset();
    // The hover must come first, at the same point, because it sets the target and mode that the
    // drag then uses.
    LessonMenuLayoutHover(m, view, measure, d.x0, d.y0, &drag);
    ASSERT_TRUE(LessonMenuDragBegin(&drag, d.x0, d.y0)) << d.what;
    for (const auto& [x, y] : d.moves) LessonMenuDragMove(&m, &drag, x, y);
    LessonMenuDragEnd(&drag);
    EXPECT_EQ(drag.target, 0) << d.what;
    EXPECT_EQ(+m.headingX, d.headingX) << d.what;
    EXPECT_EQ(+m.headingY, d.headingY) << d.what;
    EXPECT_EQ(+m.headingDx, d.headingDx) << d.what;
    EXPECT_EQ(+m.headingDy, d.headingDy) << d.what;
    EXPECT_EQ(+m.areaX, d.areaX) << d.what;
    EXPECT_EQ(+m.areaY, d.areaY) << d.what;
    EXPECT_EQ(+m.areaDx, d.areaDx) << d.what;
  }
  // Indexed by mode. Opposite edges share a cursor (2 for left and right, 3 for top and bottom),
  // and so do diagonal corners: 4 for top left and bottom right, 5 for the other two.
  const int cursors[10] = {0, 1, 2, 2, 3, 3, 4, 5, 5, 4};
  for (int mode = 0; mode < 10; ++mode) EXPECT_EQ(LessonMenuDragCursor(mode), cursors[mode]) << mode;
  QLPE_EventFree(menu);
}

TEST(LessonMenuAutoRepeat, AHeldArrowFirstRepeatsAfter800MsThenEvery200Ms) {
  LessonMenuAutoRepeat repeat;
  EXPECT_FALSE(repeat.Tick()) << "nothing held";
  repeat.Start(1);
  std::vector<int> scrolls;
  // A tick is 100 ms, so 14 ticks cover 1400 ms: the first scroll comes on tick 8 and then one on
  // every second tick.
  for (int tick = 1; tick <= 14; ++tick)
    if (repeat.Tick()) scrolls.push_back(tick * kMenuRepeatTickMs);
  EXPECT_EQ(scrolls, (std::vector<int>{800, 1000, 1200, 1400}));
  repeat.Stop();
  EXPECT_FALSE(repeat.Tick());
  // Held again: the wait starts over.
  repeat.Start(0);
  // Seven silent ticks show that the long first wait applies again; had the earlier count been
  // kept, a scroll would fall within them.
  for (int tick = 1; tick <= 7; ++tick) EXPECT_FALSE(repeat.Tick()) << tick;
  EXPECT_TRUE(repeat.Tick());
  EXPECT_EQ(repeat.direction, 0);
}

TEST(LessonMenuDrawing, BordersFillsAndShadingOnAnImage) {
  double h, s, v, r, g, b;
  // A grey has no hue, which is reported as -1 rather than as an angle.
  QLPE_RgbToHsv(0.5, 0.5, 0.5, &h, &s, &v);
  EXPECT_EQ(h, -1);
  // Hue in degrees: red is the largest and blue the smallest part, so it is 60 * (0.5 - 0) / 1 =
  // 30. Turning it back must return the green of 0.5.
  QLPE_RgbToHsv(1.0, 0.5, 0.0, &h, &s, &v);
  EXPECT_NEAR(h, 30, 1e-9);
  QLPE_HsvToRgb(h, s, v, &r, &g, &b);
  EXPECT_NEAR(g, 0.5, 1e-9);

  LessonMenuImage img;
  img.width = 40, img.height = 30;
  img.pixels.assign(40 * 30, 0x336699);
  // The rectangle includes its right and bottom lines: for a picture 40 by 30 they are 39 and 29.
  QLPE_MenuEvDrawBorder(&img, {0, 3, 1}, {0, 0, 39, 29});
  EXPECT_EQ(img.At(39, 15), 0x000000u) << "outer right line black";
  EXPECT_EQ(img.At(0, 15), 0xC0C0C0u) << "outer left line light grey";
  EXPECT_EQ(img.At(38, 15), 0x808080u);
  EXPECT_EQ(img.At(1, 15), 0xFFFFFFu);
  EXPECT_EQ(img.At(3, 15), 0x336699u) << "inside untouched";
  QLPE_ShadeRect(&img, {10, 10, 12, 12}, -0.2);
  const uint32_t dark = img.At(11, 11);
  // Only the lowest byte, the blue part, is compared with its old value 0x99. The shaded rectangle
  // ends at 12, so the pixel at (13, 13) keeps its colour.
  EXPECT_LT(dark & 0xFF, 0x99u);
  EXPECT_EQ(img.At(13, 13), 0x336699u);

  // A whole menu: fill type 0 paints and keeps light grey; the highlighted
  // selection is drawn with its border swapped.
  QLPE_MenuPart m{};
  m.border = {0, 2, 2};
  m.selectionBorder = {0, 2, 1};
  m.highlightIndent = 1;
  m.headingX = m.headingY = 5;
  m.areaDx = 30;
  QLPE_MenuSelection sel{};
  TextCopy(sel.text, "A");
  m.first = {};
  LessonMenuImage menu;
  menu.width = 60, menu.height = 50;
  // Starts out black, so that any light grey found afterwards must have been painted by the
  // drawing.
  menu.pixels.assign(60 * 50, 0);
  LessonMenuPaint paint;
  paint.measure = [](const QLPE_LogFont&) { return LessonMenuFontMetrics{10, 6}; };
  LessonMenuView view{60, 50, 0, -1};
  LessonMenuDraw(&menu, &m, view, paint);
  // Drawing also writes to the menu: the zero colour it was given is replaced by light grey, which
  // is why the menu is passed by pointer.
  EXPECT_EQ(+m.fillColour, 0x00C0C0C0);
  EXPECT_EQ(menu.At(30, 25), 0xC0C0C0u);
  EXPECT_EQ(menu.At(0, 0), 0x808080u) << "indent border: dark grey outside";
}

// --- the player

class LessonMenuPlayerTest : public LessonMenuTest {
 protected:
  // Segment 1: the menu, a long pause; segment "B": a pause. Scored: a Flight
  // Action of score 7 before the menu and a Student Report after it.
  void Build(bool scored = false) {
    NewLesson(&lesson_);
    TextCopy(lesson_.fileName, Path("les/a/lesson.lpn"));
    QLPE_Segment* s = LessonPtr(lesson_.firstSegment);
    if (scored) {
      QLPE_Event* extra = QLPE_EventAlloc(kKindFlightAction);
      // With the menu's 3 in the scored test this makes 10 points possible, of which these 7 are
      // earned without an answer.
      extra->score = 7;
      QLPE_SegmentAppendEvent(s, extra);
    }
    menu_ = QLPE_EventAlloc(kKindMenu);
    QLPE_SegmentAppendEvent(s, menu_);
    if (scored) QLPE_SegmentAppendEvent(s, QLPE_EventAlloc(kKindStudentReport));
    after_ = QLPE_EventAlloc(kKindPause);
    // The pause lasts 1000 seconds, far longer than the test, so the player stays on it and the
    // current event shows which way the lesson went.
    QLPE_Part(after_)->pause.milliseconds = 1000000;
    QLPE_SegmentAppendEvent(s, after_);
    QLPE_Segment* b = QLPE_SegmentAlloc();
    QLPE_SegmentInsert(s, b, 1);
    TextCopy(b->label, "B");
    target_ = QLPE_EventAlloc(kKindPause);
    QLPE_Part(target_)->pause.milliseconds = 1000000;
    QLPE_SegmentAppendEvent(b, target_);
  }
  // The player plays a copy of the record; the fixture frees the lesson.
  void Start() {
    QLPE_Lesson copy = lesson_;
    ASSERT_TRUE(player_.StartLesson(&copy));
    // The copy shares its segments and events with lesson_. If the run freed them at its end, the
    // fixture would free them a second time, and a test could not start the same lesson again.
    player_.CurrentRun()->ownsLesson = false;
  }
  // Steps until the menu waits.
  void ToMenu() {
    // The menu becomes the current event before it has started, so both are checked. The limit of
    // five steps turns a lesson that never gets there into a failed check instead of an endless
    // loop.
    for (int n = 0; n < 5 && !(player_.CurrentRun()->event == menu_ && player_.CurrentRun()->started); ++n)
      player_.Step();
    ASSERT_EQ(player_.CurrentRun()->event, menu_);
  }
  const QLPE_Event* Current() { return player_.CurrentRun() ? player_.CurrentRun()->event : nullptr; }

  QLPE_Event *menu_ = nullptr, *after_ = nullptr, *target_ = nullptr;
  // Being a member of the derived fixture, the player is destroyed before the base destructor
  // frees the lesson that it may still point into.
  LessonPlayer player_;
};

bool g_shown = false;
// Takes the place of the menu window: it reports success and opens nothing, so the tests answer by
// setting menuChoice themselves.
bool ShowStub(QLPE_Event*) { return g_shown = true; }

TEST_F(LessonMenuPlayerTest, APickCountsFromZeroAndRunsThatSelectionsJump) {
  Build();
  AddSelection(menu_, "Stay");
  AddSelection(menu_, "Go", "B");
  player_.windows.showChoice = &ShowStub;
  // Choice 1 is the second selection, "Go", whose jump leads to segment B; choice 0 has no jump,
  // and the lesson goes on to the event after the menu.
  struct Case {
    int32_t choice;
    bool jumps;
  } const cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    Start();
    ToMenu();
    player_.Step();
    EXPECT_EQ(Current(), menu_) << "waits while nothing is picked";
    player_.menuChoice = c.choice;
    for (int n = 0; n < 4 && Current() == menu_; ++n) player_.Step();
    EXPECT_EQ(Current(), c.jumps ? target_ : after_) << "choice " << c.choice;
    player_.EndLesson();
  }
}

TEST_F(LessonMenuPlayerTest, ATestMenuIsRecordedAndScoredAndTheReportShowsTheScore) {
  Build(true);
  QLPE_MenuPart& m = QLPE_Part(menu_)->menu;
  m.isTest = 1;
  // Counted from 0, unlike the right answer of a test question, so the correct selection is
  // "Down".
  m.correct = 1;
  TextCopy(m.text, "Gear?");
  AddSelection(menu_, "Up");
  AddSelection(menu_, "Down");
  menu_->score = 3;
  // Static so that the callback below can reach it without a capture, and therefore still convert
  // to a plain function pointer.
  static std::string shownFile;
  player_.windows.showChoice = &ShowStub;
  player_.windows.showReport = [](const char* file) {
    shownFile = ReadAll(file);
    return true;
  };
  // Says that the report window is no longer open, so the lesson can move on from the report to
  // the pause.
  player_.windows.reportShown = [] { return false; };
  Start();
  ToMenu();
  player_.menuChoice = 0;  // wrong: the menu's 3 do not count
  for (int n = 0; n < 8 && Current() != after_; ++n) player_.Step();
  EXPECT_EQ(Current(), after_);
  // Only the Flight Action's 7 are earned. The 3 of the wrongly answered menu still count as
  // possible, hence 7 of 10 in the report.
  EXPECT_EQ(player_.CurrentRun()->record->earnedScore, 7);
  EXPECT_EQ(player_.CurrentRun()->record->questionCounter, 1);
  EXPECT_NE(shownFile.find("1.\r\nQuestion:\r\n\tGear?\r\nAnswer Picked:\r\n\tUp\r\nCorrect "
                           "Answer:\r\n\tDown\r\nIncorrect\r\n\r\n"),
            std::string::npos)
      << shownFile;
  EXPECT_NE(shownFile.find("STUDENT SCORE = 7 (70%)\r\nMAX SCORE = 10\r\n"), std::string::npos) << shownFile;
  player_.EndLesson();
}

TEST(LessonReportWindow, TakesTheMiddleSixTenthsOfTheOwnersSize) {
  struct Case {
    int32_t width, height;
    PlatformRect expected;
  };
  // The offset is two tenths and the size six tenths, each rounded down before they are added:
  // 1024 gives 204 + 614 = 818, not the 819 of eight tenths taken at once. Sizes of zero or less
  // give an empty rectangle. Six times INT32_MAX does not fit 32 bits, so the product needs a
  // wider type.
  const Case cases[] = {
      {1000, 800, {200, 160, 800, 640}},
      {1024, 768, {204, 153, 818, 613}},  // each tenth rounded down on its own
      {0, -5, {0, 0, 0, 0}},
      {INT32_MAX, 10, {429496729, 2, 1717986917, 8}},  // no overflow
  };
  for (const Case& c : cases) {
    const PlatformRect r = LessonReportWindowRect(c.width, c.height);
    EXPECT_EQ(r.left, c.expected.left) << c.width;
    EXPECT_EQ(r.top, c.expected.top) << c.height;
    EXPECT_EQ(r.right, c.expected.right) << c.width;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.height;
  }
}

TEST_F(LessonMenuTest, SetValueStoresTheResultAndNothingOnAnError) {
  QLPE_LessonParam params[2] = {};
  TextCopy(params[0].name, "nParam1");
  TextCopy(params[0].value, "4");
  TextCopy(params[1].name, "sName");
  params[1].type = 1;
  TextCopy(params[1].value, "AB");
  QLPE_Lesson lesson{};
  // The parameters are copied into a block from the lesson heap, because the lesson holds them
  // through a LessonRef; the test releases the block itself.
  auto* block = static_cast<QLPE_LessonParam*>(QLPE_Alloc(sizeof params));
  std::memcpy(block, params, sizeof params);
  lesson.params = LessonRef(block);
  lesson.paramCount = 2;
  // The cases run in order on the same parameters. The first turns nParam1 from 4 into 5, and the
  // broken expression in the third must leave that 5 alone. An unknown name is refused, with no
  // value to compare.
  struct Case {
    const char* name;
    const char* expression;
    bool stored;
    const char* value;
  } const cases[] = {
      {"nParam1", "nParam1+1", true, "5"},
      {"sName", "sName+\"CD\"", true, "ABCD"},
      {"nParam1", "nParam1+*", false, "5"},
      {"missing", "1", false, nullptr},
  };
  for (const Case& c : cases) {
    QLPE_LmsSetValue entry{};
    TextCopy(entry.name, c.name);
    TextCopy(entry.value, c.expression);
    EXPECT_EQ(QLPE_SetValueApply(entry, &lesson), c.stored) << c.expression;
    if (c.value) {
      // Finds the parameter by the first letter of its name: n is the number at index 0, s the
      // string at index 1.
      EXPECT_STREQ(block[c.name[0] == 'n' ? 0 : 1].value, c.value) << c.expression;
    }
  }
  QLPE_Release(block);
}

TEST_F(LessonMenuTest, AFreedMenuIsForgottenByItsWindow) {
  ASSERT_TRUE(TestGui());
  LessonPlayer player;
  LessonChoiceWindowsInstall(&player.windows, nullptr, &player);
  QLPE_Event* menu = QLPE_EventAlloc(kKindMenu);
  AddSelection(menu, "One");
  ASSERT_TRUE(QLPE_MenuEvShow(menu));
  EXPECT_EQ(LessonMenuShownEvent(), menu);
  // Freed while its window is still open: the window must drop its pointer to the event and go
  // away, or it would draw and answer from freed memory.
  QLPE_EventFree(menu);
  EXPECT_EQ(LessonMenuShownEvent(), nullptr);
  EXPECT_EQ(LessonMenuWindow(), nullptr);
  QLPE_MenuEvClose();  // reads nothing freed
}

TEST_F(LessonMenuTest, AMenuAnsweredByAClickJumpsWhereItShould) {
  ASSERT_TRUE(TestGui());
  NewLesson(&lesson_);
  TextCopy(lesson_.fileName, Path("les/a/lesson.lpn"));
  QLPE_Segment* s = LessonPtr(lesson_.firstSegment);
  QLPE_Event* menu = QLPE_EventAlloc(kKindMenu);
  TextCopy(QLPE_Part(menu)->menu.text, "Where now?");
  QLPE_SegmentAppendEvent(s, menu);
  QLPE_Event* after = QLPE_EventAlloc(kKindPause);
  QLPE_Part(after)->pause.milliseconds = 1000000;
  QLPE_SegmentAppendEvent(s, after);
  QLPE_Segment* b = QLPE_SegmentAlloc();
  QLPE_SegmentInsert(s, b, 1);
  TextCopy(b->label, "B");
  QLPE_Event* target = QLPE_EventAlloc(kKindPause);
  QLPE_Part(target)->pause.milliseconds = 1000000;
  QLPE_SegmentAppendEvent(b, target);
  AddSelection(menu, "Stay here");
  AddSelection(menu, "Go to B", "B");

  LessonPlayer player;
  LessonChoiceWindowsInstall(&player.windows, nullptr, &player);
  QLPE_Lesson copy = lesson_;
  ASSERT_TRUE(player.StartLesson(&copy));
  player.CurrentRun()->ownsLesson = false;
  player.Step();
  ASSERT_NE(LessonMenuWindow(), nullptr);
  ASSERT_EQ(player.CurrentRun()->event, menu);
  // Click in the middle of the second selection as the window lays it out.
  const QLPE_MenuPart& m = QLPE_Part(menu)->menu;
  LessonMenuView view;
  view.clientWidth = m.dx, view.clientHeight = m.dy;
  // Measures with the platform's real fonts, since fixed metrics would place the selections
  // elsewhere than the window does and the click could miss.
  const LessonMenuMeasure measure = [](const QLPE_LogFont& f) {
    PlatformTextFont font;
    // The length is bounded by the array, so a face name that fills it without a closing zero is
    // not read past its end.
    font.family.assign(f.faceName, strnlen(f.faceName, sizeof f.faceName));
    font.height = f.height < 0 ? -f.height : f.height;
    font.weight = f.weight;
    const PlatformTextMetrics t = PlatformMeasureTextFont(font);
    return LessonMenuFontMetrics{t.charHeight, t.averageCharWidth};
  };
  const auto visible = LessonMenuVisibleSelections(m, view, measure);
  ASSERT_EQ(visible.size(), 2u);
  const LessonMenuRect r = visible[1].rect;
  PlatformPixelWindowClick(LessonMenuWindow(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EXPECT_EQ(player.menuChoice, 1);
  for (int n = 0; n < 4 && player.CurrentRun()->event == menu; ++n) player.Step();
  EXPECT_EQ(player.CurrentRun()->event, target);
  // The jump has only made the pause the current event; one more step starts it, and that is when
  // the menu's window is closed.
  player.Step();
  EXPECT_EQ(LessonMenuWindow(), nullptr) << "the menu closes when the lesson reaches another kind";
  player.EndLesson();
}

TEST_F(LessonMenuTest, TheLayoutWindowMirrorsDragsAndItsOwnPlaceAndClosesOnAPressAway) {
  ASSERT_TRUE(TestGui());
  MessageCapture messages;
  LessonPlayer player;
  LessonChoiceWindowsInstall(&player.windows, nullptr, &player);
  QLPE_Event* menu = QLPE_EventAlloc(kKindMenu);
  QLPE_MenuPart& m = QLPE_Part(menu)->menu;
  TextCopy(m.text, "Where now?");
  AddSelection(menu, "Here");
  int changes = 0;
  const auto changed = [&] { ++changes; };

  // With fill type 1 the background is a picture from a file. If it cannot be loaded, editing is
  // refused with a message, no window opens and no change is reported.
  m.fillType = 1;
  TextCopy(m.file, Path("no such picture.bmp"));
  EXPECT_FALSE(QLPE_MenuEvEdit(&m, changed));
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Can't load the file " + std::string(m.file)}));
  EXPECT_FALSE(LessonMenuLayoutShown());

  m.fillType = 0;
  ASSERT_TRUE(QLPE_MenuEvEdit(&m, changed));
  EXPECT_TRUE(LessonMenuLayoutShown());
  EXPECT_GT(+m.dx, 0) << "the sizes are computed at opening";
  // Opening alone counts as a change, because the automatic layout has just written sizes into the
  // menu.
  EXPECT_EQ(changes, 1);

  // The heading dragged by its middle.
  const int32_t hx = m.headingX, hy = m.headingY;
  const int32_t cx = hx + m.headingDx / 2, cy = hy + m.headingDy / 2;
  // The first argument is 0 for a move, 1 for a press and 2 for a release. The move before the
  // press is needed, since it finds what lies under the pointer.
  LessonMenuLayoutPointer(0, cx, cy);
  LessonMenuLayoutPointer(1, cx, cy);
  LessonMenuLayoutPointer(0, cx + 7, cy + 4);
  LessonMenuLayoutPointer(2, cx + 7, cy + 4);
  EXPECT_EQ(+m.headingX, hx + 7);
  EXPECT_EQ(+m.headingY, hy + 4);
  // The whole drag adds one change to the one from opening.
  EXPECT_EQ(changes, 2);

  // The author moves and sizes the window; the same place again changes nothing.
  LessonMenuLayoutPlaced({40, 50, 40 + 300, 50 + 200});
  LessonMenuLayoutPlaced({40, 50, 40 + 300, 50 + 200});
  EXPECT_EQ(+m.x, 40);
  EXPECT_EQ(+m.y, 50);
  EXPECT_EQ(+m.dx, 300);
  EXPECT_EQ(+m.dy, 200);
  EXPECT_EQ(changes, 3);

  // A press away from the heading and the selections closes the window.
  LessonMenuLayoutPointer(0, 299, 199);
  LessonMenuLayoutPointer(1, 299, 199);
  EXPECT_FALSE(LessonMenuLayoutShown());
  LessonMenuLayoutPointer(0, cx, cy);  // a late report after closing does nothing
  EXPECT_EQ(changes, 3);
  QLPE_EventFree(menu);
}

// A question of two answers, the second one right.
QLPE_Event* FlapsQuestion() {
  // The caller owns the event and must free it.
  QLPE_Event* e = NewEvent(kKindTestQuestion);
  QLPE_TestQuestionPart& t = QLPE_Part(e)->test;
  TextCopy(t.question, "Flaps for takeoff?");
  TextCopy(t.answers[0], "1");
  TextCopy(t.answers[1], "5");
  t.right = 2;
  return e;
}

// The question window shown now (the one with answer B's radio button), or null.
QDialog* ShownQuestion() {
  QDialog* window = nullptr;
  // The radio button's object name tells the question from other dialogs, and hidden dialogs are
  // skipped, since a closed one may still be among the top-level widgets.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->findChild<QRadioButton*>("105"))
      window = d;
  return window;
}

TEST_F(LessonMenuTest, EnterAnswersTheQuestionAlsoWithTheFocusInATextOfIt) {
  ASSERT_TRUE(TestGui());
  LessonPlayer player;
  LessonChoiceWindowsInstall(&player.windows, nullptr, &player);
  QLPE_Event* e = FlapsQuestion();
  for (const char* focus : {"105", "107", "102"}) {  // B's radio, B's text, the question
    SCOPED_TRACE(focus);
    // Reset on each pass, so that the 2 left by the previous one cannot satisfy the check below.
    player.menuChoice = -1;
    ASSERT_TRUE(QLPE_TestEvStart(e));
    QDialog* window = ShownQuestion();
    ASSERT_NE(window, nullptr);
    window->findChild<QRadioButton*>("105")->click();
    QWidget* field = window->findChild<QWidget*>(focus);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(LessonTestQuestionShown());
    // Test answers are counted from 1, so B is 2.
    EXPECT_EQ(player.menuChoice, 2);
    // Matters when the check above has failed: the next pass must not find this window still open.
    LessonTestQuestionClose();
  }
  QLPE_EventFree(e);
}

// A question placed with a size smaller than its own keeps its own, so the
// answers and OK stay in sight; a larger size is taken.
TEST_F(LessonMenuTest, TheQuestionWindowIsNeverSmallerThanItsOwnSize) {
  ASSERT_TRUE(TestGui());
  LessonPlayer player;
  LessonChoiceWindowsInstall(&player.windows, nullptr, &player);
  QLPE_Event* e = FlapsQuestion();
  QLPE_TestQuestionPart& t = QLPE_Part(e)->test;
  // Opens the question with the given size, lets Qt settle the layout, measures and closes again.
  // If no window is found it returns a default QSize, which is invalid and fails the isValid
  // check.
  const auto shownSize = [&](int32_t dx, int32_t dy) {
    t.dx = dx, t.dy = dy;
    player.menuChoice = -1;
    EXPECT_TRUE(QLPE_TestEvStart(e));
    QApplication::processEvents();
    const QDialog* window = ShownQuestion();
    const QSize size = window ? window->size() : QSize();
    LessonTestQuestionClose();
    return size;
  };
  const QSize own = shownSize(0, 0);
  ASSERT_TRUE(own.isValid());
  // Makes sure that the 40 by 30 asked for next really is smaller than the window's own size;
  // otherwise the comparison would prove nothing.
  ASSERT_GT(own.width(), 60);
  ASSERT_GT(own.height(), 60);
  EXPECT_EQ(shownSize(40, 30), own);
  // Width and height are limited separately: the width of 40 is raised to the window's own, while
  // the larger height is taken.
  const QSize tall = shownSize(40, own.height() + 100);
  EXPECT_EQ(tall.width(), own.width());
  EXPECT_GE(tall.height(), own.height() + 100);
  const QSize large = shownSize(own.width() + 200, own.height() + 150);
  EXPECT_GE(large.width(), own.width() + 200);
  EXPECT_GE(large.height(), own.height() + 150);
  QLPE_EventFree(e);
}

TEST_F(LessonMenuTest, TheQuestionsPositionWindowSetsItsPlaceAndSize) {
  ASSERT_TRUE(TestGui());
  LessonPlayer player;
  LessonChoiceWindowsInstall(&player.windows, nullptr, &player);
  QLPE_TestQuestionPart t{};
  TextCopy(t.question, "Flaps for takeoff?");
  int changes = 0;
  ASSERT_TRUE(LessonTestPositionOpen(&t, [&] { ++changes; }));
  PlatformMoveWindowClient(LessonTestPositionWindow(), 50, 60, 400, 300, false);
  QApplication::processEvents();
  EXPECT_EQ(+t.x, 50);
  EXPECT_EQ(+t.y, 60);
  EXPECT_EQ(+t.dx, 400);
  EXPECT_EQ(+t.dy, 300);
  // Moving and sizing may be reported in more than one step, so only a lower bound is checked.
  EXPECT_GE(changes, 1);
  // The window writes into t and calls back into changes, both locals of this test, so it has to
  // be closed before they go out of scope.
  LessonTestPositionClose();
  EXPECT_EQ(LessonTestPositionWindow(), nullptr);
}

}  // namespace

namespace {

// The Student Report window without a screen: its procedure, pressed by the test.
class ReportDialog : public PlatformDialog {
 public:
  // Nothing to close: the dialog is a local of the runner below and ends when the runner returns.
  void End(intptr_t) override {}
  void SetItemText(int, const char*) override {}
  PlatformRect Rect() const override { return {}; }
  void Move(int, int) override {}
};
// Global because the dialog runner and the file chooser are lambdas without captures; each case
// sets the script and the path before showing the report.
std::function<void(PlatformDialog*, PlatformDialogProc)> g_reportScript;
std::string g_savePath;

TEST_F(LessonMenuTest, SavingTheShownReportCopiesItOrSaysWhyNot) {
  // The runner and the chooser are shared by the whole program. The previous ones are kept here
  // and put back at the end, so that later tests do not get these.
  const PlatformDialogRunner runner = PlatformSetDialogRunner(
      [](const PlatformDialogTemplate&, void*, PlatformDialogProc proc, intptr_t init, bool) -> intptr_t {
        ReportDialog d;
        // Initialised before the script runs, as a real dialog would be, so the procedure has its
        // starting data before a button is pressed.
        proc(&d, PLATFORM_DLG_INIT, 0, init);
        g_reportScript(&d, proc);
        return 0;
      });
  const PlatformFileChooser chooser =
      PlatformSetFileChooser([](void*, const PlatformFileQuestion&) { return g_savePath; });
  LessonPlayer player;
  LessonChoiceWindowsInstall(&player.windows, nullptr, &player);
  const std::string report = Path("scratch/$lreport$.000");
  // (report still there when Save is pressed, where it is saved, the copy made, message)
  struct Case {
    bool reportKept;
    std::string saveAs;
    bool copied;
  } const cases[] = {
      {true, Path("saved.txt"), true},
      {false, Path("gone.txt"), false},             // the shown report was removed meanwhile
      {true, Path("no/such/folder/x.txt"), false},  // cannot be written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saveAs);
    messages_.Clear();
    // Written anew for each case, because the second one deletes it.
    std::ofstream(report) << "STUDENT SCORE = 3 (60%)\n";
    g_savePath = c.saveAs;
    g_reportScript = [&](PlatformDialog* d, PlatformDialogProc proc) {
      // Removed after the window has opened and before Save is pressed, so the copy finds its
      // source gone.
      if (!c.reportKept) std::filesystem::remove(report);
      proc(d, PLATFORM_DLG_COMMAND, 51716, 0);
    };
    player.windows.showReport(report.c_str());
    // A failed save must leave no file behind under the chosen name, not even an empty one.
    EXPECT_EQ(std::filesystem::exists(c.saveAs), c.copied);
    if (c.copied) {
      EXPECT_EQ(ReadAll(c.saveAs), "STUDENT SCORE = 3 (60%)\n");
      EXPECT_TRUE(messages_.Texts().empty());
    } else {
      EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Unable to save the report as " + c.saveAs});
    }
  }
  PlatformSetFileChooser(chooser);
  PlatformSetDialogRunner(runner);
}

}  // namespace
