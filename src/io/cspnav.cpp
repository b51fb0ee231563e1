#include "io/cspnav.h"

#include "io/cio_nav.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/hotspots/hotspot_actions.h"

namespace {

constexpr int32_t kDigitBlank = 10;

constexpr const char* kActiveDigits[kNavWindowChars] = {"ACTIVE_0", "ACTIVE_1", "ACTIVE_2", "ACTIVE_3",
                                                        "ACTIVE_4"};
constexpr const char* kStandbyDigits[kNavWindowChars] = {"STBY_0", "STBY_1", "STBY_2", "STBY_3", "STBY_4"};

int32_t DigitState(char c) { return c >= '0' && c <= '9' ? c - '0' : kDigitBlank; }

}  // namespace

CSPNAV::CSPNAV(CIO_NAV* navBlock, const char* name, int rateType, int phase)
    : PanelClient(name, rateType, phase), block(navBlock) {
  if (!block) return;
  using A = HotspotAction;
  Bind({{"Test", A::kHold, BlockField::Byte(&block->testButton)},
        {"Tfr", A::kHold, BlockField::Byte(&block->transferButton)},
        {"TuneInnerDelta_Inc", A::kStep, BlockField::Word(&block->innerCount), 1},
        {"TuneInnerDelta_Dec", A::kStep, BlockField::Word(&block->innerCount), -1},
        {"TuneOuterDelta_Inc", A::kStep, BlockField::Word(&block->outerCount), 1},
        {"TuneOuterDelta_Dec", A::kStep, BlockField::Word(&block->outerCount), -1}});
}

int32_t CSPNAV::Update() {
  panel = YRDAstate().topPanel;
  if (!panel || !block) return 1;
  const CIO_NAV& b = *block;
  struct Side {
    const char* const* digits;
    const char* text;
    const char* point;
    uint8_t lit;
  };
  const Side sides[2] = {{kActiveDigits, b.activeWindow, "LEFT_DECIMAL", b.activePoint},
                         {kStandbyDigits, b.standbyWindow, "RIGHT_DECIMAL", b.standbyPoint}};
  for (const Side& s : sides) {
    for (int i = 0; i < 3; ++i) Show(s.digits[i], DigitState(s.text[i]));
    Show(s.point, s.lit ? 1 : 0);
    for (int i = 3; i < kNavWindowChars; ++i) Show(s.digits[i], DigitState(s.text[i]));
  }
  return 1;
}
