// List boxes drawing their own lines: line heights from the lists' fonts,
// the normal and selected looks, and the item list's headings and indented
// lines.
#include "windows/yrda/window/list_draw.h"

#include <gtest/gtest.h>

#include "fake_panel_windows.h"
#include "yrda_fixture.h"

namespace {

class ListDrawTest : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    top = NewTop();
    AddChildren(top, {"IOS"});
    panel = Child(top, "IOS");
    windows.Create(FakeWindow(1), {0, 0, 300, 200}, panel);
    panel->window = FakeWindow(1);
    panel->fonts = YRDAfontArrayAlloc(2);
    panel->fontCount = 2;
    panel->fonts[0].heightCurrent = 14;
    panel->fonts[1].heightCurrent = -18;
    panel->lists = YRDAlistArrayAlloc(2);
    panel->listCount = 2;
    TextCopy(panel->lists[0].name, "ROUTES");
    TextCopy(panel->lists[1].name, kYrdaItemList);
    for (int i = 0; i < 2; ++i) {
      YRDA_LIST& l = panel->lists[i];
      l.window = FakeWindow(2 + i);
      l.normalColour = 2;    // blue
      l.selectedColour = 9;  // white
      l.normalFont = &panel->fonts[0];
      l.selectedFont = &panel->fonts[1];
    }
  }
  // Draws line index of list box i into the surface; the text drawn.
  FakeSurface::DrawnText Draw(int i, int32_t index, bool selected, const void* data,
                              const char* text = "LINE") {
    surface.texts.clear();
    YRDA_LISTDRAW r{FakeWindow(2 + i),
                    index,
                    kYrdaListDrawAll,
                    static_cast<uint8_t>(selected),
                    &surface,
                    {0, 20, 200, 40},
                    text,
                    data};
    EXPECT_EQ(YRDAlistDrawItem(panel->window, r), 1);
    return surface.texts.empty() ? FakeSurface::DrawnText{} : surface.texts.back();
  }
  static std::vector<int> Rgb(PlatformColour c) { return {c.r, c.g, c.b}; }

  YRDA_PANEL* top = nullptr;
  YRDA_PANEL* panel = nullptr;
  FakePanelWindows windows;
  FakeSurface surface{200, 100};
};

TEST_F(ListDrawTest, TheLineHeightIsTheLastListsTallestFont) {
  int32_t height = 0;
  EXPECT_EQ(YRDAlistMeasureItem(panel->window, &height), 1);
  EXPECT_EQ(height, 18);  // normal 14, selected 18
  // A list without fonts measures to the window's own text height (10 here).
  panel->lists[1].normalFont = panel->lists[1].selectedFont = nullptr;
  EXPECT_EQ(YRDAlistMeasureItem(panel->window, &height), 1);
  EXPECT_EQ(height, 10);
  // A window without a panel leaves the height alone.
  height = 33;
  windows.Create(FakeWindow(9), {0, 0, 10, 10});
  EXPECT_EQ(YRDAlistMeasureItem(FakeWindow(9), &height), 0);
  EXPECT_EQ(height, 33);
}

TEST_F(ListDrawTest, OrdinaryLinesTakeTheirLookAndSelectionIsRemembered) {
  FakeSurface::DrawnText t = Draw(0, 1, false, nullptr);
  EXPECT_EQ(t.text, "LINE");
  EXPECT_EQ(Rgb(t.colour), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(t.box.left, 5);  // no icon
  EXPECT_EQ(t.box.top, 25);  // centred in 20 .. 40
  EXPECT_EQ(YRDAlistLastSelected(), -1);
  t = Draw(0, 3, true, nullptr);
  EXPECT_EQ(Rgb(t.colour), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(YRDAlistLastSelected(), 3);
  // A picture as item data: an icon, the text after it.
  FakeSurface icon(21, 18, nullptr);
  t = Draw(0, 1, false, &icon);
  EXPECT_EQ(t.box.left, 31);
  // No line, or a request that is not a draw: nothing.
  YRDA_LISTDRAW none{FakeWindow(2), -1, kYrdaListDrawAll, 0, &surface, {0, 0, 200, 20}, "X", nullptr};
  EXPECT_EQ(YRDAlistDrawItem(panel->window, none), 0);
  none.index = 0;
  none.action = kYrdaListDrawFocus;
  EXPECT_EQ(YRDAlistDrawItem(panel->window, none), 0);
}

TEST_F(ListDrawTest, TheItemListDrawsHeadingsAndIndentedLines) {
  struct Case {
    YRDA_LISTITEM item;
    bool selected;
    std::vector<int> rgb;
    int32_t left, top;
  };
  for (const Case& c : std::vector<Case>{
           {{0, 0, 1, nullptr}, false, {255, 0, 0}, 26, 20},    // heading, alert 1: red, at the top
           {{0, 0, 2, nullptr}, false, {255, 190, 0}, 26, 20},  // alert 2: orange
           {{0, 0, 0, nullptr}, false, {0, 0, 255}, 26, 20},    // no alert: the normal colour
           {{1, 1, 0, nullptr}, false, {255, 0, 0}, 48, 25},    // indented, kind 1: red, centred
           {{0, 1, 0, nullptr}, false, {0, 0, 255}, 48, 25},
           {{1, 1, 0, nullptr}, true, {255, 255, 255}, 48, 25}}) {  // selected: its look
    const FakeSurface::DrawnText t = Draw(1, 0, c.selected, &c.item);
    EXPECT_EQ(Rgb(t.colour), c.rgb);
    EXPECT_EQ(t.box.left, c.left);
    EXPECT_EQ(t.box.top, c.top);
  }
  // A line without a record stays blank.
  EXPECT_EQ(Draw(1, 0, false, nullptr).text, "");
}

}  // namespace
