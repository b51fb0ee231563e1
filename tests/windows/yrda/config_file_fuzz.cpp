// Fuzz entry of the panel-set configuration readers. The input is read by the
// library's reader, with and without fixed tables, against a small panel
// tree, and by the editing form's reader, whose result is saved and read
// again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "exec/fixed_text.h"
#include "fake_panel_windows.h"
#include "platform/message_box.h"
#include "support/temp_dir.h"
#include "windows/yrda/config/config_editor.h"
#include "windows/yrda/config/config_file.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/record_arrays.h"
#include "windows/yrda/core/settings.h"

namespace {

int Quiet(void*, const char*, const char*, unsigned style) { return PlatformDefaultAnswer(style); }

// Made once, removed at exit.
const std::string& Folder() {
  static const TempDir folder("yrda-cfg-fuzz");
  static const std::string path = folder.Str();
  return path;
}

void BuildTree() {
  YRDA_PANEL* top = YRDApanelArrayAlloc(1);
  if (!top) return;
  TextCopy(top->name, "MAIN");
  YRDAsetTopPanel(top, true);
  const char* names[] = {"A", "CDUL", "MCP"};
  if (YRDAchildArrayAlloc(top, 3) != 1) return;
  for (int i = 0; i < 3; ++i) {
    TextCopy(top->children[i].name, names[i]);
    top->children[i].parent = top;
    top->children[i].childNumber = static_cast<int16_t>(i + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FakePanelWindows windows;
  PlatformSetMessageBoxSink(&Quiet);
  YRDASettings.SetScreenSize(1280, 1024);
  BuildTree();
  const std::string path = Folder() + "/in.cfg";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  YRDA_CFGSET set{};
  YRDAcfgLoad(path.c_str(), &set, 0);
  for (int32_t i = 0; set.configs && i < set.capacity; ++i) {
    (void)YRDAcfgFind(set.configs[i].name, &set);
  }
  YRDAcfgLoad(path.c_str(), &set, 1);
  YRDAcfgFree(&set);

  auto edit = std::make_unique<YRDA_EDITCFGSET>();
  YRDAcfgLoadEditor(path.c_str(), edit.get());
  const std::string out = Folder() + "/out.cfg";
  if (YRDAcfgSave(out.c_str(), nullptr, edit.get())) {
    auto back = std::make_unique<YRDA_EDITCFGSET>();
    YRDAcfgLoadEditor(out.c_str(), back.get());
  }
  if (YRDA_PANEL* top = YRDAstate().topPanel) YRDAfreePanel(top);
  return 0;
}
