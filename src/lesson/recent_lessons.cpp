/*
 * Keeps a numbered list of lesson paths in a small text file. Nothing is held in memory between
 * calls: each one finds the settings path and loads the file again, and an add then reorders the
 * list and replaces the whole file. Lines that are not entries are carried through an add, so
 * other settings in the file survive it.
 */
#include "lesson/recent_lessons.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exec/file_write.h"
#include "exec/fixed_text.h"
#include "exec/whole_file.h"
#include "lesson/lesson_engine.h"

namespace {

constexpr size_t kMaxRecentFileBytes = 64 * 1024;
constexpr size_t kRecentPathLength = 259;

struct RecentFile {
  // Save writes these lines ahead of the entries, in their own order.
  std::vector<std::string> other;                    // lines that are no entries, kept in place
  std::vector<std::pair<int, std::string>> entries;  // in file order
};

// The entry number of a key "File<n>", n in 1..10; 0 otherwise.
int EntryNumber(const std::string& key) {
  if (key.size() < 5 || !TextEqualNoCase(key.substr(0, 4), "File")) return 0;
  int n = 0;
  for (size_t i = 4; i < key.size(); ++i) {
    // Stopping once n has passed the maximum keeps a long digit string from overflowing n.
    // "File1000" ends here at its fourth digit, with n at 100.
    if (key[i] < '0' || key[i] > '9' || n > kRecentLessonsMax) return 0;
    n = n * 10 + (key[i] - '0');
  }
  return n >= 1 && n <= kRecentLessonsMax ? n : 0;
}

bool Load(RecentFile* file, const std::string& path) {
  std::string text;
  const std::string folder = path.substr(0, path.rfind('/'));
  const WholeFileResult result = ReadWholeFile(path, &text, kMaxRecentFileBytes, folder);
  // A missing file is an empty list, so the first add can create it. Other read failures return
  // false, which stops an add from overwriting a file it could not read.
  if (result == WholeFileResult::kMissing) return true;
  if (result != WholeFileResult::kOk) return false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    const int n = eq == std::string::npos ? 0 : EntryNumber(line.substr(0, eq));
    // Section headers and blank lines are dropped, as Save writes the header anew. A key out of
    // range such as "File11" counts as an ordinary line and is kept.
    if (n) {
      file->entries.emplace_back(n, line.substr(eq + 1, kRecentPathLength));
    } else if (!line.empty() && !TextEqualNoCase(line, std::string("[") + kRecentSection + "]")) {
      file->other.push_back(line);
    }
  }
  return true;
}

bool Save(const RecentFile& file, const std::string& path, const std::vector<std::string>& list) {
  std::string text = std::string("[") + kRecentSection + "]\n";
  for (const std::string& line : file.other) text += line + "\n";
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].empty()) continue;  // a gap stays a gap
    char key[16];
    std::snprintf(key, sizeof key, kRecentKeyFormat, static_cast<int>(i + 1));
    text += std::string(key) + "=" + list[i] + "\n";
  }
  const std::string folder = path.substr(0, path.rfind('/'));
  if (!QLPE_MakePath(folder.c_str())) return false;
  return WriteFileReplacing(path, text) == FileWriteResult::kOk;
}

}  // namespace

std::string QLPE_RecentFilePath() {
  if (!QLPE_Engine.recentFile.empty()) return QLPE_Engine.recentFile;
  // Only an absolute path is accepted; a relative or empty value falls through to HOME.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    return std::string(xdg) + "/tarven/" + kRecentFileName;
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return std::string(home) + "/.config/tarven/" + kRecentFileName;
  return {};
}

bool QLPE_RecentFileAdd(const char* pathIn) {
  const std::string settings = QLPE_RecentFilePath();
  if (settings.empty() || !pathIn) return false;
  // Cut to the same length as loaded values, so that a long path still matches its own entry.
  const std::string path = std::string(pathIn).substr(0, kRecentPathLength);
  RecentFile file;
  if (!Load(&file, settings)) return false;
  std::vector<std::string> list(kRecentLessonsMax);
  size_t length = 0;
  int found = 0;
  for (const auto& [n, value] : file.entries) {
    list[static_cast<size_t>(n - 1)] = value;
    // The length is the highest number in use, not the count: File1 and File3 alone give 3, with
    // slot 2 left empty.
    if (static_cast<size_t>(n) > length) length = static_cast<size_t>(n);
    if (!found && TextEqualNoCase(value, path)) found = n;
  }
  if (found) {
    // Shifts the entries above the match down one place, from the bottom up so none is overwritten
    // before it is copied: A, B, C with C found becomes C, A, B.
    for (int i = found - 1; i > 0; --i) list[static_cast<size_t>(i)] = list[static_cast<size_t>(i - 1)];
    list[0] = path;
  } else if (length < kRecentLessonsMax) {
    list[length++] = path;
  } else {
    for (size_t i = kRecentLessonsMax - 1; i > 0; --i) list[i] = list[i - 1];
    list[0] = path;
  }
  list.resize(length);
  return Save(file, settings, list);
}

bool QLPE_RecentFileGet(int n, std::string* out) {
  if (!out) return false;
  out->clear();
  const std::string settings = QLPE_RecentFilePath();
  RecentFile file;
  if (settings.empty() || !Load(&file, settings)) return false;
  // An entry that is not there still returns true, with out left empty. If a number occurs twice
  // the first wins here, while an add keeps the last.
  for (const auto& [number, value] : file.entries) {
    if (number == n) {
      *out = value;
      break;
    }
  }
  return true;
}

bool QLPE_RecentFilesMenu(std::vector<RecentMenuItem>* menu) {
  menu->clear();
  const std::string settings = QLPE_RecentFilePath();
  RecentFile file;
  if (settings.empty() || !Load(&file, settings)) return false;
  for (const auto& [n, value] : file.entries) menu->push_back({kRecentMenuFirstId + n, value});
  return true;
}
