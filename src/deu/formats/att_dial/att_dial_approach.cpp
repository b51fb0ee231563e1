// Around the attitude window: the radio altitude as digits or as a round
// dial, the radio minimums and alert label, and the localizer and
// glideslope scales with their pointers.
#include <cmath>
#include <cstdio>

#include "deu/formats/att_dial/att_dial_constants.h"
#include "deu/formats/att_dial/att_dial_format.h"
#include "deu/formats/att_dial/att_dial_values.h"

namespace {

constexpr int16_t kValid = 3;
constexpr double kDialCeiling = 1000.0;  // ft, one turn of the radio-altitude dial

// Leaves the drawing origin at the centre after the text, so t.origin is an offset from the centre
// and the caller has to put the origin back.
void TextAt(const QSD_POINT& centre, const AttDialText& t, const char* s) {
  QSDsetOrigin(centre.x, centre.y);
  QSDtext(t.origin.x, t.origin.y, t.size, 0.0, s);
}

}  // namespace

// The reversed test also sends a NaN height to 0. For example, 250 ft gives 90 degrees, and 1200
// ft would give 432 but is held at 360.
double CDEUFMT_ATTDIAL::RadioAltitudeAngle(double feet) {
  // A full turn is the most the dial shows; below the ground it shows none.
  const double angle = feet / kDialCeiling * 360.0;
  if (!(angle > 0.0)) return 0.0;
  return angle > 360.0 ? 360.0 : angle;
}

int CDEUFMT_ATTDIAL::DrawRadioAltitude() {
  const AttDialBlock& in = inputs;
  const AttDialLayout& l = layout;
  // Leaving here also leaves out the alert label; the origin has not moved yet, so it needs no
  // reset.
  if (in.radioAltitudeStatus != kValid || std::isnan(in.radioAltitude)) return 1;
  const QSD_POINT& c = l.radioAltitudeCentre;
  const bool minimums = in.minimumsStatus == kValid && minimumsShown;
  char text[16];
  // Exactly 1000 ft and heights below zero still get the dial. While it is drawn the minimums
  // appear as a bug on it, never as digits.
  if (in.raDialOption && in.radioAltitude <= kDialCeiling) {
    QSDpenColor(in.minimumsAlert ? 14 : 15);
    for (int feet = 0; feet <= 1000; feet += 100)
      QSDdrawShape(l.radioAltTick.Data(), c.x, c.y, RadioAltitudeAngle(feet), 1.0);
    if (minimums) QSDdrawShape(l.radioAltMinimumsBug.Data(), c.x, c.y, RadioAltitudeAngle(in.minimums), 1.0);
    if (raReadoutShown) {
      const double end = RadioAltitudeAngle(in.radioAltitude);
      if (end > 0.0) QSDarc(&c, &l.radioAltDialRadii, 0.0, end);
    }
  } else if (minimums) {
    QSDpenColor(in.minimumsAlert ? 14 : 2);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(in.minimums));
    TextAt(c, l.minimumsText, text);
  }
  if (raReadoutShown) {
    QSDpenColor(in.minimumsAlert ? 14 : 15);
    // The digits come from the rounded value UpdateFlags stored, the arc from the raw height: at
    // 437 ft the text reads 440 while the arc ends at about 157.3 degrees.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(raReadoutValue));
    TextAt(c, l.radioAltitudeText, text);
  }
  if (in.raAlert) {
    QSDpenColor(14);
    TextAt(c, l.radioAltAlertText, kAttDialRadioAltAlertText);
  }
  // Undoes the origin TextAt moved, as the scales drawn next give absolute positions.
  QSDsetOrigin(0.0, 0.0);
  return 1;
}

int CDEUFMT_ATTDIAL::DrawLocalizer() {
  const AttDialBlock& in = inputs;
  const AttDialLayout& l = layout;
  const QSD_POINT& c = l.localizerScaleCentre;
  if (ilsValid) {
    QSDpenColor(in.locGateA ? 14 : 15);
    QSDdrawShape((in.locExpanded ? l.expandedScale : l.localizerScale).Data(), c.x, c.y, 0.0, 1.0);
  }
  if (locPointerShown) {
    // Has to follow the same choice as the scale above, or the pointer would stand against the
    // wrong dots.
    const double spacing = in.locExpanded ? l.expandedSpacing : l.localizerSpacing;
    const double d = AttDialLimit(in.localizerDev, kAttDialDeviationLimit);
    QSDdrawShape(l.localizerPointer.Data(), c.x + d * spacing, c.y, 0.0, 1.0);
  }
  return 1;
}

int CDEUFMT_ATTDIAL::DrawGlideslope() {
  const AttDialBlock& in = inputs;
  const AttDialLayout& l = layout;
  const QSD_POINT& c = l.glideslopeScaleCentre;
  if (gsScaleShown) {
    QSDpenColor(in.gsGateA ? 14 : 15);
    QSDdrawShape(l.glideslopeScale.Data(), c.x, c.y, 0.0, 1.0);
  }
  if (gsPointerShown) {
    const double d = AttDialLimit(in.glideslopeDev, kAttDialDeviationLimit);
    // With y running down, a positive deviation puts the pointer below the scale's centre.
    QSDdrawShape(l.glideslopePointer.Data(), c.x, c.y + d * l.glideslopeSpacing, 0.0, 1.0);
  }
  return 1;
}
