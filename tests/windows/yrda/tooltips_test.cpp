// Tooltips of panels and hotspots: the tip texts, registering again, and the
// tools of a virtual panel's children.
#include "windows/yrda/window/tooltips.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_panel_windows.h"
#include "panel_screen_fixture.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/layout/panel_open.h"

namespace {

class TooltipTest : public PanelScreenTest {
 protected:
  void* MainWindow() override {
    windows.deleteImages = true;
    windows.Place(FakeWindow(1), {0, 0, 1280, 1024});
    return FakeWindow(1);
  }
  // The tooltip window has to exist before tools can be added. No panel is registered here, so
  // each test first sets its texts and then calls YRDAtooltipAddPanel.
  void SetUp() override {
    PanelScreenTest::SetUp();
    ASSERT_EQ(YRDAnew(cdu, 100, 100, 0, 0), 1);
    TextCopy(cdu->hotspots[0].tooltip, "  Line select key 1");
    ASSERT_EQ(YRDAtooltipCreate(FakeWindow(1)), 1);
  }
  // Some tests have destroyed the tooltips themselves by now, so the call must also work when
  // there are none.
  void TearDown() override {
    YRDAtooltipDestroy();
    PanelScreenTest::TearDown();
  }
  // Gives the tip at a client point of the window, or "(none)" when the lookup reports that no
  // tool lies there.
  std::string Tip(void* window, int32_t x, int32_t y) {
    std::string text;
    return YRDAtooltipText(window, x, y, &text) ? text : "(none)";
  }
  FakePanelWindows windows;
};

TEST_F(TooltipTest, APanelsTipIsItsDescriptionAndNameOrWhatItHas) {
  struct Case {
    const char* description;
    const char* name;
    std::string tip;
  };
  // The blanks before the name are dropped and no space is put before the bracket. With both texts
  // empty the tip has the form of the file stem that AddChildren gives a child named CDUL.
  for (const Case& c : std::vector<Case>{{"Left CDU", "  CDU 1", "Left CDU(CDU 1)"},
                                         {"Left CDU", "", "Left CDU"},
                                         {"", "CDU 1", "CDU 1"},
                                         {"", "", "CDUL_file"}}) {
    TextCopy(cdu->descriptionText, c.description);
    TextCopy(cdu->panelNameText, c.name);
    EXPECT_EQ(YRDAtooltipPanelTip(cdu), c.tip);
  }
}

TEST_F(TooltipTest, RegisteringAgainReplacesTextsWithoutAddingTools) {
  TextCopy(cdu->panelNameText, "CDU 1");
  ASSERT_EQ(YRDAtooltipAddPanel("cdul", nullptr), 1);
  EXPECT_EQ(Tip(cdu->window, 30, 35), "Line select key 1");  // leading blanks off
  EXPECT_EQ(Tip(cdu->window, 150, 140), "CDU 1");            // the window's own
  // The second argument is the hotspot's index in the panel: hotspot 0 has a text and so a tool,
  // hotspot 1 has neither.
  EXPECT_EQ(YRDAtooltipToolExists(cdu->window, 0), 1);
  EXPECT_EQ(YRDAtooltipToolExists(cdu->window, 1), 0);  // no tooltip, no tool
  TextCopy(cdu->hotspots[0].tooltip, "LSK 1L");
  ASSERT_EQ(YRDAtooltipAddPanel("CDUL", nullptr), 1);
  EXPECT_EQ(Tip(cdu->window, 30, 35), "LSK 1L");

  // A given text becomes the description, cut to its field.
  const std::string longText(200, 'd');
  ASSERT_EQ(YRDAtooltipAddPanel("CDUL", longText.c_str()), 1);
  EXPECT_EQ(std::string(TextView(cdu->descriptionText)), std::string(49, 'd'));

  YRDAclose(cdu, 0);
  EXPECT_EQ(YRDAtooltipAddPanel("CDUL", nullptr), 0);  // not shown
  EXPECT_EQ(YRDAtooltipAddPanel("NONE", nullptr), 0);
  YRDAtooltipDestroy();
  EXPECT_EQ(YRDAtooltipAddTool(cdu->window, 0, 0, 0, 1, 1, "x"), 0);
  EXPECT_EQ(Tip(cdu->window, 30, 35), "(none)");
}

// A hotspot's tooltip set while its panel is on screen is the tip shown at
// once, on a hotspot that had none too; an unchanged text registers nothing.
TEST_F(TooltipTest, ATooltipSetAtRunTimeIsShownAtOnce) {
  ASSERT_EQ(YRDAtooltipAddPanel("CDUL", nullptr), 1);
  ASSERT_EQ(YRDAhotspotSetTooltip("CDUL", "LSK01L", "Runway"), 1);
  EXPECT_EQ(Tip(cdu->window, 30, 35), "Runway");
  ASSERT_EQ(YRDAhotspotSetTooltip("CDUL", "LSK02L", "Take off"), 1);
  EXPECT_EQ(Tip(cdu->window, 30, 55), "Take off");
  YRDAtooltipDestroy();
  ASSERT_EQ(YRDAtooltipCreate(FakeWindow(1)), 1);
  // The new tooltip window starts without tools. The text equals the one already in the record, so
  // the call succeeds but adds no tool, and the lookup on the next line finds nothing.
  EXPECT_EQ(YRDAhotspotSetTooltip("CDUL", "LSK01L", "Runway"), 1);
  EXPECT_EQ(Tip(cdu->window, 30, 35), "(none)");
  EXPECT_EQ(YRDAhotspotSetTooltip("CDUL", "NONE", "x"), 0);
}

TEST_F(TooltipTest, TheChildrenOfAVirtualPanelKeepTheirToolsApart) {
  cdu->isVirtual = 1;
  AddChildren(cdu, {"A", "B"});
  for (int i = 0; i < 2; ++i) {
    YRDA_PANEL& c = cdu->children[i];
    c.shown = 1;
    // The children share the window of cdu, and their hotspots are relative to the child. The
    // hotspot (0, 0)-(10, 10) of the second child thus lies at (110, 10)-(120, 20) in the window.
    // Both hotspots have index 0, so the index alone cannot tell their tools apart.
    c.design = c.placed = {10 + 100 * i, 10, 60 + 100 * i, 60};
    c.hotspots = YRDAhotspotArrayAlloc(1);
    c.hotspotCount = 1;
    c.hotspots[0].rectCurrent = {0, 0, 10, 10};
    TextCopy(c.hotspots[0].tooltip, i == 0 ? "first" : "second");
    TextCopy(c.panelNameText, i == 0 ? "Panel A" : "Panel B");
  }
  ASSERT_EQ(YRDAtooltipAddPanel("CDUL", nullptr), 1);
  EXPECT_EQ(Tip(cdu->window, 15, 15), "first");
  EXPECT_EQ(Tip(cdu->window, 115, 15), "second");
  EXPECT_EQ(Tip(cdu->window, 40, 40), "Panel A");
  EXPECT_EQ(Tip(cdu->window, 140, 40), "Panel B");
  // Registering again moves the tools with their panels.
  cdu->children[1].design = {10, 70, 60, 120};
  ASSERT_EQ(YRDAtooltipAddPanel("CDUL", nullptr), 1);
  EXPECT_EQ(Tip(cdu->window, 15, 75), "second");
  EXPECT_EQ(Tip(cdu->window, 15, 15), "first");
}

}  // namespace
