/*
 * Turns a name from a panel file into a path in two passes: the spelling is judged first, then the
 * resolved path must lie inside the resolved folder.
 */
#include "windows/yrda/files/panel_paths.h"

#include <string_view>

#include "exec/confined_path.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/files/file_paths.h"

namespace {

// What the name says by itself, before any file is looked at.
bool NameStaysInside(std::string_view n) {
  if (n.empty()) return false;
  if (n[0] == '/' || n[0] == '\\') return false;
  if (n.size() >= 2 && n[1] == ':') return false;
  size_t from = 0;
  // Runs up to and including the size so that the part after the last separator is judged too.
  // Whole parts are compared: "a..b" passes, "a/../b" does not.
  while (from <= n.size()) {
    size_t to = n.find_first_of("/\\", from);
    if (to == std::string_view::npos) to = n.size();
    if (n.substr(from, to - from) == "..") return false;
    from = to + 1;
  }
  return true;
}

}  // namespace

std::string YRDApanelPath(const char* name) {
  if (!name || !NameStaysInside(name)) return {};
  const char* set = YRDASettings.Folder();
  std::string folder = set && *set ? set : ".";
  if (folder.back() != '/' && folder.back() != '\\') folder += '/';
  const std::string path = YRDAresolvePath(folder + name);
  // Links are followed: where they lead decides.
  if (!PathInsideFolder(path, YRDAresolvePath(folder))) return {};
  return path;
}

bool YRDAinPanelFolder(const char* name) { return !YRDApanelPath(name).empty(); }
