#pragma once
// The editor's dialogs: the insert/edit dialog of an event (the Text event's
// own, the common Score and Description of the kinds whose own dialogs are
// not built), the segment label, the lesson properties, the parameter list
// and its parameter dialog, and the resources list. Each event dialog works
// on its own copy of the event's kind part and writes it back on OK.
#include <cstdint>
#include <functional>

#include "lesson/lesson_player.h"
#include "lesson/lesson_records.h"

struct LessonDialogContext {
  void* owner = nullptr;                // the window the dialogs belong to
  const QLPE_Lesson* lesson = nullptr;  // parameters and folders
  LessonWindows windows;                // Test shows the event through these
  uint32_t customColours[16] = {};
  // The segment being edited.
  const QLPE_Segment* segment = nullptr;
  // Takes and restores the Snap Shot dialog's snapshots; none: nothing is asked.
  LessonPlayer* player = nullptr;
};

// A dialog's working copy of an event (its kind part and chain); null when
// it cannot be made. The caller frees it with QLPE_EventFree.
QLPE_Event* LessonDialogWorkingCopy(const QLPE_Event* event);

// The dispatcher: refuses while an event is under test, a lesson runs, or a
// dialog is open; kinds without parameters succeed at once. True on OK.
bool LessonEventDialog(QLPE_Event* event, LessonDialogContext* context, bool lessonRunning);
bool LessonSegmentDialog(QLPE_Lesson* lesson, QLPE_Segment* segment, void* owner);
void LessonPropertiesDialog(QLPE_Lesson* lesson, void* owner);
bool LessonParametersDialog(QLPE_Lesson* lesson, void* owner);
// The Resources dialog; print makes the print-out of the three lists.
void LessonResourcesDialog(const QLPE_Lesson* lesson, void* owner, const std::function<void()>& print);

// The Text dialog's window types and its texts.
constexpr const char* kTextDialogCaption = "Text Event";
