/*
 * Writes one store twice, as text and as binary, and puts the same generated config and
 * magnetic-variation files beside each. It stops at the first failure, leaving on disk what was
 * already written.
 */
#include "files.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ndb/file_format.h"
#include "ndb/writer.h"

namespace {

bool WriteSideFiles(const std::filesystem::path& dir, std::string* error) {
  std::ofstream config(dir / kNdbFileConfig);
  config << "@NDB_IDENT=TVGENWORLD\n@CYCLE1_DATE=01JAN28JAN27\n@CYCLE2_DATE=29JAN25FEB27\n"
            "@USING_CYCLE=1\n@USING_VENDER=J\n";
  // A smooth world grid, so that every cell has a value.
  std::ofstream magvar(dir / kNdbFileMagVar);
  magvar << "@VKTMAGVARv1_0 2020\n";
  char line[64];
  // Both ends are included, giving 91 x 181 lines; the value peaks at 20.00 at latitude 0,
  // longitude 90 and fades towards the poles.
  for (int lat = -90; lat <= 90; lat += 2) {
    for (int lon = -180; lon <= 180; lon += 2) {
      const double v = 20.0 * std::sin(lon * M_PI / 180.0) * std::cos(lat * M_PI / 180.0);
      std::snprintf(line, sizeof line, "%9d%8d%8.2f  %7.3f\n", lon, lat, v, 0.0);
      magvar << line;
    }
  }
  if (config && magvar) return true;
  *error = dir.string();
  return false;
}

}  // namespace

bool NdbGenWriteFiles(const NdbStore& store, const std::string& dir, std::string* error) {
  for (const auto& [name, form] :
       {std::pair{"text", NdbFileForm::kText}, std::pair{"binary", NdbFileForm::kBinary}}) {
    const std::filesystem::path path = std::filesystem::path(dir) / name;
    std::error_code ec;
    // The error code is not read: a missing directory shows up when the files in it cannot be
    // opened.
    std::filesystem::create_directories(path, ec);
    if (!NdbWriteDatabase(store, path.string(), form, error) || !WriteSideFiles(path, error)) return false;
  }
  return true;
}
