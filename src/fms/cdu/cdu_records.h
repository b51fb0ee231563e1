#pragma once
// Records of the CDU page-list and page files, and the engine's output block.
// File records keep their byte layouts; the in-memory page record owns its
// fields.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fms/cdu/cdu_markers.h"

// Screen planes: 20 rows of 25 cells, row-major.
constexpr int kCduPlaneRows = 20;
constexpr int kCduPlaneColumns = 25;
constexpr int kCduPlaneCells = kCduPlaneRows * kCduPlaneColumns;
// Version 1.0 and 1.1 page files hold 14 screen rows.
constexpr int kCduFileRows = 14;
// Version 1.0 reads its texts as lines whose line end takes the last place of
// the reader's buffer: masks of 9, static texts and key masks of 23 characters.
constexpr size_t kCduV10MaskMost = 9;
constexpr size_t kCduV10TextMost = 23;
constexpr size_t kCduV10KeyMaskMost = 23;

constexpr int kCduVariants = 6;
constexpr int kCduLineKeys = 12;
// The delete code of a line key that accepts DELETE (`delete` in a page source).
constexpr uint8_t kCduDeleteCode = 100;
constexpr int kCduMaxLinks = 10;
constexpr int kCduPageNameSize = 17;
constexpr int kCduTagCount = 2048;
constexpr int kCduTagDataSize = 24;
constexpr int kCduStreamSize = 799;
// Page ids are bytes; 255 never names a page, so a page list holds at most 255.
constexpr int kCduMaxPages = 255;
constexpr uint8_t kCduNoPage = 255;

// Justification codes of a field variant.
constexpr uint8_t kCduJustifyCentre = 99;
constexpr uint8_t kCduJustifyLeft = 108;
constexpr uint8_t kCduJustifyRight = 114;

// Attribute byte of a screen cell.
constexpr uint8_t kCduColourMask = 0x0F;
constexpr uint8_t kCduLarge = 16;
constexpr uint8_t kCduHighlight = 64;

#pragma pack(push, 1)

// A data field of a page with its six variants.
struct CduTagRecord {
  int16_t tag;                       // 0 = field not bound
  uint8_t row;                       // 0-based
  uint8_t column;                    // 0-based
  uint8_t width;                     // cells
  uint8_t flags[kCduVariants];       // bits 0-1 line-select side, bit 3 highlight
  uint8_t attributes[kCduVariants];  // attribute bits (bit 4: large characters)
  uint8_t colour[kCduVariants];
  uint8_t formatKind[kCduVariants];
  uint8_t justification[kCduVariants];
  char mask[kCduVariants][11];
  char staticText[kCduVariants][25];
  uint8_t entryMarker[kCduVariants];  // in-field entry (version 1.3)
  uint8_t entryColumn[kCduVariants];
  uint8_t entryWidth[kCduVariants];
};
static_assert(sizeof(CduTagRecord) == 269);
static_assert(offsetof(CduTagRecord, mask) == 35);
static_assert(offsetof(CduTagRecord, staticText) == 101);
static_assert(offsetof(CduTagRecord, entryMarker) == 251);
// Versions 1.1 and 1.2 store the record without its in-field entry fields.
constexpr size_t kCduTagRecordShort = offsetof(CduTagRecord, entryMarker);

struct CduLineKeyRecord {
  uint8_t reserved[2];
  uint8_t entryKind;   // 0 = the key takes no entry
  uint8_t deleteCode;  // kCduDeleteCode: the key accepts DELETE
  char mask[24];
  double maximum;
  double minimum;
  double step;
};
static_assert(sizeof(CduLineKeyRecord) == 52);
static_assert(offsetof(CduLineKeyRecord, maximum) == 28);

struct CduPageLink {
  // The page on which the key is pressed; after loading, byte 0 holds its id
  // (kCduNoPage when no page of the list has that name).
  char pageName[kCduPageNameSize];
  uint8_t lineKey;         // 1-12
  int16_t conditionTag;    // 0 = none
  uint8_t conditionValue;  // compared with the condition tag's type byte
};
static_assert(sizeof(CduPageLink) == 21);

struct CduMessageRecord {
  uint8_t queue;  // 0-4
  char text[25];
  uint8_t colour;  // in memory only
};
static_assert(sizeof(CduMessageRecord) == 27);
constexpr size_t kCduMessageFileSize = 26;
constexpr int kCduFirstMessageId = 10;
// The engine's "KEY NOT ACTIVE": a key without an entry field, or one whose page is
// not built (no page file).
constexpr int kCduMsgKeyNotActive = 13;

struct CduMessageQueue {
  uint8_t count;  // at most 5
  uint8_t ids[5];
  char texts[5][25];

  int Snap();
};
static_assert(sizeof(CduMessageQueue) == 131);
constexpr int kCduQueues = 5;
constexpr int kCduQueueDepth = 5;

// Bytes of the value record that entry validation fills (the entry text of the
// output block).
constexpr int kCduValueRecordSize = 25;

// Published by the engine every frame; read by the CDU panel model and the page manager.
struct CduOutputBlock {
  uint8_t sequence;                 // +1 after every frame with a non-empty stream
  uint8_t stream[kCduStreamSize];   // records, then a 0 byte
  int32_t streamLength;             // offset of the terminating 0 (1 = empty)
  char keyEvent;                    // 'P', 'N', 'L', 'F', 'S', 'D' or 'E'
  char pageName[kCduPageNameSize];  // page selected ('P')
  int16_t pageId;                   // page selected ('P')
  char entryText[25];               // accepted, normalised entry ('S')
  char entryRaw[25];                // entry handed to validation
  uint8_t validation;               // 0 invalid, 99 out of range, else accepted kind
  uint8_t lineKey;                  // 1-12
  int16_t lineKeyCode;              // page id x 100 + line key - 1
  uint8_t functionNumber;           // 0 when none this frame
  uint8_t processed;                // 1 once the frame's tags are applied
  char messageText[25];             // type 18: message on the last row
  int32_t messageId;                // type 18: its id, 0 = none
  int32_t fieldKindPulse;           // type 14
  int32_t scratchpadLength;         // characters
};
static_assert(sizeof(CduOutputBlock) == 917);
static_assert(offsetof(CduOutputBlock, sequence) == 0);
static_assert(offsetof(CduOutputBlock, stream) == 1);
static_assert(offsetof(CduOutputBlock, streamLength) == 800);
static_assert(offsetof(CduOutputBlock, keyEvent) == 804);
static_assert(offsetof(CduOutputBlock, pageName) == 805);
static_assert(offsetof(CduOutputBlock, pageId) == 822);
static_assert(offsetof(CduOutputBlock, entryText) == 824);
static_assert(offsetof(CduOutputBlock, entryRaw) == 849);
static_assert(offsetof(CduOutputBlock, validation) == 874);
static_assert(offsetof(CduOutputBlock, lineKey) == 875);
static_assert(offsetof(CduOutputBlock, lineKeyCode) == 876);
static_assert(offsetof(CduOutputBlock, functionNumber) == 878);
static_assert(offsetof(CduOutputBlock, processed) == 879);
static_assert(offsetof(CduOutputBlock, messageText) == 880);
static_assert(offsetof(CduOutputBlock, messageId) == 905);
static_assert(offsetof(CduOutputBlock, fieldKindPulse) == 909);
static_assert(offsetof(CduOutputBlock, scratchpadLength) == 913);

#pragma pack(pop)

// One page of the page list, in memory.
struct CduPageRecord {
  int16_t pageId = 0;  // its index once its page file has loaded
  uint8_t rows = 0;    // 0 for version 1.0 page files
  uint8_t columns = 0;
  char characters[kCduPlaneCells] = {};
  uint8_t attributes[kCduPlaneCells] = {};
  uint8_t tagCount = 0;
  std::unique_ptr<CduTagRecord[]> tags;  // tagCount records
  CduLineKeyRecord lineKeys[kCduLineKeys] = {};
  char name[kCduPageNameSize] = {};
  uint8_t linkCount = 0;
  CduPageLink links[kCduMaxLinks] = {};
  uint8_t functionNumber = 0;
  int16_t conditionTag = 0;
  uint8_t conditionValue = 0;
  uint8_t reserved[3] = {};
};

// Stream record codes.
constexpr uint8_t kCduRecordSpan = 6;
constexpr uint8_t kCduRecordBlankStart = 7;
constexpr uint8_t kCduRecordBlankEnd = 8;
constexpr uint8_t kCduRecordLamps = 9;

// File magics.
constexpr const char* kCduPageListMagic = "GCLv1.1";
constexpr const char* kCduPageMagic[4] = {"GCPv1.0", "GCPv1.1", "GCPv1.2", "GCPv1.3"};
constexpr size_t kCduMagicSize = 7;
// Fixed offsets of the page-list header.
constexpr size_t kCduListNameSize = 256;
constexpr size_t kCduListReserved = 80;
