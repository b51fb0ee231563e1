// A participant's transfers kept in memory instead of the open file: a copy
// of its state taken before a restore, put back when the restore fails.
#include <cstring>
#include <utility>
#include <vector>

#include "snap/snap_state.h"
#include "snap/snap_transfer.h"

namespace {

// The open snapshot's state, set aside while the transfers go to memory.
struct SavedState {
  bool open;
  bool restoring;
  uint8_t error, unresolvedLink, writeFailed, linkRefused;
  SnapOutput out;
  SnapInput in;
  uint8_t key[kSnapLinkKeySize];
  int16_t version;

  explicit SavedState(SnapState& s)
      : open(s.open),
        restoring(s.restoring),
        error(s.error),
        unresolvedLink(s.unresolvedLink),
        writeFailed(s.writeFailed),
        linkRefused(s.linkRefused),
        out(s.out),
        in(std::move(s.in)),
        version(SnapVersion) {
    std::memcpy(key, s.key, sizeof key);
  }
  void Restore(SnapState& s) {
    s.open = open;
    s.restoring = restoring;
    s.error = error;
    s.unresolvedLink = unresolvedLink;
    s.writeFailed = writeFailed;
    s.linkRefused = linkRefused;
    s.out = out;
    s.in = std::move(in);
    std::memcpy(s.key, key, sizeof key);
    SnapVersion = version;
  }
};

void Begin(SnapState& s, bool restoring) {
  s.open = true;
  s.restoring = restoring;
  s.error = s.unresolvedLink = s.writeFailed = s.linkRefused = 0;
  SnapVersion = SnapWriterVersion();
}

}  // namespace

bool SNAPsaveToMemory(const std::function<void()>& transfers, std::vector<uint8_t>* image) {
  SnapState& s = SnapComponent();
  SavedState saved(s);
  std::vector<uint8_t> bytes;
  s.out.Start(&bytes);
  Begin(s, false);
  transfers();
  const bool good = !s.writeFailed && !s.linkRefused;
  bytes.resize(s.out.Size());
  if (image) *image = std::move(bytes);
  saved.Restore(s);
  return good;
}

bool SNAPrestoreFromMemory(const std::vector<uint8_t>& image, const std::function<void()>& transfers) {
  SnapState& s = SnapComponent();
  SavedState saved(s);
  s.in.Start(image);
  Begin(s, true);
  transfers();
  const bool good = !s.error && !s.unresolvedLink;
  saved.Restore(s);
  return good;
}
