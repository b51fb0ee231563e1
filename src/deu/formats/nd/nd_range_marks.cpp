// The display's distance scale: range marks and arcs with their labels, the
// plan mode's rings and compass letters, the track line and the trend vector.
#include <cmath>
#include <cstring>

#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/formats/nd/nd_symbol_constants.h"
#include "gfx/qsd.h"

namespace {

// The tail and the lower end of a track line without a trend vector (the
// single-precision 88.6 of the line's shape).
constexpr double kTrackLineGap = 88.5999984741211;
// The track line leaves this much room beyond the trend vector's end.
constexpr double kTrackLineBeyondVector = 15.0;

constexpr double kCentredMark = 135.0;
constexpr double kExpandedMarks[] = {98.0, 196.0, 294.0};

// The trend vector's dashes: the distances flown from 0 to 30, 35 to 60 and
// 65 to 90 seconds; the curved one leaves the first fifth of each step blank.
constexpr double kDashFrom[] = {0.0, 35.0, 65.0};
constexpr double kDashTo[] = {30.0, 60.0, 90.0};
constexpr double kArcBlank = 0.2;

const NdRangeLabels* LabelsOf(int range) {
  for (const NdRangeLabels& l : kNdRangeLabels)
    if (l.range == range) return &l;
  return nullptr;
}

// How many 30-second steps of the trend vector fit the selected range; the
// track line starts where the last one ends.
int TrendSteps(int range) { return range < 10 ? 1 : range < 20 ? 2 : 3; }

}  // namespace

double CDEUFMT_ND::DriftRotation() const {
  const NDInputs& in = inputs;
  return in.headingUp && in.headingReference.IsNO() && in.driftAngle.IsNO() ? -in.driftAngle.value : 0.0;
}

void CDEUFMT_ND::DrawRangeLabel(QSD_POINT at, double angle, const char* text) {
  QSDrotatePoint(&at, angle);
  PrintLabel(at.x + centre.x, at.y + centre.y, 2, angle, kNdPenWhite, 0, "%s", text);
}

void CDEUFMT_ND::DrawRangeMarks() {
  const NDInputs& in = inputs;
  const double a = DriftRotation();
  const NdRangeLabels* labels = in.rangeNm.IsNO() ? LabelsOf(in.rangeNm.value) : nullptr;
  if (in.centred) {
    if (in.mode != kNdModeMap && !in.ecpByte53 && !in.trafficSelected) return;
    const double m = kCentredMark;
    const ShapeBuilder bars =
        ShapeBuilder().Pen(kNdPenWhite).Line({{-5, -m}, {5, -m}}).Line({{-5, m}, {5, m}});
    QSDdrawShape(bars.Data(), centre.x, centre.y, a, 1.0);
    if (labels) {
      DrawRangeLabel({-53, -143}, a, labels->centred);
      DrawRangeLabel({-53, 127}, a, labels->centred);
    }
    return;
  }
  const bool others = in.ecpByte53 || in.trafficSelected || in.optionFlags[2];
  const bool arcs = in.optionFlags[1] && in.headingReference.IsNO() && others;
  if (arcs) {
    QSDpenColor(kNdPenWhite);
    for (double r : kExpandedMarks) {
      const QSD_POINT radii{r, r};
      QSDarc(&centre, &radii, 0.0, 180.0);
    }
  } else {
    ShapeBuilder bars;
    bars.Pen(kNdPenWhite);
    for (double r : kExpandedMarks) bars.Line({{-5, -r}, {5, -r}});
    QSDdrawShape(bars.Data(), centre.x, centre.y, a, 1.0);
  }
  if (in.mode != kNdModeMap && !others) return;
  if (labels) DrawRangeLabel({-43, arcs ? -216.0 : -203.0}, a, labels->expanded);
}

void CDEUFMT_ND::DrawPlanRings() {
  QSDpenColor(kNdPenGreen);
  DrawLabel(262, 6, 3, 0.0, kNdPenGreen, 0, kNdPlanNorth);
  DrawLabel(268, 526, 2, 0.0, kNdPenGreen, 0, kNdPlanSouth);
  DrawLabel(537, 275, 2, 0.0, kNdPenGreen, 0, kNdPlanEast);
  DrawLabel(3, 275, 2, 0.0, kNdPenGreen, 0, kNdPlanWest);
  static const ShapeBuilder arrow =
      ShapeBuilder().Pen(kNdPenGreen).Fill({{286, 6}, {289, 12}, {283, 12}}).Line({{286, 12}, {286, 27}});
  QSDdrawShape(arrow.Data(), 0.0, 0.0, 0.0, 1.0);

  QSDpenColor(kNdPenWhite);
  const QSD_POINT outer{232, 232}, inner{116, 116};
  QSDarc(&centre, &outer, 95.0, 265.0);
  QSDarc(&centre, &outer, 275.0, 85.0);
  QSDarc(&centre, &inner, 100.0, 260.0);
  QSDarc(&centre, &inner, 280.0, 80.0);

  // The labels follow the range value whatever its status: the rings are
  // always there.
  const NdRangeLabels* labels = LabelsOf(inputs.rangeNm.value);
  if (!labels) return;
  const auto centred = [this](double y, const char* text) {
    const double x =
        kNdPlanLabelCentreX - (FontWidth(1) + FontSpacing(1)) * static_cast<double>(std::strlen(text)) / 2.0;
    DrawLabel(x, y, 1, 0.0, kNdPenWhite, 0, text);
  };
  centred(45, labels->planOuter);
  centred(508, labels->planOuter);
  centred(164, labels->planInner);
  centred(393, labels->planInner);
}

void CDEUFMT_ND::DrawTrackLine() {
  const NDInputs& in = inputs;
  if (in.centred && in.mode != kNdModeMap && !in.ecpByte53) return;
  if (!in.driftAngle.IsNO() || !in.rangeNm.IsNO() || in.rangeNm.value <= 0) return;
  const double r = in.centred ? kNdRadiusCentred : kNdRadiusExpanded;
  // The line begins where the trend vector ends: the same scale as the
  // vector's (whole design units per mile would put it 15 % short at 40 NM)
  // and the time of the vector's last dash.
  const int steps = TrendSteps(in.rangeNm.value);
  double y2 = -kTrackLineGap;
  if (in.mode == kNdModeMap && in.groundSpeed.IsNO())
    y2 = -(unitsPerNm * in.groundSpeed.value * kDashTo[steps - 1] / 3600.0) - kTrackLineBeyondVector;
  ShapeBuilder line;
  line.Pen(kNdPenWhite);
  // A vector reaching past the compass leaves no line ahead of it.
  if (y2 > -r) line.Line({{0, -r}, {0, y2}});
  if (in.centred) line.Line({{0, kTrackLineGap}, {0, r}});
  if (line.Items() > 1)
    QSDdrawShape(line.Data(), centre.x, centre.y, in.trackUp ? 0.0 : -in.driftAngle.value, 1.0);
}

void CDEUFMT_ND::DrawTrendVector() {
  const NDInputs& in = inputs;
  const NDFmcPair& pair = in.fmcPair;
  const int steps = TrendSteps(in.rangeNm.value);
  // A valid pair without a turn (a zero turn or radius) would make arcs of
  // no length: the aircraft flies straight and the straight vector shows it.
  const bool valid = pair.turnRadiusStatus == SSM_NO && pair.turnValueStatus == SSM_NO &&
                     pair.combinedStatus[0] == SSM_NO && pair.combinedStatus[1] == SSM_NO;
  if (valid && pair.turnValue != 0.0 && pair.turnRadius > 0.0) {
    QSDpenColor(kNdPenWhite);
    const double r = pair.turnRadius * unitsPerNm;
    const QSD_POINT radii{r, r};
    const double d = std::fabs(pair.turnValue) / 3.0, e = d * kArcBlank;
    const bool right = pair.turnValue > 0.0;
    const QSD_POINT at{right ? centre.x + r : centre.x - r, centre.y};
    // Each arc is one 30-second step further round the turn, as many as the
    // straight vector has dashes at this range.
    for (int i = 0; i < steps; ++i) {
      const double shift = i * d;
      if (right)
        QSDarc(&at, &radii, 180.0 - d - shift, 180.0 - e - shift);
      else
        QSDarc(&at, &radii, e + shift, d + shift);
    }
    return;
  }
  if (!in.groundSpeed.IsNO() || !(in.groundSpeed.value > 0.0) || !in.rangeNm.IsNO()) return;
  const double s = unitsPerNm * in.groundSpeed.value;
  ShapeBuilder dashes;
  dashes.Pen(kNdPenWhite);
  for (int i = 0; i < steps; ++i)
    dashes.Line({{0, -s * kDashFrom[i] / 3600.0}, {0, -s * kDashTo[i] / 3600.0}});
  QSDdrawShape(dashes.Data(), centre.x, centre.y, 0.0, 1.0);
}
