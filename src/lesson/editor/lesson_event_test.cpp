/*
 * Starts and stops a single event outside a lesson run, so that the author can try it from its
 * dialog. QLPE_EventTest holds the one test under way: QLPE_StartEvent fills it, chooses a starter
 * by event kind and empties it again on failure, and QLPE_TerminateEvent ends the test in the
 * manner of that kind. Keystroke sequences and hotspots need work on every frame, so they install
 * TestFrame as a hook. Panning and choice tests can also end by themselves, through callbacks that
 * empty the same state.
 */
#include "lesson/editor/lesson_event_test.h"

#include "lesson/keystroke_playback.h"
#include "lesson/lesson_choice_window.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_hotspot.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_panel_requests.h"
#include "lesson/lesson_rich_text.h"

LessonEventTestState QLPE_EventTest;

namespace {

// Kinds whose stop is "nothing, true".
bool StopsAtOnce(int kind) {
  return kind == kKindReturn || kind == kKindEndLesson || kind == kKindHelp || kind == kKindProgramExit ||
         kind == kKindLayout || kind == kKindPanel;
}

// Kinds shown in a window over the host until stopped.
bool OverlayKind(int kind) {
  // Graphics and Animation start like the other overlays, but on stopping they use removeOverlay
  // when the host offers it and closeOverlay only otherwise.
  return kind == kKindBitmap || kind == kKindPointer || kind == kKindHighlightedArea || kind == kKindTimer ||
         kind == kKindGraphics || kind == kKindAnimation;
}

// A copy of the host's window functions, kept because the frame hook receives only the player's
// inputs and needs them to end a test.
LessonWindows g_testWindows;

// A keystroke sequence steps until it ends; hotspots answer the mouse as in
// a lesson, without their jumps.
void TestFrame(const LessonPlayerInputs& in) {
  // With no test under way, or an event without its part, all of this ends in a null u and the
  // frame does nothing.
  QLPE_Event* e = QLPE_EventTest.underTest ? QLPE_EventTest.started : nullptr;
  QLPE_EventUnion* u = e ? QLPE_Part(e) : nullptr;
  if (!u) return;
  if (e->kind == kKindKeySequence) {
    // The second argument steers the playback: 1 starts it, 0 takes a step and -1 stops it. A step
    // that returns 0 means the sequence has ended, and terminating the event then removes this
    // hook too.
    if (QLPE_KeyseqEvPlay(&u->keys, 0) == 0) QLPE_TerminateEvent(e, g_testWindows);
  } else if (e->kind == kKindHotspot) {
    QLPE_HotspotNode* first = LessonPtr(QLPE_HotspotTests);
    // No hotspot under the cursor gives null, which also passes false as the last argument.
    QLPE_Event* hit = QLPE_HotspotEvHitTest(first, in.cursorX, in.cursorY);
    QLPE_IndicatorsShow(first, hit, hit != nullptr);
  }
}

}  // namespace

// Returns 1 when the test is running. An event without its part, a kind with no branch, or a
// window function the host left empty all keep started false, so the state is cleared and 0 comes
// back.
uint8_t QLPE_StartEvent(QLPE_Event* event, const LessonWindows& windows, const QLPE_Lesson* lesson) {
  // Set before anything starts, so that code called from a starter already sees the test.
  QLPE_EventTest = {true, event};
  QLPE_EventUnion* u = QLPE_Part(event);
  bool started = false;
  if (u && event->kind == kKindText && windows.showText) {
    started = windows.showText(event, &u->text, lesson);
  } else if (u && OverlayKind(event->kind) && windows.showOverlay) {
    started = windows.showOverlay(event, u);
  } else if (u && event->kind == kKindRichText && windows.showRichText) {
    started = windows.showRichText(event, QLPE_RichTextCurrentPage, false, lesson);
  } else if (u && event->kind == kKindRichTextDisplay) {
    started = LessonRichDisplayStart(event, windows, lesson);
  } else if (u && (event->kind == kKindAudio || event->kind == kKindVideo) && windows.startMedia) {
    started = windows.startMedia(event, u);
  } else if (u && event->kind == kKindLayout) {
    started = true;
  } else if (u && event->kind == kKindPanel) {
    started = QLPE_PanelEvStart(event);
  } else if (u && event->kind == kKindWpdPanning) {
    // The player ends the test when the view is reached.
    QLPE_PanelReq.panningEnded = [] { QLPE_EventTest = {}; };
    started = QLPE_PanningEvStart(&u->wpd);
  } else if (u && event->kind == kKindKeySequence) {
    QLPE_Keyseq.playing = true;
    QLPE_KeyseqEvPlay(&u->keys, 1);
    started = true;
  } else if (u && event->kind == kKindHotspot) {
    QLPE_HotspotEvStart(event, false);
    started = true;
  } else if (u && (event->kind == kKindMenu || event->kind == kKindTestQuestion) && windows.showChoice) {
    LessonChoiceTestEnded = [] { QLPE_EventTest = {}; };
    started = windows.showChoice(event);
  }
  if (!started) QLPE_EventTest = {};
  if (started && (event->kind == kKindKeySequence || event->kind == kKindHotspot)) {
    // The copy must be in place before the hook is set, as the first frame may already need it.
    g_testWindows = windows;
    QLPE_EditorTestFrame = TestFrame;
  }
  return started ? 1 : 0;
}

// Returns 1 when the test was ended. The kinds are tested from special to general, and a refusal
// leaves QLPE_EventTest as it was.
uint8_t QLPE_TerminateEvent(QLPE_Event* event, const LessonWindows& windows) {
  if (!QLPE_EventTest.underTest) {
    QLPE_MessageBox(kMsgNothingToTerminate);
    return 0;
  }
  if (!event) return 0;
  if (event->kind == kKindKeySequence || event->kind == kKindHotspot) {
    // The hook and the state go first, so no frame steps the event while it is being stopped.
    QLPE_EditorTestFrame = nullptr;
    QLPE_EventTest = {};
    if (QLPE_EventUnion* u = QLPE_Part(event); u && event->kind == kKindKeySequence) {
      QLPE_KeyseqEvPlay(&u->keys, -1);
      QLPE_Keyseq.playing = QLPE_Keyseq.interactiveWait = false;
      QLPE_KeyseqPlay.cursorMode = 2;
    } else if (u) {
      QLPE_IndicatorsShow(LessonPtr(QLPE_HotspotTests), nullptr, false);
      QLPE_HotspotEvStop(event, false);
    }
    return 1;
  }
  if (StopsAtOnce(event->kind)) {
    QLPE_EventTest = {};
    return 1;
  }
  if (event->kind == kKindWpdPanning) {
    QLPE_PanningEvStop(false);
    QLPE_EventTest = {};
    return 1;
  }
  if (event->kind == kKindMenu || event->kind == kKindTestQuestion) {
    if (windows.closeChoice) windows.closeChoice();
    QLPE_EventTest = {};
    return 1;
  }
  if (event->kind == kKindAudio || event->kind == kKindVideo) {
    // The sound stops, or the video's window closes, whether still playing or not.
    if (windows.stopMedia) windows.stopMedia(event);
    QLPE_EventTest = {};
    return 1;
  }
  // A Graphics event fades out on its own and then goes.
  if ((event->kind == kKindGraphics || event->kind == kKindAnimation) && windows.removeOverlay) {
    windows.removeOverlay(event);
    QLPE_EventTest = {};
    return 1;
  }
  if (OverlayKind(event->kind)) {
    if (!windows.overlayShown || !windows.overlayShown(event)) {
      QLPE_MessageBox(kMsgNotTesting);
      return 0;
    }
    if (windows.closeOverlay) windows.closeOverlay(event);
    QLPE_EventTest = {};
    return 1;
  }
  if (event->kind == kKindRichText || event->kind == kKindRichTextDisplay) {
    // A display's test shows the page of the Rich Text event it names.
    QLPE_Event* rich = event->kind == kKindRichText ? event : LessonRichTextOf(event);
    if (!rich || !windows.richTextShown || !windows.richTextShown(rich)) {
      QLPE_MessageBox(kMsgNotTesting);
      return 0;
    }
    if (windows.closeRichText) windows.closeRichText(rich);
    QLPE_EventTest = {};
    return 1;
  }
  // Text is the last kind handled; one that matched nothing above returns 0 without a message.
  if (event->kind != kKindText) return 0;
  const QLPE_EventUnion* u = QLPE_Part(event);
  const bool shown = windows.textShown && windows.textShown(event);
  // A text with an OK button may have lost its window already, so its test ends normally even when
  // nothing is shown. Without the button, a missing window means that it was not being tested.
  if (!shown && !(u && u->text.okButton)) {
    QLPE_MessageBox(kMsgNotTesting);
    return 0;
  }
  if (windows.closeText) windows.closeText(event);
  QLPE_EventTest = {};
  return 1;
}
