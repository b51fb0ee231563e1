/*
 * Runs real modal dialogs and file questions under Qt and checks what the program's side is told
 * and what it can read back. The dialog tests fill a PlatformDialogTemplate, and on the init
 * message their procedure queues a timer that finds widgets by object name, which is the item id
 * in decimal, and works them as a user would. PlatformRunDialog blocks until the procedure calls
 * PlatformEndDialog, so the expectations after it read what the procedure and timer left in a
 * static record. The file questions are answered by a repeating timer started before the blocking
 * call. The last test covers jobs put off until a frame ends, and holds on frames.
 */
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/message_box.h"
#include "support/temp_dir.h"
#include "support/test_gui.h"

namespace {

TEST(PlatformDialogs, ModalDialogEndsWithTheValueItsProcedureGives) {
  ASSERT_TRUE(TestGui());

  PlatformDialogTemplate t;
  t.caption = "Question";
  t.width = 200;
  t.height = 100;
  // The rectangle is left, top, right, bottom, so this text is 180 wide and 30 high.
  t.items.push_back({PlatformDialogItem::TEXT, 200, "", {10, 10, 190, 40}, false});
  t.items.push_back({PlatformDialogItem::BUTTON, 6, "Yes", {10, 60, 90, 90}, true});
  t.items.push_back({PlatformDialogItem::BUTTON, 7, "No", {110, 60, 190, 90}, false});

  static std::string shownText;
  const auto proc = [](PlatformDialog* d, unsigned message, intptr_t w, intptr_t) -> intptr_t {
    if (message == PLATFORM_DLG_INIT) {
      d->SetItemText(200, "Continue?");
      // Press "No" once the dialog runs its own loop.
      QTimer::singleShot(50, [] {
        // The lambda captures nothing, so it searches the top-level windows for the button instead
        // of being handed the dialog.
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (auto* no = top->findChild<QPushButton*>("7")) no->click();
        }
      });
      return 1;
    }
    // For a command, w is the id of the pressed button. Handing it on as the result is what makes
    // a press of No come out of PlatformRunDialog as 7.
    if (message == PLATFORM_DLG_COMMAND) {
      PlatformEndDialog(d, w);
      return 1;
    }
    return 0;
  };
  EXPECT_EQ(PlatformRunDialog(t, nullptr, proc, 0, true), 7);
}

TEST(PlatformDialogs, FormControlsTellWhatTheUserChangesAndGiveTheirTexts) {
  ASSERT_TRUE(TestGui());

  using K = PlatformDialogItem;
  PlatformDialogTemplate t;
  t.width = 300;
  t.height = 300;
  // Appends one item of a fixed width and height. A maxLength left at 0 stands for an item that
  // asks for no limit.
  const auto item = [&t](K::Kind kind, int id, const char* text, int top, int maxLength = 0) {
    K i;
    i.kind = kind;
    i.id = id;
    i.text = text;
    i.rect = {10, top, 290, top + 24};
    i.maxLength = maxLength;
    t.items.push_back(i);
  };
  // The limit is 5 characters: the 14 typed by the timer must come back as "Ann I".
  item(K::EDIT, 107, "", 10, 5);
  item(K::MULTILINE, 106, "", 40);
  item(K::COMBO, 779, "", 70, 10);
  item(K::RADIO, 500, "None", 100);
  item(K::RADIO, 501, "High", 130);
  item(K::LABEL, 114, "0", 160);
  item(K::BUTTON, 1, "OK", 190);

  struct Seen {
    std::vector<std::pair<unsigned, intptr_t>> messages;
    std::string edit, text, combo, label;
    // Both start at -2, a value no lookup is expected to give, so a search that did not run cannot
    // pass as a hit (1) or a miss (-1).
    int found = -2, notFound = -2;
    bool timerTicked = false;
    bool initialising = false, changedWhileInitialising = false;
  };
  // Static because the procedure and its timer capture nothing. It outlives the test body, so it
  // is reset before use in case the test is repeated in one process.
  static Seen seen;
  seen = Seen{};
  const auto proc = [](PlatformDialog* d, unsigned message, intptr_t w, intptr_t) -> intptr_t {
    // Tested ahead of the init branch because a change caused by filling the controls would arrive
    // nested, while the init call is still running and the flag is set.
    if (message == PLATFORM_DLG_CHANGE && seen.initialising) seen.changedWhileInitialising = true;
    if (message == PLATFORM_DLG_INIT) {
      seen.initialising = true;
      d->AddListText(779, "FMC");
      d->AddListText(779, "Autoflight");
      d->SelectListItem(779, 0);
      d->SetItemText(106, "set by the program");
      d->SetItemText(114, "3");
      d->StartTimer(100, 20);
      // The search ignores case and gives a zero-based row: "Autoflight" was added second, so it
      // is found at 1.
      seen.found = d->FindListText(779, "AUTOFLIGHT");
      seen.notFound = d->FindListText(779, "Displays");
      // The delay lets the init call return and the dialog enter its loop first. OK is clicked
      // last because its command ends the dialog, and the earlier steps must be reported by then.
      QTimer::singleShot(50, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (auto* e = top->findChild<QLineEdit*>("107")) QTest::keyClicks(e, "Ann Instructor");
          // Init selected row 0, so going to row 1 is a real change; Qt signals no index change
          // when the same row is set again.
          if (auto* c = top->findChild<QComboBox*>("779")) c->setCurrentIndex(1);
          if (auto* r = top->findChild<QRadioButton*>("501")) r->click();
          if (auto* ok = top->findChild<QPushButton*>("1")) ok->click();
        }
      });
      seen.initialising = false;
      return 1;
    }
    // Ticks return here so that they stay out of the recorded messages.
    if (message == PLATFORM_DLG_TIMER) {
      seen.timerTicked = true;
      return 1;
    }
    seen.messages.push_back({message, w});
    // The texts are read before PlatformEndDialog, while the controls still hold what the user
    // left in them.
    if (message == PLATFORM_DLG_COMMAND && w == 1) {
      seen.edit = d->ItemText(107);
      seen.text = d->ItemText(106);
      seen.combo = d->ItemText(779);
      seen.label = d->ItemText(114);
      PlatformEndDialog(d, 1);
    }
    return 1;
  };
  EXPECT_EQ(PlatformRunDialog(t, nullptr, proc, 0, true), 1);
  EXPECT_EQ(seen.edit, "Ann I");  // cut to its length
  EXPECT_EQ(seen.text, "set by the program");
  EXPECT_EQ(seen.combo, "Autoflight");
  EXPECT_EQ(seen.label, "3");
  EXPECT_EQ(seen.found, 1);
  EXPECT_EQ(seen.notFound, -1);
  // Looks for one message and id pair anywhere in the record, so further messages or another order
  // do not fail the test.
  const auto has = [](unsigned message, intptr_t id) {
    return std::find(seen.messages.begin(), seen.messages.end(), std::make_pair(message, id)) !=
           seen.messages.end();
  };
  EXPECT_TRUE(has(PLATFORM_DLG_CHANGE, 107));
  EXPECT_TRUE(has(PLATFORM_DLG_CHANGE, 779));
  // Filling the list selected its first line: that change is the program's, and
  // once told back it made a Pointer dialog forget the direction it opened with.
  EXPECT_FALSE(seen.changedWhileInitialising);
  // A click on a radio button arrives as a command with the button's id, not just as a new state
  // to be asked for.
  EXPECT_TRUE(has(PLATFORM_DLG_COMMAND, 501));
}

TEST(PlatformDialogs, RadioButtonsChooseWithinTheirGroupAndChecksAndListsAnswer) {
  ASSERT_TRUE(TestGui());
  using K = PlatformDialogItem;
  PlatformDialogTemplate t;
  t.width = 300;
  t.height = 400;
  const auto item = [&t](K::Kind kind, int id, const char* text, int top, int height = 24) {
    K i;
    i.kind = kind;
    i.id = id;
    i.text = text;
    i.rect = {10, top, 290, top + height};
    t.items.push_back(i);
  };
  // Items 10 and 11 form one choice, 20 and 21 the other. If the four were a single group, the
  // click on 21 would clear 10, which init checked.
  item(K::GROUP, 0, "Type", 0, 60);
  item(K::RADIO, 10, "Screen", 20);
  item(K::RADIO, 11, "Transparent", 45);
  item(K::GROUP, 0, "Alignment", 75, 60);
  item(K::RADIO, 20, "Left", 95);
  item(K::RADIO, 21, "Right", 120);
  item(K::CHECK, 30, "OK Button", 150);
  item(K::LIST, 40, "", 180, 100);
  item(K::SWATCH, 50, "", 290);
  item(K::BUTTON, 1, "OK", 320);

  struct Seen {
    bool type = false, align = false, check = false;
    int selected = -2, doubleClicked = 0;
    std::vector<intptr_t> commands;
  };
  static Seen seen;
  seen = Seen{};
  const auto proc = [](PlatformDialog* d, unsigned message, intptr_t w, intptr_t) -> intptr_t {
    if (message == PLATFORM_DLG_INIT) {
      // Checking an item from the program must send no command: 10 is absent from the exact list
      // of commands expected at the end.
      d->CheckItem(10, true);
      d->AddListText(40, "Speed(kt)");
      d->AddListText(40, "Alt(ft)");
      d->SetItemColour(50, 0x0000FF);
      QTimer::singleShot(50, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (auto* r = top->findChild<QRadioButton*>("21")) r->click();
          if (auto* c = top->findChild<QCheckBox*>("30")) c->click();
          if (auto* l = top->findChild<QListWidget*>("40")) {
            // The row is set first so that SelectedListItem has something to give. The double
            // click is then emitted as a signal, without mouse events, and the two together must
            // yield a single command for 40.
            l->setCurrentRow(1);
            emit l->itemDoubleClicked(l->item(1));
          }
          if (auto* ok = top->findChild<QPushButton*>("1")) ok->click();
        }
      });
      return 1;
    }
    if (message == PLATFORM_DLG_COMMAND) {
      seen.commands.push_back(w);
      if (w == 1) {
        seen.type = d->IsChecked(10);
        seen.align = d->IsChecked(21);
        seen.check = d->IsChecked(30);
        seen.selected = d->SelectedListItem(40);
        PlatformEndDialog(d, 1);
      }
    }
    return 1;
  };
  EXPECT_EQ(PlatformRunDialog(t, nullptr, proc, 0, true), 1);
  EXPECT_TRUE(seen.type) << "choosing an alignment keeps the type";
  EXPECT_TRUE(seen.align);
  EXPECT_TRUE(seen.check);
  EXPECT_EQ(seen.selected, 1);
  // The whole list is compared, so a missing, doubled or reordered command fails: alignment radio,
  // check box, list, then OK.
  EXPECT_EQ(seen.commands, (std::vector<intptr_t>{21, 30, 40, 1}));
}

// A modal dialog that steps aside (the author works on other windows
// meanwhile) keeps running and ends with what its procedure gives once it is
// back; a list that takes several lines tells all of them.
TEST(PlatformDialogs, AHiddenModalDialogKeepsRunningAndAListTakesSeveralLines) {
  ASSERT_TRUE(TestGui());
  using K = PlatformDialogItem;
  PlatformDialogTemplate t;
  t.width = 300;
  t.height = 250;
  K list;
  list.kind = K::LIST;
  list.id = 40;
  list.rect = {10, 10, 290, 150};
  list.multiSelect = true;
  t.items.push_back(list);
  t.items.push_back({K::BUTTON, 101, "Hide", {10, 160, 140, 190}, false});
  t.items.push_back({K::BUTTON, 1, "OK", {150, 160, 290, 190}, false});

  struct Seen {
    bool hiddenWhileAside = false, shownAgain = false;
    std::vector<int> rows;
  };
  static Seen seen;
  seen = Seen{};
  // Set on init so that the timer started by the Hide command can reach the dialog without a
  // capture.
  static PlatformDialog* dialog = nullptr;
  const auto proc = [](PlatformDialog* d, unsigned message, intptr_t w, intptr_t) -> intptr_t {
    if (message == PLATFORM_DLG_INIT) {
      dialog = d;
      for (const char* name : {"CDU", "MCP", "EFIS", "OVHD"}) d->AddListText(40, name);
      // Row 3 is selected by the program and row 1 by the timer, while row 2 is selected and
      // cleared again. The answer must therefore be {1, 3}, joining both sources in row order.
      d->SetListItemSelected(40, 3, true);
      QTimer::singleShot(30, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (auto* l = top->findChild<QListWidget*>("40")) {
            l->item(1)->setSelected(true);
            l->item(2)->setSelected(true);
            l->item(2)->setSelected(false);
          }
          if (auto* b = top->findChild<QPushButton*>("101")) b->click();
        }
      });
      return 1;
    }
    if (message != PLATFORM_DLG_COMMAND) return 0;
    if (w == 101) {
      // Hiding a QDialog makes a plain QDialog::exec() return, so this checks that the run goes on
      // until PlatformEndDialog is called.
      d->SetShown(false, true);
      // That this timer fires at all shows that events are still handled while the dialog is
      // hidden. It records the hidden state before bringing the dialog back, then presses OK to
      // end the run.
      QTimer::singleShot(60, [] {
        seen.hiddenWhileAside = !dialog->Shown();
        dialog->SetShown(true, false);
        seen.shownAgain = dialog->Shown();
        for (QWidget* top : QApplication::topLevelWidgets())
          if (auto* ok = top->findChild<QPushButton*>("1")) ok->click();
      });
    } else if (w == 1) {
      seen.rows = d->SelectedListItems(40);
      PlatformEndDialog(d, 1);
    }
    return 1;
  };
  EXPECT_EQ(PlatformRunDialog(t, nullptr, proc, 0, true), 1);
  EXPECT_TRUE(seen.hiddenWhileAside);
  EXPECT_TRUE(seen.shownAgain);
  EXPECT_EQ(seen.rows, (std::vector<int>{1, 3}));
}

TEST(PlatformDialogs, RichTextIsSetReplacedFormattedAndReadAndTabsShowTheirOwnItems) {
  ASSERT_TRUE(TestGui());
  using K = PlatformDialogItem;
  PlatformDialogTemplate t;
  t.width = 300;
  t.height = 300;
  // The last argument is the page, counted from 1: items with tab 1 show at bar index 0, those
  // with tab 2 at index 1. The bar itself and OK have 0.
  const auto item = [&t](K::Kind kind, int id, const char* text, int top, int tab) {
    K i;
    i.kind = kind, i.id = id, i.text = text, i.tab = tab;
    i.rect = {10, top, 290, top + 60};
    t.items.push_back(i);
  };
  // One text carries the page titles, parted by '|'.
  item(K::TABS, 90, "General|Text pages", 0, 0);
  item(K::EDIT, 91, "", 70, 1);
  item(K::RICH, 92, "", 70, 2);
  item(K::RICH, 93, "", 140, 2);
  item(K::BUTTON, 1, "OK", 220, 0);

  struct Seen {
    // The flags start as the opposite of what is expected, so a timer that finds no widgets fails
    // the test instead of passing it by default.
    bool editShown = false, richShown = true, editShownAfter = true, richShownAfter = false;
    bool tabChanged = false;
    int tab = -1;
    PlatformRichText text, typed;
    PlatformRichRun format;
  };
  static Seen seen;
  seen = Seen{};
  // Builds the smallest page with text: one element holding one run. It is static so that the
  // captureless procedure can call it.
  static const auto page = [](const char* text) {
    PlatformRichText p(1);
    PlatformRichRun run;
    run.text = text;
    p[0].runs.push_back(run);
    return p;
  };
  const auto proc = [](PlatformDialog* d, unsigned message, intptr_t w, intptr_t) -> intptr_t {
    if (message == PLATFORM_DLG_INIT) {
      // Each page replaces the one before.
      d->SetRichText(92, page("first"));
      d->SetRichText(92, page("second"));
      // Margins are set between two replacements, so the last text is put into an editor already
      // formatted. Reading it back must still give one element with one run.
      d->SetRichMargins(92, 5, 5, 5, 5);
      d->SetRichText(92, page("third"));
      d->SetRichText(93, {});
      QTimer::singleShot(50, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          auto* tabs = top->findChild<QTabBar*>("90");
          auto* rich = top->findChild<QTextEdit*>("92");
          auto* edit = top->findChild<QLineEdit*>("91");
          if (!tabs || !rich || !edit) continue;
          // Visibility is taken on both sides of the switch to index 1: the edit field must give
          // way to the rich text.
          seen.editShown = edit->isVisible(), seen.richShown = rich->isVisible();
          tabs->setCurrentIndex(1);
          seen.editShownAfter = edit->isVisible(), seen.richShownAfter = rich->isVisible();
          // The selection has to last until the OK command, where the colour is applied to it.
          // Typing goes to the other editor and leaves it alone.
          rich->selectAll();
          if (auto* empty = top->findChild<QTextEdit*>("93")) QTest::keyClicks(empty, "typed");
          if (auto* ok = top->findChild<QPushButton*>("1")) ok->click();
        }
      });
      return 1;
    }
    if (message == PLATFORM_DLG_CHANGE && w == 90) seen.tabChanged = true;
    if (message == PLATFORM_DLG_COMMAND && w == 1) {
      seen.tab = d->SelectedListItem(90);
      // Colouring comes before the two reads, so both the text's run and the selection's format
      // must show the new colour.
      d->SetRichSelectionColour(92, 0x0000FF);
      seen.text = d->RichText(92);
      seen.format = d->RichSelectionFormat(92);
      seen.typed = d->RichText(93);
      PlatformEndDialog(d, 1);
    }
    return 1;
  };
  EXPECT_EQ(PlatformRunDialog(t, nullptr, proc, 0, true), 1);
  EXPECT_TRUE(seen.editShown);
  EXPECT_FALSE(seen.richShown);
  EXPECT_FALSE(seen.editShownAfter);
  EXPECT_TRUE(seen.richShownAfter);
  EXPECT_TRUE(seen.tabChanged);
  EXPECT_EQ(seen.tab, 1);
  // The sizes are asserted, not just expected, because the lines after them index element 0.
  ASSERT_EQ(seen.text.size(), 1u);
  ASSERT_EQ(seen.text[0].runs.size(), 1u);
  EXPECT_EQ(seen.text[0].runs[0].text, "third");
  EXPECT_EQ(seen.text[0].runs[0].colour, 0x0000FFu) << "the selection took the colour";
  EXPECT_EQ(seen.format.colour, 0x0000FFu);
  // Text typed into an empty page takes the editor's own size, which the
  // page then keeps.
  ASSERT_EQ(seen.typed.size(), 1u);
  ASSERT_EQ(seen.typed[0].runs.size(), 1u);
  EXPECT_EQ(seen.typed[0].runs[0].text, "typed");
  EXPECT_GT(seen.typed[0].runs[0].halfPoints, 0);
}

// A file question confined to its folder: Qt's own dialog, centred in the
// area asked for, without the buttons that lead to another folder or make
// one, its folder list only shown.
TEST(PlatformDialogs, AConfinedFileQuestionOpensCentredWithoutItsFolderButtons) {
  ASSERT_TRUE(TestGui());
  TempDir dir("file-question");
  PlatformFileQuestion q;
  q.title = "Save a snapshot";
  q.folder = dir.Str();
  q.filters = {{"Snapshots", "*.snp"}};
  q.defaultExtension = "snp";
  q.confined = true;
  q.areaLeft = 100, q.areaTop = 50, q.areaWidth = 1000, q.areaHeight = 800;
  struct Seen {
    bool found = false;
    QPoint at;
    QSize size;
    std::vector<std::string> buttons;
    // Starts true, so a dialog without the folder list fails as well as one whose list can be
    // used.
    bool folderList = true;
  } seen;
  // The timer repeats because the moment the dialog appears is not known: it looks again every 30
  // ms until a visible one is found. The locals captured by reference stay alive because
  // PlatformChooseFile blocks in this same function.
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<QFileDialog*>(top);
      if (!d || !d->isVisible()) continue;
      seen.found = true;
      seen.at = d->pos();
      seen.size = d->size();
      // A button that cannot be found is recorded too, so the test demands Qt's own widgets,
      // hidden, and does not pass merely because a name is unknown.
      for (const char* name : {"toParentButton", "newFolderButton", "backButton", "forwardButton"})
        if (auto* b = d->findChild<QToolButton*>(name); !b || b->isVisible()) seen.buttons.push_back(name);
      if (auto* c = d->findChild<QComboBox*>("lookInCombo")) seen.folderList = c->isEnabled();
      look.stop();
      d->reject();
    }
  });
  look.start(30);
  EXPECT_EQ(PlatformChooseFile(nullptr, q), "");
  ASSERT_TRUE(seen.found);
  // With a dialog 600 x 400, for example, the place is x = 100 + 400 / 2 = 300 and y = 50 + 400 /
  // 2 = 250, centring it on (600, 450).
  EXPECT_EQ(seen.at, QPoint(100 + (1000 - seen.size.width()) / 2, 50 + (800 - seen.size.height()) / 2));
  // The message is evaluated just when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(seen.buttons.empty()) << seen.buttons.front();
  EXPECT_FALSE(seen.folderList);
}

// The folder of a confined question is no place of the user's: the side bar,
// history and last folder of every later file dialog stay as they were.
TEST(PlatformDialogs, AConfinedFileQuestionLeavesTheUsersPlacesAsTheyWere) {
  ASSERT_TRUE(TestGui());
  TempDir settingsDir("file-settings"), userDir("file-user"), dir("file-question");
  // The redirection holds for the whole process and for QSettings objects made afterwards, so it
  // comes before the first of them.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString(settingsDir.Str()));
  // A destructor puts the path back however the test is left. Being declared after the folders, it
  // runs before they are destroyed.
  struct BackToTheUsersSettings {
    ~BackToTheUsersSettings() {
      QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                         QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
  } back;
  const QString user = QUrl::fromLocalFile(QString::fromStdString(userDir.Str())).toString();
  for (const bool accepted : {false, true}) {
    SCOPED_TRACE(accepted ? "chosen" : "cancelled");
    {
      // The inner block matters: destroying the QSettings writes its values out before the dialog
      // opens. Removing the group first clears what the earlier round left, including any last
      // visited folder.
      QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
      settings.remove(QStringLiteral("FileDialog"));
      settings.setValue(QStringLiteral("FileDialog/shortcuts"), QStringList{user});
      settings.setValue(QStringLiteral("FileDialog/history"), QStringList{user});
    }
    PlatformFileQuestion q;
    q.title = "Save a snapshot";
    q.folder = dir.Str();
    q.filters = {{"Snapshots", "*.snp"}};
    q.defaultExtension = "snp";
    q.file = "kept.snp";
    q.save = true;
    q.confined = true;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<QFileDialog*>(top);
        if (!d || !d->isVisible()) continue;
        answer.stop();
        // QFileDialog::accept is protected while QDialog::accept is public, so the cast makes the
        // call possible. It is virtual, and the file dialog's own version still runs.
        accepted ? static_cast<QDialog*>(d)->accept() : d->reject();
      }
    });
    answer.start(30);
    EXPECT_EQ(PlatformChooseFile(nullptr, q).empty(), !accepted);
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    // Joins the stored list with '|', so an added folder would show up as a longer text than the
    // single place put in before.
    auto kept = [&settings](const char* key) {
      return settings.value(QStringLiteral("FileDialog/") + QLatin1String(key))
          .toStringList()
          .join('|')
          .toStdString();
    };
    EXPECT_EQ(kept("shortcuts"), user.toStdString());
    EXPECT_EQ(kept("history"), user.toStdString());
    EXPECT_FALSE(settings.contains(QStringLiteral("FileDialog/lastVisited")));
    // The next dialog, as any part of the trainer opens one.
    QFileDialog next;
    // Without the native dialog Qt builds its own widgets, whose side bar is the one asked for its
    // places here.
    next.setOption(QFileDialog::DontUseNativeDialog);
    for (const QUrl& place : next.sidebarUrls())
      EXPECT_FALSE(QDir(place.toLocalFile()) == QDir(QString::fromStdString(dir.Str())))
          << place.toString().toStdString();
  }
}

TEST(PlatformDialogs, AJobQueuedInAFrameRunsAfterItAndAHoldStopsTheFrames) {
  int runs = 0;
  PlatformRunAfterFrame([&runs] { ++runs; });  // outside a frame: at once
  EXPECT_EQ(runs, 1);

  ASSERT_TRUE(TestGui());
  {
    PlatformFrameScope frame;
    PlatformRunAfterFrame([&runs] { ++runs; });
    // Inside the frame the job is merely queued, so the count stays at 1. It reaches 2 once the
    // scope has closed and events are processed, while the captured counter is still alive.
    EXPECT_EQ(runs, 1);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 2);

  EXPECT_FALSE(PlatformFramesHeld());
  {
    // The hold lasts as long as this object, and leaving the block releases it.
    PlatformFrameHold hold;
    EXPECT_TRUE(PlatformFramesHeld());
  }
  EXPECT_FALSE(PlatformFramesHeld());
}

}  // namespace
