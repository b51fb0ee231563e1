#include "io/cspwrp_vusk.h"

#include "io/cio_wrp_vusk.h"
#include "windows/yrda/hotspots/hotspot_actions.h"

namespace {

constexpr const char* kLeftButtons[5] = {"WxtBtnL", "WxBtnL", "MapBtnL", "IdntBtnL", "TfrBtnL"};
constexpr const char* kRightButtons[5] = {"WxtBtnR", "WxBtnR", "MapBtnR", "IdntBtnR", "TfrBtnR"};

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
  rows.push_back({"TestBtn", A::kHold, BlockField::Byte(&block->test)});
  const struct {
    const char* inc;
    const char* dec;
    void* count;
  } knobs[] = {{"TiltKnbL_Inc", "TiltKnbL_Dec", &block->tiltSteps[0]},
               {"TiltKnbR_Inc", "TiltKnbR_Dec", &block->tiltSteps[1]},
               {"GainKnbL_Inc", "GainKnbL_Dec", &block->gainSteps[0]},
               {"GainKnbR_Inc", "GainKnbR_Dec", &block->gainSteps[1]}};
  for (const auto& k : knobs) {
    rows.push_back({k.inc, A::kStep, BlockField::Word(k.count), 1});
    rows.push_back({k.dec, A::kStep, BlockField::Word(k.count), -1});
  }
  Bind(std::move(rows));
}

int32_t CSPWRP_VUSK::Update() {
  if (!block || !panel) return 1;
  Show("GainUncalibratedLightL", block->uncalibratedLamp[0]);
  Show("GainUncalibratedLightR", block->uncalibratedLamp[1]);
  return 1;
}
