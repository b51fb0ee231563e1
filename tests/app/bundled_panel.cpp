/*
 * Test support that loads a bundled panel file for a fixture, runs the whole application, and
 * looks up panel elements and hotspots. The fixture works on the library's global state, so
 * TearDown has to put it back before the next test.
 */
#include "bundled_panel.h"

#include <fstream>
#include <sstream>

#include "build_paths.h"
#include "exec/config_file.h"
#include "exec/cxeq_app.h"
#include "exec/fixed_text.h"
#include "gfx/qsd.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/draw/bitmap_table.h"
#include "windows/yrda/files/panel_file.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"

namespace bundled {

// Binary mode keeps the bytes as stored, line ends included. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void PanelTest::SetUp() {
  YRDASettings.SetFolder(kPanelFolder.c_str());
  top = YRDAload("panels.yrd", nullptr);
  ASSERT_NE(top, nullptr);
  YRDAsortPanels();  // as the panel host does after loading
  // The pointer is taken only after sorting, which may move the child records. With duplicate
  // names the last match is kept.
  for (int32_t i = 0; i < top->childCount; ++i)
    if (TextView(top->children[i].name) == name_) panel = &top->children[i];
  ASSERT_NE(panel, nullptr) << "no panel " << name_;
}

void PanelTest::TearDown() {
  // Tested because TearDown also runs after a failed SetUp. The tree is freed before the state is
  // reset, since the state holds the pointer to it.
  if (YRDAstate().topPanel) YRDAfreePanel(YRDAstate().topPanel);
  YRDAbmpTableFree();
  YRDASettings.SetFolder(nullptr);
  YRDAstate() = YRDAinitialState();
}

int32_t PanelTest::State(const char* element) const {
  const YRDA_ELEMENT* e = YRDAfindElement(top, name_, element);
  // -1 stands for an element that was not found.
  return e ? e->state : -1;
}

int RunTheTrainer(const std::function<void()>& configure) {
  // Both configurations are replaced first, so nothing set by an earlier run remains and configure
  // can change the new ones before the application starts.
  UserCfg = ConfigFile("user.cfg");
  OptionsDat = ConfigFile("options.dat");
  if (configure) configure();
  CXEQApp app;
  AppCollaborators collaborators;
  collaborators.loadDriver = [](void* instance, void* window, int mode) {
    return QSDloadDriverFrom(instance, window, mode, TARVEN_BUILD_ROOT);
  };
  collaborators.unloadDriver = &QSDunloadDriver;
  app.SetCollaborators(collaborators);
  app.SetExecutableFolder(TARVEN_BUILD_ROOT);
  char arg0[] = "tarven";
  char* argv[] = {arg0, nullptr};
  return app.WinMain(1, argv);
}

QPoint HotspotMiddle(const char* panel, const char* hotspot) {
  const YRDA_HOTSPOT* h = YRDAfindHotspot(YRDAstate().topPanel, panel, hotspot);
  if (!h) return {};
  // Integer division drops the half: left 10 and right 21 give 15. A hotspot that is not found
  // gives the default point instead.
  return {(h->rectCurrent.left + h->rectCurrent.right) / 2, (h->rectCurrent.top + h->rectCurrent.bottom) / 2};
}

}  // namespace bundled
