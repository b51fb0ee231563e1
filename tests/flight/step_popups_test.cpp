// The step pad and the step dial on the running trainer, worked with the
// mouse as the instructor works them: a module's counters stepped by the
// pad's buttons, and by the dial's pointer dragged around its ring.
#include <gtest/gtest.h>

#include <cstdint>

#include "build_paths.h"
#include "flight_deck.h"
#include "instructor.h"
#include "ios/cios.h"
#include "ios/ios_names.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/window/mouse_queue.h"

namespace {

using flight::FlightDeck;

// A frame of the trainer and the pop-ups' frame, as their opener runs it.
bool StepFrame(FlightDeck& deck) {
  if (!deck.Frame()) return false;
  CIOSstepPad(kIosStepFrame, 0, 0, nullptr, nullptr);
  CIOSstepDial(kIosStepFrame, 0, 0, nullptr, nullptr);
  return true;
}

// A mouse message at a point of a shown panel's window, and a frame.
bool Mouse(FlightDeck& deck, const char* panel, uint32_t message, int x, int y) {
  const YRDA_PANEL* p = YRDAfindShown(panel);
  if (!p || !p->window) return false;
  YRDAmouseQueue(p->window, message, 0, PlatformPanelPoint(x, y));
  return StepFrame(deck);
}

TEST(StepPopups, StepACountersWithThePadsButtonsAndTheDialsPointer) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  // The first frame shows the layout.
  ASSERT_TRUE(deck.Frames(2));
  int32_t values[3] = {0, 0, 0};
  const StepCounters counters{{&values[0], &values[1], &values[2]}};

  CIOSstepPad(kIosStepOpen, 0, 0, &counters, kIosToolbarPanel);
  ASSERT_TRUE(StepFrame(deck));
  ASSERT_NE(YRDAfindShown(kIosStepPadPanel), nullptr);
  ASSERT_TRUE(flight::ClickHotspot(deck, kIosStepPadPanel, kIosStepPlusHotspots[1]));
  ASSERT_TRUE(flight::ClickHotspot(deck, kIosStepPadPanel, kIosStepMinusHotspots[2]));
  EXPECT_EQ(values[1], 1);
  EXPECT_EQ(values[2], -1);

  // The dial takes the pad's place.
  CIOSstepDial(kIosStepOpen, 0, 3, &counters, kIosToolbarPanel);
  ASSERT_TRUE(StepFrame(deck));
  EXPECT_EQ(YRDAfindShown(kIosStepPadPanel), nullptr);
  const YRDA_PANEL* dial = YRDAfindShown(kIosStepDialPanel);
  ASSERT_NE(dial, nullptr);
  ASSERT_TRUE(StepFrame(deck));
  // The rings' centre in the region at the panel's corner; pointer 1 lies
  // along +x from it, as far as a third of the half-width.
  const int cx = (dial->placed.right - dial->placed.left) / 2, cy = 236 / 2;
  ASSERT_TRUE(Mouse(deck, kIosStepDialPanel, PANEL_MSG_LBUTTON_DOWN, cx + 25, cy));
  // Turned up and to the left past 90 degrees, then back to 60.
  ASSERT_TRUE(Mouse(deck, kIosStepDialPanel, PANEL_MSG_MOUSE_MOVE, cx + 40, cy - 70));
  EXPECT_EQ(values[0], -1);
  ASSERT_TRUE(Mouse(deck, kIosStepDialPanel, PANEL_MSG_MOUSE_MOVE, cx - 20, cy - 80));
  EXPECT_EQ(values[0], -2);
  ASSERT_TRUE(Mouse(deck, kIosStepDialPanel, PANEL_MSG_MOUSE_MOVE, cx + 40, cy - 70));
  EXPECT_EQ(values[0], -1);
  // Let go: the pointer springs back and the counter returns to 0.
  ASSERT_TRUE(Mouse(deck, kIosStepDialPanel, PANEL_MSG_LBUTTON_UP, cx + 40, cy - 70));
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[1], 1);

  ASSERT_TRUE(flight::ClickHotspot(deck, kIosStepDialPanel, kIosStepCloseHotspot));
  EXPECT_EQ(YRDAfindShown(kIosStepDialPanel), nullptr);
  EXPECT_TRUE(deck.Messages().empty()) << deck.Messages().front();
}

}  // namespace
