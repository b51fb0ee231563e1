#pragma once
// The instructor station's named failure items as the modules' input stages
// see them: a lookup by name once at start-up, then a state test every frame.
#include <cctype>
#include <cstdint>
#include <cstring>

#include "ios/cios_output.h"

struct NamedItemTable {
  // The record number of the item of this name (case-insensitive), or
  // kIosNoNamedItem (999) when the table has none.
  static int32_t FindByName(const CIOSOutput* ios, const char* name) {
    if (!ios || !name) return kIosNoNamedItem;
    const size_t length = std::strlen(name);
    const int32_t count = ios->itemCount;
    for (int32_t i = 0; i < count && i < kIosNamedItems; ++i) {
      const NamedItemRecord& r = ios->itemTable[i];
      if (length < sizeof r.name && SameName(r.name, name, length)) return r.number;
    }
    return kIosNoNamedItem;
  }

  // True when record n is active (state 1). An item that was not found is
  // never active: in a full table 999 is also a record number.
  static bool IsActive(const CIOSOutput* ios, int32_t n) {
    if (!ios || n < 0 || n >= kIosNamedItems || n == kIosNoNamedItem || n >= ios->itemCount) return false;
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
