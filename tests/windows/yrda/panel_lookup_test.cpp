#include "windows/yrda/core/panel_lookup.h"

#include <gtest/gtest.h>

#include "fake_panel_windows.h"
#include "windows/yrda/core/panel_sort.h"
#include "yrda_fixture.h"

namespace {

// MAIN
//   OVHD, CDUL, MCP (MCPSUB), GROUP (ZETA, ALPHA (DEEP (DEEPER)))
class PanelLookup : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    top = NewTop();
    AddChildren(top, {"OVHD", "CDUL", "MCP", "GROUP"});
    AddChildren(Child(top, "MCP"), {"MCPSUB"});
    YRDA_PANEL* group = Child(top, "GROUP");
    AddChildren(group, {"ZETA", "ALPHA"});
    AddChildren(Child(group, "ALPHA"), {"DEEP"});
    AddChildren(Child(Child(group, "ALPHA"), "DEEP"), {"DEEPER"});
    YRDAsortPanels();
  }
  YRDA_PANEL* top = nullptr;
};

TEST_F(PanelLookup, FindsTheRootItsChildrenAndGrandchildrenOfGroupedChildrenOnly) {
  struct Case {
    const char* name;
    const char* found;  // name of the panel found, null for none
  } cases[] = {
      {"MAIN", "MAIN"},       {"mainpanel", "MAIN"}, {"Main", "MAIN"},      // root by name and file stem
      {"cdul", "CDUL"},       {"OVHD", "OVHD"},      {"group", "GROUP"},    // children
      {"ALPHA", "ALPHA"},     {"zeta", "ZETA"},      {"MCPSUB", "MCPSUB"},  // grandchildren
      {"DEEP", nullptr},      {"DEEPER", nullptr},                          // below grandchildren
      {"CDUL_file", nullptr},                                               // children match by name only
      {"NOPE", nullptr},      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    YRDA_PANEL* p = YRDAfindPanel(top, c.name);
    if (!c.found) {
      EXPECT_EQ(p, nullptr);
    } else {
      ASSERT_NE(p, nullptr);
      EXPECT_STREQ(p->name, c.found);
    }
  }
  EXPECT_EQ(YRDAfindPanel(nullptr, "MAIN"), nullptr);
  EXPECT_EQ(YRDAfindPanel(top, nullptr), nullptr);
}

TEST_F(PanelLookup, GrandchildrenAreReachedOnlyThroughTheGroupIndex) {
  ASSERT_EQ(top->groupCount, 2);  // GROUP and MCP, in sorted order
  EXPECT_STREQ(top->children[top->groupIndex[0]].name, "GROUP");
  EXPECT_STREQ(top->children[top->groupIndex[1]].name, "MCP");

  top->groupCount = 1;  // MCP no longer grouped
  EXPECT_NE(YRDAfindPanel(top, "ALPHA"), nullptr);
  EXPECT_EQ(YRDAfindPanel(top, "MCPSUB"), nullptr);

  // A group entry outside the child array is passed over.
  top->groupIndex[0] = 99;
  EXPECT_EQ(YRDAfindPanel(top, "ALPHA"), nullptr);
}

TEST_F(PanelLookup, FindsBelowAnyRootTheSameWay) {
  YRDA_PANEL* group = YRDAfindPanel(top, "GROUP");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(YRDAfindPanel(group, "ZETA"), YRDAfindPanel(top, "ZETA"));
  // GROUP has no group index of its own: its grandchildren are not reached.
  EXPECT_EQ(YRDAfindPanel(group, "DEEP"), nullptr);
}

TEST_F(PanelLookup, ChildIndexNamesTheChildThatHoldsThePanel) {
  struct Case {
    const char* name;
    const char* child;  // child whose index comes back
  } cases[] = {
      {"CDUL", "CDUL"}, {"OVHD_file", "OVHD"}, {"ALPHA", "GROUP"}, {"mcpsub", "MCP"}, {"DEEP", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t i = YRDAchildIndex(top, c.name);
    if (!c.child) {
      EXPECT_EQ(i, -1);
    } else {
      ASSERT_GE(i, 0);
      EXPECT_STREQ(top->children[i].name, c.child);
    }
  }
  EXPECT_EQ(YRDAchildIndex(nullptr, "CDUL"), -1);
}

TEST_F(PanelLookup, FindShownAnswersOnlyForShownPanels) {
  YRDA_PANEL* cdul = YRDAfindPanel(top, "CDUL");
  EXPECT_EQ(YRDAfindShown("CDUL"), nullptr);
  cdul->shown = 1;
  EXPECT_EQ(YRDAfindShown("cdul"), cdul);
  YRDAsetTopPanel(nullptr, false);
  EXPECT_EQ(YRDAfindShown("CDUL"), nullptr);
  YRDAsetTopPanel(top, true);
}

TEST_F(PanelLookup, WindowsGiveTheirPanelsUntilInputIsDisabled) {
  FakePanelWindows windows;
  YRDA_PANEL* cdul = YRDAfindPanel(top, "CDUL");
  windows.Create(FakeWindow(1), {0, 0, 10, 10}, cdul);
  EXPECT_EQ(YRDApanelFromWindow(FakeWindow(1), nullptr), cdul);
  EXPECT_EQ(YRDApanelFromWindow(FakeWindow(2), nullptr), nullptr);
  YRDAstate().inputDisabled = 1;
  EXPECT_EQ(YRDApanelFromWindow(FakeWindow(1), nullptr), nullptr);
}

TEST_F(PanelLookup, APanelIsDrawnInItsParentsWindowWhenItHasNoVisibleWindowOfItsOwn) {
  FakePanelWindows windows;
  YRDA_PANEL* mcp = YRDAfindPanel(top, "MCP");
  YRDA_PANEL* sub = YRDAfindPanel(top, "MCPSUB");
  YRDA_PANEL* cdul = YRDAfindPanel(top, "CDUL");
  mcp->shown = 1;
  mcp->window = FakeWindow(1);
  windows.Create(FakeWindow(1));
  sub->shown = 1;
  EXPECT_TRUE(YRDAdrawsInParent(sub, nullptr));  // no window of its own

  sub->window = FakeWindow(2);
  windows.Create(FakeWindow(2));
  EXPECT_FALSE(YRDAdrawsInParent(sub, FakeWindow(2)));
  EXPECT_TRUE(YRDAdrawsInParent(sub, FakeWindow(1)));  // addressed through the parent's window
  windows.visible.erase(FakeWindow(2));
  EXPECT_TRUE(YRDAdrawsInParent(sub, FakeWindow(2)));  // its own window is hidden

  mcp->shown = 0;
  EXPECT_FALSE(YRDAdrawsInParent(sub, FakeWindow(1)));
  cdul->shown = 1;
  EXPECT_FALSE(YRDAdrawsInParent(cdul, nullptr));  // the top panel's children have their own windows
}

TEST_F(PanelLookup, LargePanelsAreThoseBeyondHalfAgainThePanelArea) {
  YRDA_PANEL* deeper = YRDAfindPanel(top, "ALPHA");  // any panel below the top
  deeper->placed = {0, 0, 1920, 100};                // exactly 1.5 x 1280
  EXPECT_FALSE(YRDAhasLargePanel(top));
  deeper->placed = {0, 0, 1921, 100};
  EXPECT_TRUE(YRDAhasLargePanel(top));
  deeper->placed = {0, 0, 100, 1537};
  EXPECT_TRUE(YRDAhasLargePanel(top));
  deeper->placed = {};
  top->placed = {0, 0, 5000, 5000};  // the top panel does not count
  EXPECT_FALSE(YRDAhasLargePanel(top));
}

}  // namespace
