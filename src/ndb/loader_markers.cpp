// The marker reader: each airport group followed by its marker lines.
#include <algorithm>
#include <string>

#include "ndb/finders.h"
#include "ndb/group_lines.h"
#include "ndb/loader.h"
#include "ndb/loader_io.h"

namespace {

NdbStore& S() { return NdbDatabase; }

constexpr const char* kBadHeader = "Error: invalid Marker header file";
constexpr const char* kMemory = "ERROR: Not enough memory for markers Data Base.";

int ReadMarkersText(NdbFile& f, const NdbHead& head) {
  // Both tests come before the allocation, so a false count cannot reserve room for groups the
  // file has no lines for.
  if (head.count > 0xFFFF || !f.LinesFit(head.count)) {
    f.ReportDamaged(false);
    return 0;
  }
  // Room is taken for every announced group, although groups of unknown airports leave part of it
  // unused.
  const NdbArena::Block<NdbMarkerGroup> groups = S().arena.Allocate<NdbMarkerGroup>(head.count);
  if (!groups.ptr) {
    NdbReport(kMemory);
    return 0;
  }
  uint32_t used = 0;
  // The group being read.
  char airportIdent[8] = {}, region[4] = {};
  // Set by the group callback and read by the marker callback, as are airportIdent and region, so
  // the header must be handled before its markers.
  NdbMarker* markers = nullptr;
  const NdbWalk w = NdbReadGroups(
      f, head.count, "WARNING: encountered a fix record before a Co. Route header",
      [&](const NdbFields& fields, uint32_t, NdbMembers* members) {
        uint32_t count = 0;
        if (fields.n < 3 || !NdbParseCount(fields[2], &count) || count > 0xFFFF || !f.LinesFit(count))
          return NdbWalk::kDamaged;
        TextCopy(airportIdent, fields[0]);
        // A one-character field stands for no region; the lookups then get null in place of a
        // region.
        TextCopy(region, fields[1].size() == 1 ? std::string_view() : fields[1]);
        NdbAirport* airport = NDBfindAirport(airportIdent, region[0] ? region : nullptr);
        *members = NdbMembers::AtSign(count, "Warning: Could not find all the marker records");
        members->strayStartsNext = true;
        if (!airport) {
          members->drop = true;  // a group of an unknown airport is dropped
          return NdbWalk::kGoOn;
        }
        markers = nullptr;
        // Kept groups are packed without gaps: of 5 groups with 2 unknown airports, used ends at
        // 3.
        NdbMarkerGroup& group = groups.ptr[used++];
        group = {S().arena.RefOf(airport), 0, {}};
        // A group without markers is still kept, with a count of 0 and an empty reference.
        if (!count) return NdbWalk::kGoOn;
        const NdbArena::Block<NdbMarker> block = S().arena.Allocate<NdbMarker>(count);
        if (!block.ptr) {
          NdbReport(kMemory);
          return NdbWalk::kFailed;
        }
        markers = block.ptr;
        // The count is set only once the block exists, so a group never announces markers it has
        // no memory for.
        group.markerCount = count;
        group.markers = block.ref;
        return NdbWalk::kGoOn;
      },
      [&](const NdbFields& fields, uint32_t m) {
        NdbMarker& mk = markers[m];
        if (fields.n < 5 || !NdbParsePosition(fields[2], &mk.latitude) ||
            !NdbParsePosition(fields[3], &mk.longitude))
          return NdbWalk::kDamaged;
        NdbPutText(mk.name, fields[1], 9);
        mk.type = fields[4][0];
        // The first two characters of the name are replaced: "OM27L" looks for runway "RW27L". The
        // min keeps substr from throwing on a name shorter than two.
        const std::string runway =
            "RW" + std::string(fields[1].substr(std::min<size_t>(2, fields[1].size())));
        // A marker without a matching runway is kept; only its runway reference is not set.
        if (NdbRunway* rw = NDBfindRunway(runway.c_str(), airportIdent, region[0] ? region : nullptr))
          mk.runway = S().arena.RefOf(rw);
        return NdbWalk::kGoOn;
      });
  if (w != NdbWalk::kDone) {
    if (w == NdbWalk::kEnd || w == NdbWalk::kEndInGroup)
      NdbReport("Warning: reached end of file before all Markers read");
    // A failed read publishes no groups, not even those completed before the failure.
    S().markerGroups = {};
    S().markerGroupCount = 0;
    return 0;
  }
  // When every group was dropped, the reference is emptied too, so it does not point at an unused
  // block.
  S().markerGroups = used ? groups.ref : Ref32<NdbMarkerGroup>{};
  S().markerGroupCount = used;
  return 1;
}

}  // namespace

int NDBreadMarkers(const char* file) {
  NdbFile f;
  NdbHead head;
  NdbHeadRule rule;
  rule.kind = kNdbKindMarkers;
  rule.openFailed = nullptr;  // a database may come without markers
  rule.badKind = kBadHeader;
  const int early = NdbOpenFile(f, NdbFilePath(file), rule, &head);
  if (early >= 0) return early;
  // Only the text form is read here. A file with a count of 0 has already returned 1, whatever its
  // tag.
  if (head.format != kNdbTagText) {
    NdbReport(kBadHeader);
    return 0;
  }
  return ReadMarkersText(f, head);
}
