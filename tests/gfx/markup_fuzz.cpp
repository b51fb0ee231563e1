// Fuzz entry of the markup reader alone: any bytes read tag by tag and as
// element content in turn; every tag that parses is written out, read back
// and parsed again, and must come back with its kind, name and values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/markup_tag.h"

namespace {

// Tags whose text cannot say what they hold: no name, or a name with a
// space or "/" (the name ends at the first space; "/" before ">" makes an
// empty element).
bool Writable(const CTAG& tag) {
  const char* name = tag.GetName();
  return *name && !std::strchr(name, ' ') && !std::strchr(name, '/');
}

bool SameContent(const CTAG& a, const CTAG& b) {
  if (a.GetKind() != b.GetKind() || std::strcmp(a.GetName(), b.GetName()) != 0 ||
      a.GetAttrCount() != b.GetAttrCount())
    return false;
  for (int i = 0; i < a.GetAttrCount(); ++i)
    if (std::strcmp(a.GetAttrValue(i), b.GetAttrValue(i)) != 0) return false;
  return true;
}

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
    const bool read = TAGread(in, text, sizeof text) > 0 && TAGparse(text, &again);
    std::fclose(in);
    // A text past the reader's limit is refused, as the format says.
    if (Writable(tag) && length <= TAG_TEXT_SIZE && !(read && SameContent(tag, again))) std::abort();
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
