#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "platform/main_window.h"

namespace {

TEST(PlatformDialogs, ModalDialogEndsWithTheValueItsProcedureGives) {
  static int argc = 1;
  static char arg0[] = "platform_tests";
  static char* argv[] = {arg0, nullptr};
  ASSERT_TRUE(PlatformInitGui(argc, argv));

  PlatformDialogTemplate t;
  t.caption = "Question";
  t.width = 200;
  t.height = 100;
  t.items.push_back({PlatformDialogItem::TEXT, 200, "", {10, 10, 190, 40}, false});
  t.items.push_back({PlatformDialogItem::BUTTON, 6, "Yes", {10, 60, 90, 90}, true});
  t.items.push_back({PlatformDialogItem::BUTTON, 7, "No", {110, 60, 190, 90}, false});

  static std::string shownText;
  const auto proc = [](PlatformDialog* d, unsigned message, intptr_t w, intptr_t) -> intptr_t {
    if (message == PLATFORM_DLG_INIT) {
      d->SetItemText(200, "Continue?");
      // Press "No" once the dialog runs its own loop.
      QTimer::singleShot(50, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (auto* no = top->findChild<QPushButton*>("7")) no->click();
        }
      });
      return 1;
    }
    if (message == PLATFORM_DLG_COMMAND) {
      PlatformEndDialog(d, w);
      return 1;
    }
    return 0;
  };
  EXPECT_EQ(PlatformRunDialog(t, nullptr, proc, 0, true), 7);
  PlatformShutdownGui();
}

}  // namespace
