// The approach indications: localizer and glideslope deviation scales with
// their pointers and flags, the rising runway, and the approach receiver's
// identifier or frequency, course and distance at the top left.
#include <algorithm>
#include <cmath>

#include "deu/draw/placed_shapes.h"
#include "deu/formats/pfd/pfd_attitude_layout.h"
#include "deu/formats/pfd/pfd_format.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "lib/data_words.h"

using namespace deudraw;
using namespace pfd;

namespace {

constexpr int kSlot1 = 1;
constexpr int kCentred = 0xa, kVerticalCentred = 0x80a;

constexpr QSD_POINT kLocDiamond[] = {{-8, 0}, {0, -4}, {8, 0}, {0, 4}};
constexpr QSD_POINT kGsDiamond[] = {{0, -8}, {4, 0}, {0, 8}, {-4, 0}};
constexpr QSD_POINT kLocFlagBox[] = {{-12, -7}, {12, -7}, {12, 7}, {-12, 7}};
constexpr QSD_POINT kGsFlagBox[] = {{-6, -22}, {6, -22}, {6, 22}, {-6, 22}};
constexpr QSD_POINT kDistanceFlagBox[] = {{-13, -7}, {13, -7}, {13, 7}, {-13, 7}};
constexpr QSD_POINT kRunwayStem[] = {{-2, 0}, {2, 0}, {2, 60}, {-2, 60}};
constexpr QSD_POINT kRunway[] = {{-27, -8}, {27, -8}, {30, 0}, {-30, 0}};
constexpr QSD_POINT kExpandedMark[] = {{-kLocExpandedMarkHalfWidth, -3},
                                       {kLocExpandedMarkHalfWidth, -3},
                                       {kLocExpandedMarkHalfWidth, 3},
                                       {-kLocExpandedMarkHalfWidth, 3}};

bool Valid(const CDWDOUBLE& w) { return w.ssm == SSM_NO; }

// A deviation beyond the park limit (or no number at all) parks.
bool Parked(double d) { return !(std::fabs(d) <= kDevParkLimit); }
double ParkOffset(double d) { return d < 0 ? -kDevParkOffset : kDevParkOffset; }

}  // namespace

double CDEUFMT_PFD::LocalizerX() const {
  const double d = inputs.locDeviation.value;
  if (Parked(d)) return kLocX + ParkOffset(d);
  return kLocX + d * (inputs.locExpanded ? kLocExpandedScale : kDevScale);
}

int CDEUFMT_PFD::DrawLocalizer() {
  const PFDInputs& in = inputs;
  if (in.navFrequency.ssm == SSM_NO) {
    if (Valid(in.locDeviation)) {
      DrawLocalizerPointer();
      if (in.locExpanded)
        DrawLocalizerScaleExpanded();
      else
        DrawLocalizerScale();
    } else if (in.locDeviation.ssm == SSM_NCD) {
      DrawLocalizerScale();
    } else {
      DrawLocalizerFlag();
    }
  } else if (in.navFrequency.ssm == SSM_FW) {
    DrawLocalizerFlag();
  }
  return 1;
}

int CDEUFMT_PFD::DrawGlideslope() {
  const PFDInputs& in = inputs;
  if (in.navFrequency.ssm == SSM_NO) {
    if (Valid(in.gsDeviation)) {
      DrawGlideslopePointer();
      DrawGlideslopeScale();
    } else if (in.gsDeviation.ssm == SSM_NCD) {
      DrawGlideslopeScale();
    } else {
      DrawGlideslopeFlag();
    }
  } else if (in.navFrequency.ssm == SSM_FW) {
    DrawGlideslopeFlag();
  }
  return 1;
}

int CDEUFMT_PFD::DrawLocalizerScale() {
  QSDpenColor(inputs.locAlert ? kPenYellow : kPenWhite);
  Line(kLocX, kLocY - 5.5, kLocX, kLocY + 5.5);
  for (double x : {-42.0, -21.0, 21.0, 42.0}) QSDcircleXYR(kLocX + x, kLocY, 3);
  return 1;
}

int CDEUFMT_PFD::DrawLocalizerScaleExpanded() {
  QSDpenColor(inputs.locAlert ? kPenYellow : kPenWhite);
  Line(kLocX, kLocY - 5.5, kLocX, kLocY + 5.5);
  OutlineAt(kLocX - kLocExpandedMark, kLocY, kExpandedMark);
  OutlineAt(kLocX + kLocExpandedMark, kLocY, kExpandedMark);
  return 1;
}

int CDEUFMT_PFD::DrawLocalizerPointer() {
  const PFDInputs& in = inputs;
  if (in.locAlert && !in.locFlashPhase) return 1;
  QSDpenColor(kPenMagenta);
  const double x = LocalizerX();
  if (Parked(in.locDeviation.value))
    OutlineAt(x, kLocY, kLocDiamond);
  else
    FillAt(x, kLocY, kLocDiamond);
  return 1;
}

int CDEUFMT_PFD::DrawLocalizerFlag() {
  DrawFlagBox(kLocX, kLocY, kLocFlagBox, kLocX, kLocY, kCentred, kLocFlag);
  return 1;
}

int CDEUFMT_PFD::DrawGlideslopeScale() {
  QSDpenColor(inputs.gsAlert ? kPenYellow : kPenWhite);
  Line(kGsX - 5.5, kGsY, kGsX + 5.5, kGsY);
  for (double y : {-42.0, -21.0, 21.0, 42.0}) QSDcircleXYR(kGsX, kGsY + y, 3);
  return 1;
}

int CDEUFMT_PFD::DrawGlideslopePointer() {
  const PFDInputs& in = inputs;
  if (in.gsAlert && !in.gsFlashPhase) return 1;
  const double d = in.gsDeviation.value;
  QSDpenColor(kPenMagenta);
  if (Parked(d))
    OutlineAt(kGsX, kGsY + ParkOffset(d), kGsDiamond);
  else
    FillAt(kGsX, kGsY + d * kDevScale, kGsDiamond);
  return 1;
}

int CDEUFMT_PFD::DrawGlideslopeFlag() {
  DrawFlagBox(kGsX, kGsY, kGsFlagBox, kGsX, kGsY, kVerticalCentred, kGsFlag);
  return 1;
}

int CDEUFMT_PFD::DrawRisingRunway() {
  const PFDInputs& in = inputs;
  const CDWDOUBLE& ra = in.radioAltitude;
  if (!Valid(ra) || !(ra.value < kRunwayShownBelow) || !Valid(in.locDeviation) || !in.optionRisingRunway)
    return 1;
  const double x = LocalizerX();
  const double feet = ra.value;
  const double h = std::clamp(feet, 0.0, kRunwayHeightTop);
  const double y = kAttY + kRunwayOffset + h * kRunwayRise;
  QSDpenColor(kPenMagenta5);
  OutlineAt(x, y, kRunwayStem);
  QSDpenColor(kPenGreen);
  OutlineAt(x, y, kRunway);
  Line(x, y, x, y - 8);
  return 1;
}

int CDEUFMT_PFD::DrawApproachSource() {
  const PFDInputs& in = inputs;
  const bool ident = in.navIdentStatus == SSM_NO;
  const bool frequency = Valid(in.navFrequency);
  const bool course = Valid(in.navCourse);

  const int pen = in.navFrequencyDisagree ? kPenYellow : kPenWhite;
  if (ident && !in.navFrequencyDiffers) {
    // The identifier is the receiver's own text: drawn as it is, never as a format.
    char shown[sizeof in.navIdent + 1] = {};
    std::copy(std::begin(in.navIdent), std::end(in.navIdent), shown);
    text.Text(61, 27, kSlot1, 0.0, pen, 0, shown);
  } else if (frequency) {
    text.Printf(61, 27, kSlot1, 0.0, pen, 0, kNavFrequencyFormat, in.navFrequency.value);
  }
  if (in.navFrequencyDisagree) {
    QSDpenColor(kPenYellow);
    Line(76 - 14, 29, 76 + 14, 29);
  }

  if (frequency || ident || course) text.Text(ident ? 82 : 93, 27, kSlot1, 0.0, kPenWhite, 0, kNavSeparator);
  if (course) {
    // Whole degrees, 360 read as 000.
    double shown = std::fmod(std::round(in.navCourse.value), 360.0);
    if (shown < 0) shown += 360.0;
    if (!std::isfinite(shown)) shown = 0.0;
    text.Printf(ident ? 87 : 98, 27, kSlot1, 0.0, in.navCourseDisagree ? kPenYellow : kPenWhite, 0,
                kNavCourseFormat, shown);
    if (in.navCourseDisagree) {
      const double x = ident ? 98 : 108;
      QSDpenColor(kPenYellow);
      Line(x - 10, 29, x + 10, 29);
    }
  }

  if (!frequency && !ident) return 1;
  switch (in.navDistance.ssm) {
    case SSM_NO:
      text.Printf(62, 36, kSlot1, 0.0, kPenWhite, 0, kNavDistanceFormat, in.navDistance.value);
      break;
    case SSM_NCD:
      text.Text(62, 36, kSlot1, 0.0, kPenWhite, 0, kNavDistanceNoData);
      break;
    case SSM_FW:
      DrawFlagBox(82, 43, kDistanceFlagBox, 73, 39, 0, kNavDistanceFlag);
      break;
    default:
      break;
  }
  return 1;
}
