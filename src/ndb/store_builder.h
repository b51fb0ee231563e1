#pragma once
// Lays records into NdbStore: bucketed kinds in the order they are added (each
// into the bucket of its key), name tables beside them, and the owned lists of
// an owner record. Used by readers that collect records before placing them
// and by the database generator and tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "exec/fixed_text.h"
#include "ndb/store.h"

class NdbStoreBuilder {
 public:
  explicit NdbStoreBuilder(NdbStore& store) : store_(store) {}

  void Add(const NdbAirport& r, std::string_view name = {}) { Put(airports_, r, TextView(r.ident), name); }
  void Add(const NdbVhf& r, std::string_view name = {}) { Put(vhfs_, r, TextView(r.ident), name); }
  void Add(const NdbAdf& r, std::string_view name = {}) { Put(adfs_, r, TextView(r.ident), name); }
  void Add(const NdbWaypoint& r) { Put(waypoints_, r, TextView(r.ident), {}); }
  void Add(const NdbAirway& r) { Put(airways_, r, TextView(r.name), {}); }
  // Holdings go to the bucket of their fix identifier.
  void Add(const NdbHold& r, std::string_view fixIdent) { Put(holds_, r, fixIdent, {}); }

  // Places everything added into the store (whose kinds must be empty);
  // false when the arena ran out.
  bool Build();

 private:
  template <class T>
  struct Kind {
    std::vector<T> records[kNdbBuckets];
    std::vector<std::string> names[kNdbBuckets];
    bool named = false;
  };

  template <class T>
  static void Put(Kind<T>& kind, const T& r, std::string_view key, std::string_view name) {
    const size_t b = NdbBucketOf(key.empty() ? '\0' : key[0]);
    kind.records[b].push_back(r);
    kind.names[b].emplace_back(name);
    kind.named = kind.named || !name.empty();
  }
  template <class T>
  bool Lay(const Kind<T>& kind, NdbBuckets<T>& set, NdbNameTable* names);

  NdbStore& store_;
  Kind<NdbAirport> airports_;
  Kind<NdbVhf> vhfs_;
  Kind<NdbAdf> adfs_;
  Kind<NdbWaypoint> waypoints_;
  Kind<NdbAirway> airways_;
  Kind<NdbHold> holds_;
};

// Copies items into a new owned list of the store; the caller points the
// owner's list and count fields at it (ref null and count 0 when there are no
// items or the arena ran out).
template <class T>
struct NdbPlaced {
  Ref32<T> ref;
  T* ptr = nullptr;
  uint32_t count = 0;
};
template <class T>
NdbPlaced<T> NdbPlaceList(NdbStore& store, const T* items, size_t n) {
  const NdbArena::Block<T> block = store.arena.Allocate<T>(n);
  if (!block.ptr) return {};
  std::memcpy(static_cast<void*>(block.ptr), items, n * sizeof(T));
  return {block.ref, block.ptr, static_cast<uint32_t>(n)};
}
template <class T>
NdbPlaced<T> NdbPlaceList(NdbStore& store, const std::vector<T>& items) {
  return NdbPlaceList(store, items.data(), items.size());
}

// Zero-filled records with the defaults of their optional fields.
NdbAirport NdbMakeAirport(std::string_view ident, std::string_view region, float latitude, float longitude);
NdbVhf NdbMakeVhf(std::string_view ident, std::string_view region, float latitude, float longitude,
                  float frequency, std::string_view classText = "VHD");
NdbAdf NdbMakeAdf(std::string_view ident, std::string_view region, float latitude, float longitude,
                  float frequency);
NdbWaypoint NdbMakeWaypoint(std::string_view ident, std::string_view region, float latitude, float longitude,
                            bool terminal = false);
NdbAirway NdbMakeAirway(std::string_view name);
NdbRunway NdbMakeRunway(std::string_view name, float latitude, float longitude);
NdbGate NdbMakeGate(std::string_view name, float latitude, float longitude);
NdbIls NdbMakeIls(std::string_view ident, std::string_view runway, float frequency, float latitude,
                  float longitude);
NdbProcedure NdbMakeProcedure(std::string_view name, uint8_t kind);
NdbTransition NdbMakeTransition(std::string_view name, char type);
NdbMarker NdbMakeMarker(std::string_view name, float latitude, float longitude, char type);
