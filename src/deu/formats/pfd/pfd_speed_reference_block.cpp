// The speed reference block below the speed tape, the marker beacon and the
// centred, side and corner annunciations.
#include <algorithm>
#include <cstring>
#include <string>

#include "deu/draw/placed_shapes.h"
#include "deu/formats/pfd/pfd_altitude_layout.h"
#include "deu/formats/pfd/pfd_format.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "deu/formats/pfd/pfd_speed_reference_block.h"
#include "lib/data_words.h"

using namespace deudraw;
using namespace pfd;

namespace {

// Turns the mode, status and flag fields of pfd.inputs into text and small shapes at fixed screen
// positions. The speed reference block chooses its layout by speedSourceMode, while the beacon and
// the annunciations are gated by single flags; the beacon and the centred text also take their pen
// and wording from the record. Nothing is kept between calls, and every Draw method here returns 1
// whether or not it drew.
constexpr int kSlot1 = 1, kSlot2 = 2, kSlot3 = 3;
constexpr int kFlagsCentred = 0xa;

constexpr QSD_POINT kArrow[] = {{4, 0}, {8, -2}, {15, -2}, {15, 2}, {8, 2}, {4, 0}};

bool Valid(const CDWDOUBLE& w) { return w.ssm == SSM_NO; }

// A text field of the record, which need not end in a zero byte.
template <size_t N>
std::string Field(const char (&field)[N]) {
  // strnlen stops at N, so a completely filled field yields all N characters without reading past
  // the array. The copy also supplies the zero byte that callers need for c_str().
  return std::string(field, strnlen(field, N));
}

}  // namespace

int PfdSpeedReferenceBlock::Draw() {
  const PFDInputs& in = pfd.inputs;
  QSDpenColor(kPenGreen);
  // Shared layout of modes 1 to 3. The mode label is drawn even when the value is not valid, so
  // the block then shows its label with no number under it.
  auto labelled = [&](const CDWDOUBLE& value, int mode) {
    pfd.DrawLabel(64, 239, kSlot1, kPenGreen, 0, kSpeedRefModeLabels[mode]);
    if (Valid(value)) pfd.PrintLabel(64, 252, kSlot1, kPenGreen, 0, kSpeedRefFormat, value.value);
  };
  switch (in.speedSourceMode) {
    case 1:
      labelled(in.speedRefA, 1);
      break;
    case 2:
      labelled(in.speedRefB, 2);
      break;
    case 3:
      labelled(in.speedRefD, 3);
      break;
    case 4:
      QSDpenColor(kPenWhite);
      FillAt(64, 245, kArrow);
      // The arrow above stands for the mode by itself; the number joins it only when it is valid
      // and has reached kSpeedRefArrowShown.
      if (Valid(in.speedRefF) && in.speedRefF.value >= kSpeedRefArrowShown)
        pfd.PrintLabel(64, 252, kSlot1, kPenWhite, 0, kSpeedRefFormat, in.speedRefF.value);
      break;
    case 5:
      pfd.DrawLabel(64, 239, kSlot1, kPenGreen, 0, kSpeedRefModeLabels[5]);
      pfd.PrintLabel(64, 252, kSlot1, kPenGreen, 0, kSpeedRefFormat, kSpeedRefFixedValue);
      break;
    case 6:
      pfd.DrawLabel(58, 239, kSlot1, kPenGreen, 0, kSpeedRefModeLabels[6]);
      pfd.DrawLabel(76, 239, kSlot1, kPenGreen, 0, kSpeedRefWeightLabel);
      pfd.PrintLabel(58, 252, kSlot1, kPenGreen, 0, kSpeedRefWeightFormat, in.speedValueInt.value);
      pfd.DrawLabel(82, 252, kSlot1, kPenGreen, 0,
                    in.optionSpeedReferenceLabel ? kSpeedRefWeightUnitA : kSpeedRefWeightUnitB);
      break;
    case 7: {
      const double airspeed = std::max(in.airspeed.value, kSpeedRefAirspeedFloor);
      // The airspeed is floored first, so low readings count as kSpeedRefAirspeedFloor. The
      // comparison is strict: a difference of exactly kSpeedRefMargin leaves the block empty.
      if (Valid(in.speedRefD) && airspeed - in.speedRefD.value > kSpeedRefMargin) {
        pfd.DrawLabel(46, 239, kSlot1, kPenGreen, 0, kSpeedRefModeLabels[7]);
        pfd.PrintLabel(46, 248, kSlot1, kPenGreen, 0, kSpeedRefFormat, in.speedRefD.value);
      }
      break;
    }
    default:
      break;
  }
  return 1;
}

int PfdMarkerBeacon::Draw() {
  const PFDInputs& in = pfd.inputs;
  // The off phase of the flash draws nothing at all, disc included.
  if (!pfd.flashC) return 1;
  const QSD_POINT centre{195, 79}, radii{9, 9};
  // The background disc goes first to blank what lies beneath; drawn later it would cover the ring
  // and the letters.
  QSDpenColor(kPenBackground);
  QSDfilledEllipse(&centre, &radii);
  QSDpenColor(in.markerPen);
  QSDcircle(&centre, &radii);
  pfd.DrawLabel(189, 75, kSlot2, in.markerPen, 0, Field(in.markerText).c_str());
  return 1;
}

int PfdAnnunciations::DrawCentreAnnunciation() {
  const PFDInputs& in = pfd.inputs;
  if (in.centreAnnunShown)
    pfd.DrawLabel(133, 242, kSlot3, in.centreAnnunPen, kFlagsCentred, Field(in.centreAnnunText).c_str());
  return 1;
}

int PfdAnnunciations::DrawSideAnnunciation() {
  if (!pfd.inputs.sideAnnunShown) return 1;
  pfd.DrawLabel(234, 263, kSlot1, kPenYellow, 0, kSideAnnunciation1);
  pfd.DrawLabel(222, 273, kSlot1, kPenYellow, 0, kSideAnnunciation2);
  return 1;
}

int PfdAnnunciations::DrawCornerAnnunciation() {
  if (pfd.inputs.cornerAnnunShown) pfd.DrawLabel(223, 291, kSlot1, kPenYellow, 0, kCornerAnnunciation);
  return 1;
}
