/*
 * Runs one modal dialog procedure for three kinds of event shown over the trainer.
 * LessonOverlayDialog puts the state on its stack, points g_state at it and starts OverlayProc.
 * The controls are read into the state's working copy before placing, testing or accepting, and
 * the edit window is handed that same copy, with EditMoved showing its numbers again. Test plays a
 * separate scratch event, so the edited event changes only on OK. The edit window and a running
 * test must both end before the state and the scratch event go.
 */
#include "lesson/editor/lesson_overlay_dialogs.h"

#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_fields.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_overlay.h"
#include "platform/dialog.h"

namespace {

using Item = PlatformDialogItem;

struct OverlayState {
  QLPE_Event* event;     // the edited event
  QLPE_EventUnion work;  // this dialog's own copy of the kind part
  QLPE_Event* scratch;   // what Test shows
  LessonDialogContext* context;
  // Set on each message, so that EditMoved, which is called from outside the dialog procedure, can
  // reach the controls.
  PlatformDialog* dialog = nullptr;
  // Null when no edit window is open. CloseEditWindow relies on this, so it can be called at any
  // time.
  void* editWindow = nullptr;
};
OverlayState* g_state = nullptr;

std::string Number(int32_t v) { return std::to_string(v); }

// Fields 111 and 112 are left alone for a pointer, which has a position but no size.
void ShowPlace(PlatformDialog* d, int kind, const QLPE_EventUnion& u) {
  int32_t x = 0, y = 0, dx = 0, dy = 0;
  if (kind == kKindBitmap) x = u.bitmap.x, y = u.bitmap.y, dx = u.bitmap.dx, dy = u.bitmap.dy;
  if (kind == kKindPointer) x = u.pointer.x, y = u.pointer.y;
  if (kind == kKindHighlightedArea)
    x = u.highlight.x, y = u.highlight.y, dx = u.highlight.dx, dy = u.highlight.dy;
  d->SetItemText(109, Number(x).c_str());
  d->SetItemText(110, Number(y).c_str());
  if (kind == kKindPointer) return;
  d->SetItemText(111, Number(dx).c_str());
  d->SetItemText(112, Number(dy).c_str());
}

// Reads the controls into the working copy; false after a message when a
// field cannot be kept as typed.
bool ReadControls(PlatformDialog* d, int kind, QLPE_EventUnion* u) {
  // Cuts the text to width characters before parsing, so a very long entry is shortened first: at
  // width 9, "1234567890123" is read as 123456789.
  const auto number = [&](int id, size_t width) { return LessonParseInt(d->ItemText(id).substr(0, width)); };
  switch (kind) {
    case kKindBitmap: {
      QLPE_BitmapPart& b = u->bitmap;
      // The path is checked before the first store, so a refused one leaves the working copy's
      // numbers as they were too.
      const std::string file = d->ItemText(102);
      // A cut path names another file: refuse it.
      if (file.size() >= sizeof b.file) {
        QLPE_MessageBox(kMsgFileNameTooLong);
        return false;
      }
      TextCopy(b.file, file);
      b.x = number(109, 10), b.y = number(110, 10), b.dx = number(111, 10), b.dy = number(112, 10);
      b.frame = d->IsChecked(104) ? 1 : 0;
      return true;
    }
    case kKindPointer: {
      QLPE_PointerPart& p = u->pointer;
      p.x = number(109, 9), p.y = number(110, 9);
      // A text that is not in the list gives a negative index, and the stored direction is then
      // kept. This is how an unknown direction survives OK.
      const int index = d->FindListText(103, d->ItemText(103).c_str());
      if (index >= 0) p.style = static_cast<uint8_t>(index);
      return true;
    }
    case kKindHighlightedArea: {
      QLPE_HighlightPart& a = u->highlight;
      a.lineWidth = LessonAreaLineWidth(d->ItemText(103));
      a.x = number(109, 9), a.y = number(110, 9), a.dx = number(111, 9), a.dy = number(112, 9);
      return true;
    }
    default:
      return true;
  }
}

// The fields ReadControls reads as whole numbers.
std::vector<int> NumberFields(int kind) {
  if (kind == kKindPointer) return {109, 110};
  return {109, 110, 111, 112};
}

// Zeroes the window field of the kind's part, so that neither the tested record nor the one
// written back on OK carries a window value over from the working copy.
void ClearWindowField(int kind, QLPE_EventUnion* u) {
  if (kind == kKindBitmap) u->bitmap.window = 0;
  if (kind == kKindPointer) u->pointer.window = 0;
  if (kind == kKindHighlightedArea) u->highlight.window = 0;
}

// Callback of the edit window. Its context is the OverlayState passed to LessonOverlayEditOpen,
// and it reads the working copy the window was given.
void EditMoved(void* context) {
  auto* s = static_cast<OverlayState*>(context);
  if (s->dialog) ShowPlace(s->dialog, s->event->kind, s->work);
}

void CloseEditWindow(OverlayState& s) {
  if (s.editWindow) LessonOverlayEditClose(s.editWindow);
  s.editWindow = nullptr;
}

// The meaning of a control number depends on the kind: 103 is the file button of a bitmap, the
// direction list of a pointer and the line width of an area, while 104 is a bitmap's frame box or
// an area's colour button. Check the kind before using either.
intptr_t OverlayProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  OverlayState& s = *g_state;
  s.dialog = d;
  const int kind = s.event->kind;
  QLPE_EventUnion& u = s.work;
  const bool testing = QLPE_EventTest.underTest;
  if (message == PLATFORM_DLG_INIT) {
    if (kind == kKindBitmap) {
      d->SetItemText(102, std::string(TextView(u.bitmap.file)).c_str());
      d->CheckItem(104, u.bitmap.frame != 0);
    } else if (kind == kKindPointer) {
      for (const char* name : kPointerNames) d->AddListText(103, name);
      // An unknown direction selects nothing and is kept as it is (the combo
      // box would show its first line otherwise).
      d->SelectListItem(103, u.pointer.style <= kPointerCustom ? u.pointer.style : -1);
    } else {
      d->SetItemText(103, Number(u.highlight.lineWidth).c_str());
      d->SetItemColour(115, static_cast<uint32_t>(u.highlight.colour));
    }
    lesson_kit::SetCommon(d, s.event);
    ShowPlace(d, kind, u);
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE && kind == kKindPointer && w == 103) {
    const int index = d->FindListText(103, d->ItemText(103).c_str());
    // The direction goes into the working copy at once, so an open edit window's record has it
    // without waiting for OK.
    if (index >= 0) u.pointer.style = static_cast<uint8_t>(index);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  switch (w) {
    case 103:
      if (kind == kKindBitmap) {
        PlatformFileQuestion q;
        q.title = "Bitmap";
        q.folder = QLPE_Engine.currentFolder;
        q.filters = {{"Bitmap files(*.bmp,*.jpg)", "*.bmp *.jpg"}};
        q.save = false;
        if (const std::string path = PlatformChooseFile(s.context->owner, q); !path.empty())
          d->SetItemText(102, path.c_str());  // a path too long is refused when read
      }
      return 1;
    case 104:
      if (kind == kKindHighlightedArea) {
        // The chooser works on a local, so the record's colour changes only when a colour was
        // chosen.
        auto colour = static_cast<uint32_t>(u.highlight.colour);
        if (PlatformChooseColour(s.context->owner, &colour, s.context->customColours)) {
          u.highlight.colour = static_cast<int32_t>(colour);
          d->SetItemColour(115, colour);
        }
      } else if (kind == kKindBitmap) {
        u.bitmap.frame = d->IsChecked(104) ? 1 : 0;
      }
      return 1;
    case 101:
      // The typed numbers are read first, so the edit window starts from what the fields show.
      // Nothing happens while a test runs.
      if (testing || !ReadControls(d, kind, &u)) return 1;
      CloseEditWindow(s);
      s.editWindow = LessonOverlayEditOpen(kind, &u, &EditMoved, &s);
      return 1;
    case 1102:
      if (testing) {
        lesson_kit::StopTest(d, s.scratch, s.context);
        return 1;
      }
      if (!ReadControls(d, kind, &u)) return 1;
      // From here Test has its own scratch record. The edit window is closed first, and the window
      // field is cleared after the whole part has been copied, since the copy would bring it back.
      CloseEditWindow(s);
      s.scratch->score = LessonParseInt(d->ItemText(113));
      *QLPE_Part(s.scratch) = u;
      ClearWindowField(kind, QLPE_Part(s.scratch));
      lesson_kit::StartTest(d, s.scratch, s.context);
      return 1;
    case 1:
    case 2:
      // The event's part is overwritten as the last step, after ReadControls has accepted the
      // fields, so a refused path leaves it whole.
      return lesson_kit::OkOrCancel(d, w, s.event, NumberFields(kind), [&] {
        if (!ReadControls(d, kind, &u)) return false;
        ClearWindowField(kind, &u);
        *QLPE_Part(s.event) = u;
        return true;
      });
    default:
      return 0;
  }
}

PlatformDialogTemplate Template(int kind) {
  return BuiltInDialog(kind == kKindBitmap    ? "event-bitmap"
                       : kind == kKindPointer ? "event-pointer"
                                              : "event-highlighted-area");
}

}  // namespace

bool LessonOverlayDialogKind(int kind) {
  return kind == kKindBitmap || kind == kKindPointer || kind == kKindHighlightedArea;
}

bool LessonOverlayDialog(QLPE_Event* event, LessonDialogContext* context) {
  const QLPE_EventUnion* part = QLPE_Part(event);
  if (!part) return false;
  // The part is copied by value into the state. A scratch event that cannot be allocated ends the
  // call with false before a dialog is shown.
  OverlayState state{event, *part, QLPE_EventAlloc(event->kind), context};
  if (!state.scratch) return false;
  g_state = &state;
  const intptr_t result = PlatformRunDialog(Template(event->kind), context->owner, &OverlayProc, 0, true);
  // The edit window holds pointers to the state and its working copy, so it must close while they
  // still exist.
  CloseEditWindow(state);
  g_state = nullptr;
  // A test still showing ends with its dialog.
  if (QLPE_EventTest.underTest && QLPE_EventTest.started == state.scratch)
    QLPE_TerminateEvent(state.scratch, context->windows);
  // Freed after the check above, since a test still running would be using this event.
  QLPE_EventFree(state.scratch);
  return result == 1;
}
