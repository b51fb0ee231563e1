#pragma once
// NdbStore: the one in-memory navigation database. Every record array, list
// and name text lives in the store's arena; references inside records are
// arena offsets (Ref32), resolved with Get. The loader fills the store, the
// finders and the nearby pass read it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ndb/arena.h"
#include "ndb/constants.h"
#include "ndb/finder_index.h"
#include "ndb/nearby.h"
#include "ndb/records.h"

// 27 first-letter buckets of one kind: per bucket a count and a record array
// in file order. The counts are also the 108-byte count block of a binary file.
template <class T>
struct NdbBuckets {
  uint32_t count[kNdbBuckets] = {};
  Ref32<T> records[kNdbBuckets] = {};
};

// Per bucket one name text reference per record (entry i names record i).
struct NdbNameTable {
  Ref32<Ref32<char>> names[kNdbBuckets] = {};
};

// 91 rows (latitude -90 + 2r) of 181 floats (longitude -180 + 2c), deg.
struct NdbMagVarGrid {
  static constexpr size_t kRows = 91;
  static constexpr size_t kColumns = 181;
  std::unique_ptr<float[]> rows[kRows];
};

// The bucket of a key's first character: up to '@' bucket 0, 'A'-'Z' 1-26,
// anything after 'Z' 26.
constexpr size_t NdbBucketOf(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u < 'A') return 0;
  if (u > 'Z') return 26;
  return static_cast<size_t>(u) - 'A' + 1;
}

struct NdbStore {
  NdbArena arena;

  NdbBuckets<NdbAirport> airports;
  NdbBuckets<NdbVhf> vhfs;
  NdbBuckets<NdbAdf> adfs;
  NdbBuckets<NdbWaypoint> waypoints;
  NdbBuckets<NdbAirway> airways;
  NdbBuckets<NdbHold> holds;

  NdbNameTable airportNames;
  NdbNameTable vhfNames;
  NdbNameTable adfNames;

  uint32_t ilsCount = 0;  // global ILS list (flat ILS forms)
  Ref32<NdbIls> ils;
  uint16_t routeCount = 0;
  Ref32<NdbCompanyRoute> routes;
  uint32_t markerGroupCount = 0;
  Ref32<NdbMarkerGroup> markerGroups;

  std::unique_ptr<NdbMagVarGrid> magVar;

  // Directories of the loader, of any length.
  std::string currentDir;
  std::string previousDir;
  std::string startupDir;
  uint8_t retry = 0;

  // Identity and cycle values of the identity file.
  char ident[16] = {};
  char cycle1Date[16] = {};
  char cycle2Date[16] = {};
  uint8_t activeCycle = 0;
  char vendor = 0;  // 'A' or 'U': 3-character region codes
  uint8_t identityRead = 0;

  // The file a reader is reading, mapped whole (owned by the reader and
  // released when it is done), and the read position; null between files.
  const uint8_t* binaryBuffer = nullptr;
  size_t binaryBufferSize = 0;
  size_t binaryPosition = 0;

  NdbNearbySets nearby;

  // The lookup indexes of the finders. They follow the buckets by themselves;
  // a reader that rewrites identifiers of records already in place calls
  // RecordsChanged. linearFinders makes every finder scan its bucket in stored
  // order without the index (the reference the index is tested against).
  NdbFinderIndex index;
  bool linearFinders = false;
  uint32_t generation = 1;
  void RecordsChanged() { ++generation; }

  // Resolves a reference to count elements inside the arena, or null.
  template <class T>
  T* Get(Ref32<T> ref, size_t count = 1) const {
    return arena.Get(ref, count);
  }
  // The records of bucket b of a kind, or null when the bucket has none or
  // its count runs past the arena.
  template <class T>
  T* Bucket(const NdbBuckets<T>& set, size_t b) const {
    return b < kNdbBuckets && set.count[b] ? arena.Get(set.records[b], set.count[b]) : nullptr;
  }

  // Empties the store: every array, text and the grid released, every count
  // and the published nearby counts zero, the identity-read flag clear.
  // Directories, identity values, set sizes and filters are kept. With
  // keepMemory the arena's memory stays for a database loaded right after.
  void Unload(bool keepMemory = false);
};

// The single navigation database of the program.
extern NdbStore NdbDatabase;
