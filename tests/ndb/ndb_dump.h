/*
 * Flattens a loaded store into one string, so that comparing two loads is a plain text comparison
 * and a difference shows the record it lies in. Dump walks the bucketed sets first and then the
 * store's flat lists, and from each record goes down into the lists that record owns. Buckets and
 * List write the structure and call a lambda for the fields, which small writers append to one
 * shared string. The order of these calls is the format, so both texts must come from the same
 * code and options. The store is only read.
 */
#pragma once
// A canonical text of everything a store holds, references shown as the
// kind, identifier and position of their target, so that two loads can be
// compared whatever arena offsets they used.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "ndb/store.h"

// Turn a switch off for both sides when either store has been through a form that drops that data;
// otherwise the texts differ although the loads agree.
struct NdbDumpOptions {
  bool approachValues = true;  // the binary form does not carry them
  bool terminalLists = true;   // nor the waypoints' airport links
};

// Good for one Dump: out_ is appended to and not cleared, so a second call would return the first
// text followed by another. The store is held by reference and must outlive the object.
class NdbDumper {
 public:
  NdbDumper(const NdbStore& s, NdbDumpOptions o) : s_(s), o_(o) {}

  std::string Dump() {
    Buckets("airport", s_.airports, &s_.airportNames, [&](const NdbAirport& a) {
      Rec(a);
      // The comma operator runs its operands left to right, so values land in the text as written.
      // As function arguments their order would be unspecified.
      F(a.magVar), F(a.elevation), F(a.value2), F(a.value3), F(a.value4), T(a.region, 3);
      List("gate", a.gates, a.gateCount, [&](const NdbGate& g) { Rec(g), Ref(g.airport); });
      List("runway", a.runways, a.runwayCount, [&](const NdbRunway& r) {
        Rec(r), F(r.length), F(r.course), F(r.elevation), I(r.value4), I(r.value5), I(r.value6), F(r.value7);
        Ref(r.airport);
      });
      List("ils", a.ils, a.ilsCount, [&](const NdbIls& i) { Ils(i); });
      Procs(a.departures, a.departureCount);
      Procs(a.arrivals, a.arrivalCount);
      Procs(a.approaches, a.approachCount);
      // The files keep a terminal list in waypoint-line order, which a file
      // written bucket by bucket does not reproduce: compared as a set.
      if (o_.terminalLists) {
        const Ref32<NdbWaypoint>* t = a.terminalCount ? s_.Get(a.terminals, a.terminalCount) : nullptr;
        std::vector<std::string> names;
        for (uint32_t i = 0; t && i < a.terminalCount; ++i) {
          const NdbWaypoint* w = s_.Get(t[i]);
          // A link without a target still adds an entry, so a lost waypoint changes the text.
          names.push_back(w ? std::string(TextView(w->ident)) : "-");
        }
        // Sorting drops the order but not repeats: a waypoint linked twice still differs from one
        // linked once.
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) out_ += " terminal=" + n;
      }
    });
    Buckets("vhf", s_.vhfs, &s_.vhfNames, [&](const NdbVhf& v) {
      Rec(v), I(v.status), T(v.region, 3), F(v.frequency), T(v.classText, 6), T(v.secondText, 5);
      F(v.dmeLatitude), F(v.dmeLongitude), F(v.magVar), F(v.value1), F(v.value2);
    });
    Buckets("adf", s_.adfs, &s_.adfNames, [&](const NdbAdf& d) {
      Rec(d), I(d.status), T(d.region, 3), F(d.frequency), T(d.classText, 6), F(d.magVar);
    });
    Buckets("waypoint", s_.waypoints, nullptr,
            [&](const NdbWaypoint& w) { Rec(w), T(w.region, 3), F(w.magVar), I(w.terminal); });
    Buckets("airway", s_.airways, nullptr, [&](const NdbAirway& w) {
      T(w.name, 6), I(w.fixCount);
      const char* kinds = s_.Get(w.fixKinds, w.fixCount);
      const Ref32<NdbRecord>* fixes = s_.Get(w.fixes, w.fixCount);
      // A missing array does not end the loop: -1 stands for the kind or an empty reference for
      // the fix, so fixCount entries are written either way.
      for (uint32_t i = 0; i < w.fixCount; ++i)
        I(kinds ? kinds[i] : -1), Ref(fixes ? fixes[i] : Ref32<NdbRecord>{});
    });
    Buckets("hold", s_.holds, nullptr, [&](const NdbHold& h) {
      Ref(h.fix), I(h.turnGiven), I(h.turn), F(h.course), I(h.legType), F(h.legLength), F(h.value);
    });
    Line("ils list");
    List("ils", s_.ils, s_.ilsCount, [&](const NdbIls& i) { Ils(i); });
    List("route", s_.routes, s_.routeCount, [&](const NdbCompanyRoute& r) {
      T(r.name, 11), Ref(r.origin), Ref(r.destination), I(r.value), F(r.routeFloat);
      List("element", r.elements, r.elementCount, [&](const NdbRouteElement& e) {
        I(e.kind), T(e.text1, 8), I(e.letter), T(e.text2, 8), T(e.text3, 6);
      });
    });
    List("markers", s_.markerGroups, s_.markerGroupCount, [&](const NdbMarkerGroup& g) {
      Ref(g.airport);
      List("marker", g.markers, g.markerCount, [&](const NdbMarker& m) {
        T(m.name, 10), F(m.latitude), F(m.longitude), I(m.type), Ref(m.runway);
      });
    });
    return out_;
  }

 private:
  void Line(const std::string& s) { out_ += "\n" + s + ":"; }
  void F(float v) {
    char b[32];
    // Nine significant digits tell any two different float values apart: 0.1f prints as
    // 0.100000001.
    std::snprintf(b, sizeof b, " %.9g", v);
    out_ += b;
  }
  // Letter fields come out as character codes, 'T' as 84.
  void I(long v) { out_ += " " + std::to_string(v); }
  // The read stops at n, so a field filled to its last character needs no closing null. The quotes
  // make an empty text visible.
  void T(const char* p, size_t n) { out_ += " '" + std::string(p, strnlen(p, n)) + "'"; }
  template <class R>
  void Rec(const R& r) {
    I(r.kind), T(r.ident[0] ? r.ident : "", sizeof r.ident), F(r.latitude), F(r.longitude);
  }
  // Gates and runways write name where other records write ident; these overloads win over the
  // template for them.
  void Rec(const NdbGate& g) { I(g.kind), T(g.name, 8), F(g.latitude), F(g.longitude); }
  void Rec(const NdbRunway& g) { I(g.kind), T(g.name, 8), F(g.latitude), F(g.longitude); }
  template <class R>
  void Ref(Ref32<R> ref) {
    // Whatever R is, the target is read through the NdbRecord layout, so pass only references to
    // types that begin with those fields.
    const auto* r = reinterpret_cast<const NdbRecord*>(s_.Get(Ref32<NdbRecord>{ref.value}));
    if (!r) {
      out_ += " ->none";
      return;
    }
    out_ += " ->" + std::to_string(r->kind) + ":" + std::string(r->ident, strnlen(r->ident, 8));
    F(r->latitude);
  }
  void Ils(const NdbIls& i) {
    Rec(i), I(i.status), T(i.region, 3), F(i.frequency), T(i.runway, 6), F(i.course), F(i.latitude2);
    F(i.longitude2), F(i.glideSlope), F(i.magVar), I(i.code), F(i.value), Ref(i.airport);
  }
  void Procs(Ref32<NdbProcedure> ref, uint32_t n) {
    List("procedure", ref, n, [&](const NdbProcedure& p) {
      I(p.kind), T(p.name, 7), Ref(p.airport);
      List("transition", p.transitions, p.transitionCount, [&](const NdbTransition& t) {
        I(t.kind), T(t.name, 7), I(t.type), F(t.value1), F(t.value2);
        List("leg", t.legs, t.legCount, [&](const NdbProcLeg& l) {
          I(l.fixKind), Ref(l.fix), Ref(l.navaid), F(l.navaidValue1), F(l.navaidValue2), T(l.flags, 4);
          I(l.pathCode), I(l.legLetter), I(l.turn), F(l.course), F(l.distance), I(l.altitudeDescriptor);
          F(l.altitude1), F(l.altitude2), F(l.speedLimit);
          if (o_.approachValues) F(l.approachValue);
        });
      });
    });
  }
  // A list of three gates reads " [gate 3 {...} {...} {...}]". Get is not called for a count of 0,
  // and a list that does not resolve is written with count 0.
  template <class R, class Each>
  void List(const char* what, Ref32<R> ref, uint32_t n, Each each) {
    const R* items = n ? s_.Get(ref, n) : nullptr;
    out_ += " [" + std::string(what) + " " + std::to_string(items ? n : 0);
    for (uint32_t i = 0; items && i < n; ++i) {
      out_ += " {";
      each(items[i]);
      out_ += "}";
    }
    out_ += "]";
  }
  // Each record starts a line such as "airport 11/0:", its bucket and place in it, so stored order
  // is compared as well as content.
  template <class R, class Each>
  void Buckets(const char* what, const NdbBuckets<R>& set, const NdbNameTable* names, Each each) {
    for (size_t b = 0; b < kNdbBuckets; ++b) {
      const R* r = s_.Bucket(set, b);
      // The name table runs parallel to the records: n[i] belongs to r[i].
      const Ref32<char>* n = r && names ? s_.Get(names->names[b], set.count[b]) : nullptr;
      for (uint32_t i = 0; r && i < set.count[b]; ++i) {
        Line(std::string(what) + " " + std::to_string(b) + "/" + std::to_string(i));
        each(r[i]);
        if (n) out_ += " name=" + std::string(s_.arena.Text(n[i]) ? s_.arena.Text(n[i]) : "-");
      }
    }
  }

  const NdbStore& s_;
  NdbDumpOptions o_;
  std::string out_;
};

inline std::string NdbDump(const NdbStore& s, NdbDumpOptions o = {}) { return NdbDumper(s, o).Dump(); }
