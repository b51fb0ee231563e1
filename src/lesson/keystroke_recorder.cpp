/*
 * Turns live panel events and left-button clicks into a tree of keystroke records, all through the
 * one shared recorder state. An event either extends the current keystroke or becomes a new record
 * that is stamped, linked after the current one and followed by a renumbering of the whole tree.
 * Two positions steer this: the sequence's current keystroke, where recording goes on, and the
 * selected item, where the next link is made. The branch functions move both, and tie each branch
 * point to a numbered snapshot that later arms start from.
 */
#include "lesson/keystroke_recorder.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/keystroke_fields.h"
#include "lesson/keystroke_filter.h"
#include "lesson/keystroke_playback.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_snapshots.h"

LessonKeyseqRecorder QLPE_KeyseqRec;

namespace {

LessonKeyseqRecorder& R() { return QLPE_KeyseqRec; }

// Null when no sequence is being recorded as well as when the sequence has no current keystroke,
// so callers test the one result for both.
QLPE_Keystroke* Current() { return R().sequence ? LessonPtr(R().sequence->current) : nullptr; }

// Links k after the selected item and makes k the new selection, so successive inserts form a
// chain. On false the selection is unchanged and k still belongs to the caller.
bool TreeInsert(QLPE_Keystroke* k) {
  QLPE_KeySequence* seq = R().sequence;
  if (!R().selected) {
    QLPE_MessageBox(kMsgNoItemSelected);
    return false;
  }
  QLPE_KeystrokeLink(R().selected, k);
  // Success is read from k itself: a record that was linked has a previous or a parent.
  if (!LessonPtr(k->previous) && !LessonPtr(k->parent)) return false;  // kinds that do not link
  QLPE_KeyseqRenumber(seq);
  R().selected = k;
  return true;
}

void MakeFirst(QLPE_Keystroke* k) {
  TextCopy(k->text, kKeyseqFirstLabel);
  R().sequence->first = R().sequence->current = LessonRef(k);
  R().selected = k;
  QLPE_KeyseqRenumber(R().sequence);
}

// Arms hang off the branch's right link and follow one another by next. Null means that the branch
// has no arm.
QLPE_Keystroke* LastArm(QLPE_Keystroke* branch) {
  QLPE_Keystroke* arm = LessonPtr(branch->right);
  while (arm && LessonPtr(arm->next)) arm = LessonPtr(arm->next);
  return arm;
}

}  // namespace

// Rebuilds each label from the tree's shape with an explicit stack, so a long sequence does not
// deepen the call stack. A next link takes the following number and a right link adds a level:
// what hangs to the right of 3 becomes 3.1, and to the right of that 3.1.1.
void QLPE_KeyseqRenumber(QLPE_KeySequence* seq) {
  if (!seq) return;
  struct Item {
    QLPE_Keystroke* k;
    std::string label;
  };
  std::vector<Item> stack;
  if (QLPE_Keystroke* first = LessonPtr(seq->first)) {
    // Numbering starts from the first keystroke's own label where it has one, and from 1
    // otherwise.
    stack.push_back({first, first->text[0] ? std::string(first->text) : std::string(kKeyseqFirstLabel)});
  }
  while (!stack.empty()) {
    Item it = stack.back();
    stack.pop_back();
    TextCopy(it.k->text, it.label);
    if (it.k->kind == kKeystrokeArm) {
      const QLPE_Keystroke* prev = LessonPtr(it.k->previous);
      // An arm's position among its siblings, from 1. The previous arm is the one that pushed this
      // arm on the stack, so its level is already up to date here.
      it.k->branchLevel = prev && prev->kind == kKeystrokeArm ? prev->branchLevel + 1 : 1;
    }
    if (QLPE_Keystroke* n = LessonPtr(it.k->next))
      stack.push_back({n, QLPE_NextNumberedName(it.label.c_str(), 0)});
    if (QLPE_Keystroke* r = LessonPtr(it.k->right)) stack.push_back({r, it.label + ".1"});
  }
}

// On false the tree has not taken k, and the caller must release it.
bool QLPE_KeyseqEvInsert(QLPE_Keystroke* k) {
  QLPE_KeySequence* seq = R().sequence;
  if (!seq || !k) return false;
  SetKeystrokeStamp(*k, static_cast<double>(QLPE_KeyseqEvClock(0)));
  if (!LessonPtr(seq->first)) {
    MakeFirst(k);
    return true;
  }
  // Recording goes on from the current keystroke, whatever item the author has selected in the
  // list meanwhile.
  R().selected = Current();
  if (!TreeInsert(k)) return false;
  seq->current = LessonRef(k);
  return true;
}

// Folds a run of identical events in consecutive frames into one keystroke. Two presses in each of
// frames 10, 11 and 12 give one record with numberOfFrames 3, lastFrame 12 and value278 6. A
// skipped frame, or a different panel, hotspot, action or count, starts a new record.
void QLPE_KeyseqEvRecordPanel(const char* panel, const char* hotspot, int32_t action, int32_t count) {
  if (!R().recording || !R().sequence || count <= 0) return;
  const auto f = static_cast<int32_t>(QLPE_KeyseqEvClock(1));
  QLPE_Keystroke* cur = Current();
  if (IsPanelKeystroke(cur) && PanelAction(*cur) == action &&
      TextView(cur->panelName) == std::string_view(panel ? panel : "") &&
      TextView(cur->hotspotName) == std::string_view(hotspot ? hotspot : "") &&
      cur->numberPerFrame == count && cur->lastFrame == f - 1) {
    // The sum is formed in 32 bits and capped before the cast; a long run would otherwise wrap to
    // a negative count.
    cur->value278 = static_cast<int16_t>(std::min<int32_t>(cur->value278 + count, INT16_MAX));
    cur->numberOfFrames += 1;
    cur->lastFrame = f;
    return;
  }
  QLPE_Keystroke* k = QLPE_KeystrokeAlloc(kKeystrokeKey);
  if (!k) return;
  k->source = kKeystrokePanel;
  TextCopy(k->panelName, panel);
  TextCopy(k->hotspotName, hotspot);
  const LessonPanelServices& sv = QLPE_Keyseq.services;
  int32_t vx = 0, vy = 0;
  float sx = 0, sy = 0;
  // Without an origin the view is recorded as zeros, which also discards anything a failed call
  // has written.
  if (!sv.getPanelOrigin || !sv.getPanelOrigin(panel, &vx, &vy, &sx, &sy)) vx = vy = 0, sx = sy = 0;
  // The record is packed: its fields take copies.
  k->viewX = vx, k->viewY = vy, k->scaleX = sx, k->scaleY = sy;
  k->byte277 = static_cast<uint8_t>(action);
  k->firstFrame = k->lastFrame = f;
  k->numberOfFrames = 1;
  k->numberPerFrame = count;
  k->value278 = static_cast<int16_t>(std::min<int32_t>(count, INT16_MAX));
  if (!QLPE_KeyseqEvInsert(k)) QLPE_Release(k);
}

// A press creates the keystroke and its release only fills in how long it was held.
void QLPE_KeyseqEvRecordMouse(const LessonMouseMessage& m) {
  if (!R().recording || !R().sequence) return;
  if (m.message != kMsgLeftDown && m.message != kMsgLeftUp) return;
  QLPE_Keystroke* cur = Current();
  const bool currentDown = IsMouseAction(cur) && MouseMessage(*cur) == kMsgLeftDown;
  // Whole frames of 109.8 ms: a press at 1000 ms falls in frame 9 and a release at 1500 ms in
  // frame 13, so the button counts as held for 4 frames.
  const auto frames = static_cast<int32_t>(m.timeMs / kKeyseqMsPerFrame);
  if (m.message == kMsgLeftDown && R().previousMessage == kMsgLeftDown && currentDown) return;
  if (m.message == kMsgLeftUp) {
    // If another keystroke was recorded since the press, the release changes nothing and the press
    // keeps its initial one frame.
    if (R().previousMessage == kMsgLeftDown && currentDown) {
      // Held at least one frame, whatever the message times say.
      const int32_t held = std::clamp(frames - KeystrokeField<int32_t>(*cur, kMousePressTime), 1, INT16_MAX);
      SetKeystrokeField<int16_t>(*cur, kMouseFramesHeld, static_cast<int16_t>(held));
    }
  } else {
    QLPE_Keystroke* k = QLPE_KeystrokeAlloc(kKeystrokeKey);
    if (k) {
      k->source = kKeystrokeMouse;
      // This clearing must come before the writes below, which address the record by byte offset
      // and could otherwise be wiped.
      std::memset(&k->panelIndex, 0, offsetof(QLPE_Keystroke, viewX) - offsetof(QLPE_Keystroke, panelIndex));
      SetKeystrokeField(*k, kMouseMessage, m.message);
      SetKeystrokeField(*k, kMouseWParam, m.wParam);
      SetKeystrokeField(*k, kMouseLParam, m.lParam);
      SetKeystrokeField(*k, kMouseControl, m.control);
      // A 10-pixel square around the click, whose midpoint gives the click back: x 100 is stored
      // as 95 to 105, and the label shows 100.
      SetKeystrokeField(*k, kMouseRect, LessonRect{m.x - 5, m.y - 5, m.x + 5, m.y + 5});
      char text[kMouseTextSize] = {};
      TextCopy(text, std::string_view(m.text).substr(0, kMouseTextSize - 1));
      std::memcpy(reinterpret_cast<uint8_t*>(k) + kMouseText, text, sizeof text);
      SetKeystrokeField<int16_t>(*k, kMouseFramesHeld, 1);
      SetKeystrokeField(*k, kMousePressTime, frames);
      if (!QLPE_KeyseqEvInsert(k)) QLPE_Release(k);
    }
  }
  R().previousMessage = m.message;
}

// Starts at the selected item, not at the current keystroke as a recorded event does. Branch and
// first arm are both allocated before anything is linked, so running out of memory leaves the tree
// as it was.
bool QLPE_KeyseqEvCreateBranch() {
  QLPE_KeySequence* seq = R().sequence;
  if (!seq) return false;
  const bool empty = !LessonPtr(seq->first);
  if (!empty && !R().selected) {
    QLPE_MessageBox(kMsgNoItemSelected);
    return false;
  }
  QLPE_Keystroke* branch = QLPE_KeystrokeAlloc(kKeystrokeBranch);
  QLPE_Keystroke* arm = branch ? QLPE_KeystrokeAlloc(kKeystrokeArm) : nullptr;
  if (!arm) {
    QLPE_Release(branch);
    return false;
  }
  QLPE_Keystroke* selectedBefore = R().selected;
  if (empty) {
    MakeFirst(branch);
  } else if (!TreeInsert(branch)) {
    QLPE_Release(branch);
    QLPE_Release(arm);
    R().selected = selectedBefore;
    return false;
  }
  R().selected = branch;
  TreeInsert(arm);
  // The next recorded keystroke goes into the new arm.
  seq->current = LessonRef(arm);
  QLPE_SnapCounterStart();
  // The number is stored in the branch so that each further arm can be recorded from this same
  // state.
  branch->snapshot = QLPE_Engine.snapshotCounter++;
  if (R().saveSnapshot) R().saveSnapshot(branch->snapshot);
  return true;
}

// Adds an arm after the branch's last one and brings back the state saved at the branch point. The
// branch itself must be selected, not one of its arms.
bool QLPE_KeyseqEvNextBranch() {
  QLPE_KeySequence* seq = R().sequence;
  QLPE_Keystroke* branch = R().selected;
  if (!seq || !branch) {
    QLPE_MessageBox(kMsgNoBranchSelected);
    return false;
  }
  if (branch->kind != kKeystrokeBranch) {
    QLPE_MessageBox(kMsgNotABranch);
    return false;
  }
  QLPE_Keystroke* last = LastArm(branch);
  if (!last) {
    QLPE_MessageBox(kMsgTreeCorrupted);
    return false;
  }
  QLPE_Keystroke* arm = QLPE_KeystrokeAlloc(kKeystrokeArm);
  if (!arm) return false;
  // The link is made after the selected item, so the last arm has to be selected first.
  R().selected = last;
  TreeInsert(arm);
  if (R().restoreSnapshot) R().restoreSnapshot(branch->snapshot);
  seq->current = LessonRef(arm);
  return true;
}

// Adds no record: it moves recording out of the arms to the end of the chain that holds the
// branch. If nothing follows the branch, the branch itself becomes current and the next keystroke
// comes right after it.
bool QLPE_KeyseqEvEndBranch() {
  QLPE_KeySequence* seq = R().sequence;
  QLPE_Keystroke* branch = R().selected;
  if (!seq || !branch) {
    QLPE_MessageBox(kMsgNoBranchSelected);
    return false;
  }
  if (branch->kind != kKeystrokeBranch) {
    QLPE_MessageBox(kMsgNotABranch);
    return false;
  }
  if (!LastArm(branch)) {
    QLPE_MessageBox(kMsgTreeCorrupted);
    return false;
  }
  QLPE_Keystroke* last = branch;
  while (LessonPtr(last->next)) last = LessonPtr(last->next);
  R().selected = last;
  seq->current = LessonRef(last);
  return true;
}

std::string QLPE_KeyseqEvLabel(const QLPE_Keystroke& k) {
  char text[400];
  if (k.kind == kKeystrokeBranch) return "Branch";
  if (k.kind == kKeystrokeArm) {
    std::snprintf(text, sizeof text, "Branch%d", k.branchLevel);
    return text;
  }
  if (k.source == kKeystrokePanel) {
    const std::string panel(TextView(k.panelName)), hotspot(TextView(k.hotspotName));
    if (PanelAction(k) == kPanelActionClosed) {
      std::snprintf(text, sizeof text, "%s %s", "Rmvd", panel.c_str());
    } else {
      const char* verb = PanelAction(k) == kPanelActionSelected ? "Sel" : "Rel";
      if (RepeatCount(k) >= 2)
        std::snprintf(text, sizeof text, "#%s %s %s [%d]", verb, panel.c_str(), hotspot.c_str(),
                      RepeatCount(k));
      else
        std::snprintf(text, sizeof text, "#%s %s %s", verb, panel.c_str(), hotspot.c_str());
    }
    return text;
  }
  const int32_t message = MouseMessage(k);
  const char* name = message == kMsgLeftDown    ? "SelL"
                     : message == kMsgLeftUp    ? "RelL"
                     : message == kMsgRightDown ? "SelR"
                                                : "RelR";
  // The extra byte keeps the text terminated even when it fills its whole field in the record.
  char window[kMouseTextSize + 1] = {};
  std::memcpy(window, reinterpret_cast<const uint8_t*>(&k) + kMouseText, kMouseTextSize);
  const int32_t held = FramesHeld(k);
  std::string s;
  if (window[0]) {
    std::snprintf(text, sizeof text, "%s %s", name, window);
  } else {
    const LessonRect r = MouseRect(k);
    std::snprintf(text, sizeof text, "%s X:%d Y:%d", name, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  s = text;
  if (held >= 2) s += " [" + std::to_string(held) + "]";
  return s;
}

void QLPE_KeyseqEvClampOptions(QLPE_KeySequence* seq) {
  if (!seq) return;
  // The speed is stored unsigned but read as signed: 255 is -1 and stays so, 0 becomes 1 and 7
  // becomes 5.
  const auto speed = static_cast<int8_t>(seq->speed);
  seq->speed = static_cast<uint8_t>(speed < 0 ? -1 : std::clamp<int8_t>(speed, 1, 5));
  seq->highlightWidth = std::clamp(seq->highlightWidth, 1, 100);
  seq->highlightInflateWidth = std::clamp(seq->highlightInflateWidth, -50, 50);
}
