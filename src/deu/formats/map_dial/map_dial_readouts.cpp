// The heading/map dial's readouts (ground speed, true airspeed, wind, time
// and distance) and annunciations (map options, plan label, traffic and
// radar texts, FMC message, map and navigation annunciations).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "deu/formats/map_dial/map_dial_format.h"
#include "deu/formats/map_dial/map_dial_texts.h"
#include "gfx/qsd.h"

// Draws the dial's text readouts and annunciations from the values in inputs, which these methods
// read but do not change. Readouts that carry a status show the number at SSM_NO and dashes at
// SSM_NCD, while any other status leaves their place blank. Each method sets its own pen, so none
// relies on the colour left by another. Places are offsets from Ox() and Oy(), except in the first
// two map annunciations, which use fixed coordinates. The layer, radar and navigation
// annunciations use the same rows at the left edge, so moving one means checking the others.
void CDEUFMT_MAPDIAL::DrawGroundSpeed() {
  const CDWDOUBLE& gs = inputs.groundSpeed;
  if (gs.ssm != SSM_NO && gs.ssm != SSM_NCD) return;
  QSDpenColor(15);
  DrawText(Ox() + 146, Oy() + 14, 0.06, 0.0, kMapDialGroundSpeedLabel);
  if (gs.ssm == SSM_NO)
    Printf(Ox() + 158, Oy() + 12, 0.08, kMapDialNumberFormat, gs.value);
  else
    DrawText(Ox() + 158, Oy() + 12, 0.08, 0.0, kMapDialNoData);
}

void CDEUFMT_MAPDIAL::DrawTrueAirspeed() {
  const CDWDOUBLE& tas = inputs.trueAirspeed;
  const bool number = tas.ssm == SSM_NO && tas.value > kMapDialSpeedLimit;
  // A valid airspeed below the limit is treated like no data: 80 shows the dashes, 250 shows as
  // 250.
  const bool noData = tas.ssm == SSM_NCD || (tas.ssm == SSM_NO && tas.value < kMapDialSpeedLimit);
  if (!number && !noData) return;
  QSDpenColor(15);
  DrawText(Ox() + 2, Oy() + 14, 0.06, 0.0, kMapDialAirspeedLabel);
  if (number)
    Printf(Ox() + 20, Oy() + 12, 0.08, kMapDialNumberFormat, tas.value);
  else
    DrawText(Ox() + 20, Oy() + 12, 0.08, 0.0, kMapDialNoData);
}

void CDEUFMT_MAPDIAL::DrawWind() {
  const MapDialBlock& in = inputs;
  // The arrow needs a reference for the way the map is turned: the heading when heading up, the
  // drift angle when track up. Without it a valid wind draws nothing, because the dashes below
  // need a no-data status.
  const bool oriented =
      (in.headingUp && in.heading.ssm == SSM_NO) || (in.trackUp && in.driftAngle.ssm == SSM_NO);
  const QSD_POINT mark{Ox() + 22, Oy() + 276};
  // The circle stands at a fixed distance from the start of the text, so the direction must keep
  // three places. The format pads 5 to 005, and the no-data text begins with three dashes.
  const QSD_POINT markRadii{1, 1};
  if (oriented && in.windDirection.ssm == SSM_NO && in.windSpeed.ssm == SSM_NO && in.windShown) {
    QSDpenColor(15);
    Printf(Ox() + 2, Oy() + 276, 0.06, kMapDialWindFormat, in.windDirection.value, in.windSpeed.value);
    QSDcircle(&mark, &markRadii);
    const double r = in.headingUp ? in.heading.value : in.track.value;
    const double w = in.headingUp ? in.windDirection.value : in.windDirection.value - in.driftAngle.value;
    // With heading up, a heading of 90 and a wind from 270 give 90 - 270 + 180 = 0, while a wind
    // from 90 gives 180.
    DrawShape(layout.windArrow, layout.windArrowAt.x, layout.windArrowAt.y, r - w + kMapDialWindArrowOffset);
  } else if (in.windDirection.ssm == SSM_NCD || in.windSpeed.ssm == SSM_NCD) {
    QSDpenColor(15);
    DrawText(Ox() + 2, Oy() + 276, 0.06, 0.0, kMapDialWindNoData);
    QSDcircle(&mark, &markRadii);
  }
}

void CDEUFMT_MAPDIAL::DrawTimeAndDistance() {
  const MapDialBlock& in = inputs;
  // Time and distance are tested separately, so one may show dashes while the other is blank. The
  // unit is drawn with the dashes as well as with a number.
  if (in.fmcTime.ssm == SSM_NO || in.fmcTime.ssm == SSM_NCD) {
    QSDpenColor(15);
    if (in.fmcTime.ssm == SSM_NO)
      Printf(Ox() + 129, Oy() + 2, 0.08, kMapDialTimeFormat, in.fmcTime.value);
    else
      DrawText(Ox() + 129, Oy() + 2, 0.08, 0.0, kMapDialNoTime);
    DrawText(Ox() + 175, Oy() + 4, 0.06, 0.0, kMapDialTimeUnit);
  }
  if (in.fmcDistance.ssm == SSM_NO || in.fmcDistance.ssm == SSM_NCD) {
    QSDpenColor(15);
    const double d = in.fmcDistance.value;
    // From 100 up the decimal is dropped: 12.34 shows as 12.3 and 250 as 250.
    if (in.fmcDistance.ssm == SSM_NO)
      Printf(Ox() + 2, Oy() + 2, 0.08, kMapDialDistanceValueFormats[d >= kMapDialSpeedLimit ? 0 : 1], d);
    else
      DrawText(Ox() + 2, Oy() + 2, 0.08, 0.0, kMapDialNoDistance);
    DrawText(Ox() + 40, Oy() + 4, 0.06, 0.0, kMapDialDistanceUnit);
  }
}

void CDEUFMT_MAPDIAL::DrawMapOptionLabels() {
  // The order must match kMapDialMapOptionLabels. Each label keeps its own row, so the third
  // stands at 236 even when the first two are off.
  const uint8_t set[3] = {inputs.mapOptionA, inputs.mapOptionB, inputs.mapOptionC};
  QSDpenColor(11);
  for (int i = 0; i < 3; ++i)
    if (set[i]) DrawText(Ox() + 3, Oy() + 216 + 10 * i, 0.06, 0.0, kMapDialMapOptionLabels[i]);
}

void CDEUFMT_MAPDIAL::DrawPlanLabel() {
  QSDpenColor(2);
  if (inputs.planLabelStatus == SSM_NO) DrawText(Ox() + 2, Oy() + 290, 0.06, 0.0, inputs.planLabel);
}

void CDEUFMT_MAPDIAL::DrawLayerAnnunciations() {
  const MapDialBlock& in = inputs;
  const double x = Ox() + 2, y1 = Oy() + 100, y2 = Oy() + 120;
  // False only when traffic is selected and either the mode is 0 or the layer flag is set.
  const bool byMode = !in.trafficSelected || (in.trafficMode != 0 && !in.trafficLayerFlag);
  if (!byMode) {
    // The off texts stand alone on their lines: the selected text is not drawn under them.
    QSDpenColor(14);
    DrawText(x, y1, 0.06, 0.0, kMapDialLayerTexts[4]);
    DrawText(x, y2, 0.06, 0.0, kMapDialLayerTexts[5]);
    return;
  }
  if (in.trafficSelected) {
    QSDpenColor(11);
    DrawText(x, y1, 0.06, 0.0, kMapDialLayerTexts[0]);
  }
  // Modes 2, 3 and 1 pick texts 1, 2 and 3. Any other mode gives -1, which must return before it
  // is used as an index. This second line does not depend on trafficSelected.
  const int text = in.trafficMode == 2 ? 1 : in.trafficMode == 3 ? 2 : in.trafficMode == 1 ? 3 : -1;
  if (text < 0) return;
  QSDpenColor(in.trafficMode == 1 ? 14 : 11);
  DrawText(x, y2, 0.06, 0.0, kMapDialLayerTexts[text]);
}

void CDEUFMT_MAPDIAL::DrawRadarAnnunciations() {
  const MapDialBlock::Radar& r = inputs.weatherRadarState;
  const double x = Ox() + 2, p1 = Oy() + 100, p2 = Oy() + 120, p3 = Oy() + 140;
  if (r.on) {
    QSDpenColor(14);
    DrawText(x, p1, 0.08, 0.0, kMapDialRadarLabel);
    DrawText(x, p2, 0.08, 0.0, kMapDialLayerTexts[5]);
    // Only the first mode set is shown, so the order of the array is the priority.
    for (int i = 0; i < 5; ++i)
      if (r.mode[i]) {
        QSDpenColor(11);
        DrawText(x, p3, 0.08, 0.0, kMapDialRadarModes[i]);
        break;
      }
    return;
  }
  // The first of these set hides everything below: warning, cautions, free text and the three
  // values.
  for (int i = 0; i < 3; ++i)
    if (r.altMode[i]) {
      QSDpenColor(14);
      DrawText(x, p1, 0.08, 0.0, kMapDialRadarAltModes[i]);
      return;
    }
  if (r.warning) {
    QSDpenColor(14);
    DrawText(x, p1, 0.08, 0.0, kMapDialRadarWarning);
  }
  // The order follows r.caution, and the first one set wins. The first two borrow their words from
  // the mode texts.
  const char* cautions[4] = {kMapDialRadarModes[4], kMapDialRadarModes[3], kMapDialRadarCautions[0],
                             kMapDialRadarCautions[1]};
  for (int i = 0; i < 4; ++i)
    if (r.caution[i]) {
      QSDpenColor(14);
      DrawText(x, p1, 0.08, 0.0, kMapDialRadarLabel);
      DrawText(x, p2, 0.08, 0.0, cautions[i]);
      break;
    }
  // This uses the same row as the mode text above, which cannot be there too because that branch
  // has already returned.
  if (r.textShown) {
    QSDpenColor(14);
    DrawText(x, p3, 0.08, 0.0, r.text);
  }
  // The places stand near the dial's right edge: a longer value is moved left
  // to end inside the dial, not past the view's edge or over the separator.
  const QSD_POINT places[3] = {{153, 23}, {125, 23}, {160, 34}};
  const double end = Ox() + kMapDialWidth - kMapDialTextMargin;
  QSDpenColor(11);
  for (int i = 0; i < 3; ++i)
    if (r.valueStatus[i] == SSM_NO) {
      const double n = static_cast<double>(strnlen(r.value[i], sizeof r.value[i]));
      // A text of n characters has n widths but only n - 1 gaps, so three characters take three
      // widths and two gaps.
      const double width = n > 0 ? n * QSDtextWidth(0.08) + (n - 1) * QSDtextPitch(0.08) : 0.0;
      // The end lies at Ox() + 179, so the value placed at 160 has 19 units before it starts to
      // move left. Shorter values keep their place.
      DrawText(std::min(Ox() + places[i].x, end - width), Oy() + places[i].y, 0.08, 0.0, r.value[i]);
    }
}

void CDEUFMT_MAPDIAL::DrawFmcMessage() {
  // Both lines are drawn together, 20 units apart, in the pen that comes with the message.
  if (!inputs.fmcMessageShown) return;
  QSDpenColor(inputs.fmcMessagePen);
  DrawText(Ox() + 5, Oy() + 133, 0.08, 0.0, inputs.fmcMessageText[0]);
  DrawText(Ox() + 5, Oy() + 153, 0.08, 0.0, inputs.fmcMessageText[1]);
}

void CDEUFMT_MAPDIAL::DrawMapAnnunciationA() {
  if (!inputs.symbolBlinkA) return;
  QSDpenColor(14);
  DrawText(2, 174, 0.08, 0.0, kMapDialMapAnnunciations[0]);
}

void CDEUFMT_MAPDIAL::DrawMapAnnunciationB() {
  if (!inputs.mapAnnunciationB) return;
  QSDpenColor(14);
  DrawText(2, 100, 0.06, 0.0, kMapDialMapAnnunciations[1]);
}

void CDEUFMT_MAPDIAL::DrawNavAnnunciation() {
  if (!inputs.navAnnunciation) return;
  QSDpenColor(14);
  DrawText(Ox() + 2, Oy() + 100, 0.06, 0.0, kMapDialMapAnnunciations[2]);
}
