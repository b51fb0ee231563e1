/*
 * Checks and builds paths of files in the panel folder. The two steps are separate: YRDApanelPath
 * joins whatever name it gets, so YRDAinPanelFolder has to be asked beforehand.
 */
#include "windows/yrda/panel_paths.h"

#include <string_view>

#include "windows/yrda/file_paths.h"
#include "windows/yrda/settings.h"

bool YRDAinPanelFolder(const char* name) {
  if (!name || !*name) return false;
  const std::string_view n(name);
  if (n[0] == '/' || n[0] == '\\') return false;
  if (n.size() >= 2 && n[1] == ':') return false;
  size_t from = 0;
  while (from <= n.size()) {
    size_t to = n.find_first_of("/\\", from);
    if (to == std::string_view::npos) to = n.size();
    // Only a whole part counts: "a/../b" splits into a, .. and b and is refused, while "a..b"
    // passes.
    if (n.substr(from, to - from) == "..") return false;
    from = to + 1;
  }
  return true;
}

std::string YRDApanelPath(const char* name) {
  std::string path = name ? name : "";
  const char* folder = YRDASettings.Folder();
  if (folder && *folder) {
    std::string joined = folder;
    if (joined.back() != '/' && joined.back() != '\\') joined += '/';
    path = joined + path;
  }
  return YRDAresolvePath(path);
}
