// A CDU key's road through the real FMC: the key code left in the CDU's I/O
// block, published by the panel model, taken by the FMC in the next frame,
// and drawn back into the block's display stream.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "io/cio_cdu.h"
#include "io/cshwcdu.h"
#include "pages_fixture.h"

namespace {

// One span record of a display stream.
struct Span {
  int row, first, end;
  std::string characters;
};

// The span records of a block's stream; fails on a record the page engine
// does not write or one that runs past the stream.
std::vector<Span> Spans(const CIO_CDU& block) {
  std::vector<Span> spans;
  const uint8_t* s = block.stream;
  const int length = block.streamLength;
  int at = 1;
  while (at < length && s[at] != kCduOpEnd) {
    const uint8_t op = s[at];
    if (op == kCduOpDisplayOff || op == kCduOpDisplayOn) {
      at += 2;
    } else if (op == kCduOpLamps) {
      at += 3;
    } else if (op == kCduOpSpan && at + 5 <= length) {
      const int row = s[at + 2], first = s[at + 3], end = s[at + 4];
      const int n = end - first;
      EXPECT_LE(at + 5 + 2 * n, length) << "a span past the stream";
      if (n < 0 || at + 5 + 2 * n > length) break;
      spans.push_back({row, first, end, std::string(reinterpret_cast<const char*>(s + at + 5), n)});
      at += 5 + 2 * n;
    } else {
      ADD_FAILURE() << "record " << int{op} << " at " << at;
      break;
    }
  }
  EXPECT_EQ(s[length], kCduOpEnd);
  return spans;
}

class CduKeyRoadTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    // Constructed after the FMC, so they run after it, as in the program.
    block = std::make_unique<CIO_CDU>("CIO_CDU@cioCDU_L");
    model = std::make_unique<CSHWCDU>(block.get(), "CSHWCDU@cSHWCDU_L", CSHWCDUreadInputs,
                                      XEQ_RATE_EVERY_FRAME, 0);
    harness.SetSlot<kSlotCSHWCDU>(&model->output);
  }
  void TearDown() override {
    model.reset();
    block.reset();
    PagesTest::TearDown();
  }

  std::unique_ptr<CIO_CDU> block;
  std::unique_ptr<CSHWCDU> model;
};

TEST_F(CduKeyRoadTest, AKeyInTheBlockInFrameNIsInTheScratchpadAndTheStreamInFrameNPlus1) {
  StartUp();
  ASSERT_EQ(Scratchpad(), "");
  EXPECT_EQ(+block->powered, 1);

  block->keyCode = 40;  // "A", left by the on-screen CDU in frame N
  Frames(1);
  EXPECT_EQ(+model->output.keyCode, 40);
  EXPECT_EQ(+block->keyCode, 0);
  EXPECT_EQ(Scratchpad(), "") << "the FMC ran before the model in frame N";

  Frames(1);
  EXPECT_EQ(Scratchpad(), "A");
  EXPECT_EQ(+model->output.keyCode, 0);
  const SMcdu& engine = fmc->Engine(0);
  EXPECT_EQ(block->stream[0], engine.block.sequence);
  bool drawn = false;
  for (const Span& s : Spans(*block)) {
    if (s.row != engine.scratchRow || s.first > engine.scratchColumn || s.end <= engine.scratchColumn)
      continue;
    drawn = s.characters[static_cast<size_t>(engine.scratchColumn - s.first)] == 'A';
  }
  EXPECT_TRUE(drawn) << "no span draws 'A' at row " << int{engine.scratchRow} << " column "
                     << int{engine.scratchColumn};

  // Taken once: the next frames neither type it again nor redraw it.
  Frames(2);
  EXPECT_EQ(Scratchpad(), "A");
  for (const Span& s : Spans(*block)) EXPECT_NE(s.row, engine.scratchRow);
}

}  // namespace
