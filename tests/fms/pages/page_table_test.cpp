// The declared page list against the page manager's bindings and the
// bundled page list.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "build_paths.h"
#include "fmc_fixture.h"
#include "fms/page_ids.h"
#include "fms/page_manager.h"

namespace {

// Checks kCduPageList by page number, first against a live FMC's handlers and objects, then
// against the text of pages.lst, which needs no fixture. The second check runs one way: pages
// found only in the file pass.
class PageTable : public FmcTest {};

TEST_F(PageTable, EveryDeclaredHandlerIsBoundAndNoOtherPageIs) {
  std::map<int, const CduPageDeclaration*> rows;
  for (const CduPageDeclaration& d : kCduPageList) rows[d.id] = &d;
  for (int id = 0; id < kCduPageIds; ++id) {
    const auto row = rows.find(id);
    // An id with no row counts as undeclared, just like a "NoPageHandler" row, so gaps in the
    // numbering must be unbound too.
    const bool declared = row != rows.end() && std::string(row->second->handler) != "NoPageHandler";
    EXPECT_EQ(fmc->pageManager.HasHandler(id), declared) << "page " << id;
    EXPECT_EQ(fmc->pageManager.ObjectOf(id) != nullptr, declared) << "page " << id;
  }
}

TEST(CduPageList, EachRowIsTheBundledPageListsPageOfItsNumber) {
  std::ifstream file(std::string(TARVEN_DATA) + "/cdu/pages.lst");
  ASSERT_TRUE(file);
  const std::regex page(R"(^page\s+(\d+)\s+([A-Z0-9-]+))");
  std::map<int, std::string> listed;
  for (std::string line; std::getline(file, line);) {
    std::smatch m;
    if (std::regex_search(line, m, page)) listed[std::stoi(m[1].str())] = m[2].str();
  }
  ASSERT_FALSE(listed.empty());
  for (const CduPageDeclaration& d : kCduPageList) {
    // Stops before the lookup below, where operator[] would insert an empty name for a missing
    // number.
    ASSERT_TRUE(listed.count(d.id)) << d.name;
    EXPECT_EQ(listed[d.id], d.name) << "page " << d.id;
  }
}

}  // namespace
