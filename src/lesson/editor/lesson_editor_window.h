#pragma once
// The lesson plan editor's window: one per program, opened and hidden with
// F3 through the lesson player, showing the editor's lesson as a tree and
// running its commands, dialogs, print-outs and test runs.

// F3 in the simulator: hides a shown editor, else opens or shows it (not
// while a lesson runs).
void LessonEditorToggle();
// The player has ended a run: the editor shows itself again.
void LessonEditorRunEnded();
// Closes the editor as its Exit command does (questions included).
void LessonEditorClose();
// True when the editor window exists and is shown.
bool LessonEditorShown();
// Runs one of the editor's commands (the menu's numbers).
void LessonEditorCommand(int id);

class LessonEditor;
// The editor's lesson and selection (null before the window first opens).
LessonEditor* LessonEditorModel();

constexpr const char* kLessonEditorTitle = "Lesson Plan Editor";
