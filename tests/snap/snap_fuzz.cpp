// Fuzz entry of the snapshot reader: any bytes as a snapshot file, restored
// with the fallback copy and checked in report mode over a few participants
// with mixed fields and the FMC's lateral path record, their links resolved
// against a small navigation database. A failed restore must leave every
// participant as it was; a restored turn stays within its piece arrays.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exec/snap_participant.h"
#include "fms/guidance/cfmpath.h"
#include "ndb/nav_links.h"
#include "platform/message_box.h"
#include "snap/nav_world.h"
#include "snap/snap_file.h"
#include "snap/test_participants.h"
#include "support/temp_dir.h"

namespace {

int Quiet(void*, const char*, const char*, unsigned style) { return PlatformDefaultAnswer(style); }

MixedParticipant g_first("CMIX@cA", 1);
CSnapParticipant g_empty("CNONE@cNONE");
MixedParticipant g_second("CMIX@cB", 2);

// The lateral path alone, without legs.
class PathParticipant : public CSnapParticipant {
 public:
  PathParticipant() : CSnapParticipant("PATHREC@cPATHREC1") {}
  int Snap() override { return path.Snap(); }
  CFMPATH path;
};
PathParticipant g_path;

bool SamePath(const PathRecord& a, const PathRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool TurnWithinArrays(const TurnPathRecord& t) {
  return t.pieceCount <= kTurnPathPieces && t.piece <= t.pieceCount;
}

// Made once, removed at exit.
const std::string& Folder() {
  static const TempDir folder("snap-fuzz");
  static const std::string path = [] {
    SNAPsetScratchFolder((folder / "scratch").c_str());
    PlatformSetMessageBoxSink(&Quiet);
    SNAPuseNavLinks();
    BuildNavWorld();
    return folder.Str();
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = Folder();
  const std::string path = folder + "/input.snp";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  g_first.Fill(1);
  g_second.Fill(2);
  static_cast<PathRecord&>(g_path.path) = PathRecord{};
  const MixedParticipant first("", 1), second("", 2);
  const PathRecord pathBefore{};
  // A check changes nothing, whatever the file holds.
  SNAPloadWithReport("input.snp", folder.c_str());
  if (!g_first.SameState(first) || !g_second.SameState(second) || !SamePath(g_path.path, pathBefore))
    std::abort();
  if (SNAPloadWithFallback("input.snp", folder.c_str()) != 0) {
    if (!g_first.SameState(first) || !g_second.SameState(second) || !SamePath(g_path.path, pathBefore))
      std::abort();
  }
  if (!TurnWithinArrays(g_path.path.turnPath)) std::abort();
  std::remove((folder + "/snap.err").c_str());
  return 0;
}
