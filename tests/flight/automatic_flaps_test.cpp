// The levers following the aircraft on the running trainer: with flaps 30
// chosen on APPROACH REF, the automatic flaps of a slow approach stop at 30,
// however slow the aircraft flies.
#include <gtest/gtest.h>

#include <algorithm>

#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/ios/cios_output.h"
#include "build_paths.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "ios/cios.h"
#include "lift_off.h"
#include "sample_pilot.h"

namespace {

using flight::FlightDeck;

constexpr int kFramesPerSecond = 10;
// Far below the flaps-up manoeuvre speed: the schedule alone would run the
// flaps to 40.
constexpr double kSlowSpeed = 125;
constexpr double kLiftOffHeight = 3000;

TEST(AutomaticFlaps, FlapsThirtyChosenOnApproachRefStopTheFlapsAtThirty) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_EQ(flight::StartAligned(deck), "");
  ASSERT_TRUE(flight::KeyApproachSpeed(deck)) << deck.CduScreen();
  ASSERT_NE(CIOS::Instance(), nullptr);
  CIOS::Instance()->station.panelCommandFlag = 1;  // the instructor's LEVERS AUTO
  ASSERT_EQ(flight::LiftOff(deck, kLiftOffHeight, kSlowSpeed), "");
  ASSERT_EQ(+ModuleData<kSlotCIOS>()->panelCommand, 1);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->landingFlap, 30);
  // Five seconds: the lever moves a detent a frame.
  int most = 0;
  for (int f = 0; f < 5 * kFramesPerSecond; ++f) {
    ASSERT_TRUE(deck.Frame());
    most = std::max(most, int{ModuleData<kSlotCSHWFLP>()->handle});
  }
  EXPECT_EQ(ModuleData<kSlotCSHWFLP>()->handle, 30);
  EXPECT_EQ(most, 30);
}

}  // namespace
