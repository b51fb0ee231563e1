#include "ndb/loader_io.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <new>

#include "exec/main_window.h"
#include "ndb/finders.h"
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

void NdbSplit(std::string_view line, NdbFields* out) {
  out->n = 0;
  size_t i = 0;
  while (i < line.size() && out->n < NdbFields::kMax) {
    while (i < line.size() && std::strchr(kNdbDelimiters, line[i]) && line[i]) ++i;
    if (i >= line.size()) break;
    const size_t start = i;
    while (i < line.size() && !(line[i] && std::strchr(kNdbDelimiters, line[i]))) ++i;
    out->f[out->n++] = line.substr(start, i - start);
  }
}

namespace {
std::string_view Unsigned(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  return s;
}
}  // namespace

// Results go through memcpy: the targets are often fields of packed records.
template <class T>
void Store(T* out, T value) {
  std::memcpy(static_cast<void*>(out), &value, sizeof value);
}

bool NdbParseFloat(std::string_view s, float* v) {
  s = Unsigned(s);
  if (s.empty()) return false;
  float value = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || value != value) return false;
  Store(v, value);
  return true;
}

bool NdbParseInt(std::string_view s, int32_t* v) {
  s = Unsigned(s);
  if (s.empty()) return false;
  int32_t value = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  Store(v, value);
  return true;
}

bool NdbParseCount(std::string_view s, uint32_t* v) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty() || s.front() == '-') return false;
  uint32_t value = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  Store(v, value);
  return true;
}

bool NdbParseOptional(std::string_view s, float fallback, float* v) {
  if (s.size() == 1) {
    Store(v, fallback);
    return true;
  }
  return NdbParseFloat(s, v);
}

bool NdbParsePosition(std::string_view s, float* v) {
  if (s.size() == 1) {
    Store(v, kNdbMissingPosition);
    return true;
  }
  if (s.size() < 2) return false;
  const char hemi = s[0];
  const bool latitude = hemi == 'N' || hemi == 'S';
  const size_t degDigits = latitude ? 2 : 3;
  if (s.size() < 1 + degDigits + 4) return false;
  auto digits = [&](size_t at, size_t n, int* out) {
    *out = 0;
    for (size_t i = 0; i < n; ++i) {
      const char c = s[at + i];
      if (c < '0' || c > '9') return false;
      *out = *out * 10 + (c - '0');
    }
    return true;
  };
  int deg, min, sec;
  if (!digits(1, degDigits, &deg) || !digits(1 + degDigits, 2, &min) || !digits(3 + degDigits, 2, &sec))
    return false;
  float hundredths = 0;
  const std::string_view rest = s.substr(5 + degDigits);
  if (!rest.empty() && !NdbParseFloat(rest, &hundredths)) return false;
  if (min >= 60 || sec >= 60 || hundredths < 0 || hundredths >= 100) return false;
  float value = static_cast<float>(deg) + static_cast<float>(min) / 60.0f +
                static_cast<float>(sec) / 3600.0f + hundredths / 360000.0f;
  if (value > (latitude ? 90.0f : 180.0f)) return false;
  if (hemi == 'S' || hemi == 'W') value = -value;
  Store(v, value);
  return true;
}

void NdbPutRegion(char (&field)[3], std::string_view s) {
  const char vendor = NdbDatabase.vendor;
  NdbPutText(field, s.size() == 1 ? std::string_view() : s, vendor == 'A' || vendor == 'U' ? 3 : 2);
}

std::string_view NdbEntryText(const char* p, size_t n) { return std::string_view(p, strnlen(p, n)); }

namespace {
// Zero-terminated copies for the finders; "" (not given) for a one-character
// empty field.
struct Key {
  char text[16];
  explicit Key(std::string_view s) { TextCopy(text, s.size() == 1 && s[0] == '_' ? std::string_view() : s); }
  const char* get() const { return text[0] ? text : nullptr; }
};
}  // namespace

NdbAirport* NdbResolveAirport(std::string_view ident, std::string_view region, int32_t index) {
  const Key id(ident), rg(region);
  if (!id.get()) return nullptr;
  return index == -1 ? NDBfindAirport(id.get(), rg.get()) : NDBairportByIndex(id.text[0], index);
}

NdbRecord* NdbResolve(char kind, std::string_view ident, std::string_view region, int32_t index) {
  const Key id(ident), rg(region);
  if (!id.get()) return nullptr;
  const bool search = index == -1;
  void* r = nullptr;
  switch (kind) {
    case 'A':
      r = NdbResolveAirport(ident, region, index);
      break;
    case 'D':
      r = search ? NDBfindVhf(id.get(), rg.get()) : NDBvhfByIndex(id.text[0], index);
      break;
    case 'B':
      r = search ? NDBfindAdf(id.get(), rg.get()) : NDBadfByIndex(id.text[0], index);
      break;
    case 'E':
    case 'P':
      r = search ? NDBfindWaypoint(id.get(), rg.get()) : NDBwaypointByIndex(id.text[0], index);
      break;
    default:
      break;
  }
  return static_cast<NdbRecord*>(r);
}

NdbRecord* NdbResolveNavaid(std::string_view ident, std::string_view region, int32_t index,
                            std::string_view fixIdent, char fixKind, const NdbAirport* airport,
                            bool binaryForm) {
  if (ident.empty() || ident == "_") return nullptr;
  NdbRecord* r = nullptr;
  if (ident == fixIdent && (fixKind == 'D' || fixKind == 'B')) r = NdbResolve(fixKind, ident, region, index);
  if (!r) r = NdbResolve('D', ident, region, index);
  if (!r) r = NdbResolve('B', ident, region, index);
  if (binaryForm) return r;
  if (!r) r = NdbResolve('E', ident, index == -1 ? std::string_view() : region, index);
  if (!r && NdbDatabase.vendor == 'U' && index == -1 && airport) {
    char id[8] = {}, apt[8] = {};
    TextCopy(id, ident);
    TextCopy(apt, NdbEntryText(airport->ident, sizeof airport->ident));
    r = reinterpret_cast<NdbRecord*>(NDBfindIls(id, apt, nullptr));
  }
  return r;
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
