#include "io/cspadf.h"

#include "exec/fixed_text.h"
#include "io/cio_adf_pelnor.h"
#include "io/cio_mcp.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/hotspots/hotspot_actions.h"

namespace {

bool Is(const char* name, const char* hotspot) { return TextEqualNoCase(name, hotspot); }

// The knob a hotspot turns: its side, which knob (0 outer, 1 middle, 2
// inner) and the direction of a press; false for another hotspot.
bool FindKnob(const char* name, int* side, int* which, int32_t* sign) {
  struct Row {
    const char* plus;
    const char* minus;
    int side;
    int which;
  };
  static constexpr Row kRows[] = {
      {"L_OUTER_PLUS", "L_OUTER_MINUS", 0, 0}, {"L_MIDDL_PLUS", "L_MIDDL_MINUS", 0, 1},
      {"L_INNER_PLUS", "L_INNER_MINUS", 0, 2}, {"R_OUTER_PLUS", "R_OUTER_MINUS", 1, 0},
      {"R_MIDDL_PLUS", "R_MIDDL_MINUS", 1, 1}, {"R_INNER_PLUS", "R_INNER_MINUS", 1, 2},
  };
  for (const Row& r : kRows) {
    const bool plus = Is(name, r.plus);
    if (!plus && !Is(name, r.minus)) continue;
    *side = r.side;
    *which = r.which;
    *sign = plus ? 1 : -1;
    return true;
  }
  return false;
}

// The block's fields are packed: counts are changed in place, never through
// a pointer.
void AddCount(CIO_ADF_PELNOR& b, int side, int which, int32_t n) {
  if (which == 0) {
    b.outerCount[side] = KnobCountPlus(b.outerCount[side], n);
  } else if (which == 1) {
    b.middleCount[side] = KnobCountPlus(b.middleCount[side], n);
  } else {
    b.innerCount[side] = KnobCountPlus(b.innerCount[side], n);
  }
}

int32_t SwitchState(int32_t mode) {
  return mode == kAdfModeAnt ? kAdfSwitchAntState : mode == kAdfModeAdf ? kAdfSwitchAdfState : kAdfSwitchOffState;
}

}  // namespace

CSPADF::CSPADF(CIO_ADF_PELNOR* adfBlock, const char* name, int rateType, int phase)
    : CXEQ(name, nullptr, rateType, phase), CYRDCONT(name), block(adfBlock) {
  TextCopy(panelName, name);
}

int CSPADF::Run(int kind, double) {
  if (kind == XEQ_INITIALIZE) return Init();
  if (kind == XEQ_RUN) return Frame();
  return 1;
}

int CSPADF::Init() {
  OnClose();
  panel = YRDAstate().topPanel;
  firstFrame = 1;
  return 1;
}

int CSPADF::Frame() {
  if (firstFrame && block) {
    block->mode[0] = block->initialMode[0];
    block->mode[1] = block->initialMode[1];
  }
  firstFrame = 0;
  return Update();
}

int32_t CSPADF::OnOpen(int32_t x, int32_t y) {
  opened = active = 1;
  lastX = x;
  lastY = y;
  return 0;
}

int32_t CSPADF::OnClose() {
  opened = active = 0;
  lastX = lastY = -1;
  return 0;
}

bool CSPADF::OnHotspotDown(const char* name) {
  if (!block || !name) return false;
  CIO_ADF_PELNOR& b = *block;
  // Switch positions: 0 the L mode, 1 the R mode, 2 the tone switch.
  struct Position {
    const char* hotspot;
    int field;
    int32_t value;
  };
  static constexpr Position kPositions[] = {
      {"LhAdfAntModeSw_Off", 0, kAdfModeOff}, {"LhAdfAntModeSw_Ant", 0, kAdfModeAnt},
      {"LhAdfAntModeSw_Adf", 0, kAdfModeAdf}, {"RhAdfAntModeSw_Off", 1, kAdfModeOff},
      {"RhAdfAntModeSw_Ant", 1, kAdfModeAnt}, {"RhAdfAntModeSw_Adf", 1, kAdfModeAdf},
      {"ToneSw_Off", 2, 0},                   {"TONE_L", 2, 1},
      {"TONE_R", 2, 2},
  };
  for (const Position& p : kPositions) {
    if (!Is(name, p.hotspot)) continue;
    if (p.field == 2) {
      b.toneSwitch = p.value;
    } else {
      b.mode[p.field] = p.value;
    }
    return true;
  }
  int side = 0, which = 0;
  int32_t sign = 0;
  if (FindKnob(name, &side, &which, &sign)) {
    AddCount(b, side, which, sign);
    return true;
  }
  if (Is(name, "LhTestPushbutton")) {
    b.testButton[0] = 1;
    return true;
  }
  if (Is(name, "RhTestPushbutton")) {
    b.testButton[1] = 1;
    return true;
  }
  return false;
}

bool CSPADF::OnHotspotUp(const char* name) {
  if (!block || !name) return false;
  if (Is(name, "LhTestPushbutton")) {
    block->testButton[0] = 0;
    return true;
  }
  if (Is(name, "RhTestPushbutton")) {
    block->testButton[1] = 0;
    return true;
  }
  return false;
}

bool CSPADF::OnHotspotTurn(const char* name, int32_t steps) {
  // The wheel turns the knob whichever half it is over: up adds.
  if (!block || !name) return false;
  int side = 0, which = 0;
  int32_t sign = 0;
  if (!FindKnob(name, &side, &which, &sign)) return false;
  AddCount(*block, side, which, steps);
  return true;
}

int32_t CSPADF::Update() {
  panel = YRDAstate().topPanel;
  if (!panel || !block) return 1;
  const CIO_ADF_PELNOR& b = *block;
  static constexpr const char* kDigits[2][kAdfDigits] = {
      {"L_DIGIT_1", "L_DIGIT_2", "L_DIGIT_3", "L_DIGIT_4", "L_DIGIT_5"},
      {"R_DIGIT_1", "R_DIGIT_2", "R_DIGIT_3", "R_DIGIT_4", "R_DIGIT_5"}};
  static constexpr const char* kPoints[2] = {"L_DECIMAL", "R_DECIMAL"};
  static constexpr const char* kAdfFlags[2] = {"L_ADF_FLG", "R_ADF_FLG"};
  static constexpr const char* kAntFlags[2] = {"L_ANT_FLG", "R_ANT_FLG"};
  static constexpr const char* kSwitches[2] = {"LhAdfAntModeSw", "RhAdfAntModeSw"};
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < kAdfDigits; ++i) {
      const uint8_t d = b.digits[s][i];
      YRDAelementSetState(panel, panelName, kDigits[s][i], d <= 9 ? d : kAdfDigitBlank);
    }
    YRDAelementSetState(panel, panelName, kPoints[s], b.point[s] ? 1 : 0);
    YRDAelementSetState(panel, panelName, kAdfFlags[s], b.adfFlag[s] ? 1 : 0);
    YRDAelementSetState(panel, panelName, kAntFlags[s], b.antFlag[s] ? 1 : 0);
    YRDAelementSetState(panel, panelName, kSwitches[s], SwitchState(b.mode[s]));
  }
  YRDAelementSetState(panel, panelName, "ToneSw", b.toneSwitch);
  return 1;
}
