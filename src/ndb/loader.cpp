// NDBload: empties the store and loads a whole database directory, kind by
// kind in load order, falling back to the previous directory when a kind
// fails.
#include "ndb/loader.h"

#include <iterator>
#include <string>
#include <utility>

#include "ndb/file_format.h"
#include "ndb/finders.h"
#include "ndb/loader_io.h"
#include "ndb/magvar.h"

// The missing value is returned outright on a failed parse, so nothing depends on what the parser
// left in v.
float NDBparseLatLon(const char* field) {
  float v = kNdbMissingPosition;
  if (!field || !NdbParsePosition(field, &v)) return kNdbMissingPosition;
  return v;
}

namespace {
int ReadAllKinds(bool stopOnFailure) {
  // Readers and file names are paired by position, so an entry has to be added at the same place
  // in both arrays. Order matters too: gates, runways and ILS look up airports, and airways look
  // up their fixes, among the records already loaded.
  int (*const readers[])(const char*) = {
      NDBreadAirports, NDBreadAirportNames, NDBreadGates,     NDBreadRunways, NDBreadVhfs,   NDBreadVhfNames,
      NDBreadAdfs,     NDBreadAdfNames,     NDBreadWaypoints, NDBreadIls,     NDBreadAirways};
  const char* const files[] = {kNdbFileAirports,  kNdbFileAirportNames, kNdbFileGates,  kNdbFileRunways,
                               kNdbFileVhfs,      kNdbFileVhfNames,     kNdbFileAdfs,   kNdbFileAdfNames,
                               kNdbFileWaypoints, kNdbFileIls,          kNdbFileAirways};
  int ok = 1;
  for (size_t i = 0; i < std::size(readers); ++i) {
    // A reader that ended early returns 2, which is nonzero and so counts as success.
    if (!readers[i](files[i])) {
      ok = 0;
      if (stopOnFailure) return 0;
    }
  }
  const std::pair<const char*, const char*> procedures[] = {{kNdbFileDepartures, kNdbProcDepartures},
                                                            {kNdbFileArrivals, kNdbProcArrivals},
                                                            {kNdbFileApproaches, kNdbProcApproaches}};
  for (const auto& [file, kind] : procedures) {
    if (!NDBreadProcedures(file, kind)) {
      ok = 0;
      if (stopOnFailure) return 0;
    }
  }
  int (*const tail[])(const char*) = {NDBreadHolds, NDBreadCompanyRoutes, NDBreadMarkers};
  const char* const tailFiles[] = {kNdbFileHolds, kNdbFileRoutes, kNdbFileMarkers};
  for (size_t i = 0; i < std::size(tail); ++i) {
    if (!tail[i](tailFiles[i])) {
      ok = 0;
      if (stopOnFailure) return 0;
    }
  }
  return ok;
}
}  // namespace

int NDBreadAllKinds(bool stopOnFailure) {
  const int ok = ReadAllKinds(stopOnFailure);
  // A failed load that stops is about to be replaced: no index for it.
  if (ok || !stopOnFailure) NdbBuildIndexes();
  return ok;
}

int NDBload(const char* directory) {
  NdbStore& s = NdbDatabase;
  s.identityRead = 0;
  s.Unload(directory != nullptr);
  if (!directory) return 1;
  if (s.startupDir.empty()) s.startupDir = s.currentDir;
  // The retry flag limits the fallback to one level. Loading B while A is current sets previousDir
  // to A and retry to 1; if B fails, the nested call for A finds retry set, clears it and leaves
  // previousDir alone, so a failure of A does not start a third load.
  if (s.retry) {
    s.retry = 0;
  } else {
    s.previousDir = s.currentDir;
    s.retry = 1;
  }
  s.currentDir = directory;
  const int ok = NDBreadAllKinds(true);
  // Its result is not looked at, so it has no part in success or fallback.
  NDBloadMagVar(kNdbFileMagVar);
  if (!ok && s.retry) {
    const std::string previous = s.previousDir;
    if (previous.empty()) {
      s.Unload();  // nothing to fall back to
      s.currentDir.clear();
    } else {
      NDBload(previous.c_str());
    }
  }
  s.retry = 0;
  // Still the result for the directory asked for: 0 even when the previous one was loaded again
  // successfully.
  return ok;
}
