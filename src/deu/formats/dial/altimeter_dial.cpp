/*
 * Draws a round altimeter whose needle makes one turn per 1000 ft, with a rolling counter for the
 * full altitude. DrawAltimeter paints the face and then, if the altitude is usable, the scale,
 * counter, metric values, warning, needle and minimums; otherwise only the pressure setting joins
 * the face. AltimeterAngle places whatever sits on the rim, and AltitudeCounter splits the
 * altitude into drum positions. The counter draws at absolute positions under its own text cell,
 * so helpers must return the origin to zero and the counter must restore the dial's cell.
 */
#include "deu/formats/dial/altimeter_dial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "deu/draw/shape_builder.h"
#include "deu/formats/dial/dial_common.h"
#include "deu/formats/dial/dial_constants.h"
#include "gfx/qsd.h"

using namespace dial;

namespace {

constexpr double kDigitSize = 0.11, kSmallSize = 0.08, kLabelSize = 0.06;
constexpr QSD_POINT kLabelAnchor{0, -38}, kLabelOffset{-3, -5};
constexpr QSD_POINT kBaroOrigin{-20, -26};
constexpr QSD_POINT kMetresOrigin{-14, -14}, kMetresUnitOrigin{14, -12};
constexpr QSD_POINT kSelectedOrigin{11, -64}, kSelectedUnitOrigin{40, -63};
constexpr QSD_POINT kWarningOrigin{-26, -78};
constexpr QSD_POINT kMinimumsLabelOrigin{-43, 57}, kMinimumsOrigin{-12, 54};

// The tick shapes and the warning box carry no pen, so the caller's current pen colours them.
struct Shapes {
  ShapeBuilder face, major, minor, needle, frame, hatch, metresBox, warningBox, minimumsBug;
  Shapes() {
    face.Pen(kPenGrey)
        .Fill({{-52, -43},
               {-43, -52},
               {43, -52},
               {52, -43},
               {52, 43},
               {43, 52},
               {-43, 52},
               {-52, 43},
               {-52, -43}})
        .Pen(kPenBackground)
        .FilledEllipse({0, 0}, {52, 52});
    major.Line({{0, -52}, {0, -44}});
    minor.Line({{0, -48}, {0, -44}});
    needle.Pen(kPenWhite)
        .Fill({{0, -46}, {2, -39}, {2, -30}, {0, -28}, {-2, -30}, {-2, -39}, {0, -46}})
        .Line({{0, -28}, {0, -2}})
        .Ellipse({0, 0}, {2, 2});
    frame.Pen(kPenWhite).Line({{-20, 6}, {20, 6}, {20, 28}, {-20, 28}, {-20, 6}}).Line({{18, 17}, {20, 17}});
    // The list ends by selecting white again, because the digits drawn after a hatch in the same
    // drum don't set a pen themselves.
    hatch.Pen(kPenGreen)
        .Line({{0, 5}, {5, 15}})
        .Line({{0, 9}, {3, 15}})
        .Line({{0, 13}, {1, 15}})
        .Line({{2, 5}, {5, 11}})
        .Line({{4, 5}, {5, 7}})
        .Pen(kPenWhite);
    metresBox.Pen(kPenWhite).Line({{-20, -15}, {20, -15}, {20, -3}, {-20, -3}, {-20, -15}});
    warningBox.Line({{-28, -80}, {28, -80}, {28, -67}, {-28, -67}, {-28, -80}});
    minimumsBug.Pen(kPenGreen)
        .Fill({{-4, -54}, {-1, -54}, {-1, -48}, {-4, -51}})
        .Fill({{4, -54}, {4, -51}, {1, -48}, {1, -54}});
  }
};

const Shapes& DialShapes() {
  static const Shapes shapes;
  return shapes;
}

void SetDialText() { SetTextCell(kAltimeterReferenceSize, kCellWidth, kCellHeight); }

void Digit(double x, double y, double size, int value) {
  char text[12];  // any int's figures
  std::snprintf(text, sizeof text, "%d", value);
  QSDtext(x, y, size, 0.0, text);
}

// Opens a clipping region about the dial's centre and leaves it open: the caller draws its rows
// and must then call QSDrgnStop.
void Window(QSD_POINT c, double left, double top, double right, double bottom) {
  const QSD_POINT corners[] = {{c.x + left, c.y + top},
                               {c.x + right, c.y + top},
                               {c.x + right, c.y + bottom},
                               {c.x + left, c.y + bottom}};
  // The region is built after it is started.
  QSDrgnStart();
  QSDpolyRgn(corners, 4);
}

// A drum of digits 1, 0, 9 ... 0, 9 (rows 11 down to -1), value p on the
// base; only the rows window 1 shows.
void DigitDrum(QSD_POINT c, double x, double base, double p, double size) {
  const double height = QSDtextHeight(size);
  for (int u = 11; u >= -1; --u) {
    const double y = base + (p - u) * kCounterPitch;
    if (RowShows(y, height, c.y + kCounterWindow1Top, c.y + kCounterWindow1Bottom))
      Digit(x, y, size, (u + 10) % 10);
  }
}

// Uses two windows in turn: the first clips the ten-thousands, thousands and hundreds drums, the
// second the drum that counts in twenties of feet.
void DrawAltitudeCounter(const AltimeterDialInputs& in) {
  const QSD_POINT c = in.centre;
  ShapeAt(DialShapes().frame, c);
  SetTextCell(kDigitSize, kCounterCellWidth, kCounterCellHeight);
  QSDpenColor(kPenWhite);
  QSDsetOrigin(0.0, 0.0);
  const AltitudeCounterPositions p = AltitudeCounter(in.altitude);

  Window(c, kCounterWindow1Left, kCounterWindow1Top, kCounterWindow1Right, kCounterWindow1Bottom);
  const double base = c.y + kCounterBase;
  const double x1 = c.x + kTenThousandsX;
  // This drum has one row more than DigitDrum: -1 holds the negative label, which pushes the 9
  // down to -2. Rows 0 and 10 show the hatch in place of a zero.
  for (int u = 11; u >= -2; --u) {
    const double y = base + (p.tenThousands - u) * kCounterPitch;
    if (!RowShows(y, kCounterCellHeight, c.y + kCounterWindow1Top, c.y + kCounterWindow1Bottom)) continue;
    if (u == 10 || u == 0)
      QSDdrawShape(DialShapes().hatch.Data(), x1, y - 5.0, 0.0, 1.0);
    else if (u == -1)
      QSDtext(x1, y, kDigitSize, 0.0, kCounterNegativeLabel);
    else
      Digit(x1, y, kDigitSize, u == 11 ? 1 : u == -2 ? 9 : u);
  }
  DigitDrum(c, c.x + kThousandsX, base, p.thousands, kDigitSize);
  DigitDrum(c, c.x + kHundredsX, c.y + kCounterSmallBase, p.hundreds, kSmallSize);
  QSDrgnStop();

  Window(c, kCounterWindow2Left, kCounterWindow2Top, kCounterWindow2Right, kCounterWindow2Bottom);
  const double x2 = c.x + kTwentiesX, base2 = c.y + kCounterSmallBase;
  // One row stands for 20 ft, hence the division: at 50 ft, row 40 lies half a pitch below the
  // base and row 60 half a pitch above. Row 100 takes its own label for the roll into the next
  // hundred, and row -20 shows the 80 of the hundred below.
  for (int v = 100; v >= -20; v -= 20) {
    const double y = base2 + (p.feet - v) * kCounterPitch / 20.0;
    if (!RowShows(y, QSDtextHeight(kSmallSize), c.y + kCounterWindow2Top, c.y + kCounterWindow2Bottom))
      continue;
    char text[12];  // any int's figures
    if (v == 100)
      std::snprintf(text, sizeof text, "%s", kTwentiesTopLabel);
    else
      std::snprintf(text, sizeof text, kTwentiesFormat, v < 0 ? 80 : v);
    QSDtext(x2, y, kSmallSize, 0.0, text);
  }
  QSDrgnStop();
  SetDialText();
}

// Setting A takes precedence over setting B. With neither usable, it returns before touching the
// pen or the origin.
void DrawBaroSetting(const AltimeterDialInputs& in) {
  char text[24];
  if (Usable(in.baroSettingAStatus, in.baroSettingA))
    std::snprintf(text, sizeof text, kBaroSettingAFormat, in.baroSettingA);
  else if (Usable(in.baroSettingBStatus, in.baroSettingB))
    std::snprintf(text, sizeof text, kBaroSettingBFormat, in.baroSettingB);
  else
    return;
  QSDpenColor(kPenGreen);
  TextAt(in.centre, kBaroOrigin, kLabelSize, text);
  QSDsetOrigin(0.0, 0.0);
}

// Only the number takes the given pen, which tells the white current altitude from the magenta
// selected one; the unit stays cyan.
void Metres(QSD_POINT c, int pen, QSD_POINT origin, QSD_POINT unitOrigin, int32_t metres) {
  char text[16];
  std::snprintf(text, sizeof text, kMetresFormat, metres);
  QSDpenColor(pen);
  TextAt(c, origin, kSmallSize, text);
  QSDpenColor(kPenCyan);
  TextAt(c, unitOrigin, kLabelSize, kMetresLabel);
  QSDsetOrigin(0.0, 0.0);
}

void DrawMetricAltitude(const AltimeterDialInputs& in) {
  // Both metric readouts need the switch as well as a valid status. Only this one has a box.
  if (!in.metricSwitch || !Valid(in.altitudeMetresStatus)) return;
  ShapeAt(DialShapes().metresBox, in.centre);
  Metres(in.centre, kPenWhite, kMetresOrigin, kMetresUnitOrigin, in.altitudeMetres);
}

void DrawMetricSelectedAltitude(const AltimeterDialInputs& in) {
  if (!in.metricSwitch || !Valid(in.selectedAltitudeMetresStatus)) return;
  Metres(in.centre, kPenMagenta, kSelectedOrigin, kSelectedUnitOrigin, in.selectedAltitudeMetres);
}

void DrawWarningBox(const AltimeterDialInputs& in) {
  // Set before the test because the warning box has no pen of its own.
  QSDpenColor(kPenYellow);
  if (in.warningOn) {
    TextAt(in.centre, kWarningOrigin, kSmallSize, kWarningLabel);
    ShapeAt(DialShapes().warningBox, in.centre);
  }
  QSDsetOrigin(0.0, 0.0);
}

void DrawBaroMinimums(const AltimeterDialInputs& in) {
  if (!in.baroMinimumsSelected || !Valid(in.baroMinimumsStatus)) return;
  QSDpenColor(kPenGreen);
  TextAt(in.centre, kMinimumsLabelOrigin, kLabelSize, kMinimumsLabel);
  char text[16];
  std::snprintf(text, sizeof text, kMinimumsFormat, in.baroMinimums);
  TextAt(in.centre, kMinimumsOrigin, kSmallSize, text);
  // The bug shows only the position within a thousand: minimums of 1250 stand at 90 degrees, as
  // 250 would.
  ShapeAt(DialShapes().minimumsBug, in.centre, AltimeterAngle(in.baroMinimums));
  QSDsetOrigin(0.0, 0.0);
}

}  // namespace

// Only the part below a thousand counts: 12250 leaves 250, a quarter turn or 90 degrees. fmod
// keeps the sign, so where the low limit admits -250 the angle is -90, the same direction as 270.
double AltimeterAngle(double feet) {
  if (std::isnan(feet)) return 0.0;
  const double h = std::clamp(feet, kAltimeterLow, kAltimeterHigh);
  return std::fmod(h, 1000.0) / 1000.0 * 360.0;
}

// The drums show the magnitude; the sign is dropped. Hundreds roll over the last 10 ft before a
// carry, and a higher drum joins in only when the drums below it stand at 9.
AltitudeCounterPositions AltitudeCounter(double altitude) {
  // Limited before the truncation: the drums have no digit beyond 9, and a
  // magnitude out of the int's range has no integer part to take.
  const double a = std::isnan(altitude) ? 0.0 : std::min(std::fabs(altitude), kCounterMax);
  const int q = static_cast<int>(a);
  const int d1 = q / 10000, d2 = (q % 10000) / 1000, d3 = (q % 1000) / 100;
  const double r = a - (10000.0 * d1 + 1000.0 * d2 + 100.0 * d3);
  // For 9995, the digits are 0, 9 and 9 with r = 95, so f = 0.5 and the drums stand at 0.5, 9.5
  // and 9.5.
  const double f = r >= 90.0 ? (r - 90.0) / 10.0 : 0.0;
  return {d2 == 9 && d3 == 9 ? d1 + f : d1, d3 == 9 ? d2 + f : d2, d3 + f, r};
}

int DrawAltimeter(const AltimeterDialInputs& in) {
  const Shapes& s = DialShapes();
  SetDialText();
  ShapeAt(s.face, in.centre);
  // Without a usable altitude the scale, needle and counter are left out, so no stale reading can
  // be taken from the dial.
  if (!Usable(in.altitudeStatus, in.altitude)) {
    DrawBaroSetting(in);
  } else {
    QSDpenColor(kPenWhite);
    // Ticks are 20 ft apart, 7.2 degrees, and long at each hundred. The loops stop before 1000,
    // which would fall on the zero tick again.
    for (int h = 0; h < 1000; h += 20)
      ShapeAt(h % 100 == 0 ? s.major : s.minor, in.centre, AltimeterAngle(h));
    for (int h = 0; h < 1000; h += 100) {
      char text[12];  // any int's figures
      std::snprintf(text, sizeof text, "%d", h / 100);
      TurnedTextAt(in.centre, kLabelAnchor, AltimeterAngle(h), kLabelOffset, kSmallSize, text);
    }
    // Turned labels move the origin, and the counter's absolute positions need it at zero.
    QSDsetOrigin(0.0, 0.0);
    DrawBaroSetting(in);
    DrawAltitudeCounter(in);
    DrawMetricAltitude(in);
    DrawMetricSelectedAltitude(in);
    DrawWarningBox(in);
    // Drawn after the counter, so the needle stays on top where the two cross.
    ShapeAt(s.needle, in.centre, AltimeterAngle(in.altitude));
    DrawBaroMinimums(in);
  }
  // Both branches end here, so the text settings are reset even when the altitude is not usable.
  ResetText();
  return 1;
}
