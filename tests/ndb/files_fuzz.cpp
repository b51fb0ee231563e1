// Fuzz target of the database file readers: the first byte picks the reader,
// the rest is the file it reads, in the text or the binary form. Each input
// runs against the sample database, so references resolve as in a real load.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  NDBload(TARVEN_SAMPLE_NDB);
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
