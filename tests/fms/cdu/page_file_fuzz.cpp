// Fuzz entry of the page-list and page-file readers. An input that starts like
// a page list is loaded as one (beside a valid page "A"); any other input is
// loaded as the page file "A" of a valid list, then shown with every field's
// tag set from the input, so the formatter meets whatever the records hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fms/cdu/smcdu.h"
#include "support/temp_dir.h"

namespace {

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

std::vector<uint8_t> ValidList() {
  std::vector<uint8_t> b(367 + 17 + 1 + 1 + 2 + 1 + 3 + 2, 0);
  std::memcpy(b.data(), "GCLv1.1", 7);
  b[343] = 2;   // type
  b[345] = 14;  // rows
  b[346] = 24;  // columns
  b[348] = 1;   // one page
  b[350] = 'A';
  b[367] = 'A';
  return b;
}

std::vector<uint8_t> ValidPage() {
  std::vector<uint8_t> b = {'G', 'C', 'P', 'v', '1', '.', '3', 0, 1, 1, 'X', 16, 1};
  std::vector<uint8_t> tag(269, 0);
  tag[0] = 20;
  tag[4] = 5;
  for (int v = 0; v < 6; ++v) tag[23 + v] = static_cast<uint8_t>(3 + v);
  b.insert(b.end(), tag.begin(), tag.end());
  b.insert(b.end(), 12 * 52, 0);
  return b;
}

// Made once, removed at exit.
const std::string& Folder() {
  static const TempDir folder("cdu-fuzz");
  static const std::string path = folder.Str();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = Folder();
  const bool isList = size >= 3 && std::memcmp(data, "GCL", 3) == 0;
  if (isList) {
    WriteFile(folder + "/list.gcl", data, size);
    const std::vector<uint8_t> page = ValidPage();
    WriteFile(folder + "/A", page.data(), page.size());
  } else {
    const std::vector<uint8_t> list = ValidList();
    WriteFile(folder + "/list.gcl", list.data(), list.size());
    WriteFile(folder + "/A", data, size);
  }
  auto c = std::make_unique<SMcdu>();
  c->SetDisplayFolder(folder.c_str());
  if (c->Load("list.gcl")) {
    for (int p = 0; p < c->pageCount; ++p) {
      c->SelectPage(p);
      const CduPageRecord& page = c->pages[p];
      for (int i = 0; i < page.tagCount; ++i) {
        uint8_t value[kCduTagDataSize] = {};
        const size_t at = (static_cast<size_t>(i) * 7) % (size ? size : 1);
        std::memcpy(value, data + at, size - at < sizeof value ? size - at : sizeof value);
        c->SetTag(page.tags[i].tag, static_cast<uint8_t>(i % 6), value, kCduTagDataSize);
      }
      c->ProcessTagChanges();
      c->ProcessTagChanges();
    }
  }
  c->Free();
  return 0;
}
