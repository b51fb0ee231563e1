// The map mode's radar imagery: the sweep picture with its sweep marks, and
// the weather radar's returns (or its test pattern), under the map symbols.
#include <algorithm>
#include <cstring>
#include <string>

#include "deu/draw/polar.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "gfx/qsd.h"

namespace {

// The pens of the radar's four return lists.
constexpr int kReturnPens[kNdRadarLists] = {kNdPenMagenta, kNdPenGreen, kNdPenYellow, kNdPenRed};

template <size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

bool InUse(const NDRadarList& list, int i) {
  const double d = list.distance[i], b = list.bearing[i];
  return d != -1.0 && d != -2.0 && b != -999.0 && b != -888.0;
}

void FilledCircle(QSD_POINT centre, double r, int pen) {
  const QSD_POINT radii{r, r};
  QSDpenColor(pen);
  QSDfilledEllipse(&centre, &radii);
}

}  // namespace

int CDEUFMT_ND::UpdateRadarPicture() {
  const NDInputs& in = inputs;
  const double r = in.rangeNm.value;
  if (r != lastRange) {
    wxPicture.Clear();
    // The picture holds its range in 16 bits.
    wxPicture.SetParam(static_cast<uint16_t>(r > 0 ? std::min(r, 65535.0) : 0.0));
    lastRange = r;
  }
  // The picture is swept about the direction up the map, so that it turns
  // with the map (the track, when the map is track up).
  const bool upValid = in.trackUp ? in.trueTrack.IsNO() : in.trueHeading.IsNO();
  if (in.presentLat.IsNO() && in.presentLon.IsNO() && in.trueHeading.IsNO() && in.radarAltitudeInput.IsNO() &&
      upValid)
    wxPicture.Sweep(in.sweepAngle, in.presentLat.value, in.presentLon.value, mapUpHeading,
                    in.radarAltitudeInput.value);
  return 1;
}

void CDEUFMT_ND::DrawSweepPicture() {
  if (!inputs.sweepSwitch || !wxPicture.Ready()) return;
  UpdateRadarPicture();
  // Placed with the map: the antenna row at the compass centre and the
  // picture's range (the selected one) on the compass radius.
  const double scale = compassRadius / wxPicture.pictureRadius;
  StartMapClip();
  wxPicture.Draw(centre.x - compassRadius, centre.y - compassRadius, scale, scale);
  StopClip();
  // The marks stand on the compass ring, outside the map's clip.
  DrawSweepMarks();
}

void CDEUFMT_ND::DrawSweepMarks() {
  const double r = compassRadius;
  const double shape[] = {2, 0, QSD_PEN, 0, kNdPenCyan, 0, QSD_POLYLINE,
                          0, 2, 0,       0, -r,         0, -r + kNdSweepMarkLength};
  QSDdrawShape(shape, centre.x, centre.y, -inputs.sweepAngle, 1.0);
  QSDdrawShape(shape, centre.x, centre.y, inputs.sweepAngle, 1.0);
}

void CDEUFMT_ND::DrawReturns(int list, int pen) {
  const NDRadarList& l = inputs.radarPolygons[list];
  QSD_POINT points[kNdRadarSlots];
  int n = 0;
  for (int i = 0; i < kNdRadarSlots; ++i)
    if (InUse(l, i)) NDpolarPoint(l.bearing[i], l.distance[i], unitsPerNm, centre.x, centre.y, &points[n++]);
  if (n == 0) return;
  QSD_POINT c{0, 0};
  for (int i = 0; i < n; ++i) {
    c.x += points[i].x / n;
    c.y += points[i].y / n;
  }
  QSDpenColor(pen);
  // A fan of triangles about the middle, closed back to the first point.
  QSD_POINT previous = points[0];
  for (int i = 0; i <= n; ++i) {
    const QSD_POINT p = points[i < n ? i : 0];
    const QSD_POINT triangle[3] = {previous, p, c};
    QSDpolyFill(triangle, 3);
    previous = p;
  }
}

void CDEUFMT_ND::DrawWeather() {
  const NDInputs& in = inputs;
  const bool c = in.centred != 0;
  const QSD_POINT radii{compassRadius, compassRadius};
  auto weatherClip = [&] {
    QSDrgnStart();
    QSDellipseRgn(&centre, &radii);
    if (c) {
      const QSD_RECT behind{77, 299, 471, 550};
      QSDrectRgnSubtract(&behind);
    } else {
      const QSD_RECT sides{0, 178, 548, 443};
      QSDrectRgn(&sides);
    }
  };
  const std::string mode = Field(in.radarModeText);
  // The returns show in the radar's modes 2 and 3, the first list only in mode 3.
  const bool withTurbulence = mode == kNdRadarModeTexts[2];
  const bool returnsShown = withTurbulence || mode == kNdRadarModeTexts[1];
  if (in.ecpByte53 && !in.radarFlag && !in.sweepSwitch && !in.radarModeTest && in.radarModeStatus == SSM_NO &&
      returnsShown) {
    weatherClip();
    for (int list = 1; list < kNdRadarLists; ++list) DrawReturns(list, kReturnPens[list]);
    if (withTurbulence) DrawReturns(0, kReturnPens[0]);
    QSDrgnStop();
  } else if (in.ecpByte53 && !in.sweepSwitch && in.radarModeTest) {
    // The test pattern: rings of the three colours and a magenta wedge ahead.
    auto patternClip = [&] {
      QSDrgnStart();
      QSDellipseRgn(&centre, &radii);
      if (!c) {
        const QSD_RECT below{0, 442, 550, 550};
        QSDrectRgnSubtract(&below);
      }
    };
    const double r = compassRadius;
    patternClip();
    FilledCircle(centre, r * 7 / 8, kNdPenRed);
    FilledCircle(centre, r * 5 / 8, kNdPenYellow);
    FilledCircle(centre, r / 2, kNdPenGreen);
    QSDrgnStart();
    QSDsectorRgn(&centre, &radii, 70.0, 110.0);
    FilledCircle(centre, r * 3 / 4, kNdPenMagenta);
    patternClip();
    FilledCircle(centre, r * 3 / 8, kNdPenBlack);
    QSDrgnStop();
  }
}
