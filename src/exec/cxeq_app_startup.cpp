// The application's start-up: configuration files, command line, main
// window, graphics and the loading screen, up to the first frame.
#include "exec/cxeq_app.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "exec/command_line.h"
#include "exec/config_file.h"
#include "exec/cxeq.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "exec/shell_settings.h"
#include "exec/text_format.h"
#include "exec/whole_file.h"
#include "platform/dynamic_library.h"
#include "platform/message_box.h"
#include "platform/stop_signals.h"

// Points into the most recently constructed CXEQApp and is null before one exists, so users such
// as ReadPath test it first.
const AppSettingsBlock* AppSettings = nullptr;

namespace {

// Progress is a static callback without an object argument; this is how it finds the application
// that draws the bar.
CXEQApp* g_progressTarget = nullptr;

// Reads an int setting that must lie in lo..hi; a value outside is refused
// with a message and def is stored instead.
void ReadRangedInt(ConfigFile& file, const char* section, const char* key, int* value, int def, int lo,
                   int hi) {
  // With RED=300 and the range 0..255, the user sees a warning and the default 65 is stored, so
  // callers can rely on the range afterwards.
  file.GetIntDef(section, key, value, def);
  if (*value >= lo && *value <= hi) return;
  // Read again as text so that the message quotes what the file holds, not the converted number.
  char text[256] = "";
  file.GetString(section, key, text, sizeof text);
  const std::string message =
      TextFormat(kOutOfRange, text, key, file.GetPath() ? file.GetPath() : "", lo, hi);
  PlatformMessageBox(nullptr, message.c_str(), kAppCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
  *value = def;
}

constexpr PlatformColour kWhite{255, 255, 255};
constexpr PlatformColour kBlack{0, 0, 0};
constexpr PlatformColour kBlue{0, 0, 255};
constexpr PlatformColour kVersionGrey{155, 155, 155};
constexpr PlatformColour kInfoGrey{152, 152, 152};
constexpr PlatformFont kLargeFont{"Arial", 20, 9, 600};
constexpr PlatformFont kSmallFont{"Arial", 14, 6, 600};
constexpr int kBarWidth = 317;
constexpr int kBarHeight = 24;

}  // namespace

// The default factory doubles as a marker: Init starts the platform's GUI only while this factory
// is still in place.
CXEQApp::CXEQApp() : m_windowFactory(&PlatformCreateMainWindow) {
  TextCopy(m_settings.productName, kProductName);
  AppSettings = &m_settings;
}

CXEQApp::~CXEQApp() {
  // Cleared only when it still refers to this object, so destroying one application does not
  // detach another.
  if (AppSettings == &m_settings) AppSettings = nullptr;
  if (g_progressTarget == this) g_progressTarget = nullptr;
}

int CXEQApp::WinMain(int argc, char** argv) {
  // A start-up that failed is never reported as success.
  const int code = Init(argc, argv) ? PlatformRunEventLoop() : kExitFailure;
  // The window must go before the GUI layer it belongs to is shut down.
  ReleaseWindow();
  PlatformShutdownGui();
  return code;
}

// The steps depend on each other: folders come before configuration, configuration before the
// window, the window before the graphics driver, and all of them before the modules' initialise
// pass. While m_initialising is set, FrameTick does nothing and OnPaint draws the loading screen,
// so each early return clears it.
bool CXEQApp::Init(int argc, char** argv) {
  m_initialising = true;
  PlatformCatchStopSignals();
  m_settings.instance = 1;
  TextCopy(m_settings.productName, kProductName);

  if (m_windowFactory == &PlatformCreateMainWindow && !PlatformInitGui(argc, argv)) {
    // Without a display no message box can be shown, so the reason goes to stderr.
    std::fprintf(stderr, "%s: no display to open the main window on\n", kProductName);
    m_initialising = false;
    return false;
  }

  // This folder is the base for user.cfg, the debug library and the icon. UserPaths.exe starts out
  // the same, but PATH_EXE may change it later, while m_settings.exeFolder stays as it is.
  const char* exe = m_exeFolderOverride.empty() ? ExeFolder() : m_exeFolderOverride.c_str();
  TextCopy(m_settings.exeFolder, exe);
  TextCopy(UserPaths.exe, exe);

  // The debug library is optional, and start-up goes on without it.
  m_debugLibrary =
      PlatformLoadLibrary((std::string(m_settings.exeFolder) + "/" + kDebugSymbolLibrary).c_str());
  if (m_debugLibrary) {
    m_dumpSymbolInfo = reinterpret_cast<void (*)(const char*, const char*)>(
        PlatformGetEntry(m_debugLibrary, "DumpSymbolInfo"));
  }

  m_tokens.clear();
  for (int i = 0; i < argc; ++i) m_tokens.emplace_back(argv[i] ? argv[i] : "");
  // Handed over before LoadConfiguration, which blanks the tokens it uses and finally empties the
  // list.
  XEQCommandLine = m_tokens;
  if (!LoadConfiguration()) {
    m_initialising = false;
    return false;
  }
  // This only warns; a small or low-colour screen does not stop the start-up.
  CheckDisplay();
  // A refused scratch folder is forgotten, so that no module writes there.
  if (!ClearFolder(UserPaths.scratch)) UserPaths.scratch[0] = '\0';

  // Loading-screen and window settings.
  char title[255] = "";
  OptionsDat.GetString(kLoadingSection, "APP_TITLE", title, sizeof title);
  if (!title[0]) TextCopy(title, kDefaultTitle);
  FormatTitle(title);
  OptionsDat.GetString(kLoadingSection, "FILE_BGNDLOAD", m_loading.picture, sizeof m_loading.picture);
  // Needs the picture name just read, and UserPaths.exe as LoadConfiguration left it.
  ReadLoadingPicture();
  // GetByteDef fills a char, so the value passes through one before it is stored unsigned. A
  // missing key gives 0, which for the CLEAR_ keys means that the part is drawn.
  auto readByte = [](const char* key, uint8_t* dest) {
    char v = 0;
    OptionsDat.GetByteDef(kLoadingSection, key, &v, 0);
    *dest = static_cast<uint8_t>(v);
  };
  readByte("CLEAR_LOAD_INFO", &m_loading.clearLoadInfo);
  readByte("CLEAR_PROGRESS_BAR", &m_loading.clearProgressBar);
  readByte("PROGRESS_BAR_POSITION", &m_loading.progressBarPosition);
  readByte("CLEAR_COPYRIGHT", &m_loading.clearCopyright);
  readByte("COPYRIGHT_POSITION", &m_loading.copyrightPosition);
  readByte("CLEAR_VERSION", &m_loading.clearVersion);
  ReadRangedInt(OptionsDat, kBackgroundSection, "RED", &m_backgroundRed, 65, 0, 255);
  ReadRangedInt(OptionsDat, kBackgroundSection, "GREEN", &m_backgroundGreen, 65, 0, 255);
  ReadRangedInt(OptionsDat, kBackgroundSection, "BLUE", &m_backgroundBlue, 65, 0, 255);
  // A missing key means quiet exit, so the instructor's request and the question before a lesson's
  // exit have to be switched on by a 0.
  int quiet = 1;
  OptionsDat.GetIntDef(kApplicationSection, kKeyQuietExit, &quiet, 1);
  m_quietExit = quiet != 0;

  // These are fixed pixel positions that PaintSplash uses unscaled. Position value 1 puts the bar
  // at 663,700 and any other value puts it at 641,598.
  m_loading.infoBox = {650, 250, 950, 274};
  m_loading.barLeft = m_loading.progressBarPosition == 1 ? 663 : 641;
  m_loading.barTop = m_loading.progressBarPosition == 1 ? 700 : 598;
  m_loading.noticeX = m_loading.copyrightPosition == 1 ? 25 : 605;
  m_loading.noticeY = m_loading.copyrightPosition == 1 ? 722 : 645;
  m_loading.versionX = 900;
  m_loading.versionY = 70;

  // The new window is repainted at once, and that paint is the loading screen, so everything in
  // m_loading has to be filled by now.
  if (!CreateMainWindow()) {
    m_initialising = false;
    return false;
  }
  // The driver is given the window's handle and therefore comes after the window. On failure
  // m_graphicsProblem holds the reason for the message.
  if (!InitGraphics()) {
    PlatformMessageBox(nullptr, TextFormat(kDriverMissing, m_graphicsProblem.c_str()).c_str(),
                       kLoadingErrorCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
    m_initialising = false;
    return false;
  }
  StoreRectangles();
  // The handle and the rectangles are published before the initialise pass, so modules find them
  // set while they start.
  XEQMainWindow = m_window->Handle();
  m_settings.mainWindow = 1;

  m_framePeriod = kFramePeriod;
  // The target is set before the callback is registered, so the first report already reaches this
  // object.
  g_progressTarget = this;
  CXEQ::SetProgressCallback(&CXEQApp::Progress);
  if (!CXEQ::Execute(XEQ_INITIALIZE, kFramePeriod, 0)) {
    XEQMessageBox("unable to initialize... ABORTED.", kAppCaption, MB_OK | MB_ICONINFORMATION);
    m_exitCode = kExitFailure;
    // Shutdown posts the quit with kExitFailure and destroys the window. Init still returns true,
    // so WinMain enters the event loop to take that quit.
    Shutdown();
  }
  // Cleared before the repaint, so that it draws the background and not the loading screen again,
  // and before the timer, so that its ticks are not dropped.
  m_initialising = false;
  // After a failed initialise pass the window no longer exists and no timer is started.
  if (m_window && m_window->Exists()) {
    m_window->Repaint();
    m_window->StartTimer(kFrameTimerMs);
  }
  return true;
}

void CXEQApp::FormatTitle(const char* title) {
  const std::string suffix = TextFormat(" (%s)", kVersionText);
  // The title gives way, never the version: of an array of N bytes, one is kept for the terminator
  // and the suffix takes its full length. The subtraction is unsigned, so the suffix has to be
  // shorter than the array.
  const size_t room = sizeof m_settings.windowTitle - 1 - suffix.size();
  std::string t(title ? title : "");
  if (t.size() > room) t.resize(room);
  TextCopy(m_settings.windowTitle, t + suffix);
}

// Tells the user where a wrong path came from. The names are compared without regard to case
// against the keys that LoadConfiguration collected from the command line.
std::string CXEQApp::SettingSource(const char* key) const {
  for (const std::string& k : m_commandLineKeys) {
    if (TextEqualNoCase(k, key)) return kSettingFromCommandLine;
  }
  return TextFormat(kSettingFromUserCfg, m_settings.exeFolder);
}

// Works as a chain: user.cfg is read from the program's folder, the command line overrides its
// keys, the resulting PATH_DATA locates options.dat, and that file may then allow further
// overrides. Either file failing to load ends the start-up with a message.
bool CXEQApp::LoadConfiguration() {
  if (UserCfg.Load(m_settings.exeFolder) != 0) {
    const char* path = UserCfg.GetPath() ? UserCfg.GetPath() : "user.cfg";
    const std::string text =
        UserCfg.LoadResult() == WholeFileResult::kMissing
            ? TextFormat("The option file %s was not found.\n", path)
            : TextFormat(kUnreadableUserCfg, path, WholeFileProblem(UserCfg.LoadResult()));
    PlatformMessageBox(nullptr, text.c_str(), kLoadingErrorCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
    return false;
  }

  // PATH_ and FILE_ tokens set keys of user.cfg before anything is read.
  m_commandLineKeys.clear();
  // Token 0 is the program itself and is skipped.
  for (size_t i = 1; i < m_tokens.size(); ++i) {
    std::string& tok = m_tokens[i];
    if (TextEqualNoCase(tok, kDrOptionWord)) {
      UserCfg.SetValue(kApplicationSection, kKeyDrOption, "1");
      // A used token is blanked, so that the later pass for options.dat finds no '=' in it.
      tok.clear();
      continue;
    }
    const size_t eq = tok.find('=');
    if (eq == std::string::npos ||
        (tok.find("PATH_") == std::string::npos && tok.find("FILE_") == std::string::npos)) {
      continue;
    }
    // The split is at the first '=', so a value may contain more of them. PATH_DATA=../d=1 sets
    // the key PATH_DATA to ../d=1.
    const std::string key = tok.substr(0, eq);
    const std::string value = tok.substr(eq + 1);
    // The prefix may stand anywhere in the key, and a key containing both words counts as a path.
    if (key.find("PATH_") != std::string::npos) {
      UserCfg.SetValue(kUserPathsSection, key.c_str(), value.c_str());
      m_commandLineKeys.push_back(key);
    } else if (key.find("FILE_") != std::string::npos) {
      UserCfg.SetValue(kUserFilesSection, key.c_str(), value.c_str());
      m_commandLineKeys.push_back(key);
    }
    tok.clear();
  }

  // Comes after the overrides, so the folders reflect the command line as well as the file.
  ReadUserPaths();
  TextCopy(m_settings.dataFolder, UserPaths.data);

  if (OptionsDat.Load(UserPaths.data) != 0) {
    const char* path = OptionsDat.GetPath() ? OptionsDat.GetPath() : "options.dat";
    // The message names the origin of PATH_DATA, because a wrong folder there is what makes
    // options.dat seem to be missing.
    const std::string source = SettingSource("PATH_DATA");
    const std::string text =
        OptionsDat.LoadResult() == WholeFileResult::kMissing
            ? TextFormat("The option file %s was not found.\nVerify the PATH_DATA %s.", path, source.c_str())
            : TextFormat(kUnreadableOptions, path, WholeFileProblem(OptionsDat.LoadResult()), source.c_str());
    PlatformMessageBox(nullptr, text.c_str(), kLoadingErrorCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
    return false;
  }
  ReadOptions();

  // Other KEY=value tokens set keys of the named section of options.dat, for
  // the modules that read it during the initialise pass.
  if (ShellOptions.overrideSwitch && ShellOptions.overrideSection[0]) {
    // ReadOptions has already run, so what it copied into ShellOptions stays as it was. Later
    // reads of OptionsDat, such as Init's loading-screen settings, see the new values if they use
    // the named section.
    for (size_t i = 1; i < m_tokens.size(); ++i) {
      std::string& tok = m_tokens[i];
      const size_t eq = tok.find('=');
      if (eq == std::string::npos) continue;
      OptionsDat.SetValue(ShellOptions.overrideSection, tok.substr(0, eq).c_str(),
                          tok.substr(eq + 1).c_str());
      tok.clear();
    }
  }
  m_tokens.clear();
  return true;
}

// A value that starts with a dot is taken from the program's folder, not the current directory:
// with the folder /opt/sim, ./data becomes /opt/sim/./data. Other values are kept as written. The
// length is the full size of dest.
void CXEQApp::ReadPath(ConfigFile& file, const char* section, const char* key, char* dest, int length) {
  if (file.GetString(section, key, dest, length) != 0) return;
  if (dest[0] == '.') {
    const std::string value(dest);
    // The stored folder is preferred because Init may have put an override there; ExeFolder is the
    // fallback when no application has set one.
    const char* exe =
        AppSettings && AppSettings->exeFolder[0] ? AppSettings->exeFolder : ExeFolder();  // set by Init
    TextCopy(dest, static_cast<size_t>(length), std::string(exe ? exe : "") + "/" + value);
  }
}

void CXEQApp::ReadUserPaths() {
  constexpr int n = static_cast<int>(kUserPathLength);
  // Changing PATH_EXE does not move the base of the relative paths below, since ReadPath starts
  // from m_settings.exeFolder.
  ReadPath(UserCfg, kUserPathsSection, "PATH_EXE", UserPaths.exe, n);
  ReadPath(UserCfg, kUserPathsSection, "PATH_FLTPLN", UserPaths.routes, n);
  ReadPath(UserCfg, kUserPathsSection, "PATH_LESSON", UserPaths.lessons, n);
  ReadPath(UserCfg, kUserPathsSection, "PATH_SNAP", UserPaths.snapshots, n);
  ReadPath(UserCfg, kUserPathsSection, "PATH_NDB", UserPaths.navDatabase, n);
  ReadPath(UserCfg, kUserPathsSection, "PATH_SCRATCH", UserPaths.scratch, n);
  ReadPath(UserCfg, kUserPathsSection, "PATH_DR", UserPaths.reports, n);
  ReadPath(UserCfg, kUserPathsSection, "PATH_DATA", UserPaths.data, n);
  ReadPath(UserCfg, kUserPathsSection, "PATH_DSP", UserPaths.display, n);
  ReadPath(UserCfg, kUserPathsSection, "PATH_PANEL", UserPaths.panels, n);
  EnsureFolder(UserPaths.snapshots);
  // These are read as plain text, so a leading dot is not expanded as it is for the paths.
  UserCfg.GetString(kUserFilesSection, "FILE_YRD", UserPaths.panelFile, n);
  UserCfg.GetString(kUserFilesSection, "FILE_CDU", UserPaths.cduFile, n);
  UserCfg.GetString(kUserFilesSection, "FILE_YRDACFG", UserPaths.panelSetFile, n);
  UserCfg.GetIntDef(kApplicationSection, kKeyFrameControls, &ShellOptions.frameControls, 0);
  ReadRangedInt(UserCfg, kScreenSection, kKeyScreenWidth, &ShellOptions.screenWidth, 0, 0, kMaxScreenSize);
  ReadRangedInt(UserCfg, kScreenSection, kKeyScreenHeight, &ShellOptions.screenHeight, 0, 0, kMaxScreenSize);
  const PlatformRect screen = PlatformPrimaryScreenRect();
  // A size of 0, also the default, means the primary screen's own size: on a screen 1920 wide, an
  // unset width becomes 1920. From here on the sizes serve CheckDisplay and CreateMainWindow.
  if (ShellOptions.screenWidth == 0) ShellOptions.screenWidth = screen.Width();
  if (ShellOptions.screenHeight == 0) ShellOptions.screenHeight = screen.Height();
}

void CXEQApp::ReadOptions() {
  constexpr int n = static_cast<int>(kUserPathLength);
  ShellOptionTable& o = ShellOptions;
  OptionsDat.GetString(kAircraftSection, "AC_MODEL", o.acModel, sizeof o.acModel);
  // The display and panel folders and the three file names were already read from user.cfg. A
  // value found here replaces that one, even if it came from the command line.
  ReadPath(OptionsDat, kUserPathsSection, "PATH_DSP", UserPaths.display, n);
  ReadPath(OptionsDat, kUserPathsSection, "PATH_PANEL", UserPaths.panels, n);
  OptionsDat.GetString(kUserFilesSection, "FILE_YRD", UserPaths.panelFile, n);
  OptionsDat.GetString(kUserFilesSection, "FILE_CDU", UserPaths.cduFile, n);
  OptionsDat.GetString(kUserFilesSection, "FILE_YRDACFG", UserPaths.panelSetFile, n);
  OptionsDat.GetString(kEngineSection, kKeyEngineText, o.acEngine, sizeof o.acEngine);
  OptionsDat.GetString(kFmsSection, "FMS_OP_PROGRAM", o.fmsOpProgram, sizeof o.fmsOpProgram);
  OptionsDat.GetString(kDatabaseSection, "NDB_ID", o.ndbId, sizeof o.ndbId);
  OptionsDat.GetString(kDatabaseSection, "NDB_DATE1", o.ndbDate1, sizeof o.ndbDate1);
  OptionsDat.GetString(kDatabaseSection, "NDB_DATE2", o.ndbDate2, sizeof o.ndbDate2);
  OptionsDat.GetString(kReportSection, "PROJECT", o.drProject, sizeof o.drProject);
  OptionsDat.GetInt(kReportSection, "PROJECTNUM", &o.drProjectNum);
  OptionsDat.GetFloat(kDefaultsSection, "DEFAULT_LAT", &o.defaultLat);
  OptionsDat.GetFloat(kDefaultsSection, "DEFAULT_LON", &o.defaultLon);
  OptionsDat.GetFloat(kDefaultsSection, "DEFAULT_MAGVAR", &o.defaultMagVar);
  OptionsDat.GetFloat(kDefaultsSection, "DEFAULT_ELEVATION", &o.defaultElevation);
  char sw = 0;
  OptionsDat.GetByteDef(kOverrideSection, kKeyOverrideSwitch, &sw, 0);
  o.overrideSwitch = static_cast<uint8_t>(sw);
  OptionsDat.GetString(kOverrideSection, kKeyOverrideSectionName, o.overrideSection,
                       sizeof o.overrideSection);
}

// The size is compared with the virtual screen, which spans all monitors, while the default size
// comes from the primary one. The result is true in every case, as both checks only inform the
// user.
bool CXEQApp::CheckDisplay() {
  const PlatformRect screen = PlatformVirtualScreenRect();
  if (screen.Width() < ShellOptions.screenWidth || screen.Height() < ShellOptions.screenHeight) {
    const std::string text = TextFormat("This program is best run in screen resolution %dx%d",
                                        ShellOptions.screenWidth, ShellOptions.screenHeight);
    PlatformMessageBox(nullptr, text.c_str(), "Message", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
  }
  if (PlatformScreenDepth() < 16) {
    PlatformMessageBox(nullptr,
                       "For optimum graphics quality, this program requires 16-bit or higher color palette.\n"
                       "The current display settings will degrade the graphics.",
                       kAppCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
  }
  return true;
}

bool CXEQApp::CreateMainWindow() {
  int caption = 1, maximise = 1;
  OptionsDat.GetIntDef(kApplicationSection, "APPLICATION_CAPTION_BAR", &caption, 1);
  OptionsDat.GetIntDef(kApplicationSection, "APPLICATION_MAXIMIZE", &maximise, 1);
  PlatformWindowOptions o;
  o.className = m_settings.productName;
  o.title = m_settings.windowTitle;
  o.captionBar = caption != 0;
  m_captionBar = o.captionBar;
  // Frame-controls 0 flips the controls: a captioned window loses them, a
  // pop-up window gains them.
  const bool fc = ShellOptions.frameControls != 0;
  // With frame-controls nonzero it is the other way round: a captioned window keeps its controls
  // and a pop-up window has none.
  o.frameControls = o.captionBar ? fc : !fc;
  o.width = ShellOptions.screenWidth;
  o.height = ShellOptions.screenHeight;
  o.maximise = maximise != 0;
  o.iconFile = std::string(m_settings.exeFolder) + "/xeq_icon.png";
  m_closed = false;
  // The application passes itself along to receive the window's events. A null window makes Init
  // give up.
  m_window = m_windowFactory(o, this);
  if (!m_window) return false;
  m_window->Repaint();
  return true;
}

// Only cards 0 and 1 are accepted, and the driver has to answer exactly 1 for success.
bool CXEQApp::InitGraphics() {
  int card = 0;
  UserCfg.GetIntDef(kGraphicsSection, kKeyGfxCard, &card, 0);
  // The refusal text is stored in advance, so the early return below already has its reason; a
  // driver that fails to load replaces it.
  m_graphicsProblem = TextFormat(kDriverCardRefused, card);
  if ((card != 0 && card != 1) || !m_collab.loadDriver) return false;
  // The instance is a plain number carried in a pointer argument, not an address to follow. The
  // card number is turned round for the driver: card 0 passes 1 and card 1 passes 0.
  if (m_collab.loadDriver(reinterpret_cast<void*>(static_cast<uintptr_t>(m_settings.instance)),
                          m_window ? m_window->Handle() : nullptr, card == 0 ? 1 : 0) == 1)
    return true;
  // Both a null and an empty explanation fall back to the general text.
  const char* why = m_collab.driverProblem ? m_collab.driverProblem() : nullptr;
  m_graphicsProblem = why && *why ? why : kDriverNotLoaded;
  return false;
}

void CXEQApp::StoreRectangles() {
  const PlatformRect d = PlatformPrimaryScreenRect();
  m_settings.desktop = {d.left, d.top, d.right, d.bottom};
  if (m_window) {
    const PlatformRect c = m_window->ClientRect();
    // Only the top edge is moved down by the caption's height: a top of 0 with a caption of 22 is
    // stored as 22, and the bottom stays.
    m_settings.client = {c.left, c.top + PlatformCaptionHeight(), c.right, c.bottom};
  }
}

void CXEQApp::Progress(double fraction, const char* name) {
  if (g_progressTarget) g_progressTarget->DrawProgress(fraction, name);
}

// Only records the state and asks for a repaint; PaintSplash does the drawing. The percentage is
// cut, not rounded, so 0.999 shows 99 and only a full 1.0 shows 100.
void CXEQApp::DrawProgress(double fraction, const char* moduleName) {
  fraction = std::clamp(fraction, 0.0, 1.0);
  m_lastProgressText = TextFormat("initializing %s", moduleName ? moduleName : "");
  m_lastProgressPercent = static_cast<int>(fraction * 100);
  m_progressFraction = fraction;
  m_progressShown = true;
  if (m_window) m_window->Repaint();
}

void CXEQApp::OnPaint(PlatformCanvas& canvas) {
  // This flag alone chooses the picture, so the loading screen stays until Init has finished the
  // initialise pass.
  if (m_initialising) {
    PaintSplash(canvas);
  } else {
    PaintBackground(canvas);
  }
}

// A picture that cannot be used costs only a notice, and start-up continues. The folder is passed
// to the reader as a boundary, so a configured name that leads out of it is refused.
void CXEQApp::ReadLoadingPicture() {
  m_loading.pictureBytes.clear();
  const bool named = m_loading.picture[0] != '\0';
  const std::string folder = UserPaths.exe;
  const std::string path = folder + "/" + (named ? m_loading.picture : kLoadingPictureDefault);
  const WholeFileResult r = ReadWholeFile(path, &m_loading.pictureBytes, kLoadingPictureMaxBytes, folder);
  // No picture of the default name is no fault: the screen is black.
  if (r == WholeFileResult::kOk || (r == WholeFileResult::kMissing && !named)) return;
  const char* why =
      r == WholeFileResult::kOutsideFolder ? "it lies outside the program's folder" : WholeFileProblem(r);
  const std::string text = TextFormat(kLoadingPictureRefused, path.c_str(), why);
  PlatformNoticeBox(nullptr, text.c_str(), kAppCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}

void CXEQApp::PaintSplash(PlatformCanvas& canvas) {
  const PlatformRect d = PlatformPrimaryScreenRect();
  canvas.SetPen(nullptr);
  canvas.SetBrush(&kBlack);
  // Covers at least 1024 by 768, even when the screen reports less.
  canvas.Rectangle({0, 0, std::max(d.Width(), 1024), std::max(d.Height(), 768)});
  canvas.Text(420, 360, "Please Wait......", kLargeFont, kWhite);
  // Drawn after the waiting text, so an opaque picture hides the text where they overlap.
  if (!m_loading.pictureBytes.empty()) canvas.Image(0, 0, m_loading.pictureBytes);
  // The notice takes the colour of the text before it: grey when the version is shown, white when
  // it is not.
  PlatformColour last = kWhite;
  if (!m_loading.clearVersion) {
    canvas.Text(m_loading.versionX, m_loading.versionY, kVersionText, kLargeFont, kVersionGrey);
    last = kVersionGrey;
  }
  if (!m_loading.clearCopyright)
    canvas.Text(m_loading.noticeX, m_loading.noticeY, kNoticeText, kSmallFont, last);
  // Until the first progress report there is neither a module name nor a fraction to draw.
  if (!m_progressShown) return;

  if (!m_loading.clearLoadInfo) {
    const PlatformRect& box = m_loading.infoBox;
    canvas.SetPen(nullptr);
    canvas.SetBrush(&kWhite);
    canvas.Rectangle(box);
    canvas.Text(box.left + 5, box.top + 3, m_lastProgressText.c_str(), kSmallFont, kInfoGrey, &box);
  }
  if (!m_loading.clearProgressBar) {
    const int left = m_loading.barLeft, top = m_loading.barTop;
    // The bar is two rectangles that meet at the split. At a fraction of 0.5 and a left edge of
    // 641, the blue part runs from 641 to 799 and the white part from 799 to 958.
    const int split = left + static_cast<int>(m_progressFraction * kBarWidth);
    canvas.SetPen(&kBlack);
    canvas.SetBrush(&kBlue);
    // The two tests leave out the part without width, blue at 0 and white at 1, which would
    // otherwise be drawn with a black outline.
    if (split > left) canvas.Rectangle({left, top, split, top + kBarHeight});
    canvas.SetBrush(&kWhite);
    if (split < left + kBarWidth) canvas.Rectangle({split, top, left + kBarWidth, top + kBarHeight});
    canvas.Text(left + 144, top + 4, TextFormat("%03d%%", m_lastProgressPercent).c_str(), kSmallFont,
                kInfoGrey);
  }
}

void CXEQApp::PaintBackground(PlatformCanvas& canvas) {
  // ReadRangedInt has kept each component in 0..255, so the casts lose nothing.
  const PlatformColour bg{static_cast<uint8_t>(m_backgroundRed), static_cast<uint8_t>(m_backgroundGreen),
                          static_cast<uint8_t>(m_backgroundBlue)};
  PlatformRect c = m_window ? m_window->ClientRect() : PlatformRect{0, 0, 1024, 768};
  canvas.SetPen(nullptr);
  canvas.SetBrush(&bg);
  canvas.Rectangle(c);
}

// Separate from Shutdown, which destroys the window but keeps the object, because Shutdown can run
// inside one of the window's own event calls.
void CXEQApp::ReleaseWindow() { m_window.reset(); }
