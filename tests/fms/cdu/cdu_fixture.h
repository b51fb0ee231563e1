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

class CduFolder {
 public:
  CduFolder();
  ~CduFolder();
  const std::filesystem::path& Path() const { return m_path; }
  // Compiles a page source (and optionally rewrites its parsed form first).
  void AddPage(const std::string& name, const std::string& source);
  void AddPage(const std::string& name, const PageSource& page);
  void AddBytes(const std::string& name, const std::vector<uint8_t>& bytes);
  // Compiles a page-list source into "list.gcl"; every page counts as present.
  void AddList(const std::string& source, const std::string& file = "list.gcl");

 private:
  std::filesystem::path m_path;
};

PageSource ParsedPage(const std::string& source);

// A page list of one CDU type over the given page names, start page the first.
std::string ListSource(int type, const std::vector<std::string>& names, int rows = 14, int columns = 24);

struct EngineDeleter {
  void operator()(SMcdu* c) const {
    c->Free();
    delete c;
  }
};
using Engine = std::unique_ptr<SMcdu, EngineDeleter>;
Engine NewEngine(const CduFolder& folder);
Engine LoadedEngine(const CduFolder& folder, const char* list = "list.gcl");

// The stream records of the output block: each record's bytes.
std::vector<std::vector<uint8_t>> StreamRecords(const CduOutputBlock& block);
// A row of the current character plane as text (empty cells as blanks).
std::string RowText(const SMcdu& c, int row, int first = 0, int count = kCduPlaneColumns);
