#pragma once
// The keystroke recorder: hotspot presses and releases that the author makes
// on the panels and left-button clicks on other windows become a tree of
// keystrokes, with branches recorded from a snapshot of the simulation.
#include <cstdint>
#include <string>

#include "lesson/lesson_records.h"

struct LessonKeyseqRecorder {
  bool recording = false;
  QLPE_KeySequence* sequence = nullptr;  // the working copy being recorded
  QLPE_Keystroke* selected = nullptr;    // the selected item of the list
  int32_t previousMessage = 0;
  // The recorder's own Stop window: clicks on it are never recorded.
  const void* stopWindow = nullptr;
  // The player's snapshot requests for a branch point's state, saved as
  // and restored from that number's snapshot file.
  void (*saveSnapshot)(int32_t number) = nullptr;
  void (*restoreSnapshot)(int32_t number) = nullptr;
};
extern LessonKeyseqRecorder QLPE_KeyseqRec;

constexpr const char* kKeyseqFirstLabel = "1";
constexpr double kKeyseqMsPerFrame = 109.8;

constexpr const char* kMsgNoItemSelected = "No item was selected";
constexpr const char* kMsgNoBranchSelected = "No Branch item was selected";
constexpr const char* kMsgNotABranch = "The selected item must be a Branch only";
constexpr const char* kMsgTreeCorrupted = "Internal ERROR: The tree structure is corrupted";

// One run of identical hotspot events of a frame (action 4 or 5).
void QLPE_KeyseqEvRecordPanel(const char* panel, const char* hotspot, int32_t action, int32_t count);
// A left-button message on a window that is no panel: the message time in
// ms, the screen point, the window's control identifier and text.
struct LessonMouseMessage {
  int32_t message = 0, wParam = 0, lParam = 0, timeMs = 0, x = 0, y = 0, control = 0;
  std::string text;
};
void QLPE_KeyseqEvRecordMouse(const LessonMouseMessage& m);
// Links a recorded keystroke after the current one; false when it cannot.
bool QLPE_KeyseqEvInsert(QLPE_Keystroke* k);
bool QLPE_KeyseqEvCreateBranch();
bool QLPE_KeyseqEvNextBranch();
bool QLPE_KeyseqEvEndBranch();
void QLPE_KeyseqRenumber(QLPE_KeySequence* seq);
std::string QLPE_KeyseqEvLabel(const QLPE_Keystroke& k);
// Keeps what was typed in range: speed 1-5 or -1, line width 1-100,
// expansion -50 to 50.
void QLPE_KeyseqEvClampOptions(QLPE_KeySequence* seq);
