// The Test Question's dialog: the question, five answers, the right one,
// a jump per answer, the window's place, and Test.
#include <string>

#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_jump_dialog.h"
#include "lesson/lesson_choice_window.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"

using namespace lesson_kit;

namespace {

constexpr int kRightRadios[5] = {104, 105, 108, 115, 117};
constexpr int kAnswerEdits[5] = {106, 107, 114, 116, 118};
constexpr int kJumpChecks[5] = {119, 121, 123, 125, 127};
constexpr int kJumpButtons[5] = {120, 122, 124, 126, 128};

struct TestState {
  QLPE_Event* event;
  QLPE_Event* scratch;
  LessonDialogContext* context;
};
TestState* g_test = nullptr;

QLPE_TestQuestionPart& Work() { return QLPE_Part(g_test->scratch)->test; }

void ReadDialog(PlatformDialog* d, QLPE_TestQuestionPart* t) {
  TextCopy(t->question, d->ItemText(102).substr(0, 1023));
  for (int i = 0; i < 5; ++i) TextCopy(t->answers[i], d->ItemText(kAnswerEdits[i]).substr(0, 1023));
  for (int i = 0; i < 5; ++i)
    if (d->IsChecked(kRightRadios[i])) {
      t->right = static_cast<uint8_t>(i + 1);
      break;
    }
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
      if (w == kJumpChecks[i] && LessonPtr(t.jumps[i])) {
        QLPE_EventFree(LessonPtr(t.jumps[i]));
        t.jumps[i] = {};
      } else {
        ReadDialog(d, &t);
        LessonEditJumpSlot(&t.jumps[i], s.context);
      }
      d->CheckItem(kJumpChecks[i], LessonPtr(t.jumps[i]) != nullptr);
      return 1;
    }
  }
  switch (w) {
    case 101:
      if (testing) return 1;
      ReadDialog(d, &t);
      LessonTestPositionOpen(&t, [d] { ShowPlace(d, Work()); });
      return 1;
    case 1102:
      if (testing) return 1;
      LessonTestPositionClose();
      ReadDialog(d, &t);
      s.scratch->score = LessonParseInt(d->ItemText(113));
      QLPE_StartEvent(s.scratch, s.context->windows, s.context->lesson);
      return 1;
    case 1:
    case 2:
      return OkOrCancel(d, w, s.event, [&] {
        ReadDialog(d, &t);
        return QLPE_EventCopy(s.event, s.scratch) != 0;
      });
    default:
      return 0;
  }
}

bool TestDialog(QLPE_Event* event, LessonDialogContext* context) {
  PlatformDialogTemplate t;
  t.caption = "Multiple Choice Test Event";
  t.width = 600;
  Add(&t, Item::LABEL, 0, "Question:", 10, 10, 100, 20);
  Add(&t, Item::MULTILINE, 102, "", 110, 8, 480, 50, 1023);
  static const char* const kLetters[5] = {"A:", "B:", "C:", "D:", "E:"};
  for (int i = 0; i < 5; ++i) {
    const int y = 68 + i * 34;
    Add(&t, Item::RADIO, kRightRadios[i], kLetters[i], 10, y + 3, 45, 22);
    Add(&t, Item::EDIT, kAnswerEdits[i], "", 60, y, 330, 24, 1023);
    Add(&t, Item::CHECK, kJumpChecks[i], "", 400, y + 3, 22, 22);
    Add(&t, Item::BUTTON, kJumpButtons[i], "Jump to", 425, y, 80, 26);
  }
  const char* place[] = {"X:", "Y:", "DX:", "DY:"};
  for (int i = 0; i < 4; ++i) {
    Add(&t, Item::LABEL, 0, place[i], 10 + i * 120, 245, 30, 20);
    Add(&t, Item::EDIT, 109 + i, "", 45 + i * 120, 242, 70, 22, 9);
  }
  Add(&t, Item::BUTTON, 1102, "Test", 505, 240, 85, 28);
  Add(&t, Item::BUTTON, 101, "Edit", 505, 206, 85, 28);
  AddCommonAndButtons(&t, 280);
  QLPE_Event* scratch = LessonDialogWorkingCopy(event);
  if (!scratch) return false;
  TestState state{event, scratch, context};
  TestState* outer = g_test;
  g_test = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &TestProc, 0, true);
  LessonTestPositionClose();
  g_test = outer;
  if (QLPE_EventTest.underTest && QLPE_EventTest.started == scratch)
    QLPE_TerminateEvent(scratch, context->windows);
  QLPE_EventFree(scratch);
  return result == 1;
}

}  // namespace

bool LessonTestKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok) {
  if (event->kind != kKindTestQuestion) return false;
  *ok = TestDialog(event, context);
  return true;
}
