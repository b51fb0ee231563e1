/*
 * Holds one editing session on a keystroke event: Open duplicates the edited event, the recorder
 * writes through a global pointer into the working copy, and Ok or Cancel ends the session. Ok
 * puts the working copy into the temporary event and copies that over the edited one. Both endings
 * go through Close, which detaches the recorder before the keystrokes are freed.
 */
#include "lesson/editor/lesson_keyseq_session.h"

#include "lesson/editor/lesson_event_test.h"
#include "lesson/keystroke_playback.h"
#include "lesson/keystroke_recorder.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"

bool LessonKeyseqSession::Open(QLPE_Event* e) {
  edited = e;
  temporary = QLPE_EventAlloc(kKindKeySequence);
  if (!temporary || !e || !QLPE_EventCopy(temporary, e)) {
    QLPE_EventFree(temporary);
    temporary = nullptr;
    return false;
  }
  // The working copy shares the temporary event's keystrokes.
  work = *QLPE_Part(temporary);
  QLPE_KeyseqRec.recording = false;
  QLPE_KeyseqRec.sequence = &work.keys;
  QLPE_KeyseqRec.selected = LessonPtr(work.keys.current);
  return true;
}

void LessonKeyseqSession::NewRecord() {
  // The recorder may still point into the old chain, so the chain's first and current and the
  // recorder's selection are all cleared before recording is switched on.
  QLPE_KeySequenceFree(&work.keys);
  work.keys.first = work.keys.current = {};
  QLPE_KeyseqRec.sequence = &work.keys;
  QLPE_KeyseqRec.selected = nullptr;
  QLPE_KeyseqRec.previousMessage = 0;
  QLPE_KeyseqRec.recording = true;
  QLPE_KeyseqEvClockReset();
}

void LessonKeyseqSession::Close() {
  QLPE_KeyseqRec.recording = false;
  QLPE_KeyseqRec.sequence = nullptr;
  QLPE_KeyseqRec.selected = nullptr;
  // The temporary event owns whatever the working copy now holds: freed
  // with it, never left behind.
  if (temporary) *QLPE_Part(temporary) = work;
  QLPE_EventFree(temporary);
  temporary = nullptr;
  work = QLPE_EventUnion();
}

void LessonKeyseqSession::Ok() {
  QLPE_KeyseqEvClampOptions(&work.keys);
  if (temporary && edited) {
    *QLPE_Part(temporary) = work;
    QLPE_EventCopy(edited, temporary);
  }
  Close();
}

void LessonKeyseqSession::Cancel() { Close(); }

void LessonKeyseqSession::StopWindowEsc(const LessonWindows& windows) {
  if (QLPE_EventTest.underTest) QLPE_TerminateEvent(QLPE_EventTest.started, windows);
  QLPE_KeyseqRec.recording = false;
}
