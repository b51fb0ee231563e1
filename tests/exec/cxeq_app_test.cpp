/*
 * Drives the shell application through start-up, frames and shutdown, with a fake window, fake
 * driver callbacks and captured message boxes. The fixture writes user.cfg and options.dat into a
 * temporary folder, and Init reads them from there, so a test must write its files and construct
 * its modules before it starts the application. Tests then call the frame, key and close handlers
 * by hand and read the effects from the modules' pass counts, the window and g_flags.
 * Configuration, paths and options are globals shared by the tests, which is why they are reset
 * before each start.
 */
#include "exec/cxeq_app.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exec/config_file.h"
#include "exec/cxeq.h"
#include "exec/main_window.h"
#include "exec/shell_settings.h"
#include "fake_main_window.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Both the inputs and the records of the fake callbacks: tests set driverResult and the exit
// switches, while the callbacks write driverMode and count unloads. A driverMode still at -1 means
// that no load was tried.
struct Flags {
  int driverResult = 1;
  int driverMode = -1;
  int unloads = 0;
  bool fastTime = false, instructorExit = false, lessonExit = false, lessonImmediate = false;
};
Flags g_flags;

// A module that records its passes. The pass kind indexes runs directly, so XEQ_INITIALIZE,
// XEQ_RUN and XEQ_TERMINATE have to lie within 0 to 2.
class ShellModule : public CXEQ {
 public:
  explicit ShellModule(const char* name) : CXEQ(name, nullptr, XEQ_RATE_EVERY_FRAME, 0) {}
  int Run(int kind, double dt) override {
    ++runs[kind];
    lastDt = dt;
    // Key states are sampled during the run pass, one entry per frame, because that is where a
    // module would read them. Index 6 is F7, as the array counts from F1 at 0.
    if (kind == XEQ_RUN && AppSettings) {
      f7Seen.push_back(AppSettings->fKeys[6]);
      escSeen.push_back(AppSettings->escKey);
    }
    // Returning 0 reports a failed pass. The starting failKind of -1 matches no kind, so a module
    // succeeds until a test picks the pass that should fail.
    return kind == failKind ? 0 : 1;
  }
  int runs[3] = {0, 0, 0};
  double lastDt = 0;
  int failKind = -1;
  std::vector<int> f7Seen, escSeen;
};

// The lambdas capture nothing and look at g_flags when they are called, so a test can change a
// flag after Init and the next frame sees it.
AppCollaborators TestCollaborators() {
  AppCollaborators c;
  c.loadDriver = [](void*, void*, int mode) {
    g_flags.driverMode = mode;
    return g_flags.driverResult;
  };
  c.unloadDriver = [] { ++g_flags.unloads; };
  c.driverProblem = [] {
    return "the graphics driver libqsdgdi.so was looked for in /opt/trainer (the program's folder) and on "
           "the "
           "system's library path: not there.";
  };
  c.fastTime = [] { return g_flags.fastTime; };
  c.instructorExit = [] { return g_flags.instructorExit; };
  c.lessonExit = [] { return g_flags.lessonExit; };
  c.lessonImmediateExit = [] { return g_flags.lessonImmediate; };
  return c;
}

// Fixture with one application that is ready to start: SetUp prepares files and collaborators but
// does not call Init, so a test can still replace the configuration first.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These globals outlive a test. Without the reset, values read by one test would still be
    // there for the next one.
    g_flags = Flags{};
    UserCfg = ConfigFile("user.cfg");
    OptionsDat = ConfigFile("options.dat");
    UserPaths = UserPathTable{};
    ShellOptions = ShellOptionTable{};
    FakeMainWindow::failCreate = false;
    // An output stream creates a file but no folder, so data has to exist before WriteOptions is
    // called.
    fs::create_directories(root / "data");
    // FILE_CDU is given here and in options.dat with different values, so a test can tell which
    // file won.
    WriteUserCfg(
        "[PATHS]\nPATH_DATA=./data\nPATH_SCRATCH=./scratch\nPATH_SNAP=./snap\n[FILES]\nFILE_CDU=user.gcl\n");
    WriteOptions("[LOADING]\nAPP_TITLE=Trainer\n[FILES]\nFILE_CDU=options.gcl\n");
    app.SetWindowFactory(&FakeMainWindow::Create);
    app.SetExecutableFolder(root.c_str());
    app.SetCollaborators(TestCollaborators());
  }
  // A test may end without shutting down; clearing the global keeps its window handle from
  // reaching the next test.
  void TearDown() override { XEQMainWindow = nullptr; }
  void WriteUserCfg(const std::string& text) { std::ofstream(root / "user.cfg") << text; }
  // Replaces the whole file, so sections written by SetUp are gone unless the new text repeats
  // them. Without a folder argument it writes to data.
  void WriteOptions(const std::string& text, const fs::path& folder = {}) {
    std::ofstream((folder.empty() ? root / "data" : folder) / "options.dat") << text;
  }
  // argv points into the strings of args, so the pointers are collected only after the program
  // name has been inserted, and they are valid only until this method returns.
  bool Start(std::vector<std::string> args = {}) {
    args.insert(args.begin(), "tarven");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return app.Init(static_cast<int>(argv.size()), argv.data());
  }
  // Dereferences the window last created, so it may be called only after a start that got as far
  // as making one.
  FakeMainWindow& Window() { return *FakeMainWindow::last; }
  // A start of its own, as the next run of the program would be.
  bool StartAgain(std::vector<std::string> args = {}) {
    // The globals are emptied as in a new process, but files on disk stay, which lets a test look
    // at what one run leaves for the next. The application is shut down before returning, so only
    // globals, files and messages can be checked afterwards.
    UserCfg = ConfigFile("user.cfg");
    OptionsDat = ConfigFile("options.dat");
    UserPaths = UserPathTable{};
    ShellOptions = ShellOptionTable{};
    CXEQApp next;
    next.SetWindowFactory(&FakeMainWindow::Create);
    next.SetExecutableFolder(root.c_str());
    next.SetCollaborators(TestCollaborators());
    args.insert(args.begin(), "tarven");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    const bool ok = next.Init(static_cast<int>(argv.size()), argv.data());
    next.Shutdown();
    return ok;
  }
  std::string Expand(std::string text) const {
    // 6 is the length of "{root}". The search begins again at the front after each replacement, so
    // the folder's own path must not contain that token, or the loop would not end.
    for (size_t p; (p = text.find("{root}")) != std::string::npos;) text.replace(p, 6, root.string());
    return text;
  }

  // Members are built in this order and destroyed in reverse: root is taken from temp, and app is
  // gone before the harness and the temporary folder are.
  TempDir temp{"shell"};
  const fs::path root = temp.Path();
  ExecutiveHarness harness;
  CXEQApp app;
};

TEST_F(ShellTest, StartUpShowsProgressPerModuleThenRunsFrames) {
  ShellModule a("A@a"), b("B@b"), c("C@c");
  MessageCapture boxes;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(boxes.Messages().empty());
  EXPECT_EQ(g_flags.driverMode, 1);  // GFX_CARD absent: the GDI-like flavour
  EXPECT_EQ(a.runs[XEQ_INITIALIZE], 1);
  EXPECT_DOUBLE_EQ(c.lastDt, 0.1);
  EXPECT_FALSE(app.Initialising());
  // The timer's 100 ms and the 0.1 s handed to the modules are the same frame period.
  EXPECT_EQ(Window().timerMs, 100);
  EXPECT_EQ(XEQMainWindow, Window().Handle());
  EXPECT_EQ(Window().Title(), "Trainer (1.0)");
  EXPECT_EQ(std::string(AppSettings->windowTitle), "Trainer (1.0)");
  // The relative path is appended as written, so its "./" stays in the result.
  EXPECT_EQ(std::string(AppSettings->dataFolder), root.string() + "/./data");

  std::vector<std::string> progress;
  for (const auto& paint : Window().paints) {
    for (const auto& t : paint.texts) {
      // Keeps only the module names and percentages, as the loading screen's fixed texts are drawn
      // too.
      if (t.text.rfind("initializing", 0) == 0 || t.text.find('%') != std::string::npos)
        progress.push_back(t.text);
    }
  }
  // Three modules make steps of a third: 33.3 is shown as 033% and 66.7 as 066%, so the figure is
  // cut, not rounded, and padded to three digits.
  EXPECT_EQ(progress, (std::vector<std::string>{"initializing A@a", "033%", "initializing B@b", "066%",
                                                "initializing C@c", "100%"}));
  // The loading screen's fixed parts; after start-up the background colour.
  const auto& splash = Window().paints.front();
  ASSERT_FALSE(splash.texts.empty());
  EXPECT_EQ(splash.texts.front().text, "Please Wait......");
  EXPECT_TRUE(splash.images.empty()) << "no picture: nothing drawn, nothing said";
  Window().Repaint();
  EXPECT_TRUE(Window().paints.back().texts.empty());
  // options.dat sets no RED here, so 65 is the default.
  EXPECT_EQ(Window().paints.back().rects.back().fill.r, 65);

  app.FrameTick();
  app.FrameTick();
  EXPECT_EQ(a.runs[XEQ_RUN], 2);
  EXPECT_EQ(+AppSettings->cursorX, 12);  // + copies out of the packed block
  EXPECT_EQ(+AppSettings->cursorY, 34);
}

TEST_F(ShellTest, ConfigurationReadsPathsOverridesAndOptions) {
  fs::create_directories(root / "other");
  // Written to other, not data: PATH_DATA on the command line has to replace the one in user.cfg
  // before options.dat is looked for, or this text would not be read at all.
  WriteOptions(
      "[LOADING]\n[FILES]\nFILE_CDU=options.gcl\n[OVERRIDE]\nCOMMAND_LINE_OVERRIDE=1\nOVERRIDE_SECTION=FMC\n"
      "[DEFAULTS]\nDEFAULT_LAT=47.5\n[AIRCRAFT]\nAC_MODEL=" +
          std::string(40, 'M') + "\n",
      root / "other");
  MessageCapture boxes;
  // The four arguments take different ways. PATH_DATA and FILE_YRD end up in UserPaths, DUAL_CDU
  // is stored in OptionsDat under the section that OVERRIDE_SECTION names, and "loose", having no
  // equals sign, does not stop the start.
  ASSERT_TRUE(
      Start({"PATH_DATA=" + (root / "other").string(), "FILE_YRD=panels.yrd", "DUAL_CDU=1", "loose"}));
  EXPECT_EQ(std::string(UserPaths.data), (root / "other").string());
  EXPECT_EQ(std::string(UserPaths.panelFile), "panels.yrd");
  EXPECT_EQ(std::string(UserPaths.cduFile), "options.gcl") << "options.dat wins over user.cfg";
  EXPECT_EQ(std::string(UserPaths.scratch), root.string() + "/./scratch");
  EXPECT_EQ(std::string(UserPaths.snapshots), root.string() + "/./snap");
  EXPECT_TRUE(fs::is_directory(root / "snap")) << "the snapshot folder is made when missing";
  EXPECT_EQ(ShellOptions.defaultLat, 47.5f);
  // Of the 40 letters 19 are kept, which with the terminator makes 20 bytes.
  EXPECT_EQ(std::string(ShellOptions.acModel), std::string(19, 'M'));
  char v[8] = "";
  EXPECT_EQ(OptionsDat.GetString("FMC", "DUAL_CDU", v, sizeof v), 0);
  EXPECT_STREQ(v, "1");
  EXPECT_EQ(Window().Title(), "Tarven Torv (1.0)") << "an empty title gives the default";
}

TEST_F(ShellTest, LongTitleIsCutToFitWithItsVersion) {
  WriteOptions("[LOADING]\nAPP_TITLE=" + std::string(90, 'T') + "\n");
  ASSERT_TRUE(Start());
  // The title gives way, not the version: 73 letters and the 6 characters of " (1.0)" make 79, or
  // 80 bytes with the terminator.
  EXPECT_EQ(std::string(AppSettings->windowTitle), std::string(73, 'T') + " (1.0)");
}

TEST_F(ShellTest, OptionOverridesNeedTheSwitch) {
  MessageCapture boxes;
  ASSERT_TRUE(Start({"DUAL_CDU=1"}));
  // Still just LOADING and FILES, as SetUp wrote them: without COMMAND_LINE_OVERRIDE the argument
  // adds no section.
  EXPECT_EQ(OptionsDat.Sections().size(), 2u);
}

TEST_F(ShellTest, StartUpFailuresShowTheirMessages) {
  struct Case {
    std::string userCfg;  // empty: no user.cfg at all
    int driverResult;
    std::string message;
    std::string folder = {};  // made a folder, in place of a file of that name
    std::vector<std::string> args = {};
  };
  // Each case must stop Init with exactly one message. The hint about PATH_DATA names the place
  // the value came from, user.cfg or the command line, so the user is sent to the right one.
  const std::vector<Case> cases = {
      {"", 1, "The option file {root}/user.cfg was not found.\n"},
      {"[PATHS]\nPATH_DATA=./nowhere\n", 1,
       "The option file {root}/./nowhere/options.dat was not found.\nVerify the PATH_DATA in "
       "{root}/user.cfg."},
      {"[PATHS]\n", 1,
       "The option file /options.dat was not found.\nVerify the PATH_DATA in {root}/user.cfg."},
      {"[PATHS]\nPATH_DATA=./data\n[GRAPHICS]\nGFX_CARD=5\n", 1,
       "Unable to initialize: [GRAPHICS] GFX_CARD=5 in user.cfg names no graphics driver (0 or 1).  "
       "ABORTING..."},
      // The driver's own words: which file was looked for, and where.
      {"[PATHS]\nPATH_DATA=./data\n[GRAPHICS]\nGFX_CARD=1\n", 0,
       "Unable to initialize: the graphics driver libqsdgdi.so was looked for in /opt/trainer (the program's "
       "folder) and on the system's library path: not there.  ABORTING..."},
      {"", 1, "The option file {root}/user.cfg cannot be read: it is a folder.\n", "user.cfg"},
      {"[PATHS]\nPATH_DATA=./data\n", 1,
       "The option file {root}/./data/options.dat cannot be read: it is a folder.\nVerify the PATH_DATA in "
       "{root}/user.cfg.",
       "data/options.dat"},
      {"[PATHS]\nPATH_DATA=./data\n",
       1,
       "The option file {root}/else/options.dat was not found.\nVerify the PATH_DATA on the command line.",
       "",
       {"PATH_DATA={root}/else"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    UserCfg = ConfigFile("user.cfg");
    OptionsDat = ConfigFile("options.dat");
    UserPaths = UserPathTable{};
    // An earlier case may have left a folder with contents under either name, which a plain remove
    // would refuse to delete.
    fs::remove_all(root / "user.cfg");
    fs::remove_all(root / "data" / "options.dat");
    // An empty options.dat is enough to get past the file check, so the later failures, such as
    // those of the driver, can be reached.
    WriteOptions("");
    if (!c.userCfg.empty()) WriteUserCfg(c.userCfg);
    // The check guards the fixture as well: with an empty name, root / c.folder would be root
    // itself, and remove_all would delete the whole test folder.
    if (!c.folder.empty()) {
      fs::remove_all(root / c.folder);
      fs::create_directories(root / c.folder / "inside");
    }
    g_flags.driverResult = c.driverResult;
    CXEQApp local;
    local.SetWindowFactory(&FakeMainWindow::Create);
    local.SetExecutableFolder(root.c_str());
    local.SetCollaborators(TestCollaborators());
    // These failures come before there is a main window, so the box is expected to have no owner.
    MessageCapture boxes(IDOK, /*withMainWindow=*/false);
    std::vector<std::string> args{"tarven"};
    for (const std::string& a : c.args) args.push_back(Expand(a));
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    EXPECT_FALSE(local.Init(static_cast<int>(argv.size()), argv.data()));
    // Stops the test here if there is no message, as the next lines index the first one.
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].text, Expand(c.message));
    EXPECT_FALSE(boxes.Messages()[0].hadOwner);
  }
}

TEST_F(ShellTest, FailedInitialisationShutsDownWithoutTerminatePass) {
  ShellModule a("A@a"), b("B@b");
  b.failKind = XEQ_INITIALIZE;
  MessageCapture boxes;
  // Init still returns true when a module fails. The failure shows in the posted quit and the exit
  // code instead, so a caller cannot rely on the return value alone.
  EXPECT_TRUE(Start());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"unable to initialize... ABORTED."});
  EXPECT_TRUE(app.QuitPosted());
  EXPECT_EQ(app.ExitCode(), kExitFailure) << "a start-up that failed never ends as a success";
  // Module A did initialise, yet it gets no terminate pass, because the start as a whole failed.
  // The driver, loaded by then, is still unloaded.
  EXPECT_EQ(a.runs[XEQ_TERMINATE], 0);
  EXPECT_EQ(g_flags.unloads, 1);
  // A tick that arrives after the quit was posted must not run any module.
  app.FrameTick();
  EXPECT_EQ(a.runs[XEQ_RUN], 0);
}

TEST_F(ShellTest, KeysAreLatchedForExactlyOneFrame) {
  ShellModule m("M@m");
  ASSERT_TRUE(Start());
  app.OnKeyDown(PLATFORM_KEY_ESCAPE);  // pressed during start-up is seen by the first frame only
  app.FrameTick();
  app.OnKeyDown(PLATFORM_KEY_F1 + 6);
  app.FrameTick();
  app.FrameTick();
  // One entry per frame: Escape came before the first, F7 before the second and nothing before the
  // third. No key-up is ever sent, so the return to 0 is the frame's own doing.
  EXPECT_EQ(m.escSeen, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(m.f7Seen, (std::vector<int>{0, 1, 0}));
}

TEST_F(ShellTest, F7StepsThroughFrameAndModuleTimingThenOff) {
  ShellModule a("A@a"), b("B@b"), c("C@c");
  ASSERT_TRUE(Start());
  const std::string title = Window().Title();
  std::vector<std::string> shown;
  // With three modules the cycle has five steps: press 1 shows frame timing, presses 2 to 4 show
  // modules A, B and C, and press 5 turns timing off and restores the title.
  for (int press = 0; press < 5; ++press) {
    app.OnKeyDown(PLATFORM_KEY_F1 + 6);
    app.FrameTick();
    shown.push_back(Window().Title());
  }
  EXPECT_EQ(shown[0].rfind("Frame Timing - Frame: ", 0), 0u) << shown[0];
  EXPECT_EQ(shown[1].rfind("Module Timing - A@a  Avg: ", 0), 0u) << shown[1];
  EXPECT_EQ(shown[3].rfind("Module Timing - C@c", 0), 0u) << shown[3];
  EXPECT_EQ(shown[4], title);
  EXPECT_FALSE(app.TimingOn());

  app.OnKeyDown(PLATFORM_KEY_F1 + 6);  // on at frame timing
  app.OnKeyDown(PLATFORM_KEY_F1 + 5);  // F6 at frame timing does nothing
  // Index 0 stands for frame timing and modules count from 1, so F6 has nowhere to go back to from
  // here.
  EXPECT_EQ(app.TimingIndex(), 0);
  app.OnKeyDown(PLATFORM_KEY_F1 + 6);
  app.OnKeyDown(PLATFORM_KEY_F1 + 5);  // back from module 1 to frame timing
  EXPECT_EQ(app.TimingIndex(), 0);
  EXPECT_TRUE(app.TimingOn());

  // The tick gives the statistics a frame to count, so the 0 checked below comes from the reset.
  app.FrameTick();
  app.OnKeyDown(PLATFORM_KEY_F1 + 7);  // F8 resets the statistics
  EXPECT_EQ(CXEQ::FrameStatistics().frameCount, 0);
}

TEST_F(ShellTest, WithoutCaptionBarTimingIsDrawnOverTheWindow) {
  WriteOptions("[APPLICATION]\nAPPLICATION_CAPTION_BAR=0\n");
  ShellModule a("A@a");
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Window().options.captionBar);
  EXPECT_TRUE(Window().options.frameControls) << "frame-controls 0 gives a pop-up window its controls";
  app.OnKeyDown(PLATFORM_KEY_F1 + 6);
  app.FrameTick();
  // The overlay text is filled up to a fixed 254 characters, so a shorter text also covers what a
  // longer one left behind.
  EXPECT_EQ(Window().overlay.size(), 254u);
  EXPECT_EQ(Window().overlay.rfind("Frame Timing", 0), 0u);
  app.OnKeyDown(PLATFORM_KEY_F1 + 6);
  app.OnKeyDown(PLATFORM_KEY_F1 + 6);
  app.FrameTick();
  // With one module the third press turns timing off. The next frame then draws 254 blanks, which
  // wipes the old text from the window.
  EXPECT_EQ(Window().overlay, std::string(254, ' '));
}

TEST_F(ShellTest, FastTimeGrowsThePeriodUpToOneSecond) {
  ShellModule m("M@m");
  ASSERT_TRUE(Start());
  // Set only after the start, so the period begins at its normal length and grows from there.
  g_flags.fastTime = true;
  double previous = app.FramePeriod();
  for (int i = 0; i < 30; ++i) {
    app.FrameTick();
    EXPECT_GE(app.FramePeriod(), previous);
    EXPECT_LE(app.FramePeriod(), 1.0);
    previous = app.FramePeriod();
  }
  // Thirty frames are enough to get from 0.1 to the limit, and modules receive the grown period as
  // their dt.
  EXPECT_DOUBLE_EQ(app.FramePeriod(), 1.0);
  EXPECT_DOUBLE_EQ(m.lastDt, 1.0);
  g_flags.fastTime = false;
  app.FrameTick();
  // Leaving fast time drops the period back to 0.1 in a single frame; it does not shrink step by
  // step.
  EXPECT_DOUBLE_EQ(m.lastDt, 0.1);
}

TEST_F(ShellTest, ExitDecisionAfterEachFrame) {
  // The answer is what the captured box returns if a question is asked. Cases that should end
  // without a question carry IDNO, so an unexpected question would also keep the program running
  // and fail the check on Closed.
  struct Case {
    const char* name;
    int quiet;
    bool fail, instructor, lesson, immediate;
    int answer;
    bool asked, shutDown;
  };
  // With QUIET_EXIT=1 no question is asked: a failed frame or a lesson request ends the program,
  // and the instructor's request alone is ignored. With 0 an instructor or lesson request asks
  // first, and No keeps the program running even if the frame failed. A failed frame without a
  // request, or an immediate exit, ends it unasked.
  const std::vector<Case> cases = {
      {"nothing", 1, false, false, false, false, IDYES, false, false},
      {"quiet: instructor alone ignored", 1, false, true, false, false, IDYES, false, false},
      {"quiet: failed frame ends", 1, true, false, false, false, IDNO, false, true},
      {"quiet: lesson request ends", 1, false, false, true, false, IDNO, false, true},
      {"asked: instructor, yes", 0, false, true, false, false, IDYES, true, true},
      {"asked: instructor, no", 0, false, true, false, false, IDNO, true, false},
      {"asked: failed frame with lesson request, no", 0, true, false, true, false, IDNO, true, false},
      {"not quiet: failed frame alone ends", 0, true, false, false, false, IDNO, false, true},
      {"not quiet: immediate exit ends", 0, false, false, false, true, IDNO, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsDat = ConfigFile("options.dat");
    UserCfg = ConfigFile("user.cfg");
    WriteOptions("[APPLICATION]\nQUIET_EXIT=" + std::to_string(c.quiet) + "\n");
    // Clears the exit switches of the case before, which would otherwise act on this one.
    g_flags = Flags{};
    ShellModule m("M@m");
    CXEQApp local;
    local.SetWindowFactory(&FakeMainWindow::Create);
    local.SetExecutableFolder(root.c_str());
    local.SetCollaborators(TestCollaborators());
    char arg0[] = "tarven";
    char* argv[] = {arg0};
    ASSERT_TRUE(local.Init(1, argv));
    // Created after Init, so that only messages from the frame under test are counted.
    MessageCapture boxes(c.answer);
    // Set after Init as well, so the module starts normally and fails in its run pass.
    m.failKind = c.fail ? XEQ_RUN : -1;
    g_flags.instructorExit = c.instructor;
    g_flags.lessonExit = c.lesson;
    g_flags.lessonImmediate = c.immediate;
    local.FrameTick();
    EXPECT_EQ(!boxes.Messages().empty(), c.asked);
    if (c.asked) {
      EXPECT_EQ(boxes.Messages()[0].text, "Are you sure you want to exit?");
    }
    EXPECT_EQ(local.Closed(), c.shutDown);
    EXPECT_EQ(m.runs[XEQ_TERMINATE], c.shutDown ? 1 : 0);
    EXPECT_EQ(local.ExitCode(), c.shutDown && c.fail ? kExitFailure : 0)
        << "a failed frame ends as a failure";
    // Needed for the cases that kept running. For those already closed it is a repeat, which does
    // nothing.
    local.Shutdown();
  }
}

TEST_F(ShellTest, ClosingAsksAndShutsDownOnceInOrder) {
  ShellModule a("A@a"), b("B@b");
  ASSERT_TRUE(Start());
  {
    MessageCapture boxes(IDNO);
    // Answering No makes OnClose return false and leaves everything in place, which the frame
    // after it proves by running the module.
    EXPECT_FALSE(app.OnClose());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Are you sure you want to exit?"});
  }
  app.FrameTick();
  EXPECT_EQ(a.runs[XEQ_RUN], 1);
  {
    MessageCapture boxes(IDYES);
    EXPECT_TRUE(app.OnClose());
  }
  EXPECT_FALSE(Window().Exists());
  EXPECT_EQ(XEQMainWindow, nullptr);
  EXPECT_EQ(a.runs[XEQ_TERMINATE], 1);
  EXPECT_EQ(b.runs[XEQ_TERMINATE], 1);
  EXPECT_EQ(g_flags.unloads, 1);
  EXPECT_TRUE(app.QuitPosted());
  // Shutdown can be reached by more than one path, closing, destroying the window or a direct
  // call, so repeats must not run the terminate pass again.
  app.Shutdown();
  app.OnDestroy();
  EXPECT_EQ(a.runs[XEQ_TERMINATE], 1) << "shutdown runs once";
  app.FrameTick();
  EXPECT_EQ(a.runs[XEQ_RUN], 1) << "no frames after shutdown";
}

// The loading picture comes through the file opener from the program's
// folder: a pipe, a folder or a name leading out of the folder is refused
// with one message naming it, and the start goes on without it.
TEST_F(ShellTest, TheLoadingPictureIsReadConfinedAndRefusedWithAReason) {
  fs::create_directories(root / "pictures");
  // Only the absence of a message is checked for this file, not what is drawn.
  std::ofstream(root / "good.bmp") << "BM picture bytes";
  // Beside the program's folder, under a name of this test's own.
  const std::string outside = root.filename().string() + "-outside.bmp";
  std::ofstream(root.parent_path() / outside) << "BM";
  // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the start. The
  // refusal has to come without waiting on it.
  ASSERT_EQ(mkfifo((root / "fifo.bmp").c_str(), 0600), 0);
  // The link's own name lies inside the program's folder and only its target lies outside, so
  // comparing the path's text would not catch it.
  fs::create_symlink(root.parent_path() / outside, root / "link.bmp");
  const struct {
    std::string name;
    const char* reason;  // empty: shown
  } cases[] = {
      {"good.bmp", ""},
      {"fifo.bmp", "it is not a regular file"},
      {"pictures", "it is a folder"},
      {"link.bmp", "it lies outside the program's folder"},
      {"../" + outside, "it lies outside the program's folder"},
      {"absent.bmp", "it does not exist"},
  };
  for (const auto& c : cases) {
    WriteOptions(std::string("[LOADING]\nFILE_BGNDLOAD=") + c.name + "\n");
    ShellModule a("A@a");
    MessageCapture boxes;
    // Each case needs a fresh start, since the picture's name is read from options.dat during
    // Init.
    ASSERT_TRUE(StartAgain()) << c.name;
    if (!c.reason[0]) {
      EXPECT_TRUE(boxes.Texts().empty()) << c.name;
      continue;
    }
    // The message shows the path as it was put together, with any "../" left in, not the resolved
    // one.
    const std::string expected =
        "The loading picture " + root.string() + "/" + c.name + " is not shown: " + c.reason + ".";
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{expected});
  }
  // This file lies beside the temporary folder, not in it, so it is removed separately.
  fs::remove(root.parent_path() / outside);
}

// SIGTERM and Ctrl-C leave the orderly way: the terminate pass runs once,
// without the exit question, at the next frame.
TEST_F(ShellTest, StopSignalsRunTheTerminatePass) {
  for (int signal : {SIGTERM, SIGINT}) {
    ShellModule a("A@a");
    CXEQApp run;
    run.SetWindowFactory(&FakeMainWindow::Create);
    run.SetExecutableFolder(root.c_str());
    run.SetCollaborators(TestCollaborators());
    std::string name = "tarven";
    char* argv[] = {name.data()};
    ASSERT_TRUE(run.Init(1, argv));
    run.FrameTick();
    EXPECT_EQ(a.runs[XEQ_RUN], 1);
    MessageCapture boxes;
    // raise returns only after the handler has run, so the tick below is the first to see the
    // request. Without a handler in place the signal would end the test process itself.
    ASSERT_EQ(std::raise(signal), 0);
    // The stopping frame goes straight to the terminate pass: the run count stays at 1, the value
    // from the frame before the signal.
    run.FrameTick();
    EXPECT_EQ(a.runs[XEQ_RUN], 1) << signal;
    EXPECT_EQ(a.runs[XEQ_TERMINATE], 1) << signal;
    EXPECT_TRUE(run.QuitPosted());
    EXPECT_TRUE(boxes.Texts().empty());
    run.FrameTick();
    EXPECT_EQ(a.runs[XEQ_TERMINATE], 1);
    XEQMainWindow = nullptr;
  }
}

TEST_F(ShellTest, ScratchFolderIsClearedOnlyWhenTheProgramMadeIt) {
  MessageCapture boxes;
  ASSERT_TRUE(Start());
  const fs::path scratch = root / "scratch";
  // The marker file is what tells a folder made by the program from one that was already there.
  ASSERT_TRUE(fs::exists(scratch / kScratchMarker)) << "made at start-up and marked";
  std::ofstream(scratch / "snap.tmp") << "x";
  fs::create_directories(scratch / "sub");
  app.ClearFolder(scratch.c_str());
  EXPECT_FALSE(fs::exists(scratch / "snap.tmp"));
  // Clearing removes the files directly in the folder and leaves subfolders alone.
  EXPECT_TRUE(fs::exists(scratch / "sub"));
  EXPECT_TRUE(boxes.Messages().empty());

  // Folders of the user or the program are refused, with a message.
  const fs::path mine = root / "mine";
  fs::create_directories(mine);
  std::ofstream(mine / "keep.txt") << "x";
  // None of these was made by the program as a scratch folder. If HOME is not set, the list falls
  // back to "/", because a std::string cannot be built from a null pointer.
  for (const std::string& folder : {std::string("/"), mine.string(), root.string(), (root / "data").string(),
                                    std::string(getenv("HOME") ? getenv("HOME") : "/")}) {
    SCOPED_TRACE(folder);
    boxes.Clear();
    app.ClearFolder(folder.c_str());
    ASSERT_EQ(boxes.Messages().size(), 1u);
    // Compares only the beginning of the message, since the reason that follows may differ from
    // folder to folder.
    EXPECT_EQ(boxes.Messages()[0].text.rfind("Unable to clear the scratch folder " + folder, 0), 0u);
  }
  EXPECT_TRUE(fs::exists(mine / "keep.txt"));
  EXPECT_TRUE(fs::exists(root / "user.cfg"));
}

TEST_F(ShellTest, ScratchFolderNeverMeetsAFolderOfTheUsersData) {
  fs::create_directories(root / "snap");
  // A second name for the snapshot folder, so the check has to compare where paths lead and not
  // how they are spelled.
  fs::create_directory_symlink(root / "snap", root / "link");
  struct Case {
    std::vector<std::string> args;
    std::string folder;  // as the message shows it
    std::string why;
  };
  // The cases cover the three ways two folders can meet: the same one, scratch inside the other,
  // and scratch holding the other. Some of the folders do not exist yet, and a trailing slash must
  // not hide a match.
  const std::vector<Case> cases = {
      {{"PATH_SCRATCH={root}/snap"}, "{root}/snap", "it is the PATH_SNAP folder"},
      {{"PATH_SCRATCH={root}/link"}, "{root}/link", "it is the PATH_SNAP folder"},
      {{"PATH_SCRATCH={root}/snap/tmp"}, "{root}/snap/tmp", "it lies inside the PATH_SNAP folder"},
      {{"PATH_LESSON={root}/work/lessons", "PATH_SCRATCH={root}/work"},
       "{root}/work",
       "it holds the PATH_LESSON folder"},
      {{"PATH_FLTPLN={root}/later", "PATH_SCRATCH={root}/later"},
       "{root}/later",
       "it is the PATH_FLTPLN folder"},
      {{"PATH_DR={root}/dr", "PATH_SCRATCH={root}/dr/x"}, "{root}/dr/x", "it lies inside the PATH_DR folder"},
      {{"PATH_NDB={root}/ndb", "PATH_SCRATCH={root}/ndb"}, "{root}/ndb", "it is the PATH_NDB folder"},
      {{"PATH_PANEL={root}/p/panels", "PATH_SCRATCH={root}/p"}, "{root}/p", "it holds the PATH_PANEL folder"},
      {{"PATH_SCRATCH={root}/data/tmp"}, "{root}/data/tmp", "it lies inside the PATH_DATA folder"},
      {{"PATH_DSP={root}/dsp", "PATH_SCRATCH={root}/dsp/"}, "{root}/dsp/", "it is the PATH_DSP folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why + " " + c.folder);
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(Expand(a));
    MessageCapture boxes;
    ASSERT_TRUE(StartAgain(args)) << "a refused scratch folder does not stop the start";
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{Expand("Unable to clear the scratch folder " + c.folder + ": " +
                                              c.why + ".\nVerify the PATH_SCRATCH on the command line.")});
    EXPECT_STREQ(UserPaths.scratch, "") << "no module may use a refused scratch folder";
    // A marker left in a refused folder would make it look like the program's own and open it to
    // clearing later.
    EXPECT_FALSE(fs::exists(Expand(c.folder) + "/" + kScratchMarker));
  }
  EXPECT_FALSE(fs::exists(root / "later")) << "a refused folder is not made";

  // The same folder for snapshots and scratch, from user.cfg: refused at the
  // first start already, so the snapshots saved after it survive the next.
  fs::remove_all(root / "snap");
  WriteUserCfg("[PATHS]\nPATH_DATA=./data\nPATH_SCRATCH=./snap\nPATH_SNAP=./snap\n");
  MessageCapture boxes;
  ASSERT_TRUE(StartAgain());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               Expand("Unable to clear the scratch folder {root}/./snap: it is the "
                                      "PATH_SNAP folder.\nVerify the PATH_SCRATCH in {root}/user.cfg.")});
  std::ofstream(root / "snap" / "before-takeoff.snp") << "saved";
  ASSERT_TRUE(StartAgain());
  EXPECT_TRUE(fs::exists(root / "snap" / "before-takeoff.snp"));
}

TEST_F(ShellTest, NumberSettingsOutsideTheirRangeAreRefused) {
  // The width does not fit an int either. The integer getter would stop at 2147483647, but the
  // expected message quotes the digits as they stand in the file.
  WriteUserCfg("[PATHS]\nPATH_DATA=./data\n[SCREEN]\nSCREEN_WIDTH=99999999999\nSCREEN_HEIGHT=-5\n");
  // BLUE is within range and is kept, which shows that each colour part is judged by itself.
  WriteOptions("[BACKGROUND]\nRED=300\nGREEN=-1\nBLUE=200\n");
  MessageCapture boxes;
  ASSERT_TRUE(Start());
  // The comparison includes the order: the settings of user.cfg are reported before those of
  // options.dat, with one message for each.
  EXPECT_EQ(
      boxes.Texts(),
      (std::vector<std::string>{
          Expand("The value 99999999999 of SCREEN_WIDTH in {root}/user.cfg is out of range (0 to 32767) and "
                 "is not used."),
          Expand("The value -5 of SCREEN_HEIGHT in {root}/user.cfg is out of range (0 to 32767) and is not "
                 "used."),
          Expand("The value 300 of RED in {root}/./data/options.dat is out of range (0 to 255) and is not "
                 "used."),
          Expand("The value -1 of GREEN in {root}/./data/options.dat is out of range (0 to 255) and is not "
                 "used."),
      }));
  // Refused sizes are the display's, refused colours their defaults.
  EXPECT_EQ(ShellOptions.screenWidth, PlatformPrimaryScreenRect().Width());
  EXPECT_EQ(ShellOptions.screenHeight, PlatformPrimaryScreenRect().Height());
  Window().Repaint();
  const PlatformColour fill = Window().paints.back().rects.back().fill;
  EXPECT_EQ(fill.r, 65);
  EXPECT_EQ(fill.g, 65);
  EXPECT_EQ(fill.b, 200);
}

TEST_F(ShellTest, DotPathsAreTakenFromTheExecutableFolder) {
  ASSERT_TRUE(Start());
  // Put straight into the parsed configuration after the start, so ReadPath can be tried without
  // writing a file.
  UserCfg.SetValue(kUserPathsSection, "PATH_FLTPLN", "./routes");
  UserCfg.SetValue(kUserPathsSection, "PATH_DR", "/abs/dr");
  // Called without an application object, so the executable folder set in SetUp has to be held in
  // state shared by the class.
  CXEQApp::ReadPath(UserCfg, kUserPathsSection, "PATH_FLTPLN", UserPaths.routes, kUserPathLength);
  CXEQApp::ReadPath(UserCfg, kUserPathsSection, "PATH_DR", UserPaths.reports, kUserPathLength);
  // A missing key must leave the buffer as it is, so a caller can fill in a fallback beforehand.
  char untouched[16] = "keep";
  CXEQApp::ReadPath(UserCfg, kUserPathsSection, "PATH_MISSING", untouched, sizeof untouched);
  EXPECT_EQ(std::string(UserPaths.routes), root.string() + "/./routes");
  // An absolute path is copied unchanged; only one that begins with a dot gets the folder in
  // front.
  EXPECT_EQ(std::string(UserPaths.reports), "/abs/dr");
  EXPECT_STREQ(untouched, "keep");
}

}  // namespace
