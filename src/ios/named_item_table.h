#pragma once
// The instructor station's named failure items as the modules' input stages
// see them: a lookup by name once at start-up, then a state test every frame.
#include <cctype>
#include <cstdint>
#include <cstring>

#include "ios/cios_output.h"

struct NamedItemTable {
  // The records the lookups see: the published count, within 0 and
  // kIosMaxNamedItems. The table holds at most 999 items, so the absent
  // number 999 is never a record's.
  static int32_t Count(const CIOSOutput* ios) {
    if (!ios || ios->itemCount < 0) return 0;
    return ios->itemCount < kIosMaxNamedItems ? ios->itemCount : kIosMaxNamedItems;
  }

  // The record number of the item of this name (case-insensitive), or
  // kIosNoNamedItem (999) when the table has none.
  static int32_t FindByName(const CIOSOutput* ios, const char* name) {
    if (!ios || !name) return kIosNoNamedItem;
    const size_t length = std::strlen(name);
    const int32_t count = Count(ios);
    for (int32_t i = 0; i < count; ++i) {
      const NamedItemRecord& r = ios->itemTable[i];
      if (length < sizeof r.name && SameName(r.name, name, length)) return r.number;
    }
    return kIosNoNamedItem;
  }

  // True when record n is active (state 1); an item that was not found
  // (999) is never one of the records.
  static bool IsActive(const CIOSOutput* ios, int32_t n) {
    if (n < 0 || n >= Count(ios)) return false;
    return ios->itemTable[n].state == 1;
  }

 private:
  static bool SameName(const char* stored, const char* name, size_t length) {
    for (size_t i = 0; i < length; ++i) {
      if (std::tolower(static_cast<unsigned char>(stored[i])) !=
          std::tolower(static_cast<unsigned char>(name[i])))
        return false;
    }
    return stored[length] == '\0';
  }
};
