#include "snap/snap_transfer.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/dynamic_library.h"
#include "platform/message_box.h"
#include "snap/snap_messages.h"
#include "snap/snap_state.h"

int16_t SnapVersion = 0;

bool SNAPrestoring() { return SnapComponent().restoring; }

bool SNAPfailed() {
  const SnapState& s = SnapComponent();
  return s.restoring && (s.error || s.unresolvedLink);
}

void SNAPrefuse(const char* text) {
  SnapState& s = SnapComponent();
  if (!s.open || !s.restoring || s.error) return;
  s.error = 1;
  if (text) SnapError(text);
}

namespace {

uint32_t nonFiniteReads = 0;

// Counts the values of a float or double field just read that are no number
// or infinite: those whose exponent bits are all set.
void CountNonFinite(const void* p, int kind, int size) {
  if (kind == SNAP_FLOAT) {
    for (int at = 0; at + 4 <= size; at += 4) {
      uint32_t v;
      std::memcpy(&v, static_cast<const char*>(p) + at, 4);
      if ((v & 0x7F800000u) == 0x7F800000u) ++nonFiniteReads;
    }
  } else if (kind == SNAP_DOUBLE) {
    for (int at = 0; at + 8 <= size; at += 8) {
      uint64_t v;
      std::memcpy(&v, static_cast<const char*>(p) + at, 8);
      if ((v & 0x7FF0000000000000u) == 0x7FF0000000000000u) ++nonFiniteReads;
    }
  }
}

}  // namespace

uint32_t SNAPnonFiniteReads() { return nonFiniteReads; }

std::string SNAPpartName(const char* name) {
  const std::string n = name ? name : "";
  const size_t space = n.find(' ');
  const std::string cls = n.substr(0, space);
  for (const SnapPartName& p : kSnapPartNames)
    if (cls == p.className) return std::string(p.words) + (space == std::string::npos ? "" : n.substr(space));
  return kSnapPartUnnamed;
}

void SNAPreportRefused(const char* name) {
  SnapState& s = SnapComponent();
  // A refused record refuses the file: the guarded restore puts every
  // module back as it was.
  if (s.open && s.restoring) s.error = 1;
  const std::string part = SNAPpartName(name);
  SnapProblem(TextFormat(kSnapReasonRefused, part.c_str()));
  SnapError(TextFormat(kSnapMsgRefused, part.c_str()));
}

void SnapError(const std::string& text) {
  SnapState& s = SnapComponent();
  if (s.reportMode) return;
  if (s.collecting) {
    SnapProblem(text);
    return;
  }
  PlatformMessageBox(nullptr, text.c_str(), kSnapCaption, MB_OK | MB_ICONERROR);
}

void SnapNote(const char* text) {
  const SnapState& s = SnapComponent();
  if (s.reportMode || s.collecting) return;
  PlatformMessageBox(nullptr, text, kSnapCaption, MB_OK);
}

void SnapProblem(const std::string& reason) {
  SnapState& s = SnapComponent();
  if (s.collecting && s.problem.empty()) s.problem = reason;
}

namespace {

// Bytes a restore reads ahead of the fields: a whole trainer's file at once.
constexpr size_t kReadAhead = size_t{1} << 20;

}  // namespace

void SnapOutput::Grow(size_t size) { bytes->resize(std::max(bytes->size() * 2, used + size)); }

void SnapInput::Start(FILE* f, long fileLength) {
  file = f;
  length = fileLength;
  at = 0;
  windowStart = 0;
  windowFill = 0;
}

void SnapInput::Start(const std::vector<uint8_t>& image) {
  file = nullptr;
  length = static_cast<long>(image.size());
  at = 0;
  windowStart = 0;
  window = image;
  windowFill = image.size();
}

size_t SnapInput::GetAcross(void* p, size_t size) {
  auto* to = static_cast<uint8_t*>(p);
  size_t done = 0;
  while (done < size) {
    const long off = at - windowStart;
    if (off >= 0 && static_cast<size_t>(off) < windowFill) {
      const size_t n = std::min(size - done, windowFill - static_cast<size_t>(off));
      std::memcpy(to + done, window.data() + off, n);
      done += n;
      at += static_cast<long>(n);
      continue;
    }
    // The window is refilled from the read position; an image has no more.
    if (!file || std::fseek(file, at, SEEK_SET) != 0) break;
    if (window.size() < kReadAhead) window.resize(kReadAhead);
    windowStart = at;
    windowFill = std::fread(window.data(), 1, window.size(), file);
    if (windowFill == 0) break;
  }
  return done;
}

namespace {

void ShortRead(SnapState& s, int expected, long actual) {
  s.error = 1;
  if (s.reportMode) return;
  SnapProblem(kSnapReasonCut);
  SnapError(TextFormat(kSnapMsgShortRead, expected, static_cast<int>(actual)));
  SnapNote(kSnapMsgShortReadAfter);
}

// Reads size bytes into p, or skips them when p is null; a short read or a
// skip past the end of the file is a failure.
bool Read(SnapState& s, void* p, int size) {
  SnapInput& in = s.in;
  if (!p) {
    const long remaining = in.Remaining();
    if (remaining < size) {
      in.at = in.length;
      ShortRead(s, size, remaining);
      return false;
    }
    in.at += size;
    return true;
  }
  const size_t got = in.Get(p, static_cast<size_t>(size));
  if (got < static_cast<size_t>(size)) {
    ShortRead(s, size, static_cast<long>(got));
    return false;
  }
  return true;
}

// A link's record pointer is a 32-bit reference, 0 for none; in the file it
// is the single byte 255 or a whole record key.
int SaveLink(SnapState& s, const void* p, int hint) {
  uint32_t ref = 0;
  if (p) std::memcpy(&ref, p, sizeof ref);
  if (ref != 0 && !s.hooks.makeLinkKey) {
    if (!s.linkRefused) SnapError(kSnapMsgLinkSave);
    s.linkRefused = 1;
    return 0;
  }
  if (ref != 0) {
    // Bytes a kind leaves unused are written as zeros, not as the last key's.
    std::memset(s.key, 0, sizeof s.key);
    s.key[0] = static_cast<uint8_t>(hint & 0xFF);
    if (!s.hooks.makeLinkKey(ref)) ref = 0;
  }
  if (ref == 0) {
    const uint8_t none = kSnapLinkNone;
    s.out.Put(&none, 1);
  } else {
    s.out.Put(s.key, sizeof s.key);
  }
  return 1;
}

int LoadLink(SnapState& s, void* p) {
  if (!Read(s, s.key, 1)) return 0;
  if (!p) {
    if (s.key[0] != kSnapLinkNone) return Read(s, nullptr, kSnapLinkKeySize - 1) ? 1 : 0;
    return 1;
  }
  uint32_t ref = 0;
  if (s.key[0] != kSnapLinkNone) {
    if (!Read(s, s.key + 1, kSnapLinkKeySize - 1)) return 0;
    if (s.hooks.resolveLink) {
      ref = s.hooks.resolveLink();
    } else {
      s.unresolvedLink = 1;
      if (!s.reportMode) {
        s.error = 1;
        SnapProblem(kSnapReasonNoLinks);
        SnapError(kSnapMsgLinkLoad);
      }
    }
  }
  // A check in report mode leaves the links in memory as they are.
  if (!s.reportMode) std::memcpy(p, &ref, sizeof ref);
  return ref != 0 || s.key[0] == kSnapLinkNone ? 1 : 0;
}

}  // namespace

int SNAPtransfer(void* p, int kind, int size) {
  SnapState& s = SnapComponent();
  if (!s.open) return 0;
  if (!s.restoring) {
    if (kind == SNAP_LINK) return SaveLink(s, p, size);
    if (size <= 0) return 1;
    // Only gates for older files pass null, and those are never saved; keep the
    // layout anyway.
    if (p)
      s.out.Put(p, static_cast<size_t>(size));
    else
      s.out.PutZeros(static_cast<size_t>(size));
    return 1;
  }
  if (s.error) return 0;
  if (kind == SNAP_LINK) return LoadLink(s, p);
  if (size <= 0) return 1;
  if (!Read(s, p, size)) return 0;
  if (p) CountNonFinite(p, kind, size);
  return 1;
}

void SNAPtransferGlobals() {
  SnapGlobals& g = SnapComponent().globals;
  SNAPtransfer(g.layoutName, SNAP_BYTES, kSnapLayoutNameSize);
  const int records = SnapVersion >= 7 ? kSnapShownPanels : kSnapShownPanelsOld;
  for (int i = 0; i < records; ++i) {
    char* r = reinterpret_cast<char*>(&g.panels[i]);
    SNAPtransfer(r + offsetof(SnapShownPanel, clientHeight), SNAP_FLOAT, 4);
    SNAPtransfer(r + offsetof(SnapShownPanel, clientWidth), SNAP_FLOAT, 4);
    SNAPtransfer(r + offsetof(SnapShownPanel, clientLeft), SNAP_FLOAT, 4);
    SNAPtransfer(r + offsetof(SnapShownPanel, clientTop), SNAP_FLOAT, 4);
    SNAPtransfer(r + offsetof(SnapShownPanel, height), SNAP_FLOAT, 4);
    SNAPtransfer(r + offsetof(SnapShownPanel, zoom), SNAP_BYTES, 1);
    SNAPtransfer(r + offsetof(SnapShownPanel, name), SNAP_BYTES, 50);
    SNAPtransfer(r + offsetof(SnapShownPanel, width), SNAP_FLOAT, 4);
    SNAPtransfer(r + offsetof(SnapShownPanel, left), SNAP_FLOAT, 4);
    SNAPtransfer(r + offsetof(SnapShownPanel, wpdOffset1), SNAP_INT32, 4);
    SNAPtransfer(r + offsetof(SnapShownPanel, top), SNAP_FLOAT, 4);
    SNAPtransfer(r + offsetof(SnapShownPanel, wpdOffset2), SNAP_INT32, 4);
  }
  SNAPtransfer(&g.count, SNAP_INT32, 4);
  SNAPtransfer(&g.reserved, SNAP_BYTES, 1);
}

void SNAPsetScratchFolder(const char* folder) { SnapComponent().scratchFolder = folder ? folder : ""; }

const char* SNAPscratchFolder() {
  SnapState& s = SnapComponent();
  if (s.scratchFolder.empty()) {
    std::string folder = PlatformExecutableFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    s.scratchFolder = folder + kSnapDefaultScratchSubfolder;
  }
  return s.scratchFolder.c_str();
}

void SNAPsetHooks(const SnapHooks& hooks) { SnapComponent().hooks = hooks; }
const SnapHooks& SNAPhooks() { return SnapComponent().hooks; }
const SnapGlobals& SNAPglobals() { return SnapComponent().globals; }
const SnapFileHeader& SNAPheader() { return SnapComponent().header; }
