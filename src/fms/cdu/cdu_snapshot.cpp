// Snapshot records of the page engine and its message queues. Only run-time
// state is saved; page definitions, tags, screen planes and the output block
// keep their contents and the page manager shows its page again afterwards.
#include <cstddef>
#include <cstring>

#include "fms/cdu/smcdu.h"
#include "snap/snap_transfer.h"

int CduMessageQueue::Snap() {
  SNAPtransfer(texts, SNAP_BYTES, sizeof texts);
  SNAPtransfer(ids, SNAP_BYTES, sizeof ids);
  SNAPtransfer(&count, SNAP_BYTES, 1);
  // A count read from a file never runs past the five places.
  if (count > kCduQueueDepth) count = kCduQueueDepth;
  return 1;
}

namespace {

// The engine is packed: its fields are moved by offset, never through a
// typed reference.
#define CDU_SNAP(kind, field) \
  SNAPtransfer(reinterpret_cast<uint8_t*>(this) + offsetof(SMcdu, field), kind, sizeof(SMcdu::field))
#define CDU_SNAP_AT(kind, field, index)                                                                    \
  SNAPtransfer(                                                                                            \
      reinterpret_cast<uint8_t*>(this) + offsetof(SMcdu, field) + (index) * sizeof(SMcdu::field[0]), kind, \
      sizeof(SMcdu::field[0]))

}  // namespace

int SMcdu::Snap() {
  // Member numbers count the saved members in declaration order (see
  // docs/formats/cdu-pages.md); the transfers run in the record's own order.
  CDU_SNAP(SNAP_WORD32, transitionAltitude);   // #49
  CDU_SNAP_AT(SNAP_FLAGS, entryOption, 1);     // #43
  CDU_SNAP_AT(SNAP_FLAGS, entryOption, 2);     // #44
  CDU_SNAP(SNAP_FLOAT, blinkTimer);            // #15
  CDU_SNAP_AT(SNAP_FLAGS, entryOption, 3);     // #45
  CDU_SNAP(SNAP_INT32, pulseLatch);            // #24
  CDU_SNAP(SNAP_BYTES, lamps);                 // #46
  CDU_SNAP(SNAP_INT32, latitudeDigits);        // #22
  CDU_SNAP(SNAP_INT32, longitudeDigits);       // #23
  for (CduMessageQueue& q : queues) q.Snap();  // #50
  CDU_SNAP(SNAP_BYTES, shownMessage);          // #17
  CDU_SNAP_AT(SNAP_INT32, signToggle, 1);      // #40
  CDU_SNAP_AT(SNAP_INT32, signToggle, 0);      // #39
  CDU_SNAP(SNAP_BYTES, scratchText);           // #47
  CDU_SNAP(SNAP_INT32, valuesPresent);         // #29
  CDU_SNAP_AT(SNAP_BYTES, valueTexts, 0);      // #31
  CDU_SNAP_AT(SNAP_BYTES, valueTexts, 1);      // #32
  CDU_SNAP_AT(SNAP_INT32, values, 0);          // #35
  CDU_SNAP_AT(SNAP_INT32, values, 1);          // #36
  CDU_SNAP(SNAP_INT32, slashReference);        // #30
  CDU_SNAP(SNAP_FLOAT, cursorTimer);           // #33
  CDU_SNAP(SNAP_INT32, cursorPhase);           // #34
  CDU_SNAP(SNAP_BYTES, slashKeys);             // #26
  CDU_SNAP(SNAP_INT32, labelledEntry);         // #25
  CDU_SNAP(SNAP_INT32, labelReference);        // #27
  CDU_SNAP(SNAP_INT32, labelGap);              // #28
  CDU_SNAP_AT(SNAP_INT32, hemisphere, 1);      // #38
  CDU_SNAP(SNAP_INT32, acceptedPending);       // #16
  CDU_SNAP_AT(SNAP_INT32, hemisphere, 0);      // #37
  CDU_SNAP(SNAP_BYTES, messageBlocksEntry);    // #2
  CDU_SNAP(SNAP_BYTES, insertPosition);        // #4
  CDU_SNAP(SNAP_BYTES, scratchShown);          // #9
  CDU_SNAP(SNAP_BYTES, copiedValue);           // #48
  CDU_SNAP(SNAP_INT32, activeVariant);         // #12
  CDU_SNAP(SNAP_INT32, entryError);            // #14
  CDU_SNAP(SNAP_BYTES, freeEntryMask);         // #21
  CDU_SNAP(SNAP_BYTES, freeEntryValue);        // #20
  CDU_SNAP(SNAP_INT32, activeVariantCopy);     // #13
  CDU_SNAP(SNAP_BYTES, scratchWidth);          // #7
  CDU_SNAP(SNAP_BYTES, scratchRow);            // #5
  CDU_SNAP(SNAP_BYTES, entryLength);           // #18
  CDU_SNAP(SNAP_INT32, blinkSuppress);         // #11
  // #1: the 24 scratchpad attributes and the spare byte behind them.
  uint8_t attributes[25];
  std::memcpy(attributes, scratchAttributes, 24);
  attributes[24] = spare1;
  if (SNAPtransfer(attributes, SNAP_BYTES, sizeof attributes)) {
    std::memcpy(scratchAttributes, attributes, 24);
    spare1 = attributes[24];
  }
  CDU_SNAP(SNAP_BYTES, entryOverMessage);   // #3
  CDU_SNAP(SNAP_BYTES, inField);            // #10
  CDU_SNAP(SNAP_BYTES, scratchColumn);      // #6
  CDU_SNAP(SNAP_BYTES, scratchEnd);         // #8
  CDU_SNAP(SNAP_INT32, freeEntryKind);      // #19
  CDU_SNAP(SNAP_INT32, entrySubKind);       // #41
  CDU_SNAP_AT(SNAP_FLAGS, entryOption, 0);  // #42
  // Entries a file may hold out of range are brought back within the engine.
  if (entryLength > 24) entryLength = 24;
  if (insertPosition > 24) insertPosition = 0;
  scratchText[sizeof scratchText - 1] = '\0';
  freeEntryMask[sizeof freeEntryMask - 1] = '\0';
  valueTexts[0][sizeof valueTexts[0] - 1] = '\0';
  valueTexts[1][sizeof valueTexts[1] - 1] = '\0';
  for (CduMessageQueue& q : queues)
    for (auto& text : q.texts) text[sizeof text - 1] = '\0';
  if (activeVariant < 0 || activeVariant >= kCduVariants) activeVariant = 0;
  if (activeVariantCopy < 0 || activeVariantCopy >= kCduVariants) activeVariantCopy = 0;
  if (scratchRow >= kCduPlaneRows) scratchRow = 0;
  if (scratchColumn >= kCduPlaneColumns) scratchColumn = 0;
  if (scratchColumn + scratchWidth > kCduPlaneColumns)
    scratchWidth = static_cast<uint8_t>(kCduPlaneColumns - scratchColumn);
  if (scratchEnd > kCduPlaneColumns) scratchEnd = kCduPlaneColumns;
  return 1;
}

#undef CDU_SNAP
#undef CDU_SNAP_AT
