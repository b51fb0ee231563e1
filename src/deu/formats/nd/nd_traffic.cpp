// The collision-avoidance traffic picture and the own aircraft on the plan map.
#include <cmath>

#include "deu/draw/polar.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/formats/nd/nd_symbol_constants.h"
#include "gfx/qsd.h"
#include "lib/great_circle.h"

namespace {

// The marker values here and below are whole numbers that a double holds exactly, so == finds
// them; a value merely close to a marker counts as real data.
bool NoBearing(double b) { return b == -999.0 || b == -888.0; }
bool NoDistance(double d) { return d == -1.0 || d == -2.0; }
bool NoAltitude(double a) { return a == -10000.0 || a == -20000.0; }
bool NoPosition(double v) { return v == -999.0 || v == -888.0; }

// The threat level 0 to 4 of a record, or -1 for any other value: such a
// record has no symbol and no pen, and nothing of it is drawn.
int LevelOf(const NDTrafficRecord& r) {
  // The level arrives as a double: 3.0 gives 3, while 2.5, 7 and a value that is not a number give
  // -1.
  const double l = r.threatLevel;
  return l >= 0.0 && l <= 4.0 && l == std::floor(l) ? static_cast<int>(l) : -1;
}

int TagPen(int level) { return level == 4 ? kNdPenRed : level >= 2 ? kNdPenYellow : kNdPenWhite; }

// `level` must be 0 to 4, since it picks the table row; DrawTraffic drops -1 beforehand. Levels 2
// and 3 share a row, and the sign of the rate picks the column: falling, steady or climbing.
const ShapeBuilder& SymbolOf(const NdSymbols& s, int level, double rate) {
  const ShapeBuilder* kinds[4][3] = {
      {&s.otherShapeArrowDown, &s.otherShape, &s.otherShapeArrowUp},
      {&s.proximateShapeArrowDown, &s.proximateShape, &s.proximateShapeArrowUp},
      {&s.taShapeArrowDown, &s.taShape, &s.taShapeArrowUp},
      {&s.raShapeArrowDown, &s.raShape, &s.raShapeArrowUp},
  };
  const int kind = level == 4 ? 3 : level >= 2 ? 2 : level;
  return *kinds[kind][rate < 0.0 ? 0 : rate > 0.0 ? 2 : 1];
}

}  // namespace

// Absolute altitude is preferred to relative. With neither there is no text, but the arrow for a
// climb or descent is still drawn.
void CDEUFMT_ND::DrawTrafficLine(const NDTrafficRecord& r, int row, int pen) {
  // Rows: the resolution advisory's line, then the traffic advisory's under
  // it, so both show when both are there.
  const double* t = symbols.trafficTextTable;
  const double x = t[9 + 3 * row], y = t[10 + 3 * row];
  const int slot = static_cast<int>(t[11 + 3 * row]);
  QSDpenColor(pen);
  if (!NoAltitude(r.altitude))
    PrintLabel(x, y, slot, 0.0, pen, 0, kNdTrafficLineAltitudeFormat, r.distance, r.altitude / 100.0);
  else if (!NoAltitude(r.relativeAltitude))
    PrintLabel(x, y, slot, 0.0, pen, 0, kNdTrafficLineRelativeFormat, r.distance, r.relativeAltitude / 100.0);
  const QSD_POINT mark = symbols.trafficMarkPoints[row];
  if (r.verticalRate < 0.0)
    QSDdrawShape(symbols.downArrowShape.Data(), mark.x, mark.y, 0.0, 1.0);
  else if (r.verticalRate > 0.0)
    QSDdrawShape(symbols.upArrowShape.Data(), mark.x, mark.y, 0.0, 1.0);
}

// Sorts the records in one pass: those without a bearing can become a text line, those out of
// range can raise the off-scale text, and the others get a symbol with an altitude tag.
void CDEUFMT_ND::DrawTraffic() {
  const NDInputs& in = inputs;
  if (!in.trafficSelected || NoPosition(in.presentLat.value) || NoPosition(in.presentLon.value)) return;
  if (!ReferenceUsable()) return;
  const double* table = symbols.trafficTextTable;
  const int tagSlot = static_cast<int>(table[0]), altitudeSlot = static_cast<int>(table[1]),
            remainderSlot = static_cast<int>(table[2]);
  const double dy = kNdTrafficTagOffset;
  // The two line flags let only the first record of each kind have its line. The off-scale flags
  // are gathered in the loop and drawn once after it.
  bool raOffScale = false, taOffScale = false, raLine = false, taLine = false;
  for (const NDTrafficRecord& r : in.trafficRecords) {
    if (!r.valid || NoDistance(r.distance)) continue;
    const int level = LevelOf(r);
    if (level < 0) continue;
    // Without a bearing there is no place on the map, so only levels 4 and 3 show, as text. This
    // comes before the range test, so such a record beyond the range still gets its line.
    if (NoBearing(r.bearing)) {
      if (level == 4 && !raLine) {
        raLine = true;
        DrawTrafficLine(r, 0, kNdPenRed);
      } else if (level == 3 && !taLine) {
        taLine = true;
        DrawTrafficLine(r, 1, kNdPenYellow);
      }
      continue;
    }
    // A distance equal to the range is already off scale. Levels 0 to 2 are dropped here without
    // any text.
    if (in.rangeNm.value <= r.distance) {
      if (level == 4) raOffScale = true;
      if (level == 3) taOffScale = true;
      continue;
    }
    QSD_POINT p{};
    NDpolarPoint(r.bearing, r.distance, unitsPerNm, centre.x, centre.y, &p);
    QSDdrawShape(SymbolOf(symbols, level, r.verticalRate).Data(), p.x, p.y, 0.0, 1.0);
    const int pen = TagPen(level);
    if (!NoAltitude(r.relativeAltitude)) {
      const double v = r.relativeAltitude;
      const bool above = v > 0.0;
      const double ty = above ? p.y - dy : p.y + dy;
      const int flags = above ? 6 : 2;
      // A value of -30 gives the just-below text, -50 goes to the minus format as 0.5, and 0 goes
      // to the plus format.
      if (v > -50.0 && v < 0.0)
        DrawLabel(p.x, ty, tagSlot, 0.0, pen, flags, kNdTrafficJustBelow);
      else if (v > 0.0 && v < 50.0)
        DrawLabel(p.x, ty, tagSlot, 0.0, pen, flags, kNdTrafficJustAbove);
      else
        PrintLabel(p.x, ty, tagSlot, 0.0, pen, flags, v < 0.0 ? kNdTrafficMinusFormat : kNdTrafficPlusFormat,
                   std::fabs(v) / 100.0);
    } else if (!NoAltitude(r.altitude)) {
      // Whole thousands at the symbol, the remainder's whole hundreds above
      // it (traffic above the radio altitude) or below it; the gap is the
      // thousands text's own height.
      const double a = r.altitude;
      const bool above = a > in.radarAltitudeInput.value;
      // For an altitude of 12700 this text gets 12 and the remainder text below gets 7.
      PrintLabel(p.x, p.y, altitudeSlot, 0.0, kNdPenWhite, 0, kNdTrafficThousandsFormat,
                 std::floor(a / 1000.0));
      // The shifted origin carries the remainder clear of the thousands. It must go back to zero
      // afterwards, or later drawing would be shifted too.
      QSDsetOrigin(0.0, above ? -kNdTrafficRemainderGap - FontHeight(altitudeSlot) : kNdTrafficRemainderGap);
      PrintLabel(p.x, above ? p.y - dy : p.y + dy, remainderSlot, 0.0, pen, above ? 6 : 2,
                 kNdTrafficHundredsFormat, std::floor(std::fmod(a, 1000.0) / 100.0));
      QSDsetOrigin(0.0, 0.0);
    }
  }
  const QSD_POINT off{table[6], table[7]};
  const int offSlot = static_cast<int>(table[8]);
  // Both texts share one place, so a level 4 record off scale hides the level 3 text.
  if (raOffScale)
    DrawLabel(off.x, off.y, offSlot, 0.0, kNdPenRed, 0, kNdTrafficOffScale);
  else if (taOffScale)
    DrawLabel(off.x, off.y, offSlot, 0.0, kNdPenYellow, 0, kNdTrafficOffScale);
}

void CDEUFMT_ND::DrawPlanAircraft() {
  const NDInputs& in = inputs;
  if (!in.presentLat.IsNO() || !in.presentLon.IsNO() || !in.planRefLat.IsNO() || !in.planRefLon.IsNO() ||
      !in.trueHeading.IsNO())
    return;
  const double lat = in.presentLat.value, lon = in.presentLon.value;
  const double refLat = in.planRefLat.value, refLon = in.planRefLon.value;
  const double d = AVMgcDistance(lat, lon, refLat, refLon);
  if (!(in.rangeNm.value > d)) return;
  double x = 0.0, y = 0.0;
  QSDmapPoint(refLat, refLon, lat, lon, &x, &y, compassRadius, centre.x, centre.y, in.rangeNm.value, 0.0);
  // Beyond the latitude limit a small circle marks the place without a direction, as the direction
  // of true north changes quickly with position near the poles.
  if (std::fabs(refLat) > kNdPlanAircraftLatitudeLimit) {
    QSDpenColor(kNdPenGreen);
    const QSD_POINT at{x, y}, radii{4, 4};
    QSDcircle(&at, &radii);
    return;
  }
  // The nose is at the origin and the body runs down from it, so the turn by the heading is about
  // the nose, which stays on the aircraft's position.
  static const ShapeBuilder aircraft = ShapeBuilder()
                                           .Pen(kNdPenWhite)
                                           .Line({{0, 0},
                                                  {5, 6},
                                                  {5, 19},
                                                  {26, 36},
                                                  {26, 40},
                                                  {5, 33},
                                                  {5, 49},
                                                  {8, 52},
                                                  {8, 58},
                                                  {0, 53},
                                                  {-8, 58},
                                                  {-8, 52},
                                                  {-5, 49},
                                                  {-5, 33},
                                                  {-26, 40},
                                                  {-26, 36},
                                                  {-5, 19},
                                                  {-5, 6},
                                                  {0, 0}});
  QSDdrawShape(aircraft.Data(), x, y, -in.trueHeading.value, 1.0);
}
