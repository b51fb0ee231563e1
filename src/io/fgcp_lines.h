#pragma once
// The report lines of the mode control panel's serial boards: "aa vvvv",
// a decimal address of at most two digits at the start and a hexadecimal
// value of at most four digits from the fourth character, ended by a line
// feed. Bytes come in pieces; a line may arrive in two reads, or two lines
// in one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The characters a line may hold before its line feed; a longer line is
// dropped whole, up to and with its line feed.
constexpr int kFgcpLineChars = 99;
// A report line holds at least this many characters before its line feed.
constexpr int kFgcpLineLeast = 8;
// Characters of an ignored line kept to show it.
constexpr size_t kFgcpIgnoredSampleChars = 24;

// Address and value of a report line; false when it is not one.
bool FgcpParseLine(std::string_view line, int32_t* address, uint32_t* value);

class FgcpLineReader {
 public:
  using Take = std::function<void(int32_t address, uint32_t value)>;
  // Adds bytes that arrived; every complete report line among them goes to
  // take, in order. Lines too short, too long or not of the form are dropped.
  void Add(const uint8_t* bytes, int count, const Take& take);
  void Clear();
  // Report lines taken since the last Clear.
  int Taken() const { return m_taken; }
  // Lines dropped (not empty) since the last TakeIgnored: the count, and the
  // first of them in *first (cut, bytes that are no printable ASCII as '?').
  int Ignored() const { return m_ignored; }
  int TakeIgnored(std::string* first);
  // The partial line waiting for its rest.
  std::string_view Waiting() const { return {m_line, static_cast<size_t>(m_length)}; }

 private:
  char m_line[kFgcpLineChars + 1] = {};
  int m_length = 0;
  bool m_overlong = false;  // the line has run past its room: dropped at its line feed
  void NoteIgnored();
  int m_taken = 0;
  int m_ignored = 0;
  std::string m_firstIgnored;
};
