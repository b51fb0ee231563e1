/*
 * Puts the lesson editor into a platform window and connects it with the player, the dialogs and
 * the printer. Menu, tool bar, key and double-click input meets in OnCommand, which calls the
 * LessonEditor model and then redraws the tree from the lesson, so the tree holds no state of its
 * own. Test runs go the other way: the model calls StartRun, the player takes the lesson, and
 * LessonEditorRunEnded brings the window back. One EditorWindow is made on first use and kept, so
 * the model outlives a closed window; only the view is built again.
 */
#include "lesson/editor/lesson_editor_window.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "exec/dialog_file.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "exec/shell_settings.h"
#include "lesson/clpn.h"
#include "lesson/editor/lesson_dialogs.h"
#include "lesson/editor/lesson_editor.h"
#include "lesson/editor/lesson_editor_commands.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_print.h"
#include "lesson/editor/lesson_rich_text_dialogs.h"
#include "lesson/editor/lesson_snap_check.h"
#include "lesson/lesson_database.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_menu.h"
#include "lesson/lesson_paths.h"
#include "lesson/recent_lessons.h"
#include "platform/dialog.h"
#include "platform/lesson_editor_view.h"
#include "platform/message_box.h"
#include "platform/print.h"

namespace {

constexpr const char* kMsgEditorNotBuilt = "%s is not built on this system";
// The editor's help: its page of the documentation, copied beside the program.
constexpr const char* kHelpFile = "lesson-editor.md";
constexpr const char* kMsgHelpUnreadable = "The help file %s cannot be read";
// 1 << 20 is 1,048,576 bytes, the most that is read of the help page.
constexpr size_t kHelpMaxBytes = size_t{1} << 20;

// The init value points to a string local to ShowHelp, so it may be read only during the init
// message; the window stays open after that string is gone. Commands 1 and 2 both end the dialog.
intptr_t HelpProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t init) {
  if (message == PLATFORM_DLG_INIT) {
    d->SetItemText(101, reinterpret_cast<const std::string*>(init)->c_str());
    return 1;
  }
  if (message == PLATFORM_DLG_COMMAND && (w == 1 || w == 2)) d->End(0);
  return 1;
}

// Help / Help Topics: the help page in a window of its own beside the editor.
void ShowHelp(void* owner) {
  // Falls back to the current folder when the program's folder is unknown.
  const std::string path = std::string(ExeFolder() ? ExeFolder() : ".") + "/" + kHelpFile;
  std::string text;
  if (LessonReadFile(path, &text, kHelpMaxBytes) != WholeFileResult::kOk) {
    QLPE_MessageBoxF(kMsgHelpUnreadable, path.c_str());
    return;
  }
  const PlatformDialogTemplate& t = BuiltInDialog("lesson-editor-help");
  // Modeless: the text is copied into the window before this returns.
  PlatformRunDialog(t, owner, &HelpProc, reinterpret_cast<intptr_t>(&text), false);
}

// Null as long as there is no CLPN instance, so callers test the result before using it.
LessonPlayer* Player() {
  CLPN* clpn = CLPN::Instance();
  return clpn ? &clpn->player : nullptr;
}

bool Running() {
  const LessonPlayer* p = Player();
  return p && p->Running();
}

// Turns print styles into font sizes and weights. Plain lines keep the defaults of
// PlatformPrintLine, and the title alone sets its own advance.
std::vector<PlatformPrintLine> PrintLines(const std::vector<LessonPrintLine>& lines) {
  std::vector<PlatformPrintLine> out;
  for (const LessonPrintLine& l : lines) {
    PlatformPrintLine p;
    p.text = l.text;
    p.endsPage = l.endsPage;
    switch (l.style) {
      case LessonPrintStyle::kTitle:
        p.height = 100, p.width = 40, p.weight = 900, p.advance = 2;
        break;
      case LessonPrintStyle::kSegment:
        p.height = 100, p.width = 40, p.weight = 800;
        break;
      case LessonPrintStyle::kEvent:
        p.height = 80, p.width = 40, p.weight = 700;
        break;
      case LessonPrintStyle::kPlain:
        break;
    }
    out.push_back(p);
  }
  return out;
}

// Owns the model, the dialog context and the view. The view calls back into this object through
// the events interface, so the object must live at least as long as the view does.
class EditorWindow : public PlatformLessonEditorEvents {
 public:
  // Fills in the model's hooks. The lambdas hold this, which stays valid because the one instance
  // is made with new and is not moved or deleted here. The model reaches windows and the player
  // through these hooks alone, which is what lets it run without them in tests.
  EditorWindow() {
    editor.lessonRunning = &Running;
    editor.startRun = [this](const LessonTestStart& start) { return StartRun(start); };
    LessonEditorUi& ui = editor.ui;
    ui.chooseFile = [this](bool save) {
      PlatformFileQuestion q;
      q.title = save ? "Save As" : "Open";
      q.folder = QLPE_Engine.lessonFolder;
      q.filters = {{"Lesson files(*.lpn)", "*.lpn"}};
      q.defaultExtension = "lpn";
      q.save = save;
      return PlatformChooseFile(Owner(), q);
    };
    ui.editEvent = [this](QLPE_Event* e) {
      // The context is filled anew for each dialog, since the selection, the owner window and the
      // player can differ from the last time. Without a player, context.windows keeps its earlier
      // value.
      context.owner = Owner();
      context.lesson = &editor.lesson;
      context.segment = editor.selected.segment;
      context.player = Player();
      if (LessonPlayer* p = Player()) context.windows = p->windows;
      // The editor makes way for the dialog and its test windows.
      if (view) view->ShowWindow(false);
      const bool ok = LessonEventDialog(e, &context, Running());
      if (view) view->ShowWindow(true);
      return ok;
    };
    ui.selectRichText = [this](QLPE_Event* position) { return LessonRichTextSelect(position, Owner()); };
    ui.editSegment = [this](QLPE_Segment* s) { return LessonSegmentDialog(&editor.lesson, s, Owner()); };
    ui.editProperties = [this](QLPE_Lesson* l) { LessonPropertiesDialog(l, Owner()); };
    ui.editParameters = [this](QLPE_Lesson* l) { return LessonParametersDialog(l, Owner()); };
    ui.setDatabase = [](const std::string& folder) { QLPE_SetDatabasePath(folder.c_str()); };
    ui.askReloadDatabase = [this] {
      return PlatformMessageBox(Owner(), kMsgReloadDatabase, kLessonQuestionCaption,
                                MB_YESNO | MB_SYSTEMMODAL) == IDYES;
    };
    ui.programExiting = [] { return CLPNexitRequest() || CLPNexitNow(); };
    ui.showEditor = [this](bool show) {
      if (view) view->ShowWindow(show);
    };
  }

  // Builds the view when there is none or the last one was closed, and otherwise only shows it
  // again. If creation fails, view stays null and the next call tries afresh.
  bool Open() {
    if (!view || dead) {
      // The closed view is released here and not in OnCloseRequest, which the view itself calls
      // and which must be able to return to it.
      view.reset();
      dead = false;
      std::vector<PlatformMenuEntry> menu;
      for (const LessonMenuItem& m : LessonEditorMenu()) menu.push_back({m.id, m.menu, m.text});
      std::vector<PlatformToolEntry> tools;
      for (const LessonToolButton& t : LessonEditorToolBar()) tools.push_back({t.id, t.tip ? t.tip : ""});
      view = PlatformCreateLessonEditor(XEQMainWindow, this, menu, tools, 100, 200, 400, 500);
      if (!view) return false;
      LessonMenuTemplateReset();
      view->SetTitle(kLessonEditorTitle);
      view->SetStatus(0, "");
      FillRecent();
      Rebuild();
      // Called by hand so that the clock shows at once instead of at the first timer tick.
      OnTimer();
    }
    view->ShowWindow(true);
    return true;
  }

  void FillRecent() {
    std::vector<RecentMenuItem> items;
    QLPE_RecentFilesMenu(&items);
    std::vector<std::pair<int, std::string>> files;
    for (const RecentMenuItem& i : items) files.emplace_back(i.id, i.text);
    view->SetRecentFiles(files);
  }

  // Builds the whole tree from the lesson's linked lists and selects the model's item again by
  // handle. An item that no longer exists has handle 0, so the selection falls back to the root
  // after a delete.
  void Rebuild() {
    if (!view) return;
    PlatformTreeNode root;
    if (!editor.lessonOpen) {
      root.text = "No lesson";
      view->SetTree(root, 0);
      return;
    }
    root.text = LessonRootText(&editor.lesson);
    for (QLPE_Segment* s = LessonPtr(editor.lesson.firstSegment); s; s = LessonPtr(s->next)) {
      // The key given to each node is what the view later passes to OnSelect and OnDrop, where
      // ItemOfHandle turns it back into an item; the two must stay a matching pair.
      PlatformTreeNode segment{editor.ItemHandle({s, nullptr}), LessonSegmentText(s), 1, {}};
      AddEvents(&segment, LessonPtr(s->firstEvent), 0);
      root.children.push_back(std::move(segment));
    }
    view->SetTree(root, editor.ItemHandle(editor.selected));
    view->SetTitle(std::string(kLessonEditorTitle) + " - " + std::string(editor.lesson.fileName) +
                   (editor.modified ? " *" : ""));
  }

  // Adds an event and its children recursively. Depths 0 to 99 are shown and deeper ones left out,
  // so a child chain that leads back to itself cannot recurse without end.
  void AddEvents(PlatformTreeNode* parent, QLPE_Event* first, int depth) {
    if (depth >= 100) return;
    for (QLPE_Event* e = first; e; e = LessonPtr(e->next)) {
      PlatformTreeNode node{LessonHandle(e), LessonEventText(e), 2, {}};
      AddEvents(&node, LessonPtr(e->firstChild), depth + 1);
      parent->children.push_back(std::move(node));
    }
  }

  // Dialogs belong to the editor window, or to the main window before the editor has one.
  void* Owner() { return view ? view->Handle() : XEQMainWindow; }

  bool NeedsLesson() {
    if (editor.lessonOpen) return true;
    QLPE_MessageBox(kMsgNoLessonOpened);
    return false;
  }

  // Gives the lesson to the player and sets up the run's extras. The lock is held to the end of
  // the function, so the prefetch thread cannot see a run that has started but still lacks its
  // test settings.
  bool StartRun(const LessonTestStart& start) {
    CLPN* clpn = CLPN::Instance();
    if (!clpn) return false;
    // The web prefetch thread reads the run under the player's lock.
    std::lock_guard<std::mutex> hold(clpn->PlayerLock());
    LessonPlayer* p = &clpn->player;
    // The settings below are made only after a successful start; a refused start leaves the
    // player's test fields as they were.
    if (!p->StartLessonAt(start.lesson, start.segmentNumber, start.eventNumber)) return false;
    p->segmentTest = start.segmentTest;
    p->removeAtEnd = editor.TestFilePath();
    // The reports name the lesson tested, not the copy played.
    if (LessonRun* run = p->CurrentRun()) run->record->lessonName = TextView(editor.lesson.fileName);
    // The player calls this when the run is over, which shows the editor again.
    p->runEnded = &LessonEditorRunEnded;
    return true;
  }

  void Print(const std::vector<LessonPrintLine>& lines, const std::string& name) {
    PlatformPrintLines(Owner(), name, PrintLines(lines), false);
  }

  // Tries three groups in turn: the recent file ids 17001 to 17010, the Insert commands, then the
  // named commands. Whether a lesson runs is read once at the top. Cases without a check of it
  // here pass straight to the model or, like Terminate, are meant for a running lesson.
  void OnCommand(int id) override {
    const bool running = Running();
    if (id >= kCmdRecentFirst && id <= kCmdRecentLast) {
      editor.OpenRecent(id - kRecentMenuFirstId);
    } else if (const int kind = LessonInsertKind(id)) {
      editor.InsertEvent(kind);
    } else {
      switch (id) {
        case kCmdNew:
          editor.New();
          break;
        case kCmdOpen:
          editor.Open();
          break;
        case kCmdSave:
          editor.Save();
          break;
        case kCmdSaveAs:
          editor.SaveAs();
          break;
        case kCmdPrint:
          if (!running && NeedsLesson())
            Print(LessonPrintLines(&editor.lesson), LessonPrintDocumentName(&editor.lesson));
          break;
        case kCmdExit:
          if (!running && view) view->Close();
          // Returns at once, skipping the refresh below, because the window may just have been
          // closed.
          return;
        case kCmdCut:
        case kCmdCopy:
          editor.CutCopy(id == kCmdCut);
          break;
        case kCmdPaste:
          editor.Paste();
          break;
        case kCmdEditEvent:
          if (!running && editor.lessonOpen) editor.EditItem();
          break;
        case kCmdLessonParameters:
          editor.EditParameters();
          break;
        case kCmdDeleteEvent:
        case kCmdDeleteSegment:
          // The question comes last, so the author is asked only when a delete is possible. The
          // askSure hook answers when one is set; otherwise a message box does.
          if (!running && editor.lessonOpen &&
              (editor.ui.askSure ? editor.ui.askSure() : QLPE_MessageBoxYesNo(kMsgEditorSure) == IDYES))
            id == kCmdDeleteEvent ? editor.DeleteEvent() : editor.DeleteSegment();
          break;
        case kCmdSegmentBefore:
        case kCmdSegmentAfter:
          editor.InsertSegment(id == kCmdSegmentAfter);
          break;
        case kCmdResources:
          if (NeedsLesson())
            LessonResourcesDialog(&editor.lesson, Owner(), [this] {
              Print(LessonResourcesPrintLines(&editor.lesson),
                    LessonPrintDocumentName(&editor.lesson, " resources"));
            });
          break;
        case kCmdTestSegment:
          editor.TestSegment(1);
          break;
        case kCmdTestSegmentHelp:
          editor.TestSegment(0);
          break;
        case kCmdTestLesson:
          editor.TestLesson();
          break;
        case kCmdTestLessonFrom:
          editor.TestLessonFrom();
          break;
        case kCmdTerminateTest:
          TerminateTest();
          break;
        case kCmdAbout:
          if (!running)
            PlatformMessageBox(Owner(), "Lesson Plan Editor\nLesson file version 132", kLessonEditorTitle,
                               MB_OK);
          break;
        case kCmdHelpTopics:
          if (!running) ShowHelp(Owner());
          break;
        case kCmdCheckSnapshots:
          if (running) break;
          // The check is a hook that can be null; the message then reads "The snapshot check is
          // not built on this system".
          if (!QLPE_SnapshotFileCheck)
            QLPE_MessageBoxF(kMsgEditorNotBuilt, "The snapshot check");
          else if (NeedsLesson())
            QLPE_SnapCheckLesson(&editor.lesson, Owner());
          break;
        default:
          break;
      }
    }
    // Refreshes after every command that gets here, even a cancelled one, since a command may have
    // changed the lesson, the selection or the recent files before it stopped.
    if (view) {
      FillRecent();
      Rebuild();
    }
  }

  // Only raises the player's stop request. The run is not torn down here, so a caller must not
  // count on it being over on return.
  void TerminateTest() {
    if (view && !view->Visible()) view->ShowWindow(true);
    if (LessonPlayer* p = Player(); p && p->Running()) p->stopRequest = true;
  }

  void OnSelect(uint32_t key) override { editor.selected = editor.ItemOfHandle(key); }
  void OnDoubleClick(uint32_t key) override {
    editor.selected = editor.ItemOfHandle(key);
    OnCommand(kCmdEditEvent);
  }
  // The key table answers Delete with the event command, and the selection decides here which
  // delete is meant. With no lesson or with the root selected, Delete is used up without a
  // question. Control with an unassigned key also returns true, unless it is a repeat.
  bool OnTreeKey(int key, bool control, bool autoRepeat) override {
    int command = LessonEditorKeyCommand(key, control, autoRepeat);
    if (command == kCmdDeleteEvent) {
      if (!editor.lessonOpen || !editor.selected.segment) return true;
      command = editor.selected.IsSegment() ? kCmdDeleteSegment : kCmdDeleteEvent;
    }
    if (command) OnCommand(command);
    return command != 0 || (control && !autoRepeat);
  }
  void OnToggleKey() override { LessonEditorToggle(); }
  void OnDrop(uint32_t from, uint32_t to) override {
    if (Running()) return;
    editor.DragCopy(editor.ItemOfHandle(from), editor.ItemOfHandle(to));
    Rebuild();
  }
  // A running lesson or a cancelled question refuses the close. The dead mark is set only once the
  // close is certain; from then on the functions below leave the view alone until Open replaces
  // it.
  bool OnCloseRequest() override {
    if (Running()) return false;
    if (!editor.Close()) return false;
    dead = true;
    return true;
  }
  void OnTimer() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Makes a 12-hour clock: hour 0 becomes 12 with AM, 12 stays 12 with PM, and 13 becomes 1 with
    // PM, as 13 % 12 is 1.
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%2d:%02d:%02d %s", hour, local.tm_min, local.tm_sec,
                  local.tm_hour < 12 ? "AM" : "PM");
    if (view) view->SetStatus(2, text);
  }

  LessonEditor editor;
  LessonDialogContext context;
  std::unique_ptr<PlatformLessonEditorView> view;
  bool dead = false;
};

EditorWindow* g_editor = nullptr;

// Creates the one instance on first use. Code that should not create an editor tests g_editor
// directly, as the functions further down do.
EditorWindow& Editor() {
  if (!g_editor) g_editor = new EditorWindow();
  return *g_editor;
}

}  // namespace

// Hiding is decided before the run check, so a shown editor can be hidden even while a lesson
// runs. Opening is refused during a run or an event test.
void LessonEditorToggle() {
  EditorWindow& e = Editor();
  if (e.view && !e.dead && e.view->Visible()) {
    e.view->ShowWindow(false);
    return;
  }
  if (Running() || QLPE_EventTest.underTest) return;
  e.Open();
}

void LessonEditorRunEnded() {
  if (g_editor && g_editor->view && !g_editor->dead) g_editor->view->ShowWindow(true);
}

void LessonEditorClose() {
  if (g_editor && g_editor->view && !g_editor->dead) g_editor->view->Close();
}

bool LessonEditorShown() {
  return g_editor && g_editor->view && !g_editor->dead && g_editor->view->Visible();
}

// Does nothing when there is no live window, so an early command neither creates the editor nor
// reaches a closed view.
void LessonEditorCommand(int id) {
  if (g_editor && g_editor->view && !g_editor->dead) g_editor->OnCommand(id);
}

// The pointer stays good after the window closes, because the model belongs to the kept instance
// and not to the view.
LessonEditor* LessonEditorModel() { return g_editor ? &g_editor->editor : nullptr; }
