#pragma once
// Contract of the navigation database module's published block (module-data
// slot 3), owned by CNDB. Readers use ModuleData<kSlotCNDB>(); the database
// itself is reached through the finders and the nearby sets.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CNDBOutput {
  int32_t nearbyState;        // NdbNearbyState of the last update: 1 under way, 2 complete
  int32_t databaseCountdown;  // 2 after a full nearby rebuild, then down to 0
  int32_t switchCountdown;    // 1 in the frame readers learn of a database switch
};
#pragma pack(pop)
static_assert(sizeof(CNDBOutput) == 12);
static_assert(offsetof(CNDBOutput, nearbyState) == 0);
static_assert(offsetof(CNDBOutput, databaseCountdown) == 4);
static_assert(offsetof(CNDBOutput, switchCountdown) == 8);

template <>
struct ModuleSlot<kSlotCNDB> {
  using Output = CNDBOutput;
};
