#pragma once
// The insert/edit dialogs of the Graphics and Animation events: each edits
// its own copy of the kind part, previews it with Test, places it with an
// edit window dragged over the trainer, and writes the copy back on OK.
#include "lesson/editor/lesson_dialogs.h"

bool LessonGraphicsDialogKind(int kind);
// Runs the kind's dialog; true on OK.
bool LessonGraphicsDialog(QLPE_Event* event, LessonDialogContext* context);

constexpr const char* kGraphicsDialogCaption = "Graphics Event";
constexpr const char* kAnimationDialogCaption = "Animation Event";
