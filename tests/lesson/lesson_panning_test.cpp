// The WPD Panning event over a stand-in panel library, and the Dim panels
// event's list of names.
#include "lesson/lesson_panning.h"

#include <gtest/gtest.h>

#include "exec/fixed_text.h"
#include "fake_panel_services.h"
#include "lesson/editor/lesson_panel_fields.h"
#include "lesson/lesson_dim_panels.h"
#include "lesson/lesson_test_files.h"

namespace {

// Checks three pieces of lesson code: the panning event that brings a panel's view to a stored
// origin and scale, the Dim panels list of names, and the linked size in the panel dialog. For
// panning the fixture also plays the host: QLPE_PanningEvPlay works through the target and step in
// QLPE_Keyseq, HostFrame adds that step to the fake view, and Steps alternates the two until the
// event returns nonzero. The fake panels must be installed before the first play call, which SetUp
// does.
class Panning : public LessonTest {
 protected:
  void SetUp() override {
    panels.Install();
    panels.panels["MAP"] = {0, 0, 300, 200};
    panels.views["MAP"] = {0, 0, 1.0f, 1.0f};
    TextCopy(part.panel, "MAP");
    part.scaleX = part.scaleY = 0.5f;
    part.x = 100, part.y = 0, part.speed = 2;
  }
  void TearDown() override { panels.Uninstall(); }
  // The host scrolls by the step as it does each frame.
  void HostFrame() {
    if (!QLPE_Keyseq.scrollTarget) return;
    panels.views["MAP"].x += QLPE_Keyseq.scrollStep[0];
    panels.views["MAP"].y += QLPE_Keyseq.scrollStep[1];
  }
  int Steps() {
    int steps = 0;
    // The second argument is 1 on the first call and 0 on the later ones, and the cap of 500 ends
    // a pan that would never finish.
    for (uint8_t r = QLPE_PanningEvPlay(&part, 1); r == 0 && steps < 500; r = QLPE_PanningEvPlay(&part, 0)) {
      HostFrame();
      ++steps;
    }
    return steps;
  }

  FakePanels panels;
  QLPE_WpdPanningPart part{};
};

TEST_F(Panning, AStoredViewIsReachedAtOnceOrAtTheSpeed) {
  // At scale 0.5 stored, 1.0 shown: twice the origin.
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(panels.views["MAP"].x, 200);
  panels.views["MAP"].x = 0;
  part.autoscroll = 1;
  // Three frames of 60 reach only 180 of the 200 pixels, so a fourth is needed.
  EXPECT_EQ(Steps(), 4) << "speed 2: at most 60 pixels a frame";
  EXPECT_EQ(panels.views["MAP"].x, 200);
  EXPECT_EQ(Steps(), 0) << "in place already";
  EXPECT_EQ(QLPE_Keyseq.scrollTarget, nullptr);
}

TEST_F(Panning, AScaleOfZeroIsNoViewAndAPanelThatDoesNotMoveIsGivenUp) {
  part.scaleX = 0;
  for (uint8_t autoscroll : {0, 1}) {
    part.autoscroll = autoscroll;
    EXPECT_EQ(QLPE_PanningEvPlay(&part, 1), 1);
  }
  part.scaleX = 0.5f;
  int steps = 0;
  // HostFrame is left out here, so the view never moves.
  for (uint8_t r = QLPE_PanningEvPlay(&part, 1); r == 0 && steps < 500; r = QLPE_PanningEvPlay(&part, 0))
    ++steps;
  EXPECT_EQ(steps, kKeyseqScrollWaitFrames);
  EXPECT_EQ(panels.messages, std::vector<std::string>{"The panel MAP does not reach its recorded view"});
}

using DimPanels = LessonTest;

TEST_F(DimPanels, NamesAreAddedOnceAndDeletedBySelection) {
  QLPE_DimPanelsPart part{};
  ASSERT_TRUE(QLPE_DimpanelsAdd(&part, {"MCP [Mode control]", "EFIS"}));
  // Adding more than the list held before: its room grows with what is added.
  ASSERT_TRUE(QLPE_DimpanelsAdd(&part, {"mcp", "CDUL [CDU]", "CDUR", "ND"}));
  // The text in brackets is dropped, and "mcp" counts as the MCP already listed.
  EXPECT_EQ(QLPE_DimpanelsNames(part), (std::vector<std::string>{"MCP", "EFIS", "CDUL", "CDUR", "ND"}));
  // Both indexes refer to the list before the call, so MCP and EFIS go.
  QLPE_DimpanelsDelete(&part, {0, 1});
  EXPECT_EQ(QLPE_DimpanelsNames(part), (std::vector<std::string>{"CDUL", "CDUR", "ND"}));
  QLPE_DimpanelsDelete(&part, {});
  EXPECT_EQ(+(part.count), 3);
  QLPE_DimpanelsDeleteAll(&part);
  EXPECT_EQ(+(part.count), 0);
  EXPECT_EQ(LessonPtr(part.names), nullptr);
}

}  // namespace

namespace {

TEST(PanelDialog, ALinkedSizeKeepsTheFirstDefaultSizesProportionsAndSkipsAMissingSide) {
  struct Case {
    int32_t typed, fromFirst, toFirst;
    bool linked;
    int32_t other;
  };
  // 200 * 300 / 400 is 150. A zero side leaves the other size untouched at -7, and an overflowing
  // result stops at the largest int32_t.
  for (const Case& c : {Case{200, 400, 300, true, 150}, Case{150, 300, 400, true, 200},
                        Case{200, 0, 300, false, -7}, Case{2000000000, 1, 300, true, 2147483647}}) {
    int32_t other = -7;
    EXPECT_EQ(QLPE_PanelDlgLinkedSize(c.typed, c.fromFirst, c.toFirst, &other), c.linked) << c.typed;
    EXPECT_EQ(other, c.other) << c.typed;
  }
}

}  // namespace
