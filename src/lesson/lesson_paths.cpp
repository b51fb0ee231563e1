#include "lesson/lesson_paths.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "exec/confined_path.h"
#include "lesson/lesson_cabinet.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_messages.h"
#include "lesson/lesson_web.h"

namespace {

char g_pathBuffer[4096];

const char* Shared(const std::string& s) {
  const size_t n = s.size() < sizeof g_pathBuffer - 1 ? s.size() : sizeof g_pathBuffer - 1;
  std::memcpy(g_pathBuffer, s.data(), n);
  g_pathBuffer[n] = '\0';
  return g_pathBuffer;
}

std::string Slashes(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string WithoutTrailingSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// A record file written as the lesson goes ("ab", "wb", "r+b"): only a regular
// file (or a new one) is opened, and a pipe of that name is refused at once
// instead of waiting for a reader.
FILE* OpenForWriting(const char* path, const char* mode) {
  const bool update = std::strchr(mode, '+') != nullptr;
  int flags = O_CLOEXEC | O_NONBLOCK | (update ? O_RDWR : O_WRONLY);
  if (mode[0] == 'a') flags |= O_APPEND | O_CREAT;
  if (mode[0] == 'w') flags |= O_CREAT;
  const int fd = ::open(path, flags, 0644);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (mode[0] == 'w' && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, flags & O_APPEND);  // blocking again for the writes
  FILE* f = ::fdopen(fd, mode);
  if (!f) {
    ::close(fd);
    return nullptr;
  }
  // As fopen does: an appended file is told at its end (writers test for an empty file).
  if (mode[0] == 'a') std::fseek(f, 0, SEEK_END);
  return f;
}

}  // namespace

const char* QLPE_PathToRelative(const char* folderIn, const char* pathIn) {
  const std::string f = WithoutTrailingSlash(Slashes(folderIn ? folderIn : ""));
  const std::string p = Slashes(pathIn ? pathIn : "");
  size_t k = 0;
  while (k < f.size() && k < p.size() && f[k] == p[k]) ++k;
  std::string result;
  if (k == 0 || p.empty() || f.empty()) {
    result = pathIn ? pathIn : "";
    return Shared(result);
  }
  if (k == f.size() && p.size() > k && p[k] == '/') {
    result = p.substr(k);
  } else if (p.size() > k) {
    size_t back = k < f.size() ? k : f.size() - 1;
    while (back > 0 && f[back] != '/') --back;
    if (f[back] != '/') return Shared(p);
    size_t n = 0;
    for (size_t i = back + 1; i < f.size(); ++i) n += f[i] == '/';
    for (size_t i = 0; i < n + 1; ++i) result += "/..";
    result += p.substr(back);
  } else {
    return Shared(p);  // the folder itself or one above it: kept absolute
  }
  for (char& c : result) {
    if (c == '/') c = '\\';
  }
  return Shared(result);
}

const char* QLPE_PathToAbsolute(const char* folderIn, const char* storedIn) {
  const std::string_view stored = storedIn ? storedIn : "";
  if (stored.empty()) return Shared("");
  // A drive letter names a place on another system: its path from the root.
  if (stored.size() >= 2 && stored[1] == ':' &&
      ((stored[0] >= 'A' && stored[0] <= 'Z') || (stored[0] >= 'a' && stored[0] <= 'z'))) {
    std::string rest = Slashes(stored.substr(2));
    if (rest.empty() || rest[0] != '/') rest.insert(rest.begin(), '/');
    return Shared(rest);
  }
  if (stored[0] == '/') return Shared(std::string(stored));
  std::string f = WithoutTrailingSlash(Slashes(folderIn ? folderIn : ""));
  std::string r = Slashes(stored);
  while (r.compare(0, 3, "/..") == 0 && (r.size() == 3 || r[3] == '/')) {
    r.erase(0, 3);
    const size_t slash = f.rfind('/');
    f = slash == std::string::npos ? std::string() : f.substr(0, slash);
  }
  if (r.empty() || r[0] != '/') r.insert(r.begin(), '/');
  return Shared(f + r);
}

std::string LessonFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string LessonConfiningFolder(const std::string& path) {
  const LessonEngine& e = QLPE_Engine;
  for (const std::string* folder :
       {&e.currentFolder, &e.lessonFolder, &e.configFolder, &e.snapshotFolder, &e.scratchFolder}) {
    if (!folder->empty() && PathInsideFolder(path, *folder)) return *folder;
  }
  return {};
}

namespace {

bool IsCabinet(std::string_view p) {
  const size_t slash = p.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? p : p.substr(slash + 1);
  return name.size() > 4 && strncasecmp(name.data() + name.size() - 4, ".cab", 4) == 0;
}

// The file name of a path, after its last separator.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return path.substr(slash == std::string::npos ? 0 : slash + 1);
}

// The cabinet that may stand in for a file: the file name's own extension
// replaced by ".cab"; none without an extension or for a cabinet itself.
std::string CabinetNameOf(const std::string& path) {
  const std::string name = FileNameOf(path);
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || IsCabinet(path)) return {};
  return path.substr(0, path.size() - name.size() + dot) + ".cab";
}

// Unpacks a cabinet into its own folder of the scratch folder and gives the
// file to open: the one named wanted, or the cabinet's first file.
std::string Unpacked(const std::string& cabinet, const std::string& shownName, const std::string& wanted) {
  if (LessonConfiningFolder(cabinet).empty()) {
    QLPE_MessageBoxF(kMsgOutsideFolders, cabinet.c_str());
    return {};
  }
  const std::string folder = (std::filesystem::path(QLPE_Engine.scratchFolder) / kCabinetFolder /
                              LessonWebCacheName(cabinet).substr(0, 16))
                                 .string();
  std::vector<std::string> names;
  std::string error;
  if (QLPE_Engine.scratchFolder.empty()) error = "there is no scratch folder";
  if (!error.empty() || !CabinetUnpack(cabinet, folder, &names, &error)) {
    QLPE_MessageBoxF(kMsgCabinetRefused, shownName.c_str(), error.c_str());
    return {};
  }
  for (const std::string& name : names) {
    if (wanted.empty() || strcasecmp(name.c_str(), wanted.c_str()) == 0 ||
        strcasecmp(FileNameOf(name).c_str(), wanted.c_str()) == 0)
      return (std::filesystem::path(folder) / name).string();
  }
  error = wanted.empty() ? std::string("it holds no file") : "it does not hold " + wanted;
  QLPE_MessageBoxF(kMsgCabinetRefused, shownName.c_str(), error.c_str());
  return {};
}

// The local file to open for a path: a web lesson's address fetched into the
// cache (or, when that fails, the cabinet of the same name), and a cabinet
// unpacked.
std::string Local(const std::string& path) {
  std::string local = path;
  std::string wanted;  // the file a fetched cabinet stands in for
  if (QLPE_Engine.webLesson && LessonIsWebLocation(path)) {
    std::string error, cabinetError;
    local = LessonWebFetch(path, &error);
    const std::string cabinet = local.empty() ? CabinetNameOf(path) : std::string();
    if (!cabinet.empty()) {
      local = LessonWebFetch(cabinet, &cabinetError);
      wanted = FileNameOf(path);
    }
    if (local.empty()) {
      QLPE_MessageBoxF(kMsgWebFetch, path.c_str(), error.c_str());
      return {};
    }
  }
  if (IsCabinet(local)) return Unpacked(local, path, wanted);
  return local;
}

}  // namespace

WholeFileResult LessonReadFile(const std::string& pathIn, std::string* out, size_t maxBytes) {
  out->clear();
  const std::string path = Local(pathIn);
  if (path.empty()) return WholeFileResult::kMissing;
  const std::string folder = LessonConfiningFolder(path);
  if (folder.empty()) return WholeFileResult::kOutsideFolder;
  return ReadWholeFile(path, out, maxBytes, folder);
}

FILE* QLPE_OpenFile(const char* pathIn, const char* mode) {
  if (!pathIn || !mode) return nullptr;
  const std::string local = Local(pathIn);
  if (local.empty()) return nullptr;
  const char* path = local.c_str();
  const std::string folder = LessonConfiningFolder(path);
  if (folder.empty()) {
    QLPE_MessageBoxF(kMsgOutsideFolders, path);
    return nullptr;
  }
  if (mode[0] == 'r' && !std::strchr(mode, '+')) {
    WholeFileResult result;
    return OpenRegularFile(path, &result, folder);
  }
  return OpenForWriting(path, mode);
}
