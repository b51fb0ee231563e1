// cdupages: compiles the readable CDU page sources into the page-list and page
// files, and prints compiled pages or the screen the page engine makes of them.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exec/main_window.h"
#include "exec/whole_file.h"
#include "fms/cdu/smcdu.h"
#include "page_source.h"
#include "platform/message_box.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kListSource = "pages.lst";
constexpr const char* kPageSuffix = ".page";
constexpr const char* kDefaultListFile = "cdu.gcl";

bool ReadText(const fs::path& path, std::string& text) {
  return ReadWholeFile(path.string(), &text) == WholeFileResult::kOk;
}

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

int Compile(const fs::path& source, const fs::path& output, const std::string& listFile) {
  std::string text, error;
  PageListSource list;
  if (!ReadText(source / kListSource, text)) {
    std::fprintf(stderr, "cdupages: cannot read %s\n", (source / kListSource).c_str());
    return 1;
  }
  if (!ParsePageList(text, list, error)) {
    std::fprintf(stderr, "%s: %s\n", (source / kListSource).c_str(), error.c_str());
    return 1;
  }
  std::error_code ec;
  fs::create_directories(output, ec);
  std::vector<bool> present(list.pages.size(), false);
  int missing = 0;
  for (size_t i = 0; i < list.pages.size(); ++i) {
    const fs::path pagePath = source / (list.pages[i].name + kPageSuffix);
    if (!ReadText(pagePath, text)) {
      ++missing;
      continue;
    }
    PageSource page;
    if (!ParsePage(text, page, error)) {
      std::fprintf(stderr, "%s: %s\n", pagePath.c_str(), error.c_str());
      return 1;
    }
    if (!WriteBytes(output / list.pages[i].name, WritePage(page))) {
      std::fprintf(stderr, "cdupages: cannot write %s\n", (output / list.pages[i].name).c_str());
      return 1;
    }
    present[i] = true;
  }
  if (!WriteBytes(output / listFile, WritePageList(list, present))) {
    std::fprintf(stderr, "cdupages: cannot write %s\n", (output / listFile).c_str());
    return 1;
  }
  std::printf("cdupages: %zu pages listed, %zu page files written, %d without a page source\n",
              list.pages.size(), list.pages.size() - missing, missing);
  return 0;
}

int ShowBox(void*, const char* text, const char*, unsigned) {
  std::fprintf(stderr, "%s\n", text);
  return IDOK;
}

int Dump(const fs::path& file) {
  std::string text;
  if (!ReadText(file, text)) {
    std::fprintf(stderr, "cdupages: cannot read %s\n", file.c_str());
    return 1;
  }
  auto engine = std::make_unique<SMcdu>();
  CduPageRecord page = {};
  if (!engine->ReadPageFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &page)) return 1;
  const int rows = page.rows ? page.rows : kCduFileRows;
  const int columns = page.columns ? page.columns : kCduPlaneColumns - 1;
  std::fputs(DumpScreen(page.characters, page.attributes, rows, columns).c_str(), stdout);
  for (int i = 0; i < page.tagCount; ++i) {
    const CduTagRecord& t = page.tags[i];
    std::printf("field %d row %d column %d width %d kinds", t.tag, t.row, t.column, t.width);
    for (int v = 0; v < kCduVariants; ++v) std::printf(" %d", t.formatKind[v]);
    std::printf("\n");
  }
  for (int k = 0; k < kCduLineKeys; ++k)
    if (page.lineKeys[k].entryKind) std::printf("key %d kind %d\n", k + 1, page.lineKeys[k].entryKind);
  return 0;
}

int Screen(const fs::path& folder, const std::string& listFile, const char* pageName) {
  auto engine = std::make_unique<SMcdu>();
  engine->SetDisplayFolder(folder.c_str());
  if (!engine->Load(listFile.c_str())) return 1;
  int id = engine->startPage;
  for (int i = 0; pageName && i < engine->pageCount; ++i)
    if (std::strcmp(engine->pages[i].name, pageName) == 0) id = i;
  engine->SelectPage(id);
  engine->ProcessTagChanges();
  std::printf("page %d %s\n", id, engine->pages[id].name);
  std::fputs(
      DumpScreen(engine->characters, engine->attributes, engine->screenRows, engine->screenColumns).c_str(),
      stdout);
  engine->Free();
  return 0;
}

void Usage() {
  std::fprintf(stderr,
               "usage: cdupages compile <source folder> <display folder> [page-list file]\n"
               "       cdupages dump <page file>\n"
               "       cdupages screen <display folder> [page-list file] [page name]\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Load errors of the engine are shown as message boxes; here they go to stderr.
  static int owner;
  XEQMainWindow = &owner;
  PlatformSetMessageBoxSink(ShowBox);
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "compile" && (argc == 4 || argc == 5))
    return Compile(argv[2], argv[3], argc == 5 ? argv[4] : kDefaultListFile);
  if (command == "dump" && argc == 3) return Dump(argv[2]);
  if (command == "screen" && argc >= 3 && argc <= 5)
    return Screen(argv[2], argc >= 4 ? argv[3] : kDefaultListFile, argc == 5 ? argv[4] : nullptr);
  Usage();
  return 2;
}
