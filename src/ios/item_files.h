#pragma once
// The instructor station's two item files in the user-data folder (the data
// folder): the item catalogue and the item list, in the configuration files'
// form. Their names, sections and keys are decided here once, for the
// station's loader and for the tool that writes the bundled pair
// (docs/formats/failure-items.md).

constexpr const char* kItemCatalogueFile = "failures.cat";
constexpr const char* kItemListFile = "failures.lst";

// Catalogue: sections "ITEM 1", "ITEM 2", ... without gaps; the first
// section without a name ends the catalogue.
constexpr const char* kItemCatalogueSectionPrefix = "ITEM ";
constexpr const char* kItemNameKey = "NAME";
constexpr const char* kItemDescriptionKey = "DESCRIPTION";
constexpr const char* kItemValueKey = "VALUE";  // an integer kept with the entry, 0 when absent

// List: a header section, then sections "ENTRY 1", "ENTRY 2", ..., one per
// record of the table: a heading or an item of the catalogue.
constexpr const char* kItemListHeaderSection = "LIST";
constexpr const char* kItemListCountKey = "COUNT";         // records of the table
constexpr const char* kItemListAllItemsKey = "ALL_ITEMS";  // 1: every catalogue item, no headings
constexpr const char* kItemListSectionPrefix = "ENTRY ";
constexpr const char* kItemListHeadingKey = "HEADING";
constexpr const char* kItemListItemKey = "ITEM";
constexpr const char* kItemListEnableKey = "ENABLE";  // 0 keeps the record off the failure list
constexpr const char* kItemListDescriptionKey = "DESCRIPTION";
