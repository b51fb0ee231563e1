// The Jump event's dialog with its segment and event pickers and the
// parameter bindings, and the dialogs of the value events (SetValue,
// Parameter value, LMS Set Value, LMS Get Value), which also edit bindings.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_jump_dialog.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_expression.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"

using namespace lesson_kit;

namespace {

// Names (99 characters) and values (254) as their fields hold them.
std::string Bounded(const std::string& text, size_t field) { return text.substr(0, field - 1); }

// Collects pointers to the parameters inside the lesson's own array, nothing copied, so they hold
// only while that array stays where it is. A null lesson or array gives an empty vector.
std::vector<const QLPE_LessonParam*> Params(const QLPE_Lesson* lesson) {
  std::vector<const QLPE_LessonParam*> out;
  const QLPE_LessonParam* p = lesson ? LessonPtr(lesson->params) : nullptr;
  const int32_t stored = lesson ? lesson->paramCount : 0;
  // The stored count is clamped to 0 through kLessonMaxParams before it bounds the loop, so a
  // negative count reads nothing and a huge one stops at the maximum.
  for (int32_t i = 0; p && i < std::clamp(stored, 0, kLessonMaxParams); ++i) out.push_back(&p[i]);
  return out;
}

// Fills a parameter combo and selects the first item beginning with the name.
void FillParams(PlatformDialog* d, int id, const QLPE_Lesson* lesson, const char* name,
                bool withDescription) {
  d->ClearList(id);
  int selected = -1, index = 0;
  for (const QLPE_LessonParam* p : Params(lesson)) {
    std::string line(TextView(p->name));
    if (withDescription) line += " (" + std::string(TextView(p->description)) + ")";
    d->AddListText(id, line.c_str());
    // Only the first match is kept, and an empty name selects nothing, since every line would
    // begin with it.
    if (selected < 0 && name[0] && line.rfind(name, 0) == 0) selected = index;
    ++index;
  }
  if (selected >= 0) d->SelectListItem(id, selected);
  // Set after the selection, so the combo shows the bare name even where the selected line also
  // carries a description, and a name that matches no parameter stays visible.
  d->SetItemText(id, name);
}

// The combo's text as a parameter name: a listed item gives its bare name.
std::string ParamName(PlatformDialog* d, int id, const QLPE_Lesson* lesson) {
  const std::string text = d->ItemText(id);
  const int index = d->FindListText(id, text.c_str());
  const auto params = Params(lesson);
  // The list index counts as a parameter index because FillParams adds one line per parameter in
  // the same order. With descriptions, the line "Speed (knots)" thus gives back "Speed". Text that
  // matches no line is returned as typed.
  if (index >= 0 && index < static_cast<int>(params.size()))
    return std::string(TextView(params[index]->name));
  return text;
}

// Evaluates only to learn whether the expression is valid: number and text are dropped, and an
// empty result means there was no error.
std::string EvaluateError(const char* expression, const QLPE_Lesson* lesson) {
  LessonExpressionContext context;
  context.valueContext = true;
  context.lesson = lesson;
  double number = 0;
  std::string text;
  return QLPE_Evaluate(expression, context, &number, &text);
}

// --- the four value dialogs: one procedure, the kind decides the fields

struct ValueState {
  QLPE_Event* event;
  QLPE_EventUnion work;
  LessonDialogContext* context;
};
ValueState* g_value = nullptr;

// Item 1081 has two roles: for LMS Set Value it is a plain text field with the LMS name, for the
// other three kinds it is the parameter combo. SetValue and Parameter value keep their parameter
// name in the lmsSet record too, so one branch serves them.
intptr_t ValueProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  ValueState& s = *g_value;
  const int kind = s.event->kind;
  const QLPE_Lesson* lesson = s.context->lesson;
  if (message == PLATFORM_DLG_INIT) {
    SetCommon(d, s.event);
    if (kind == kKindLmsGetValue) {
      SetText(d, 1083, s.work.lmsGet.name, sizeof s.work.lmsGet.name);
      FillParams(d, 1081, lesson, s.work.lmsGet.param, false);
    } else if (kind == kKindLmsSetValue) {
      SetText(d, 1081, s.work.lmsSet.name, sizeof s.work.lmsSet.name);
      SetText(d, 11104, s.work.lmsSet.value, sizeof s.work.lmsSet.value);
    } else {
      FillParams(d, 1081, lesson, s.work.lmsSet.name, true);
      if (kind == kKindSetValue) SetText(d, 11104, s.work.lmsSet.value, sizeof s.work.lmsSet.value);
    }
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  if (w == 1082) {
    // The button edits the lesson's own parameters, hence the const_cast. When the author
    // confirms, the combo is filled again from the lesson with the current name kept, in the same
    // form as at the start: descriptions for every kind but LMS Get Value.
    if (LessonParametersDialog(const_cast<QLPE_Lesson*>(lesson), s.context->owner)) {
      const std::string name = ParamName(d, 1081, lesson);
      FillParams(d, 1081, lesson, name.c_str(), kind != kKindLmsGetValue);
    }
    return 1;
  }
  if (w == 2) {
    // While a test runs Cancel is taken but ignored, so the dialog can't close under it.
    if (!QLPE_EventTest.underTest) d->End(0);
    return 1;
  }
  // Any command other than OK is reported as not handled. OK during a test is reported as handled
  // but does nothing.
  if (w != 1 || QLPE_EventTest.underTest) return w == 1;
  if (kind == kKindLmsGetValue) {
    TextCopy(s.work.lmsGet.name, Bounded(d->ItemText(1083), sizeof s.work.lmsGet.name));
    TextCopy(s.work.lmsGet.param, Bounded(ParamName(d, 1081, lesson), sizeof s.work.lmsGet.param));
  } else {
    const std::string name = kind == kKindLmsSetValue ? d->ItemText(1081) : ParamName(d, 1081, lesson);
    TextCopy(s.work.lmsSet.name, Bounded(name, sizeof s.work.lmsSet.name));
    // Parameter value has a name only, so there is no expression to check or store for it.
    if (kind != kKindParamValue) {
      // Cut to the field's size before the check, so the text that is evaluated is the same text
      // that is stored.
      const std::string value = Bounded(d->ItemText(11104), sizeof s.work.lmsSet.value);
      const std::string error = EvaluateError(value.c_str(), lesson);
      if (!error.empty()) {
        QLPE_MessageBox(error.c_str());
        return 1;  // nothing stored; the dialog stays
      }
      TextCopy(s.work.lmsSet.value, value);
    }
  }
  // The event is first touched here, after the expression check has passed: common fields, then
  // the kind's own part.
  GetCommon(d, s.event);
  *QLPE_Part(s.event) = s.work;
  d->End(1);
  return 1;
}

// Edits a copy of the event's part and returns true only for OK. The event must already carry one
// of the four kinds, since any other kind would get the template of Parameter value. EditBinding
// also calls this with a temporary event.
bool ValueDialog(QLPE_Event* event, LessonDialogContext* context) {
  const int kind = event->kind;
  const PlatformDialogTemplate& t = BuiltInDialog(kind == kKindLmsGetValue   ? "event-lms-get-value"
                                                  : kind == kKindSetValue    ? "event-set-value"
                                                  : kind == kKindLmsSetValue ? "event-lms-set-value"
                                                                             : "event-display-value");
  ValueState state{event, *QLPE_Part(event), context};
  // The previous state is kept and put back afterwards, so a value dialog opened while another one
  // runs leaves the outer one its own state.
  ValueState* outer = g_value;
  g_value = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &ValueProc, 0, true);
  g_value = outer;
  return result == 1;
}

// --- pickers

// The lesson a Jump's pickers look into: another lesson file read only to
// look, or the edited lesson. Null after a message.
struct TargetLesson {
  QLPE_Lesson loaded{};
  const QLPE_Lesson* lesson = nullptr;
  ~TargetLesson() {
    // Frees only a lesson that was read from a file. When the pickers look into the edited lesson,
    // that lesson belongs to the caller and must survive.
    if (lesson == &loaded) QLPE_LessonFree(&loaded);
  }
};

// An empty file name means the edited lesson, and so does its own name in any letter case, so the
// pickers then see changes not yet saved. Segment and event pointers taken from the target are
// valid only as long as the TargetLesson object lives.
bool OpenTarget(const char* fname, const QLPE_Lesson* edited, TargetLesson* target) {
  if (!fname[0] || (edited && strcasecmp(fname, edited->fileName) == 0)) {
    target->lesson = edited;
    // With no edited lesson this fails without a message; only a file that can't be loaded shows
    // one.
    return edited != nullptr;
  }
  if (!LessonLoadForLookup(fname, &target->loaded)) {
    QLPE_MessageBoxF(kMsgCantOpenLesson, fname);
    return false;
  }
  target->lesson = &target->loaded;
  return true;
}

// Finds the first segment with exactly this label, case included. The comparison stops at the
// field's size, so a label that fills its field without a terminator is still handled. A null
// lesson gives null.
const QLPE_Segment* SegmentByLabel(const QLPE_Lesson* lesson, const char* label) {
  for (const QLPE_Segment* s = lesson ? LessonPtr(lesson->firstSegment) : nullptr; s; s = LessonPtr(s->next))
    if (std::strncmp(s->label, label, sizeof s->label) == 0) return s;
  return nullptr;
}

// Input of the picker, passed from Pick to PickProc through globals. They describe one picker at a
// time.
std::vector<std::string> g_pickLines;
int g_pickSelected = -1;
intptr_t PickProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  if (message == PLATFORM_DLG_INIT) {
    for (const std::string& line : g_pickLines) d->AddListText(101, line.c_str());
    if (g_pickSelected >= 0) d->SelectListItem(101, g_pickSelected);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  // The result is the line index plus one, which leaves 0 for Cancel. The third line has index 2,
  // so the dialog ends with 3 and Pick returns 2; no selection ends with 0 and becomes -1. A
  // command from the list itself picks just as OK does.
  if (w == 1 || w == 101) d->End(d->SelectedListItem(101) + 1);
  if (w == 2) d->End(0);
  return 1;
}

// The picked line's index, -1 for Cancel or no selection.
int Pick(void* owner, std::vector<std::string> lines, int selected) {
  const PlatformDialogTemplate& t = BuiltInDialog("segment-pick");
  g_pickLines = std::move(lines);
  g_pickSelected = selected;
  const intptr_t r = PlatformRunDialog(t, owner, &PickProc, 0, true);
  return static_cast<int>(r) - 1;
}

// Builds the line of the event picker: the kind's name, the number in brackets, the description in
// braces. Event 12 described as "Start" ends in "[12]{Start}".
std::string EventLine(const QLPE_Event* e) {
  return std::string(QLPE_KindName(e->kind)) + "[" + std::to_string(e->eventNumber) + "]{" +
         std::string(TextView(e->description)) + "}";
}

// --- bindings

struct BindState {
  std::vector<QLPE_LmsSetValue> inputs;
  std::vector<QLPE_LmsGetValue> outputs;
  LessonDialogContext* context;
};
BindState* g_bind = nullptr;

// Rebuilds both lists from the vectors in order, so a list index is also a vector index, which
// ListCommand relies on. An output shows its parameter on the left and the LMS name it is read
// from on the right.
void ShowBindings(PlatformDialog* d) {
  d->ClearList(1067);
  for (const QLPE_LmsSetValue& v : g_bind->inputs)
    d->AddListText(1067, (std::string(TextView(v.name)) + " = " + std::string(TextView(v.value))).c_str());
  d->ClearList(1068);
  for (const QLPE_LmsGetValue& v : g_bind->outputs)
    d->AddListText(1068, (std::string(TextView(v.param)) + " = " + std::string(TextView(v.name))).c_str());
}

// Runs the LMS dialog of the kind on a temporary event holding part.
bool EditBinding(int kind, QLPE_EventUnion* part) {
  // ValueDialog works on an event, so a binding borrows one for the length of the dialog. It is
  // freed on OK and on Cancel alike, and part changes only on OK.
  QLPE_Event* e = QLPE_EventAlloc(kind);
  if (!e) return false;
  *QLPE_Part(e) = *part;
  const bool ok = ValueDialog(e, g_bind->context);
  if (ok) *part = *QLPE_Part(e);
  QLPE_EventFree(e);
  return ok;
}

// Does one button's work on one list: action 0 adds, 1 edits, 2 deletes. Edit and delete do
// nothing without a valid selection. Record must be the union member that belongs to the kind,
// because records pass through the union's raw bytes.
template <class Record>
void ListCommand(PlatformDialog* d, std::vector<Record>* list, int listId, int kind, int action) {
  const int selected = d->SelectedListItem(listId);
  const bool valid = selected >= 0 && selected < static_cast<int>(list->size());
  QLPE_EventUnion part;
  if (action == 0) {
    if (EditBinding(kind, &part)) list->push_back(*reinterpret_cast<const Record*>(part.raw));
  } else if (action == 1 && valid) {
    // Only the record's own bytes are copied in, since a vector element is smaller than or equal
    // to the union that the dialog edits.
    std::memcpy(part.raw, &(*list)[selected], sizeof(Record));
    if (EditBinding(kind, &part)) (*list)[selected] = *reinterpret_cast<const Record*>(part.raw);
  } else if (action == 2 && valid) {
    list->erase(list->begin() + selected);
  }
  ShowBindings(d);
}

intptr_t BindProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  if (message == PLATFORM_DLG_INIT) {
    ShowBindings(d);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  switch (w) {
    // Buttons 5, 9 and 6 add, edit and delete an input; 7, 10 and 8 do the same for an output.
    case 5:
      ListCommand(d, &g_bind->inputs, 1067, kKindLmsSetValue, 0);
      break;
    case 9:
      ListCommand(d, &g_bind->inputs, 1067, kKindLmsSetValue, 1);
      break;
    case 6:
      ListCommand(d, &g_bind->inputs, 1067, kKindLmsSetValue, 2);
      break;
    case 7:
      ListCommand(d, &g_bind->outputs, 1068, kKindLmsGetValue, 0);
      break;
    case 10:
      ListCommand(d, &g_bind->outputs, 1068, kKindLmsGetValue, 1);
      break;
    case 8:
      ListCommand(d, &g_bind->outputs, 1068, kKindLmsGetValue, 2);
      break;
    case 1:
      d->End(1);
      break;
    case 2:
      d->End(0);
      break;
    default:
      return 0;
  }
  return 1;
}

// Swaps a lesson array for a new block with the list's contents and releases the old one.
// Reference and count are cleared first, so an empty list or a failed allocation leaves a null
// reference with count 0, and the two never disagree.
template <class Record>
void Replace(Ref32<Record>* array, int32_t* count, const std::vector<Record>& list) {
  QLPE_Release(LessonPtr(*array));
  *array = {};
  *count = 0;
  if (list.empty()) return;
  auto* block = static_cast<Record*>(QLPE_Alloc(list.size() * sizeof(Record)));
  if (!block) return;
  std::memcpy(static_cast<void*>(block), list.data(), list.size() * sizeof(Record));
  *array = LessonRef(block);
  *count = static_cast<int32_t>(list.size());
}

// Edits the bindings of the given jump. JumpProc passes the part of its working copy, so bindings
// confirmed here still reach the event only if the Jump dialog itself ends with OK.
void BindingsDialog(QLPE_JumpPart* jump, LessonDialogContext* context) {
  BindState state{{}, {}, context};
  // A negative stored count is taken as 0 when the vectors are filled.
  const int32_t setCount = jump->lmsSetCount, getCount = jump->lmsGetCount;
  if (const QLPE_LmsSetValue* in = LessonPtr(jump->lmsSet))
    state.inputs.assign(in, in + std::max(setCount, 0));
  if (const QLPE_LmsGetValue* out = LessonPtr(jump->lmsGet))
    state.outputs.assign(out, out + std::max(getCount, 0));
  const PlatformDialogTemplate& t = BuiltInDialog("jump-parameters");
  BindState* outer = g_bind;
  g_bind = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &BindProc, 0, true);
  g_bind = outer;
  // Cancel leaves both arrays as they were, because only the vectors have changed so far.
  if (result != 1) return;
  int32_t count = 0;
  Replace(&jump->lmsSet, &count, state.inputs);
  jump->lmsSetCount = count;
  Replace(&jump->lmsGet, &count, state.outputs);
  jump->lmsGetCount = count;
}

// --- the Jump dialog

struct JumpState {
  QLPE_Event* event;
  QLPE_Event* copy;
  LessonDialogContext* context;
};
JumpState* g_jump = nullptr;

// The jump part of the working copy. Valid only while JumpDialog has g_jump set.
QLPE_JumpPart& Work() { return QLPE_Part(g_jump->copy)->jump; }

// Shows the description of the segment the jump leads to, or clears the field when there is none.
// With file and label both empty no lesson is opened at all.
void ShowSegmentDescription(PlatformDialog* d) {
  TargetLesson target;
  const QLPE_Segment* s = nullptr;
  if (Work().fname[0] || Work().label[0])
    if (OpenTarget(Work().fname, g_jump->context->lesson, &target))
      s = SegmentByLabel(target.lesson, Work().label);
  d->SetItemText(108, s ? std::string(TextView(s->description)).c_str() : "");
}

// Shows the event number and looks its description up in the target segment. The target is opened
// anew on each call, so a named file is read again and may bring up the can't-open message. If a
// number occurs twice, the later event's description wins.
void RefreshEvent(PlatformDialog* d) {
  const int32_t id = Work().eventId;
  d->SetItemText(105, std::to_string(id).c_str());
  std::string description;
  TargetLesson target;
  if (Work().label[0] && OpenTarget(Work().fname, g_jump->context->lesson, &target))
    if (const QLPE_Segment* s = SegmentByLabel(target.lesson, Work().label))
      for (const QLPE_Event* e = LessonPtr(s->firstEvent); e; e = LessonPtr(e->next))
        if (e->eventNumber == id) description = std::string(TextView(e->description));
  d->SetItemText(109, description.c_str());
}

// An event can be chosen only inside a segment, so its number field and picker are on only while
// there is a label.
void EnableEvent(PlatformDialog* d, bool on) {
  d->EnableItem(105, on);
  d->EnableItem(106, on);
}

intptr_t JumpProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  JumpState& s = *g_jump;
  QLPE_JumpPart& j = Work();
  if (message == PLATFORM_DLG_INIT) {
    d->CheckItem(101, j.isReturn != 0);
    d->CheckItem(1061, j.restoreScreen != 0);
    d->CheckItem(1062, j.restoreSnapshot != 0);
    SetText(d, 125, j.fname, sizeof j.fname);
    SetText(d, 102, j.label, sizeof j.label);
    EnableEvent(d, j.label[0] != '\0');
    ShowSegmentDescription(d);
    SetCommon(d, s.event);
    RefreshEvent(d);
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE) {
    if (w == 102) {
      // Cut to the same 249 characters as on OK, so the comparison below works on the text that
      // would be stored.
      const std::string label = d->ItemText(102).substr(0, 249);
      EnableEvent(d, !label.empty());
      // An event number belongs to the old segment. Going from label "A" with event 7 to label "B"
      // blanks the field and sets the number to 0, while a message with an unchanged label keeps
      // the 7.
      if (label != std::string(TextView(j.label))) {
        d->SetItemText(105, " ");
        j.eventId = 0;
      }
      TextCopy(j.label, label);
    } else if (w == 105) {
      j.eventId = LessonParseInt(d->ItemText(105));
    }
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  switch (w) {
    case 103: {
      PlatformFileQuestion q;
      q.title = "Lesson Plan";
      q.folder = QLPE_Engine.currentFolder;
      q.filters = {{"Lesson files(*.lpn)", "*.lpn"}};
      q.save = false;
      const std::string path = PlatformChooseFile(s.context->owner, q);
      // Cancelling the file question gives an empty path, and the old name stays.
      if (!path.empty()) {
        TextCopy(j.fname, path.substr(0, 249));
        d->SetItemText(125, j.fname);
      }
      return 1;
    }
    case 104: {
      // Typing in the file field isn't followed by the change messages above, so the name is read
      // here before the target is opened.
      TextCopy(j.fname, d->ItemText(125).substr(0, 249));
      TargetLesson target;
      if (!OpenTarget(j.fname, s.context->lesson, &target)) return 1;
      std::vector<std::string> lines;
      for (const QLPE_Segment* g = LessonPtr(target.lesson->firstSegment); g; g = LessonPtr(g->next)) {
        // Each segment goes to the line of its number minus one, so the picked index leads
        // straight back to the number. Segments 1 and 3 give three lines with a blank second one,
        // and picking the blank matches no segment. Numbers below 1 or above 100001 are left out,
        // which bounds the list's size.
        const int32_t at = g->number - 1;
        if (at < 0 || at > 100000) continue;
        if (static_cast<size_t>(at) >= lines.size()) lines.resize(at + 1);
        lines[at] = std::string(TextView(g->label)) + "/" + std::string(TextView(g->description));
      }
      const int picked = Pick(s.context->owner, lines, -1);
      if (picked < 0) return 1;
      for (const QLPE_Segment* g = LessonPtr(target.lesson->firstSegment); g; g = LessonPtr(g->next))
        if (g->number == picked + 1) {
          TextCopy(j.label, std::string(TextView(g->label)));
          d->SetItemText(102, j.label);
          d->SetItemText(108, std::string(TextView(g->description)).c_str());
          EnableEvent(d, j.label[0] != '\0');
        }
      return 1;
    }
    case 106: {
      TargetLesson target;
      if (!OpenTarget(j.fname, s.context->lesson, &target)) return 1;
      const QLPE_Segment* g = SegmentByLabel(target.lesson, j.label);
      if (!g) return 1;
      std::vector<std::string> lines;
      std::vector<int32_t> numbers;
      int selected = -1;
      for (const QLPE_Event* e = LessonPtr(g->firstEvent); e; e = LessonPtr(e->next)) {
        // Event numbers need not match list positions, so numbers runs parallel to lines and turns
        // the picked line back into an event number. The current event is selected beforehand.
        if (e->eventNumber == j.eventId) selected = static_cast<int>(lines.size());
        lines.push_back(EventLine(e));
        numbers.push_back(e->eventNumber);
      }
      const int picked = Pick(s.context->owner, lines, selected);
      if (picked >= 0 && picked < static_cast<int>(numbers.size())) {
        j.eventId = numbers[picked];
        RefreshEvent(d);
      }
      return 1;
    }
    case 101:
      // The three check boxes go to the working copy at once; Cancel drops them together with the
      // copy.
      j.isReturn = d->IsChecked(101) ? 1 : 0;
      return 1;
    case 1061:
      j.restoreScreen = d->IsChecked(1061) ? 1 : 0;
      return 1;
    case 1062:
      j.restoreSnapshot = d->IsChecked(1062) ? 1 : 0;
      return 1;
    case 1086:
      BindingsDialog(&j, s.context);
      return 1;
    case 1:
    case 2:
      // File and label are read once more from their fields, then the whole copy is written over
      // the event; the callback's result tells whether that succeeded. The event number, the
      // restore flags and the bindings are already in the copy from their own messages.
      return OkOrCancel(d, w, s.event, [&] {
        TextCopy(j.fname, d->ItemText(125).substr(0, 249));
        TextCopy(j.label, d->ItemText(102).substr(0, 249));
        j.isReturn = d->IsChecked(101) ? 1 : 0;
        return QLPE_EventCopy(s.event, s.copy) != 0;
      });
    default:
      return 0;
  }
}

// Runs the dialog on a working copy, which is freed after either outcome. Returns false without
// opening the dialog if no copy could be made.
bool JumpDialog(QLPE_Event* event, LessonDialogContext* context) {
  const PlatformDialogTemplate& t = BuiltInDialog("event-jump");
  QLPE_Event* copy = LessonDialogWorkingCopy(event);
  if (!copy) return false;
  JumpState state{event, copy, context};
  JumpState* outer = g_jump;
  g_jump = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &JumpProc, 0, true);
  g_jump = outer;
  QLPE_EventFree(copy);
  return result == 1;
}

}  // namespace

// Edits the jump in a slot, creating it if the slot is empty. The result tells whether the slot
// holds a jump afterwards, not whether the author confirmed: an existing jump gives true even
// after Cancel. A new one is stored only on OK and is freed otherwise, leaving the slot empty.
bool LessonEditJumpSlot(Ref32<QLPE_Event>* slot, LessonDialogContext* context) {
  if (QLPE_Event* jump = LessonPtr(*slot)) {
    LessonSubEventDialog(jump, context);
    return true;
  }
  QLPE_Event* jump = QLPE_EventAlloc(kKindJump);
  if (!jump) return false;
  if (LessonSubEventDialog(jump, context)) {
    *slot = LessonRef(jump);
    return true;
  }
  QLPE_EventFree(jump);
  return false;
}

// Writes ok only for the kinds handled here; for any other kind it returns false and leaves ok
// untouched.
bool LessonJumpKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok) {
  switch (event->kind) {
    case kKindJump:
      *ok = JumpDialog(event, context);
      return true;
    case kKindSetValue:
    case kKindParamValue:
    case kKindLmsSetValue:
    case kKindLmsGetValue:
      *ok = ValueDialog(event, context);
      return true;
    default:
      return false;
  }
}
