/*
 * Turns the identifier, region code and index of a file reference into a record pointer by picking
 * a finder for the kind. Index -1 searches by text, any other value picks a bucket position. The
 * navaid lookup runs the general one for several kinds in turn and keeps the first hit.
 */
#include "ndb/references.h"

#include "exec/fixed_text.h"
#include "ndb/finders.h"
#include "ndb/store.h"
#include "ndb/text_fields.h"

namespace {
// Zero-terminated copies for the finders; "" (not given) for a one-character
// empty field.
struct Key {
  char text[16];
  // A lone "_" is stored as empty text, so get() returns null for it just as for a missing field.
  explicit Key(std::string_view s) { TextCopy(text, s.size() == 1 && s[0] == '_' ? std::string_view() : s); }
  const char* get() const { return text[0] ? text : nullptr; }
};
}  // namespace

NdbAirport* NdbResolveAirport(std::string_view ident, std::string_view region, int32_t index) {
  const Key id(ident), rg(region);
  if (!id.get()) return nullptr;
  // By index only the first character counts: "EDDF" with index 3 asks for position 3 under 'E',
  // and the region is ignored.
  return index == -1 ? NDBfindAirport(id.get(), rg.get()) : NDBairportByIndex(id.text[0], index);
}

NdbRecord* NdbResolve(char kind, std::string_view ident, std::string_view region, int32_t index) {
  const Key id(ident), rg(region);
  if (!id.get()) return nullptr;
  const bool search = index == -1;
  void* r = nullptr;
  switch (kind) {
    case 'A':
      r = NdbResolveAirport(ident, region, index);
      break;
    case 'D':
      r = search ? NDBfindVhf(id.get(), rg.get()) : NDBvhfByIndex(id.text[0], index);
      break;
    case 'B':
      r = search ? NDBfindAdf(id.get(), rg.get()) : NDBadfByIndex(id.text[0], index);
      break;
    case 'E':
    case 'P':
      r = search ? NDBfindWaypoint(id.get(), rg.get()) : NDBwaypointByIndex(id.text[0], index);
      break;
    default:
      break;
  }
  return static_cast<NdbRecord*>(r);
}

NdbRecord* NdbResolveNavaid(std::string_view ident, std::string_view region, int32_t index,
                            std::string_view fixIdent, char fixKind, const NdbAirport* airport,
                            bool binaryForm) {
  if (ident.empty() || ident == "_") return nullptr;
  NdbRecord* r = nullptr;
  // Trying the fix's own kind first matters when a VHF navaid and an ADF station share an
  // identifier: fixKind 'B' then yields the ADF station.
  if (ident == fixIdent && (fixKind == 'D' || fixKind == 'B')) r = NdbResolve(fixKind, ident, region, index);
  if (!r) r = NdbResolve('D', ident, region, index);
  if (!r) r = NdbResolve('B', ident, region, index);
  if (binaryForm) return r;
  // A search by text drops the region code here, while a lookup by index passes it on unused.
  if (!r) r = NdbResolve('E', ident, index == -1 ? std::string_view() : region, index);
  if (!r && NdbDatabase.vendor == 'U' && index == -1 && airport) {
    char id[8] = {}, apt[8] = {};
    TextCopy(id, ident);
    TextCopy(apt, NdbEntryText(airport->ident, sizeof airport->ident));
    r = reinterpret_cast<NdbRecord*>(NDBfindIls(id, apt, nullptr));
  }
  return r;
}
