/*
 * Takes dialogs from text to screen: a template is written to a file, read back, compared, and run
 * as a real Qt dialog under scripted input. Further tests run an owner-drawn button that its
 * procedure leaves unpainted, give the parser malformed text and compare the exact error, and
 * parse the built-in dialogs. A test that shows a dialog starts the GUI first and shuts it down
 * last. Its procedure leaves results in static variables, which are checked after the dialog has
 * ended.
 */
#include "exec/dialog_file.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/effect_window.h"
#include "platform/main_window.h"
#include "support/temp_dir.h"

namespace {

using K = PlatformDialogItem;

constexpr auto Item = PlatformDialogItemAt;

// One item of every kind, with every flag somewhere, and texts that need escaping.
PlatformDialogTemplate EveryKind() {
  PlatformDialogTemplate t;
  // Quotes and a backslash need escaping, and the two 0xE9 bytes show that text outside ASCII
  // survives the round trip.
  t.caption = "Every \"kind\" \\ \xE9t\xE9";
  t.width = 420;
  t.height = 520;
  t.pointSize = 10;
  t.ownerModal = true;
  t.items = {
      Item(K::TABS, 10, "First|Second", 10, 5, 400, 24),
      Item(K::TEXT, 11, "Two lines\nof text", 10, 35, 190, 30),
      Item(K::LABEL, 12, "Label:\tone", 210, 35, 190, 20),
      Item(K::EDIT, 13, "", 10, 70, 190, 22),
      Item(K::MULTILINE, 14, "", 210, 70, 190, 40),
      Item(K::COMBO, 15, "", 10, 100, 190, 22),
      Item(K::GROUP, 0, "Choice", 10, 130, 190, 70),
      Item(K::RADIO, 16, "Left", 20, 150, 170, 20),
      Item(K::RADIO, 17, "Right", 20, 175, 170, 20),
      Item(K::CHECK, 18, "Checked", 210, 130, 190, 20),
      Item(K::LIST, 19, "", 210, 155, 190, 80),
      Item(K::SWATCH, 20, "", 10, 210, 40, 20),
      Item(K::RICH, 21, "", 60, 210, 140, 60),
      Item(K::PICTURE, 22, "", 10, 280, 60, 60),
      Item(K::SPIN, 23, "", 210, 245, 80, 22),
      Item(K::TREE, 24, "", 80, 280, 200, 120),
      Item(K::OWNERDRAWN, 25, "Face", 290, 280, 60, 40),
      Item(K::EDIT, 26, "", 10, 410, 190, 22),
      Item(K::BUTTON, 1, "OK", 230, 480, 80, 28),
      Item(K::BUTTON, 2, "Cancel", 320, 480, 80, 28),
      Item(K::LIST, 30, "", 300, 410, 100, 60),
  };
  // These indexes are positions in the list above, not item numbers: 3 is edit 13, 2 is label 12,
  // 17 is edit 26, 18 is the OK button and 20 is list 30. An item inserted in the middle shifts
  // them.
  t.items[3].maxLength = 8;
  t.items[2].hidden = true;
  // Tabs count from 1 here, while the tab bar and SelectedListItem count from 0, so this tab is
  // index 1 further down.
  t.items[17].tab = 2;  // the edit on the second tab
  t.items[18].isDefault = true;
  t.items[20].multiSelect = true;
  t.items[20].tab = 1;
  return t;
}

// Finds an item's widget by its object name, which is the item number in decimal. W must fit the
// widget's class, otherwise the result is null.
template <class W>
W* Find(int id) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = top->findChild<W*>(QString::number(id))) return w;
  return nullptr;
}

TEST(DialogFiles, ADialogWithEveryKindIsWrittenReadBackEqualAndRunsAsWritten) {
  const PlatformDialogTemplate written = EveryKind();
  TempDir dir("dialog-file");
  ASSERT_EQ(DialogFileWrite((dir / "every.dlg").string(), written), FileWriteResult::kOk);
  PlatformDialogTemplate read;
  std::string error;
  ASSERT_TRUE(DialogFileRead((dir / "every.dlg").string(), &read, &error)) << error;
  EXPECT_EQ(read, written) << dir.Read("every.dlg");

  // Static because Qt needs argc and argv to stay valid as long as the application object exists.
  static int argc = 1;
  static char arg0[] = "platform_tests";
  static char* argv[] = {arg0, nullptr};
  ASSERT_TRUE(PlatformInitGui(argc, argv));

  // What the procedure and the scripted input observed. The starting values differ from the
  // expected ones, such as -2 for the selections and true for hiddenShown, so a step that never
  // ran fails its check.
  struct Seen {
    int child = 0;  // the tree's line the person selects
    std::string edit, multiline, combo, spin, tree, treeLine, onSecondTab;
    bool check = false, left = false, right = false, painted = false;
    int list = -2, tab = -2, treeSelected = -2;
    std::vector<std::pair<unsigned, intptr_t>> messages;
    bool secondTabEditShown = false, hiddenShown = true;
    QRgb face = 0;
  };
  static Seen seen;
  // A static keeps its contents when the test is repeated in one process, so it is cleared here.
  seen = Seen{};
  // The lambda captures nothing and reaches its results through the static alone. For a command or
  // change, w is the item number; for a draw message, l carries the drawing's address.
  const auto proc = [](PlatformDialog* d, unsigned message, intptr_t w, intptr_t l) -> intptr_t {
    if (message == PLATFORM_DLG_DRAW) {
      auto* drawing = reinterpret_cast<PlatformDialogDrawing*>(l);
      const PlatformColour green{0, 200, 0};
      // No pen means no outline, so the whole rectangle is the brush's green.
      drawing->canvas->SetPen(nullptr);
      drawing->canvas->SetBrush(&green);
      drawing->canvas->Rectangle(drawing->rect);
      seen.painted = true;
      return 1;
    }
    if (message == PLATFORM_DLG_INIT) {
      d->AddListText(15, "FMC");
      d->AddListText(15, "Autoflight");
      d->AddListText(19, "Speed");
      d->AddListText(19, "Altitude");
      d->SetSpinRange(23, 0, 10);
      // Parent 0 puts the line at the top level. The returned number serves as the parent of the
      // two airports below it.
      const int route = d->AddTreeItem(24, 0, "Route");
      d->AddTreeItem(24, route, "KSEA");
      seen.child = d->AddTreeItem(24, route, "KPDX");
      EXPECT_EQ(d->AddTreeItem(24, 999, "nowhere"), 0) << "an unknown parent takes no line";
      // PlatformRunDialog returns only after End, so the input has to be queued from here and is
      // played by the dialog's own event loop.
      QTimer::singleShot(50, [] {
        // Nine characters for an edit limited to eight: the final 8 is dropped.
        QTest::keyClicks(Find<QLineEdit>(13), "N12345678");
        QTest::keyClicks(Find<QPlainTextEdit>(14), "two words");
        Find<QComboBox>(15)->setCurrentIndex(1);
        Find<QRadioButton>(17)->click();
        Find<QCheckBox>(18)->click();
        Find<QListWidget>(19)->setCurrentRow(1);
        // Two steps up from 0, inside the range 0 to 10, give the "2" checked later.
        QTest::keyClick(Find<QSpinBox>(23), Qt::Key_Up);
        QTest::keyClick(Find<QSpinBox>(23), Qt::Key_Up);
        // Visibility must be read while the dialog is up; after it closes, isVisible is false for
        // the other items too.
        seen.hiddenShown = Find<QWidget>(12)->isVisible();
        auto* tree = Find<QTreeWidget>(24);
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
          if ((*it)->text(0) == "KPDX") {
            tree->setCurrentItem(*it);
            // Selecting the line accounts for the change message, and this signal, emitted by
            // hand, stands for the double click behind the command message.
            emit tree->itemDoubleClicked(*it, 0);
          }
        Find<QTabBar>(10)->setCurrentIndex(1);
        seen.secondTabEditShown = Find<QLineEdit>(26)->isVisible();
        auto* face = Find<QPushButton>(25);
        // grab renders the button into an image, which makes the procedure paint it; the centre
        // pixel is well away from any border.
        seen.face = face->grab().toImage().pixel(face->width() / 2, face->height() / 2);
        QTest::mouseClick(face, Qt::LeftButton);
        // OK comes last, because its command collects the values and ends the dialog.
        Find<QPushButton>(1)->click();
      });
      return 1;
    }
    if (message == PLATFORM_DLG_COMMAND || message == PLATFORM_DLG_CHANGE)
      seen.messages.push_back({message, w});
    if (message == PLATFORM_DLG_COMMAND && w == 1) {
      // The items are read before End, while the dialog still holds them.
      seen.edit = d->ItemText(13);
      seen.multiline = d->ItemText(14);
      seen.combo = d->ItemText(15);
      seen.left = d->IsChecked(16);
      seen.right = d->IsChecked(17);
      seen.check = d->IsChecked(18);
      seen.list = d->SelectedListItem(19);
      seen.spin = d->ItemText(23);
      seen.treeSelected = d->SelectedTreeItem(24);
      seen.tree = d->ItemText(24);
      seen.treeLine = d->TreeItemText(24, seen.child);
      seen.tab = d->SelectedListItem(10);
      d->End(1);
    }
    return message == PLATFORM_DLG_INIT || message == PLATFORM_DLG_COMMAND;
  };
  // Runs the template that was read from the file, not the one built in memory. The result is the
  // value given to End.
  EXPECT_EQ(PlatformRunDialog(read, nullptr, proc, 0, true), 1);
  EXPECT_EQ(seen.edit, "N1234567") << "cut to its maximum length";
  EXPECT_EQ(seen.multiline, "two words");
  EXPECT_EQ(seen.combo, "Autoflight");
  EXPECT_FALSE(seen.left);
  EXPECT_TRUE(seen.right);
  EXPECT_TRUE(seen.check);
  EXPECT_EQ(seen.list, 1);
  EXPECT_EQ(seen.spin, "2");
  EXPECT_EQ(seen.treeSelected, seen.child);
  EXPECT_EQ(seen.tree, "KPDX");
  EXPECT_EQ(seen.treeLine, "KPDX");
  EXPECT_EQ(seen.tab, 1);
  EXPECT_TRUE(seen.secondTabEditShown) << "the second tab shows its items";
  EXPECT_FALSE(seen.hiddenShown) << "a hidden item stays hidden";
  EXPECT_TRUE(seen.painted);
  EXPECT_EQ(qGreen(seen.face), 200) << "the procedure paints the owner-drawn face";
  const auto has = [](unsigned message, intptr_t id) {
    return std::find(seen.messages.begin(), seen.messages.end(), std::make_pair(message, id)) !=
           seen.messages.end();
  };
  // Typing, spinning, selecting a tree line and switching tabs must report a change; clicks and
  // the double click must report a command. Only presence is checked, not order or number.
  for (const auto& [message, id] : std::vector<std::pair<unsigned, intptr_t>>{{PLATFORM_DLG_CHANGE, 13},
                                                                              {PLATFORM_DLG_CHANGE, 23},
                                                                              {PLATFORM_DLG_CHANGE, 24},
                                                                              {PLATFORM_DLG_CHANGE, 10},
                                                                              {PLATFORM_DLG_COMMAND, 17},
                                                                              {PLATFORM_DLG_COMMAND, 18},
                                                                              {PLATFORM_DLG_COMMAND, 24},
                                                                              {PLATFORM_DLG_COMMAND, 25}})
    EXPECT_TRUE(has(message, id)) << "message " << message << " of item " << id;
  PlatformShutdownGui();
}

// Without a painting procedure an owner-drawn button shows the picture it is given.
TEST(DialogFiles, AnOwnerDrawnButtonShowsItsPictureWhenTheProcedurePaintsNothing) {
  static int argc = 1;
  static char arg0[] = "platform_tests";
  static char* argv[] = {arg0, nullptr};
  ASSERT_TRUE(PlatformInitGui(argc, argv));
  PlatformDialogTemplate t;
  t.width = 120;
  t.height = 80;
  t.items = {Item(K::OWNERDRAWN, 25, "Face", 10, 10, 60, 40)};
  static QRgb face = 0;
  const auto proc = [](PlatformDialog* d, unsigned message, intptr_t, intptr_t) -> intptr_t {
    // Returning 0 for the draw message says that nothing was painted, which lets the picture show.
    if (message != PLATFORM_DLG_INIT) return 0;
    // Static, so the image outlives this call: SetItemPicture is given its address, and the face
    // is grabbed 50 ms later. Each pixel is opaque blue in ARGB order.
    static PlatformArgbImage blue{2, 2, std::vector<uint32_t>(4, 0xFF0000FFu)};
    d->SetItemPicture(25, &blue);
    QTimer::singleShot(50, [d] {
      auto* b = Find<QPushButton>(25);
      face = b->grab().toImage().pixel(b->width() / 2, b->height() / 2);
      d->End(1);
    });
    return 1;
  };
  EXPECT_EQ(PlatformRunDialog(t, nullptr, proc, 0, true), 1);
  EXPECT_EQ(face, qRgb(0, 0, 255));
  PlatformShutdownGui();
}

TEST(DialogFiles, ABadFileIsRefusedNamingItsLineAndLeavesTheDialogAsItWas) {
  const std::string head = "caption \"Q\"\nsize 200 100\n";
  const struct {
    std::string text, error;
  } cases[] = {
      {"caption \"Q\"\n", "the size line is missing"},
      {head + "item knob 1 0 0 10 10 \"\"\n", "line 3: unknown item kind \"knob\""},
      {head + "item edit 1 0 0 10\n", "line 3: \"\" is not a whole number from 0 to 10000"},
      {head + "item edit 1 0 0 1,5 10 \"\"\n", "line 3: \"1,5\" is not a whole number from 0 to 10000"},
      {head + "item edit 1 0 0 10 10 \"open\n", "line 3: the text's closing quote is missing"},
      {head + "item edit 1 0 0 10 10 \"\" max=0\n", "line 3: \"0\" is not a whole number from 1 to 1000000"},
      {head + "item edit 1 0 0 10 10 \"\" bold\n", "line 3: unknown flag \"bold\""},
      {head + "item edit 1 0 0 10 10 \"a\\q\"\n", "line 3: an unknown escape \\q"},
      {head + "item edit 1 0 0 10 10 \"\"\nsize 10 10\n", "line 4: size after the first item"},
      {head + "# note\n\nsize 10 10\n", "line 5: size given again (first on line 2)"},
      {head + "owner-modal maybe\n", "line 3: owner-modal is yes or no, not \"maybe\""},
      {head + "points 9 10\n", "line 3: more than points takes"},
      {head + "colour red\n", "line 3: unknown line \"colour\""},
  };
  for (const auto& c : cases) {
    PlatformDialogTemplate dialog;
    dialog.caption = "kept";
    std::string error;
    EXPECT_FALSE(DialogFileParse(c.text, &dialog, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(dialog.caption, "kept") << "nothing of a refused file is taken";
  }
  // Read through the file opener: a folder is no dialog file, and the message names the path.
  TempDir dir("dialog-file");
  PlatformDialogTemplate dialog;
  std::string error;
  EXPECT_FALSE(DialogFileRead(dir.Str(), &dialog, &error));
  EXPECT_NE(error.find(dir.Str()), std::string::npos) << error;
  // The same missing height as in the table, now through a real file, to show that the line number
  // survives that route.
  dir.Write("bad.dlg", head + "item edit 1 0 0 10 10\n");
  EXPECT_FALSE(DialogFileRead((dir / "bad.dlg").string(), &dialog, &error));
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

TEST(DialogFiles, EveryBuiltInDialogReadsAndAnUnknownNameGivesNone) {
  EXPECT_FALSE(BuiltInDialogFiles().empty());
  for (const BuiltInDialogFile& file : BuiltInDialogFiles()) {
    PlatformDialogTemplate dialog;
    std::string error;
    EXPECT_TRUE(DialogFileParse(file.text, &dialog, &error)) << file.name << ": " << error;
    // Looking a dialog up by name must give the same template as parsing its text directly.
    EXPECT_EQ(BuiltInDialog(file.name), dialog) << file.name;
    EXPECT_GT(dialog.width, 0) << file.name;
    // One number names one item: two would read and write each other's text.
    std::map<int, int> uses;
    for (const PlatformDialogItem& item : dialog.items) {
      // Number 0 may repeat: it is for items that are not addressed, like the group box in
      // EveryKind.
      if (item.id == 0) continue;
      EXPECT_EQ(++uses[item.id], 1) << file.name << ": item " << item.id << " twice";
    }
  }
  // An unknown name yields an empty template, so a caller can tell by the missing items.
  EXPECT_TRUE(BuiltInDialog("no such dialog").items.empty());
}

}  // namespace
