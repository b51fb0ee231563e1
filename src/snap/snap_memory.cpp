// A participant's transfers kept in memory instead of the open file: a copy
// of its state taken before a restore, put back when the restore fails.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "snap/snap_state.h"
#include "snap/snap_transfer.h"

namespace {

// The open file's state, set aside while the transfers go to memory.
struct SavedState {
  FILE* file;
  bool restoring;
  uint8_t error, unresolvedLink, writeFailed, linkRefused;
  long fileLength;
  uint8_t key[kSnapLinkKeySize];
  int16_t version;

  explicit SavedState(const SnapState& s)
      : file(s.file),
        restoring(s.restoring),
        error(s.error),
        unresolvedLink(s.unresolvedLink),
        writeFailed(s.writeFailed),
        linkRefused(s.linkRefused),
        fileLength(s.fileLength),
        version(SnapVersion) {
    std::memcpy(key, s.key, sizeof key);
  }
  void Restore(SnapState& s) const {
    s.file = file;
    s.restoring = restoring;
    s.error = error;
    s.unresolvedLink = unresolvedLink;
    s.writeFailed = writeFailed;
    s.linkRefused = linkRefused;
    s.fileLength = fileLength;
    std::memcpy(s.key, key, sizeof key);
    SnapVersion = version;
  }
};

void Begin(SnapState& s, FILE* f, bool restoring, long length) {
  s.file = f;
  s.restoring = restoring;
  s.error = s.unresolvedLink = s.writeFailed = s.linkRefused = 0;
  s.fileLength = length;
  SnapVersion = SnapWriterVersion();
}

}  // namespace

bool SNAPsaveToMemory(const std::function<void()>& transfers, std::vector<uint8_t>* image) {
  SnapState& s = SnapComponent();
  const SavedState saved(s);
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  if (!f) return false;
  Begin(s, f, false, 0);
  transfers();
  const bool good = !s.writeFailed && !s.linkRefused;
  s.file = nullptr;
  const bool closed = std::fclose(f) == 0;
  if (image) image->assign(buffer, buffer + size);
  std::free(buffer);
  saved.Restore(s);
  return good && closed;
}

bool SNAPrestoreFromMemory(const std::vector<uint8_t>& image, const std::function<void()>& transfers) {
  SnapState& s = SnapComponent();
  const SavedState saved(s);
  // A memory file cannot be empty; one spare byte is never read.
  std::vector<uint8_t> bytes(image);
  bytes.push_back(0);
  FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
  if (!f) return false;
  Begin(s, f, true, static_cast<long>(image.size()));
  transfers();
  const bool good = !s.error && !s.unresolvedLink;
  s.file = nullptr;
  std::fclose(f);
  saved.Restore(s);
  return good;
}
