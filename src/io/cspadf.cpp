/*
 * Connects a two-sided ADF panel on screen to its I/O block. Clicks go into the block through a
 * table of hotspot rows bound once at construction; Update goes the other way and shows the
 * block's digits, flags and switch positions. The block is thus the only state the two directions
 * share. Init has to come before the frames of a run, since it arms the one-time loading of the
 * initial modes.
 */
#include "io/cspadf.h"

#include "io/cio_adf_pelnor.h"
#include "io/panel_names/adf_names.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/hotspots/hotspot_actions.h"

namespace {

// The panel numbers its switch positions separately from the block's modes. A mode that is neither
// ANT nor ADF shows as OFF.
int32_t SwitchState(int32_t mode) {
  return mode == kAdfModeAnt   ? kAdfSwitchAntState
         : mode == kAdfModeAdf ? kAdfSwitchAdfState
                               : kAdfSwitchOffState;
}

// The mode and tone switches' positions, the knob halves (+ and -, per side
// outer, middle and inner) and the TEST buttons.
std::vector<HotspotRow> Rows(CIO_ADF_PELNOR& b) {
  using A = HotspotAction;
  // The rows refer to the block's fields by address, so the block must stay in place while they
  // are bound. A kSet row carries the value to store; the kHold rows need none.
  std::vector<HotspotRow> rows = {
      {adf_names::kLhAdfAntModeSw_Off, A::kSet, BlockField::Word(&b.mode[0]), kAdfModeOff},
      {adf_names::kLhAdfAntModeSw_Ant, A::kSet, BlockField::Word(&b.mode[0]), kAdfModeAnt},
      {adf_names::kLhAdfAntModeSw_Adf, A::kSet, BlockField::Word(&b.mode[0]), kAdfModeAdf},
      {adf_names::kRhAdfAntModeSw_Off, A::kSet, BlockField::Word(&b.mode[1]), kAdfModeOff},
      {adf_names::kRhAdfAntModeSw_Ant, A::kSet, BlockField::Word(&b.mode[1]), kAdfModeAnt},
      {adf_names::kRhAdfAntModeSw_Adf, A::kSet, BlockField::Word(&b.mode[1]), kAdfModeAdf},
      {adf_names::kToneSw_Off, A::kSet, BlockField::Word(&b.toneSwitch), 0},
      {adf_names::kTONE_L, A::kSet, BlockField::Word(&b.toneSwitch), 1},
      {adf_names::kTONE_R, A::kSet, BlockField::Word(&b.toneSwitch), 2},
      {adf_names::kLhTestPushbutton, A::kHold, BlockField::Byte(&b.testButton[0])},
      {adf_names::kRhTestPushbutton, A::kHold, BlockField::Byte(&b.testButton[1])},
  };
  struct Knob {
    const char* plus;
    const char* minus;
    void* count;
  };
  const Knob knobs[] = {
      {adf_names::kL_OUTER_PLUS, adf_names::kL_OUTER_MINUS, &b.outerCount[0]},
      {adf_names::kL_MIDDL_PLUS, adf_names::kL_MIDDL_MINUS, &b.middleCount[0]},
      {adf_names::kL_INNER_PLUS, adf_names::kL_INNER_MINUS, &b.innerCount[0]},
      {adf_names::kR_OUTER_PLUS, adf_names::kR_OUTER_MINUS, &b.outerCount[1]},
      {adf_names::kR_MIDDL_PLUS, adf_names::kR_MIDDL_MINUS, &b.middleCount[1]},
      {adf_names::kR_INNER_PLUS, adf_names::kR_INNER_MINUS, &b.innerCount[1]},
  };
  // Each knob has two hotspots acting on one count, +1 and -1, so opposite clicks cancel out. Six
  // knobs add 12 rows to the 11 above, 23 in all.
  for (const Knob& k : knobs) {
    rows.push_back({k.plus, A::kStep, BlockField::Word(k.count), 1});
    rows.push_back({k.minus, A::kStep, BlockField::Word(k.count), -1});
  }
  return rows;
}

}  // namespace

CSPADF::CSPADF(CIO_ADF_PELNOR* adfBlock, const char* name, int rateType, int phase)
    : PanelClient(name, rateType, phase), block(adfBlock) {
  // Without a block nothing is bound, and Update shows nothing either.
  if (block) Bind(Rows(*block));
}

int CSPADF::Init() {
  PanelClient::Init();
  // Set again on each Init, so a restart puts both mode switches back to their initial positions.
  firstFrame = 1;
  return 1;
}

int CSPADF::Frame(double) {
  // The copy comes before Update so that the first picture already shows the initial modes. After
  // that the mode belongs to the hotspots; copying it each frame would undo every click.
  if (firstFrame && block) {
    block->mode[0] = block->initialMode[0];
    block->mode[1] = block->initialMode[1];
  }
  firstFrame = 0;
  return Update();
}

int32_t CSPADF::Update() {
  // Fetched anew each time rather than kept from the frame before; with no top panel the frame is
  // skipped but still returns 1.
  panel = YRDAstate().topPanel;
  if (!panel || !block) return 1;
  const CIO_ADF_PELNOR& b = *block;
  static constexpr const char* kDigits[2][kAdfDigits] = {
      {adf_names::kL_DIGIT_1, adf_names::kL_DIGIT_2, adf_names::kL_DIGIT_3, adf_names::kL_DIGIT_4,
       adf_names::kL_DIGIT_5},
      {adf_names::kR_DIGIT_1, adf_names::kR_DIGIT_2, adf_names::kR_DIGIT_3, adf_names::kR_DIGIT_4,
       adf_names::kR_DIGIT_5}};
  static constexpr const char* kPoints[2] = {adf_names::kL_DECIMAL, adf_names::kR_DECIMAL};
  static constexpr const char* kAdfFlags[2] = {adf_names::kL_ADF_FLG, adf_names::kR_ADF_FLG};
  static constexpr const char* kAntFlags[2] = {adf_names::kL_ANT_FLG, adf_names::kR_ANT_FLG};
  static constexpr const char* kSwitches[2] = {adf_names::kLhAdfAntModeSw, adf_names::kRhAdfAntModeSw};
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < kAdfDigits; ++i) {
      const uint8_t d = b.digits[s][i];
      // 0 to 9 show as they are; anything above, such as 10, shows the blank.
      Show(kDigits[s][i], d <= 9 ? d : kAdfDigitBlank);
    }
    // Any non-zero flag byte becomes exactly 1, the only other state shown for the points and
    // flags.
    Show(kPoints[s], b.point[s] ? 1 : 0);
    Show(kAdfFlags[s], b.adfFlag[s] ? 1 : 0);
    Show(kAntFlags[s], b.antFlag[s] ? 1 : 0);
    Show(kSwitches[s], SwitchState(b.mode[s]));
  }
  // Passed on without a mapping, unlike the mode: the values 0, 1 and 2 that the rows store serve
  // directly as the switch's states.
  Show(adf_names::kToneSw, b.toneSwitch);
  return 1;
}
