// Finder lookups (hits and misses) and a full nearby rebuild on a world-size
// generated database, held in memory.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "generator.h"
#include "ndb/finders.h"
#include "ndb/nearby.h"

namespace {

// Prepares identifier queries once from a generated database, then replays them against the
// finders, by index or by linear scan, and times nearby rebuilds on the same store. The queries
// own copies of their text, so preparing them is no part of the timed work. All the benchmarks
// share the global NdbDatabase, so a run that switches the finders to linear mode has to switch
// them back.
struct Query {
  std::string ident;
  std::string region;
};

struct World {
  NdbGenSummary summary;
  std::vector<Query> waypointHits, waypointMisses, airportHits, airportMisses, vhfHits, airwayHits;
  size_t indexBytes = 0;

  World() {
    NdbGenerate(NdbDatabase, NdbGenOptions{}, &summary);
    // The fixed seed gives the same query sequence on each run, which keeps results comparable.
    uint64_t s = 99;
    auto below = [&](size_t n) {
      s = s * 6364136223846793005ull + 1442695040888963407ull;
      // The low bits of this kind of generator repeat after short periods, so the top 31 bits are
      // used. n is a divisor and must not be zero.
      return static_cast<size_t>((s >> 33) % n);
    };
    Pick(NdbDatabase.waypoints, waypointHits, below);
    Pick(NdbDatabase.airports, airportHits, below);
    Pick(NdbDatabase.vhfs, vhfHits, below);
    for (size_t i = 0; i < 4096; ++i) {
      // Draws buckets 1 to 26 and never bucket 0.
      const size_t b = 1 + below(26);
      const NdbAirway* a = NdbDatabase.Bucket(NdbDatabase.airways, b);
      // An empty draw is skipped without another try, so this list may end up shorter than 4096,
      // unlike those filled by Pick.
      if (a) airwayHits.push_back({std::string(TextView(a[below(NdbDatabase.airways.count[b])].name)), ""});
    }
    // Misses: stored identifiers with their last letter changed until absent.
    for (const Query& q : waypointHits) {
      Query m = q;
      // Each pass writes the next letter and the loop condition looks it up: a stored ABCDE
      // becomes ABCDA, then ABCDB if that is stored too.
      for (char c = 'A'; c <= 'Z' && NDBfindWaypoint(m.ident.c_str(), nullptr); ++c) m.ident.back() = c;
      // The loop also ends after writing Z without looking it up, so the identifier is checked
      // again before it counts as a miss.
      if (!NDBfindWaypoint(m.ident.c_str(), nullptr)) waypointMisses.push_back(m);
    }
    for (const Query& q : airportHits) {
      Query m = q;
      m.region = "QQ";  // a region no generated airport carries
      if (!NDBfindAirport(m.ident.c_str(), m.region.c_str())) airportMisses.push_back(m);
    }
    // Build every bucket's index before measuring its size.
    for (char c = '0'; c <= 'Z'; ++c) {
      // One character is enough to reach a bucket, and the results are dropped. The range also
      // passes the seven signs between 9 and A.
      const char id[2] = {c, 0};
      NDBfindVhf(id, nullptr);
      NDBfindAdf(id, nullptr);
      NDBfindAirway(id);
      NDBfindAirport(id, nullptr);
      NDBfindWaypoint(id, nullptr);
    }
    for (const auto* set : {NdbDatabase.index.airports, NdbDatabase.index.vhfs, NdbDatabase.index.adfs,
                            NdbDatabase.index.waypoints, NdbDatabase.index.airways}) {
      // Capacity rather than size, as spare room in the vectors takes up memory too.
      for (size_t b = 0; b < kNdbBuckets; ++b) indexBytes += set[b].order.capacity() * sizeof(uint32_t);
    }
  }

  // Draws a bucket first and then a record in it, so records of small buckets come up more often
  // and the same record may come twice. The loop ends only at 4096 queries, so at least one bucket
  // must hold records. The copied lambda still advances the caller's generator, because it
  // captures the state by reference.
  template <class T, class Below>
  static void Pick(const NdbBuckets<T>& set, std::vector<Query>& out, Below below) {
    while (out.size() < 4096) {
      const size_t b = below(kNdbBuckets);
      const T* recs = NdbDatabase.Bucket(set, b);
      if (!recs) continue;
      const T& r = recs[below(set.count[b])];
      out.push_back({std::string(TextView(r.ident)), std::string(TextView(r.region))});
    }
  }
};

// The database is generated on the first call, whichever benchmark makes it. Callers therefore
// call it before their timed loop.
World& TheWorld() {
  static World world;
  return world;
}

// Reads the benchmark's first argument, so it suits only benchmarks registered with Arg.
void SetMode(benchmark::State& state) { NdbDatabase.linearFinders = state.range(0) != 0; }

void Memory(benchmark::State& state) {
  const World& w = TheWorld();
  state.counters["arena_MiB"] = NdbDatabase.arena.BytesUsed() / 1048576.0;
  state.counters["reserved_MiB"] = NdbDatabase.arena.BytesReserved() / 1048576.0;
  state.counters["index_MiB"] = w.indexBytes / 1048576.0;
}

// Runs fn over the queries in a circle, in the mode the argument selects. The list must not be
// empty, since its size is the divisor. The linear flag is cleared at the end so that later
// benchmarks run with the index again.
template <class Fn>
void Lookups(benchmark::State& state, const std::vector<Query>& queries, Fn fn) {
  SetMode(state);
  size_t i = 0;
  for (auto _ : state) {
    const Query& q = queries[i++ % queries.size()];
    benchmark::DoNotOptimize(fn(q));
  }
  NdbDatabase.linearFinders = false;
}

void BM_FindWaypointHit(benchmark::State& state) {
  Lookups(state, TheWorld().waypointHits,
          [](const Query& q) { return NDBfindWaypoint(q.ident.c_str(), q.region.c_str()); });
  Memory(state);
}
void BM_FindWaypointMiss(benchmark::State& state) {
  Lookups(state, TheWorld().waypointMisses,
          [](const Query& q) { return NDBfindWaypoint(q.ident.c_str(), nullptr); });
}
void BM_FindAirportHit(benchmark::State& state) {
  Lookups(state, TheWorld().airportHits,
          [](const Query& q) { return NDBfindAirport(q.ident.c_str(), q.region.c_str()); });
}
void BM_FindAirportMiss(benchmark::State& state) {
  Lookups(state, TheWorld().airportMisses,
          [](const Query& q) { return NDBfindAirport(q.ident.c_str(), q.region.c_str()); });
}
void BM_FindVhfNearest(benchmark::State& state) {
  Lookups(state, TheWorld().vhfHits,
          [](const Query& q) { return NDBfindVhfNearest(q.ident.c_str(), nullptr, 45.0, 5.0); });
}
void BM_FindAirwayWithFix(benchmark::State& state) {
  Lookups(state, TheWorld().airwayHits, [](const Query& q) {
    uint8_t outcome;
    return NDBfindAirwayWithFix(q.ident.c_str(), "NOFIX", &outcome);
  });
}

// Searches without an index: every holding, every airport's ILS list.
void BM_FindHoldForFix(benchmark::State& state) {
  const World& w = TheWorld();
  size_t i = 0;
  for (auto _ : state) {
    const Query& q = w.waypointHits[i++ % w.waypointHits.size()];
    // The time includes the waypoint lookup that supplies the fix.
    benchmark::DoNotOptimize(NDBfindHoldForFix(NDBfindWaypoint(q.ident.c_str(), q.region.c_str())));
  }
}
BENCHMARK(BM_FindHoldForFix)->Unit(benchmark::kMicrosecond);

void BM_FindIlsAnyAirport(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(NDBfindIlsAnyAirport("IQQQ"));
}
BENCHMARK(BM_FindIlsAnyAirport)->Unit(benchmark::kMicrosecond);

// Arg 0: with the lookup index; 1: the linear scan of the bucket.
BENCHMARK(BM_FindWaypointHit)->Arg(0)->Arg(1);
BENCHMARK(BM_FindWaypointMiss)->Arg(0)->Arg(1);
BENCHMARK(BM_FindAirportHit)->Arg(0)->Arg(1);
BENCHMARK(BM_FindAirportMiss)->Arg(0)->Arg(1);
BENCHMARK(BM_FindVhfNearest)->Arg(0)->Arg(1);
BENCHMARK(BM_FindAirwayWithFix)->Arg(0)->Arg(1);

void BM_NearbyFullRebuild(benchmark::State& state) {
  TheWorld();
  NdbDatabase.nearby.terminalFilter = NdbDatabase.nearby.markerNameFilter = NdbDatabase.nearby.vhfFilter = 1;
  for (size_t k : {kNdbNearAirports, kNdbNearVhfs, kNdbNearWaypoints, kNdbNearAdfs})
    NdbDatabase.nearby.size[k] = 40;
  double lat = 47.0;
  for (auto _ : state) {
    // Flipping between 47 and -47 moves the centre far enough that no iteration can reuse the
    // previous one's surroundings.
    lat = -lat;  // a new centre every time
    benchmark::DoNotOptimize(NDBupdateNearby(lat, 8.0, 300, 1));
  }
}
BENCHMARK(BM_NearbyFullRebuild)->Unit(benchmark::kMillisecond);

void BM_NearbyOneSlice(benchmark::State& state) {
  TheWorld();
  double lat = 47.0;
  NDBupdateNearby(lat, 8.0, 300, 1);
  for (auto _ : state) {
    // Once the slices have completed a set, a new centre is prepared with the clock stopped, so
    // the timing covers only the calls whose last argument is 0.
    if (NdbDatabase.nearby.state == kNdbNearbyComplete) {
      state.PauseTiming();
      lat = -lat;
      NDBupdateNearby(lat, 8.0, 300, 1);
      // Takes the state out of complete, so the next timed calls have a rebuild to work on instead
      // of a finished set.
      NdbDatabase.nearby.state = kNdbNearbyRebuild;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(NDBupdateNearby(lat, 8.0, 300, 0));
  }
}
BENCHMARK(BM_NearbyOneSlice)->Unit(benchmark::kMicrosecond);

}  // namespace
