#pragma once
// A display folder in a temporary directory, filled from readable page
// sources, and an engine loaded from it.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fms/cdu/smcdu.h"
#include "page_source.h"
#include "support/temp_dir.h"

class CduFolder {
 public:
  const std::filesystem::path& Path() const { return m_dir.Path(); }
  // Compiles a page source (and optionally rewrites its parsed form first).
  void AddPage(const std::string& name, const std::string& source);
  void AddPage(const std::string& name, const PageSource& page);
  void AddBytes(const std::string& name, const std::vector<uint8_t>& bytes);
  // Compiles a page-list source into "list.gcl"; every page counts as present.
  void AddList(const std::string& source, const std::string& file = "list.gcl");

 private:
  TempDir m_dir{"cdu"};
};

PageSource ParsedPage(const std::string& source);

// A page list of one CDU type over the given page names, start page the first.
std::string ListSource(int type, const std::vector<std::string>& names, int rows = 14, int columns = 24);

using Engine = std::unique_ptr<SMcdu>;
Engine NewEngine(const CduFolder& folder);
Engine LoadedEngine(const CduFolder& folder, const char* list = "list.gcl");

// The stream records of the output block: each record's bytes.
std::vector<std::vector<uint8_t>> StreamRecords(const CduOutputBlock& block);
// A row of the current character plane as text (empty cells as blanks).
std::string RowText(const SMcdu& c, int row, int first = 0, int count = kCduPlaneColumns);

// Keys as the FMC hands them over: one key code per frame as tag 9.
constexpr int kKeyDel = 67, kKeyClr = 69, kKeyPlusMinus = 39;
int KeyCode(char ch);  // the key that types ch
void Press(SMcdu& c, int code);
void Type(SMcdu& c, const std::string& text);
