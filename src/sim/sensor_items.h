#pragma once
// The instructor station's named failure items as the sensors use them:
// looked up by name once at start-up, then tested by number every frame.
#include <cstdint>
#include <cstring>

#include "ios/cios_output.h"

// The number of the first valid item of that name (letters compared without
// case), or kIosNoNamedItem when the station has none.
inline int32_t SensorFindItem(const char* name) {
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  if (!ios || !name) return kIosNoNamedItem;
  const size_t length = std::strlen(name);
  for (int32_t i = 0; i < ios->itemCount && i < kIosNamedItems; ++i) {
    const NamedItemRecord& r = ios->itemTable[i];
    if (length >= sizeof r.name || r.name[length] != '\0') continue;
    bool same = true;
    for (size_t k = 0; k < length && same; ++k) {
      char a = r.name[k], b = name[k];
      if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
      if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
      same = a == b;
    }
    if (same) return r.number;
  }
  return kIosNoNamedItem;
}

// True when item n exists and is active. The lookup's "not found" is also a
// valid record number in a full table, so it is never read as an item.
inline bool SensorItemActive(int32_t n) {
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  if (!ios || n < 0 || n >= kIosNamedItems || n == kIosNoNamedItem || n >= ios->itemCount) return false;
  return ios->itemTable[n].state == 1;
}
