// The on-screen CDU's keys: hotspot presses and releases into the CDU block,
// CLR held, and the client state.
#include <gtest/gtest.h>

#include <vector>

#include "io/cdu_key_codes.h"
#include "io/cio_cdu.h"
#include "io/cspcdu.h"
#include "support/executive_harness.h"
#include "windows/cyrd/cyrdcont.h"

namespace {

class CduKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(harness.Initialise(), 1);
    block.powered = 1;
  }

  ExecutiveHarness harness;
  CYRDCONT clients;  // the client list's owner, as the panel host has it
  CIO_CDU block{"CIO_CDU@cioCDU_T"};
  CSPCDU cdu{&block, kCduPanelName, 1, 0};
};

TEST(CduKeyCodes, NamesOfBothLayoutsDigitsLettersAndCaseAreKnown) {
  struct Case {
    const char* name;
    CduKeyCode code;
  };
  for (const Case& c :
       {Case{"LSK01L", 1},       Case{"lsk06r", 12},    Case{"InitRefK", 13}, Case{"ClbK", 15},
        Case{"DepArrFansK", 15}, Case{"MenuMcduK", 18}, Case{"MENUK", 24},    Case{"N1LimitK", 24},
        Case{"NextPageK", 27},   Case{"1", 28},         Case{"9", 36},        Case{"DOT", 37},
        Case{"0", 38},           Case{"P_M", 39},       Case{"A", 40},        Case{"z", 65},
        Case{"SP", 66},          Case{"DEL", 67},       Case{"SLASH", 68},    Case{"clr", 69},
        Case{"AB", 0},           Case{"", 0},           Case{"LSK07L", 0},    Case{"EXEC", 0}}) {
    EXPECT_EQ(CduKeyCodeOf(c.name), c.code) << c.name;
  }
}

TEST_F(CduKeys, APressPutsItsCodeAndALaterReleaseZeroesItOnlyWhilePowered) {
  EXPECT_TRUE(cdu.OnHotspotDown("a"));
  EXPECT_EQ(int32_t{block.keyCode}, 40);
  // Released in the frame of the press: the code waits for the model.
  EXPECT_TRUE(cdu.OnHotspotUp("A"));
  EXPECT_EQ(int32_t{block.keyCode}, 40);
  // A code still there a frame later is stale: any release of the panel,
  // also of a hotspot that is no key, zeroes it.
  EXPECT_EQ(harness.RunFrames(1), 1);
  EXPECT_TRUE(cdu.OnHotspotUp("EXEC"));
  EXPECT_EQ(int32_t{block.keyCode}, 0);

  // A name that is no key is not taken and leaves the code.
  block.keyCode = 12;
  EXPECT_FALSE(cdu.OnHotspotDown("EXEC"));
  EXPECT_EQ(int32_t{block.keyCode}, 12);

  // Before the model's first step: nothing is taken and the code is 0.
  block.powered = 0;
  EXPECT_FALSE(cdu.OnHotspotDown("LSK01L"));
  EXPECT_EQ(int32_t{block.keyCode}, 0);
  block.keyCode = 7;
  EXPECT_FALSE(cdu.OnHotspotUp("LSK01L"));
  EXPECT_EQ(int32_t{block.keyCode}, 0);
}

// The frames after the press frame in which the block held each code, with
// the block's code taken and zeroed after every frame as the model does.
std::vector<std::pair<int, int>> CodesAfter(ExecutiveHarness& harness, CIO_CDU& block, int frames,
                                            int releaseAfter = -1, CSPCDU* cdu = nullptr) {
  std::vector<std::pair<int, int>> seen;
  for (int f = 0; f < frames; ++f) {
    if (f == releaseAfter && cdu) cdu->OnHotspotUp("CLR");
    EXPECT_EQ(harness.RunFrames(1), 1);
    if (const int32_t key = block.keyCode) seen.emplace_back(f, key);
    block.keyCode = 0;
  }
  return seen;
}

TEST_F(CduKeys, ClrHeldWritesTheHeldCodeOnceInTheNinthFrameAfterThePress) {
  ASSERT_TRUE(cdu.OnHotspotDown("CLR"));  // delivered in frame 0, before the modules run
  const auto seen = CodesAfter(harness, block, 20);
  const std::vector<std::pair<int, int>> expected = {{0, kCduKeyClr}, {9, kCduKeyClrHeld}};
  EXPECT_EQ(seen, expected);
}

// A held Backspace repeats its key-down without a release: each repeat is
// one more CLR, and the hold still ends in one CLR held, a second after the
// first press.
TEST_F(CduKeys, ARepeatingClrKeyStillSendsClrHeldOnce) {
  ASSERT_TRUE(cdu.OnHotspotDown("CLR"));
  std::vector<std::pair<int, int>> seen;
  for (int f = 0; f < 30; ++f) {
    if (f >= 5) {
      ASSERT_TRUE(cdu.OnHotspotDown("CLR"));  // the keyboard's repeat, after its delay
    }
    ASSERT_EQ(harness.RunFrames(1), 1);
    if (const int32_t key = block.keyCode) seen.emplace_back(f, key);
    block.keyCode = 0;
  }
  int held = 0, clr = 0;
  for (const auto& [frame, key] : seen) {
    if (key == kCduKeyClrHeld) {
      ++held;
      EXPECT_EQ(frame, 9);
    }
    clr += key == kCduKeyClr;
  }
  EXPECT_EQ(held, 1);
  EXPECT_GT(clr, 10) << "every repeat is a CLR";
  // Released and pressed again, the count starts again.
  ASSERT_TRUE(cdu.OnHotspotUp("CLR"));
  ASSERT_TRUE(cdu.OnHotspotDown("CLR"));
  const auto again = CodesAfter(harness, block, 20);
  EXPECT_EQ(again, (std::vector<std::pair<int, int>>{{0, kCduKeyClr}, {9, kCduKeyClrHeld}}));
}

TEST_F(CduKeys, ReleasingClrOrPressingAnotherKeyStopsTheCount) {
  ASSERT_TRUE(cdu.OnHotspotDown("CLR"));
  const auto released = CodesAfter(harness, block, 20, 8, &cdu);
  EXPECT_EQ(released, (std::vector<std::pair<int, int>>{{0, kCduKeyClr}}));

  ASSERT_TRUE(cdu.OnHotspotDown("CLR"));
  EXPECT_EQ(harness.RunFrames(3), 1);
  ASSERT_TRUE(cdu.OnHotspotDown("B"));
  block.keyCode = 0;
  EXPECT_TRUE(CodesAfter(harness, block, 20).empty());
}

TEST_F(CduKeys, KeysTappedWithinOneFrameAreAllTakenInOrderOnePerFrame) {
  // Typed faster than the frame rate: each press and release lands in one
  // delivery, before the model runs.
  for (const char* key : {"T", "O", "R", "V"}) {
    ASSERT_TRUE(cdu.OnHotspotDown(key));
    ASSERT_TRUE(cdu.OnHotspotUp(key));
  }
  const auto seen = CodesAfter(harness, block, 6);
  // The first is published in frame 0; the CDU hands over one more per frame.
  const std::vector<std::pair<int, int>> expected = {{0, 59}, {1, 54}, {2, 57}, {3, 61}};
  EXPECT_EQ(seen, expected);
}

TEST_F(CduKeys, OpenAndCloseKeepTheClientStateAndTheInitialisationClearsIt) {
  cdu.OnOpen(12, 34);
  EXPECT_EQ(cdu.opened, 1);
  EXPECT_EQ(cdu.active, 1);
  EXPECT_EQ(cdu.lastX, 12);
  EXPECT_EQ(cdu.lastY, 34);
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(cdu.opened, 0);
  EXPECT_EQ(cdu.lastX, -1);
  EXPECT_EQ(cdu.lastY, -1);
}

}  // namespace
