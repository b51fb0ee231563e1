// Fuzz entry of the DR file reader: any bytes as a shared DR file, opened,
// every record read and its snapshot extracted, then a report added and the
// first record updated. Nothing may crash, and a file the store writes to
// must keep a sound index.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dr/dr_store.h"
#include "exec/fixed_text.h"
#include "platform/message_box.h"
#include "support/temp_dir.h"

namespace {

int Quiet(void*, const char*, const char*, unsigned style) { return PlatformDefaultAnswer(style); }

const std::string& Folder() {
  static const TempDir folder("dr-fuzz");
  static const std::string path = [] {
    PlatformSetMessageBoxSink(&Quiet);
    return folder.Str();
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/input.dr";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  DrStore store;
  store.SetPath(path);
  store.SetProjectName("FUZZ");
  if (store.OpenDrFile() != kDrOk) return 0;
  store.CloseDrFile();
  const bool writable = !store.ReadOnly();
  const int count = store.count;
  for (int n = 1; n <= count; ++n) {
    store.current = n;
    store.ReadRecord();
    store.ExtractSnapshot(Folder() + "/out.snp", false);
  }
  DrRecord r;
  TextCopy(r.head.author, "Fuzz");
  r.text1 = "a report";
  store.current = store.count + 1;
  store.AddRecord(r, Folder() + "/none.snp");
  store.current = 1;
  store.UpdateRecord(r);
  if (writable && store.OpenDrFile() == kDrOk) {
    struct stat st {};
    const bool sound = stat(path.c_str(), &st) == 0 &&
                       DrIndexProblem(store.header, store.index, static_cast<int64_t>(st.st_size)) == nullptr;
    store.CloseDrFile();
    if (!sound) std::abort();
  }
  std::remove((Folder() + "/out.snp").c_str());
  return 0;
}
