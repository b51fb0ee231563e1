/*
 * Checks what PlatformMessageBox answers and shows: under a MessageCapture, without a GUI, with
 * one, inside a PlatformFrameScope, and when a stop signal comes. A box that waits for an answer
 * holds the calling test, so a timer armed before the call finds the box from within its event
 * loop and clicks it. Boxes raised in a frame return at once; the tests then run Settle to let
 * them appear and VisibleBoxes to find them. Standard error is captured around most calls, since
 * the text is expected there too.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "platform/stop_signals.h"
#include "support/message_capture.h"
#include "support/test_gui.h"

namespace {

TEST(PlatformMessageBox, CaptureRecordsExactTextsAndAnswers) {
  // The capture gives this one answer to whatever is asked while it lives.
  MessageCapture capture(IDNO);
  int owner = 0;
  EXPECT_EQ(
      PlatformMessageBox(&owner, "Are you sure you want to exit?", "Tarven", MB_YESNO | MB_ICONQUESTION),
      IDNO);
  // Null text and caption are accepted, and IDNO comes back although MB_OK offers no such button:
  // the capture does not match its answer to the style.
  EXPECT_EQ(PlatformMessageBox(nullptr, nullptr, nullptr, MB_OK), IDNO);
  ASSERT_EQ(capture.Messages().size(), 2u);
  EXPECT_EQ(capture.Messages()[0].text, "Are you sure you want to exit?");
  EXPECT_EQ(capture.Messages()[0].caption, "Tarven");
  EXPECT_EQ(capture.Messages()[0].style, MB_YESNO | MB_ICONQUESTION);
  EXPECT_TRUE(capture.Messages()[0].hadOwner);
  EXPECT_FALSE(capture.Messages()[1].hadOwner);

  {
    // Captures nest: the inner one takes the message while it lives, and once its scope ends the
    // next message reaches the outer one again.
    MessageCapture inner(IDOK);
    PlatformMessageBox(nullptr, "inner", "c", MB_OK);
    EXPECT_EQ(inner.Texts(), std::vector<std::string>{"inner"});
  }
  PlatformMessageBox(nullptr, "outer again", "c", MB_OK);
  EXPECT_EQ(capture.Messages().back().text, "outer again");
}

TEST(PlatformMessageBox, WithoutAGuiTheDefaultWritesToStderrAndAnswersYesOrOk) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlatformMessageBox(nullptr, "LFIgety Called with a NULL pointer", "Error", MB_OK), IDOK);
  EXPECT_EQ(PlatformMessageBox(nullptr, "Quit?", "Q", MB_YESNO), IDYES);
  // Nobody to wait for: a retry would change nothing.
  EXPECT_EQ(PlatformMessageBox(nullptr, "Locked.", "Q", MB_RETRYCANCEL), IDCANCEL);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error: LFIgety Called with a NULL pointer"), std::string::npos);
  EXPECT_NE(err.find("Q: Quit?"), std::string::npos);
}

// What the box on the screen showed, seen from inside its own loop.
struct SeenBox {
  // Stays false if the timer gave up, so a box that never came is told apart from one that showed
  // nothing.
  bool shown = false;
  bool onTop = false;
  std::string text, caption;
  std::vector<std::string> buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Presses button on the next message box that appears, once it is on the
// screen, and notes what it showed. Gives up (closing nothing) after about
// five seconds, so a box that never appears cannot hang the test.
void PressWhenShown(QMessageBox::StandardButton button, SeenBox* seen) {
  // The timer has no parent and outlives this function, so the callback must delete it. It writes
  // through seen, which therefore has to live until the box has been answered.
  auto* timer = new QTimer;
  // The count is shared because the callback is a const lambda and cannot change a captured int.
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, button, seen] {
    // Only a modal box is found here; the non-modal boxes of a frame are passed over.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      // At 20 ms a tick, the 251st miss comes after about 5 seconds.
      if (++*tries > 250) timer->deleteLater();
      return;
    }
    // Stopped before the click, which ends the box's loop; a further tick could otherwise press a
    // later box.
    timer->stop();
    timer->deleteLater();
    seen->shown = true;
    seen->onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    seen->text = box->text().toStdString();
    seen->caption = box->windowTitle().toStdString();
    seen->icon = box->icon();
    // The ampersand marks the shortcut key and is not part of the label, so "&Yes" is noted as
    // "Yes".
    for (QAbstractButton* b : box->buttons()) seen->buttons.push_back(b->text().remove('&').toStdString());
    // The button must be one the style offers, as the lookup gives null for one the box does not
    // have.
    box->button(button)->click();
  });
  timer->start(20);
}

// Each row pairs a style with the button to press, the answer it must give, and the labels and
// icon the style must bring.
TEST(PlatformMessageBox, WithAGuiABoxWithoutOwnerIsShownAndItsButtonsAnswer) {
  ASSERT_TRUE(TestGui());

  struct Case {
    unsigned style;
    QMessageBox::StandardButton press;
    int answer;
    std::vector<std::string> buttons;
    QMessageBox::Icon icon;
  };
  const Case cases[] = {
      {MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, QMessageBox::Ok, IDOK, {"OK"}, QMessageBox::Warning},
      {MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO, {"Yes", "No"}, QMessageBox::Question},
      {MB_YESNO | MB_SYSTEMMODAL, QMessageBox::Yes, IDYES, {"Yes", "No"}, QMessageBox::NoIcon},
      {MB_OKCANCEL | MB_ICONERROR, QMessageBox::Cancel, IDCANCEL, {"OK", "Cancel"}, QMessageBox::Critical},
      {MB_YESNOCANCEL | MB_ICONINFORMATION,
       QMessageBox::Cancel,
       IDCANCEL,
       {"Yes", "No", "Cancel"},
       QMessageBox::Information},
  };
  // A path with markup characters stays plain text.
  const char* text = "The option file /opt/<trainer>/user.cfg was not found.\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    SeenBox seen;
    // Armed first, because the call below returns only after the press.
    PressWhenShown(c.press, &seen);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlatformMessageBox(nullptr, text, "Velkora Simulation Loading: ERROR", c.style), c.answer);
    const std::string err = testing::internal::GetCapturedStderr();
    // Checked before the fields, which mean nothing if no box was seen.
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, text);
    EXPECT_EQ(seen.caption, "Velkora Simulation Loading: ERROR");
    EXPECT_EQ(seen.icon, c.icon);
    // Both lists are sorted, so the order in which the box lists its buttons does not matter.
    std::vector<std::string> expected = c.buttons, got = seen.buttons;
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    // MB_SYSTEMMODAL alone decides whether the box stays on top: the first and third rows have it,
    // the others do not.
    EXPECT_EQ(seen.onTop, (c.style & MB_SYSTEMMODAL) != 0);
    EXPECT_NE(err.find(std::string("Velkora Simulation Loading: ERROR: ") + text), std::string::npos)
        << "the text stays on standard error as well";
  }
}

std::vector<QMessageBox*> VisibleBoxes() {
  std::vector<QMessageBox*> boxes;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box && box->isVisible()) boxes.push_back(box);
  }
  return boxes;
}

// Lets the event loop run until the boxes on the screen have changed.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
  // processEvents can leave deleteLater requests waiting, so they are delivered by hand; the last
  // round then handles whatever the deletions set off.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

TEST(PlatformMessageBox, InsideAFrameABoxThatOnlyTellsIsShownWithoutWaitingOneAtATime) {
  ASSERT_TRUE(TestGui());
  testing::internal::CaptureStderr();
  {
    // While this scope lives the calls below return without an answer from the user, so six of
    // them can follow one another with no timer to press anything.
    PlatformFrameScope frame;
    EXPECT_TRUE(PlatformInFrame());
    EXPECT_EQ(PlatformMessageBox(nullptr, "The CDU at 10.0.0.9 stopped answering.", "CDU link",
                                 MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL),
              IDOK);
    EXPECT_EQ(PlatformMessageBox(nullptr, "Snap File Error.", "Snapshot", MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(PlatformMessageBox(nullptr, "The CDU at 10.0.0.9 stopped answering.", "CDU link",
                                 MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL),
              IDOK);
    // The same text under another caption is another message.
    PlatformMessageBox(nullptr, "Snap File Error.", "Panel Library", MB_OK);
    PlatformMessageBox(nullptr, "Snap File Error.", "Snapshot", MB_OK | MB_ICONERROR);
    PlatformMessageBox(nullptr, "Snap File Error.", "Snapshot", MB_OK | MB_ICONERROR);
  }
  EXPECT_FALSE(PlatformInFrame());
  Settle();
  const std::string err = testing::internal::GetCapturedStderr();
  // Compared whole, not searched: six calls may leave just three lines, so a repeat must add
  // nothing.
  EXPECT_EQ(err,
            "CDU link: The CDU at 10.0.0.9 stopped answering.\nSnapshot: Snap File Error.\n"
            "Panel Library: Snap File Error.\n")
      << "each text once on standard error";

  struct Seen {
    std::string text, caption, repeats;
    bool modal, onTop;
  };
  std::vector<Seen> seen;
  // One round more than the three boxes expected, so a fourth would be recorded and fail the count
  // below.
  for (int i = 0; i < 4; ++i) {
    const std::vector<QMessageBox*> boxes = VisibleBoxes();
    if (boxes.empty()) break;
    ASSERT_EQ(boxes.size(), 1u) << "one box at a time";
    QMessageBox* box = boxes[0];
    // Copied out before the click, since the box may be deleted by the time Settle returns.
    seen.push_back({box->text().toStdString(), box->windowTitle().toStdString(),
                    box->informativeText().toStdString(),
                    box->isModal() || box->windowModality() != Qt::NonModal,
                    box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)});
    box->button(QMessageBox::Ok)->click();
    Settle();
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].text, "The CDU at 10.0.0.9 stopped answering.");
  EXPECT_EQ(seen[0].caption, "CDU link");
  // The count covers calls with the same text and caption even when another message came between:
  // the first and third calls make 2.
  EXPECT_EQ(seen[0].repeats, "This message came 2 times.");
  EXPECT_TRUE(seen[0].onTop);
  EXPECT_EQ(seen[1].text, "Snap File Error.");
  EXPECT_EQ(seen[1].caption, "Snapshot");
  // The second, fifth and sixth calls make 3; the fourth has another caption and counts apart.
  EXPECT_EQ(seen[1].repeats, "This message came 3 times.");
  EXPECT_FALSE(seen[1].onTop);
  EXPECT_EQ(seen[2].caption, "Panel Library");
  EXPECT_EQ(seen[2].repeats, "");
  for (const Seen& s : seen) EXPECT_FALSE(s.modal);

  // A question inside a frame still waits for its answer; boxes left up go
  // with the GUI.
  {
    PlatformFrameScope frame;
    PlatformMessageBox(nullptr, "Left up.", "c", MB_OK);
    SeenBox question;
    PressWhenShown(QMessageBox::No, &question);
    // MB_YESNO needs a real choice, so this call blocks even in a frame, and the timer armed above
    // must answer it.
    EXPECT_EQ(PlatformMessageBox(nullptr, "Are you sure you want to exit?", "Tarven", MB_YESNO), IDNO);
    EXPECT_TRUE(question.shown);
  }
  Settle();
  // The question is gone and the box that only tells is left, unanswered.
  EXPECT_EQ(VisibleBoxes().size(), 1u);
}

// A box raised while a question waits (a link lost during the exit question)
// would sit above the question with its OK blocked: it waits for the answer,
// and the box already up steps aside meanwhile.
TEST(PlatformMessageBox, BoxesWaitForTheQuestionThatIsUp) {
  ASSERT_TRUE(TestGui());
  testing::internal::CaptureStderr();
  {
    PlatformFrameScope frame;
    PlatformMessageBox(nullptr, "Up before.", "c", MB_OK | MB_SYSTEMMODAL);
  }
  Settle();
  ASSERT_EQ(VisibleBoxes().size(), 1u);

  std::vector<std::string> duringQuestion;
  bool asked = false;
  auto* timer = new QTimer;
  // Locals are captured by reference, which holds because the test stays inside the question's
  // call until this callback clicks No.
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    // The box already up is not modal, so it cannot be mistaken for the question.
    auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!question || !question->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    asked = true;
    {
      // The question was asked outside a frame, so the callback opens its own to raise a box that
      // does not wait.
      PlatformFrameScope frame;
      PlatformMessageBox(nullptr, "Lost while asked.", "CDU link", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
    }
    // Gives the new box the chance to appear, so that its absence from the list means it was held
    // back.
    for (int i = 0; i < 3; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    for (QMessageBox* b : VisibleBoxes()) duringQuestion.push_back(b->text().toStdString());
    question->button(QMessageBox::No)->click();
  });
  timer->start(20);
  EXPECT_EQ(PlatformMessageBox(nullptr, "Are you sure you want to exit?", "Tarven", MB_YESNO), IDNO);
  ASSERT_TRUE(asked);
  EXPECT_EQ(duringQuestion, std::vector<std::string>{"Are you sure you want to exit?"});

  Settle();
  std::vector<std::string> after;
  for (int i = 0; i < 3; ++i) {
    const std::vector<QMessageBox*> boxes = VisibleBoxes();
    if (boxes.empty()) break;
    ASSERT_EQ(boxes.size(), 1u);
    after.push_back(boxes[0]->text().toStdString());
    boxes[0]->button(QMessageBox::Ok)->click();
    Settle();
  }
  // Both come once the question is answered, the one that stepped aside first and the one raised
  // meanwhile after it.
  EXPECT_EQ(after, (std::vector<std::string>{"Up before.", "Lost while asked."}));
  testing::internal::GetCapturedStderr();
}

}  // namespace

namespace {

// At start-up, outside any frame: a box that only tells is up without
// holding the start, and a box that waits for its answer gives way to a
// request to stop (SIGTERM), which the program then takes.
TEST(PlatformMessageBox, ABoxNeverHoldsTheStartOrAStop) {
  ASSERT_TRUE(TestGui());
  // Clears boxes still up or waiting, so the count of one below is this test's own box.
  PlatformCloseFrameBoxes();
  Settle();
  testing::internal::CaptureStderr();
  ASSERT_FALSE(PlatformInFrame());
  EXPECT_EQ(PlatformNoticeBox(nullptr, "The loading picture /opt/bgndload.bmp is not shown: it is missing.",
                              "Tarven", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL),
            IDOK);
  Settle();
  std::vector<QMessageBox*> up = VisibleBoxes();
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0]->windowModality(), Qt::NonModal);
  PlatformCloseFrameBoxes();
  Settle();

  // Must come before the first raise: by default SIGTERM would end the test process.
  PlatformCatchStopSignals();
  // Fires from inside the box's loop, since the call on the next line is already waiting by then.
  QTimer::singleShot(50, [] { std::raise(SIGTERM); });
  // Nobody presses anything: the stop request closes the box, and the answer is Cancel, which the
  // style offers.
  EXPECT_EQ(PlatformMessageBox(nullptr, "Save changes to layout.cfg?", "Layout", MB_YESNOCANCEL), IDCANCEL);
  QTimer::singleShot(50, [] { std::raise(SIGTERM); });
  // With OK as the only button, the stop request is answered by IDOK.
  EXPECT_EQ(PlatformMessageBox(nullptr, "Unable to initialize: no driver.  ABORTING...", "Loading",
                               MB_OK | MB_SYSTEMMODAL),
            IDOK);
  // The boxes gave way without using up the request, so it is still here to be taken; taking it
  // clears it.
  EXPECT_TRUE(PlatformTakeStopSignal());
  EXPECT_FALSE(PlatformStopSignalPending());
  testing::internal::GetCapturedStderr();
  // Gives both signals back their default action, so they can end the test process again.
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
}

}  // namespace
