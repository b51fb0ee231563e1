// Fuzz entry of the markup reader alone: any bytes read tag by tag and as
// element content in turn; every tag that parses is written out, read back
// and parsed again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gfx/markup_tag.h"

namespace {

// The tag written by TAGwrite, read and parsed again.
void RoundTrip(const CTAG& tag) {
  char* buffer = nullptr;
  size_t length = 0;
  FILE* out = open_memstream(&buffer, &length);
  if (!out) return;
  TAGwrite(out, &tag);
  std::fclose(out);
  if (FILE* in = fmemopen(buffer, length, "r")) {
    char text[TAG_TEXT_SIZE];
    CTAG again;
    if (TAGread(in, text, sizeof text) > 0) TAGparse(text, &again);
    std::fclose(in);
  }
  std::free(buffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  FILE* file = fmemopen(bytes.data(), bytes.size(), "r");
  if (!file) return 0;
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  for (int turn = 0;; ++turn) {
    // Every other turn reads element content, as the readers do between tags.
    const int r = turn % 2 ? TAGreadText(file, text, sizeof text) : TAGread(file, text, sizeof text);
    if (r == -1) break;
    if (turn % 2 == 0 && TAGparse(text, &tag)) RoundTrip(tag);
  }
  std::fclose(file);
  return 0;
}
