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

constexpr const char* kMsgNoLesson = "No lesson is running.";
constexpr const char* kMsgNoRun = "Unable to allocate the nemory for the LPN Run structure";

int64_t SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string LessonCreateReportFile(const std::string& folder, const char* stem) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (int n = 0; n < 1000; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "%s.%03d", stem, n);
    const std::string path = (std::filesystem::path(folder) / name).string();
    // Exclusive: a file already there, or a link planted there, is never reused.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) break;
  }
  return {};
}

std::vector<std::string> LessonSplitCommandLine(const char* line) {
  std::vector<std::string> args;
  std::string arg;
  bool quoted = false, any = false;
  for (const char* p = line ? line : ""; *p; ++p) {
    if (*p == '"') {
      quoted = !quoted;
      any = true;
    } else if ((*p == ' ' || *p == '\t') && !quoted) {
      if (any) args.push_back(arg);
      arg.clear();
      any = false;
    } else {
      arg += *p;
      any = true;
    }
  }
  if (any) args.push_back(arg);
  return args;
}

LessonPlayer::LessonPlayer() {
  // The sequence clock runs on the player's clock unless a test set its own.
  if (!QLPE_KeyseqClock.now) QLPE_KeyseqClock.now = SteadyMilliseconds;
}

LessonPlayer::~LessonPlayer() {
  CloseDatabaseNote();
  if (m_downloadNote && windows.closeNote) windows.closeNote(m_downloadNote);
  m_program.reset();
  while (m_run) {
    LessonRun* caller = m_run->caller;
    FreeRun(m_run);
    m_run = caller;
  }
}

int64_t LessonPlayer::Now() const { return clock ? clock() : SteadyMilliseconds(); }

void LessonPlayer::Log(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  log.emplace_back(text);
  std::fprintf(stderr, "lesson: %s\n", text);
}

LessonRecord::LessonRecord()
    : testRecordFile(LessonCreateReportFile(QLPE_Engine.scratchFolder, "$lreport$")),
      timerRecordFile(LessonCreateReportFile(QLPE_Engine.scratchFolder, "$treport$")) {}

LessonRecord::~LessonRecord() {
  std::error_code ec;
  if (!testRecordFile.empty()) std::filesystem::remove(testRecordFile, ec);
  if (!timerRecordFile.empty()) std::filesystem::remove(timerRecordFile, ec);
}

LessonRun* lesson_player_shared::NewRun() {
  static uint64_t serials = 0;
  LessonRun* run = new (std::nothrow) LessonRun;
  if (!run) {
    QLPE_MessageBox(kMsgNoRun);
    return nullptr;
  }
  run->serial = ++serials;
  run->record = std::make_shared<LessonRecord>();
  return run;
}

void LessonPlayer::FreeRun(LessonRun* run) {
  if (!run) return;
  QLPE_HotspotEvRemoveAll(&run->hotspots);
  if (run->ownsLesson) {
    ForgetDisplayed(run->lesson);
    QLPE_LessonFree(&run->lesson);
  }
  delete run;
}

// The lesson's events go with it: no later event found at their place may
// count as having put a panel up.
void LessonPlayer::ForgetDisplayed(const QLPE_Lesson& lesson) {
  if (m_displayed.empty()) return;
  for (QLPE_Segment* s = LessonPtr(lesson.firstSegment); s; s = LessonPtr(s->next))
    for (QLPE_Event* e = LessonPtr(s->firstEvent); e; e = LessonPtr(e->next)) {
      m_displayed.erase(e);
      for (QLPE_Event* c = LessonPtr(e->firstChild); c; c = LessonPtr(c->next)) m_displayed.erase(c);
    }
}

bool LessonPlayer::StartLesson(const char* path) {
  LessonRun* run = NewRun();
  if (!run) return false;
  if (!QLPE_LessonLoad(path, &run->lesson, 0)) {
    FreeRun(run);
    return false;
  }
  run->ownsLesson = true;
  EndLesson();
  QLPE_LessonPrependLinkedSegment(&run->lesson);
  QLPE_Segment* first = LessonPtr(run->lesson.firstSegment);
  BeginRun(run, first, FirstPlayed(first));
  return true;
}

bool LessonPlayer::StartLesson(QLPE_Lesson* lesson) {
  LessonRun* run = NewRun();
  if (!run) return false;
  EndLesson();
  run->lesson = *lesson;
  run->ownsLesson = true;
  *lesson = QLPE_Lesson{};
  QLPE_Segment* first = LessonPtr(run->lesson.firstSegment);
  BeginRun(run, first, FirstPlayed(first));
  return true;
}

// The run becomes the one played, standing at the event.
void LessonPlayer::BeginRun(LessonRun* run, QLPE_Segment* segment, QLPE_Event* event) {
  m_run = run;
  completed = false;
  run->segment = segment;
  run->event = event;
  run->segmentNumber = segment ? segment->number : 0;
  run->eventNumber = event ? event->eventNumber : 0;
  // The background segment plays first, like any other; its events then stay up.
  run->backgroundActive = IsBackgroundSegment(LessonPtr(run->lesson.firstSegment));
  m_running = true;
}

namespace {

// The event with the number anywhere in the tree below first.
QLPE_Event* FindEvent(QLPE_Event* first, int32_t number) {
  std::vector<QLPE_Event*> pending;
  if (first) pending.push_back(first);
  while (!pending.empty()) {
    QLPE_Event* e = pending.back();
    pending.pop_back();
    if (e->eventNumber == number) return e;
    if (QLPE_Event* next = LessonPtr(e->next)) pending.push_back(next);
    if (QLPE_Event* child = LessonPtr(e->firstChild)) pending.push_back(child);
  }
  return nullptr;
}

}  // namespace

bool LessonPlayer::StartLessonAt(QLPE_Lesson* lesson, int32_t segmentNumber, int32_t eventNumber) {
  QLPE_Segment* segment = LessonPtr(lesson->firstSegment);
  while (segment && segment->number != segmentNumber) segment = LessonPtr(segment->next);
  QLPE_Event* event = segment ? FindEvent(LessonPtr(segment->firstEvent), eventNumber) : nullptr;
  if (!event) return false;
  LessonRun* run = NewRun();
  if (!run) return false;
  EndLesson();
  run->lesson = *lesson;
  run->ownsLesson = true;
  *lesson = QLPE_Lesson{};
  BeginRun(run, segment, event);
  return true;
}

void LessonPlayer::RequestSnapshotSave(const char* name, const char* folder) {
  m_pending.push_back({true, name ? name : "", folder ? folder : "", false});
  IssueSnapshot();
}

void LessonPlayer::RequestSnapshotRestore(const char* name, const char* folder, bool keepPanels) {
  m_pending.push_back({false, name ? name : "", folder ? folder : "", keepPanels});
  IssueSnapshot();
}

// Save and restore share the block's one name pair: a request waits until
// the snapshot module has acted on the one before it.
void LessonPlayer::IssueSnapshot() {
  if (m_pending.empty() || block.snapSave > 0 || block.snapRestore > 0) return;
  const PendingSnapshot p = m_pending.front();
  m_pending.erase(m_pending.begin());
  TextCopy(block.snapFileName, p.name);
  TextCopy(block.snapFolder, p.folder);
  if (p.save) {
    block.snapSave = 2;
  } else {
    block.snapRestore = 2;
    block.snapKeepPanels = p.keepPanels ? 2 : 0;
  }
}

void LessonPlayer::ClearPulses() {
  block.nextAllowed = 0;
  block.lessonEnded = 0;
  block.flightAction = 0;
  block.icons = 0;
  block.exitRequest = 0;
  block.exitNow = 0;
  block.loadLayout = block.layoutRequest = 0;
  block.showPanel = block.hidePanel = block.panelRequest = block.hidePanels = 0;
  block.dimPulse = 0;
  block.panelDialogA = block.panelDialogB = 0;
  block.customSignal = 0;
  if (block.snapSave > 0) --block.snapSave;
  if (block.snapRestore > 0) --block.snapRestore;
  if (block.snapKeepPanels > 0) --block.snapKeepPanels;
}

bool LessonPlayer::EndOnExitRequest() {
  const bool endAndExit = (exitFollowsLesson && inputs.stopLesson) || inputs.instructorExit;
  if (!endAndExit || !exitFollowsLesson) return false;
  if (!m_running || !m_run || !m_run->event) {
    block.exitRequest = 1;
    return true;
  }
  QLPE_Event* end = QLPE_EventAlloc(kKindEndLesson);
  if (!end) {
    block.exitRequest = 1;
    return true;
  }
  QLPE_EventInsert(m_run->event, end, 1);
  m_run->event = end;
  m_run->started = m_run->done = false;
  ExecuteEvent();
  if (stopRequest) {
    // The lesson ends (reports, its result) before the application is asked.
    EndLesson();
    block.exitRequest = 1;
  }
  return true;
}

void (*QLPE_EditorTestFrame)(const LessonPlayerInputs& inputs) = nullptr;

void LessonPlayer::Step() {
  const LessonPlayerInputs in = inputs;
  auto rising = [&](uint8_t now, uint8_t before) { return now && !before; };
  const bool next = rising(in.nextSegment, m_last.nextSegment);
  const bool restart = rising(in.restartSegment, m_last.restartSegment);
  const bool repeat = rising(in.repeatAudio, m_last.repeatAudio);
  const bool help = rising(in.segmentHelp, m_last.segmentHelp);
  const bool stop = rising(in.stopLesson, m_last.stopLesson) && !exitFollowsLesson;
  m_last = in;

  // The note that the lesson waits for its files, while it waits.
  if (block.downloading && !m_downloadNote && windows.showNote) {
    m_downloadNote = windows.showNote(kLessonDownloadingText, false);
  } else if (!block.downloading && m_downloadNote) {
    if (windows.closeNote) windows.closeNote(m_downloadNote);
    m_downloadNote = nullptr;
  }
  if (SwitchDatabase()) return;
  // The icons of the last frame switch the background segment's events off or on.
  if (block.icons && m_run && !m_frozen) {
    if (block.iconBackground && m_run->backgroundActive) {
      BackgroundOff(m_run);
      m_run->backgroundActive = false;
    } else if (!block.iconBackground && !m_run->backgroundActive && HasBackground(m_run)) {
      BackgroundOn(m_run);
    }
  }
  ClearPulses();
  IssueSnapshot();
  IssuePanel();
  if (windows.tickOverlays) windows.tickOverlays();
  if (windows.tickMedia) windows.tickMedia();
  if (EndOnExitRequest()) return;
  QLPE_KeyseqEvFrameTick();
  if (QLPE_Keyseq.refusalCountdown > 0 && --QLPE_Keyseq.refusalCountdown == 0)
    QLPE_Keyseq.pointerLook = kPointerNormal;

  // Freeze: the run holds; afterwards the current event starts over.
  if (in.freezeLesson && !m_frozen) {
    FreezeBegin();
  } else if (!in.freezeLesson && m_frozen) {
    FreezeEnd();
  }
  if (m_frozen) return;
  if (QLPE_Keyseq.interactiveWait) QLPE_FilterPanelInput(kFilterFrame, 0, 0);

  if (in.stopKey && m_running) stopRequest = true;
  if (m_running && (stopRequest || stop)) {
    EndLesson();
    m_menuShown = false;
  }
  block.panningDisabled = block.iconPanning;
  // The editor's panel, layout and panning dialogs preview on the cockpit.
  QLPE_PanelRequestsStep(&block);

  // The instructor's resume comes with the pause command of the same press:
  // it answers a waiting Pause, and pauses nothing.
  if (in.pauseMedia && !in.resumeMedia && !m_mediaPaused && m_running) {
    block.paused = 1;
    if (windows.pauseOverlays) windows.pauseOverlays(true);
    m_mediaPaused = true;
    if (windows.pauseAudio) windows.pauseAudio(true);
  } else if (in.resumeMedia && m_mediaPaused && m_running) {
    block.paused = 0;
    if (windows.pauseOverlays) windows.pauseOverlays(false);
    m_mediaPaused = false;
    if (windows.pauseAudio) windows.pauseAudio(false);
  } else if (!m_running) {
    if (m_mediaPaused && windows.pauseOverlays) windows.pauseOverlays(false);
    m_mediaPaused = false;
  }
  if (m_mediaPaused) return;

  // After a played lesson the database it may have changed goes back to the
  // first one, unless the editor has a lesson of its own open.
  if (m_running && !QLPE_Engine.lessonOpen) {
    m_databaseFollow = true;
  } else if (!m_running && m_databaseFollow && !QLPE_Engine.lessonOpen && !in.instructorExit) {
    QLPE_SetDatabasePath("");
    m_databaseFollow = false;
  }
  // The instructor's stop, with the exit not following the lesson: the default
  // lesson plays, or, when there is none, the program is asked to exit.
  if (stop) {
    std::error_code ec;
    if (defaultLesson.empty() || !std::filesystem::is_regular_file(defaultLesson, ec)) {
      block.exitRequest = 1;
    } else if (StartLesson(defaultLesson.c_str())) {
      return;
    }
  }

  // A web lesson waits until the prefetch has fetched its current segment.
  block.downloading =
      QLPE_Engine.webLesson && m_running && m_run && m_run->prefetchedSegment < m_run->segmentNumber;
  if (block.downloading) return;

  block.running = m_running;
  if (!m_running && QLPE_EditorTestFrame) QLPE_EditorTestFrame(in);
  if (!m_running || !m_run) {
    if (restart || repeat || help) QLPE_MessageBox(kMsgNoLesson);
    return;
  }

  LessonRun* run = m_run;
  block.audioActive = run->audioActive;
  const bool waitsForUser = run->event && run->event->kind == kKindPause && block.paused;
  const bool demonstrates =
      run->event && run->event->kind == kKindKeySequence && !QLPE_Part(run->event)->keys.interactive;
  block.nextAllowed = !waitsForUser && !demonstrates && !segmentTest;
  const QLPE_Event* first = run->segment ? LessonPtr(run->segment->firstEvent) : nullptr;
  block.helpAvailable = first && first->kind == kKindHelp && LessonPtr(first->firstChild);
  block.segmentHasEvents = first != nullptr;
  if (restart) RestartSegment();
  if (repeat) RepeatAudio();
  if (help) ShowSegmentHelp();

  run = m_run;
  m_watched = false;
  if (run && (run->done || !run->event || run->segmentEnded || next)) {
    run->started = run->done = false;
    if (run->event) AddScore(run, run->event);
    if (!run->event || !Next(run->event) || next || run->segmentEnded) {
      run->audioActive = false;
      if (segmentTest && !run->caller) {
        // A segment test ends with its segment, not in the next one.
        stopRequest = true;
        run->segmentEnded = true;
      } else if (run->segmentEnded) {
        NextSegment(run);
      } else {
        SegmentEnded(run);
      }
    } else {
      run->event = Next(run->event);
      run->eventNumber = run->event->eventNumber;
    }
  } else if (run) {
    ExecuteLoop(run);
  }
  block.awaitingKeystrokes = QLPE_Keyseq.interactiveWait;
  // Armed monitors are watched in every frame the lesson plays: also in the
  // frames that only move on to the next event and in those whose event ends
  // its call early.
  if (!m_watched && m_run && m_run->event && !stopRequest) WatchMonitors();
}
