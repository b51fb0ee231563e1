#pragma once
// What the page objects' snapshot records share: a member transferred by its
// own size, places of the record the page has no value for (written empty,
// read past) and references the page keeps elsewhere (written as none).
#include <cstdint>

#include "exec/ref32.h"
#include "snap/snap_transfer.h"

struct NdbRecord;

// A macro, so that members of packed records are passed by address only.
#define PAGE_SNAP(member, kind) SNAPtransfer(static_cast<void*>(&(member)), kind, sizeof(member))

// Up to 8 bytes of any kind.
inline void PageSnapSpare(int kind, int bytes) {
  uint8_t spare[8] = {};
  SNAPtransfer(spare, kind, bytes);
}

inline void PageSnapNoLink(int hint) {
  Ref32<NdbRecord> none;
  SNAPtransfer(static_cast<void*>(&none), SNAP_LINK, hint);
}
