// The flight mode annunciator across the top of the display and the source
// caution at the lower left.
#include "deu/formats/pfd/pfd_annunciator.h"
#include "deu/draw/placed_shapes.h"
#include "deu/formats/pfd/pfd_format.h"
#include "deu/formats/pfd/pfd_layout.h"

using namespace deudraw;
using namespace pfd;

namespace {

constexpr int kSlot1 = 1, kSlot2 = 2, kSlot3 = 3;
constexpr int kCentred = 0xa, kCentredX = 0x2, kCentredXBottom = 0x6;
// Reference point in the middle of the band's lower edge. The band runs from x 46 to 220 and y 0
// to 19, and the separators near 106 and 160 divide it into the columns for thrust, roll and
// pitch. The mode texts in Draw use absolute positions, so moving this point does not move them.
constexpr double kFx = 133, kFy = 19;

constexpr QSD_POINT kBand[] = {{-87, -19}, {87, -19}, {87, 0}, {-87, 0}};
constexpr QSD_POINT kSeparatorLeft[] = {{-27, -19}, {-26, -19}, {-26, 0}, {-27, 0}};
constexpr QSD_POINT kSeparatorRight[] = {{27, -19}, {26, -19}, {26, 0}, {27, 0}};
// The grey band with its two white separators, about the reference point.
constexpr ShapeItem kBandShape[] = {PenItem(kPenGrey), FillItem(kBand), PenItem(kPenWhite),
                                    FillItem(kSeparatorLeft), FillItem(kSeparatorRight)};
constexpr QSD_POINT kWideChangeBox[] = {{-29, -6}, {29, -6}, {29, 6}, {-29, 6}};
constexpr QSD_POINT kRollChangeBox[] = {{-25, -6}, {25, -6}, {25, 6}, {-25, 6}};
constexpr QSD_POINT kCautionBox[] = {{-14, -5}, {14, -5}, {14, 5}, {-14, 5}};
// Wide above and narrow below, a single outline around two centred lines of different length.
constexpr QSD_POINT kWarningBox[] = {{-29, 15}, {29, 15},  {29, 32},  {11, 32},
                                     {11, 45},  {-11, 45}, {-11, 32}, {-29, 32}};
constexpr QSD_POINT kStatusBox[] = {{-18, -8}, {18, -8}, {18, 8}, {-18, 8}};

}  // namespace

// Paints the band first, since the mode texts lie on it. The cautions and the status or warning
// are placed relative to kFx and kFy.
int PfdModeAnnunciator::Draw() {
  const PFDInputs& in = pfd.inputs;
  DrawAt(kFx, kFy, kBandShape);

  if (in.fmaRightCaution) {
    QSDpenColor(kPenYellow);
    if (in.fmaRightCautionBox) OutlineAt(kFx + kFmaCautionX, kFy + kFmaCautionY, kCautionBox);
    pfd.text.Text(kFx + kFmaCautionX + kFmaCautionWordX, kFy + kFmaCautionY + kFmaCautionWordY, kSlot1, 0.0,
                  kPenYellow, 0, kFmaRightCaution);
  }
  if (in.fmaLeftCaution) {
    QSDpenColor(kPenYellow);
    // The box position is mirrored by subtracting kFmaCautionX, but the word's offset is still
    // added, because it is measured from the box centre and is the same on both sides.
    if (in.fmaLeftCautionBox) OutlineAt(kFx - kFmaCautionX, kFy + kFmaCautionY, kCautionBox);
    pfd.text.Text(kFx - kFmaCautionX + kFmaCautionWordX, kFy + kFmaCautionY + kFmaCautionWordY, kSlot1, 0.0,
                  kPenYellow, 0, kFmaLeftCaution);
  }
  // Needs the option as well as the input. Without the option, a warning leaves the normal status
  // text in place. Warning and status never appear together.
  if (in.afdsWarning && in.optionAfdsWarning) {
    pfd.text.Text(kFx, kFy - kFmaWarningLine1, kSlot3, 0.0, kPenYellow, kCentredX, kAfdsWarning1);
    pfd.text.Text(kFx, kFy - kFmaWarningLine2, kSlot3, 0.0, kPenYellow, kCentredX, kAfdsWarning2);
    QSDpenColor(kPenYellow);
    if (in.afdsWarningBox) OutlineAt(kFx, kFy - 1, kWarningBox);
  } else {
    QSDpenColor(kPenGreen);
    if (in.afdsStatusChanged) OutlineAt(kFx, kFy + kFmaCautionY, kStatusBox);
    pfd.text.Text(kFx, kFy - kFmaStatusY, kSlot3, 0.0, kPenGreen, kCentredXBottom, in.afdsStatusText);
  }

  // Every change box takes the thrust mode's pen.
  const int boxPen = in.thrustModePen;
  // Set again before each box, so that no box depends on the pen used by the text call before it.
  QSDpenColor(boxPen);
  if (in.thrustModeChanged) OutlineAt(76, 6, kWideChangeBox);
  QSDpenColor(boxPen);
  pfd.text.Text(75, 6, kSlot2, 0.0, boxPen, kCentred, in.thrustModeText);
  QSDpenColor(boxPen);
  // The box follows the thrust mode's pen while the pitch text stays green; the roll mode below
  // works the same way.
  if (in.pitchModeChanged) OutlineAt(190, 6, kWideChangeBox);
  pfd.text.Text(190, 6, kSlot2, 0.0, kPenGreen, kCentred, in.pitchModeText);
  QSDpenColor(boxPen);
  if (in.rollModeChanged) OutlineAt(133, 6, kRollChangeBox);
  pfd.text.Text(133, 6, kSlot2, 0.0, kPenGreen, kCentred, in.rollModeText);
  // Armed modes go on a second line in white, without change boxes. The thrust column has no such
  // line.
  pfd.text.Text(191, 16, kSlot1, 0.0, kPenWhite, kCentred, in.pitchArmedText);
  pfd.text.Text(133, 16, kSlot1, 0.0, kPenWhite, kCentred, in.rollArmedText);
  return 1;
}

// Shows one caution at most, in the order A, B, display source. With none active it returns before
// the text calls, so neither pointer is null when used.
int PfdSourceCaution::Draw() {
  const PFDInputs& in = pfd.inputs;
  const char* first = nullptr;
  const char* second = nullptr;
  if (in.sourceCautionA) {
    first = kSourceCaution1;
    second = kSourceCautionA2;
  } else if (in.sourceCautionB) {
    first = kSourceCaution1;
    second = kSourceCautionB2;
  } else if (in.displaySourceCaution) {
    first = kDisplaySource1;
    second = kDisplaySource2;
  } else {
    return 1;
  }
  pfd.text.Text(1, 282, kSlot1, 0.0, kPenYellow, 0, first);
  pfd.text.Text(1, 292, kSlot1, 0.0, kPenYellow, 0, second);
  return 1;
}
