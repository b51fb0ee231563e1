/*
 * Turns the records of a store back into database files, each one built in memory and saved in one
 * go. Writer walks the store bucket by bucket or airport by airport and makes either text lines or
 * binary images of the records. References inside the store are offsets that mean nothing in a
 * file, so Refs turns those to fixes, navaids and route ends into identifier, region and bucket
 * index, while the images have their reference fields cleared. Counts stand ahead of what they
 * count, so they are worked out with the same conditions that later decide what is written.
 */
#include "ndb/writer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unordered_map>

#include "exec/fixed_text.h"
#include "ndb/file_entries.h"
#include "ndb/file_format.h"
#include "ndb/identity.h"
#include "ndb/loader_io.h"

namespace {

// One file being written: text lines or binary bytes after the head.
class Out {
 public:
  // The head is two text lines, the format tag and then the kind with its count, and it is the
  // same for binary files. The count is fixed here, so callers must know the number of records or
  // groups before they write the first one.
  Out(const std::string& dir, const char* file, const char* format, const char* kind, uint64_t count)
      : path_(NdbJoinPath(dir, file)) {
    data_ = std::string(format) + "\n" + kind + " " + std::to_string(count) + "\n";
  }
  void Line(const std::string& line) { data_ += line + "\n"; }
  template <class T>
  void Bytes(const T& v) {
    // The bytes go out as they lie in memory, padding and byte order included, so a change to the
    // layout of T changes the file format.
    data_.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  void Raw(const void* p, size_t n) { data_.append(static_cast<const char*>(p), n); }
  // The target is opened and truncated only here, after all content is ready. A failed open leaves
  // the stream in a failed state and makes the write a no-op, so the one test below catches both.
  bool Save(std::string* error) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(data_.data(), static_cast<std::streamsize>(data_.size()));
    if (out) return true;
    if (error) *error = path_;
    return false;
  }

 private:
  std::string path_;
  std::string data_;
};

// ---- text fields --------------------------------------------------------

std::string Num(double v) {
  // Nine significant digits are enough for a float to read back as the same value: 0.1f becomes
  // 0.100000001. A lone digit such as 5 becomes 5.0, because the optional-field parser takes any
  // single character as empty.
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", v);
  std::string s = b;
  // One character reads as an empty field.
  if (s.size() == 1) s += ".0";
  return s;
}
std::string Int(long v) { return std::to_string(v); }
// An optional float: its empty form when it holds the marker.
std::string Opt(float v, float empty) { return v == empty ? "_" : Num(v); }

// An empty text becomes an underscore, since the splitter merges neighbouring delimiters and an
// empty column would shift the later ones to the left.
template <size_t N>
std::string Text(const char (&field)[N]) {
  const std::string_view t = TextView(field);
  return t.empty() ? "_" : std::string(t);
}
// A zero byte cannot stand in a text line, so it is written as the empty mark.
std::string Letter(char c) { return std::string(1, c ? c : '_'); }

// Takes the position in hundredths of an arc second, 360000 to the degree. For latitude N,
// 17102550 gives 47 degrees, 2850 % 60 = 30 minutes, 171025 % 60 = 25 seconds and 50 hundredths,
// so N47302550. Longitudes get a third degree digit.
std::string PositionText(bool latitude, char hemi, long hundredths) {
  const long deg = hundredths / 360000, min = hundredths / 6000 % 60, sec = hundredths / 100 % 60;
  char b[24];
  std::snprintf(b, sizeof b, latitude ? "%c%02ld%02ld%02ld%02ld" : "%c%03ld%02ld%02ld%02ld", hemi, deg, min,
                sec, hundredths % 100);
  return b;
}

// The text that reads back as exactly v: of the hundredths of a second
// around v, the one whose single-precision sum gives v.
std::string Position(float v, bool latitude) {
  // The missing mark is a value at the low end, so anything at or below it is written as missing.
  if (v <= kNdbMissingPosition) return "_";
  const char hemi = latitude ? (v < 0 ? 'S' : 'N') : (v < 0 ? 'W' : 'E');
  // The product is taken in double, because a float cannot hold every whole hundredth up to 180
  // degrees, which is 64800000.
  const long centre = std::lround(std::fabs(static_cast<double>(v)) * 360000.0);
  // The parser adds its parts in single precision, so the nearest hundredth may read back one
  // float step off. Candidates are tried from the nearest outwards, and the first exact match
  // wins.
  for (long d : {0L, -1L, 1L, -2L, 2L, -3L, 3L}) {
    const std::string text = PositionText(latitude, hemi, centre + d);
    float back = 0;
    // Near zero the centre minus d can fall below zero, which has no valid text, so such
    // candidates are passed over.
    if (centre + d >= 0 && NdbParsePosition(text, &back) && back == v) return text;
  }
  // No candidate gave v exactly, so the nearest hundredth is written and the value may change
  // slightly on reading.
  return PositionText(latitude, hemi, centre);
}

std::string Pos(float lat, float lon) { return Position(lat, true) + "," + Position(lon, false); }

// A three-character region fills its field without a terminator, so the scan is bounded at 3.
std::string Region(const char (&r)[3]) {
  const std::string_view t(r, strnlen(r, 3));
  return t.empty() ? "_" : std::string(t);
}

// Bucket 0 is labelled #0, bucket 1 #A and bucket 26 #Z.
std::string BucketLabel(size_t b) {
  return b == 0 ? "#0" : std::string("#") + static_cast<char>('A' + b - 1);
}

// ---- references ---------------------------------------------------------

struct RefText {
  // The defaults are what a reference to nothing looks like in a file: underscores and index -1.
  // Code that cannot resolve a reference writes them, so the columns stay in place.
  std::string ident = "_";
  std::string region = "_";
  int32_t index = -1;
  char kind = '_';
};

class Refs {
 public:
  explicit Refs(const NdbStore& s) : s_(s) {}

  // Identifier, region and bucket index of a record named by a reference.
  template <class T>
  RefText Of(Ref32<T> ref) const {
    // The target's type is not known from T alone, so the record is first read through the common
    // NdbRecord head, and its kind then picks the type for the second read.
    const NdbRecord* r = reinterpret_cast<const NdbRecord*>(s_.Get(Ref32<NdbRecord>{ref.value}));
    RefText t;
    if (!r) return t;
    t.kind = static_cast<char>(r->kind);
    switch (r->kind) {
      case kNdbAirport:
        return Fill<NdbAirport>(s_.airports, ref.value);
      case kNdbVhf:
        return Fill<NdbVhf>(s_.vhfs, ref.value);
      case kNdbAdf:
        return Fill<NdbAdf>(s_.adfs, ref.value);
      case kNdbWaypoint:
        return Fill<NdbWaypoint>(s_.waypoints, ref.value);
      // The region of a runway is taken from its airport and stays an underscore when the airport
      // does not resolve. The index stays -1, as it is set just for the bucketed kinds handled by
      // Fill.
      case kNdbRunway: {
        const auto* rw = s_.Get(Ref32<NdbRunway>{ref.value});
        t.ident = Text(rw->name);
        const NdbAirport* a = s_.Get(rw->airport);
        if (a) t.region = Region(a->region);
        return t;
      }
      // An ILS carries its own region, but like a runway it gets no bucket index.
      case kNdbIls: {
        const auto* ils = s_.Get(Ref32<NdbIls>{ref.value});
        t.ident = Text(ils->ident);
        t.region = Region(ils->region);
        return t;
      }
      // An unlisted kind is written as no reference at all, so the kind set above is dropped too.
      default:
        return RefText{};
    }
  }

 private:
  // Of calls this once the reference has resolved and its kind matches T, so the record is used
  // without a null test.
  template <class T>
  RefText Fill(const NdbBuckets<T>& set, uint32_t off) const {
    const T* r = s_.Get(Ref32<T>{off});
    RefText t;
    t.kind = static_cast<char>(r->kind);
    t.ident = Text(r->ident);
    t.region = Region(r->region);
    // The bucket follows from the first character of the identifier, and the index is the distance
    // from the start of that bucket, so its third record has index 2. A record that lies outside
    // the bucket keeps -1.
    const size_t b = NdbBucketOf(r->ident[0]);
    const T* base = s_.Bucket(set, b);
    if (base && r >= base && r < base + set.count[b]) t.index = static_cast<int32_t>(r - base);
    return t;
  }
  const NdbStore& s_;
};

std::string RefFields(const RefText& t) { return t.ident + "," + t.region + "," + Int(t.index); }

// The reverse of Text: an underscore becomes an all-zero field. Longer strings are cut at N, and
// one that fills the field has no terminator.
template <size_t N>
void PutText(char (&field)[N], const std::string& s) {
  std::memset(field, 0, N);
  if (s != "_") std::memcpy(field, s.data(), std::min(N, s.size()));
}

// The kind is passed in apart from t, since an airway stores its own kind letter for each fix
// while a hold uses the kind of the record found.
NdbFixEntry FixEntry(const RefText& t, char kind) {
  NdbFixEntry e{};
  PutText(e.ident, t.ident);
  PutText(e.region, t.region);
  e.index = t.index;
  e.kind = kind;
  return e;
}

// ---- writers ------------------------------------------------------------

struct Writer {
  // The store and the directory are held by reference and must outlive the Writer. refs is built
  // from s, so s has to stay declared before it.
  const NdbStore& s;
  const std::string& dir;
  bool text;
  std::string* error;
  Refs refs{s};

  const char* Format() const { return text ? kNdbTagText : kNdbTagBinary; }

  // A bucket that does not resolve counts as empty, whatever its stored count says. Count follows
  // the same rule, so the head, the bucket table and the records agree.
  template <class T>
  uint64_t Total(const NdbBuckets<T>& set) const {
    uint64_t n = 0;
    for (size_t b = 0; b < kNdbBuckets; ++b)
      if (s.Bucket(set, b)) n += set.count[b];
    return n;
  }
  template <class T>
  uint32_t Count(const NdbBuckets<T>& set, size_t b) const {
    return s.Bucket(set, b) ? set.count[b] : 0;
  }

  // A bucketed kind: line(record) gives its text line; binary(out, record)
  // writes its bytes.
  template <class T, class LineOf, class BinaryOf>
  bool Bucketed(const char* file, const char* kind, const NdbBuckets<T>& set, LineOf line, BinaryOf binary) {
    Out out(dir, file, Format(), kind, Total(set));
    // The table of bucket counts comes before the first record, in both forms. It is what divides
    // the records into buckets, as the records themselves follow without any separator.
    if (text) {
      for (size_t b = 0; b < kNdbBuckets; ++b) out.Line(BucketLabel(b) + " " + Int(Count(set, b)));
    } else {
      for (size_t b = 0; b < kNdbBuckets; ++b) out.Bytes(Count(set, b));
    }
    for (size_t b = 0; b < kNdbBuckets; ++b) {
      const T* r = s.Bucket(set, b);
      for (uint32_t i = 0; r && i < set.count[b]; ++i) {
        if (text)
          out.Line(line(r[i]));
        else
          binary(out, r[i]);
      }
    }
    return out.Save(error);
  }

  // Names follow the order of the records in the buckets, one line for each record even when it
  // has no name, so a line can be matched to its record by position.
  template <class T>
  bool Names(const char* file, const char* kind, const NdbBuckets<T>& set, const NdbNameTable& table) {
    Out out(dir, file, kNdbTagText, kind, Total(set));
    for (size_t b = 0; b < kNdbBuckets; ++b) out.Line(BucketLabel(b) + " " + Int(Count(set, b)));
    for (size_t b = 0; b < kNdbBuckets; ++b) {
      const T* r = s.Bucket(set, b);
      const Ref32<char>* names = r ? s.Get(table.names[b], set.count[b]) : nullptr;
      for (uint32_t i = 0; r && i < set.count[b]; ++i) {
        const char* name = names ? s.arena.Text(names[i]) : nullptr;
        // A name of one character is written as an underscore too, in line with the rule that a
        // single character means empty.
        out.Line(Text(r[i].ident) + "," + (name && std::strlen(name) > 1 ? name : "_"));
      }
    }
    return out.Save(error);
  }

  // Airport groups of one owned list kind.
  template <class T, class ListOf, class LineOf>
  bool Grouped(const char* file, const char* kind, ListOf list, LineOf line) {
    // The first pass only counts the airports that have a list, because the head needs the number
    // of groups. The second pass must skip by the same test, or the head would promise the wrong
    // number.
    uint64_t groups = 0;
    ForAirports([&](const NdbAirport& a, int32_t) {
      uint32_t n = 0;
      if (list(a, &n) && n) ++groups;
    });
    Out out(dir, file, Format(), kind, groups);
    ForAirports([&](const NdbAirport& a, int32_t index) {
      uint32_t n = 0;
      const T* m = list(a, &n);
      if (!m || !n) return;
      if (text) {
        out.Line(Text(a.ident) + "," + Region(a.region) + "," + Int(index) + "," + Int(n));
        for (uint32_t i = 0; i < n; ++i) out.Line(line(m[i]));
      } else {
        out.Bytes(Group(a, index, n));
        for (uint32_t i = 0; i < n; ++i) {
          // The copy drops the reference to the airport, which the group header names instead, and
          // leaves the store's record as it was.
          T image = m[i];
          image.airport = {};
          out.Bytes(image);
        }
      }
    });
    return out.Save(error);
  }

  // Text and Region give an underscore for an empty field, and PutText turns it back into zeros.
  NdbGroupHeader Group(const NdbAirport& a, int32_t index, uint32_t n) const {
    NdbGroupHeader h{};
    PutText(h.ident, Text(a.ident));
    PutText(h.region, Region(a.region));
    h.index = index;
    h.count = n;
    return h;
  }

  // Airports are visited in bucket order, and the index passed to f starts again at 0 in each
  // bucket. That makes it the same number that Refs gives for a reference to the airport.
  template <class F>
  void ForAirports(F f) const {
    for (size_t b = 0; b < kNdbBuckets; ++b) {
      const NdbAirport* a = s.Bucket(s.airports, b);
      for (uint32_t i = 0; a && i < s.airports.count[b]; ++i) f(a[i], static_cast<int32_t>(i));
    }
  }

  bool Airways() {
    return Bucketed(
        kNdbFileAirways, kNdbKindAirways, s.airways,
        [&](const NdbAirway& w) {
          // One airway gives several lines in a single string: the name with the fix count, then a
          // line for each fix. The last line has no newline, as Bucketed adds it.
          std::string lines = Text(w.name) + "," + Int(w.fixCount);
          const char* kinds = w.fixCount ? s.Get(w.fixKinds, w.fixCount) : nullptr;
          const Ref32<NdbRecord>* fixes = w.fixCount ? s.Get(w.fixes, w.fixCount) : nullptr;
          for (uint32_t k = 0; k < w.fixCount; ++k) {
            // An unresolved fix list still yields fixCount empty references, so the count already
            // written stays true. The binary form below does the same.
            const RefText t = fixes ? refs.Of(fixes[k]) : RefText{};
            const char kind = kinds && kinds[k] ? kinds[k] : 'E';
            lines += "\n@," + std::string(1, kind) + "," + RefFields(t);
          }
          return lines;
        },
        [&](Out& out, const NdbAirway& w) {
          // Both references are cleared in the copy, and the fixes follow the image as fixed-size
          // entries instead.
          NdbAirway image = w;
          image.fixKinds = {};
          image.fixes = {};
          out.Bytes(image);
          const char* kinds = w.fixCount ? s.Get(w.fixKinds, w.fixCount) : nullptr;
          const Ref32<NdbRecord>* fixes = w.fixCount ? s.Get(w.fixes, w.fixCount) : nullptr;
          for (uint32_t k = 0; k < w.fixCount; ++k) {
            const RefText t = fixes ? refs.Of(fixes[k]) : RefText{};
            out.Bytes(FixEntry(t, kinds && kinds[k] ? kinds[k] : 'E'));
          }
        });
  }

  // A navaid is looked up over several kinds: by identifier (index -1) when
  // that finds it, else by its index, which only names the first kind that
  // has one.
  RefText Navaid(const NdbProcLeg& l, const RefText& fix, bool binaryForm) const {
    // The index is dropped only when a search by identifier leads to this very record. Otherwise
    // it stays, so that a navaid sharing its identifier with another one is still told apart.
    RefText nav = refs.Of(l.navaid);
    // NdbResolveNavaid takes no store, so its answer can be compared only when the store being
    // written is NdbDatabase. Any other store keeps the index.
    if (&s != &NdbDatabase || nav.ident == "_") return nav;
    const NdbRecord* target = s.Get(l.navaid);
    const NdbProcedure* proc = nullptr;
    // The airport is reached from the leg through its transition and procedure, and a broken link
    // on the way just passes null to the search.
    if (const NdbTransition* tr = s.Get(l.transition)) proc = s.Get(tr->procedure);
    const NdbAirport* airport = proc ? s.Get(proc->airport) : nullptr;
    if (NdbResolveNavaid(nav.ident, nav.region, -1, fix.ident, l.fixKind, airport, binaryForm) == target)
      nav.index = -1;
    return nav;
  }

  std::string LegLine(const std::string& owner, const NdbProcLeg& l, uint8_t kind) {
    const RefText fix = refs.Of(l.fix);
    const RefText nav = Navaid(l, fix, false);
    // Four flags and a terminator. Unset flags become underscores, since a zero byte would end the
    // text early and shorten the field.
    char flags[5] = {};
    for (int i = 0; i < 4; ++i) flags[i] = l.flags[i] ? l.flags[i] : '_';
    std::string line = "@" + owner + "," + Letter(l.fixKind) + "," + RefFields(fix) + "," + RefFields(nav) +
                       "," + Num(l.navaidValue1) + "," + Num(l.navaidValue2) + "," + flags + "," +
                       Letter(l.legLetter) + "," + Letter(l.turn) + "," + Int(l.pathCode) + "," +
                       Num(l.course) + "," + Num(l.distance) + "," + Letter(l.altitudeDescriptor) + "," +
                       Num(l.altitude1) + "," + Num(l.altitude2) + "," + Num(l.speedLimit);
    // This value is a trailing field, left out when it is unset, and is written for approaches
    // only.
    if (kind == kNdbApproach && l.approachValue != kNdbNoValue) line += "," + Num(l.approachValue);
    return line;
  }

  bool Procedures(const char* file, const char* kindName, uint8_t kind) {
    // The comma expressions set the count first and then return the list, so one call yields both.
    auto list = [kind](const NdbAirport& a, uint32_t* n) {
      if (kind == kNdbDeparture) return *n = a.departureCount, a.departures;
      if (kind == kNdbArrival) return *n = a.arrivalCount, a.arrivals;
      return *n = a.approachCount, a.approaches;
    };
    uint64_t groups = 0;
    ForAirports([&](const NdbAirport& a, int32_t) {
      uint32_t n = 0;
      // As in Grouped, the counting pass and the writing pass must share the same condition.
      if (s.Get(list(a, &n), n) && n) ++groups;
    });
    Out out(dir, file, Format(), (std::string("@") + kindName).c_str(), groups);
    ForAirports([&](const NdbAirport& a, int32_t index) {
      uint32_t n = 0;
      const NdbProcedure* procs = s.Get(list(a, &n), n);
      if (!procs || !n) return;
      if (text)
        out.Line(Text(a.ident) + "," + Region(a.region) + "," + Int(index) + "," + Int(n));
      else
        out.Bytes(Group(a, index, n));
      for (uint32_t p = 0; p < n; ++p) {
        const NdbProcedure& proc = procs[p];
        const NdbTransition* trans =
            proc.transitionCount ? s.Get(proc.transitions, proc.transitionCount) : nullptr;
        // A transition list that does not resolve is written as a count of 0, in text and binary
        // alike, so the count never announces entries that do not follow. The legs below are
        // treated the same way.
        const uint32_t transCount = trans ? proc.transitionCount : 0;
        if (text) {
          out.Line("@" + Text(a.ident) + "," + Text(proc.name) + "," + Int(transCount) +
                   (proc.kind > 10 ? ",C" : ""));
        } else {
          // The copy takes the corrected count and loses its references. The nesting in the file
          // replaces them: transitions come right after their procedure, and legs right after
          // their transition.
          NdbProcedure image = proc;
          image.transitionCount = transCount;
          image.transitions = {};
          image.airport = {};
          out.Bytes(image);
        }
        for (uint32_t t = 0; t < transCount; ++t) {
          const NdbTransition& tr = trans[t];
          const NdbProcLeg* legs = tr.legCount ? s.Get(tr.legs, tr.legCount) : nullptr;
          const uint32_t legCount = legs ? tr.legCount : 0;
          if (text) {
            out.Line("@" + Text(proc.name) + "," + Text(tr.name) + "," + Int(legCount) + "," +
                     Letter(tr.type) + "," + Num(tr.value1) + "," + Num(tr.value2));
          } else {
            NdbTransition image = tr;
            image.legCount = legCount;
            image.legs = {};
            image.procedure = {};
            out.Bytes(image);
          }
          for (uint32_t l = 0; l < legCount; ++l) {
            if (text) {
              out.Line(LegLine(Text(tr.name), legs[l], kind));
              continue;
            }
            // The binary search may differ from the text one, so the navaid is resolved with the
            // flag for this form.
            const RefText fix = refs.Of(legs[l].fix);
            const RefText nav = Navaid(legs[l], fix, true);
            NdbLegEntry e{};
            PutText(e.fixIdent, fix.ident);
            PutText(e.fixRegion, fix.region);
            e.fixIndex = fix.index;
            e.fixKind = legs[l].fixKind;
            PutText(e.navIdent, nav.ident);
            PutText(e.navRegion, nav.region);
            e.navIndex = nav.index;
            // The references of the leg are written as identifiers above, and the rest of the
            // record is copied from a fixed offset. The offset plus the size of e.leg must stay
            // within NdbProcLeg, so a change to that struct has to be matched here.
            std::memcpy(e.leg, reinterpret_cast<const uint8_t*>(&legs[l]) + kNdbLegEntryImageOffset,
                        sizeof e.leg);
            out.Bytes(e);
          }
        }
      }
    });
    return out.Save(error);
  }

  bool Holds() {
    return Bucketed(
        kNdbFileHolds, kNdbKindHolds, s.holds,
        [&](const NdbHold& h) {
          const RefText fix = refs.Of(h.fix);
          // Type T keeps its length negated in the store. A stored -1.5 is written as T1.5, where
          // the letter carries what the sign did.
          const std::string leg = h.legType == 'T' ? "T" + Num(-h.legLength) : Num(h.legLength);
          return RefFields(fix) + "," + Letter(fix.kind) + "," + Num(h.course) + "," + leg + "," +
                 (h.turnGiven == '_' ? std::string("_") : Letter(h.turn)) + "," + Num(h.value);
        },
        [&](Out& out, const NdbHold& h) {
          const RefText fix = refs.Of(h.fix);
          // The fix goes out as an entry ahead of the image, whose own reference to it is cleared.
          out.Bytes(FixEntry(fix, fix.kind));
          NdbHold image = h;
          image.fix = {};
          out.Bytes(image);
        });
  }

  bool Routes() {
    const NdbCompanyRoute* routes = s.routeCount ? s.Get(s.routes, s.routeCount) : nullptr;
    // When the route list does not resolve, the file is still written, with a head that counts 0
    // routes.
    const uint32_t n = routes ? s.routeCount : 0;
    Out out(dir, kNdbFileRoutes, Format(), kNdbKindRoutes, n);
    for (uint32_t i = 0; i < n; ++i) {
      const NdbCompanyRoute& r = routes[i];
      const NdbRouteElement* el = r.elementCount ? s.Get(r.elements, r.elementCount) : nullptr;
      const uint32_t count = el ? r.elementCount : 0;
      const RefText o = refs.Of(r.origin), d = refs.Of(r.destination);
      if (text) {
        // The value -10000 marks an unset routeFloat, and the field is then left off the end of
        // the line.
        out.Line(Text(r.name) + "," + RefFields(o) + "," + RefFields(d) + "," + Int(r.value) + "," +
                 Int(count) + (r.routeFloat != -10000.0f ? "," + Num(r.routeFloat) : ""));
        for (uint32_t k = 0; k < count; ++k)
          out.Line("@," + Letter(el[k].kind) + "," + Text(el[k].text1) + "," + Letter(el[k].letter) + "," +
                   Text(el[k].text2) + (el[k].text3[0] ? "," + std::string(TextView(el[k].text3)) : ""));
        continue;
      }
      NdbRouteEntry e{};
      PutText(e.name, Text(r.name));
      PutText(e.originIdent, o.ident);
      PutText(e.originRegion, o.region);
      e.originIndex = o.index;
      PutText(e.destIdent, d.ident);
      PutText(e.destRegion, d.region);
      e.destIndex = d.index;
      e.value = r.value;
      e.elementCount = static_cast<uint16_t>(count);
      out.Bytes(e);
      // The elements are copied straight from the store in one block, so their struct layout is
      // part of the file format.
      if (count) out.Raw(el, count * sizeof(NdbRouteElement));
    }
    return out.Save(error);
  }

  bool Markers() {
    const NdbMarkerGroup* groups = s.markerGroupCount ? s.Get(s.markerGroups, s.markerGroupCount) : nullptr;
    const uint32_t n = groups ? s.markerGroupCount : 0;
    Out out(dir, kNdbFileMarkers, kNdbTagText, kNdbKindMarkers, n);
    for (uint32_t g = 0; g < n; ++g) {
      const NdbAirport* a = s.Get(groups[g].airport);
      const NdbMarker* m = groups[g].markerCount ? s.Get(groups[g].markers, groups[g].markerCount) : nullptr;
      const uint32_t count = m ? groups[g].markerCount : 0;
      // A group whose airport does not resolve is still written, with underscores, because the
      // head has already counted every group.
      out.Line((a ? Text(a->ident) + "," + Region(a->region) : std::string("_,_")) + "," + Int(count));
      for (uint32_t i = 0; i < count; ++i)
        out.Line("@," + Text(m[i].name) + "," + Pos(m[i].latitude, m[i].longitude) + "," + Letter(m[i].type));
    }
    return out.Save(error);
  }

  bool Ils() {
    // There are two layouts. If some airport has an ILS count, the records are grouped by airport;
    // otherwise a resolvable flat list in the store is written under a tag of its own. With
    // neither, the result is a grouped file with 0 groups.
    bool grouped = false;
    ForAirports([&](const NdbAirport& a, int32_t) { grouped = grouped || a.ilsCount; });
    const NdbIls* flat = s.ilsCount ? s.Get(s.ils, s.ilsCount) : nullptr;
    if (!grouped && flat) {
      Out out(dir, kNdbFileIls, text ? kNdbTagIlsFlatText : kNdbTagIlsFlatBinary, kNdbKindIls, s.ilsCount);
      for (uint32_t i = 0; i < s.ilsCount; ++i) {
        if (text) {
          out.Line(IlsFields(flat[i]));
        } else {
          NdbIls image = flat[i];
          image.airport = {};
          out.Bytes(image);
        }
      }
      return out.Save(error);
    }
    return Grouped<NdbIls>(
        kNdbFileIls, kNdbKindIls,
        [&](const NdbAirport& a, uint32_t* n) { return *n = a.ilsCount, s.Get(a.ils, a.ilsCount); },
        [&](const NdbIls& r) { return "@," + IlsFields(r) + "," + Opt(r.value, kNdbNoValue); });
  }

  // Both layouts share these columns; the grouped one puts a mark before them and adds one more
  // value after them.
  std::string IlsFields(const NdbIls& r) const {
    return Text(r.ident) + "," + Region(r.region) + "," + Num(r.frequency) + "," + Text(r.runway) + "," +
           Pos(r.latitude, r.longitude) + "," + Num(r.course) + "," + Pos(r.latitude2, r.longitude2) + "," +
           Num(r.glideSlope) + "," + Opt(r.magVar, kNdbNoValue) + "," + Letter(r.code);
  }

  bool All() {
    // Airports list their terminal waypoints, but a waypoint line needs its airport, so the
    // relation is turned round once here. emplace keeps the first airport when a waypoint is
    // listed by several.
    std::unordered_map<const NdbWaypoint*, const NdbAirport*> terminalOf;
    ForAirports([&](const NdbAirport& a, int32_t) {
      const Ref32<NdbWaypoint>* t = a.terminalCount ? s.Get(a.terminals, a.terminalCount) : nullptr;
      for (uint32_t i = 0; t && i < a.terminalCount; ++i)
        if (const NdbWaypoint* w = s.Get(t[i])) terminalOf.emplace(w, &a);
    });
    // Builds a binary writer from a function that clears the fields not meant for the file. The
    // record is passed by value, so the store, which is const, is not touched.
    auto image = [](auto clean) {
      return [clean](Out& out, auto r) {
        clean(r);
        out.Bytes(r);
      };
    };
    // The files are joined with &&, so the first one that fails ends the run and is the one named
    // in the error. Files saved before it stay on disk.
    return Bucketed(
               kNdbFileAirports, kNdbKindAirports, s.airports,
               [&](const NdbAirport& a) {
                 return Text(a.ident) + "," + Region(a.region) + "," + Pos(a.latitude, a.longitude) + "," +
                        Num(a.magVar) + "," + Num(a.elevation) + "," + Num(a.value2) + "," + Num(a.value3) +
                        "," + Num(a.value4);
               },
               image([](NdbAirport& a) {
                 // The lists are rebuilt from the files that follow.
                 std::memset(reinterpret_cast<uint8_t*>(&a) + offsetof(NdbAirport, gateCount), 0,
                             sizeof a - offsetof(NdbAirport, gateCount));
                 // The memset above clears everything from gateCount to the end of the record, so
                 // a field that must survive in the binary form has to be declared before
                 // gateCount.
                 a.nearbyDistance = 0;
               })) &&
           Names(kNdbFileAirportNames, kNdbKindAirportNames, s.airports, s.airportNames) &&
           Grouped<NdbGate>(
               kNdbFileGates, kNdbKindGates,
               [&](const NdbAirport& a, uint32_t* n) {
                 return *n = a.gateCount, s.Get(a.gates, a.gateCount);
               },
               [&](const NdbGate& g) { return "@," + Text(g.name) + "," + Pos(g.latitude, g.longitude); }) &&
           Grouped<NdbRunway>(
               kNdbFileRunways, kNdbKindRunways,
               [&](const NdbAirport& a, uint32_t* n) {
                 return *n = a.runwayCount, s.Get(a.runways, a.runwayCount);
               },
               [&](const NdbRunway& r) {
                 return "@," + Text(r.name) + "," + Pos(r.latitude, r.longitude) + "," + Num(r.length) + "," +
                        Num(r.course) + "," + Num(r.elevation) + ",X," + Int(r.value5) + "," + Int(r.value6) +
                        "," + Num(r.value7);
               }) &&
           Bucketed(
               kNdbFileVhfs, kNdbKindVhfs, s.vhfs,
               [&](const NdbVhf& v) {
                 // Five bytes go into a buffer of six whose last byte stays zero, so a text that
                 // uses all five is still terminated.
                 char second[6] = {};
                 std::memcpy(second, v.secondText, 5);
                 return Text(v.ident) + "," + Region(v.region) + "," + Num(v.frequency) + "," +
                        Text(v.classText) + "," + Pos(v.latitude, v.longitude) + "," + Text(second) + "," +
                        Pos(v.dmeLatitude, v.dmeLongitude) + "," + Opt(v.magVar, kNdbNoValue) + "," +
                        Num(v.value1) + "," + Num(v.value2);
               },
               image([](NdbVhf& v) { v.status = 0, v.nearbyDistance = 0; })) &&
           Names(kNdbFileVhfNames, kNdbKindVhfNames, s.vhfs, s.vhfNames) &&
           Bucketed(
               kNdbFileAdfs, kNdbKindAdfs, s.adfs,
               [&](const NdbAdf& d) {
                 // The text form gives the frequency divided by its scale, while the binary image
                 // keeps the scaled value as stored.
                 return Text(d.ident) + "," + Region(d.region) + "," +
                        Num(d.frequency / kNdbAdfFrequencyScale) + "," + Text(d.classText) + "," +
                        Pos(d.latitude, d.longitude) + "," + Opt(d.magVar, kNdbNoValue);
               },
               image([](NdbAdf& d) { d.status = 0, d.nearbyDistance = 0; })) &&
           Names(kNdbFileAdfNames, kNdbKindAdfNames, s.adfs, s.adfNames) &&
           Bucketed(
               kNdbFileWaypoints, kNdbKindWaypoints, s.waypoints,
               [&](const NdbWaypoint& w) {
                 std::string line = Text(w.ident) + "," + Region(w.region) + "," +
                                    Pos(w.latitude, w.longitude) + "," + Opt(w.magVar, kNdbNoValue);
                 // Only a waypoint found in the map gets the two extra fields for its airport; for
                 // the others the line ends before them.
                 const auto it = terminalOf.find(&w);
                 if (it != terminalOf.end())
                   line += "," + Text(it->second->ident) + "," + Region(it->second->region);
                 return line;
               },
               image([](NdbWaypoint& w) { w.nearbyDistance = 0; })) &&
           Ils() && Airways() && Procedures(kNdbFileDepartures, kNdbProcDepartures, kNdbDeparture) &&
           Procedures(kNdbFileArrivals, kNdbProcArrivals, kNdbArrival) &&
           Procedures(kNdbFileApproaches, kNdbProcApproaches, kNdbApproach) && Holds() && Routes() &&
           Markers();
  }
};

}  // namespace

bool NdbWriteDatabase(const NdbStore& store, const std::string& directory, NdbFileForm form,
                      std::string* error) {
  // The values fill the members of Writer in the order of their declaration, and refs takes its
  // default from the store.
  Writer w{store, directory, form == NdbFileForm::kText, error};
  return w.All();
}
