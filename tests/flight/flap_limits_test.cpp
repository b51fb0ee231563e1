// The FMC's speed target with the flaps out, on the running trainer: stall-
// warning computer 1 computes the speed of the flap setting, and vertical
// guidance keeps its target to it until the flaps are up again.
#include <gtest/gtest.h>

#include "blocks/autoflight/csswc_output.h"
#include "blocks/fms/fmc_output.h"
#include "build_paths.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "lift_off.h"
#include "sample_pilot.h"

namespace {

using flight::FlightDeck;

constexpr double kLiftOffHeight = 3000;
// Below the climb's speed restriction and above every flap speed but the
// first detents': the target the flaps must cut.
constexpr double kLiftOffSpeed = 210;
constexpr int kFramesPerSecond = 10;

TEST(FlapLimits, TheFmcSpeedTargetKeepsToTheStallWarningComputersFlapSpeed) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_EQ(flight::StartAligned(deck), "");
  ASSERT_TRUE(flight::KeyCruiseAltitude(deck, flight::kWholeFlightCruise)) << deck.CduScreen();
  deck.Flaps(15);
  ASSERT_EQ(flight::LiftOff(deck, kLiftOffHeight, kLiftOffSpeed), "");
  const CSSWCOutput* swc = ModuleData<kSlotCSSWC1>();
  const FmcOutputBlock* fmc = ModuleData<kSlotCSFMFMC>();
  ASSERT_NE(swc, nullptr);
  ASSERT_NE(fmc, nullptr);
  const auto limited = [&] { return swc->referenceSpeed > 0 && fmc->vnavTargetSpeed == swc->referenceSpeed; };
  ASSERT_TRUE(deck.FramesUntil(limited, 60 * kFramesPerSecond))
      << "flap speed " << swc->referenceSpeed << " FMC target " << fmc->vnavTargetSpeed;
  // The computer's speed of flaps 15, well below the climb's restriction.
  EXPECT_LT(+fmc->vnavTargetSpeed, 200.0f);
  // Flaps up: no flap limit, the climb's own target again.
  deck.Flaps(0);
  const auto climbTarget = [&] { return fmc->vnavTargetSpeed > 200.0f; };
  ASSERT_TRUE(deck.FramesUntil(climbTarget, 10 * kFramesPerSecond))
      << "flap speed " << swc->referenceSpeed << " FMC target " << fmc->vnavTargetSpeed;
}

}  // namespace
