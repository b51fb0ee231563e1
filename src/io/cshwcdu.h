#pragma once
// CSHWCDU: the left CDU's panel model. Every frame it carries the display
// stream of the FMC's left CDU page engine into the CDU's I/O block, and the
// key code that the on-screen CDU or the hardware link left in the block to
// its published block, where the FMC's input stage takes it.
#include <cstdint>

#include "blocks/io/cshwcdu_output.h"
#include "blocks/ios/failure_items.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "io/cio_cdu.h"

struct CduOutputBlock;

// The instructor station's item the model looks up at start-up: the same item
// that switches the left CDU off in the FMC. The model keeps its number (and
// saves it) but has no failure mode of its own.
constexpr const char* kCshwCduFailureItem = FailureItemName(FailureItem::kCduLeftFail);
// Longest stream taken: the sequence byte and the records, before the 0 that
// ends them.
constexpr int32_t kCshwCduStreamMost = kCioCduStreamBytes - 1;

class CSHWCDU : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSHWCDUOutput;
  // Where the display stream comes from: the FMC's left CDU by default; a test
  // may put a block of its own here. Null, or a null block, is an empty stream.
  using StreamSource = const CduOutputBlock* (*)();

  // Filled by the input stage every pass; the field order is the block's.
  struct Inputs {
    uint8_t powered = 0;                      // 1 every pass
    int32_t streamLength = 0;                 // bytes of stream, sequence byte included, 1 .. 799
    uint8_t stream[kCioCduStreamBytes] = {};  // sequence byte, then the records
    float analog1 = 0.0f;                     // nothing sets it
    float analog2 = 0.0f;                     // 100.0 every pass
  };

  CSHWCDU(CIO_CDU* block, const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CSHWCDU() override;

  // Kind 1 Reset, kind 2 Step, then always Publish; returns 1.
  int Run(int kind, double dt) override;
  int Reset();
  int Step();
  int Publish();
  // Key code, then failure item.
  int Snap() override;

  void ReadInputs();

  static CSHWCDU* Instance();

  Inputs in;
  int32_t failureItem = 0;  // number in the instructor's item table, 999 = absent
  Output output{};
  CIO_CDU* block = nullptr;
  StreamSource source;
};

// The model's pre-frame callback.
void CSHWCDUreadInputs();
