#pragma once
// Lookup indexes of the finders: per bucket the record indexes sorted by the
// compared key (whole identifier in bucket 0, from the second character in
// buckets 1-26) and then by stored position. A finder walks the indexes of
// its key in stored order and applies the same tests as the linear scan, so
// its answer is the scan's answer. An index is rebuilt when its bucket's
// count or array changed, or the store's generation moved on.
#include <cstdint>
#include <vector>

#include "ndb/constants.h"

struct NdbBucketIndex {
  std::vector<uint32_t> order;
  uint32_t count = 0;
  uint32_t ref = 0;
  uint32_t generation = 0;
};

// Holdings by fix reference, in scan order (bucket, then position).
struct NdbHoldIndex {
  struct Entry {
    uint32_t fix;
    uint32_t bucket;
    uint32_t index;
  };
  std::vector<Entry> entries;
  uint32_t count[kNdbBuckets] = {};
  uint32_t ref[kNdbBuckets] = {};
  uint32_t generation = 0;
};

struct NdbFinderIndex {
  NdbBucketIndex airports[kNdbBuckets];
  NdbBucketIndex vhfs[kNdbBuckets];
  NdbBucketIndex adfs[kNdbBuckets];
  NdbBucketIndex waypoints[kNdbBuckets];
  NdbBucketIndex airways[kNdbBuckets];
  NdbHoldIndex holds;

  void Clear() { *this = NdbFinderIndex(); }
};
