#pragma once
// State of the snapshot file component, shared by its source files and the
// navigation links that plug into it (ndb/nav_links.cpp).
// One snapshot file is open at a time; every operation runs on the main thread.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "exec/text_format.h"
#include "snap/snap_file.h"
#include "snap/snap_format.h"

// Copies one field: most are of one to eight bytes, which are copied in
// place rather than by a call.
inline void SnapCopy(void* to, const void* from, size_t size) {
  switch (size) {
    case 1:
      std::memcpy(to, from, 1);
      return;
    case 2:
      std::memcpy(to, from, 2);
      return;
    case 4:
      std::memcpy(to, from, 4);
      return;
    case 8:
      std::memcpy(to, from, 8);
      return;
    default:
      std::memcpy(to, from, size);
  }
}

// Where a save's transfers go: the bytes of the whole file (or of a memory
// image), put on disk at once when the save ends, so that one field costs a
// copy and not a call into the file layer. The vector only grows; the bytes
// written are its first Size().
struct SnapOutput {
  std::vector<uint8_t>* bytes = nullptr;  // null between operations
  size_t used = 0;

  void Start(std::vector<uint8_t>* to) {
    bytes = to;
    used = 0;
  }
  size_t Size() const { return used; }
  uint8_t* At(size_t at) { return bytes->data() + at; }
  void Put(const void* p, size_t size) {
    if (size > bytes->size() - used) Grow(size);
    SnapCopy(bytes->data() + used, p, size);
    used += size;
  }
  void PutZeros(size_t size) {
    if (size > bytes->size() - used) Grow(size);
    std::memset(bytes->data() + used, 0, size);
    used += size;
  }

 private:
  void Grow(size_t size);
};

// Where a restore's transfers come from: a window of the file read ahead in
// large pieces (or a whole memory image), so that one field costs a copy.
struct SnapInput {
  FILE* file = nullptr;         // the file the window is refilled from; null for an image
  long length = 0;              // bytes in the file or image
  long at = 0;                  // read position
  long windowStart = 0;         // position of window[0]
  size_t windowFill = 0;        // bytes of the window that hold the file's
  std::vector<uint8_t> window;  // the bytes read ahead

  // Reads up to size bytes at the position into p; the number read.
  size_t Get(void* p, size_t size) {
    const long off = at - windowStart;
    if (off >= 0 && static_cast<size_t>(off) + size <= windowFill) {
      SnapCopy(p, window.data() + off, size);
      at += static_cast<long>(size);
      return size;
    }
    return GetAcross(p, size);
  }
  long Remaining() const { return at < length ? length - at : 0; }
  // Reads from a file whose bytes are the window: the window forgets what it held.
  void Start(FILE* f, long fileLength);
  // Reads from a copy of an image.
  void Start(const std::vector<uint8_t>& image);

 private:
  size_t GetAcross(void* p, size_t size);
};

struct SnapState {
  bool open = false;           // a save or a restore is under way
  bool restoring = false;      // mode: false save, true restore
  SnapOutput out;              // saving
  SnapInput in;                // restoring
  uint8_t error = 0;           // sticky: a failed read or an unresolved link
  uint8_t reportMode = 0;      // 0 interactive, 1-10 report mode (no boxes)
  uint8_t unresolvedLink = 0;  // a link could not be resolved
  uint8_t writeFailed = 0;     // a write, seek or close of the save failed
  uint8_t linkRefused = 0;     // a save met a link this build cannot store
  FILE* reportFile = nullptr;
  std::string reportPath;
  std::string path;         // full path of the file being saved or loaded
  SnapFileHeader header{};  // header of the last file written or read
  uint8_t key[kSnapLinkKeySize]{};
  SnapGlobals globals{};
  SnapHooks hooks{};
  std::string scratchFolder;   // empty: the default
  std::vector<uint8_t> saved;  // the bytes of the file being saved, kept for the next save
  // A guarded restore tells its failure once, when it is over: meanwhile
  // the boxes are held back and the first problem is kept.
  bool collecting = false;
  std::string problem;
  bool lastRestoreTaken = false;  // the last guarded restore took its file
};

// Made on first use: modules register their links and hooks from their own
// static initialisers, which may run before the snapshot component's.
// Inline, since every field a transfer copies asks for it.
inline SnapState& SnapComponent() {
  static SnapState component;
  return component;
}

// Shows a snapshot error box (no owner window, error icon) unless in report
// mode; while a guarded restore collects, keeps the text as the problem
// unless one is kept already.
void SnapError(const std::string& text);
// The plain box that follows an error box; none while collecting.
void SnapNote(const char* text);
// What went wrong in words for the one box of a guarded restore; the first
// one counts.
void SnapProblem(const std::string& reason);
