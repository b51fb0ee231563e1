// Fuzz target of the database file readers: the first byte picks the reader,
// the rest is the file it reads, in the text or the binary form. Each input
// runs against the sample database, so references resolve as in a real load.
// The sample is loaded once; before every input its image is put back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "build_paths.h"
#include "ndb/file_format.h"
#include "ndb/loader.h"
#include "ndb/magvar.h"
#include "ndb/store.h"
#include "support/temp_dir.h"

namespace {

int ReadProcedures(const char* file) { return NDBreadProcedures(file, kNdbProcApproaches); }
int ReadDepartures(const char* file) { return NDBreadProcedures(file, kNdbProcDepartures); }
void ReadMagVar(const char* file) { NDBloadMagVar(file); }
int ReadMagVarResult(const char* file) {
  ReadMagVar(file);
  return 1;
}

int (*const kReaders[])(const char*) = {
    NDBreadAirports, NDBreadAirportNames, NDBreadGates,    NDBreadRunways,   NDBreadVhfs,
    NDBreadVhfNames, NDBreadAdfs,         NDBreadAdfNames, NDBreadWaypoints, NDBreadIls,
    NDBreadAirways,  ReadDepartures,      ReadProcedures,  NDBreadHolds,     NDBreadCompanyRoutes,
    NDBreadMarkers,  ReadMagVarResult,
};

// A folder of this process's own for the file being read.
const std::string& Folder() {
  static const TempDir folder("ndb-files-fuzz");
  static const std::string path = folder.Str();
  return path;
}

std::unique_ptr<NdbMagVarGrid> CopyGrid(const NdbMagVarGrid* grid) {
  if (!grid) return nullptr;
  auto copy = std::make_unique<NdbMagVarGrid>();
  for (size_t r = 0; r < NdbMagVarGrid::kRows; ++r) {
    if (!grid->rows[r]) continue;
    copy->rows[r] = std::make_unique<float[]>(NdbMagVarGrid::kColumns);
    std::copy_n(grid->rows[r].get(), NdbMagVarGrid::kColumns, copy->rows[r].get());
  }
  return copy;
}

// The loaded sample: the arena's bytes from its first block on, and every
// field of the store that Unload clears (the references into those bytes).
struct SampleImage {
  bool valid = false;
  std::vector<std::byte> bytes;
  NdbBuckets<NdbAirport> airports;
  NdbBuckets<NdbVhf> vhfs;
  NdbBuckets<NdbAdf> adfs;
  NdbBuckets<NdbWaypoint> waypoints;
  NdbBuckets<NdbAirway> airways;
  NdbBuckets<NdbHold> holds;
  NdbNameTable airportNames, vhfNames, adfNames;
  uint32_t ilsCount = 0;
  Ref32<NdbIls> ils;
  uint16_t routeCount = 0;
  Ref32<NdbCompanyRoute> routes;
  uint32_t markerGroupCount = 0;
  Ref32<NdbMarkerGroup> markerGroups;
  std::unique_ptr<NdbMagVarGrid> magVar;
  uint8_t identityRead = 0;
};

template <class Copy>
void EachField(NdbStore& s, SampleImage& i, Copy copy) {
  copy(s.airports, i.airports);
  copy(s.vhfs, i.vhfs);
  copy(s.adfs, i.adfs);
  copy(s.waypoints, i.waypoints);
  copy(s.airways, i.airways);
  copy(s.holds, i.holds);
  copy(s.airportNames, i.airportNames);
  copy(s.vhfNames, i.vhfNames);
  copy(s.adfNames, i.adfNames);
  copy(s.ilsCount, i.ilsCount);
  copy(s.ils, i.ils);
  copy(s.routeCount, i.routeCount);
  copy(s.routes, i.routes);
  copy(s.markerGroupCount, i.markerGroupCount);
  copy(s.markerGroups, i.markerGroups);
  copy(s.identityRead, i.identityRead);
}

// The arena's first block starts here (offset 0 means none).
constexpr uint32_t kFirstBlock = 8;

// Loads the sample and keeps its image; false when the sample does not lie in
// one piece of the arena, and then every input loads it anew.
SampleImage& Sample() {
  static SampleImage image = [] {
    SampleImage i;
    NdbStore& s = NdbDatabase;
    NDBload(TARVEN_SAMPLE_NDB);
    const size_t used = s.arena.BytesUsed();
    const std::byte* bytes =
        used > kFirstBlock ? s.arena.Get(Ref32<std::byte>{kFirstBlock}, used - kFirstBlock) : nullptr;
    if (!bytes) return i;
    i.bytes.assign(bytes, bytes + (used - kFirstBlock));
    EachField(s, i, [](auto& store, auto& saved) { saved = store; });
    i.magVar = CopyGrid(s.magVar.get());
    i.valid = true;
    return i;
  }();
  return image;
}

// Puts the sample back as it was loaded, without reading its files again.
void RestoreSample() {
  SampleImage& i = Sample();
  NdbStore& s = NdbDatabase;
  if (!i.valid) {
    NDBload(TARVEN_SAMPLE_NDB);
    return;
  }
  s.Unload(/*keepMemory=*/true);
  const auto block = s.arena.Allocate<std::byte>(i.bytes.size());
  if (block.ref.value != kFirstBlock) std::abort();  // the arena no longer starts as it did
  std::memcpy(block.ptr, i.bytes.data(), i.bytes.size());
  EachField(s, i, [](auto& store, auto& saved) { store = saved; });
  s.magVar = CopyGrid(i.magVar.get());
  s.RecordsChanged();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  RestoreSample();
  const std::string path = Folder() + "/fuzz.ndb";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  const std::string sample = NdbDatabase.currentDir;
  NdbDatabase.currentDir = Folder();
  NdbDatabase.identityRead = 1;  // keep the sample's vendor letter
  kReaders[data[0] % std::size(kReaders)]("fuzz.ndb");
  NdbDatabase.currentDir = sample;
  return 0;
}
