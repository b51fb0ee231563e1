// The heading/map dial's compass: the three roses, the heading marks, the
// heading/track readout, the track line and trend vector, the range marks
// and arc, the plan rings and labels, the aircraft symbols and the map flag.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "deu/formats/map_dial/map_dial_format.h"
#include "deu/formats/map_dial/map_dial_texts.h"
#include "gfx/qsd.h"

namespace {

// A normal reference turns the rose by its value and SSM_NCD draws it unturned in text mode 0.
// With any other status, such as SSM_FW, no rose appears.
void Rose(const QSD_ROSE& rose, const CDWDOUBLE& reference) {
  if (reference.ssm == SSM_NO) {
    QSDcompassRose(&rose, reference.value);
  } else if (reference.ssm == SSM_NCD) {
    QSDsetTextMode(0);
    QSDcompassRose(&rose, 0.0);
  }
  // Runs on every path, so text mode 0 does not leak into later drawing.
  QSDsetTextMode(1);
}

// The point (x, y) from the centre, turned by angle.
QSD_POINT Turned(QSD_POINT centre, double x, double y, double angle) {
  // The offset is turned about the origin first and moved to the centre afterwards; the other
  // order would swing the centre as well.
  QSD_POINT p{x, y};
  QSDrotatePoint(&p, angle);
  return {centre.x + p.x, centre.y + p.y};
}

}  // namespace

void CDEUFMT_MAPDIAL::DrawCentredMapRose() { Rose(layout.roseMapCentred, Reference()); }

// The seven ticks at 45 to 315 degrees do not depend on the reference, so they stay fixed while
// the rose turns, and remain when it is missing. The loop starts at 1, leaving the top without a
// tick.
void CDEUFMT_MAPDIAL::DrawCentredRose() {
  Rose(layout.roseCentred, Reference());
  for (int k = 1; k <= 7; ++k)
    QSDdrawShape(layout.fortyFiveTick, layout.mapCentre.x, layout.mapCentre.y, 45.0 * k, 1.0);
}

void CDEUFMT_MAPDIAL::DrawExpandedRose() {
  Rose(layout.roseArc, Reference());
  const QSD_POINT centre{layout.roseArc.cx, layout.roseArc.cy};
  const QSD_POINT radii{layout.roseArc.radius, layout.roseArc.radius};
  // The circle is drawn whatever the reference's status, so the rim stays when Rose draws nothing.
  QSDpenColor(15);
  QSDcircle(&centre, &radii);
}

// Heading up puts the pointer at the top, and wins if both flags are set. Track up offsets it by
// the drift angle, and without a valid drift it is left out.
void CDEUFMT_MAPDIAL::DrawHeadingPointer() {
  const MapDialShape& s = layout.headingPointer.Of(Centred());
  if (inputs.headingUp)
    DrawShape(s, layout.mapCentre.x, layout.mapCentre.y, 0.0);
  else if (inputs.trackUp && inputs.driftAngle.ssm == SSM_NO)
    DrawShape(s, layout.mapCentre.x, layout.mapCentre.y, inputs.driftAngle.value);
}

// Counterpart of DrawHeadingPointer: with a drift of 5, track up has this marker at 0 and the
// pointer at 5, while heading up has the pointer at 0 and this marker at -5.
void CDEUFMT_MAPDIAL::DrawTrackMarker() {
  if (inputs.weatherSelected) return;
  const MapDialShape& s = layout.trackMarker.Of(Centred());
  if (!inputs.headingUp)
    DrawShape(s, layout.mapCentre.x, layout.mapCentre.y, 0.0);
  else if (inputs.driftAngle.ssm == SSM_NO)
    DrawShape(s, layout.mapCentre.x, layout.mapCentre.y, -inputs.driftAngle.value);
}

void CDEUFMT_MAPDIAL::DrawHeadingReadout() {
  const MapDialBlock& in = inputs;
  const double dy = Centred() ? 54.0 : 0.0;
  const double x0 = Ox(), y0 = Oy() + dy;
  const bool oriented = in.trackUp || in.headingUp;
  const bool trk = in.trackUp != 0;
  // Track wins here when both orientation flags are set.
  const CDWDOUBLE& shown = trk ? in.track : in.heading;
  QSDpenColor(2);
  if (in.trackUp && in.track.ssm != SSM_FW)
    DrawText(x0 + 50, y0 + 32, 0.08, 0.0, kMapDialTrackLabel);
  else if (in.headingUp && in.heading.ssm != SSM_FW)
    DrawText(x0 + 50, y0 + 32, 0.08, 0.0, kMapDialHeadingLabel);
  DrawShape(layout.readoutFrame, x0, y0);
  // The flag box in the else branch needs a chosen orientation and a failed value; with no
  // orientation the field is blank.
  if (!oriented || shown.ssm != SSM_FW) {
    QSDpenColor(15);
    char text[16];
    const char* t = kMapDialBlank;
    if (oriented && shown.ssm == SSM_NO) {
      const double v = shown.value;
      // Both limits are exclusive: a value equal to either one is still formatted as a number.
      if (v > kMapDialReadoutLimitLow && v < kMapDialReadoutLimitHigh) {
        t = kMapDialReadoutReplacement;
      } else {
        std::snprintf(text, sizeof text, kMapDialReadoutFormat, v);
        t = text;
      }
    } else if (oriented && shown.ssm == SSM_NCD) {
      t = kMapDialNoData;
    }
    DrawText(x0 + 76, y0 + 28, 0.11, 0.0, t);
  } else {
    DrawShape(layout.headingFlagBox, x0, y0);
    DrawText(x0 + 80, y0 + 29, 0.08, 0.0, trk ? kMapDialTrackLabel : kMapDialHeadingLabel);
  }
  // The reference text follows the status of the magnetic word, not of the value shown: SSM_NCD
  // picks text 0, SSM_NO text 1, anything else a blank.
  const DW_SSM primary = trk ? in.magneticTrack.ssm : in.magneticHeading.ssm;
  QSDpenColor(in.readoutBoxFlashA ? 12 : 2);
  DrawText(x0 + 111, y0 + 32, 0.08, 0.0,
           primary == SSM_NCD  ? kMapDialReferenceTexts[0]
           : primary == SSM_NO ? kMapDialReferenceTexts[1]
                               : kMapDialBlank);
  if (readoutBoxOn) {
    QSDpenColor(in.readoutBoxFlashA ? 12 : primary == SSM_NO ? 2 : 15);
    DrawShape(layout.referenceBox, x0, y0);
  }
}

void CDEUFMT_MAPDIAL::DrawSelectedHeadingBug() {
  const MapDialBlock& in = inputs;
  if (!OrientationValid() || in.selectedHeadingStatus != SSM_NO) return;
  const MapDialShapePair& bug = in.selectedHeadingShown ? layout.headingBugLine : layout.headingBug;
  const double reference = in.headingUp ? in.heading.value : in.track.value;
  // Heading 100 and selected 130 give -30, a clockwise turn. No wrapping is needed: 350 and 10
  // give 340, the same direction as -20.
  DrawShape(bug.Of(Centred()), layout.mapCentre.x, layout.mapCentre.y, reference - in.selectedHeading);
}

void CDEUFMT_MAPDIAL::DrawTrackLine() {
  const MapDialBlock& in = inputs;
  // The range check has to precede the division by mapRange below.
  if (in.driftAngle.ssm != SSM_NO || in.mapRangeStatus != SSM_NO || !RangeUsable()) return;
  const bool centred = Centred();
  if (centred && !in.weatherSelected && in.displayMode != 0) return;
  const double r = centred ? layout.roseCentred.radius : layout.roseArc.radius;
  const double k = r / in.mapRange;
  double y1 = kMapDialTrackLineShort;
  if (in.displayMode == 0 && in.groundSpeed.ssm == SSM_NO) {
    // The look-ahead time depends on the range: below 10 the first entry, from 10 up to but not
    // including 20 the second, from 20 the third.
    const double hours = in.mapRange < 10   ? kMapDialTrackLineHours[0]
                         : in.mapRange < 20 ? kMapDialTrackLineHours[1]
                                            : kMapDialTrackLineHours[2];
    // Speed times hours is a distance in NM, and k turns it into design units; negative y is ahead
    // of the aircraft.
    y1 = -(k * in.groundSpeed.value * hours);
  }
  // Built per frame in place: pen, the line ahead, in the centred
  // presentation the line behind.
  const double line[] = {
      centred ? 3.0 : 2.0, 0, 10, 0, 15, 0, 50, 0, 2, 0, 0, -r, 0, y1, 50, 0, 2, 0, 0, 88.6, 0, r};
  const double angle = in.trackUp ? 0.0 : -in.driftAngle.value;
  // The array holds the stroke behind the aircraft in both presentations; a leading count of 2
  // stops before it when expanded.
  QSDdrawShape(line, layout.mapCentre.x, layout.mapCentre.y, angle, 1.0);
}

// Draws a curved prediction when all four turn statuses are normal, else straight dashes along the
// track from the ground speed.
void CDEUFMT_MAPDIAL::DrawTrendVector() {
  const MapDialBlock& in = inputs;
  const QSD_POINT c = layout.mapCentre;
  QSDpenColor(15);
  const int segments = in.mapRange > 20 ? 3 : in.mapRange > 10 ? 2 : 1;
  if (in.turnRadiusStatus[0] == SSM_NO && in.turnRadiusStatus[1] == SSM_NO &&
      in.turnValueStatus[0] == SSM_NO && in.turnValueStatus[1] == SSM_NO) {
    const double r = in.turnRadius * mapScale;
    // A zero, negative or NaN radius draws nothing at all; the dashes are not a fallback for it.
    if (!(r > 0.0)) return;
    const bool right = in.turnValue > 0.0;
    // The turn centre lies abeam, one radius to the turning side, so the aircraft sits at the
    // circle's 180 degree point in a right turn and at 0 in a left one.
    const QSD_POINT centre{right ? c.x + r : c.x - r, c.y};
    const QSD_POINT radii{r, r};
    const double span =
        std::fmin(std::fabs(in.turnValue) * kMapDialTrendArcDegreesPerUnit, kMapDialTrendArcMaxDegrees);
    const double start = right ? 180.0 : 0.0;
    // With a span of 30 a right turn draws 150 to 180, then 120 to 150, then 90 to 120; a left
    // turn counts up from 0. Both start at the aircraft and lead ahead.
    for (int s = 0; s < segments; ++s) {
      if (right)
        QSDarc(&centre, &radii, start - (s + 1) * span, start - s * span);
      else
        QSDarc(&centre, &radii, start + s * span, start + (s + 1) * span);
    }
    return;
  }
  if (in.groundSpeed.ssm != SSM_NO || !(in.groundSpeed.value > 0.0) || in.driftAngle.ssm != SSM_NO ||
      in.mapRangeStatus != SSM_NO)
    return;
  const int lines = in.mapRange >= 20 ? 3 : in.mapRange >= 10 ? 2 : 1;
  double d[5];
  for (int i = 0; i < 5; ++i) d[i] = mapScale * in.groundSpeed.value * kMapDialTrendDashHours[i];
  // The first number counts the pen and one to three dashes, so unused dashes stay unread. The
  // dashes run from 0 to d[0], d[1] to d[2] and d[3] to d[4].
  const double shape[] = {static_cast<double>(1 + lines),
                          0,
                          10,
                          0,
                          15,
                          0,
                          50,
                          0,
                          2,
                          0,
                          0,
                          0,
                          0,
                          -d[0],
                          50,
                          0,
                          2,
                          0,
                          0,
                          -d[1],
                          0,
                          -d[2],
                          50,
                          0,
                          2,
                          0,
                          0,
                          -d[3],
                          0,
                          -d[4]};
  // Along the track, as the track line lies.
  QSDdrawShape(shape, c.x, c.y, in.trackUp ? 0.0 : -in.driftAngle.value, 1.0);
}

void CDEUFMT_MAPDIAL::DrawAltitudeArc() {
  const MapDialBlock& in = inputs;
  if (in.rangeArcDistance.ssm != SSM_NO || !(in.mapRange > in.rangeArcDistance.value)) return;
  const double d = in.rangeArcDistance.value;
  QSDpenColor(2);
  // The centre is set back by the arc's own radius of 120, so the top of the arc, at 90 degrees,
  // falls exactly the range distance ahead.
  const QSD_POINT centre{layout.mapCentre.x, layout.mapCentre.y - d * mapScale + 120.0};
  const QSD_POINT radii{120.0, 120.0};
  QSDarc(&centre, &radii, 50.0, 130.0);
}

// Exact comparison works because callers divide a whole range by 2 or 4, which a double holds
// without rounding. A distance missing from the table gives null, and callers then skip the label.
const char* CDEUFMT_MAPDIAL::RangeText(double nm) const {
  for (int i = 0; i < 9; ++i)
    if (kMapDialRangeValues[i] == nm) return kMapDialRangeTexts[i];
  return nullptr;
}

void CDEUFMT_MAPDIAL::DrawRangeMarks() {
  const MapDialBlock& in = inputs;
  const QSD_POINT c = layout.mapCentre;
  const bool layers = in.weatherSelected || in.trafficSelected;
  const double a =
      in.headingUp && in.heading.ssm == SSM_NO && in.driftAngle.ssm == SSM_NO ? -in.driftAngle.value : 0.0;
  auto label = [&](double x, double y, double nm) {
    const char* text = RangeText(nm);
    if (!text) return;
    QSDpenColor(15);
    // Position and text turn by the same angle as the marks, so a label stays beside its mark.
    const QSD_POINT p = Turned(c, x, y, a);
    DrawText(p.x, p.y, 0.08, a, text);
  };
  const bool rangeValid = in.mapRangeStatus == SSM_NO;
  if (Centred()) {
    if (in.displayMode != 0 && !layers) return;
    DrawShape(layout.rangeMarks.centred, c.x, c.y, a);
    if (rangeValid) {
      // The same figure goes ahead of and behind the aircraft: at range 40 both read 10.
      label(-40, -66, in.mapRange / 4.0);
      label(-40, 58, in.mapRange / 4.0);
    }
    return;
  }
  if (in.displayOptions[kMapDialOptionRangeArcs] && layers) {
    QSDpenColor(15);
    for (const QSD_POINT& r : layout.rangeArcRadii) QSDarc(&c, &r, 0.0, 180.0);
  } else {
    DrawShape(layout.rangeMarks.expanded, c.x, c.y, a);
  }
  // Outside map mode without weather or traffic the expanded marks stay, but lose their number.
  if ((in.displayMode != 0 && !layers) || !rangeValid) return;
  label(-40, -200, in.mapRange / 2.0);
}

void CDEUFMT_MAPDIAL::DrawPlanLabels() {
  const double x0 = Ox(), y0 = Oy();
  QSDpenColor(2);
  DrawText(x0 + 84, y0 + 30, 0.11, 0.0, kMapDialPlanSideLabels[0]);
  DrawShape(layout.northArrow, x0, y0);
  DrawText(x0 + 88, y0 + 260, 0.08, 0.0, kMapDialPlanSideLabels[1]);
  DrawText(x0 + 174, y0 + 150, 0.08, 0.0, kMapDialPlanSideLabels[2]);
  DrawText(x0 + 2, y0 + 150, 0.08, 0.0, kMapDialPlanSideLabels[3]);
  // The side labels and arrow above do not depend on the range; the ring distances do.
  if (inputs.mapRangeStatus != SSM_NO) return;
  QSDpenColor(15);
  auto ring = [&](double y, double nm) {
    const char* text = RangeText(nm);
    if (!text) return;
    // Half the text's width is taken off to centre it on x0 + 90: two characters shift left by one
    // character width.
    const double half = QSDtextWidth(0.06) * std::strlen(text) / 2.0;
    DrawText(x0 + 90 - half, y0 + y, 0.06, 0.0, text);
  };
  // At range 40 the outer ring reads 20 and the inner ring 10, each above and below the centre.
  ring(68, inputs.mapRange / 2.0);
  ring(234, inputs.mapRange / 2.0);
  ring(111, inputs.mapRange / 4.0);
  ring(191, inputs.mapRange / 4.0);
}

// The arcs leave gaps at top and bottom for the distances from DrawPlanLabels: 14 degrees on the
// outer ring, 42 on the inner. Adding 360 keeps the end above the start where an arc passes 0.
void CDEUFMT_MAPDIAL::DrawPlanRings() {
  const QSD_POINT c = layout.mapCentre;
  QSDpenColor(15);
  QSDarc(&c, &layout.planOuterRadii, 96.0, 264.0);
  QSDarc(&c, &layout.planOuterRadii, 278.0, 82.0 + 360.0);
  QSDarc(&c, &layout.planInnerRadii, 110.0, 250.0);
  QSDarc(&c, &layout.planInnerRadii, 292.0, 68.0 + 360.0);
}

void CDEUFMT_MAPDIAL::DrawAircraftSymbol() { DrawShape(layout.aircraftSymbol.Of(Centred()), Ox(), Oy()); }

void CDEUFMT_MAPDIAL::DrawAircraftOutline() { DrawShape(layout.aircraftOutline.Of(Centred()), Ox(), Oy()); }

void CDEUFMT_MAPDIAL::DrawMapFlag() {
  const MapDialBlock& in = inputs;
  // A failed heading or track counts only while the map is oriented by it; a failed reference
  // position counts in either case.
  const bool failed = in.mapReferenceLatitude.ssm == SSM_FW || in.mapReferenceLongitude.ssm == SSM_FW ||
                      (in.headingUp && in.heading.ssm == SSM_FW) || (in.trackUp && in.track.ssm == SSM_FW);
  if (!failed) return;
  // Plan mode takes the second flag box and the matching text height, even when Centred() is true.
  const bool centred = in.displayMode != 3 && Centred();
  DrawShape(layout.mapFlagBox[centred ? 0 : 1], Ox(), Oy());
  QSDpenColor(14);
  DrawText(Ox() + 80, Oy() + (centred ? 203 : 154), 0.08, 0.0, kMapDialMapFlag);
}
