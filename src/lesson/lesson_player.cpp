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
#include "lesson/lesson_rich_text.h"
#include "lesson/lesson_snapshots.h"
#include "lesson/lesson_timer.h"
#include "lesson/lesson_triggers.h"
#include "lesson/lesson_values.h"
#include "lesson/lesson_web.h"
#include "platform/child_process.h"

namespace {

constexpr const char* kMsgNoLesson = "No lesson is running.";
constexpr const char* kMsgNoEvent = "The lesson has no current event.";
constexpr const char* kMsgNoHelp = "This segment has no help.";
constexpr const char* kMsgNoAudio = "No audio event precedes the current event in this segment.";
constexpr const char* kMsgNoSegment = "The lesson %s has no segment labelled \"%s\".";
constexpr const char* kMsgNoEventNumber = "The segment \"%s\" has no event numbered %d.";
constexpr const char* kMsgNoCaller =
    "The lesson was not called by another lesson: there is nothing to return to.";
constexpr const char* kMsgCantStart = "Can't start the program %s: %s";
constexpr const char* kMsgNoRun = "Unable to allocate the nemory for the LPN Run structure";
// The state a jump saves to restore on its return; one per depth of the call chain.
constexpr const char* kStateSnapshotFormat = "$jump%02d$.snp";

int64_t SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool SameName(const char* a, const char* b) {
  const std::string x = std::filesystem::path(a).filename().string();
  const std::string y = std::filesystem::path(b).filename().string();
  return strcasecmp(x.c_str(), y.c_str()) == 0;
}

QLPE_Event* Next(const QLPE_Event* e) { return e ? LessonPtr(e->next) : nullptr; }
QLPE_Event* Previous(const QLPE_Event* e) { return e ? LessonPtr(e->previous) : nullptr; }

// The first event a segment plays: the one after a leading Help event.
QLPE_Event* FirstPlayed(const QLPE_Segment* s) {
  QLPE_Event* e = s ? LessonPtr(s->firstEvent) : nullptr;
  if (e && e->kind == kKindHelp) e = Next(e);
  return e;
}

bool IsBackgroundSegment(const QLPE_Segment* s) {
  return s && std::strcmp(s->label, kLessonBackgroundLabel) == 0;
}

QLPE_Event* FindBack(QLPE_Event* from, int32_t number) {
  for (QLPE_Event* e = Previous(from); e; e = Previous(e))
    if (e->eventNumber == number) return e;
  return nullptr;
}

// Whether the event a Pause waits for has completed: an Audio event that
// waited for its sound, or whose sound a later one replaced, has; else when
// the sound has played to its end. Other kinds, and none, at once.
bool EventCompleted(const QLPE_Event* pause, const QLPE_Event* target,
                    bool (*mediaFinished)(const QLPE_Event*)) {
  const QLPE_EventUnion* part = target ? QLPE_Part(target) : nullptr;
  if (!part || target->kind != kKindAudio || part->audio.wait) return true;
  for (const QLPE_Event* e = Next(target); e && e != pause; e = Next(e))
    if (e->kind == kKindAudio) return true;
  return !mediaFinished || mediaFinished(target);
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

static LessonRun* NewRun() {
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
  if (run->ownsLesson) QLPE_LessonFree(&run->lesson);
  delete run;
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

void LessonPlayer::AddScore(LessonRun* run, const QLPE_Event* event) {
  run->record->possibleScore += event->score;
  const QLPE_EventUnion* part = QLPE_Part(event);
  const bool tested =
      event->kind == kKindTestQuestion || (event->kind == kKindMenu && part && part->menu.isTest == 1);
  if (!tested) {
    run->record->earnedScore += event->score;
  } else if (correctPick) {
    run->record->earnedScore += event->score;
    run->record->testScore += event->score;
  }
}

void LessonPlayer::ExecuteLoop(LessonRun* /*run*/) {
  while (m_run && m_run->event) {
    QLPE_Event* e = m_run->event;
    if (!m_run->started) {
      if (const QLPE_EventUnion* part = QLPE_Part(e)) {
        m_work = *part;
      } else {
        m_work = QLPE_EventUnion();
      }
      // A menu's window stays up over the menus that follow it.
      if (e->kind == kKindMenu) {
        m_menuShown = true;
      } else if (m_menuShown) {
        if (windows.closeChoice) windows.closeChoice();
        m_menuShown = false;
      }
    }
    if (ExecuteEvent() != 0) break;
    e = m_run ? m_run->event : nullptr;
    const QLPE_Event* after = Next(e);
    if (!e || !m_run->done || !after) break;
    const bool pair = (e->kind == kKindTerminate && after->kind == kKindTerminate) ||
                      (e->kind == kKindTrigger && after->kind == kKindFlightAction);
    if (!pair) break;
    AddScore(m_run, e);
    m_run->started = m_run->done = false;
    m_run->event = Next(e);
    m_run->eventNumber = m_run->event->eventNumber;
  }
}

int LessonPlayer::ExecuteEvent() {
  LessonRun* run = m_run;
  QLPE_Event* e = run->event;
  const bool first = !run->started;
  if (first) e->startTime = static_cast<int32_t>(Now());
  auto notBuilt = [&](const char* what) {
    if (first)
      Log("%s event %d: %s not built on this system; it finishes at once", QLPE_KindName(e->kind),
          e->eventNumber, what);
    run->done = true;
  };
  switch (e->kind) {
    case kKindText: {
      const QLPE_TextPart& t = m_work.text;
      if (t.display == 0) {
        run->done = true;
        break;
      }
      if (!windows.showText) {
        notBuilt("its window is");
        break;
      }
      if (first && !windows.showText(e, &t, &run->lesson)) {
        run->done = true;
        break;
      }
      run->done = !t.okButton || !(windows.textShown && windows.textShown(e));
      break;
    }
    case kKindBitmap:
    case kKindPointer:
    case kKindHighlightedArea:
    case kKindTimer:
      // The window stays up after the event: the lesson goes on at once.
      if (!windows.showOverlay) {
        notBuilt("its window is");
        break;
      }
      if (first) windows.showOverlay(e, &m_work);
      run->done = true;
      break;
    case kKindRichText:
    case kKindRichTextDisplay:
      // The page stays up after the event: the lesson goes on at once.
      if (!windows.showRichText) {
        notBuilt("its window is");
        break;
      }
      if (first && e->kind == kKindRichText) windows.showRichText(e, 0, false, &run->lesson);
      if (first && e->kind == kKindRichTextDisplay) LessonRichDisplayStart(e, windows, &run->lesson);
      run->done = true;
      break;
    case kKindAudio:
    case kKindVideo: {
      // A waiting event lasts until its sound or video has played to its
      // end; a waiting video's window then closes.
      if (!windows.startMedia) {
        notBuilt("its player is");
        break;
      }
      const bool audio = e->kind == kKindAudio;
      if (first) {
        if (audio) run->audioActive = true;
        windows.startMedia(e, &m_work);
      }
      const bool wait = audio ? m_work.audio.wait != 0 : m_work.video.wait != 0;
      run->done = !wait || !windows.mediaFinished || windows.mediaFinished(e);
      if (run->done && wait && !audio && windows.stopMedia) windows.stopMedia(e);
      break;
    }
    case kKindGraphics:
    case kKindAnimation: {
      // The window stays up; a waiting event ends once its image has appeared
      // (an animation: shown its last frame).
      if (!windows.showOverlay) {
        notBuilt("its window is");
        break;
      }
      if (first) windows.showOverlay(e, &m_work);
      const uint8_t wait = e->kind == kKindGraphics ? m_work.graphics.wait : m_work.animation.wait;
      run->done = !wait || !windows.overlayComplete || windows.overlayComplete(e, true);
      break;
    }
    case kKindSnapShot:
      if (first) {
        run->started = true;
        if (m_work.snap.snapshot >= 1) {
          RequestSnapshotRestore(
              std::filesystem::path(QLPE_SnapFileName(m_work.snap.snapshot)).filename().c_str(),
              QLPE_Engine.scratchFolder.c_str(), m_work.snap.simulationOnly == 1);
        } else {
          run->done = true;
        }
      } else {
        run->done = true;
      }
      return 1;
    case kKindPause: {
      const QLPE_PausePart& p = m_work.pause;
      const int64_t now = Now();
      if (first) {
        // The clock is never reset: the pause measures from its own beginning.
        m_pauseBegin = now;
        m_promptCount = 0;
      }
      bool holds;
      if (p.waitForEvent) {
        const QLPE_Event* target = FindBack(e, p.eventId);
        holds = EventCompleted(e, target, windows.mediaFinished);
        if (target && target->kind == kKindGraphics && windows.overlayComplete)
          holds = windows.overlayComplete(target, true);
      } else if (p.waitSinceStarted) {
        const QLPE_Event* target = FindBack(e, p.eventId);
        holds =
            !target || static_cast<int32_t>(static_cast<int32_t>(now) - target->startTime) >= p.milliseconds;
      } else {
        holds = now - m_pauseBegin >= p.milliseconds;
      }
      if (holds) {
        if (!p.isPrompt) {
          run->done = true;
        } else if (m_promptCount == 0) {
          block.paused = 1;
          ++m_promptCount;
        } else if (inputs.resumeMedia) {
          block.paused = 0;
          run->done = true;
        }
      }
      break;
    }
    case kKindFlightAction:
      if (first) {
        const uint8_t* f = m_work.raw;
        block.flightAction = 1;
        block.flightFreeze = f[0];
        block.flightAcceleration = f[1];
        block.flightTakeoff = f[2];
        block.flightGroundReset = f[3];
        block.flightIrsAlign = f[4];
        block.freePlay = f[5];
      }
      run->done = true;
      break;
    case kKindIcons:
      if (first) {
        const uint8_t* f = m_work.raw;
        block.icons = 1;
        block.iconFreeze = f[0];
        block.iconAcceleration = f[1];
        block.iconPanning = f[5];
        block.iconBackground = f[6];
        m_lessonIcons[0] = f[0];
        m_lessonIcons[1] = f[1];
        m_lessonIcons[2] = f[5];
        m_lessonIcons[3] = f[6];
      }
      run->done = true;
      break;
    case kKindJump:
      if (ExecuteJump(e)) return 1;
      break;
    case kKindReturn:
      if (first) {
        run->started = true;
        if (!run->caller) {
          QLPE_MessageBox(kMsgNoCaller);
          run->done = true;
        } else {
          ReturnToCaller(run, run->caller, run->samePlace, run->shared);
        }
      }
      return 1;
    case kKindTerminate: {
      QLPE_Event* target = FindBack(e, m_work.terminate.eventNumber);
      if (target && target->kind == kKindGraphics && windows.removeOverlay) {
        // A Graphics event fades out first: the Terminate ends with its removal.
        if (first) windows.removeOverlay(target);
        run->done = !windows.overlayComplete || windows.overlayComplete(target, false);
        if (run->done) StopEvent(target, true);
        break;
      }
      if (target && first) StopEvent(target, true);
      run->done = true;
      break;
    }
    case kKindEndLesson: {
      LessonRun* to = run->caller;
      while (to && SameName(to->lesson.fileName, run->lesson.fileName)) to = to->caller;
      if (first) {
        run->started = true;
        if (to && to->returnToCaller) {
          StopEventChain(e);
        } else {
          stopRequest = true;
          completed = true;
          run->done = true;
        }
      } else if (to) {
        bool shared = false;
        while (m_run != to) {
          LessonRun* caller = m_run->caller;
          StopEventChain(m_run->event);
          shared = m_run->shared;
          if (!shared) BackgroundOff(m_run);
          FreeRun(m_run);
          m_run = caller;
        }
        ReturnToCaller(nullptr, to, false, shared);
      }
      return 1;
    }
    case kKindHelp:
      if (first) {
        run->started = true;
        if (QLPE_Event* child = LessonPtr(e->firstChild)) {
          run->event = child;
          run->eventNumber = child->eventNumber;
          run->started = false;
        } else {
          run->done = true;
        }
      }
      return 1;
    case kKindTestQuestion:
    case kKindMenu: {
      if (first) {
        correctPick = false;
        menuChoice = -1;
        if (!windows.showChoice) {
          notBuilt("its window is");
          break;
        }
        if (!windows.showChoice(e)) {
          // Nothing to pick from (a message said why): the lesson goes on.
          run->done = true;
          break;
        }
      }
      if (menuChoice < 0) break;
      const char* lessonName = run->lesson.fileName;
      QLPE_Event* jump = nullptr;
      if (e->kind == kKindTestQuestion) {
        ++run->record->questionCounter;
        QLPE_TestEvRecord(run->record->testRecordFile, run->record->questionCounter, m_work.test, menuChoice,
                          lessonName, &correctPick);
        if (menuChoice >= 1 && menuChoice <= 5) jump = LessonPtr(m_work.test.jumps[menuChoice - 1]);
      } else {
        const QLPE_MenuSelection* picked = QLPE_MenuSelectionAt(m_work.menu, menuChoice);
        if (m_work.menu.isTest == 1) {
          ++run->record->questionCounter;
          QLPE_MenuEvRecord(run->record->testRecordFile, run->record->questionCounter, m_work.menu.text,
                            picked, QLPE_MenuSelectionAt(m_work.menu, m_work.menu.correct), lessonName,
                            &correctPick);
        }
        if (picked) jump = LessonPtr(picked->jump);
      }
      run->done = true;
      if (jump && QLPE_Part(jump)) {
        m_work = *QLPE_Part(jump);
        run->started = false;
        if (ExecuteJump(e)) {
          // A jump onto another Menu shows it in the same frame.
          if (m_run && m_run->event && m_run->event->kind == kKindMenu && !m_run->started) {
            if (const QLPE_EventUnion* part = QLPE_Part(m_run->event)) m_work = *part;
            ExecuteEvent();
          }
          return 1;
        }
      }
      break;
    }
    case kKindStudentReport:
      if (first) {
        m_reportClosed = !LessonStudentReportStart(*run, m_work.studentReport.type, windows);
      } else if (!m_reportClosed) {
        m_reportClosed = !(windows.reportShown && windows.reportShown());
      }
      run->done = m_reportClosed;
      break;
    case kKindSetValue:
      if (first) QLPE_SetValueApply(m_work.lmsSet, &run->lesson);
      run->done = true;
      break;
    case kKindParamValue:
      if (first) QLPE_ParamValueShow(e, m_work.lmsSet.name, &run->lesson);
      run->done = true;
      break;
    case kKindLessonMenu:
      if (first) TextCopy(block.lessonMenuFile, TextView(m_work.lessonMenu.file));
      run->done = true;
      break;
    case kKindCustom:
      if (first && strcasecmp(std::string(TextView(m_work.custom.name)).c_str(), kLessonCustomSignal) == 0)
        block.customSignal = 1;
      run->done = true;
      break;
    case kKindCmiReport:
      run->done = true;
      break;
    case kKindWindowsMessage:
      // No window of this system takes messages from a lesson: the message is
      // only logged, its parameter as the text it is.
      if (first)
        Log("Windows Message event %d: message %d, wParam %d, lParam \"%s\" has no receiver on this "
            "system; it finishes at once",
            e->eventNumber, int{m_work.message.id}, int{m_work.message.wParam},
            std::string(TextView(m_work.message.lParam)).c_str());
      run->done = true;
      break;
    case kKindWinKeys:
    case kKindLogFile:
      break;  // the lesson waits here until a command moves it on
    case kKindProgramExit:
      if (first) block.exitNow = 1;
      run->started = true;
      run->done = true;
      return 1;
    case kKindDimPanels:
      if (first) {
        block.dimAll = m_work.dim.allPanels;
        block.dimPercent = m_work.dim.percent;
        block.dimNames = m_work.dim.names;
        block.dimCount = m_work.dim.count;
        block.dimPulse = 1;
      }
      run->started = true;
      run->done = true;
      return 1;
    case kKindLayout:
    case kKindPanel:
      if (first) {
        // A panel the cockpit already shows stays when the event stops.
        if (e->kind == kKindPanel && m_work.panel.action == 0 && PanelShown(m_work.panel.name))
          m_shownBefore.insert(e);
        ApplyPanelEvent(e->kind, m_work);
      }
      run->started = true;
      run->done = true;
      return 1;
    case kKindRunExe:
      if (first) {
        StartProgram(run, e);
      } else if (!(m_program && m_program->Running())) {
        m_program.reset();
        run->done = true;
      }
      break;
    case kKindTrigger: {
      double value = 0;
      const std::string error = EvaluateTrigger(m_work.trigger, e->startTime, &value);
      if (!error.empty()) {
        QLPE_MessageBox(error.c_str());
        run->done = true;
      } else {
        run->done = value == 1.0;
      }
      break;
    }
    case kKindMonitor:
      if (first) {
        // Armed in the event's own part: the watch walks the events.
        if (QLPE_EventUnion* part = QLPE_Part(e)) {
          part->trigger.armed = 1;
          part->trigger.armTime = static_cast<int32_t>(Now());
        }
      }
      run->done = true;
      break;
    case kKindKeySequence:
      if (first) {
        QLPE_Keyseq.playing = true;
        QLPE_KeyseqEvPlay(&m_work.keys, 1);
      }
      run->done = QLPE_KeyseqEvPlay(&m_work.keys, 0) == 0;
      break;
    case kKindWpdPanning:
      run->done = QLPE_PanningEvPlay(&m_work.wpd, first ? 1 : 0) == 1;
      break;
    case kKindLmsSetValue:
      if (first) LmsSetValue(run, m_work.lmsSet, 0);
      run->done = true;
      break;
    case kKindLmsGetValue:
      if (first) LmsGetValue(run, m_work.lmsGet, 0);
      run->done = true;
      break;
    case kKindHotspot:
      if (first) {
        if (QLPE_EventUnion* part = QLPE_Part(e)) part->hotspot.value12 = 1;  // active
        // Once in the list, also when the background starts it again.
        QLPE_HotspotEvRemove(&run->hotspots, e);
        QLPE_HotspotEvAdd(&run->hotspots, e);
      }
      run->done = true;
      break;
    default:
      notBuilt("its window or routine is");
      break;
  }
  if (!m_run) return 1;
  // The background segment's events are started, never clicked or watched, in its pass.
  if (!m_backgroundPass && HotspotClicks()) return 1;
  if (!m_backgroundPass && WatchMonitors()) return 1;
  m_run->started = true;
  return m_run->done ? 0 : 1;
}

std::string LessonPlayer::EvaluateTrigger(const QLPE_TriggerPart& t, int32_t since, double* value) {
  const int32_t stored = t.count;
  const int32_t count = std::clamp(stored, 0, QLPE_TriggerCapacity());
  const QLPE_TrigComp* components = LessonPtr(t.components);
  const QLPE_Lesson* lesson = m_run ? &m_run->lesson : nullptr;
  // The clock's low 32 bits, as the start and arm times keep it.
  const double elapsed = static_cast<int32_t>(static_cast<int32_t>(Now()) - since) / 1000.0;
  LessonExpressionContext context;
  context.componentCount = components ? count : 0;
  context.component = [&](int32_t i) { return LessonTriggerComponent(components[i], lesson, elapsed); };
  return QLPE_Evaluate(t.expression, context, value);
}

// The armed Monitors from the current event back; the first that holds runs
// its jump. True when it jumped.
// The run's hotspots under the cursor: a rollover shows the indicators, a
// press runs the hotspot's jump.
bool LessonPlayer::HotspotClicks() {
  const bool pressed = inputs.buttonDown && !m_buttonWas;
  m_buttonWas = inputs.buttonDown;
  QLPE_HotspotNode* first = LessonPtr(m_run->hotspots);
  if (!first) return false;
  QLPE_Event* hit = QLPE_HotspotEvHitTest(first, inputs.cursorX, inputs.cursorY);
  if (!hit) {
    QLPE_IndicatorsShow(first, nullptr, false);
    return false;
  }
  if (!pressed) {
    QLPE_IndicatorsShow(first, hit, true);
    return false;
  }
  QLPE_HotspotPart& h = QLPE_Part(hit)->hotspot;
  QLPE_Event* jump = LessonPtr(h.jump);
  if (!jump || !QLPE_Part(jump)) return false;
  QLPE_IndicatorsShow(first, hit, false);
  if (!h.maintain) {
    QLPE_HotspotEvRemove(&m_run->hotspots, hit);
    h.value12 = 0;
  }
  const QLPE_EventUnion saved = m_work;
  const bool started = m_run->started;
  m_work = *QLPE_Part(jump);
  m_run->started = false;
  if (ExecuteJump(hit)) return true;
  m_work = saved;
  m_run->started = started;
  return false;
}

bool LessonPlayer::WatchMonitors() {
  m_watched = true;
  for (QLPE_Event* e = m_run->event; e; e = Previous(e)) {
    QLPE_EventUnion* part = QLPE_Part(e);
    if (e->kind != kKindMonitor || !part || !part->trigger.armed) continue;
    QLPE_TriggerPart& t = part->trigger;
    if (t.isCheckOnce) t.armed = 0;
    double value = 0;
    const std::string error = EvaluateTrigger(t, t.armTime, &value);
    if (!error.empty()) {
      QLPE_MessageBox(error.c_str());
      t.armed = 0;
      t.armTime = 0;
      return false;
    }
    if (value != 1.0) continue;
    t.armTime = 0;
    QLPE_Event* jump = LessonPtr(t.jump);
    if (!jump || !QLPE_Part(jump)) return false;
    if (!t.isMaintain) t.armed = 0;
    const QLPE_EventUnion saved = m_work;
    const bool started = m_run->started;
    m_work = *QLPE_Part(jump);
    m_run->started = false;
    if (ExecuteJump(e)) return true;
    m_work = saved;
    m_run->started = started;
    return false;
  }
  return false;
}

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

void LessonPlayer::SegmentEnded(LessonRun* run) {
  run->helpSeen = false;
  // The background segment's events stay up behind the lesson's own.
  if (IsBackgroundSegment(run->segment)) {
    run->segmentEnded = true;
    return;
  }
  QLPE_HotspotEvRemoveAll(&run->hotspots);
  for (QLPE_Event* e = run->event; e; e = Previous(e)) {
    StopEvent(e, false);
    const QLPE_Event* parent = LessonPtr(e->parent);
    if (parent && parent->kind == kKindHelp) run->helpSeen = true;
  }
  run->segmentEnded = true;
}

void LessonPlayer::NextSegment(LessonRun* run) {
  QLPE_Event* snap = nullptr;
  const bool background = IsBackgroundSegment(run->segment);
  for (QLPE_Event* e = background ? nullptr : run->event; e; e = Next(e)) {
    if (e->kind == kKindSnapShot) snap = e;
    if ((e->kind == kKindReturn || e->kind == kKindEndLesson) && run->caller && e != run->event) {
      run->event = e;
      run->done = run->started = run->segmentEnded = false;
      return;
    }
  }
  if (snap && snap != run->event && QLPE_Part(snap) && QLPE_Part(snap)->snap.snapshot >= 1) {
    const QLPE_SnapShotPart& p = QLPE_Part(snap)->snap;
    RequestSnapshotRestore(std::filesystem::path(QLPE_SnapFileName(p.snapshot)).filename().c_str(),
                           QLPE_Engine.scratchFolder.c_str(), false);
  }
  QLPE_Event* head = run->segment ? LessonPtr(run->segment->firstEvent) : nullptr;
  if (!background && head && head->kind == kKindHelp && run->helpSeen && !inputs.nextSegment) {
    // After the help the segment's own events play again.
    run->event = Next(head);
    run->eventNumber = run->event ? run->event->eventNumber : 0;
    run->record->testScore = 0;
    run->segmentEnded = false;
    return;
  }
  QLPE_Segment* s = run->segment ? LessonPtr(run->segment->next) : nullptr;
  while (s && !LessonPtr(s->firstEvent)) s = LessonPtr(s->next);
  if (s) {
    run->segment = s;
    run->event = FirstPlayed(s);
    run->segmentNumber = s->number;
    run->eventNumber = run->event ? run->event->eventNumber : 0;
    run->segmentEnded = false;
    return;
  }
  // A run of the caller's lesson leaves the caller's screen as it is.
  if (!run->shared) BackgroundOff(run);
  run->finished = true;
  if (run->caller && run->caller->returnToCaller) {
    LessonRun* caller = run->caller;
    const bool shared = run->shared;
    FreeRun(run);
    ReturnToCaller(nullptr, caller, false, shared);
    return;
  }
  stopRequest = true;
  completed = true;
}

void LessonPlayer::StopEvent(QLPE_Event* event, bool forced) {
  const QLPE_EventUnion* part = QLPE_Part(event);
  if (!event || !part) return;
  switch (event->kind) {
    case kKindText:
      if (windows.closeText) windows.closeText(event);
      break;
    case kKindTestQuestion:
      if (windows.closeChoice) windows.closeChoice();
      break;
    case kKindStudentReport:
      if (windows.closeReport) windows.closeReport();
      break;
    case kKindTimer:
      // A clock still counting leaves its times in the run's record.
      if (m_run && windows.overlayShown && windows.overlayShown(event))
        QLPE_TimerEvRecord(m_run->record->timerRecordFile, m_run, event, event->startTime,
                           static_cast<int32_t>(Now()));
      [[fallthrough]];
    case kKindBitmap:
    case kKindPointer:
    case kKindHighlightedArea:
    case kKindGraphics:
    case kKindAnimation:
      if (windows.closeOverlay) windows.closeOverlay(event);
      break;
    case kKindRichText:
    case kKindRichTextDisplay:
      // A display stops the page it turned.
      if (windows.closeRichText)
        windows.closeRichText(event->kind == kKindRichText ? event : LessonRichTextOf(event));
      break;
    case kKindMonitor:
      if (forced || !part->trigger.isMaintain) QLPE_Part(event)->trigger.armed = 0;
      break;
    case kKindAudio:
    case kKindVideo:
      if (windows.stopMedia) windows.stopMedia(event);
      break;
    case kKindRunExe:
      // The program goes on; the lesson no longer waits for it.
      m_program.reset();
      break;
    case kKindKeySequence:
      if (QLPE_Keyseq.playing && QLPE_Keyseq.sequence == &m_work.keys) {
        QLPE_KeyseqEvPlay(&m_work.keys, -1);
        QLPE_Keyseq.playing = QLPE_Keyseq.interactiveWait = false;
        QLPE_KeyseqPlay.cursorMode = 2;
        QLPE_Keyseq.pointerLook = kPointerNormal;
      }
      break;
    case kKindWpdPanning:
      QLPE_PanningEvPlay(&m_work.wpd, -1);
      break;
    case kKindHotspot:
      if (m_run && (forced || !part->hotspot.maintain)) {
        QLPE_HotspotEvRemove(&m_run->hotspots, event);
        QLPE_Part(event)->hotspot.value12 = 0;
      }
      break;
    case kKindPanel:
      if (m_shownBefore.erase(event) == 0 && part->panel.action == 0 && part->panel.removeAtEnd)
        HidePanel(part->panel.name);
      break;
    default:
      break;
  }
}

void LessonPlayer::StopEventChain(QLPE_Event* event) {
  for (QLPE_Event* e = event; e; e = Previous(e)) StopEvent(e, false);
  for (QLPE_Event* e = Next(event); e; e = Next(e)) StopEvent(e, false);
}

void LessonPlayer::RestartSegment() {
  if (!m_run->event) {
    QLPE_MessageBox(kMsgNoEvent);
    return;
  }
  StopEventChain(m_run->event);
  m_run->event = FirstPlayed(m_run->segment);
  m_run->eventNumber = m_run->event ? m_run->event->eventNumber : 0;
  m_run->started = m_run->done = false;
  block.paused = 0;
}

void LessonPlayer::ShowSegmentHelp() {
  QLPE_Event* head = m_run->segment ? LessonPtr(m_run->segment->firstEvent) : nullptr;
  QLPE_Event* child = head && head->kind == kKindHelp ? LessonPtr(head->firstChild) : nullptr;
  if (!child) {
    QLPE_MessageBox(kMsgNoHelp);
    return;
  }
  StopEventChain(m_run->event);
  m_run->event = child;
  m_run->eventNumber = child->eventNumber;
  m_run->started = m_run->done = false;
  m_run->segmentEnded = false;
}

void LessonPlayer::RepeatAudio() {
  if (!m_run->event) {
    QLPE_MessageBox(kMsgNoEvent);
    return;
  }
  for (QLPE_Event* e = m_run->event; e; e = Previous(e))
    if (e->kind == kKindAudio) {
      if (windows.startMedia) {
        windows.startMedia(e, QLPE_Part(e));
      } else {
        Log("Audio event %d: audio playback is not built on this system", e->eventNumber);
      }
      return;
    }
  QLPE_MessageBox(kMsgNoAudio);
}

void LessonPlayer::EndLesson() {
  if (!m_run) return;
  block.paused = 0;
  block.nextAllowed = 0;
  block.lessonEnded = 1;
  block.icons = 1;
  block.iconFreeze = block.iconAcceleration = block.iconPanning = block.iconBackground = 0;
  std::fill(std::begin(m_lessonIcons), std::end(m_lessonIcons), 0);
  if (windows.closeMedia) windows.closeMedia();
  StopEventChain(m_run->event);
  if (windows.closeChoice) windows.closeChoice();
  while (m_run) {
    LessonRun* caller = m_run->caller;
    if (!m_run->shared) BackgroundOff(m_run);
    FreeRun(m_run);
    m_run = caller;
  }
  StopPlayback();
  m_frozenHotspots.clear();
  m_shownBefore.clear();
  m_running = false;
  block.running = 0;
  block.freePlay = 0;
  block.awaitingKeystrokes = 0;
  m_menuShown = false;
  stopRequest = false;
  segmentTest = false;
  block.dimAll = 1;
  block.dimPercent = 0;
  block.dimNames = {};
  block.dimCount = 0;
  if (!removeAtEnd.empty()) {
    std::error_code ec;
    std::filesystem::remove(removeAtEnd, ec);
    removeAtEnd.clear();
  }
  if (runEnded) runEnded();
  // The lesson open in the editor has its own database back.
  const QLPE_Lesson* edited = QLPE_Engine.editorLesson;
  if (QLPE_Engine.lessonOpen && edited && !edited->dontReloadDatabase)
    QLPE_SetDatabasePath(edited->databasePath);
}

void LessonPlayer::StopPlayback() {
  if (QLPE_Keyseq.playing && QLPE_Keyseq.sequence == &m_work.keys) {
    QLPE_KeyseqEvPlay(&m_work.keys, -1);
    QLPE_Keyseq.playing = QLPE_Keyseq.interactiveWait = false;
  }
}

// The freeze holds the lesson while the trainee flies freely; its end puts
// the simulation back, shows the segment's screen again and starts the
// current event over.
void LessonPlayer::FreezeBegin() {
  m_frozen = true;
  m_frozenPaused = block.paused;
  block.paused = 0;
  if (windows.pauseAudio) windows.pauseAudio(true);
  StopPlayback();
  QLPE_Keyseq.interactiveWait = false;
  block.flightFreeze = block.flightAcceleration = block.flightTakeoff = 0;
  block.flightGroundReset = block.flightIrsAlign = 0;
  // The instructor's own buttons are free while the lesson is frozen.
  block.icons = 1;
  block.iconFreeze = block.iconAcceleration = block.iconPanning = block.iconBackground = 0;
  m_freezeSaved = false;
  m_frozenHotspots.clear();
  if (m_running && m_run) {
    RequestSnapshotSave(kLessonFreezeSnapshot, QLPE_Engine.scratchFolder.c_str());
    m_freezeSaved = true;
    m_run->started = false;
    QLPE_HotspotNode* first = LessonPtr(m_run->hotspots);
    if (first) QLPE_IndicatorsShow(first, nullptr, false);
    for (QLPE_HotspotNode* n = first; n; n = LessonPtr(n->next))
      if (QLPE_Event* e = LessonPtr(n->event)) m_frozenHotspots.push_back(e);
    StopEventChain(m_run->event);
    if (windows.closeChoice) windows.closeChoice();
    m_menuShown = false;
    if (HasBackground(m_run)) StopEventChain(LessonPtr(LessonPtr(m_run->lesson.firstSegment)->firstEvent));
  }
  block.freePlay = 1;
}

void LessonPlayer::FreezeEnd() {
  m_frozen = false;
  if (m_freezeSaved) RequestSnapshotRestore(kLessonFreezeSnapshot, QLPE_Engine.scratchFolder.c_str(), false);
  m_freezeSaved = false;
  block.freePlay = 0;
  if (m_running && m_run) {
    // The replay states the whole arrangement: what the freeze left to hide is dropped.
    m_panels.clear();
    m_run->started = m_run->done = false;
    ReplaySegment(m_run, true);
    for (QLPE_Event* e : m_frozenHotspots) {
      QLPE_HotspotEvRemove(&m_run->hotspots, e);
      QLPE_HotspotEvAdd(&m_run->hotspots, e);
      if (QLPE_EventUnion* part = QLPE_Part(e)) part->hotspot.value12 = 1;
    }
  }
  m_frozenHotspots.clear();
  block.icons = 1;
  block.iconFreeze = m_lessonIcons[0];
  block.iconAcceleration = m_lessonIcons[1];
  block.iconPanning = m_lessonIcons[2];
  block.iconBackground = m_lessonIcons[3];
  if (windows.pauseAudio && !m_mediaPaused) windows.pauseAudio(false);
  block.paused = m_frozenPaused;
}

namespace {

// Whether a Terminate/Remove after the event, before the current one, took
// it away; a Rich Text Display also goes with its Rich Text event's window.
bool Removed(const QLPE_Event* event, const QLPE_Event* current) {
  const QLPE_Event* rich = event->kind == kKindRichTextDisplay ? LessonRichTextOf(event) : nullptr;
  for (QLPE_Event* t = Next(event); t && t != current; t = Next(t)) {
    const QLPE_EventUnion* part = QLPE_Part(t);
    if (t->kind != kKindTerminate || !part) continue;
    const QLPE_Event* target = FindBack(t, part->terminate.eventNumber);
    if (target && (target == event || target == rich)) return true;
  }
  return false;
}

// Whether a later event before the current one takes a shown panel away: a
// Layout, a removal of all panels, or of the same panel.
bool PanelReplaced(const QLPE_Event* panel, const QLPE_Event* current) {
  const QLPE_PanelPart& p = QLPE_Part(panel)->panel;
  for (QLPE_Event* e = Next(panel); e && e != current; e = Next(e)) {
    const QLPE_EventUnion* part = QLPE_Part(e);
    if (e->kind == kKindLayout) return true;
    if (e->kind != kKindPanel || !part) continue;
    if (part->panel.action == 2) return true;
    if (part->panel.action == 1 && strcasecmp(part->panel.name, p.name) == 0) return true;
  }
  return false;
}

// Whether a later Rich Text Display before the current event turns the same window.
bool DisplayTurnedLater(const QLPE_Event* display, const QLPE_Event* current) {
  const QLPE_Event* rich = LessonRichTextOf(display);
  for (QLPE_Event* e = Next(display); e && e != current; e = Next(e))
    if (e->kind == kKindRichTextDisplay && LessonRichTextOf(e) == rich) return true;
  return false;
}

}  // namespace

// Shows again what the run's events before the current one left on the screen.
void LessonPlayer::ReplaySegment(LessonRun* run, bool withBackground) {
  if (!run || !run->event) return;
  if (withBackground && run->backgroundActive && !IsBackgroundSegment(run->segment)) BackgroundOn(run);
  QLPE_Event* head = run->event;
  while (Previous(head)) head = Previous(head);
  // The layout and the free play in effect are those of the last events that set them.
  const QLPE_Event* layout = nullptr;
  const QLPE_Event* flight = nullptr;
  for (QLPE_Event* e = head; e != run->event; e = Next(e)) {
    if (!QLPE_Part(e) || Removed(e, run->event)) continue;
    if (e->kind == kKindLayout) layout = e;
    if (e->kind == kKindFlightAction) flight = e;
  }
  if (flight) block.freePlay = QLPE_Part(flight)->raw[5];
  if (layout) ApplyPanelEvent(kKindLayout, *QLPE_Part(layout));
  LessonRun* was = m_run;
  m_run = run;
  for (QLPE_Event* e = head; e != run->event; e = Next(e)) {
    if (!QLPE_Part(e) || Removed(e, run->event)) continue;
    if (e->kind == kKindPanel && PanelReplaced(e, run->event)) continue;
    ReplayEvent(run, e);
  }
  m_run = was;
}

void LessonPlayer::ReplayEvent(LessonRun* run, QLPE_Event* e) {
  const QLPE_EventUnion* part = QLPE_Part(e);
  switch (e->kind) {
    case kKindText:
      if (part->text.display != 0 && !part->text.okButton && windows.showText &&
          !(windows.textShown && windows.textShown(e)))
        windows.showText(e, &part->text, &run->lesson);
      break;
    case kKindBitmap:
    case kKindHighlightedArea:
    case kKindPointer:
    case kKindTimer:
    case kKindGraphics:
      if (windows.showOverlay) windows.showOverlay(e, part);
      break;
    case kKindStudentReport:
      LessonStudentReportStart(*run, part->studentReport.type, windows);
      break;
    case kKindRichText:
      if (windows.showRichText) windows.showRichText(e, 0, false, &run->lesson);
      break;
    case kKindRichTextDisplay:
      if (!DisplayTurnedLater(e, run->event)) LessonRichDisplayStart(e, windows, &run->lesson);
      break;
    case kKindPanel:
      ApplyPanelEvent(kKindPanel, *part);
      break;
    default:
      break;
  }
}

bool LessonPlayer::HasBackground(const LessonRun* run) const {
  return m_running && run && run->lesson.backgroundPath[0] &&
         IsBackgroundSegment(LessonPtr(run->lesson.firstSegment));
}

// The background segment's events all start at once, the run standing where
// it stood. Kinds that move the lesson, set the simulation's state or wait
// on the player's one shared state are left to the segment's own play.
void LessonPlayer::BackgroundOn(LessonRun* run) {
  if (!HasBackground(run)) return;
  LessonRun* was = m_run;
  const LessonRun saved = *run;
  const QLPE_EventUnion work = m_work;
  m_run = run;
  m_backgroundPass = true;
  run->segment = LessonPtr(run->lesson.firstSegment);
  for (QLPE_Event* e = LessonPtr(run->segment->firstEvent); e; e = Next(e)) {
    switch (e->kind) {
      case kKindJump:
      case kKindReturn:
      case kKindEndLesson:
      case kKindHelp:
      case kKindProgramExit:
      case kKindSnapShot:
      case kKindPause:
      case kKindMenu:
      case kKindTestQuestion:
      case kKindKeySequence:
      case kKindWpdPanning:
      case kKindRunExe:
        continue;
      default:
        break;
    }
    run->event = e;
    run->started = run->done = false;
    m_work = QLPE_Part(e) ? *QLPE_Part(e) : QLPE_EventUnion();
    ExecuteEvent();
  }
  m_backgroundPass = false;
  run->segment = saved.segment;
  run->event = saved.event;
  run->segmentNumber = saved.segmentNumber;
  run->eventNumber = saved.eventNumber;
  run->started = saved.started;
  run->done = saved.done;
  m_work = work;
  m_run = was;
  run->backgroundActive = true;
}

void LessonPlayer::BackgroundOff(LessonRun* run) {
  if (!HasBackground(run)) return;
  LessonRun* was = m_run;
  m_run = run;
  StopEventChain(LessonPtr(LessonPtr(run->lesson.firstSegment)->firstEvent));
  m_run = was;
}

// True when the new run may keep the caller's screen: the same lesson, or
// both with the same background up (the new one's is then not started).
bool LessonPlayer::ShareLesson(LessonRun* caller, LessonRun* run) {
  if (!caller || !run) return false;
  if (SameName(caller->lesson.fileName, run->lesson.fileName)) {
    run->backgroundActive = caller->backgroundActive;
    return true;
  }
  const bool sameBackground = strcasecmp(caller->lesson.backgroundPath, run->lesson.backgroundPath) == 0;
  if (HasBackground(caller) && (!run->backgroundActive || !sameBackground)) BackgroundOff(caller);
  return caller->backgroundActive && run->backgroundActive && sameBackground &&
         caller->lesson.backgroundPath[0];
}

void LessonPlayer::ApplyPanelEvent(int32_t kind, const QLPE_EventUnion& part) {
  m_panels.push_back({kind, part});
  IssuePanel();
}

bool LessonPlayer::PanelShown(const char* name) const {
  if (!QLPE_PanelHost.nextShownPanel || !name[0]) return false;
  char shown[kPlayerPanelText];
  for (int32_t i = QLPE_PanelHost.nextShownPanel(0, shown, sizeof shown); i >= 0;
       i = QLPE_PanelHost.nextShownPanel(i + 1, shown, sizeof shown))
    if (strcasecmp(shown, name) == 0) return true;
  return false;
}

void LessonPlayer::HidePanel(const char* name) {
  QLPE_EventUnion part{};
  TextCopy(part.panel.name, std::string_view(name));
  part.panel.action = 1;
  ApplyPanelEvent(kKindPanel, part);
}

// One Layout or Panel request a frame: the block has one of each.
void LessonPlayer::IssuePanel() {
  if (m_panels.empty() || SnapshotPending()) return;
  if (block.loadLayout || block.showPanel || block.hidePanel || block.hidePanels) return;
  const PanelPublication p = m_panels.front();
  m_panels.erase(m_panels.begin());
  if (p.kind == kKindLayout) {
    TextCopy(block.layoutFile, p.part.layout.file);
    TextCopy(block.layoutName, p.part.layout.layout);
    block.loadLayout = block.layoutRequest = 1;
    return;
  }
  const QLPE_PanelPart& panel = p.part.panel;
  TextCopy(block.panelName, panel.name);
  if (panel.action == 0 && panel.name[0]) block.showPanel = 1;
  if (panel.action == 1 && panel.name[0]) block.hidePanel = 1;
  if (panel.action == 2) block.hidePanels = 1;
  block.panelX = panel.x;
  block.panelY = panel.y;
  block.panelDx = panel.dx;
  block.panelDy = panel.dy;
  block.panelViewX = panel.viewX;
  block.panelViewY = panel.viewY;
  block.panelScaleX = panel.scaleX;
  block.panelScaleY = panel.scaleY;
  block.panelOverlap = panel.overlap == 1;
}
