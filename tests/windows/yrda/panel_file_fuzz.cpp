// Fuzz entry of the panel file reader and writer. The input is the main panel
// file and also the child file "child.yrd", so child records that name either
// reach a second file and a file that contains itself; bitmap records that
// name "b" find a picture. What loads is sorted, written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bmp_builder.h"
#include "fake_panel_windows.h"
#include "platform/message_box.h"
#include "support/temp_dir.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/files/panel_file.h"

namespace {

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

int Quiet(void*, const char*, const char*, unsigned style) { return PlatformDefaultAnswer(style); }

// Made once with its picture, removed at exit.
const std::string& Folder() {
  static const TempDir folder("yrda-fuzz");
  static const std::string path = [] {
    BmpSpec spec;
    spec.width = 12;
    spec.height = 6;
    spec.palette = {0x000000, 0x808080, 0xFFFFFF};
    spec.pixel = [](int32_t x, int32_t y) { return uint32_t((x + y) % 3); };
    const std::string picture = MakeBmp(spec);
    folder.Write("b.bmp", picture);
    return folder.Str();
  }();
  return path;
}

void FreeTree() {
  if (YRDA_PANEL* top = YRDAstate().topPanel) YRDAfreePanel(top);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FakePanelWindows windows;
  PlatformSetMessageBoxSink(&Quiet);
  const std::string& folder = Folder();
  WriteFile(folder + "/main.yrd", data, size);
  WriteFile(folder + "/child.yrd", data, size);
  YRDASettings.SetFolder(folder.c_str());
  if (YRDA_PANEL* top = YRDAload("main.yrd", nullptr)) {
    YRDAsortPanels();
    if (YRDAsave((folder + "/out.yrd").c_str(), top)) YRDAload("out.yrd", nullptr);
  }
  FreeTree();
  return 0;
}
