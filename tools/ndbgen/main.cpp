// Generates a world-size navigation database and prints what it holds:
//   ndbgen [seed] [scale] [directory]
// With a directory the database is also written there, in <directory>/text
// and <directory>/binary.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files.h"
#include "generator.h"

// Arguments are positional, so a scale needs a seed before it and a directory needs both. The exit
// code is 2 for a scale out of range and 1 when generating or writing fails.
int main(int argc, char** argv) {
  NdbGenOptions options;
  if (argc > 1) options.seed = std::strtoull(argv[1], nullptr, 10);
  if (argc > 2) options.scale = std::strtod(argv[2], nullptr);
  // Text that strtod cannot parse gives 0, so a mistyped scale is refused here too.
  if (options.scale <= 0 || options.scale > 4) {
    std::fprintf(stderr, "ndbgen: scale must lie in (0, 4]\n");
    return 2;
  }
  NdbGenSummary s;
  // NdbGenerate needs an empty store, so it runs before anything else here uses NdbDatabase.
  if (!NdbGenerate(NdbDatabase, options, &s)) {
    std::fprintf(stderr, "ndbgen: out of memory\n");
    return 1;
  }
  std::printf("airports %zu runways %zu gates %zu ils %zu vhf %zu adf %zu waypoints %zu airways %zu\n",
              s.airports, s.runways, s.gates, s.ils, s.vhfs, s.adfs, s.waypoints, s.airways);
  std::printf("procedures %zu transitions %zu legs %zu holds %zu routes %zu markers %zu global-ils %zu\n",
              s.procedures, s.transitions, s.legs, s.holds, s.routes, s.markers, s.globalIls);
  std::printf("arena %zu bytes used, %zu reserved\n", NdbDatabase.arena.BytesUsed(),
              NdbDatabase.arena.BytesReserved());
  // The counts are already printed by now, so they stay on stdout even if the write fails.
  if (argc > 3) {
    std::string error;
    if (!NdbGenWriteFiles(NdbDatabase, argv[3], &error)) {
      std::fprintf(stderr, "ndbgen: cannot write %s\n", error.c_str());
      return 1;
    }
    std::printf("written to %s/text and %s/binary\n", argv[3], argv[3]);
  }
  return 0;
}
