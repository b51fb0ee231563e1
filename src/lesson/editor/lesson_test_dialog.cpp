// The Test Question's dialog: the question, five answers, the right one,
// a jump per answer, the window's place, and Test.
#include <string>

#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_jump_dialog.h"
#include "lesson/lesson_choice_window.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_menu.h"
#include "lesson/lesson_model.h"

using namespace lesson_kit;

namespace {

// The four tables run in parallel, one index per answer: index 2, the third answer, has radio 108,
// edit 114, jump tick 123 and jump button 124.
constexpr int kRightRadios[5] = {104, 105, 108, 115, 117};
constexpr int kAnswerEdits[5] = {106, 107, 114, 116, 118};
constexpr int kJumpChecks[5] = {119, 121, 123, 125, 127};
constexpr int kJumpButtons[5] = {120, 122, 124, 126, 128};

// Edits, jumps and test runs use the scratch copy; the event receives them only when OK is
// accepted.
struct TestState {
  QLPE_Event* event;
  QLPE_Event* scratch;
  LessonDialogContext* context;
};
TestState* g_test = nullptr;

// Looks the part up anew through g_test at each call, so it may be used only while TestDialog has
// that set.
QLPE_TestQuestionPart& Work() { return QLPE_Part(g_test->scratch)->test; }

// Text is cut to 1023 characters. When no radio is checked the right answer keeps its value, so 0
// still means that none was chosen.
void ReadDialog(PlatformDialog* d, QLPE_TestQuestionPart* t) {
  TextCopy(t->question, d->ItemText(102).substr(0, 1023));
  for (int i = 0; i < 5; ++i) TextCopy(t->answers[i], d->ItemText(kAnswerEdits[i]).substr(0, 1023));
  for (int i = 0; i < 5; ++i)
    if (d->IsChecked(kRightRadios[i])) {
      t->right = static_cast<uint8_t>(i + 1);
      break;
    }
  // Nine characters give at most 999999999, which fits an int32_t.
  t->x = LessonParseInt(d->ItemText(109).substr(0, 9));
  t->y = LessonParseInt(d->ItemText(110).substr(0, 9));
  t->dx = LessonParseInt(d->ItemText(111).substr(0, 9));
  t->dy = LessonParseInt(d->ItemText(112).substr(0, 9));
}

void ShowPlace(PlatformDialog* d, const QLPE_TestQuestionPart& t) {
  const int32_t place[4] = {t.x, t.y, t.dx, t.dy};
  for (int i = 0; i < 4; ++i) d->SetItemText(109 + i, std::to_string(place[i]).c_str());
}

intptr_t TestProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  TestState& s = *g_test;
  QLPE_TestQuestionPart& t = Work();
  const bool testing = QLPE_EventTest.underTest;
  if (message == PLATFORM_DLG_INIT) {
    SetText(d, 102, t.question, sizeof t.question);
    for (int i = 0; i < 5; ++i) {
      SetText(d, kAnswerEdits[i], t.answers[i], sizeof t.answers[i]);
      d->CheckItem(kJumpChecks[i], LessonPtr(t.jumps[i]) != nullptr);
      d->CheckItem(kRightRadios[i], t.right == i + 1);
    }
    ShowPlace(d, t);
    SetCommon(d, s.event);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  for (int i = 0; i < 5; ++i) {
    if (w == kRightRadios[i]) {
      t.right = static_cast<uint8_t>(i + 1);
      return 1;
    }
    if (w == kJumpButtons[i] || w == kJumpChecks[i]) {
      // Clicking the tick of an existing jump removes it, and the slot is cleared so that nothing
      // reaches the freed event. A tick on an empty slot opens the jump editor, as the button
      // does.
      if (w == kJumpChecks[i] && LessonPtr(t.jumps[i])) {
        QLPE_EventFree(LessonPtr(t.jumps[i]));
        t.jumps[i] = {};
      } else {
        ReadDialog(d, &t);
        LessonEditJumpSlot(&t.jumps[i], s.context);
      }
      // Set from the slot, because the click may have changed the tick although the editor left no
      // jump.
      d->CheckItem(kJumpChecks[i], LessonPtr(t.jumps[i]) != nullptr);
      return 1;
    }
  }
  switch (w) {
    case 101:
      if (testing) return 1;
      ReadDialog(d, &t);
      // The callback holds the dialog pointer, which is why TestDialog closes the position window
      // once the dialog has ended.
      LessonTestPositionOpen(&t, [d] { ShowPlace(d, Work()); });
      return 1;
    case 1102:
      if (testing) return 1;
      LessonTestPositionClose();
      ReadDialog(d, &t);
      // The score belongs to the event rather than to the question part, so ReadDialog does not
      // fetch it.
      s.scratch->score = LessonParseInt(d->ItemText(113));
      QLPE_StartEvent(s.scratch, s.context->windows, s.context->lesson);
      return 1;
    case 1:
    case 2:
      return OkOrCancel(d, w, s.event, {109, 110, 111, 112}, [&] {
        ReadDialog(d, &t);
        // A question without a right answer would never be asked.
        if (t.right == 0) {
          QLPE_MessageBox(kMsgNoAnswerDefined);
          return false;
        }
        return QLPE_EventCopy(s.event, s.scratch) != 0;
      });
    default:
      return 0;
  }
}

bool TestDialog(QLPE_Event* event, LessonDialogContext* context) {
  const PlatformDialogTemplate& t = BuiltInDialog("event-test-question");
  QLPE_Event* scratch = LessonDialogWorkingCopy(event);
  if (!scratch) return false;
  TestState state{event, scratch, context};
  TestState* outer = g_test;
  g_test = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &TestProc, 0, true);
  LessonTestPositionClose();
  g_test = outer;
  // A test still running on the scratch event is ended before that event is freed; otherwise the
  // player would go on with released memory.
  if (QLPE_EventTest.underTest && QLPE_EventTest.started == scratch)
    QLPE_TerminateEvent(scratch, context->windows);
  QLPE_EventFree(scratch);
  return result == 1;
}

}  // namespace

// False means another kind of event, with ok left untouched; a cancelled dialog still returns true
// and reports through ok.
bool LessonTestKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok) {
  if (event->kind != kKindTestQuestion) return false;
  *ok = TestDialog(event, context);
  return true;
}
