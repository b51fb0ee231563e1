/*
 * Finds files whose names differ from the given path in letter case. A path that exists once its
 * slashes are turned is returned at once; otherwise its components are walked from the root, and a
 * missing one is looked up in the listing of the folder resolved so far.
 */
#include "windows/yrda/files/file_paths.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>

#include "exec/fixed_text.h"

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = TextUpper(c);
  return text;
}

// Names of a folder by their upper-case form, kept while the folder is
// unchanged: a panel set names hundreds of files in one folder.
struct Listing {
  fs::file_time_type changed;
  std::unordered_map<std::string, std::string> names;
};

const std::string* FindNoCase(const fs::path& folder, const std::string& name) {
  // Kept between calls; the pointer returned points into it and holds until the folder is listed
  // again, so the caller copies the name at once.
  static std::unordered_map<std::string, Listing> listings;
  std::error_code ec;
  const fs::file_time_type changed = fs::last_write_time(folder, ec);
  if (ec) return nullptr;
  Listing& l = listings[folder.string()];
  if (l.names.empty() || l.changed != changed) {
    l.changed = changed;
    l.names.clear();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string actual = it->path().filename().string();
      l.names.emplace(Upper(actual), actual);
    }
  }
  auto it = l.names.find(Upper(name));
  return it == l.names.end() ? nullptr : &it->second;
}

}  // namespace

std::string YRDAresolvePath(const std::string& path) {
  std::string p = path;
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  std::error_code ec;
  if (p.empty() || fs::exists(p, ec)) return p;
  const fs::path given(p);
  fs::path done = given.root_path();
  bool resolving = true;
  for (const fs::path& part : given.relative_path()) {
    fs::path next = done / part;
    if (resolving && !fs::exists(next, ec)) {
      // With pics/a.bmp on disk, "Pics\A.BMP" becomes "pics" and then "pics/a.bmp"; an empty done
      // means the current folder.
      const std::string* actual = FindNoCase(done.empty() ? fs::path(".") : done, part.string());
      if (actual) next = done / *actual;
      resolving = actual != nullptr;
    }
    done = next;
  }
  return done.string();
}
