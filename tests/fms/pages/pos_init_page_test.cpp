// Page 3: the position and heading handed to the inertial reference units,
// the request message on both CDUs, the clock hour, the reference airport
// and gate, and the ring of position pages.
#include <gtest/gtest.h>

#include <cstring>

#include "blocks/sim/csnviru_output.h"
#include "fms/pages/pos_init_page.h"
#include "ndb/finders.h"
#include "pages_fixture.h"

namespace {

class PosInitPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    SetOption("DUAL_CDU", "1");
    env.latitude = 47.45;
    env.longitude = 8.55;
    harness.SetSlot<kSlotCSNVIRU1>(&iru[0]);
    harness.SetSlot<kSlotCSNVIRU2>(&iru[1]);
    for (CSNVIRUOutput& u : iru) u.latitude = u.longitude = kFmcIruNoValue;
    StartUp();
  }
  CPAGE03& Page() { return *PosInitPage(*fmc); }
  // Unit 1 aligning and asking for its position (or not).
  void Waiting(bool request, int16_t mode = kIruModeAligning) {
    iru[0].alignState = mode;
    iru[0].alignFlashRequest = request;
  }
  void ShowBoth(int page) {
    Show(page, 0);
    Show(page, 1);
  }
  CSNVIRUOutput iru[2]{};
};

TEST_F(PosInitPageTest, APositionEntryIsHandedToTheUnitsForThirtyFrames) {
  Waiting(true);
  ShowBoth(kPosInitPage);
  Frames(2);
  EXPECT_EQ(Variant(kPosInitTagPosition, 0), 1);  // boxes: a unit waits
  Enter("N4727.5E00833.1", LineKey(10));
  const FmcOutputBlock& out = fmc->output;
  // Packed fields are read through copies.
  const float lat = out.irsLatitude, lon = out.irsLongitude;
  EXPECT_EQ(out.irsPositionSet, 1);
  EXPECT_NEAR(lat, 47.4583f, 1e-3);
  EXPECT_NEAR(lon, 8.5517f, 1e-3);
  EXPECT_EQ(Scratchpad(), "");
  for (int cdu : {0, 1}) {
    EXPECT_EQ(Variant(kPosInitTagPosition, cdu), 2) << cdu;
    EXPECT_NEAR(TagFloat(kPosInitTagPosition, 0, cdu), 47.4583f, 1e-3) << cdu;
  }
  EXPECT_EQ(Row(8, 1), "      N47'27.5 E008'33.1");
  EXPECT_EQ(Page().lastPosition[0], lat);
  // The Enter above ran 2 frames after the key's frame; the rest of the 30.
  Frames(kPosInitPublishFrames - 4);
  EXPECT_EQ(out.irsPositionSet, 1);
  Frames(2);
  EXPECT_EQ(out.irsPositionSet, 0);
  EXPECT_EQ(float{out.irsLatitude}, kFplNone999);
}

TEST_F(PosInitPageTest, PositionAndHeadingEntriesNeedAUnitThatTakesThem) {
  ShowBoth(kPosInitPage);
  struct Case {
    int16_t mode;
    const char* text;
    int key;
    bool taken;
  };
  const Case cases[] = {
      {kIruModeOff, "N4727.5E00833.1", 10, false},  // ignored, kept
      {kIruModeHeading, "N4727.5E00833.1", 10, false},
      {kIruModeAligning, "270", 11, false},  // no heading wanted
      {kIruModeHeading, "270", 11, true},
      {kIruModeAligned, "N4727.5E00833.1", 10, true},
  };
  for (const Case& c : cases) {
    Waiting(false, c.mode);
    Frames(1);
    Enter(c.text, LineKey(c.key));
    EXPECT_EQ(Scratchpad(), c.taken ? "" : c.text) << c.text << " " << c.mode;
    if (c.key == 11 && c.taken) {
      EXPECT_EQ(float{fmc->output.irsHeading}, 270.0f);
      EXPECT_EQ(fmc->output.irsHeadingSet[2], 1);
      EXPECT_EQ(Row(10).substr(18), "  270'");
    }
    ClearScratchpad();
  }
}

TEST_F(PosInitPageTest, ARisingRequestPostsTheMessageOnBothCdus) {
  ShowBoth(kPosInitPage);
  Waiting(true);
  Frames(1);
  for (int cdu : {0, 1}) EXPECT_TRUE(Posted(kPosInitMsgEnterPosition, cdu)) << cdu;
  // A position entry withdraws it.
  Enter("N4727.5E00833.1", LineKey(10));
  for (int cdu : {0, 1}) EXPECT_FALSE(Posted(kPosInitMsgEnterPosition, cdu)) << cdu;
}

// The position the crew typed in answer to a unit's request is handed over
// again, without a message, only for a request of a unit that has not seen
// it while no unit that has seen it asks: a unit that refused an entry asks
// on, and the same entry offered to it again would pass its check of a
// repeated entry. Every other rising request clears the offer and asks the
// crew to verify the position.
TEST_F(PosInitPageTest, AnAnsweredPositionServesOnlyAUnitThatHasNotSeenIt) {
  struct Case {
    const char* name;
    bool answered;        // typed while unit 1 asked
    bool secondAligning;  // unit 2 took positions when it was typed
    uint8_t laterAsking;  // the units asking afterwards (bit 0 unit 1)
    bool offeredAgain;
  };
  const Case cases[] = {
      {"unit 2's first request", true, false, 2, true},       {"unit 1 asks again", true, false, 1, false},
      {"unit 2 while unit 1 asks on", true, false, 3, false}, {"unit 2 saw it", true, true, 2, false},
      {"typed before any request", false, false, 2, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const FmcOutputBlock& out = fmc->output;
    for (CSNVIRUOutput& u : iru) u.alignState = kIruModeOff, u.alignFlashRequest = 0;
    Frames(2);
    for (int cdu : {0, 1}) fmc->Engine(cdu).ClearFmcMessage(kPosInitMsgEnterPosition);
    iru[0].alignState = kIruModeAligning;
    iru[1].alignState = k.secondAligning ? kIruModeAligning : kIruModeOff;
    iru[0].alignFlashRequest = k.answered;
    ShowBoth(kPosInitPage);
    ClearScratchpad();
    Enter("N4727.5E00833.1", LineKey(10));
    ASSERT_EQ(Scratchpad(), "");
    iru[0].alignFlashRequest = 0;
    Frames(kPosInitPublishFrames);
    ASSERT_EQ(out.irsPositionSet, 0);
    iru[1].alignState = kIruModeAligning;
    for (int u : {0, 1}) iru[u].alignFlashRequest = (k.laterAsking >> u) & 1;
    Frames(1);
    Type("XAXB");
    if (k.offeredAgain) {
      for (int cdu : {0, 1}) {
        EXPECT_FALSE(Posted(kPosInitMsgVerifyPosition, cdu)) << cdu;
        EXPECT_FALSE(Posted(kPosInitMsgEnterPosition, cdu)) << cdu;
      }
      EXPECT_EQ(out.irsPositionSet, 1);
      EXPECT_NEAR(float{out.irsLatitude}, 47.4583f, 1e-3);
      EXPECT_NEAR(float{out.irsLongitude}, 8.5517f, 1e-3);
      EXPECT_EQ(Scratchpad(), "XAXB");
    } else {
      for (int cdu : {0, 1}) EXPECT_TRUE(Posted(kPosInitMsgVerifyPosition, cdu)) << cdu;
      EXPECT_EQ(out.irsPositionSet, 0);
    }
    for (CSNVIRUOutput& u : iru) u.alignFlashRequest = 0;
  }
}

// Whichever CDU the page manager served last, a CDU that shows the menu
// gets the message when it leaves the menu and the other gets it at once.
TEST_F(PosInitPageTest, TheMenuOnOneCduDelaysTheMessageThereOnly) {
  for (int menuCdu : {0, 1}) {
    Waiting(false);
    Frames(1);
    for (int cdu : {0, 1}) {
      fmc->Engine(cdu).ClearFmcMessage(kPosInitMsgEnterPosition);
      Show(cdu == menuCdu ? kMenuPage : kPosInitPage, cdu);
    }
    Waiting(true);
    Frames(1);
    EXPECT_FALSE(Posted(kPosInitMsgEnterPosition, menuCdu)) << menuCdu;
    EXPECT_TRUE(Posted(kPosInitMsgEnterPosition, 1 - menuCdu)) << menuCdu;
    Show(kPosInitPage, menuCdu);
    Frames(1);
    EXPECT_TRUE(Posted(kPosInitMsgEnterPosition, menuCdu)) << menuCdu;
  }
}

TEST_F(PosInitPageTest, TheClockHourTakesHoursOfADay) {
  Show(kPosInitPage);
  struct Case {
    const char* text;
    bool taken;
  };
  for (const Case& c : {Case{"7", true}, Case{"23", true}, Case{"24", false}, Case{"99", false}}) {
    fmc->clock.hour = 12;
    Enter(c.text, LineKey(5));
    if (c.taken) {
      EXPECT_EQ(fmc->clock.hour, std::atoi(c.text)) << c.text;
      EXPECT_EQ(fmc->clock.secondsOfDay / 3600, std::atoi(c.text)) << c.text;
      EXPECT_EQ(Scratchpad(), "") << c.text;
    } else {
      EXPECT_EQ(fmc->clock.hour, 12) << c.text;
      EXPECT_TRUE(Posted(kPosInitMsgInvalid)) << c.text;
      EXPECT_EQ(Scratchpad(), c.text) << c.text;
      fmc->leftCdu.ClearFmcMessage(kPosInitMsgInvalid);
      ClearScratchpad();
    }
  }
}

TEST_F(PosInitPageTest, TheReferenceAirportAndItsGate) {
  Show(kPosInitPage);
  Enter("A1", LineKey(3));  // no airport yet: ignored without the gate-line option
  EXPECT_EQ(Scratchpad(), "A1");
  EXPECT_FALSE(Posted(kPosInitMsgInvalid));
  ClearScratchpad();
  Enter("LSXA", LineKey(2));
  EXPECT_EQ(Page().ReferenceAirport(), NDBfindAirport("LSXA", nullptr));
  EXPECT_EQ(TagText(kPosInitTagAirport), "LSXA");
  EXPECT_EQ(Variant(kPosInitTagAirportPosition), 2);
  struct Case {
    const char* gate;
    int message;
  };
  for (const Case& c : {Case{"Z9", kPosInitMsgNotFound}, Case{"A2", 0}}) {
    Enter(c.gate, LineKey(3));
    if (c.message) {
      EXPECT_TRUE(Posted(c.message)) << c.gate;
      EXPECT_EQ(Scratchpad(), c.gate);
      fmc->leftCdu.ClearFmcMessage(c.message);
      ClearScratchpad();
    } else {
      EXPECT_EQ(TagText(kPosInitTagGate), c.gate);
      EXPECT_EQ(Variant(kPosInitTagGatePosition), 2);
    }
  }
  EXPECT_EQ(Row(4).substr(0, 4), "LSXA");
  EXPECT_EQ(Row(6).substr(0, 2), "A2");
  // A new airport clears the gate; leaving the ground clears both.
  Enter("LSXB", LineKey(2));
  EXPECT_TRUE(Page().gate.IsNull());
  env.onGround = 0;
  Frames(2);
  EXPECT_EQ(Page().ReferenceAirport(), nullptr);
  Enter("LSXA", LineKey(2));  // ignored in the air
  EXPECT_EQ(Scratchpad(), "LSXA");
  EXPECT_EQ(Page().ReferenceAirport(), nullptr);
}

}  // namespace
