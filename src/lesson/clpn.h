#pragma once
// CLPN: the executive module that plays lessons. Its pre-frame callback copies
// the instructor's lesson commands; every frame it runs the lesson player's
// step under the player lock. The panel host, the snapshot module, the
// instructor station and the application find its block by the module's name.
#include <mutex>
#include <string>

#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "lesson/lesson_launch.h"
#include "lesson/lesson_player.h"
#include "lesson/lesson_prefetch.h"
#include "lesson/lesson_reference_snapshot.h"

constexpr const char* kClpnName = "CLPN@cLPN";
// Settings: user.cfg [LESSON] START_LESSON, options.dat [LESSON] EXIT_FOLLOWS_LESSON.
constexpr const char* kClpnSection = "LESSON";
constexpr const char* kClpnStartKey = "START_LESSON";
constexpr const char* kClpnExitFollowsKey = "EXIT_FOLLOWS_LESSON";
// user.cfg [LESSON] DEFAULT_LESSON: a lesson of the lesson folder the instructor's
// stop starts while the exit does not follow the lesson.
constexpr const char* kClpnDefaultKey = "DEFAULT_LESSON";
// options.dat [LESSON] RUN_PROGRAMS: non-zero lets Run EXE events start programs.
constexpr const char* kClpnRunProgramsKey = "RUN_PROGRAMS";
// options.dat [LESSON] TRIGGER_CONFIG: the trigger configuration, in the PATH_EXE folder.
constexpr const char* kClpnTriggerConfigKey = "TRIGGER_CONFIG";
// user.cfg [LESSON] LESSON_KEYS: non-zero lets Esc stop the lesson and F3 open or hide the
// lesson plan editor.
constexpr const char* kClpnKeysKey = "LESSON_KEYS";

class CLPN : public CXEQ, public CSnapParticipant {
 public:
  CLPN(const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CLPN() override;

  int Run(int kind, double dt) override;
  void ReadInputs();

  static CLPN* Instance();
  // Held while the player's run is read or changed: the frame step, the web
  // prefetch thread and the editor's test start.
  std::mutex& PlayerLock() { return m_lock; }

  LessonPlayer player;
  // A lesson of the lesson folder played once, when the start state is saved.
  std::string startLesson;
  double frameSeconds = 0.1;
  int32_t keys = 0;        // the keys setting: Esc stops the lesson, F3 opens or hides the editor
  bool editorKey = false;  // F3 this frame
  std::string triggerConfig;
  std::string launchFile;  // named on the command line
  LessonLaunchRecord launch;

 private:
  void FollowLaunch();
  std::mutex m_lock;
  LessonPrefetch m_prefetch{&player, &m_lock};
  LessonReferenceSnapshot m_reference;
  bool m_launched = false;
  std::string m_segmentLabel;
  int32_t m_score = 0;
  int64_t m_startMs = 0;
  bool m_wasRunning = false;
  bool m_editorKeyWas = false;
};

void CLPNreadInputs();
struct CIOSOutput;
// The instructor's lesson commands of the station's block into the player's inputs.
void CLPNtakeStationCommands(const CIOSOutput& ios, LessonPlayerInputs* in);
// The editor's key: called in the frame in which F3 was pressed while the
// keys setting is on; the program sets it when it has the editor.
extern void (*CLPNeditorKey)();
// The navigation database's switch and identity check, handed to the player
// every frame; the program sets them.
extern int (*CLPNswitchDatabase)(const char* folder);
extern bool (*CLPNsameDatabase)(const char* a, const char* b);
// For the application: the lesson asks to exit (with the question), or to
// exit at once after this frame.
bool CLPNexitRequest();
bool CLPNexitNow();
