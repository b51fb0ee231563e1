/*
 * Walks the participant list to save or restore the open snapshot, with a directory of names and
 * offsets leading to each participant's data. Save reserves the directory's space, lets the
 * participants write and note their offsets, then fills the space in. Restore reads the whole
 * directory first and then jumps from entry to entry. DirectorySize, WriteDirectory and Save must
 * skip the same unnamed participants, or sizes and offsets no longer agree.
 */
#include "snap/snap_directory.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

#include "exec/snap_participant.h"
#include "snap/snap_state.h"

namespace {

bool ReadI32(SnapInput& in, int32_t* value) { return in.Get(value, 4) == 4; }
void WriteI32(SnapOutput& out, int32_t value) { out.Put(&value, 4); }

// A name length the reader accepts: 0 ends the list (class names only).
bool ValidLength(int32_t n) { return n >= 0 && n <= static_cast<int32_t>(kSnapMaxName); }

bool ReadChars(SnapInput& in, int32_t n, std::string* text) {
  text->resize(static_cast<size_t>(n));
  return n == 0 || in.Get(text->data(), static_cast<size_t>(n)) == static_cast<size_t>(n);
}

int ReadDirectory(SnapInput& file, int32_t* endOffset, std::vector<SnapDirectoryEntry>* entries) {
  int32_t size = 0;
  for (;;) {
    int32_t n = 0;
    // The length is checked before ReadChars resizes a string to it, so a damaged file cannot ask
    // for a huge or negative size.
    if (!ReadI32(file, &n) || !ValidLength(n)) return -1;
    size += 4;
    if (n == 0) break;
    SnapDirectoryEntry e;
    int32_t m = 0;
    if (!ReadChars(file, n, &e.className) || !ReadI32(file, &m) || !ValidLength(m) ||
        !ReadChars(file, m, &e.instanceName) || !ReadI32(file, &e.dataOffset)) {
      return -1;
    }
    size += n + 4 + m + 4;
    if (entries) entries->push_back(std::move(e));
  }
  int32_t end = 0;
  if (!ReadI32(file, &end)) return -1;
  if (endOffset) *endOffset = end;
  return size + 4;
}

int WriteDirectory(SnapOutput& out, int32_t endOffset) {
  const size_t start = out.Size();
  for (const SnapParticipantRec* rec = SnapParticipantList; rec; rec = rec->next) {
    if (!rec->Named()) continue;
    WriteI32(out, static_cast<int32_t>(rec->className.size()));
    out.Put(rec->className.data(), rec->className.size());
    WriteI32(out, static_cast<int32_t>(rec->instanceName.size()));
    out.Put(rec->instanceName.data(), rec->instanceName.size());
    WriteI32(out, rec->dataOffset);
  }
  WriteI32(out, 0);
  WriteI32(out, endOffset);
  return static_cast<int>(out.Size() - start);
}

int DirectorySize() {
  // 8 bytes are the closing 0 and the end offset; each entry adds 12 for two lengths and its data
  // offset, plus the names. One participant "AB" with instance "C" takes 8 + 12 + 3 = 23, the size
  // ReadDirectory also returns for it.
  int size = 8;
  for (const SnapParticipantRec* rec = SnapParticipantList; rec; rec = rec->next) {
    if (rec->Named()) size += 12 + static_cast<int>(rec->className.size() + rec->instanceName.size());
  }
  return size;
}

// The directory goes in front of the data areas it points at: its place is
// kept while the participants write, and it is written there afterwards.
int Save(SnapOutput& out) {
  const size_t start = out.Size();
  const int dirSize = DirectorySize();
  out.PutZeros(static_cast<size_t>(dirSize));
  for (SnapParticipantRec* rec = SnapParticipantList; rec; rec = rec->next) {
    // An unnamed participant cannot be found again on restore: it is left out.
    if (!rec->Named()) continue;
    // The position counts from the start of the output, magic block and header included, so
    // Restore can use it directly as a file position.
    const size_t pos = out.Size();
    if (pos > INT32_MAX) return 1;
    rec->dataOffset = static_cast<int32_t>(pos);
    rec->participant->Snap();
  }
  const size_t end = out.Size();
  if (end > INT32_MAX) return 1;
  // Written behind the data, then moved into its place.
  if (WriteDirectory(out, static_cast<int32_t>(end)) != dirSize) return 1;
  std::memcpy(out.At(start), out.At(end), static_cast<size_t>(dirSize));
  // Drops the copy behind the data, so that what is written next, the global block, starts at the
  // end offset the directory names.
  out.used = end;
  return 0;
}

SnapParticipantRec* FindParticipant(const SnapDirectoryEntry& e) {
  for (SnapParticipantRec* rec = SnapParticipantList; rec; rec = rec->next) {
    // With duplicate names the first in the list wins, for every entry that carries them.
    if (rec->Named() && rec->className == e.className && rec->instanceName == e.instanceName) return rec;
  }
  return nullptr;
}

int Restore(SnapInput& in) {
  const long length = in.length;
  std::vector<SnapDirectoryEntry> entries;
  int32_t end = 0;
  if (ReadDirectory(in, &end, &entries) < 0) return 1;
  for (const SnapDirectoryEntry& e : entries) {
    SnapParticipantRec* rec = FindParticipant(e);
    if (!rec) continue;  // an object this program does not have
    // Participants of earlier entries have already been restored by now; undoing that is left to
    // the caller's fallback copy.
    if (e.dataOffset < 0 || e.dataOffset >= length) return 1;
    // Each participant starts at its own offset, so one that reads fewer or more bytes than were
    // saved does not shift the next.
    in.at = e.dataOffset;
    rec->participant->Snap();
  }
  // An end equal to the file length is refused too, since the global block has to follow there.
  if (end < 0 || end >= length) return 1;
  in.at = end;
  return 0;
}

}  // namespace

int SNAPdirectory(int mode, int32_t* endOffset, std::vector<SnapDirectoryEntry>* entries) {
  SnapState& s = SnapComponent();
  switch (mode) {
    case SNAP_DIR_READ:
      if (entries) entries->clear();
      return s.open && s.restoring ? ReadDirectory(s.in, endOffset, entries) : -1;
    case SNAP_DIR_WRITE:
      return s.open && !s.restoring ? WriteDirectory(s.out, endOffset ? *endOffset : 0) : -1;
    case SNAP_DIR_SIZE:
      return DirectorySize();
    default:
      return 0;
  }
}

int SNAPsaveRestore() {
  SnapState& s = SnapComponent();
  if (!s.open) return 1;
  return s.restoring ? Restore(s.in) : Save(s.out);
}
