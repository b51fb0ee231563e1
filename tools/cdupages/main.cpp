// cdupages: compiles the readable CDU page sources into the page-list and page
// files, checks them, prints compiled pages (or writes them back as source)
// and prints the screen the page engine makes of them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exec/main_window.h"
#include "page_check.h"
#include "page_compile.h"
#include "page_dump.h"
#include "page_screen.h"
#include "page_screens.h"
#include "platform/message_box.h"

namespace fs = std::filesystem;

namespace {

// Answers OK at once, so a load error never waits for a user. The caption and the button flags are
// dropped.
int ShowBox(void*, const char* text, const char*, unsigned) {
  std::fprintf(stderr, "%s\n", text);
  return IDOK;
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "cdupages: %s\n", text.c_str());
  return 1;
}

// Like the other commands, returns the exit code, or -1 for a wrong number of arguments, which
// main turns into the usage text.
int Compile(const std::vector<std::string>& a) {
  if (a.size() < 2 || a.size() > 3) return -1;
  std::string report, error;
  if (!CompileFolder(a[0], a[1], a.size() == 3 ? a[2] : kCduDefaultListFile, report, error))
    return Fail(error);
  std::printf("cdupages: %s\n", report.c_str());
  return 0;
}

// Five findings with two warnings among them give exit code 1; two findings that are both warnings
// give 0.
int Check(const std::vector<std::string>& a) {
  if (a.size() != 1) return -1;
  const std::vector<Finding> found = CheckFolder(a[0]);
  size_t warnings = 0;
  for (const Finding& f : found) {
    std::printf("%s\n", FindingText(f).c_str());
    warnings += f.warning;
  }
  if (!found.empty()) std::printf("cdupages: %zu findings, %zu of them warnings\n", found.size(), warnings);
  // Warnings name what the engine ignores; only mistakes fail the check.
  return found.size() > warnings ? 1 : 0;
}

int Dump(const std::vector<std::string>& a) {
  const bool source = !a.empty() && a[0] == "--source";
  // This test must come before a.back(), which needs a non-empty list. A lone `--source` counts as
  // one argument where two are needed, so it ends in the usage text.
  if (a.size() != (source ? 2u : 1u)) return -1;
  std::string text;
  if (!ReadTextFile(a.back(), text)) return Fail("cannot read " + a.back());
  PageSource page;
  if (!ReadPageSource(std::vector<uint8_t>(text.begin(), text.end()), page)) return 1;
  if (!source) {
    std::fputs(DescribePage(page).c_str(), stdout);
    return 0;
  }
  std::string out, error;
  if (!WritePageSource(page, out, error)) return Fail(a.back() + ": " + error);
  std::fputs(out.c_str(), stdout);
  return 0;
}

// The || skips rendering after a failed parse, so error holds the message of the step that failed.
// Wrong arguments therefore give that message and exit code 1, not the usage text.
int Screen(const std::vector<std::string>& a) {
  ScreenRequest request;
  std::string out, error;
  if (!ParseScreenArguments(a, request, error) || !RenderScreen(request, out, error)) return Fail(error);
  std::fputs(out.c_str(), stdout);
  return 0;
}

int Screens(const std::vector<std::string>& a) {
  const bool write = !a.empty() && a[0] == "--write";
  if (a.size() != (write ? 2u : 1u)) return -1;
  std::vector<std::string> report;
  // The report is printed whatever the result, so its lines also appear when the check fails.
  const bool ok = CheckScreenFiles(a.back(), write, report);
  for (const std::string& line : report) std::printf("%s\n", line.c_str());
  return ok ? 0 : 1;
}

void Usage() {
  std::fprintf(stderr,
               "usage: cdupages compile <source folder> <display folder> [page-list file]\n"
               "       cdupages check <source folder>\n"
               "       cdupages dump [--source] <page file>\n"
               "       cdupages screen <display or source folder> [--list <file>] [--page <name>]\n"
               "                       [--tag <tag>=<variant>[:<value>]]... [--keys \"<script>\"]\n"
               "       cdupages screens [--write] <source folder>\n"
               "See docs/formats/cdu-pages.md.\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Load errors of the engine are shown as message boxes; here they go to stderr.
  static int owner;
  // Only the address matters here; the object is static so that it stays valid for the whole run.
  // This and the sink are set before any command runs, as a command may load pages.
  XEQMainWindow = &owner;
  PlatformSetMessageBoxSink(ShowBox);
  const std::string command = argc > 1 ? argv[1] : "";
  // Skips the program name and the command. With no command the range starts and ends at argv + 1
  // and is empty.
  const std::vector<std::string> args(argv + (argc > 1 ? 2 : 1), argv + argc);
  // Stays -1 when no command matches, so an unknown command and a wrong argument count both end in
  // the usage text and exit code 2.
  int result = -1;
  if (command == "compile") result = Compile(args);
  if (command == "check") result = Check(args);
  if (command == "dump") result = Dump(args);
  if (command == "screen") result = Screen(args);
  if (command == "screens") result = Screens(args);
  if (result >= 0) return result;
  Usage();
  return 2;
}
