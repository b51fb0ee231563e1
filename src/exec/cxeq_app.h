#pragma once
// The application around the executive: start-up from the configuration
// files, the loading screen, 100 ms frames with fast time, the exit decision,
// the timing display, function-key latches and an orderly shutdown.
#include <memory>
#include <string>
#include <vector>

#include "exec/app_settings.h"
#include "platform/main_window.h"

// Texts and constants the shell decides once.
constexpr const char* kProductName = "Tarven";
constexpr const char* kVersionText = "1.0";
constexpr const char* kNoticeText = "Tarven flight management trainer";
constexpr const char* kDefaultTitle = "Tarven Torv";
constexpr const char* kAppCaption = "Tarven";
constexpr const char* kLoadingErrorCaption = "Velkora Simulation Loading: ERROR";
// No graphics driver: %s says which file was looked for and where.
constexpr const char* kDriverMissing = "Unable to initialize: %s  ABORTING...";
constexpr const char* kDriverCardRefused =
    "[GRAPHICS] GFX_CARD=%d in user.cfg names no graphics driver (0 or 1).";
constexpr const char* kDriverNotLoaded = "the graphics driver could not be loaded.";
constexpr const char* kExitQuestion = "Are you sure you want to exit?";
constexpr double kFramePeriod = 0.1;         // s
constexpr double kFastTimeIncrement = 0.05;  // s added to the period per tick
constexpr double kFastTimeMaxPeriod = 1.0;   // s
constexpr int kFrameTimerMs = 100;
// Exit status of a run that failed: start-up did not complete, or a failed
// frame ended the program.
constexpr int kExitFailure = 1;
// Where a setting came from, in the messages that ask the user to verify it.
constexpr const char* kSettingFromUserCfg = "in %s/user.cfg";  // the executable folder
constexpr const char* kSettingFromCommandLine = "on the command line";
// A configuration file that is there but cannot be read.
constexpr const char* kUnreadableUserCfg = "The option file %s cannot be read: %s.\n";
constexpr const char* kUnreadableOptions = "The option file %s cannot be read: %s.\nVerify the PATH_DATA %s.";
// A number setting outside the range its key allows; the setting is not used.
constexpr const char* kOutOfRange = "The value %s of %s in %s is out of range (%d to %d) and is not used.";
// The loading picture, in the program's folder, unless FILE_BGNDLOAD names another.
constexpr const char* kLoadingPictureDefault = "bgndload.bmp";
constexpr size_t kLoadingPictureMaxBytes = 32u << 20;
constexpr const char* kLoadingPictureRefused = "The loading picture %s is not shown: %s.";
// Largest window the window system can make, px.
constexpr int kMaxScreenSize = 32767;
constexpr const char* kScratchRefused =
    "Unable to clear the scratch folder %s: %s.\nVerify the PATH_SCRATCH %s.";
// Written into the scratch folder the program made, so that it never empties
// a folder of the user's.
constexpr const char* kScratchMarker = ".tarven-scratch";
// The optional debug-symbol library beside the program, and its entry.
constexpr const char* kDebugSymbolLibrary = "debugdata.so";
constexpr const char* kDebugSymbolReport = "debugdata.txt";

// What the shell needs of modules built elsewhere; each hook is optional.
struct AppCollaborators {
  int (*loadDriver)(void* instance, void* window, int mode) = nullptr;  // 1 = loaded
  void (*unloadDriver)() = nullptr;
  const char* (*driverProblem)() = nullptr;  // why loadDriver loaded none
  bool (*fastTime)() = nullptr;              // instructor station's fast-time flag
  bool (*instructorExit)() = nullptr;        // instructor station's exit request
  bool (*lessonExit)() = nullptr;            // lesson player's exit request
  bool (*lessonImmediateExit)() = nullptr;   // lesson player's immediate exit
  int (*lessonCursorMode)() = nullptr;       // 1 lesson cursor, 2 arrow
  // The panel library's zoom of the panel under the cursor; down = 1 for a
  // wheel turned toward the user.
  void (*wheelZoom)(int32_t down) = nullptr;
  // Participant names (class, instance) for the symbol dump.
  std::vector<std::pair<std::string, std::string>> (*participantNames)() = nullptr;
};

using AppWindowFactory = std::unique_ptr<PlatformMainWindow> (*)(const PlatformWindowOptions&,
                                                                 PlatformMainWindowEvents*);

// Loading-screen layout.
struct LoadingLayout {
  char picture[255] = {};
  std::vector<unsigned char> pictureBytes;  // read at start-up; empty: none shown
  uint8_t clearLoadInfo = 0, clearProgressBar = 0, progressBarPosition = 0;
  uint8_t clearCopyright = 0, copyrightPosition = 0, clearVersion = 0;
  PlatformRect infoBox{};
  int barLeft = 0, barTop = 0;
  int noticeX = 0, noticeY = 0;
  int versionX = 0, versionY = 0;
};

class CXEQApp : public PlatformMainWindowEvents {
 public:
  CXEQApp();
  ~CXEQApp() override;

  // Starts the system with the program's command line (argv[0] is the
  // program). True when it runs.
  bool Init(int argc, char** argv);
  // Init, then the event loop until the quit message; its exit code, or
  // kExitFailure when Init failed.
  int WinMain(int argc, char** argv);

  bool LoadConfiguration();
  void ReadUserPaths();
  void ReadOptions();
  static void ReadPath(class ConfigFile& file, const char* section, const char* key, char* dest, int length);
  bool CheckDisplay();
  // Empties the scratch folder. Refuses, with a message, a folder it did not
  // make itself and a folder that is, holds or lies inside a folder of the
  // user's data. True when the folder may be used (or none is set).
  bool ClearFolder(const char* folder);
  bool CreateMainWindow();
  bool InitGraphics();
  void DrawProgress(double fraction, const char* moduleName);
  void Shutdown();
  int DumpModuleSymbols();
  // Reads the loading picture from the program's folder, refusing with a
  // message a name that leads out of it or a file the opener refuses.
  void ReadLoadingPicture();

  // One tick of the frame timer.
  void FrameTick();

  // PlatformMainWindowEvents
  void OnPaint(PlatformCanvas& canvas) override;
  void OnTimer() override { FrameTick(); }
  void OnKeyDown(int key) override;
  void OnKeyUp(int) override {}
  bool OnClose() override;
  void OnDestroy() override;
  void OnResize() override;
  void OnWheel(int delta) override;

  // Wiring and test seams.
  void SetCollaborators(const AppCollaborators& c) { m_collab = c; }
  void SetWindowFactory(AppWindowFactory f) { m_windowFactory = f; }
  // The folder taken as the program's own (default: where the program file is).
  void SetExecutableFolder(const char* folder) { m_exeFolderOverride = folder ? folder : ""; }
  // Releases the main window's native resources (after the event loop).
  void ReleaseWindow();

  // State for the timing display and tests.
  const AppSettingsBlock& Settings() const { return m_settings; }
  double FramePeriod() const { return m_framePeriod; }
  bool TimingOn() const { return m_timingOn; }
  int TimingIndex() const { return m_timingIndex; }
  bool Closed() const { return m_closed; }
  bool QuitPosted() const { return m_quitPosted; }
  bool Initialising() const { return m_initialising; }
  // The exit code the quit message carries.
  int ExitCode() const { return m_exitCode; }
  const LoadingLayout& Loading() const { return m_loading; }
  PlatformMainWindow* Window() { return m_window.get(); }
  std::string TimingText() const;

 private:
  void PaintSplash(PlatformCanvas& canvas);
  void PaintBackground(PlatformCanvas& canvas);
  void UpdateTimingDisplay();
  void DecideExit(bool frameFailed);
  void StoreRectangles();
  void FormatTitle(const char* title);
  static void Progress(double fraction, const char* name);
  // "in <folder>/user.cfg", or "on the command line" when key was set there.
  std::string SettingSource(const char* key) const;

  AppSettingsBlock m_settings{};
  AppCollaborators m_collab{};
  AppWindowFactory m_windowFactory;
  std::unique_ptr<PlatformMainWindow> m_window;
  std::vector<std::string> m_tokens;
  std::vector<std::string> m_commandLineKeys;  // user.cfg keys the command line set
  std::string m_exeFolderOverride;
  void* m_debugLibrary = nullptr;
  void (*m_dumpSymbolInfo)(const char* reportPath, const char* instanceName) = nullptr;
  LoadingLayout m_loading;
  std::string m_graphicsProblem;  // why InitGraphics loaded no driver
  double m_framePeriod = kFramePeriod;
  int m_backgroundRed = 65, m_backgroundGreen = 65, m_backgroundBlue = 65;
  uint8_t m_quietExit = 1;
  bool m_captionBar = true;
  bool m_timingOn = false;
  int m_timingIndex = 0;
  bool m_initialising = false;
  bool m_shuttingDown = false;
  bool m_shutdownDone = false;
  bool m_inFrame = false;
  bool m_closed = false;
  bool m_quitPosted = false;
  int m_exitCode = 0;
  std::string m_lastProgressText;
  int m_lastProgressPercent = 0;
  double m_progressFraction = 0;
  bool m_progressShown = false;
};

// The application object (defined by the program's registration file).
extern CXEQApp XEQApp;
