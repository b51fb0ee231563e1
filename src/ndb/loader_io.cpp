#include "ndb/loader_io.h"

#include <cstring>
#include <fstream>
#include <new>

#include "exec/main_window.h"
#include "ndb/identity.h"
#include "platform/message_box.h"

void NdbReport(const std::string& text, bool errorCaption) {
  const bool warning = text.rfind("Warning", 0) == 0 || text.rfind("WARNING", 0) == 0;
  XEQMessageBox(text.c_str(), warning && !errorCaption ? kNdbCaptionWarning : kNdbCaptionError,
                MB_OK | MB_ICONINFORMATION);
}

std::string NdbFilePath(const char* file) {
  if (!NdbDatabase.identityRead) NDBreadConfig();
  return NdbJoinPath(NdbDatabase.currentDir, file);
}

NdbFile::~NdbFile() { NdbDatabase.binaryPosition = 0; }

bool NdbFile::Open(const std::string& path) {
  path_ = path;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  NdbStore& s = NdbDatabase;
  const size_t n = static_cast<size_t>(size) + kNdbBinarySlack;
  if (n > s.binaryBufferSize) {
    s.ReleaseBuffer();
    s.binaryBuffer.reset(new (std::nothrow) uint8_t[n]);  // filled by the read, not zeroed first
    if (!s.binaryBuffer) return false;
    s.binaryBufferSize = n;
  }
  std::memset(s.binaryBuffer.get() + size, 0, kNdbBinarySlack);
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(s.binaryBuffer.get()), size)) {
    s.ReleaseBuffer();
    return false;
  }
  data_ = reinterpret_cast<const char*>(s.binaryBuffer.get());
  size_ = static_cast<size_t>(size);
  pos_ = lastPos_ = lineNo_ = 0;
  return true;
}

NdbFile::LineResult NdbFile::Next(std::string_view* line, size_t limit) {
  if (pos_ >= size_) return kEnd;
  lastPos_ = pos_;
  ++lineNo_;
  const char* start = data_ + pos_;
  const void* nl = std::memchr(start, '\n', size_ - pos_);
  const size_t len = nl ? static_cast<size_t>(static_cast<const char*>(nl) - start) : size_ - pos_;
  pos_ += nl ? len + 1 : len;
  std::string_view l(start, len);
  while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.remove_suffix(1);
  *line = l;
  NdbDatabase.binaryPosition = pos_;
  return l.size() > limit ? kTooLong : kLine;
}

bool NdbFile::Take(void* out, size_t n) {
  if (n > size_ - pos_) return false;
  std::memcpy(out, data_ + pos_, n);
  pos_ += n;
  NdbDatabase.binaryPosition = pos_;
  return true;
}

void NdbFile::ReportDamaged(bool binary) const {
  NdbReport(binary ? TextFormat(kNdbMsgDamagedByte, path_.c_str(), pos_)
                   : TextFormat(kNdbMsgDamagedLine, path_.c_str(), lineNo_));
}

NdbHeadResult NdbReadHead(NdbFile& f, std::string_view kind, size_t kindCompare, size_t countAt,
                          size_t kindLineLimit, NdbHead* head) {
  std::string_view line;
  if (f.Next(&line, kNdbFormatLineLength) != NdbFile::kLine) return NdbHeadResult::kDamaged;
  head->format.assign(line);
  if (f.Next(&line, kindLineLimit) != NdbFile::kLine) return NdbHeadResult::kDamaged;
  if (line.substr(0, kindCompare) != kind.substr(0, kindCompare)) return NdbHeadResult::kWrongKind;
  if (line.size() <= countAt || !NdbParseCount(line.substr(countAt), &head->count))
    return NdbHeadResult::kDamaged;
  return NdbHeadResult::kOk;
}

int NdbOpenFile(NdbFile& f, const std::string& path, const NdbHeadRule& rule, NdbHead* head) {
  if (!f.Open(path)) {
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
  return sum * recordBytes <= f.Remaining();
}
