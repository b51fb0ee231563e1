// The heading/map dial's course, deviation and bearing displays and the
// tuned receiver's texts.
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "deu/formats/map_dial/map_dial_format.h"
#include "deu/formats/map_dial/map_dial_texts.h"
#include "gfx/qsd.h"

namespace {

// Rotates the offset (x, y) about the origin first and adds the centre afterwards, so callers give
// positions in the unturned dial frame. An angle of 0 gives plain centre + (x, y).
QSD_POINT Turned(QSD_POINT centre, double x, double y, double angle) {
  QSD_POINT p{x, y};
  QSDrotatePoint(&p, angle);
  return {centre.x + p.x, centre.y + p.y};
}

}  // namespace

// Gives the angle that turns course-aligned shapes about the map centre and reports through
// drawable whether its inputs are valid. Heading-up with heading 90 and course 120 gives -30. The
// difference is not wrapped, so heading 350 and course 10 gives 340.
double CDEUFMT_MAPDIAL::CourseTurn(bool* drawable) const {
  const MapDialBlock& in = inputs;
  *drawable = false;
  if (in.headingUp && in.heading.ssm == SSM_NO && in.selectedCourse.ssm == SSM_NO) {
    *drawable = true;
    return in.heading.value - in.selectedCourse.value;
  }
  // Also reached in heading-up when a word above is not valid. The drift is taken off the course
  // before the comparison with track: track 100, course 120 and drift 5 give 100 - 115 = -15.
  if (in.trackUp && in.driftAngle.ssm == SSM_NO) {
    *drawable = in.selectedCourse.ssm == SSM_NO;
    return in.track.value - (in.selectedCourse.value - in.driftAngle.value);
  }
  // No usable reference: drawable stays false, and the zero angle leaves anything still drawn with
  // it unturned.
  return 0.0;
}

void CDEUFMT_MAPDIAL::DrawCoursePointer() {
  const MapDialBlock& in = inputs;
  bool drawable = false;
  const double c = CourseTurn(&drawable);
  if (in.selectedCourse.ssm != SSM_NO || !drawable) return;
  // With a valid tuned frequency the pointer also needs the deviation that belongs to the mode:
  // courseDev in mode 2, lateralDeviation in mode 1. Without a valid frequency the deviation is
  // not asked for.
  const bool deviation = in.tunedFrequency.ssm != SSM_NO ||
                         (in.displayMode == 2 && in.courseDev.ssm == SSM_NO) ||
                         (in.displayMode == 1 && in.lateralDeviation.ssm == SSM_NO);
  if (!deviation) return;
  DrawShape(layout.coursePointer.Of(Centred()), layout.mapCentre.x, layout.mapCentre.y, c);
}

// Shared by the course and localizer displays. The bar and the dots use the same turn as the
// course pointer, so the three stay aligned.
void CDEUFMT_MAPDIAL::DrawDeviation(const CDWDOUBLE& deviation, int pen, bool dots) {
  const MapDialBlock& in = inputs;
  bool drawable = false;
  const double c = CourseTurn(&drawable);
  const QSD_POINT centre = layout.mapCentre;
  // Only the dot positions are turned about the centre; the radii go to the circle call unchanged.
  auto drawDots = [&] {
    for (const QSD_POINT& d : layout.deviationDots) {
      const QSD_POINT p = Turned(centre, d.x, d.y, c);
      QSDcircle(&p, &layout.deviationDotRadii);
    }
  };
  if (deviation.ssm == SSM_NO) {
    QSDpenColor(pen);
    if (dots) drawDots();
    const double v = deviation.value;
    // The negated comparison makes a value exactly at the limit count as pegged.
    const bool pegged = !(std::fabs(v) < kMapDialBarPegLimit);
    // One unit of deviation is 26 map units along the unturned x axis, so 1.5 inside the limit
    // lies 39 from the centre. A pegged bar keeps the sign of the value and stops at the limit.
    const double x = pegged ? (v >= 0 ? kMapDialBarPegLimit : -kMapDialBarPegLimit) * 26.0 : v * 26.0;
    const QSD_POINT at = Turned(centre, x, 0.0, c);
    // The bar is turned about its own shifted position by the same angle, which keeps it parallel
    // to the course pointer.
    DrawShape((pegged ? layout.deviationBarPegged : layout.deviationBar).Of(Centred()), at.x, at.y, c);
  } else if (in.tunedFrequency.ssm != SSM_FW) {
    // Without a valid deviation the scale alone is drawn, unless the frequency word reports
    // failure. The dots argument is not consulted here, so a flashing scale shows steadily.
    QSDpenColor(15);
    drawDots();
  }
}

void CDEUFMT_MAPDIAL::DrawCourseDeviation() { DrawDeviation(inputs.courseDev, 15, true); }

void CDEUFMT_MAPDIAL::DrawLocalizerDeviation() {
  // latDevPointerOn is toggled by the flasher in Update. Its off phase hides only the dots; the
  // bar stays visible.
  DrawDeviation(inputs.lateralDeviation, inputs.latDevFlashA ? 14 : 15, latDevPointerOn != 0);
}

void CDEUFMT_MAPDIAL::DrawToFrom() {
  const MapDialBlock& in = inputs;
  if (!OrientationValid() || in.selectedCourse.ssm != SSM_NO || in.courseDev.ssm != SSM_NO) return;
  // The arrow belongs to the centred rose only, while the text below is drawn in both formats.
  if (Centred()) {
    // Unlike the course pointer, the arrow takes no drift in track-up.
    const double reference = in.headingUp ? in.heading.value : in.track.value;
    DrawShape((in.toFrom ? layout.toArrow : layout.fromArrow).centred, layout.mapCentre.x, layout.mapCentre.y,
              reference - in.selectedCourse.value);
  }
  QSDpenColor(15);
  DrawText(498, 488, 0.08, 0.0, in.toFrom ? kMapDialToText : kMapDialFromText);
}

void CDEUFMT_MAPDIAL::DrawGlideslope() {
  const MapDialBlock& in = inputs;
  const int variant = Centred() ? 0 : 1;
  const double x = Ox() + kMapDialGlideslopeX[variant];
  const double y = Oy() + kMapDialGlideslopeCentreY[variant];
  if (in.verticalDeviation.ssm == SSM_NO) {
    QSDpenColor(in.vertDevFlashA ? 14 : 15);
    // The off phase of the flasher in Update hides the scale dots and centre mark, but not the
    // pointer drawn after them.
    if (vertDevPointerOn) {
      for (double k : {-2.0, -1.0, 1.0, 2.0}) {
        const QSD_POINT p{x + 6, y + 32 * k};
        QSDcircle(&p, &layout.glideslopeDotRadii);
      }
      DrawShape(layout.glideslopeCentreMark, x + 3, y);
    }
    const double v = in.verticalDeviation.value;
    const double limit = kMapDialGlideslopePegLimit;
    // One unit of deviation is 32 design units, the spacing of the dots, so 1.5 inside the limit
    // puts the pointer 48 from the centre. Beyond the limit it rests at the limit on its own side.
    const double py = std::fabs(v) <= limit ? y + v * 32 : v <= 0 ? y - 32 * limit : y + 32 * limit;
    DrawShape(layout.glideslopePointer, x, py);
  } else if (in.verticalDeviation.ssm == SSM_FW && in.tunedFrequency.ssm == SSM_NO) {
    DrawShape(layout.glideslopeFlagBox, x + 6, y);
    for (int i = 0; i < 3; ++i) DrawText(x + 3, y - 24 + 17 * i, 0.06, 0.0, kMapDialGlideslopeFlag[i]);
  }
}

void CDEUFMT_MAPDIAL::DrawPathDeviation() {
  const MapDialBlock& in = inputs;
  const double x0 = Ox(), y0 = Oy();
  if (in.fmcPathValue.ssm == SSM_NO) {
    DrawShape(layout.pathScale, x0, y0);
    const double v = in.fmcPathValue.value;
    const double limit = kMapDialPathPegLimit * 0.0825;
    // The limit is scaled by the same 0.0825 as the value, so both are in design units. A value of
    // 400 inside the limit moves the pointer by 33.
    const double dy = std::fmax(-limit, std::fmin(limit, v * 0.0825));
    DrawShape(layout.pathPointer, x0, y0 + dy);
    if (in.fmcPathValueShown) {
      QSDpenColor(13);
      char text[32];
      // The text follows the unclamped value, so it can keep changing after the pointer has
      // stopped at its limit.
      if (std::fabs(v) >= kMapDialPathTextLimit)
        std::snprintf(text, sizeof text, "%s", kMapDialPathLimitText);
      else
        std::snprintf(text, sizeof text, kMapDialPathFormat, std::fabs(v));
      // The number is printed without a sign; its place carries it, at 272 for zero and above and
      // at 193 below zero.
      DrawText(x0 + 158, y0 + (v >= 0 ? 272 : 193), 0.06, 0.0, text);
    }
  } else if (in.fmcPathValue.ssm == SSM_FW) {
    DrawShape(layout.pathFlagBox, x0 + 172, y0 + 236);
    for (int i = 0; i < 3; ++i) DrawText(x0 + 174, y0 + 189 + 17 * i, 0.06, 0.0, kMapDialPathFlag[i]);
  }
}

void CDEUFMT_MAPDIAL::DrawBearingPointers() {
  const MapDialBlock& in = inputs;
  const bool centred = Centred();
  // Bearings are measured against displayUpAngle from UpdateGeometry: with 90 up, a bearing of 120
  // turns the pointer by -30. Each pointer depends only on its own status.
  if (in.bearing1.ssm == SSM_NO)
    DrawShape(layout.bearingPointer1.Of(centred), layout.mapCentre.x, layout.mapCentre.y,
              displayUpAngle - in.bearing1.value);
  if (in.bearing2.ssm == SSM_NO)
    DrawShape(layout.bearingPointer2.Of(centred), layout.mapCentre.x, layout.mapCentre.y,
              displayUpAngle - in.bearing2.value);
}

void CDEUFMT_MAPDIAL::DrawNavReceiverTexts() {
  const MapDialBlock& in = inputs;
  const double x0 = Ox(), y0 = Oy();
  if (in.navSourceTextStatus == SSM_NO) {
    QSDpenColor(2);
    DrawText(x0 + 2, y0 + 290, 0.08, 0.0, in.navSourceText);
    // Starts empty so that nothing is printed when neither source is valid. A valid identifier
    // wins over the frequency, even when it is blank and the test below then suppresses it.
    char text[16] = {};
    if (in.navIdentStatus == SSM_NO)
      std::snprintf(text, sizeof text, "%s", in.navIdent);
    else if (in.tunedFrequency.ssm == SSM_NO)
      std::snprintf(text, sizeof text, kMapDialFrequencyFormat, in.tunedFrequency.value);
    if (text[0] != '\0' && text[0] != ' ') DrawText(x0 + 135, y0 + 290, 0.08, 0.0, text);
  }
  char distance[16];
  if (in.dmeDistance.ssm == SSM_NO) {
    const double d = in.dmeDistance.value;
    // Format 0 serves distances above the limit and format 1 the limit itself and anything below
    // it.
    std::snprintf(distance, sizeof distance, kMapDialDistanceFormats[d > kMapDialDistanceLimit ? 0 : 1], d);
  } else if (in.dmeDistance.ssm == SSM_NCD) {
    std::snprintf(distance, sizeof distance, "%s", kMapDialNoData);
  } else {
    // With any other status the label disappears together with the distance.
    return;
  }
  QSDpenColor(15);
  DrawText(x0 + 2, y0 + 4, 0.06, 0.0, kMapDialDmeLabel);
  DrawText(x0 + 20, y0 + 2, 0.08, 0.0, distance);
}
