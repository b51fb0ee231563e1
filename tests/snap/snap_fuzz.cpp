// Fuzz entry of the snapshot reader: any bytes as a snapshot file, restored
// with the fallback copy and checked in report mode over a few participants
// with mixed fields, their links resolved against a small navigation database.
// A failed restore must leave every participant as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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
  const MixedParticipant first("", 1), second("", 2);
  // A check changes nothing, whatever the file holds.
  SNAPloadWithReport("input.snp", folder.c_str());
  if (!g_first.SameState(first) || !g_second.SameState(second)) std::abort();
  if (SNAPloadWithFallback("input.snp", folder.c_str()) != 0) {
    if (!g_first.SameState(first) || !g_second.SameState(second)) std::abort();
  }
  std::remove((folder + "/snap.err").c_str());
  return 0;
}
