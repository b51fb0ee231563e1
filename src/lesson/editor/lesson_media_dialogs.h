#pragma once
// The insert/edit dialogs of the Audio and Video events: each edits its own
// copy of the kind part, plays it with Test (Stop ends it), and writes the
// copy back on OK. The Video dialog's Edit opens a frame the author drags
// and sizes over the trainer to place the video.
#include "lesson/editor/lesson_dialogs.h"

constexpr const char* kAudioDialogCaption = "Audio Event";
constexpr const char* kVideoDialogCaption = "Video Event";

// True when the kind has its dialog here.
bool LessonMediaDialogKind(int kind);
// Runs the kind's dialog; true on OK.
bool LessonMediaDialog(QLPE_Event* event, LessonDialogContext* context);
