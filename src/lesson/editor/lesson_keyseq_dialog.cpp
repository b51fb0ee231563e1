// The Keystroke Sequence dialog and its Stop window: the author records on
// the panels while the dialog steps aside, branches from saved states of the
// simulation, and tests the sequence. The Windows Keystrokes event uses the
// same dialog with its recording buttons only.
#include "lesson/editor/lesson_keyseq_dialog.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_keyseq_session.h"
#include "lesson/keystroke_fields.h"
#include "lesson/keystroke_playback.h"
#include "lesson/keystroke_recorder.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_snapshots.h"
#include "platform/message_box.h"

using namespace lesson_kit;

namespace {

// The two picture items that the Stop window shows in turn.
constexpr int kStopPictures[2] = {13001, 15001};

// Everything one open dialog needs. A Keystroke Sequence is edited through session, a Windows
// Keystrokes event through winCopy, and windows tells which of them holds the data. started,
// paused and branched describe the recording made in this dialog and decide which buttons are on.
struct KeyseqDialogState {
  QLPE_Event* event = nullptr;
  LessonDialogContext* context = nullptr;
  bool windows = false;  // the Windows Keystrokes event
  LessonKeyseqSession session;
  QLPE_Event* winCopy = nullptr;  // the Windows Keystrokes event's copy
  PlatformDialog* dialog = nullptr;
  PlatformDialog* stop = nullptr;
  bool started = false, paused = false, branched = false;
  int stopTicks = 0;
  std::vector<QLPE_Keystroke*> rows;  // the list's lines, in tree order
};
// Null while no dialog is open. The Stop window's procedure and the branch snapshot callbacks test
// for that.
KeyseqDialogState* g_keys = nullptr;

QLPE_KeySequence& Keys() { return g_keys->session.work.keys; }
// Needs winCopy, so it may be called only for the Windows Keystrokes event.
QLPE_WinKeySequence& WinKeys() { return QLPE_Part(g_keys->winCopy)->winKeys; }

void StopTest(const LessonWindows& windows) { QLPE_TerminateEvent(QLPE_EventTest.started, windows); }

// Saves the simulation as it is when the dialog opens. RestoreTemp returns to it before a new
// recording and before a test, so both begin from the same state. Without a player neither does
// anything.
void SaveTemp() {
  if (LessonPlayer* p = g_keys->context->player)
    p->RequestSnapshotSave(kKeyseqTempSnapshot, QLPE_Engine.scratchFolder.c_str());
}
void RestoreTemp() {
  if (LessonPlayer* p = g_keys->context->player)
    p->RequestSnapshotRestore(kKeyseqTempSnapshot, QLPE_Engine.scratchFolder.c_str(), false);
}
// Keeps only the last part of the path, because the snapshot requests take the folder as a
// separate argument.
std::string SnapFile(int32_t number) {
  return std::filesystem::path(QLPE_SnapFileName(number)).filename().string();
}

// One line per node: under a branch point its arms, under an arm its chain.
void AddRows(QLPE_Keystroke* k, int depth, std::vector<std::pair<QLPE_Keystroke*, int>>* out) {
  for (; k; k = LessonPtr(k->next)) {
    out->push_back({k, depth});
    if (k->kind != kKeystrokeKey) AddRows(LessonPtr(k->right), depth + 1, out);
  }
}

// Rebuilds the list and rows together, so a list index is also an index into rows. rows holds
// plain pointers into the key tree, so this must run again whenever the tree changes. The
// selection is found again by its pointer; each level indents by four spaces, so depth 2 by eight.
void FillTree(PlatformDialog* d) {
  KeyseqDialogState& s = *g_keys;
  d->ClearList(223);
  s.rows.clear();
  std::vector<std::pair<QLPE_Keystroke*, int>> lines;
  AddRows(LessonPtr(Keys().first), 0, &lines);
  int selected = -1;
  for (const auto& [k, depth] : lines) {
    if (k == QLPE_KeyseqRec.selected) selected = static_cast<int>(s.rows.size());
    s.rows.push_back(k);
    d->AddListText(223, (std::string(static_cast<size_t>(depth) * 4, ' ') + QLPE_KeyseqEvLabel(*k)).c_str());
  }
  if (selected >= 0) d->SelectListItem(223, selected);
}

bool HasKeystrokes() {
  return g_keys->windows ? LessonPtr(WinKeys().first) != nullptr : LessonPtr(Keys().first) != nullptr;
}

void EnableButtons(PlatformDialog* d) {
  KeyseqDialogState& s = *g_keys;
  // Old keystrokes alone don't switch on the recording buttons: a recording must also have been
  // started in this dialog, even when the event came with a sequence.
  const bool idle = !HasKeystrokes() || !s.started;
  d->EnableItem(101, true);
  d->EnableItem(111, !idle && !s.paused);
  d->EnableItem(112, !idle);
  d->EnableItem(114, !idle);
  d->EnableItem(115, !idle && s.branched && !s.windows);
  d->EnableItem(102, !idle && s.branched && !s.windows);
  // The condition covers both tests before the question mark: a Windows Keystrokes event with a
  // recording started here looks at the recording flag, and every other case asks only whether
  // there are keystrokes.
  d->EnableItem(1102, s.windows && !idle ? QLPE_KeyseqRec.recording : HasKeystrokes());
  d->SetItemText(1102, QLPE_EventTest.underTest ? "Stop" : "Test");
}

void EnableHighlight(PlatformDialog* d) {
  const bool on = Keys().interactive != 0;
  for (int id : {107, 108, 110}) d->EnableItem(id, on);
}

// The attempts field goes with interactive, while the realtime box is its opposite and is on only
// without it. The Windows Keystrokes event stops after the attempts, as its other controls stay
// off from Init.
void EnableInteractive(PlatformDialog* d, bool interactive) {
  d->EnableItem(109, interactive);
  d->EnableItem(222, interactive);
  if (g_keys->windows) return;
  d->EnableItem(10187, interactive);
  d->EnableItem(104, !interactive);
  EnableHighlight(d);
}

// The speed is a byte read as signed: 255 is -1, which checks box 103 and turns the number field
// off, while 3 leaves the box clear and the field on.
void ShowSpeed(PlatformDialog* d) {
  const int32_t speed = static_cast<int8_t>(Keys().speed);
  d->CheckItem(103, speed < 0);
  d->EnableItem(105, speed >= 0);
  d->EnableItem(224, speed >= 0);
  d->SetItemText(105, std::to_string(speed).c_str());
}

void ReadOptions(PlatformDialog* d) {
  if (g_keys->windows) {
    WinKeys().byte0 = d->IsChecked(106) ? 1 : 0;
    WinKeys().value1 = LessonParseInt(d->ItemText(109).substr(0, 9));
    return;
  }
  QLPE_KeySequence& k = Keys();
  k.attempts = LessonParseInt(d->ItemText(109).substr(0, 9));
  // A negative speed is a mode set by button 103, not a number the author typed, so the field is
  // read only when the speed is 0 or more.
  if (static_cast<int8_t>(k.speed) >= 0)
    k.speed = static_cast<uint8_t>(static_cast<int8_t>(LessonParseInt(d->ItemText(105).substr(0, 4))));
  k.interactive = d->IsChecked(106) ? 1 : 0;
  // Comes last, so that the values just read from the fields are clamped too.
  QLPE_KeyseqEvClampOptions(&k);
}

// --- the Stop window

void CloseStop(bool showDialog);

// The Stop window shown while the dialog is hidden. It registers itself here for both CloseStop
// and the recorder. Any command ends it and brings the dialog back; Esc also stops a running test.
intptr_t StopProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  if (!g_keys) return 0;
  if (message == PLATFORM_DLG_INIT) {
    g_keys->stop = d;
    QLPE_KeyseqRec.stopWindow = d;
    g_keys->stopTicks = 0;
    d->Move(1, 1);
    d->StartTimer(1, 100);
    return 1;
  }
  if (message == PLATFORM_DLG_TIMER) {
    // The pictures change on every third tick: tick 3 gives 1, odd, and shows the second one; tick
    // 6 gives 2 and shows the first.
    if (++g_keys->stopTicks % 3 == 0) {
      const bool first = (g_keys->stopTicks / 3) % 2 == 0;
      d->ShowItem(kStopPictures[0], first);
      d->ShowItem(kStopPictures[1], !first);
    }
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  if (w == 2) {  // Esc: what is under test ends too
    // Comes before CloseStop, which sets the Test button's text from the test state.
    if (QLPE_EventTest.underTest) StopTest(g_keys->context->windows);
  }
  CloseStop(true);
  return 1;
}

// Does nothing if the window is already open. The stop pointer is set by StopProc when the window
// starts, not here.
void OpenStop() {
  KeyseqDialogState& s = *g_keys;
  if (s.stop) return;
  const PlatformDialogTemplate& t = BuiltInDialog("keystroke-stop");
  PlatformRunDialog(t, nullptr, &StopProc, 0, false);
}

// Ends recording and the Stop window, and on request shows the dialog again. Recording is turned
// off even when no Stop window is open.
void CloseStop(bool showDialog) {
  KeyseqDialogState& s = *g_keys;
  QLPE_KeyseqRec.recording = false;
  if (PlatformDialog* stop = s.stop) {
    // Both pointers are cleared before End, so a call that arrives while the window closes finds
    // nothing left to close.
    s.stop = nullptr;
    QLPE_KeyseqRec.stopWindow = nullptr;
    stop->End(0);
  }
  if (showDialog && s.dialog) {
    s.dialog->SetShown(true, false);
    // Recording may have added keys, so the tree is read anew before the dialog is used again.
    if (!s.windows) FillTree(s.dialog);
    EnableButtons(s.dialog);
  }
}

// Hides the dialog and leaves the Stop window in its place. The way back is StopProc, which calls
// CloseStop with true.
void StepAside(PlatformDialog* d) {
  d->SetShown(false, false);
  OpenStop();
}

// --- the dialog

void Init(PlatformDialog* d) {
  KeyseqDialogState& s = *g_keys;
  // CloseStop reaches the dialog through this pointer when it has to show it again.
  s.dialog = d;
  if (s.windows) {
    const QLPE_WinKeySequence& w = WinKeys();
    d->CheckItem(106, w.byte0 != 0);
    d->EnableItem(109, w.byte0 != 0);
    d->EnableItem(222, w.byte0 != 0);
    d->SetItemText(109, std::to_string(w.value1).c_str());
    // The Windows Keystrokes event uses none of the speed, realtime, highlight and tree controls,
    // so they are off for good.
    for (int id : {103, 105, 224, 104, 10187, 107, 110, 108, 223}) d->EnableItem(id, false);
  } else {
    const QLPE_KeySequence& k = Keys();
    d->CheckItem(106, k.interactive != 0);
    d->CheckItem(10187, k.flag6 != 0);
    d->CheckItem(104, k.realtime != 0);
    d->SetItemText(109, std::to_string(k.attempts).c_str());
    ShowSpeed(d);
    EnableInteractive(d, k.interactive != 0);
    d->SetItemText(107, std::to_string(k.highlightWidth).c_str());
    d->SetItemText(110, std::to_string(k.highlightInflateWidth).c_str());
    d->SetItemColour(117, static_cast<uint32_t>(k.highlightColour));
    FillTree(d);
  }
  SetCommon(d, s.event);
  EnableButtons(d);
}

// Asks only if there is something to lose; with no keystrokes the answer is yes at once.
bool AskOverwrite() { return !HasKeystrokes() || QLPE_MessageBoxYesNo(kMsgOverwriteSequence) == IDYES; }

// The common end for OK and Cancel. The test and the Stop window go first, without showing the
// dialog again, then the edits are stored or dropped, and the dialog ends last.
void Finish(PlatformDialog* d, bool ok) {
  KeyseqDialogState& s = *g_keys;
  if (QLPE_EventTest.underTest) StopTest(s.context->windows);
  CloseStop(false);
  s.started = s.paused = s.branched = false;
  if (s.windows) {
    if (ok) {
      ReadOptions(d);
      // The common fields are stored only if the copy succeeded, so a failure doesn't leave the
      // event half updated.
      if (QLPE_EventCopy(s.event, s.winCopy)) GetCommon(d, s.event);
    }
  } else {
    if (ok) {
      ReadOptions(d);
      s.session.Ok();
      GetCommon(d, s.event);
    } else {
      s.session.Cancel();
    }
    // The error code form doesn't throw, so a missing file, as when there was no player to save
    // one, is no obstacle to closing.
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(QLPE_Engine.scratchFolder) / kKeyseqTempSnapshot, ec);
  }
  QLPE_KeyseqRec.recording = false;
  d->End(ok ? 1 : 0);
}

intptr_t KeyseqProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  KeyseqDialogState& s = *g_keys;
  if (message == PLATFORM_DLG_INIT) {
    Init(d);
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE) {
    if (s.windows) return 1;
    if (w == 107) Keys().highlightWidth = LessonParseInt(d->ItemText(107).substr(0, 9));
    if (w == 110) Keys().highlightInflateWidth = LessonParseInt(d->ItemText(110).substr(0, 9));
    if (w == 223) {
      const int row = d->SelectedListItem(223);
      // Remembers the chosen node in the recorder's record, where FillTree looks for it when it
      // rebuilds the list. A row outside the list clears the choice.
      QLPE_KeyseqRec.selected = row >= 0 && row < static_cast<int>(s.rows.size()) ? s.rows[row] : nullptr;
    }
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  // The session exists for both kinds, so this is valid even for a Windows Keystrokes event, but
  // it isn't that event's data. Hence the windows tests in the cases below.
  QLPE_KeySequence& k = Keys();
  switch (w) {
    case 108:
      if (s.windows) return 1;
      {
        auto colour = static_cast<uint32_t>(k.highlightColour);
        if (PlatformChooseColour(s.context->owner, &colour, s.context->customColours)) {
          k.highlightColour = static_cast<int32_t>(colour);
          d->SetItemColour(117, colour);
        }
      }
      return 1;
    case 103:
      if (s.windows) return 1;
      // Switches between the two modes: a negative speed becomes 3, and any other becomes -1, so
      // the earlier number isn't kept.
      k.speed = static_cast<uint8_t>(static_cast<int8_t>(k.speed) < 0 ? 3 : -1);
      ShowSpeed(d);
      return 1;
    case 104:
      if (!s.windows) k.realtime = k.realtime ? 0 : 1;
      return 1;
    case 106:
      if (s.windows) {
        WinKeys().byte0 = d->IsChecked(106) ? 1 : 0;
      } else {
        // Flips the field instead of reading the box, which works because Init set the box from
        // the same field.
        k.interactive = k.interactive ? 0 : 1;
        EnableInteractive(d, k.interactive != 0);
      }
      return 1;
    case 10187:
      if (!s.windows) k.flag6 = k.flag6 ? 0 : 1;
      return 1;
    case 101:
      if (!AskOverwrite()) return 1;
      if (s.windows) {
        // The old keystrokes are freed and all three references cleared, so none of them points at
        // released memory when the new recording begins.
        QLPE_WinKeySequenceFree(&WinKeys());
        WinKeys().first = WinKeys().current = WinKeys().last = {};
        QLPE_KeyseqRec.recording = true;
      } else {
        // Puts the simulation back to the state saved at opening, so the new sequence starts from
        // there and not from wherever the last recording or test ended.
        RestoreTemp();
        s.session.NewRecord();
        FillTree(d);
      }
      s.started = true;
      s.paused = false;
      StepAside(d);
      return 1;
    case 111:
      if (!s.started) return 1;
      // Pausing keeps the dialog hidden behind the Stop window, so the author can work on the
      // panels without being recorded. Button 112 resumes in the same way with recording on.
      QLPE_KeyseqRec.recording = false;
      s.paused = true;
      StepAside(d);
      return 1;
    case 112:
      if (!s.started) return 1;
      s.paused = false;
      QLPE_KeyseqRec.recording = true;
      StepAside(d);
      return 1;
    case 114:
    case 115:
    case 102: {
      // Creating a branch needs only a started recording; going to the next branch or ending one
      // also needs a branch made in this dialog.
      if (s.windows || !s.started || (w != 114 && !s.branched)) return 1;
      const bool done = w == 114   ? QLPE_KeyseqEvCreateBranch()
                        : w == 115 ? QLPE_KeyseqEvNextBranch()
                                   : QLPE_KeyseqEvEndBranch();
      // When the step wasn't done, the dialog stays in view with a fresh tree and recording isn't
      // turned on.
      if (!done) {
        FillTree(d);
        return 1;
      }
      s.branched = true;
      QLPE_KeyseqRec.recording = true;
      FillTree(d);
      StepAside(d);
      return 1;
    }
    case 1102:
      // The button has two meanings: during a test it stops the test, otherwise it starts one.
      if (QLPE_EventTest.underTest) {
        StopTest(s.context->windows);
        d->SetItemText(1102, "Test");
        return 1;
      }
      QLPE_KeyseqRec.recording = false;
      ReadOptions(d);
      if (s.windows) {
        // Nothing plays a Windows Keystrokes event, and nothing would bring
        // the dialog back: it stays where it is.
        s.winCopy->score = LessonParseInt(d->ItemText(113).substr(0, 255));
        QLPE_StartEvent(s.winCopy, s.context->windows, s.context->lesson);
        return 1;
      }
      // The test runs on the session's temporary event, given the current score and keystrokes, so
      // unconfirmed edits can be tried while the real event stays unchanged.
      s.session.temporary->score = LessonParseInt(d->ItemText(113).substr(0, 255));
      *QLPE_Part(s.session.temporary) = s.session.work;
      // Requested before the event starts, so that the test begins from the state saved at
      // opening.
      RestoreTemp();
      StepAside(d);
      if (QLPE_StartEvent(s.session.temporary, s.context->windows, s.context->lesson))
        d->SetItemText(1102, "Stop");
      return 1;
    case 1:
      // Only fields that can be edited are checked; for the Windows Keystrokes event that is 109
      // alone. A bad number keeps the dialog open.
      if (!lesson_kit::OkNumbers(d, s.windows ? std::vector<int>{109} : std::vector<int>{109, 105, 107, 110}))
        return 1;
      Finish(d, true);
      return 1;
    case 2:
      Finish(d, false);
      return 1;
    default:
      return 0;
  }
}

PlatformDialogTemplate Template() { return BuiltInDialog("event-keystroke-sequence"); }

bool RunDialog(KeyseqDialogState* state) {
  KeyseqDialogState* outer = g_keys;
  g_keys = state;
  const intptr_t result = PlatformRunDialog(Template(), state->context->owner, &KeyseqProc, 0, true);
  // If the dialog ended without passing through Finish, the Stop window may still be open. It has
  // to be closed while g_keys still points to this state, since CloseStop works through it.
  if (state->stop) CloseStop(false);
  g_keys = outer;
  return result == 1;
}

// This and RestoreBranch are handed to the recorder as callbacks for the saved state of each
// branch. They do nothing without an open dialog or a player.
void SaveBranch(int32_t number) {
  if (g_keys && g_keys->context->player)
    g_keys->context->player->RequestSnapshotSave(SnapFile(number).c_str(), QLPE_Engine.scratchFolder.c_str());
}
void RestoreBranch(int32_t number) {
  if (g_keys && g_keys->context->player)
    g_keys->context->player->RequestSnapshotRestore(SnapFile(number).c_str(),
                                                    QLPE_Engine.scratchFolder.c_str(), false);
}

}  // namespace

// Returns false for other kinds and leaves ok alone. For its own two kinds it returns true even if
// the dialog couldn't be opened, with ok set to false.
bool LessonKeyseqKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok) {
  if (event->kind != kKindKeySequence && event->kind != kKindWinKeys) return false;
  KeyseqDialogState state;
  state.event = event;
  state.context = context;
  state.windows = event->kind == kKindWinKeys;
  if (state.windows) {
    state.winCopy = LessonDialogWorkingCopy(event);
    if (!state.winCopy) return *ok = false, true;
    QLPE_KeyseqRec.recording = false;
    *ok = RunDialog(&state);
    QLPE_KeyseqRec.recording = false;
    QLPE_EventFree(state.winCopy);
    return true;
  }
  if (!state.session.Open(event)) return *ok = false, true;
  // SaveTemp finds the player through g_keys, which RunDialog sets only later, so it is set just
  // for this call. The save comes before the dialog opens, so it holds the state the author
  // started from.
  KeyseqDialogState* outer = g_keys;
  g_keys = &state;
  SaveTemp();
  g_keys = outer;
  // The previous callbacks are kept and put back after the dialog, so the branch callbacks are in
  // place only while it runs.
  const auto saveBefore = QLPE_KeyseqRec.saveSnapshot;
  const auto restoreBefore = QLPE_KeyseqRec.restoreSnapshot;
  QLPE_KeyseqRec.saveSnapshot = SaveBranch;
  QLPE_KeyseqRec.restoreSnapshot = RestoreBranch;
  *ok = RunDialog(&state);
  QLPE_KeyseqRec.saveSnapshot = saveBefore;
  QLPE_KeyseqRec.restoreSnapshot = restoreBefore;
  // A dialog closed some other way leaves nothing behind.
  if (state.session.temporary) state.session.Cancel();
  return true;
}
