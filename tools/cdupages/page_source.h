#pragma once
// The readable source of the CDU page list and page files
// (docs/formats/cdu-pages.md), and the writers of their binary forms.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fms/cdu/cdu_records.h"

struct PageListEntry {
  int id = 0;
  std::string name;
  std::vector<CduPageLink> links;  // pageName: the page the key is pressed on
  std::vector<int> linkLines;      // source line of each link
  uint8_t functionNumber = 0;
  int16_t conditionTag = 0;
  uint8_t conditionValue = 0;
  int line = 0;  // source line of the page statement
};

struct MessageEntry {
  int id = 0;
  uint8_t queue = 0;
  std::string text;
};

struct PageListSource {
  std::string name;
  uint8_t cduType = 0;
  uint8_t messageColour = 0;
  uint8_t rows = 14;
  uint8_t columns = 24;
  uint8_t header = 0;
  std::string startPage;
  int startLine = 0;
  std::vector<PageListEntry> pages;    // by id, 0 up
  std::vector<MessageEntry> messages;  // by id, 10 up
};

// Where a field of a page source was written.
struct FieldSource {
  int line = 0;                              // its marker's screen row or its field statement
  bool marker = false;                       // placed by a [tag] marker in the screen
  bool described = false;                    // a field statement gave its variants
  std::array<int, kCduVariants> variants{};  // line of each variant statement, 0 = none
};

struct PageSource {
  int version = 3;  // 0 for "1.0" up to 3 for "1.3"
  uint8_t rows = 14;
  uint8_t columns = 24;
  char characters[kCduPlaneCells] = {};
  uint8_t attributes[kCduPlaneCells] = {};
  std::vector<CduTagRecord> tags;
  CduLineKeyRecord lineKeys[kCduLineKeys] = {};
  // Source lines, for the checks: one per tag record, and per line key.
  std::vector<FieldSource> fieldSources;
  int keyLines[kCduLineKeys] = {};
  // The source has a screen, field or key statement. One without is a page
  // not written yet, which check and compile refuse (tests build blank
  // pages from empty sources).
  bool content = false;
};
extern const char* const kEmptyPageSource;

// Parsers: false with a message naming the line on the first error.
bool ParsePageList(const std::string& text, PageListSource& out, std::string& error);
bool ParsePage(const std::string& text, PageSource& out, std::string& error);
// False with a message when the page's version cannot hold what it says.
bool FitsVersion(const PageSource& page, std::string& error);

// Binary images. pageFilePresent[i] false writes page i with an empty name.
std::vector<uint8_t> WritePageList(const PageListSource& list, const std::vector<bool>& pageFilePresent);
std::vector<uint8_t> WritePage(const PageSource& page);

// A screen as rows of text: each row's characters between bars, then the row's
// attribute bytes in hex.
std::string DumpScreen(const char* characters, const uint8_t* attributes, int rows, int columns);

// Kind names of the page source: the number of a name or a number, -1 when
// it is neither.
int FormatKindByName(const std::string& word);
int EntryKindByName(const std::string& word);
