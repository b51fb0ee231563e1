/*
 * Holds the shared path and option tables, both zeroed at start, and finds or creates folders;
 * EnsureFolder also records the snapshot path.
 */
#include "exec/shell_settings.h"

#include <sys/stat.h>
#include <cerrno>
#include <string>

#include "exec/fixed_text.h"
#include "platform/dynamic_library.h"

UserPathTable UserPaths{};
ShellOptionTable ShellOptions{};

const char* ExeFolder() {
  static char folder[254];
  const char* f = PlatformExecutableFolder();
  if (!f || !*f) return nullptr;
  TextCopy(folder, f);
  return folder;
}

// Creates each missing folder of the path from the root down.
bool MakeFolders(const char* path) {
  if (!path || !*path) return false;
  const std::string p(path);
  struct stat st {};
  if (stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    // For "/a/b" the prefixes are "/a" and "/a/b"; starting at 1 skips the empty one before the
    // root slash.
    for (size_t i = 1; i <= p.size(); ++i) {
      if (i < p.size() && p[i] != '/') continue;
      const std::string prefix = p.substr(0, i);
      if (stat(prefix.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) return false;
        continue;
      }
      // EEXIST can mean another process made it meanwhile; the last check confirms that the path
      // is a folder.
      if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    if (stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  }
  return true;
}

bool EnsureFolder(const char* path) {
  if (!MakeFolders(path)) return false;
  TextCopy(UserPaths.snapshots, path);
  return true;
}
