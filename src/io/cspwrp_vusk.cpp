#include "io/cspwrp_vusk.h"

#include <climits>

#include "exec/fixed_text.h"
#include "io/cio_wrp_vusk.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/hotspots/hotspot_actions.h"

namespace {

constexpr const char* kLeftButtons[5] = {"WxtBtnL", "WxBtnL", "MapBtnL", "IdntBtnL", "TfrBtnL"};
constexpr const char* kRightButtons[5] = {"WxtBtnR", "WxBtnR", "MapBtnR", "IdntBtnR", "TfrBtnR"};

int32_t Plus(int32_t count, int32_t step) {
  if ((step > 0 && count == INT32_MAX) || (step < 0 && count == INT32_MIN)) return count;
  return count + step;
}

}  // namespace

CSPWRP_VUSK::CSPWRP_VUSK(CIO_WRP_VUSK* wrpBlock, const char* name, int rateType, int phase)
    : CXEQ(name, nullptr, rateType, phase), CYRDCONT(name), block(wrpBlock) {
  TextCopy(panelName, name);
}

int CSPWRP_VUSK::Run(int kind, double) {
  if (kind == XEQ_INITIALIZE) return Init();
  if (kind == XEQ_RUN) {
    panel = YRDAstate().topPanel;
    return Update();
  }
  return 1;
}

int CSPWRP_VUSK::Init() {
  OnClose();
  panel = YRDAstate().topPanel;
  return 1;
}

int32_t CSPWRP_VUSK::OnOpen(int32_t x, int32_t y) {
  opened = active = 1;
  lastX = x;
  lastY = y;
  return 0;
}

int32_t CSPWRP_VUSK::OnClose() {
  opened = active = 0;
  lastX = lastY = -1;
  return 0;
}

uint8_t* CSPWRP_VUSK::Button(const char* name) {
  for (int i = 0; i < 5; ++i) {
    if (TextEqualNoCase(name, kLeftButtons[i])) return &block->left[i];
    if (TextEqualNoCase(name, kRightButtons[i])) return &block->right[i];
  }
  if (TextEqualNoCase(name, "TestBtn")) return &block->test;
  return nullptr;
}

bool CSPWRP_VUSK::OnHotspotDown(const char* name) {
  if (!block || !name) return false;
  if (uint8_t* b = Button(name)) {
    *b = 1;
    return true;
  }
  const struct {
    const char* hotspot;
    bool tilt;
    int side, step;
  } knobs[] = {{"TiltKnbL_Inc", true, 0, 1},  {"TiltKnbL_Dec", true, 0, -1},  {"TiltKnbR_Inc", true, 1, 1},
               {"TiltKnbR_Dec", true, 1, -1}, {"GainKnbL_Inc", false, 0, 1}, {"GainKnbL_Dec", false, 0, -1},
               {"GainKnbR_Inc", false, 1, 1}, {"GainKnbR_Dec", false, 1, -1}};
  for (const auto& k : knobs) {
    if (!TextEqualNoCase(name, k.hotspot)) continue;
    if (k.tilt) {
      block->tiltSteps[k.side] = Plus(block->tiltSteps[k.side], k.step);
    } else {
      block->gainSteps[k.side] = Plus(block->gainSteps[k.side], k.step);
    }
    return true;
  }
  return false;
}

bool CSPWRP_VUSK::OnHotspotUp(const char* name) {
  if (!block || !name) return false;
  if (uint8_t* b = Button(name)) {
    *b = 0;
    return true;
  }
  return false;
}

int32_t CSPWRP_VUSK::Update() {
  if (!block || !panel) return 1;
  YRDAelementSetState(panel, panelName, "GainUncalibratedLightL", block->uncalibratedLamp[0]);
  YRDAelementSetState(panel, panelName, "GainUncalibratedLightR", block->uncalibratedLamp[1]);
  return 1;
}
