#pragma once
// The dialog of the Hotspot event.
#include "lesson/editor/lesson_dialogs.h"

// True when the kind has this dialog; ok tells whether the author confirmed.
bool LessonHotspotKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok);
