// The symbols over the attitude sphere: aircraft symbol, bank scale with the
// roll pointer and sideslip brick, pitch limit, flight director in either
// style, flight path vector, traffic pitch cues, the two comparison
// annunciations and the failure flags.
#include <algorithm>
#include <cmath>

#include "deu/draw/numeric_utilities.h"
#include "deu/draw/placed_shapes.h"
#include "deu/draw/turned_shapes.h"
#include "deu/formats/pfd/pfd_attitude.h"
#include "deu/formats/pfd/pfd_attitude_layout.h"
#include "deu/formats/pfd/pfd_format.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "lib/data_words.h"

using namespace deudraw;
using namespace pfd;

namespace {

constexpr int kSlot2 = 2;
constexpr int kCentred = 0xa;

// Both wedges share the corner {0, 0}, so the symbol's tip falls on the indicator's centre, the
// point from which the cues' offsets are measured.
constexpr QSD_POINT kVBarWedgeLeft[] = {{0, 0}, {-20, 14}, {-45, 14}};
constexpr QSD_POINT kVBarWedgeRight[] = {{0, 0}, {20, 14}, {45, 14}};
constexpr QSD_POINT kCrossbarLeft[] = {{-61, -2}, {-28, -2}, {-28, 10}, {-33, 10}, {-33, 2}, {-61, 2}};
constexpr QSD_POINT kCrossbarRight[] = {{61, -2}, {28, -2}, {28, 10}, {33, 10}, {33, 2}, {61, 2}};
constexpr QSD_POINT kCentreSquare[] = {{-2.5, -2.5}, {2.5, -2.5}, {2.5, 2.5}, {-2.5, 2.5}};
// The aircraft symbol in either style, about the indicator's centre.
constexpr ShapeItem kVBarAircraft[] = {PenItem(kPenBackground),     FillItem(kVBarWedgeLeft),
                                       FillItem(kVBarWedgeRight),   PenItem(kPenWhite),
                                       OutlineItem(kVBarWedgeLeft), OutlineItem(kVBarWedgeRight)};
// Fills come before outlines, as a later fill would cover part of the white edge. Each bent bar is
// filled as two rectangles that meet at x = -33 or 33 and together cover its six-point outline.
constexpr ShapeItem kCrossbarAircraft[] = {PenItem(kPenBackground),
                                           RectFillItem({-61, -2, -33, 2}),
                                           RectFillItem({33, -2, 61, 2}),
                                           RectFillItem({-33, -2, -28, 10}),
                                           RectFillItem({28, -2, 33, 10}),
                                           FillItem(kCentreSquare),
                                           PenItem(kPenWhite),
                                           OutlineItem(kCrossbarLeft),
                                           OutlineItem(kCrossbarRight),
                                           OutlineItem(kCentreSquare)};

// The fixed mark hangs from radius 81 down to 75 and the roll pointer rises from 67 to 75, so
// their tips touch at zero roll. The brick's top edge at 67 is the pointer's base; changing one
// radius means changing the others.
constexpr QSD_POINT kZeroMark[] = {{0, -75}, {-4, -81}, {4, -81}};
constexpr QSD_POINT kRollPointer[] = {{0, -75}, {-6, -67}, {6, -67}};
constexpr QSD_POINT kBrick[] = {{-6, -67}, {6, -67}, {6, -64}, {-6, -64}};

constexpr QSD_POINT kFdWingLeft[] = {{-55, 12}, {0, 0}, {-47, 14}, {-55, 16}};
constexpr QSD_POINT kFdWingRight[] = {{0, 0}, {55, 12}, {55, 16}, {47, 14}};

constexpr QSD_POINT kPitchLimitVBar[] = {{-11, 4}, {0, 0}, {11, 4}};
constexpr QSD_POINT kPitchLimitLeft[] = {{-40, 0}, {-28, 0}, {-28, 3.5}};
constexpr QSD_POINT kPitchLimitRight[] = {{28, 3.5}, {28, 0}, {40, 0}};
// The crossbar style's pitch limit: two brackets, each with three strokes.
constexpr ShapeItem kPitchLimitCrossbar[] = {
    OutlineItem(kPitchLimitLeft, false), OutlineItem(kPitchLimitRight, false),
    SegmentItem({-40, -6}, {-37, 0}),    SegmentItem({40, -6}, {37, 0}),
    SegmentItem({-37, -6}, {-34, 0}),    SegmentItem({37, -6}, {34, 0}),
    SegmentItem({-34, -6}, {-31, 0}),    SegmentItem({34, -6}, {31, 0})};

// The flight director's bars, about the point of their command.
constexpr ShapeItem kFdPitchBar[] = {WidthItem(3.0), PenItem(kPenMagenta), SegmentItem({-44, 0}, {44, 0}),
                                     WidthItem(1.0)};
// The last item puts the line width back to 1, so that strokes drawn after the bar do not come out
// 3 wide.
constexpr ShapeItem kFdRollBar[] = {WidthItem(3.0), PenItem(kPenMagenta), SegmentItem({0, -44}, {0, 44}),
                                    WidthItem(1.0)};
// The flight path vector: wings, fin and the circle, about its point.
constexpr ShapeItem kFlightPathVector[] = {PenItem(kPenWhite), SegmentItem({-14, 0}, {-4, 0}),
                                           SegmentItem({0, -4}, {0, -8}), SegmentItem({14, 0}, {4, 0}),
                                           CircleItem({0, 0}, 4)};

// The upper cues run 150 units up from the limit's point and the lower ones 150 down. They are
// drawn as open lines, since closing them would add a stroke across the far ends.
constexpr QSD_POINT kTcasUpperVBar[] = {{-84, -150}, {-16, 5}, {0, 0}, {16, 5}, {84, -150}};
constexpr QSD_POINT kTcasUpperCrossbar[] = {{-57, -150}, {-10, 0}, {10, 0}, {57, -150}};
constexpr QSD_POINT kTcasLowerVBar[] = {{-84, 150}, {-16, 12}, {0, 0}, {16, 12}, {84, 150}};
constexpr QSD_POINT kTcasLowerCrossbar[] = {{-57, 150}, {-10, 0}, {10, 0}, {57, 150}};

constexpr QSD_POINT kFdFlagBox[] = {{-9, -7}, {9, -7}, {9, 7}, {-9, 7}};
constexpr QSD_POINT kFpvFlagBox[] = {{-12, -7}, {12, -7}, {12, 7}, {-12, 7}};
constexpr QSD_POINT kAttitudeFlagBox[] = {{-13, -7}, {13, -7}, {13, 7}, {-13, 7}};

// Only SSM_NO lets a value be drawn. The other statuses differ: SSM_FW can raise a failure flag,
// while SSM_NCD just leaves the symbol out.
bool Valid(const CDWDOUBLE& w) { return w.ssm == SSM_NO; }

// A value held within +-limit (NaN held at 0).
double Held(double v, double limit) {
  // Tested first because std::clamp hands a NaN back unchanged, and it would then reach the
  // drawing coordinates. An infinite value needs no such test, as it clamps to the limit.
  if (std::isnan(v)) return 0.0;
  return std::clamp(v, -limit, limit);
}

}  // namespace

int PfdAttitude::DrawAircraftSymbol() {
  if (pfd.inputs.optionVBar)
    DrawAt(kAttX, kAttY, kVBarAircraft);
  else
    DrawAt(kAttX, kAttY, kCrossbarAircraft);
  return 1;
}

int PfdAttitude::DrawBankScale() {
  const PFDInputs& in = pfd.inputs;
  struct Tick {
    double angle, outer;
  };
  // Outer radii; the inner end is 75 for each tick. The 30 degree tick is therefore 11 long, the
  // 60 degree one 7 and the rest 3. Each is drawn on both sides.
  constexpr Tick kTicks[] = {{60, 82}, {45, 78}, {30, 86}, {20, 78}, {10, 78}};
  QSDpenColor(kPenWhite);
  for (const Tick& t : kTicks)
    for (double side : {1.0, -1.0}) TurnedLine(kAttX, kAttY, side * t.angle, {0, -t.outer}, {0, -75});
  FillAt(kAttX, kAttY, kZeroMark);
  // The fixed scale is already drawn at this point, so losing the roll removes only the pointer
  // and the brick.
  if (!Valid(in.roll) || !std::isfinite(in.roll.value)) return 1;

  const double roll = in.roll.value;
  QSDpenColor(kPenWhite);
  TurnedOutline(kAttX, kAttY, roll, kRollPointer);
  // The brick slides sideways under the pointer; without a sideslip it
  // stands centred.
  // One closed polyline of four points: count, opcode, points, flag, points.
  constexpr int kFirst = 6;
  // Six header entries come first, so point i has its x at 6 + 2i and its y at 7 + 2i; the last
  // point ends at index 13.
  QSD_SHAPE brick[kFirst + 2 * 4] = {1, 0, QSD_POLYLINE_CLOSED, 0, 4, 1};
  for (int i = 0; i < 4; ++i) {
    brick[kFirst + 2 * i] = kBrick[i].x;
    brick[kFirst + 1 + 2 * i] = kBrick[i].y;
  }
  // The shift is made before the turn by roll, so the brick slides along the pointer's base at any
  // bank instead of along the screen's horizontal.
  if (Valid(in.sideslip))
    DEUtranslateShape(brick, Held(in.sideslip.value, kSideslipLimit) * kSideslipScale, 0);
  QSD_POINT moved[4];
  for (int i = 0; i < 4; ++i) moved[i] = {brick[kFirst + 2 * i], brick[kFirst + 1 + 2 * i]};
  // Excess bank colours the brick alone, the pointer staying white. A large sideslip fills the
  // brick, so the two warnings can show together.
  QSDpenColor(in.bankAngleExcess ? kPenYellow : kPenWhite);
  if (in.sideslipLarge)
    TurnedFill(kAttX, kAttY, roll, moved);
  else
    TurnedOutline(kAttX, kAttY, roll, moved);
  return 1;
}

int PfdAttitude::DrawPitchLimit() {
  const CDWDOUBLE& limit = pfd.inputs.pitchLimit;
  if (!Valid(limit)) return 1;
  // Screen y grows downward, so the limit is subtracted: a limit of 5 stands 5 x pitchScale above
  // the centre.
  const double y = kAttY - Held(limit.value, kPitchLimitRange) * pfd.sphere.pitchScale;
  QSDpenColor(kPenYellow);
  if (pfd.inputs.optionVBar) {
    OutlineAt(kAttX, y, kPitchLimitVBar, false);
    // Seven strokes rising 4.5 from the symbol's line.
    for (double x : {-9.0, -6.0, -3.0, 0.0, 3.0, 6.0, 9.0}) {
      // The feet drop 1 unit for 3 across, close to the chevron's 4 in 11: at x = 9 the foot is 3
      // below the point and the chevron about 3.3.
      const double foot = std::fabs(x) / 3.0;
      Line(kAttX + x, y + foot, kAttX + x, y + foot - 4.5);
    }
    return 1;
  }
  DrawAt(kAttX, y, kPitchLimitCrossbar);
  return 1;
}

int PfdAttitude::DrawFlightDirector() { return pfd.inputs.optionVBar ? DrawFdVBar() : DrawFdCrossbars(); }

// The wings show pitch and roll in one symbol, so both words must be valid. Otherwise a failure of
// either one raises the flag.
int PfdAttitude::DrawFdVBar() {
  const PFDInputs& in = pfd.inputs;
  if (Valid(in.fdPitch) && Valid(in.fdRoll)) {
    // Held at the same marks as the crossbars: drawn unclipped, a larger
    // command would put the bars across the other instruments.
    const double d = Held(in.pitch.value - in.fdPitch.value, kFdRange);
    // Negated, unlike the roll pointer: a roll command of 10 turns the wings by -10, while a roll
    // of 10 turns the pointer by +10.
    const double angle = -Held(in.fdRoll.value, 180.0);
    const double y = kAttY + d * pfd.sphere.pitchScale;
    QSDpenColor(kPenMagenta5);
    TurnedFill(kAttX, y, angle, kFdWingLeft);
    TurnedFill(kAttX, y, angle, kFdWingRight);
    QSDpenColor(kPenMagenta);
    TurnedOutline(kAttX, y, angle, kFdWingLeft);
    TurnedOutline(kAttX, y, angle, kFdWingRight);
  } else if (in.fdPitch.ssm == SSM_FW || in.fdRoll.ssm == SSM_FW) {
    DrawFdFlag();
  }
  return 1;
}

// Each bar depends on its own word, so one failed word removes just its bar. The flag appears only
// when both have failed, unlike in the V-bar style.
int PfdAttitude::DrawFdCrossbars() {
  const PFDInputs& in = pfd.inputs;
  if (Valid(in.fdPitch)) {
    // The bar shows the command relative to the present pitch: at pitch 5 with a command of 8, d
    // is -3 and the bar stands 3 x pitchScale above the centre.
    const double d = Held(in.pitch.value - in.fdPitch.value, kFdRange);
    const double y = kAttY + d * pfd.sphere.pitchScale;
    DrawAt(kAttX, y, kFdPitchBar);
  }
  if (Valid(in.fdRoll)) {
    // Roll is laid out sideways at the pitch scale, so a degree moves either bar equally far. A
    // positive command moves this one right.
    const double x = kAttX + Held(in.fdRoll.value, kFdRange) * pfd.sphere.pitchScale;
    DrawAt(x, kAttY, kFdRollBar);
  }
  if (in.fdPitch.ssm == SSM_FW && in.fdRoll.ssm == SSM_FW) DrawFdFlag();
  return 1;
}

int PfdAttitude::DrawFdFlag() {
  // This box spans x 166 to 184 and the flight path vector's flag 82 to 106 at the same height, so
  // both can show at once.
  pfd.DrawFlagBox(175, 102, kFdFlagBox, 175, 103, kCentred, kFdFlag);
  return 1;
}

int PfdAttitude::DrawFlightPathVector() {
  const PFDInputs& in = pfd.inputs;
  // When not selected, neither the symbol nor its flag is drawn, whatever the statuses say.
  if (!in.fpvSelected) return 1;
  if (Valid(in.fpvVertical) && Valid(in.fpvLateral)) {
    const double x = kAttX + Held(in.fpvLateral.value, kFpvRange) * pfd.sphere.pitchScale;
    // Added, not subtracted as for the pitch limit, so a positive vertical value moves the symbol
    // down the screen.
    const double y = kAttY + Held(in.fpvVertical.value, kFpvRange) * pfd.sphere.pitchScale;
    DrawAt(x, y, kFlightPathVector);
  } else if (in.fpvVertical.ssm == SSM_FW || in.fpvLateral.ssm == SSM_FW) {
    DrawFpvFlag();
  }
  return 1;
}

int PfdAttitude::DrawFpvFlag() {
  pfd.DrawFlagBox(94, 102, kFpvFlagBox, 95, 103, kCentred, kFpvFlag);
  return 1;
}

int PfdAttitude::DrawAttitudeFlag() {
  pfd.DrawFlagBox(134, 121, kAttitudeFlagBox, 134, 121, kCentred, kAttitudeFlag);
  return 1;
}

int PfdAttitude::DrawTcasPitchCues() {
  const PFDInputs& in = pfd.inputs;
  // The bounds are given separately for below and above, so Held, with its single symmetric limit,
  // does not fit. NaN is again replaced before the clamp.
  auto y = [&](double limit) {
    if (std::isnan(limit)) limit = 0.0;
    return kAttY - std::clamp(limit, kTcasCueLower, kTcasCueUpper) * pfd.sphere.pitchScale;
  };
  QSDpenColor(kPenRed);
  if (Valid(in.tcasPitchUpper)) {
    if (in.optionVBar)
      OutlineAt(kAttX, y(in.tcasPitchUpper.value), kTcasUpperVBar, false);
    else
      OutlineAt(kAttX, y(in.tcasPitchUpper.value), kTcasUpperCrossbar, false);
  }
  // The two limits are independent: either, both or neither may be drawn, and an invalid one is
  // left out without a flag.
  if (Valid(in.tcasPitchLower)) {
    if (in.optionVBar)
      OutlineAt(kAttX, y(in.tcasPitchLower.value), kTcasLowerVBar, false);
    else
      OutlineAt(kAttX, y(in.tcasPitchLower.value), kTcasLowerCrossbar, false);
  }
  return 1;
}

int PfdAttitude::DrawComparisonFlags() {
  // The phases are only read here, and a word appears while its phase is nonzero. The flags
  // argument is 0 rather than kCentred, so the x values are not the words' centres.
  if (pfd.flashA) pfd.text.Text(70, 179, kSlot2, 0.0, kPenYellow, 0, kPitchDisagreeText);
  if (pfd.flashB) pfd.text.Text(163, 179, kSlot2, 0.0, kPenYellow, 0, kRollDisagreeText);
  return 1;
}
