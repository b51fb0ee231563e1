/*
 * Keeps the tables behind the editor's menus, tool bar and tree keys, with lookups that turn a
 * command or key into what it does. The menu table serves two readers: the window copies its rows
 * into the platform's menu, and LessonInsertKind searches the same rows for the event kind to
 * make. A new Insert command therefore needs just one row with its id, path, text and kind. Both
 * tables are built on the first call and handed out by reference afterwards, so callers share one
 * unchanging copy.
 */
#include "lesson/editor/lesson_editor_commands.h"

#include "lesson/lesson_records.h"

namespace {

// Paths used by several rows each. The "/" splits levels, so a row with kMulti lands in a
// Multimedia submenu under Insert; sharing the constant keeps the spelling identical from row to
// row.
constexpr const char* kMulti = "&Insert/&Multimedia";
constexpr const char* kInter = "&Insert/&Interactive";
constexpr const char* kControls = "&Insert/&Lesson controls";
constexpr const char* kScreen = "&Insert/Screen &layout";
constexpr const char* kLms = "&Insert/&LMS";

}  // namespace

// Row order is display order. A row with id 0 is a separator, and kind stays 0 for everything that
// does not insert an event. The Recent Files row has an empty text because the window supplies the
// file names separately, through FillRecent.
const std::vector<LessonMenuItem>& LessonEditorMenu() {
  static const std::vector<LessonMenuItem> menu = {
      {kCmdNew, "&File", "&New", 0},
      {kCmdOpen, "&File", "&Open", 0},
      {kCmdSave, "&File", "&Save", 0},
      {kCmdSaveAs, "&File", "Save &As", 0},
      {0, "&File", "", 0},
      {kCmdPrint, "&File", "&Print", 0},
      {0, "&File", "", 0},
      {kCmdRecentFirst, "&File/Recent &Files", "", 0},
      {0, "&File", "", 0},
      {kCmdExit, "&File", "E&xit", 0},
      {kCmdCut, "&Edit", "Cu&t", 0},
      {kCmdCopy, "&Edit", "&Copy", 0},
      {kCmdPaste, "&Edit", "&Paste", 0},
      {0, "&Edit", "", 0},
      {kCmdEditEvent, "&Edit", "&Event", 0},
      {0, "&Edit", "", 0},
      {kCmdLessonParameters, "&Edit", "&Lesson parameters", 0},
      {0, "&Edit", "", 0},
      {kCmdDeleteEvent, "&Edit", "Delete eve&nt", 0},
      {kCmdDeleteSegment, "&Edit", "De&lete segment", 0},
      {51733, kMulti, "&Text", kKindText},
      {11851, kMulti, "&Rich Text", kKindRichText},
      {11852, kMulti, "Rich Text &Display", kKindRichTextDisplay},
      {51734, kMulti, "&Bitmap", kKindBitmap},
      {51735, kMulti, "&Audio", kKindAudio},
      {51736, kMulti, "&Video", kKindVideo},
      {51740, kMulti, "&Highlighted area", kKindHighlightedArea},
      {51741, kMulti, "&Pointer", kKindPointer},
      {40005, kMulti, "&Graphics", kKindGraphics},
      {40009, kMulti, "Ani&mation", kKindAnimation},
      {51747, kInter, "&Trigger", kKindTrigger},
      {51749, kInter, "&Monitor", kKindMonitor},
      {51748, kInter, "&Keystroke sequence", kKindKeySequence},
      {11846, kInter, "&Windows keystrokes", kKindWinKeys},
      {11845, kInter, "&Selection menu", kKindMenu},
      {51750, kInter, "M&ultiple choice test", kKindTestQuestion},
      {51738, kControls, "&Pause", kKindPause},
      {11850, kControls, "&Run executable", kKindRunExe},
      {51739, kControls, "&Windows message", kKindWindowsMessage},
      {40008, kControls, "&Hotspot", kKindHotspot},
      {51745, kControls, "&Jump", kKindJump},
      {51746, kControls, "Retur&n", kKindReturn},
      {11848, kControls, "&Lesson menu", kKindLessonMenu},
      {51752, kControls, "&End lesson", kKindEndLesson},
      {40006, kScreen, "&Layout", kKindLayout},
      {40007, kScreen, "&Panel", kKindPanel},
      {40017, kScreen, "&Dim panels", kKindDimPanels},
      {0, kScreen, "", 0},
      {51737, kScreen, "&Snapshot", kKindSnapShot},
      {51742, kScreen, "&Flight action", kKindFlightAction},
      {51744, kScreen, "Disable/&Enable", kKindIcons},
      {40004, kScreen, "Pa&nning", kKindWpdPanning},
      {11853, kLms, "&Report", kKindCmiReport},
      {40002, kLms, "&Timer", kKindTimer},
      {0, kLms, "", 0},
      {40012, kLms, "&SetValue", kKindSetValue},
      {40016, kLms, "&Display parameter value", kKindParamValue},
      {0, kLms, "", 0},
      {40014, kLms, "LMS&GetValue", kKindLmsGetValue},
      {40015, kLms, "LMSSet&Value", kKindLmsSetValue},
      {40001, "&Insert", "&Student report", kKindStudentReport},
      {51751, "&Insert", "Terminate/&Remove", kKindTerminate},
      {11849, "&Insert", "Custom e&vent", kKindCustom},
      {51753, "&Insert", "&Help event", kKindHelp},
      {11847, "&Insert", "Program e&xit", kKindProgramExit},
      {0, "&Insert", "", 0},
      {kCmdSegmentBefore, "&Insert", "Segment b&efore", 0},
      {kCmdSegmentAfter, "&Insert", "Segment &after", 0},
      {kCmdResources, "&View", "&Resources", 0},
      {kCmdTestSegment, "&Test", "&Segment", 0},
      {kCmdTestSegmentHelp, "&Test", "Segment &help", 0},
      {kCmdTestLesson, "&Test", "&Lesson", 0},
      {kCmdTestLessonFrom, "&Test", "Lesson &from ", 0},
      {0, "&Test", "", 0},
      {kCmdTerminateTest, "&Test", "&Terminate test", 0},
      {kCmdCheckSnapshots, "Too&ls", "&Check Snapshots", 0},
      {kCmdHelpTopics, "&Help", "&Help Topics", 0},
      {0, "&Help", "", 0},
      {kCmdAbout, "&Help", "&About", 0},
  };
  return menu;
}

// Maps 51733 to kKindText, for example, and kCmdSave to 0 because its row has no kind. The window
// asks this before its own command switch, so giving a kind to a command handled there would turn
// it into an insert.
int LessonInsertKind(int id) {
  // Without this line the id would give 0, as no row carries it; 11850 is the row that makes the
  // same kind.
  if (id == 51743) return kKindRunExe;  // no menu entry
  // An id of 0 does match the separators, but their kind is 0 as well, so the search still ends in
  // 0.
  for (const LessonMenuItem& item : LessonEditorMenu())
    if (item.id == id && item.kind) return item.kind;
  return 0;
}

// Separators have a null tip, which a reader must replace before making a string of it, as the
// window does.
const std::vector<LessonToolButton>& LessonEditorToolBar() {
  static const std::vector<LessonToolButton> bar = {
      {kCmdNew, "Creates a new lesson"},
      {kCmdOpen, "Opens an existing lesson"},
      {kCmdSave, "Saves the active lesson"},
      {kCmdSaveAs, "Saves the active lesson under a different name"},
      {kCmdPrint, "Prints the active lesson"},
      {0, nullptr},
      {kCmdEditEvent, "Edits the selected event"},
      {0, nullptr},
      {kCmdTestLesson, "Tests the active lesson"},
      {kCmdTerminateTest, "Terminate the test mode"},
      {0, nullptr},
      {kCmdHelpTopics, "Displays the LPE topics"},
  };
  return bar;
}

// The order of the tests matters. Repeats are dropped first, so holding Delete asks its question
// once; Delete is taken before Control is looked at, so it works with or without it. Letters are
// compared as capitals: 'C' with Control copies, while 'c' gives 0.
int LessonEditorKeyCommand(int key, bool control, bool autoRepeat) {
  if (autoRepeat) return 0;
  if (key == kLessonKeyDelete) return kCmdDeleteEvent;  // the window picks segment or event
  if (!control) return 0;
  switch (key) {
    case 'C':
      return kCmdCopy;
    case 'X':
      return kCmdCut;
    case 'V':
      return kCmdPaste;
    default:
      return 0;
  }
}
