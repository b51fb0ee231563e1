// The Panel event's dialog in the running trainer on the bundled data: while
// it is open the panel it names shows on the cockpit, and Cancel takes the
// preview away again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

#include "bundled_panel.h"
#include "exec/cxeq.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "lesson/editor/lesson_dialogs.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_panel_requests.h"
#include "windows/yrda/core/panel_lookup.h"

namespace {

// Opens a Panel event's dialog from inside the running trainer, looks up the named panel while the
// dialog is up, presses Cancel and looks again. The dialog call blocks until it is closed, so it
// and the Cancel click are started from zero timers; Run returns and the frames go on meanwhile.
// The timetable is opening at frame 0, the first look and Cancel at 12, the second look at 20 and
// closing at 22. The test then reads the stored flags.
class PanelAuthor : public CXEQ {
 public:
  PanelAuthor() : CXEQ("PanelAuthor", nullptr, XEQ_RATE_EVERY_FRAME, 0) {}

  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    const int f = ++frames - kStart;
    if (f == 0) Open();
    if (f == 12) {
      shownWhileOpen = YRDAfindShown(panel.c_str()) != nullptr;
      if (const char* out = std::getenv("TARVEN_PANEL_SCREENSHOT"))
        QGuiApplication::primaryScreen()->grabWindow(0).save(out);
      // Cancel, as the author presses it, outside the frame.
      QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
          if (auto* cancel = dialog->findChild<QPushButton*>("2")) cancel->click();
      });
    }
    if (f == 20) shownAfterCancel = YRDAfindShown(panel.c_str()) != nullptr;
    if (f == 22 || f == 300)
      QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
    return 1;
  }

  // A panel the layout does not show yet, in a Panel event's dialog.
  void Open() {
    // The panel must not be on show already, or the first look would succeed without the dialog
    // having done anything.
    for (const LessonPanelEntry& e : QLPE_PanelHost.panels) {
      if (e.sizeCount > 0 && !e.isVirtual && !YRDAfindShown(e.name.c_str())) {
        panel = e.name;
        break;
      }
    }
    if (panel.empty()) return;
    event = QLPE_EventAlloc(kKindPanel);
    QLPE_PanelPart& p = QLPE_Part(event)->panel;
    TextCopy(p.name, panel);
    p.x = 200, p.y = 120;
    QTimer::singleShot(0, [this] {
      owner = std::make_unique<QWidget>();
      owner->setWindowTitle("Lesson Plan Editor");
      owner->setGeometry(20, 600, 300, 200);
      owner->show();
      LessonDialogContext context;
      context.owner = owner.get();
      opened = true;
      ok = LessonEventDialog(event, &context, false);
      closed = true;
      // The dialog has returned by now, so its parent can go; a widget must be destroyed while the
      // application object still exists.
      owner.reset();  // before the application goes
    });
  }

  static constexpr int kStart = 40;
  int frames = 0;
  std::string panel;
  QLPE_Event* event = nullptr;
  std::unique_ptr<QWidget> owner;
  // Results expected to be false start as true, so a step that does not run fails the test.
  bool opened = false, closed = false, ok = true;
  bool shownWhileOpen = false, shownAfterCancel = true;
};

TEST(PanelDialogInTheTrainer, ThePanelShowsWhileTheDialogIsOpenAndGoesOnCancel) {
  PanelAuthor author;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  ASSERT_FALSE(author.panel.empty()) << "no panel to preview";
  EXPECT_TRUE(author.opened);
  EXPECT_TRUE(author.shownWhileOpen) << author.panel << " was not shown while the dialog was open";
  EXPECT_TRUE(author.closed);
  EXPECT_FALSE(author.ok);
  EXPECT_FALSE(author.shownAfterCancel) << author.panel << " stayed after Cancel";
  // This event was not appended to a lesson, so the test frees it itself.
  QLPE_EventFree(author.event);
}

}  // namespace
