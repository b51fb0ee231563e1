// List boxes addressed by name before their panel window exists, and names
// that find nothing.
#include <cstring>

#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/window/list_boxes.h"
#include "yrda_fixture.h"

namespace {

// One panel, IOS, holds one list, FAULTS, and is never opened, so the list has a record but no
// window.
class ListBoxes : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    YRDA_PANEL* top = NewTop();
    AddChildren(top, {"IOS"});
    // Sorting can move the children within their array, so the pointer to IOS is taken only
    // afterwards.
    YRDAsortPanels();
    ios = Child(top, "IOS");
    ios->lists = YRDAlistArrayAlloc(1);
    ios->listCount = 1;
    list = &ios->lists[0];
    TextCopy(list->name, "FAULTS");
  }
  YRDA_PANEL* ios = nullptr;
  YRDA_LIST* list = nullptr;
};

TEST_F(ListBoxes, NamesThatFindNothingChangeNothing) {
  struct Case {
    const char* panel;
    const char* list;
  } cases[] = {{"NOPE", "FAULTS"}, {"IOS", "NOPE"}, {"IOS", ""}, {nullptr, "FAULTS"}, {"IOS", nullptr}};
  // The fields start at 1 while the setters in the loop pass 0, so a write that reached this list
  // by mistake would show in the checks at the end.
  list->doubleClick = list->selectionChanged = 1;
  list->visible = list->enable = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel ? c.panel : "null") + "/" + (c.list ? c.list : "null"));
    char buffer[8] = "keep";
    EXPECT_EQ(YRDAlistShow(c.panel, c.list, 0), 0);
    EXPECT_EQ(YRDAlistEnable(c.panel, c.list, 0), 0);
    // Calls that answer with a line index report a miss as -1, because 0 is a valid line; the
    // others report it as 0.
    EXPECT_EQ(YRDAlistAddString(c.panel, c.list, "X"), -1);
    EXPECT_EQ(YRDAlistGetSelText(c.panel, c.list, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(YRDAlistClear(c.panel, c.list), 0);
    EXPECT_EQ(YRDAlistSelectString(c.panel, c.list, "X"), -1);
    EXPECT_EQ(YRDAlistGetCurSel(c.panel, c.list), -1);
    EXPECT_EQ(YRDAlistGetDblClk(c.panel, c.list), 0);
    EXPECT_EQ(YRDAlistSetDblClk(c.panel, c.list, 0), 0);
    EXPECT_EQ(YRDAlistGetSelChange(c.panel, c.list), 0);
    EXPECT_EQ(YRDAlistSetSelChange(c.panel, c.list, 0), 0);
  }
  EXPECT_EQ(list->visible, 1);
  EXPECT_EQ(list->enable, 1);
  EXPECT_EQ(list->doubleClick, 1);
  EXPECT_EQ(list->selectionChanged, 1);
}

TEST_F(ListBoxes, WithoutAWindowValuesAreStoredAndReadsAnswerAsAnEmptyList) {
  EXPECT_EQ(YRDAlistShow("ios", "faults", 1), 1);
  EXPECT_EQ(YRDAlistEnable("IOS", "Faults", 1), 1);
  EXPECT_EQ(list->visible, 1);
  EXPECT_EQ(list->enable, 1);
  // The list is found, but only a window can hold lines, so adding fails with the same -1 as an
  // unknown name. Show and enable return 1 because their values go into the record.
  EXPECT_EQ(YRDAlistAddString("IOS", "FAULTS", "ENGINE FIRE"), -1);
  EXPECT_EQ(YRDAlistSelectString("IOS", "FAULTS", "ENGINE FIRE"), -1);
  EXPECT_EQ(YRDAlistGetCurSel("IOS", "FAULTS"), -1);
  // Nothing can be selected in a list box without a window.
  char buffer[16] = "keep";
  EXPECT_EQ(YRDAlistGetSelText("IOS", "FAULTS", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "keep");
  // The latches are stored but read as 0 until the window exists.
  EXPECT_EQ(YRDAlistSetDblClk("IOS", "FAULTS", 1), 1);
  EXPECT_EQ(YRDAlistSetSelChange("IOS", "FAULTS", 1), 1);
  // Read from the record itself, because the getters below answer 0 while there is no window and
  // would hide that the values were stored.
  EXPECT_EQ(list->doubleClick, 1);
  EXPECT_EQ(list->selectionChanged, 1);
  EXPECT_EQ(YRDAlistGetDblClk("IOS", "FAULTS"), 0);
  EXPECT_EQ(YRDAlistGetSelChange("IOS", "FAULTS"), 0);
  // Clearing has nothing to empty: the latch stays.
  EXPECT_EQ(YRDAlistClear("IOS", "FAULTS"), 1);
  EXPECT_EQ(list->doubleClick, 1);
}

}  // namespace
