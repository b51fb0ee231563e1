// Fuzz entry of the display electronics unit fed whole producer blocks: the
// input is a list of patches, each a block number, a byte offset, a length
// and that many bytes laid over the block there; then the unit runs its
// input stage, preparations and formats for a few frames, drawing both
// display units through the recording driver.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_support.h"
#include "producer_blocks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDriver();
  static ProducerBlocks* blocks = new ProducerBlocks;
  blocks->Reset();
  const std::vector<ProducerBlock> list = blocks->All();
  FuzzBytes in(data, size);
  while (in.Left() > 0) {
    const ProducerBlock& b = list[in.Take<uint8_t>() % list.size()];
    const size_t at = in.Take<uint16_t>() % b.size;
    const size_t length = in.Take<uint8_t>();
    in.Into(static_cast<uint8_t*>(b.bytes) + at, length < b.size - at ? length : b.size - at);
  }
  const auto saved = ModuleDataTable;
  {
    CXEQ exec;
    CSEIDEU unit("CSEIDEU@cSDEU1", CSEIDEUreadInputs, XEQ_RATE_EVERY_FRAME, 0);
    blocks->Publish();
    ModuleDataTable[kSlotCSEIDEU] = &unit.output;
    if (CXEQ::Execute(XEQ_INITIALIZE, 0.1, 0))
      for (int frame = 0; frame < 3; ++frame) CXEQ::Execute(XEQ_RUN, 0.1, 0);
    CXEQ::Execute(XEQ_TERMINATE, 0.1, 0);
  }
  ModuleDataTable = saved;
  FuzzDriverClear();
  return 0;
}
