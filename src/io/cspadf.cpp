#include "io/cspadf.h"

#include "io/cio_adf_pelnor.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/hotspots/hotspot_actions.h"

namespace {

int32_t SwitchState(int32_t mode) {
  return mode == kAdfModeAnt   ? kAdfSwitchAntState
         : mode == kAdfModeAdf ? kAdfSwitchAdfState
                               : kAdfSwitchOffState;
}

// The mode and tone switches' positions, the knob halves (+ and -, per side
// outer, middle and inner) and the TEST buttons.
std::vector<HotspotRow> Rows(CIO_ADF_PELNOR& b) {
  using A = HotspotAction;
  std::vector<HotspotRow> rows = {
      {"LhAdfAntModeSw_Off", A::kSet, BlockField::Word(&b.mode[0]), kAdfModeOff},
      {"LhAdfAntModeSw_Ant", A::kSet, BlockField::Word(&b.mode[0]), kAdfModeAnt},
      {"LhAdfAntModeSw_Adf", A::kSet, BlockField::Word(&b.mode[0]), kAdfModeAdf},
      {"RhAdfAntModeSw_Off", A::kSet, BlockField::Word(&b.mode[1]), kAdfModeOff},
      {"RhAdfAntModeSw_Ant", A::kSet, BlockField::Word(&b.mode[1]), kAdfModeAnt},
      {"RhAdfAntModeSw_Adf", A::kSet, BlockField::Word(&b.mode[1]), kAdfModeAdf},
      {"ToneSw_Off", A::kSet, BlockField::Word(&b.toneSwitch), 0},
      {"TONE_L", A::kSet, BlockField::Word(&b.toneSwitch), 1},
      {"TONE_R", A::kSet, BlockField::Word(&b.toneSwitch), 2},
      {"LhTestPushbutton", A::kHold, BlockField::Byte(&b.testButton[0])},
      {"RhTestPushbutton", A::kHold, BlockField::Byte(&b.testButton[1])},
  };
  struct Knob {
    const char* plus;
    const char* minus;
    void* count;
  };
  const Knob knobs[] = {
      {"L_OUTER_PLUS", "L_OUTER_MINUS", &b.outerCount[0]},
      {"L_MIDDL_PLUS", "L_MIDDL_MINUS", &b.middleCount[0]},
      {"L_INNER_PLUS", "L_INNER_MINUS", &b.innerCount[0]},
      {"R_OUTER_PLUS", "R_OUTER_MINUS", &b.outerCount[1]},
      {"R_MIDDL_PLUS", "R_MIDDL_MINUS", &b.middleCount[1]},
      {"R_INNER_PLUS", "R_INNER_MINUS", &b.innerCount[1]},
  };
  for (const Knob& k : knobs) {
    rows.push_back({k.plus, A::kStep, BlockField::Word(k.count), 1});
    rows.push_back({k.minus, A::kStep, BlockField::Word(k.count), -1});
  }
  return rows;
}

}  // namespace

CSPADF::CSPADF(CIO_ADF_PELNOR* adfBlock, const char* name, int rateType, int phase)
    : PanelClient(name, rateType, phase), block(adfBlock) {
  if (block) Bind(Rows(*block));
}

int CSPADF::Init() {
  PanelClient::Init();
  firstFrame = 1;
  return 1;
}

int CSPADF::Frame(double) {
  if (firstFrame && block) {
    block->mode[0] = block->initialMode[0];
    block->mode[1] = block->initialMode[1];
  }
  firstFrame = 0;
  return Update();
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
      Show(kDigits[s][i], d <= 9 ? d : kAdfDigitBlank);
    }
    Show(kPoints[s], b.point[s] ? 1 : 0);
    Show(kAdfFlags[s], b.adfFlag[s] ? 1 : 0);
    Show(kAntFlags[s], b.antFlag[s] ? 1 : 0);
    Show(kSwitches[s], SwitchState(b.mode[s]));
  }
  Show("ToneSw", b.toneSwitch);
  return 1;
}
