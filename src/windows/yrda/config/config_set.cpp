/*
 * Looks up configurations by name and releases a set's tables. Both rely on capacity as the number
 * of slots really allocated.
 */
#include "windows/yrda/config/config_set.h"

#include <algorithm>

#include "exec/fixed_text.h"
#include "windows/yrda/core/memory.h"

YRDA_CFG* YRDAcfgFind(const char* name, YRDA_CFGSET* set) {
  if (!name || !*name || !set || !set->configs) return nullptr;
  // The declared count can differ from the slots allocated, so the smaller bounds the search.
  const int32_t n = std::min(set->count, set->capacity);
  for (int32_t i = 0; i < n; ++i) {
    if (TextEqualNoCase(TextView(set->configs[i].name), name)) return &set->configs[i];
  }
  return nullptr;
}

void YRDAcfgFree(YRDA_CFGSET* set) {
  if (!set || !set->configs) return;
  for (int32_t i = 0; i < set->capacity; ++i) {
    YRDAfree(set->configs[i].entries);
    set->configs[i].entries = nullptr;
    set->configs[i].entryCapacity = 0;
  }
  // Goes after the entry tables, whose pointers it holds.
  YRDAfree(set->configs);
  set->configs = nullptr;
  set->count = 0;
  set->capacity = 0;
}

int32_t YRDAcfgEntryCount(const YRDA_CFG& cfg) {
  if (!cfg.entries) return 0;
  return std::max(0, std::min(cfg.entryCount, cfg.entryCapacity));
}
