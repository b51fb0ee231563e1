// Fuzz entry of the FONT file reader: any bytes as a FONT file. A file that
// fails leaves the font as it was; a file that loads is written and read back
// into the same characters.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "gfx/font.h"

namespace {

char g_folder[4096];

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
}

std::string Folder() {
  if (!g_folder[0]) {
    const std::string templ = (std::filesystem::temp_directory_path() / "tarven_font_fuzz_XXXXXX").string();
    if (templ.size() >= sizeof g_folder) std::abort();
    templ.copy(g_folder, templ.size());
    if (!::mkdtemp(g_folder)) std::abort();
    std::atexit(RemoveFolder);
  }
  return g_folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = Folder() + "/input.fnt";
  const std::string again = Folder() + "/again.fnt";
  FILE* f = std::fopen(input.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  CFONT font;
  font.SetName("before");
  auto* line = new CFONTLINE;
  font.AddPrimitive(line, 'A');
  if (font.Load(input.c_str()) != FONT_DONE) {
    if (std::strcmp(font.GetName(), "before") != 0 || font.Character('A').GetCount() != 1 ||
        font.Character('A').GetHead() != line)
      std::abort();
    return 0;
  }
  if (font.Save(again.c_str()) != FONT_DONE) std::abort();
  CFONT back;
  if (back.Load(again.c_str()) != FONT_DONE || std::strcmp(back.GetName(), font.GetName()) != 0) std::abort();
  for (int code = 0; code < FONT_CODES; ++code)
    if (back.Character(code).GetCount() != font.Character(code).GetCount()) std::abort();
  return 0;
}
