// The HOLD page on the whole trainer: a hold keyed into the sample route as a
// pilot keys it shows, on its HOLD AVAIL line, how long the fuel above the
// reserves lasts holding there, as the predictions give it for that leg.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "build_paths.h"
#include "flight_deck.h"
#include "fms/csfmfmc.h"
#include "fms/pages/hold_page.h"

extern CSFMFMC cSFMFMC1;

namespace {

using flight::FlightDeck;

constexpr int kFramesPerMinute = 600;
// HOLD AVAIL's time: row and column on the CDU, "hh+mm".
constexpr int kAvailRow = 8;
constexpr size_t kAvailColumn = 19;

std::string HoursAndMinutes(float seconds) {
  const int minutes = static_cast<int>(seconds / 60.0f);
  char text[24];
  std::snprintf(text, sizeof text, "%02d+%02d", minutes / 60, minutes % 60);
  return text;
}

TEST(HoldFuelTime, AHoldKeyedIntoTheRouteShowsThePredictionsFuelTimeForItsLeg) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_EQ(flight::StartAligned(deck), "");
  // The sample route holds at its arrival already: HOLD shows that hold,
  // NEW HOLD, a fix of the route into HOLD AT and onto its row, EXEC.
  ASSERT_TRUE(deck.Keys("HOLD 6L XMD 6L 2L")) << deck.Error();
  ASSERT_TRUE(deck.Frames(2));
  ASSERT_NE(deck.CduRow(0).find("HOLD"), std::string::npos) << deck.CduScreen();
  ASSERT_TRUE(deck.Keys("EXEC")) << deck.Error();
  const CPAGE17* page = cSFMFMC1.pageManager.Find<CPAGE17>();
  ASSERT_NE(page, nullptr);
  const FlightPlanLeg* leg = page->holdLeg;
  ASSERT_NE(leg, nullptr);
  const auto shown = [&] { return deck.CduRow(kAvailRow).substr(kAvailColumn); };
  // The time comes once the predictions of the route with the hold are made.
  EXPECT_TRUE(deck.FramesUntil([&] { return shown().find('+') != std::string::npos; }, kFramesPerMinute))
      << deck.CduScreen();
  const float seconds = cSFMFMC1.predictionReads->FuelTimeAtLeg(&cSFMFMC1.planSet.plans[0], leg);
  ASSERT_GT(seconds, 0.0f);
  EXPECT_EQ(shown(), HoursAndMinutes(seconds)) << deck.CduScreen();
  // Neither empty nor the whole tank: more than the reserves, less than a day.
  EXPECT_LT(seconds, 24 * 3600.0f);
}

}  // namespace
