// The dialogs of the lesson-control events (Pause, Windows Message, Flight
// Action, Disable/Enable Icons, Run EXE) and of Terminate/Remove: a working
// copy of the kind part, written back with the common fields on OK.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_jump_dialog.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"

using namespace lesson_kit;

namespace {

// One open dialog's state. The kind part is edited in work, while the event supplies its kind and
// the common fields and is written only on OK; a cancelled dialog therefore leaves it as it was.
struct ControlState {
  QLPE_Event* event;
  QLPE_EventUnion work;
  LessonDialogContext* context;
  const QLPE_Segment* segment;
  std::vector<int32_t> numbers;  // the Terminate list's events
};
// ControlProc and the helpers reach the state of the innermost open dialog through this pointer.
// It is valid only while ControlDialog runs.
ControlState* g_control = nullptr;

// Flight Action and Disable/Enable: check box ids in the order of the bytes.
constexpr int kFlightBoxes[6] = {101, 104, 106, 102, 108, 103};
// The position in the array is the byte's index in raw: box 103 stands third, so it shows and sets
// raw[2].
constexpr int kIconBoxes[7] = {101, 104, 103, 105, 102, 106, 107};
// The radio's position is the value of exe.option, so 153 stands for option 2.
constexpr int kExeRadios[4] = {151, 152, 153, 154};
// The position is the value of pause.timeUnit and must stay in step with kFactor in ControlProc.
constexpr int kUnitRadios[3] = {104, 103, 105};  // seconds, minutes, milliseconds

// Builds a list row such as Kind[12]{text}; the braces are left out when the description is empty.
std::string EventLine(const QLPE_Event* e) {
  std::string line = std::string(QLPE_KindName(e->kind)) + "[" + std::to_string(e->eventNumber) + "]";
  if (e->description[0]) line += "{" + std::string(TextView(e->description)) + "}";
  return line;
}

// False for the kinds a Terminate/Remove cannot name. A kind missing from the cases is offered, so
// a new kind that must not be terminated has to be added here.
bool Listed(int kind) {
  switch (kind) {
    case kKindSnapShot:
    case kKindPause:
    case kKindWindowsMessage:
    case kKindFlightAction:
    case kKindIcons:
    case kKindJump:
    case kKindReturn:
    case kKindTrigger:
    case kKindKeySequence:
    case kKindTerminate:
    case kKindEndLesson:
    case kKindHelp:
    case kKindRichTextDisplay:
    case kKindStudentReport:
      return false;
    default:
      return true;
  }
}

// The events a Terminate/Remove may name: the segment's top level without a
// heading Help event, or that Help event's sub-events.
void FillTerminate(PlatformDialog* d, bool help) {
  ControlState& s = *g_control;
  d->ClearList(101);
  s.numbers.clear();
  const QLPE_Event* first = s.segment ? LessonPtr(s.segment->firstEvent) : nullptr;
  const QLPE_Event* e = nullptr;
  if (help) {
    // When the segment does not start with a Help event there are no sub-events to offer, and the
    // list stays empty.
    e = first && first->kind == kKindHelp ? LessonPtr(first->firstChild) : nullptr;
  } else {
    e = first && first->kind == kKindHelp ? LessonPtr(first->next) : first;
  }
  for (; e; e = LessonPtr(e->next)) {
    if (!Listed(e->kind)) continue;
    const int32_t number = e->eventNumber;  // packed: copied before use
    if (number == s.work.terminate.eventNumber) d->SelectListItem(101, static_cast<int>(s.numbers.size()));
    d->AddListText(101, EventLine(e).c_str());
    // Grows in step with the list rows, so that a row index finds its event number on OK. Skipped
    // kinds enter neither.
    s.numbers.push_back(number);
  }
}

// Ticking one of the two wait boxes locks the other. Waiting for an event also locks the time and
// its units, while 1098 is open as long as either box is ticked.
void PauseRefresh(PlatformDialog* d) {
  const bool waitEvent = d->IsChecked(1096), sinceStart = d->IsChecked(1097);
  d->EnableItem(1096, !sinceStart);
  d->EnableItem(1097, !waitEvent);
  d->EnableItem(102, !waitEvent);
  for (int id : kUnitRadios) d->EnableItem(id, !waitEvent);
  d->EnableItem(1098, waitEvent || sinceStart);
}

// Fills the items from the working copy at the start, then handles commands. Radios and the Help
// box change the working copy at once; edit fields and the other boxes are read only on OK.
intptr_t ControlProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  ControlState& s = *g_control;
  QLPE_EventUnion& u = s.work;
  const int kind = s.event->kind;
  if (message == PLATFORM_DLG_INIT) {
    SetCommon(d, s.event);
    switch (kind) {
      case kKindFlightAction:
        for (int i = 0; i < 6; ++i) d->CheckItem(kFlightBoxes[i], u.raw[i] != 0);
        break;
      case kKindIcons:
        for (int i = 0; i < 7; ++i) d->CheckItem(kIconBoxes[i], u.raw[i] != 0);
        break;
      case kKindWindowsMessage:
        d->SetItemText(101, std::to_string(u.message.id).c_str());
        d->SetItemText(102, std::to_string(u.message.wParam).c_str());
        SetText(d, 103, u.message.lParam, sizeof u.message.lParam);
        break;
      case kKindRunExe:
        SetText(d, 102, u.exe.program, sizeof u.exe.program);
        SetText(d, 105, u.exe.commandLine, sizeof u.exe.commandLine);
        // An option outside 0 to 3 checks no radio and stays in the working copy until the author
        // picks one.
        if (u.exe.option < 4) d->CheckItem(kExeRadios[u.exe.option], true);
        break;
      case kKindPause: {
        // An unknown unit is treated as seconds, here and again when OK converts the time back.
        const uint8_t unit = u.pause.timeUnit < 3 ? u.pause.timeUnit : 0;
        const int32_t ms = u.pause.milliseconds;
        // The stored time is in milliseconds whatever the unit: 120000 shows as 2 with unit 1, as
        // 120 with unit 0 and as 120000 with unit 2.
        const int32_t shown = unit == 0 ? ms / 1000 : unit == 1 ? ms / 60000 : ms;
        d->CheckItem(kUnitRadios[unit], true);
        d->SetItemText(102, std::to_string(shown).c_str());
        d->CheckItem(101, u.pause.isPrompt != 0);
        d->CheckItem(1096, u.pause.waitForEvent != 0);
        d->CheckItem(1097, u.pause.waitSinceStarted != 0);
        PauseRefresh(d);
        break;
      }
      default:  // Terminate/Remove
        d->CheckItem(102, u.terminate.segmentHelp != 0);
        FillTerminate(d, u.terminate.segmentHelp != 0);
        break;
    }
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  if (kind == kKindTerminate && w == 102) {
    // The two sources hold different events, so the list and its numbers are rebuilt as soon as
    // the box changes.
    u.terminate.segmentHelp = d->IsChecked(102) ? 1 : 0;
    FillTerminate(d, u.terminate.segmentHelp != 0);
    return 1;
  }
  if (kind == kKindPause && (w == 1096 || w == 1097)) {
    PauseRefresh(d);
    return 1;
  }
  // Only the unit is noted here; the number in the field is not converted. A 5 typed under seconds
  // means 5 minutes after the minutes radio is clicked.
  if (kind == kKindPause)
    for (int i = 0; i < 3; ++i)
      if (w == kUnitRadios[i]) u.pause.timeUnit = static_cast<uint8_t>(i);
  if (kind == kKindRunExe) {
    // OK does not look at the radios again, so this is where the chosen option enters the working
    // copy.
    for (int i = 0; i < 4; ++i)
      if (w == kExeRadios[i]) u.exe.option = static_cast<uint8_t>(i);
    if (w == 103) {
      PlatformFileQuestion q;
      q.title = "EXE File";
      q.folder = QLPE_Engine.currentFolder;
      q.filters = {{"Executable files(*.exe)", "*.exe"}};
      q.save = false;
      const std::string path = PlatformChooseFile(s.context->owner, q);
      // An empty path leaves the field as it was. A longer one is cut to 249 characters, the same
      // limit OK applies.
      if (!path.empty()) d->SetItemText(102, path.substr(0, 249).c_str());
      return 1;
    }
  }
  // Cancel simply ends the dialog, since the working copy is dropped with it. While an event is
  // under test neither Cancel nor OK acts.
  if (w == 2) {
    if (!QLPE_EventTest.underTest) d->End(0);
    return 1;
  }
  if (w != 1) return 1;
  if (QLPE_EventTest.underTest) return 1;
  // OkNumbers adds the Score field to these, so Score is checked for every kind. On failure
  // nothing has been read yet and the dialog stays open.
  if (!OkNumbers(d, kind == kKindPause            ? std::vector<int>{102}
                    : kind == kKindWindowsMessage ? std::vector<int>{101, 102}
                                                  : std::vector<int>{}))
    return 1;
  switch (kind) {
    case kKindFlightAction:
      for (int i = 0; i < 6; ++i) u.raw[i] = d->IsChecked(kFlightBoxes[i]) ? 1 : 0;
      break;
    case kKindIcons:
      for (int i = 0; i < 7; ++i) u.raw[i] = d->IsChecked(kIconBoxes[i]) ? 1 : 0;
      break;
    case kKindWindowsMessage:
      u.message.id = LessonParseInt(d->ItemText(101));
      u.message.wParam = LessonParseInt(d->ItemText(102));
      TextCopy(u.message.lParam, d->ItemText(103).substr(0, 249));
      break;
    case kKindRunExe:
      TextCopy(u.exe.program, d->ItemText(102).substr(0, 249));
      TextCopy(u.exe.commandLine, d->ItemText(105).substr(0, 249));
      break;
    case kKindPause: {
      static constexpr int64_t kFactor[3] = {1000, 60000, 1};
      // The product is formed in 64 bits and then clamped: 40000 minutes gives 2400000000 ms,
      // which does not fit the 32-bit field and is stored as 2147483647.
      const int64_t ms =
          int64_t{LessonParseInt(d->ItemText(102))} * kFactor[u.pause.timeUnit < 3 ? u.pause.timeUnit : 0];
      u.pause.milliseconds = static_cast<int32_t>(std::clamp<int64_t>(ms, INT32_MIN, INT32_MAX));
      u.pause.isPrompt = d->IsChecked(101) ? 1 : 0;
      u.pause.waitForEvent = d->IsChecked(1096) ? 1 : 0;
      u.pause.waitSinceStarted = d->IsChecked(1097) ? 1 : 0;
      break;
    }
    default: {  // Terminate/Remove
      u.terminate.eventNumber = -1;
      if (s.numbers.empty()) {
        d->End(1);
        return 1;
      }
      const int selected = d->SelectedListItem(101);
      // With rows to choose from, one must be selected; otherwise the message is shown and the
      // dialog stays open with the event untouched.
      if (selected < 0 || selected >= static_cast<int>(s.numbers.size())) {
        QLPE_MessageBox(kMsgTerminateNoEvent);
        return 1;
      }
      u.terminate.eventNumber = s.numbers[selected];
      break;
    }
  }
  // Reached only when all checks have passed, so the common fields and the kind part change
  // together or not at all.
  GetCommon(d, s.event);
  *QLPE_Part(s.event) = u;
  d->End(1);
  return 1;
}

// Runs the template that belongs to the kind and blocks until it ends. True only for the result 1,
// which ControlProc gives on OK.
bool ControlDialog(QLPE_Event* event, LessonDialogContext* context, const QLPE_Segment* segment) {
  const char* name = event->kind == kKindFlightAction     ? "event-flight-action"
                     : event->kind == kKindIcons          ? "event-disable-icons"
                     : event->kind == kKindWindowsMessage ? "event-windows-message"
                     : event->kind == kKindRunExe         ? "event-run-exe"
                     : event->kind == kKindPause          ? "event-pause"
                                                          : "event-terminate";
  const PlatformDialogTemplate& t = BuiltInDialog(name);
  ControlState state{event, *QLPE_Part(event), context, segment, {}};
  // The previous pointer is put back afterwards, so a control dialog opened from within another
  // one does not cut the outer one off from its state.
  ControlState* outer = g_control;
  g_control = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &ControlProc, 0, true);
  g_control = outer;
  return result == 1;
}

// The segment of an event: up its parents to the top level, back to the
// first event, then the segment that starts there.
const QLPE_Segment* SegmentOf(const QLPE_Event* event, const QLPE_Lesson* lesson) {
  // The parents come first: a sub-event's previous links lead only to the first of its siblings,
  // which no segment starts with.
  const QLPE_Event* e = event;
  while (LessonPtr(e->parent)) e = LessonPtr(e->parent);
  while (LessonPtr(e->previous)) e = LessonPtr(e->previous);
  // Compares addresses, so the event must be the lesson's own and not a copy. Without a lesson, or
  // for an event not linked into a segment, the result is null.
  for (const QLPE_Segment* s = lesson ? LessonPtr(lesson->firstSegment) : nullptr; s; s = LessonPtr(s->next))
    if (LessonPtr(s->firstEvent) == e) return s;
  return nullptr;
}

}  // namespace

// The return value tells whether the kind is handled here; ok is written only in that case and
// tells whether the author confirmed.
bool LessonControlKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok) {
  const int kind = event->kind;
  if (kind != kKindFlightAction && kind != kKindIcons && kind != kKindWindowsMessage && kind != kKindRunExe &&
      kind != kKindPause && kind != kKindTerminate)
    return false;
  // The dialog copies the kind part by value, so an event that has none cannot be opened.
  if (!QLPE_Part(event)) return false;
  // The segment feeds the Terminate list. For an event that no segment leads to, the context's
  // segment is used instead.
  const QLPE_Segment* segment = SegmentOf(event, context->lesson);
  *ok = ControlDialog(event, context, segment ? segment : context->segment);
  return true;
}
