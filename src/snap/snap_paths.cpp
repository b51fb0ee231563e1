/*
 * Joins folder and file names into paths and decides whether a requested file may be used. The
 * confinement check tests the name's text, then the folder against the roots with links resolved,
 * then whether the file itself is a link. The first test to fail shows its error and ends the
 * check.
 */
#include "snap/snap_paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "snap/snap_messages.h"
#include "snap/snap_state.h"

namespace fs = std::filesystem;

namespace {

// The absolute form of path with ".", ".." and the links of its existing part
// resolved; empty when it cannot be formed.
fs::path Resolved(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) return {};
  p = fs::weakly_canonical(p, ec);
  if (ec) return {};
  return p.lexically_normal();
}

// Compares whole path elements, not characters: root /a/b holds /a/b/c but not /a/bc.
bool Inside(const fs::path& folder, const fs::path& root) {
  auto f = folder.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++f) {
    if (r->empty()) continue;  // the trailing separator of "/a/b/"
    if (f == folder.end() || *f != *r) return false;
  }
  return true;
}

}  // namespace

std::string SNAPjoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty folder gives the bare name, not a path from the root directory.
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string SNAPdisplayPath(std::string_view folder, std::string_view name) {
  const std::string path = SNAPjoinPath(folder, name);
  std::error_code ec;
  const fs::path p = fs::absolute(fs::path(path), ec);
  // Works on the text alone, so symbolic links stay as written.
  return ec ? path : p.lexically_normal().string();
}

bool SNAPconfinedPath(const char* name, const char* folder, const std::vector<std::string>& roots) {
  const std::string n = name ? name : "";
  if (n.empty() || n.find_first_of("/\\") != std::string::npos || n.find("..") != std::string::npos) {
    SnapError(TextFormat(kSnapMsgBadName, n.c_str()));
    return false;
  }
  const std::string f = folder ? folder : "";
  // An empty folder stays unresolved and is refused below.
  const fs::path where = f.empty() ? fs::path() : Resolved(f);
  const bool allowed =
      !where.empty() && std::any_of(roots.begin(), roots.end(), [&](const std::string& root) {
        if (root.empty()) return false;
        const fs::path r = Resolved(root);
        return !r.empty() && Inside(where, r);
      });
  const std::string path = SNAPjoinPath(f, n);
  if (!allowed) {
    SnapError(TextFormat(kSnapMsgOutside, path.c_str()));
    return false;
  }
  // A link in the folder could lead anywhere, the folder check behind it.
  std::error_code ec;
  // symlink_status looks at the entry itself, not its target; a name that does not exist yet
  // passes.
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    SnapError(TextFormat(kSnapMsgLinkName, path.c_str()));
    return false;
  }
  return true;
}
