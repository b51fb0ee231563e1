#pragma once
// Lines, items and numbers of panel files (docs/formats/panel-files.md).
//
// A panel file is read as physical lines, each cut at its first line end and
// stripped of its leading blanks and tabs; a line ending in a backslash
// continues on the next. A record is split into items at colons and commas,
// where a run of separators counts as one.
#include <cstdint>
#include <string>
#include <string_view>

constexpr const char* kYrdaFileHeader = "@VKTYRDAv1.0";
constexpr int kYrdaHeaderChars = 15;          // characters of the first line read
constexpr int kYrdaCountLineChars = 254;      // per physical line up to the count line
constexpr int kYrdaBodyLineChars = 511;       // per physical line of the body
constexpr int kYrdaContinuedLineChars = 253;  // per physical line that continues another
constexpr int kYrdaLogicalLineChars = 4999;   // per record, continuations joined
constexpr size_t kYrdaShortLine = 7;          // body lines shorter than this are ignored

// Numbers of a panel file are read within these limits, so that sums and
// scaled values of coordinates stay within 32 bits.
constexpr int32_t kYrdaFileNumberMax = 10'000'000;
constexpr double kYrdaFileRealMax = 10'000'000.0;

constexpr std::string_view kYrdaSeparators = ":,";
constexpr std::string_view kYrdaSeparatorsBraces = ":,{}";  // records whose braces only separate
constexpr std::string_view kYrdaColon = ":";

// The physical and logical lines of a panel file read whole. Lines longer
// than their limit are cut there: the rest of that physical line is dropped
// (not read as a line of its own) and reported once per line.
class YrdaLineReader {
 public:
  // text: the file's bytes, which must outlive the reader; name: the file as
  // the user named it, for messages.
  YrdaLineReader(std::string_view text, const char* name) : m_text(text), m_name(name ? name : "") {}

  // True when the first line is the header.
  bool Header();
  // The count line: the first line from here that begins with "@", with its
  // continuations. False at the end of the file.
  bool CountLine(std::string* line);
  // The next record of the body: comments and short lines are skipped,
  // continuations joined. False at the end of the file.
  bool BodyLine(std::string* line);
  // Physical line number (from 1) where the last logical line began.
  int32_t LineNumber() const { return m_lineStart; }

 private:
  // The next physical line, trimmed; false at the end of the file. A cut is
  // reported when report is set.
  bool Physical(int limit, std::string* line, bool report = true);
  // Appends the lines that continue line (which ends in a backslash).
  void Continue(std::string* line);

  std::string_view m_text;
  size_t m_at = 0;  // next byte of m_text
  std::string m_name;
  int32_t m_physical = 0;   // physical lines read
  int32_t m_lineStart = 0;  // where the last logical line began
};

// Items of a record, taken like strtok: leading separators of the given set
// are skipped, the item runs to the next separator of the set, which is
// consumed.
class YrdaItems {
 public:
  explicit YrdaItems(std::string_view text) : m_text(text) {}

  // False when no item is left.
  bool Next(std::string_view* item, std::string_view separators = kYrdaSeparators);
  // The next item read as a number (YrdaInt, YrdaReal); false, and the value
  // unchanged, when no item is left.
  bool NextInt(int32_t* value, std::string_view separators = kYrdaSeparators);
  bool NextReal(double* value, std::string_view separators = kYrdaSeparators);
  // The separator that ended the last item; 0 when the text ended it.
  char Ended() const { return m_ended; }
  // True when the next item (separators of the set skipped) begins with c.
  bool NextStartsWith(char c, std::string_view separators = kYrdaSeparators) const;
  // The text not yet taken.
  std::string_view Rest() const { return m_text.substr(m_at); }

 private:
  std::string_view m_text;
  size_t m_at = 0;
  char m_ended = 0;
};

// The tag of a record: the text before its first ':', ',' or '='.
std::string_view YrdaTag(std::string_view line);
// The items of a record, from after the separator that ends its tag.
YrdaItems YrdaItemsAfterTag(std::string_view line, std::string_view tag);

// A decimal integer item: blanks, an optional sign, digits; the rest is
// ignored, no digits read as 0; kept within +-kYrdaFileNumberMax.
int32_t YrdaInt(std::string_view item);
// A decimal fraction item; a non-number or non-finite value reads as 0; kept
// within +-kYrdaFileRealMax.
double YrdaReal(std::string_view item);
// True when the item holds nothing but blanks and tabs.
bool YrdaBlank(std::string_view item);
// True when text begins with prefix (with or without regard to letter case).
bool YrdaStarts(std::string_view text, std::string_view prefix);
bool YrdaStartsNoCase(std::string_view text, std::string_view prefix);
// The number of a tag such as "@HOTS_012" read from position at; -1 when the
// tag is shorter than that or has no underscore just before it.
int32_t YrdaTagNumber(std::string_view tag, size_t at);
// The content of a brace group at the start of item ("{abc}xyz" gives "abc",
// an unclosed group runs to the end); the item itself when it does not begin
// with "{". rest (may be null) receives what follows the group.
std::string_view YrdaBraced(std::string_view item, std::string_view* rest = nullptr);
