/*
 * Runs a modal dialog that edits a timer event and can show its clock on trial. TimerProc works on
 * a copy in TimerState, found through g_timer, and that copy reaches the event and the engine's
 * defaults only on OK. The position window changes the same copy and reports through
 * PositionMoved, while Test runs a separate scratch event filled from it. LessonTimerDialog closes
 * the position window and ends a running test before the state and the scratch event go.
 */
#include "lesson/editor/lesson_timer_dialog.h"

#include <string>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_fields.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_overlay.h"
#include "lesson/lesson_timer.h"
#include "platform/dialog.h"

namespace {

using Item = PlatformDialogItem;

struct TimerState {
  QLPE_Event* event;
  QLPE_EventUnion work;
  // Runs the test, so that a trial clock never works on the event being edited.
  QLPE_Event* scratch;
  LessonDialogContext* context;
  // Set by TimerProc at each message and null before the first, which is why PositionMoved tests
  // it.
  PlatformDialog* dialog = nullptr;
  void* positionWindow = nullptr;  // "Edit": the clock's place, dragged over the trainer
};
TimerState* g_timer = nullptr;
uint32_t g_timerColours[16] = {};  // the timer dialogs' own custom colours

// Colour buttons and their swatches: text and background before, then after expiry.
constexpr int kColourButtons[4] = {130, 107, 131, 108};
// Paired with the buttons and the timer's colours by index, not by rising id: index 2 is button
// 131 with swatch 1004.
constexpr int kColourSwatches[4] = {1001, 1002, 1004, 1003};

std::string Number(int32_t v) { return std::to_string(v); }

// Collects only the typed fields. Frame, type, font and colours are already in the copy, put there
// by their handlers when they changed. Nine characters keep each number at 999999999 or less,
// within an int32_t.
void ReadTimer(PlatformDialog* d, QLPE_TimerPart* t) {
  const auto number = [&](int id) { return LessonParseInt(d->ItemText(id).substr(0, 9)); };
  t->x = number(109), t->y = number(110), t->dx = number(111), t->dy = number(112);
  t->seconds = LessonTimerSeconds(number(114), number(116), number(117));
}

void ShowPlace(PlatformDialog* d, const QLPE_TimerPart& t) {
  d->SetItemText(109, Number(t.x).c_str());
  d->SetItemText(110, Number(t.y).c_str());
  d->SetItemText(111, Number(t.dx).c_str());
  d->SetItemText(112, Number(t.dy).c_str());
}

// The overlay was given this state's work copy to edit, so only the four place fields need showing
// again.
void PositionMoved(void* context) {
  auto* s = static_cast<TimerState*>(context);
  if (s->dialog) ShowPlace(s->dialog, s->work.timer);
}

// Clearing the handle lets this be called again without closing the same window twice.
void ClosePositionWindow(TimerState& s) {
  if (s.positionWindow) LessonOverlayEditClose(s.positionWindow);
  s.positionWindow = nullptr;
}

// The font's colour is the first timer colour, the text before expiry; the 106 handler stores the
// choice back there and repaints swatch 1001.
PlatformFontChoice FontOf(const QLPE_TimerPart& t) {
  PlatformFontChoice f;
  f.face = std::string(TextView(t.font.faceName));
  f.height = t.font.height;
  f.weight = t.font.weight;
  f.italic = t.font.italic, f.underline = t.font.underline, f.strikeOut = t.font.strikeOut;
  f.colour = static_cast<uint32_t>(t.colours[0]);
  return f;
}

intptr_t TimerProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  TimerState& s = *g_timer;
  s.dialog = d;
  QLPE_TimerPart& t = s.work.timer;
  const bool testing = QLPE_EventTest.underTest;
  if (message == PLATFORM_DLG_INIT) {
    d->CheckItem(1009, t.frame != 0);
    d->AddListText(1008, kTimerTypeName);
    // The list holds a single entry, for type 0; another type passes -1 and so names no entry.
    d->SelectListItem(1008, t.type == 0 ? 0 : -1);
    const LessonClockTime c = LessonTimerSplit(t.seconds);
    d->SetItemText(114, Number(c.hours).c_str());
    d->SetItemText(116, Number(c.minutes).c_str());
    d->SetItemText(117, Number(c.seconds).c_str());
    ShowPlace(d, t);
    for (int i = 0; i < 4; ++i) d->SetItemColour(kColourSwatches[i], static_cast<uint32_t>(t.colours[i]));
    lesson_kit::SetCommon(d, s.event);
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE && w == 1008) {
    // Text that matches no entry leaves the type as it was.
    if (const int index = d->FindListText(1008, d->ItemText(1008).c_str()); index >= 0) t.type = index;
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  for (int i = 0; i < 4; ++i) {
    if (w != kColourButtons[i]) continue;
    auto colour = static_cast<uint32_t>(t.colours[i]);
    if (PlatformChooseColour(s.context->owner, &colour, g_timerColours)) {
      t.colours[i] = static_cast<int32_t>(colour);
      d->SetItemColour(kColourSwatches[i], colour);
    }
    return 1;
  }
  switch (w) {
    case 1009:
      t.frame = d->IsChecked(1009) ? 1 : 0;
      return 1;
    case 106: {
      PlatformFontChoice font = FontOf(t);
      if (PlatformChooseFont(s.context->owner, &font)) {
        TextCopy(t.font.faceName, font.face);
        t.font.height = font.height;
        // FontOf passes no width to the chooser, so the stored one is reset rather than carried
        // over from the former font.
        t.font.width = 0;
        t.font.weight = font.weight;
        t.font.italic = font.italic, t.font.underline = font.underline, t.font.strikeOut = font.strikeOut;
        t.colours[0] = static_cast<int32_t>(font.colour);
        d->SetItemColour(1001, font.colour);
      }
      return 1;
    }
    case 1102:
      // The same button starts and stops the test, so a press during a test goes no further than
      // stopping it.
      if (testing) {
        lesson_kit::StopTest(d, s.scratch, s.context);
        return 1;
      }
      ReadTimer(d, &t);
      ClosePositionWindow(s);
      s.scratch->score = LessonParseInt(d->ItemText(113));
      // Copied after ReadTimer, so the trial clock shows what is typed now; the score goes
      // straight to the scratch event.
      QLPE_Part(s.scratch)->timer = t;
      lesson_kit::StartTest(d, s.scratch, s.context);
      return 1;
    case 101:
      if (testing) return 1;
      ReadTimer(d, &t);
      // An open position window is closed first, since the state keeps just one handle.
      ClosePositionWindow(s);
      s.positionWindow = LessonOverlayEditOpen(kKindTimer, &s.work, &PositionMoved, &s);
      return 1;
    case 1:
    case 2:
      return lesson_kit::OkOrCancel(d, w, s.event, {109, 110, 111, 112, 114, 116, 117}, [&] {
        ReadTimer(d, &t);
        // New timers take what was confirmed here, as typed.
        LessonEventDefaults& def = QLPE_Engine.defaults;
        def.timerFont = t.font;
        for (int i = 0; i < 4; ++i) def.timerColours[i] = t.colours[i];
        def.timerX = t.x, def.timerY = t.y, def.timerDx = t.dx, def.timerDy = t.dy, def.timerFrame = t.frame;
        QLPE_Part(s.event)->timer = t;
        return true;
      });
    default:
      return 0;
  }
}

using lesson_kit::Make;

}  // namespace

// Returns false without opening the dialog when the event has no kind part or the scratch event
// cannot be allocated, which a caller sees just like a cancel.
bool LessonTimerDialog(QLPE_Event* event, LessonDialogContext* context) {
  if (!QLPE_Part(event)) return false;
  const PlatformDialogTemplate& t = BuiltInDialog("event-timer");

  TimerState state{event, *QLPE_Part(event), QLPE_EventAlloc(kKindTimer), context};
  if (!state.scratch) return false;
  g_timer = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &TimerProc, 0, true);
  ClosePositionWindow(state);
  g_timer = nullptr;
  // The test is ended only if it is this dialog's own scratch event, and before that event is
  // freed.
  if (QLPE_EventTest.underTest && QLPE_EventTest.started == state.scratch)
    QLPE_TerminateEvent(state.scratch, context->windows);
  QLPE_EventFree(state.scratch);
  return result == 1;
}
