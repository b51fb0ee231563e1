// A dialog's picture box, on which the user picks a colour, and its spin box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/effect_window.h"
#include "support/test_gui.h"

namespace {

QWidget* DialogWidget() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<QDialog*>(top) && top->isVisible()) return top;
  return nullptr;
}

// A click as the window system gives it: it goes to whoever holds the mouse.
void ClickAt(int x, int y) {
  QWidget* dialog = DialogWidget();
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, QPoint(x, y));
}

TEST(PlatformDialogs, APictureFitsItsBoxUnblendedAndAColourIsPickedOnlyInsideIt) {
  ASSERT_TRUE(TestGui());
  using K = PlatformDialogItem;
  PlatformDialogTemplate t;
  t.width = 300;
  t.height = 260;
  // A 200 x 100 box with a one-pixel frame: a 2 x 1 picture fills 196 x 98 of it from x = 2.
  t.items.push_back({K::PICTURE, 31, "", {10, 10, 210, 110}, false});
  t.items.push_back({K::SPIN, 40, "", {10, 130, 110, 154}, false});
  t.items.push_back({K::BUTTON, 1, "OK", {10, 200, 110, 230}, false});

  struct Seen {
    std::vector<std::pair<unsigned, intptr_t>> messages;
    std::vector<uint32_t> picked;
    std::string spinClamped, spinStepped;
    bool pointerKeptIn = false;
  };
  static Seen seen;
  seen = Seen{};
  static PlatformDialog* dialog = nullptr;
  static PlatformArgbImage picture;
  picture = {2, 1, {0xFFFF0000, 0xFF0000FF}};  // red, blue
  const auto proc = [](PlatformDialog* d, unsigned message, intptr_t w, intptr_t l) -> intptr_t {
    if (message == PLATFORM_DLG_INIT) {
      dialog = d;
      d->SetItemPicture(31, &picture);
      d->SetSpinRange(40, 1, 10);
      d->SetItemText(40, "99");
      seen.spinClamped = d->ItemText(40);
      d->SetItemText(40, "3");
      QTimer::singleShot(50, [] {
        QTest::keyClick(DialogWidget()->findChild<QSpinBox*>("40"), Qt::Key_Up);
        seen.spinStepped = dialog->ItemText(40);
        // Picking holds the pointer inside the picture, and a click elsewhere all
        // the same picks nothing and presses nothing.
        dialog->PickItemColour(31);
        QWidget* box = DialogWidget()->findChild<QWidget*>("31");
        QTest::mouseMove(DialogWidget()->windowHandle(), QPoint(260, 215));
        seen.pointerKeptIn = box->rect().contains(box->mapFromGlobal(QCursor::pos()));
        ClickAt(60, 215);
        // Then the last red column and the first blue one, each picked exactly.
        dialog->PickItemColour(31);
        ClickAt(10 + 2 + 96, 60);
        dialog->PickItemColour(31);
        ClickAt(10 + 2 + 99, 60);
        // Not picking: a click on the picture picks nothing; OK is OK again.
        ClickAt(60, 60);
        ClickAt(60, 215);
      });
      return 1;
    }
    if (message == PLATFORM_DLG_PICKED && w == 31) seen.picked.push_back(static_cast<uint32_t>(l));
    seen.messages.push_back({message, w});
    if (message == PLATFORM_DLG_COMMAND && w == 1) PlatformEndDialog(d, 1);
    return 1;
  };
  EXPECT_EQ(PlatformRunDialog(t, nullptr, proc, 0, true), 1);
  EXPECT_EQ(seen.spinClamped, "10");
  EXPECT_EQ(seen.spinStepped, "4");
  EXPECT_TRUE(seen.pointerKeptIn);
  EXPECT_EQ(seen.picked, (std::vector<uint32_t>{0x0000FF, 0xFF0000})) << "0x00BBGGRR: red, then blue";
  const std::vector<std::pair<unsigned, intptr_t>> expected = {{PLATFORM_DLG_CHANGE, 40},
                                                               {PLATFORM_DLG_PICKED, 31},
                                                               {PLATFORM_DLG_PICKED, 31},
                                                               {PLATFORM_DLG_COMMAND, 1}};
  EXPECT_EQ(seen.messages, expected) << "only the user's step is a change, and OK is pressed once";
}

}  // namespace
