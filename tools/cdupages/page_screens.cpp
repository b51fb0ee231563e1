/*
 * Renders each page screen again from the command kept on its screen file's first line and
 * compares the result with the whole file. CheckScreenFiles takes the files in sorted order, hands
 * each first line to RenderScreenFile, and reports or rewrites a text that differs. A second walk,
 * over the page sources, finds pages that have no screen file. One failing file makes the result
 * false but does not stop the others from being checked.
 */
#include "page_screens.h"

#include <algorithm>
#include <fstream>

#include "page_compile.h"
#include "page_screen.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCommand = "cdupages screen";

}  // namespace

bool RenderScreenFile(const fs::path& source, const std::string& commandLine, std::string& out,
                      std::string& error) {
  if (commandLine.rfind(kCommand, 0) != 0) {
    error = "the first line is not a \"" + std::string(kCommand) + " ...\" command";
    return false;
  }
  // The command names the page and its state; the folder is the source's.
  std::vector<std::string> args = SplitCommandLine(commandLine.substr(std::string(kCommand).size()));
  args.insert(args.begin(), source.string());
  ScreenRequest request;
  std::string screen;
  if (!ParseScreenArguments(args, request, error) || !RenderScreen(request, screen, error)) return false;
  out = commandLine + "\n" + screen;
  return true;
}

bool CheckScreenFiles(const fs::path& source, bool write, std::vector<std::string>& report) {
  bool ok = true;
  const fs::path folder = source / kCduScreensFolder;
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code, a missing folder gives no entries instead of throwing; each page source
  // is then reported below as having no screen file.
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == kCduScreenSuffix) files.push_back(e.path());
  // Directory order is unspecified, so sorting keeps the report in a steady order.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string text, out, error;
    ReadTextFile(file, text);
    const std::string first = text.substr(0, text.find('\n'));
    if (!RenderScreenFile(source, first, out, error)) {
      report.push_back(file.string() + ": " + error);
      ok = false;
      continue;
    }
    if (out == text) continue;
    if (write) {
      std::ofstream(file, std::ios::binary | std::ios::trunc) << out;
      report.push_back(file.string() + ": written");
    } else {
      report.push_back(file.string() + ": differs from what the engine shows");
      ok = false;
    }
  }
  // Every page source has its screen file.
  for (const fs::directory_entry& e : fs::directory_iterator(source, ec)) {
    if (e.path().extension() != kCduPageSuffix) continue;
    const fs::path screen = folder / (e.path().stem().string() + kCduScreenSuffix);
    if (!fs::exists(screen)) {
      report.push_back(e.path().string() + ": no screen file " + screen.string());
      ok = false;
    }
  }
  return ok;
}
