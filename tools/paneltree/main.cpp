// paneltree: loads a panel file with its child panel files as the trainer
// does and prints the tree, so that panel authors can check their files.
//
//   paneltree <main panel file>
//
// The folder of the file is the panel folder; messages go to the error output.
#include <cstdio>
#include <string>

#include "panel_tree_print.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/files/panel_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: paneltree <main panel file>\n");
    return 2;
  }
  const std::string path = argv[1];
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  YRDASettings.SetFolder(folder.c_str());
  YRDA_PANEL* top = YRDAload(file.c_str(), nullptr);
  if (!top) return 1;
  YRDAsortPanels();
  std::fputs(YrdaPrintTree(top).c_str(), stdout);
  YRDAfreePanel(top);
  return 0;
}
