/*
 * Runs the lesson player as one scheduled module and joins it to the main window, the station and
 * the platform's drawing. ReadInputs collects the settings at start-up and the commands of each
 * frame; Run then starts the engine, steps the player or takes everything down, according to the
 * kind it is called with. Run holds m_lock except while it stops the prefetch thread. For a lesson
 * started from a launch file, FollowLaunch also writes the result as the lesson goes along. The
 * exit functions report what the player's block asks of the program.
 */
#include "lesson/clpn.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "blocks/ios/cios_output.h"
#include "exec/app_settings.h"
#include "exec/command_line.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "exec/module_data_table.h"
#include "exec/shell_settings.h"
#include "lesson/keystroke_filter.h"
#include "lesson/keystroke_playback.h"
#include "lesson/keystroke_recorder.h"
#include "lesson/keystroke_window_mouse.h"
#include "lesson/lesson_choice_window.h"
#include "lesson/lesson_database_window.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_hotspot.h"
#include "lesson/lesson_launch.h"
#include "lesson/lesson_media.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_overlay.h"
#include "lesson/lesson_rich_text.h"
#include "lesson/lesson_startup.h"
#include "lesson/lesson_text_window.h"
#include "lesson/lesson_triggers.h"
#include "platform/lesson_overlays.h"
#include "platform/main_window.h"
#include "platform/window_geometry.h"
#include "platform/window_mouse.h"

// Null until set from outside. The key handler is tested before its call; the other two are passed
// to the player on each ReadInputs, so one set late still arrives.
void (*CLPNeditorKey)() = nullptr;
int (*CLPNswitchDatabase)(const char* folder) = nullptr;
bool (*CLPNsameDatabase)(const char* a, const char* b) = nullptr;

namespace {

constexpr int kClpnEditorKeyIndex = 2;  // F3 among the function-key latches

}  // namespace

CLPN::CLPN(const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), CSnapParticipant(name) {
  // The source points into this object, so the destructor must take it back.
  LessonBlockSource() = &player.block;
}

CLPN::~CLPN() {
  // Another CLPN may have put its own block here since; that one stays.
  if (LessonBlockSource() == &player.block) LessonBlockSource() = nullptr;
}

// Null when no module has that name or the one found is of another class.
CLPN* CLPN::Instance() { return dynamic_cast<CLPN*>(CXEQ::FindModule(kClpnName)); }

void CLPN::ReadInputs() {
  if (XEQStartupFlag) {
    char value[kConfigMaxPath + 1] = {};
    if (UserCfg.Lookup(kClpnSection, kClpnStartKey, value, sizeof value) == 0) startLesson = value;
    char fallback[kConfigMaxPath + 1] = {};
    // An empty value is passed over: joined to the lessons folder it would name the folder itself.
    if (UserCfg.Lookup(kClpnSection, kClpnDefaultKey, fallback, sizeof fallback) == 0 && fallback[0])
      player.defaultLesson = (std::filesystem::path(UserPaths.lessons) / fallback).string();
    char follows[8] = {};
    if (OptionsDat.Lookup(kClpnSection, kClpnExitFollowsKey, follows, sizeof follows) == 0)
      player.exitFollowsLesson = std::atoi(follows) != 0;
    char trig[kConfigMaxPath + 1] = {};
    if (OptionsDat.Lookup(kClpnSection, kClpnTriggerConfigKey, trig, sizeof trig) == 0) triggerConfig = trig;
    char run[8] = {};
    if (OptionsDat.Lookup(kClpnSection, kClpnRunProgramsKey, run, sizeof run) == 0)
      player.runPrograms = std::atoi(run) != 0;
    launchFile = LessonLaunchFileArgument(XEQCommandLine, LessonFixedLaunchFile());
    char keysValue[16] = {};
    // 0 disables both the stop key and the editor key below; with no entry, keys holds the value
    // it had.
    if (UserCfg.Lookup(kClpnSection, kClpnKeysKey, keysValue, sizeof keysValue) == 0)
      keys = std::atoi(keysValue);
  }
  player.switchDatabase = CLPNswitchDatabase;
  player.sameDatabase = CLPNsameDatabase;
  // Cleared on each call, so a command lasts one frame unless its source still gives it.
  LessonPlayerInputs& in = player.inputs;
  in = LessonPlayerInputs{};
  if (AppSettings) {
    in.stopKey = AppSettings->escKey && keys != 0;
    editorKey = AppSettings->fKeys[kClpnEditorKeyIndex] && keys != 0;
    in.cursorX = AppSettings->cursorX;
    in.cursorY = AppSettings->cursorY;
  }
  in.buttonDown = QLPE_TakeFramePress() ? 1 : 0;
  if (const CIOSOutput* ios = ModuleData<kSlotCIOS>()) CLPNtakeStationCommands(*ios, &in);
}

// Ties the station's output fields to the player's commands; several field names do not show which
// command they carry.
void CLPNtakeStationCommands(const CIOSOutput& ios, LessonPlayerInputs* in) {
  in->restartSegment = ios.lessonSwitchC;
  in->segmentHelp = ios.programSwitch;
  in->stopLesson = ios.lessonPulse;
  in->resumeMedia = ios.lessonPulseF;
  in->nextSegment = ios.lessonSwitchB;
  in->repeatAudio = ios.lessonSwitchD;
  in->pauseMedia = ios.lessonFreezeSwitch;
  in->freezeLesson = ios.lessonHoldSwitch;
  in->instructorExit = ios.exitRequest;
}

void CLPNreadInputs() {
  if (CLPN* p = CLPN::Instance()) p->ReadInputs();
}

namespace {

// The keystroke sequences draw their hint and pointer over the panels.
void InstallKeystrokeOverlays() {
  LessonPanelServices& s = QLPE_Keyseq.services;
  s.drawHighlight = [](void* window, LessonRect r, int32_t inflate, int32_t width, int32_t colour) {
    return PlatformShowHintFrame(window, r.left, r.top, r.right, r.bottom, inflate, width,
                                 static_cast<uint32_t>(colour));
  };
  s.eraseHighlight = PlatformEraseHintFrames;
  s.pointer = PlatformLessonPointer;
  s.message = [](const char* text) { QLPE_MessageBox(text); };
  // The last two arguments have no use in the platform's click and are dropped.
  s.windowClick = [](int32_t x, int32_t y, int32_t message, int32_t, int32_t) {
    PlatformWindowClick(x, y, message);
  };
}

// Left-button messages on the trainer's windows that are not panels: the
// recorder's window clicks and the interactive sequence's filter.
bool WindowMouse(const PlatformWindowMouse& p) {
  const CLPN* clpn = CLPN::Instance();
  LessonWindowMouse m;
  m.message = p.message, m.x = p.x, m.y = p.y, m.clientX = p.clientX, m.clientY = p.clientY;
  m.window = p.window, m.timeMs = p.timeMs, m.control = p.control, m.text = p.text;
  m.onPanel = p.onPanel, m.modal = p.modal;
  // Without the first test a click outside any dialog would match a stop window that is not open,
  // null against null.
  m.recorderWindow = p.dialog && p.dialog == QLPE_KeyseqRec.stopWindow;
  return QLPE_WindowMouse(m, clpn && clpn->player.inputs.freezeLesson);
}

// A hotspot's indicators: its outline over the lesson window and its
// comment box; the graphic is the Graphics event's own window.
void InstallHotspotIndicators() {
  QLPE_HotspotHooks.toScreen = [](LessonPoint p) {
    PlatformClientToScreen(QLPE_Engine.hostWindow, &p.x, &p.y);
    return p;
  };
  QLPE_HotspotHooks.on = [](QLPE_Event* e, LessonRect bounds) {
    const QLPE_HotspotPart& h = QLPE_Part(e)->hotspot;
    const QLPE_HotspotPoint* points = LessonPtr(h.points);
    // The loop below reads this many points, so the stored count is held to the limit, and a null
    // array counts as none.
    const int32_t n = points ? std::clamp(h.pointCount, 0, kHotspotMaxPoints) : 0;
    if ((h.highlightType & kHotspotOutline) && n > 0) {
      std::vector<int32_t> xy;
      for (int32_t i = 0; i < n; ++i) xy.push_back(points[i].x), xy.push_back(points[i].y);
      PlatformShowHotspotOutline(e, QLPE_Engine.hostWindow, xy.data(), n, h.type == kHotspotEllipse,
                                 h.highlightWidth, static_cast<uint32_t>(h.highlightColour));
    }
    if (h.highlightType & kHotspotComment) {
      const std::string comment(TextView(h.comment));
      PlatformShowHotspotComment(comment.c_str(), bounds.left + h.commentX, bounds.top + h.commentY);
    }
  };
  QLPE_HotspotHooks.off = [](QLPE_Event* e, LessonRect) {
    PlatformHideHotspotOutline(e);
    // A null text takes the comment box away.
    if (QLPE_Part(e)->hotspot.highlightType & kHotspotComment) PlatformShowHotspotComment(nullptr, 0, 0);
  };
}

}  // namespace

int CLPN::Run(int kind, double dt) {
  // Before the lock: the prefetch thread may be waiting for it.
  if (kind == XEQ_TERMINATE) m_prefetch.Stop();
  std::lock_guard<std::mutex> hold(m_lock);
  switch (kind) {
    case XEQ_TERMINATE:
      if (m_launched) LessonWriteLaunchResult(&launch, nullptr, 0, "", 0);
      player.EndLesson();
      LessonTextWindowsCloseAll();
      LessonDatabaseWindowsCloseAll();
      PlatformEraseHintFrames();
      PlatformLessonPointer(-1, 0, 0);
      // QLPE_Keyseq is global, so hooks left set could still be called after the module has gone.
      QLPE_Keyseq.services.drawHighlight = nullptr;
      QLPE_Keyseq.services.eraseHighlight = nullptr;
      QLPE_Keyseq.services.pointer = nullptr;
      QLPE_Keyseq.services.windowClick = nullptr;
      PlatformSetWindowMouseHook(nullptr);
      QLPE_HotspotHooks = {};
      LessonOverlayCloseAll();
      LessonRichTextCloseAll();
      LessonMediaCloseAll();
      QLPE_TrigCompListFree();
      PlatformSwallowKey(PLATFORM_KEY_F1 + 4, false);
      QLPE_EngineShutdown();
      return 1;
    case XEQ_INITIALIZE:
      // F5 reaches no window while the player exists.
      PlatformSwallowKey(PLATFORM_KEY_F1 + 4, true);
      LessonTextWindowsInstall(&player.windows, XEQMainWindow);
      LessonChoiceWindowsInstall(&player.windows, XEQMainWindow, &player);
      LessonDatabaseWindowsInstall(&player.windows, XEQMainWindow);
      InstallKeystrokeOverlays();
      PlatformSetWindowMouseHook(&WindowMouse);
      InstallHotspotIndicators();
      QLPE_HotspotHooks.windows = &player.windows;
      LessonOverlayWindowsInstall(&player.windows, XEQMainWindow);
      LessonRichTextWindowsInstall(&player.windows, XEQMainWindow);
      LessonMediaInstall(&player.windows, XEQMainWindow);
      // The folders used below belong to the engine, so it must start first; a failure returns 0
      // and skips the triggers and the launch file.
      if (!QLPE_EngineStartup(QLPE_ProbeCapabilities())) return 0;
      QLPE_Engine.hostWindow = XEQMainWindow;
      m_prefetch.Check(QLPE_Engine.lessonFolder);
      // An absolute path in the setting replaces the folder, as std::filesystem joins paths.
      QLPE_TrigCompListLoad((std::filesystem::path(QLPE_Engine.configFolder) /
                             (triggerConfig.empty() ? kTriggerConfigName : triggerConfig))
                                .string());
      m_launched = LessonReadLaunchFile(launchFile, &launch);
      // The launch file's lesson takes the place of the one from the settings; an empty name
      // leaves that one.
      if (m_launched && !launch.lesson.empty()) startLesson = launch.lesson;
      if (m_launched && !launch.studentName.empty()) QLPE_Engine.traineeName = launch.studentName;
      m_reference.Request(&player, QLPE_Engine.scratchFolder);
      return 1;
    case XEQ_RUN:
      frameSeconds = dt;
      // A step of 0 keeps the last period.
      if (dt > 0) QLPE_KeyseqPlay.framePeriod = dt;
      m_prefetch.Check(QLPE_Engine.lessonFolder);
      // The start waits, frame after frame, for m_reference. The name is cleared first so that the
      // lesson starts once; setting it again starts another.
      if (!startLesson.empty() && m_reference.Ready(player)) {
        const std::string path = (std::filesystem::path(UserPaths.lessons) / startLesson).string();
        startLesson.clear();
        player.StartLesson(path.c_str());
      }
      player.Step();
      // After Step, so a change of segment or the end is seen in the same frame.
      if (m_launched) FollowLaunch();
      // The key's latch lasts into the next frame: act on its press only.
      if (editorKey && !m_editorKeyWas && CLPNeditorKey) CLPNeditorKey();
      // Updated after the test; before it, the press would never show as new.
      m_editorKeyWas = editorKey;
      return 1;
    default:
      return 1;
  }
}

// The result of a launched lesson: written at every segment change and at
// its end; a launched lesson that ends ends the program.
void CLPN::FollowLaunch() {
  using namespace std::chrono;
  const int64_t now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  const LessonRun* run = player.CurrentRun();
  if (player.Running() && run) {
    if (!m_wasRunning) m_startMs = now;
    m_wasRunning = true;
    // Kept for the final result, which is written when there may be no run left to read it from.
    m_score = run->record->testScore;
    const std::string label = run->segment ? run->segment->label : "";
    // Writes only when the label differs from the last one written, not on each frame.
    if (label != m_segmentLabel) {
      m_segmentLabel = label;
      LessonWriteLaunchResult(&launch, kLaunchIncomplete, m_score, label, (now - m_startMs) / 1000);
    }
  } else if (m_wasRunning) {
    m_wasRunning = false;
    // The end rounds to the nearest second where the segment changes cut: 1999 ms is 2 here and 1
    // there.
    LessonWriteLaunchResult(&launch, player.completed ? kLaunchCompleted : kLaunchStopped, m_score,
                            m_segmentLabel, (now - m_startMs + 500) / 1000);
  }
  if (!launch.lesson.empty() && launch.quitAfterResult && !player.Running()) player.block.exitNow = 1;
}

bool CLPNexitRequest() {
  // With no block the answer is no.
  const LessonPlayerBlock* b = LessonBlock();
  return b && b->exitRequest;
}

bool CLPNexitNow() {
  const LessonPlayerBlock* b = LessonBlock();
  return b && b->exitNow;
}
