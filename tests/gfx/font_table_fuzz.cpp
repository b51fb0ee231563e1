// Fuzz entry of the font table reader: any bytes as the FONTTABLE element of
// an object library, its FONT files taken in the fixtures' font folder. Every
// entry read names a registered font; the table is written out again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "build_paths.h"
#include "gfx/font.h"
#include "gfx/markup_tag.h"
#include "gfx/object_library.h"
#include "gfx/qsd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  FILE* file = fmemopen(text.data(), text.size(), "r");
  if (!file) return 0;
  QSDinitState();
  QSDbuildStandardFont();
  COBJLIB lib;
  lib.SetFolder(TARVEN_FIXTURES "/gfx/fonts");
  char buffer[TAG_TEXT_SIZE];
  CTAG tag;
  while (TAGread(file, buffer, sizeof buffer) != -1) {
    TAGparse(buffer, &tag);
    if (tag.IsStart() && std::string(tag.GetName()) == "FONTTABLE") {
      lib.ReadFontTable(file);
      break;
    }
  }
  std::fclose(file);
  for (FONTENTRY e = lib.GetFirstFont(); e.fontIndex > 0 || e.identifier[0]; e = lib.GetNextFont(e))
    if (!QSDgetFont(e.fontIndex)) std::abort();
  FILE* out = std::fopen("/dev/null", "w");
  if (out) {
    lib.WriteFontTable(out);
    std::fclose(out);
  }
  QSDfreeFonts();
  return 0;
}
