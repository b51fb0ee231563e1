// Fuzz entry of the saved-route file reader: any bytes are read as a route
// file; what the reader takes must write back into a file that reads the
// same, and a refused file must leave the staging copy untouched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fms/pages/route_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RouteFileContents file;
  file.name = "UNTOUCHED";
  std::string problem;
  const RouteFileParse r = ParseRouteFile(text, &file, &problem);
  if (r != RouteFileParse::kOk) {
    if (file.name != "UNTOUCHED" || !file.elements.empty()) std::abort();
    return 0;
  }
  if (file.form == RouteFileForm::kCompany) {
    if (file.elements.size() > static_cast<size_t>(kRouteFileMaxElements)) std::abort();
    const std::string again = WriteCompanyRouteFile(file.name, file.origin, file.destination, file.elements);
    RouteFileContents reread;
    if (ParseRouteFile(again, &reread, &problem) != RouteFileParse::kOk) std::abort();
    if (reread.name != file.name || reread.elements.size() != file.elements.size()) std::abort();
  }
  return 0;
}
