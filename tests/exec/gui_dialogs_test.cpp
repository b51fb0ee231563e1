/*
 * Runs the dialog code by replacing the platform's dialog runner with FakeRunner. The runner
 * records the template, sends the init message to the real dialog procedure and, for a modal
 * dialog, then presses the button in g_press. What the procedure passes to End becomes the
 * dialog's result. Tests set g_press first and afterwards inspect g_shown and g_last.
 */
#include "exec/gui_dialogs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/message_capture.h"

namespace {

// Runs dialogs without a screen: initialises them, then presses g_press.
struct FakeDialog : PlatformDialog {
  void End(intptr_t r) override {
    result = r;
    ended = true;
  }
  void SetItemText(int id, const char* text) override { items[id] = text ? text : ""; }
  PlatformRect Rect() const override { return {0, 0, 200, 100}; }
  void Move(int x, int y) override {
    movedX = x;
    movedY = y;
  }
  intptr_t result = -1;
  bool ended = false;
  std::map<int, std::string> items;
  int movedX = -1, movedY = -1;
};

int g_press = 0;
std::vector<PlatformDialogTemplate> g_shown;
FakeDialog g_last;

intptr_t FakeRunner(const PlatformDialogTemplate& t, void*, PlatformDialogProc proc, intptr_t init,
                    bool modal) {
  g_shown.push_back(t);
  // A fresh dialog for each run, so item texts and results of an earlier one cannot satisfy a
  // check.
  g_last = FakeDialog{};
  proc(&g_last, PLATFORM_DLG_INIT, 0, init);
  // A modeless dialog returns before any button is pressed. The value 1234 lets a test recognise
  // this path.
  if (!modal) return 1234;
  proc(&g_last, PLATFORM_DLG_COMMAND, g_press, 0);
  return g_last.result;
}

class GuiDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The previous runner is kept and put back in TearDown, because the setting is global.
    previous = PlatformSetDialogRunner(&FakeRunner);
    g_shown.clear();
  }
  void TearDown() override { PlatformSetDialogRunner(previous); }
  PlatformDialogRunner previous = nullptr;
};

// Kind 0 shows one button, 4 shows two and 3 shows three. The result is the pressed button's code,
// except that button 2 of kind 3 gives 0. Each template has one item more than its buttons, and
// the question goes into item 200.
TEST_F(GuiDialogs, ConfirmationsReturnTheButtonCodes) {
  struct Case {
    int kind, press, result;
    size_t buttons;
  };
  for (const Case c :
       {Case{0, 1, 1, 1}, Case{4, 6, 6, 2}, Case{4, 7, 7, 2}, Case{3, 2, 0, 3}, Case{3, 6, 6, 3}}) {
    SCOPED_TRACE(c.kind * 10 + c.press);
    g_shown.clear();
    g_press = c.press;
    EXPECT_EQ(GUI_Confirm(nullptr, "Delete the report?", c.kind), c.result);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].items.size(), 1 + c.buttons);
    EXPECT_EQ(g_last.items[200], "Delete the report?");
  }
  g_shown.clear();
  // Kinds 1 and 2 return 0 without showing a dialog at all.
  EXPECT_EQ(GUI_Confirm(nullptr, "x", 1), 0);
  EXPECT_EQ(GUI_Confirm(nullptr, "x", 2), 0);
  EXPECT_TRUE(g_shown.empty());
}

TEST_F(GuiDialogs, UnknownTemplateReportsAndReturnsZero) {
  MessageCapture boxes;
  EXPECT_EQ(GUI_DialogFromResource(nullptr, "NO_SUCH_DIALOG", nullptr, &GUI_ConfirmDlgProc, 1), 0);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Not enough memory to load a resource"});
}

TEST_F(GuiDialogs, RegisteredTemplatesRunModelessWithTheirParameter) {
  static intptr_t seen = 0;
  PlatformDialogTemplate t;
  t.caption = "Report";
  // The template has to be registered before it can be opened by name.
  GUI_RegisterTemplate("DR_VIEW", t);
  const auto proc = [](PlatformDialog*, unsigned message, intptr_t, intptr_t l) -> intptr_t {
    if (message == PLATFORM_DLG_INIT) seen = l;
    return 1;
  };
  // The 77 travels through the runner and reaches the procedure as the last argument of the init
  // message.
  EXPECT_EQ(GUI_DialogFromResourceParam(nullptr, "DR_VIEW", nullptr, proc, 77, 0), 1234);
  EXPECT_EQ(seen, 77);
}

TEST(GuiFontScaling, PointSizeFollowsTheSystemFont) {
  EXPECT_EQ(GUI_PatchedPointSize(16), 10);
  EXPECT_EQ(GUI_PatchedPointSize(20), 0);
  EXPECT_EQ(GUI_PatchedPointSize(24), 6);
}

// With a limit of 100, the line of 60 A, a blank and 60 B breaks at the blank, and the piece keeps
// that blank. A line that fits is taken whole, and a line end at the very start gives an empty
// piece.
TEST(GuiWrapLine, PiecesEndAtLineEndsOrTheLastBlank) {
  struct Case {
    std::string src;
    int n;
    std::string piece;
  };
  const std::vector<Case> cases = {
      {"ABCDEF\r\nGHI", 100, "ABCDEF"},  // the whole line, without its CR LF
      {"ABCDEF\nGHI", 100, "ABCDEF"},
      {std::string(120, 'X'), 100, "X"},  // no blank to break at
      {std::string(60, 'A') + " " + std::string(60, 'B'), 100, std::string(60, 'A') + " "},
      {"short line", 100, "short line"},
      {"", 100, ""},
      {"\r\nnext", 100, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.src);
    char dst[256];
    GUI_WrapLine(c.src.c_str(), c.n, dst);
    EXPECT_EQ(std::string(dst), c.piece);
  }
}

}  // namespace
