// The running application: the frame tick, the exit decision, the timing
// display, the keys and the window's events, and the orderly shutdown.
#include "exec/cxeq_app.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "exec/cxeq.h"
#include "exec/main_window.h"
#include "exec/text_format.h"
#include "platform/dynamic_library.h"
#include "platform/message_box.h"
#include "platform/stop_signals.h"

// Ticks are dropped during start-up, after shutdown and while another tick is still running.
// m_inFrame stays set through DecideExit, so a tick that arrives while its question is on screen
// does nothing.
void CXEQApp::FrameTick() {
  if (m_initialising || m_inFrame || m_shuttingDown || m_closed) return;
  // Asked to stop from outside: no question, the orderly exit with the
  // terminate pass.
  if (PlatformTakeStopSignal()) {
    Shutdown();
    return;
  }
  m_inFrame = true;

  const bool fast = m_collab.fastTime && m_collab.fastTime();
  if (fast) {
    // In fast time the period grows by one increment a tick up to the ceiling. The first normal
    // tick drops it straight back to kFramePeriod.
    if (m_framePeriod < kFastTimeMaxPeriod) m_framePeriod += kFastTimeIncrement;
    if (m_framePeriod > kFastTimeMaxPeriod) m_framePeriod = kFastTimeMaxPeriod;
  } else {
    m_framePeriod = kFramePeriod;
  }
  if (m_window && m_window->Exists()) {
    int x = 0, y = 0;  // the block is packed: no pointers into it
    m_window->CursorPos(&x, &y);
    m_settings.cursorX = x;
    m_settings.cursorY = y;
  }

  // The exit hooks are polled after the run pass, so a request raised during this frame is acted
  // on in the same tick.
  const int ok = CXEQ::Execute(XEQ_RUN, m_framePeriod, 0);
  DecideExit(ok == 0);

  m_inFrame = false;
  // OnKeyDown latches keys between ticks. Clearing them only after the run pass lets one frame see
  // each press.
  std::memset(m_settings.fKeys, 0, sizeof m_settings.fKeys);
  m_settings.escKey = 0;
  if (m_timingOn) UpdateTimingDisplay();
}

// With quiet exit on, an instructor request alone is ignored and a lesson's exit needs no answer.
// With it off, either one asks first. A failed frame or an immediate exit by itself goes straight
// to Shutdown.
void CXEQApp::DecideExit(bool frameFailed) {
  const bool instructor = m_collab.instructorExit && m_collab.instructorExit();
  const bool lesson = m_collab.lessonExit && m_collab.lessonExit();
  const bool immediate = m_collab.lessonImmediateExit && m_collab.lessonImmediateExit();
  if (!(frameFailed || immediate || lesson || (instructor && !m_quietExit))) return;
  if (!m_quietExit && (lesson || instructor) &&
      XEQMessageBox(kExitQuestion, kAppCaption, MB_YESNO | MB_ICONWARNING) != IDYES) {
    return;
  }
  // Set before Shutdown, which posts this code with the quit.
  if (frameFailed) m_exitCode = kExitFailure;
  Shutdown();
}

// Index 0 is the whole frame and higher ones are modules. An empty result tells
// UpdateTimingDisplay that the index has run past the last module.
std::string CXEQApp::TimingText() const {
  if (m_timingIndex == 0) {
    return TextFormat("Frame Timing - Frame: %05.1f  Last: %05.1f  Avg: %05.1f  Max: %05.1f",
                      CXEQ::GetAvgFrameInterval(), CXEQ::GetLastFrameTime(), CXEQ::GetAvgFrameTime(),
                      CXEQ::GetMaxFrameTime());
  }
  const char* name = CXEQ::GetModuleName(m_timingIndex);
  if (!name) return {};
  return TextFormat("Module Timing - %s  Avg: %05.1f  Max: %05.1f", name, CXEQ::GetModuleAvgTime(name),
                    CXEQ::GetModuleMaxTime(name));
}

void CXEQApp::UpdateTimingDisplay() {
  std::string text = TimingText();
  if (text.empty()) {
    // Past the last module: the display goes off and the title comes back.
    m_timingOn = false;
    m_timingIndex = 0;
    text = m_captionBar ? std::string(m_settings.windowTitle) : std::string();
  }
  if (!m_window || !m_window->Exists()) return;
  if (m_captionBar) {
    m_window->SetTitle(text);
  } else {
    // The overlay text is brought to exactly 254 characters, so switching the display off writes a
    // line of blanks.
    text.resize(254, ' ');
    m_window->SetOverlayText(text);
  }
}

void CXEQApp::OnKeyDown(int key) {
  if (key >= PLATFORM_KEY_F1 && key <= PLATFORM_KEY_F12) {
    m_settings.fKeys[key - PLATFORM_KEY_F1] = 1;
    // The cases use the number on the key, while fKeys counts from 0: F7 sets fKeys[6] and takes
    // case 7. Pressing F7 three times from off leaves index 2, and F6 steps back but stops at 0.
    switch (key - PLATFORM_KEY_F1 + 1) {
      case 7:
        if (!m_timingOn) {
          m_timingOn = true;
          m_timingIndex = 0;
        } else {
          ++m_timingIndex;
        }
        break;
      case 6:
        if (m_timingOn && m_timingIndex > 0) --m_timingIndex;
        break;
      case 8:
        CXEQ::ResetStatistics();
        break;
      case 12:
        DumpModuleSymbols();
        break;
      default:
        break;
    }
  } else if (key == PLATFORM_KEY_ESCAPE) {
    m_settings.escKey = 1;
  }
}

bool CXEQApp::OnClose() {
  if (m_shuttingDown) return true;
  if (XEQMessageBox(kExitQuestion, kAppCaption, MB_YESNO | MB_ICONWARNING) != IDYES) return false;
  Shutdown();
  return true;
}

// Destroy within Shutdown may lead back here; the m_shuttingDown guard then makes this call do
// nothing.
void CXEQApp::OnDestroy() { Shutdown(); }

void CXEQApp::OnResize() { StoreRectangles(); }

void CXEQApp::OnWheel(int delta) {
  if (m_collab.wheelZoom) m_collab.wheelZoom(delta < 0 ? 1 : 0);
}

// Runs once, in a fixed order: the window goes first, then the modules get their terminate pass,
// and only then is the graphics driver unloaded.
void CXEQApp::Shutdown() {
  if (m_shutdownDone || m_shuttingDown) return;
  m_shuttingDown = true;
  const bool wasInitialising = m_initialising;
  XEQMainWindow = nullptr;
  m_settings.mainWindow = 0;
  if (m_window) {
    m_window->StopTimer();
    m_window->Destroy();
  }
  // A failed initialise pass arrives here with m_initialising still set, and then no terminate
  // pass is run.
  if (!wasInitialising) CXEQ::Execute(XEQ_TERMINATE, m_framePeriod, 0);
  if (m_collab.unloadDriver) m_collab.unloadDriver();
  if (m_debugLibrary) {
    PlatformFreeLibrary(m_debugLibrary);
    m_debugLibrary = nullptr;
    // The entry points into the library just freed, so it is cleared too and DumpModuleSymbols
    // returns -1.
    m_dumpSymbolInfo = nullptr;
  }
  PlatformPostQuit(m_exitCode);
  m_quitPosted = true;
  m_shutdownDone = true;
  m_closed = true;
}

int CXEQApp::DumpModuleSymbols() {
  if (!m_dumpSymbolInfo) return -1;
  const std::string report = std::string(m_settings.exeFolder) + "/" + kDebugSymbolReport;
  std::remove(report.c_str());
  if (m_collab.participantNames) {
    for (const auto& names : m_collab.participantNames())
      m_dumpSymbolInfo(report.c_str(), names.second.c_str());
  }
  return 0;
}
