/*
 * Checks what YRDAsortPanels does to a tree of panels and to the records inside a panel. Sorting
 * moves panels within their child arrays, so the parent links, the index of children that have
 * children of their own and the child-panel actions must all fit the new order afterwards. Each
 * test builds its tree in file order, sorts it and then looks panels up afresh by position or
 * name, because a pointer taken before the sort may name another panel after it.
 */
#include "windows/yrda/core/panel_sort.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "windows/yrda/core/panel_lookup.h"
#include "yrda_fixture.h"

namespace {

// Adds nothing to YrdaTest; it only gives these tests a suite name of their own.
class PanelSort : public YrdaTest {};

// Every child's parent is the panel whose array holds it.
void ExpectParentsLinked(YRDA_PANEL* p, int depth = 0) {
  for (int32_t i = 0; i < p->childCount; ++i) {
    // The traces nest with the recursion, so a failure deep in the tree lists each panel on the
    // way down to it.
    SCOPED_TRACE(std::string(p->children[i].name) + " at depth " + std::to_string(depth + 1));
    EXPECT_EQ(p->children[i].parent, p);
    ExpectParentsLinked(&p->children[i], depth + 1);
  }
}

// Copies the names in array order, so that one comparison checks both the order and the number of
// children.
std::vector<std::string> ChildNames(const YRDA_PANEL* p) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < p->childCount; ++i) names.push_back(p->children[i].name);
  return names;
}

TEST_F(PanelSort, SortsChildrenByNameAndLinksParentsAtEveryDepth) {
  YRDA_PANEL* top = NewTop();
  AddChildren(top, {"zulu", "Bravo", "alpha"});
  AddChildren(Child(top, "zulu"), {"Z2", "Z1"});
  AddChildren(Child(Child(top, "zulu"), "Z1"), {"L3b", "L3a"});
  AddChildren(Child(Child(Child(top, "zulu"), "Z1"), "L3a"), {"L4"});
  YRDAsortPanels();

  // The order ignores case. Comparing bytes would put "Bravo" before "alpha", since capitals come
  // first in ASCII.
  EXPECT_EQ(ChildNames(top), (std::vector<std::string>{"alpha", "Bravo", "zulu"}));
  YRDA_PANEL* zulu = &top->children[2];
  EXPECT_EQ(ChildNames(zulu), (std::vector<std::string>{"Z1", "Z2"}));
  EXPECT_EQ(ChildNames(&zulu->children[0]), (std::vector<std::string>{"L3a", "L3b"}));
  // The sort moved every array the old parent pointers pointed into; a panel
  // four levels down has its parent too.
  ExpectParentsLinked(top);
  ASSERT_EQ(zulu->children[0].children[0].childCount, 1);
  EXPECT_EQ(zulu->children[0].children[0].children[0].parent, &zulu->children[0].children[0]);
}

TEST_F(PanelSort, TheGroupIndexIsRebuiltNotAppendedTo) {
  YRDA_PANEL* top = NewTop();
  AddChildren(top, {"C", "B", "A"});
  AddChildren(Child(top, "C"), {"C1"});
  AddChildren(Child(top, "A"), {"A1"});
  YRDAsortPanels();
  // The second sort is the point of the test: an index that was appended to would hold four
  // entries instead of two.
  YRDAsortPanels();
  ASSERT_EQ(top->groupCount, 2);
  // The index lists the positions of the children that have children themselves. B at position 1
  // has none and is left out.
  EXPECT_EQ(top->groupIndex[0], 0);  // A
  EXPECT_EQ(top->groupIndex[1], 2);  // C
  EXPECT_NE(YRDAfindPanel(top, "C1"), nullptr);
}

TEST_F(PanelSort, AChildPanelActionOpensTheChildItsFileNumbered) {
  YRDA_PANEL* top = NewTop();
  AddChildren(top, {"RADIO", "CDU", "MCP"});
  top->hotspots = YRDAhotspotArrayAlloc(1);
  top->hotspotCount = 1;
  YRDA_HOTSPOT& h = top->hotspots[0];
  TextCopy(h.name, "OPEN");
  // "@YRDA_000", "@BMAP_000", "@YRDA_002", as the reader leaves them: slots
  // of the child array in file order.
  h.actions[0] = kYrdaActChild;
  h.actionObjects[0] = &top->children[0];
  h.actions[1] = kYrdaActNothing;
  h.actions[2] = kYrdaActChild;
  h.actionObjects[2] = &top->children[2];
  YRDAsortPanels();

  // RADIO has moved from slot 0 to slot 2 and MCP from slot 2 to slot 1, so an action still tied
  // to its old slot would open the wrong panel.
  ASSERT_EQ(ChildNames(top), (std::vector<std::string>{"CDU", "MCP", "RADIO"}));
  ASSERT_NE(YRDAactionChild(h, 0), nullptr);
  EXPECT_STREQ(YRDAactionChild(h, 0)->name, "RADIO");
  ASSERT_NE(YRDAactionChild(h, 2), nullptr);
  EXPECT_STREQ(YRDAactionChild(h, 2)->name, "MCP");
  // Action 1 is not a child action, so there is no panel to return.
  EXPECT_EQ(YRDAactionChild(h, 1), nullptr);
}

TEST_F(PanelSort, SortsTheNamedRecordsAndKeepsTheIndexedOnesInFileOrder) {
  YRDA_PANEL* top = NewTop();
  top->hotspots = YRDAhotspotArrayAlloc(3);
  top->hotspotCount = 3;
  top->elements = YRDAelementArrayAlloc(2);
  top->elementCount = 2;
  top->drawRegions = YRDAdrawRegionArrayAlloc(2);
  top->drawRegionCount = 2;
  top->texts = YRDAtextArrayAlloc(2);
  top->textCount = 2;
  const char* hotspots[] = {"LSK2", "exec", "Lsk1"};
  for (int i = 0; i < 3; ++i) TextCopy(top->hotspots[i].name, hotspots[i]);
  TextCopy(top->elements[0].name, "LAMP_MSG");
  TextCopy(top->elements[1].name, "LAMP_EXEC");
  TextCopy(top->drawRegions[0].name, "SCREEN");
  TextCopy(top->drawRegions[1].name, "CDU");
  TextCopy(top->texts[0].name, "T2");
  TextCopy(top->texts[1].name, "T1");
  // The hotspot's own blocks move with it.
  YRDA_ACTIONNAME* execNames = top->hotspots[1].actionNames;
  YRDAsortPanels();

  // Case is ignored here as well: "exec" precedes "Lsk1", although capitals would come first by
  // bytes.
  EXPECT_STREQ(top->hotspots[0].name, "exec");
  EXPECT_STREQ(top->hotspots[1].name, "Lsk1");
  EXPECT_STREQ(top->hotspots[2].name, "LSK2");
  // The record went from slot 1 to slot 0 with its pointer unchanged, so the block still belongs
  // to "exec" and was not exchanged with another hotspot's.
  EXPECT_EQ(top->hotspots[0].actionNames, execNames);
  EXPECT_STREQ(top->elements[0].name, "LAMP_EXEC");
  EXPECT_STREQ(top->drawRegions[0].name, "CDU");
  // Texts are the indexed kind, so T2 stays first even though T1 would sort before it.
  EXPECT_STREQ(top->texts[0].name, "T2");
}

// Without a top panel the sort must return quietly and must not create one.
TEST_F(PanelSort, NothingToSortWithoutATopPanel) {
  YRDAsortPanels();
  EXPECT_EQ(YRDAstate().topPanel, nullptr);
}

}  // namespace
