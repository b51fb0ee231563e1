/*
 * Translates between record pointers and arena offsets of the one global store, and reads out its
 * identity and directory texts.
 */
#include "ndb/record_refs.h"

#include "exec/fixed_text.h"
#include "ndb/store.h"

namespace {

// The store's directory texts are fixed fields or strings, by build.
std::string_view DirText(const std::string& dir) { return dir; }
template <size_t N>
std::string_view DirText(const char (&dir)[N]) {
  return TextView(dir);
}

}  // namespace

uint32_t NDBrecordRef(const void* p) { return p ? NdbDatabase.arena.OffsetOf(p) : 0; }

void* NDBresolveBytes(uint32_t ref, size_t size, size_t align) {
  // The zero test comes first because the modulo would divide by it; packed records have alignment
  // 1 and pass here.
  if (align == 0 || ref % align != 0) return nullptr;
  return NdbDatabase.Get(Ref32<std::byte>{ref}, size);
}

std::string_view NDBidentity() { return TextView(NdbDatabase.ident); }

std::string_view NDBdirectory() { return DirText(NdbDatabase.currentDir); }
