#pragma once
// Lines and tag numbers of panel-set configuration files, shared by the
// library's reader and the editing form's reader.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "windows/yrda/config_file.h"
#include "windows/yrda/panel_file_messages.h"

struct YrdaFileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// Lines of the file: leading blanks off, cut at the line end, at most
// kYrdaCfgLineChars characters (the rest of a longer line is dropped, and
// reported when the line is a record).
class YrdaCfgLines {
 public:
  YrdaCfgLines(FILE* file, const char* path) : m_file(file), m_path(path) {}
  bool Next(std::string* line) {
    line->clear();
    int c = std::getc(m_file);
    if (c == EOF) return false;
    bool cut = false;
    while (c != EOF && c != '\n') {
      if (static_cast<int>(line->size()) < kYrdaCfgLineChars) {
        line->push_back(static_cast<char>(c));
      } else {
        cut = true;
      }
      c = std::getc(m_file);
    }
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
  FILE* m_file;
  const char* m_path;
  int32_t m_number = 0;
};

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
