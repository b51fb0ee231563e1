#pragma once
// The checks of cdupages check: mistakes a page source can hold that the
// compiler accepts, each with its file and line.
#include <filesystem>
#include <string>
#include <vector>

#include "fms/pages/page_line_keys.h"
#include "page_source.h"

struct Finding {
  std::string file;
  int line = 0;  // 0: the file as a whole
  std::string text;
  bool warning = false;  // what the engine ignores: reported, not a mistake
};

// cduType: the page list's CDU type, -1 when unknown; keys: what the page's
// handler does with each line key (page_line_keys.h), null for a page
// without a handler.
std::vector<Finding> CheckPage(const std::string& file, const PageSource& page, int cduType = -1,
                               const PageKeyPlan* keys = nullptr);
std::vector<Finding> CheckList(const std::string& file, const PageListSource& list);
// The page list and every page source of a folder, parse errors included.
std::vector<Finding> CheckFolder(const std::filesystem::path& source);

std::string FindingText(const Finding& f);  // "file:line: text"
