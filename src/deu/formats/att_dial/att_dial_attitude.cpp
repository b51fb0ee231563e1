// The attitude indicator: the sky and ground behind the fixed aircraft symbol
// in a round window flattened at its sides, the pitch ladder, the flight
// director and the bank scale.
#include <cmath>
#include <cstdio>

#include "deu/formats/att_dial/att_dial_constants.h"
#include "deu/formats/att_dial/att_dial_format.h"
#include "deu/formats/att_dial/att_dial_values.h"

namespace {

constexpr int16_t kValid = 3;
constexpr double kRungStep = 2.5;  // deg

// Pitch and roll as drawn: beyond the vertical the pitch folds back and the
// roll turns half a turn; the roll is brought into -180..180.
void Fold(double pitch, double roll, double* p, double* r) {
  // An attitude of more than a turn is the same attitude.
  pitch = AttDialWrap(pitch);
  roll = AttDialWrap(roll);
  *p = pitch;
  if (pitch > 90.0 || pitch < -90.0) {
    *p = (pitch > 90.0 ? 180.0 : -180.0) - pitch;
    roll = roll > 0.0 ? roll - 180.0 : roll + 180.0;
  }
  if (roll > 180.0) roll -= 360.0;
  if (roll < -180.0) roll += 360.0;
  *r = roll;
}

// A point of the horizon's frame turned by the roll, moved by the pitch
// offset along the turned vertical and by the centre.
QSD_POINT Place(QSD_POINT p, double r, double offset, const QSD_POINT& centre) {
  QSDrotatePoint(&p, r);
  const double a = r * M_PI / 180.0;
  return {p.x + offset * std::sin(a) + centre.x, p.y + offset * std::cos(a) + centre.y};
}

void Segment(const QSD_POINT& a, const QSD_POINT& b) {
  const QSD_RECT s{a.x, a.y, b.x, b.y};
  QSDstyledLine(&s, nullptr);
}

}  // namespace

bool CDEUFMT_ATTDIAL::CommandCueStyle() const {
  // The option asks for a command cue; a format without one shows the bars.
  return inputs.fdCommandCue && layout.fdCommandCue.Items() > 0;
}

double CDEUFMT_ATTDIAL::LadderLabel(double g) {
  const double a = std::fabs(g);
  if (a <= 90.0) return a;
  if (a <= 180.0) return 180.0 - a;
  return a - 180.0;
}

void CDEUFMT_ATTDIAL::SetTextCell(double width, double height) {
  QSDsetTextScale(1.0, 1.0);
  QSDsetTextScale(width / QSDtextWidth(0.08), height / QSDtextHeight(0.08));
}

int CDEUFMT_ATTDIAL::DrawAttitude() {
  const AttDialBlock& in = inputs;
  const AttDialLayout& l = layout;
  SetTextCell(kAttDialCellWidth, kAttDialCellHeight);
  if (in.pitchStatus == kValid && in.rollStatus == kValid && std::isfinite(in.pitch) &&
      std::isfinite(in.roll)) {
    const QSD_RECT left{l.attitudeClipLeft.left, l.attitudeClipLeft.top, l.attitudeClipLeft.right,
                        l.attitudeClipLeft.bottom};
    const QSD_RECT right{l.attitudeClipRight.left, l.attitudeClipRight.top, l.attitudeClipRight.right,
                         l.attitudeClipRight.bottom};
    QSDrgnStart();
    QSDellipseRgn(&l.attitudeCentre, &l.sphereRadii);
    QSDrectRgnSubtract(&left);
    QSDrectRgnSubtract(&right);
    QSD_POINT horizon[2];
    DrawAttitudeSphere(l.attitudeCentre, l.sphere, in.pitch, in.roll, horizon);
    QSDrgnStop();
  }
  const ShapeBuilder& symbol = CommandCueStyle() ? l.cueAircraftSymbol : l.aircraftSymbol;
  QSDdrawShape(symbol.Data(), l.attitudeCentre.x, l.attitudeCentre.y, 0.0, 1.0);
  DrawFlightDirector();
  DrawBankScale();
  DrawRadioAltitude();
  DrawLocalizer();
  DrawGlideslope();
  QSDsetTextScale(1.0, 1.0);
  return 1;
}

void CDEUFMT_ATTDIAL::DrawAttitudeSphere(const QSD_POINT& centre, const AttitudeSphereStyle& style,
                                         double pitch, double roll, QSD_POINT horizon[2]) {
  const double H = style.pitchScale;
  const double W = style.areaHalfWidth;
  pitch = AttDialWrap(pitch);
  // Steep pitch up to the limit keeps the areas' horizon at the window's edge.
  double areaPitch = pitch;
  if (std::fabs(pitch) > kAttDialPitchShown && std::fabs(pitch) < kAttDialPitchShownLimit)
    areaPitch = std::copysign(kAttDialPitchShown, pitch);
  double p, r;
  Fold(areaPitch, roll, &p, &r);
  const double depth = kAttDialSkyDepth * H;
  QSD_POINT ground[4] = {{-2 * W, 0}, {2 * W, 0}, {2 * W, depth}, {-2 * W, depth}};
  QSD_POINT sky[4] = {{-2 * W, -depth}, {2 * W, -depth}, {2 * W, 0}, {-2 * W, 0}};
  for (QSD_POINT& c : ground) c = Place(c, r, p * H, centre);
  for (QSD_POINT& c : sky) c = Place(c, r, p * H, centre);
  QSDpenColor(style.groundPen);
  QSDpolyFill(ground, 4);
  QSDpenColor(style.skyPen);
  QSDpolyFill(sky, 4);

  // The horizon line and the ladder stand at the true pitch.
  Fold(pitch, roll, &p, &r);
  horizon[0] = Place({2 * W, 0}, r, p * H, centre);
  horizon[1] = Place({-2 * W, 0}, r, p * H, centre);
  QSDpenColor(style.horizonPen);
  Segment(horizon[0], horizon[1]);

  const double reach = style.ladderWindow / H;
  const double w = style.rungLength;
  const double labelWidth = QSDtextWidth(0.06), labelHeight = QSDtextHeight(0.06);
  const int first = static_cast<int>(std::floor((p + reach) / kRungStep)) + 1;
  const int last = static_cast<int>(std::ceil((p - reach) / kRungStep)) - 1;
  for (int i = first; i >= last; --i) {
    const double g = i * kRungStep;
    if (i == 0 || std::fabs(g) == 180.0) continue;
    const bool ten = i % 4 == 0, five = i % 2 == 0;
    const double h = ten ? w / 2 : five ? w / 4 : w / 6;
    const double offset = (p - g) * H;
    QSDpenColor(style.rungPen);
    Segment(Place({-h, 0}, r, offset, centre), Place({h, 0}, r, offset, centre));
    const double a = std::fabs(g);
    if (!ten || a < 10.0 || a > 200.0) continue;
    char text[8];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(LadderLabel(g)));
    QSD_POINT left, right;
    double angle = r;
    if (a <= 90.0) {
      left = {-h - 3 * labelWidth - 3, -labelHeight / 2};
      right = {h + 3, -labelHeight / 2};
    } else {
      left = {-h - 3, labelHeight / 2};
      right = {h + 2 * labelWidth, labelHeight / 2};
      angle = r + 180.0;
    }
    QSDpenColor(style.labelPen);
    for (const QSD_POINT& at : {Place(left, r, offset, centre), Place(right, r, offset, centre)})
      QSDtext(at.x, at.y, 0.06, angle, text);
  }
}

int CDEUFMT_ATTDIAL::DrawFlightDirector() {
  const AttDialBlock& in = inputs;
  const AttDialLayout& l = layout;
  const QSD_POINT& c = l.attitudeCentre;
  const double H = l.sphere.pitchScale;
  const bool pitchValid = in.fdPitchStatus == kValid && std::isfinite(in.fdPitch);
  const bool rollValid = in.fdRollStatus == kValid && std::isfinite(in.fdRoll);
  const bool failed = in.fdPitchStatus == 0 && in.fdRollStatus == 0;
  // The command stands above the centre when it asks for more pitch than
  // there is; without a valid pitch it is measured from level.
  const double pitch = in.pitchStatus == kValid && std::isfinite(in.pitch) ? in.pitch : 0.0;
  const double yp = c.y - AttDialLimit(in.fdPitch - pitch, kAttDialCommandLimit) * H;
  if (CommandCueStyle()) {
    if (pitchValid && rollValid)
      QSDdrawShape(l.fdCommandCue.Data(), c.x, yp, in.fdRoll, 1.0);
    else if (in.fdPitchStatus == 0 || in.fdRollStatus == 0)
      QSDdrawShape(l.fdFailure.Data(), c.x, c.y, 0.0, 1.0);
    return 1;
  }
  if (pitchValid) QSDdrawShape(l.fdPitchBar.Data(), c.x, yp, 0.0, 1.0);
  if (rollValid)
    QSDdrawShape(l.fdRollBar.Data(), c.x + AttDialLimit(in.fdRoll, kAttDialCommandLimit) * H, c.y, 0.0, 1.0);
  if (failed) QSDdrawShape(l.fdFailure.Data(), c.x, c.y, 0.0, 1.0);
  return 1;
}

int CDEUFMT_ATTDIAL::DrawBankScale() {
  const AttDialLayout& l = layout;
  const QSD_POINT& c = l.attitudeCentre;
  struct Mark {
    double angle;
    const ShapeBuilder* shape;
  };
  const Mark marks[] = {{-60, &l.bankShortMark}, {-45, &l.bankShortMark}, {-30, &l.bankLongMark},
                        {-20, &l.bankShortMark}, {-10, &l.bankShortMark}, {0, &l.bankZeroMark},
                        {10, &l.bankShortMark},  {20, &l.bankShortMark},  {30, &l.bankLongMark},
                        {45, &l.bankShortMark},  {60, &l.bankShortMark}};
  for (const Mark& m : marks) QSDdrawShape(m.shape->Data(), c.x, c.y, m.angle, 1.0);
  if (inputs.rollStatus == kValid && std::isfinite(inputs.roll))
    QSDdrawShape(l.rollPointer.Data(), c.x, c.y, inputs.roll, 1.0);
  return 1;
}
