// The finders' lookup index gives exactly the answers of the linear scan in
// stored order, on generated databases with equal identifiers adjacent and
// scattered.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generator.h"
#include "ndb_fixture.h"

namespace {

struct Query {
  std::string ident;
  std::string region;  // "?" for none
  double latitude;
  double longitude;
};

class NdbIndexEquivalence : public NdbTest, public ::testing::WithParamInterface<bool> {
 protected:
  uint64_t state_ = 12345;
  uint32_t Below(uint32_t n) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>((state_ >> 33) % n);
  }

  // Identifiers of stored records, some altered to miss, with regions and
  // latitudes that match, differ or are not given.
  template <class T>
  std::vector<Query> QueriesFor(const NdbBuckets<T>& set, size_t n) {
    std::vector<Query> out;
    while (out.size() < n) {
      const size_t b = Below(kNdbBuckets);
      const T* recs = db.Bucket(set, b);
      if (!recs) continue;
      const T& r = recs[Below(set.count[b])];
      Query q{std::string(TextView(r.ident)), "?", kNdbMissing, 0};
      switch (Below(8)) {
        case 0:
          q.ident.back() = static_cast<char>('A' + Below(26));
          break;  // likely a miss
        case 1:
          q.ident = q.ident.substr(0, q.ident.size() - 1);
          break;
        case 2:
          q.ident[0] = static_cast<char>('A' + Below(26));
          break;  // other bucket
        default:
          break;
      }
      switch (Below(5)) {
        case 0:
          q.region = std::string(TextView(r.region));
          break;
        case 1:
          q.region = std::string(1, static_cast<char>('A' + Below(26))) + static_cast<char>('A' + Below(26));
          break;
        case 2:
          q.region = "";
          break;
        default:
          break;
      }
      if (Below(2)) q.latitude = Below(3) ? r.latitude : r.latitude + 0.5;
      q.longitude = r.longitude + Below(100) * 0.1 - 5;
      out.push_back(q);
    }
    return out;
  }

  static const char* Region(const Query& q) { return q.region == "?" ? nullptr : q.region.c_str(); }

  // Runs fn with the index and with the linear scan; both must agree.
  template <class Fn>
  void Same(Fn fn, const std::string& what) {
    db.linearFinders = true;
    const auto linear = fn();
    db.linearFinders = false;
    const auto indexed = fn();
    ASSERT_EQ(indexed, linear) << what;
  }

  void Generate() {
    NdbGenOptions o;
    o.seed = 7;
    o.scale = 0.2;
    o.shuffled = GetParam();
    ASSERT_TRUE(NdbGenerate(db, o));
  }
};

TEST_P(NdbIndexEquivalence, IdentifierFindersMatchTheLinearScan) {
  Generate();
  char a[kNdbNameSize], b[kNdbNameSize];
  auto name = [&](int (*fn)(const char*, const char*, char*, size_t), const Query& q) {
    std::memset(a, 0, sizeof a);
    const int r = fn(q.ident.c_str(), Region(q), a, sizeof a);
    return std::string(a) + "/" + std::to_string(r);
  };
  for (const Query& q : QueriesFor(db.airports, 3000)) {
    Same([&] { return NDBfindAirport(q.ident.c_str(), Region(q)); }, "airport " + q.ident);
    Same([&] { return name(NDBairportName, q); }, "airport name " + q.ident);
  }
  for (const Query& q : QueriesFor(db.vhfs, 3000)) {
    Same([&] { return NDBfindVhf(q.ident.c_str(), Region(q)); }, "vhf " + q.ident);
    Same([&] { return NDBfindVhfAt(q.ident.c_str(), Region(q), q.latitude); }, "vhf at " + q.ident);
    Same([&] { return NDBfindVhfNearest(q.ident.c_str(), Region(q), q.latitude, q.longitude); },
         "nearest " + q.ident);
    Same([&] { return name(NDBvhfName, q); }, "vhf name " + q.ident);
  }
  for (const Query& q : QueriesFor(db.adfs, 3000)) {
    Same([&] { return NDBfindAdf(q.ident.c_str(), Region(q)); }, "adf " + q.ident);
    Same([&] { return NDBfindAdfAt(q.ident.c_str(), Region(q), q.latitude); }, "adf at " + q.ident);
    Same(
        [&] {
          std::memset(b, 0, sizeof b);
          return std::to_string(NDBadfNameAt(q.ident.c_str(), Region(q), q.latitude, b, sizeof b)) + b;
        },
        "adf name " + q.ident);
  }
  for (const Query& q : QueriesFor(db.waypoints, 10000)) {
    Same([&] { return NDBfindWaypoint(q.ident.c_str(), Region(q)); }, "waypoint " + q.ident);
    Same([&] { return NDBfindWaypointAt(q.ident.c_str(), Region(q), q.latitude); }, "waypoint at " + q.ident);
  }
}

TEST_P(NdbIndexEquivalence, AirwayFindersMatchTheLinearScan) {
  Generate();
  for (int i = 0; i < 3000; ++i) {
    const size_t bucket = 1 + Below(26);
    const NdbAirway* recs = db.Bucket(db.airways, bucket);
    if (!recs) continue;
    const NdbAirway& r = recs[Below(db.airways.count[bucket])];
    std::string awy(TextView(r.name));
    if (Below(4) == 0) awy += "9";
    const NdbRecord* fix = r.fixCount ? db.Get(db.Get(r.fixes, r.fixCount)[Below(r.fixCount)]) : nullptr;
    const std::string fixName = fix && Below(3) ? std::string(TextView(fix->ident)) : "NOFIX";
    const int32_t start = static_cast<int32_t>(Below(db.airways.count[bucket] + 2)) - 1;
    Same([&] { return NDBfindAirway(awy.c_str()); }, "airway " + awy);
    Same([&] { return NDBcountAirways(awy.c_str()); }, "count " + awy);
    Same(
        [&] {
          uint8_t o = 7;
          const NdbAirway* f = NDBfindAirwayWithFix(awy.c_str(), fixName.c_str(), &o);
          return std::make_pair(f, o);
        },
        "with fix " + awy + " " + fixName);
    Same(
        [&] {
          uint8_t o = 7;
          const NdbAirway* f = NDBfindAirwayFrom(awy.c_str(), start, &o);
          return std::make_pair(f, o);
        },
        "from " + awy);
  }
}

TEST_P(NdbIndexEquivalence, HoldForFixMatchesTheScanOverAllHoldings) {
  Generate();
  // Fixes that hold a holding, and others that do not.
  std::vector<const void*> fixes;
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    const NdbHold* holds = db.Bucket(db.holds, b);
    for (uint32_t i = 0; holds && i < db.holds.count[b]; ++i) fixes.push_back(db.Get(holds[i].fix));
  }
  for (const Query& q : QueriesFor(db.waypoints, 2000))
    fixes.push_back(NDBfindWaypoint(q.ident.c_str(), nullptr));
  for (const void* fix : fixes) Same([&] { return NDBfindHoldForFix(fix); }, "hold");
}

TEST_P(NdbIndexEquivalence, NearestAirportMatchesTheScanOverAllAirports) {
  Generate();
  for (int i = 0; i < 40; ++i) {
    const double lat = Below(1400) * 0.1 - 70;
    const double lon = Below(3600) * 0.1 - 180;
    NDBupdateNearby(lat, lon, 300, 1);
    for (double bound : {kNdbMissing, 0.0, 30.0, 200.0, 340.0, 900.0, 1001.0}) {
      Same([&] { return NDBnearestAirport(bound); }, "nearest airport");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, NdbIndexEquivalence, ::testing::Values(false, true),
                         [](const auto& paramInfo) { return paramInfo.param ? "Shuffled" : "Sorted"; });

}  // namespace
