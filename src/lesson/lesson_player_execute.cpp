// The player's event execution: each kind's start, its wait and its end.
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

// Carries the current event of the current lesson run forward, one pass at a time. ExecuteLoop
// copies an event's part into m_work before it starts, and ExecuteEvent works from that copy on
// the first pass and on later ones, until the run's done flag is set. Kinds that can jump put a
// jump's part in m_work and call ExecuteJump, which makes another run current, so m_run has to be
// read again afterwards. Kinds that break out of the switch go on to the hotspot and monitor
// checks; those that return 1 themselves skip them.
constexpr const char* kMsgNoCaller =
    "The lesson was not called by another lesson: there is nothing to return to.";

// Whether the event a Pause waits for has completed: an Audio event that
// waited for its sound, or whose sound a later one replaced, has; else when
// the sound has played to its end. Other kinds, and none, at once.
bool EventCompleted(const QLPE_Event* pause, const QLPE_Event* target,
                    bool (*mediaFinished)(const QLPE_Event*)) {
  const QLPE_EventUnion* part = target ? QLPE_Part(target) : nullptr;
  if (!part || target->kind != kKindAudio || part->audio.wait) return true;
  // An Audio event anywhere between the target and the pause means the target's sound has been
  // replaced, so there is no end of it left to wait for.
  for (const QLPE_Event* e = Next(target); e && e != pause; e = Next(e))
    if (e->kind == kKindAudio) return true;
  // Without a mediaFinished callback nothing could report the end, so the sound counts as finished
  // and the pause can't hang.
  return !mediaFinished || mediaFinished(target);
}

}  // namespace

// Adds the event's score to the totals of the run's record. The possible score grows in every
// case; an untested event also earns its score at once, a tested one only with a correct pick. A
// question worth 10 answered wrongly adds 10 to the possible score and nothing to the earned or
// test score.
void LessonPlayer::AddScore(LessonRun* run, const QLPE_Event* event) {
  run->record->possibleScore += event->score;
  const QLPE_EventUnion* part = QLPE_Part(event);
  // A Menu counts as tested only when its isTest is 1; an ordinary menu earns its score whatever
  // is picked.
  const bool tested =
      event->kind == kKindTestQuestion || (event->kind == kKindMenu && part && part->menu.isTest == 1);
  if (!tested) {
    run->record->earnedScore += event->score;
  } else if (correctPick) {
    run->record->earnedScore += event->score;
    run->record->testScore += event->score;
  }
}

// Runs the current event and goes on in the same call only for the pairs tested below; otherwise
// it leaves the finished event with done still set. The run comes from m_run and not from the
// parameter, because an event can make another run current.
void LessonPlayer::ExecuteLoop(LessonRun* /*run*/) {
  while (m_run && m_run->event) {
    QLPE_Event* e = m_run->event;
    if (!m_run->started) {
      // The copy is made only before the start: later passes need m_work as the first one left it,
      // and a jump loads its own part over it.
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
    // Read again, since the event may have moved the run to another event or put another run in
    // its place.
    e = m_run ? m_run->event : nullptr;
    const QLPE_Event* after = Next(e);
    if (!e || !m_run->done || !after) break;
    // Three Terminates in a row thus end in one call, and a Flight Action follows its Trigger
    // without losing a frame. A Terminate followed by a Text stops the loop here.
    const bool pair = (e->kind == kKindTerminate && after->kind == kKindTerminate) ||
                      (e->kind == kKindTrigger && after->kind == kKindFlightAction);
    if (!pair) break;
    // The loop steps past this event itself, so its score must be added before the run's event
    // changes.
    AddScore(m_run, e);
    m_run->started = m_run->done = false;
    m_run->event = Next(e);
    m_run->eventNumber = m_run->event->eventNumber;
  }
}

// Runs one pass of the current event: the first pass starts it, later ones poll it. Returns 0 when
// the event is done and the caller may look at the next one; 1 when it still waits, when a jump or
// return changed the run, or when the kind ends the frame's work itself.
int LessonPlayer::ExecuteEvent() {
  LessonRun* run = m_run;
  QLPE_Event* e = run->event;
  const bool first = !run->started;
  // Kept for later events too: a Pause that measures from another event's start reads it, as does
  // a Trigger for its elapsed time.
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
      // With an OK button the event lasts while textShown reports the window up. Without the
      // button, or without that callback, it ends on the first pass.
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
      // Only a video that was waited for is closed here; one started without waiting stays up when
      // its event ends.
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
      // The second argument picks the state asked about: true for an image that has appeared,
      // false, as in Terminate, for one that has gone.
      run->done = !wait || !windows.overlayComplete || windows.overlayComplete(e, true);
      break;
    }
    case kKindSnapShot:
      if (first) {
        // This case returns before the common end of the function, so it must mark the start
        // itself; otherwise each pass would request the restore again. A restore takes two passes:
        // the request, then the end.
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
        // A Graphics target replaces the answer above, which is true for any kind but Audio: the
        // pause holds back until the image has appeared.
        if (target && target->kind == kKindGraphics && windows.overlayComplete)
          holds = windows.overlayComplete(target, true);
      } else if (p.waitSinceStarted) {
        const QLPE_Event* target = FindBack(e, p.eventId);
        // Uses the clock's low 32 bits, the form in which startTime is stored. With a start at
        // 10000, a clock of 14000 and 5000 milliseconds to wait, 4000 have passed and the pause
        // goes on. A target that isn't found ends the wait.
        holds =
            !target || static_cast<int32_t>(static_cast<int32_t>(now) - target->startTime) >= p.milliseconds;
      } else {
        holds = now - m_pauseBegin >= p.milliseconds;
      }
      if (holds) {
        // A prompt ends in two steps: the first pass on which the wait is over sets paused and
        // counts the prompt, and a later pass with resumeMedia clears it and finishes the event.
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
        // Bytes 0, 1, 5 and 6 are the ones used; m_lessonIcons keeps the same four values in the
        // player, in the same order as the block's fields.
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
      // After a jump m_run is the new run, and the common end would mark its first event started
      // before it ever ran. A jump that fails has already set done, so the lesson goes on.
      if (ExecuteJump(e)) return 1;
      break;
    case kKindReturn:
      if (first) {
        run->started = true;
        if (!run->caller) {
          QLPE_MessageBox(kMsgNoCaller);
          run->done = true;
        } else {
          // Frees this run, so nothing may touch it afterwards; the return below leaves at once.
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
        // The target is stopped only once its image has gone; stopping it on the first pass would
        // cut the fade short.
        if (run->done) StopEvent(target, true);
        break;
      }
      if (target && first) StopEvent(target, true);
      run->done = true;
      break;
    }
    case kKindEndLesson: {
      // Runs of the same lesson are passed over: where lesson A called B and B jumped within
      // itself, the chain is A, B, B, and this finds A.
      LessonRun* to = run->caller;
      while (to && SameName(to->lesson.fileName, run->lesson.fileName)) to = to->caller;
      if (first) {
        run->started = true;
        // A lesson called with a return only stops its events on this pass and unwinds on the
        // next. With no such caller the whole playback is asked to stop and is marked completed.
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
          // The caller and the shared flag are read before FreeRun releases the run. After the
          // loop, shared holds the flag of the run that the calling lesson started directly, the
          // one ReturnToCaller needs.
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
          // The run moves down to the first child and is marked not started, so the next pass
          // loads the child's part and starts it. A Help without children just ends.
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
      // Minus one means nothing is picked yet: the event waits, while hotspots and monitors are
      // still checked below.
      if (menuChoice < 0) break;
      const std::string name = LessonRunName(*run);
      const char* lessonName = name.c_str();
      QLPE_Event* jump = nullptr;
      if (e->kind == kKindTestQuestion) {
        ++run->record->questionCounter;
        QLPE_TestEvRecord(run->record->testRecordFile, run->record->questionCounter, m_work.test, menuChoice,
                          lessonName, &correctPick);
        // Choices count from 1 and the array from 0, so choice 3 takes jumps[2]. A choice outside
        // 1 to 5 has no jump and the lesson goes on to the next event.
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
        // ExecuteJump takes its target from m_work and refuses a run already started, so both are
        // set up before the call.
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
        if (e->kind == kKindPanel && m_work.panel.action == 0 && !PanelShown(m_work.panel.name)) {
          m_displayed.insert(e);
        } else {
          m_displayed.erase(e);
        }
        ApplyPanelEvent(e->kind, m_work);
      }
      run->started = true;
      run->done = true;
      return 1;
    case kKindRunExe:
      if (first) {
        // StartProgram sets done itself, and clears it only for a program the lesson has to wait
        // for; the later passes then poll that program.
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
        // Only a result of exactly 1 fires the trigger; any other value keeps the event waiting,
        // and the expression is evaluated again on the next pass.
        run->done = value == 1.0;
      }
      break;
    }
    case kKindMonitor:
      if (first) {
        // Armed in the event's own part: the watch walks the events.
        if (QLPE_EventUnion* part = QLPE_Part(e)) {
          part->trigger.armed = 1;
          // The monitor's elapsed time counts from here. Outside the background pass it can be
          // tested on this very pass, as WatchMonitors starts from the current event.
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
      // Called on the first pass as well, straight after the start. Here 0 means finished, while
      // the panning call below reports its end with 1.
      run->done = QLPE_KeyseqEvPlay(&m_work.keys, 0) == 0;
      break;
    case kKindWpdPanning:
      run->done = QLPE_PanningEvPlay(&m_work.wpd, first ? 1 : 0) == 1;
      break;
    case kKindLmsSetValue:
      // Mode 0 stores the value in the lesson that called this one; without a calling lesson
      // nothing is stored and the event still ends.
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
