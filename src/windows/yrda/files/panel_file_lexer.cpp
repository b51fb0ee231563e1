/*
 * Turns the text of a panel file into records, and records into items and numbers. Physical takes
 * one line at a time and is the one place that moves through the file; Header, CountLine and
 * BodyLine build on it, and Continue joins lines ending in a backslash. They share one position,
 * so they must be called in file order. YrdaTag and YrdaItemsAfterTag then split a record, and
 * YrdaInt and YrdaReal read its items. Tags and items are views into the caller's text, which must
 * outlive them.
 */
#include "windows/yrda/files/panel_file_lexer.h"

#include <cmath>
#include <cstdlib>

#include "windows/yrda/files/panel_file_messages.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Leading blanks and tabs off; cut at the first line end or NUL.
void Trim(std::string* line) {
  size_t from = 0;
  while (from < line->size() && IsBlank((*line)[from])) ++from;
  // Starting from the first character that is not blank makes a line of blanks come out empty.
  size_t to = from;
  while (to < line->size() && (*line)[to] != '\r' && (*line)[to] != '\n' && (*line)[to] != '\0') ++to;
  *line = line->substr(from, to - from);
}

}  // namespace

bool YrdaLineReader::Physical(int limit, std::string* line, bool report) {
  line->clear();
  if (m_at >= m_text.size()) return false;
  size_t end = m_text.find('\n', m_at);
  if (end == std::string_view::npos) end = m_text.size();
  const size_t length = end - m_at;
  const bool cut = length > static_cast<size_t>(limit);
  // The limit is applied before trimming, so leading blanks use up part of it.
  line->assign(m_text.substr(m_at, cut ? static_cast<size_t>(limit) : length));
  // Moves past the whole line even when it was cut, so the dropped tail is never read as a record.
  // After a last line without a newline this lies one beyond the end, which the test at the top
  // allows for.
  m_at = end + 1;
  ++m_physical;
  if (cut && report) YRDAmessagef(kYrdaMsgLongLine, m_name.c_str(), m_physical, limit);
  Trim(line);
  return true;
}

bool YrdaLineReader::Header() {
  std::string line;
  // A longer first line is simply not the header.
  if (!Physical(kYrdaHeaderChars, &line, false)) return false;
  m_lineStart = m_physical;
  // Trailing blanks are not trimmed, so one after the header text makes the comparison fail.
  return line == kYrdaFileHeader;
}

void YrdaLineReader::Continue(std::string* line) {
  std::string next;
  while (!line->empty() && line->back() == '\\') {
    line->pop_back();
    bool more = false;
    while (Physical(kYrdaContinuedLineChars, &next)) {
      if (!next.empty() && next[0] == '/') continue;  // comments inside a record are skipped
      more = true;
      break;
    }
    // At the end of the file the record stands as it is, its backslash already removed.
    if (!more) return;
    if (line->size() + next.size() > static_cast<size_t>(kYrdaLogicalLineChars)) {
      YRDAmessagef(kYrdaMsgLongRecord, m_name.c_str(), m_lineStart, kYrdaLogicalLineChars);
      // With 4900 characters joined and 200 more to come, 99 are added. The difference cannot go
      // below zero, because a record starts far under the limit and each later append has passed
      // this check.
      line->append(next, 0, kYrdaLogicalLineChars - line->size());
      // Lines that still continue this one belong to it: skip them too.
      while (!next.empty() && next.back() == '\\' && Physical(kYrdaContinuedLineChars, &next)) {}
      return;
    }
    line->append(next);
  }
}

bool YrdaLineReader::CountLine(std::string* line) {
  while (Physical(kYrdaCountLineChars, line)) {
    if (line->empty() || (*line)[0] != '@') continue;
    m_lineStart = m_physical;
    Continue(line);
    return true;
  }
  return false;
}

bool YrdaLineReader::BodyLine(std::string* line) {
  while (Physical(kYrdaBodyLineChars, line)) {
    // The length is taken after trimming and before joining, so a short line is ignored even when
    // it ends in a backslash.
    if (line->size() < kYrdaShortLine || (*line)[0] == '/') continue;
    m_lineStart = m_physical;
    Continue(line);
    return true;
  }
  return false;
}

bool YrdaItems::Next(std::string_view* item, std::string_view separators) {
  while (m_at < m_text.size() && separators.find(m_text[m_at]) != std::string_view::npos) ++m_at;
  if (m_at >= m_text.size()) {
    m_ended = 0;
    return false;
  }
  const size_t from = m_at;
  while (m_at < m_text.size() && separators.find(m_text[m_at]) == std::string_view::npos) ++m_at;
  *item = m_text.substr(from, m_at - from);
  if (m_at < m_text.size()) {
    m_ended = m_text[m_at];
    ++m_at;
  } else {
    m_ended = 0;
  }
  return true;
}

bool YrdaItems::NextInt(int32_t* value, std::string_view separators) {
  std::string_view item;
  if (!Next(&item, separators)) return false;
  *value = YrdaInt(item);
  return true;
}

bool YrdaItems::NextReal(double* value, std::string_view separators) {
  std::string_view item;
  if (!Next(&item, separators)) return false;
  *value = YrdaReal(item);
  return true;
}

std::string_view YrdaTag(std::string_view line) { return line.substr(0, line.find_first_of(":,=")); }

YrdaItems YrdaItemsAfterTag(std::string_view line, std::string_view tag) {
  // A tag as long as the line means no separator followed it, and the record has no items.
  return YrdaItems(tag.size() < line.size() ? line.substr(tag.size() + 1) : std::string_view());
}

bool YrdaItems::NextStartsWith(char c, std::string_view separators) const {
  // Searches with its own position, so the item is still there for Next.
  size_t at = m_at;
  while (at < m_text.size() && separators.find(m_text[at]) != std::string_view::npos) ++at;
  return at < m_text.size() && m_text[at] == c;
}

int32_t YrdaInt(std::string_view item) {
  size_t i = 0;
  while (i < item.size() && (IsBlank(item[i]) || item[i] == '\n' || item[i] == '\r')) ++i;
  bool negative = false;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) negative = item[i++] == '-';
  int64_t value = 0;
  while (i < item.size() && item[i] >= '0' && item[i] <= '9') {
    // Growth stops once the limit is passed, so the value never exceeds 100,000,009 and cannot
    // overflow 64 bits however many digits follow. "99999999" stops there and is then lowered to
    // 10,000,000.
    if (value <= kYrdaFileNumberMax) value = value * 10 + (item[i] - '0');
    ++i;
  }
  if (value > kYrdaFileNumberMax) value = kYrdaFileNumberMax;
  return static_cast<int32_t>(negative ? -value : value);
}

double YrdaReal(std::string_view item) {
  // strtod needs a terminated text; items are short.
  char buffer[64];
  const size_t n = item.size() < sizeof buffer - 1 ? item.size() : sizeof buffer - 1;
  item.copy(buffer, n);
  buffer[n] = '\0';
  double value = std::strtod(buffer, nullptr);
  // Infinity and not-a-number become 0 instead of being limited: "1e999" gives 0, while "1e9"
  // gives 10,000,000.
  if (!std::isfinite(value)) return 0.0;
  if (value > kYrdaFileRealMax) value = kYrdaFileRealMax;
  if (value < -kYrdaFileRealMax) value = -kYrdaFileRealMax;
  return value;
}

bool YrdaBlank(std::string_view item) {
  for (char c : item) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

bool YrdaStarts(std::string_view text, std::string_view prefix) {
  // substr shortens to what is there, so a text shorter than the prefix simply compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

bool YrdaStartsNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Folds only the letters a to z, so the result does not depend on the locale.
    const char a = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
    const char b =
        prefix[i] >= 'a' && prefix[i] <= 'z' ? static_cast<char>(prefix[i] - 'a' + 'A') : prefix[i];
    if (a != b) return false;
  }
  return true;
}

int32_t YrdaTagNumber(std::string_view tag, size_t at) {
  // The test for 0 must come first, as tag[at - 1] would otherwise read before the tag.
  // "@HOTS_012" at 6 gives 12; "@HOTS_" has no digits and gives 0, not -1.
  if (at == 0 || tag.size() < at || tag[at - 1] != '_') return -1;
  return YrdaInt(tag.substr(at));
}

std::string_view YrdaBraced(std::string_view item, std::string_view* rest) {
  if (item.empty() || item[0] != '{') {
    if (rest) *rest = std::string_view();
    return item;
  }
  const size_t close = item.find('}', 1);
  if (close == std::string_view::npos) {
    if (rest) *rest = std::string_view();
    return item.substr(1);
  }
  // The rest can be passed in again to read a following group: "{a}{b}" gives "a", then "b".
  if (rest) *rest = item.substr(close + 1);
  return item.substr(1, close - 1);
}
