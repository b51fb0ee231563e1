// The Trigger and Monitor events' dialogs: the condition over named
// components, the components from the simulation (a Monitor's also from the
// lesson's parameters) and, for a Monitor, the jump run when the condition
// holds and its two flags. Each edits its own copy of the event, so Cancel
// leaves the components and the jump as they were.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_jump_dialog.h"
#include "lesson/editor/lesson_monitor_dialog.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_expression.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_triggers.h"

using namespace lesson_kit;

// The source is picked in a fixed order: an index inside QLPE_TrigCompList wins, then a name is
// taken as a lesson parameter, and a component with neither is the time out. A parameter named
// Speed with description knots, relation 2 and value 250 at position 0 reads "A: Speed(knots) <
// 250". ComponentProc cuts its name back out of this text, so the layout here and the cut there
// must change together.
std::string LessonTrigCompText(const QLPE_TrigComp& c, int32_t position, const QLPE_Lesson* lesson) {
  std::string text = QLPE_TrigCompLetters(position) + ": ";
  const int32_t index = c.index;
  // strnlen bounds the read, as the fixed array may be filled to its end without a closing zero.
  const std::string value(c.value, strnlen(c.value, sizeof c.value));
  std::string unit;
  if (index >= 0 && index < static_cast<int32_t>(QLPE_TrigCompList.size())) {
    text += QLPE_TrigCompList[index].name;
    unit = " (" + QLPE_TrigCompList[index].unit + ")";
  } else if (c.name[0]) {
    // With no lesson, or no parameter of this name, the description stays empty and the line still
    // shows the name followed by "()".
    const QLPE_LessonParam* p = lesson ? LessonPtr(lesson->params) : nullptr;
    const int32_t count = lesson ? lesson->paramCount : 0;
    std::string description;
    for (int32_t i = 0; p && i < count && i < kLessonMaxParams; ++i)
      if (std::strncmp(p[i].name, c.name, sizeof p[i].name) == 0)
        description = std::string(TextView(p[i].description));
    text += std::string(TextView(c.name)) + "(" + description + ")";
  } else {
    text += "Time Out";
    unit = " (sec)";
  }
  // Relations other than 1 and 2 read as equal, the same fallback the radio buttons of
  // ComponentProc use.
  text += c.relation == 1 ? " > " : c.relation == 2 ? " < " : " = ";
  return text + value + unit;
}

namespace {

// --- one component: relation, value and tolerance

QLPE_TrigComp* g_component = nullptr;
// Gives ComponentProc the parameters to look a name up in. It may be null, which the lookups here
// take as a lesson without parameters.
const QLPE_Lesson* g_componentLesson = nullptr;

// A component compared as text: a text value of the simulation or a text parameter of the lesson.
bool TextValued(const QLPE_TrigComp& c, const QLPE_Lesson* lesson) {
  const int32_t index = c.index;
  std::string text;
  if (index >= 0 && index < static_cast<int32_t>(QLPE_TrigCompList.size()))
    return LessonTriggerText(QLPE_TrigCompList[static_cast<size_t>(index)].id, &text);
  // No index and no name is the time out, whose value is a number of seconds.
  if (!c.name[0]) return false;
  const QLPE_LessonParam* p = lesson ? LessonPtr(lesson->params) : nullptr;
  const int32_t count = lesson ? lesson->paramCount : 0;
  for (int32_t i = 0; p && i < count && i < kLessonMaxParams; ++i)
    if (std::strncmp(p[i].name, c.name, sizeof p[i].name) == 0) return p[i].type == 1;
  // A parameter the lesson does not have counts as a number, so its value must then pass the
  // number check on OK.
  return false;
}

// Edits the copy that g_component points at. OK stores the fields and ends with 1, Cancel ends
// with 0 and stores nothing, and ComponentDialog decides from that result whether the copy is
// kept.
intptr_t ComponentProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  QLPE_TrigComp& c = *g_component;
  if (message == PLATFORM_DLG_INIT) {
    const int32_t index = c.index;
    std::string name = "Time Out", unit = "sec";
    if (index >= 0 && index < static_cast<int32_t>(QLPE_TrigCompList.size())) {
      name = QLPE_TrigCompList[index].name;
      unit = QLPE_TrigCompList[index].unit;
    } else if (c.name[0]) {
      const std::string line = LessonTrigCompText(c, 0, g_componentLesson);
      // The prefix "A: " takes 3 characters, and a space stands before the relation sign. In "A:
      // Speed(knots) < 250" the sign is at 16, so 16 - 4 = 12 characters from position 3 give
      // "Speed(knots)".
      name = line.substr(3, line.find_last_of("=<>") - 4);
      unit.clear();
    }
    d->SetItemText(1002, name.c_str());
    d->SetItemText(1003, unit.c_str());
    d->CheckItem(c.relation == 1 ? 101 : c.relation == 2 ? 103 : 102, true);
    SetText(d, 1005, c.value, sizeof c.value);
    char tolerance[64];
    std::snprintf(tolerance, sizeof tolerance, "%g", static_cast<double>(c.tolerance));
    d->SetItemText(105, tolerance);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  if (w == 1) {
    // Numbers are compared as numbers: a value that is none would hold as 0.
    if (!TextValued(c, g_componentLesson) && !LessonIsNumber(d->ItemText(1005)))
      return SayNotANumber(d, 1005), 1;
    // The tolerance must be a number even for a component compared as text. Both checks come
    // before the first store, so a refused field leaves the copy unchanged.
    if (!LessonIsNumber(d->ItemText(105))) return SayNotANumber(d, 105), 1;
    TextCopy(c.value, d->ItemText(1005).substr(0, 254));
    c.tolerance = std::strtod(d->ItemText(105).substr(0, 254).c_str(), nullptr);
    // Equal is tested first and is also the result when no radio button is checked.
    c.relation = d->IsChecked(102) ? 0 : d->IsChecked(103) ? 2 : d->IsChecked(101) ? 1 : 0;
    c.set = 1;
    d->End(1);
  } else if (w == 2) {
    d->End(0);
  }
  return 1;
}

// Works on a stack copy and writes it back on OK alone, so the same call serves a new component
// not yet in the array and one edited in place.
bool ComponentDialog(QLPE_TrigComp* c, const QLPE_Lesson* lesson, void* owner) {
  const PlatformDialogTemplate& t = BuiltInDialog("trigger-component");
  QLPE_TrigComp copy = *c;
  // The previous pointer is kept and put back, so a run inside another one leaves the outer
  // dialog's component in place.
  QLPE_TrigComp* outer = g_component;
  g_component = &copy;
  g_componentLesson = lesson;
  const intptr_t result = PlatformRunDialog(t, owner, &ComponentProc, 0, true);
  g_component = outer;
  if (result == 1) *c = copy;
  return result == 1;
}

// --- the Trigger and Monitor dialogs

struct MonitorState {
  QLPE_Event* event;
  // Working copy of the event. The handlers change its trigger part through Work(), and
  // MonitorDialog frees it.
  QLPE_Event* scratch;
  LessonDialogContext* context;
  bool trigger;  // a Trigger: no jump, no flags, simulation components only
  // Says which source fills list 101, and so how AddComponent reads the selected row. It stays
  // false for a Trigger, since MonitorProc turns the two source buttons away there.
  bool lessonSource = false;
};
// Points at the state on MonitorDialog's stack, so it may be used only while that dialog runs.
MonitorState* g_monitor = nullptr;

QLPE_TriggerPart& Work() { return QLPE_Part(g_monitor->scratch)->trigger; }

// Shows the working copy's jump as "file,label". A missing jump event and one without a kind part
// both read "Not set".
void ShowJump(PlatformDialog* d) {
  const QLPE_Event* jump = LessonPtr(Work().jump);
  const QLPE_EventUnion* part = jump ? QLPE_Part(jump) : nullptr;
  if (!part) {
    d->SetItemText(108, "Not set");
    return;
  }
  const std::string text =
      std::string(TextView(part->jump.fname)) + "," + std::string(TextView(part->jump.label));
  d->SetItemText(108, text.c_str());
}

// Rebuilds both lists from the working copy, so it has to follow each change to the components,
// the source or the flags. The row order is a contract: AddComponent turns a row of list 101 into
// an index, and edit and delete use a row of list 103 directly as the component's place.
void Refresh(PlatformDialog* d) {
  MonitorState& s = *g_monitor;
  QLPE_TriggerPart& t = Work();
  d->ClearList(101);
  if (s.lessonSource) {
    const QLPE_Lesson* lesson = s.context->lesson;
    const QLPE_LessonParam* p = lesson ? LessonPtr(lesson->params) : nullptr;
    const int32_t count = lesson ? lesson->paramCount : 0;
    for (int32_t i = 0; p && i < count && i < kLessonMaxParams; ++i)
      d->AddListText(
          101,
          (std::string(TextView(p[i].name)) + "(" + std::string(TextView(p[i].description)) + ")").c_str());
  } else {
    // The time out takes row 0, so the entry at index n of QLPE_TrigCompList stands in row n + 1.
    d->AddListText(101, "Time Out");
    for (const QLPE_TrigDef& def : QLPE_TrigCompList) d->AddListText(101, def.name.c_str());
  }
  d->ClearList(103);
  const QLPE_TrigComp* comps = LessonPtr(t.components);
  const int32_t count = t.count;
  for (int32_t i = 0; comps && i < count; ++i)
    d->AddListText(103, LessonTrigCompText(comps[i], i, s.context->lesson).c_str());
  if (s.trigger) return;
  // Ticking one flag greys the other, so the two cannot both be ticked by hand.
  d->EnableItem(110, !d->IsChecked(109));
  d->EnableItem(109, !d->IsChecked(110));
}

// Builds the new component in a local, lets the user edit it and appends it only after OK, so a
// cancelled add changes neither the array nor the condition.
void AddComponent(PlatformDialog* d) {
  MonitorState& s = *g_monitor;
  QLPE_TriggerPart& t = Work();
  QLPE_TrigComp* comps = LessonPtr(t.components);
  const int32_t count = t.count;
  // The new component is written to comps[count], so count must still be below the capacity. A
  // missing array gives the same message as a full one.
  if (!comps || count >= QLPE_TriggerCapacity()) {
    QLPE_MessageBox(s.trigger ? kMsgTriggerFull : kMsgMonitorFull);
    return;
  }
  const int selected = d->SelectedListItem(101);
  if (selected < 0) {
    QLPE_MessageBox(s.trigger ? kMsgTriggerNoParameter : kMsgMonitorNoParameter);
    return;
  }
  QLPE_TrigComp c{};
  // Zero initialisation alone would leave index 0, which means the first simulation entry. -1
  // marks a time out or a lesson parameter.
  c.index = -1;
  if (s.lessonSource) {
    const QLPE_LessonParam* p = s.context->lesson ? LessonPtr(s.context->lesson->params) : nullptr;
    if (!p || selected >= s.context->lesson->paramCount) return;
    TextCopy(c.name, std::string(TextView(p[selected].name)));
    TextCopy(c.value, std::string(TextView(p[selected].value)));
  } else if (selected == 0) {
    TextCopy(c.value, kMonitorTimeOutDefault);
  } else {
    // Undoes the shift made by the Time Out row: row 3 is entry 2.
    c.index = selected - 1;
    double value = 0;
    std::string now;
    if (c.index < static_cast<int32_t>(QLPE_TrigCompList.size())) {
      const int32_t id = QLPE_TrigCompList[c.index].id;
      // The component's present value is offered as the starting value, first as text and then as
      // a number. When neither can be had the value field starts empty.
      if (LessonTriggerText(id, &now)) {
        TextCopy(c.value, now);
      } else if (LessonTriggerValue(id, &value)) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", value);
        TextCopy(c.value, text);
      }
    }
  }
  if (!ComponentDialog(&c, s.context->lesson, s.context->owner)) return;
  comps[count] = c;
  t.count = count + 1;
  // Taken from the field and not from the working copy, which gets the typed condition only on OK.
  std::string expression = d->ItemText(102).substr(0, 4999);
  const std::string letters = QLPE_TrigCompLetters(count);
  // The new letters are joined with AND: with two components and "A & B" typed, the third gives "A
  // & B & C". An empty condition becomes the letters alone.
  expression = expression.empty() ? letters : expression + " & " + letters;
  d->SetItemText(102, expression.c_str());
  Refresh(d);
}

// Every command here changes the working copy; the event itself is written in the OK branch by
// QLPE_EventCopy, after the condition has been evaluated without an error.
intptr_t MonitorProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  MonitorState& s = *g_monitor;
  QLPE_TriggerPart& t = Work();
  if (message == PLATFORM_DLG_INIT) {
    SetText(d, 102, t.expression, sizeof t.expression);
    SetCommon(d, s.event);
    if (!s.trigger) {
      ShowJump(d);
      d->CheckItem(109, t.isMaintain != 0);
      d->CheckItem(110, t.isCheckOnce != 0);
      // The simulation source is ticked to match lessonSource, which starts false.
      d->CheckItem(1085, true);
    }
    Refresh(d);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  QLPE_TrigComp* comps = LessonPtr(t.components);
  const int32_t count = t.count;
  // A Trigger's dialog has no jump, no flags and no lesson source.
  if (s.trigger && (w == 107 || w == 109 || w == 110 || w == 1084 || w == 1085)) return 0;
  switch (w) {
    case 1084:
    case 1085:
      s.lessonSource = w == 1084;
      Refresh(d);
      return 1;
    case 104:
      AddComponent(d);
      return 1;
    case 1005: {
      const int selected = d->SelectedListItem(103);
      if (selected < 0 || selected >= count || !comps) {
        QLPE_MessageBox(kMsgMonitorNoComponent);
        return 1;
      }
      // The result is not needed: on Cancel the component is untouched and the refresh shows the
      // same line again.
      ComponentDialog(&comps[selected], s.context->lesson, s.context->owner);
      Refresh(d);
      return 1;
    }
    case 106: {
      const int selected = d->SelectedListItem(103);
      if (selected < 0 || selected >= count || !comps) {
        QLPE_MessageBox(kMsgMonitorNoItem);
        return 1;
      }
      // Closes the gap so the components stay contiguous. Deleting row 1 of 4 moves 2 to 1 and 3
      // to 2, clears slot 3 and leaves a count of 3.
      for (int32_t i = selected; i + 1 < count; ++i) comps[i] = comps[i + 1];
      comps[count - 1] = QLPE_TrigComp{};
      t.count = count - 1;
      Refresh(d);
      // The letters after it moved up; the condition is the author's to mend.
      if (selected + 1 < count) QLPE_MessageBox(kMsgMonitorRenamed);
      return 1;
    }
    case 107:
      LessonEditJumpSlot(&t.jump, s.context);
      ShowJump(d);
      return 1;
    case 109:
      t.isMaintain = d->IsChecked(109) ? 1 : 0;
      Refresh(d);
      return 1;
    case 110:
      t.isCheckOnce = d->IsChecked(110) ? 1 : 0;
      Refresh(d);
      return 1;
    case 1:
    case 2:
      return OkOrCancel(d, w, s.event, [&] {
        if (!s.trigger) t.isMaintain = d->IsChecked(109) ? 1 : 0;
        const std::string typed = d->ItemText(102).substr(0, 4999);
        std::string expression = typed;
        // For a text of blanks alone find_first_not_of gives npos, which min cuts to the text's
        // length, so everything is erased. For "  A & B" it gives 2 and the two blanks go.
        expression.erase(0, std::min(expression.size(), expression.find_first_not_of(" \t")));
        // The condition is evaluated once with every component reading 0. Only the error text
        // matters; the value is dropped.
        LessonExpressionContext context;
        context.componentCount = t.count;
        context.component = [](int32_t) { return 0.0; };
        double value = 0;
        const std::string error = QLPE_Evaluate(expression.c_str(), context, &value);
        if (!error.empty()) {
          QLPE_MessageBox(error.c_str());
          return false;
        }
        // A Trigger keeps its condition as typed; a Monitor's without its leading blanks.
        TextCopy(t.expression, s.trigger ? typed : expression);
        // Comes last, when the working copy holds the accepted condition. A failed copy is passed
        // on as false.
        return QLPE_EventCopy(s.event, s.scratch) != 0;
      });
    default:
      return 0;
  }
}

// Owns the working copy for the length of the run and frees it whatever the result. A copy that
// cannot be made returns false, the same as Cancel.
bool MonitorDialog(QLPE_Event* event, LessonDialogContext* context) {
  const bool trigger = event->kind == kKindTrigger;
  const PlatformDialogTemplate& t = BuiltInDialog(trigger ? "event-trigger" : "event-monitor");
  QLPE_Event* scratch = LessonDialogWorkingCopy(event);
  if (!scratch) return false;
  MonitorState state{event, scratch, context, trigger};
  MonitorState* outer = g_monitor;
  g_monitor = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &MonitorProc, 0, true);
  g_monitor = outer;
  QLPE_EventFree(scratch);
  return result == 1;
}

}  // namespace

// The return value says whether the kind belongs here, and ok carries the dialog's outcome. For
// other kinds ok is not written.
bool LessonMonitorKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok) {
  if (event->kind != kKindMonitor && event->kind != kKindTrigger) return false;
  *ok = MonitorDialog(event, context);
  return true;
}
