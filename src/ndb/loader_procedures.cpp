// The procedure reader: departures, arrivals or approaches of each airport,
// each procedure with its transitions and each transition with its legs.
#include <algorithm>

#include "ndb/file_entries.h"
#include "ndb/finders.h"
#include "ndb/group_lines.h"
#include "ndb/loader.h"
#include "ndb/loader_io.h"

namespace {

NdbStore& S() { return NdbDatabase; }

// A null pointer becomes the empty reference, so a fix or navaid that was not found is stored as
// no link and RefOf is never handed null.
template <class T>
Ref32<T> RefTo(T* p) {
  return p ? S().arena.RefOf(p) : Ref32<T>{};
}

// The code is what the records store; binaryName is the kind's name in the binary form and its
// messages, which for arrivals and approaches is spelled out separately from the kNdbProc names.
struct ProcKind {
  uint8_t code;
  const char* binaryName;
};

bool ProcKindOf(const char* name, ProcKind* k) {
  // A string_view must not be built from null, so a null name is compared as empty text.
  const std::string_view n = name ? name : "";
  if (n == kNdbProcDepartures)
    *k = {kNdbDeparture, kNdbProcDepartures};
  else if (n == kNdbProcArrivals)
    *k = {kNdbArrival, "STAR"};
  else if (n == kNdbProcApproaches)
    *k = {kNdbApproach, "Approach"};
  else
    return false;
  return true;
}

// Sets the list and its count together, so that an airport's count always belongs to the list
// beside it. The default case means approaches: code comes from ProcKindOf, which yields just
// three values.
void AttachProcedures(NdbAirport& a, uint8_t code, Ref32<NdbProcedure> list, uint32_t n) {
  switch (code) {
    case kNdbDeparture:
      a.departures = list, a.departureCount = n;
      break;
    case kNdbArrival:
      a.arrivals = list, a.arrivalCount = n;
      break;
    default:
      a.approaches = list, a.approachCount = n;
      break;
  }
}

// The leg's fix by its kind letter; warn is set for an unknown letter.
NdbRecord* ResolveFix(char kind, std::string_view ident, std::string_view region, int32_t index,
                      const NdbAirport* airport, int32_t airportIndex, bool* warn) {
  switch (kind) {
    case 'D':
    case 'B':
    case 'A':
    case 'E':
    case 'P':
      return NdbResolve(kind, ident, region, index);
    // A runway is looked up by index when both the fix's and the airport's index are given, -1
    // meaning none. Otherwise it is searched by name, airport and region.
    case 'G': {
      if (!airport) return nullptr;
      if (index != -1 && airportIndex != -1)
        return reinterpret_cast<NdbRecord*>(NDBrunwayByIndex(index, airport->ident[0], airportIndex));
      // The finder takes terminated texts while the views may point into a longer line, hence the
      // copies.
      char rw[8] = {}, apt[8] = {}, rg[4] = {};
      TextCopy(rw, ident);
      TextCopy(apt, NdbEntryText(airport->ident, sizeof airport->ident));
      // A region of a single character counts as no region. It leaves rg empty, and the finder is
      // then given null instead of a text.
      TextCopy(rg, region.size() == 1 ? std::string_view() : region);
      return reinterpret_cast<NdbRecord*>(NDBfindRunway(rw, apt, rg[0] ? rg : nullptr));
    }
    // A leg may have no fix: the underscore gives null without the warning that an unknown letter
    // causes.
    case '_':
      return nullptr;
    default:
      *warn = true;
      return nullptr;
  }
}

// ---- text form ----------------------------------------------------------

class ProcTextReader {
 public:
  // The file is held by reference and the kind name by pointer, so both must outlive the reader.
  ProcTextReader(NdbFile& f, const char* kindName, ProcKind kind) : f_(f), kindName_(kindName), kind_(kind) {}

  // Returns 1 when the walk completes, 2 when the file ends early and 0 on damage or lack of
  // memory. Lists attached to airports before a failure are not taken back.
  int Run(const NdbHead& head) {
    if (!f_.LinesFit(head.count)) {
      f_.ReportDamaged(false);
      return 0;
    }
    // Two callbacks share the reader's state: Group sets the airport and procs_ for a header line,
    // then Procedure fills procs_[p] for the lines under it. Transitions and legs are read inside
    // Procedure by nested walks.
    const NdbWalk w = NdbReadGroups(
        f_, head.count, "WARNING: encountered a proc record before an aprt header",
        [&](const NdbFields& fl, uint32_t, NdbMembers* members) { return Group(fl, members); },
        [&](const NdbFields& fl, uint32_t p) { return Procedure(fl, procs_[p]); });
    switch (w) {
      case NdbWalk::kDone:
        return 1;
      case NdbWalk::kEnd:
      case NdbWalk::kEndInGroup:
        NdbReport("Warning: reached end of file before all procs read");
        return 2;
      // The nested readers have already reported this end through Ended, so no second message is
      // given.
      case NdbWalk::kEnded:
        return 2;
      default:
        return 0;
    }
  }

 private:
  // An airport group line: identifier, region code, index, procedure count.
  NdbWalk Group(const NdbFields& fl, NdbMembers* members) {
    // The field count is tested first, because the later tests index fields 2 and 3. The index
    // goes straight into airportIndex_, where ParseLeg picks it up for runway fixes.
    uint32_t procCount = 0;
    if (fl.n < 4 || !NdbParseInt(fl[2], &airportIndex_) || !NdbParseCount(fl[3], &procCount) ||
        !f_.LinesFit(procCount))
      return NdbWalk::kDamaged;
    airport_ = NdbResolveAirport(fl[0], fl[1], airportIndex_);
    if (!airport_) {
      // No members: its lines are then read as group lines.
      NdbReport(TextFormat("WARNING: found a %s record[%s] without an aprt record", kindName_,
                           std::string(fl[0]).c_str()));
      return NdbWalk::kGoOn;
    }
    // Returning before the attach leaves whatever list the airport already has untouched.
    if (procCount == 0) return NdbWalk::kGoOn;
    const NdbArena::Block<NdbProcedure> procs = S().arena.Allocate<NdbProcedure>(procCount);
    if (!procs.ptr) {
      NdbReport(TextFormat("ERROR: Not enough memory[%u,%d] for %s Data Base.", procCount,
                           static_cast<int>(sizeof(NdbProcedure)), kindName_));
      return NdbWalk::kFailed;
    }
    // Attached before the procedure lines are read, so what was read stays reachable from the
    // airport when the file ends early.
    AttachProcedures(*airport_, kind_.code, procs.ref, procCount);
    procs_ = procs.ptr;
    *members = NdbMembers::Of(NdbEntryText(airport_->ident, sizeof airport_->ident), procCount,
                              "Warning: Could not find all the proc records");
    return NdbWalk::kGoOn;
  }

  // A procedure line: the airport's identifier, name, transition count and
  // an optional 'C'; then its transitions.
  NdbWalk Procedure(const NdbFields& fl, NdbProcedure& proc) {
    proc.kind = kind_.code;
    // The count comes from the file, so it must parse and pass LinesFit before it is used as an
    // allocation size.
    if (fl.n < 3 || !NdbParseCount(fl[2], &proc.transitionCount) || !f_.LinesFit(proc.transitionCount))
      return NdbWalk::kDamaged;
    NdbPutText(proc.name, fl[1], 6);
    // A 'C' in the optional fourth field adds 10 to the kind, so a list may hold both plain
    // procedures and this variant.
    if (fl.n > 3 && fl[3][0] == 'C') proc.kind = static_cast<uint8_t>(kind_.code + 10);
    proc.airport = RefTo(airport_);
    // Keeps the announced count. The record's own count is zeroed when memory runs out, but the
    // walk below must still consume that many lines to stay in step with the file.
    const uint32_t transCount = proc.transitionCount;
    const NdbArena::Block<NdbTransition> trans =
        transCount ? S().arena.Allocate<NdbTransition>(transCount) : NdbArena::Block<NdbTransition>{};
    if (transCount && !trans.ptr) proc.transitionCount = 0;  // its lines are still read
    proc.transitions = trans.ref;
    const NdbMembers members = NdbMembers::Of(NdbEntryText(proc.name, sizeof proc.name), transCount,
                                              "Warning: Could not find all the trans records");
    const NdbWalk w = NdbReadMembers(f_, members, [&](const NdbFields& tl, uint32_t t) {
      NdbTransition scratch{};
      return Transition(tl, trans.ptr ? trans.ptr[t] : scratch, proc);
    });
    // The end is reported here with its own text and passed up as kEnded, which keeps Run from
    // reporting it again.
    if (w == NdbWalk::kEndInGroup) return Ended("Warning: reached end of file before all trans read");
    // Done means only that this procedure's transitions are complete, so the outer walk is told to
    // go on; damage and failure pass up unchanged.
    return w == NdbWalk::kDone ? NdbWalk::kGoOn : w;
  }

  // A transition line: the procedure's name, name, leg count, type and two
  // values; then its legs.
  NdbWalk Transition(const NdbFields& fl, NdbTransition& tr, NdbProcedure& proc) {
    tr.kind = kNdbTransition;
    // The six fields are required. Counts and numbers are checked before the name and type are
    // stored, and one bad value makes the line damaged.
    if (fl.n < 6 || !NdbParseCount(fl[2], &tr.legCount) || !f_.LinesFit(tr.legCount) ||
        !NdbParseFloat(fl[4], &tr.value1) || !NdbParseFloat(fl[5], &tr.value2))
      return NdbWalk::kDamaged;
    NdbPutText(tr.name, fl[1], 6);
    tr.type = fl[3][0];
    tr.procedure = RefTo(&proc);
    // As with the transitions, the announced count is kept apart from the stored one, which is
    // cleared when there is no memory.
    const uint32_t legCount = tr.legCount;
    const NdbArena::Block<NdbProcLeg> legs =
        legCount ? S().arena.Allocate<NdbProcLeg>(legCount) : NdbArena::Block<NdbProcLeg>{};
    if (legCount && !legs.ptr) {
      NdbReport(TextFormat("ERROR: Not enough mem for %s proc fix Data Base.", kindName_));
      tr.legCount = 0;  // its lines are still read
    }
    tr.legs = legs.ref;
    const NdbMembers members = NdbMembers::Of(NdbEntryText(tr.name, sizeof tr.name), legCount,
                                              "Warning: Could not find all the trans fix records");
    const NdbWalk w = NdbReadMembers(f_, members, [&](const NdbFields& ll, uint32_t l) {
      NdbProcLeg scratch{};
      NdbProcLeg& leg = legs.ptr ? legs.ptr[l] : scratch;
      if (!ParseLeg(ll, leg)) return NdbWalk::kDamaged;
      // The link keys climb this reference from a leg to its transition, procedure and airport,
      // and find the leg's place in its list through it.
      leg.transition = RefTo(&tr);
      return NdbWalk::kGoOn;
    });
    if (w == NdbWalk::kEndInGroup) return Ended("Warning: reached end of file before all awys read");
    return w == NdbWalk::kDone ? NdbWalk::kGoOn : w;
  }

  // Fills a leg from one line: 20 fields are required, and a twenty-first is read for approaches.
  // False makes the caller treat the line as damaged. A fix or navaid that cannot be found is no
  // failure; its reference just stays empty.
  bool ParseLeg(const NdbFields& fl, NdbProcLeg& leg) {
    if (fl.n < 20) return false;
    int32_t fixIndex = 0, navIndex = 0, path = 0;
    float distance = 0;
    std::string dist(fl[15]);
    // A leading T is rewritten as a minus sign before parsing, so "T12.5" is stored as -12.5 and
    // the sign tells the two forms apart.
    if (!dist.empty() && dist[0] == 'T') dist[0] = '-';
    // The path is read as a wide integer and limited to 0..255 before it is narrowed to a byte;
    // without the limit 256 would be stored as 0.
    if (!NdbParseInt(fl[4], &fixIndex) || !NdbParseInt(fl[7], &navIndex) ||
        !NdbParseFloat(fl[8], &leg.navaidValue1) || !NdbParseFloat(fl[9], &leg.navaidValue2) ||
        !NdbParseInt(fl[13], &path) || path < 0 || path > 255 || !NdbParseFloat(fl[14], &leg.course) ||
        !NdbParseFloat(dist, &distance) || !NdbParseFloat(fl[17], &leg.altitude1) ||
        !NdbParseFloat(fl[18], &leg.altitude2) || !NdbParseFloat(fl[19], &leg.speedLimit))
      return false;
    leg.distance = distance;
    leg.fixKind = fl[1][0];
    // At most four characters are copied over zeros, so a field of two characters leaves the rest
    // of the flags zero.
    std::memset(leg.flags, 0, sizeof leg.flags);
    std::memcpy(leg.flags, fl[10].data(), std::min<size_t>(4, fl[10].size()));
    leg.legLetter = fl[11][0];
    leg.turn = fl[12][0];
    leg.pathCode = static_cast<uint8_t>(path);
    leg.altitudeDescriptor = fl[16][0];
    // The value stays at kNdbNoValue unless the procedure list is of approaches and the field is
    // present. A -1 in the file also means no value.
    leg.approachValue = kNdbNoValue;
    if (kind_.code == kNdbApproach && fl.Present(20)) {
      float v = 0;
      if (!NdbParseFloat(fl[20], &v)) return false;
      if (v != -1.0f) leg.approachValue = v;
    }
    // Set by ResolveFix for an unknown kind letter. That costs a warning only; the leg is kept
    // without a fix.
    bool warn = false;
    leg.fix = RefTo(ResolveFix(leg.fixKind, fl[2], fl[3], fixIndex, airport_, airportIndex_, &warn));
    if (warn) NdbReport("Warning: Got an unexpected trans fix record");
    leg.navaid = RefTo(NdbResolveNavaid(fl[5], fl[6], navIndex, fl[2], leg.fixKind, airport_, false));
    return true;
  }

  static NdbWalk Ended(const char* text) {
    NdbReport(text);
    return NdbWalk::kEnded;
  }

  NdbFile& f_;
  const char* kindName_;
  ProcKind kind_;
  // The airport group being read.
  NdbAirport* airport_ = nullptr;
  // The index from the airport's header line; -1 makes runway fixes be searched by name.
  int32_t airportIndex_ = 0;
  // Start of the current group's array. The arena owns it, and the next group with procedures
  // replaces it.
  NdbProcedure* procs_ = nullptr;
};

// ---- binary form --------------------------------------------------------

int ReadProceduresBinary(NdbFile& f, const NdbHead& head, const ProcKind& kind) {
  // The file holds images of the records, whose stored references mean nothing in this arena. Each
  // level therefore takes the image, resets or sets its references, then reads its children, which
  // follow it directly in the file. A failure returns 0 and leaves lists already attached in
  // place.
  for (uint32_t g = 0; g < head.count; ++g) {
    NdbGroupHeader h;
    NdbAirport* airport = NdbTakeGroup(f, sizeof(NdbProcedure), kind.binaryName, &h);
    if (!airport) return 0;
    if (h.count == 0) continue;
    const NdbArena::Block<NdbProcedure> procs = S().arena.Allocate<NdbProcedure>(h.count);
    if (!procs.ptr) {
      NdbReport(TextFormat("ERROR: Not enough memory[%u,%d] for %s Data Base.", h.count,
                           static_cast<int>(sizeof(NdbProcedure)), kind.binaryName));
      return 0;
    }
    AttachProcedures(*airport, kind.code, procs.ref, h.count);
    for (uint32_t p = 0; p < h.count; ++p) {
      NdbProcedure& proc = procs.ptr[p];
      // The count is checked against the bytes left before anything is allocated for it. The
      // product is taken in 64 bits so that a huge count cannot wrap round and pass.
      if (!f.Take(&proc, sizeof proc) ||
          uint64_t{proc.transitionCount} * sizeof(NdbTransition) > f.Remaining()) {
        f.ReportDamaged(true);
        return 0;
      }
      // A zero kind takes the kind of the list; a nonzero one is kept, since it may differ from
      // the plain code.
      if (proc.kind == 0) proc.kind = kind.code;
      NdbTerminate(proc.name);
      proc.airport = RefTo(airport);
      // Clears the reference read from the file, so a procedure without transitions does not keep
      // a meaningless one.
      proc.transitions = {};
      if (!proc.transitionCount) continue;
      const NdbArena::Block<NdbTransition> trans = S().arena.Allocate<NdbTransition>(proc.transitionCount);
      if (!trans.ptr) {
        NdbReport(TextFormat("ERROR: Not enough mem for %s proc trans Data Base.", kind.binaryName));
        return 0;
      }
      proc.transitions = trans.ref;
      for (uint32_t t = 0; t < proc.transitionCount; ++t) {
        NdbTransition& tr = trans.ptr[t];
        // Legs are stored as entries of kNdbLegEntrySize bytes, not as NdbProcLeg records, so that
        // size decides whether they fit.
        if (!f.Take(&tr, sizeof tr) || uint64_t{tr.legCount} * kNdbLegEntrySize > f.Remaining()) {
          f.ReportDamaged(true);
          return 0;
        }
        tr.procedure = RefTo(&proc);
        tr.legs = {};
        NdbTerminate(tr.name);
        if (!tr.legCount) continue;
        const NdbArena::Block<NdbProcLeg> legs = S().arena.Allocate<NdbProcLeg>(tr.legCount);
        if (!legs.ptr) {
          NdbReport(TextFormat("ERROR: Not enough mem for %s proc fix Data Base.", kind.binaryName));
          return 0;
        }
        tr.legs = legs.ref;
        for (uint32_t l = 0; l < tr.legCount; ++l) {
          NdbLegEntry e;
          // The result is not tested because the transition's check already found room for
          // legCount entries. This relies on NdbLegEntry being kNdbLegEntrySize bytes long.
          f.Take(&e, sizeof e);
          NdbProcLeg& leg = legs.ptr[l];
          // Only the part of the leg from the image offset onwards comes from the file. The fix
          // kind and references are set after the copy, so the image cannot overwrite them.
          std::memcpy(reinterpret_cast<uint8_t*>(&leg) + kNdbLegEntryImageOffset, e.leg, sizeof e.leg);
          leg.fixKind = e.fixKind;
          bool warn = false;
          const std::string_view fixIdent = NdbEntryText(e.fixIdent, 8);
          // Links are rebuilt from identifier, region and index. h.index is the airport's index
          // from the group header, which a runway fix needs for its lookup by index.
          leg.fix = RefTo(ResolveFix(e.fixKind, fixIdent, NdbEntryText(e.fixRegion, 4), e.fixIndex, airport,
                                     h.index, &warn));
          leg.navaid = RefTo(NdbResolveNavaid(NdbEntryText(e.navIdent, 8), NdbEntryText(e.navRegion, 4),
                                              e.navIndex, fixIdent, e.fixKind, airport, true));
          leg.transition = RefTo(&tr);
        }
      }
    }
  }
  return 1;
}

}  // namespace

// Checks the kind name, opens the file and hands it to the reader for its format. An unknown kind
// or format gives 0.
int NDBreadProcedures(const char* file, const char* kindName) {
  ProcKind kind;
  if (!ProcKindOf(kindName, &kind)) return 0;
  const std::string path = NdbFilePath(file);
  NdbHeadRule rule;
  // The expected header tag is '@' and the first two characters of the kind name, three characters
  // in all, which is the length compared. ProcKindOf has already accepted the name here.
  const char tag[4] = {'@', kindName[0], kindName[0] ? kindName[1] : '\0', '\0'};
  rule.kind = tag;
  rule.compare = 3;
  rule.badKind = TextFormat("Error: Invalid %s header file %s", kindName, path.c_str());
  NdbFile f;
  NdbHead head;
  const int early = NdbOpenFile(f, path, rule, &head);
  // A result of 0 or more from opening is final and goes to the caller; a negative one means that
  // the header was read and the body follows.
  if (early >= 0) return early;
  if (head.format == kNdbTagText) return ProcTextReader(f, kindName, kind).Run(head);
  if (head.format == kNdbTagBinary) return ReadProceduresBinary(f, head, kind);
  NdbReport("Error: invalid header formatt in proc ndb file");
  return 0;
}
