// The receiver blocks: the course receiver at the top right (approach and
// VOR modes) and bearing pointer 1's station at the lower left.
#include <cstring>
#include <string>

#include "deu/draw/text_engine.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/formats/nd/nd_labels.h"
#include "gfx/qsd.h"

namespace {

// Built on the first call and kept for the life of the program. The corners are offsets from the
// point handed to DrawFlag, so the box is 66 by 24 units around it.
const ShapeBuilder& ReceiverFlagBox() {
  static const ShapeBuilder s =
      ShapeBuilder().Pen(kNdPenYellow).Line({{-33, -12}, {33, -12}, {33, 12}, {-33, 12}}, true);
  return s;
}

// The smaller box, 52 by 20 units, serves the DME flags of both blocks and the pointer's receiver
// flag.
const ShapeBuilder& SmallFlagBox() {
  static const ShapeBuilder s =
      ShapeBuilder().Pen(kNdPenYellow).Line({{-26, -10}, {26, -10}, {26, 10}, {-26, 10}}, true);
  return s;
}

// A label field of the record as a string (it need not hold a terminator).
template <size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

// An identifier line is left out when it is empty or starts with a blank.
bool Shown(const std::string& text) { return !text.empty() && text[0] != ' '; }

}  // namespace

// The label text decides which failure inputs count, so it is read first. A failed VOR receiver
// replaces label, identifier and course with one flag; the DME line is worked out separately
// afterwards.
void CDEUFMT_ND::DrawNavSourceData() {
  const NDInputs& in = inputs;
  const std::string label = Field(in.navLabel);
  const QSD_POINT p = in.centred ? QSD_POINT{225, 275} : QSD_POINT{275, 423};
  // The comparison is exact. A label that matches neither VOR text cannot raise the receiver flag
  // here and goes on to the normal texts.
  const bool vor1 = label == NDreceiverLabel(false, 1), vor2 = label == NDreceiverLabel(false, 2);
  if ((vor1 && in.vor1Fail) || (vor2 && in.vor2Fail)) {
    DrawFlag(ReceiverFlagBox(), p.x, p.y, 2, label.c_str());
  } else {
    // The label's status gates the label and the identifier together, but not the course below.
    if (in.navLabelStatus == SSM_NO) {
      DrawLabel(393, 2, 2, 0.0, kNdPenGreen, 0, label.c_str());
      std::string ident;
      char text[32];
      // The identifier is preferred, then the tuned frequency, then a fixed text.
      if (in.navIdentStatus == SSM_NO) {
        ident = Field(in.navIdent);
      } else if (in.navFrequency.IsNO()) {
        std::snprintf(text, sizeof text, kNdVorFrequencyFormat, in.navFrequency.value);
        ident = text;
      } else {
        ident = kNdNoIdentNav;
      }
      if (Shown(ident)) DrawLabel(473, 2, 2, 0.0, kNdPenWhite, 0, ident.c_str());
    }
    // Without computed data the label stays and dashes stand for the value; with the remaining
    // statuses the label goes too.
    if (in.selectedCourse.IsNO()) {
      DrawLabel(473, 26, 1, 0.0, kNdPenWhite, 0, kNdCourseLabel);
      PrintLabel(503, 22, 2, 0.0, kNdPenWhite, 0, kNdReadoutFormat, in.selectedCourse.value);
    } else if (in.selectedCourse.IsNCD()) {
      DrawLabel(473, 26, 1, 0.0, kNdPenWhite, 0, kNdCourseLabel);
      DrawLabel(503, 22, 2, 0.0, kNdPenWhite, 0, kNdDashes);
    }
  }

  // The DME line stays whatever the receiver shows.
  const bool side1 = vor1 || label == NDreceiverLabel(true, 1);
  // Either kind of receiver label selects its side's DME failure input. With a label of neither
  // side no DME flag is drawn, and the distance status alone decides.
  const bool side2 = vor2 || label == NDreceiverLabel(true, 2);
  if (side1 && in.dme1Fail) {
    DrawFlag(SmallFlagBox(), 505, 52, 1, kNdDmeFlag1);
  } else if (side2 && in.dme2Fail) {
    DrawFlag(SmallFlagBox(), 505, 52, 1, kNdDmeFlag2);
  } else if (in.dmeDistance.IsNO()) {
    QSDpenColor(kNdPenWhite);
    // A distance exactly at the limit still takes the short format. The long one starts 6 units
    // further right.
    if (in.dmeDistance.value > kNdLongDistance)
      PrintLabel(510, 43, 2, 0.0, kNdPenWhite, 0, kNdSpeedFormat, in.dmeDistance.value);
    else
      PrintLabel(504, 43, 2, 0.0, kNdPenWhite, 0, kNdShortDistanceFormat, in.dmeDistance.value);
    DrawLabel(473, 47, 1, 0.0, kNdPenWhite, 0, kNdDmeLabel);
  } else if (in.dmeDistance.IsNCD()) {
    DrawLabel(473, 47, 1, 0.0, kNdPenWhite, 0, kNdDmeLabel);
    DrawLabel(510, 45, 2, 0.0, kNdPenWhite, 0, kNdDashes);
  }
}

// Without a valid label nothing of the block is drawn, its DME line included.
void CDEUFMT_ND::DrawBearingData1() {
  const NDInputs& in = inputs;
  if (in.bearing1LabelStatus != SSM_NO) return;
  const std::string label = Field(in.bearing1Label);
  const bool adf = label == NDpointerLabel(true, 1);
  const bool vor = label == NDpointerLabel(false, 1);
  if ((adf && in.adf1Fail) || (vor && in.vor1Fail)) {
    DrawFlag(SmallFlagBox(), 31, 513, 1, label.c_str());
  } else {
    const int pen = in.bearing1Pen;
    QSDpenColor(pen);
    DrawLabel(1, 490, 2, 0.0, pen, 0, label.c_str());
    std::string ident;
    char text[32];
    if (in.bearing1IdentStatus == SSM_NO) {
      ident = Field(in.bearing1Ident);
    } else if (in.bearing1Frequency.IsNO()) {
      // A label that is neither ADF nor VOR takes the VOR format.
      std::snprintf(text, sizeof text, adf ? kNdAdfFrequencyFormat : kNdVorFrequencyFormat,
                    in.bearing1Frequency.value);
      ident = text;
    } else {
      ident = kNdNoIdentBearing;
    }
    // The ADF mode input hides only the identifier line; the label above it stays.
    if (Shown(ident) && !(adf && in.adf1Mode)) DrawLabel(1, 510, 2, 0.0, pen, 0, ident.c_str());
  }
  if (adf) return;
  // A VOR's DME line, under a flagged receiver too.
  if (in.dme1Fail) {
    DrawFlag(SmallFlagBox(), 31, 538, 1, kNdDmeFlag1);
    return;
  }
  // Here every status but a valid one gives dashes, whereas the course receiver's block shows them
  // only for no computed data.
  char distance[32];
  if (in.bearing1Distance.IsNO())
    std::snprintf(distance, sizeof distance,
                  in.bearing1Distance.value > kNdLongDistance ? kNdSpeedFormat : kNdShortDistanceFormat,
                  in.bearing1Distance.value);
  else
    std::snprintf(distance, sizeof distance, "%s", kNdDashes);
  DrawLabel(1, 537, 1, 0.0, kNdPenGreen, 0, kNdDmeLabel);
  DrawLabel(33, 534, 2, 0.0, kNdPenGreen, 0, distance);
}
