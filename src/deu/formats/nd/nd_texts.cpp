// The text blocks and indicators at fixed places around the compass: map
// options, side text, bearing pointer 2's block, traffic-system and radar
// annunciations, true airspeed, the vertical deviation scale, the active
// waypoint, the FMC message and the navigation-mode mismatch.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "deu/draw/text_engine.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/formats/nd/nd_labels.h"
#include "deu/formats/nd/nd_texts.h"
#include "gfx/qsd.h"

namespace {

const ShapeBuilder& FailureBox() {
  static const ShapeBuilder s =
      ShapeBuilder().Pen(kNdPenYellow).Line({{-26, -10}, {26, -10}, {26, 10}, {-26, 10}}, true);
  return s;
}
// Reaches past the scale and the pointer at full deflection: the pointer ends at 61 + 5 = 66 units
// of the 80, and at x 16 of 17.
const ShapeBuilder& DeviationBackdrop() {
  static const ShapeBuilder s =
      ShapeBuilder().Pen(kNdPenBlack).Fill({{-23, -80}, {17, -80}, {17, 80}, {-23, 80}});
  return s;
}
// The upright runs along x 0, with ticks to its left: 8 units long at the ends and 16 in the
// middle, where the deviation is zero.
const ShapeBuilder& DeviationScale() {
  static const ShapeBuilder s =
      ShapeBuilder().Pen(kNdPenWhite).Line({{-8, -61}, {0, -61}, {0, 61}, {-8, 61}}).Line({{-16, 0}, {0, 0}});
  return s;
}
// A diamond with its left tip at the origin, so that the tip touches the scale's upright and the
// body lies to its right.
const ShapeBuilder& DeviationPointer() {
  static const ShapeBuilder s =
      ShapeBuilder().Pen(kNdPenMagenta).Line({{0, 0}, {8, -5}, {16, 0}, {8, 5}}, true);
  return s;
}
const ShapeBuilder& DeviationFailureBox() {
  static const ShapeBuilder s =
      ShapeBuilder().Pen(kNdPenYellow).Line({{-12, -32}, {11, -32}, {11, 32}, {-12, 32}}, true);
  return s;
}

// Together with the half height this sets the scale: 200 ft move the pointer by 200 * 61 / 400 =
// 30.5 units.
constexpr double kDeviationFullScale = 400.0;  // ft at the scale's ends
constexpr double kDeviationHalfHeight = 61.0;  // design units

// The length is bounded by the array, since a full field may hold no terminator.
template <size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

// An identifier that is empty or begins with a blank counts as none, and its line is left out.
bool Shown(const std::string& text) { return !text.empty() && text[0] != ' '; }

}  // namespace

// The flag matters only for a distance of exactly kNdLongDistance: true gives it the long format,
// false the short one. The waypoint distance passes true, the bearing pointer's DME distance
// false.
std::string NDdistanceText(double nm, bool longFrom100) {
  const bool isLong = longFrom100 ? nm >= kNdLongDistance : nm > kNdLongDistance;
  char text[32];
  std::snprintf(text, sizeof text, isLong ? kNdLongDistanceFormat : kNdShortDistanceFormat, nm);
  return text;
}

// The input is a clock time written as hhmm.t. For example 1259.97 becomes 12600 tenths, then
// 1260, whose 60 minutes carry to 1300 with fraction 0. In the same way 2359.96 gives 2360, then
// 2400, and wraps to 0.
std::string NDetaText(double eta) {
  // Rounded to the tenth of a minute shown, so that a fraction that rounds
  // up carries into the minutes, and the minutes into the hours.
  // Only the last four digits are shown: reduced first, any size rounds.
  const double shown = std::isfinite(eta) && eta > 0.0 ? std::fmod(eta, 10000.0) : 0.0;
  long tenths = std::lround(shown * 10.0);
  // The remainder is taken again after rounding, because 9999.96 rounds up to 100000 tenths, which
  // would give five digits.
  int hhmm = static_cast<int>(tenths / 10 % 10000);
  // Adding 40 turns minutes of 60 or more into the next hour: 1260 becomes 1300.
  if (hhmm % 100 >= 60) hhmm += 100 - 60;
  hhmm %= 2400;
  char fraction[16];
  std::snprintf(fraction, sizeof fraction, kNdEtaFractionFormat, static_cast<double>(tenths % 10) / 10.0);
  char text[32];
  // The fraction is at most 0.9, so its first character is skipped and the rest is set behind the
  // hours and minutes.
  std::snprintf(text, sizeof text, kNdEtaFormat, hhmm, fraction + 1);
  return text;
}

// Each option has its own fixed row, so a row stays empty when its option is off and the others do
// not move.
void CDEUFMT_ND::DrawMapOptionTexts() {
  const NDInputs& in = inputs;
  if (in.showAirports) DrawLabel(1, 340, 1, 0.0, kNdPenCyan, 0, kNdAirportsLabel);
  if (in.showWaypoints) DrawLabel(1, 357, 1, 0.0, kNdPenCyan, 0, kNdWaypointsLabel);
  if (in.showStations) DrawLabel(1, 374, 1, 0.0, kNdPenCyan, 0, kNdStationsLabel);
}

void CDEUFMT_ND::DrawSideText() {
  QSDpenColor(kNdPenGreen);
  // The side text is shown as it stands, never read as a format.
  if (inputs.mapStatus == SSM_NO) DrawLabel(90, 537, 1, 0.0, kNdPenGreen, 0, Field(inputs.sideText).c_str());
}

// The right-hand counterpart of DrawBearingData1, taking the same decisions in the same order from
// the second side's inputs. An invalid label leaves out the whole block.
void CDEUFMT_ND::DrawBearingData2() {
  const NDInputs& in = inputs;
  if (in.bearing2LabelStatus != SSM_NO) return;
  const std::string label = Field(in.bearing2Label);
  const bool adf = label == NDpointerLabel(true, 2);
  const bool vor = label == NDpointerLabel(false, 2);
  if ((adf && in.adf2Fail) || (vor && in.vor2Fail)) {
    DrawFlag(FailureBox(), 499, 513, 1, label.c_str());
  } else {
    const int pen = in.bearing2Pen;
    QSDpenColor(pen);
    DrawLabel(466, 490, 2, 0.0, pen, 0, label.c_str());
    // The source is chosen in order: the identifier, the tuned frequency, then the fixed text for
    // neither.
    std::string ident;
    char text[32];
    if (in.bearing2IdentStatus == SSM_NO) {
      ident = Field(in.bearing2Ident);
    } else if (in.bearing2Frequency.IsNO()) {
      std::snprintf(text, sizeof text, adf ? kNdAdfFrequencyFormat : kNdVorFrequencyFormat,
                    in.bearing2Frequency.value);
      ident = text;
    } else {
      ident = kNdNoIdentBearing;
    }
    if (Shown(ident) && !(adf && in.adf2Mode)) DrawLabel(466, 510, 2, 0.0, pen, 0, ident.c_str());
  }
  // An ADF has no DME line. A flagged VOR does not return above, so its DME line is still drawn.
  if (adf) return;
  if (in.dme2Fail) {
    DrawFlag(FailureBox(), 499, 538, 1, kNdDmeFailFlag);
    return;
  }
  // Every status other than a valid one shows the no-distance text, and the DME label stays beside
  // it.
  const std::string distance =
      in.bearing2Distance.IsNO() ? NDdistanceText(in.bearing2Distance.value, false) : kNdNoDistance;
  DrawLabel(466, 537, 1, 0.0, kNdPenGreen, 0, kNdDmeLabel);
  DrawLabel(497, 534, 2, 0.0, kNdPenGreen, 0, distance.c_str());
}

void CDEUFMT_ND::DrawTrafficTexts() {
  const NDInputs& in = inputs;
  if (!in.trafficSelected) return;
  const int m = in.trafficMode;
  // Modes 0, 1 and 3 put their own text on the row at 452, so the general text must be left out
  // for them. Mode 2 adds a second line below it, and an unknown mode shows the general text
  // alone.
  if (m != 0 && m != 1 && m != 3) DrawLabel(1, 452, 1, 0.0, kNdPenCyan, 0, kNdTrafficTexts[0]);
  switch (m) {
    case 0:
      DrawLabel(1, 452, 2, 0.0, kNdPenYellow, 0, kNdTrafficTexts[1]);
      DrawLabel(1, 471, 2, 0.0, kNdPenYellow, 0, kNdTrafficTexts[2]);
      break;
    case 1:
      DrawLabel(1, 452, 2, 0.0, kNdPenYellow, 0, kNdTrafficTexts[1]);
      DrawLabel(1, 471, 2, 0.0, kNdPenYellow, 0, kNdTrafficTexts[5]);
      break;
    case 2:
      DrawLabel(1, 468, 1, 0.0, kNdPenCyan, 0, kNdTrafficTexts[3]);
      break;
    case 3:
      DrawLabel(1, 452, 1, 0.0, kNdPenCyan, 0, kNdTrafficTexts[4]);
      break;
    default:
      break;
  }
}

// The label is drawn whatever the status; only the value gives way to the no-distance text.
void CDEUFMT_ND::DrawTrueAirspeed() {
  const NDInputs& in = inputs;
  DrawLabel(69, 18, 1, 0.0, kNdPenWhite, kDeuTextBottom, kNdTasLabel);
  if (in.trueAirspeed.IsNO())
    PrintLabel(100, 16.5, 2, 0.0, kNdPenWhite, kDeuTextBottom, kNdLongDistanceFormat, in.trueAirspeed.value);
  else
    DrawLabel(100, 16.5, 2, 0.0, kNdPenWhite, kDeuTextBottom, kNdNoDistance);
}

// A valid value draws scale, pointer and, when asked for, the number; a failure warning draws the
// flag instead, and other statuses draw nothing. Since y grows downwards, a positive deviation
// moves the pointer down.
void CDEUFMT_ND::DrawVerticalDeviation() {
  const NDInputs& in = inputs;
  const bool c = in.centred != 0;
  const QSD_POINT s = c ? QSD_POINT{519, 298} : QSD_POINT{532, 403};
  const CDWDOUBLE& v = in.verticalDeviation;
  if (v.IsNO()) {
    // Must come before the scale and the pointer, which it would otherwise cover. The centred
    // variant goes without it.
    if (!c) QSDdrawShape(DeviationBackdrop().Data(), 532, 403, 0.0, 1.0);
    QSDdrawShape(DeviationScale().Data(), s.x, s.y, 0.0, 1.0);
    // Beyond full scale the pointer rests at the end of the scale. In the centred variant 200 ft
    // put it at 298 + 30.5 = 328.5, and 400 ft or more at 359.
    double p;
    if (std::fabs(v.value) < kDeviationFullScale)
      p = s.y + v.value * kDeviationHalfHeight / kDeviationFullScale;
    else
      p = v.value < 0 ? s.y - kDeviationHalfHeight : s.y + kDeviationHalfHeight;
    QSDdrawShape(DeviationPointer().Data(), s.x, p, 0.0, 1.0);
    if (in.verticalDeviationShown) {
      QSDpenColor(kNdPenWhite);
      // The number stands above the scale for a negative deviation and below it for zero or a
      // positive one. Its place therefore gives the sign, and only the magnitude is printed.
      const double y = v.value < 0 ? (c ? 220 : 318) : (c ? 327 : 471);
      const double a = std::fabs(v.value);
      if (a < kNdVerticalDeviationLimit)
        PrintLabel(508, y, 1, 0.0, kNdPenWhite, 0, kNdVerticalDeviationFormat, a);
      else
        DrawLabel(508, y, 1, 0.0, kNdPenWhite, 0, kNdVerticalDeviationOver);
    }
  } else if (v.IsFW()) {
    QSDdrawShape(DeviationFailureBox().Data(), s.x, s.y, 0.0, 1.0);
    const QSD_POINT f = c ? QSD_POINT{519, 298} : QSD_POINT{533, 403};
    DrawLabel(f.x, f.y, 2, 0.0, kNdPenYellow, kDeuTextVertical | kDeuTextCentred, kNdVerticalDeviationFlag);
  }
}

// Identifier, arrival time and distance are judged by their own statuses. For the last two, no
// computed data keeps the unit or suffix beside a placeholder, while other statuses clear the
// line.
void CDEUFMT_ND::DrawWaypointData() {
  const NDInputs& in = inputs;
  if (in.waypointIdentStatus == SSM_NO)
    DrawLabel(451, 2, 2, 0.0, kNdPenMagenta, 0, Field(in.waypointIdent).c_str());
  if (in.waypointEta.IsNO()) {
    // Right-aligned to x 521, so that the text ends just before the suffix at 528.
    DrawLabel(521, 22, 2, 0.0, kNdPenWhite, kDeuTextRight, NDetaText(in.waypointEta.value).c_str());
    DrawLabel(528, 22, 2, 0.0, kNdPenWhite, 0, kNdEtaSuffix);
  } else if (in.waypointEta.IsNCD()) {
    DrawLabel(451, 22, 2, 0.0, kNdPenWhite, 0, kNdNoEta);
    DrawLabel(528, 22, 2, 0.0, kNdPenWhite, 0, kNdEtaSuffix);
  }
  if (in.waypointDistance.IsNO()) {
    DrawLabel(451, 42, 2, 0.0, kNdPenWhite, 0, NDdistanceText(in.waypointDistance.value, true).c_str());
    DrawLabel(506, 45, 1, 0.0, kNdPenWhite, 0, kNdDistanceUnit);
  } else if (in.waypointDistance.IsNCD()) {
    DrawLabel(451, 42, 2, 0.0, kNdPenWhite, 0, kNdNoDistance);
    DrawLabel(506, 45, 1, 0.0, kNdPenWhite, 0, kNdDistanceUnit);
  }
}

// The texts share rows, so the order sets the priority: the sweep switch excludes everything else,
// then the radar flag does. The sweep label uses the gain text's row, and the flag uses the status
// lines' rows.
void CDEUFMT_ND::DrawRadarTexts() {
  const NDInputs& in = inputs;
  if (in.sweepSwitch) {
    DrawLabel(1, 411, 2, 0.0, kNdPenCyan, 0, kNdSweepLabel);
    return;
  }
  if (in.radarFlag) {
    DrawLabel(1, 280, 2, 0.0, kNdPenYellow, 0, kNdRadarFlagLines[0]);
    DrawLabel(1, 300, 2, 0.0, kNdPenYellow, 0, kNdRadarFlagLines[1]);
    return;
  }
  // This has a row of its own and does not stop the texts below.
  if (in.radarDataFail) DrawLabel(1, 260, 2, 0.0, kNdPenYellow, 0, kNdRadarDataFail);
  // The first nonzero entry wins, and its index picks the pair of lines, so this order must match
  // kNdRadarStatusLines. With radarByte11 and radarModeTest both set, only pair 1 is drawn.
  const uint8_t status[4] = {in.radarByte10, in.radarByte11, in.radarByte9, in.radarModeTest};
  for (int i = 0; i < 4; ++i) {
    if (!status[i]) continue;
    DrawLabel(1, 280, 2, 0.0, kNdPenYellow, 0, kNdRadarStatusLines[i][0]);
    DrawLabel(1, 300, 2, 0.0, kNdPenYellow, 0, kNdRadarStatusLines[i][1]);
    break;
  }
  QSDpenColor(kNdPenCyan);
  if (in.radarModeStatus == SSM_NO) DrawLabel(1, 391, 2, 0.0, kNdPenCyan, 0, Field(in.radarModeText).c_str());
  if (in.radarSubModeStatus == SSM_NO)
    DrawLabel(1, 431, 2, 0.0, kNdPenCyan, 0, Field(in.radarSubModeText).c_str());
  if (in.radarGainStatus == SSM_NO) DrawLabel(1, 411, 2, 0.0, kNdPenCyan, 0, Field(in.radarGainText).c_str());
}

void CDEUFMT_ND::DrawFmcMessage() {
  const NDFmcMessage& m = inputs.fmcMessage;
  if (!m.flag) return;
  // Each line ends at its terminator or at the end of its half of the field.
  constexpr size_t kHalf = sizeof m.text / 2;
  const std::string first(m.text, strnlen(m.text, kHalf));
  // The second line starts at the fixed middle of the field, however short the first one is.
  const std::string second(m.text + kHalf, strnlen(m.text + kHalf, kHalf));
  DrawLabel(40, 133, 2, 0.0, m.pen, 0, first.c_str());
  DrawLabel(40, 153, 2, 0.0, m.pen, 0, second.c_str());
}

void CDEUFMT_ND::DrawNavModeMismatch() {
  if (inputs.navModeMismatch) DrawLabel(96, 180, 2, 0.0, kNdPenYellow, 0, kNdNavModeMismatch);
}

void CDEUFMT_ND::DrawSpare() {}
