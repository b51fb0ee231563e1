/*
 * Checks what freeing a panel tree, or just destroying its windows, takes away and what it leaves.
 * Each test starts from a running library with a small sorted tree whose top panel draws into the
 * main window. It then hands panels fake handles and library-allocated blocks, calls YRDAfreePanel
 * or YRDAdestroyWindows, and compares the fake window layer's records and the library state with
 * what should be left. The main window belongs to the host, so it has to survive every path.
 */
#include "windows/yrda/core/panel_free.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fake_panel_windows.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_sort.h"
#include "yrda_fixture.h"

namespace {

class PanelFree : public YrdaTest {
 protected:
  void SetUp() override {
    // The base set-up has to run before the library is started and the tree is built on it.
    YrdaTest::SetUp();
    ASSERT_EQ(YRDAstartup(), 1);
    YRDAinit(nullptr, kMain, nullptr);
    windows.Place(kMain, {0, 0, 1280, 1024});
    top = NewTop();
    top->window = kMain;  // the top panel draws into the main window
    top->shown = 1;
    AddChildren(top, {"CDUL", "MCP"});
    AddChildren(Child(top, "MCP"), {"MCPSUB"});
    // Sorting comes last, when the tree is complete. The tests find panels by name, and MCPSUB, a
    // grandchild, is reached only through the top panel's group index.
    YRDAsortPanels();
  }

  // Gives a panel a window, an edit field and a list box with windows.
  void OpenWithControls(YRDA_PANEL* p, int firstWindow) {
    p->window = FakeWindow(firstWindow);
    p->windowOpen = p->shown = 1;
    windows.Create(p->window, {}, p);
    p->edits = YRDAeditArrayAlloc(1);
    p->editCount = 1;
    p->edits[0].window = FakeWindow(firstWindow + 1);
    windows.Create(p->edits[0].window);
    p->lists = YRDAlistArrayAlloc(1);
    p->listCount = 1;
    p->lists[0].window = FakeWindow(firstWindow + 2);
    windows.Create(p->lists[0].window);
  }

  // Searches the fake's list of destroyed windows, so it still answers after the panel that held
  // the handle is gone.
  bool Destroyed(void* w) const {
    return std::find(windows.destroyed.begin(), windows.destroyed.end(), w) != windows.destroyed.end();
  }

  static inline void* const kMain = FakeWindow(0);
  FakePanelWindows windows;
  YRDA_PANEL* top = nullptr;
};

TEST_F(PanelFree, FreeingTheTreeDestroysTheLibrarysWindowsButNeverTheMainWindow) {
  OpenWithControls(YRDAfindPanel(top, "CDUL"), 10);
  OpenWithControls(YRDAfindPanel(top, "MCPSUB"), 20);
  YRDAstate().navigator.window = FakeWindow(30);
  windows.Create(FakeWindow(30));
  // A window handle nobody made, in a child that claims the main window.
  YRDAfindPanel(top, "MCP")->window = kMain;

  YRDAfreePanel(top);
  // Windows 10 to 12 and 20 to 22 belong to a child and a grandchild, and 30 is the navigator,
  // which hangs on the library state and not on a panel.
  for (int w : {10, 11, 12, 20, 21, 22, 30}) EXPECT_TRUE(Destroyed(FakeWindow(w))) << w;
  EXPECT_FALSE(Destroyed(kMain));
  EXPECT_TRUE(windows.refused.empty());  // the main window was not even asked for
  EXPECT_TRUE(windows.IsWindow(kMain));
  EXPECT_EQ(YRDAstate().topPanel, nullptr);
  // With input disabled, YRDApanelFromWindow answers null, so no window can lead back to a freed
  // panel.
  EXPECT_EQ(YRDAstate().inputDisabled, 1);
  EXPECT_EQ(YRDAstate().navigator.window, nullptr);
  for (char* slot : YRDAstate().modal) EXPECT_EQ(slot, nullptr);
}

// A child's record is an element of its parent's array and cannot be freed alone. Its contents go
// and its fields are reset, while the record stays usable in place.
TEST_F(PanelFree, FreeingAChildKeepsTheLibraryAndItsRecord) {
  YRDA_PANEL* mcp = YRDAfindPanel(top, "MCP");
  OpenWithControls(mcp, 10);
  mcp->hotspots = YRDAhotspotArrayAlloc(2);
  mcp->hotspotCount = 2;
  mcp->fonts = YRDAfontArrayAlloc(1);
  mcp->fontCount = 1;
  mcp->fonts[0].handle = FakeWindow(50);
  mcp->bitmapSets = YRDAbmpSetArrayAlloc(1);
  mcp->bitmapSetCount = 1;
  mcp->bitmapSets[0].screenBitmap = FakeWindow(51);
  mcp->bitmapSets[0].resampled.data = static_cast<uint8_t*>(YRDAalloc(64));
  // A mask set is a nested set with a bitmap of its own, so freeing has to go down one level to
  // reach handle 52.
  mcp->bitmapSets[0].maskSet = YRDAbmpSetArrayAlloc(1);
  mcp->bitmapSets[0].maskSet->screenBitmap = FakeWindow(52);
  mcp->objects = YRDAobjectArrayAlloc(1);
  mcp->objectCount = 1;
  mcp->objects[0].points = static_cast<YRDA_POINT2D*>(YRDAalloc(4 * sizeof(YRDA_POINT2D)));
  // The background is a second pointer to the bitmap sets and owns nothing. It must be cleared
  // without another free, or the same block would be released twice.
  mcp->background = mcp->bitmapSets;
  mcp->backgroundKind = kYrdaBackBitmap;

  YRDAfreePanel(mcp);
  EXPECT_TRUE(Destroyed(FakeWindow(10)));
  EXPECT_EQ(mcp->window, nullptr);
  EXPECT_EQ(mcp->windowOpen, 0);
  EXPECT_EQ(mcp->childCount, 0);
  EXPECT_EQ(mcp->children, nullptr);
  EXPECT_EQ(mcp->hotspots, nullptr);
  EXPECT_EQ(mcp->hotspotCount, 0);
  EXPECT_EQ(mcp->background, nullptr);
  EXPECT_EQ(windows.fonts, (std::vector<void*>{FakeWindow(50)}));
  // The order matters in this comparison: the set's own bitmap goes before that of its mask.
  EXPECT_EQ(windows.images, (std::vector<void*>{FakeWindow(51), FakeWindow(52)}));
  // The top panel and the library stay; the leak check sees every block freed.
  EXPECT_EQ(YRDAstate().topPanel, top);
  EXPECT_NE(YRDAstate().modal[0], nullptr);
  // CDUL sorts before MCP, so it is still the first element, and the array around the freed child
  // has not moved.
  EXPECT_EQ(YRDAfindPanel(top, "CDUL"), &top->children[0]);
}

TEST_F(PanelFree, ATopPanelTheLibraryDidNotAllocateIsLeftToItsOwner) {
  YRDA_PANEL own{};
  TextCopy(own.name, "OWN");
  AddChildren(&own, {"C"});
  // The false says that the library does not own this record, so a later free may release the
  // contents but not the record.
  YRDAsetTopPanel(&own, false);
  YRDAfreePanel(&own);  // would be an invalid free of a stack record
  EXPECT_EQ(YRDAstate().topPanel, nullptr);
  EXPECT_EQ(own.children, nullptr);
  YRDAfreePanel(top);  // the first tree, no longer the top panel: its contents only
  // YRDAfreePanel left the record itself, because top had stopped being the top panel when own
  // replaced it. Without this call the block would leak.
  YRDAfree(top);
}

TEST_F(PanelFree, TheSharedConfigurationTablesAreFreedOnceAndForgotten) {
  YRDA_STATE& s = YRDAstate();
  s.configLoad.configs = static_cast<YRDA_CFG*>(YRDAalloc(2 * sizeof(YRDA_CFG)));
  s.configLoad.count = s.configLoad.capacity = 2;
  s.configLoad.configs[1].entries = static_cast<YRDA_CFGENTRY*>(YRDAalloc(3 * sizeof(YRDA_CFGENTRY)));
  s.configLoad.configs[1].entryCount = s.configLoad.configs[1].entryCapacity = 3;
  // Copies the structure, so both configuration sets now point at the same blocks. Freeing each
  // set separately would release those blocks twice.
  s.configSet = s.configLoad;
  s.bitmapTable = static_cast<YRDA_BITMAP*>(YRDAalloc(4 * sizeof(YRDA_BITMAP)));
  // The table has room for four bitmaps but only two count as used; the one with data is at index
  // 1, the last within the count.
  s.bitmapCount = 2;
  s.bitmapTable[1].data = static_cast<uint8_t*>(YRDAalloc(100));

  YRDAfreePanel(top);
  EXPECT_EQ(s.configSet.configs, nullptr);
  EXPECT_EQ(s.configSet.count, 0);
  // A lookup in the emptied set has to end with null and not follow the old pointer.
  EXPECT_EQ(YRDAcfgFind("anything", &s.configSet), nullptr);
  EXPECT_EQ(s.configLoad.configs, nullptr);
  EXPECT_EQ(s.bitmapTable, nullptr);
  EXPECT_EQ(s.bitmapCount, 0);
}

// Unlike freeing, this leaves the tree in place: panels can still be found by name afterwards, and
// only their windows and open flags are reset.
TEST_F(PanelFree, DestroyingWindowsClosesEveryPanelBelow) {
  OpenWithControls(YRDAfindPanel(top, "MCP"), 10);
  OpenWithControls(YRDAfindPanel(top, "MCPSUB"), 20);
  YRDAdestroyWindows(top);
  for (int w : {10, 11, 12, 20, 21, 22}) EXPECT_TRUE(Destroyed(FakeWindow(w))) << w;
  EXPECT_FALSE(Destroyed(kMain));
  EXPECT_EQ(top->window, kMain);
  for (const char* name : {"MCP", "MCPSUB"}) {
    EXPECT_EQ(YRDAfindPanel(top, name)->shown, 0) << name;
    EXPECT_EQ(YRDAfindPanel(top, name)->windowOpen, 0) << name;
    EXPECT_EQ(YRDAfindPanel(top, name)->window, nullptr) << name;
  }
  // The edit array is still there to be indexed; just the window handle inside it was cleared.
  EXPECT_EQ(YRDAfindPanel(top, "MCP")->edits[0].window, nullptr);
}

}  // namespace
