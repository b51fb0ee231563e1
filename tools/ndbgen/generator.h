#pragma once
// Deterministic generator of a navigation database in memory, sized like a
// world-wide cycle at scale 1 (45,000 airports with runways, 12,000 VHF
// navaids, 9,000 ADF stations, 250,000 waypoints, 12,000 airways, procedures
// with about 500,000 legs). Identifiers repeat across regions as in real data.
#include <cstddef>
#include <cstdint>

#include "ndb/store.h"

struct NdbGenOptions {
  uint64_t seed = 1;
  double scale = 1.0;     // fraction of the world-size counts
  bool shuffled = false;  // equal identifiers no longer adjacent in a bucket
};

struct NdbGenSummary {
  size_t airports = 0, runways = 0, gates = 0, ils = 0, vhfs = 0, adfs = 0, waypoints = 0, airways = 0;
  size_t procedures = 0, transitions = 0, legs = 0, holds = 0, routes = 0, markers = 0, globalIls = 0;
};

// Fills an empty store; false when the arena ran out.
bool NdbGenerate(NdbStore& store, const NdbGenOptions& options, NdbGenSummary* summary = nullptr);
