// Page 33, wind and deviation: the components against the heading and the
// page keys.
#include "fms/pages/wind_page.h"

#include <gtest/gtest.h>

#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csnviru_output.h"
#include "pages_fixture.h"

namespace {

class WindPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    iru.latitude = iru.longitude = kFmcIruNoValue;  // the unit gives no position
    harness.SetSlot<kSlotCSNVIRU1>(&iru);
    harness.SetSlot<kSlotCSAERO>(&aero);
    StartUp();
    Show(kWindPage);
  }
  // The wind of inertial unit 1 and the aircraft's heading as their
  // modules publish them; the FMC's frame takes them in.
  void Wind(float direction, float speed, float heading) {
    iru.windDirection = direction;
    iru.windSpeed = speed;
    aero.trueHeading = heading;
    Frames(1);
  }
  CSNVIRUOutput iru{};
  CSAEROOutput aero{};
};

TEST_F(WindPageTest, ComponentsAgainstTheHeading) {
  struct Case {
    float direction, speed, heading;
    int headTailVariant;   // 3 head, 2 tail
    const char* headTail;  // "" none (variant 1)
    int crossVariant;      // 3 from the left, 4 from the right or none
    const char* cross;
  };
  const Case cases[] = {
      {90, 30, 90, 3, "30", 4, "0"},    // along the heading: no cross component
      {270, 20, 90, 2, "20", 4, "0"},   // from behind
      {0, 40, 90, 3, "", 3, "40"},      // from the left: no head or tail component
      {150, 40, 90, 3, "20", 4, "34"},  // ahead and from the right
  };
  for (const Case& c : cases) {
    Wind(c.direction, c.speed, c.heading);
    EXPECT_EQ(Variant(kWindTagHeadTail), c.headTailVariant) << c.direction;
    if (*c.headTail)
      EXPECT_EQ(TagText(kWindTagHeadTailValue), c.headTail) << c.direction;
    else
      EXPECT_EQ(Variant(kWindTagHeadTailValue), 1) << c.direction;
    EXPECT_EQ(Variant(kWindTagCross), c.crossVariant) << c.direction;
    EXPECT_EQ(TagText(kWindTagCrossValue), c.cross) << c.direction;
  }
  Wind(-999.0f, 30, 90);
  EXPECT_EQ(Variant(kWindTagWind), 1);
  EXPECT_EQ(Variant(kWindTagCrossValue), 1);
}

TEST_F(WindPageTest, PageKeysByModel) {
  Press(Function(kFunctionNextPage));
  EXPECT_EQ(Page(), 64);
  fmc->pageManager.optionFlags[3] = 1;
  Show(kWindPage);
  Press(Function(kFunctionPrevPage));
  EXPECT_EQ(Page(), 64);
}

}  // namespace
