// The whole program on the bundled data: it starts, runs frames on its timer
// and ends when its window is closed and the question answered Yes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/module_list.h"
#include "build_paths.h"
#include "cdu_panel.h"
#include "exec/config_file.h"
#include "exec/cxeq.h"
#include "exec/cxeq_app.h"
#include "exec/main_window.h"
#include "exec/module_data_table.h"
#include "exec/shell_settings.h"
#include "fms/csfmfmc.h"
#include "gfx/qsd.h"
#include "io/cdu_peers.h"
#include "io/clinkcdu.h"
#include "platform/main_window.h"
#include "platform/message_box.h"
#include "snap/snap_file.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/draw_regions.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"

extern CSFMFMC cSFMFMC1;

namespace {

// Closes the main window from inside a frame (the fifth unless told), as a
// user would.
class Closer : public CXEQ {
 public:
  explicit Closer(int closeAt = 5) : CXEQ("Closer", nullptr, XEQ_RATE_EVERY_FRAME, 0), closeAt_(closeAt) {}
  int Run(int kind, double) override {
    if (kind == XEQ_RUN && ++frames == closeAt_ && XEQMainWindow) {
      QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
    }
    if (kind == XEQ_TERMINATE) ++terminated;
    return 1;
  }
  int frames = 0;
  int terminated = 0;

 private:
  int closeAt_;
};

TEST(Program, StartsOnTheBundledDataRunsFramesAndClosesOnYes) {
  Closer closer;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  AppCollaborators collaborators;
  // The drivers sit beside the program, not beside this test.
  collaborators.loadDriver = [](void* instance, void* window, int mode) {
    return QSDloadDriverFrom(instance, window, mode, TARVEN_BUILD_ROOT);
  };
  collaborators.unloadDriver = &QSDunloadDriver;
  XEQApp.SetCollaborators(collaborators);
  XEQApp.SetExecutableFolder(TARVEN_BUILD_ROOT);
  // The program's scratch folder in the test's own, not in the build tree.
  const TempDir scratch("program-scratch");
  std::string scratchToken = "PATH_SCRATCH=" + scratch.Str();
  char arg0[] = "tarven";
  char* argv[] = {arg0, scratchToken.data(), nullptr};

  EXPECT_EQ(XEQApp.WinMain(2, argv), 0);

  EXPECT_GE(closer.frames, 5);
  EXPECT_EQ(closer.terminated, 1);
  EXPECT_TRUE(XEQApp.Closed());
  EXPECT_EQ(std::string(AppSettings->windowTitle), "Tarven Torv (1.0)");
  EXPECT_GE(CXEQ::FrameStatistics().frameCount, 5);
  ASSERT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to exit?"}));
  EXPECT_EQ(CXEQ::FindModule("CSLFI@cSLFI") != nullptr, true);
}

// Fails the initialise pass, as a module that cannot start would.
class FailsToStart : public CXEQ {
 public:
  FailsToStart() : CXEQ("FailsToStart", nullptr, XEQ_RATE_EVERY_FRAME, 0) {}
  int Run(int kind, double) override { return kind == XEQ_INITIALIZE ? 0 : 1; }
};

AppCollaborators BuildTreeDrivers() {
  AppCollaborators collaborators;
  collaborators.loadDriver = [](void* instance, void* window, int mode) {
    return QSDloadDriverFrom(instance, window, mode, TARVEN_BUILD_ROOT);
  };
  collaborators.unloadDriver = &QSDunloadDriver;
  return collaborators;
}

int RunProgram(CXEQApp& app, std::vector<std::string> args = {}) {
  args.insert(args.begin(), "tarven");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return app.WinMain(static_cast<int>(args.size()), argv.data());
}

// A fresh application on the build tree's user.cfg, data set and drivers,
// its scratch folder in the test's own unless args name another.
int RunOnTheBundledData(std::vector<std::string> args = {}) {
  UserCfg = ConfigFile("user.cfg");
  OptionsDat = ConfigFile("options.dat");
  CXEQApp app;
  app.SetCollaborators(BuildTreeDrivers());
  app.SetExecutableFolder(TARVEN_BUILD_ROOT);
  const TempDir scratch("program-scratch");
  args.insert(args.begin(), "PATH_SCRATCH=" + scratch.Str());
  return RunProgram(app, std::move(args));
}

// Clicks the on-screen CDU's "A" key as a trainee would, then notes what the
// FMC's scratchpad and the CDU's screen show, and closes the program.
class CduClicker : public CXEQ {
 public:
  CduClicker() : CXEQ("CduClicker", nullptr, XEQ_RATE_EVERY_FRAME, 0) {}
  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    ++frames;
    YRDA_PANEL* cdu = YRDAfindPanel(YRDAstate().topPanel, "CDUL");
    auto* window = cdu ? static_cast<QWidget*>(cdu->window) : nullptr;
    if (frames == kPressFrame) greenBefore = ScratchpadGreen(window);
    if (frames == kPressFrame || frames == kPressFrame + 2) {
      const YRDA_HOTSPOT* a = YRDAfindHotspot(YRDAstate().topPanel, "CDUL", "A");
      if (!window || !a) return 1;
      const QPointF at((a->rectCurrent.left + a->rectCurrent.right) / 2.0,
                       (a->rectCurrent.top + a->rectCurrent.bottom) / 2.0);
      // Through the window system's input path, as a real click comes.
      if (frames == kPressFrame)
        QTest::mousePress(window, Qt::LeftButton, {}, at.toPoint());
      else
        QTest::mouseRelease(window, Qt::LeftButton, {}, at.toPoint());
    }
    if (frames == kPressFrame + 5) {
      scratchpad = cSFMFMC1.Engine(0).scratchText;
      greenAfter = ScratchpadGreen(window);
      QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
    }
    return 1;
  }

  // Green pixels in the first cell of the scratchpad row of the CDU's screen.
  int ScratchpadGreen(QWidget* window) const {
    YRDA_LTRB screen{};
    if (!window || !YRDAdrawRegionGetRect("CDUL", "CDU", &screen, nullptr)) return -1;
    const int row = cSFMFMC1.Engine(0).scratchRow;
    const int column = cSFMFMC1.Engine(0).scratchColumn;
    const double cellWidth = (screen.right - screen.left) / 24.0;
    const double rowHeight = (screen.bottom - screen.top) / 14.0;
    const QImage image = window->grab().toImage();
    int green = 0;
    for (int y = static_cast<int>(screen.top + row * rowHeight); y < screen.top + (row + 1) * rowHeight;
         ++y) {
      for (int x = static_cast<int>(screen.left + column * cellWidth);
           x < screen.left + (column + 1) * cellWidth; ++x) {
        const QRgb p = image.pixel(x, y);
        if (qGreen(p) > 120 && qRed(p) < 100) ++green;
      }
    }
    return green;
  }

  static constexpr int kPressFrame = 40;
  int frames = 0, greenBefore = -1, greenAfter = -1;
  std::string scratchpad;
};

TEST(Program, AClickOnTheCduKeyATypesAIntoTheScratchpadAndOntoTheScreen) {
  CduClicker clicker;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(RunOnTheBundledData(), 0);
  ASSERT_GE(clicker.frames, CduClicker::kPressFrame + 5);
  EXPECT_EQ(clicker.scratchpad, "A");
  EXPECT_EQ(clicker.greenBefore, 0) << "the scratchpad starts empty";
  EXPECT_GT(clicker.greenAfter, 5) << "no 'A' drawn at the scratchpad";
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to exit?"}));
}

// Clicks the on-screen CDU's key that is drawn with a legend, as a trainee
// would, and notes the page and title the CDU shows after it.
class CduKeyClicker : public CXEQ {
 public:
  explicit CduKeyClicker(const char* keyLegend)
      : CXEQ("CduKeyClicker", nullptr, XEQ_RATE_EVERY_FRAME, 0), legend(keyLegend) {}
  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    ++frames;
    if (frames == kPressFrame) {
      pageBefore = cSFMFMC1.Engine(0).currentPage;
      for (const panelart::cdu::Key& k : panelart::cdu::Keys(cSFMFMC1.options.pageModeA))
        if (k.legend == legend) hotspot = k.name;
    }
    YRDA_PANEL* cdu = YRDAfindPanel(YRDAstate().topPanel, "CDUL");
    auto* window = cdu ? static_cast<QWidget*>(cdu->window) : nullptr;
    if ((frames == kPressFrame || frames == kPressFrame + 2) && window && !hotspot.empty()) {
      const YRDA_HOTSPOT* h = YRDAfindHotspot(YRDAstate().topPanel, "CDUL", hotspot.c_str());
      if (!h) return 1;
      const QPoint at((h->rectCurrent.left + h->rectCurrent.right) / 2,
                      (h->rectCurrent.top + h->rectCurrent.bottom) / 2);
      if (frames == kPressFrame)
        QTest::mousePress(window, Qt::LeftButton, {}, at);
      else
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    }
    if (frames == kPressFrame + 6) {
      const SMcdu& engine = cSFMFMC1.Engine(0);
      page = engine.currentPage;
      for (int c = 0; c < 24; ++c) {
        title += engine.characters[c] ? engine.characters[c] : ' ';
        const char s = engine.characters[engine.scratchRow * kCduPlaneColumns + c];
        scratchpad += s ? s : ' ';
      }
      QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
    }
    return 1;
  }

  static constexpr int kPressFrame = 40;
  std::string legend, hotspot, title, scratchpad;
  int frames = 0, pageBefore = -1, page = -1;
};

// The key that reads DEP ARR opens the departure/arrival index in the
// keyboard layout the bundled options select.
TEST(Program, TheCduKeyDrawnDepArrOpensTheDepartureArrivalIndex) {
  CduKeyClicker clicker("DEP\nARR");
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(RunOnTheBundledData(), 0);
  ASSERT_GE(clicker.frames, CduKeyClicker::kPressFrame + 6);
  EXPECT_FALSE(clicker.hotspot.empty()) << "no key drawn DEP ARR";
  EXPECT_EQ(clicker.page, 13);
  EXPECT_NE(clicker.title.find("DEP/ARR INDEX"), std::string::npos) << clicker.title;
}

// A key with nothing to open in the bundled keyboard layout keeps the page
// shown and says so.
TEST(Program, TheCduKeyWithNothingToOpenSaysKeyNotActive) {
  CduKeyClicker clicker("ATC");
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(RunOnTheBundledData(), 0);
  ASSERT_GE(clicker.frames, CduKeyClicker::kPressFrame + 6);
  ASSERT_FALSE(clicker.hotspot.empty()) << "no key drawn ATC";
  EXPECT_EQ(clicker.page, clicker.pageBefore);
  EXPECT_NE(clicker.title.find_first_not_of(' '), std::string::npos) << "the screen went blank";
  EXPECT_NE(clicker.scratchpad.find("KEY NOT ACTIVE"), std::string::npos) << clicker.scratchpad;
}

TEST(Program, StartUpThatCannotLoadItsGraphicsDriverEndsWithoutShutdownPass) {
  TempDir root("program");
  root.Write("user.cfg", "[PATHS]\nPATH_DATA=./data\n[GRAPHICS]\nGFX_CARD=5\n");
  root.Write("data/options.dat", "[APPLICATION]\nAPPLICATION_MAXIMIZE=0\n");
  UserCfg = ConfigFile("user.cfg");
  OptionsDat = ConfigFile("options.dat");

  Closer module;
  MessageCapture boxes(IDOK, /*withMainWindow=*/false);
  CXEQApp app;
  app.SetExecutableFolder(root.Str().c_str());
  EXPECT_EQ(RunProgram(app), kExitFailure);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Unable to initialize: [GRAPHICS] GFX_CARD=5 in user.cfg names no graphics "
                               "driver (0 or 1).  ABORTING..."});
  EXPECT_EQ(module.terminated, 0) << "no module was initialised, so none is terminated";
  EXPECT_FALSE(app.QuitPosted());
}

TEST(Program, WithoutUserCfgABoxShowsBeforeAnyWindowAndTheRunFails) {
  TempDir root("program");
  UserCfg = ConfigFile("user.cfg");
  static int argc = 1;
  static char arg0[] = "tarven";
  static char* argv[] = {arg0, nullptr};
  ASSERT_TRUE(PlatformInitGui(argc, argv));

  // The real box: pressed from a timer once it is on the screen.
  std::string seenText;
  int topLevelWindows = -1;
  QTimer timer;
  int tries = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      if (++tries > 250) timer.stop();  // about five seconds: no box came
      return;
    }
    timer.stop();
    seenText = box->text().toStdString();
    topLevelWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != box) ++topLevelWindows;
    box->button(QMessageBox::Ok)->click();
  });
  timer.start(20);

  CXEQApp app;
  app.SetExecutableFolder(root.Str().c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgram(app), kExitFailure);
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string text = "The option file " + root.Str() + "/user.cfg was not found.\n";
  EXPECT_EQ(seenText, text);
  EXPECT_EQ(topLevelWindows, 0) << "the box is the only window";
  EXPECT_NE(err.find(text), std::string::npos);
}

// The slots each module read through the table while its callback or step
// ran, by its registered name.
std::map<std::string, std::set<int>> g_slotsRead;

void NoteRead(ModuleDataSlot slot) {
  if (const XEQModRec* running = CXEQ::RunningRecord())
    g_slotsRead[running->name].insert(static_cast<int>(slot));
}

// Declared reads a start on the ground does not make: each is read only in a
// state the first frames do not reach.
const std::set<std::pair<std::string, int>> kReadsOnlyInSomeStates = {
    // Stall warning computer 2 stands in while computer 1 is not valid.
    {"CSAPFCC@cSAPFCC1", kSlotCSSWC2},
    {"CSAPFCC@cSAPFCC2", kSlotCSSWC2},
    // The second radio altimeter while flight-control computer 2 alone is master.
    {"CSAPTMC@cSAPTMC", kSlotCSNVLRRA2},
    // The second weather radar when the options put it on the displays.
    {"CSEIDEU@cSDEU1", kSlotCSWRD2},
};

// Each row of the module list declares the slots its module reads: its
// pre-frame callback and its step read those blocks and no others.
TEST(Program, EachModuleReadsExactlyTheBlocksItsRowDeclares) {
  g_slotsRead.clear();
  ModuleDataReadHook = &NoteRead;
  Closer closer(60);
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  const int result = RunOnTheBundledData();
  ModuleDataReadHook = nullptr;
  ASSERT_EQ(result, 0);
  ASSERT_GE(closer.frames, 60);
  for (const ModuleDeclaration& row : kModuleList) {
    if (!row.built || !(row.registers & kExec)) continue;
    std::set<int> declared, expected;
    for (const ModuleRead& read : row.reads) {
      declared.insert(read.slot);
      if (!kReadsOnlyInSomeStates.count({row.name, read.slot})) expected.insert(read.slot);
    }
    std::set<int> read = g_slotsRead[row.name];
    for (const auto& [name, slot] : kReadsOnlyInSomeStates) {
      if (name != row.name) continue;
      EXPECT_TRUE(declared.count(slot)) << row.name << " does not declare slot " << slot;
      read.erase(slot);
    }
    EXPECT_EQ(read, expected) << row.name;
  }
}

TEST(Program, AModuleThatCannotStartEndsTheRunAsAFailure) {
  FailsToStart module;
  MessageCapture boxes(IDOK, /*withMainWindow=*/false);
  EXPECT_EQ(RunOnTheBundledData(), kExitFailure);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"unable to initialize... ABORTED."}));
}

// Asks a question without owner inside its third frame and notes whether a
// frame ran, or its own Run was entered again, while the box was up.
class RaisesABox : public CXEQ {
 public:
  RaisesABox() : CXEQ("RaisesABox", nullptr, XEQ_RATE_EVERY_FRAME, 0) {}
  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    ++frames;
    maxDepth = std::max(maxDepth, ++depth);
    if (frames == 3) {
      const int before = frames;
      answer = PlatformMessageBox(nullptr, "The snapshot file exists. Replace it?", "Snapshot",
                                  MB_YESNO | MB_ICONQUESTION);
      framesDuringBox = frames - before;
    }
    --depth;
    return 1;
  }
  int frames = 0, depth = 0, maxDepth = 0, framesDuringBox = -1, answer = 0;
};

TEST(Program, AQuestionInsideAFrameWaitsAndStartsNoFrameOfItsOwn) {
  static int argc = 1;
  static char arg0[] = "tarven";
  static char* argv[] = {arg0, nullptr};
  ASSERT_TRUE(PlatformInitGui(argc, argv));
  // Each box stays up for several frame periods before it is answered Yes.
  std::vector<std::string> seen;
  QTimer presser;
  QMessageBox* current = nullptr;
  int shownFor = 0;
  QObject::connect(&presser, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (box != current) {
      current = box;
      shownFor = 0;
      seen.push_back(box->text().toStdString());
    }
    if (++shownFor < 20) return;  // about 400 ms
    current = nullptr;
    (box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok))->click();
  });
  presser.start(20);

  RaisesABox module;
  Closer closer;
  EXPECT_EQ(RunOnTheBundledData(), 0);
  presser.stop();
  EXPECT_EQ(seen, (std::vector<std::string>{"The snapshot file exists. Replace it?",
                                            "Are you sure you want to exit?"}));
  EXPECT_EQ(module.answer, IDYES);
  EXPECT_EQ(module.framesDuringBox, 0);
  EXPECT_EQ(module.maxDepth, 1);
  EXPECT_GE(closer.frames, 5);
}

TEST(Program, AScratchFolderRefusedFromTheCommandLineIsNotUsedForSnapshots) {
  TempDir root("program");
  const std::string snaps = root.Str() + "/snaps";
  Closer closer;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(RunOnTheBundledData({"PATH_SNAP=" + snaps, "PATH_SCRATCH=" + snaps}), 0);
  ASSERT_FALSE(boxes.Texts().empty());
  EXPECT_EQ(boxes.Texts().front(),
            "Unable to clear the scratch folder " + snaps +
                ": it is the PATH_SNAP folder.\nVerify the PATH_SCRATCH on the command line.");
  EXPECT_GE(closer.frames, 5);
  EXPECT_NE(std::string(SNAPscratchFolder()), snaps);
  EXPECT_FALSE(std::filesystem::exists(snaps + "/" + kScratchMarker));
}

// Counts frames and, in the given frame, lets the CDU's server go away.
class DropsTheCduServer : public CXEQ {
 public:
  explicit DropsTheCduServer(std::unique_ptr<TcpPeer>* server)
      : CXEQ("DropsTheCduServer", nullptr, XEQ_RATE_EVERY_FRAME, 0), m_server(server) {}
  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    if (++frames == kDropFrame) m_server->reset();
    return 1;
  }
  static constexpr int kDropFrame = 5;
  int frames = 0;

 private:
  std::unique_ptr<TcpPeer>* m_server;
};

QMessageBox* VisibleBoxSaying(const std::string& start) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box && box->isVisible() && box->text().toStdString().starts_with(start)) return box;
  }
  return nullptr;
}

TEST(Program, ADroppedCduLinkIsToldInABoxWhileTheFramesGoOn) {
  static int argc = 1;
  static char arg0[] = "tarven";
  static char* argv[] = {arg0, nullptr};
  ASSERT_TRUE(PlatformInitGui(argc, argv));

  // A CDU server on the loopback address, named by the data folder's user
  // data file; the rest of the data folder is the bundled one.
  auto server = std::make_unique<TcpPeer>();
  TempDir data("program");
  {
    std::ifstream options(std::string(TARVEN_BUILD_ROOT) + "/data/options.dat");
    data.Write("options.dat", std::string(std::istreambuf_iterator<char>(options), {}));
  }
  data.Write("hardware.cfg", "[HARDWARE]\nHWR_CDUL = 127.0.0.1\nHWR_CDUL_TCP_PORT = " +
                                 std::to_string(server->Port()) + "\n");

  DropsTheCduServer dropper(&server);
  const std::string start = "The CDU at 127.0.0.1 stopped answering (";
  std::string text, caption;
  bool modal = true;
  int framesWhileShown = -1, atShown = -1, ticks = 0, modalTicks = 0;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* main = static_cast<QWidget*>(XEQMainWindow);
    if (++ticks > 1500 && main) {  // about 30 s: give up
      QCoreApplication::postEvent(main, new QCloseEvent);
      ticks = 0;
    }
    if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (question->text() == "Are you sure you want to exit?") {
        question->button(QMessageBox::Yes)->click();
        return;
      }
      // A box that holds the frames: noted, and let go after about a second.
      if (question->text().toStdString().starts_with(start) && ++modalTicks > 50) {
        text = question->text().toStdString();
        caption = question->windowTitle().toStdString();
        framesWhileShown = dropper.frames - atShown;
        question->button(QMessageBox::Ok)->click();
        if (main) QCoreApplication::postEvent(main, new QCloseEvent);
      }
      if (atShown < 0) atShown = dropper.frames;
      return;
    }
    QMessageBox* box = VisibleBoxSaying(start);
    if (!box || framesWhileShown >= 0) return;
    if (atShown < 0) atShown = dropper.frames;
    if (dropper.frames < atShown + 10) return;
    framesWhileShown = dropper.frames - atShown;
    text = box->text().toStdString();
    caption = box->windowTitle().toStdString();
    modal = box->isModal() || box->windowModality() != Qt::NonModal;
    box->button(QMessageBox::Ok)->click();
    if (main) QCoreApplication::postEvent(main, new QCloseEvent);
  });
  watcher.start(20);

  EXPECT_EQ(RunOnTheBundledData({"PATH_DATA=" + data.Str()}), 0);
  watcher.stop();
  ASSERT_TRUE(text.starts_with(start)) << "no box told of the dropped link";
  EXPECT_TRUE(text.ends_with("). The trainer goes on without it and takes it back when it answers again."))
      << text;
  EXPECT_EQ(caption, kCduLinkCaption);
  EXPECT_FALSE(modal);
  EXPECT_GE(framesWhileShown, 10) << "the frames stopped while the box was up";
}

}  // namespace
