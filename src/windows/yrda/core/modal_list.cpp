#include <algorithm>
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "windows/yrda/core/library_state.h"

namespace {

// The name as a slot holds it: cut to the slot's size.
std::string_view Stored(const char* name) {
  return std::string_view(name).substr(0, std::min<size_t>(std::strlen(name), kYrdaModalNameSize - 1));
}

int32_t Find(const YRDA_STATE& s, std::string_view name) {
  for (int32_t i = 0; i < s.modalCount; ++i) {
    if (s.modal[i] && TextEqualNoCase(s.modal[i], name)) return i;
  }
  return -1;
}

}  // namespace

int32_t YRDAsetModal(const char* name, int32_t add) {
  if (!name) return 0;
  YRDA_STATE& s = YRDAstate();
  const std::string_view n = Stored(name);
  const int32_t at = Find(s, n);
  if (add) {
    // The list is full, or its next slot could not be allocated.
    if (at >= 0 || s.modalCount >= kYrdaModalSlots || !s.modal[s.modalCount]) return 0;
    TextCopy(s.modal[s.modalCount], kYrdaModalNameSize, n);
    ++s.modalCount;
    return 1;
  }
  if (at < 0) return 0;
  // Every slot below the count holds a name, so every one of them exists.
  for (int32_t i = at; i + 1 < s.modalCount; ++i) TextCopy(s.modal[i], kYrdaModalNameSize, s.modal[i + 1]);
  --s.modalCount;
  return 1;
}

int32_t YRDAmodalCount() { return YRDAstate().modalCount; }

int32_t YRDAmodalActive() { return YRDAstate().modalCount > 0 ? 1 : 0; }
