/*
 * Reads the KEY=value identity file of a database folder into the global store, tells whether two
 * folders carry the same identity, and supplies the path, line and region text helpers used around
 * the loader. Settings are split by one line walker, whose callback decides whether to go on. The
 * vendor stored by the config reader steers the later region lookup, so the config has to be read
 * before region texts are asked for. The line reader keeps its block in one file-wide buffer, so
 * streams are read one at a time with a reset between them.
 */
#include "ndb/identity.h"

#include <cstring>
#include <set>
#include <string>

#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "exec/whole_file.h"
#include "ndb/file_format.h"
#include "ndb/loader_io.h"
#include "ndb/store.h"

namespace {

// The identity file name of folder dir. One that is not there counts as
// missing; one that is there but cannot be taken (not a regular file, empty,
// too large, a link out of the folder) too, and when tell is set it is told,
// once a run for each file and reason.
bool ReadIdentityFile(const std::string& dir, const char* name, std::string* out, bool tell) {
  const std::string path = NdbJoinPath(dir, name);
  // An empty dir gives a bare file name as path, so the folder that bounds the read becomes "."
  // instead of an empty string.
  const WholeFileResult r = ReadWholeFile(path, out, kNdbIdentityMaxBytes, dir.empty() ? "." : dir);
  if (r == WholeFileResult::kOk && !out->empty()) return true;
  if (r == WholeFileResult::kMissing || !tell) return false;
  const char* why = r == WholeFileResult::kOk              ? "it is empty"
                    : r == WholeFileResult::kOutsideFolder ? "it lies outside the database folder"
                                                           : WholeFileProblem(r);
  // The set lives as long as the program and is keyed by the finished message, so the same path
  // refused for a second reason is told again.
  static std::set<std::string> told;
  const std::string text = TextFormat(kNdbMsgIdentityRefused, path.c_str(), why);
  if (told.insert(text).second) NdbReport(text, true);
  return false;
}

std::string_view StripEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

// Calls f(key, value) for every line holding '='.
template <class F>
void ForEachSetting(std::string_view text, F f) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = StripEnd(text.substr(0, end));
    // Without a line feed, end is npos: the substr above has then taken the whole rest, and the
    // walk stops after this last line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Only the first '=' splits: "A=B=C" gives key "A" and value "B=C". Blanks are not trimmed, so
    // "A =B" has the key "A ".
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    if (!f(line.substr(0, eq), line.substr(eq + 1))) return;
  }
}

// Country texts of two-letter region codes; the rest of the table is "?????".
struct RegionEntry {
  const char* code;
  const char* text;
};
constexpr RegionEntry kRegions[] = {
    {"KA", "USA"},   {"CY", "CAN"},   {"EG", "UNIKM"}, {"EI", "IRELD"}, {"LF", "FRANE"}, {"ED", "GERMY"},
    {"ET", "GERMY"}, {"EH", "NETHL"}, {"EB", "BELGM"}, {"EL", "LUXBG"}, {"LS", "SWITZ"}, {"LO", "AUSTR"},
    {"LI", "ITALY"}, {"LE", "SPAIN"}, {"LP", "PORTL"}, {"EK", "DENMK"}, {"EN", "NORWY"}, {"ES", "SWEDN"},
    {"EF", "FINLD"}, {"EP", "POLND"}, {"LK", "CZECH"}, {"LH", "HUNGY"}, {"LG", "GREEC"}, {"LT", "TURKY"},
    {"BI", "ICELD"}, {"UU", "RUSSA"}, {"RJ", "JAPAN"}, {"RK", "KOREA"}, {"ZB", "CHINA"}, {"ZS", "CHINA"},
    {"ZG", "CHINA"}, {"VH", "HONGK"}, {"VT", "THAIL"}, {"WS", "SINGP"}, {"VI", "INDIA"}, {"VA", "INDIA"},
    {"OM", "UAEMR"}, {"OE", "SAUDI"}, {"LL", "ISRAL"}, {"HE", "EGYPT"}, {"FA", "SAFRI"}, {"MM", "MEXCO"},
    {"SB", "BRAZL"}, {"SA", "ARGNT"}, {"SC", "CHILE"}, {"NZ", "NZEAL"}, {"TJ", "PURIC"}, {"PH", "HAWAI"},
};

struct RegionTable {
  // Indexed by both letters minus 'A'. Lookups have to check for capital letters first, as
  // anything else falls outside the table.
  char text[26][26][7];
  RegionTable() {
    for (auto& row : text)
      for (auto& cell : row) TextCopy(cell, "?????");
    for (const RegionEntry& e : kRegions) TextCopy(text[e.code[0] - 'A'][e.code[1] - 'A'], e.text);
    for (int c = 'A'; c <= 'W'; ++c) TextCopy(text['Y' - 'A'][c - 'A'], "AUSTA");
  }
};
const RegionTable kRegionTable;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// Slots from next up to filled have been read from the stream but not handed out yet.
struct LineBuffer {
  static constexpr size_t kSlots = 200;
  // fgets is given 120, which leaves 119 characters and the terminator. A longer line goes on in
  // the next slot as if it were a line of its own.
  static constexpr size_t kSlotSize = 121;
  char slot[kSlots][kSlotSize] = {};
  size_t filled = 0;
  size_t next = 0;
};
LineBuffer lineBuffer;

}  // namespace

std::string NdbJoinPath(std::string_view dir, std::string_view file) {
  std::string path(dir);
  if (!path.empty() && path.back() != '/') path += '/';
  path += file;
  return path;
}

std::string_view NdbConfigValue(std::string_view text, std::string_view key, bool* found) {
  std::string_view value;
  bool seen = false;
  ForEachSetting(text, [&](std::string_view k, std::string_view v) {
    // Returning false at the first match ends the walk, so the first of duplicate keys wins here,
    // whereas NDBreadConfig lets the last one win.
    if (k != key) return true;
    value = v;
    seen = true;
    return false;
  });
  // The returned view points into text and is valid only as long as that text is. An empty value
  // and an absent key look alike except through found.
  if (found) *found = seen;
  return value;
}

int NDBreadConfig() {
  NdbStore& s = NdbDatabase;
  if (s.previousDir.empty()) s.previousDir = s.currentDir;
  std::string text;
  // The fallback name is tried only when the first file cannot be taken.
  if (!ReadIdentityFile(s.currentDir, kNdbFileConfig, &text, true) &&
      !ReadIdentityFile(s.currentDir, kNdbFileConfigFallback, &text, true))
    return 1;
  // Keys that do not occur leave their fields in the store as they were.
  ForEachSetting(text, [&](std::string_view key, std::string_view value) {
    if (key == "@NDB_IDENT") {
      TextCopy(s.ident, value);
    } else if (key == "@CYCLE1_DATE") {
      TextCopy(s.cycle1Date, value);
    } else if (key == "@CYCLE2_DATE") {
      TextCopy(s.cycle2Date, value);
    } else if (key == "@USING_CYCLE") {
      // The low two bits of the character: '1' (0x31) gives 1, '3' gives 3, and both '0' and '4'
      // give 0.
      s.activeCycle = value.empty() ? 0 : static_cast<uint8_t>(value[0] & 3);
    } else if (key == "@USING_VENDER") {
      s.vendor = value.empty() ? 0 : value[0];
    }
    return true;
  });
  s.identityRead = 1;
  return 0;
}

bool NDBsameIdent(const char* dirA, const char* dirB) {
  std::string a, b;
  if (!dirA || !dirB || !ReadIdentityFile(dirA, kNdbFileConfig, &a, false) ||
      !ReadIdentityFile(dirB, kNdbFileConfig, &b, false))
    return false;
  bool foundA = false, foundB = false;
  // Only the first 20 characters count, so longer identities that differ after them are the same.
  const std::string_view identA = NdbConfigValue(a, "@NDB_IDENT", &foundA).substr(0, 20);
  const std::string_view identB = NdbConfigValue(b, "@NDB_IDENT", &foundB).substr(0, 20);
  // Without an identity nothing shows the two are one database.
  if (identA.empty() || identB.empty()) return false;
  return identA == identB;
}

void NDBstripNewline(char* line) {
  if (!line) return;
  size_t n = std::strlen(line);
  while (n > 0 && (line[n - 1] == '\r' || line[n - 1] == '\n')) line[--n] = '\0';
}

const char* NDBnextLine(std::FILE* stream, int reset) {
  LineBuffer& lb = lineBuffer;
  if (reset == 1) {
    lb.filled = 0;
    lb.next = 0;
    return nullptr;
  }
  if (!stream) return nullptr;
  // Refills only when each buffered line has been handed out. The refill overwrites the slots, so
  // a returned line must be used or copied before then. The stream itself stands up to 200 lines
  // ahead of the caller.
  if (lb.next >= lb.filled) {
    lb.next = 0;
    lb.filled = 0;
    std::memset(lb.slot, 0, sizeof(lb.slot));
    while (lb.filled < LineBuffer::kSlots &&
           std::fgets(lb.slot[lb.filled], static_cast<int>(LineBuffer::kSlotSize - 1), stream))
      ++lb.filled;
    if (lb.filled == 0) return nullptr;
  }
  return lb.slot[lb.next++];
}

void NDBregionText(const char* region, char* out) {
  if (!out) return;
  out[0] = '\0';
  if (!region) return;
  const char v = NdbDatabase.vendor;
  if (v == 'A' || v == 'U') {
    // strnlen looks at no more than three characters, so region needs no terminator after a third
    // one.
    TextCopy(out, 8, std::string_view(region, strnlen(region, 3)));
    return;
  }
  char r0 = region[0];
  // The second character is read only behind a nonzero first one, which keeps an empty region from
  // being read past its end.
  char r1 = r0 ? region[1] : '\0';
  // K and C need only their first letter: "K2" becomes KA and gives "USA", and any C code becomes
  // CY and gives "CAN".
  if (r0 == 'K') r1 = 'A';
  if (r0 == 'C') r1 = 'Y';
  const char* text = IsUpper(r0) && IsUpper(r1) ? kRegionTable.text[r0 - 'A'][r1 - 'A'] : "?????";
  TextCopy(out, 8, text);
}

void NDBclearText(int flag, char* text) {
  if (flag && text) text[0] = '\0';
}
