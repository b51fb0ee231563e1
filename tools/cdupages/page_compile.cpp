/*
 * Turns a folder of text sources into binary display files and supplies the temporary folder used
 * for throwaway compiles. CompileFolder parses the page list first, since it decides which page
 * sources are looked for, then handles the pages in list order, writing a page's file as soon as
 * its source parses. The list file goes out last because it needs to know which pages got a file.
 * A failure returns at once and leaves the files written so far in place.
 */
#include "page_compile.h"

#include <stdlib.h>

#include <fstream>
#include <vector>

#include "exec/whole_file.h"
#include "page_source.h"

namespace fs = std::filesystem;

bool ReadTextFile(const fs::path& path, std::string& text) {
  return ReadWholeFile(path.string(), &text) == WholeFileResult::kOk;
}

namespace {

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

bool CompileFolder(const fs::path& source, const fs::path& output, const std::string& listFile,
                   std::string& report, std::string& error) {
  std::string text;
  PageListSource list;
  const fs::path listPath = source / kCduListSource;
  if (!ReadTextFile(listPath, text)) {
    error = "cannot read " + listPath.string();
    return false;
  }
  if (!ParsePageList(text, list, error)) {
    error = listPath.string() + ": " + error;
    return false;
  }
  // The code in ec is not looked at: if the folder cannot be made, the first write into it fails
  // and gives the error.
  std::error_code ec;
  fs::create_directories(output, ec);
  // Runs parallel to list.pages, index for index; WritePageList takes it to tell pages with a file
  // from those without.
  std::vector<bool> present(list.pages.size(), false);
  size_t missing = 0;
  for (size_t i = 0; i < list.pages.size(); ++i) {
    const fs::path pagePath = source / (list.pages[i].name + kCduPageSuffix);
    const WholeFileResult read = ReadWholeFile(pagePath.string(), &text);
    // A listed page may lack a source: it is counted and skipped, while a source that exists but
    // cannot be read stops the compile.
    if (read == WholeFileResult::kMissing) {
      ++missing;
      continue;
    }
    if (read != WholeFileResult::kOk) {
      error = "cannot read " + pagePath.string() + ": " + WholeFileProblem(read);
      return false;
    }
    PageSource page;
    const bool parsed = ParsePage(text, page, error);
    if (!parsed || !page.content) {
      error = pagePath.string() + ": " + (parsed ? std::string(kEmptyPageSource) : error);
      return false;
    }
    if (!WriteBytes(output / list.pages[i].name, WritePage(page))) {
      error = "cannot write " + (output / list.pages[i].name).string();
      return false;
    }
    present[i] = true;
  }
  if (!WriteBytes(output / listFile, WritePageList(list, present))) {
    error = "cannot write " + (output / listFile).string();
    return false;
  }
  report = std::to_string(list.pages.size()) + " pages listed, " +
           std::to_string(list.pages.size() - missing) + " page files written, " + std::to_string(missing) +
           " without a page source";
  return true;
}

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the six X in place, so the pattern must be a writable string. If it fails,
  // path_ stays empty and the destructor removes nothing.
  std::string pattern = (fs::temp_directory_path() / "cdupages-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}
