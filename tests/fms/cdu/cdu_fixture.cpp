/*
 * Turns readable page and list sources into the binary files an engine loads, then drives that
 * engine and reads its output back as plain values. Sources are parsed, written to bytes and
 * stored in the folder, so pages and list must be added before LoadedEngine runs. Typing goes
 * through KeyCode and Press, one engine frame per character.
 */
#include "cdu_fixture.h"

#include <gtest/gtest.h>

void CduFolder::AddBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  m_dir.Write(name, std::string(bytes.begin(), bytes.end()));
}

PageSource ParsedPage(const std::string& source) {
  PageSource page;
  std::string error;
  EXPECT_TRUE(ParsePage(source, page, error)) << error;
  return page;
}

void CduFolder::AddPage(const std::string& name, const std::string& source) {
  AddPage(name, ParsedPage(source));
}

void CduFolder::AddPage(const std::string& name, const PageSource& page) { AddBytes(name, WritePage(page)); }

void CduFolder::AddList(const std::string& source, const std::string& file) {
  PageListSource list;
  std::string error;
  // A source that fails to parse leaves this function at once, so no list file is written and a
  // later Load has nothing new to read.
  ASSERT_TRUE(ParsePageList(source, list, error)) << error;
  AddBytes(file, WritePageList(list, std::vector<bool>(list.pages.size(), true)));
}

std::string ListSource(int type, const std::vector<std::string>& names, int rows, int columns) {
  // names.front() becomes the start page, so names must hold at least one entry.
  std::string s = "name TEST\ntype " + std::to_string(type) + "\nmessage-colour 4\nrows " +
                  std::to_string(rows) + "\ncolumns " + std::to_string(columns) + "\nstart " + names.front() +
                  "\n";
  for (size_t i = 0; i < names.size(); ++i) s += "page " + std::to_string(i) + " " + names[i] + "\n";
  s += "message 10 1 \"DELETE\"\nmessage 11 1 \"INVALID ENTRY\"\n";
  return s;
}

Engine NewEngine(const CduFolder& folder) {
  Engine c(new SMcdu());
  c->SetDisplayFolder(folder.Path().c_str());
  return c;
}

Engine LoadedEngine(const CduFolder& folder, const char* list) {
  Engine c = NewEngine(folder);
  EXPECT_TRUE(c->Load(list));
  return c;
}

std::vector<std::vector<uint8_t>> StreamRecords(const CduOutputBlock& block) {
  std::vector<std::vector<uint8_t>> records;
  // Records begin at byte 1 and end at a zero byte or at streamLength. A span's size follows from
  // its bytes 3 and 4: with 2 and 6 there it takes 5 + 2 * 4 = 13 bytes.
  int i = 1;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&block);
  while (i < block.streamLength && b[i] != 0) {
    int size = 2;
    if (b[i] == kCduRecordSpan)
      size = 5 + 2 * (b[i + 4] - b[i + 3]);
    else if (b[i] == kCduRecordLamps)
      size = 3;
    records.emplace_back(b + i, b + i + size);
    i += size;
  }
  return records;
}

std::string RowText(const SMcdu& c, int row, int first, int count) {
  std::string s;
  for (int i = first; i < first + count && i < kCduPlaneColumns; ++i) {
    const char ch = c.characters[row * kCduPlaneColumns + i];
    s += ch ? ch : ' ';
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

int KeyCode(char ch) {
  if (ch >= '1' && ch <= '9') return 27 + (ch - '0');
  if (ch == '0') return 38;
  if (ch == '.') return 37;
  if (ch >= 'A' && ch <= 'Z') return 40 + (ch - 'A');
  if (ch == ' ') return 66;
  if (ch == '/') return 68;
  if (ch == '-') return kKeyPlusMinus;
  return 71;  // '+'
}

void Press(SMcdu& c, int code) {
  const uint8_t key = static_cast<uint8_t>(code);
  // The key is handed over before Update, which handles it in that same frame.
  c.SetTag(9, 0, &key, 1);
  c.Update();
}

void Type(SMcdu& c, const std::string& text) {
  for (char ch : text) Press(c, KeyCode(ch));
}
