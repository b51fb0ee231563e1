// The company-route reader: each route line followed by its element lines.
#include "ndb/file_entries.h"
#include "ndb/group_lines.h"
#include "ndb/loader.h"
#include "ndb/loader_io.h"

namespace {

NdbStore& S() { return NdbDatabase; }

constexpr const char* kRouteBadHeader = "Error: invalid Co. Route header file";
constexpr const char* kRouteMemory = "ERROR: Not enough memory for Co. Route Data Base.";

// An airport that cannot be resolved gives an empty reference, so the route is kept without that
// end.
Ref32<NdbAirport> AirportRef(std::string_view ident, std::string_view region, int32_t index) {
  NdbAirport* a = NdbResolveAirport(ident, region, index);
  return a ? S().arena.RefOf(a) : Ref32<NdbAirport>{};
}

// Numbers are parsed into wide locals and checked before they are narrowed: 65536 elements would
// otherwise be stored as 0 in the 16-bit count, and a large value would change sign.
bool ParseRouteLine(const NdbFields& f, NdbCompanyRoute& r) {
  if (f.n < 9) return false;
  int32_t originIndex = 0, destIndex = 0, value = 0;
  uint32_t elements = 0;
  if (!NdbParseInt(f[3], &originIndex) || !NdbParseInt(f[6], &destIndex) || !NdbParseInt(f[7], &value) ||
      !NdbParseCount(f[8], &elements) || elements > 0xFFFF || value < INT16_MIN || value > INT16_MAX)
    return false;
  r.kind = kNdbCompanyRoute;
  NdbPutText(r.name, f[0], 10);
  r.origin = AirportRef(f[1], f[2], originIndex);
  r.destination = AirportRef(f[4], f[5], destIndex);
  r.value = static_cast<int16_t>(value);
  r.elementCount = static_cast<uint16_t>(elements);
  // -10000 stands for an absent tenth field. A field that is present but does not parse rejects
  // the whole line.
  r.routeFloat = -10000.0f;
  if (f.Present(9) && !NdbParseFloat(f[9], &r.routeFloat)) return false;
  return true;
}

// Five fields are required and the sixth, text3, is optional. Field 0 is not stored.
bool ParseElement(const NdbFields& f, NdbRouteElement& e) {
  if (f.n < 5) return false;
  e.kind = f[1][0];
  NdbPutText(e.text1, f[2], 7);
  e.letter = f[3][0];
  NdbPutText(e.text2, f[4], 7);
  if (f.n > 5) NdbPutText(e.text3, f[5], 5);
  return true;
}

int ReadRoutesText(NdbFile& f, const NdbHead& head) {
  // The store keeps the number of routes in 16 bits, so a larger count is refused before the cast
  // below could cut it.
  if (head.count > 0xFFFF || !f.LinesFit(head.count)) {
    f.ReportDamaged(false);
    return 0;
  }
  const NdbArena::Block<NdbCompanyRoute> list = S().arena.Allocate<NdbCompanyRoute>(head.count);
  if (!list.ptr) {
    NdbReport(kRouteMemory);
    return 1;
  }
  // The list is put in the store before its lines are read, so an exit other than kDone has to
  // withdraw it again at the end.
  S().routes = list.ref;
  S().routeCount = static_cast<uint16_t>(head.count);
  // Shared by the two callbacks: the route callback points it at the new block, and the element
  // callback fills that block by position. A route without elements announces no members, so the
  // pointer is not used for it.
  NdbRouteElement* elements = nullptr;
  const NdbWalk w = NdbReadGroups(
      f, head.count, "WARNING: encountered a fix record before a Co. Route header",
      [&](const NdbFields& fields, uint32_t i, NdbMembers* members) {
        NdbCompanyRoute& r = list.ptr[i];
        // The element count must pass LinesFit before it sizes an allocation.
        if (!ParseRouteLine(fields, r) || !f.LinesFit(r.elementCount)) return NdbWalk::kDamaged;
        if (!r.elementCount) return NdbWalk::kGoOn;
        const NdbArena::Block<NdbRouteElement> block = S().arena.Allocate<NdbRouteElement>(r.elementCount);
        if (!block.ptr) {
          NdbReport(kRouteMemory);
          return NdbWalk::kFailed;
        }
        r.elements = block.ref;
        elements = block.ptr;
        // A line that is no element keeps the route's count and starts the
        // next route.
        *members = NdbMembers::AtSign(r.elementCount, "Warning: Could not find all the Co. Route records");
        members->strayStartsNext = true;
        return NdbWalk::kGoOn;
      },
      [&](const NdbFields& fields, uint32_t e) {
        return ParseElement(fields, elements[e]) ? NdbWalk::kGoOn : NdbWalk::kDamaged;
      });
  if (w == NdbWalk::kDone) return 1;
  if (w == NdbWalk::kEnd) NdbReport("Warning: reached end of file before all Co. Route's read");
  if (w == NdbWalk::kEndInGroup) NdbReport("Warning: reached end of file before all Co. Routes read");
  // An incomplete read leaves no routes at all, unlike the procedure reader, which keeps what it
  // has read. The reference and count are cleared together.
  S().routes = {};
  S().routeCount = 0;
  return 0;
}

int ReadRoutesBinary(NdbFile& f, const NdbHead& head) {
  // The 64-bit product keeps a large count from wrapping. This tests the fixed entries alone; the
  // elements are tested route by route.
  if (head.count > 0xFFFF || uint64_t{head.count} * kNdbRouteEntrySize > f.Remaining()) {
    f.ReportDamaged(true);
    return 0;
  }
  const NdbArena::Block<NdbCompanyRoute> list = S().arena.Allocate<NdbCompanyRoute>(head.count);
  if (!list.ptr) {
    NdbReport(kRouteMemory);
    return 0;
  }
  // Builds the list aside and puts it in the store after the last route, so a failure midway
  // leaves the store's routes as they were.
  for (uint32_t i = 0; i < head.count; ++i) {
    NdbRouteEntry e;
    if (!f.Take(&e, sizeof e) || uint64_t{e.elementCount} * sizeof(NdbRouteElement) > f.Remaining()) {
      f.ReportDamaged(true);
      return 0;
    }
    NdbCompanyRoute& r = list.ptr[i];
    r.kind = kNdbCompanyRoute;
    NdbPutText(r.name, NdbEntryText(e.name, sizeof e.name), 10);
    r.origin = AirportRef(NdbEntryText(e.originIdent, 8), NdbEntryText(e.originRegion, 4), e.originIndex);
    r.destination = AirportRef(NdbEntryText(e.destIdent, 8), NdbEntryText(e.destRegion, 4), e.destIndex);
    r.value = e.value;
    r.elementCount = e.elementCount;
    r.routeFloat = -10000.0f;
    if (!e.elementCount) continue;
    const NdbArena::Block<NdbRouteElement> elements = S().arena.Allocate<NdbRouteElement>(e.elementCount);
    if (!elements.ptr) {
      NdbReport(kRouteMemory);
      return 0;
    }
    // Elements have the same layout in the file and in memory, so they are taken in one piece. The
    // check on the entry has already shown that the bytes are there.
    f.Take(elements.ptr, e.elementCount * sizeof(NdbRouteElement));
    for (uint32_t k = 0; k < e.elementCount; ++k) {
      NdbRouteElement& el = elements.ptr[k];
      // File bytes may fill the texts completely, so the last position is forced to zero. The
      // lengths left, 7, 7 and 5, match the limits in ParseElement.
      el.text1[7] = el.text2[7] = el.text3[5] = '\0';
    }
    r.elements = elements.ref;
  }
  S().routes = list.ref;
  S().routeCount = static_cast<uint16_t>(head.count);
  return 1;
}

}  // namespace

// Returns the result of opening when that is already final (0 or more), otherwise that of the text
// or binary reader chosen by the header's format.
int NDBreadCompanyRoutes(const char* file) {
  NdbFile f;
  NdbHead head;
  NdbHeadRule rule;
  rule.kind = kNdbKindRoutes;
  rule.badKind = kRouteBadHeader;
  const int early = NdbOpenFile(f, NdbFilePath(file), rule, &head);
  if (early >= 0) return early;
  if (head.format == kNdbTagText) return ReadRoutesText(f, head);
  if (head.format == kNdbTagBinary) return ReadRoutesBinary(f, head);
  NdbReport(kRouteBadHeader);
  return 0;
}
