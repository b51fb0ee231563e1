#pragma once
// Lines and tag numbers of panel-set configuration files, shared by the
// library's reader and the editing form's reader.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "windows/yrda/config/config_file.h"
#include "windows/yrda/files/panel_file_messages.h"

// Lines of a file read whole: leading blanks off, cut at the line end, at
// most kYrdaCfgLineChars characters (the rest of a longer line is dropped,
// and reported when the line is a record).
class YrdaCfgLines {
 public:
  // text must outlive the reader; path names the file in messages.
  YrdaCfgLines(std::string_view text, const char* path) : m_text(text), m_path(path) {}
  bool Next(std::string* line) {
    line->clear();
    if (m_at >= m_text.size()) return false;
    size_t end = m_text.find('\n', m_at);
    if (end == std::string_view::npos) end = m_text.size();
    const bool cut = end - m_at > static_cast<size_t>(kYrdaCfgLineChars);
    line->assign(m_text.substr(m_at, cut ? static_cast<size_t>(kYrdaCfgLineChars) : end - m_at));
    m_at = end + 1;
    ++m_number;
    size_t from = 0;
    while (from < line->size() && ((*line)[from] == ' ' || (*line)[from] == '\t')) ++from;
    size_t to = from;
    while (to < line->size() && (*line)[to] != '\r' && (*line)[to] != '\0') ++to;
    *line = line->substr(from, to - from);
    if (cut && !line->empty() && (*line)[0] == '@') YRDAmessagef(kYrdaMsgCfgLongLine, m_path, m_number);
    return true;
  }
  int32_t Number() const { return m_number; }

 private:
  std::string_view m_text;
  size_t m_at = 0;
  const char* m_path;
  int32_t m_number = 0;
};

// Reads the file at path whole through the program's file opener; false when
// it cannot be read (reported, naming the file).
bool YrdaCfgReadFile(const char* path, std::string* text);

// The digits of a tag from position at (all of them, so that "@CONFIG100"
// is number 100, not 0); -1 when there are none.
inline int32_t YrdaTagDigits(std::string_view tag, size_t at) {
  if (tag.size() <= at) return -1;
  int32_t value = 0;
  size_t i = at;
  for (; i < tag.size() && tag[i] >= '0' && tag[i] <= '9'; ++i) {
    value = std::min<int32_t>(value * 10 + (tag[i] - '0'), 1'000'000);
  }
  return i == at ? -1 : value;
}

// The items of a configuration line "@CONFIGnnn:{name},entries,navigation[,NOSCALE]".
struct YrdaConfigLine {
  std::string_view name;  // between "{" and the first "}"; without braces, the first item
  int32_t entries = 0;
  int32_t navigation = 0;
  bool noScale = false;
};
YrdaConfigLine YrdaReadConfigLine(std::string_view line, std::string_view tag);
