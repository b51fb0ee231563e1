/*
 * Turns presses on the EFIS control panel into bytes and counts in a shared I/O block, and shows
 * the block's state back on the panel. The hotspot handlers change the block and draw nothing;
 * Update does the drawing, so a press becomes visible with the next Update. Init has to come
 * before Frame, because it arms firstFrame, and the first Frame that has a block uses it to apply
 * the start-up options. Selectors are stored as one byte per position, and the setters leave at
 * most one of them set.
 */
#include "io/cspecp.h"

#include <algorithm>
#include <climits>

#include "exec/fixed_text.h"
#include "io/cio_ecp.h"
#include "io/cshwecp.h"
#include "io/panel_names/ecp_names.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/hotspots/hotspot_actions.h"
#include "windows/yrda/window/tooltips.h"

namespace {

bool Is(const char* name, const char* hotspot) { return TextEqualNoCase(name, hotspot); }

// Buttons: set by a press, cleared by the release.
struct Button {
  const char* hotspot;
  uint8_t CioEcpFields::*byte;
};
// The press and the release both scan this table, so a button added here gets its set and its
// clear together.
constexpr Button kButtons[] = {
    {kEcpFpvHotspot, &CioEcpFields::fpvButton},          {ecp_names::kMtrs, &CioEcpFields::mtrsButton},
    {ecp_names::kMinsRst, &CioEcpFields::minsRstButton}, {ecp_names::kBaroStd, &CioEcpFields::baroStdButton},
    {ecp_names::kModeCtr, &CioEcpFields::ctrButton},     {ecp_names::kRangeTfc, &CioEcpFields::tfcButton},
    {ecp_names::kWxr, &CioEcpFields::wxrButton},         {ecp_names::kSta, &CioEcpFields::staButton},
    {ecp_names::kWpt, &CioEcpFields::wptButton},         {ecp_names::kArpt, &CioEcpFields::arptButton},
    {ecp_names::kData, &CioEcpFields::dataButton},       {ecp_names::kPos, &CioEcpFields::posButton},
    {ecp_names::kTerr, &CioEcpFields::terrButton},
};

// The index is the range position, shared with the block's range bytes and with kEcpRangeMiles, so
// all three must keep the same order.
constexpr const char* kRangeHotspots[kEcpRanges] = {ecp_names::kRange5Miles,   ecp_names::kRange10Miles,
                                                    ecp_names::kRange20Miles,  ecp_names::kRange40Miles,
                                                    ecp_names::kRange80Miles,  ecp_names::kRange160Miles,
                                                    ecp_names::kRange320Miles, ecp_names::kRange640Miles};
constexpr const char* kModeHotspots[4] = {ecp_names::kApp_Mode_Selected, ecp_names::kVOR_Mode_Selected,
                                          ecp_names::kMap_Mode_Selected, ecp_names::kPlan_Mode_Selected};

// The mode selector's bytes in the order APP, VOR, MAP, PLN.
uint8_t* ModeByte(CIO_ECP& b, int i) {
  uint8_t* bytes[4] = {&b.app, &b.vor, &b.map, &b.pln};
  return bytes[i];
}
// Writes all four bytes, so the old mode is dropped in the same call: position 1 gives APP 0, VOR
// 1, MAP 0, PLN 0.
void SetMode(CIO_ECP& b, int position) {
  for (int i = 0; i < 4; ++i) *ModeByte(b, i) = i == position ? 1 : 0;
}
// The selected mode 0-3 in the order APP, VOR, MAP, PLN, -1 for none.
int ModePosition(CIO_ECP& b) {
  // The first set byte wins: with both VOR and MAP set the answer is 1.
  for (int i = 0; i < 4; ++i) {
    if (*ModeByte(b, i)) return i;
  }
  return -1;
}
// A position of -1 matches no index and so clears every range byte.
void SetRange(CIO_ECP& b, int position) {
  for (int i = 0; i < kEcpRanges; ++i) b.range[i] = i == position ? 1 : 0;
}
int RangePosition(const CIO_ECP& b) {
  for (int i = 0; i < kEcpRanges; ++i) {
    if (b.range[i]) return i;
  }
  return -1;
}
// A pointer switch: VOR, OFF, ADF as 1, 0, 2 of the options.
void SetSwitch(uint8_t& vor, uint8_t& off, uint8_t& adf, int32_t position) {
  // Any position other than 0, 1 or 2 leaves all three bytes clear, which SwitchState reports as
  // -1.
  vor = position == 1;
  off = position == 0;
  adf = position == 2;
}
// The state to show for a pointer switch, -1 when no byte is set. The numbering is not that of
// SetSwitch: ADF is 1 and VOR is 2 here, so a result must not be passed back as a position.
int32_t SwitchState(uint8_t vor, uint8_t off, uint8_t adf) {
  if (off) return 0;
  if (adf) return 1;
  if (vor) return 2;
  return -1;
}

}  // namespace

CSPECP::CSPECP(CIO_ECP* ecpBlock, const char* name, int rateType, int phase)
    : PanelClient(name, rateType, phase), block(ecpBlock) {}

int CSPECP::Init() {
  OnClose();
  spare = 0;
  panel = YRDAstate().topPanel;
  // Byte 3 is the 40-mile range. The first Frame replaces it from the initialRange option, while
  // MAP stays, since no mode option is read there.
  if (block) {
    block->range[3] = 1;
    block->map = 1;
  }
  firstFrame = 1;
  return 1;
}

int CSPECP::Frame(double) {
  // Fetched again each frame so that Update works on the current top panel.
  panel = YRDAstate().topPanel;
  if (!block) return Update();
  CIO_ECP& b = *block;
  // The text is read as a C string just below, so a buffer filled to its last character must be
  // ended here first.
  b.tooltipText[kEcpTooltipChars - 1] = '\0';
  if (b.tooltipFlag && !TextEqualNoCase(b.tooltipText, kEcpDefaultTooltip))
    YRDAtooltipAddPanel(panelName, b.tooltipText);
  // Done in the first Frame rather than in Init, and only once a block is there; after that the
  // switches belong to the presses.
  if (firstFrame) {
    SetSwitch(b.rightVor, b.rightOff, b.rightAdf, b.initialRightSwitch);
    SetSwitch(b.leftVor, b.leftOff, b.leftAdf, b.initialLeftSwitch);
    // If initialRange equals none of the listed ranges, position stays -1 and no range is selected
    // until a range hotspot is pressed.
    int position = -1;
    for (int i = 0; i < kEcpRanges; ++i) {
      if (kEcpRangeMiles[i] == b.initialRange) position = i;
    }
    SetRange(b, position);
    b.minimumsBaro = b.initialMinimumsBaro != 0;
    firstFrame = 0;
  }
  return Update();
}

bool CSPECP::OnHotspotDown(const char* name) {
  if (!block || !name) return false;
  CIO_ECP& b = *block;
  for (const Button& button : kButtons) {
    if (Is(name, button.hotspot)) {
      b.*button.byte = 1;
      return true;
    }
  }
  if (Is(name, ecp_names::kMins_Radio) || Is(name, ecp_names::kMins_Baro)) {
    // Both halves come here, so the comparison decides the value: 1 for BARO, 0 for RADIO.
    b.minimumsBaro = Is(name, ecp_names::kMins_Baro);
    return true;
  }
  if (Is(name, ecp_names::kBaro_IN) || Is(name, ecp_names::kBaro_HPA)) {
    b.baroHpa = Is(name, ecp_names::kBaro_HPA);
    return true;
  }
  // The positions use the numbering of SetSwitch, 1 for VOR, 0 for OFF and 2 for ADF.
  const struct {
    const char* hotspot;
    int32_t position;
    bool left;
  } switches[] = {{ecp_names::kLeftRadioSwVor1, 1, true},  {ecp_names::kLeftRadioSwOff, 0, true},
                  {ecp_names::kLeftRadioSwAdf1, 2, true},  {ecp_names::kRightRadioSwVor1, 1, false},
                  {ecp_names::kRightRadioSwOff, 0, false}, {ecp_names::kRightRadioSwAdf1, 2, false}};
  for (const auto& s : switches) {
    if (!Is(name, s.hotspot)) continue;
    if (s.left) {
      SetSwitch(b.leftVor, b.leftOff, b.leftAdf, s.position);
    } else {
      SetSwitch(b.rightVor, b.rightOff, b.rightAdf, s.position);
    }
    return true;
  }
  for (int i = 0; i < 4; ++i) {
    if (Is(name, kModeHotspots[i])) {
      SetMode(b, i);
      return true;
    }
  }
  // Steps one place and stops at the ends: from MAP (2) an increase gives PLN (3), and a further
  // one stays at 3.
  if (Is(name, ecp_names::kMODE_DEC) || Is(name, ecp_names::kMODE_INC)) {
    const int now = ModePosition(b);
    // Without a selected mode the selector stays where it is.
    if (now >= 0) SetMode(b, Is(name, ecp_names::kMODE_INC) ? std::min(now + 1, 3) : std::max(now - 1, 0));
    return true;
  }
  for (int i = 0; i < kEcpRanges; ++i) {
    if (Is(name, kRangeHotspots[i])) {
      SetRange(b, i);
      return true;
    }
  }
  if (Is(name, ecp_names::kRange_Dec) || Is(name, ecp_names::kRange_Inc)) {
    // Stepping needs a starting point, so with no range byte set the press is taken but changes
    // nothing.
    const int now = RangePosition(b);
    if (now >= 0)
      SetRange(b, Is(name, ecp_names::kRange_Inc) ? std::min(now + 1, kEcpRanges - 1) : std::max(now - 1, 0));
    return true;
  }
  const struct {
    const char* hotspot;
    bool baro;  // the baro knob, else the minimums knob
    int32_t step;
  } knobs[] = {{ecp_names::kMinsDelta_Inc, false, 1},
               {ecp_names::kMinsDelta_Dec, false, -1},
               {ecp_names::kBaroDelta_Inc, true, 1},
               {ecp_names::kBaroDelta_Dec, true, -1}};
  for (const auto& k : knobs) {
    if (!Is(name, k.hotspot)) continue;
    // Held to the count's range: a flood of clicks must not wrap it.
    const int32_t count = k.baro ? b.baroCount : b.minimumsCount;
    // The limit is tested before the addition because signed overflow is undefined: at INT32_MAX a
    // step of 1 leaves the count as it is, while a step of -1 still works.
    const int32_t next =
        (k.step > 0 && count == INT32_MAX) || (k.step < 0 && count == INT32_MIN) ? count : count + k.step;
    if (k.baro) {
      b.baroCount = next;
    } else {
      b.minimumsCount = next;
    }
    return true;
  }
  return false;
}

// Only the table's buttons react to a release; switches, selectors and knob counts keep what the
// press gave them.
bool CSPECP::OnHotspotUp(const char* name) {
  if (!block || !name) return false;
  for (const Button& button : kButtons) {
    if (Is(name, button.hotspot)) {
      block->*button.byte = 0;
      return true;
    }
  }
  return false;
}

int32_t CSPECP::Update() {
  if (!block || !panel) return 1;
  const CIO_ECP& b = *block;
  // Only 0 and 1 are shown; with another value in the byte the element is not updated. The same
  // holds for baroHpa.
  if (b.minimumsBaro <= 1) Show(ecp_names::kMins, b.minimumsBaro);
  if (b.baroHpa <= 1) Show(ecp_names::kBaro, b.baroHpa);
  const int32_t left = SwitchState(b.leftVor, b.leftOff, b.leftAdf);
  if (left >= 0) Show(ecp_names::kLeftRadioSw, left);
  // The same order of precedence as ModePosition, which cannot be called here because it takes a
  // block it may change and b is const.
  int32_t mode = -1;
  if (b.app) {
    mode = 0;
  } else if (b.vor) {
    mode = 1;
  } else if (b.map) {
    mode = 2;
  } else if (b.pln) {
    mode = 3;
  }
  if (mode >= 0) Show(ecp_names::kMODE, mode);
  const int range = RangePosition(b);
  if (range >= 0) Show(ecp_names::kRange, range);
  const int32_t right = SwitchState(b.rightVor, b.rightOff, b.rightAdf);
  if (right >= 0) Show(ecp_names::kRightRadioSw, right);
  Show(ecp_names::kADF1_inop, b.adf1Inop);
  Show(ecp_names::kADF2_inop, b.adf2Inop);
  return 1;
}
