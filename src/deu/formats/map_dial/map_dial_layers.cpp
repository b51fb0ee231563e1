// The heading/map dial's map layers of its own: traffic, weather returns and
// the plan-mode aircraft.
#include <cmath>
#include <cstdio>

#include "deu/draw/polar.h"
#include "deu/formats/map_dial/map_dial_format.h"
#include "deu/formats/map_dial/map_dial_texts.h"
#include "gfx/qsd.h"

namespace {

// The compares are exact, so the stored marker must arrive unchanged: -999.0 means no bearing,
// while -998.9 is plotted as a real one.
bool NoBearing(double b) { return b == -999.0 || b == -888.0; }
bool NoDistance(double d) { return d == -1.0 || d == -2.0; }
// Both markers lie far below any flyable altitude, so zero and small negative altitudes still
// count as data.
bool NoAltitude(double a) { return a == -10000.0 || a == -20000.0; }

// The symbol row of a threat level; -1 for a level without a symbol.
int ThreatRow(int32_t level) {
  // Rows index the first dimension of layout.traffic, so the two orders must change together.
  // Level 2 has no row: level 3 gives 2 and level 4 gives 3.
  switch (level) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 3:
      return 2;
    case 4:
      return 3;
    default:
      return -1;
  }
}

}  // namespace

// One pass sorts the targets by range. Those inside get a symbol and an altitude label; those
// outside get a text and arrow if they carry an advisory. The pass also gathers the flags from
// which the advisory notice is drawn after the loop.
void CDEUFMT_MAPDIAL::DrawTraffic() {
  const MapDialBlock& in = inputs;
  const bool reference = in.mapReferenceLatitude.ssm == SSM_NO && in.mapReferenceLongitude.ssm == SSM_NO;
  // Written as a negated compare so that a NaN scale is refused along with zero and negative ones.
  if (!in.trafficSelected || !reference || !OrientationValid() || !(mapScale > 0.0)) return;
  const MapDialLayout& l = layout;
  bool advisory[2] = {};  // resolution, traffic advisory shown in range
  bool offScale[2] = {};  // drawn beyond the range
  for (int i = 0; i < kMapDialTrafficDrawn; ++i) {
    const MapDialTraffic& t = in.trafficTargets[i];
    if (!t.shown || NoBearing(t.bearing) || NoDistance(t.distance)) continue;
    // The variant is the column of layout.traffic: 0 level, 1 climbing, 2 descending.
    const int variant = t.verticalRate > 0 ? 1 : t.verticalRate < 0 ? 2 : 0;
    // The compare is strict, so a target exactly at the range counts as off scale.
    if (in.mapRange > t.distance) {
      QSD_POINT p;
      NDpolarPoint(t.bearing, t.distance, mapScale, l.mapCentre.x, l.mapCentre.y, &p);
      const int row = ThreatRow(t.threatLevel);
      if (row >= 0) DrawShape(l.traffic[row][variant], p.x, p.y);
      char text[32];
      // Relative altitude wins when present; the absolute altitude is the fallback, split into two
      // text sizes.
      if (!NoAltitude(t.relativeAltitude)) {
        const double rel = t.relativeAltitude;
        const double h = QSDtextHeight(l.trafficTextSizes[0]);
        // With y down, a higher target has its label above the symbol, lifted by the text height;
        // a lower or level one has it below.
        const double oy = rel > 0 ? kMapDialTrafficTextOffset - h : 9.0;
        // Differences under 50 either way use fixed texts. Zero matches neither test and takes the
        // plus format; -300 takes the minus format with 3.0.
        if (rel > -50 && rel < 0)
          std::snprintf(text, sizeof text, "%s", kMapDialTrafficSmallDescent);
        else if (rel > 0 && rel < 50)
          std::snprintf(text, sizeof text, "%s", kMapDialTrafficSmallClimb);
        else
          std::snprintf(text, sizeof text, rel < 0 ? kMapDialTrafficMinus : kMapDialTrafficPlus,
                        std::fabs(rel) / 100.0);
        DrawText(p.x - 18, p.y + oy, l.trafficTextSizes[0], 0.0, text);
      } else if (!NoAltitude(t.altitude)) {
        const double h = QSDtextHeight(l.trafficTextSizes[1]);
        // Without a valid own altitude there is nothing to compare with, so the label goes below.
        const bool above = in.altitude.ssm == SSM_NO && t.altitude > in.altitude.value;
        const double oy = above ? -7 - h : 7;
        // Thousands and hundreds are truncated, not rounded: 12345 gives 12 here and 3 in the
        // smaller text.
        std::snprintf(text, sizeof text, kMapDialTrafficThousands, std::trunc(t.altitude / 1000.0));
        DrawText(p.x - 12, p.y + oy, l.trafficTextSizes[1], 0.0, text);
        std::snprintf(text, sizeof text, kMapDialTrafficSmall,
                      std::trunc(std::fmod(t.altitude, 1000.0) / 100.0));
        DrawText(p.x, p.y + oy, l.trafficTextSizes[2], 0.0, text);
      }
      if (t.threatLevel == 4) advisory[0] = true;
      if (t.threatLevel == 3) advisory[1] = true;
      continue;
    }
    // Index 0 is the resolution advisory and 1 the traffic advisory, the order of the off-scale
    // places in the layout.
    const int k = t.threatLevel == 4 ? 0 : t.threatLevel == 3 ? 1 : -1;
    // The first off-scale target of a kind takes its place; later ones are skipped, even if
    // nearer.
    if (k < 0 || offScale[k]) continue;
    // Each advisory has its own place, so both read when both are off scale.
    QSDpenColor(k == 0 ? 4 : 14);
    char text[48] = {};
    // The preference is the reverse of the in-range label: absolute altitude first, then relative.
    // With neither, the text stays empty but the arrow is still drawn and the place is taken.
    if (!NoAltitude(t.altitude))
      std::snprintf(text, sizeof text, kMapDialOffScaleFormats[k][0], t.distance, t.altitude / 100.0);
    else if (!NoAltitude(t.relativeAltitude))
      std::snprintf(text, sizeof text, kMapDialOffScaleFormats[k][1], t.distance, t.relativeAltitude / 100.0);
    if (text[0]) DrawText(l.offScaleText[k].x, l.offScaleText[k].y, l.offScaleText[k].size, 0.0, text);
    if (t.verticalRate < 0)
      DrawShape(l.offScaleDown, l.offScaleArrow[k].x, l.offScaleArrow[k].y);
    else if (t.verticalRate > 0)
      DrawShape(l.offScaleUp, l.offScaleArrow[k].x, l.offScaleArrow[k].y);
    offScale[k] = true;
  }
  if (in.trafficNoticeRed || in.trafficNoticeAmber) {
    QSDpenColor(in.trafficNoticeRed ? 4 : 14);
    DrawText(l.trafficNotice.x, l.trafficNotice.y, l.trafficNotice.size, 0.0, kMapDialTrafficNotice);
  }
  if (advisory[0] || advisory[1]) {
    QSDpenColor(advisory[0] ? 4 : 14);
    DrawText(l.advisoryNotice.x, l.advisoryNotice.y, l.advisoryNotice.size, 0.0, kMapDialAdvisoryNotice);
  }
}

// Paints each set as a fan of triangles from the mean of its points, which fills the outline
// without a general polygon fill.
void CDEUFMT_MAPDIAL::DrawWeather() {
  const MapDialBlock& in = inputs;
  if (!in.weatherSelected || !(mapScale > 0.0)) return;
  // Sets are stored 4, 1, 2, 3 and drawn 1 to 4.
  const int order[4] = {1, 2, 3, 0};
  // Indexed by drawing order k, not by storage index, so pen 2 belongs to the set at storage index
  // 1.
  const int pens[4] = {2, 14, 4, 13};
  const QSD_POINT c = layout.mapCentre;
  for (int k = 0; k < 4; ++k) {
    const MapDialWeatherSet& s = in.weatherReturns[order[k]];
    // The count comes from the inputs, so it is held between zero and the slots of the arrays it
    // indexes.
    const int count = s.count < 0 ? 0 : s.count > kMapDialWeatherSlots ? kMapDialWeatherSlots : s.count;
    auto valid = [&](int i) { return !NoDistance(s.distance[i]) && !NoBearing(s.bearing[i]); };
    auto point = [&](int i) {
      QSD_POINT p;
      NDpolarPoint(s.bearing[i], s.distance[i], mapScale, c.x, c.y, &p);
      return p;
    };
    QSD_POINT centroid{0, 0};
    int n = 0;
    for (int i = 0; i < count; ++i)
      if (valid(i)) {
        const QSD_POINT p = point(i);
        centroid.x += p.x;
        centroid.y += p.y;
        ++n;
      }
    // A set without a point has no outline to paint.
    if (n == 0) continue;
    centroid.x /= n;
    centroid.y /= n;
    QSDpenColor(pens[k]);
    // The search needs no bound because n > 0 proves a valid point exists below count.
    int first = 0;
    while (!valid(first)) ++first;
    const QSD_POINT f = point(first);
    QSD_POINT q = f;
    // A missing point is bridged: the edge runs from the last valid point straight to the next.
    for (int i = first + 1; i < count; ++i) {
      if (!valid(i)) continue;
      const QSD_POINT p = point(i);
      const QSD_POINT tri[3] = {q, p, centroid};
      QSDpolyFill(tri, 3);
      q = p;
    }
    // The last triangle joins the final point back to the first; without it the fan would have a
    // gap.
    const QSD_POINT closing[3] = {q, f, centroid};
    QSDpolyFill(closing, 3);
  }
}

// Every word used must be valid, true heading included, even where the ring is drawn and the
// heading goes unused.
void CDEUFMT_MAPDIAL::DrawPlanPosition() {
  const MapDialBlock& in = inputs;
  if (in.mapReferenceLatitude.ssm != SSM_NO || in.mapReferenceLongitude.ssm != SSM_NO ||
      in.aircraftLatitude.ssm != SSM_NO || in.aircraftLongitude.ssm != SSM_NO ||
      in.trueHeading.ssm != SSM_NO || !RangeUsable())
    return;
  const double refLat = in.mapReferenceLatitude.value, refLon = in.mapReferenceLongitude.value;
  const double lat = in.aircraftLatitude.value, lon = in.aircraftLongitude.value;
  const double d = QSDgcDistance(refLat, refLon, lat, lon);
  if (!(in.mapRange > d)) return;
  double x = 0.0, y = 0.0;
  QSDmapPoint(refLat, refLon, lat, lon, &x, &y, mapRadius, layout.mapCentre.x, layout.mapCentre.y,
              in.mapRange, 0.0);
  // The test covers both poles through the absolute latitude. There a plain ring, which shows no
  // direction, replaces the aircraft.
  if (std::fabs(lat) > kMapDialPolarLatitude) {
    QSDpenColor(2);
    const QSD_POINT at{x, y};
    QSDcircle(&at, &layout.planMarkerRadii);
  } else {
    // The heading is negated for the drawing angle: 90 is passed as -90. The symbol turns about
    // its nose, which is the origin of its point list.
    DrawShape(layout.planAircraft, x, y, -in.trueHeading.value);
  }
}
