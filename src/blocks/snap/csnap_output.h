#pragma once
// Contract of the snapshot module's published block (module-data slot 2),
// owned by CSNAP. Every frame's readers include this header and read the
// block with ModuleData<kSlotCSNAP>().
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"
#include "exec/ref32.h"

struct SnapNamePair;

#pragma pack(push, 1)
struct CSNAPOutput {
  uint8_t restored;    // 1 for one frame after a restore was performed
  uint8_t saved;       // 1 for one frame after a save was performed
  uint8_t keepPanels;  // the restore's requester asked the panel host to keep its panels
  // The first class and instance name pair of the module's participant list
  // (a 1-based index into it, 0 while there is none); resolved with
  // CSNAPparticipantNames.
  Ref32<SnapNamePair> participantNames;
  int32_t participantCount;  // pairs from participantNames on
};
#pragma pack(pop)
static_assert(sizeof(CSNAPOutput) == 11);
static_assert(offsetof(CSNAPOutput, restored) == 0);
static_assert(offsetof(CSNAPOutput, saved) == 1);
static_assert(offsetof(CSNAPOutput, keepPanels) == 2);
static_assert(offsetof(CSNAPOutput, participantNames) == 3);
static_assert(offsetof(CSNAPOutput, participantCount) == 7);

template <>
struct ModuleSlot<kSlotCSNAP> {
  using Output = CSNAPOutput;
};

// The participant name pairs a block's reference designates (its
// participantCount of them), or null.
const SnapNamePair* CSNAPparticipantNames(Ref32<SnapNamePair> ref);
