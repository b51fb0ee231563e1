// The radio modes' course pointer, lateral deviation bar and glideslope scale.
#include <algorithm>
#include <cmath>

#include "deu/draw/text_engine.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "gfx/qsd.h"

namespace {

const ShapeBuilder& PointerCentred() {
  static const ShapeBuilder s = ShapeBuilder()
                                    .Pen(kNdPenWhite)
                                    .Line({{0, -177},
                                           {4, -174},
                                           {4, -88},
                                           {12, -88},
                                           {12, -79},
                                           {4, -79},
                                           {4, -70},
                                           {-4, -70},
                                           {-4, -79},
                                           {-12, -79},
                                           {-12, -88},
                                           {-4, -88},
                                           {-4, -174}},
                                          true)
                                    .Line({{-4, 70}, {4, 70}, {4, 174}, {0, 177}, {-4, 174}}, true);
  return s;
}

// The expanded pointer without its dashed tail line, which is drawn apart:
// the shape list keeps whole dash lengths only.
const ShapeBuilder& PointerExpanded() {
  static const ShapeBuilder s = ShapeBuilder()
                                    .Pen(kNdPenMagenta)
                                    .Line({{0, -357}, {0, -89}})
                                    .Pen(kNdPenWhite)
                                    .Line({{0, -86}, {4, -77}, {4, -58}, {-4, -58}, {-4, -77}}, true)
                                    .Line({{-4, 58}, {4, 58}, {4, 75}, {-4, 75}}, true);
  return s;
}
constexpr QSD_POINT kTailFrom{0, 353}, kTailTo{0, 78};
constexpr double kTailDash = 9.0, kTailGap = 4.5;

const ShapeBuilder& Bar(bool centred, bool filled) {
  static const ShapeBuilder shapes[2][2] = {
      {ShapeBuilder().Pen(kNdPenMagenta).Line({{4, -55}, {-4, -55}, {-4, 55}, {4, 55}}, true),
       ShapeBuilder().Pen(kNdPenMagenta).Fill({{4, -55}, {-4, -55}, {-4, 55}, {4, 55}})},
      {ShapeBuilder().Pen(kNdPenMagenta).Line({{4, -65}, {-4, -65}, {-4, 65}, {4, 65}}, true),
       ShapeBuilder().Pen(kNdPenMagenta).Fill({{4, -65}, {-4, -65}, {-4, 65}, {4, 65}})}};
  return shapes[centred ? 1 : 0][filled ? 1 : 0];
}

const ShapeBuilder& GlideslopeBackground() {
  static const ShapeBuilder s =
      ShapeBuilder().Pen(kNdPenBlack).Fill({{-15, -97}, {15, -97}, {15, 97}, {-15, 97}});
  return s;
}

// The scale's centre mark is a line: a filled polygon of two points inks nothing.
const ShapeBuilder& GlideslopeScale() {
  static const ShapeBuilder s = ShapeBuilder()
                                    .Line({{-14.5, 0}, {14.5, 0}})
                                    .Ellipse({0, -82}, {5, 5})
                                    .Ellipse({0, -41}, {5, 5})
                                    .Ellipse({0, 41}, {5, 5})
                                    .Ellipse({0, 82}, {5, 5});
  return s;
}

const ShapeBuilder& GlideslopePointer(bool filled) {
  static const ShapeBuilder outline =
      ShapeBuilder().Pen(kNdPenMagenta).Line({{0, -14}, {7, 0}, {0, 14}, {-7, 0}}, true);
  static const ShapeBuilder solid =
      ShapeBuilder().Pen(kNdPenMagenta).Fill({{0, -14}, {7, 0}, {0, 14}, {-7, 0}});
  return filled ? solid : outline;
}

const ShapeBuilder& GlideslopeFlagBox() {
  static const ShapeBuilder s =
      ShapeBuilder().Pen(kNdPenYellow).Line({{-12, -32}, {11, -32}, {11, 32}, {-12, 32}}, true);
  return s;
}

constexpr double kDots[] = {-2 * kNdDotSpacing, -kNdDotSpacing, kNdDotSpacing, 2 * kNdDotSpacing};
constexpr QSD_POINT kDotRadii{5, 5};

// A point of a symbol turned by angle (the graphics layer's rule) about the
// symbol's position.
QSD_POINT Turned(QSD_POINT p, double angle, QSD_POINT at) {
  QSDrotatePair(&p.x, &p.y, angle);
  return {p.x + at.x, p.y + at.y};
}

// Where the bar stands: scaled while the deviation is usable, held at the
// stop from the limit on (a zero deviation counts as right). The limit lies
// a little beyond the stop, so a usable deviation near it is drawn at the
// stop rather than past it.
double BarOffset(double deviation, bool* held) {
  *held = !(std::fabs(deviation) < kNdDeviationLimit);
  if (!*held) return std::clamp(deviation * kNdDotSpacing, -kNdDeviationStop, kNdDeviationStop);
  return deviation >= 0.0 ? kNdDeviationStop : -kNdDeviationStop;
}

}  // namespace

double CDEUFMT_ND::CourseAngle() const {
  // The course is a raw direction like the reference: on a track-up display
  // the compass reads tracks, and the course stands where its number is.
  const CDWDOUBLE& reference = inputs.trackUp ? inputs.trackReference : inputs.headingReference;
  return reference.value - inputs.selectedCourse.value;
}

void CDEUFMT_ND::DrawCoursePointer() {
  const NDInputs& in = inputs;
  if (!in.navDeviation.IsFT()) {
    if (!in.selectedCourse.IsNO()) return;
    if (!((in.headingReference.IsNO() && in.headingUp) || (in.trackReference.IsNO() && in.trackUp))) return;
    if (in.navFrequency.IsNO() && !((in.navDeviation.IsNO() && in.mode == kNdModeVor) ||
                                    (in.localizerDeviation.IsNO() && in.mode == kNdModeApproach)))
      return;
  }
  const double a = CourseAngle();
  if (in.centred) {
    QSDdrawShape(PointerCentred().Data(), centre.x, centre.y, a, 1.0);
    return;
  }
  QSDdrawShape(PointerExpanded().Data(), centre.x, centre.y, a, 1.0);
  const QSD_POINT from = Turned(kTailFrom, a, centre), to = Turned(kTailTo, a, centre);
  const QSD_RECT tail{from.x, from.y, to.x, to.y};
  QSDpenColor(kNdPenMagenta);
  QSDdashedLine(&tail, kTailDash, kTailGap);
}

// The angle of the lateral deviation scale: along the course while the
// course and the reference in use are valid, else straight up.
static double DeviationAngle(const CDEUFMT_ND& nd) {
  const NDInputs& in = nd.inputs;
  const bool course = in.selectedCourse.IsNO() && ((in.headingReference.IsNO() && in.headingUp) ||
                                                   (in.trackReference.IsNO() && in.trackUp));
  return course ? nd.CourseAngle() : 0.0;
}

void CDEUFMT_ND::DrawCourseDeviation() {
  const NDInputs& in = inputs;
  const double a = DeviationAngle(*this);
  const auto dots = [&] {
    QSDpenColor(kNdPenWhite);
    for (double x : kDots) {
      const QSD_POINT c = Turned({x, 0}, a, centre);
      QSDcircle(&c, &kDotRadii);
    }
  };
  if (in.navDeviation.IsNO()) {
    dots();
    bool held = false;
    const QSD_POINT at = Turned({BarOffset(in.navDeviation.value, &held), 0}, a, centre);
    QSDdrawShape(Bar(in.centred, false).Data(), at.x, at.y, a, 1.0);
  } else if (!in.navFrequency.IsFW()) {
    dots();
  }
}

void CDEUFMT_ND::DrawLocalizerDeviation() {
  const NDInputs& in = inputs;
  const double a = DeviationAngle(*this);
  const bool valid = in.localizerDeviation.IsNO();
  if (!valid && in.navFrequency.IsFW()) return;
  if (valid) {
    bool held = false;
    const QSD_POINT at = Turned({BarOffset(in.localizerDeviation.value, &held), 0}, a, centre);
    QSDdrawShape(Bar(in.centred, !held).Data(), at.x, at.y, a, 1.0);
  }
  if (localizerBlinkOn) {
    QSDpenColor(kNdPenWhite);
    for (double x : kDots) {
      const QSD_POINT c = Turned({x, 0}, a, centre);
      QSDcircle(&c, &kDotRadii);
    }
  }
}

void CDEUFMT_ND::DrawGlideslope() {
  const NDInputs& in = inputs;
  const QSD_POINT p{535.0, in.centred ? 298.0 : 378.0};
  QSDdrawShape(GlideslopeBackground().Data(), p.x, p.y, 0.0, 1.0);
  const CDWDOUBLE& gs = in.glideslopeDeviation;
  const int scalePen = in.fccFlag1 ? kNdPenYellow : kNdPenWhite;
  if (gs.IsNO()) {
    const bool held = !(std::fabs(gs.value) < kNdDeviationLimit);
    const double y = held ? p.y + (gs.value > 0.0 ? kNdGlideslopeStop : -kNdGlideslopeStop)
                          : p.y + std::clamp(gs.value * kNdDotSpacing, -kNdGlideslopeStop, kNdGlideslopeStop);
    if (!(in.fccFlag1 && !in.fccFlag2)) QSDdrawShape(GlideslopePointer(!held).Data(), p.x, y, 0.0, 1.0);
    QSDpenColor(scalePen);
    QSDdrawShape(GlideslopeScale().Data(), p.x, p.y, 0.0, 1.0);
  } else if (gs.IsNCD()) {
    QSDpenColor(scalePen);
    QSDdrawShape(GlideslopeScale().Data(), p.x, p.y, 0.0, 1.0);
  } else if (gs.IsFW() && in.navFrequency.IsNO()) {
    // The flag stands at the compass centre's height, beside the scale.
    DrawFlag(GlideslopeFlagBox(), 533.0, centre.y, 2, kNdGlideslopeFlag, kDeuTextVertical | kDeuTextCentred);
  }
}
