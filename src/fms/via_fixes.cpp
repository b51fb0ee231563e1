// Fixes on an airway or a procedure transition: positions, names and common
// fixes (where airways cross is the route geometry's).
#include <cmath>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/plan_operations.h"
#include "lib/great_circle.h"
#include "ndb/store.h"

namespace {

// The kind letter alone is not enough: the record's first byte must also name an airway before the
// pointer is cast. The null test has to come first because that byte is read through the pointer.
bool IsAirway(const void* via, char kind) {
  return via && kind == 'R' && *static_cast<const uint8_t*>(via) == kNdbAirway;
}
bool IsTransition(const void* via, char kind) {
  return via && kind != 'R' && *static_cast<const uint8_t*>(via) == kNdbTransition;
}

}  // namespace

// This count is the bounds check for the whole file: ViaFix indexes the arrays without testing
// them again. A record that matches neither type has no fixes.
uint32_t PlanOperations::ViaFixCount(const void* via, char kind) const {
  if (IsAirway(via, kind)) {
    const auto* a = static_cast<const NdbAirway*>(via);
    // A count that runs past the store reads as an airway without fixes.
    return NdbDatabase.Get(a->fixes, a->fixCount) && NdbDatabase.Get(a->fixKinds, a->fixCount) ? a->fixCount
                                                                                               : 0;
  }
  if (IsTransition(via, kind)) {
    const auto* t = static_cast<const NdbTransition*>(via);
    return NdbDatabase.Get(t->legs, t->legCount) ? t->legCount : 0;
  }
  return 0;
}

// Positions count from 1, so position 1 reads element 0; 0 or a position past the count gives
// null.
const NdbRecord* PlanOperations::ViaFix(const void* via, char kind, uint32_t position, char* fixKind) const {
  if (position < 1 || position > ViaFixCount(via, kind)) return nullptr;
  if (IsAirway(via, kind)) {
    const auto* a = static_cast<const NdbAirway*>(via);
    const Ref32<NdbRecord>* fixes = NdbDatabase.Get(a->fixes, a->fixCount);
    const char* kinds = NdbDatabase.Get(a->fixKinds, a->fixCount);
    if (fixKind) *fixKind = kinds[position - 1];
    return NdbDatabase.Get(fixes[position - 1]);
  }
  const auto* t = static_cast<const NdbTransition*>(via);
  const NdbProcLeg& leg = NdbDatabase.Get(t->legs, t->legCount)[position - 1];
  // Such a leg still takes up a position but yields no record, and fixKind is left as the caller
  // had it.
  if (leg.fixKind == kPilotTemporary) return nullptr;
  if (fixKind) *fixKind = leg.fixKind;
  return NdbDatabase.Get(leg.fix);
}

// Compares record addresses, not names, and returns 0 when the fix is not found.
uint8_t PlanOperations::FixIndexOnVia(const void* via, char kind, const void* fix) const {
  if (!fix) return 0;
  const uint32_t count = ViaFixCount(via, kind);
  // The result is one byte, so the search stops at position 255; a fix further along counts as not
  // found.
  for (uint32_t p = 1; p <= count && p <= 255; ++p)
    if (ViaFix(via, kind, p) == fix) return static_cast<uint8_t>(p);
  return 0;
}

// Where an identifier occurs twice, the lower position wins. Positions without a record are
// skipped.
uint8_t PlanOperations::FixIndexByName(const void* via, char kind, const char* ident) const {
  if (!ident) return 0;
  const uint32_t count = ViaFixCount(via, kind);
  for (uint32_t p = 1; p <= count && p <= 255; ++p) {
    const NdbRecord* r = ViaFix(via, kind, p);
    if (r && TextView(r->ident) == std::string_view(ident)) return static_cast<uint8_t>(p);
  }
  return 0;
}

const NdbRecord* PlanOperations::FindFixOnVia(const void* via, char kind, const char* ident) const {
  const uint8_t p = FixIndexByName(via, kind, ident);
  return p ? ViaFix(via, kind, p) : nullptr;
}

// Narrowing to a byte loses nothing, since the search stays within 255 on both airways. With no
// common fix, indexOnB is set to 0 here, whereas CommonFixIndex2 leaves it unchanged.
uint8_t PlanOperations::CommonFixIndex(const NdbAirway* a, const NdbAirway* b, uint8_t* indexOnB) const {
  int onB = 0;
  const int onA = CommonFixIndex2(a, b, &onB);
  if (indexOnB) *indexOnB = static_cast<uint8_t>(onB);
  return static_cast<uint8_t>(onA);
}

// The order of the first airway decides: with P, Q, R on a and R, S, Q on b, the result is 2 and
// indexOnB is 3, although R comes first on b.
int PlanOperations::CommonFixIndex2(const NdbAirway* a, const NdbAirway* b, int* indexOnB) const {
  const uint32_t count = ViaFixCount(a, 'R');
  for (uint32_t p = 1; p <= count && p <= 255; ++p) {
    const NdbRecord* fix = ViaFix(a, 'R', p);
    const uint8_t q = FixIndexOnVia(b, 'R', fix);
    if (fix && q) {
      if (indexOnB) *indexOnB = q;
      return static_cast<int>(p);
    }
  }
  return 0;
}
