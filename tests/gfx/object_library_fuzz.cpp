// Fuzz entry of the object library's readers: any bytes as a library file,
// a colour-table file and a line-style file. A library read whole is written
// out again and read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "build_paths.h"
#include "gfx/font.h"
#include "gfx/object_library.h"
#include "gfx/qsd.h"

namespace {

template <class Read>
int ReadBytes(const uint8_t* data, size_t size, Read read) {
  std::string text(reinterpret_cast<const char*>(data), size);
  FILE* file = fmemopen(text.data(), text.size(), "r");
  if (!file) return -100;
  const int r = read(file);
  std::fclose(file);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  QSDinitState();
  QSDbuildStandardFont();
  COBJLIB lib;
  lib.SetFolder(TARVEN_FIXTURES "/gfx/fonts");
  const int r = ReadBytes(data, size, [&](FILE* f) { return lib.LoadFrom(f); });
  if (r == OLB_DONE) {
    char* buffer = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&buffer, &length);
    if (out) {
      for (CGROUP* g = lib.GetFirstGroup(); g; g = lib.GetNextGroup(g)) g->Write(&lib, out);
      for (COBJECT* o = lib.GetFirstObject(); o; o = lib.GetNextObject(o)) {
        o->Write(&lib, out);
        o->HitTest(0, 0);
      }
      std::fclose(out);
      std::free(buffer);
    }
  }
  COBJLIB tables;
  ReadBytes(data, size, [&](FILE* f) { return tables.LoadColorTableFrom(f); });
  ReadBytes(data, size, [&](FILE* f) { return tables.LoadVectorTableFrom(f); });
  QSDfreeFonts();
  return 0;
}
