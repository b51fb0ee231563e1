#pragma once
// Shared pieces of the database file readers: the whole-file buffer with its
// line and byte cursors, the file head, field splitting, strict number and
// position parsing, reference resolution and the loader's message boxes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ndb/file_format.h"
#include "ndb/store.h"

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

// One database file held whole in the store's binary buffer (file length plus
// the slack), released when the reader is done.
class NdbFile {
 public:
  NdbFile() = default;
  ~NdbFile();
  NdbFile(const NdbFile&) = delete;
  NdbFile& operator=(const NdbFile&) = delete;

  bool Open(const std::string& path);
  const std::string& Path() const { return path_; }

  enum LineResult { kLine, kEnd, kTooLong };
  // The next line without its line end; lines longer than limit are refused.
  LineResult Next(std::string_view* line, size_t limit);
  // Hands the line just read out again.
  void Unread() { pos_ = lastPos_, --lineNo_; }
  size_t LineNo() const { return lineNo_; }
  size_t Remaining() const { return size_ - pos_; }
  size_t Position() const { return pos_; }

  // Binary: n bytes from the cursor, false (nothing moved) when fewer remain.
  bool Take(void* out, size_t n);

  // Reports the damage at the cursor (line or byte) under the error caption.
  void ReportDamaged(bool binary) const;

 private:
  std::string path_;
  const char* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  size_t lastPos_ = 0;
  size_t lineNo_ = 0;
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

// The 27 bucket lines of a text file (counts from the fourth character) or
// the count block of a binary one (recordBytes a record); false when one is
// damaged or the counts need more records than the rest of the file holds.
bool NdbReadBucketLines(NdbFile& f, size_t limit, uint32_t (&count)[kNdbBuckets]);
bool NdbReadCountBlock(NdbFile& f, size_t recordBytes, uint32_t (&count)[kNdbBuckets]);

// Fields of a text line: runs of delimiters separate them.
struct NdbFields {
  static constexpr size_t kMax = 24;
  std::string_view f[kMax];
  size_t n = 0;
  std::string_view operator[](size_t i) const { return i < n ? f[i] : std::string_view(); }
  // An optional trailing field is absent when missing or starting with '_'.
  bool Present(size_t i) const { return i < n && !f[i].empty() && f[i][0] != '_'; }
};
void NdbSplit(std::string_view line, NdbFields* out);

bool NdbParseFloat(std::string_view s, float* v);
bool NdbParseInt(std::string_view s, int32_t* v);
bool NdbParseCount(std::string_view s, uint32_t* v);
// A position field; one character gives the missing position.
bool NdbParsePosition(std::string_view s, float* v);
// A float whose one-character form means empty (then fallback).
bool NdbParseOptional(std::string_view s, float fallback, float* v);

// A region code of the vendor's width into a 3-byte field.
void NdbPutRegion(char (&field)[3], std::string_view s);
// At most max characters of s into a field, terminated when room is left.
template <size_t N>
void NdbPutText(char (&field)[N], std::string_view s, size_t max) {
  std::memset(field, 0, N);
  const size_t n = std::min({s.size(), max, N});
  std::memcpy(field, s.data(), n);
}

// A reference by the files' rule: index -1 searches by identifier and region
// code, any other index is the position in the identifier's bucket. kind is
// 'A', 'D', 'B', 'E' or 'P'; null when not found.
NdbRecord* NdbResolve(char kind, std::string_view ident, std::string_view region, int32_t index);
NdbAirport* NdbResolveAirport(std::string_view ident, std::string_view region, int32_t index);

// A procedure leg's recommended navaid: the fix itself when the identifiers
// match and the fix is a VHF navaid or ADF station, else a VHF navaid, an ADF
// station and (text form only) a waypoint, and for vendor U an ILS of the
// airport. binaryForm stops after the ADF step.
NdbRecord* NdbResolveNavaid(std::string_view ident, std::string_view region, int32_t index,
                            std::string_view fixIdent, char fixKind, const NdbAirport* airport,
                            bool binaryForm);

// Text fields of binary record images are zero-terminated within the field,
// whatever the file held.
template <size_t N>
void NdbTerminate(char (&field)[N]) {
  field[N - 1] = '\0';
}

// A fixed-width text of a binary entry as a view up to its first zero.
std::string_view NdbEntryText(const char* p, size_t n);
