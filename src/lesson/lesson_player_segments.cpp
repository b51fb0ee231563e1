// The end of a segment and of a lesson: the next segment, stops, restarts, help, audio repeat
// and the freeze around a snapshot.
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

constexpr const char* kMsgNoEvent = "The lesson has no current event.";
constexpr const char* kMsgNoHelp = "This segment has no help.";
constexpr const char* kMsgNoAudio = "No audio event precedes the current event in this segment.";

}  // namespace

// Takes down what the segment put up, walking back from the event the run stands on; events after
// it are left alone. Help is noticed by its links: an event whose parent is a Help event means the
// segment's help was being played, and NextSegment reads helpSeen to choose between the segment's
// own events and the next segment. The flag is cleared first so that an earlier segment's answer
// cannot linger.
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

// Chooses where the run goes once its segment is over, trying in turn: a Return or End Lesson
// still ahead in a called run, the segment's own events after its help, the next segment that has
// events, and last the end of the run. The last case may free the run, so the pointer passed in
// must not be used after a return to the caller's run.
void LessonPlayer::NextSegment(LessonRun* run) {
  QLPE_Event* snap = nullptr;
  const bool background = IsBackgroundSegment(run->segment);
  for (QLPE_Event* e = background ? nullptr : run->event; e; e = Next(e)) {
    if (e->kind == kKindSnapShot) snap = e;
    // Only a run with a caller is sent on to its Return or End Lesson. The event the run stands on
    // is left out, or the run would be put back on the event it has just ended with.
    if ((e->kind == kKindReturn || e->kind == kKindEndLesson) && run->caller && e != run->event) {
      run->event = e;
      run->done = run->started = run->segmentEnded = false;
      return;
    }
  }
  // snap is the last Snap Shot found from the current event onwards: standing on event 3 with
  // snapshots at 5 and 8, only that of 8 is restored, as the skipped events would have left it.
  // Standing on that event itself asks for nothing, and a number below 1 names no file.
  if (snap && snap != run->event && QLPE_Part(snap) && QLPE_Part(snap)->snap.snapshot >= 1) {
    const QLPE_SnapShotPart& p = QLPE_Part(snap)->snap;
    RequestSnapshotRestore(std::filesystem::path(QLPE_SnapFileName(p.snapshot)).filename().c_str(),
                           QLPE_Engine.scratchFolder.c_str(), false);
  }
  QLPE_Event* head = run->segment ? LessonPtr(run->segment->firstEvent) : nullptr;
  // The way back from the help is taken once: when the segment's own events end, none has a Help
  // parent, so SegmentEnded leaves helpSeen false. A nextSegment input skips it and leaves the
  // segment.
  if (!background && head && head->kind == kKindHelp && run->helpSeen && !inputs.nextSegment) {
    // After the help the segment's own events play again.
    run->event = Next(head);
    // When the Help event is all the segment holds, no event follows it and the number is 0.
    run->eventNumber = run->event ? run->event->eventNumber : 0;
    run->record->testScore = 0;
    run->segmentEnded = false;
    return;
  }
  QLPE_Segment* s = run->segment ? LessonPtr(run->segment->next) : nullptr;
  while (s && !LessonPtr(s->firstEvent)) s = LessonPtr(s->next);
  if (s) {
    run->segment = s;
    // The search above only asks for a first event; if that is a lone Help, FirstPlayed gives null
    // and the event number becomes 0.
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
    // Copied out because the run may not be read once FreeRun has taken it.
    const bool shared = run->shared;
    FreeRun(run);
    ReturnToCaller(nullptr, caller, false, shared);
    return;
  }
  // With no caller to go back to, the stop is only requested here. EndLesson clears stopRequest
  // but leaves completed set.
  stopRequest = true;
  completed = true;
}

// Undoes what one event started, by its kind; the window hooks are optional and tested before each
// call. forced matters to Monitor and Hotspot alone: without it, those marked as maintained stay
// in force. Timer and Hotspot also need m_run to be the run that owns the event, which is why
// BackgroundOff swaps it in first.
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
      // The address of the player's working copy tells the lesson's own playback from one of
      // another sequence, which is left running.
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
        // The mark goes with the list entry; FreezeEnd sets it to 1 again when it puts the hotspot
        // back.
        QLPE_Part(event)->hotspot.value12 = 0;
      }
      break;
    case kKindPanel:
      // The panel is hidden only if it is marked in m_displayed, the event was a show, and it asks
      // for removal at the end. A panel the cockpit already had up carries no mark from the replay
      // and stays.
      if (m_displayed.count(event) && part->panel.action == 0 && part->panel.removeAtEnd)
        HidePanel(part->panel.name);
      // A freeze keeps the mark, so that the panel the replay shows again is still taken away at
      // the segment's end.
      if (!m_freezing) m_displayed.erase(event);
      break;
    default:
      break;
  }
}

// Stops the given event and those before it, then those after it, where SegmentEnded goes
// backwards only. A null event stops nothing.
void LessonPlayer::StopEventChain(QLPE_Event* event) {
  for (QLPE_Event* e = event; e; e = Previous(e)) StopEvent(e, false);
  for (QLPE_Event* e = Next(event); e; e = Next(e)) StopEvent(e, false);
}

// Needs a current run. The whole chain is stopped before the run moves, and play begins after a
// leading Help event, so a restart never replays the help.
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

// Puts the run on the first child of the segment's leading Help event. When the help ends,
// SegmentEnded sees the Help parent and NextSegment resumes at the event after the Help. Clearing
// segmentEnded lets the help play even when the segment was already over.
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

// The search begins with the current event, so an Audio event being played counts as the one to
// repeat; otherwise the nearest earlier one is taken. The run keeps its place.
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

// Tears the whole lesson down, callers included. Without a run it returns at once, so a second
// call does nothing.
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
  // Frees the runs from the innermost outwards, reading each caller link before its run is freed.
  // A shared run leaves the background to the caller whose screen it uses.
  while (m_run) {
    LessonRun* caller = m_run->caller;
    if (!m_run->shared) BackgroundOff(m_run);
    FreeRun(m_run);
    m_run = caller;
  }
  StopPlayback();
  m_frozenHotspots.clear();
  m_displayed.clear();
  // Cleared only after the loop above: HasBackground answers no once the player is not running,
  // and BackgroundOff would then stop nothing.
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
    // The error code form does not throw, so a file that cannot be removed does not break off the
    // ending.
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
  // Saved before it is cleared, since FreezeEnd gives the pause back last of all.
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
    // The hotspots are noted before the chain is stopped, because StopEvent takes those not
    // maintained off the list.
    for (QLPE_HotspotNode* n = first; n; n = LessonPtr(n->next))
      if (QLPE_Event* e = LessonPtr(n->event)) m_frozenHotspots.push_back(e);
    m_freezing = true;
    StopEventChain(m_run->event);
    if (windows.closeChoice) windows.closeChoice();
    m_menuShown = false;
    // SegmentEnded leaves the background up, but a freeze clears it too; FreezeEnd's replay starts
    // it again.
    if (HasBackground(m_run)) StopEventChain(LessonPtr(LessonPtr(m_run->lesson.firstSegment)->firstEvent));
    m_freezing = false;
  }
  m_frozenFreePlay = block.freePlay;
  block.freePlay = 1;
}

// The order counts: free play gets its earlier value before ReplaySegment, which may then set it
// from the last Flight Action ahead of the current event, and the panel queue is emptied before
// the replay fills it.
void LessonPlayer::FreezeEnd() {
  m_frozen = false;
  if (m_freezeSaved) RequestSnapshotRestore(kLessonFreezeSnapshot, QLPE_Engine.scratchFolder.c_str(), false);
  m_freezeSaved = false;
  // The cockpit is as free as the lesson had it: a Flight Action of an
  // earlier segment still holds.
  block.freePlay = m_frozenFreePlay;
  if (m_running && m_run) {
    // The replay states the whole arrangement: what the freeze left to hide is dropped.
    m_panels.clear();
    m_run->started = m_run->done = false;
    ReplaySegment(m_run, true);
    for (QLPE_Event* e : m_frozenHotspots) {
      // A maintained hotspot is still on the list after the freeze, so each is removed before it
      // is added and none is listed twice.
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
  // Audio stays paused if the media had been paused apart from the freeze.
  if (windows.pauseAudio && !m_mediaPaused) windows.pauseAudio(false);
  block.paused = m_frozenPaused;
}
