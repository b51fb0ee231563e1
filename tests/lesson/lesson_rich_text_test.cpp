// Rich text pages as lessons store them: their font sizes across screens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_player.h"
#include "lesson/lesson_rich_text.h"
#include "lesson/lesson_rtf.h"
#include "lesson/lesson_test_files.h"
#include "platform/overlay_window.h"
#include "platform/rich_text.h"
#include "support/test_gui.h"

namespace {

// Sends a page through a written lesson and back while the engine's host pretends to be two
// different screens. The host is shared by the whole program, so the helper has to leave it at 96
// dpi.
class LessonRichTextTest : public LessonTest {
 protected:
  // The first page's text after writing a lesson with a host of dpi and
  // reading it back on a host of hostDpi.
  std::string PageAfterLoad(int32_t dpi, int32_t hostDpi, const std::string& rtf) {
    QLPE_Lesson lesson{};
    NewLesson(&lesson);
    QLPE_Event* e = AddFilledEvent(LessonPtr(lesson.firstSegment), kKindRichText, Path(""));
    QLPE_RichTextBlock* page = LessonPtr(QLPE_Part(e)->rich.first);
    // The length is passed without the terminator, and the stored length is expected to stay that
    // way.
    EXPECT_TRUE(QLPE_RichTextBlockSetText(page, rtf.data(), static_cast<int32_t>(rtf.size())));
    // Has to be set before Bytes writes the lesson, since this is the screen the lesson counts as
    // made on.
    QLPE_Engine.host.dpiX = QLPE_Engine.host.dpiY = dpi;
    const std::string bytes = Bytes(&lesson);
    QLPE_LessonFree(&lesson);
    // Changed between writing and reading, so that the loader meets a screen other than the
    // writer's.
    QLPE_Engine.host.dpiX = QLPE_Engine.host.dpiY = hostDpi;
    QLPE_Lesson read{};
    std::string text;
    // When reading fails the result stays empty, which differs from the pages the test expects, so
    // the failure shows in the comparison. The lesson is freed only after a successful read.
    if (LessonReadBytes(bytes, Path("les/a/lesson.lpn").c_str(), &read)) {
      for (QLPE_Event* ev = LessonPtr(LessonPtr(read.firstSegment)->firstEvent); ev;
           ev = LessonPtr(ev->next)) {
        if (ev->kind != kKindRichText) continue;
        const QLPE_RichTextBlock* b = LessonPtr(QLPE_Part(ev)->rich.first);
        // Built from the stored length and not up to a zero byte, so a terminator counted by
        // mistake would show as an extra character.
        text.assign(LessonPtr(b->text), static_cast<size_t>(b->length));
      }
      QLPE_LessonFree(&read);
    }
    QLPE_Engine.host.dpiX = QLPE_Engine.host.dpiY = 96;
    return text;
  }
};

TEST_F(LessonRichTextTest, FontSizesFollowTheScreenAndAHostWithoutDpiKeepsThem) {
  const std::string rtf = "{\\rtf1\\fs24 Hello \\fs36 big}";
  EXPECT_EQ(PageAfterLoad(96, 96, rtf), rtf) << "the stored length holds no terminator";
  // Sizes scale by the writer's dpi over the reader's: 24 * 96 / 192 = 12 and 36 * 96 / 192 = 18.
  // The rest of the RTF comes back unchanged.
  EXPECT_EQ(PageAfterLoad(96, 192, rtf), "{\\rtf1\\fs12 Hello \\fs18 big}");
  // A host that reports no dpi once divided every size by zero.
  EXPECT_EQ(PageAfterLoad(96, 0, rtf), rtf);
}

}  // namespace

namespace {

// Sets all the fields a test compares. Sizes are in half points, so 24 means 12 points. Red is in
// the low byte of the colour, so 0x0000FF is red and 0x00FF00 green.
PlatformRichRun MakeRun(const char* text, const char* font, int32_t halfPoints, bool bold, bool italic,
                        bool underline, uint32_t colour) {
  PlatformRichRun r;
  r.text = text, r.font = font, r.halfPoints = halfPoints;
  r.bold = bold, r.italic = italic, r.underline = underline, r.colour = colour;
  return r;
}

// Two paragraphs: a centred heading, then a left one of mixed runs with a
// line break, braces, a backslash and an accented letter.
PlatformRichText TwoBlocks() {
  PlatformRichText text(2);
  text[0].alignment = 1;
  text[0].runs = {MakeRun("Engine fire", "Arial", 32, true, false, false, 0x0000FF)};
  text[1].alignment = 0;
  // Braces and the backslash are RTF's own control characters, so they come back unharmed only if
  // the writer escapes them and the reader undoes that. The "\n" in the third run is a line break
  // inside the paragraph and must not start a new one.
  text[1].runs = {MakeRun("Pull the handle {1} \\ turn", "Arial", 24, false, false, false, 0),
                  MakeRun(" left", "Times New Roman", 24, false, true, true, 0x00FF00),
                  MakeRun("\nthen wait 10 s \xe9t\xe9", "Arial", 20, false, false, false, 0)};
  return text;
}

// Makes two round trips, first through RTF and then through a platform document. Writing the
// result again must give the same RTF, which would catch a font, size or colour that the document
// puts in by itself.
TEST(LessonRtf, TwoBlocksGoThroughRtfAndADocumentAndBackUnchanged) {
  const PlatformRichText text = TwoBlocks();
  const std::string rtf = LessonRtfWrite(text);
  PlatformRichText read;
  ASSERT_TRUE(LessonRtfRead(rtf, &read)) << rtf;
  EXPECT_EQ(read, text) << rtf;
  void* document = PlatformRichDocumentNew(read);
  ASSERT_NE(document, nullptr);
  // The text is read out as a value of its own, so the document can be freed before the
  // comparison. The test owns the document and has to free it.
  const PlatformRichText back = PlatformRichDocumentRead(document);
  PlatformRichDocumentFree(document);
  EXPECT_EQ(back, text);
  EXPECT_EQ(LessonRtfWrite(back), rtf);
}

TEST(LessonRtf, ReadsWhatOtherWritersAddAndRefusesWhatIsNoRtf) {
  PlatformRichText read;
  // An unnumbered font table, a skipped destination, \b0 and \ulnone, a
  // control symbol, and a colour without a table entry.
  ASSERT_TRUE(
      LessonRtfRead("{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helv;}{\\*\\generator x;}"
                    "{\\colortbl;\\red255\\green0\\blue0;}\\pard\\qr\\f0\\fs22\\b\\cf1 A\\b0\\ul B"
                    "\\ulnone\\~C\\cf9 D\\par E}",
                    &read));
  // The sizes are asserted, not just expected, because the checks after them index into the
  // paragraphs and runs.
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].alignment, 2);
  ASSERT_EQ(read[0].runs.size(), 4u);
  // \cf1 picks red because the colour table opens with an empty entry, which takes number 0. \fs22
  // arrives as 22 half points.
  EXPECT_EQ(read[0].runs[0], MakeRun("A", "Helv", 22, true, false, false, 0x0000FF));
  EXPECT_EQ(read[0].runs[1], MakeRun("B", "Helv", 22, false, false, true, 0x0000FF));
  EXPECT_EQ(read[0].runs[2].text, "C");
  EXPECT_EQ(read[0].runs[3].colour, 0u) << "a colour past the table is the automatic one";
  EXPECT_EQ(read[1].alignment, 2) << "a paragraph keeps the alignment until \\pard";
  // The cases are text without an RTF header, a group that is never closed, an outer group left
  // open after an inner one closed, and empty input.
  for (const char* bad : {"plain text", "{\\rtf1 open", "{\\rtf1 {\\b x}", ""})
    EXPECT_FALSE(LessonRtfRead(bad, &read)) << bad;
}

}  // namespace

namespace {

// A page of one paragraph of text in a size, as the page editor stores it.
std::string PageRtf(const char* text, int32_t halfPoints = 24, uint32_t colour = 0) {
  PlatformRichText page(1);
  PlatformRichRun run;
  run.text = text, run.halfPoints = halfPoints, run.colour = colour;
  page[0].runs.push_back(run);
  return LessonRtfWrite(page);
}

// The event's pages set to these texts (as they are, not RTF).
void SetPages(QLPE_RichTextPart* r, const std::vector<std::string>& texts) {
  while (LessonRichPageCount(*r) > 1) LessonRichDeletePage(r, 1);
  // The event has been cut down to one page, the fewest it can have. Each insert goes behind the
  // current last page: for i = 1 the new page follows page 0. An empty list of texts would leave
  // the remaining page as it was.
  for (size_t i = 1; i < texts.size(); ++i) LessonRichInsertPage(r, static_cast<int32_t>(i) - 1);
  for (size_t i = 0; i < texts.size(); ++i)
    QLPE_RichTextBlockSetText(LessonRichPageAt(*r, static_cast<int32_t>(i)), texts[i].data(),
                              static_cast<int32_t>(texts[i].size()));
}

// Joins the pages with commas, so an empty page shows as nothing between them: "1,,2" is three
// pages with an empty one in the middle.
std::string PageList(const QLPE_RichTextPart& r) {
  std::string out;
  for (int32_t i = 0; i < LessonRichPageCount(r); ++i)
    out += (i ? "," : "") + LessonRichPageText(LessonRichPageAt(r, i));
  return out;
}

using LessonRichPages = LessonTest;

TEST_F(LessonRichPages, InsertingAndDeletingKeepTheListAndSayWhichPageIsCurrent) {
  struct Case {
    std::vector<std::string> pages;
    bool insert;
    // Counted from 0: the page to delete, or the page behind which the new empty one goes.
    int32_t at;
    const char* after;
    // The page index the call returns. An insert returns the new page, at + 1. A delete returns
    // the page before the deleted one, or 0 when the first was deleted.
    int32_t current;
  } const cases[] = {
      {{"1", "2", "3"}, false, 1, "1,3", 0},                             // page 2 goes, page 1 is current
      {{"1", "2", "3"}, false, 0, "2,3", 0},                             // the old page 2 becomes the first
      {{"1", "2", "3"}, false, 2, "1,2", 1}, {{"1"}, false, 0, "1", 0},  // the only page stays
      {{"1", "2"}, true, 0, "1,,2", 1},      {{"1", "2"}, true, 1, "1,2,", 2},
  };
  for (const Case& c : cases) {
    QLPE_Event* e = QLPE_EventAlloc(kKindRichText);
    QLPE_RichTextPart& r = QLPE_Part(e)->rich;
    SetPages(&r, c.pages);
    // Deleting page 2 of "1,2,3" leaves "1,2" and returns 1, while inserting after page 1 of "1,2"
    // gives "1,2," and returns 2. Deleting the only page changes nothing and returns 0.
    const int32_t current = c.insert ? LessonRichInsertPage(&r, c.at) : LessonRichDeletePage(&r, c.at);
    EXPECT_EQ(PageList(r), c.after) << (c.insert ? "insert after " : "delete ") << c.at;
    EXPECT_EQ(current, c.current) << (c.insert ? "insert after " : "delete ") << c.at;
    QLPE_EventFree(e);
  }
}

// The player's Rich Text hook, recording what it is asked to show.
struct ShownPage {
  const QLPE_Event* event;
  int32_t page;
  // False when the Rich Text event itself starts, true when a display event turns a window that is
  // already there.
  bool replace;
};
// A global, since the hook is a plain function without a place for the test's own data. It has to
// be cleared before a lesson is played.
std::vector<ShownPage> g_shown;
bool RecordShow(QLPE_Event* e, int32_t page, bool replace, const QLPE_Lesson*) {
  g_shown.push_back({e, page, replace});
  // Tells the player that the page was shown.
  return true;
}
// The clock stands still at 0, so the run does not depend on real time.
int64_t g_clock = 0;
int64_t Clock() { return g_clock; }

TEST_F(LessonRichPages, DisplayEventsTurnTheirRichTextToTheirPageAndOneBeforeItIsReported) {
  QLPE_Lesson lesson{};
  NewLesson(&lesson);
  QLPE_Segment* s = LessonPtr(lesson.firstSegment);
  // A display naming event 2 before it, the Rich Text event (three pages),
  // and displays of pages 3, 2 and 6 (past the last).
  const int32_t pages[] = {0, -1, 2, 1, 5};
  QLPE_Event* rich = nullptr;
  for (int i = 0; i < 5; ++i) {
    // Index 1 becomes event 2, the Rich Text event, and the other four are displays that name it.
    // The -1 in pages belongs to that index and is not used.
    QLPE_Event* e = QLPE_EventAlloc(i == 1 ? kKindRichText : kKindRichTextDisplay);
    e->eventNumber = i + 1;
    if (i == 1) {
      rich = e;
      SetPages(&QLPE_Part(e)->rich, {PageRtf("one"), PageRtf("two"), PageRtf("three")});
    } else {
      QLPE_Part(e)->richDisplay.eventNumber = 2;
      QLPE_Part(e)->richDisplay.page = pages[i];
    }
    QLPE_SegmentAppendEvent(s, e);
  }
  g_shown.clear();
  LessonPlayer player;
  player.clock = &Clock;
  // The recorder takes the place of the real window, so this test needs no screen. It has to be in
  // place before the lesson starts.
  player.windows.showRichText = &RecordShow;
  ASSERT_TRUE(player.StartLesson(&lesson));
  // The limit of 40 steps keeps the test from hanging should the lesson never ask to stop.
  for (int n = 0; n < 40 && player.Running() && !player.stopRequest; ++n) player.Step();
  EXPECT_TRUE(player.stopRequest) << "the lesson went on to its end";
  // The first display runs before event 2 has started, so it gives this message and shows nothing.
  // That is why five events lead to four shown pages.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"The Rich Text event has not been found"});
  ASSERT_EQ(g_shown.size(), 4u);
  // Page numbers count from 0. Display pages 2 and 1 arrive as they are, while page 5 is past the
  // last of the three and falls back to page 0.
  const ShownPage expected[] = {{rich, 0, false}, {rich, 2, true}, {rich, 1, true}, {rich, 0, true}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g_shown[i].event, expected[i].event) << i;
    EXPECT_EQ(g_shown[i].page, expected[i].page) << i;
    EXPECT_EQ(g_shown[i].replace, expected[i].replace) << i;
  }
  player.EndLesson();
}

// Red is in the high byte here, as in the grabbed pixels, whereas the colour of a text run has it
// in the low byte.
constexpr uint32_t kHost = 0x204060;

// Puts the real Rich Text windows on a host widget of a known colour and judges them by the pixels
// grabbed from it. The windows are reached through the hooks in windows_, the way a player calls
// them.
class RichWindowsTest : public LessonTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TestGui());
    host_ = new QWidget;
    host_->setAutoFillBackground(true);
    QPalette palette = host_->palette();
    palette.setColor(QPalette::Window, QColor(QRgb{kHost}));
    host_->setPalette(palette);
    host_->resize(640, 480);
    host_->show();
    LessonRichTextWindowsInstall(&windows_, host_);
  }
  void TearDown() override {
    LessonRichTextCloseAll();
    // Carries out deletions that Qt has put off, since no event loop runs here to do it. This
    // comes after the windows are closed and before the host is deleted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete host_;
    // Shared state of the program, put back so that the next test starts with its defaults.
    QLPE_EventTest = {};
  }
  // The pixels are a copy of one moment, so a test has to grab again after each change it wants to
  // see.
  void Grab() { pixels_ = PlatformGrabHost(host_, &w_, &h_); }
  // The pixels lie row by row, w_ to a row, so (50, 60) is at 60 * w_ + 50. The point is not
  // checked against the size of the grab.
  uint32_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * w_ + x]; }
  // Pixels in [x0, x1) x [y0, y1) that are not the colour.
  int Other(int x0, int y0, int x1, int y1, uint32_t colour) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Pixel(x, y) != colour;
    return n;
  }
  // In the tests below mode 1 paints the page on its own colour and mode 2 lets the host show
  // through. The frame is switched off so that the window's edge pixels belong to the page. The
  // caller frees the event.
  QLPE_Event* RichEvent(int mode, const std::string& rtf) {
    QLPE_Event* e = QLPE_EventAlloc(kKindRichText);
    QLPE_RichTextPart& r = QLPE_Part(e)->rich;
    r.mode = static_cast<uint8_t>(mode);
    r.noFrame = 1;
    SetPages(&r, {rtf});
    return e;
  }

  // Stays null if SetUp stops for want of a GUI. Googletest runs TearDown even then, and deleting
  // null does nothing.
  QWidget* host_ = nullptr;
  LessonWindows windows_;
  std::vector<uint32_t> pixels_;
  int32_t w_ = 0, h_ = 0;
};

TEST_F(RichWindowsTest, APageShowsWherePlacedOnItsColourInsideItsMargins) {
  QLPE_Event* e = RichEvent(1, PageRtf("W", 48));
  QLPE_RichTextPart& r = QLPE_Part(e)->rich;
  r.backColour = 0x00FF00;  // green
  // With the default size of 100 x 100 the window covers columns 50 to 149 and rows 60 to 159.
  r.x = 50, r.y = 60;
  QLPE_RichTextBlock* page = LessonRichPageAt(r, 0);
  // Margins count from the window's corner, so the text may start at column 50 + 40 = 90 and row
  // 60 + 30 = 90. The checked rectangles below use these numbers.
  page->left = 40, page->top = 30;
  ASSERT_TRUE(windows_.showRichText(e, 0, false, nullptr));
  // The plus sign passes the field's value, where EXPECT_EQ would otherwise bind a reference to
  // the field itself.
  EXPECT_EQ(+r.dx, 100) << "a window given no size is 100 x 100 and keeps it";
  EXPECT_EQ(+r.dy, 100);
  Grab();
  EXPECT_EQ(Pixel(50, 60), 0x00FF00u);
  EXPECT_EQ(Pixel(149, 159), 0x00FF00u);
  // Column 150 and row 160 are the first ones outside the window, so the host must show there.
  EXPECT_EQ(Pixel(150, 100), kHost);
  EXPECT_EQ(Pixel(100, 160), kHost);
  EXPECT_EQ(Other(50, 60, 150, 90, 0x00FF00), 0) << "nothing above the top margin";
  EXPECT_EQ(Other(50, 60, 90, 160, 0x00FF00), 0) << "nothing left of the left margin";
  // A loose lower bound, because the exact shape of the letter depends on the font.
  EXPECT_GT(Other(90, 90, 150, 160, 0x00FF00), 20) << "the letter inside the margins";
  EXPECT_FALSE(windows_.showRichText(e, 0, false, nullptr)) << "a shown event does not start again";
  EXPECT_TRUE(windows_.showRichText(e, 0, true, nullptr)) << "a display turns the shown window";
  windows_.closeRichText(e);
  Grab();
  EXPECT_EQ(Pixel(100, 100), kHost);
  QLPE_EventFree(e);
}

TEST_F(RichWindowsTest, ATransparentPageShowsTheHostBetweenItsLetters) {
  // 0x0000FF is red in a run, so the letters are looked for as 0xFF0000 in the grab.
  QLPE_Event* e = RichEvent(2, PageRtf("WWW", 48, 0x0000FF));
  QLPE_RichTextPart& r = QLPE_Part(e)->rich;
  r.x = 100, r.y = 100, r.dx = 200, r.dy = 80;
  ASSERT_TRUE(windows_.showRichText(e, 0, false, nullptr));
  Grab();
  // The last pixel of the window, at 100 + 200 - 1 and 100 + 80 - 1. No letter reaches it, so the
  // host's colour proves the window paints no background.
  EXPECT_EQ(Pixel(299, 179), kHost);
  int red = 0;
  for (int y = 100; y < 180; ++y)
    for (int x = 100; x < 300; ++x) red += Pixel(x, y) == 0xFF0000u;
  EXPECT_GT(red, 20) << "the letters in their own colour";
  // More pixels differ from the host than are pure red, since the smoothed edges of the letters
  // mix both colours.
  EXPECT_GT(Other(100, 100, 300, 180, kHost), red) << "and the host around them";
  QLPE_EventFree(e);
}

TEST_F(RichWindowsTest, APageThatCannotShowSaysWhy) {
  struct Case {
    std::string rtf, picture, message;
  } const cases[] = {
      {"", "", "No text was entered"},
      {PageRtf("x"), "missing.bmp", "Can't load the file "},
  };
  for (const Case& c : cases) {
    QLPE_Event* e = RichEvent(1, c.rtf);
    // An empty name stays empty, as Path("") would put a folder into the field and into the
    // expected message.
    const std::string picture = c.picture.empty() ? "" : Path(c.picture);
    TextCopy(QLPE_Part(e)->rich.file, picture);
    // Cleared for each case, so the comparison below sees one case's message alone.
    messages_.Clear();
    EXPECT_FALSE(windows_.showRichText(e, 0, false, nullptr));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{c.message + picture});
    // A failed show must not leave the event counted as shown.
    EXPECT_FALSE(windows_.richTextShown(e));
    QLPE_EventFree(e);
  }
}

}  // namespace

namespace {

TEST_F(RichWindowsTest, AnEditWindowGoesBelowTheCaptionAndItsDragsReachTheDialog) {
  QLPE_Event* e = RichEvent(1, PageRtf("edit"));
  QLPE_RichTextPart& r = QLPE_Part(e)->rich;
  // The callbacks are lambdas without captures, which can reach static variables but not locals.
  // Statics keep their values, so they are set to 0 again for a repeated run.
  static int moved = 0, closed = 0;
  moved = closed = 0;
  // Has to be set before the window opens, because opening is what moves the corner from y = 0
  // down to 22. It is set back at the end, as the engine is shared with other tests.
  QLPE_Engine.host.captionHeight = 22;
  void* window = LessonRichTextEditOpen(
      &r, 0, nullptr, [](void*) { ++moved; }, [](void*) { ++closed; }, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(+r.y, 22) << "the corner moves below a caption strip";
  EXPECT_EQ(+r.dx, 100);
  EXPECT_EQ(+r.dy, 100);
  EXPECT_EQ(moved, 1) << "the dialog shows the new Y at once";
  auto* w = static_cast<QWidget*>(window);
  // The inside moves the window; the right edge sizes it.
  const struct {
    // Both are in the window's own coordinates: where the button goes down and how far the mouse
    // then travels.
    QPoint from, by;
    int32_t x, y, dx, dy;
  } drags[] = {{{50, 50}, {10, 0}, 10, 22, 100, 100}, {{99, 50}, {-20, 0}, 10, 22, 80, 100}};
  for (const auto& d : drags) {
    QTest::mousePress(w, Qt::LeftButton, {}, d.from);
    // Made by hand so that the event says the left button is held while no button changes. The
    // global position is worked out before the event is sent, while the window is still at its old
    // place.
    QMouseEvent move(QEvent::MouseMove, QPointF(d.from + d.by), QPointF(w->mapToGlobal(d.from + d.by)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, {}, d.from + d.by);
    // The drag at (50, 50) by 10 moves the corner to x = 10. The one at column 99, the last of
    // 100, by -20 narrows the window to 80 and leaves the corner where it is.
    EXPECT_EQ(+r.x, d.x) << d.from.x();
    EXPECT_EQ(+r.y, d.y) << d.from.x();
    EXPECT_EQ(+r.dx, d.dx) << d.from.x();
    EXPECT_EQ(+r.dy, d.dy) << d.from.x();
  }
  // One call at opening and one for each of the two drags.
  EXPECT_EQ(moved, 3);
  QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(closed, 1) << "a double click closes it and tells the dialog";
  QLPE_Engine.host.captionHeight = 0;
  QLPE_EventFree(e);
}

}  // namespace
