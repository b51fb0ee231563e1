// The levers' pop-up on the running trainer: once the instructor has handed
// the levers to the aircraft, pressing the flap lever opens the pop-up beside
// the cursor, and its TRAINEE button hands them back.
#include <gtest/gtest.h>

#include "blocks/ios/cios_output.h"
#include "build_paths.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "instructor.h"
#include "ios/cios.h"
#include "ios/ios_names.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/window/mouse_queue.h"

namespace {

using flight::FlightDeck;

TEST(LeverPopup, AFlapLeverPressedWhileTheLeversFollowTheAircraftOpensIt) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  ASSERT_TRUE(deck.Frames(2));
  ASSERT_NE(CIOS::Instance(), nullptr);
  CIOS::Instance()->station.panelCommandFlag = 1;  // the page's LEVERS AUTO
  ASSERT_TRUE(deck.Frames(3));
  ASSERT_EQ(+ModuleData<kSlotCIOS>()->panelCommand, 1);

  YRDA_PANEL* flap = YRDAfindShown("SMFLP");
  ASSERT_NE(flap, nullptr);
  const YRDA_HOTSPOT* h = YRDAhotspotIn(flap, "FLAP_5");
  ASSERT_NE(h, nullptr);
  const intptr_t point = PlatformPanelPoint((h->rectCurrent.left + h->rectCurrent.right) / 2,
                                            (h->rectCurrent.top + h->rectCurrent.bottom) / 2);
  ASSERT_EQ(YRDAmouseQueue(flap->window, PANEL_MSG_LBUTTON_DOWN, 0, point), 1);
  ASSERT_TRUE(deck.Frames(4));  // held
  EXPECT_NE(YRDAfindShown(kIosCursorPopupPanel), nullptr);
  YRDAmouseQueue(flap->window, PANEL_MSG_LBUTTON_UP, 0, point);
  ASSERT_TRUE(deck.Frames(2));
  ASSERT_NE(YRDAfindShown(kIosCursorPopupPanel), nullptr);

  ASSERT_TRUE(flight::ClickHotspot(deck, kIosCursorPopupPanel, kIosCursorPopupTraineeHotspot));
  ASSERT_TRUE(deck.Frames(2));
  EXPECT_EQ(YRDAfindShown(kIosCursorPopupPanel), nullptr);
  EXPECT_EQ(+ModuleData<kSlotCIOS>()->panelCommand, 0);
}

}  // namespace
