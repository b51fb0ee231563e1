/*
 * Checks how a panel's text lines are escaped, set, read back, drawn and erased. The fixture
 * builds a RADIO panel with three lines on a fake window, which records repaints, drawn texts and
 * made fonts in place of real painting. Setting a text repaints the area of the old one and then
 * draws the new one, so the cases compare these two records. The expected rectangles rest on the
 * fake's character size, 8 pixels wide and 10 high. In YRDAtextDraw the last argument chooses: 1
 * draws the line, 0 erases it.
 */
#include "windows/yrda/draw/text_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_panel_windows.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_sort.h"
#include "yrda_fixture.h"

namespace {

// The 256 bytes hold the longest result, 255 characters, and its terminator. The call returns 1
// for a cut text as well, so the length cases can go through here.
std::string Escaped(const std::string& text) {
  char out[256];
  EXPECT_EQ(YRDAtextEscape(text.c_str(), out), 1);
  return out;
}
std::string Unescaped(const std::string& text) {
  char out[256];
  EXPECT_EQ(YRDAtextUnescape(text.c_str(), out), 1);
  return out;
}

TEST(TextEscapes, PanelFileEscapes) {
  const std::string text = "A,B:C\tD\r\nE";
  EXPECT_EQ(Escaped(text), "A\\<B\\;C\\tD\\r\\nE");
  EXPECT_EQ(Unescaped(Escaped(text)), text);
  // A lone line feed escapes but does not come back; other backslashes stay.
  EXPECT_EQ(Escaped("x\ny"), "x\\ny");
  EXPECT_EQ(Unescaped("x\\ny"), "x\\ny");
  // Read from the left: \r has no \n behind it and stays, \x is no escape and stays, the first of
  // the two backslashes stays, and the second joins the < to give a comma.
  EXPECT_EQ(Unescaped("\\r\\x\\\\<"), "\\r\\x\\,");
  EXPECT_EQ(Unescaped("end\\"), "end\\");
  // 255 characters at most: an escape that does not fit ends the text there.
  const std::string full(254, 'a');
  // The comma needs two characters after the 254, which makes 256, so neither half is written. The
  // b behind it would have fitted but is not taken either.
  EXPECT_EQ(Escaped(full + ",b"), full);
  EXPECT_EQ(Escaped(full + "bc"), full + "b");
}

class TextLines : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    top = NewTop();
    AddChildren(top, {"RADIO"});
    YRDAsortPanels();
    // Children lie by value in their parent's array, so the pointer is fetched after the sort,
    // which may move them.
    radio = YRDAfindPanel(top, "RADIO");
    radio->window = FakeWindow(3);
    radio->shown = 1;
    windows.Create(radio->window, {100, 100, 300, 200}, radio);
    radio->fonts = YRDAfontArrayAlloc(2);
    radio->fontCount = 2;
    TextCopy(radio->fonts[0].face, "Arial");
    radio->fonts[0].heightCurrent = -14;
    radio->fonts[0].widthCurrent = 6;
    radio->fonts[0].weight = 700;
    radio->fonts[0].italic = 1;
    // The address of an int serves as the handle: the tests compare it and never read through it.
    radio->fonts[1].handle = &ownFont;
    radio->texts = YRDAtextArrayAlloc(3);
    radio->textCount = 3;
    Line(0, "FREQ", "118.00", 0, {10, 20});
    Line(1, "LABEL", "NAV", 1, {10, 50});
    // Index 5 lies past the two fonts. The 13 characters measure 104 pixels, far more than the 40
    // of the clip rectangle.
    Line(2, "STBY", "OLD TEXT WIDE", 5, {60, 20});
    radio->texts[2].clip = 1;
    radio->texts[2].clipCurrent = {60, 20, 100, 30};
    radio->texts[2].colour = 5;  // red
  }
  void TearDown() override {
    // This has to precede the base TearDown, which frees the panel tree and leaves radio dangling.
    radio->fonts[1].handle = nullptr;  // not the fake's to release
    YrdaTest::TearDown();
  }
  void Line(int i, const char* name, const char* text, int32_t font, YRDA_POINT at) {
    YRDA_TEXT& t = radio->texts[i];
    TextCopy(t.name, name);
    TextCopy(t.text, text);
    t.fontIndex = font;
    t.posCurrent = at;
  }
  // at() throws while the window has no surface, and after SetUp alone it has none.
  FakeSurface& Surface() { return *windows.surfaces.at(radio->window); }

  FakePanelWindows windows;
  YRDA_PANEL* top = nullptr;
  YRDA_PANEL* radio = nullptr;
  int ownFont = 0;
};

TEST_F(TextLines, SettingATextErasesItsAreaAndDrawsTheNewText) {
  ASSERT_EQ(YRDAtextSetText(nullptr, "radio", "stby", "121.5"), 1);
  // Clipped: exactly the clip rectangle is repainted, though the old text was wider.
  ASSERT_EQ(windows.repaints.size(), 1u);
  EXPECT_EQ(windows.repaints[0].window, radio->window);
  EXPECT_EQ(windows.repaints[0].rect.left, 60);
  EXPECT_EQ(windows.repaints[0].rect.right, 100);
  EXPECT_EQ(windows.repaints[0].rect.bottom, 30);
  EXPECT_FALSE(windows.repaints[0].erase);
  ASSERT_EQ(Surface().texts.size(), 1u);
  const FakeSurface::DrawnText& drawn = Surface().texts[0];
  EXPECT_EQ(drawn.text, "121.5");
  EXPECT_TRUE(drawn.clipped);
  EXPECT_EQ(drawn.clip.right, 100);
  EXPECT_EQ(drawn.box.left, 60);
  EXPECT_EQ(drawn.box.right, 60 + 5 * 8);
  EXPECT_EQ(drawn.colour.r, 255);
  EXPECT_EQ(drawn.colour.g, 0);
  EXPECT_STREQ(YRDAtextGetText(nullptr, "RADIO", "Stby"), "121.5");

  // Unclipped: the measured text rectangle.
  windows.repaints.clear();
  ASSERT_EQ(YRDAtextSetText(top, "RADIO", "FREQ", "121.50\r\n2"), 1);
  ASSERT_EQ(windows.repaints.size(), 1u);
  // The repaint covers the old text, "118.00": six characters on one line. The area is therefore
  // measured before the text is replaced, while the drawn box below has the height of the new
  // two-line text.
  EXPECT_EQ(windows.repaints[0].rect.right, 10 + 6 * 8);
  EXPECT_EQ(windows.repaints[0].rect.bottom, 20 + 10);
  EXPECT_EQ(Surface().texts.back().box.bottom, 20 + 2 * 10);

  // Longer than the field: cut to 255 characters.
  ASSERT_EQ(YRDAtextSetText(nullptr, "RADIO", "FREQ", std::string(300, 'x').c_str()), 1);
  EXPECT_EQ(std::string(YRDAtextGetText(nullptr, "RADIO", "FREQ")), std::string(255, 'x'));

  EXPECT_EQ(YRDAtextSetText(nullptr, "RADIO", "NOLINE", "x"), 0);
  EXPECT_EQ(YRDAtextSetText(nullptr, "NOPANEL", "FREQ", "x"), 0);
  EXPECT_EQ(YRDAtextGetText(nullptr, "RADIO", "NOLINE"), nullptr);
  EXPECT_EQ(YRDAtextDraw(nullptr, radio, 1), 0);
}

TEST_F(TextLines, FontsComeFromTheLineThePanelOrTheSurface) {
  // Font 0 has no created font: one is made for the drawing and released.
  ASSERT_EQ(YRDAtextDraw(&radio->texts[0], radio, 1), 1);
  ASSERT_EQ(windows.made.size(), 1u);
  const FakeFont& made = *windows.made[0];
  EXPECT_EQ(made.face, "Arial");
  EXPECT_EQ(made.request.height, -14);
  EXPECT_EQ(made.request.width, 6);
  EXPECT_EQ(made.request.weight, 700);
  EXPECT_TRUE(made.request.italic);
  EXPECT_FALSE(made.request.underline);
  EXPECT_EQ(Surface().texts.back().font, &made);
  EXPECT_EQ(windows.fonts, std::vector<void*>{windows.made[0].get()});
  // A line whose font record has a created font uses it, and keeps it.
  radio->texts[1].font = &radio->fonts[1];
  ASSERT_EQ(YRDAtextDraw(&radio->texts[1], radio, 1), 1);
  EXPECT_EQ(Surface().texts.back().font, static_cast<const void*>(&ownFont));
  // A font index at or past the panel's count: the surface's own font.
  radio->texts[1].font = nullptr;
  // With two fonts the valid indexes are 0 and 1, so 2 is the first one outside.
  radio->texts[1].fontIndex = 2;
  ASSERT_EQ(YRDAtextDraw(&radio->texts[1], radio, 1), 1);
  EXPECT_EQ(Surface().texts.back().font, nullptr);
  EXPECT_EQ(windows.made.size(), 1u);
  EXPECT_EQ(windows.fonts.size(), 1u);
}

TEST_F(TextLines, TheLineBeingErasedIsNotDrawnByTheRepaintUnderIt) {
  int drawnDuringRepaint = -1;
  windows.onRepaint = [&] {
    // The panel paints its lines again while the erase is being repainted.
    const size_t before = Surface().texts.size();
    for (int32_t i = 0; i < radio->textCount; ++i) YRDAtextDraw(&radio->texts[i], radio, 1);
    // It reports success without a repaint of its own; a repaint here would call this lambda again
    // without end.
    EXPECT_EQ(YRDAtextDraw(&radio->texts[1], radio, 0), 1);  // erases wait
    drawnDuringRepaint = static_cast<int>(Surface().texts.size() - before);
  };
  ASSERT_EQ(YRDAtextDraw(&radio->texts[0], radio, 0), 1);
  EXPECT_EQ(drawnDuringRepaint, 2);  // every line but the erased one
  EXPECT_EQ(windows.repaints.size(), 1u);
  EXPECT_EQ(YRDAstate().textErasePending, 0);
  // With the repaint over, the line draws again.
  windows.onRepaint = nullptr;
  const size_t before = Surface().texts.size();
  ASSERT_EQ(YRDAtextDraw(&radio->texts[0], radio, 1), 1);
  EXPECT_EQ(Surface().texts.size(), before + 1);
}

TEST_F(TextLines, APanelThatIsNotShownDrawsNothing) {
  radio->shown = 0;
  EXPECT_EQ(YRDAtextRedrawAll("RADIO"), 1);
  EXPECT_EQ(YRDAtextSetText(nullptr, "RADIO", "FREQ", "1"), 1);
  EXPECT_TRUE(windows.repaints.empty());
  EXPECT_TRUE(windows.surfaces.empty());
  EXPECT_EQ(YRDAtextRedrawAll("NOPANEL"), 0);

  radio->shown = 1;
  EXPECT_EQ(YRDAtextRedrawAll("RADIO"), 1);
  // Each of the three lines gets its own erase and its own drawing.
  EXPECT_EQ(windows.repaints.size(), 3u);
  EXPECT_EQ(Surface().texts.size(), 3u);
  EXPECT_EQ(YRDAtextInvalidate("RADIO", "LABEL", 1), 1);
  ASSERT_EQ(windows.repaints.size(), 4u);
  EXPECT_TRUE(windows.repaints.back().erase);
  EXPECT_EQ(windows.repaints.back().rect.right, 10 + 3 * 8);
  EXPECT_EQ(YRDAtextInvalidate("RADIO", "NOLINE", 1), 0);
}

}  // namespace
