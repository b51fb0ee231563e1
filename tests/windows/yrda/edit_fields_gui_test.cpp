// Edit fields on a real panel window: Tab and Shift+Tab move the focus in
// name order, Enter is recorded instead of reaching the control, and text
// goes in and out by name.
#include <QLineEdit>

#include <cstdlib>

#include "platform/panel_windows.h"
#include "real_windows_fixture.h"
#include "support/test_gui.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/window/edit_fields.h"
#include "windows/yrda/window/panel_window.h"

namespace {

// Drives edit fields through real Qt controls, to prove that the library's key handling works with
// the focus and text of the platform. The fixture adds three fields to the CDU panel and opens it,
// which creates a QLineEdit for each. The tests then send key events to those controls and read
// the results back through the calls by name. Focus arrives through the event loop, so each change
// of focus is waited for.
class EditFieldsGui : public RealWindowsTest {
 protected:
  void SetUp() override {
    RealWindowsTest::SetUp();
    // Installed before the panel is opened, so the procedure is in place when the controls are
    // made.
    YRDAinstallWindowProc();
    cdu->edits = YRDAeditArrayAlloc(3);
    cdu->editCount = 3;
    const char* names[] = {"CALLSIGN", "FLIGHT", "ROUTE"};  // name order: the Tab order
    for (int i = 0; i < 3; ++i) {
      YRDA_EDIT& e = cdu->edits[i];
      TextCopy(e.name, names[i]);
      // Rows 30 pixels apart and 22 high do not overlap.
      e.rectCurrent = e.rectDesign = {60, 10 + 30 * i, 120, 22};
      e.visible = e.enable = 1;
    }
    ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
    for (int i = 0; i < 3; ++i) ASSERT_NE(cdu->edits[i].window, nullptr);
    main->activateWindow();
    // Without an active window no control would get the keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, kTestGuiWaitMs));
  }
  QLineEdit* Edit(int i) { return qobject_cast<QLineEdit*>(Window(cdu->edits[i].window)); }
  // Waits for Qt's focus first and then for the library's own record of it, since Tab and Enter
  // are handled by that record. A failed assertion leaves this helper but not the test that called
  // it.
  void FocusOn(int i) {
    ASSERT_EQ(YRDAeditSetFocus("CDUL", cdu->edits[i].name), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Edit(i); }, kTestGuiWaitMs));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return YRDAeditHasFocus("CDUL", cdu->edits[i].name) != 0; }, kTestGuiWaitMs));
  }
};

TEST_F(EditFieldsGui, TabAndShiftTabMoveInNameOrderAndEnterIsRecorded) {
  FocusOn(0);
  QTest::keyClick(Edit(0), Qt::Key_Tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Edit(1); }, kTestGuiWaitMs));
  QTest::keyClick(Edit(1), Qt::Key_Tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Edit(2); }, kTestGuiWaitMs));
  QTest::keyClick(Edit(2), Qt::Key_Tab);  // wraps to the first
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Edit(0); }, kTestGuiWaitMs));
  QTest::keyClick(Edit(0), Qt::Key_Backtab, Qt::ShiftModifier);  // and back to the last
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Edit(2); }, kTestGuiWaitMs));

  // A hidden field is skipped.
  ASSERT_EQ(YRDAeditShow("CDUL", "callsign", 0), 1);
  // From the last field Tab wraps to CALLSIGN, which is hidden, and so goes on to FLIGHT.
  QTest::keyClick(Edit(2), Qt::Key_Tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Edit(1); }, kTestGuiWaitMs));

  int returns = 0;
  QObject::connect(Edit(1), &QLineEdit::returnPressed, [&] { ++returns; });
  QTest::keyClick(Edit(1), Qt::Key_Return);
  EXPECT_EQ(YRDAeditGetEnter("CDUL", "FLIGHT"), 1);
  EXPECT_EQ(returns, 0);  // the control never saw it
  EXPECT_EQ(YRDAeditGetEnter("CDUL", "ROUTE"), 0);
  YRDAeditSetEnter("CDUL", "FLIGHT", 0);
  EXPECT_EQ(YRDAeditGetEnter("CDUL", "FLIGHT"), 0);
}

TEST_F(EditFieldsGui, TextByNameTypedKeysAndCase) {
  ASSERT_EQ(YRDAeditSetText("CDUL", "ROUTE", "KJFK KBOS"), 1);
  EXPECT_EQ(Edit(2)->text().toStdString(), "KJFK KBOS");
  FocusOn(1);
  QTest::keyClicks(Edit(1), "ba123");
  // Four bytes hold three characters and the terminator, so "ba123" is cut to "ba1".
  char buffer[4] = "";
  ASSERT_EQ(YRDAeditGetText("CDUL", "FLIGHT", sizeof buffer, buffer), 1);
  EXPECT_STREQ(buffer, "ba1");
  // The style also changes text already in the field, and the 'x' sent next arrives as 'X'.
  ASSERT_EQ(YRDAeditSetCaseStyle("CDUL", "FLIGHT", kPanelEditUpper), 1);
  EXPECT_EQ(Edit(1)->text().toStdString(), "BA123");
  ASSERT_EQ(YRDAeditSendKey("CDUL", "FLIGHT", 'x'), 1);
  EXPECT_EQ(Edit(1)->text().toStdString(), "BA123X");
  // The offset marks the value as a key code; without it the number is taken as a character.
  ASSERT_EQ(YRDAeditSendKey("CDUL", "FLIGHT", kYrdaEditKeyCodes + 0x08), 1);  // backspace
  EXPECT_EQ(Edit(1)->text().toStdString(), "BA123");
  ASSERT_EQ(YRDAeditSetAlign("CDUL", "FLIGHT", 2), 1);
  EXPECT_TRUE(Edit(1)->alignment() & Qt::AlignRight);
  // Saves a picture of the window when the variable names a file; no check depends on it.
  if (const char* shot = std::getenv("TARVEN_SHOT")) main->grab().save(shot);
}

}  // namespace
