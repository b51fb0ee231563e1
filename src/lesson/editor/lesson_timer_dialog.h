#pragma once
// The Timer event's insert/edit dialog: the clock's target time as hours,
// minutes and seconds, its font, its colours before and after expiry, its
// place, and a Test that shows the running clock.
#include "lesson/editor/lesson_dialogs.h"

// Runs the dialog on its own copy of the event's kind part; true on OK.
bool LessonTimerDialog(QLPE_Event* event, LessonDialogContext* context);

constexpr const char* kTimerDialogCaption = "Timer Event";
constexpr const char* kTimerTypeName = "Countdown Timer";
