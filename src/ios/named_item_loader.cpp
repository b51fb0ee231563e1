/*
 * Builds the failure list in three passes: the catalogue is read into memory, the list's sections
 * are walked in order and turned into records by looking each item up in the catalogue, and, when
 * the list asks for all items, those records give way to one per catalogue entry. Each pass reads
 * what the one before it left in the load, so their order matters. A record's flags and conditions
 * are changed by taking a copy with FailureDataOf, editing it and putting it back with
 * SetFailureData.
 */
#include "ios/named_item_loader.h"

#include <cstring>

#include "exec/config_reader.h"
#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ios/failure_record.h"
#include "ios/item_files.h"

namespace {

// The catalogue holds at most this many entries; the table shows at most
// kIosMaxNamedItems of them.
constexpr int32_t kCatalogueEntries = kIosNamedItems;

// Reads one value into a zeroed buffer of max + 1 characters and cuts it at the first null. A
// missing key returns an empty string, and present, when given, tells whether the key was found.
std::string Get(ConfigReader& file, const std::string& section, const char* key, size_t max, bool* present) {
  std::string value(max + 1, '\0');
  const bool found = file.GetString(section.c_str(), key, value.data(), static_cast<int>(max + 1)) == 0;
  if (present) *present = found;
  if (!found) return {};
  value.resize(std::strlen(value.c_str()));
  return value;
}

std::string Trim(std::string text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Takes the first match, so of two catalogue entries whose names differ only in case the later is
// never found.
int32_t FindInCatalogue(const std::vector<NamedItemCatalogueEntry>& catalogue, const std::string& name) {
  for (size_t i = 0; i < catalogue.size(); ++i)
    if (TextCompareNoCase(catalogue[i].name.c_str(), name.c_str()) == 0) return static_cast<int32_t>(i);
  return -1;
}

// An item's record as the list enters it: listed, closed, with its
// conditions at their defaults.
NamedItemRecord ItemRecord(int32_t number, const std::string& name, const std::string& description,
                           int32_t listed) {
  NamedItemRecord r{};
  r.number = number;
  r.state = kItemInactive;
  TextCopy(r.name, name);
  TextCopy(r.description, description);
  ResetFailureConditions(r);
  // The copy must be taken after the reset: an earlier one would put the old conditions back when
  // it is written.
  FailureItemData d = FailureDataOf(r);
  d.groupOpen = 0;
  d.listed = listed;
  d.kind = kItemEntry;
  SetFailureData(r, d);
  return r;
}

}  // namespace

void ResetFailureConditions(NamedItemRecord& record) {
  FailureItemData d = FailureDataOf(record);
  for (FailureCondition* c : {&d.speed, &d.altitude, &d.time}) {
    c->enabled = 0;
    c->direction = 1;
    TextCopy(c->threshold, kFailureDefaultThreshold);
  }
  d.speed.speedKind = 1;
  d.altitude.altitudeUnit = 1;
  d.time.timeUnit = 0;
  d.time.elapsed = 0.0;
  SetFailureData(record, d);
}

void LoadNamedItems(ConfigReader& catalogueFile, ConfigReader& listFile, NamedItemLoad* load) {
  NamedItemLoad& l = *load;
  l = NamedItemLoad{};
  constexpr size_t kName = sizeof(NamedItemRecord::name) - 1;
  constexpr size_t kText = sizeof(NamedItemRecord::description) - 1;

  for (int32_t s = 1; s <= kCatalogueEntries; ++s) {
    const std::string section = kItemCatalogueSectionPrefix + std::to_string(s);
    bool present = false;
    NamedItemCatalogueEntry e;
    e.name = Get(catalogueFile, section, kItemNameKey, kName, &present);
    // Tests that the key was found, not that the name has text. Entry i therefore comes from
    // section i + 1.
    if (!present) break;
    e.description = Get(catalogueFile, section, kItemDescriptionKey, kText, nullptr);
    int value = 0;
    catalogueFile.GetIntDef(section.c_str(), kItemValueKey, &value, 0);
    e.value = value;
    l.catalogue.push_back(std::move(e));
  }

  // The table holds what the list asks for, at most the table's room.
  int count = 0;
  listFile.GetIntDef(kItemListHeaderSection, kItemListCountKey, &count, 0);
  if (count < 0) count = 0;
  int64_t wanted = count;
  // Worked out at each call, since wanted can grow while the list is read.
  const auto room = [&] { return wanted < kIosMaxNamedItems ? wanted : kIosMaxNamedItems; };
  l.records.assign(static_cast<size_t>(room()), NamedItemRecord{});
  // Changes the catalogue's description as well, so a later record of the same item starts from
  // the new text. Needs an entry of 0 or more.
  const auto overrideDescription = [&](const std::string& section, NamedItemRecord& r, int32_t entry) {
    const std::string text = Trim(Get(listFile, section, kItemListDescriptionKey, kText, nullptr));
    if (text.empty()) return;
    TextCopy(r.description, text);
    l.catalogue[entry].description = text;
  };
  int64_t p = 0;
  // s counts sections and p table positions, and they drift apart: an unknown item uses a section
  // but no position, a heading with its item one section and two positions. Sections past the
  // file's end have neither key and use up positions, which ends the loop.
  for (int64_t s = 1; p < room(); ++s) {
    const std::string section = kItemListSectionPrefix + std::to_string(s);
    int enable = 1;
    listFile.GetIntDef(section.c_str(), kItemListEnableKey, &enable, 1);
    bool hasHeading = false, hasItem = false;
    const std::string heading = Get(listFile, section, kItemListHeadingKey, kText, &hasHeading);
    const std::string item = Get(listFile, section, kItemListItemKey, kName, &hasItem);
    const int32_t entry = hasItem ? FindInCatalogue(l.catalogue, item) : -1;
    if (!hasHeading) {
      if (!hasItem) {
        ++p;  // the position stays empty
        continue;
      }
      if (entry < 0) continue;  // not in the catalogue: no position
      NamedItemRecord& r = l.records[p];
      r = ItemRecord(static_cast<int32_t>(p), item, l.catalogue[entry].description, enable != 0 ? 1 : 0);
      overrideDescription(section, r, entry);
      // emplace keeps an existing key, so an item listed twice keeps its first position here.
      l.nameMap.emplace(item, static_cast<int32_t>(p));
      ++p;
      continue;
    }
    l.listMode = 0;
    NamedItemRecord& h = l.records[p];
    FailureItemData hd = FailureDataOf(h);
    hd.listed = enable;
    const std::string title = Trim(heading);
    // A blank heading holds its position with only the listed flag set, and its ITEM is not used.
    if (title.empty()) {
      SetFailureData(h, hd);
      ++p;
      continue;
    }
    h.number = static_cast<int32_t>(p);
    h.state = kItemInactive;
    TextCopy(h.description, title);
    hd.groupOpen = 0;
    hd.kind = kItemHeading;
    SetFailureData(h, hd);
    ++p;
    if (entry < 0) continue;
    // The heading's own item takes the next position; the table grows for
    // it while it holds fewer records than the catalogue, within its room.
    bool grew = false;
    if (wanted < static_cast<int64_t>(l.catalogue.size())) {
      ++wanted;
      grew = true;
    }
    if (p >= room()) {
      // An item that made wanted grow is counted after the loop, in wanted - kIosMaxNamedItems;
      // counting it here too would count it twice.
      if (!grew) ++l.dropped;  // beyond the table the list asked for
      continue;
    }
    if (p >= static_cast<int64_t>(l.records.size())) l.records.resize(static_cast<size_t>(room()));
    NamedItemRecord& r = l.records[p];
    // ENABLE went to the heading; the item under it is listed regardless.
    r = ItemRecord(static_cast<int32_t>(p), item, l.catalogue[entry].description, 1);
    overrideDescription(section, r, entry);
    l.nameMap.emplace(item, static_cast<int32_t>(p));
    ++p;
  }
  if (wanted > kIosMaxNamedItems) l.dropped += wanted - kIosMaxNamedItems;
  // Empty positions and blank headings got no number above, and NamedItemTable::FindByName hands
  // this number out for IsActive to index with.
  for (size_t i = 0; i < l.records.size(); ++i) l.records[i].number = static_cast<int32_t>(i);

  int allItems = 0;
  listFile.GetIntDef(kItemListHeaderSection, kItemListAllItemsKey, &allItems, 0);
  if (allItems == 1) {
    // Every catalogue item in catalogue order, no headings; a description
    // the list gave an item of that name is kept.
    std::vector<NamedItemRecord> all;
    l.nameMap.clear();
    l.dropped = 0;
    for (size_t i = 0; i < l.catalogue.size(); ++i) {
      if (i >= static_cast<size_t>(kIosMaxNamedItems)) {
        l.dropped = static_cast<int64_t>(l.catalogue.size() - i);
        break;
      }
      std::string description = l.catalogue[i].description;
      // No break: the last listed record of that name gives the text.
      for (const NamedItemRecord& listed : l.records)
        if (FailureDataOf(listed).kind == kItemEntry &&
            TextCompareNoCase(std::string(TextView(listed.name)).c_str(), l.catalogue[i].name.c_str()) == 0)
          description = std::string(TextView(listed.description));
      NamedItemRecord r = ItemRecord(static_cast<int32_t>(i), l.catalogue[i].name, description, 1);
      FailureItemData d = FailureDataOf(r);
      d.groupOpen = 1;
      SetFailureData(r, d);
      all.push_back(r);
      l.nameMap.emplace(l.catalogue[i].name, static_cast<int32_t>(i));
    }
    // Put in place only now, since the loop above still searches the old records.
    l.records = std::move(all);
    l.listMode = 1;
  }
}
