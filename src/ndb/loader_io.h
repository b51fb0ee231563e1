#pragma once
// The database files as the readers see them: the whole file held in memory
// with its line and byte cursors, the common head and the "open and check
// the head" step every reader starts with, the bucket counts, and the
// loader's message boxes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ndb/file_format.h"
#include "ndb/references.h"
#include "ndb/store.h"
#include "ndb/text_fields.h"

// Shows a loader message: warnings ("Warning..."/"WARNING...") under the
// warning caption unless errorCaption, everything else under the error one.
void NdbReport(const std::string& text, bool errorCaption = false);

// Lays out empty buckets of the given counts in the loaded database; 0 on
// failure (reported with the memory text).
template <class T>
int NdbAllocateBuckets(const uint32_t (&count)[kNdbBuckets], NdbBuckets<T>& set, const char* memory,
                       bool errorCaption = false) {
  set = {};
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    if (!count[b]) continue;
    const NdbArena::Block<T> block = NdbDatabase.arena.Allocate<T>(count[b]);
    if (!block.ptr) {
      set = {};
      NdbReport(memory, errorCaption);
      return 0;
    }
    set.records[b] = block.ref;
    set.count[b] = count[b];
  }
  return 1;
}

// After the records: bucket counts shrink to what was read.
template <class T>
void NdbKeepFilled(NdbBuckets<T>& set, const uint32_t (&filled)[kNdbBuckets]) {
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    set.count[b] = filled[b];
    if (!filled[b]) set.records[b] = {};
  }
  NdbDatabase.RecordsChanged();
}

// The path of a database file in the current directory; reads config.ndb
// first when the identity of this load is not read yet.
std::string NdbFilePath(const char* file);

// One database file held whole in memory for its reader: mapped read-only
// (its pages read in at once), unmapped when the reader is done. Every read
// stays inside the file's length.
class NdbFile {
 public:
  NdbFile() = default;
  ~NdbFile();
  NdbFile(const NdbFile&) = delete;
  NdbFile& operator=(const NdbFile&) = delete;

  enum OpenResult { kOpened, kCannotOpen, kNotAFile, kTooLarge, kOutside };
  // Only a regular file of at most kNdbMaxFileBytes that lies in the folder
  // of path (no symbolic link out of it) is opened; a pipe, a device or a
  // folder is refused without reading from it.
  OpenResult Open(const std::string& path);
  const std::string& Path() const { return path_; }
  // Reports an Open result other than kOpened that is not a missing file:
  // true when it did (the reader then fails).
  bool ReportWrongFile(OpenResult r, bool errorCaption = false) const;

  enum LineResult { kLine, kEnd, kBad };
  // The next line without its line end; a line longer than limit or holding
  // a zero byte is bad.
  LineResult Next(std::string_view* line, size_t limit);
  // Hands the line just read out again.
  void Unread() { pos_ = lastPos_, --lineNo_; }
  size_t LineNo() const { return lineNo_; }
  size_t Remaining() const { return size_ - pos_; }
  // Whether count more lines can follow: each takes at least one byte, the
  // last one without its line end.
  bool LinesFit(uint64_t count) const { return count <= Remaining() + 1; }
  size_t Position() const { return pos_; }

  // Binary: n bytes from the cursor, false (nothing moved) when fewer remain.
  bool Take(void* out, size_t n);

  // Reports the damage at the cursor (line or byte) under the error caption:
  // an empty file, a text that ends before the line it needs or a zero byte
  // in a line each with its own message.
  void ReportDamaged(bool binary) const;

 private:
  void Close();

  std::string path_;
  void* map_ = nullptr;
  const char* data_ = "";
  size_t size_ = 0;
  size_t pos_ = 0;
  size_t lastPos_ = 0;
  size_t lineNo_ = 0;
  bool atEnd_ = false;     // the last Next found the end of the file
  bool zeroByte_ = false;  // the last line held a zero byte
};

// The head of a file: format tag of line 1, count of line 2.
struct NdbHead {
  std::string format;
  uint32_t count = 0;
};
enum class NdbHeadResult { kOk, kWrongKind, kDamaged };
// kindCompare characters of line 2 are compared with kind; the count starts
// at countAt.
NdbHeadResult NdbReadHead(NdbFile& f, std::string_view kind, size_t kindCompare, size_t countAt,
                          size_t kindLineLimit, NdbHead* head);

// What a reader expects of its file's head, and how it words a file that it
// cannot open or whose kind tag is wrong.
struct NdbHeadRule {
  std::string_view kind;  // kind tag of line 2
  size_t compare = 4;     // characters of the kind tag compared
  size_t countAt = 5;     // where the count starts on line 2
  size_t lineLimit = kNdbKindLineLength;
  const char* openFailed = kNdbMsgOpenFailed;  // with the path; null: a missing file loads nothing
  std::string badKind;                         // a wrong kind tag
  bool errorCaption = false;                   // every report under the error caption
};
// Opens path and reads its head: -1 to go on reading the file; otherwise the
// reader's result (0 after a report; 1 for a missing optional file or a
// count of 0).
int NdbOpenFile(NdbFile& f, const std::string& path, const NdbHeadRule& rule, NdbHead* head);

// The next airport group header of a binary file and its airport; null
// (reported) when the header is damaged or names no airport. kindName names
// the kind in the message.
struct NdbGroupHeader;
NdbAirport* NdbTakeGroup(NdbFile& f, size_t memberSize, const char* kindName, NdbGroupHeader* h);

// The 27 bucket lines of a text file (counts from the fourth character) or
// the count block of a binary one (recordBytes a record); false when one is
// damaged or the counts need more records than the rest of the file holds.
bool NdbReadBucketLines(NdbFile& f, size_t limit, uint32_t (&count)[kNdbBuckets]);
bool NdbReadCountBlock(NdbFile& f, size_t recordBytes, uint32_t (&count)[kNdbBuckets]);
