#pragma once
// The instructor station's named failure items as the sensors use them:
// looked up by name once at start-up, then tested by number every frame.
#include <cstdint>

#include "ios/cios_output.h"
#include "ios/named_item_table.h"

// The number of the first valid item of that name (letters compared without
// case), or kIosNoNamedItem when the station has none.
inline int32_t SensorFindItem(const char* name) {
  return NamedItemTable::FindByName(ModuleData<kSlotCIOS>(), name);
}

// True when item n exists and is active; the lookup's "not found" never is.
inline bool SensorItemActive(int32_t n) { return NamedItemTable::IsActive(ModuleData<kSlotCIOS>(), n); }
