#include "snap/snap_directory.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

#include "exec/snap_participant.h"

namespace {

bool ReadI32(FILE* file, int32_t* value) { return std::fread(value, 1, 4, file) == 4; }
bool WriteI32(FILE* file, int32_t value) { return std::fwrite(&value, 1, 4, file) == 4; }

// A name length the reader accepts: 0 ends the list (class names only).
bool ValidLength(int32_t n) { return n >= 0 && n <= static_cast<int32_t>(kSnapMaxName); }

bool ReadChars(FILE* file, int32_t n, std::string* text) {
  text->resize(static_cast<size_t>(n));
  return n == 0 || std::fread(text->data(), 1, static_cast<size_t>(n), file) == static_cast<size_t>(n);
}

int ReadDirectory(FILE* file, int32_t* endOffset, std::vector<SnapDirectoryEntry>* entries) {
  int32_t size = 0;
  for (;;) {
    int32_t n = 0;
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

int WriteDirectory(FILE* file, int32_t endOffset) {
  int size = 0;
  bool ok = true;
  for (const SnapParticipantRec* rec = SnapParticipantList; rec; rec = rec->next) {
    if (!rec->Named()) continue;
    const auto n = static_cast<int32_t>(rec->className.size());
    const auto m = static_cast<int32_t>(rec->instanceName.size());
    ok = ok && WriteI32(file, n) &&
         std::fwrite(rec->className.data(), 1, n, file) == static_cast<size_t>(n) && WriteI32(file, m) &&
         std::fwrite(rec->instanceName.data(), 1, m, file) == static_cast<size_t>(m) &&
         WriteI32(file, rec->dataOffset);
    size += 12 + n + m;
  }
  ok = ok && WriteI32(file, 0) && WriteI32(file, endOffset);
  return ok ? size + 8 : -1;
}

int DirectorySize() {
  int size = 8;
  for (const SnapParticipantRec* rec = SnapParticipantList; rec; rec = rec->next) {
    if (rec->Named()) size += 12 + static_cast<int>(rec->className.size() + rec->instanceName.size());
  }
  return size;
}

long FileLength(FILE* file) {
  const long pos = std::ftell(file);
  if (pos < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(file);
  if (std::fseek(file, pos, SEEK_SET) != 0) return -1;
  return length;
}

int Save(FILE* file) {
  const long start = std::ftell(file);
  if (start < 0) return 1;
  const int dirSize = DirectorySize();
  if (std::fseek(file, start + dirSize, SEEK_SET) != 0) return 1;
  for (SnapParticipantRec* rec = SnapParticipantList; rec; rec = rec->next) {
    // An unnamed participant cannot be found again on restore: it is left out.
    if (!rec->Named()) continue;
    const long pos = std::ftell(file);
    if (pos < 0 || pos > INT32_MAX) return 1;
    rec->dataOffset = static_cast<int32_t>(pos);
    rec->participant->Snap();
  }
  const long end = std::ftell(file);
  if (end < 0 || end > INT32_MAX) return 1;
  if (std::fseek(file, start, SEEK_SET) != 0) return 1;
  if (WriteDirectory(file, static_cast<int32_t>(end)) != dirSize) return 1;
  return std::fseek(file, end, SEEK_SET) != 0 ? 1 : 0;
}

SnapParticipantRec* FindParticipant(const SnapDirectoryEntry& e) {
  for (SnapParticipantRec* rec = SnapParticipantList; rec; rec = rec->next) {
    if (rec->Named() && rec->className == e.className && rec->instanceName == e.instanceName) return rec;
  }
  return nullptr;
}

int Restore(FILE* file) {
  const long length = FileLength(file);
  if (length < 0) return 1;
  std::vector<SnapDirectoryEntry> entries;
  int32_t end = 0;
  if (ReadDirectory(file, &end, &entries) < 0) return 1;
  for (const SnapDirectoryEntry& e : entries) {
    SnapParticipantRec* rec = FindParticipant(e);
    if (!rec) continue;  // an object this program does not have
    if (e.dataOffset < 0 || e.dataOffset >= length) return 1;
    if (std::fseek(file, e.dataOffset, SEEK_SET) != 0) return 1;
    rec->participant->Snap();
  }
  if (end < 0 || end >= length) return 1;
  return std::fseek(file, end, SEEK_SET) != 0 ? 1 : 0;
}

}  // namespace

int SNAPdirectory(int mode, int32_t* endOffset, FILE* file, std::vector<SnapDirectoryEntry>* entries) {
  switch (mode) {
    case SNAP_DIR_READ:
      if (entries) entries->clear();
      return file ? ReadDirectory(file, endOffset, entries) : -1;
    case SNAP_DIR_WRITE:
      return file ? WriteDirectory(file, endOffset ? *endOffset : 0) : -1;
    case SNAP_DIR_SIZE:
      return DirectorySize();
    default:
      return 0;
  }
}

int SNAPsaveRestore(FILE* file, char restore) {
  if (!file) return 1;
  return restore ? Restore(file) : Save(file);
}
