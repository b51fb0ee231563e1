// The whole program on the bundled data: it starts, runs frames on its timer
// and ends when its window is closed and the question answered Yes.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "exec/config_file.h"
#include "exec/cxeq.h"
#include "exec/cxeq_app.h"
#include "exec/main_window.h"
#include "gfx/qsd.h"
#include "support/message_capture.h"

namespace {

// Closes the main window from inside the fifth frame, as a user would.
class Closer : public CXEQ {
 public:
  Closer() : CXEQ("Closer", nullptr, XEQ_RATE_EVERY_FRAME, 0) {}
  int Run(int kind, double) override {
    if (kind == XEQ_RUN && ++frames == 5 && XEQMainWindow) {
      QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
    }
    if (kind == XEQ_TERMINATE) ++terminated;
    return 1;
  }
  int frames = 0;
  int terminated = 0;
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
  char arg0[] = "tarven";
  char* argv[] = {arg0, nullptr};

  EXPECT_EQ(XEQApp.WinMain(1, argv), 0);

  EXPECT_GE(closer.frames, 5);
  EXPECT_EQ(closer.terminated, 1);
  EXPECT_TRUE(XEQApp.Closed());
  EXPECT_EQ(std::string(AppSettings->windowTitle), "Tarven Torv (1.0)");
  EXPECT_GE(CXEQ::FrameStatistics().frameCount, 5);
  ASSERT_EQ(boxes.Texts(), std::vector<std::string>{"Are you sure you want to exit?"});
  EXPECT_EQ(CXEQ::FindModule("CSLFI@cSLFI") != nullptr, true);
}

TEST(Program, StartUpThatCannotLoadItsGraphicsDriverEndsWithoutShutdownPass) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("tarven_program_" + std::to_string(getpid()));
  fs::create_directories(root / "data");
  std::ofstream(root / "user.cfg") << "[PATHS]\nPATH_DATA=./data\n[GRAPHICS]\nGFX_CARD=5\n";
  std::ofstream(root / "data" / "options.dat") << "[APPLICATION]\nAPPLICATION_MAXIMIZE=0\n";
  UserCfg = ConfigFile("user.cfg");
  OptionsDat = ConfigFile("options.dat");

  Closer module;
  MessageCapture boxes(IDOK, /*withMainWindow=*/false);
  CXEQApp app;
  app.SetExecutableFolder(root.c_str());
  char arg0[] = "tarven";
  char* argv[] = {arg0, nullptr};
  EXPECT_EQ(app.WinMain(1, argv), 0);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Unable to initialize: qsdg*.dll not found.  ABORTING..."});
  EXPECT_EQ(module.terminated, 0) << "no module was initialised, so none is terminated";
  EXPECT_FALSE(app.QuitPosted());
  fs::remove_all(root);
}

}  // namespace
