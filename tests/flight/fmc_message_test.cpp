// The navigation display's FMC MESSAGE on the running trainer: an alert the
// FMC raises itself (its navigation data out of date on the day the trainer
// starts) lights the CDU's MSG and shows FMC MESSAGE on the ND through the
// frames, and goes from both once the pilot clears it. The PFD's altitude
// tape stays barometric meanwhile.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "blocks/fms/fmc_output.h"
#include "build_paths.h"
#include "display_checks.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "fms/csfmfmc.h"

namespace {

using flight::FlightDeck;

// A day long after both cycles of the sample navigation data.
void LateClock(std::tm* t) {
  *t = std::tm{};
  t->tm_year = 131, t->tm_mon = 5, t->tm_mday = 1, t->tm_hour = 12;
}

class FmcMessage : public ::testing::Test {
 protected:
  void SetUp() override { FmcSetLocalTimeSource(&LateClock); }
  void TearDown() override { FmcSetLocalTimeSource(nullptr); }
};

TEST_F(FmcMessage, AnAlertTheFmcRaisesShowsOnTheNdUntilThePilotClearsIt) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  ASSERT_TRUE(deck.AwaitCdu()) << deck.CduScreen();
  const FmcOutputBlock& fmc = *ModuleData<kSlotCSFMFMC>();
  ASSERT_TRUE(deck.FramesUntil([&] { return flight::NdFmcMessageShown() == 1; }, 50))
      << "FMC flag " << int{fmc.fmcMessage} << ", ND " << flight::NdFmcMessageShown() << "\n"
      << deck.CduScreen();
  EXPECT_EQ(fmc.fmcMessage, 1);
  EXPECT_NE(deck.Scratchpad().find("NAV DATA OUT OF DATE"), std::string::npos) << deck.CduScreen();
  for (const std::string& d : flight::NdFmcDisagreements()) ADD_FAILURE() << d;
  // The message is no altimeter reference: the tape stays barometric.
  EXPECT_EQ(flight::PfdAltitudeOnQfe(), 0);

  ASSERT_TRUE(deck.Keys("CLR"));
  ASSERT_TRUE(deck.FramesUntil([&] { return flight::NdFmcMessageShown() == 0; }, 50)) << deck.CduScreen();
  EXPECT_EQ(fmc.fmcMessage, 0);
  EXPECT_EQ(deck.Scratchpad().find("NAV DATA OUT OF DATE"), std::string::npos) << deck.CduScreen();
  // Held off: the alert is not raised again while its condition lasts.
  ASSERT_TRUE(deck.Frames(20));
  EXPECT_EQ(flight::NdFmcMessageShown(), 0);
}

}  // namespace
