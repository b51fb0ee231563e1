#include "exec/confined_path.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool PathInsideFolder(const std::string& path, const std::string& folder) {
  if (path.empty() || folder.empty()) return false;
  std::error_code ec;
  fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec) return false;
  // A folder that does not exist keeps the '/' it was written with.
  if (!base.has_filename()) base = base.parent_path();
  const fs::path file = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return false;
  // A link left unresolved points at nothing yet: where it leads is unknown.
  if (fs::is_symlink(fs::symlink_status(file, ec))) return false;
  // Component by component, so "/panels-old" is not inside "/panels".
  const fs::path rel = file.lexically_relative(base);
  return !rel.empty() && rel != "." && *rel.begin() != "..";
}
