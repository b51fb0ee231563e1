// The layout editor's dialogs report what the user does: the Layout
// Manager's moves keep its two lists in one order, and Layout Properties
// stays open while its answer is refused.
#include "platform/layout_editor_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/layout_editor_view.h"
#include "support/test_gui.h"

namespace {

class LayoutEditorDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TestGui()); }

  static QDialog* OpenDialog() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<QDialog*>(top); d && d->isVisible()) return d;
    }
    return nullptr;
  }
  // Runs act on the dialog once it shows (a loaded machine may take a while).
  static void WhenOpen(std::function<void(QDialog*)> act, int tries = 100) {
    QTimer::singleShot(20, [act = std::move(act), tries]() mutable {
      if (QDialog* d = OpenDialog()) {
        act(d);
      } else if (tries > 0) {
        WhenOpen(std::move(act), tries - 1);
      }
    });
  }
  static QPushButton* Button(QWidget* in, const QString& text) {
    for (QPushButton* b : in->findChildren<QPushButton*>()) {
      if (b->text().remove('&') == text) return b;
    }
    return nullptr;
  }
};

TEST_F(LayoutEditorDialogsTest, TheLayoutManagersMovesKeepBothListsInOneOrderAndTheDefaultChosen) {
  std::vector<std::pair<int, int>> moves;
  std::vector<int> previews, chosen;
  PlatformLayoutManagerForm form;
  form.caption = "Layout Manager";
  form.names = {"A", "B", "C"};
  form.chosen = 0;
  form.designWidth = 1024;
  form.designHeight = 768;
  form.onMove = [&](int from, int to) { moves.emplace_back(from, to); };
  form.onPreview = [&](int i) { previews.push_back(i); };
  form.onChoose = [&](int i) { chosen.push_back(i); };
  QStringList comboOrder, listOrder;
  QString comboChoice;
  WhenOpen([&](QDialog* d) {
    auto* list = d->findChild<QListWidget*>();
    auto* combo = d->findChild<QComboBox*>();
    ASSERT_TRUE(list && combo);
    list->setCurrentRow(1);  // B, shown by the host
    Button(d, "Move Up")->click();
    Button(d, "Move Down")->click();
    Button(d, "Move Down")->click();
    for (int i = 0; i < combo->count(); ++i) comboOrder << combo->itemText(i);
    for (int i = 0; i < list->count(); ++i) listOrder << list->item(i)->text();
    comboChoice = combo->currentText();
    emit combo->activated(2);
    Button(d, "OK")->click();
  });
  EXPECT_TRUE(PlatformRunLayoutManager(nullptr, form));
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {1, 2}}));
  EXPECT_EQ(previews, std::vector<int>{1});
  EXPECT_EQ(listOrder, (QStringList{"A", "C", "B"}));
  EXPECT_EQ(comboOrder, listOrder);
  EXPECT_EQ(comboChoice, "A");  // the default stays the layout it was
  EXPECT_EQ(chosen, std::vector<int>{2});
}

TEST_F(LayoutEditorDialogsTest, LayoutPropertiesStayOpenWhileTheAnswerIsRefused) {
  PlatformLayoutProperties p;
  p.name = "MAIN";
  p.isDefault = true;
  std::vector<std::string> asked;
  WhenOpen([&](QDialog* d) {
    d->findChild<QLineEdit*>()->setText("A,B");
    Button(d, "OK")->click();
    ASSERT_TRUE(d->isVisible());
    d->findChild<QLineEdit*>()->setText("SECOND");
    Button(d, "OK")->click();
  });
  const bool ok = PlatformEditLayoutProperties(nullptr, &p, [&](const PlatformLayoutProperties& q) {
    asked.push_back(q.name);
    return q.name.find(',') == std::string::npos;
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(asked, (std::vector<std::string>{"A,B", "SECOND"}));
  EXPECT_EQ(p.name, "SECOND");
  EXPECT_TRUE(p.isDefault);
}

// The editor's key-modifier watch belongs to the application: a second
// application in one process (a second trainer run) must not reach the
// first one's freed watch.
TEST_F(LayoutEditorDialogsTest, TheModifierWatchBelongsToEachApplication) {
  EXPECT_EQ(PlatformTakeKeyModifiers(), 0u);
  PlatformShutdownGui();
  ASSERT_TRUE(TestGui());
  EXPECT_EQ(PlatformTakeKeyModifiers(), 0u);
}

// Panel Properties takes whole numbers only: letters typed into X reach no
// one, digits do.
TEST_F(LayoutEditorDialogsTest, PanelPropertiesTakeWholeNumbersOnly) {
  struct Events : PlatformPanelPropertiesEvents {
    std::vector<std::pair<int, int>> fields;
    void OnPanelField(int field, int value, bool) override { fields.emplace_back(field, value); }
    void OnPanelSize(const std::string&) override {}
    void OnPanelKeepAspect(bool) override {}
    void OnPanelVirtual(bool) override {}
    void OnPanelScale(bool) override {}
    void OnPanelClosed(bool) override {}
  } events;
  PlatformPanelPropertiesForm form;
  form.name = "MCP";
  form.values[kPanelX] = 40;
  auto view = PlatformOpenPanelProperties(nullptr, form, &events, nullptr);
  ASSERT_TRUE(view);
  auto* dialog = static_cast<QWidget*>(view->Handle());
  QLineEdit* x = nullptr;
  for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
    if (e->text() == "40") x = e;
  ASSERT_NE(x, nullptr);
  x->selectAll();
  QTest::keyClicks(x, "abc");
  EXPECT_EQ(x->text(), "40");
  EXPECT_TRUE(events.fields.empty());
  x->selectAll();
  QTest::keyClicks(x, "12");
  ASSERT_FALSE(events.fields.empty());
  EXPECT_EQ(events.fields.back(), std::make_pair(int{kPanelX}, 12));
}

// The modifiers come with the key events: one held with a key counts until
// its own release, one that came with a press counts once.
TEST_F(LayoutEditorDialogsTest, ModifiersComeWithTheKeyEvents) {
  QWidget w;
  // Each event as the window system reports it: the modifiers held before it.
  const auto key = [&w](QEvent::Type type, int code, Qt::KeyboardModifiers held) {
    QKeyEvent e(type, code, held);
    QApplication::sendEvent(&w, &e);
  };
  EXPECT_EQ(PlatformTakeKeyModifiers(), 0u);
  key(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
  key(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  key(QEvent::KeyRelease, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(PlatformTakeKeyModifiers(), kPlatformCtrl);
  EXPECT_EQ(PlatformTakeKeyModifiers(), kPlatformCtrl);  // still held
  key(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(PlatformTakeKeyModifiers(), 0u);
  key(QEvent::KeyPress, Qt::Key_F11, Qt::ShiftModifier);
  key(QEvent::KeyRelease, Qt::Key_F11, Qt::ShiftModifier);
  key(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_EQ(PlatformTakeKeyModifiers(), kPlatformShift);  // came with F11
  EXPECT_EQ(PlatformTakeKeyModifiers(), 0u);
}

// The drop and right-click watches of the main window belong to it: they
// go with the window, also when the program ends with the editor open and
// the window is destroyed before the editor lets them go.
TEST_F(LayoutEditorDialogsTest, TheWindowsDropAndRightClickWatchesGoWithTheWindow) {
  const auto children = [](QWidget* w) {
    return w->findChildren<QObject*>(Qt::FindDirectChildrenOnly).size();
  };
  auto* window = new QWidget;
  const auto before = children(window);
  int rightClicks = 0;
  for (int i = 0; i < 2; ++i) {  // set twice: one watch each
    PlatformSetLayoutDropTarget(window, [](int, int, const std::string&) {});
    PlatformSetLayoutRightClick(window, [&] { ++rightClicks; });
  }
  EXPECT_EQ(children(window), before + 2);
  EXPECT_TRUE(window->acceptDrops());
  QTest::mouseRelease(window, Qt::RightButton);
  EXPECT_EQ(rightClicks, 1);
  // Let go in order: nothing left on the window.
  PlatformSetLayoutDropTarget(window, nullptr);
  PlatformSetLayoutRightClick(window, nullptr);
  EXPECT_EQ(children(window), before);
  QTest::mouseRelease(window, Qt::RightButton);
  EXPECT_EQ(rightClicks, 1);

  // The window goes first; the late let-go, with its handle or without one,
  // finds nothing to free, and a new window is watched afresh.
  PlatformSetLayoutDropTarget(window, [](int, int, const std::string&) {});
  PlatformSetLayoutRightClick(window, [&] { ++rightClicks; });
  void* gone = window;
  delete window;
  PlatformSetLayoutDropTarget(nullptr, nullptr);
  PlatformSetLayoutRightClick(nullptr, nullptr);
  PlatformSetLayoutDropTarget(gone, nullptr);
  PlatformSetLayoutRightClick(gone, nullptr);
  QWidget next;
  PlatformSetLayoutRightClick(&next, [&] { ++rightClicks; });
  EXPECT_EQ(children(&next), before + 1);
  QTest::mouseRelease(&next, Qt::RightButton);
  EXPECT_EQ(rightClicks, 2);
  PlatformSetLayoutRightClick(&next, nullptr);
}

}  // namespace
