#pragma once
// The lesson player: plays a lesson over the live simulation one frame at a
// time. It reads the instructor's lesson commands, moves a run from event to
// event and segment to segment, carries out the kinds it handles itself
// (jumps, returns, snapshots, flight actions, icons, panels) and publishes
// what the panel host, the snapshot module, the instructor station and the
// application act on in LessonPlayerBlock.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "blocks/lesson/lesson_player_block.h"
#include "lesson/lesson_hotspot.h"
#include "lesson/lesson_records.h"

class PlatformChildProcess;

// The Custom event name (letter case ignored) that raises the block's signal.
constexpr const char* kLessonCustomSignal = "SIGNAL";

// The state a freeze of the lesson saves in the lesson scratch folder and
// restores when the freeze ends.
constexpr const char* kLessonFreezeSnapshot = "freeze.snp";

// What the player reads every frame: the instructor's lesson commands (held
// bytes; the player acts on their rising edges where a held byte would act
// again every frame) and the application's keys and cursor.
struct LessonPlayerInputs {
  uint8_t restartSegment, segmentHelp, stopLesson, resumeMedia;
  uint8_t nextSegment, repeatAudio, pauseMedia, freezeLesson;
  uint8_t instructorExit;  // the instructor asks to exit
  uint8_t stopKey;         // Esc this frame
  int32_t cursorX, cursorY;
  uint8_t buttonDown;
};

// A lesson value handed between a lesson and the lessons it calls.
struct LessonLmsValue {
  std::string name, value;
};

// The score and the report files of a lesson played: the runs a jump within
// the lesson starts share their caller's, so a report after the jump shows
// what was scored before it. The files go with the last run that holds them.
struct LessonRecord {
  int32_t testScore = 0, possibleScore = 0, earnedScore = 0;
  int32_t questionCounter = 0;
  std::string testRecordFile, timerRecordFile;
  // The name the reports give the lesson when its file is not its own (the
  // editor's test runs play a copy); empty: the run's file name.
  std::string lessonName;
  LessonRecord();
  ~LessonRecord();
  LessonRecord(const LessonRecord&) = delete;
  LessonRecord& operator=(const LessonRecord&) = delete;
};

// One lesson being played; runs of called lessons chain to their callers.
struct LessonRun {
  QLPE_Lesson lesson{};
  QLPE_Segment* segment = nullptr;
  QLPE_Event* event = nullptr;
  LessonRun* callee = nullptr;
  LessonRun* caller = nullptr;
  int32_t segmentNumber = 0, eventNumber = 0;
  bool done = false, segmentEnded = false, finished = false;
  bool returnToCaller = false, samePlace = false;
  int32_t restoreScreen = 0, restoreSnapshot = 0;
  bool helpSeen = false, audioActive = false, ownsLesson = false, started = false;
  // The background segment's events are up (the lesson's first segment is
  // the background lesson's, and its icons have not switched it off).
  bool backgroundActive = false;
  // The run shows its caller's screen: the same lesson, or a background of
  // the same lesson file that was not started again.
  bool shared = false;
  std::shared_ptr<LessonRecord> record;
  std::string stateSnapshot;
  std::vector<LessonLmsValue> lms;
  QLPE_Event* jumpEvent = nullptr;
  // The jump by which this run called a lesson: its LMS Get Value list is
  // taken when that lesson returns.
  QLPE_JumpPart jump{};
  bool hasJump = false;
  // The run's active Hotspot events (lesson-heap nodes).
  Ref32<QLPE_HotspotNode> hotspots{};
  // Tells runs apart for the prefetch walk, also one allocated where a freed one was.
  uint64_t serial = 0;
  // The last segment whose files the prefetch walk has fetched (web lessons).
  int32_t prefetchedSegment = 0;
};

// The lesson's name in its reports.
inline std::string LessonRunName(const LessonRun& run) {
  if (run.record && !run.record->lessonName.empty()) return run.record->lessonName;
  return std::string(run.lesson.fileName, strnlen(run.lesson.fileName, sizeof run.lesson.fileName));
}

// A run keeps at most this many lesson values.
constexpr size_t kLessonLmsMax = 1000;

// The lesson windows the player opens; a null entry is a window not built,
// and its events finish at once with a line in the log.
struct LessonWindows {
  // Shows the Text event's window, with the parameters of the lesson played;
  // false when it could not be shown.
  bool (*showText)(QLPE_Event* event, const QLPE_TextPart* text, const QLPE_Lesson* lesson) = nullptr;
  void (*closeText)(QLPE_Event* event) = nullptr;
  // True while the window of the event is open.
  bool (*textShown)(const QLPE_Event* event) = nullptr;
  // Shows a Menu's or Test Question's window; the player's menuChoice and
  // correctPick take the answer.
  bool (*showChoice)(QLPE_Event* event) = nullptr;
  // Closes the Menu's or Test Question's window; true while one is up.
  void (*closeChoice)() = nullptr;
  bool (*choiceShown)() = nullptr;
  // The Student Report's window on a report file; true while it is up.
  bool (*showReport)(const char* file) = nullptr;
  bool (*reportShown)() = nullptr;
  void (*closeReport)() = nullptr;
  // A short note over the host window (the lesson waits for its files), with
  // an OK button or without; closeNote takes it away.
  void* (*showNote)(const char* text, bool okButton) = nullptr;
  void (*closeNote)(void* note) = nullptr;
  // The database switch's window: the text, without a button while the
  // database loads, with OK once it says how long it took; null when it
  // could not be shown. Closing one the trainee closed does nothing.
  void* (*showDatabaseWindow)(const char* text, bool okButton) = nullptr;
  void (*closeDatabaseWindow)(void* window) = nullptr;
  // Bitmap, Pointer, Highlighted Area and Timer windows over the host; the
  // timers' clocks count on at each tick.
  bool (*showOverlay)(QLPE_Event* event, const QLPE_EventUnion* part) = nullptr;
  void (*closeOverlay)(QLPE_Event* event) = nullptr;
  bool (*overlayShown)(const QLPE_Event* event) = nullptr;
  void (*tickOverlays)() = nullptr;
  // Rich Text windows: the page (0-based) of the event, with the lesson's
  // parameters filled in; replace turns a shown window to the page instead
  // of failing. False after a message.
  bool (*showRichText)(QLPE_Event* event, int32_t page, bool replace, const QLPE_Lesson* lesson) = nullptr;
  void (*closeRichText)(QLPE_Event* event) = nullptr;
  bool (*richTextShown)(const QLPE_Event* event) = nullptr;
  // Audio and Video events: the one sound and the videos' windows. An Audio
  // event's finished and stop act on the one sound whichever event asks.
  bool (*startMedia)(QLPE_Event* event, const QLPE_EventUnion* part) = nullptr;
  bool (*mediaFinished)(const QLPE_Event* event) = nullptr;
  void (*stopMedia)(const QLPE_Event* event) = nullptr;
  void (*pauseAudio)(bool pause) = nullptr;
  void (*closeMedia)() = nullptr;
  void (*tickMedia)() = nullptr;
  // Graphics and Animation windows (shown, closed and asked through the
  // hooks above): removal with the event's effect, true when it had a
  // window; whether the appearance (or the removal) has completed; the pause
  // of their effects.
  bool (*removeOverlay)(QLPE_Event* event) = nullptr;
  bool (*overlayComplete)(const QLPE_Event* event, bool appearing) = nullptr;
  void (*pauseOverlays)(bool paused) = nullptr;
};

// Steps an event under test in the editor, once a frame while no lesson
// plays; null when nothing is under test.
extern void (*QLPE_EditorTestFrame)(const LessonPlayerInputs& inputs);

class LessonPlayer {
 public:
  LessonPlayer();
  ~LessonPlayer();

  // Plays the lesson file; false after a message when it cannot be loaded.
  bool StartLesson(const char* path);
  // Plays a lesson already in memory; the player takes it over.
  bool StartLesson(QLPE_Lesson* lesson);
  // Takes the lesson and starts at the event numbered eventNumber anywhere in
  // the segment numbered segmentNumber (an editor's test run); false when
  // there is no such event, and the lesson is then left with the caller.
  bool StartLessonAt(QLPE_Lesson* lesson, int32_t segmentNumber, int32_t eventNumber);
  // One frame; the inputs are this frame's.
  void Step();
  void EndLesson();

  bool Running() const { return m_running; }
  LessonRun* CurrentRun() const { return m_run; }

  LessonPlayerBlock block{};
  LessonPlayerInputs inputs{};
  LessonWindows windows;
  // Milliseconds of one clock that only goes forward.
  int64_t (*clock)() = nullptr;
  // The menu choice of a Menu or Test Question: -1 while waiting; the
  // correct-pick flag says whether it was right.
  int32_t menuChoice = -1;
  bool correctPick = false;
  bool stopRequest = false;
  // The run is the editor's segment test: it ends with its segment, and the
  // instructor's next segment is not offered. Cleared when the run ends.
  bool segmentTest = false;
  // A test run's temporary lesson file, removed when the run ends.
  std::string removeAtEnd;
  // Called once a run has ended (the editor shows itself again).
  void (*runEnded)() = nullptr;
  bool completed = false;  // the lesson ran to its end (not stopped)
  bool exitFollowsLesson = true;
  // The lesson the instructor's stop starts while the exit does not follow
  // the lesson (a path); empty: the stop asks to exit.
  std::string defaultLesson;
  // Run EXE events start their programs only when this is set (a setting, off
  // by default): a lesson file must not run programs of its own accord.
  bool runPrograms = false;
  std::vector<std::string> log;  // what the player left undone, for the log

  // The navigation database switch and the check whether two folders hold
  // the same database; without the switch a request is dropped.
  int (*switchDatabase)(const char* folder) = nullptr;
  bool (*sameDatabase)(const char* a, const char* b) = nullptr;
  // True while a database switch holds the frame.
  bool SwitchDatabase();

  // The snapshot requests; one waits while the other is pending.
  void RequestSnapshotSave(const char* name, const char* folder);
  void RequestSnapshotRestore(const char* name, const char* folder, bool keepPanels);
  // True while a request waits or the snapshot module has yet to act on it.
  bool SnapshotPending() const { return !m_pending.empty() || block.snapSave > 0 || block.snapRestore > 0; }

 private:
  struct PendingSnapshot {
    bool save;
    std::string name, folder;
    bool keepPanels;
  };
  void ClearPulses();
  void IssueSnapshot();
  bool EndOnExitRequest();
  void Advance(LessonRun* run);
  void ExecuteLoop(LessonRun* run);
  int ExecuteEvent();
  bool ExecuteJump(QLPE_Event* carrier);
  void ReturnToCaller(LessonRun* run, LessonRun* caller, bool samePlace, bool shared);
  void SegmentEnded(LessonRun* run);
  void NextSegment(LessonRun* run);
  void StopEvent(QLPE_Event* event, bool forced);
  void StopEventChain(QLPE_Event* event);
  void RestartSegment();
  void ShowSegmentHelp();
  void RepeatAudio();
  void FreezeBegin();
  void FreezeEnd();
  void ReplaySegment(LessonRun* run, bool withBackground);
  void ReplayEvent(LessonRun* run, QLPE_Event* e);
  bool HasBackground(const LessonRun* run) const;
  void BackgroundOn(LessonRun* run);
  void BackgroundOff(LessonRun* run);
  bool ShareLesson(LessonRun* caller, LessonRun* run);
  void BeginRun(LessonRun* run, QLPE_Segment* segment, QLPE_Event* event);
  // Layout and Panel requests go out one a frame, after a pending snapshot
  // (whose restore brings its own panels back first).
  void ApplyPanelEvent(int32_t kind, const QLPE_EventUnion& part);
  void HidePanel(const char* name);
  // The cockpit shows the panel now, or will once the requests already made
  // are carried out (letter case ignored).
  bool PanelShown(const char* name) const;
  bool HostShows(const char* name) const;
  // Panel events whose display put up a panel the cockpit did not show: only
  // their stop takes it away. A freeze keeps them, so its end shows the
  // panels again and the segment's end still removes them.
  std::set<const QLPE_Event*> m_displayed;
  bool m_freezing = false;  // the freeze is stopping the segment's events
  void ForgetDisplayed(const QLPE_Lesson& lesson);
  void IssuePanel();
  void FreeRun(LessonRun* run);
  void AddScore(LessonRun* run, const QLPE_Event* event);
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int64_t Now() const;

  LessonRun* m_run = nullptr;
  bool m_running = false;
  bool m_frozen = false;
  bool m_freezeSaved = false;     // the freeze saved the state it restores
  uint8_t m_frozenPaused = 0;     // the paused row before the freeze
  uint8_t m_frozenFreePlay = 0;   // the free play before the freeze
  uint8_t m_lessonIcons[4]{};     // the lesson's icon flags, back after a freeze
  bool m_backgroundPass = false;  // the background segment is being executed at once
  struct PanelPublication {
    int32_t kind;  // kKindLayout or kKindPanel
    QLPE_EventUnion part;
  };
  std::vector<PanelPublication> m_panels;
  std::vector<QLPE_Event*> m_frozenHotspots;  // the run's hotspots when the freeze began
  void StopPlayback();
  bool m_mediaPaused = false;
  bool m_menuShown = false;
  bool m_reportClosed = true;
  uint8_t m_buttonWas = 0;  // the cursor's button in the last frame
  QLPE_EventUnion m_work;
  int64_t m_pauseBegin = 0;
  int32_t m_promptCount = 0;
  LessonPlayerInputs m_last{};  // last frame's commands, for rising edges
  std::vector<PendingSnapshot> m_pending;
  std::unique_ptr<PlatformChildProcess> m_program;  // a Run EXE event's program the lesson waits for
  void StartProgram(LessonRun* run, QLPE_Event* e);
  bool LmsSetValue(LessonRun* run, const QLPE_LmsSetValue& entry, int mode);
  bool LmsGetValue(LessonRun* run, const QLPE_LmsGetValue& entry, int mode);
  void ReturnValues(LessonRun* run);
  std::string EvaluateTrigger(const QLPE_TriggerPart& t, int32_t since, double* value);
  bool WatchMonitors();
  bool HotspotClicks();
  bool m_watched = false;  // the monitors were watched in this step
  // The database switch: 0 idle, 1 restoring, 2 saving the switched state.
  int m_switchPhase = 0;
  std::string m_switchFolder;
  int64_t m_switchBegin = 0;
  void* m_databaseNote = nullptr;
  void CloseDatabaseNote();
  bool m_databaseFollow = false;  // a played lesson may have changed the database
  void* m_downloadNote = nullptr;
};

// A command line split into arguments at blanks and tabs; double quotes group
// blanks into one argument and are dropped.
std::vector<std::string> LessonSplitCommandLine(const char* line);

// Report files "$lreport$.NNN" and "$treport$.NNN" in the folder under the
// lowest free number, created there exclusively; empty on failure.
std::string LessonCreateReportFile(const std::string& folder, const char* stem);
