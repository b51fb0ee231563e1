// The report lines of the mode control panel's boards as they come in
// pieces, and the encoder steps between two reported positions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "io/fgcp_encoder.h"
#include "io/fgcp_lines.h"

namespace {

using Decoded = std::vector<std::pair<int32_t, uint32_t>>;

// Feeds the pieces one read each; the lines decoded after each read.
std::vector<Decoded> Feed(FgcpLineReader& reader, const std::vector<std::string>& pieces) {
  std::vector<Decoded> out;
  for (const std::string& piece : pieces) {
    Decoded d;
    reader.Add(reinterpret_cast<const uint8_t*>(piece.data()), static_cast<int>(piece.size()),
               [&d](int32_t address, uint32_t value) { d.emplace_back(address, value); });
    out.push_back(d);
  }
  return out;
}

TEST(FgcpLines, LinesAreDecodedWhenCompleteAndMalformedOnesDropped) {
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    std::vector<Decoded> decoded;
  };
  // A board ends its lines with a carriage return and a line feed: eight
  // characters before the line feed.
  const Case cases[] = {
      {"two lines in one read", {"00 0804\r\n30 0042\r\n"}, {{{0, 0x804}, {30, 0x42}}}},
      {"half a line waits for its rest", {"06 FF", "FE\r\n"}, {{}, {{6, 0xFFFE}}}},
      {"a line feed alone after seven characters", {"07 12ab\n"}, {{}}},
      {"fewer than eight characters", {"0 123\r\n", "06 12\r\n"}, {{}, {}}},
      {"no address or no value", {"xx 0001\r\n", "00 zzzzz\n", "00      \n"}, {{}, {}, {}}},
      {"more digits than the fields hold", {"123 45678\n"}, {{{12, 0x4567}}}},
      {"empty lines, then a good one", {"\n\r\n08 0003\r\n"}, {{{8, 3}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FgcpLineReader reader;
    EXPECT_EQ(Feed(reader, c.pieces), c.decoded);
  }
}

// A board that sends a line longer than the line's room, in reads of 81
// bytes as the link takes them: the line is dropped whole and the next one
// is read; nothing is written past the room.
TEST(FgcpLines, AnOverlongLineIsDroppedWholeAndTheNextOneRead) {
  FgcpLineReader reader;
  const std::string longLine = std::string(99, '7') + std::string(300, 'A') + " 0001\n";
  std::vector<std::string> pieces;
  const std::string bytes = longLine + "06 0010\r\n";
  for (size_t at = 0; at < bytes.size(); at += 81) pieces.push_back(bytes.substr(at, 81));
  Decoded all;
  for (const Decoded& d : Feed(reader, pieces)) all.insert(all.end(), d.begin(), d.end());
  EXPECT_EQ(all, (Decoded{{6, 0x10}}));
  EXPECT_EQ(reader.Waiting(), "");

  // Exactly the room's characters is still a line.
  const std::string full = "08 0003" + std::string(kFgcpLineChars - 7, ' ') + "\n";
  EXPECT_EQ(Feed(reader, {full}), (std::vector<Decoded>{{{8, 3}}}));
}

TEST(FgcpEncoder, StepsAreTheSigned16BitDifferenceAfterTheFirstReport) {
  struct Case {
    const char* what;
    std::vector<uint32_t> positions;
    std::vector<int32_t> steps;
  };
  const Case cases[] = {
      {"the first report only sets the memory", {30000, 30004}, {0, 4}},
      {"65535 after 0 is one down", {0, 65535}, {0, -1}},
      {"0 after 65535 is one up", {65535, 0}, {0, 1}},
      {"100 after 90", {90, 100}, {0, 10}},
      {"a decrease counts its detents", {10, 5}, {0, -5}},
      {"a fast turn down past 0", {10, 65500}, {0, -46}},
      {"a fast turn up past 65535", {65530, 40}, {0, 46}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FgcpEncoder e;
    std::vector<int32_t> steps;
    for (uint32_t p : c.positions) steps.push_back(e.Report(p));
    EXPECT_EQ(steps, c.steps);
  }
}

}  // namespace
