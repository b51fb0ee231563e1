#pragma once
// The insert/edit dialogs of the Panel, Layout, WPD Panning and Dim panels
// events. The first three preview their event on the running cockpit while
// they are open, through the player's panel requests.
#include "lesson/editor/lesson_dialogs.h"

// True when the kind has its dialog here.
bool LessonPanelDialogKind(int kind);
// Runs the kind's dialog; true on OK.
bool LessonPanelDialog(QLPE_Event* event, LessonDialogContext* context);

constexpr const char* kPanelDialogCaption = "Panel Event";
constexpr const char* kLayoutDialogCaption = "Layout Event";
constexpr const char* kPanningDialogCaption = "Panning Event";
constexpr const char* kDimDialogCaption = "Dime Panels Event";
constexpr const char* kStopWindowCaption = "Stop";
// The snapshot the Panning dialog takes when it opens and restores before
// the author pans or tests.
constexpr const char* kPanningSnapshot = "temp.snp";
constexpr const char* kMsgDimNoMemory = "Unable to allocate memory for the dim panels";
