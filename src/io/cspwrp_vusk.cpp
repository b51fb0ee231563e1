/*
 * Turns presses on a control panel with a left and a right half into button bytes and knob counts
 * in its I/O block, and shows two lamps from that block. The constructor collects the hotspot rows
 * in loops and binds them in one call, after which Update only carries lamp values to the panel.
 */
#include "io/cspwrp_vusk.h"

#include "io/cio_wrp_vusk.h"
#include "io/panel_names/wrp_names.h"
#include "windows/yrda/hotspots/hotspot_actions.h"

namespace {

// Entry i is bound to left[i] of the block, so the order here must follow the block's, as must the
// right-hand list.
constexpr const char* kLeftButtons[5] = {wrp_names::kWxtBtnL, wrp_names::kWxBtnL, wrp_names::kMapBtnL,
                                         wrp_names::kIdntBtnL, wrp_names::kTfrBtnL};
constexpr const char* kRightButtons[5] = {wrp_names::kWxtBtnR, wrp_names::kWxBtnR, wrp_names::kMapBtnR,
                                          wrp_names::kIdntBtnR, wrp_names::kTfrBtnR};

}  // namespace

CSPWRP_VUSK::CSPWRP_VUSK(CIO_WRP_VUSK* wrpBlock, const char* name, int rateType, int phase)
    : PanelClient(name, rateType, phase), block(wrpBlock) {
  if (!block) return;
  using A = HotspotAction;
  std::vector<HotspotRow> rows;
  for (int i = 0; i < 5; ++i) {
    rows.push_back({kLeftButtons[i], A::kHold, BlockField::Byte(&block->left[i])});
    rows.push_back({kRightButtons[i], A::kHold, BlockField::Byte(&block->right[i])});
  }
  rows.push_back({wrp_names::kTestBtn, A::kHold, BlockField::Byte(&block->test)});
  const struct {
    const char* inc;
    const char* dec;
    void* count;
  } knobs[] = {{wrp_names::kTiltKnbL_Inc, wrp_names::kTiltKnbL_Dec, &block->tiltSteps[0]},
               {wrp_names::kTiltKnbR_Inc, wrp_names::kTiltKnbR_Dec, &block->tiltSteps[1]},
               {wrp_names::kGainKnbL_Inc, wrp_names::kGainKnbL_Dec, &block->gainSteps[0]},
               {wrp_names::kGainKnbR_Inc, wrp_names::kGainKnbR_Dec, &block->gainSteps[1]}};
  // The two halves of a knob share one count with opposite signs.
  for (const auto& k : knobs) {
    rows.push_back({k.inc, A::kStep, BlockField::Word(k.count), 1});
    rows.push_back({k.dec, A::kStep, BlockField::Word(k.count), -1});
  }
  Bind(std::move(rows));
}

int32_t CSPWRP_VUSK::Update() {
  // Until a panel is known nothing is shown, yet the result is still 1.
  if (!block || !panel) return 1;
  Show(wrp_names::kGainUncalibratedLightL, block->uncalibratedLamp[0]);
  Show(wrp_names::kGainUncalibratedLightR, block->uncalibratedLamp[1]);
  return 1;
}
