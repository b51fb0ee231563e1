#pragma once
// The cockpit clock and the MIC/CHR panel: on-screen panel classes the
// standard panel set does not create, ready to be bound to a panel and a
// block by an owner. CSPCLOCK draws the clock (two four-digit rows, colons,
// annunciators and the sweep hand over a background) through the graphics
// layer into its panel's window and turns its pushbuttons into bytes of the
// clock block; CSPMICCHR does the same for MIC and CHR. ClockChronograph is
// an owner's fill of the clock block: elapsed time with start, stop and
// reset. Names and constants: docs/clock-panels.md.
#include <cstddef>
#include <cstdint>

#include "exec/snap_participant.h"
#include "io/panel_client.h"

constexpr int kClockDigits = 4;
// A digit value the clock shows as nothing.
constexpr uint8_t kClockBlank = 10;
// The view the clock draws in, and the sweep hand's degrees per sweep unit
// (a sweep of seconds: 6 degrees a second).
constexpr int kClockViewSize = 194;
constexpr double kClockSweepDegrees = 6.0;
// The fourth digit's column, and the label above the rows.
constexpr int kClockFourthDigitX = 110;
constexpr const char* kClockLabel = "CHR";

#pragma pack(push, 1)
struct ClockFields {
  uint8_t chrSwitch = 0;  // 1 while "CHRSw" is pressed
  uint8_t etButton = 0;
  uint8_t timeDateButton = 0;
  uint8_t resetButton = 0;
  uint8_t setButton = 0;
  uint8_t plusButton = 0;
  uint8_t minusButton = 0;
  uint8_t upperDigits[kClockDigits] = {kClockBlank, kClockBlank, kClockBlank, kClockBlank};
  uint8_t upperColon = 0;
  double sweep = 0;  // seconds of the hand
  uint8_t lowerDigits[kClockDigits] = {kClockBlank, kClockBlank, kClockBlank, kClockBlank};
  uint8_t lowerColon = 0;
  uint8_t run = 0, hold = 0, utc = 0, manual = 0;  // annunciators
};

struct MicChrFields {
  uint8_t chrButton = 0;
  uint8_t micButton = 0;
};
#pragma pack(pop)
static_assert(offsetof(ClockFields, upperDigits) == 7);
static_assert(offsetof(ClockFields, sweep) == 12);
static_assert(sizeof(ClockFields) == 29);

// A clock block as its owner keeps it: a snapshot participant under the
// owner's name.
class ClockBlock : public CSnapParticipant, public ClockFields {
 public:
  explicit ClockBlock(const char* registrationName) : CSnapParticipant(registrationName) {}
  int Snap() override;
};

class MicChrBlock : public CSnapParticipant, public MicChrFields {
 public:
  explicit MicChrBlock(const char* registrationName) : CSnapParticipant(registrationName) {}
  int Snap() override;
};

// The bitmap of a digit value; none (null) for the blank value and for any
// value that is not a digit.
const char* ClockDigitBitmap(const char* const digits[10], uint8_t value);

class CSPCLOCK : public PanelClient {
 public:
  CSPCLOCK(ClockBlock* block, const char* panelName, int rateType, int phase);
  // panel: this client's own panel, found at Init.
  int Init() override;
  // Draws when the panel is shown, then Update.
  int Frame(double dt = 0.0) override;
  void Draw(void* window, int32_t x, int32_t y, float xFactor, float yFactor);
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;

  uint8_t firstDraw = 1;
  int32_t viewX = 0, viewY = 0;
  int32_t viewWidth = kClockViewSize, viewHeight = kClockViewSize;
  char background[260] = {};
  char digits[10][260] = {};
  char colon[260] = {};
  ClockBlock* block;

 private:
  bool Button(const char* name, uint8_t value);
};

class CSPMICCHR : public PanelClient {
 public:
  CSPMICCHR(MicChrBlock* block, const char* panelName, int rateType, int phase);
  // panel: this client's own panel, found at Init.
  int Init() override;
  // Update only.
  int Frame(double dt = 0.0) override;
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;

  MicChrBlock* block;
};

// Elapsed time on the clock's upper row (minutes:seconds, then hours:minutes
// past an hour) and its sweep hand; the time of day on the lower row. The
// CHR switch starts and stops it, RESET zeroes it while it is stopped.
class ClockChronograph {
 public:
  // One frame of dt seconds at the time of day (seconds since midnight).
  void Step(ClockFields& clock, double dt, double timeOfDay);
  int Snap();

  double elapsed = 0.0;  // s
  uint8_t running = 0;
  uint8_t lastChr = 0, lastReset = 0;
};
