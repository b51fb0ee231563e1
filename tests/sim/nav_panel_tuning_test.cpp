// NAV 1's panel tunes the first VHF navigation receiver: the standby set by
// the knobs to an ILS of the sample database and transferred is the
// receiver's frequency, found within its search delay.
#include <string>

#include "exec/fixed_text.h"
#include "io/cio_nav.h"
#include "io/cshwnav.h"
#include "nav_sensor_fixture.h"
#include "sim/csnvvhf.h"

namespace {

// IXBA, the ILS of LSXB runway 34 on 111.10 MHz, and its localizer antenna.
constexpr double kLocLat = 47.0 + 3.0 / 60 + 50.49 / 3600, kLocLon = 7.0 + 56.0 / 60 + 36.62 / 3600;

class NavPanelTuning : public NavSensorTest {
 protected:
  void SetUp() override {
    NavSensorTest::SetUp();
    harness.SetSlot<kSlotCSHWNAV1>(&model->output);
  }
  // The panel model first, so that the receiver reads this frame's block.
  CIO_NAV block{"CIO_NAV@cioNAV1"};
  std::unique_ptr<CSHWNAV> model =
      std::make_unique<CSHWNAV>(&block, "CSHWNAV@cSHWNAV1", CSHWNAVreadInputs1, XEQ_RATE_EVERY_FRAME, 0);
  std::unique_ptr<CSNVVHF> vhf = std::make_unique<CSNVVHF>("CSNVVHF@cSNVVHF1", 0);
};

TEST_F(NavPanelTuning, AnIlsSetOnTheStandbyAndTransferredIsFoundWithinTheSearchDelay) {
  At(kLocLat - 0.15, kLocLon, 3000, 2500);  // 9 NM south, on the approach
  Start();
  // 108.00 up three MHz and two 0.05 detents: 111.10.
  block.outerCount = 3;
  block.innerCount = 2;
  Frames(1);
  ASSERT_EQ(std::string(block.standbyWindow, kNavWindowChars), "11110");
  EXPECT_EQ(+vhf->output.ilsTuned, 0);
  block.transferButton = 1;
  Frames(1);
  block.transferButton = 0;
  EXPECT_DOUBLE_EQ(model->output.frequency, 111.10);
  // The search finds the localizer, valid on the approach, half a second
  // after the tune.
  Frames(5);
  EXPECT_EQ(+vhf->output.ilsTuned, 1);
  EXPECT_EQ(+vhf->output.navStatus, 1);
  Frames(1);
  EXPECT_EQ(+vhf->output.navStatus, 5);
}

}  // namespace
