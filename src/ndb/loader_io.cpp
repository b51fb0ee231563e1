/*
 * Maps a database file into memory and hands it out by line or by byte count, so that readers
 * share one way to open, check and report. NdbOpenFile opens the path, reports what is wrong and
 * passes the mapped file to NdbReadHead; a result of -1 tells the reader to go on. Next and Take
 * then advance one shared cursor and copy its position into NdbDatabase, where the mapping is also
 * published. The bucket readers check counts against the bytes left before a caller allocates by
 * them. Lines handed out point into the mapping, so they last only until the file is closed or
 * reopened.
 */
#include "ndb/loader_io.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "exec/main_window.h"
#include "exec/whole_file.h"
#include "ndb/identity.h"
#include "platform/message_box.h"

void NdbReport(const std::string& text, bool errorCaption) {
  // A search that starts at 0 can match only there, so "Warning: x" counts as a warning and
  // "Error: Warning" does not.
  const bool warning = text.rfind("Warning", 0) == 0 || text.rfind("WARNING", 0) == 0;
  XEQMessageBox(text.c_str(), warning && !errorCaption ? kNdbCaptionWarning : kNdbCaptionError,
                MB_OK | MB_ICONINFORMATION);
}

std::string NdbFilePath(const char* file) {
  if (!NdbDatabase.identityRead) NDBreadConfig();
  return NdbJoinPath(NdbDatabase.currentDir, file);
}

NdbFile::~NdbFile() { Close(); }

// Unmapping needs the old size_, so it comes before the reset. The store's buffer fields are
// cleared too, since they would point into unmapped memory; they are one shared set, so they can
// follow only one NdbFile at a time.
void NdbFile::Close() {
  if (map_) munmap(map_, size_);
  map_ = nullptr;
  data_ = "";
  size_ = pos_ = lastPos_ = lineNo_ = 0;
  atEnd_ = zeroByte_ = false;
  NdbStore& s = NdbDatabase;
  s.binaryBuffer = nullptr;
  s.binaryBufferSize = 0;
  s.binaryPosition = 0;
}

NdbFile::OpenResult NdbFile::Open(const std::string& path) {
  Close();
  path_ = path;
  const size_t slash = path.rfind('/');
  // "data/x" gives "data", "/x" gives "/" and a bare "x" gives ".".
  const std::string folder =
      slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
  WholeFileResult opened = WholeFileResult::kOk;
  uintmax_t length = 0;
  const int fd = OpenRegularDescriptor(path, &opened, &length, folder);
  OpenResult result = kOpened;
  switch (opened) {
    case WholeFileResult::kOk:
      if (length > kNdbMaxFileBytes) result = kTooLarge;
      break;
    case WholeFileResult::kFolder:
    case WholeFileResult::kNotRegular:
      result = kNotAFile;
      break;
    case WholeFileResult::kOutsideFolder:
      result = kOutside;
      break;
    default:
      result = kCannotOpen;
      break;
  }
  // A file that is too large can still have an open descriptor, so only a negative one returns
  // here; the rest go on to close.
  if (fd < 0) return result;
  const size_t size = result == kOpened ? static_cast<size_t>(length) : 0;
  // mmap rejects a length of 0, so an empty file counts as opened with no mapping and data_ stays
  // "".
  if (result == kOpened && size > 0) {
    // Populated up front: one pass over the page cache instead of a fault
    // per page while the reader walks the file.
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (map == MAP_FAILED) {
      result = kCannotOpen;
    } else {
      map_ = map;
      data_ = static_cast<const char*>(map);
      size_ = size;
    }
  }
  // The mapping outlives its descriptor.
  close(fd);
  if (result == kOpened) {
    NdbStore& s = NdbDatabase;
    s.binaryBuffer = reinterpret_cast<const uint8_t*>(data_);
    s.binaryBufferSize = size_;
    s.binaryPosition = 0;
  }
  return result;
}

bool NdbFile::ReportWrongFile(OpenResult r, bool errorCaption) const {
  if (r == kNotAFile) {
    NdbReport(TextFormat(kNdbMsgNotAFile, path_.c_str()), errorCaption);
    return true;
  }
  if (r == kOutside) {
    NdbReport(TextFormat(kNdbMsgOutside, path_.c_str()), errorCaption);
    return true;
  }
  if (r == kTooLarge) {
    // The shift turns bytes into mebibytes: 1048576 becomes 1.
    NdbReport(TextFormat(kNdbMsgTooLarge, path_.c_str(), static_cast<size_t>(kNdbMaxFileBytes >> 20)),
              errorCaption);
    return true;
  }
  return false;
}

NdbFile::LineResult NdbFile::Next(std::string_view* line, size_t limit) {
  atEnd_ = pos_ >= size_;
  // At the end neither *line nor the line number changes, which is why ReportDamaged adds 1 to
  // name the line that was needed.
  if (atEnd_) return kEnd;
  lastPos_ = pos_;
  ++lineNo_;
  const char* start = data_ + pos_;
  const void* nl = std::memchr(start, '\n', size_ - pos_);
  const size_t len = nl ? static_cast<size_t>(static_cast<const char*>(nl) - start) : size_ - pos_;
  // For "AB\r\nC" the first call yields "AB" and moves to 4; the second finds no newline, yields
  // "C" and stops at 5.
  pos_ += nl ? len + 1 : len;
  std::string_view l(start, len);
  while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.remove_suffix(1);
  *line = l;
  NdbDatabase.binaryPosition = pos_;
  zeroByte_ = std::memchr(l.data(), 0, l.size()) != nullptr;
  // The cursor has already passed a bad line, so lineNo_ names it in a report. The limit applies
  // to the length without line ends.
  return zeroByte_ || l.size() > limit ? kBad : kLine;
}

bool NdbFile::Take(void* out, size_t n) {
  // Comparing with the bytes left avoids pos_ + n, which could wrap for a huge n.
  if (n > size_ - pos_) return false;
  std::memcpy(out, data_ + pos_, n);
  pos_ += n;
  NdbDatabase.binaryPosition = pos_;
  return true;
}

void NdbFile::ReportDamaged(bool binary) const {
  const char* path = path_.c_str();
  // Emptiness is tested first because an empty file would also match the early-end case.
  if (size_ == 0)
    NdbReport(TextFormat(kNdbMsgEmptyFile, path));
  else if (binary)
    NdbReport(TextFormat(kNdbMsgDamagedByte, path, pos_));
  else if (atEnd_)
    NdbReport(TextFormat(kNdbMsgEndsEarly, path, lineNo_ + 1));
  else if (zeroByte_)
    NdbReport(TextFormat(kNdbMsgZeroByte, path, lineNo_));
  else
    NdbReport(TextFormat(kNdbMsgDamagedLine, path, lineNo_));
}

NdbHeadResult NdbReadHead(NdbFile& f, std::string_view kind, size_t kindCompare, size_t countAt,
                          size_t kindLineLimit, NdbHead* head) {
  std::string_view line;
  if (f.Next(&line, kNdbFormatLineLength) != NdbFile::kLine) return NdbHeadResult::kDamaged;
  head->format.assign(line);
  if (f.Next(&line, kindLineLimit) != NdbFile::kLine) return NdbHeadResult::kDamaged;
  // The kind is checked before the count, so a file of another kind gets its own message and not
  // one about damage.
  if (line.substr(0, kindCompare) != kind.substr(0, kindCompare)) return NdbHeadResult::kWrongKind;
  // With countAt 5, "ABCD 12" yields "12"; the size test keeps substr within the line.
  if (line.size() <= countAt || !NdbParseCount(line.substr(countAt), &head->count))
    return NdbHeadResult::kDamaged;
  return NdbHeadResult::kOk;
}

int NdbOpenFile(NdbFile& f, const std::string& path, const NdbHeadRule& rule, NdbHead* head) {
  const NdbFile::OpenResult opened = f.Open(path);
  if (f.ReportWrongFile(opened, rule.errorCaption)) return 0;
  if (opened != NdbFile::kOpened) {
    if (!rule.openFailed) return 1;  // a database may come without this file
    NdbReport(TextFormat(rule.openFailed, path.c_str()), rule.errorCaption);
    return 0;
  }
  switch (NdbReadHead(f, rule.kind, rule.compare, rule.countAt, rule.lineLimit, head)) {
    case NdbHeadResult::kWrongKind:
      NdbReport(rule.badKind, rule.errorCaption);
      return 0;
    case NdbHeadResult::kDamaged:
      f.ReportDamaged(false);
      return 0;
    case NdbHeadResult::kOk:
      break;
  }
  // A count of 0 ends with success before any caller looks at the format tag.
  return head->count == 0 ? 1 : -1;
}

bool NdbReadBucketLines(NdbFile& f, size_t limit, uint32_t (&count)[kNdbBuckets]) {
  uint64_t sum = 0;
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    std::string_view line;
    if (f.Next(&line, limit) != NdbFile::kLine || line.size() < 4 ||
        !NdbParseCount(line.substr(3), &count[b]))
      return false;
    sum += count[b];
  }
  // Every record takes a line of at least one byte.
  return sum <= f.Remaining();
}

bool NdbReadCountBlock(NdbFile& f, size_t recordBytes, uint32_t (&count)[kNdbBuckets]) {
  if (!f.Take(count, sizeof count)) return false;
  uint64_t sum = 0;
  for (uint32_t c : count) sum += c;
  // The sum of 27 counts stays below 2^37, so 64 bits hold the product for any record size under
  // 2^27.
  return sum * recordBytes <= f.Remaining();
}
