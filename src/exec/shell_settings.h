#pragma once
// Settings the shell reads at start-up from "user.cfg", "options.dat" and the
// command line, for every module to use. Section and key names are decided
// here, once.
#include <cstddef>
#include <cstdint>

constexpr size_t kUserPathLength = 255;

// user.cfg
constexpr const char* kUserPathsSection = "PATHS";
constexpr const char* kUserFilesSection = "FILES";
constexpr const char* kApplicationSection = "APPLICATION";  // in both files
constexpr const char* kScreenSection = "SCREEN";
constexpr const char* kGraphicsSection = "GRAPHICS";
constexpr const char* kKeyFrameControls = "FRAME_CONTROLS";
constexpr const char* kKeyScreenWidth = "SCREEN_WIDTH";
constexpr const char* kKeyScreenHeight = "SCREEN_HEIGHT";
constexpr const char* kKeyGfxCard = "GFX_CARD";
constexpr const char* kKeyDrOption = "DR_OPTION";  // APPLICATION: 1 lets F4 open the report form
constexpr const char* kDrOptionWord = "DR";        // on the command line: DR_OPTION=1

// options.dat
constexpr const char* kLoadingSection = "LOADING";
constexpr const char* kBackgroundSection = "BACKGROUND";
constexpr const char* kAircraftSection = "AIRCRAFT";
constexpr const char* kEngineSection = "ENGINE";
constexpr const char* kKeyEngineText = "AC_ENG";  // ENGINE: the engine rating text
constexpr const char* kFmsSection = "FMS";
constexpr const char* kDatabaseSection = "DATABASE";
constexpr const char* kReportSection = "DR GENERATOR";
constexpr const char* kKeyDrSubsystem = "SUBSYSTEM";  // SUBSYSTEM1, SUBSYSTEM2 ...: the labels
constexpr const char* kKeyDrDefaultSubsystem = "DEFAULT_SUBSYSTEM";
constexpr const char* kDefaultsSection = "DEFAULTS";
constexpr const char* kOverrideSection = "OVERRIDE";
constexpr const char* kKeyQuietExit = "QUIET_EXIT";
constexpr const char* kKeyOverrideSwitch = "COMMAND_LINE_OVERRIDE";
constexpr const char* kKeyOverrideSectionName = "OVERRIDE_SECTION";

// The path and file-name table: 254 characters and a terminator each.
struct UserPathTable {
  char exe[kUserPathLength];           // PATH_EXE: the program's folder unless set
  char routes[kUserPathLength];        // PATH_FLTPLN: saved routes
  char lessons[kUserPathLength];       // PATH_LESSON
  char snapshots[kUserPathLength];     // PATH_SNAP: created when missing
  char navDatabase[kUserPathLength];   // PATH_NDB
  char scratch[kUserPathLength];       // PATH_SCRATCH: emptied at every start-up
  char reports[kUserPathLength];       // PATH_DR
  char data[kUserPathLength];          // PATH_DATA: holds options.dat
  char display[kUserPathLength];       // PATH_DSP: CDU page files
  char panels[kUserPathLength];        // PATH_PANEL
  char panelFile[kUserPathLength];     // FILE_YRD
  char cduFile[kUserPathLength];       // FILE_CDU: CDU page list
  char panelSetFile[kUserPathLength];  // FILE_YRDACFG
};
extern UserPathTable UserPaths;

// The options the shell reads for other modules.
struct ShellOptionTable {
  char acModel[20];        // AC_MODEL
  char acEngine[20];       // AC_ENG
  char fmsOpProgram[25];   // FMS_OP_PROGRAM
  char ndbId[15];          // NDB_ID
  char ndbDate1[15];       // NDB_DATE1
  char ndbDate2[15];       // NDB_DATE2
  char drProject[50];      // PROJECT
  int32_t drProjectNum;    // PROJECTNUM
  float defaultLat;        // DEFAULT_LAT, deg
  float defaultLon;        // DEFAULT_LON, deg
  float defaultMagVar;     // DEFAULT_MAGVAR, deg
  float defaultElevation;  // DEFAULT_ELEVATION, ft
  uint8_t overrideSwitch;  // COMMAND_LINE_OVERRIDE
  char overrideSection[260];
  int32_t frameControls;  // user.cfg FRAME_CONTROLS
  int32_t screenWidth;    // user.cfg SCREEN_WIDTH, px (0: the display's)
  int32_t screenHeight;   // user.cfg SCREEN_HEIGHT, px
};
extern ShellOptionTable ShellOptions;

// The executable folder (no trailing separator), or null when unknown.
const char* ExeFolder();
// Creates every missing folder of path; true when the folder exists after.
bool MakeFolders(const char* path);
// MakeFolders, and on success records path as the snapshot folder.
bool EnsureFolder(const char* path);
