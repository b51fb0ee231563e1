// The radio altitude, as a boxed readout below the attitude indicator or as a
// small dial at its top right, and the minimums readout at its lower right.
#include "deu/formats/pfd/pfd_radio_altitude.h"

#include <cmath>

#include "deu/draw/placed_shapes.h"
#include "deu/formats/pfd/pfd_altitude_layout.h"
#include "deu/formats/pfd/pfd_format.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "lib/data_words.h"

using namespace deudraw;
using namespace pfd;

namespace {

constexpr int kSlot1 = 1, kSlot2 = 2, kSlot3 = 3;
constexpr int kFlagsRight = 0x1, kFlagsCentreX = 0x2, kFlagsCentred = 0xa;
constexpr double kDialX = 196.0, kDialY = 41.0, kDialRadius = 18.0;
constexpr double kBoxX = 131.0, kBoxY = 210.0;
constexpr double kBoxFlagX = 132.0, kBoxFlagY = 210.0;

constexpr QSD_POINT kBox[] = {{-20, -8}, {20, -8}, {20, 8}, {-20, 8}};
constexpr QSD_POINT kFlagBox[] = {{-10, -7}, {10, -7}, {10, 7}, {-10, 7}};
// The dial's marks, built along +x and turned by their dial angle, as the
// angle-of-attack dial builds its own.
constexpr QSD_POINT kTick[] = {{15, 0}, {18, 0}};
constexpr QSD_POINT kTriangle[] = {{kDialRadius - kRadioAltTriangleApex, 0},
                                   {kDialRadius - kRadioAltTriangleBase, -3},
                                   {kDialRadius - kRadioAltTriangleBase, 3}};

bool Valid(const CDWDOUBLE& w) { return w.ssm == SSM_NO; }
bool Valid(const CDWINT& w) { return w.ssm == SSM_NO; }

bool DialShown(const PFDInputs& in) { return in.optionRadioAltDial && !in.optionAoa; }

template <size_t N>
void Turned(const QSD_POINT (&shape)[N], double angle, QSD_POINT (&out)[N]) {
  for (size_t i = 0; i < N; ++i) {
    out[i] = shape[i];
    QSDrotatePair(&out[i].x, &out[i].y, angle);
  }
}

// Rounds to a step; a remainder of half the step or more rounds up.
double RoundUpFromHalf(double h, double step) {
  const double rest = std::fmod(h, step);
  return rest >= step / 2 ? h - rest + step : h - rest;
}

}  // namespace

double PfdRadioAltitude::Rounded(double ft) {
  if (ft > kRadioAltitudeShown) return kRadioAltitudeShown;
  if (ft > kRadioAltUpperStep) return RoundUpFromHalf(ft, 20.0);
  if (ft > kRadioAltLowerStep) return RoundUpFromHalf(ft, 10.0);
  return RoundUpFromHalf(ft, 2.0);
}

double PfdRadioAltitude::Angle(double ft) { return ft * kRadioAltDegreesPerFoot; }

int PfdRadioAltitude::Draw() {
  const CDWDOUBLE& ra = pfd.inputs.radioAltitude;
  // A height that is no number cannot be read out.
  if (Valid(ra) && !std::isnan(ra.value)) {
    if (DialShown(pfd.inputs))
      DrawDial();
    else
      DrawBox();
  } else if (ra.ssm == SSM_FW) {
    DrawFlag();
  }
  return 1;
}

int PfdRadioAltitude::DrawBox() {
  const PFDInputs& in = pfd.inputs;
  QSDpenColor(kPenBackground);
  FillAt(kBoxX, kBoxY, kBox);
  if (in.radioAltBoxed) {
    QSDpenColor(kPenWhite);
    OutlineAt(kBoxX, kBoxY, kBox);
  }
  pfd.PrintLabel(132, 205, kSlot3, in.radioAltAlert ? kPenYellow : kPenWhite, kFlagsCentreX,
                 kRadioAltitudeFormat, Rounded(in.radioAltitude.value));
  return 1;
}

int PfdRadioAltitude::DrawDial() {
  const PFDInputs& in = pfd.inputs;
  const int pen = in.radioAltAlert ? kPenYellow : kPenWhite;
  const double h = in.radioAltitude.value;
  QSDpenColor(pen);
  if (h < kRadioAltDialMarks && Valid(in.groundSpeed) && in.groundSpeed.value > kRadioAltDialGroundSpeed &&
      in.optionRadioAltMarks) {
    QSD_POINT turned[2];
    for (int v = 0; v <= 900; v += 100) {
      Turned(kTick, Angle(v), turned);
      OutlineAt(kDialX, kDialY, turned, false);
    }
    const QSD_POINT centre{kDialX, kDialY}, radii{kDialRadius, kDialRadius};
    // Below zero there is no arc: from 0 round to a negative angle the arc
    // would run the long way, nearly the whole circle.
    if (h > 0) QSDarc(&centre, &radii, Angle(0), Angle(h));
    if (Valid(in.radioMinimums)) {
      QSD_POINT triangle[3];
      Turned(kTriangle, Angle(in.radioMinimums.value), triangle);
      QSDpenColor(kPenMagenta5);
      FillAt(kDialX, kDialY, triangle);
    }
  }
  pfd.PrintLabel(kDialX - kRadioAltReadoutLeft, kDialY + kRadioAltReadoutDown, kSlot2, pen, kFlagsRight,
                 kRadioAltitudeFormat, Rounded(h));
  return 1;
}

int PfdRadioAltitude::DrawFlag() {
  const bool dial = DialShown(pfd.inputs);
  const double x = dial ? kDialX : kBoxFlagX, y = dial ? kDialY : kBoxFlagY;
  QSDpenColor(kPenYellow);
  OutlineAt(x - kRadioAltFlagBoxLeft, y, kFlagBox);
  pfd.DrawLabel(x - kRadioAltFlagBoxLeft, y + kRadioAltFlagTextDown, kSlot2, kPenYellow, kFlagsCentred,
                kRadioAltitudeFlag);
  return 1;
}

int PfdMinimums::Draw() {
  const PFDInputs& in = pfd.inputs;
  if (pfd.flashD && Valid(in.baroMinimums) && in.minimumsType == 2) {
    const int pen = in.baroMinimumsAlert ? kPenYellow : kPenGreen;
    pfd.DrawLabel(180, 236, kSlot1, pen, 0, kBaroMinimumsLabel);
    pfd.PrintLabel(171, 246, kSlot1, pen, 0, kBaroMinimumsFormat, in.baroMinimums.value);
  } else if (pfd.flashE && Valid(in.radioMinimums) && in.minimumsType == 1) {
    const int pen = in.radioMinimumsAlert ? kPenYellow : kPenGreen;
    pfd.DrawLabel(180, 236, kSlot1, pen, 0, kRadioMinimumsLabel);
    pfd.PrintLabel(171, 246, kSlot1, pen, 0, kRadioMinimumsFormat, in.radioMinimums.value);
  }
  return 1;
}
