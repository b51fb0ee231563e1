/*
 * Ties the hotspots of a navigation control panel to fields of its I/O block and shows the block's
 * two frequency windows. The constructor hands the base class a table of hotspot rows, so presses
 * need no handler here. Update goes the other way and reads the window texts and point flags into
 * panel elements.
 */
#include "io/cspnav.h"

#include "io/cio_nav.h"
#include "io/panel_names/nav_names.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/hotspots/hotspot_actions.h"

namespace {

constexpr int32_t kDigitBlank = 10;

constexpr const char* kActiveDigits[kNavWindowChars] = {nav_names::kACTIVE_0, nav_names::kACTIVE_1,
                                                        nav_names::kACTIVE_2, nav_names::kACTIVE_3,
                                                        nav_names::kACTIVE_4};
constexpr const char* kStandbyDigits[kNavWindowChars] = {
    nav_names::kSTBY_0, nav_names::kSTBY_1, nav_names::kSTBY_2, nav_names::kSTBY_3, nav_names::kSTBY_4};

// '7' gives 7; a space, a letter or a terminator gives kDigitBlank.
int32_t DigitState(char c) { return c >= '0' && c <= '9' ? c - '0' : kDigitBlank; }

}  // namespace

CSPNAV::CSPNAV(CIO_NAV* navBlock, const char* name, int rateType, int phase)
    : PanelClient(name, rateType, phase), block(navBlock) {
  // The rows below take addresses inside the block, so without one nothing is bound.
  if (!block) return;
  using A = HotspotAction;
  Bind({{nav_names::kTest, A::kHold, BlockField::Byte(&block->testButton)},
        {nav_names::kTfr, A::kHold, BlockField::Byte(&block->transferButton)},
        {nav_names::kTuneInnerDelta_Inc, A::kStep, BlockField::Word(&block->innerCount), 1},
        {nav_names::kTuneInnerDelta_Dec, A::kStep, BlockField::Word(&block->innerCount), -1},
        {nav_names::kTuneOuterDelta_Inc, A::kStep, BlockField::Word(&block->outerCount), 1},
        {nav_names::kTuneOuterDelta_Dec, A::kStep, BlockField::Word(&block->outerCount), -1}});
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
  const Side sides[2] = {{kActiveDigits, b.activeWindow, nav_names::kLEFT_DECIMAL, b.activePoint},
                         {kStandbyDigits, b.standbyWindow, nav_names::kRIGHT_DECIMAL, b.standbyPoint}};
  // The text carries no point of its own: "11030" reads 110.30 when the side's point flag is set,
  // and the point's element stands after the third digit.
  for (const Side& s : sides) {
    for (int i = 0; i < 3; ++i) Show(s.digits[i], DigitState(s.text[i]));
    Show(s.point, s.lit ? 1 : 0);
    for (int i = 3; i < kNavWindowChars; ++i) Show(s.digits[i], DigitState(s.text[i]));
  }
  return 1;
}
