#pragma once
// The lesson engine's shared state and services: its version, folders and
// snapshot counter, what it knows of the host window, the defaults new events
// take, its message boxes and the rounding routines of the lesson reader.
#include <cstdint>
#include <string>

#include "lesson/lesson_records.h"

constexpr uint8_t kLessonVersion = 132;
constexpr const char* kLessonMagic = "VKTLPEv1.0";
constexpr size_t kLessonMagicSize = 10;
// The name a new lesson carries until it is first saved.
constexpr const char* kLessonUntitledName = "Untitled.lpn";
// The temporary lesson of the scratch folder, saved also with no lesson open.
constexpr const char* kLessonTempName = "$temp$.lpn";
// The label of a background lesson's segment put ahead of a lesson.
constexpr const char* kLessonBackgroundLabel = "$background$";
// The lesson scratch folder in the program's folder when the settings name
// none or it cannot be made.
constexpr const char* kLessonFallbackScratch = "scratch";

// What the engine knows of the window lessons play over; the player fills it.
struct LessonHost {
  bool windowExists = false;
  int32_t clientX = 0, clientY = 0;  // client origin on the screen, px
  int32_t screenWidth = 1280, screenHeight = 1024;
  int32_t dpiX = 96, dpiY = 96;
  int32_t captionHeight = 0;
};

// The values the kinds' dialogs last confirmed, which new events take.
struct LessonEventDefaults {
  QLPE_LogFont textFont{};
  int32_t textColour = 0, textBackColour = 0xFFFFFF;
  int32_t textX = 0, textY = 0, textDx = 0, textDy = 0;
  QLPE_LogFont timerFont{};
  int32_t timerColours[4] = {0, 0xFFFFFF, 0, 0xFFFFFF};
  int32_t timerX = 0, timerY = 0, timerDx = 0, timerDy = 0, timerFrame = 0;
  uint8_t graphicsWait = 0, graphicsTransparent = 0;
  int32_t graphicsTransparentColour = 0xFFFFFF;
  int32_t showEffect = 1, hideEffect = 0, showSpeed = 10, hideSpeed = 10;
  int32_t graphicsX = 0, graphicsY = 0, graphicsDx = 0, graphicsDy = 0;
  uint8_t animationWait = 0, animationTransparent = 0;
  int32_t animationLoop = 0, animationTransparentColour = 0xFFFFFF;
  int32_t animationX = 0, animationY = 0, animationDx = 0, animationDy = 0;
};

struct LessonEngine {
  uint8_t version = kLessonVersion;
  std::string scratchFolder;   // embedded snapshots and temporary lessons
  std::string configFolder;    // PATH_EXE: pointer pictures, trigger configuration
  std::string lessonFolder;    // PATH_LESSON: where the file dialog starts
  std::string snapshotFolder;  // PATH_SNAP
  std::string currentFolder;   // folder of the lesson being loaded or saved
  std::string traineeName;     // from the launch file; empty: the login name
  int32_t snapshotCounter = 0;
  bool lessonBegun = false;  // a lesson was begun or opened: snapshot files exist
  // Read by the lesson reader: the version and adjustments of the last load.
  int fileVersion = kLessonVersion;
  int32_t loadOffsetX = 0, loadOffsetY = 0;
  double dpiRatioX = 1.0, dpiRatioY = 1.0;
  // The editor's flags the file commands use, and its lesson (while
  // lessonOpen), whose database a played lesson's end asks for again.
  bool lessonOpen = false;
  const QLPE_Lesson* editorLesson = nullptr;
  bool modified = false;
  bool dialogOpen = false;
  // Trigger components: room for three per definition of the trigger configuration.
  int32_t triggerDefinitions = 0;
  LessonHost host;
  LessonEventDefaults defaults;
  uint8_t menuTemplate[kMenuTemplateSize] = {};
  char aircraftId1[20] = {};
  char aircraftId2[20] = {};
  std::string databaseFolder;  // the navigation database in use
  // The database a lesson asked for (QLPE_SetDatabasePath), pending until the
  // player has switched; the database in use at the first switch.
  std::string databaseRequest;
  bool databasePending = false;
  std::string firstDatabaseFolder;
  bool firstDatabaseKnown = false;
  // The lesson folder is a web location (webBase): files are fetched first.
  bool webLesson = false;
  std::string webBase;
  void* hostWindow = nullptr;  // the main window lessons play over
  std::string recentFile;      // the recent-lessons settings file; empty: the user's
};
extern LessonEngine QLPE_Engine;

// Room of a Trigger's or Monitor's component array.
inline int32_t QLPE_TriggerCapacity() { return 3 * QLPE_Engine.triggerDefinitions; }

// Every engine message goes through these: a system-modal warning, OK only
// (or Yes and No). Return the button pressed.
int QLPE_MessageBox(const char* text);
int QLPE_MessageBoxYesNo(const char* text);
// printf-style, then QLPE_MessageBox.
int QLPE_MessageBoxF(const char* format, ...) __attribute__((format(printf, 1, 2)));
constexpr const char* kLessonCaption = "Lesson Plan";
constexpr const char* kLessonQuestionCaption = "Lesson Plan Editor";

// Nearest whole numbers, halves away from zero.
int32_t QLPE_ScaleRound(double value, double factor, double offset);
int32_t QLPE_ScaleRoundNoOffset(double value, double factor);
void QLPE_ScaleFontSize(QLPE_LogFont* font, double xFactor, double yFactor);

// True when the folder exists afterwards; every missing folder is created.
// The process's current folder is never changed.
bool QLPE_MakePath(const char* path);
