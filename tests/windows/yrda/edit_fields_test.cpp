// Edit fields by name and the key procedure of their controls.
#include "windows/yrda/window/edit_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_panel_windows.h"
#include "windows/yrda/core/record_arrays.h"
#include "yrda_fixture.h"

namespace {

// Tests the edit field calls and the key procedure without real controls. A fake window layer
// stands in for the platform: it records focus requests and control texts, while the fields' own
// focus flags are set by the tests. A key therefore goes from Key() into the procedure, which
// reads the flags, and its effect is read from the fake's list of focus requests. Setting a flag
// and requesting focus are separate here, so a test calls Focus() before each key that depends on
// it.
class EditFieldTest : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    ios = MakeTree(0);
  }
  // A top panel with a child "IOS" holding fields A, B, C, D (in name order),
  // their controls numbered from base.
  YRDA_PANEL* MakeTree(int base) {
    YRDA_PANEL* top = NewTop();
    AddChildren(top, {"IOS"});
    YRDA_PANEL* p = Child(top, "IOS");
    p->edits = YRDAeditArrayAlloc(4);
    p->editCount = 4;
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
      YRDA_EDIT& e = p->edits[i];
      TextCopy(e.name, names[i]);
      // The base keeps the handles of two trees apart: 100 to 103 for the first, 110 to 113 for
      // one made with base 10.
      e.window = FakeWindow(100 + base + i);
      windows.Create(e.window, {0, 0, 50, 20});
      e.visible = e.enable = 1;
    }
    return p;
  }
  // Focus as the platform reports it: the control that got the last SetFocus.
  void Focus(int i) {
    // Sets the flags and leaves windows.focused alone; -1 matches no field and so clears them all.
    for (int j = 0; j < ios->editCount; ++j) ios->edits[j].focus = j == i;
  }
  // Returns the procedure's answer: 1 when it used up the key, 0 when the key is left to the
  // control.
  intptr_t Key(int field, int32_t code, bool shift = false) {
    return YRDAeditWindowProc(ios->edits[field].window, PANEL_MSG_KEY_DOWN, static_cast<uintptr_t>(code),
                              shift ? kPanelKeyShift : 0);
  }
  // The field the procedure gave the focus to, -1 for none.
  int Focused() const {
    if (windows.focused.empty()) return -1;
    for (int j = 0; j < ios->editCount; ++j)
      if (ios->edits[j].window == windows.focused.back()) return j;
    return -1;
  }

  FakePanelWindows windows;
  YRDA_PANEL* ios = nullptr;
};

TEST_F(EditFieldTest, TabAndShiftTabMoveThroughVisibleEnabledFieldsAndWrap) {
  ios->edits[1].visible = 0;  // B hidden
  ios->edits[2].enable = 0;   // C disabled
  // With B and C out of reach, A and D are the only stops, so both directions lead from one to the
  // other. The last case starts on hidden B and still moves on to D.
  struct Case {
    int from;
    bool shift;
    int to;
  };
  for (const Case& c :
       std::vector<Case>{{0, false, 3}, {3, false, 0}, {3, true, 0}, {0, true, 3}, {1, false, 3}}) {
    Focus(c.from);
    EXPECT_EQ(Key(c.from, kYrdaKeyTab, c.shift), 1);
    EXPECT_EQ(Focused(), c.to) << c.from << (c.shift ? " shift" : "");
  }
  // The only reachable field keeps the focus.
  ios->edits[3].visible = 0;
  // Emptied so that the check below needs a new focus request and cannot pass on an old one.
  windows.focused.clear();
  Focus(0);
  EXPECT_EQ(Key(0, kYrdaKeyTab), 1);
  EXPECT_EQ(Focused(), 0);
}

TEST_F(EditFieldTest, EnterIsRecordedUntilTheCallerClearsIt) {
  Focus(1);
  EXPECT_EQ(Key(1, kYrdaKeyEnter), 1);
  EXPECT_EQ(YRDAeditGetEnter("ios", "b"), 1);
  EXPECT_EQ(YRDAeditGetEnter("IOS", "A"), 0);
  // Reading does not clear the record: B was already read above under its lower-case name.
  EXPECT_EQ(YRDAeditGetEnter("IOS", "B"), 1);
  YRDAeditSetEnter("IOS", "B", 0);
  EXPECT_EQ(YRDAeditGetEnter("IOS", "B"), 0);
  EXPECT_EQ(Key(1, 'X'), 0);  // other keys are the control's
  // Enter is acted on when pressed; its release is left to the control.
  EXPECT_EQ(YRDAeditWindowProc(ios->edits[1].window, PANEL_MSG_KEY_UP, kYrdaKeyEnter, 0), 0);
}

TEST_F(EditFieldTest, WithoutAFocusedFieldTabAndEnterStayWithTheControl) {
  Focus(-1);
  EXPECT_EQ(Key(0, kYrdaKeyTab), 0);
  EXPECT_EQ(Key(0, kYrdaKeyEnter), 0);
  EXPECT_EQ(YRDAeditGetEnter("IOS", "A"), 0);
  EXPECT_EQ(YRDAeditWindowProc(FakeWindow(999), PANEL_MSG_KEY_DOWN, kYrdaKeyTab, 0), 0);
}

TEST_F(EditFieldTest, AReloadedPanelSetIsSearchedAfresh) {
  Focus(0);
  ASSERT_EQ(Key(0, kYrdaKeyTab), 1);  // the procedure now knows the panel
  YRDAfreePanel(YRDAstate().topPanel);
  // The old tree has been freed, so ios has to point at the new one before any field is touched.
  ios = MakeTree(10);
  YRDAstate().inputDisabled = 0;
  Focus(2);
  EXPECT_EQ(Key(2, kYrdaKeyTab), 1);
  // Focused() compares with the new handles, so a procedure that still remembered the old panel
  // would not give 3.
  EXPECT_EQ(Focused(), 3);
}

TEST_F(EditFieldTest, OperationsByNameReachTheControl) {
  EXPECT_EQ(YRDAeditSetText("IOS", "A", "a text longer than the field's thirty-nine characters"), 1);
  // The field's copy is cut to 39 characters, while the control below receives the whole text.
  EXPECT_EQ(std::string(ios->edits[0].text), "a text longer than the field's thirty-n");
  EXPECT_EQ(windows.editTexts[ios->edits[0].window], "a text longer than the field's thirty-nine characters");
  char buffer[8] = "unset";
  EXPECT_EQ(YRDAeditGetText("IOS", "A", sizeof buffer, buffer), 1);
  // Eight bytes hold seven characters and the terminator, the last character here being the space.
  EXPECT_EQ(std::string(buffer), "a text ");
  EXPECT_EQ(YRDAeditGetWindow("IOS", "c"), ios->edits[2].window);
  EXPECT_EQ(YRDAeditSetCaseStyle("IOS", "A", kPanelEditUpper), 1);
  EXPECT_EQ(ios->edits[0].caseStyle, kPanelEditUpper);
  EXPECT_EQ(YRDAeditSetCaseStyle("IOS", "A", kPanelEditLower), 1);
  EXPECT_EQ(ios->edits[0].caseStyle, kPanelEditLower);
  EXPECT_EQ(YRDAeditSetCaseStyle("IOS", "A", 0), 1);
  EXPECT_EQ(ios->edits[0].caseStyle, kPanelEditLower);  // 0 removes only upper case
  // A value of 7 is accepted but stored as 0.
  EXPECT_EQ(YRDAeditSetAlign("IOS", "A", 7), 1);
  EXPECT_EQ(ios->edits[0].alignment, 0);
  EXPECT_EQ(YRDAeditSetText("IOS", "NONE", "x"), 0);
  EXPECT_EQ(YRDAeditGetText("NONE", "A", sizeof buffer, buffer), 0);
  EXPECT_EQ(YRDAeditShow("IOS", "A", 0), 1);
  EXPECT_EQ(ios->edits[0].visible, 0);
}

}  // namespace
