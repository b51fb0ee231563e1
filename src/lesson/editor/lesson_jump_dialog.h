#pragma once
// The dialogs of the Jump event and of the value events; each returns true
// when the kind is its own, with ok telling whether the author confirmed.
#include "lesson/editor/lesson_dialogs.h"

bool LessonJumpKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok);
bool LessonTestKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok);
bool LessonMonitorKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok);
bool LessonReportKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok);
bool LessonMenuKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok);
bool LessonControlKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok);
bool LessonSnapKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok);

constexpr const char* kMsgCantOpenLesson = "Can't open %s file";
constexpr const char* kMsgNoSnapLoaded = "No snap loaded";
constexpr const char* kMsgSnapNotCopied = "Unable to copy the snapshot %s into the lesson";
constexpr const char* kMsgTerminateNoEvent = "No event was seleceted to Remove/Terminate";
constexpr const char* kMsgMenuNoRow = "No item was selected to insert before";
constexpr const char* kMsgMenuNoItem = "The item hasn't been created yet";
