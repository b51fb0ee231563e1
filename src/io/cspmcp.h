#pragma once
// CSPMCP: the on-screen mode control panel. Presses and releases on the
// panel's hotspots become button presses, switch positions and knob counts in
// the panel's I/O block; the mouse wheel over a knob, or a drag that starts on
// it, turns the knob further. Every frame it shows the block's windows, lamps,
// switches, bank-angle selector and option covers on the panel.
#include <cstdint>

#include "io/panel_client.h"
#include "io/panel_names/mcp_names.h"

class CIO_MCP;

// The panel's name (docs/mcp-panel.md).
constexpr const char* kMcpPanelName = mcp_names::kPanel_MCP;

// Element state of a window position: a digit shows 0-9, any other
// character 10 (blank); the sign position 11 ('E', up) or 12 ('1', down);
// the decimal point of a Mach number 14.
constexpr int32_t kMcpDigitBlank = 10;
constexpr int32_t kMcpSignUpState = 11;
constexpr int32_t kMcpSignDownState = 12;
constexpr int32_t kMcpDecimalPointState = 14;

// A drag that starts on a knob turns it one count for every this many
// pixels up or to the right (down or to the left: the other way).
constexpr int32_t kMcpDragPixelsPerCount = 8;

// A knob held pressed without moving repeats as an on-screen knob does:
// after kMcpRepeatDelay it turns kMcpRepeatFirstRate detents a second, the
// rate doubling every kMcpRepeatDoubling seconds up to kMcpRepeatTopRate
// (altitude: 10,000 ft in about six seconds of holding). A drag ends it.
constexpr double kMcpRepeatDelay = 0.5;      // s
constexpr double kMcpRepeatFirstRate = 5.0;  // detents/s
constexpr double kMcpRepeatDoubling = 1.0;   // s
constexpr double kMcpRepeatTopRate = 40.0;   // detents/s

// The knobs the panel turns.
enum class McpKnob : int { kNone, kSpeed, kHeading, kAltitude, kVs, kCourseL, kCourseR, kBank };

class CSPMCP : public PanelClient {
 public:
  CSPMCP(CIO_MCP* block, const char* panelName, int rateType, int phase);

  int Init() override;
  // dt: s since the last frame step (the held knob's repeat).
  int Frame(double dt = 0.1) override;

  int32_t OnClose() override;
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;
  bool OnHotspotTurn(const char* hotspotName, int32_t steps) override;
  // Shows the block on the panel; 1.
  int32_t Update() override;

  uint8_t hideSpdIntv = 0, hideAltIntv = 0, hideCwsA = 0, hideCwsB = 0;
  uint8_t atArmHeld = 0;  // the mouse holds the A/T ARM switch in ARM
  CIO_MCP* block;

 private:
  // Turns a knob by counts (the bank selector by positions).
  void Turn(McpKnob knob, int32_t counts);
  void StepBank(int32_t positions);
  // The drag of the knob pressed last: counts for the distance moved since
  // the press, less those already given.
  void FollowDrag();
  void EndDrag();
  // The held knob's repeat for dt more seconds of holding.
  void RepeatHeld(double dt);
  void SetDigits(const char* const* elements, const char* text, int count);
  void SetLamp(const char* element, uint8_t lamp);

  McpKnob m_dragKnob = McpKnob::kNone;
  int32_t m_dragX = 0, m_dragY = 0;  // px, the press, in its window
  int32_t m_dragGiven = 0;           // counts given by the drag so far
  int32_t m_holdDirection = 0;       // +1 or -1: the half held
  double m_holdTime = 0;             // s held
  double m_holdOwed = 0;             // detents of the repeat not yet turned
};
