/*
 * Builds both texts in memory from failure item rows, through Section and Key. The list refers to
 * catalogue entries by name, not by number: its headings take numbers too, so the two numberings
 * drift apart. Neither function touches a file.
 */
#include "item_files_text.h"

#include <string_view>

#include "ios/item_files.h"

namespace itemfiles {
namespace {

constexpr const char* kPreamble =
    "; Written by the itemfiles tool from the trainer's table of failure items\n"
    "; (src/blocks/ios/failure_items.h): change the table and write the files again.\n";

void Section(std::string& out, const char* prefix, size_t number) {
  out += '[';
  out += prefix;
  out += std::to_string(number);
  out += "]\n";
}

void Key(std::string& out, const char* key, std::string_view value) {
  out += key;
  out += " = ";
  out += value;
  out += '\n';
}

}  // namespace

std::string CatalogueText(std::span<const FailureItemRow> rows) {
  std::string out = kPreamble;
  out += "; The item catalogue: every failure item, by name.\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    out += '\n';
    Section(out, kItemCatalogueSectionPrefix, i + 1);
    Key(out, kItemNameKey, rows[i].name);
    Key(out, kItemDescriptionKey, rows[i].description);
  }
  return out;
}

std::string ListText(std::span<const FailureItemRow> rows) {
  // The body is built first because the header above it needs the final record count.
  std::string body;
  size_t records = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Only neighbouring rows are compared, so a group whose rows are split gets a second heading.
    // Groups A, A, B give heading 1, items 2 and 3, heading 4, item 5, and a count of 5.
    if (i == 0 || std::string_view(rows[i - 1].group) != rows[i].group) {
      body += '\n';
      Section(body, kItemListSectionPrefix, ++records);
      Key(body, kItemListHeadingKey, rows[i].group);
    }
    body += '\n';
    Section(body, kItemListSectionPrefix, ++records);
    Key(body, kItemListItemKey, rows[i].name);
  }
  std::string out = kPreamble;
  out += "; The item list: the failure list's headings and items, in order.\n\n";
  out += '[';
  out += kItemListHeaderSection;
  out += "]\n";
  Key(out, kItemListCountKey, std::to_string(records));
  Key(out, kItemListAllItemsKey, "0");
  return out + body;
}

}  // namespace itemfiles
