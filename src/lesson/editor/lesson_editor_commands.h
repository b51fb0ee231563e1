#pragma once
// The editor's commands: identifiers, menus with their texts, the kinds the
// Insert menu makes, the tool bar and its tips, and the tree's keys.
#include <vector>

enum LessonEditorCommand {
  kCmdNew = 51713,
  kCmdOpen = 51714,
  kCmdSave = 51715,
  kCmdSaveAs = 51716,
  kCmdPrint = 51718,
  kCmdExit = 51720,
  kCmdCut = 51721,
  kCmdCopy = 51722,
  kCmdPaste = 51723,
  kCmdEditEvent = 51724,
  kCmdLessonParameters = 40010,
  kCmdDeleteEvent = 51754,
  kCmdDeleteSegment = 51732,
  kCmdSegmentBefore = 51730,
  kCmdSegmentAfter = 51731,
  kCmdResources = 51756,
  kCmdTestSegment = 51726,
  kCmdTestSegmentHelp = 51755,
  kCmdTestLesson = 51727,
  kCmdTestLessonFrom = 11843,
  kCmdTerminateTest = 51728,
  kCmdCheckSnapshots = 11844,
  kCmdHelpTopics = 51729,
  kCmdAbout = 11842,
  kCmdRecentFirst = 17001,
  kCmdRecentLast = 17010,
};

struct LessonMenuItem {
  int id;            // 0: a separator
  const char* menu;  // the menu path, "/" between levels
  const char* text;
  int kind;  // Insert commands: the event kind made
};

// Menus top to bottom, in order.
const std::vector<LessonMenuItem>& LessonEditorMenu();
// The kind an Insert command makes, or 0.
int LessonInsertKind(int id);

struct LessonToolButton {
  int id;  // 0: a separator
  const char* tip;
};
const std::vector<LessonToolButton>& LessonEditorToolBar();

// Keys of the tree: Delete, and Control with C, X or V; a key repeated by
// holding it down does nothing. The command, or 0.
constexpr int kLessonKeyDelete = 46;
int LessonEditorKeyCommand(int key, bool control, bool autoRepeat);
