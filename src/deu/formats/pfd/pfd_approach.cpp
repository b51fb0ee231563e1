// The approach indications: localizer and glideslope deviation scales with
// their pointers and flags, the rising runway, and the approach receiver's
// identifier or frequency, course and distance at the top left.
#include <algorithm>
#include <cmath>

#include "deu/draw/placed_shapes.h"
#include "deu/formats/pfd/pfd_approach.h"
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
// The deviation scales about their centres: the centre line and four dots.
constexpr ShapeItem kLocalizerScale[] = {SegmentItem({0, -5.5}, {0, 5.5}), CircleItem({-42, 0}, 3),
                                         CircleItem({-21, 0}, 3), CircleItem({21, 0}, 3),
                                         CircleItem({42, 0}, 3)};
// The localizer scale turned by a quarter: dots at 21 and 42 units on both sides of the centre
// line.
constexpr ShapeItem kGlideslopeScale[] = {SegmentItem({-5.5, 0}, {5.5, 0}), CircleItem({0, -42}, 3),
                                          CircleItem({0, -21}, 3), CircleItem({0, 21}, 3),
                                          CircleItem({0, 42}, 3)};
// The rising runway about the localizer pointer's foot.
constexpr ShapeItem kRisingRunway[] = {PenItem(kPenMagenta5), OutlineItem(kRunwayStem), PenItem(kPenGreen),
                                       OutlineItem(kRunway), SegmentItem({0, 0}, {0, -8})};
// The yellow line under a disagreeing frequency (about its centre) and
// course.
constexpr ShapeItem kFrequencyDisagree[] = {PenItem(kPenYellow), SegmentItem({-14, 0}, {14, 0})};
constexpr ShapeItem kCourseDisagree[] = {PenItem(kPenYellow), SegmentItem({-10, 0}, {10, 0})};

bool Valid(const CDWDOUBLE& w) { return w.ssm == SSM_NO; }

// A deviation beyond the park limit (or no number at all) parks.
bool Parked(double d) { return !(std::fabs(d) <= kDevParkLimit); }
// NaN is not below zero and so parks on the positive side, which is right for the localizer and
// down for the glideslope.
double ParkOffset(double d) { return d < 0 ? -kDevParkOffset : kDevParkOffset; }

}  // namespace

// Used by both the pointer and the rising runway, which keeps them in line with each other. The
// expanded scale changes only the units per deviation; the parked position is the same on both
// scales.
double PfdApproach::LocalizerX() const {
  const double d = pfd.inputs.locDeviation.value;
  if (Parked(d)) return kLocX + ParkOffset(d);
  return kLocX + d * (pfd.inputs.locExpanded ? kLocExpandedScale : kDevScale);
}

// The receiver's frequency status decides first. If it is normal, the deviation's status selects
// pointer with scale, scale alone when there is no computed data, or the flag. A failed frequency
// gives the flag, and any other status leaves the area empty.
int PfdApproach::DrawLocalizer() {
  const PFDInputs& in = pfd.inputs;
  if (in.navFrequency.ssm == SSM_NO) {
    if (Valid(in.locDeviation)) {
      // Pointer before scale, so the centre line stays visible across the filled diamond when the
      // deviation is near zero.
      DrawLocalizerPointer();
      if (in.locExpanded)
        DrawLocalizerScaleExpanded();
      else
        DrawLocalizerScale();
    } else if (in.locDeviation.ssm == SSM_NCD) {
      // With no deviation to enlarge, the four-dot scale is used whatever locExpanded says.
      DrawLocalizerScale();
    } else {
      DrawLocalizerFlag();
    }
  } else if (in.navFrequency.ssm == SSM_FW) {
    DrawLocalizerFlag();
  }
  return 1;
}

// Same decisions as DrawLocalizer, but with a single scale.
int PfdApproach::DrawGlideslope() {
  const PFDInputs& in = pfd.inputs;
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

int PfdApproach::DrawLocalizerScale() {
  // The scale shape has no pen of its own, so this choice colours both line and dots.
  QSDpenColor(pfd.inputs.locAlert ? kPenYellow : kPenWhite);
  DrawAt(kLocX, kLocY, kLocalizerScale);
  return 1;
}

// The expanded scale keeps the centre line and has one rectangular mark on each side in place of
// the four dots.
int PfdApproach::DrawLocalizerScaleExpanded() {
  QSDpenColor(pfd.inputs.locAlert ? kPenYellow : kPenWhite);
  Line(kLocX, kLocY - 5.5, kLocX, kLocY + 5.5);
  OutlineAt(kLocX - kLocExpandedMark, kLocY, kExpandedMark);
  OutlineAt(kLocX + kLocExpandedMark, kLocY, kExpandedMark);
  return 1;
}

int PfdApproach::DrawLocalizerPointer() {
  const PFDInputs& in = pfd.inputs;
  // Only the pointer flashes during an alert; the scale is drawn by a separate call and stays, in
  // yellow.
  if (in.locAlert && !in.locFlashPhase) return 1;
  QSDpenColor(kPenMagenta);
  const double x = LocalizerX();
  // An outline tells the pilot that the pointer is parked and no longer measures the deviation; a
  // filled diamond stands at the true value.
  if (Parked(in.locDeviation.value))
    OutlineAt(x, kLocY, kLocDiamond);
  else
    FillAt(x, kLocY, kLocDiamond);
  return 1;
}

int PfdApproach::DrawLocalizerFlag() {
  pfd.DrawFlagBox(kLocX, kLocY, kLocFlagBox, kLocX, kLocY, kCentred, kLocFlag);
  return 1;
}

int PfdApproach::DrawGlideslopeScale() {
  QSDpenColor(pfd.inputs.gsAlert ? kPenYellow : kPenWhite);
  DrawAt(kGsX, kGsY, kGlideslopeScale);
  return 1;
}

int PfdApproach::DrawGlideslopePointer() {
  const PFDInputs& in = pfd.inputs;
  if (in.gsAlert && !in.gsFlashPhase) return 1;
  const double d = in.gsDeviation.value;
  QSDpenColor(kPenMagenta);
  if (Parked(d))
    OutlineAt(kGsX, kGsY + ParkOffset(d), kGsDiamond);
  else
    FillAt(kGsX, kGsY + d * kDevScale, kGsDiamond);
  return 1;
}

int PfdApproach::DrawGlideslopeFlag() {
  pfd.DrawFlagBox(kGsX, kGsY, kGsFlagBox, kGsX, kGsY, kVerticalCentred, kGsFlag);
  return 1;
}

int PfdApproach::DrawRisingRunway() {
  const PFDInputs& in = pfd.inputs;
  const CDWDOUBLE& ra = in.radioAltitude;
  // Written as a negated "less than" so that a NaN radio altitude also returns here. The localizer
  // must be valid too, because the runway takes its sideways position from LocalizerX.
  if (!Valid(ra) || !(ra.value < kRunwayShownBelow) || !Valid(in.locDeviation) || !in.optionRisingRunway)
    return 1;
  const double x = LocalizerX();
  const double feet = ra.value;
  // Readings below zero, as can happen on the ground, count as 0, and above kRunwayHeightTop the
  // symbol moves no further. Between the two, its offset changes in proportion to the height.
  const double h = std::clamp(feet, 0.0, kRunwayHeightTop);
  const double y = kAttY + kRunwayOffset + h * kRunwayRise;
  DrawAt(x, y, kRisingRunway);
  return 1;
}

// Builds one line of identifier or frequency, separator and course, with the distance below. Each
// part depends on its own status, and the later parts shift left when the identifier is valid.
int PfdApproachSource::Draw() {
  const PFDInputs& in = pfd.inputs;
  const bool ident = in.navIdentStatus == SSM_NO;
  const bool frequency = Valid(in.navFrequency);
  const bool course = Valid(in.navCourse);

  const int pen = in.navFrequencyDisagree ? kPenYellow : kPenWhite;
  // The identifier is preferred. The frequency replaces it when the identifier is not valid or
  // navFrequencyDiffers is set.
  if (ident && !in.navFrequencyDiffers) {
    // The identifier is the receiver's own text: drawn as it is, never as a format.
    char shown[sizeof in.navIdent + 1] = {};
    // The buffer is one character longer than navIdent and starts out all zero, so the copy is
    // terminated even when the identifier fills its whole field.
    std::copy(std::begin(in.navIdent), std::end(in.navIdent), shown);
    pfd.text.Text(61, 27, kSlot1, 0.0, pen, 0, shown);
  } else if (frequency) {
    pfd.text.Printf(61, 27, kSlot1, 0.0, pen, 0, kNavFrequencyFormat, in.navFrequency.value);
  }
  if (in.navFrequencyDisagree) {
    DrawAt(76, 29, kFrequencyDisagree);
  }

  if (frequency || ident || course)
    pfd.text.Text(ident ? 82 : 93, 27, kSlot1, 0.0, kPenWhite, 0, kNavSeparator);
  if (course) {
    // Whole degrees, 360 read as 000.
    double shown = std::fmod(std::round(in.navCourse.value), 360.0);
    // fmod keeps the sign of its argument, so -10 stays -10 and becomes 350 here. Rounding came
    // before fmod so that 359.6 turns into 360 and then 0, never a printed 360.
    if (shown < 0) shown += 360.0;
    // An infinite course has become NaN in fmod, and a NaN course has stayed one; both are shown
    // as 0.
    if (!std::isfinite(shown)) shown = 0.0;
    pfd.text.Printf(ident ? 87 : 98, 27, kSlot1, 0.0, in.navCourseDisagree ? kPenYellow : kPenWhite, 0,
                    kNavCourseFormat, shown);
    if (in.navCourseDisagree) {
      DrawAt(ident ? 98 : 108, 29, kCourseDisagree);
    }
  }

  // A valid course alone does not bring up the distance; it takes a frequency or an identifier.
  if (!frequency && !ident) return 1;
  // A normal word prints its value, no computed data prints a fixed text in the same place, and a
  // failure draws the flag. Any other status leaves the line blank.
  switch (in.navDistance.ssm) {
    case SSM_NO:
      pfd.text.Printf(62, 36, kSlot1, 0.0, kPenWhite, 0, kNavDistanceFormat, in.navDistance.value);
      break;
    case SSM_NCD:
      pfd.text.Text(62, 36, kSlot1, 0.0, kPenWhite, 0, kNavDistanceNoData);
      break;
    case SSM_FW:
      pfd.DrawFlagBox(82, 43, kDistanceFlagBox, 73, 39, 0, kNavDistanceFlag);
      break;
    default:
      break;
  }
  return 1;
}
