/*
 * Links the mode control panel's hotspots and displays to an I/O block. Presses set buttons,
 * switches and the bank selector, and knobs add to counts in the block; Update shows the block's
 * windows, lamps and switches. A knob press gives one count at once and then either follows the
 * mouse as a drag or repeats while held still, and both run from Frame. Frame must call FollowDrag
 * before RepeatHeld, since the first count given by a drag is what stops the repeating. A release
 * or OnClose ends both.
 */
#include "io/cspmcp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "blocks/windows/cyrd_output.h"
#include "exec/fixed_text.h"
#include "io/cio_mcp.h"
#include "io/panel_names/mcp_names.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/hotspots/hotspot_actions.h"
#include "windows/yrda/window/window_state.h"

namespace {

// The seventeen buttons: set by a press, cleared by the release.
struct Button {
  const char* hotspot;
  uint8_t CioMcpFields::*byte;
};
// Press and release both scan this table, so each entry gets its set and its clear. The four
// engage buttons are arrays by side in the block and are handled apart.
constexpr Button kButtons[] = {
    {mcp_names::kN1_Sw, &CioMcpFields::n1Button},
    {mcp_names::kSpeed_Sw, &CioMcpFields::speedButton},
    {mcp_names::kChange_Over_Sw, &CioMcpFields::changeoverButton},
    {mcp_names::kSpeed_Intv_Sw, &CioMcpFields::spdIntvButton},
    {mcp_names::kAlt_Intv_Sw, &CioMcpFields::altIntvButton},
    {mcp_names::kLNav_Sw, &CioMcpFields::lnavButton},
    {mcp_names::kVNav_Sw, &CioMcpFields::vnavButton},
    {mcp_names::kLvl_Chg_Sw, &CioMcpFields::lvlChgButton},
    {mcp_names::kHdg_Sel_Sw, &CioMcpFields::hdgSelButton},
    {mcp_names::kVS_Sw, &CioMcpFields::vsButton},
    {mcp_names::kAlt_Hld_Sw, &CioMcpFields::altHldButton},
    {mcp_names::kVor_Loc_Sw, &CioMcpFields::vorLocButton},
    {mcp_names::kApp_Sw, &CioMcpFields::appButton},
};
// The engage buttons, sides A and B.
constexpr const char* kCmdButtons[2] = {mcp_names::kCmd_Engage_Sw_A, mcp_names::kCmd_Engage_Sw_B};
constexpr const char* kCwsButtons[2] = {mcp_names::kCws_Engage_Sw_A, mcp_names::kCws_Engage_Sw_B};

// Knob hotspots: the half that adds a count and the half that takes one.
struct KnobHotspots {
  McpKnob knob;
  const char* up;
  const char* down;
};
// One entry serves presses, where the half gives the direction, and OnHotspotTurn, where the sign
// of the steps gives it.
constexpr KnobHotspots kKnobs[] = {
    {McpKnob::kSpeed, mcp_names::kSpdKnobDelta_Inc, mcp_names::kSpdKnobDelta_Dec},
    {McpKnob::kHeading, mcp_names::kHeadingKnobDelta_Inc, mcp_names::kHeadingKnobDelta_Dec},
    {McpKnob::kAltitude, mcp_names::kAltKnobDelta_Inc, mcp_names::kAltKnobDelta_Dec},
    {McpKnob::kVs, mcp_names::kVSKnobDelta_UP, mcp_names::kVSKnobDelta_DN},
    {McpKnob::kCourseL, mcp_names::kLeftCourseKnobDelta_Incr, mcp_names::kLeftCourseKnobDelta_Dec},
    {McpKnob::kCourseR, mcp_names::kRightCourseKnobDelta_Inc, mcp_names::kRightCourseKnobDelta_Dec},
    {McpKnob::kBank, mcp_names::kBANK_KNOB_INC, mcp_names::kBANK_KNOB_DEC},
};
constexpr const char* kBankHotspots[kMcpBankPositions] = {mcp_names::kBank_Angle10, mcp_names::kBank_Angle15,
                                                          mcp_names::kBank_Angle20, mcp_names::kBank_Angle25,
                                                          mcp_names::kBank_Angle30};

// The window elements, most significant position first.
constexpr const char* kCourseLDigits[3] = {mcp_names::kCRS_100, mcp_names::kCRS_10, mcp_names::kCRS_1};
constexpr const char* kCourseRDigits[3] = {mcp_names::kRCRS_100, mcp_names::kRCRS_10, mcp_names::kRCRS_1};
constexpr const char* kHeadingDigits[3] = {mcp_names::kHDG_100, mcp_names::kHDG_10, mcp_names::kHDG_1};
constexpr const char* kAltitudeDigits[5] = {mcp_names::kALT_10000, mcp_names::kALT_1000, mcp_names::kALT_100,
                                            mcp_names::kALT_10, mcp_names::kALT_1};
constexpr const char* kVsSign = mcp_names::kVS_10000;
constexpr const char* kVsDigits[4] = {mcp_names::kVS_1000, mcp_names::kVS_100, mcp_names::kVS_10,
                                      mcp_names::kVS_1};
constexpr const char* kSpeedDigits[4] = {mcp_names::kIAS_1000, mcp_names::kIAS_100, mcp_names::kIAS_10,
                                         mcp_names::kIAS_1};

bool Is(const char* name, const char* hotspot) { return TextEqualNoCase(name, hotspot); }

// Anything that is not a digit, a space for instance, shows as blank.
int32_t DigitState(char c) { return c >= '0' && c <= '9' ? c - '0' : kMcpDigitBlank; }

// The bank selector's position 0-4 (10 to 30 deg): the first set byte, 30
// when none is.
int BankPosition(const CIO_MCP& b) {
  for (int i = 0; i < kMcpBankPositions; ++i) {
    if (b.bank[i]) return i;
  }
  return kMcpBankPositions - 1;
}

void SetBank(CIO_MCP& b, int position) {
  for (int i = 0; i < kMcpBankPositions; ++i) b.bank[i] = i == position ? 1 : 0;
}

}  // namespace

// A null block is accepted: the hotspot handlers then return false, and Frame and Update do
// nothing with the displays.
CSPMCP::CSPMCP(CIO_MCP* mcpBlock, const char* name, int rateType, int phase)
    : PanelClient(name, rateType, phase), block(mcpBlock) {}

int CSPMCP::Init() {
  PanelClient::Init();
  // 1 means the hotspot may still have to be disabled. Frame clears each flag once it has done so.
  hideSpdIntv = hideAltIntv = hideCwsA = hideCwsB = 1;
  atArmHeld = 0;
  return 1;
}

int CSPMCP::Frame(double dt) {
  panel = YRDAstate().topPanel;
  if (!block) return Update();
  CIO_MCP& b = *block;
  // Buttons the panel does not have (or that sit under a cover) take no presses.
  struct Hide {
    uint8_t& flag;
    bool gone;
    const char* hotspot;
  };
  // The intervention buttons go when they are not fitted, the CWS buttons when their cover is on.
  const Hide hides[] = {{hideSpdIntv, b.spdIntvFitted == 0, mcp_names::kSpeed_Intv_Sw},
                        {hideAltIntv, b.altIntvFitted == 0, mcp_names::kAlt_Intv_Sw},
                        {hideCwsA, b.cwsCovered[0] == 1, kCwsButtons[0]},
                        {hideCwsB, b.cwsCovered[1] == 1, kCwsButtons[1]}};
  for (const Hide& h : hides) {
    // Needs a panel, so without one the flag stays set and the disabling is tried again next
    // frame. Once done it is not repeated until Init sets the flag again.
    if (h.gone && h.flag && panel) {
      YRDAhotspotDisable(panel, panelName, h.hotspot);
      h.flag = 0;
    }
  }
  // The A/T ARM switch stays in ARM only while the mouse or the thrust
  // computer holds it, unless the switch is free.
  if (b.atArmFree == 0 && atArmHeld == 0 && b.atArmSwitch == 1 && b.atArmHold == 0) b.atArmSwitch = 0;
  // Order matters: the drag is counted first, so RepeatHeld sees in the same frame that the knob
  // has moved. Update comes last and shows the result.
  FollowDrag();
  RepeatHeld(dt);
  return Update();
}

int32_t CSPMCP::OnClose() {
  PanelClient::OnClose();
  // Without this a knob held at closing would go on turning if frames ran again.
  EndDrag();
  return 0;
}

bool CSPMCP::OnHotspotDown(const char* hotspotName) {
  if (!block || !hotspotName) return false;
  CIO_MCP& b = *block;
  const char* name = hotspotName;
  for (const Button& button : kButtons) {
    if (Is(name, button.hotspot)) {
      b.*button.byte = 1;
      return true;
    }
  }
  for (int side = 0; side < 2; ++side) {
    if (Is(name, kCmdButtons[side])) {
      b.cmdButton[side] = 1;
      return true;
    }
    if (Is(name, kCwsButtons[side])) {
      b.cwsButton[side] = 1;
      return true;
    }
  }
  struct Switch {
    const char* hotspot;
    uint8_t CioMcpFields::*byte;
    uint8_t position;
  };
  // Each position of a two-way switch has its own hotspot, so a press sets a fixed value and
  // pressing the same half twice changes nothing. ARM is handled below because it must also be
  // marked as held.
  static constexpr Switch kSwitches[] = {
      {mcp_names::kLeftFDOn, &CioMcpFields::fdLeftSwitch, 1},
      {mcp_names::kLeftFDOff, &CioMcpFields::fdLeftSwitch, 0},
      {mcp_names::kRightFDOn, &CioMcpFields::fdRightSwitch, 1},
      {mcp_names::kRightFDOff, &CioMcpFields::fdRightSwitch, 0},
      {mcp_names::kAT_Arm_Sw_Off, &CioMcpFields::atArmSwitch, 0},
  };
  for (const Switch& s : kSwitches) {
    if (Is(name, s.hotspot)) {
      b.*s.byte = s.position;
      return true;
    }
  }
  if (Is(name, mcp_names::kAT_Arm_Sw_Arm)) {
    b.atArmSwitch = 1;
    atArmHeld = 1;
    return true;
  }
  if (Is(name, mcp_names::kAP_Disengage_Sw)) {
    // A press flips the bar and the release does nothing, so it stays where the press left it.
    b.disengageBar = b.disengageBar ? 0 : 1;
    return true;
  }
  for (const KnobHotspots& k : kKnobs) {
    const bool up = Is(name, k.up);
    if (!up && !Is(name, k.down)) continue;
    // The first count is given at the press. It is not part of m_dragGiven, which counts only what
    // the drag adds.
    Turn(k.knob, up ? 1 : -1);
    // The press may become a drag: its point is where the drag starts. Held
    // still, it repeats.
    m_dragKnob = k.knob;
    m_dragGiven = 0;
    m_dragX = m_dragY = 0;
    m_holdDirection = up ? 1 : -1;
    m_holdTime = m_holdOwed = 0;
    if (const YRDA_EVENT* e = CYRDcurrentEvent()) {
      m_dragX = e->x;
      m_dragY = e->y;
    } else {
      // Without an event there is no starting point to measure from, so the drag is dropped;
      // RepeatHeld also needs the knob, so the press gives its single count only.
      m_dragKnob = McpKnob::kNone;
    }
    return true;
  }
  for (int i = 0; i < kMcpBankPositions; ++i) {
    if (Is(name, kBankHotspots[i])) {
      SetBank(b, i);
      return true;
    }
  }
  return false;
}

bool CSPMCP::OnHotspotUp(const char* hotspotName) {
  // Any release ends a knob's drag.
  EndDrag();
  // The drag has to end even without a block or a name, hence this test comes after EndDrag.
  if (!block || !hotspotName) return false;
  CIO_MCP& b = *block;
  for (const Button& button : kButtons) {
    if (Is(hotspotName, button.hotspot)) {
      b.*button.byte = 0;
      return true;
    }
  }
  for (int side = 0; side < 2; ++side) {
    if (Is(hotspotName, kCmdButtons[side])) {
      b.cmdButton[side] = 0;
      return true;
    }
    if (Is(hotspotName, kCwsButtons[side])) {
      b.cwsButton[side] = 0;
      return true;
    }
  }
  if (Is(hotspotName, mcp_names::kAT_Arm_Sw_Arm)) {
    // Let go, the switch stays where the thrust computer's hold (or, for a
    // free switch, nothing) keeps it; the frame step drops an unheld one.
    atArmHeld = 0;
    // Sets the switch only when the thrust computer holds it. In other cases the byte is left for
    // Frame, which drops it to off unless the switch is free.
    if (b.atArmHold == 1) b.atArmSwitch = 1;
    return true;
  }
  return false;
}

// The half under the mouse only picks the knob: steps of -2 over the increase half still take two
// counts off.
bool CSPMCP::OnHotspotTurn(const char* hotspotName, int32_t steps) {
  if (!block || !hotspotName) return false;
  for (const KnobHotspots& k : kKnobs) {
    if (Is(hotspotName, k.up) || Is(hotspotName, k.down)) {
      Turn(k.knob, steps);
      return true;
    }
  }
  return false;
}

// Uses the block without a test, so callers must have checked it. Presses and turns check it
// themselves, and Frame returns early without one.
void CSPMCP::Turn(McpKnob knob, int32_t counts) {
  CIO_MCP& b = *block;
  switch (knob) {
    case McpKnob::kSpeed:
      b.speedCount = KnobCountPlus(b.speedCount, counts);
      break;
    case McpKnob::kHeading:
      b.headingCount = KnobCountPlus(b.headingCount, counts);
      break;
    case McpKnob::kAltitude:
      b.altitudeCount = KnobCountPlus(b.altitudeCount, counts);
      break;
    case McpKnob::kVs:
      b.vsCount = KnobCountPlus(b.vsCount, counts);
      break;
    case McpKnob::kCourseL:
      b.courseLCount = KnobCountPlus(b.courseLCount, counts);
      break;
    case McpKnob::kCourseR:
      b.courseRCount = KnobCountPlus(b.courseRCount, counts);
      break;
    case McpKnob::kBank:
      // The bank knob has no count in the block; its counts move the selector by whole positions.
      StepBank(counts);
      break;
    case McpKnob::kNone:
      break;
  }
}

void CSPMCP::StepBank(int32_t positions) {
  CIO_MCP& b = *block;
  // Added in 64 bits so that a very large count cannot overflow before the clamp. From position 3
  // a turn of 4 gives 7, which is held to 4; with no byte set the start is 4, so a turn of -1
  // gives 3.
  const int64_t to = static_cast<int64_t>(BankPosition(b)) + positions;
  SetBank(b, static_cast<int>(to < 0 ? 0 : to >= kMcpBankPositions ? kMcpBankPositions - 1 : to));
}

void CSPMCP::FollowDrag() {
  if (m_dragKnob == McpKnob::kNone) return;
  const CYRD_OUTPUT* host = CYRDoutput();
  if (!host) return;
  // Right and up both add. From a start at 100, 200 to a mouse at 112, 190 the distance is 12 -
  // (-10) = 22 pixels.
  const int32_t distance = (host->mouseX - m_dragX) - (host->mouseY - m_dragY);
  // Measured from the start of the drag each time, so pixels short of a full count are not lost
  // between frames. The division truncates toward zero, which gives the same dead zone on both
  // sides of the start.
  const int32_t counts = distance / kMcpDragPixelsPerCount;
  if (counts == m_dragGiven) return;
  // Only the difference from what was already given is turned: going from 4 counts back to 1 turns
  // the knob by -3.
  Turn(m_dragKnob, counts - m_dragGiven);
  m_dragGiven = counts;
}

void CSPMCP::EndDrag() {
  m_dragKnob = McpKnob::kNone;
  m_dragGiven = 0;
  m_holdDirection = 0;
  m_holdTime = m_holdOwed = 0;
}

void CSPMCP::RepeatHeld(double dt) {
  // Written as !(dt > 0) so that a NaN step is refused along with zero and negative ones.
  if (m_dragKnob == McpKnob::kNone || m_holdDirection == 0 || !(dt > 0)) return;
  // A knob being dragged follows the pointer only.
  if (m_dragGiven != 0) {
    // Clearing the direction makes this lasting: the repeat does not resume when the mouse comes
    // back to its starting point and m_dragGiven is 0 again.
    m_holdDirection = 0;
    return;
  }
  const double start = m_holdTime;
  m_holdTime += dt;
  // The detents of the time held past the delay in this step, at the rate
  // of each moment: the rate doubles every kMcpRepeatDoubling s.
  double from = std::max(start, kMcpRepeatDelay);
  // Splits the step at each doubling and adds rate times time for each part, so the counts do not
  // depend on how long the frames are. A step that ends before the delay skips the loop and owes
  // nothing.
  while (from < m_holdTime) {
    const double repeating = from - kMcpRepeatDelay;
    const double step = std::floor(repeating / kMcpRepeatDoubling);
    const double to = std::min(m_holdTime, kMcpRepeatDelay + (step + 1) * kMcpRepeatDoubling);
    // The first interval runs at the first rate, the second at twice and the third at four times
    // that, until the top rate caps it.
    const double rate = std::min(kMcpRepeatTopRate, kMcpRepeatFirstRate * std::pow(2.0, step));
    m_holdOwed += rate * (to - from);
    from = to;
  }
  // Only whole counts can be turned, and the rest is carried over: 2.7 owed turns 2 and keeps 0.7
  // for the next frame.
  const auto whole = static_cast<int32_t>(std::floor(m_holdOwed));
  if (whole <= 0) return;
  m_holdOwed -= whole;
  Turn(m_dragKnob, m_holdDirection * whole);
}

// Reads exactly count characters and looks for no terminator, so text must hold at least that
// many.
void CSPMCP::SetDigits(const char* const* elements, const char* text, int count) {
  for (int i = 0; i < count; ++i) Show(elements[i], DigitState(text[i]));
}

void CSPMCP::SetLamp(const char* element, uint8_t lamp) {
  // Only 0 and 1 are lamp states; with another value the element is not updated.
  if (lamp <= 1) Show(element, lamp);
}

int32_t CSPMCP::Update() {
  panel = YRDAstate().topPanel;
  if (!panel || !block) return 1;
  CIO_MCP& b = *block;
  SetDigits(kCourseLDigits, b.courseLWindow, 3);
  SetDigits(kHeadingDigits, b.headingWindow, 3);
  SetDigits(kAltitudeDigits, b.altitudeWindow, 5);
  // The first character of the vertical speed window is the sign and the four digits follow it,
  // hence the + 1 below. A character that is neither sign blanks the place.
  const char sign = b.vsWindow[0];
  Show(kVsSign, sign == kMcpVsSignUp     ? kMcpSignUpState
                : sign == kMcpVsSignDown ? kMcpSignDownState
                                         : kMcpDigitBlank);
  SetDigits(kVsDigits, b.vsWindow + 1, 4);
  SetDigits(kCourseRDigits, b.courseRWindow, 3);
  if (b.machShown == 1) {
    // Mach x 1000: the first place, the point, then the tenths and the
    // hundredths; the thousandths are not shown.
    Show(kSpeedDigits[0], DigitState(b.speedWindow[0]));
    // The point takes up the second place, which moves the later digits one place to the right: a
    // window of 0785 shows 0, the point, 7 and 8.
    Show(kSpeedDigits[1], kMcpDecimalPointState);
    Show(kSpeedDigits[2], DigitState(b.speedWindow[1]));
    Show(kSpeedDigits[3], DigitState(b.speedWindow[2]));
  } else {
    SetDigits(kSpeedDigits, b.speedWindow, 4);
  }
  SetLamp(mcp_names::kN1_Light, b.n1Lamp);
  SetLamp(mcp_names::kSpeed_Light, b.speedLamp);
  SetLamp(mcp_names::kLvl_Chg_Light, b.lvlChgLamp);
  SetLamp(mcp_names::kVNav_Light, b.vnavLamp);
  SetLamp(mcp_names::kHdg_Sel_Light, b.hdgSelLamp);
  SetLamp(mcp_names::kLNav_Light, b.lnavLamp);
  SetLamp(mcp_names::kVor_Loc_Light, b.vorLocLamp);
  SetLamp(mcp_names::kApp_Light, b.appLamp);
  SetLamp(mcp_names::kAlt_Hld_Light, b.altHldLamp);
  SetLamp(mcp_names::kVS_Light, b.vsLamp);
  SetLamp(mcp_names::kCmd_Light_A, b.cmdLamp[0]);
  SetLamp(mcp_names::kCmd_Light_B, b.cmdLamp[1]);
  SetLamp(mcp_names::kLeftFD_Light, b.fdLeftMasterLamp);
  SetLamp(mcp_names::kRightFD_Light, b.fdRightMasterLamp);
  SetLamp(mcp_names::kAT_Arm_Light, b.atArmLamp);
  // A CWS light shows only when its lamp is on and its cover is off. The element is set to 0 in
  // the other cases, so closing the cover also puts out a light already shown.
  Show(mcp_names::kCws_Light_A, b.cwsLamp[0] == 1 && b.cwsCovered[0] != 1 ? 1 : 0);
  Show(mcp_names::kCws_Light_B, b.cwsLamp[1] == 1 && b.cwsCovered[1] != 1 ? 1 : 0);
  Show(mcp_names::kAT_Arm_Sw_Off, b.atArmSwitch);
  Show(mcp_names::kLeftFDSw, b.fdLeftSwitch);
  Show(mcp_names::kRightFDSw, b.fdRightSwitch);
  Show(mcp_names::kAP_Disengage_Sw, b.disengageBar);
  // The bank selector: with none of 10 to 25 set it stands at 30.
  int bankState = 0;
  // The knob's states run opposite to the positions: 10 degrees is state 4, 15 is 3, and 30 is 0.
  // The lowest set byte wins, as in BankPosition.
  if (b.bank[0]) {
    bankState = 4;
  } else if (b.bank[1]) {
    bankState = 3;
  } else if (b.bank[2]) {
    bankState = 2;
  } else if (b.bank[3]) {
    bankState = 1;
  } else {
    // Writes the block as well as showing it, so that a selector with no byte set reads as 30
    // degrees for others too.
    b.bank[4] = 1;
  }
  Show(mcp_names::kBANK_KNOB, bankState);
  Show(mcp_names::kSPD_INTV_BTN, b.spdIntvFitted);
  Show(mcp_names::kALT_INTV_BTN, b.altIntvFitted);
  // The cover elements take the same bytes that decide above whether the CWS lights may show.
  Show(mcp_names::kCWSA_CVR, b.cwsCovered[0]);
  Show(mcp_names::kCWSB_CVR, b.cwsCovered[1]);
  return 1;
}
