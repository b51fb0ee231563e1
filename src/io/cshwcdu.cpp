// The left CDU's panel model.
#include "io/cshwcdu.h"

#include <algorithm>
#include <cstring>

#include "blocks/fms/fmc_output.h"
#include "blocks/ios/named_item_table.h"
#include "exec/module_data_table.h"
#include "fms/cdu/cdu_records.h"
#include "snap/snap_transfer.h"

namespace {

CSHWCDU* instance = nullptr;
// The input stage looks its failure item up on its first call, in the
// initialise pass. A new model starts the flag again.
uint8_t readInputsFirstCall = 1;

// The page engine's block may claim any length; the copy takes at least the
// sequence byte and never more than fits before the block stream's last byte.
int32_t BoundedLength(int32_t length) { return std::clamp<int32_t>(length, 1, kCshwCduStreamMost); }

}  // namespace

CSHWCDU::CSHWCDU(CIO_CDU* ioBlock, const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase),
      CSnapParticipant(name),
      block(ioBlock),
      source(FmcLeftCduOutput) {
  if (!instance) instance = this;
  readInputsFirstCall = 1;
}

CSHWCDU::~CSHWCDU() {
  if (instance == this) instance = nullptr;
}

CSHWCDU* CSHWCDU::Instance() { return instance; }

void CSHWCDUreadInputs() {
  if (instance) instance->ReadInputs();
}

void CSHWCDU::ReadInputs() {
  if (readInputsFirstCall) {
    failureItem = NamedItemTable::FindByName(ModuleData<kSlotCIOS>(), kCshwCduFailureItem);
    readInputsFirstCall = 0;
  }
  in.powered = 1;
  const CduOutputBlock* cdu = source ? source() : nullptr;
  if (cdu) {
    in.streamLength = BoundedLength(cdu->streamLength);
    in.stream[0] = cdu->sequence;
    std::memcpy(in.stream + 1, cdu->stream, static_cast<size_t>(in.streamLength - 1));
  } else {
    in.streamLength = 1;
    in.stream[0] = 0;
  }
  in.analog2 = 100.0f;
}

int CSHWCDU::Run(int kind, double) {
  int result = 1;
  if (kind == XEQ_INITIALIZE) {
    result = Reset();
  } else if (kind == XEQ_RUN) {
    result = Step();
  }
  if (result == 1) result = Publish();
  return result;
}

int CSHWCDU::Reset() { return 1; }

int CSHWCDU::Step() {
  if (!block) return 1;
  block->powered = 1;
  const int32_t length = BoundedLength(in.streamLength);
  std::memcpy(block->stream, in.stream, static_cast<size_t>(length));
  block->stream[length] = kCduOpEnd;
  block->streamLength = length;
  block->analog1 = in.analog1;
  block->analog2 = in.analog2;
  return 1;
}

int CSHWCDU::Publish() {
  if (!block) return 1;
  output.keyCode = block->keyCode;
  block->keyCode = 0;
  return 1;
}

int CSHWCDU::Snap() {
  SNAPtransfer(&output.keyCode, SNAP_INT32, sizeof output.keyCode);
  SNAPtransfer(&failureItem, SNAP_INT32, sizeof failureItem);
  return 1;
}
