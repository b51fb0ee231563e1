/*
 * Finds the user data file through the options, loads it and hands it back to the caller, whatever
 * the outcome. A refused file is reported in a message box, but the caller still gets the object
 * and can ask it for the load result.
 */
#include "io/user_data_file.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "exec/whole_file.h"
#include "io/clinkcdu.h"
#include "platform/message_box.h"

namespace {

std::string FolderOf(const char* path) {
  if (!path) return {};
  const std::string_view p(path);
  const size_t slash = p.rfind('/');
  // "data/options.dat" gives "data", and a bare "options.dat" gives ".", the current folder.
  return slash == std::string_view::npos ? std::string(".") : std::string(p.substr(0, slash));
}

bool HasSection(const ConfigFile& file, std::string_view name) {
  for (const ConfigSection& s : file.Sections()) {
    if (TextEqualNoCase(s.name, name)) return true;
  }
  return false;
}

// Three links read the file: the box comes once for each file and reason.
void TellOnce(const char* path, const char* why) {
  static std::set<std::string> told;
  const std::string text = TextFormat(kUserDataRefusedText, path, why);
  // The whole message is the key, so the same file refused for another reason is told again.
  if (!told.insert(text).second) return;
  PlatformMessageBox(nullptr, text.c_str(), kUserDataCaption, MB_OK | MB_ICONWARNING);
}

}  // namespace

ConfigFile ReadUserDataFile() {
  char name[259] = {};
  if (OptionsDat.GetString(kOptionFilesSection, kUserDataKey, name, sizeof name) != 0 || !name[0])
    return ConfigFile(nullptr);
  ConfigFile user(name);
  user.Load(FolderOf(OptionsDat.GetPath()).c_str());
  const char* path = user.GetPath() ? user.GetPath() : name;
  const WholeFileResult r = user.LoadResult();
  if (r == WholeFileResult::kMissing) return user;
  if (r != WholeFileResult::kOk) {
    TellOnce(path,
             r == WholeFileResult::kOutsideFolder ? "it lies outside the data folder" : WholeFileProblem(r));
  } else if (!HasSection(user, kCduLinkUserSection)) {
    std::error_code ec;
    // A size that cannot be read sets ec and counts as not empty, so the missing section is
    // reported instead.
    const bool empty = std::filesystem::file_size(path, ec) == 0 && !ec;
    TellOnce(path, empty ? "it is empty" : "it has no [HARDWARE] section");
  }
  return user;
}
