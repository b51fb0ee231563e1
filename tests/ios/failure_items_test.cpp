// The trainer's one table of failure items: its rules, the modules taking
// their names from it, and the bundled item catalogue and item list that are
// written from it.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/ios/cios_output.h"
#include "blocks/ios/failure_items.h"
#include "blocks/ios/named_item_table.h"
#include "build_paths.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "ios/item_files.h"
#include "item_files_text.h"

namespace fs = std::filesystem;

namespace {

// Checks the failure item table from three sides: its own rules on small tables built here, its
// use by the modules, and the bundled files written from it. The module check reads the source
// tree as text, so it depends on the source root given by the build and on how names and lookups
// are spelled. The file checks compare the bundled pair with the generator's text byte for byte,
// then read it back through ConfigFile. Headings share one numbering with the items, which is why
// several tests rebuild that order from the group changes between neighbouring rows.
const fs::path kRoot = TARVEN_SOURCE_ROOT;
const fs::path kTableHeader = kRoot / "src/blocks/ios/failure_items.h";

// Binary mode keeps line ends as they are for the exact comparison. A file that cannot be opened
// gives an empty string, so callers find a missing file through their own checks.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A table of rows whose texts it owns.
struct Table {
  // Rows keep bare pointers into these strings. A deque leaves its elements in place when it grows
  // at the end; a vector would move them and leave the pointers dangling.
  std::deque<std::string> texts;
  std::vector<FailureItemRow> rows;
  const char* Keep(std::string s) { return texts.emplace_back(std::move(s)).c_str(); }
  // The item is the row's own index, which satisfies the position rule. The heading comes before
  // the description here, the other way round from the row itself.
  void Add(const std::string& name, const std::string& group, const std::string& description = "An item") {
    rows.push_back({static_cast<FailureItem>(rows.size()), Keep(name), Keep(description), Keep(group)});
  }
  void AddMany(size_t n, const std::string& group) {
    for (size_t i = 0; i < n; ++i) Add(group + " ITEM " + std::to_string(i), group);
  }
};

// Each case breaks one rule of a sound two-group table, or probes a limit.
TEST(FailureTable, FaultsAreFoundAndLimitsHeld) {
  const std::string longest(kFailureItemNameMax, 'N');
  const std::string longestText(kFailureItemDescriptionMax, 'D');
  // A case changes a sound table of A ONE, A TWO and B ONE. New rows mostly join B, the last
  // group, so that no case breaks the rule against split groups by accident; adding to A does so
  // on purpose.
  const struct {
    const char* what;
    std::function<void(Table&)> change;
    bool sound;
  } cases[] = {
      {"as built", [](Table&) {}, true},
      {"longest name", [&](Table& t) { t.Add(longest, "B"); }, true},
      {"name one too long", [&](Table& t) { t.Add(longest + "N", "B"); }, false},
      {"longest description and heading", [&](Table& t) { t.Add("X", longestText, longestText); }, true},
      {"description one too long", [&](Table& t) { t.Add("X", "B", longestText + "D"); }, false},
      {"heading one too long", [&](Table& t) { t.Add("X", longestText + "D"); }, false},
      {"same name", [](Table& t) { t.Add("A ONE", "B"); }, false},
      {"name differing in case only", [](Table& t) { t.Add("a One", "B"); }, false},
      {"name differing by a blank", [](Table& t) { t.Add("A  ONE", "B"); }, true},
      {"empty name", [](Table& t) { t.Add("", "B"); }, false},
      {"name with a comment character", [](Table& t) { t.Add("X;Y", "B"); }, false},
      {"name with the other comment character", [](Table& t) { t.Add("X#Y", "B"); }, false},
      {"name with the key separator", [](Table& t) { t.Add("X=Y", "B"); }, false},
      {"name with a leading blank", [](Table& t) { t.Add(" X", "B"); }, false},
      {"name with a trailing blank", [](Table& t) { t.Add("X ", "B"); }, false},
      {"name with a tab", [](Table& t) { t.Add("X\tY", "B"); }, false},
      {"name with a stored code", [](Table& t) { t.Add("X\x06Y", "B"); }, false},
      {"name beyond ASCII", [](Table& t) { t.Add("X\xC4Y", "B"); }, false},
      {"empty description", [](Table& t) { t.Add("X", "B", ""); }, false},
      {"description with a comment character", [](Table& t) { t.Add("X", "B", "on; off"); }, false},
      {"empty heading", [](Table& t) { t.Add("X", ""); }, false},
      {"null name", [](Table& t) { t.rows[0].name = nullptr; }, false},
      {"row off its item's position", [](Table& t) { t.rows[1].item = FailureItem::kFmcFail; }, false},
      {"group split", [](Table& t) { t.Add("X", "A"); }, false},
      // Records are items and headings: 2 groups of the table's 3 items make 5.
      {"999 records", [](Table& t) { t.AddMany(kIosMaxNamedItems - 5 - 1, "C"); }, true},
      {"1000 records", [](Table& t) { t.AddMany(kIosMaxNamedItems - 5, "C"); }, false},
  };
  // The table is built anew for each case, so no change carries over to the next one.
  for (const auto& c : cases) {
    Table t;
    t.Add("A ONE", "A");
    t.Add("A TWO", "A");
    t.Add("B ONE", "B");
    c.change(t);
    // Null means a sound table; otherwise the result is a text that names the fault, shown when
    // the outcome is not the expected one.
    const char* fault = FailureTableFault(t.rows);
    EXPECT_EQ(fault == nullptr, c.sound) << c.what << ": " << (fault ? fault : "no fault");
  }
}

// The enumerators of FailureItem, in order, read from the table's header.
std::vector<std::string> Enumerators() {
  const std::string text = ReadAll(kTableHeader);
  const size_t begin = text.find("enum class FailureItem");
  const size_t end = text.find("kCount", begin);
  std::vector<std::string> names;
  if (begin == std::string::npos || end == std::string::npos) return names;
  // The text stops before kCount, so the closing enumerator is not taken for an item.
  const std::string body = text.substr(begin, end - begin);
  // A name is taken only when a comma follows it directly. The caller compares the number found
  // with kCount, so a differently written enumerator shows up there.
  const std::regex enumerator(R"(\b(k\w+),)");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), enumerator); it != std::sregex_iterator();
       ++it)
    names.push_back((*it)[1]);
  return names;
}

// True when a call of a name lookup has a quoted text among its arguments
// (before the statement's end).
bool LooksUpALiteral(const std::string& text) {
  for (const char* lookup : {"FindByName(", "SensorFindItem(", "FmcFindNamedItem("}) {
    for (size_t at = text.find(lookup); at != std::string::npos; at = text.find(lookup, at + 1)) {
      // The search runs to the next semicolon, or to the end of the text if there is none. A quote
      // later in the same statement therefore counts too, even outside the call's brackets.
      const size_t end = text.find(';', at);
      if (text.substr(at, end == std::string::npos ? std::string::npos : end - at).find('"') !=
          std::string::npos)
        return true;
    }
  }
  return false;
}

// Every module names its items through the table: no source but the table
// writes an item's name as a literal or passes a literal to a lookup, and
// every item of the table is taken by some module.
TEST(FailureTable, TheModulesTakeTheirNamesFromIt) {
  const std::vector<std::string> enumerators = Enumerators();
  // This must hold before the scan, because a short list would leave items unchecked without a
  // word.
  ASSERT_EQ(enumerators.size(), static_cast<size_t>(FailureItem::kCount))
      << "enumerators read from " << kTableHeader;
  // Starts with the full set; a name leaves it once some source mentions it, so what remains at
  // the end is unused.
  std::set<std::string> unused(enumerators.begin(), enumerators.end());
  size_t sources = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    const std::string ext = entry.path().extension().string();
    // The table's own header is left out, since it holds the names as literals and would fail the
    // check.
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp") || entry.path() == kTableHeader) continue;
    ++sources;
    const std::string text = ReadAll(entry.path());
    const std::string file = fs::relative(entry.path(), kRoot).generic_string();
    for (const FailureItemRow& row : kFailureItems)
      EXPECT_EQ(text.find('"' + std::string(row.name) + '"'), std::string::npos)
          << file << " writes \"" << row.name << "\" itself";
    EXPECT_FALSE(LooksUpALiteral(text)) << file << " looks an item up by a literal name";
    for (auto it = unused.begin(); it != unused.end();)
      it = text.find("FailureItem::" + *it) != std::string::npos ? unused.erase(it) : std::next(it);
  }
  // Guards against passing on a nearly empty tree, where no literal could be found.
  ASSERT_GT(sources, 100u) << "the source tree is not where the test looks: " << kRoot;
  EXPECT_EQ(unused, std::set<std::string>{}) << "items of the table that no module looks up";
}

// What a module finds in a table installed in the list's order: the item's
// position among the list's headings and items.
TEST(FailureTable, EveryItemIsFoundAtItsPlaceInTheList) {
  auto ios = std::make_unique<CIOSOutput>();
  std::vector<int32_t> expected;
  int32_t p = 0;
  // Two groups of two and one items give heading 0, items 1 and 2, heading 3, item 4, so expected
  // holds 1, 2, 4. Heading records get a description and no name.
  for (size_t i = 0; i < std::size(kFailureItems); ++i) {
    const FailureItemRow& row = kFailureItems[i];
    // The view makes this compare the text; two bare pointers would compare addresses.
    if (i == 0 || std::string_view(kFailureItems[i - 1].group) != row.group) {
      TextCopy(ios->itemTable[p].description, row.group);
      ios->itemTable[p].number = p;
      ++p;
    }
    TextCopy(ios->itemTable[p].name, row.name);
    ios->itemTable[p].number = p;
    expected.push_back(p++);
  }
  ios->itemCount = p;
  for (size_t i = 0; i < std::size(kFailureItems); ++i) {
    const int32_t n = NamedItemTable::FindByName(ios.get(), FailureItemName(static_cast<FailureItem>(i)));
    EXPECT_EQ(n, expected[i]) << kFailureItems[i].name;
    // Setting the state through the found index and asking IsActive shows that both use the same
    // record.
    ios->itemTable[n].state = 1;
    EXPECT_TRUE(NamedItemTable::IsActive(ios.get(), n)) << kFailureItems[i].name;
  }
}

// Any change to the table needs the files written again, as a difference of one byte fails here.
TEST(BundledItemFiles, AreTheToolsOutputForTheTable) {
  const fs::path data = kRoot / "data";
  EXPECT_EQ(ReadAll(data / kItemCatalogueFile), itemfiles::CatalogueText(kFailureItems))
      << "write the item files again: itemfiles data";
  EXPECT_EQ(ReadAll(data / kItemListFile), itemfiles::ListText(kFailureItems))
      << "write the item files again: itemfiles data";
}

// Lookup returns 0 when the key is found. The marker keeps a missing key apart from one with an
// empty value.
std::string Value(ConfigFile& file, const std::string& section, const char* key) {
  char value[512];
  return file.Lookup(section.c_str(), key, value, sizeof value) == 0 ? value : "(absent)";
}

// Read back as configuration files, the bundled pair gives the table: the
// catalogue every name and description, the list a heading before each
// group and then the group's items, under the header's count.
TEST(BundledItemFiles, ReadBackAsTheTable) {
  const std::string data = (kRoot / "data").string();
  ConfigFile catalogue(kItemCatalogueFile);
  ConfigFile list(kItemListFile);
  ASSERT_EQ(catalogue.Load(data.c_str()), 0);
  ASSERT_EQ(list.Load(data.c_str()), 0);

  const std::string itemSection = kItemCatalogueSectionPrefix;
  const size_t n = std::size(kFailureItems);
  // Sections are numbered from 1, so row i stands in section i + 1. The lookup after the loop
  // makes sure that no further item follows.
  for (size_t i = 0; i < n; ++i) {
    const std::string section = itemSection + std::to_string(i + 1);
    EXPECT_EQ(Value(catalogue, section, kItemNameKey), kFailureItems[i].name) << section;
    EXPECT_EQ(Value(catalogue, section, kItemDescriptionKey), kFailureItems[i].description) << section;
  }
  EXPECT_EQ(Value(catalogue, itemSection + std::to_string(n + 1), kItemNameKey), "(absent)");

  std::vector<std::string> expected, read;
  for (size_t i = 0; i < n; ++i) {
    if (i == 0 || std::string_view(kFailureItems[i - 1].group) != kFailureItems[i].group)
      expected.push_back(std::string("heading ") + kFailureItems[i].group);
    expected.push_back(std::string("item ") + kFailureItems[i].name);
  }
  // The count covers headings as well as items: three items in two groups make 5.
  EXPECT_EQ(Value(list, kItemListHeaderSection, kItemListCountKey), std::to_string(expected.size()));
  EXPECT_EQ(Value(list, kItemListHeaderSection, kItemListAllItemsKey), "0");
  const std::string entrySection = kItemListSectionPrefix;
  // Reads one section past the expected end, so a surplus entry lands in read and breaks the
  // comparison.
  for (size_t k = 1; k <= expected.size() + 1; ++k) {
    const std::string section = entrySection + std::to_string(k);
    const std::string heading = Value(list, section, kItemListHeadingKey);
    const std::string item = Value(list, section, kItemListItemKey);
    // Both keys are tried in every section, so one that holds a heading and an item adds two
    // entries and is noticed.
    if (heading != "(absent)") read.push_back("heading " + heading);
    if (item != "(absent)") read.push_back("item " + item);
  }
  EXPECT_EQ(read, expected);
}

}  // namespace
