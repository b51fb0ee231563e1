// The altitude tape: scale with its 100-ft ticks, the current-altitude box
// with its rolling readout, selected altitude, metre readouts, minimums
// pointer, landing altitude, the barometric setting below the tape and the
// failure and disagreement flags.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "deu/draw/numeric_utilities.h"
#include "deu/draw/placed_shapes.h"
#include "deu/formats/pfd/pfd_altitude_layout.h"
#include "deu/formats/pfd/pfd_altitude_tape.h"
#include "deu/formats/pfd/pfd_format.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "lib/data_words.h"

using namespace deudraw;
using namespace pfd;

namespace {

constexpr int kSlot0 = 0, kSlot1 = 1, kSlot2 = 2, kSlot3 = 3;
constexpr int kFlagsRightMiddle = 0x9, kFlagsCentreX = 0x2, kFlagsVertical = 0x800;
constexpr double kX = kAltitudeX, kY = kAltitudeY;
// The tape's edges, y = 36 and y = 256. The 110 units on each side of kY are the same 110 that
// kAltitudeScale divides by kAltitudeRange, so an altitude exactly kAltitudeRange away from the
// shown one lands on an edge. Change one and the other has to follow. Screen y grows downward, so
// higher altitudes have the smaller y.
constexpr double kTop = kY - 110.0, kBottom = kY + 110.0;

constexpr QSD_POINT kBackground[] = {{-8, -110}, {31, -110}, {31, 110}, {-8, 110}};
constexpr QSD_POINT kThickTick[] = {{-2, -1}, {8, -1}, {8, 1}, {-2, 1}};
constexpr QSD_POINT kBoxBorderTip[] = {{-2, 0}, {5, -5}, {5, 5}};
constexpr QSD_POINT kBoxBorder[] = {{3, -16}, {43, -16}, {43, 16}, {3, 16}};
constexpr QSD_POINT kBoxTip[] = {{0, 0}, {4, -4}, {4, 4}};
constexpr QSD_POINT kBoxInside[] = {{4, -15}, {42, -15}, {42, 15}, {4, 15}};
// One closed path around tip and box together, so no line separates the two. Its corners are those
// of kBoxTip and kBoxInside and must move with them.
constexpr QSD_POINT kBoxOutline[] = {{0, 0}, {4, -4}, {4, -15}, {42, -15}, {42, 15}, {4, 15}, {4, 4}};
constexpr QSD_POINT kMetreBorder[] = {{3, -15}, {3, -28}, {43, -28}, {43, -15}};
constexpr QSD_POINT kMetreInside[] = {{4, -27}, {42, -27}, {42, -15}, {4, -15}};
constexpr QSD_POINT kMetreOutline[] = {{4, -15}, {4, -27}, {42, -27}, {42, -15}};
constexpr QSD_POINT kSelectedMarker[] = {{0, 0},  {-8, 0},   {-11, -4}, {-11, -12}, {8, -12},
                                         {8, 12}, {-11, 12}, {-11, 4},  {-8, 0}};
constexpr QSD_POINT kSelectedBox[] = {{-22, -8}, {22, -8}, {22, 9}, {-22, 9}};
constexpr QSD_POINT kMinimumsTriangle[] = {{-8, 0}, {-15, 9}, {-15, -9}};
constexpr QSD_POINT kStandardBox[] = {{-15, -9}, {15, -9}, {15, 8}, {-15, 8}};
constexpr QSD_POINT kInchesBox[] = {{-24, -7}, {24, -7}, {24, 7}, {-24, 7}};
constexpr QSD_POINT kHpaBox[] = {{-26, -7}, {26, -7}, {26, 7}, {-26, 7}};
constexpr QSD_POINT kFlagBox[] = {{-6, -20}, {6, -20}, {6, 20}, {-6, 20}};
// The scale's ticks at their altitude, from the tick column's left edge:
// the thousands' with their two lines, the hundreds'.
constexpr ShapeItem kThousandTick[] = {PenItem(kPenWhite), SegmentItem({9, -8}, {42, -8}),
                                       SegmentItem({9, 6}, {42, 6}), FillItem(kThickTick)};
// Drawn from x = 231, the left edge of kBackground (kX - 8), so its 8 units end at kX, where the
// current-altitude box has its tip.
constexpr ShapeItem kHundredTick[] = {PenItem(kPenWhite), SegmentItem({0, 0}, {8, 0})};
// The current-altitude box and its metre box: white border (when the
// alert draws one), black inside.
constexpr ShapeItem kBoxBorderShape[] = {PenItem(kPenWhite), FillItem(kBoxBorderTip), FillItem(kBoxBorder)};
// Painted in the background pen over the ticks and over the border shape. The border reaches 3 to
// 43 and 16 up and down, this one 4 to 42 and 15, so a white rim one unit wide is left around the
// box.
constexpr ShapeItem kBoxInsideShape[] = {PenItem(kPenBackground), FillItem(kBoxTip), FillItem(kBoxInside)};
constexpr ShapeItem kMetreBorderShape[] = {PenItem(kPenWhite), FillItem(kMetreBorder)};
constexpr ShapeItem kMetreInsideShape[] = {PenItem(kPenBackground), FillItem(kMetreInside)};
// The line across the tape at a minimums or landing altitude.
constexpr ShapeItem kAcrossLine[] = {SegmentItem({-8, 0}, {31, 0})};
// The landing altitude: its line with the hatch below.
constexpr ShapeItem kLandingAltitude[] = {PenItem(kPenYellow),
                                          SegmentItem({-8, 0}, {31, 0}),
                                          SegmentItem({-8, 10}, {-3, 15}),
                                          SegmentItem({-8, 5}, {2, 15}),
                                          SegmentItem({-8, 0}, {7, 15}),
                                          SegmentItem({-3, 0}, {12, 15}),
                                          SegmentItem({1, 0}, {16, 15}),
                                          SegmentItem({6, 0}, {21, 15}),
                                          SegmentItem({11, 0}, {26, 15}),
                                          SegmentItem({16, 0}, {30, 14}),
                                          SegmentItem({21, 0}, {31, 10}),
                                          SegmentItem({26, 0}, {31, 5})};
// The bar left of the tape: the first 500 ft above the landing altitude,
// then up to 1000 ft.
constexpr double kBar500 = 500.0 * kAltitudeScale, kBar1000 = 1000.0 * kAltitudeScale;
// 500 ft comes to about 136.4 units, more than the 110 between the centre and an edge of the tape,
// so the bar relies on the caller's clip to be cut off there.
constexpr QSD_POINT kBarFirst[] = {{-9, 0}, {-12, 0}, {-12, -kBar500}};
// The first part has no pen of its own and takes the yellow that kLandingAltitude leaves set; only
// the part from 500 to 1000 ft brings its pen, white. It therefore has to be drawn straight after
// kLandingAltitude.
constexpr ShapeItem kLandingBar[] = {OutlineItem(kBarFirst, false), PenItem(kPenWhite),
                                     SegmentItem({-12, -kBar500}, {-12, -kBar1000})};

// The readout's symbols for a current zero in the ten-thousands column, at
// 0.55 of their design size: a minus stroke below zero, a hatch above.
constexpr double kS = 0.55;
// The leading 2 matches the two items that follow, a pen and a polyline, just as the 5 in
// kHatchSymbol matches its five strokes. Adding or removing an item means changing that number
// too.
constexpr QSD_SHAPE kMinusSymbol[] = {2, 0, QSD_PEN, 0,       kPenWhite, 0,      QSD_POLYLINE,
                                      0, 2, 0,       -4 * kS, 0,         4 * kS, 0};
// Five short slanted strokes down the digit's cell.
#define PFD_HATCH_STROKE(y) QSD_POLYLINE, 0, 2, 0, -4 * kS, ((y) + 2) * kS, 4 * kS, ((y)-2) * kS
// Unlike kMinusSymbol this sets no pen. The strokes sit 4 design units apart, each falling 4 units
// in height from its left end to its right one, all scaled by kS.
constexpr QSD_SHAPE kHatchSymbol[] = {5,
                                      0,
                                      PFD_HATCH_STROKE(-8),
                                      PFD_HATCH_STROKE(-4),
                                      PFD_HATCH_STROKE(0),
                                      PFD_HATCH_STROKE(4),
                                      PFD_HATCH_STROKE(8)};
#undef PFD_HATCH_STROKE

// Describes the rolling digits for one frame. The columns run from the units upward, so the fifth
// entry is the ten-thousands column, the one with the symbol in place of its zero, and the last
// two entries give thousands and ten-thousands their own character slot. The symbol depends on the
// sign of a, with exactly 0 taking the hatch. Both symbols are constants at namespace scope, so
// the description can be returned by value without their going out of scope.
DEUReadoutDesc AltitudeReadout(double a) {
  return {kDeuRollTwenties,
          {kDeuColumnDigits, kDeuColumnDigits, kDeuColumnDigits, kDeuColumnDigits, kDeuColumnZeroSymbol},
          a < 0 ? kMinusSymbol : kHatchSymbol,
          static_cast<int8_t>(kPenGreen),
          44.0,
          30.0,
          {{kSlot2, 2.0}, {kSlot2, 2.0}, {kSlot2, 12.0}, {kSlot3, 10.0}, {kSlot3, 10.0}},
          static_cast<int8_t>(kPenWhite),
          2.2};
}

// Only normal operation counts as usable. Callers that treat a failure differently from other
// unusable states test ssm for SSM_FW themselves.
bool Valid(const CDWDOUBLE& w) { return w.ssm == SSM_NO; }
bool Valid(const CDWINT& w) { return w.ssm == SSM_NO; }

}  // namespace

// With a = 1200 shown at y0 = 146, h = 1300 gives 146 - 100 * 0.2727 = 118.7, above the centre.
// The pointer methods write the same formula as kY + (a - h) * kAltitudeScale.
double PfdAltitudeTape::AltitudeToY(double h, double a, double y0) { return y0 - (h - a) * kAltitudeScale; }

// NaN fails both comparisons and comes back unchanged, so this does not replace the NaN test in
// Draw.
double PfdAltitudeTape::LimitedAltitude(double a) {
  if (a <= kAltitudeLowest) return kAltitudeLowest;
  if (a >= kAltitudeHighest) return kAltitudeHighest;
  return a;
}

// Chooses between the whole tape and a single flag. Both barometric words must be valid whichever
// unit is shown, or the flag takes the tape's place. The order of drawing matters: the scale
// paints the background first, the markers go over it, and the altitude box follows so that it
// covers any line or hatch passing behind the readout.
int PfdAltitudeTape::Draw() {
  const PFDInputs& in = pfd.inputs;
  // A value that is no number has no place on the tape: it shows as failed.
  if (Valid(in.altitude) && Valid(in.baroInches) && Valid(in.baroHpa) && !std::isnan(in.altitude.value)) {
    double a = in.altitude.value, r = in.landingAltitude.value;
    // In this mode the tape shows height above the landing altitude, whose own line then belongs
    // at zero. Altitude 1500 with landing altitude 1200 gives a = 300 and r = 0, so the line is
    // drawn at 146 + 300 * 0.2727 = 227.8. When the landing altitude is not valid, a stays the
    // plain altitude.
    if (in.altitudeQfe && Valid(in.landingAltitude)) {
      a = in.altitude.value - in.landingAltitude.value;
      r = 0.0;
    }
    // Limited after the subtraction, so the limits apply to the number shown and not to the
    // altitude word.
    a = LimitedAltitude(a);
    DrawAltitudeScale(a);
    if (Valid(in.selectedAltitude)) DrawSelectedAltitude(a);
    if (Valid(in.landingAltitude))
      DrawLandingAltitude(r, a);
    else if (in.landingAltitude.ssm == SSM_FW)
      DrawLandingAltitudeFlag();
    if (Valid(in.baroMinimums)) DrawMinimumsPointer(a);
    DrawAltitudeBox(a);
    DrawBaroSetting();
    DrawAltitudeDisagree();
  } else if (in.altitudeQfe) {
    DrawAltitudeFlagQfe();
  } else {
    DrawAltitudeFlag();
  }
  return 1;
}

// Draws the background, then walks the ticks from above the window to below it. The 600 ft margin
// reaches well past the 403.35 ft window so that ticks and labels whose centre lies just outside
// still show the part that reaches in; the clip removes the rest.
int PfdAltitudeTape::DrawAltitudeScale(double a) {
  QSDpenColor(pfd.inputs.altitudeQfe ? kPenDarkGreen : kPenGrey);
  FillAt(kX, kY, kBackground);
  ClipRect clip(219, kTop, 270, kBottom);
  const auto start = static_cast<int>(DEUroundToStep(a + kAltitudeTickMargin, 200.0, kDeuRoundUp));
  const auto end = static_cast<int>(DEUroundToStep(a - kAltitudeTickMargin, 200.0, kDeuRoundDown));
  QSDpenColor(kPenWhite);
  // Both ends are rounded to multiples of 200, which keeps i on whole hundreds; the remainder
  // tests for ticks and labels below depend on that. The end value itself is left out.
  for (int i = start; i > end; i -= 100) {
    // Near the limits the tape simply runs out: no tick or label is drawn above 50000 or below
    // -2000.
    if (i > kAltitudeHighest || i < kAltitudeLowest) continue;
    const double y = AltitudeToY(i, a, kY);
    constexpr double x = 231;
    if (i % 1000 == 0)
      DrawAt(x, y, kThousandTick);
    else
      DrawAt(x, y, kHundredTick);
    // Every hundred has a tick, but only even hundreds have figures.
    if (i % 200 != 0) continue;
    if (i >= 1000 || i <= -1000)
      pfd.PrintLabel(253, y, kSlot2, kPenWhite, kFlagsRightMiddle, kAltitudeThousandsFormat, i / 1000);
    // The sign must appear once. At -1200 the thousands label already reads -1, so the hundreds
    // are made positive and read 200. At -200 there is no thousands label, and the hundreds carry
    // the sign themselves.
    int hundreds = i % 1000;
    if (i < -999) hundreds = std::abs(hundreds);
    pfd.PrintLabel(269, y + kAltitudeHundredsDrop, kSlot1, kPenWhite, kFlagsRightMiddle,
                   kAltitudeHundredsFormat, hundreds);
  }
  return 1;
}

int PfdAltitudeTape::DrawAltitudeBox(double a) {
  const PFDInputs& in = pfd.inputs;
  // A deviation overrides an approach: it turns the outlines yellow and suppresses the white
  // border, so the two alerts are never shown together.
  const bool border = in.altitudeAlertApproach && !in.altitudeAlertDeviation;
  const int outlinePen = in.altitudeAlertDeviation ? kPenYellow : kPenWhite;
  if (border) DrawAt(kX, kY, kBoxBorderShape);
  DrawAt(kX, kY, kBoxInsideShape);
  QSDpenColor(outlinePen);
  OutlineAt(kX, kY, kBoxOutline);
  // The metre box stands on the altitude box, sharing its upper edge at 15 units above the centre,
  // and repeats its sequence of border, inside, outline. The number comes from its own input word
  // and is not converted from a.
  if (in.metricShown && Valid(in.altitudeMetres)) {
    if (border) DrawAt(kX, kY, kMetreBorderShape);
    DrawAt(kX, kY, kMetreInsideShape);
    QSDpenColor(outlinePen);
    OutlineAt(kX, kY, kMetreOutline);
    pfd.PrintLabel(243, 121, kSlot2, kPenWhite, 0, kMetresFormat, std::abs(in.altitudeMetres.value));
    pfd.DrawLabel(277, 123, kSlot1, kPenCyan, 0, kMetresLabel);
  }
  return DrawAltitudeReadout(a);
}

int PfdAltitudeTape::DrawAltitudeReadout(double a) {
  a = LimitedAltitude(a);
  // The box covers y 131 to 161; this clip lies just inside it, so digits rolling in or out are
  // cut off before they reach the outline.
  ClipRect clip(243, 133, 280, 160);
  pfd.readout.DEUdrawReadout(257, kY, AltitudeReadout(a), a, pfd.text);
  return 1;
}

int PfdAltitudeTape::DrawSelectedAltitude(double /*a*/) {
  const PFDInputs& in = pfd.inputs;
  const double s = in.selectedAltitude.value;
  // Positive when the aircraft is above the selected altitude, which puts the marker below the
  // centre.
  double d = in.altitude.value - s;
  if (!(d <= kAltitudeRange)) d = kAltitudeRange;  // a value that is no number parks at the top
  // Far targets keep the marker at an edge. At 5000 ft with 9000 selected, d = -4000 becomes
  // -403.35 and y = 36, the upper edge, where the clip leaves the lower half of the marker
  // visible.
  if (d < -kAltitudeRange) d = -kAltitudeRange;
  const double y = kY + d * kAltitudeScale;
  {
    ClipRect clip(219, kTop, 269, kBottom);
    QSDpenColor(kPenMagenta);
    OutlineAt(kX, y, kSelectedMarker);
  }
  // Whole feet of a selected altitude the panel can set; nothing beyond.
  if (std::fabs(s) < 1e6) {
    // Converting NaN or a value too large for int is undefined in C++, and the test above keeps
    // both out. 12500 is printed as 12 and 500 in two sizes; 500 prints the hundreds part alone.
    const auto whole = static_cast<int>(std::trunc(s));
    if (s >= kSelectedAltitudeThousandsFrom)
      pfd.PrintLabel(234, 17, kSlot3, kPenMagenta, 0, kAltitudeThousandsFormat, whole / 1000);
    pfd.PrintLabel(252, 20, kSlot2, kPenMagenta, 0, kAltitudeHundredsFormat, whole % 1000);
  }
  // Same condition as the white border in DrawAltitudeBox, so both boxes appear and vanish
  // together.
  if (in.altitudeAlertApproach && !in.altitudeAlertDeviation) {
    QSDpenColor(kPenWhite);
    OutlineAt(kSelectedAltitudeBoxX, kSelectedAltitudeBoxY, kSelectedBox);
  }
  if (in.metricShown && Valid(in.selectedAltitudeMetres)) {
    pfd.PrintLabel(231, 2, kSlot2, kPenMagenta, 0, kMetresFormat, in.selectedAltitudeMetres.value);
    pfd.DrawLabel(266, 4, kSlot1, kPenCyan, 0, kMetresLabel);
  }
  return 1;
}

// Draws nothing in the dark phase of flashD. The triangle and the line across the tape both use
// the pen chosen here, since neither shape sets one. With a = 1000 and minimums at 800, y = 146 +
// 200 * 0.2727 = 200.5.
int PfdAltitudeTape::DrawMinimumsPointer(double a) {
  const PFDInputs& in = pfd.inputs;
  QSDpenColor(in.baroMinimumsAlert ? kPenYellow : kPenGreen);
  if (!Valid(in.baroMinimums) || !pfd.flashD) return 1;
  const double y = kY + (a - in.baroMinimums.value) * kAltitudeScale;
  ClipRect clip(219, kTop, 269, kBottom);
  OutlineAt(kX, y, kMinimumsTriangle);
  if (in.baroMinimumsShown) DrawAt(kX, y, kAcrossLine);
  return 1;
}

// r is the landing altitude, or 0 when Draw has already subtracted it from a.
int PfdAltitudeTape::DrawLandingAltitude(double r, double a) {
  const double y = kY + (a - r) * kAltitudeScale;
  // Catches a landing altitude that is NaN although its status is valid; no line is drawn then.
  if (std::isnan(y)) return 1;
  ClipRect clip(219, kTop, 269, kBottom);
  DrawAt(kX, y, kLandingAltitude);
  if (pfd.inputs.optionLandingAltitudeBar) DrawAt(kX, y, kLandingBar);
  return 1;
}

int PfdAltitudeTape::DrawLandingAltitudeFlag() {
  pfd.DrawLabel(275, 237, kSlot2, kPenYellow, 0, kLandingAltitudeFlag);
  pfd.DrawLabel(275, 248, kSlot2, kPenYellow, 0, kAltitudeFlag);
  return 1;
}

// An empty buffer means there is nothing to print. Units other than 0 and 1 leave it empty, and so
// no setting appears.
int PfdAltitudeTape::DrawBaroSetting() {
  const PFDInputs& in = pfd.inputs;
  char buffer[64] = "";
  const int pen = in.baroAlert ? kPenYellow : kPenGreen;
  const bool inches = in.baroUnits == 1, hpa = in.baroUnits == 0;
  // Standard pressure replaces the setting and returns early, so neither the current setting nor
  // the QFE mark is drawn with it. A preselected setting may be added below in white; it stays
  // white during an alert.
  if (in.baroStandard) {
    if (in.baroAlert) {
      QSDpenColor(pen);
      OutlineAt(kBaroStandardBoxX, kBaroStandardBoxY, kStandardBox);
    }
    pfd.DrawLabel(237, 262, kSlot3, pen, 0, kStandardPressure);
    if (in.baroPreselShown) {
      if (inches && Valid(in.baroPreselInches))
        std::snprintf(buffer, sizeof buffer, kInchesFormat, in.baroPreselInches.value);
      else if (hpa && Valid(in.baroPreselHpa))
        std::snprintf(buffer, sizeof buffer, kHpaFormat, in.baroPreselHpa.value);
      if (buffer[0] != '\0') pfd.DrawLabel(250, 280, kSlot1, kPenWhite, kFlagsCentreX, buffer);
    }
    return 1;
  }
  if (inches && Valid(in.baroInches))
    std::snprintf(buffer, sizeof buffer, kInchesFormat, in.baroInches.value);
  else if (hpa && Valid(in.baroHpa))
    std::snprintf(buffer, sizeof buffer, kHpaFormat, in.baroHpa.value);
  if (buffer[0] != '\0') {
    if (in.baroAlert) {
      QSDpenColor(kPenYellow);
      if (inches)
        OutlineAt(kBaroInchesBoxX, kBaroBoxY, kInchesBox);
      else
        OutlineAt(kBaroHpaBoxX, kBaroBoxY, kHpaBox);
    }
    // A filled buffer came from one of the two units, so the else branch here and the one for the
    // box can only mean hectopascals.
    if (inches) {
      pfd.DrawLabel(225, 263, kSlot2, pen, 0, buffer);
      pfd.DrawLabel(260, 266, kSlot1, pen, 0, kInchesLabel);
    } else {
      pfd.DrawLabel(230, 263, kSlot2, pen, 0, buffer);
      pfd.DrawLabel(265, 266, kSlot1, pen, 0, kHpaLabel);
    }
  }
  if (in.altitudeQfe) pfd.DrawLabel(281, 263, kSlot2, kPenGreen, 0, kQfeMark);
  return 1;
}

// Called last by Draw because its two lines, at y 230 and 240, lie on the lower part of the tape
// and must cover the ticks there.
int PfdAltitudeTape::DrawAltitudeDisagree() {
  if (!pfd.inputs.altitudeDisagree) return 1;
  pfd.DrawLabel(233, 230, kSlot0, kPenYellow, 0, kAltitudeFlag);
  pfd.DrawLabel(233, 240, kSlot0, kPenYellow, 0, kAltitudeDisagree);
  return 1;
}

namespace {

// Shared by both flags, which differ only in their word. As a free function it has no access to
// the class's pfd member and gets the format passed in.
void AltitudeFlag(CDEUFMT_PFD& f, const char* word) {
  QSDpenColor(kPenYellow);
  OutlineAt(kAltitudeFlagX, kAltitudeFlagY, kFlagBox);
  f.DrawLabel(kAltitudeFlagTextX, kAltitudeFlagTextY, kSlot2, kPenYellow, kFlagsVertical, word);
}

}  // namespace

int PfdAltitudeTape::DrawAltitudeFlag() {
  AltitudeFlag(pfd, kAltitudeFlag);
  return 1;
}

int PfdAltitudeTape::DrawAltitudeFlagQfe() {
  AltitudeFlag(pfd, kAltitudeFlagQfe);
  return 1;
}
