// The on-screen CDU's screen image against the records of a display stream,
// well-formed and hostile.
#include "io/cdu_screen_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "io/cio_cdu.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A stream as the block holds it: sequence byte, the records, then zeros.
std::vector<uint8_t> Stream(const Bytes& records) {
  std::vector<uint8_t> s(kCioCduStreamBytes, 0);
  s[0] = 0x5A;
  for (size_t i = 0; i < records.size() && i + 1 < s.size(); ++i) s[i + 1] = records[i];
  return s;
}

// A span record: row, first column, text, one attribute for every character.
Bytes Span(int row, int first, const std::string& text, uint8_t attr) {
  Bytes r(5 + 2 * text.size(), attr);
  r[0] = kCduOpSpan, r[1] = 0, r[2] = static_cast<uint8_t>(row), r[3] = static_cast<uint8_t>(first);
  r[4] = static_cast<uint8_t>(first + static_cast<int>(text.size()));
  std::copy(text.begin(), text.end(), r.begin() + 5);
  return r;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::string Row(const CduScreenImage& s, int row) {
  std::string text;
  for (int c = 0; c < kCduScreenColumns; ++c) {
    const uint8_t ch = s.characters[row * kCduScreenColumns + c];
    text += ch ? static_cast<char>(ch) : '.';
  }
  return text;
}

void Apply(CduScreenImage& s, const Bytes& records) {
  const std::vector<uint8_t> stream = Stream(records);
  s.Apply(stream.data(), static_cast<int>(stream.size()));
}

TEST(CduScreenImage, SpansRowsAndClearsChangeOnlyTheirCells) {
  CduScreenImage s;
  Apply(s, Join({Span(0, 2, "INIT/REF", 0x11), Span(13, 0, "ABC", 0x40)}));
  EXPECT_EQ(Row(s, 0), "..INIT/REF..............");
  EXPECT_EQ(s.attributes[2], 0x11);
  EXPECT_EQ(s.attributes[13 * 24 + 2], 0x40);

  // Clear columns 3-4 of row 0, then rewrite row 1 whole, then clear row 13.
  Bytes row{kCduOpRow, 0, 1};
  for (int i = 0; i < 24; ++i) row.push_back(static_cast<uint8_t>('a' + i % 26));
  row.insert(row.end(), 24, 0x02);
  Apply(s, Join({{kCduOpClearSpan, 0, 0, 3, 5}, row, {kCduOpClearRow, 0, 13}}));
  EXPECT_EQ(Row(s, 0), "..I..T/REF..............");
  EXPECT_EQ(s.attributes[3], 0);
  EXPECT_EQ(Row(s, 1), "abcdefghijklmnopqrstuvwx");
  EXPECT_EQ(s.attributes[24 + 23], 0x02);
  EXPECT_EQ(Row(s, 13), "........................");

  Apply(s, {kCduOpClear, 0});
  for (int p = 0; p < kCduImageCells; ++p) ASSERT_EQ(s.characters[p] | s.attributes[p], 0) << p;
}

TEST(CduScreenImage, LampRecordsSetEachLampFromItsBit) {
  struct Case {
    uint8_t bits;
    uint8_t exec, call, third, msg, offset;
  };
  for (const Case& c : {Case{0x10, 1, 0, 0, 0, 0}, Case{0x02, 0, 1, 0, 0, 0}, Case{0x04, 0, 0, 1, 0, 0},
                        Case{0x01, 0, 0, 0, 1, 0}, Case{0x08, 0, 0, 0, 0, 1}, Case{0x1F, 1, 1, 1, 1, 1},
                        Case{0xE0, 0, 0, 0, 0, 0}}) {
    CduScreenImage s;
    s.lampExec = s.lampCall = s.lampThird = s.lampMsg = s.lampOffset = 1;
    Apply(s, {kCduOpLamps, 0, c.bits});
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(s.lampExec, c.exec);
    EXPECT_EQ(s.lampCall, c.call);
    EXPECT_EQ(s.lampThird, c.third);
    EXPECT_EQ(s.lampMsg, c.msg);
    EXPECT_EQ(s.lampOffset, c.offset);
  }
}

TEST(CduScreenImage, DisplayOffKeepsTakingRecordsAndOnShowsThem) {
  CduScreenImage s;
  Apply(s, Join({{kCduOpDisplayOff, 0}, Span(2, 0, "HIDDEN", 0)}));
  EXPECT_EQ(s.displayOff, 1);
  EXPECT_EQ(Row(s, 2).substr(0, 6), "HIDDEN");
  Apply(s, {kCduOpDisplayOn, 0});
  EXPECT_EQ(s.displayOff, 0);
}

TEST(CduScreenImage, RecordsForOtherReadersAreSkippedAndAnUnknownOpEndsTheFrame) {
  CduScreenImage s;
  Apply(s, Join({{31, 4, 9, 9}, Span(0, 0, "A", 0), {17, 0}, Span(1, 0, "B", 0)}));
  EXPECT_EQ(Row(s, 0)[0], 'A');
  EXPECT_EQ(Row(s, 1)[0], '.');  // after the unknown op 17
  // A skipped record of length 0 ends the frame too.
  Apply(s, Join({{40, 0}, Span(2, 0, "C", 0)}));
  EXPECT_EQ(Row(s, 2)[0], '.');
}

// Bytes from a stream that a faulty or hostile writer filled: every cell
// written stays inside the planes, and decoding ends.
TEST(CduScreenImage, HostileRecordsNeverWriteOutsideThePlanesOrLoop) {
  struct Case {
    const char* what;
    Bytes records;
    int cell;       // a cell that must hold 'X' afterwards, or -1
    int emptyCell;  // a cell that must stay empty, or -1
  };
  const std::vector<Case> cases = {
      {"negative row", Join({Span(-1, 0, "XXXX", 0), Span(0, 0, "X", 0)}), 0, -1},
      {"row past the planes", Join({Span(21, 0, "X", 0), Span(0, 0, "X", 0)}), 0, -1},
      {"last row only partly in the planes", Span(20, 18, "XXXXXX", 0), 499, -1},
      {"columns past the row do not wrap", Span(0, 22, "XXXX", 0), 23, 24},
      {"negative first column", Span(0, -2, "XXXX", 0), 1, -1},
      {"end before first", Join({{kCduOpSpan, 0, 0, 5, 2, 'Y', 'Y'}, Span(0, 0, "X", 0)}), -1, 0},
      {"clear span end before first", Join({{kCduOpClearSpan, 0, 0, 5, 2}, Span(0, 0, "X", 0)}), 0, -1},
      {"negative skip length", Join({{41, 0xFE}, Span(0, 0, "X", 0)}), -1, 0},
      {"clear row of a negative row", Join({{kCduOpClearRow, 0, 0x80}, Span(0, 0, "X", 0)}), 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CduScreenImage s;
    Apply(s, c.records);
    if (c.cell >= 0) {
      EXPECT_EQ(s.characters[c.cell], 'X');
    }
    if (c.emptyCell >= 0) {
      EXPECT_EQ(s.characters[c.emptyCell], 0);
    }
  }
}

TEST(CduScreenImage, ARecordLongerThanTheStreamIsNotApplied) {
  // A span whose characters run past the stream's end: nothing is read past it.
  std::vector<uint8_t> stream(12, 0);
  const Bytes span = Span(0, 0, "XXXXXXXX", 0);  // 21 bytes
  for (size_t i = 0; i + 1 < stream.size(); ++i) stream[i + 1] = span[i];
  CduScreenImage s;
  s.Apply(stream.data(), static_cast<int>(stream.size()));
  EXPECT_EQ(s.characters[0], 0);

  // A full-screen record never fits the block's stream.
  CduScreenImage full;
  Apply(full, Join({{kCduOpFullScreen, 0, 'X', 'X'}}));
  EXPECT_EQ(full.characters[0], 0);

  // A stream of only span headers with no end: decoding stops at the end.
  std::vector<uint8_t> headers(kCioCduStreamBytes, 0);
  for (size_t i = 1; i + 4 < headers.size(); i += 5) {
    headers[i] = kCduOpSpan;
    headers[i + 2] = 0;
    headers[i + 3] = 1;
    headers[i + 4] = 1;
  }
  CduScreenImage h;
  h.Apply(headers.data(), static_cast<int>(headers.size()));
  EXPECT_EQ(h.characters[0], 0);
}

}  // namespace
