// Bitmap, Pointer and Highlighted Area windows: their placement and drag
// rules, and the windows themselves over a host window, read back as pixels.
#include "lesson/lesson_overlay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "exec/fixed_text.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/lesson_choice_window.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_menu.h"
#include "lesson/lesson_startup.h"
#include "lesson/lesson_test_files.h"
#include "platform/overlay_window.h"
#include "support/test_gui.h"

namespace {

// The natural size is 300 x 250 and the caption height 22 in each row. A size counts as given only
// when both parts are nonzero: 200 x 0 becomes the full 300 x 250, not 200 x 250.
TEST(LessonOverlayPlace, SizeGivenNaturalOrBelowTheCaptionWhenEditing) {
  struct Case {
    int32_t x, y, dx, dy;
    bool editing;
    int32_t wantY, wantDx, wantDy;
  } cases[] = {
      {30, 40, 200, 100, false, 40, 200, 100},  // both given: kept
      {30, 40, 200, 0, false, 40, 300, 250},    // one missing: the natural size
      {0, 0, 0, 0, true, 22, 300, 250},         // edit window at the corner: below a caption strip
      {0, 0, 0, 0, false, 0, 300, 250},         // a started event stays at the corner
      {0, 0, 50, 60, true, 0, 50, 60},          // a sized edit window keeps (0, 0)
      {5, 0, 0, 0, true, 0, 300, 250},          // only the very corner moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.dx << "x" << c.dy);
    // The function writes the placed y back through its pointer, so it gets a local copy and the
    // table row stays as written for the checks.
    int32_t y = c.y;
    const LessonPlace p = LessonPlaceWindow(c.x, &y, c.dx, c.dy, 300, 250, c.editing, 22);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.wantY);
    EXPECT_EQ(y, c.wantY) << "the record takes the placed y";
    EXPECT_EQ(p.dx, c.wantDx);
    EXPECT_EQ(p.dy, c.wantDy);
  }
}

TEST(LessonAreaDrag, PressesTakeEdgesCornersOrTheInside) {
  // Right and bottom are the last pixels inside, so this rectangle is 100 wide and 50 high. Edges
  // can be gripped from a few pixels on either side: 202 and 97 both lie 3 px outside and still
  // hit, while 210 is 11 px off and hits nothing.
  const LessonAreaRect r{100, 100, 199, 149};
  struct Case {
    int32_t px, py;
    int zone;
  } cases[] = {
      {197, 102, kZoneTopRight},  // 2 px from the right and the top: the corner, not an edge
      {101, 101, kZoneTopLeft},  {198, 148, kZoneBottomRight}, {102, 147, kZoneBottomLeft},
      {202, 120, kZoneRight},    {97, 120, kZoneLeft},         {150, 103, kZoneTop},
      {150, 146, kZoneBottom},   {150, 120, kZoneInside},      {210, 120, kZoneNone},
  };
  for (const Case& c : cases) EXPECT_EQ(LessonAreaHit(r, c.px, c.py), c.zone) << c.px << "," << c.py;
}

TEST(LessonAreaDrag, EdgesStopShortOfTheirOppositeAndTheInsideMoves) {
  LessonAreaRect r{100, 100, 199, 149};
  // These hold the pointer's last position. The drag call takes them by address, because moving
  // the inside needs the distance since the previous point.
  int32_t lx = 100, ly = 120;
  // The left edge pulled to within 5 px of the right one does nothing.
  EXPECT_FALSE(LessonAreaDrag(kZoneLeft, &r, &lx, &ly, 195, 120));
  EXPECT_EQ(r.left, 100);
  // At 193 the left edge is 6 px from the right one at 199, which is allowed. At 195 it was 4 px
  // away and was refused, leaving the rectangle as it was.
  EXPECT_TRUE(LessonAreaDrag(kZoneLeft, &r, &lx, &ly, 193, 120));
  QLPE_HighlightPart area{};
  // Storing turns the edges into a position and a size. Both end pixels count, so 193 to 199 gives
  // 199 - 193 + 1 = 7.
  LessonAreaStore(r, &area);
  EXPECT_EQ(+(area.dx), 7) << "never narrower than 7 px";
  // A corner applies both of its edges' rules.
  EXPECT_TRUE(LessonAreaDrag(kZoneBottomRight, &r, &lx, &ly, 260, 300));
  EXPECT_EQ(r.right, 260);
  EXPECT_EQ(r.bottom, 300);
  // The inside moves the whole rectangle by the movement since the last point.
  lx = 200, ly = 200;
  EXPECT_TRUE(LessonAreaDrag(kZoneInside, &r, &lx, &ly, 210, 195));
  // The pointer went from (200, 200) to (210, 195), so each side shifts by +10 and -5: left 193 to
  // 203, right 260 to 270, top 100 to 95 and bottom 300 to 295. The size does not change.
  EXPECT_EQ(r.left, 203);
  EXPECT_EQ(r.top, 95);
  EXPECT_EQ(r.right, 270);
  EXPECT_EQ(r.bottom, 295);
  // The last point moves along with the rectangle. If it stayed at 200, the next movement would
  // count these 10 px again.
  EXPECT_EQ(lx, 210);
}

TEST(LessonAreaDrag, LineWidthsAreHeldWithinTheirRange) {
  // A typed 300 once kept its low 8 bits (44).
  const std::pair<const char*, int> cases[] = {{"300", 100}, {"256", 100}, {"0", 1},    {"-4", 1},
                                               {"7", 7},     {"", 1},      {"100", 100}};
  // The value is limited as a whole number before it is narrowed: 300 and 256 both stop at 100,
  // and 0 and -4 are raised to 1.
  for (const auto& [typed, want] : cases) EXPECT_EQ(LessonAreaLineWidth(typed), want) << typed;
}

TEST(LessonPointerImages, DirectionsPastTheTableShowNothing) {
  // The picture table is a global shared with other tests, so the slot filled here is emptied
  // again on the last line.
  QLPE_Start.pointerPictures[0][0] = "north.bmp";
  EXPECT_EQ(LessonPointerPicture(0), "north.bmp");
  // Direction 7 has its text although no picture was set for it: the message depends on the
  // direction alone.
  EXPECT_STREQ(LessonPointerMissingText(7), "SouthWest pointer bitmap has not been found");
  // Values on both sides of the table are tried, -1 as well as 9 and 255, since a direction used
  // as an index without a range check would read outside it.
  for (int direction : {kPointerCustom, 9, 255, -1}) {
    EXPECT_EQ(LessonPointerPicture(direction), "") << direction;
    EXPECT_STREQ(LessonPointerMissingText(direction), "") << direction;
  }
  QLPE_Start.pointerPictures[0][0].clear();
}

// A 24-bit BMP of w x h: a key colour at the rim, the figure inside.
void WriteBmp(const std::string& path, int w, int h, uint32_t figure, uint32_t key, int rim) {
  // BMP rows take a multiple of four bytes, so the three bytes per pixel are rounded up: a width
  // of 5 needs 15 bytes and takes 16.
  const int row = (w * 3 + 3) & ~3;
  // The 54 bytes are the 14-byte file header and the 40-byte info header. Filling with zeros also
  // settles the row padding and the header fields that are not written below, such as the
  // compression, where 0 means none.
  std::string bytes(54 + static_cast<size_t>(row) * h, '\0');
  // Numbers are stored low byte first, as BMP requires, whatever the byte order of the machine
  // running the test.
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
  };
  bytes[0] = 'B', bytes[1] = 'M';
  put(2, static_cast<uint32_t>(bytes.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(w), 4);
  // A positive height means that the rows are stored from the bottom up, which is why the pixel
  // offset below counts from h - 1 - y.
  put(22, static_cast<uint32_t>(h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, static_cast<uint32_t>(row * h), 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A rim of 0 makes this false for each pixel, so the picture is filled with the figure
      // colour. A rim of 4 on 32 x 24 leaves the figure x 4 to 27 and y 4 to 19.
      const bool inRim = x < rim || y < rim || x >= w - rim || y >= h - rim;
      const uint32_t rgb = inRim ? key : figure;
      const size_t at = 54 + static_cast<size_t>(h - 1 - y) * row + static_cast<size_t>(x) * 3;
      put(at, rgb & 0xff, 1);              // blue
      put(at + 1, (rgb >> 8) & 0xff, 1);   // green
      put(at + 2, (rgb >> 16) & 0xff, 1);  // red
    }
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before a test hands its path to the loader.
  std::ofstream(path, std::ios::binary) << bytes;
}

constexpr uint32_t kHostColour = 0x204060;

// The fixture shows a host window filled with one known colour. A pixel read back in that colour
// means no overlay covers the spot, and the tests draw their pictures in other colours.
class OverlayWindowsTest : public LessonTest {
 protected:
  void SetUp() override {
    // A failed assertion here skips the test body but still runs TearDown, which is why host_
    // starts as null: deleting null does nothing.
    ASSERT_TRUE(TestGui());
    host_ = new QWidget;
    host_->setAutoFillBackground(true);
    QPalette palette = host_->palette();
    palette.setColor(QPalette::Window, QColor(QRgb{kHostColour}));
    host_->setPalette(palette);
    host_->resize(640, 480);
    host_->show();
    // This fills windows_ with the functions that act on host_. The tests pass it to the start and
    // terminate calls or call its members directly, so it has to come after the host exists.
    LessonOverlayWindowsInstall(&windows_, host_);
  }
  void TearDown() override {
    // The order matters: overlays are closed first, then their deferred deletions are carried out,
    // since no event loop runs here to do it, and only then does the host go.
    LessonOverlayCloseAll();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete host_;
    QLPE_EventTest = {};
    for (auto& d : QLPE_Start.pointerPictures) d[0].clear();
  }
  uint32_t Pixel(int x, int y) {
    int32_t w = 0, h = 0;
    // The host is grabbed anew on each call, so a test sees the state after its latest step and
    // needs no repaint handling of its own.
    const std::vector<uint32_t> pixels = PlatformGrabHost(host_, &w, &h);
    // A point outside the grabbed image gives a value with its top byte set, which cannot equal
    // one of the 24-bit colours the tests compare with.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0xFFFFFFFF;
    return pixels[static_cast<size_t>(y) * w + x];
  }

  QWidget* host_ = nullptr;
  LessonWindows windows_;
};

TEST_F(OverlayWindowsTest, ABitmapShowsWherePlacedCutToItsSize) {
  const std::string picture = Path("panel.bmp");
  WriteBmp(picture, 300, 300, 0xE00000, 0xE00000, 0);
  QLPE_Event* e = QLPE_EventAlloc(kKindBitmap);
  QLPE_BitmapPart& b = QLPE_Part(e)->bitmap;
  TextCopy(b.file, picture);
  b.x = 50, b.y = 60, b.dx = 200, b.dy = 100;
  ASSERT_EQ(QLPE_StartEvent(e, windows_, nullptr), 1);
  // At (50, 60) with 200 x 100 the window covers x 50 to 249 and y 60 to 159. The checks take both
  // end corners and then points just past the right, bottom and left sides.
  EXPECT_EQ(Pixel(50, 60), 0xE00000u);
  EXPECT_EQ(Pixel(249, 159), 0xE00000u);
  EXPECT_EQ(Pixel(250, 100), kHostColour) << "the 300 px picture is cut to the 200 x 100 window";
  EXPECT_EQ(Pixel(100, 160), kHostColour);
  EXPECT_EQ(Pixel(49, 100), kHostColour);
  EXPECT_EQ(QLPE_StartEvent(e, windows_, nullptr), 0) << "a shown event does not start again";
  EXPECT_FALSE(QLPE_EventTest.underTest);
  // Starting the event does not mark it as under test, so the test sets the mark itself before
  // asking for the event to end.
  QLPE_EventTest = {true, e};
  EXPECT_EQ(QLPE_TerminateEvent(e, windows_), 1);
  EXPECT_EQ(Pixel(100, 100), kHostColour);
  // The mark is set again although the window is already gone. Terminating now finds nothing to
  // close, so it returns 0 and leaves the message checked below.
  QLPE_EventTest = {true, e};
  EXPECT_EQ(QLPE_TerminateEvent(e, windows_), 0);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"The event is not testing"});
  QLPE_EventFree(e);
}

// The first match in segment order is returned, or null when no event has the kind, so callers
// check the result before using it.
QLPE_Event* FirstOfKind(const QLPE_Lesson& lesson, int kind) {
  for (const QLPE_Segment* s = LessonPtr(lesson.firstSegment); s; s = LessonPtr(s->next))
    for (QLPE_Event* e = LessonPtr(s->firstEvent); e; e = LessonPtr(e->next))
      if (e->kind == kind) return e;
  return nullptr;
}

// Pixels other than the background in the rows of a menu's heading text,
// between the heading border's top and bottom edges.
int64_t HeadingInk(QLPE_MenuPart m) {
  // The menu part was passed by value, so painting through its address cannot alter the caller's
  // record. That lets the same menu be measured more than once.
  LessonMenuView view;
  std::vector<uint32_t> pixels(static_cast<size_t>(m.dx) * m.dy);
  LessonMenuPaintPixels(&m, &view, nullptr, m.dx, m.dy, &pixels);
  const int32_t edge = m.headingBorder.thickness + 1;
  int64_t ink = 0;
  for (int32_t y = m.headingY + edge; y < m.headingY + m.headingDy - edge; ++y) {
    // The background is sampled in each row, just inside the menu's left border, so a background
    // that changes from row to row is not counted as ink.
    const uint32_t back = pixels[static_cast<size_t>(y) * m.dx + m.border.thickness + 1];
    // The whole row is counted, so side borders differing from the background are included. The
    // total is therefore useful for comparing two layouts of one menu, not as the size of the text
    // alone.
    for (int32_t x = 0; x < m.dx; ++x) ink += pixels[static_cast<size_t>(y) * m.dx + x] != back;
  }
  return ink;
}

// The every-kind sample as shipped: its Bitmap event draws every pixel of its
// picture, so none may be the Graphics event's see-through key, and its
// menu's heading is drawn whole in the box the lesson gives it.
TEST_F(OverlayWindowsTest, TheEveryKindSampleShowsNoKeyColourAndItsMenuHeadingWhole) {
  // The samples are copied into the test's own folder and loaded from there. Without the recursive
  // option the copy takes the folder's files but none of its subfolders.
  std::filesystem::copy(std::string(TARVEN_FIXTURES) + "/../../data/lessons", Path("samples"));
  QLPE_Lesson lesson;
  ASSERT_EQ(QLPE_LessonLoad(Path("samples/every-kind.lpn").c_str(), &lesson, 0), 1);
  QLPE_Event* bitmap = FirstOfKind(lesson, kKindBitmap);
  ASSERT_NE(bitmap, nullptr);
  QLPE_BitmapPart& b = QLPE_Part(bitmap)->bitmap;
  b.x = 10, b.y = 10;  // inside the test's host window
  ASSERT_EQ(QLPE_StartEvent(bitmap, windows_, nullptr), 1);
  int32_t w = 0, h = 0;
  const std::vector<uint32_t> pixels = PlatformGrabHost(host_, &w, &h);
  EXPECT_NE(Pixel(20, 20), kHostColour) << "the picture shows";
  // The whole grabbed host is searched, not just one spot, so a single pixel of the key colour
  // anywhere fails the test. The check before it makes sure that there is a picture to search.
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF00FFu), 0) << "pixels of the key colour";
  LessonOverlayCloseAll();

  const QLPE_Event* menuEvent = FirstOfKind(lesson, kKindMenu);
  ASSERT_NE(menuEvent, nullptr);
  QLPE_MenuPart menu = QLPE_Part(menuEvent)->menu;
  QLPE_MenuEvAutoLayout(&menu, &LessonMenuMeasureFont, 0);
  QLPE_MenuPart wide = menu;
  // The second menu has 300 px more for both the heading box and the window around it. A heading
  // that was cut in the first would show more ink here. Counting ink rather than comparing
  // positions allows the text to sit elsewhere in the wider box.
  wide.headingDx += 300, wide.dx += 300;
  EXPECT_EQ(HeadingInk(menu), HeadingInk(wide)) << "the heading is cut";
  // Two menus without any heading would also have equal counts, so the heading must have left some
  // ink.
  EXPECT_GT(HeadingInk(menu), 0);
  QLPE_LessonFree(&lesson);
}

TEST_F(OverlayWindowsTest, WindowsComeBackAboveAPanelTheHostRaisedAtTheNextTick) {
  const std::string picture = Path("panel.bmp");
  WriteBmp(picture, 60, 40, 0xE00000, 0xE00000, 0);
  QLPE_Event* e = QLPE_EventAlloc(kKindBitmap);
  QLPE_BitmapPart& b = QLPE_Part(e)->bitmap;
  TextCopy(b.file, picture);
  b.x = 100, b.y = 100;
  ASSERT_EQ(QLPE_StartEvent(e, windows_, nullptr), 1);
  auto* panel = new QWidget(host_);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, QColor(QRgb{0x00C000}));
  panel->setPalette(palette);
  // The panel covers x 80 to 279 and y 80 to 179, and so the whole 60 x 40 picture at (100, 100).
  // The point (120, 120) lies in both, and its colour tells which one is on top.
  panel->setGeometry(80, 80, 200, 100);
  panel->show();
  panel->raise();
  EXPECT_EQ(Pixel(120, 120), 0x00C000u);
  ASSERT_NE(windows_.tickOverlays, nullptr);
  // Nothing puts the overlay back by itself in this test: the tick is called by hand, and one call
  // must be enough.
  windows_.tickOverlays();
  EXPECT_EQ(Pixel(120, 120), 0xE00000u);
  QLPE_TerminateEvent(e, windows_);
  QLPE_EventFree(e);
}

TEST_F(OverlayWindowsTest, ABitmapThatCannotShowSaysWhyAndLeavesNothingUnderTest) {
  QLPE_Event* e = QLPE_EventAlloc(kKindBitmap);
  EXPECT_EQ(QLPE_StartEvent(e, windows_, nullptr), 0);
  // The same event is tried again after its first failure, now with a name but no file behind it,
  // so the two refusals must give two different messages, in this order.
  TextCopy(QLPE_Part(e)->bitmap.file, Path("missing.bmp"));
  EXPECT_EQ(QLPE_StartEvent(e, windows_, nullptr), 0);
  EXPECT_FALSE(QLPE_EventTest.underTest);
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"No bitmap file was defined",
                                                         "Can't load the file " + Path("missing.bmp")}));
  QLPE_EventFree(e);
}

TEST_F(OverlayWindowsTest, ALaterBitmapPlacedAlikeTakesOverTheShownWindow) {
  const std::string red = Path("red.bmp"), green = Path("green.bmp");
  WriteBmp(red, 40, 40, 0xF00000, 0xF00000, 0);
  WriteBmp(green, 40, 40, 0x00F000, 0x00F000, 0);
  QLPE_Lesson lesson{};
  NewLesson(&lesson);
  QLPE_Segment* segment = LessonPtr(lesson.firstSegment);
  // The filled event's placement, size and frame are all overwritten, so events added with the
  // same x differ only in their file. That likeness is what lets one window serve both.
  auto add = [&](const std::string& file, int32_t x) {
    QLPE_Event* e = AddFilledEvent(segment, kKindBitmap, Path(""));
    QLPE_BitmapPart& b = QLPE_Part(e)->bitmap;
    TextCopy(b.file, file);
    b.x = x, b.y = 10, b.dx = 0, b.dy = 0, b.frame = 0;
    return e;
  };
  QLPE_Event* first = add(red, 10);
  QLPE_Event* second = add(green, 10);
  QLPE_Event* elsewhere = add(red, 100);
  ASSERT_TRUE(windows_.showOverlay(first, QLPE_Part(first)));
  // The window's address is kept to tell reuse from a new window, since the pixels alone would
  // look the same either way.
  void* window = LessonOverlayWindowOf(first);
  ASSERT_TRUE(windows_.showOverlay(second, QLPE_Part(second)));
  EXPECT_EQ(LessonOverlayWindowOf(second), window) << "the same window shows the next picture";
  // A window belongs to one event at a time: once it shows the second, looking it up by the first
  // finds nothing.
  EXPECT_EQ(LessonOverlayWindowOf(first), nullptr);
  EXPECT_EQ(Pixel(20, 20), 0x00F000u);
  ASSERT_TRUE(windows_.showOverlay(elsewhere, QLPE_Part(elsewhere)));
  EXPECT_NE(LessonOverlayWindowOf(elsewhere), window) << "placed elsewhere: a window of its own";
  EXPECT_EQ(Pixel(20, 20), 0x00F000u);
  EXPECT_EQ(Pixel(110, 20), 0xF00000u);
  // The overlays are closed before the lesson is freed, because they were shown for events that
  // belong to it.
  LessonOverlayCloseAll();
  QLPE_LessonFree(&lesson);
}

TEST_F(OverlayWindowsTest, APointerShowsOnlyItsFigureAndTakesItsPictureSize) {
  const std::string arrow = Path("ptrne1.bmp");
  WriteBmp(arrow, 32, 24, 0xFFFF00, 0xFFFFFF, 4);  // white rim around a yellow figure
  QLPE_Start.pointerPictures[4][0] = arrow;
  QLPE_Event* e = QLPE_EventAlloc(kKindPointer);
  QLPE_PointerPart& p = QLPE_Part(e)->pointer;
  p.style = 4;
  // The stored 99 x 99 is deliberately unlike the 32 x 24 picture. The window must cover only x
  // 200 to 231, so (240, 160) shows the host although it lies inside the stored size.
  p.x = 200, p.y = 150, p.dx = 99, p.dy = 99;
  ASSERT_EQ(QLPE_StartEvent(e, windows_, nullptr), 1);
  EXPECT_EQ(Pixel(210, 160), 0xFFFF00u);
  EXPECT_EQ(Pixel(201, 151), kHostColour) << "the key colour is cut out";
  EXPECT_EQ(Pixel(240, 160), kHostColour) << "the window is the picture's size, not the stored one";
  QLPE_TerminateEvent(e, windows_);

  // A direction past the table shows nothing and reads no table.
  p.style = 12;
  ASSERT_EQ(QLPE_StartEvent(e, windows_, nullptr), 1);
  EXPECT_EQ(Pixel(200, 150), kHostColour);
  EXPECT_TRUE(messages_.Texts().empty());
  QLPE_TerminateEvent(e, windows_);
  QLPE_EventFree(e);
}

TEST_F(OverlayWindowsTest, AnAreaShowsOnlyItsFrameAndADefaultSize) {
  QLPE_Event* e = QLPE_EventAlloc(kKindHighlightedArea);
  QLPE_HighlightPart& a = QLPE_Part(e)->highlight;
  // The record keeps blue in the high byte, while pixels read back have red there, so 0x0000FF
  // here is expected as 0xFF0000 below.
  a.colour = 0x0000FF;  // red, as 0x00BBGGRR
  a.lineWidth = 6;
  a.x = 300, a.y = 200, a.dx = 0, a.dy = 0;
  ASSERT_EQ(QLPE_StartEvent(e, windows_, nullptr), 1);
  // With a 6 px line on a 100 px area the left side covers x 300 to 305, the right side 394 to 399
  // and the bottom y 294 to 299. Each sample falls inside one of these bands.
  EXPECT_EQ(Pixel(301, 250), 0xFF0000u) << "the left side of the frame";
  EXPECT_EQ(Pixel(398, 250), 0xFF0000u) << "a new area is 100 px wide";
  EXPECT_EQ(Pixel(350, 298), 0xFF0000u);
  EXPECT_EQ(Pixel(350, 250), kHostColour) << "the inside stays visible";
  EXPECT_EQ(Pixel(401, 250), kHostColour);
  QLPE_TerminateEvent(e, windows_);
  QLPE_EventFree(e);
}

TEST_F(OverlayWindowsTest, DraggingAnEditWindowMovesTheRecordAndTellsTheDialog) {
  QLPE_EventUnion work{};
  work.highlight.lineWidth = 4;
  // A lambda without captures can be passed as a plain function pointer but cannot reach ordinary
  // locals, hence the static counter. It is reset because a static keeps its value when the test
  // runs again in one process.
  static int refreshed = 0;
  refreshed = 0;
  QLPE_Engine.host.captionHeight = 22;
  void* window = LessonOverlayEditOpen(
      kKindHighlightedArea, &work, [](void*) { ++refreshed; }, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(+(work.highlight.y), 22) << "the corner moves below a caption strip";
  EXPECT_EQ(+(work.highlight.dx), 100);
  const int y0 = work.highlight.y;
  auto* w = static_cast<QWidget*>(window);
  // Grab the left side of the frame and pull it 10 right (and 5 down).
  const QPoint grip(1, 50);
  QTest::mousePress(w, Qt::LeftButton, {}, grip);
  // A move during a drag names no button of its own but reports the left one as held, so the event
  // is built by hand with those two values.
  QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(10, 5)),
                   QPointF(w->mapToGlobal(grip + QPoint(10, 5))), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(w, &move);
  // The edge goes to the pointer itself, not by the distance moved: the pointer ends at 1 + 10 =
  // 11. The right edge stays at 99, which leaves 99 - 11 + 1 = 89 for the width.
  EXPECT_EQ(+(work.highlight.x), 11) << "the left edge followed the pointer";
  EXPECT_EQ(+(work.highlight.dx), 89);
  EXPECT_EQ(+(work.highlight.y), y0) << "a side only changes its own edge";
  EXPECT_GE(refreshed, 2);
  QTest::mouseRelease(w, Qt::LeftButton, {}, grip + QPoint(10, 5));
  // The window edits the record in place, so it is closed while the local record still exists.
  LessonOverlayEditClose(window);
}

}  // namespace
