/*
 * Splits source text into lines and words and turns words into checked values. A caller takes the
 * lines, splits each with the word reader, and passes single words to the number, real and name
 * checks. These report failure by their result, and the line helper puts a place in front of a
 * message.
 */
#include "source_text.h"

#include <cstdlib>
#include <sstream>

#include "fms/cdu/cdu_records.h"

namespace cdupages {

const char* const kPageNameRule = "page names are 1-16 letters, digits and '-': ";

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // A '#' starts a comment just at the start of a word; a#b stays one word.
    if (i >= line.size() || line[i] == '#') break;
    if (line[i] == '"') {
      const size_t end = line.find('"', i + 1);
      // A missing closing quote takes the rest of the line, and "" gives an empty word.
      words.push_back(line.substr(i + 1, (end == std::string::npos ? line.size() : end) - i - 1));
      i = end == std::string::npos ? line.size() : end + 1;
    } else {
      const size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
      words.push_back(line.substr(start, i - start));
    }
  }
  return words;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool Number(const std::string& s, long lo, long hi, long& out) {
  if (s.empty()) return false;
  // Decimal (leading zeros too, never octal), or hex with 0x.
  const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, hex ? 16 : 10);
  // Left-over characters refuse the word, so "12x" fails and out keeps its old value.
  if (*end || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool Real(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !*end;
}

std::string Where(size_t line, const std::string& what) {
  return "line " + std::to_string(line + 1) + ": " + what;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool PageNameOk(const std::string& name) {
  // The size leaves room for a closing zero.
  if (name.empty() || name.size() >= static_cast<size_t>(kCduPageNameSize)) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
      return false;
  return true;
}

}  // namespace cdupages
