#pragma once
// The dialog of the Keystroke Sequence and Windows Keystrokes events.
#include "lesson/editor/lesson_dialogs.h"

// The simulation's state when the dialog opened: "New record" and Test start
// from it again.
constexpr const char* kKeyseqTempSnapshot = "temp.snp";
constexpr const char* kMsgOverwriteSequence = "Overwrite the existing sequence?";

// True when the kind has this dialog; ok tells whether the author confirmed.
bool LessonKeyseqKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok);
