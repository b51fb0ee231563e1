/*
 * Fills the global NdbDatabase with a handful of records, then hangs runways, a gate, an ILS and
 * procedures under the airport KSEA. The flat records go through NdbStoreBuilder; once Build has
 * run, the lists are placed in the store's arena and tied to their owners by references in both
 * directions. NavWorldOptions varies names, offsets and list lengths, so one link can be tried
 * against differing worlds.
 */
#pragma once
// A small navigation database for link tests, rebuilt with variations: other
// record offsets, records left out, another region, other transition names.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ndb/finders.h"
#include "ndb/nearby.h"
#include "ndb/store.h"
#include "ndb/store_builder.h"
#include "support/ndb_reset.h"

struct NavWorldOptions {
  bool shifted = false;       // unrelated records first: every offset moves
  bool withSecondSea = true;  // the VHF "SEA" of region K2
  const char* kseaRegion = "K1";
  const char* approachTransition = "RW16";  // the approach's first transition
  bool withAllTransition = true;
  // Counts the legs of the first transition only; the ALL transition has two whatever is set here.
  uint32_t approachLegs = 3;
  const char* ident = "WORLD1";
  const char* folder = "/nav/world1";
};

// The store's directory texts are fixed fields or strings, by build.
inline void SetNavDir(std::string& dir, const char* text) { dir = text; }
// Taking the array by reference keeps its bound, which a char pointer would lose.
template <size_t N>
void SetNavDir(char (&dir)[N], const char* text) {
  TextCopy(dir, text);
}

inline void ClearNavWorld() { ResetNdbDatabase(); }

inline void BuildNavWorld(const NavWorldOptions& o = {}) {
  // Comes before the ident and folder are set, so that they are written to a store already reset.
  ClearNavWorld();
  NdbStore& db = NdbDatabase;
  TextCopy(db.ident, o.ident);
  SetNavDir(db.currentDir, o.folder);
  NdbStoreBuilder b(db);
  if (o.shifted) {
    // Five rounds of three records and one airway make 16 records added ahead of KSEA.
    for (int i = 0; i < 5; ++i) {
      b.Add(NdbMakeAirport("KAAA", "K1", 1.0f + i, 2.0f));
      b.Add(NdbMakeVhf("SAA", "K1", 3.0f, 4.0f, 110.0f));
      b.Add(NdbMakeWaypoint("ABAAA", "K1", 5.0f, 6.0f));
    }
    b.Add(NdbMakeAirway("J0"));
  }
  b.Add(NdbMakeAirport("KSEA", o.kseaRegion, 47.45f, -122.31f));
  b.Add(NdbMakeAirport("KPDX", "K1", 45.59f, -122.6f));
  b.Add(NdbMakeVhf("SEA", "K1", 47.43f, -122.31f, 116.8f));
  if (o.withSecondSea) b.Add(NdbMakeVhf("SEA", "K2", 10.0f, 0.0f, 112.0f));
  b.Add(NdbMakeAdf("SE", "K1", 47.0f, -122.0f, 375.0f));
  b.Add(NdbMakeWaypoint("ABCDE", "K1", 47.0f, -121.0f));
  b.Add(NdbMakeAirway("J1"));
  b.Build();

  // Looked up after Build because the lists below must hang on the stored record, not on the
  // temporary given to Add.
  NdbAirport* ksea = NDBfindAirport("KSEA", nullptr);
  const Ref32<NdbAirport> kref = db.arena.RefOf(ksea);
  const NdbRunway runways[] = {NdbMakeRunway("RW16L", 47.46f, -122.31f),
                               NdbMakeRunway("RW34R", 47.43f, -122.31f)};
  auto rw = NdbPlaceList(db, runways, 2);
  ksea->runways = rw.ref;
  ksea->runwayCount = rw.count;
  const NdbGate gates[] = {NdbMakeGate("A1", 47.45f, -122.3f)};
  auto gt = NdbPlaceList(db, gates, 1);
  ksea->gates = gt.ref;
  ksea->gateCount = gt.count;
  const NdbIls ils[] = {NdbMakeIls("ISEA", "RW16L", 110.3f, 47.4f, -122.3f)};
  auto il = NdbPlaceList(db, ils, 1);
  ksea->ils = il.ref;
  ksea->ilsCount = il.count;
  // Back links go into the placed copies; the local arrays are const and supply only the contents.
  for (uint32_t i = 0; i < 2; ++i) rw.ptr[i].airport = kref;
  gt.ptr[0].airport = kref;
  il.ptr[0].airport = kref;

  const NdbProcedure departures[] = {NdbMakeProcedure("SUMMA1", 1)};
  auto dp = NdbPlaceList(db, departures, 1);
  ksea->departures = dp.ref;
  ksea->departureCount = dp.count;
  const NdbProcedure approaches[] = {NdbMakeProcedure("I16L", 3)};
  auto ap = NdbPlaceList(db, approaches, 1);
  ksea->approaches = ap.ref;
  ksea->approachCount = ap.count;
  dp.ptr[0].airport = kref;
  ap.ptr[0].airport = kref;

  std::vector<NdbTransition> trans = {NdbMakeTransition(o.approachTransition, 'R')};
  if (o.withAllTransition) trans.push_back(NdbMakeTransition("ALL", 'R'));
  auto tr = NdbPlaceList(db, trans);
  ap.ptr[0].transitions = tr.ref;
  ap.ptr[0].transitionCount = tr.count;
  for (uint32_t t = 0; t < tr.count; ++t) {
    tr.ptr[t].procedure = db.arena.RefOf(&ap.ptr[0]);
    // With the defaults the first transition gets three legs with courses 0, 10 and 20, and ALL
    // gets two with 0 and 10.
    const uint32_t n = t == 0 ? o.approachLegs : 2;
    std::vector<NdbProcLeg> legs(n);
    for (uint32_t i = 0; i < n; ++i) legs[i].course = static_cast<float>(10 * i);
    auto lg = NdbPlaceList(db, legs);
    tr.ptr[t].legs = lg.ref;
    tr.ptr[t].legCount = lg.count;
    for (uint32_t i = 0; i < lg.count; ++i) lg.ptr[i].transition = db.arena.RefOf(&tr.ptr[t]);
  }
}

// A null record gives 0, the value for no record, and is not passed to the arena.
inline uint32_t RefOf(const void* record) { return record ? NdbDatabase.arena.OffsetOf(record) : 0; }
