/*
 * Draws a round airspeed dial in layers, from the face up to the bugs, into the current view.
 * AirspeedAngle turns a speed into a dial angle for ticks, labels, pointer, bugs and band markers
 * alike, so they agree with one another; ArcAngle then converts it where an arc is drawn. The
 * functions outside the anonymous namespace work out positions, markers and bands without drawing,
 * and the helpers inside it paint the results. The shapes are built once and shared by later
 * calls. The origin and the text cell are graphics state, which helpers must put back for those
 * that follow.
 */
#include "deu/formats/dial/airspeed_dial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>

#include "deu/common/speed_bug_labels.h"
#include "deu/draw/shape_builder.h"
#include "deu/formats/dial/dial_common.h"
#include "gfx/qsd.h"

using namespace dial;

namespace {

// One unit outside the face's disc of radius 52, so the bands run along its rim.
constexpr double kBandRadius = 53.0;
// Arc angles fall as speed rises: going clockwise from 90 at the top, the scale's end is reached
// at 120 after passing through zero. Both values must stay in step with AirspeedAngle.
constexpr double kScaleEndArc = 120.0;   // arc angle of 450 kt
constexpr double kScaleStartArc = 90.0;  // arc angle of 60 kt
constexpr double kReferenceOffset = 15.0;
constexpr double kLabelSize = 0.06, kDrumSize = 0.08, kMachSize = 0.08;
constexpr QSD_POINT kLabelAnchor{0, -38}, kLabelOffset{-6, -3};
constexpr QSD_POINT kBugAnchor{0, -57}, kBugOffset{-2, -3};
constexpr QSD_POINT kMachOrigin{-8, -22};
constexpr QSD_POINT kFlagOrigins[] = {{54, -48}, {56, -39}, {56, -30}, {56, -21}, {56, -12}};
// Steps of 20 up to 240, then 250 and steps of 50. The tick at 450 has no label.
constexpr int kLabelledSpeeds[] = {60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 250, 300, 350, 400};

// The shapes that get turned are modelled pointing to the top, angle 0, with the dial's centre as
// their origin. The two tick shapes carry no pen and take the one DrawScale sets.
struct Shapes {
  ShapeBuilder face, major, minor, pointer, reference, command, bug, redEnd, yellowEnd, machBox, drumFrame;
  Shapes() {
    // The grey octagon is filled first and the disc painted over it, so grey remains only in the
    // corners.
    face.Pen(kPenGrey)
        .Fill({{-52, -43}, {-43, -52}, {43, -52}, {52, -43}, {52, 43}, {43, 52}, {-43, 52}, {-52, 43}})
        .Pen(kPenBackground)
        .FilledEllipse({0, 0}, {52, 52});
    major.Line({{0, -52}, {0, -46}});
    minor.Line({{0, -49}, {0, -46}});
    pointer.Pen(kPenWhite)
        .Fill({{0, -46}, {2, -39}, {2, -30}, {0, -28}, {-2, -30}, {-2, -39}})
        .Line({{0, -28}, {0, -2}})
        .Ellipse({0, 0}, {2, 2});
    reference.Pen(kPenWhite).Fill({{-2, -58}, {2, -58}, {2, -54}, {0, -51}, {-2, -54}});
    command.Pen(kPenMagenta)
        .Fill({{-4, -54}, {-1, -54}, {-1, -48}, {-4, -51}})
        .Fill({{4, -54}, {4, -51}, {1, -48}, {1, -54}});
    bug.Pen(kPenGreen).Fill({{-1, -52}, {1, -52}, {1, -47}, {-1, -47}});
    redEnd.Pen(kPenRed).Fill({{-1, -53}, {1, -53}, {1, -46}, {-1, -46}});
    yellowEnd.Pen(kPenYellow).Fill({{-1, -53}, {1, -53}, {1, -46}, {-1, -46}});
    machBox.Pen(kPenWhite).Line({{-10, -24}, {10, -24}, {10, -12}, {-10, -12}, {-10, -24}});
    drumFrame.Pen(kPenWhite)
        .Line({{-12, 6}, {14, 6}, {14, 28}, {-12, 28}, {-12, 6}})
        .Line({{12, 17}, {14, 17}});
  }
};

// The static local is built on the first call and handed out as const, so the dials share one
// unchanging set.
const Shapes& DialShapes() {
  static const Shapes shapes;
  return shapes;
}

void SetDialText() { SetTextCell(kAirspeedReferenceSize, kCellWidth, kCellHeight); }

void Arc(QSD_POINT centre, double start, double end) {
  const QSD_POINT radii{kBandRadius, kBandRadius};
  QSDarc(&centre, &radii, start, end);
}

void DrawScale(const AirspeedDialInputs& in) {
  const Shapes& s = DialShapes();
  QSDpenColor(kPenWhite);
  // Below 250 there is a tick each 5 kt, long at multiples of 10; from 250 on, one each 10 kt,
  // long at multiples of 50. The first loop stops short of 250 so that this tick is drawn once.
  for (int v = 60; v < 250; v += 5) ShapeAt(v % 10 == 0 ? s.major : s.minor, in.centre, AirspeedAngle(v));
  for (int v = 250; v <= 450; v += 10) ShapeAt(v % 50 == 0 ? s.major : s.minor, in.centre, AirspeedAngle(v));
  for (int v : kLabelledSpeeds) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", v);
    TurnedTextAt(in.centre, kLabelAnchor, AirspeedAngle(v), kLabelOffset, kLabelSize, text);
  }
  // The drums are placed at absolute positions, centre plus offset, so the origin must be back at
  // zero before they are drawn.
  QSDsetOrigin(0.0, 0.0);
}

// One drum column: the slots 11 down to -1, the value w on the reference
// line; only the rows the window from top to bottom shows.
void DrawDrum(double x, double reference, double w, double pitch, bool hundreds, double top, double bottom) {
  const double height = QSDtextHeight(kDrumSize);
  for (int k = 11; k >= -1; --k) {
    // Higher figures lie above and move down as the value grows: at w = 9.5, slot 9 is half a
    // pitch below the reference line and slot 10 half a pitch above it.
    const double y = reference + (w - k) * pitch;
    if (!RowShows(y, height, top, bottom)) continue;
    char text[12];  // any int's figures
    // The slots past both ends repeat the wheel: 11 shows 1, 10 shows 0 and -1 shows 9, so a drum
    // rolling past 9 or resting at 0 still has neighbours.
    const int digit = k == 11 ? 1 : k == -1 ? 9 : k == 10 ? 0 : k;
    // The hundreds drum leaves its zero blank, so 80 has no leading 0.
    if (hundreds && (k == 10 || k == 0))
      text[0] = '\0';
    else
      std::snprintf(text, sizeof text, "%d", digit);
    if (text[0]) QSDtext(x, y, kDrumSize, 0.0, text);
  }
}

void DrawAirspeedDrum(const AirspeedDialInputs& in) {
  // The cell must be set before the height is measured, since the row pitch is derived from that
  // height.
  SetTextCell(kDrumSize, kDrumCellWidth, kDrumCellHeight);
  const double pitch = QSDtextHeight(kDrumSize) + 5.0;
  const AirspeedDrumPositions d = AirspeedDrums(in.airspeed);
  QSDpenColor(kPenWhite);
  const double x = in.centre.x, y = in.centre.y;
  const QSD_POINT window[] = {{x + kDrumWindowLeft, y + kDrumWindowTop},
                              {x + kDrumWindowRight, y + kDrumWindowTop},
                              {x + kDrumWindowRight, y + kDrumWindowBottom},
                              {x + kDrumWindowLeft, y + kDrumWindowBottom},
                              {x + kDrumWindowLeft, y + kDrumWindowTop}};
  // The region is built after it is started.
  QSDrgnStart();
  QSDpolyRgn(window, 5);
  const double reference = y + kDrumReferenceY;
  const double top = y + kDrumWindowTop, bottom = y + kDrumWindowBottom;
  DrawDrum(x + kDrumHundredsX, reference, d.hundreds, pitch, true, top, bottom);
  DrawDrum(x + kDrumTensX, reference, d.tens, pitch, false, top, bottom);
  // The units rows sit 4 closer together than the other drums' rows.
  DrawDrum(x + kDrumUnitsX, reference, d.units, pitch - 4.0, false, top, bottom);
  // Clipping ends before the frame is drawn, so the window can't cut its lines. The dial's own
  // text cell is restored for the readouts and bugs that follow.
  QSDrgnStop();
  SetDialText();
  ShapeAt(DialShapes().drumFrame, in.centre);
}

void DrawMachReadout(const AirspeedDialInputs& in) {
  if (!Usable(in.machStatus, in.mach)) return;
  ShapeAt(DialShapes().machBox, in.centre);
  QSDpenColor(kPenWhite);
  char text[8];
  FormatMach(in.mach, text);
  TextAt(in.centre, kMachOrigin, kMachSize, text);
  QSDsetOrigin(0.0, 0.0);
}

// The label goes outside the rim and the mark on it, both at the same angle. A speed off the scale
// is not dropped: AirspeedAngle pins its bug to the nearer end.
void DrawBug(const AirspeedDialInputs& in, double speed, const char* label) {
  const double a = AirspeedAngle(speed);
  QSDpenColor(kPenGreen);
  TurnedTextAt(in.centre, kBugAnchor, a, kBugOffset, kLabelSize, label);
  ShapeAt(DialShapes().bug, in.centre, a);
}

void DrawSpeedBug1Flag(const AirspeedDialInputs& in) {
  QSDpenColor(kPenYellow);
  // kSpeedBug1FlagTexts is read with the same index, so it needs an entry for each origin.
  for (size_t i = 0; i < std::size(kFlagOrigins); ++i)
    TextAt(in.centre, kFlagOrigins[i], kLabelSize, kSpeedBug1FlagTexts[i]);
}

// The pen set here colours the arc; the marker shapes passed in carry their own. With arc false
// the marker still appears.
void DrawBand(const AirspeedDialInputs& in, const SpeedBand& band, int pen, const ShapeBuilder& marker) {
  if (!band.shown) return;
  QSDpenColor(pen);
  if (band.arc) Arc(in.centre, band.start, band.end);
  ShapeAt(marker, in.centre, AirspeedAngle(band.markerSpeed));
}

void DrawOverspeedBand(const AirspeedDialInputs& in) {
  if (!Usable(in.maximumSpeedStatus, in.maximumSpeed)) return;
  const OverspeedStripes stripes = OverspeedBand(in.maximumSpeed);
  for (int i = 0; i < stripes.count; ++i) {
    QSDpenColor(stripes.stripe[i].pen);
    Arc(in.centre, stripes.stripe[i].start, stripes.stripe[i].end);
  }
  ShapeAt(DialShapes().redEnd, in.centre, AirspeedAngle(in.maximumSpeed));
}

}  // namespace

// Three straight segments with different slopes. Each later segment starts from the angle stored
// for its knee, which must equal the previous segment's end or the scale would jump there. NaN is
// tested first because it fails each comparison and would otherwise fall through to the scale's
// end.
double AirspeedAngle(double v) {
  if (std::isnan(v) || v < kAirspeedLow) return 0.0;
  if (v < kAirspeedKnee1) return (v - kAirspeedLow) * kAirspeedSlope1;
  if (v < kAirspeedKnee2) return (v - kAirspeedKnee1) * kAirspeedSlope2 + kAirspeedAngle250;
  if (v < kAirspeedHigh) return (v - kAirspeedKnee2) * kAirspeedSlope3 + kAirspeedAngle300;
  return kAirspeedAngleEnd;
}

// Splits the speed into whole hundreds, whole tens and a real remainder below 10, so the units
// drum turns continuously while the other two move only during a carry.
AirspeedDrumPositions AirspeedDrums(double airspeed) {
  // Clamped before the truncation, so no value can leave the int's range.
  const double v = std::isnan(airspeed) ? kDrumLow : std::clamp(airspeed, kDrumLow, kDrumHigh);
  const int n = static_cast<int>(v);
  const int h = n / 100, t = (n % 100) / 10;
  const double u = v - (100 * h + 10 * t);
  AirspeedDrumPositions d{double(h), double(t), u};
  // A drum rolls during the last knot before its carry. For 199.5, h = 1, t = 9 and u = 9.5:
  // hundreds become 1 + (90 + 9.5 - 99) = 1.5, and tens 9 + 0.5 = 9.5.
  if (t == 9 && u >= 9.0) d.hundreds = h + (10 * t + u - 99.0);
  if (u >= 9.0) d.tens = t + (u - 9.0);
  return d;
}

// The first usable source wins, so the third speed bug hides a selected speed: 130 there puts the
// reference marker at 145. With no usable source the kind stays kNone and nothing is drawn.
AirspeedMarker ChooseAirspeedMarker(const AirspeedDialInputs& in) {
  if (Usable(in.speedBug3Status, in.speedBug3))
    return {AirspeedMarker::kReference, in.speedBug3 + kReferenceOffset};
  if (Usable(in.selectedSpeedStatus, in.selectedSpeed)) return {AirspeedMarker::kCommand, in.selectedSpeed};
  if (Usable(in.selectedMachStatus, in.selectedMachCas))
    return {AirspeedMarker::kCommand, in.selectedMachCas};
  return {};
}

SpeedBand MinimumSpeedBand(const AirspeedDialInputs& in) {
  SpeedBand b;
  if (!Usable(in.minimumSpeedStatus, in.minimumSpeed)) return b;
  b.shown = true;
  b.start = ArcAngle(AirspeedAngle(in.minimumSpeed));
  b.end = kScaleStartArc;
  // At or below the scale's start the two ends meet: a full turn would be
  // drawn, where the band has no length at all.
  b.arc = b.start - b.end < 360.0;
  b.markerSpeed = in.minimumSpeed;
  return b;
}

// Spans the speeds between the minimum speed and the minimum manoeuvre speed, or from the scale's
// start when the minimum speed is not usable.
SpeedBand MinManeuverBand(const AirspeedDialInputs& in) {
  SpeedBand b;
  if (!Usable(in.minManeuverSpeedStatus, in.minManeuverSpeed)) return b;
  b.shown = true;
  b.start = ArcAngle(AirspeedAngle(in.minManeuverSpeed));
  b.end = Usable(in.minimumSpeedStatus, in.minimumSpeed) ? ArcAngle(AirspeedAngle(in.minimumSpeed))
                                                         : kScaleStartArc;
  // The first test catches two equal speeds, the second a speed pinned to the scale's start with
  // the fallback end.
  b.arc = b.start != b.end && b.start - b.end < 360.0;
  b.markerSpeed = in.minManeuverSpeed;
  return b;
}

// Spans from the maximum manoeuvre speed up to the maximum speed, or to the scale's end without
// one. If both fall on the same angle, only the marker remains.
SpeedBand MaxManeuverBand(const AirspeedDialInputs& in) {
  SpeedBand b;
  if (!Usable(in.maxManeuverSpeedStatus, in.maxManeuverSpeed)) return b;
  b.shown = true;
  b.start = Usable(in.maximumSpeedStatus, in.maximumSpeed) ? ArcAngle(AirspeedAngle(in.maximumSpeed))
                                                           : kScaleEndArc;
  b.end = ArcAngle(AirspeedAngle(in.maxManeuverSpeed));
  b.arc = b.start != b.end;
  b.markerSpeed = in.maxManeuverSpeed;
  return b;
}

// Lays stripes from the maximum speed towards the scale's end, with arc angles falling. If length
// and step were both 4, a start at 130 would give red 126 to 130, white 122 to 126 and a shortened
// red 120 to 122. A maximum speed at the scale's end gives no stripes.
OverspeedStripes OverspeedBand(double maximumSpeed) {
  OverspeedStripes out;
  double e = ArcAngle(AirspeedAngle(maximumSpeed));
  double s = e - kStripeLength;
  int pen = kPenRed;
  // The count test keeps writes inside the stripe array, whatever the stripe length.
  while (s > kScaleEndArc && out.count < kMaxStripes) {
    out.stripe[out.count++] = {s, e, pen};
    s -= kStripeStep;
    e -= kStripeStep;
    pen = pen == kPenRed ? kPenWhite : kPenRed;
  }
  if (e > kScaleEndArc && out.count < kMaxStripes) out.stripe[out.count++] = {kScaleEndArc, e, pen};
  return out;
}

void FormatMach(double mach, char (&out)[8]) {
  // Limiting to 0.999 before rounding keeps the result to three digits, so 0.78 becomes 780 and
  // 1.2 becomes 999. NaN is replaced first, as clamp would pass it through.
  const double m = std::isnan(mach) ? 0.0 : std::clamp(mach, 0.0, 0.999);
  const int thousandths = std::clamp(static_cast<int>(std::lround(m * 1000.0)), 0, 999);
  std::snprintf(out, sizeof out, kMachFormat, thousandths);
}

int DrawAirspeed(const AirspeedDialInputs& in) {
  const Shapes& s = DialShapes();
  SetDialText();
  ShapeAt(s.face, in.centre);
  // The scale needs only a nonzero status, but the readings need a usable speed, so the dial can
  // show its scale alone.
  if (in.airspeedStatus != 0) DrawScale(in);
  if (Usable(in.airspeedStatus, in.airspeed)) {
    DrawAirspeedDrum(in);
    DrawMachReadout(in);
    ShapeAt(s.pointer, in.centre, AirspeedAngle(in.airspeed));
    const AirspeedMarker marker = ChooseAirspeedMarker(in);
    if (marker.kind != AirspeedMarker::kNone)
      ShapeAt(marker.kind == AirspeedMarker::kReference ? s.reference : s.command, in.centre,
              AirspeedAngle(marker.speed));
    // Three outcomes: a usable speed draws the bug, status 0 draws the flag, and any other
    // unusable case draws neither.
    if (Usable(in.speedBug1Status, in.speedBug1))
      DrawBug(in, in.speedBug1, "1");
    else if (in.speedBug1Status == 0)
      DrawSpeedBug1Flag(in);
    if (Usable(in.speedBug2Status, in.speedBug2)) DrawBug(in, in.speedBug2, "R");
    if (Usable(in.speedBug4Status, in.speedBug4)) DrawBug(in, in.speedBug4, "R");
    // Later bands cover earlier ones, so the red bands come after the yellow band they adjoin and
    // keep their end markers visible.
    DrawBand(in, MaxManeuverBand(in), kPenYellow, s.yellowEnd);
    DrawBand(in, MinManeuverBand(in), kPenYellow, s.yellowEnd);
    DrawOverspeedBand(in);
    DrawBand(in, MinimumSpeedBand(in), kPenRed, s.redEnd);
    if (Usable(in.manualBugSpeedStatus, in.manualBugSpeed)) DrawBug(in, in.manualBugSpeed, kManualBugLabel);
    for (const auto& [code, speed] :
         {std::pair{in.flapBug1Label, in.flapBug1Speed}, std::pair{in.flapBug2Label, in.flapBug2Speed}}) {
      // A code without a label yields null, and its bug is skipped.
      const char* label = DEUflapBugLabel(code);
      if (label && !std::isnan(speed)) DrawBug(in, speed, label);
    }
  }
  ResetText();
  return 1;
}
