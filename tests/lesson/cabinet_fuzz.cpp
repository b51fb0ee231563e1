// Fuzz entry of the cabinet reader: any bytes as a cabinet. What it accepts
// names only files below the folder it is unpacked into, within the limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/lesson_cabinet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<CabinetFile> files;
  std::string error;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!CabinetRead(bytes, &files, &error)) {
    if (!files.empty() || error.empty()) std::abort();
    return 0;
  }
  if (files.size() > kCabinetMaxFiles) std::abort();
  size_t total = 0;
  for (const CabinetFile& f : files) {
    const std::string& n = f.name;
    if (n.empty() || n[0] == '/' || n.find('\\') != std::string::npos || n.find(':') != std::string::npos)
      std::abort();
    if (n == ".." || n.rfind("../", 0) == 0 || n.find("/../") != std::string::npos ||
        (n.size() >= 3 && n.compare(n.size() - 3, 3, "/..") == 0))
      std::abort();
    total += f.bytes.size();
  }
  if (total > kCabinetMaxBytes) std::abort();
  return 0;
}
