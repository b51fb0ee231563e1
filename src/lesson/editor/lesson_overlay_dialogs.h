#pragma once
// The insert/edit dialogs of the Bitmap, Pointer and Highlighted Area events:
// each edits its own copy of the kind part, previews it with Test, lets the
// author drag an edit window over the trainer to place it, and writes the
// copy back on OK.
#include "lesson/editor/lesson_dialogs.h"

// True when the kind has its dialog here.
bool LessonOverlayDialogKind(int kind);
// Runs the kind's dialog; true on OK.
bool LessonOverlayDialog(QLPE_Event* event, LessonDialogContext* context);

constexpr const char* kBitmapDialogCaption = "Bitmap Event";
constexpr const char* kPointerDialogCaption = "Pointer Event";
constexpr const char* kAreaDialogCaption = "Highlighted Area Event";
constexpr const char* kMsgFileNameTooLong =
    "The file name is longer than 254 characters: choose a shorter path";
constexpr const char* kPointerNames[] = {"N-Pointer",  "S-Pointer",  "E-Pointer",
                                         "W-Pointer",  "NE-Pointer", "NW-Pointer",
                                         "SE-Pointer", "SW-Pointer", "Custom-Pointer"};
