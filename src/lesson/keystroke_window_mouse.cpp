#include "lesson/keystroke_window_mouse.h"

#include <array>
#include <string>
#include <utility>

#include "lesson/keystroke_fields.h"
#include "lesson/keystroke_filter.h"
#include "lesson/keystroke_recorder.h"

namespace {

struct WindowMouseState {
  bool downRefused = false;   // the releases wait for an accepted press
  bool downAccepted = false;  // its release tells the filter the press is done
};
WindowMouseState g_state;
bool g_framePress = false;

std::array<std::string, 2>& QueuedPanels() {
  static std::array<std::string, 2> names;
  return names;
}

// A press on one of the queued panels while a demonstration plays goes to
// the library's press queue, which the panels' own path keeps shut.
void QueuePanelPress(const LessonWindowMouse& m) {
  const LessonPanelServices& s = QLPE_Keyseq.services;
  if (!m.window || !s.shownPanelWindow || !s.queuePress) return;
  if (!QLPE_Keyseq.playing || QLPE_Keyseq.interactiveWait || QLPE_KeyseqRec.recording) return;
  for (const std::string& name : QueuedPanels()) {
    if (name.empty() || s.shownPanelWindow(name.c_str()) != m.window) continue;
    s.queuePress(m.window, m.message == kMsgLeftDown ? 1 : 2, static_cast<int16_t>(m.clientX),
                 static_cast<int16_t>(m.clientY));
    return;
  }
}

}  // namespace

void QLPE_SetQueuedPanels(const char* first, const char* second) {
  QueuedPanels() = {first ? first : "", second ? second : ""};
}

void QLPE_WindowMouseReset() { g_state = WindowMouseState{}; }

bool QLPE_TakeFramePress() { return std::exchange(g_framePress, false); }

bool QLPE_WindowMouse(const LessonWindowMouse& m, bool frozen) {
  const bool waiting = QLPE_Keyseq.interactiveWait;
  if (m.message == kMsgLeftDoubleClick) return waiting;
  if (frozen || (m.message != kMsgLeftDown && m.message != kMsgLeftUp)) return false;
  if (m.message == kMsgLeftDown) g_framePress = true;
  QueuePanelPress(m);
  // The Stop window and a question on the screen stay within the author's
  // and the trainee's reach.
  if (m.onPanel || m.recorderWindow || m.modal) return false;
  if (QLPE_KeyseqRec.recording) {
    LessonMouseMessage r;
    r.message = m.message;
    r.wParam = m.message == kMsgLeftDown ? 1 : 0;  // the left button held
    r.lParam = static_cast<int32_t>((static_cast<uint32_t>(m.clientY & 0xFFFF) << 16) |
                                    static_cast<uint32_t>(m.clientX & 0xFFFF));
    r.timeMs = m.timeMs, r.x = m.x, r.y = m.y, r.control = m.control;
    r.text = m.text;
    QLPE_KeyseqEvRecordMouse(r);
  }
  if (!waiting) {
    QLPE_WindowMouseReset();
    return false;
  }
  if (m.message == kMsgLeftDown) {
    const bool accepted = QLPE_FilterPanelInput(kMsgLeftDown, m.x, m.y) != 0;
    g_state.downRefused = !accepted;
    g_state.downAccepted = accepted;
    return !accepted;
  }
  if (g_state.downRefused) return true;
  if (g_state.downAccepted) {
    g_state.downAccepted = false;
    QLPE_FilterPanelInput(kFilterReleaseDone, m.x, m.y);
  }
  return false;
}
