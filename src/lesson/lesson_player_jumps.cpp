// Jumps between segments and lessons, the programs a lesson starts, and the LMS values a
// jump passes and takes back.
#include "lesson/lesson_player.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "exec/fixed_text.h"
#include "lesson/keystroke_filter.h"
#include "lesson/keystroke_playback.h"
#include "lesson/lesson_database.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_expression.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_menu.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_panel_requests.h"
#include "lesson/lesson_panning.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_player_shared.h"
#include "lesson/lesson_rich_text.h"
#include "lesson/lesson_snapshots.h"
#include "lesson/lesson_timer.h"
#include "lesson/lesson_triggers.h"
#include "lesson/lesson_values.h"
#include "lesson/lesson_web.h"
#include "platform/child_process.h"

using namespace lesson_player_shared;

namespace {

constexpr const char* kMsgNoSegment = "The lesson %s has no segment labelled \"%s\".";
constexpr const char* kMsgNoEventNumber = "The segment \"%s\" has no event numbered %d.";
constexpr const char* kMsgCantStart = "Can't start the program %s: %s";
// The state a jump saves to restore on its return; one per depth of the call chain.
constexpr const char* kStateSnapshotFormat = "$jump%02d$.snp";

}  // namespace

// Run EXE: the program starts without a shell; with completion 0 the event
// lasts until it ends, polled each frame, never waited for.
void LessonPlayer::StartProgram(LessonRun* run, QLPE_Event* e) {
  run->done = true;
  const QLPE_RunExePart& x = m_work.exe;
  const std::string program(x.program, strnlen(x.program, sizeof x.program));
  if (!runPrograms) {
    Log("Run EXE event %d: starting programs is off in the settings; %s is not started", e->eventNumber,
        program.c_str());
    return;
  }
  if (program.empty()) return;
  // Nothing fetched from a web location is ever run.
  if (QLPE_Engine.webLesson && (LessonIsWebLocation(program) || LessonIsWebLocation(run->lesson.fileName))) {
    Log("Run EXE event %d: a web lesson runs no programs; %s is not started", e->eventNumber,
        program.c_str());
    return;
  }
  const std::string command(x.commandLine, strnlen(x.commandLine, sizeof x.commandLine));
  const std::string folder = LessonFolderOf(run->lesson.fileName);
  std::filesystem::path path(program);
  if (path.is_relative()) path = std::filesystem::path(folder) / path;
  if (x.option == 2) stopRequest = true;
  if (x.option == 3) block.exitNow = 1;
  std::string error;
  auto process = std::make_unique<PlatformChildProcess>();
  if (!process->Start(path.string(), LessonSplitCommandLine(command.c_str()), folder, &error)) {
    QLPE_MessageBoxF(kMsgCantStart, path.string().c_str(), error.c_str());
    return;
  }
  // Unless the lesson waits for it, the program goes on by itself.
  if (x.option == 0) {
    m_program = std::move(process);
    run->done = false;
  }
}

bool LessonPlayer::ExecuteJump(QLPE_Event* carrier) {
  LessonRun* run = m_run;
  if (run->started) return false;
  const QLPE_JumpPart j = m_work.jump;
  if (QLPE_HotspotNode* shown = LessonPtr(run->hotspots)) QLPE_IndicatorsShow(shown, nullptr, false);
  run->jumpEvent = carrier;
  run->jump = j;
  run->hasJump = true;
  const bool namesLesson = j.fname[0] && !SameName(j.fname, run->lesson.fileName);
  if (namesLesson) {
    const QLPE_LmsSetValue* set = LessonPtr(j.lmsSet);
    const int32_t count = j.lmsSetCount;
    for (int32_t i = 0; set && i < count; ++i) LmsSetValue(run, set[i], 1);
  }
  const bool samePlace = !namesLesson &&
                         (!j.label[0] || (run->segment && std::strcmp(j.label, run->segment->label) == 0)) &&
                         j.eventId != 0;
  if (carrier->kind != kKindMonitor && carrier->kind != kKindHotspot) run->done = true;

  LessonRun* to = NewRun();
  if (!to) return false;
  run->callee = to;
  to->caller = run;
  std::string path = run->lesson.fileName;
  if (namesLesson) {
    std::filesystem::path named(j.fname);
    // An address of a web location stands for itself.
    if (named.is_relative() && !LessonIsWebLocation(j.fname))
      named = std::filesystem::path(run->lesson.fileName).parent_path() / named;
    path = named.string();
    // The lesson open in the editor plays as the editor has it: its test copy.
    const QLPE_Lesson* edited = QLPE_Engine.editorLesson;
    if (QLPE_Engine.lessonOpen && edited && !removeAtEnd.empty() &&
        strcasecmp(std::filesystem::path(j.fname).stem().c_str(),
                   std::filesystem::path(edited->fileName).stem().c_str()) == 0)
      path = removeAtEnd;
  }
  LessonRun* holder = nullptr;
  for (LessonRun* r = run; r; r = r->caller)
    if (SameName(r->lesson.fileName, path.c_str())) {
      holder = r;
      break;
    }
  if (holder) {
    to->lesson = holder->lesson;  // shares the segments
    to->ownsLesson = false;
    to->record = holder->record;  // and the score: they belong to the lesson
    // In the same place the caller's hotspots keep answering.
    if (samePlace) QLPE_HotspotEvCopyAll(&to->hotspots, LessonPtr(run->hotspots));
  } else if (QLPE_LessonLoad(path.c_str(), &to->lesson, 0)) {
    to->ownsLesson = true;
    QLPE_LessonPrependLinkedSegment(&to->lesson);
  } else {
    FreeRun(to);
    run->callee = nullptr;
    return false;
  }
  // An empty label names the lesson's first segment of its own, after a background.
  QLPE_Segment* target = LessonPtr(to->lesson.firstSegment);
  if (j.label[0]) {
    while (target && std::strcmp(target->label, j.label) != 0) target = LessonPtr(target->next);
  } else if (IsBackgroundSegment(target) && LessonPtr(target->next)) {
    target = LessonPtr(target->next);
  }
  auto abandon = [&]() {
    FreeRun(to);
    run->callee = nullptr;
    m_run = run;
    return false;
  };
  if (!target) {
    QLPE_MessageBoxF(kMsgNoSegment, to->lesson.fileName, j.label);
    return abandon();
  }
  QLPE_Event* event = LessonPtr(target->firstEvent);
  if (j.eventId != 0) {
    while (event && event->eventNumber != j.eventId) event = Next(event);
    if (!event) {
      QLPE_MessageBoxF(kMsgNoEventNumber, target->label, j.eventId);
      return abandon();
    }
  }
  // The background goes when the new lesson brings another; it is not
  // started again when the two share it.
  if (namesLesson && run->lesson.backgroundPath[0] &&
      strcasecmp(run->lesson.backgroundPath, to->lesson.backgroundPath) != 0)
    BackgroundOff(run);
  to->backgroundActive = IsBackgroundSegment(LessonPtr(to->lesson.firstSegment));
  to->shared = ShareLesson(run, to);
  if (!samePlace) StopEventChain(run->event);
  run->returnToCaller = j.isReturn;
  run->restoreScreen = j.restoreScreen;
  run->restoreSnapshot = j.restoreSnapshot;
  if (j.restoreSnapshot) {
    int depth = 0;
    for (LessonRun* r = run->caller; r; r = r->caller) ++depth;
    char name[32];
    std::snprintf(name, sizeof name, kStateSnapshotFormat, depth);
    run->stateSnapshot = name;
    RequestSnapshotSave(name, QLPE_Engine.scratchFolder.c_str());
  }
  if (event && event->kind == kKindHelp) event = Next(event);
  m_run = to;
  to->segment = target;
  to->segmentNumber = target->number;
  to->event = event;
  to->eventNumber = event ? event->eventNumber : 0;
  to->started = to->audioActive = false;
  to->samePlace = samePlace;
  if (!samePlace && !to->shared) BackgroundOn(to);
  return true;
}

// The run (or, with run null, runs already freed) returns to the caller;
// shared: the run showed the caller's screen.
void LessonPlayer::ReturnToCaller(LessonRun* run, LessonRun* caller, bool samePlace, bool shared) {
  if (run) {
    if (!samePlace) {
      StopEventChain(run->event);
      if (!shared) BackgroundOff(run);
    }
    FreeRun(run);
  }
  m_run = caller;
  caller->callee = nullptr;
  if (!samePlace && caller->backgroundActive && !shared) BackgroundOn(caller);
  if (!caller->lesson.dontReloadDatabase) QLPE_SetDatabasePath(caller->lesson.databasePath);
  if (!caller->event) caller->done = true;
  if (caller->restoreSnapshot && !caller->stateSnapshot.empty())
    RequestSnapshotRestore(caller->stateSnapshot.c_str(), QLPE_Engine.scratchFolder.c_str(), true);
  if (caller->restoreScreen) ReplaySegment(caller, false);
  if (caller->hasJump) ReturnValues(caller);
}

namespace {

// The first run up the caller chain playing another lesson than run's.
LessonRun* CallingLesson(LessonRun* run) {
  LessonRun* to = run->caller;
  while (to && SameName(to->lesson.fileName, run->lesson.fileName)) to = to->caller;
  return to;
}

std::string NumberText(double value) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

bool LessonPlayer::LmsSetValue(LessonRun* run, const QLPE_LmsSetValue& entry, int mode) {
  LessonExpressionContext context;
  context.valueContext = true;
  context.lesson = &run->lesson;
  const std::string expression(entry.value, strnlen(entry.value, sizeof entry.value));
  double number = 0;
  std::string text;
  const std::string error = QLPE_Evaluate(expression.c_str(), context, &number, &text);
  if (!error.empty()) {
    QLPE_MessageBox(error.c_str());
    return false;
  }
  if (text.empty()) text = NumberText(number);
  LessonRun* target = mode == 1 ? run : mode == 0 ? CallingLesson(run) : nullptr;
  if (!target) return true;
  const std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
  if (name.empty()) return true;
  for (LessonLmsValue& v : target->lms)
    if (v.name == name) {
      v.value = text;
      return true;
    }
  if (target->lms.size() < kLessonLmsMax) target->lms.push_back({name, text});
  return true;
}

bool LessonPlayer::LmsGetValue(LessonRun* run, const QLPE_LmsGetValue& entry, int mode) {
  LessonRun* source = mode == 1 ? run : mode == 0 ? CallingLesson(run) : nullptr;
  if (!source) return false;
  const std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
  const std::string param(entry.param, strnlen(entry.param, sizeof entry.param));
  for (const LessonLmsValue& v : source->lms) {
    if (v.name != name) continue;
    QLPE_LessonParam* params = LessonPtr(run->lesson.params);
    const int32_t stored = run->lesson.paramCount;
    const int32_t count = std::clamp(stored, 0, kLessonMaxParams);
    for (int32_t i = 0; params && i < count; ++i)
      if (param == std::string_view(params[i].name, strnlen(params[i].name, sizeof params[i].name)))
        TextCopy(params[i].value, v.value);  // cut to the parameter's field
    return true;
  }
  return false;
}

void LessonPlayer::ReturnValues(LessonRun* run) {
  const QLPE_LmsGetValue* get = LessonPtr(run->jump.lmsGet);
  const int32_t count = run->jump.lmsGetCount;
  for (int32_t i = 0; get && i < count; ++i) LmsGetValue(run, get[i], 1);
}
