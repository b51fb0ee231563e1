#pragma once
// The snapshot record of one page engine: its run-time state (245 bytes of
// fields), then its five message queues. Members keep their numbers (#1-#50,
// docs/formats/cdu-pages.md) in declaration order; the transfers run in the
// record's own order. The engine copies its state into a record to save and
// takes it back after a restore.
#include <cstddef>
#include <cstdint>

#include "fms/cdu/cdu_records.h"

#pragma pack(push, 1)

struct CduSnapRecord {
  uint8_t scratchAttributes[25];  // #1: the 24 attributes and the spare byte
  uint8_t messageBlocksEntry;     // #2
  uint8_t entryOverMessage;       // #3
  uint8_t insertPosition;         // #4
  uint8_t scratchRow;             // #5
  uint8_t scratchColumn;          // #6
  uint8_t scratchWidth;           // #7
  uint8_t scratchEnd;             // #8
  uint8_t scratchShown;           // #9
  uint8_t inField;                // #10
  int32_t blinkSuppress;          // #11
  int32_t activeVariant;          // #12
  int32_t activeVariantCopy;      // #13
  int32_t entryError;             // #14
  float blinkTimer;               // #15, s
  int32_t acceptedPending;        // #16
  uint8_t shownMessage;           // #17
  uint8_t entryLength;            // #18
  int32_t freeEntryKind;          // #19
  uint8_t freeEntryValue;         // #20
  char freeEntryMask[25];         // #21
  int32_t latitudeDigits;         // #22
  int32_t longitudeDigits;        // #23
  int32_t pulseLatch;             // #24
  int32_t labelledEntry;          // #25
  uint8_t slashKeys[2];           // #26
  int32_t labelReference;         // #27
  int32_t labelGap;               // #28
  int32_t valuesPresent;          // #29
  int32_t slashReference;         // #30
  char valueTexts[2][25];         // #31-32
  float cursorTimer;              // #33, s
  int32_t cursorPhase;            // #34
  int32_t values[2];              // #35-36
  int32_t hemisphere[2];          // #37-38
  int32_t signToggle[2];          // #39-40
  int32_t entrySubKind;           // #41
  uint8_t entryOption[4];         // #42-45
  uint8_t lamps;                  // #46
  char scratchText[25];           // #47
  uint8_t copiedValue;            // #48
  int32_t transitionAltitude;     // #49, ft
  CduMessageQueue queues[5];      // #50

  // Writes or reads every member through the snapshot transfer.
  void Transfer();
};

#pragma pack(pop)

static_assert(offsetof(CduSnapRecord, messageBlocksEntry) == 25);
static_assert(offsetof(CduSnapRecord, blinkSuppress) == 34);
static_assert(offsetof(CduSnapRecord, blinkTimer) == 50);
static_assert(offsetof(CduSnapRecord, shownMessage) == 58);
static_assert(offsetof(CduSnapRecord, freeEntryKind) == 60);
static_assert(offsetof(CduSnapRecord, freeEntryMask) == 65);
static_assert(offsetof(CduSnapRecord, latitudeDigits) == 90);
static_assert(offsetof(CduSnapRecord, slashKeys) == 106);
static_assert(offsetof(CduSnapRecord, labelReference) == 108);
static_assert(offsetof(CduSnapRecord, valueTexts) == 124);
static_assert(offsetof(CduSnapRecord, cursorTimer) == 174);
static_assert(offsetof(CduSnapRecord, values) == 182);
static_assert(offsetof(CduSnapRecord, entrySubKind) == 206);
static_assert(offsetof(CduSnapRecord, entryOption) == 210);
static_assert(offsetof(CduSnapRecord, lamps) == 214);
static_assert(offsetof(CduSnapRecord, scratchText) == 215);
static_assert(offsetof(CduSnapRecord, copiedValue) == 240);
static_assert(offsetof(CduSnapRecord, transitionAltitude) == 241);
static_assert(offsetof(CduSnapRecord, queues) == 245);
static_assert(sizeof(CduSnapRecord) == 245 + kCduQueues * sizeof(CduMessageQueue));
