/*
 * Runs one modal dialog for sound and video events, editing a private copy of the kind part.
 * Commands change the copy at once, while the typed file name and place reach it when Edit, Test
 * or OK reads the controls. Test plays a separate scratch event filled from the copy, so the
 * edited event is not written until OK. The dialog procedure finds its state through a global
 * pointer that is set just for the duration of the run.
 */
#include "lesson/editor/lesson_media_dialogs.h"

#include <string>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_overlay_dialogs.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_overlay.h"
#include "platform/dialog.h"

namespace {

using lesson_kit::Add;
using Item = PlatformDialogItem;

struct MediaState {
  QLPE_Event* event;     // the edited event
  QLPE_EventUnion work;  // this dialog's own copy of the kind part
  QLPE_Event* scratch;   // what Test plays
  LessonDialogContext* context;
  PlatformDialog* dialog = nullptr;
  // The placing frame, null while none is open. It works directly on the video part of work, and
  // EditMoved carries its changes to the number boxes.
  void* editWindow = nullptr;
};
MediaState* g_media = nullptr;

std::string Number(int32_t v) { return std::to_string(v); }

void ShowPlace(PlatformDialog* d, const QLPE_VideoPart& v) {
  d->SetItemText(109, Number(v.x).c_str());
  d->SetItemText(110, Number(v.y).c_str());
  d->SetItemText(111, Number(v.dx).c_str());
  d->SetItemText(112, Number(v.dy).c_str());
}

// The file name typed, refused with a message when it does not fit: a cut
// path names another file.
bool ReadFile(PlatformDialog* d, char (&field)[255]) {
  const std::string file = d->ItemText(102);
  // The field needs one byte beyond the text: 254 characters are accepted, 255 are refused.
  if (file.size() >= sizeof field) {
    QLPE_MessageBox(kMsgFileNameTooLong);
    return false;
  }
  TextCopy(field, file);
  return true;
}

// Reads the typed values alone; the two check boxes are already in the copy, kept there by their
// commands. False means the file name was refused, and then the place numbers have not been read.
bool ReadControls(PlatformDialog* d, int kind, QLPE_EventUnion* u) {
  if (kind == kKindAudio) return ReadFile(d, u->audio.file);
  QLPE_VideoPart& v = u->video;
  if (!ReadFile(d, v.file)) return false;
  // At most ten characters of a number are parsed, so "12345678901" is read as 1234567890.
  const auto number = [&](int id) { return LessonParseInt(d->ItemText(id).substr(0, 10)); };
  v.x = number(109), v.y = number(110), v.dx = number(111), v.dy = number(112);
  return true;
}

void EditMoved(void* context) {
  auto* s = static_cast<MediaState*>(context);
  if (s->dialog) ShowPlace(s->dialog, s->work.video);
}

void CloseEditWindow(MediaState& s) {
  if (s.editWindow) LessonOverlayEditClose(s.editWindow);
  s.editWindow = nullptr;
}

// Starts or stops the test with the same button. A start is given up if the file name is refused,
// and the frame is closed before the scratch event takes the copy and plays it.
void ToggleTest(MediaState& s, PlatformDialog* d) {
  const int kind = s.event->kind;
  if (QLPE_EventTest.underTest) {
    lesson_kit::StopTest(d, s.scratch, s.context);
    return;
  }
  if (!ReadControls(d, kind, &s.work)) return;
  CloseEditWindow(s);
  s.scratch->score = LessonParseInt(d->ItemText(113));
  *QLPE_Part(s.scratch) = s.work;
  // Zeroed so that a window value held in the edited event's part does not go into the test.
  if (kind == kKindVideo) QLPE_Part(s.scratch)->video.window = 0;
  lesson_kit::StartTest(d, s.scratch, s.context);
}

intptr_t MediaProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  MediaState& s = *g_media;
  s.dialog = d;
  const int kind = s.event->kind;
  QLPE_EventUnion& u = s.work;
  const bool testing = QLPE_EventTest.underTest;
  if (message == PLATFORM_DLG_INIT) {
    if (kind == kKindAudio) {
      lesson_kit::SetText(d, 102, u.audio.file, sizeof u.audio.file);
      d->CheckItem(105, u.audio.wait != 0);
    } else {
      lesson_kit::SetText(d, 102, u.video.file, sizeof u.video.file);
      d->CheckItem(104, u.video.controls != 0);
      d->CheckItem(105, u.video.wait != 0);
      ShowPlace(d, u.video);
    }
    lesson_kit::SetCommon(d, s.event);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  switch (w) {
    case 103: {
      PlatformFileQuestion q;
      q.folder = QLPE_Engine.currentFolder;
      q.save = false;
      if (kind == kKindAudio) {
        q.title = "Audio";
        q.filters = {{"Audio files(*.wav;*.wma;*.mp3)", "*.wav *.wma *.mp3"}};
      } else {
        q.title = "Video";
        q.filters = {{"Video files(*.avi)", "*.avi"}};
      }
      // A cancelled choice gives an empty path and leaves the box as it was.
      if (const std::string path = PlatformChooseFile(s.context->owner, q); !path.empty())
        d->SetItemText(102, path.c_str());  // a path too long is refused when read
      return 1;
    }
    case 104:
      if (kind != kKindVideo) return 0;
      // The copy decides and the box follows: the value is flipped here first, then shown.
      u.video.controls = u.video.controls ? 0 : 1;
      d->CheckItem(104, u.video.controls != 0);
      return 1;
    case 105: {
      uint8_t& wait = kind == kKindAudio ? u.audio.wait : u.video.wait;
      wait = wait ? 0 : 1;
      d->CheckItem(105, wait != 0);
      return 1;
    }
    case 101:
      // The typed place is read first so the frame opens where the numbers say. An open frame is
      // closed before the next one, since editWindow can hold just one.
      if (kind != kKindVideo || testing || !ReadControls(d, kind, &u)) return 1;
      CloseEditWindow(s);
      s.editWindow = LessonOverlayEditOpen(kind, &u, &EditMoved, &s);
      return 1;
    case 1102:
      ToggleTest(s, d);
      return 1;
    case 1:
      // A refused file name leaves the dialog open with nothing yet written to the event; the
      // common fields and the kind part follow after this check.
      if (testing || !ReadControls(d, kind, &u)) return 1;
      lesson_kit::GetCommon(d, s.event);
      if (kind == kKindVideo) u.video.window = 0;
      *QLPE_Part(s.event) = u;
      d->End(1);
      return 1;
    case 2:
      // Esc (which cancels) stops a sound being tested; the dialog stays.
      if (testing) {
        if (kind == kKindAudio) ToggleTest(s, d);
        return 1;
      }
      d->End(0);
      return 1;
    default:
      return 0;
  }
}

PlatformDialogTemplate Template(int kind) {
  return BuiltInDialog(kind == kKindAudio ? "event-audio" : "event-video");
}

}  // namespace

bool LessonMediaDialogKind(int kind) { return kind == kKindAudio || kind == kKindVideo; }

bool LessonMediaDialog(QLPE_Event* event, LessonDialogContext* context) {
  const QLPE_EventUnion* part = QLPE_Part(event);
  if (!part) return false;
  MediaState state{event, *part, QLPE_EventAlloc(event->kind), context};
  if (!state.scratch) return false;
  g_media = &state;
  const intptr_t result = PlatformRunDialog(Template(event->kind), context->owner, &MediaProc, 0, true);
  // The frame holds pointers into state, a local variable, so it must be closed before this
  // function returns.
  CloseEditWindow(state);
  g_media = nullptr;
  // A sound or video still playing from a test ends with its dialog.
  if (QLPE_EventTest.underTest && QLPE_EventTest.started == state.scratch)
    QLPE_TerminateEvent(state.scratch, context->windows);
  QLPE_EventFree(state.scratch);
  return result == 1;
}
