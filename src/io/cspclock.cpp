/*
 * Draws a clock face from a block of bytes, turns hotspot presses back into bytes of that block,
 * and supplies a stopwatch that can fill it. Init finds the panel and its bitmap paths; Frame then
 * asks for the panel's placement, passes it to Draw and ends with Update. Presses travel the other
 * way: down and up write 1 and 0 into the block, and ClockChronograph::Step, run by the block's
 * owner, compares these levels with the previous step's to find new presses. Display and stopwatch
 * share nothing but the block's fields.
 */
#include "io/cspclock.h"

#include <cmath>
#include <cstdio>

#include "exec/fixed_text.h"
#include "gfx/qsd.h"
#include "gfx/qsd_types.h"
#include "snap/snap_transfer.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/draw/draw_objects.h"
#include "windows/yrda/layout/panel_place.h"

namespace {

bool Is(const char* name, const char* hotspot) { return TextEqualNoCase(name, hotspot); }

// The sweep hand: a bar from 45 to 71 units out, its tip marked.
constexpr QSD_SHAPE kHand[] = {4,  0,   QSD_PEN, 0, 15, 0, QSD_POLYFILL, 0, 4, 1, -1, -45, 1, -45, 2, -71,
                               -2, -71, QSD_PEN, 0, 0,  0, QSD_POLYLINE, 0, 2, 0, 0,  -71, 0, -60};

constexpr double kLabelSize = 0.038;

}  // namespace

int ClockBlock::Snap() {
  // One transfer covers the seven button bytes from chrSwitch to minusButton, and the last one the
  // four annunciators from run to manual. This relies on the packed field order in ClockFields: a
  // byte added or moved there needs these counts changed too.
  SNAPtransfer(&chrSwitch, SNAP_FLAGS, 7);
  SNAPtransfer(upperDigits, SNAP_FLAGS, kClockDigits);
  SNAPtransfer(&upperColon, SNAP_FLAGS, 1);
  SNAPtransfer(&sweep, SNAP_DOUBLE, 8);
  SNAPtransfer(lowerDigits, SNAP_FLAGS, kClockDigits);
  SNAPtransfer(&lowerColon, SNAP_FLAGS, 1);
  SNAPtransfer(&run, SNAP_FLAGS, 4);
  return 1;
}

int MicChrBlock::Snap() {
  SNAPtransfer(&chrButton, SNAP_FLAGS, 2);
  return 1;
}

// A digit whose path is null or empty also gives null, so a picture Init found no path for is left
// out of the row.
const char* ClockDigitBitmap(const char* const digits[10], uint8_t value) {
  // Only 0 .. 9 have a bitmap: anything else (blank, or a value an owner
  // got wrong) shows nothing rather than a picture from past the table.
  if (value > 9 || !digits[value] || !digits[value][0]) return nullptr;
  return digits[value];
}

CSPCLOCK::CSPCLOCK(ClockBlock* clockBlock, const char* name, int rateType, int phase)
    : PanelClient(name, rateType, phase), block(clockBlock) {}

int CSPCLOCK::Frame(double) {
  int32_t x = 0, y = 0, onScreen = 0;
  float xf = 1.0f, yf = 1.0f;
  void* window = YRDAgetPanelPlacement(panelName, &x, &y, &xf, &yf, &onScreen);
  if (window && (opened || onScreen)) Draw(window, x, y, xf, yf);
  return Update();
}

int CSPCLOCK::Init() {
  OnClose();
  // Makes the next Draw create the view and its pens again, since the window they need is known
  // only there.
  firstDraw = 1;
  panel = YRDAfindPanel(YRDAstate().topPanel, panelName);
  viewX = viewY = 0;
  viewWidth = viewHeight = kClockViewSize;
  // Empty paths mark pictures as absent: Draw tests the first character, so a panel without the
  // object simply goes without it.
  background[0] = colon[0] = 0;
  if (YRDAdrawObjectGetPath(panelName, "Background", background, sizeof background))
    QSDloadBitmap(background, kClockViewSize, kClockViewSize);
  for (int n = 0; n < 10; ++n) {
    char object[16];
    std::snprintf(object, sizeof object, "Num%d", n);
    digits[n][0] = 0;
    if (YRDAdrawObjectGetPath(panelName, object, digits[n], sizeof digits[n]))
      QSDloadBitmap(digits[n], 10, 16);
  }
  if (YRDAdrawObjectGetPath(panelName, "Colon", colon, sizeof colon)) QSDloadBitmap(colon, 4, 16);
  return 1;
}

void CSPCLOCK::Draw(void* window, int32_t x, int32_t y, float xf, float yf) {
  if (!block || xf <= 0.0f || yf <= 0.0f) return;
  if (firstDraw) {
    QSDcreateView(window, panelName, 0, 0, kClockViewSize, kClockViewSize);
    struct Pen {
      int index, r, g, b;
    };
    static constexpr Pen kPens[] = {{9, 0, 255, 255},   {7, 151, 41, 43}, {10, 0, 128, 0},
                                    {14, 237, 219, 20}, {3, 1, 96, 247},  {6, 105, 44, 0},
                                    {11, 3, 178, 247},  {5, 171, 42, 93}, {8, 80, 80, 80}};
    for (const Pen& p : kPens) QSDcreatePen(p.index, p.r, p.g, p.b);
    firstDraw = 0;
  }
  // The panel's position is divided by its factors before the view offset is added: x = 300 at a
  // factor of 1.5 gives 200. The check at the top of Draw keeps zero factors away from this
  // division.
  QSDmodifyView(panelName, window, static_cast<int32_t>(x / xf) + viewX, static_cast<int32_t>(y / yf) + viewY,
                xf, yf);
  if (!QSDsetView(panelName, -998, -998)) return;
  QSDunusedSetting(0);
  QSDpenColor(0);
  QSDclearView();
  QSDsetOrigin(0, 0);
  QSDsetTextScale(1, 1);
  if (background[0]) QSDdrawBitmap(background, 0, 0, xf, yf);
  QSDpenColor(15);
  QSDtext(72, 91, kLabelSize, 0, "DAY");
  QSDtext(101, 91, kLabelSize, 0, "MOYR");
  QSDtext(82, 121, kLabelSize, 0, "ET");
  QSDtext(101, 121, kLabelSize, 0, "CHR");
  QSDtext(82, 60, 0.046, 0, kClockLabel);
  // Digits are loaded 10 wide and the colon 4 wide: the second digit ends at 94, the colon at 95
  // reaches 99, where the third digit starts.
  static constexpr int kColumns[kClockDigits] = {73, 84, 99, kClockFourthDigitX};
  const struct Row {
    const uint8_t* values;
    uint8_t colon;
    int y;
  } rows[2] = {{block->upperDigits, block->upperColon, 72}, {block->lowerDigits, block->lowerColon, 103}};
  const char* table[10];
  for (int n = 0; n < 10; ++n) table[n] = digits[n];
  for (const Row& r : rows) {
    for (int i = 0; i < kClockDigits; ++i)
      if (const char* bitmap = ClockDigitBitmap(table, r.values[i]))
        QSDdrawBitmap(bitmap, kColumns[i] * xf, r.y * yf, xf, yf);
    if (r.colon && colon[0]) QSDdrawBitmap(colon, 95 * xf, r.y * yf, xf, yf);
  }
  QSDpenColor(15);
  if (block->run) QSDtext(30, 136, kLabelSize, 0, "RUN");
  if (block->hold) QSDtext(40, 146, kLabelSize, 0, "HLD");
  if (block->manual) QSDtext(125, 27, kLabelSize, 0, "MAN");
  if (block->utc) QSDtext(135, 37, kLabelSize, 0, "UTC");
  const double sweep = std::isfinite(block->sweep) ? block->sweep : 0.0;
  // The hand turns about 97, 97, the middle of the 194-unit view. A sweep of 15 gives an angle of
  // -90.
  QSDdrawShape(kHand, 97, 97, -(sweep * kClockSweepDegrees), 1.0);
  QSDdrawView();
}

// Shared by press and release. The byte holds the button's present level, not a count of presses;
// an unknown name, a null name or a missing block returns false and writes nothing.
bool CSPCLOCK::Button(const char* name, uint8_t value) {
  if (!block || !name) return false;
  ClockFields& b = *block;
  const struct {
    const char* hotspot;
    uint8_t* byte;
  } buttons[] = {{"CHRSw", &b.chrSwitch},
                 {"ETpushbutton", &b.etButton},
                 {"TimeDatePushbutton", &b.timeDateButton},
                 {"RESETpushbutton", &b.resetButton},
                 {"SETpushbutton", &b.setButton},
                 {"PLUSpushbutton", &b.plusButton},
                 {"MINUSpushbutton", &b.minusButton}};
  for (const auto& button : buttons) {
    if (!Is(name, button.hotspot)) continue;
    *button.byte = value;
    return true;
  }
  return false;
}

bool CSPCLOCK::OnHotspotDown(const char* name) { return Button(name, 1); }
bool CSPCLOCK::OnHotspotUp(const char* name) { return Button(name, 0); }

CSPMICCHR::CSPMICCHR(MicChrBlock* micBlock, const char* name, int rateType, int phase)
    : PanelClient(name, rateType, phase), block(micBlock) {}

int CSPMICCHR::Frame(double) { return Update(); }

int CSPMICCHR::Init() {
  OnClose();
  panel = YRDAfindPanel(YRDAstate().topPanel, panelName);
  return 1;
}

bool CSPMICCHR::OnHotspotDown(const char* name) {
  if (!block || !name) return false;
  if (Is(name, "CHRpushbutton")) {
    block->chrButton = 1;
    return true;
  }
  if (Is(name, "MICpushbutton")) {
    block->micButton = 1;
    return true;
  }
  return false;
}

bool CSPMICCHR::OnHotspotUp(const char* name) {
  if (!block || !name) return false;
  if (Is(name, "CHRpushbutton")) {
    block->chrButton = 0;
    return true;
  }
  if (Is(name, "MICpushbutton")) {
    block->micButton = 0;
    return true;
  }
  return false;
}

void ClockChronograph::Step(ClockFields& c, double dt, double timeOfDay) {
  // A press is a level that was 0 in the last step, so holding a button acts once. Both
  // comparisons must come before the last levels are overwritten below.
  const bool chrPress = c.chrSwitch && !lastChr;
  const bool resetPress = c.resetButton && !lastReset;
  lastChr = c.chrSwitch ? 1 : 0;
  lastReset = c.resetButton ? 1 : 0;
  if (chrPress) running = running ? 0 : 1;
  // The CHR toggle has already been applied: both pressed together while running stops and zeroes
  // the time, but while stopped they start it and the reset is ignored.
  if (resetPress && !running) elapsed = 0.0;
  if (running && std::isfinite(dt) && dt > 0.0) elapsed += dt;
  // Minutes:seconds up to an hour, then hours:minutes, up to 99:59.
  const auto whole = static_cast<int64_t>(elapsed);
  // 125 s shows 02:05; from an hour on the pairs become hours and minutes, so 3725 s shows 01:02.
  int64_t hi = whole / 60, lo = whole % 60;
  if (whole >= 3600) {
    hi = whole / 3600;
    lo = (whole / 60) % 60;
  }
  if (hi > 99) hi = 99;
  // Stopped at zero, the upper row is blank and the hand rests at 0; a stopped time above zero
  // stays visible with hold set.
  const bool shown = running || elapsed > 0.0;
  const uint8_t upper[kClockDigits] = {static_cast<uint8_t>(hi / 10), static_cast<uint8_t>(hi % 10),
                                       static_cast<uint8_t>(lo / 10), static_cast<uint8_t>(lo % 10)};
  for (int i = 0; i < kClockDigits; ++i) c.upperDigits[i] = shown ? upper[i] : kClockBlank;
  c.upperColon = shown ? 1 : 0;
  c.sweep = shown ? std::fmod(elapsed, 60.0) : 0.0;
  c.run = running;
  c.hold = !running && elapsed > 0.0 ? 1 : 0;
  // The time of day, hours and minutes.
  double day = std::isfinite(timeOfDay) ? std::fmod(timeOfDay, 86400.0) : 0.0;
  // fmod keeps the sign, so a time before midnight is wrapped: -60 becomes 86340, shown as 23:59.
  if (day < 0.0) day += 86400.0;
  // Seconds are dropped, not rounded: 45296 s is 754 whole minutes, shown as 12:34.
  const auto minutes = static_cast<int64_t>(day) / 60;
  const int64_t h = minutes / 60, m = minutes % 60;
  const uint8_t lower[kClockDigits] = {static_cast<uint8_t>(h / 10), static_cast<uint8_t>(h % 10),
                                       static_cast<uint8_t>(m / 10), static_cast<uint8_t>(m % 10)};
  for (int i = 0; i < kClockDigits; ++i) c.lowerDigits[i] = lower[i];
  c.lowerColon = 1;
  c.utc = 1;
  c.manual = 0;
}

int ClockChronograph::Snap() {
  SNAPtransfer(&elapsed, SNAP_DOUBLE, 8);
  SNAPtransfer(&running, SNAP_FLAGS, 1);
  // The last button levels are saved with the time, so a button held across a restore is not taken
  // as a new press.
  SNAPtransfer(&lastChr, SNAP_FLAGS, 1);
  SNAPtransfer(&lastReset, SNAP_FLAGS, 1);
  return 1;
}
