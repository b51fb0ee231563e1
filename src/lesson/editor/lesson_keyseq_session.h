#pragma once
// What the Keystroke Sequence dialog does with its data: a temporary copy of
// the edited event, the working copy the recorder fills, and how OK, Cancel
// and the Stop window's Esc end them.
#include "lesson/lesson_player.h"
#include "lesson/lesson_records.h"

class LessonKeyseqSession {
 public:
  // Copies the edited event; false when the copy cannot be made.
  bool Open(QLPE_Event* edited);
  // Starts a new recording into the working copy (the old keystrokes go).
  void NewRecord();
  // OK: the working copy, its options held to their ranges, becomes the
  // edited event's kind part.
  void Ok();
  // Cancel: the edited event stays as it was; what was recorded is freed.
  void Cancel();
  // Esc in the Stop window: a test running is ended; recording stops.
  void StopWindowEsc(const LessonWindows& windows);

  QLPE_EventUnion work;  // the working copy the dialog and recorder edit
  QLPE_Event* temporary = nullptr;
  QLPE_Event* edited = nullptr;

 private:
  void Close();
};
