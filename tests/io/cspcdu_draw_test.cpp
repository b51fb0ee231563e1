// The on-screen CDU's frame through the recording graphics driver: the view
// over the panel's "CDU" region, the cells drawn, display off and the lamps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "gfx/qsd.h"
#include "io/cio_cdu.h"
#include "io/cspcdu.h"
#include "recording_driver.h"
#include "support/executive_harness.h"
#include "windows/cyrd/cyrdcont.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/record_arrays.h"

namespace {

// Runs the on-screen CDU one executive frame at a time against a hand-built panel tree and
// compares the graphics calls logged as text. The fixture hangs one child panel with a draw region
// and lamp elements under a top panel, then initialises the modules. A test writes records into
// the block's stream, runs a frame, and looks at the returned calls or at the lamp elements'
// states. Changes a test makes to the child panel's fields between frames show up in the next
// frame's calls.
void* const kWindow = reinterpret_cast<void*>(0x1000);  // logged by the driver, never followed

class CduFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rec.Load(1), 1);
    YRDAstate() = YRDAinitialState();
    top = YRDApanelArrayAlloc(1);
    TextCopy(top->name, "MAIN");
    top->xScale = top->yScale = 1.0;
    YRDAsetTopPanel(top, true);
    ASSERT_EQ(YRDAchildArrayAlloc(top, 1), 1);
    // Points into the top panel's child array, so it is valid only until TearDown frees the tree.
    cdul = &top->children[0];
    TextCopy(cdul->name, kCduPanelName);
    cdul->parent = top;
    cdul->xScale = cdul->yScale = 1.0;
    cdul->shown = 1;
    cdul->window = kWindow;
    cdul->drawRegions = YRDAdrawRegionArrayAlloc(1);
    cdul->drawRegionCount = 1;
    TextCopy(cdul->drawRegions[0].name, "cdu");
    // 260 - 20 = 240 pixels over 24 columns and 198 - 30 = 168 over 14 rows.
    cdul->drawRegions[0].design = cdul->drawRegions[0].current = {20, 30, 260, 198};  // cells 10 x 12
    cdul->elements = YRDAelementArrayAlloc(5);
    cdul->elementCount = 5;
    const char* lamps[] = {"CALL", "EXEC", "FAIL", "MSG", "OFFSET"};  // sorted, as the reader leaves them
    for (int i = 0; i < 5; ++i) TextCopy(cdul->elements[i].name, lamps[i]);
    block.stream[0] = 1;
    // Comes after the tree is built, because the screen rectangle is taken from the region during
    // initialisation.
    ASSERT_EQ(harness.Initialise(), 1);
  }
  void TearDown() override {
    // The tree is freed first, since resetting the state drops the pointer to it.
    YRDAfreePanel(YRDAstate().topPanel);
    YRDAstate() = YRDAinitialState();
  }

  // Records start at byte 1, and byte 0 keeps its value. The rest is zeroed so that a shorter list
  // leaves no tail of the previous one. The records must fit in the stream less that byte.
  void SetRecords(const std::vector<uint8_t>& records) {
    std::fill(std::begin(block.stream) + 1, std::end(block.stream), 0);
    std::copy(records.begin(), records.end(), block.stream + 1);
  }
  std::vector<std::string> Frame() {
    // Reading the log also empties it, so the result holds this frame's calls only.
    rec.Calls();
    EXPECT_EQ(harness.RunFrames(1), 1);
    return rec.Calls();
  }
  static bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  static long Count(const std::vector<std::string>& calls, const std::string& prefix) {
    return std::count_if(calls.begin(), calls.end(),
                         [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }
  int32_t ElementState(const char* name) const {
    for (int i = 0; i < cdul->elementCount; ++i)
      if (TextEqualNoCase(cdul->elements[i].name, name)) return cdul->elements[i].state;
    // Tells a missing element from a lamp that is off, which is 0.
    return -1;
  }

  RecordingDriver rec;
  ExecutiveHarness harness;
  CYRDCONT clients;
  CIO_CDU block{"CIO_CDU@cioCDU_T"};
  CSPCDU cdu{&block, kCduPanelName, 1, 0};
  YRDA_PANEL* top = nullptr;
  YRDA_PANEL* cdul = nullptr;
};

TEST_F(CduFrame, TheViewCoversTheRegionAndAReverseCellIsAFilledRectThenItsCharacterInPen0) {
  EXPECT_EQ(cdu.screenWidth, 240);
  EXPECT_EQ(cdu.screenHeight, 168);
  // Row 1, from column 2 up to but not including 4: two characters, then their two attribute
  // bytes. In 0x41 the 4 is reverse video and the 1 the colour; in 0x12 the 1 is large and the 2
  // the colour.
  SetRecords({kCduOpSpan, 0, 1, 2, 4, 'A', 'B', 0x41, 0x12});
  const std::vector<std::string> calls = Frame();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "modifyView(CDUL, 0x1000, 20, 30, 1, 1)");
  EXPECT_TRUE(Has(calls, "setView(CDUL, 1, 1)"));
  EXPECT_EQ(calls.back(), "drawView()");

  // Row 1, column 2: reverse video in colour 1's pen, then the character in pen 0.
  const auto rect = std::find(calls.begin(), calls.end(), "rectFill(20, 12, 30, 24)");
  // With 10 x 12 cells, column 2 starts at x 20 and row 1 at y 12.
  ASSERT_NE(rect, calls.end());
  ASSERT_GE(rect - calls.begin(), 1);
  EXPECT_EQ(*(rect - 1), "penColor(9)");
  ASSERT_LT(rect + 2, calls.end());
  EXPECT_EQ(*(rect + 1), "penColor(0)");
  EXPECT_EQ((rect + 2)->rfind("polypolyline(", 0), 0u) << *(rect + 2);
  // Column 3: no fill, the large character in colour 2's pen.
  EXPECT_EQ(*(rect + 3), "penColor(14)");
  EXPECT_EQ((rect + 4)->rfind("polypolyline(", 0), 0u) << *(rect + 4);
  EXPECT_EQ(Count(calls, "polypolyline("), 2);  // empty cells draw nothing
}

TEST_F(CduFrame, DisplayOffClearsTheViewOnlyAndOnShowsWhatCameMeanwhile) {
  SetRecords({kCduOpDisplayOff, 0, kCduOpSpan, 0, 0, 0, 1, 'X', 0});
  std::vector<std::string> calls = Frame();
  EXPECT_TRUE(Has(calls, "rectFill(0, 0, 240, 168)"));
  EXPECT_EQ(Count(calls, "polypolyline("), 0);
  EXPECT_EQ(calls.back(), "drawView()");

  // No span is sent here, so the one character drawn is the X stored while the display was off.
  SetRecords({kCduOpDisplayOn, 0});
  calls = Frame();
  EXPECT_EQ(Count(calls, "polypolyline("), 1);
}

TEST_F(CduFrame, LampRecordsSetTheFiveLampElements) {
  SetRecords({kCduOpLamps, 0, kCduLampExec | kCduLampThird});
  Frame();
  EXPECT_EQ(ElementState("EXEC"), 1);
  EXPECT_EQ(ElementState("FAIL"), 1);
  EXPECT_EQ(ElementState("CALL"), 0);
  EXPECT_EQ(ElementState("MSG"), 0);
  // A lamp record replaces the whole set: EXEC goes out because its bit is absent.
  SetRecords({kCduOpLamps, 0, kCduLampMsg | kCduLampCall | kCduLampOffset});
  Frame();
  EXPECT_EQ(ElementState("EXEC"), 0);
  EXPECT_EQ(ElementState("CALL"), 1);
  EXPECT_EQ(ElementState("MSG"), 1);
  EXPECT_EQ(ElementState("OFFSET"), 1);
}

TEST_F(CduFrame, AHiddenPanelMovesTheViewButDrawsNothingAndAScaledOneGetsAViewOfItsSize) {
  cdul->shown = 0;
  std::vector<std::string> calls = Frame();
  // Comparing the whole list also proves that no fill and no drawView follow. The view gets a null
  // window although the panel still has one.
  EXPECT_EQ(calls, (std::vector<std::string>{"modifyView(CDUL, (nil), 20, 30, 1, 1)"}));

  cdul->shown = 1;
  cdul->xScale = 2.0;
  cdul->yScale = 1.5;
  calls = Frame();
  ASSERT_GE(calls.size(), 2u);
  // The size is 240 * 2 by 168 * 1.5, and the origin below scales the same way: 20 * 2 and 30 *
  // 1.5.
  EXPECT_EQ(calls[0], "createView((nil), CDUL, 0, 0, 480, 252)");
  EXPECT_EQ(calls[1], "modifyView(CDUL, 0x1000, 40, 45, 2, 1.5)");
  EXPECT_TRUE(Has(calls, "rectFill(0, 0, 480, 252)"));
}

TEST_F(CduFrame, WithoutACduRegionTheScreenIsTheDefaultRectangle) {
  cdul->drawRegionCount = 0;
  // Initialised again because SetUp had already taken the rectangle from the region.
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(cdu.screenX, 37);
  EXPECT_EQ(cdu.screenY, 26);
  EXPECT_EQ(cdu.screenWidth, 219);
  EXPECT_EQ(cdu.screenHeight, 169);
  const std::vector<std::string> calls = Frame();
  EXPECT_EQ(calls.front(), "modifyView(CDUL, 0x1000, 37, 26, 1, 1)");
}

}  // namespace
