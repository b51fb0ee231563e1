// The scratch folder: checked against the program's and the user's folders,
// made and marked when missing, emptied at every start.
#include "exec/cxeq_app.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "exec/shell_settings.h"
#include "exec/text_format.h"
#include "platform/message_box.h"

namespace {

std::string RealFolder(const char* path) {
  if (!path || !*path) return {};
  char buf[PATH_MAX];
  if (!realpath(path, buf)) return {};
  return buf;
}

// The absolute form of path with ".", ".." and the symbolic links of its
// existing part resolved, also for a folder not made yet; empty when none.
std::string ResolvedFolder(const char* path) {
  if (!path || !*path) return {};
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) return {};
  p = std::filesystem::weakly_canonical(p, ec);
  if (ec) return {};
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// True when a is b or a folder above b.
bool IsSameOrAbove(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (a == "/") return true;
  return b == a || (b.size() > a.size() && b.compare(0, a.size(), a) == 0 && b[a.size()] == '/');
}

bool IsEmptyFolder(const std::string& folder) {
  DIR* d = opendir(folder.c_str());
  if (!d) return false;
  bool empty = true;
  while (dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
      empty = false;
      break;
    }
  }
  closedir(d);
  return empty;
}

bool WriteMarker(const std::string& folder) {
  FILE* f = std::fopen((folder + "/" + kScratchMarker).c_str(), "w");
  if (!f) return false;
  const bool ok = std::fputs("Scratch folder of Tarven: emptied at every start.\n", f) >= 0;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

bool CXEQApp::ClearFolder(const char* folder) {
  const std::string requested = folder ? folder : "";
  auto refuse = [&](const std::string& why) {
    const std::string text = TextFormat(kScratchRefused, requested.empty() ? "(none)" : requested.c_str(),
                                        why.c_str(), SettingSource("PATH_SCRATCH").c_str());
    PlatformMessageBox(nullptr, text.c_str(), kLoadingErrorCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
    return false;
  };
  if (requested.empty()) return true;  // no scratch folder configured: nothing to clear

  // Neither the root, the home folder nor the program's folders may be
  // emptied. A folder of the user's data may neither be, hold nor lie inside
  // the scratch folder: what the user keeps there would go at the next start.
  struct UserData {
    const char* key;
    const char* path;
  };
  const UserData userData[] = {
      {"PATH_SNAP", UserPaths.snapshots},  {"PATH_FLTPLN", UserPaths.routes},
      {"PATH_LESSON", UserPaths.lessons},  {"PATH_DR", UserPaths.reports},
      {"PATH_NDB", UserPaths.navDatabase}, {"PATH_PANEL", UserPaths.panels},
      {"PATH_DATA", UserPaths.data},       {"PATH_DSP", UserPaths.display},
  };
  const char* home = std::getenv("HOME");
  auto conflict = [&](const std::string& scratch) -> std::string {
    if (scratch.empty()) return "it is not a folder";
    for (const std::string& f : {std::string("/"), ResolvedFolder(home), ResolvedFolder(m_settings.exeFolder),
                                 ResolvedFolder(UserPaths.exe)}) {
      if (IsSameOrAbove(scratch, f)) return "it holds or is a folder of the program or the user";
    }
    for (const UserData& d : userData) {
      const std::string f = ResolvedFolder(d.path);
      if (f.empty()) continue;
      if (scratch == f) return TextFormat("it is the %s folder", d.key);
      if (IsSameOrAbove(scratch, f)) return TextFormat("it holds the %s folder", d.key);
      if (IsSameOrAbove(f, scratch)) return TextFormat("it lies inside the %s folder", d.key);
    }
    return {};
  };

  // Checked before anything is made, and again once the folder exists.
  std::string why = conflict(ResolvedFolder(requested.c_str()));
  if (!why.empty()) return refuse(why);
  // A missing folder is made, and marked as ours.
  struct stat st {};
  if (stat(requested.c_str(), &st) != 0) {
    if (!MakeFolders(requested.c_str())) return refuse("it cannot be created");
  }
  const std::string real = RealFolder(requested.c_str());
  if (real.empty()) return refuse("it is not a folder");
  why = conflict(real);
  if (!why.empty()) return refuse(why);

  const std::string marker = real + "/" + kScratchMarker;
  if (access(marker.c_str(), F_OK) != 0) {
    if (!IsEmptyFolder(real)) return refuse("the program did not make it");
    if (!WriteMarker(real)) return refuse("it cannot be written");
    return true;
  }
  DIR* d = opendir(real.c_str());
  if (!d) return refuse("it cannot be read");
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == ".." || name == kScratchMarker) continue;
    const std::string path = real + "/" + name;
    if (lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) unlink(path.c_str());  // sub-folders stay
  }
  closedir(d);
  return true;
}
