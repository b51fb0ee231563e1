/*
 * Cuts a stream of bytes into lines and reads an address and a value from each. Add gathers
 * characters in m_line, which keeps a partial line between calls, and at a line feed gives the
 * waiting text to FgcpParseLine. What parses goes to take; the rest goes to NoteIgnored, to be
 * fetched later by TakeIgnored.
 */
#include "io/fgcp_lines.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The carriage return counts toward the least length: "12 01AF" followed by one gives 12 and 431,
// but those seven characters alone are refused. Text after the value is not looked at, and the
// outputs are written only on success.
bool FgcpParseLine(std::string_view line, int32_t* address, uint32_t* value) {
  if (line.size() < static_cast<size_t>(kFgcpLineLeast)) return false;
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  int digits = 0;
  int32_t a = 0;
  while (i < line.size() && digits < 2 && line[i] >= '0' && line[i] <= '9') {
    a = a * 10 + (line[i++] - '0');
    ++digits;
  }
  if (digits == 0) return false;
  // The value starts at the fourth character, after any blanks.
  size_t j = 3;
  while (j < line.size() && IsBlank(line[j])) ++j;
  uint32_t v = 0;
  digits = 0;
  while (j < line.size() && digits < 4 && HexDigit(line[j]) >= 0) {
    v = v * 16 + static_cast<uint32_t>(HexDigit(line[j++]));
    ++digits;
  }
  if (digits == 0) return false;
  *address = a;
  *value = v;
  return true;
}

void FgcpLineReader::Add(const uint8_t* bytes, int count, const Take& take) {
  for (int n = 0; n < count; ++n) {
    const char c = static_cast<char>(bytes[n]);
    if (c == '\n') {
      int32_t address = 0;
      uint32_t value = 0;
      if (!m_overlong && FgcpParseLine(Waiting(), &address, &value)) {
        ++m_taken;
        if (take) take(address, value);
      } else {
        NoteIgnored();
      }
      m_length = 0;
      m_overlong = false;
      continue;
    }
    // The carriage return takes room too. The hundredth character marks the line overlong, and the
    // flag holds until its line feed.
    if (m_length >= kFgcpLineChars) {
      m_overlong = true;
      continue;
    }
    m_line[m_length++] = c;
  }
  // The length stops at 99, so the terminator fits in the array's last place.
  m_line[m_length] = '\0';
}

void FgcpLineReader::NoteIgnored() {
  std::string_view line = Waiting();
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() && !m_overlong) return;
  // Later lines only raise the count; the sample stays that of the first.
  if (m_ignored++ > 0) return;
  m_firstIgnored.clear();
  for (const char c : line.substr(0, kFgcpIgnoredSampleChars))
    m_firstIgnored.push_back(c >= 0x20 && c < 0x7f ? c : '?');
  if (m_overlong || line.size() > kFgcpIgnoredSampleChars) m_firstIgnored += "...";
}

int FgcpLineReader::TakeIgnored(std::string* first) {
  const int count = m_ignored;
  if (first) *first = m_firstIgnored;
  m_ignored = 0;
  m_firstIgnored.clear();
  return count;
}

// The ignored count and its sample are kept, so lines not yet reported outlive a reopening.
void FgcpLineReader::Clear() {
  m_length = 0;
  m_overlong = false;
  m_line[0] = '\0';
  m_taken = 0;
}
