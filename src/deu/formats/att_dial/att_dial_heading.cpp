// The heading display below the attitude indicator: a compass arc turning
// with the heading, the course pointer with its deviation bar and to/from
// arrow, the heading bug parked at the arc's ends, the track marker and the
// source of the course deviation.
#include <cmath>

#include "deu/formats/att_dial/att_dial_constants.h"
#include "deu/formats/att_dial/att_dial_format.h"
#include "deu/formats/att_dial/att_dial_values.h"

namespace {

constexpr int16_t kValid = 3;
constexpr double kBugPark = 100.0;  // deg either side of the top

bool Valid(int16_t status, double value) { return status == kValid && std::isfinite(value); }

}  // namespace

// Adds or takes off a single turn, so the result is in range only when a and b differ by no more
// than 540 degrees. For example, 350 and 10 differ by 340, which becomes -20.
double CDEUFMT_ATTDIAL::AngleDifference(double a, double b) {
  const double d = a - b;
  if (d > 180.0) return d - 360.0;
  if (d < -180.0) return d + 360.0;
  return d;
}

// The wrapped difference only decides whether to park. Otherwise the plain difference is returned,
// which may be a full turn away but points the same way: 350 and 10 give 340, not -20. Heading 10
// with 200 selected wraps to 170 and parks at 100.
double CDEUFMT_ATTDIAL::HeadingBugTurn(double heading, double selected) {
  const double d = AngleDifference(heading, selected);
  return d > kBugPark ? kBugPark : d < -kBugPark ? -kBugPark : heading - selected;
}

int CDEUFMT_ATTDIAL::DrawHeadingDisplay() {
  const AttDialBlock& in = inputs;
  AttDialLayout& l = layout;
  const QSD_POINT& c = l.headingCentre;
  SetTextCell(kAttDialCellWidth, kAttDialCellHeight);
  QSDpenColor(15);
  QSDdrawShape(l.headingFace.Data(), c.x, c.y, 0.0, 1.0);
  QSDsetTextMode(1);
  // The rose carries its own centre, so it is copied in at each draw to follow the side option;
  // this is why the layout is not const here.
  l.headingRose.cx = c.x;
  l.headingRose.cy = c.y;
  const QSD_RECT clip{l.headingClip.left, l.headingClip.top, l.headingClip.right, l.headingClip.bottom};
  const bool normal = in.headingStatus == kValid && std::isfinite(in.heading);
  // No computed data, or a normal status with an unusable number, shows the rose unturned and
  // without pointers. A failed heading takes neither branch and shows no rose.
  if (in.headingStatus == 1 || (in.headingStatus == kValid && !normal)) {
    QSDrgnStart();
    QSDrectRgn(&clip);
    QSDsetTextMode(0);
    QSDcompassRose(&l.headingRose, 0.0);
  } else if (normal) {
    const double heading = AttDialWrap(in.heading);
    QSDrgnStart();
    QSDrectRgn(&clip);
    QSDcompassRose(&l.headingRose, heading);
    if (Valid(in.selectedCourseStatus, in.selectedCourse)) {
      const double turn = heading - AttDialWrap(in.selectedCourse);
      QSDdrawShape(l.coursePointer.Data(), c.x, c.y, turn, 1.0);
      if (in.courseDevStatus != 0) QSDdrawShape(l.deviationDots.Data(), c.x, c.y, turn, 1.0);
      if (in.courseDevStatus == kValid) {
        // The offset is measured across an upright pointer and then turned with it, so the bar
        // slides at right angles to the course. A deviation of 3 dots is drawn at 2.5.
        QSD_POINT bar{AttDialLimit(in.courseDev, kAttDialCourseFullScale) * l.deviationSpacing, 0.0};
        QSDrotatePoint(&bar, turn);
        QSDdrawShape(l.deviationBar.Data(), c.x + bar.x, c.y + bar.y, turn, 1.0);
      }
      // Arrows appear only with the FMC as source: a nonzero value draws the arrow along the
      // course, zero turns it half round.
      if (in.courseDevFromFmc && in.fmcToFrom != 0)
        QSDdrawShape(l.toFromArrow.Data(), c.x, c.y, turn, 1.0);
      else if (in.courseDevStatus != 0 && in.courseDevFromFmc && in.fmcToFrom == 0)
        QSDdrawShape(l.toFromArrow.Data(), c.x, c.y, turn + 180.0, 1.0);
    }
    if (Valid(in.selectedHeadingStatus, in.selectedHeading)) {
      const double turn = HeadingBugTurn(heading, AttDialWrap(in.selectedHeading));
      QSDdrawShape(l.headingBug.Data(), c.x, c.y, turn, 1.0);
    }
    if (Valid(in.trackStatus, in.track))
      QSDdrawShape(l.trackMarker.Data(), c.x, c.y, heading - AttDialWrap(in.track), 1.0);
    QSDdrawShape(l.headingIndex.Data(), c.x, c.y, 0.0, 1.0);
    QSDpenColor(2);
    // The FMC flag wins when both are set, and its text also serves when neither is.
    const char* source = in.courseDevFromFmc   ? kAttDialFmcSourceText
                         : in.courseDevFromNav ? kAttDialNavSourceText
                                               : kAttDialFmcSourceText;
    QSDtext(l.courseLabel.x, l.courseLabel.y, l.courseLabelSize, 0.0, source);
  }
  QSDdrawShape(l.centreSymbol.Data(), c.x, c.y, 0.0, 1.0);
  QSDdrawShape(l.headingMarks.Data(), c.x, c.y, 0.0, 1.0);
  // The centre symbol and marks are drawn before the region ends, so the heading clip applies to
  // them as well.
  QSDrgnStop();
  // Restores the mode that the branch without heading data set to 0.
  QSDsetTextMode(1);
  QSDsetTextScale(1.0, 1.0);
  return 1;
}
