#pragma once
// The left CDU's I/O block: the mailbox that the CDU panel model, the on-screen
// CDU and the CDU hardware link share. It has no behaviour of its own; the
// executive's run order keeps its readers and writers apart.
#include <cstddef>
#include <cstdint>

#include "exec/snap_participant.h"

// Bytes of the display stream: a sequence byte, the records, a 0 ending them.
constexpr int kCioCduStreamBytes = 800;
// The CDU screen the records address: rows and columns are 0-based.
constexpr int kCduScreenRows = 14;
constexpr int kCduScreenColumns = 24;
// Key code the on-screen CDU writes when CLR has been held.
constexpr int32_t kCduKeyClrHeld = 70;

// Display-stream record ops the consumers understand; the length byte follows
// the op in every record.
enum CduStreamOp : uint8_t {
  kCduOpEnd = 0,
  kCduOpClear = 1,
  kCduOpFullScreen = 2,
  kCduOpClearRow = 3,
  kCduOpRow = 4,
  kCduOpClearSpan = 5,
  kCduOpSpan = 6,
  kCduOpDisplayOff = 7,
  kCduOpDisplayOn = 8,
  kCduOpLamps = 9,
};

// Annunciator bits of a lamp record.
enum CduLampBit : uint8_t {
  kCduLampMsg = 0x01,
  kCduLampCall = 0x02,
  kCduLampThird = 0x04,
  kCduLampOffset = 0x08,
  kCduLampExec = 0x10,
};

#pragma pack(push, 1)
struct CioCduFields {
  uint8_t powered = 0;                      // 1 once the model has run a step; keys count only then
  int32_t keyCode = 0;                      // key being pressed, 0 = none; zeroed by the model
  uint8_t stream[kCioCduStreamBytes] = {};  // sequence byte, records, 0
  int32_t streamLength = 0;                 // bytes before the terminating 0, sequence byte included
  float analog1 = 0.0f;
  float analog2 = 0.0f;
};
#pragma pack(pop)
static_assert(offsetof(CioCduFields, keyCode) == 1);
static_assert(offsetof(CioCduFields, stream) == 5);
static_assert(offsetof(CioCduFields, streamLength) == 805);
static_assert(offsetof(CioCduFields, analog2) == 813);
static_assert(sizeof(CioCduFields) == 817);

class CIO_CDU : public CSnapParticipant, public CioCduFields {
 public:
  explicit CIO_CDU(const char* registrationName);
  // Powered (files of version 2 on), key code, stream, the two analog values,
  // stream length.
  int Snap() override;
};
