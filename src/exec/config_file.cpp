/*
 * Reads a settings file into sections of key and value pairs and answers lookups from memory. Load
 * builds the path, reads the whole file, expands its byte codes and hands the text to Parse, which
 * feeds ParseLine line by line. Lookup and SetValue work on the resulting sections through
 * FindSection, ignoring case; SetValue changes memory only, not the file.
 */
#include "exec/config_file.h"

#include <cstring>

#include "exec/fixed_text.h"

namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The next token of s in the manner of a tokenizer: leading separators skipped,
// the token ends at the next separator. Empty when none is left.
std::string_view NextToken(std::string_view& s) {
  const size_t start = s.find_first_not_of(kConfigKeySeparators);
  if (start == std::string_view::npos) {
    s = {};
    return {};
  }
  s.remove_prefix(start);
  const size_t end = s.find_first_of(kConfigKeySeparators);
  const std::string_view token = s.substr(0, end);
  // Only the one separator that ended the token is removed; any further ones are skipped by the
  // next call.
  s.remove_prefix(end == std::string_view::npos ? s.size() : end + 1);
  return token;
}

}  // namespace

ConfigFile::ConfigFile(const char* fileName) {
  // A null or overlong name is not stored, and Load then returns 1 without touching the disk.
  if (fileName && std::strlen(fileName) <= kConfigMaxPath) {
    m_fileName = fileName;
    m_haveFileName = true;
  }
}

ConfigFile::~ConfigFile() = default;

const char* ConfigFile::GetPath() const { return m_havePath ? m_path.c_str() : nullptr; }

std::string ConfigFile::ExpandTokens(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (const char ch : raw) {
    // Taken as unsigned because plain char may be signed, and 0x90 would then be negative and
    // match no test.
    const unsigned char b = static_cast<unsigned char>(ch);
    if (b >= 1 && b <= 6) {
      // Codes 1 to 6 select entries 0 to 5, so byte 3 gives kConfigCodeTable[2]. Expansion runs
      // before parsing, so the result counts as if it stood in the file, and code 8 really starts
      // a new line.
      out.push_back(kConfigCodeTable[b - 1]);
    } else if (b == 8) {
      out += "\r\n";
    } else if (b != 0x90) {
      out.push_back(ch);
    }
  }
  return out;
}

int ConfigFile::Load(const char* folder) {
  m_folder.clear();
  m_loadResult = WholeFileResult::kMissing;
  if (!folder || std::strlen(folder) > kConfigMaxPath || !m_haveFileName) return 1;
  m_folder = folder;
  std::string path = m_folder;
  if (path.empty() || path.back() != '/') path += '/';
  path += m_fileName;
  if (path.size() > kConfigMaxPath) return 1;
  // Kept even when reading fails, so GetPath can name the file that was looked for.
  m_path = path;
  m_havePath = true;
  // An empty folder name is a missing setting, not the file-system root.
  if (m_folder.empty()) return 1;

  std::string raw;
  m_loadResult = ReadWholeFile(path, &raw, kConfigMaxFileBytes, m_folder);
  if (m_loadResult != WholeFileResult::kOk) return 1;
  // The codes are expanded in memory; the file on disk is never changed.
  Parse(ExpandTokens(raw));
  return 0;
}

void ConfigFile::Parse(std::string_view text) {
  while (!text.empty()) {
    const size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    // A line ends at LF; a CR before it belongs to the line end, whatever
    // editor wrote the file.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ParseLine(line);
  }
}

void ConfigFile::ParseLine(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  // Comments are cut before anything else, so a value cannot contain ";" or "#": "a#b" leaves "a".
  line = line.substr(0, line.find(';'));
  line = line.substr(0, line.find('#'));
  if (line.empty()) return;

  if (line.front() == '[') {
    const size_t close = line.find(']', 1);
    // Without a closing bracket the line is not a section and is tried as a key line below.
    if (close != std::string_view::npos) {
      std::string_view name = TrimBlanks(line.substr(1, close - 1));
      m_sections.push_back({std::string(name.substr(0, kConfigMaxSectionName)), {}});
      return;
    }
  }
  // Keys ahead of the first section header belong nowhere and are dropped.
  if (m_sections.empty()) return;

  std::string_view rest = line;
  const std::string_view key = NextToken(rest);
  const std::string_view value = NextToken(rest);
  // A key without a value is not stored, so Lookup reports it as missing instead of returning an
  // empty text.
  if (key.empty() || value.empty()) return;
  m_sections.back().keys.push_back({std::string(TrimBlanks(key)), std::string(TrimBlanks(value))});
}

ConfigSection* ConfigFile::FindSection(std::string_view name) {
  // The first match wins: when a section name occurs twice, keys under the second are not found.
  for (ConfigSection& s : m_sections) {
    if (TextEqualNoCase(s.name, name)) return &s;
  }
  return nullptr;
}

// The buffer is written only on a match, so a default placed in it beforehand survives a result of
// 1.
int ConfigFile::Lookup(const char* section, const char* key, char* value, int length) {
  if (!section || !key || !value || length < 1) return 1;
  const ConfigSection* s = FindSection(section);
  if (!s) return 1;
  for (const ConfigKey& k : s->keys) {
    if (TextEqualNoCase(k.name, key)) {
      TextCopy(value, static_cast<size_t>(length), k.value);
      return 0;
    }
  }
  return 1;
}

int ConfigFile::SetValue(const char* section, const char* key, const char* value) {
  if (!section || !key || !value) return 1;
  ConfigSection* s = FindSection(section);
  if (!s) {
    m_sections.push_back({section, {}});
    // Taken after push_back, since a growing vector may move its elements and make earlier section
    // pointers invalid.
    s = &m_sections.back();
  }
  for (ConfigKey& k : s->keys) {
    if (TextEqualNoCase(k.name, key)) {
      k.value = value;
      return 0;
    }
  }
  s->keys.push_back({key, value});
  return 0;
}
