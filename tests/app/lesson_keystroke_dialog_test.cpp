// The Keystroke Sequence dialog in the running trainer: "New record" steps
// the dialog aside, the author's clicks on the CDU and on the main window
// are recorded, a click on the Stop window brings the dialog back with them
// in its list, and OK keeps them in the event. The Hotspot dialog's Edit
// lets the author pull the shape's corner on the lesson window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "bundled_panel.h"
#include "cdu_panel.h"
#include "exec/cxeq.h"
#include "exec/main_window.h"
#include "fms/csfmfmc.h"
#include "lesson/clpn.h"
#include "lesson/editor/lesson_dialogs.h"
#include "lesson/keystroke_recorder.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "platform/lesson_overlays.h"
#include "platform/main_window.h"
#include "support/message_capture.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"

// A per-frame script works two dialogs in the running trainer, first the keystroke one and then,
// once that has returned, the hotspot one. Run queues each dialog call for after the frame and
// keeps counting frames while the dialog is open, finding dialogs by caption and buttons by
// numeric object name. Each step has its own frame number, and those of the second dialog count
// from hotspotAt. What the steps see is stored in fields that the test checks after the trainer
// has ended.
extern CSFMFMC cSFMFMC1;

namespace {

// Hidden dialogs are passed over, so null means closed or stepped aside; the recording check
// relies on this.
QDialog* Top(const char* caption) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == caption) return d;
  return nullptr;
}

// A null dialog or an unknown id does nothing, so the result of Top can be passed straight in; a
// press that missed shows up in the later expectations.
void Press(QWidget* dialog, int id) {
  if (!dialog) return;
  if (auto* b = dialog->findChild<QAbstractButton*>(QString::number(id))) b->click();
}

// What the screen shows, kept when TARVEN_DIALOG_SCREENSHOTS names a folder.
void Shot(const char* name) {
  const char* folder = std::getenv("TARVEN_DIALOG_SCREENSHOTS");
  if (!folder) return;
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(folder) + "/" + name);
}

class DialogAuthor : public CXEQ {
 public:
  DialogAuthor() : CXEQ("DialogAuthor", nullptr, XEQ_RATE_EVERY_FRAME, 0) {}

  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    const int f = ++frames - kStart;
    if (f == 0) {
      event = QLPE_EventAlloc(kKindKeySequence);
      context.owner = XEQMainWindow;
      if (CLPN* clpn = CLPN::Instance()) context.player = &clpn->player;
      // The dialog call returns only when the dialog ends, and the steps below must run meanwhile,
      // so it is queued and not made inside Run. The event and the context are members because the
      // queued call uses them after this Run has returned.
      PlatformRunAfterFrame([this] {
        keysOk = LessonEventDialog(event, &context, false);
        keysDone = true;
      });
    }
    if (f == 6) {
      shownAtFirst = Top("Keystroke Sequence Event") != nullptr;
      Shot("keyseq-opened.png");
      Press(Top("Keystroke Sequence Event"), 101);
    }
    if (f == 10) {
      hiddenWhileRecording = Top("Keystroke Sequence Event") == nullptr;
      stopShown = Top("Stop") != nullptr;
      recordingOn = QLPE_KeyseqRec.recording;
      Shot("keyseq-recording.png");
    }
    const char* legends[] = {"DEP\nARR", "A"};
    // The first key goes down at frame 12 and up at 14, the second at 16 and 18, so the four
    // records come in a fixed order before the window click at 20.
    for (int i = 0; i < 2; ++i) {
      if (f == 12 + 4 * i) Click(legends[i], true);
      if (f == 14 + 4 * i) Click(legends[i], false);
    }
    // A click on the trainer's main window, which is no panel: a window click.
    auto* main = static_cast<QWidget*>(XEQMainWindow);
    if (f == 20 && main) QTest::mousePress(main, Qt::LeftButton, {}, QPoint(4, 4));
    if (f == 21 && main) QTest::mouseRelease(main, Qt::LeftButton, {}, QPoint(4, 4));
    if (f == 24) {
      QDialog* stop = Top("Stop");
      // Both ids are tried, and a button is clicked only if it is visible.
      for (int id : {13001, 15001})
        if (auto* b = stop ? stop->findChild<QAbstractButton*>(QString::number(id)) : nullptr;
            b && b->isVisible())
          b->click();
    }
    if (f == 28) {
      QDialog* d = Top("Keystroke Sequence Event");
      backAfterStop = d != nullptr;
      // The list is read before the press of button 1 below, which closes the dialog.
      if (auto* list = d ? d->findChild<QListWidget*>("223") : nullptr)
        for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
      Shot("keyseq-recorded.png");
      Press(d, 1);
    }
    // keysDone is set by the queued call after the first dialog returns. hotspotAsked lets this
    // block run once, and hotspotAt moves the later steps along: asked at frame 30, the dialog is
    // looked at on 36 and the corner pressed on 40.
    if (keysDone && !hotspotAsked) {
      hotspotAsked = true;
      hotspotAt = f;
      hotspot = QLPE_EventAlloc(kKindHotspot);
      PlatformRunAfterFrame([this] {
        LessonEventDialog(hotspot, &context, false);
        hotspotDone = true;
      });
    }
    if (hotspotAsked && f == hotspotAt + 6) {
      hotspotShown = Top("Hotspot Event") != nullptr;
      Shot("hotspot-opened.png");
      Press(Top("Hotspot Event"), 101);
    }
    // The new hotspot's square is 10,10-60,60 on the lesson window: its
    // bottom-right corner pulled to 120,100.
    auto* host = static_cast<QWidget*>(XEQMainWindow);
    // The child under the corner is looked up anew each frame, because the drawing surface is
    // there only after Edit; it is used from hotspotAt + 10 on.
    QWidget* surface = host ? host->childAt(60, 60) : nullptr;
    if (hotspotAsked && f == hotspotAt + 10) {
      editorOpen = PlatformHotspotEditorOpen();
      if (surface) QTest::mousePress(surface, Qt::LeftButton, {}, surface->mapFrom(host, QPoint(60, 60)));
    }
    if (hotspotAsked && f == hotspotAt + 12 && surface) {
      // The move names no changed button but carries the left one as held, which makes it part of
      // a drag. Positions are given in the surface's own coordinates and mapped from the main
      // window's.
      QMouseEvent move(QEvent::MouseMove, QPointF(surface->mapFrom(host, QPoint(120, 100))),
                       QPointF(surface->mapToGlobal(surface->mapFrom(host, QPoint(120, 100)))), Qt::NoButton,
                       Qt::LeftButton, {});
      QApplication::sendEvent(surface, &move);
    }
    if (hotspotAsked && f == hotspotAt + 14 && surface)
      QTest::mouseRelease(surface, Qt::LeftButton, {}, surface->mapFrom(host, QPoint(120, 100)));
    if (hotspotAsked && f == hotspotAt + 18) {
      Shot("hotspot-edited.png");
      // The width is read before button 2 closes the dialog; the call's result is not kept, since
      // only the drag is tested.
      if (QDialog* d = Top("Hotspot Event"))
        if (auto* dx = d->findChild<QLineEdit*>("111")) draggedWidth = dx->text().toStdString();
      Press(Top("Hotspot Event"), 2);
    }
    // The run normally closes when the hotspot dialog has returned, and closing keeps that from
    // being posted again on later frames. Frame 400 is the fallback when a dialog never returned.
    if ((hotspotDone && !closing) || f == 400) {
      closing = true;
      QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
    }
    return 1;
  }

  // Turns a key's legend into its name under the current page mode option, then finds the hotspot
  // of that name on the CDU panel and sends the mouse event to its middle. A failed lookup is
  // noted in missing, which the test expects to be empty. Press and release are separate calls so
  // that they fall on different frames.
  void Click(const char* legend, bool press) {
    std::string name;
    for (const panelart::cdu::Key& k : panelart::cdu::Keys(cSFMFMC1.options.pageModeA))
      if (k.legend == legend) name = k.name;
    YRDA_PANEL* cdu = YRDAfindPanel(YRDAstate().topPanel, "CDUL");
    auto* window = cdu ? static_cast<QWidget*>(cdu->window) : nullptr;
    const YRDA_HOTSPOT* h = YRDAfindHotspot(YRDAstate().topPanel, "CDUL", name.c_str());
    if (!window || !h) {
      missing += std::string(legend) + ";";
      return;
    }
    const QPoint at((h->rectCurrent.left + h->rectCurrent.right) / 2,
                    (h->rectCurrent.top + h->rectCurrent.bottom) / 2);
    if (press)
      QTest::mousePress(window, Qt::LeftButton, {}, at);
    else
      QTest::mouseRelease(window, Qt::LeftButton, {}, at);
  }

  static constexpr int kStart = 40;
  int frames = 0, hotspotAt = 0;
  LessonDialogContext context;
  QLPE_Event* event = nullptr;
  QLPE_Event* hotspot = nullptr;
  bool keysOk = false, keysDone = false, hotspotAsked = false, hotspotDone = false, closing = false;
  bool shownAtFirst = false, hiddenWhileRecording = false, stopShown = false, recordingOn = false;
  bool backAfterStop = false, hotspotShown = false, editorOpen = false;
  std::string draggedWidth;
  std::vector<std::string> lines;
  std::string missing;
};

TEST(KeystrokeDialogInTheTrainer, RecordsTheCduClicksMadeWhileItStepsAsideAndOkKeepsThem) {
  DialogAuthor author;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  EXPECT_EQ(author.missing, "");
  EXPECT_TRUE(author.shownAtFirst);
  EXPECT_TRUE(author.hiddenWhileRecording);
  EXPECT_TRUE(author.stopShown);
  EXPECT_TRUE(author.recordingOn);
  EXPECT_TRUE(author.backAfterStop) << "the Stop window did not bring the dialog back";
  // Two keys with a press and a release each, plus one window click, make five. The assertion
  // stops the test here because the lines below index the list.
  ASSERT_EQ(author.lines.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(author.lines.begin(), author.lines.begin() + 4),
            (std::vector<std::string>{"#Sel CDUL DepArrFansK", "#Rel CDUL DepArrFansK", "#Sel CDUL A",
                                      "#Rel CDUL A"}));
  // Only the start of the window click's label is fixed; its full text is compared below with what
  // the event kept.
  EXPECT_EQ(author.lines[4].rfind("SelL ", 0), 0u) << author.lines[4];
  ASSERT_TRUE(author.keysDone);
  EXPECT_TRUE(author.keysOk);
  std::string kept;
  // Walks the event's own chain of keystrokes to its null end, so the comparison shows that OK
  // stored the records in the order listed.
  for (const QLPE_Keystroke* k = LessonPtr(QLPE_Part(author.event)->keys.first); k; k = LessonPtr(k->next))
    kept += QLPE_KeyseqEvLabel(*k) + ";";
  EXPECT_EQ(kept,
            "#Sel CDUL DepArrFansK;#Rel CDUL DepArrFansK;#Sel CDUL A;#Rel CDUL A;" + author.lines[4] + ";");
  EXPECT_TRUE(author.hotspotShown);
  EXPECT_TRUE(author.editorOpen) << "Edit laid no drawing surface over the lesson window";
  // The left edge stays at 10 while the right one goes to 120, so the width is 120 - 10 = 110.
  EXPECT_EQ(author.draggedWidth, "110") << "the corner dragged from 60,60 to 120,100";
  EXPECT_TRUE(author.hotspotDone);
  // Neither event was added to a lesson, so the test frees them itself, after the last read of the
  // keystrokes.
  QLPE_EventFree(author.event);
  QLPE_EventFree(author.hotspot);
}

}  // namespace
