// Fuzz entry of the snapshot reader: any bytes as a snapshot file, restored
// with the fallback copy and checked in report mode over a few participants
// with mixed fields, their links resolved against a small navigation database.
// A failed restore must leave every participant as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/message_box.h"
#include "snap/nav_links.h"
#include "snap/nav_world.h"
#include "snap/snap_file.h"
#include "snap/test_participants.h"

namespace {

int Quiet(void*, const char*, const char*, unsigned style) { return PlatformDefaultAnswer(style); }

MixedParticipant g_first("CMIX@cA", 1);
CSnapParticipant g_empty("CNONE@cNONE");
MixedParticipant g_second("CMIX@cB", 2);

// Made once; a plain buffer so the exit handler can still read it.
char g_folder[4096];

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
}

const char* Folder() {
  if (!g_folder[0]) {
    const std::string templ = (std::filesystem::temp_directory_path() / "tarven_snap_fuzz_XXXXXX").string();
    if (templ.size() >= sizeof g_folder) std::abort();
    templ.copy(g_folder, templ.size());
    if (!::mkdtemp(g_folder)) std::abort();
    SNAPsetScratchFolder((std::string(g_folder) + "/scratch").c_str());
    PlatformSetMessageBoxSink(&Quiet);
    SNAPuseNavLinks();
    BuildNavWorld();
    std::atexit(RemoveFolder);
  }
  return g_folder;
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
