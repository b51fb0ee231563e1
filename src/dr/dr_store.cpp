/*
 * Loads header and index into memory on opening, checks them with DrIndexProblem, and lets the
 * operations work on that copy and write it back while the lock lasts. Reading goes from
 * FindRecord through ReadHead and ReadArea. AddRecord and UpdateRecord go through StoreArea and
 * then WriteHeaderAndIndex, which makes the new area reachable. The member current selects the
 * record to read, toggle or update, while held follows the in-use mark set by this station.
 * Header, index and count stay in memory after closing and may then be older than the file; the
 * next open reads them again.
 */
#include "dr/dr_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "dr/dr_messages.h"
#include "exec/file_write.h"
#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "exec/whole_file.h"
#include "platform/message_box.h"

namespace {

constexpr int64_t kMaxOffset = std::numeric_limits<int32_t>::max();

// A deleted record still counts as a record: it keeps its number and its area. The number alone
// does not identify one, because an entry freed by UpdateRecord keeps its old number.
bool HoldsRecord(const DrIndexEntry& e) { return e.status == kDrActive || e.status == kDrDeleted; }

int Box(const char* text, unsigned style) {
  return PlatformMessageBox(nullptr, text, kDrCaption, style | MB_SYSTEMMODAL);
}

// Locks the whole file (also what appends add) for this open description.
// 0 locked, 1 held by another process, -1 any other failure.
int TryLock(int fd) {
  // The zeroed structure matters: open file description locks require l_pid to be 0.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
  // POSIX allows either error for a lock that someone else holds, so both lead to the retry
  // question and not to a failure.
  return (errno == EAGAIN || errno == EACCES) ? 1 : -1;
}

void Unlock(int fd) {
  struct flock lock {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  fcntl(fd, F_OFD_SETLK, &lock);
}

// Renames from to to unless to exists; false when it exists or fails.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  // The test for an existing target and the rename are one step in the kernel, so a file that
  // appears after the lstat in Prepare is still not replaced.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL means the file system does not know the flag, ENOSYS that the kernel lacks the call.
  // Any other error, such as an existing target, is final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: a second name, then the old one goes.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  return unlink(from.c_str()) == 0;
}

}  // namespace

DrDate DrToday() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // tm_year counts from 1900 and tm_mon from 0, so 125 and 2 become 2025 and 3.
  return {static_cast<uint16_t>(t.tm_year + 1900), static_cast<uint8_t>(t.tm_mon + 1),
          static_cast<uint8_t>(t.tm_mday)};
}

std::string DrFileStem(std::string_view project) {
  // Ten characters "ABCDEFGHIJ" give "ABC" + "FGHIJ" = "ABCFGHIJ". Long names that differ only in
  // the middle part share a stem.
  std::string stem = project.size() <= 8 ? std::string(project)
                                         : std::string(project.substr(0, 3)) +
                                               std::string(project.substr(project.size() - 5));
  // The name comes from a setting: it stays a name inside the DR folder.
  std::replace(stem.begin(), stem.end(), '/', '_');
  return stem;
}

const char* DrIndexProblem(const DrFileHeader& header, const DrIndexEntry (&index)[kDrIndexEntries],
                           int64_t fileLength) {
  if (std::memcmp(header.tag, kDrFileTag, sizeof kDrFileTag) != 0) return "no DR file tag";
  if (fileLength < kDrFirstArea) return "shorter than its index";
  struct Area {
    int64_t start, end;
  };
  std::vector<Area> areas;
  int records = 0;
  bool numbers[256] = {};
  for (const DrIndexEntry& e : index) {
    // The comparison relies on kDrFree being the highest state value.
    if (e.status > kDrFree) return "an index entry of unknown state";
    if (e.status == kDrNeverUsed) continue;
    // Free entries are checked as well, because StoreArea writes into their areas. The sum is
    // formed in 64 bits so that a large offset plus size cannot wrap and pass.
    if (e.offset < kDrFirstArea || e.size < kDrHeadSize ||
        static_cast<int64_t>(e.offset) + e.size > fileLength)
      return "a record area outside the file";
    areas.push_back({e.offset, static_cast<int64_t>(e.offset) + e.size});
    if (!HoldsRecord(e)) continue;
    ++records;
    if (e.number == 0 || numbers[e.number]) return "a record number twice or 0";
    numbers[e.number] = true;
  }
  // Numbers are unique and not 0 by now, so a complete set is exactly 1 to records. With 1, 2 and
  // 4 the loop stops at 3; AddRecord, which hands out count + 1, would otherwise give out 4 a
  // second time.
  for (int n = 1; n <= records; ++n)
    if (!numbers[n]) return "a gap in the record numbers";
  std::sort(areas.begin(), areas.end(), [](const Area& a, const Area& b) { return a.start < b.start; });
  // After sorting by start, comparing neighbours is enough to find any overlap. Areas that merely
  // touch are accepted: one ending at 5000 may be followed by one starting at 5000.
  for (size_t i = 1; i < areas.size(); ++i)
    if (areas[i].start < areas[i - 1].end) return "overlapping record areas";
  return nullptr;
}

DrStore::~DrStore() { CloseDrFile(); }

// Lets an operation close the file, and so drop the lock, in its return statement. It serves
// success too: Fail(kDrOk) closes and reports success.
int DrStore::Fail(int code) {
  CloseDrFile();
  return code;
}

int DrStore::OpenDrFile() {
  // An open file is neither locked nor read again; the index in memory is current because this
  // station still has the lock.
  if (m_fd >= 0) return kDrOk;
  const int code = Open();
  if (code != kDrOk) CloseDrFile();
  return code;
}

int DrStore::Open() {
  // Created exclusively when absent, so that no station's file is ever
  // replaced by an empty one; a file someone else just created is opened.
  for (int attempt = 0; attempt < 3 && m_fd < 0; ++attempt) {
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (m_fd >= 0 || errno != ENOENT) break;
    // EEXIST means another station created the file between the two calls; the next pass then
    // opens that one. The number of passes is bounded in case the file keeps appearing and
    // vanishing.
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CLOEXEC | O_CREAT | O_EXCL, 0666);
    if (m_fd < 0 && errno != EEXIST) break;
  }
  if (m_fd < 0) return kDrNotOpened;
  struct stat st {};
  if (fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) return kDrNotOpened;
  for (;;) {
    const int lock = TryLock(m_fd);
    if (lock == 0) break;
    if (lock < 0 || Box(kDrLockQuestion, MB_RETRYCANCEL | MB_ICONQUESTION) != IDRETRY) return kDrNotOpened;
  }
  // The length is taken again under the lock, because another station may have appended a record
  // while this one waited.
  if (fstat(m_fd, &st) != 0) return kDrNotOpened;
  m_length = st.st_size;
  // A file of no bytes is one a station created and has not yet written.
  if (m_length == 0) return InitialiseNewFile();
  if (m_length < static_cast<int64_t>(sizeof header)) return kDrNoMemory;
  // Read into a local first, so that a file with a foreign tag does not replace the header in
  // memory.
  DrFileHeader h{};
  if (ReadAt(0, &h, sizeof h) != kDrOk) return kDrShortRead;
  if (std::memcmp(h.tag, kDrFileTag, sizeof kDrFileTag) != 0) return kDrNoMemory;
  header = h;
  const char* problem = nullptr;
  // With a valid tag the file is a DR file, so a cut index counts as damage: the open succeeds,
  // but ReadOnly keeps the operations from writing.
  if (m_length < kDrFirstArea || ReadAt(sizeof header, index, sizeof index) != kDrOk) {
    problem = "shorter than its index";
  } else {
    problem = DrIndexProblem(header, index, m_length);
  }
  m_damaged = problem != nullptr;
  if (problem) {
    // A damaged index is not trusted for reading either.
    std::memset(index, 0, sizeof index);
    // One user action can open the file several times, as Prepare does, so the box appears once
    // per path. A later open that finds the index in order clears the memory, and new damage is
    // then reported again.
    if (m_damageShown != m_path) {
      m_damageShown = m_path;
      Box(TextFormat(kDrDamagedText, m_path.c_str(), problem).c_str(), MB_OK | MB_ICONERROR);
    }
  }
  if (!m_damaged) m_damageShown.clear();
  CountRecords();
  return kDrOk;
}

// Runs under the lock on a file of length 0. Setting m_length to kDrFirstArea at the end makes the
// first record go directly behind the index.
int DrStore::InitialiseNewFile() {
  std::memset(&header, 0, sizeof header);
  std::memcpy(header.tag, kDrFileTag, sizeof kDrFileTag);
  TextCopy(header.project, kDrProjectNameLength + 1, m_project);
  header.created = header.updated = DrToday();
  std::memset(index, 0, sizeof index);
  m_damaged = false;
  count = 0;
  if (WriteAt(0, &header, sizeof header) != kDrOk || WriteAt(sizeof header, index, sizeof index) != kDrOk)
    return kDrShortWrite;
  fsync(m_fd);
  m_length = kDrFirstArea;
  return kDrOk;
}

void DrStore::CountRecords() {
  count = static_cast<int>(std::count_if(std::begin(index), std::end(index), HoldsRecord));
}

// May be called repeatedly; without an open file it does nothing, which lets the destructor and
// Fail call it regardless of state.
void DrStore::CloseDrFile() {
  if (m_fd < 0) return;
  Unlock(m_fd);
  ::close(m_fd);
  m_fd = -1;
}

int DrStore::WriteAt(int64_t offset, const void* p, size_t n) {
  const auto* bytes = static_cast<const char*>(p);
  while (n > 0) {
    const ssize_t w = pwrite(m_fd, bytes, n, static_cast<off_t>(offset));
    // A result of 0 counts as failure, otherwise the loop might never end. A short write is
    // continued from where it stopped, and a call interrupted by a signal is repeated.
    if (w <= 0) {
      if (w < 0 && errno == EINTR) continue;
      return kDrShortWrite;
    }
    bytes += w;
    n -= static_cast<size_t>(w);
    offset += w;
  }
  return kDrOk;
}

int DrStore::ReadAt(int64_t offset, void* p, size_t n) {
  auto* bytes = static_cast<char*>(p);
  while (n > 0) {
    const ssize_t r = pread(m_fd, bytes, n, static_cast<off_t>(offset));
    // 0 means the end of the file came before n bytes were read, which is a short read, not a
    // success.
    if (r <= 0) {
      if (r < 0 && errno == EINTR) continue;
      return kDrShortRead;
    }
    bytes += r;
    n -= static_cast<size_t>(r);
    offset += r;
  }
  return kDrOk;
}

int DrStore::WriteHeaderAndIndex() {
  header.updated = DrToday();
  if (WriteAt(0, &header, sizeof header) != kDrOk || WriteAt(sizeof header, index, sizeof index) != kDrOk)
    return kDrShortWrite;
  // Success is reported only after the flush, so a caller that deletes its source afterwards, as
  // AddRecord does with the snapshot file, does not do so too early.
  return fsync(m_fd) == 0 ? kDrOk : kDrShortWrite;
}

// On a miss the user has already been told by the box. That is why callers such as ReadRecord
// return kDrOk then; currentStatus, set to kDrNeverUsed, tells the cases apart.
int DrStore::FindRecord(int n) {
  for (int i = 0; i < kDrIndexEntries; ++i) {
    if (index[i].number == n && HoldsRecord(index[i])) {
      currentStatus = index[i].status;
      return i;
    }
  }
  currentStatus = kDrNeverUsed;
  Box(TextFormat(kDrNotFoundText, n).c_str(), MB_OK | MB_ICONERROR);
  return -1;
}

// Takes the first free area that is large enough, not the best fit: for 250 bytes, a free area of
// 900 wins over one of 300 that comes later in the index. Unused entries are spent only when no
// free area fits.
int DrStore::FindSlot(int32_t size) const {
  for (int i = 0; i < kDrIndexEntries; ++i)
    if (index[i].status == kDrFree && index[i].size >= size) return i;
  for (int i = 0; i < kDrIndexEntries; ++i)
    if (index[i].status == kDrNeverUsed) return i;
  return kDrIndexEntries;
}

int DrStore::ReadHead(int pos, DrRecordHead* head) {
  if (ReadAt(index[pos].offset, head, sizeof *head) != kDrOk) return kDrShortRead;
  // The lengths come from a shared file: they must fit the area.
  const int64_t total = int64_t{kDrHeadSize} + head->text1Length + head->text2Length + head->snapshotLength;
  // The sign tests are needed beside the sum: lengths of 5000, -4000 and 0 add up to a harmless
  // 1000. As DrIndexProblem has placed the area inside the file, lengths that fit the area also
  // stay inside the file.
  if (head->text1Length < 0 || head->text2Length < 0 || head->snapshotLength < 0 || total > index[pos].size)
    return kDrShortRead;
  return kDrOk;
}

int DrStore::ReadArea(int pos, DrRecord* record, std::vector<char>* snapshot) {
  // Filled locally and moved out at the end, so a read that fails half way leaves the caller's
  // record as it was. The parts lie back to back: head, text1, text2, snapshot.
  DrRecord r;
  if (const int code = ReadHead(pos, &r.head); code != kDrOk) return code;
  const int64_t base = int64_t{index[pos].offset} + kDrHeadSize;
  const auto readText = [&](int64_t at, int32_t length, std::string* text) {
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length > 0 && ReadAt(at, bytes.data(), bytes.size()) != kDrOk) return false;
    *text = std::string(bytes.c_str());  // up to its terminator
    return true;
  };
  if (!readText(base, r.head.text1Length, &r.text1) ||
      !readText(base + r.head.text1Length, r.head.text2Length, &r.text2))
    return kDrShortRead;
  if (snapshot) {
    snapshot->assign(static_cast<size_t>(r.head.snapshotLength), '\0');
    if (!snapshot->empty() &&
        ReadAt(base + r.head.text1Length + r.head.text2Length, snapshot->data(), snapshot->size()) != kDrOk)
      return kDrShortRead;
  }
  *record = std::move(r);
  return kDrOk;
}

int DrStore::ReadRecord() {
  if (const int code = OpenDrFile(); code != kDrOk) return code;
  const int pos = FindRecord(current);
  if (pos < 0) return Fail(kDrOk);
  return Fail(ReadArea(pos, &m_record, nullptr));
}

int DrStore::ExtractSnapshot(const std::string& target, bool tellWhenNone) {
  if (const int code = OpenDrFile(); code != kDrOk) return code;
  const int pos = FindRecord(current);
  if (pos < 0) return Fail(kDrOk);
  DrRecord r;
  std::vector<char> snapshot;
  if (const int code = ReadArea(pos, &r, &snapshot); code != kDrOk) return Fail(code);
  // Closed before the box and before the target is written, so other stations do not wait for the
  // user or for another disk.
  CloseDrFile();
  if (snapshot.empty()) {
    if (tellWhenNone) Box(kDrNoSnapshotText, MB_OK | MB_ICONINFORMATION);
    return kDrOk;
  }
  switch (WriteFileReplacing(target, std::string(snapshot.data(), snapshot.size()))) {
    case FileWriteResult::kOk:
      return kDrOk;
    case FileWriteResult::kWriteFailed:
      return kDrShortWrite;
    default:
      return kDrNoTarget;
  }
}

// Rewrites the head in place, which is possible because only the date changes and no length does.
// The entry stays in the index either way, so numbers keep their sequence and a second call
// restores the record.
int DrStore::ToggleDeleted() {
  if (const int code = OpenDrFile(); code != kDrOk) return code;
  if (ReadOnly()) return Fail(kDrNotOpened);
  const int pos = FindRecord(current);
  if (pos < 0) return Fail(kDrOk);
  DrRecordHead head{};
  if (const int code = ReadHead(pos, &head); code != kDrOk) return Fail(code);
  head.changed = DrToday();
  if (WriteAt(index[pos].offset, &head, sizeof head) != kDrOk) return Fail(kDrShortWrite);
  index[pos].status = index[pos].status == kDrDeleted ? kDrActive : kDrDeleted;
  currentStatus = index[pos].status;
  return Fail(WriteHeaderAndIndex());
}

// Writes the area of record into a fresh place: a free area that holds it, or
// the end of the file. *slot gets the entry; the index is not yet changed.
int DrStore::StoreArea(const DrRecord& record, const std::vector<char>& snapshot, int32_t total, int* slot) {
  const int pos = FindSlot(total);
  if (pos >= kDrIndexEntries) return kDrNoRoom;
  const bool reuse = index[pos].status == kDrFree;
  // A reused area keeps its full size in the index even when the new record is shorter, so its
  // spare bytes remain available to a later, longer record.
  const int64_t offset = reuse ? index[pos].offset : m_length;
  // The index holds offsets in 32 bits. Offset 2147483000 with a total of 1000 ends at 2147484000,
  // above 2147483647, and is refused.
  if (offset + total > kMaxOffset) return kDrNoRoom;
  DrRecordHead head = record.head;
  TextCopy(head.version, m_version);
  // Lengths include the terminator: "abc" is stored as 4, but an empty text as 0 and without any
  // byte. The callers compute total by the same rule, and the two must stay in step.
  head.text1Length = record.text1.empty() ? 0 : static_cast<int32_t>(record.text1.size() + 1);
  head.text2Length = record.text2.empty() ? 0 : static_cast<int32_t>(record.text2.size() + 1);
  head.snapshotLength = static_cast<int32_t>(snapshot.size());
  std::string area(reinterpret_cast<const char*>(&head), sizeof head);
  if (head.text1Length) area.append(record.text1.c_str(), record.text1.size() + 1);
  if (head.text2Length) area.append(record.text2.c_str(), record.text2.size() + 1);
  area.append(snapshot.data(), snapshot.size());
  // The bytes are flushed before the caller writes the index, so that the index on disk does not
  // name an area that has not arrived there.
  if (WriteAt(offset, area.data(), area.size()) != kDrOk || fsync(m_fd) != 0) {
    // Nothing names the bytes written; an appended tail goes again.
    if (!reuse && ftruncate(m_fd, static_cast<off_t>(m_length)) != 0) {
      // The tail stays unnamed; the next record appended overwrites it.
    }
    return kDrShortWrite;
  }
  // Only memory changes here. The caller still sets number and status and writes the index, or
  // copies its saved index back.
  if (!reuse) {
    index[pos].offset = static_cast<int32_t>(offset);
    index[pos].size = total;
    m_length = offset + total;
  }
  *slot = pos;
  return kDrOk;
}

int DrStore::AddRecord(const DrRecord& form, const std::string& snapshotPath) {
  if (current >= kDrIndexEntries) return kDrNoRoom;
  const bool noText = form.text1.empty(), noAuthor = TextView(form.head.author).empty();
  // A wholly blank form is turned away without a box; a warning appears only when one of the two
  // is missing.
  if (noText && noAuthor) return kDrIncomplete;
  if (noText || noAuthor) {
    Box(noAuthor ? kDrNeedAuthorText : kDrNeedTextText, MB_OK | MB_ICONWARNING);
    return kDrIncomplete;
  }
  if (const int code = OpenDrFile(); code != kDrOk) return code;
  if (ReadOnly()) return Fail(kDrNotOpened);
  // Tested after opening, because other stations may have added records since count was last read.
  if (count >= kDrMaxRecordNumber) return Fail(kDrNoRoom);
  std::vector<char> snapshot;
  std::string bytes;
  const WholeFileResult read = ReadWholeFile(snapshotPath, &bytes, kMaxOffset);
  if (read == WholeFileResult::kTooLarge) return Fail(kDrNoMemory);
  if (read != WholeFileResult::kOk && read != WholeFileResult::kMissing) return Fail(kDrShortRead);
  snapshot.assign(bytes.begin(), bytes.end());
  // For text1 "abc", no text2 and a snapshot of 1000 bytes the total is kDrHeadSize + 4 + 0 +
  // 1000. It is summed in 64 bits and checked before the cast to 32 bits below.
  const int64_t total = int64_t{kDrHeadSize} + (form.text1.empty() ? 0 : form.text1.size() + 1) +
                        (form.text2.empty() ? 0 : form.text2.size() + 1) + snapshot.size();
  if (total > kMaxOffset) return Fail(kDrNoRoom);
  DrIndexEntry before[kDrIndexEntries];
  std::memcpy(before, index, sizeof index);
  int pos = -1;
  if (const int code = StoreArea(form, snapshot, static_cast<int32_t>(total), &pos); code != kDrOk)
    return Fail(code);
  // Numbers have no gaps, so count + 1 is the next free one. A slot was found, so at most 253 of
  // the 254 entries held records, and the number fits a byte.
  index[pos].number = static_cast<uint8_t>(count + 1);
  index[pos].status = kDrActive;
  index[pos].inUse = 0;
  if (const int code = WriteHeaderAndIndex(); code != kDrOk) {
    std::memcpy(index, before, sizeof index);
    WriteAt(sizeof header, index, sizeof index);  // best effort: the old index again
    return Fail(code);
  }
  CountRecords();
  current = count;
  CloseDrFile();
  // Removed last, when the index naming the stored copy has been written; every earlier return
  // leaves the snapshot file in place for another try.
  if (!snapshotPath.empty()) std::remove(snapshotPath.c_str());
  return kDrOk;
}

int DrStore::UpdateRecord(const DrRecord& form) {
  if (const int code = OpenDrFile(); code != kDrOk) return code;
  if (ReadOnly()) return Fail(kDrNotOpened);
  const int old = FindRecord(current);
  // A deleted record is not changed; like a missing one it ends with kDrOk and nothing stored.
  if (old < 0 || index[old].status == kDrDeleted) return Fail(kDrOk);
  DrRecord previous;
  std::vector<char> snapshot;
  // The previous copy is read for its snapshot only. Head and texts come from form, with version
  // and lengths set by StoreArea.
  if (const int code = ReadArea(old, &previous, &snapshot); code != kDrOk) return Fail(code);
  const int64_t total = int64_t{kDrHeadSize} + (form.text1.empty() ? 0 : form.text1.size() + 1) +
                        (form.text2.empty() ? 0 : form.text2.size() + 1) + snapshot.size();
  if (total > kMaxOffset) return Fail(kDrNoRoom);
  DrIndexEntry before[kDrIndexEntries];
  std::memcpy(before, index, sizeof index);
  int pos = -1;
  // The old entry is still active here, so FindSlot cannot pick its area and the old copy survives
  // a failed write. An update therefore needs a second entry or free area even when the text has
  // not grown.
  if (const int code = StoreArea(form, snapshot, static_cast<int32_t>(total), &pos); code != kDrOk)
    return Fail(code);
  // Freeing the old entry and naming the new one go out in the same index write, so the number is
  // not left on two active entries in memory or in the index handed to the file.
  index[old].status = kDrFree;
  index[old].inUse = 0;
  index[pos].number = static_cast<uint8_t>(current);
  index[pos].status = kDrActive;
  // The new copy starts out marked, so the station goes on holding the record it has just saved.
  index[pos].inUse = 1;
  if (const int code = WriteHeaderAndIndex(); code != kDrOk) {
    std::memcpy(index, before, sizeof index);
    WriteAt(sizeof header, index, sizeof index);
    return Fail(code);
  }
  held = current;
  return Fail(kDrOk);
}

// Each pass opens the file anew, so it sees marks other stations set while the question was on
// screen, and the lock is not held during that question. A record held before is not released
// here; call ReleaseRecord for it first.
int DrStore::ClaimRecord(int n) {
  for (;;) {
    if (const int code = OpenDrFile(); code != kDrOk) return code;
    const int pos = FindRecord(n);
    if (pos < 0) return Fail(0);
    if (!index[pos].inUse) {
      // In a read-only file no mark can be written: the record becomes current but held stays -1,
      // so there is nothing to release later.
      if (!ReadOnly()) {
        index[pos].inUse = 1;
        if (WriteAt(sizeof header, index, sizeof index) != kDrOk) return Fail(kDrShortWrite);
      }
      CloseDrFile();
      current = n;
      held = ReadOnly() ? -1 : n;
      return 1;
    }
    CloseDrFile();
    if (n == 1 || n == count) {
      Box(TextFormat(kDrInUseNotice, n).c_str(), MB_OK | MB_ICONINFORMATION);
      return 0;
    }
    if (Box(TextFormat(kDrInUseQuestion, n).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
    // Moves on in the direction the user was going: with current 5, a busy 4 leads to 3 and a busy
    // 6 to 7. Asking for the current record itself gives no direction and ends with 0.
    if (n < current && n > 1) {
      --n;
    } else if (n > current && n < count) {
      ++n;
    } else {
      return 0;
    }
  }
}

int DrStore::ReleaseRecord(int n) {
  // -1 is the value of held when nothing is held, so a caller can pass held without testing it.
  if (n == -1) return 1;
  if (const int code = OpenDrFile(); code != kDrOk) return code;
  const int pos = FindRecord(n);
  if (pos < 0) return Fail(0);
  if (index[pos].inUse && !ReadOnly()) {
    index[pos].inUse = 0;
    if (WriteAt(sizeof header, index, sizeof index) != kDrOk) return Fail(kDrShortWrite);
  }
  if (held == n) held = -1;
  return Fail(1);
}

bool DrStore::ReleaseAllRecords() {
  if (Box(kDrReleaseQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return false;
  if (OpenDrFile() != kDrOk) return false;
  if (ReadOnly()) return Fail(0) != 0;
  // Clears the marks of all stations, not just this one's, which is why the user is asked first.
  for (DrIndexEntry& e : index)
    if (HoldsRecord(e)) e.inUse = 0;
  const bool ok = WriteAt(sizeof header, index, sizeof index) == kDrOk;
  held = -1;
  CloseDrFile();
  return ok;
}

bool DrStore::AnyRecordInUse() {
  // A file that cannot be opened counts as in use, so Prepare holds back.
  if (OpenDrFile() != kDrOk) return true;
  const bool any = std::any_of(std::begin(index), std::end(index),
                               [](const DrIndexEntry& e) { return HoldsRecord(e) && e.inUse; });
  CloseDrFile();
  return any;
}

bool DrStore::Prepare() {
  if (AnyRecordInUse()) {
    Box(kDrPrepareInUseText, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // folder/stem + MMDDYY + extension
  const size_t slash = m_path.find_last_of('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = m_path.find_last_of('.');
  // A dot in a folder name is no extension: in "/data/v1.2/PROJ" the last dot lies before the
  // name, so the date goes at the very end. "/data/ABC.DAT" on 7 March 2025 becomes
  // "/data/ABC030725.DAT".
  if (dot == std::string::npos || dot < nameStart) dot = m_path.size();
  const std::string stem = m_path.substr(nameStart, dot - nameStart);
  const DrDate today = DrToday();
  const std::string target = m_path.substr(0, dot) +
                             TextFormat("%02d%02d%02d", today.month, today.day, today.year % 100) +
                             m_path.substr(dot);
  struct stat st {};
  // lstat does not follow links, so even a link pointing nowhere counts as an existing target.
  if (lstat(target.c_str(), &st) == 0) {
    Box(kDrPrepareExistsText, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (OpenDrFile() != kDrOk) return false;
  if (ReadOnly() || !RenameNoReplace(m_path, target)) {
    CloseDrFile();
    Box(TextFormat(kDrPrepareFailedText, target.c_str()).c_str(), MB_OK | MB_ICONERROR);
    return false;
  }
  // Descriptor and lock belong to the file, not to its name, so the header write below reaches the
  // renamed file. Later opens use the new path until SetPath is called.
  m_path = target;
  // With this bit ReadOnly is true for every station that opens the file, so records can still be
  // read but not changed.
  header.state |= kDrPrepared;
  std::memset(header.oldStem, 0, sizeof header.oldStem);
  // A stem that fills the field has no terminator, so readers must limit themselves to the field's
  // size.
  std::memcpy(header.oldStem, stem.data(), std::min(stem.size(), sizeof header.oldStem));
  const bool written = WriteAt(0, &header, sizeof header) == kDrOk && fsync(m_fd) == 0;
  CloseDrFile();
  if (!written) return false;
  Box(TextFormat(kDrPreparedText, target.c_str()).c_str(), MB_OK | MB_ICONINFORMATION);
  return true;
}
