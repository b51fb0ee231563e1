/*
 * Keeps a half-disc terrain picture up to date, one pair of sectors at a time. Init must come
 * first: it sizes the raster, works out the edges of the sectors and cuts them into strips, and
 * Sweep does nothing without it. Sweep colours the pixels of a sector and its mirror in the
 * raster, then copies their strips to the driver's texture, which Draw shows by name. The raster
 * is the shared state: a strip is a rectangle wider than its slanted sector, and takes its other
 * pixels from what earlier sweeps left there.
 */
#include "deu/formats/nd/nd_wx_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "gfx/qsd.h"
#include "lib/great_circle.h"
#include "lib/physical_constants.h"

namespace {

constexpr int kStripRows = 16;
constexpr int kMinStripWidth = 4;
// Sectors reaching this far out get no strips (the display's span stops at 60).
constexpr double kStripAngleLimit = 65.0;
// Between the texture's and the view's name in the name the picture is drawn by.
constexpr char kNameSeparator = '@';

constexpr uint8_t kRed[3] = {180, 0, 0};
constexpr uint8_t kAmber[3] = {200, 200, 0};
constexpr uint8_t kGreen[3] = {100, 150, 0};
constexpr uint8_t kBlack[3] = {0, 0, 0};

int PowerOfTwoAtLeast(int n) {
  int p = kMinStripWidth;
  while (p < n) p *= 2;
  return p;
}

// Halves away from zero, as the sweep's sector index rounds.
long RoundHalfAway(double v) { return std::isfinite(v) ? std::lround(v) : 0; }

}  // namespace

void CWXPICTURE::Init(const char* view, const char* texture, double step, double span, int radius) {
  if (Ready() || !(step > 0.0) || !(span > 0.0) || radius <= 0) return;
  sectorCount = static_cast<int>(std::ceil(span / step));
  std::snprintf(textureName, sizeof textureName, "%s", texture ? texture : "");
  std::snprintf(viewName, sizeof viewName, "%s", view ? view : "");
  sweepSpan = span;
  sectorStep = step;
  rasterWidth = 2 * radius;
  rasterHeight = radius;
  pictureRadius = radius;
  raster.assign(static_cast<size_t>(rasterWidth) * rasterHeight * 3, 0);
  QSDcreateRGB(textureName, viewName, rasterWidth, rasterHeight, 0);
  Clear();
  // Colour tests entries 1, 3, 2, 5 and 4 in that order, which takes the limits from 2000 down to
  // -2000; new values must keep falling along it.
  const double limits[7] = {0.0, 2000.0, -500.0, 1000.0, -2000.0, -1000.0, -3000.0};
  std::copy(std::begin(limits), std::end(limits), classLimits);

  sectors.assign(2 * static_cast<size_t>(sectorCount), WxSector{});
  const int half = rasterWidth / 2;
  for (int j = 0; j < sectorCount; ++j) {
    WxSector& s = sectors[j];
    s.outerAngle = (j + 1) * step;
    s.innerAngle = j * step;
    s.outerTan = std::tan(s.outerAngle * kDegToRad);
    s.outerCos = std::cos(s.outerAngle * kDegToRad);
    s.outerSin = std::sin(s.outerAngle * kDegToRad);
    s.innerTan = std::tan(s.innerAngle * kDegToRad);
    s.innerCos = std::cos(s.innerAngle * kDegToRad);
    s.innerSin = std::sin(s.innerAngle * kDegToRad);
    if (s.outerAngle < kStripAngleLimit) {
      s.stripCount = static_cast<int>(std::ceil(std::ceil(rasterHeight * s.innerCos) / kStripRows));
      s.strips.resize(s.stripCount);
      for (int k = 0; k < s.stripCount; ++k) {
        // The strip must hold the sector over its 16 rows: the left end comes from the inner edge
        // at its first row, the right end from the outer edge just past its last. With half = 100,
        // k = 1 and a sector of 0 to 10 degrees that is 100 to 106, so the width becomes 8.
        int u = static_cast<int>(std::floor(half + kStripRows * k * s.innerTan));
        int v = static_cast<int>(std::ceil(half + kStripRows * (k + 1) * s.outerTan));
        if (v < u) std::swap(u, v);
        WxStrip& strip = s.strips[k];
        strip.stripX = std::clamp(u, 0, rasterWidth - 1);
        strip.stripY = kStripRows * k;
        strip.stripH = kStripRows;
        // A whole power of two would reach past the raster's right edge in
        // the outer sectors: the strip stops at the edge.
        strip.stripW = std::min(PowerOfTwoAtLeast(v - u), rasterWidth - strip.stripX);
        strip.stripBytes = strip.stripW * strip.stripH * 3;
        strip.stripPixels.assign(strip.stripBytes, 0);
      }
    }
    // The copy gets strip buffers of its own. Angles, tangents and sines change sign; the cosines
    // are the same on both sides and stay.
    WxSector& m = sectors[sectorCount + j];
    m = s;
    m.outerAngle = -s.outerAngle;
    m.outerTan = -s.outerTan;
    m.outerSin = -s.outerSin;
    m.innerAngle = -s.innerAngle;
    m.innerTan = -s.innerTan;
    m.innerSin = -s.innerSin;
    for (WxStrip& strip : m.strips) {
      strip.stripX = std::clamp(rasterWidth - strip.stripX - strip.stripW, 0, rasterWidth);
      std::fill(strip.stripPixels.begin(), strip.stripPixels.end(), 0);
    }
  }
}

// Both are cleared together: an upload copies from the raster, so old pixels left there would come
// back into the texture.
void CWXPICTURE::Clear() {
  std::fill(raster.begin(), raster.end(), 0);
  QSDclearRGB(textureName, viewName);
}

// Sector i covers i to i + 1 steps, so with a step of 1 degree an angle of 10 gives index 9, the
// sector ending there. Angles of 0 and less give 0. The upper bound is kept from going negative
// because clamp needs ordered limits.
int CWXPICTURE::SectorAt(double angle) const {
  const long n = RoundHalfAway(sweepSpan / sectorStep);
  const long i = RoundHalfAway(angle / sectorStep) - 1;
  const long last = std::min<long>(n, sectorCount) - 1;
  return static_cast<int>(std::clamp<long>(i, 0, std::max<long>(last, 0)));
}

void CWXPICTURE::Sweep(double angle, double lat, double lon, double heading, double altitude) {
  if (!Ready() || sectorCount <= 0) return;
  const int i = SectorAt(angle);
  // Both sectors are filled before either is uploaded: beside the middle the two share the column
  // straight ahead, and the uploads must carry its final colours.
  FillSector(sectors[i], lat, lon, heading, altitude);
  FillSector(sectors[sectorCount + i], lat, lon, heading, altitude);
  UploadSector(sectors[i]);
  UploadSector(sectors[sectorCount + i]);
}

void CWXPICTURE::FillSector(const WxSector& s, double lat, double lon, double heading, double altitude) {
  const double nmPerPixel = pictureRadius > 0 ? static_cast<double>(pictureRange) / pictureRadius : 0.0;
  const int half = rasterWidth / 2;
  const double r2 = static_cast<double>(pictureRadius) * pictureRadius;
  for (int y = 0; y < rasterHeight; ++y) {
    // On the right-hand side the outer edge lies further right, so the ends are swapped to run
    // left to right; the angles swap with them so that each end keeps its bearing.
    double xa = y * s.outerTan, xb = y * s.innerTan;
    double angleA = s.outerAngle, angleB = s.innerAngle;
    if (xa > xb) {
      std::swap(xa, xb);
      std::swap(angleA, angleB);
    }
    int xs = static_cast<int>(std::floor(xa)), xe = static_cast<int>(std::ceil(xb));
    if (std::abs(xs) >= half && std::abs(xe) >= half) continue;
    xs += half;
    xe += half;
    // Only the two ends of a row get a great-circle move; the pixels between are interpolated,
    // which saves a move per pixel.
    auto endPoint = [&](int column, double edgeAngle, double* pLat, double* pLon) {
      *pLat = lat;
      *pLon = lon;
      const double dx = column - pictureRadius;
      const double distance = std::sqrt(dx * dx + static_cast<double>(y) * y) * nmPerPixel;
      AVMgcMove(static_cast<float>(heading + edgeAngle), static_cast<float>(distance), pLat, pLon);
    };
    double latS, lonS, latE, lonE;
    endPoint(xs, angleA, &latS, &lonS);
    endPoint(xe, angleB, &latE, &lonE);
    // A row's end may lie past the raster's edge (outside the half-disc).
    for (int x = std::max(xs, 0); x <= std::min(xe, rasterWidth - 1); ++x) {
      const double dx = x - pictureRadius;
      if (dx * dx + static_cast<double>(y) * y > r2) continue;
      double pLat = latS, pLon = lonS;
      // Testing the end first keeps the division below from meeting xs == xe.
      if (x == xe) {
        pLat = latE;
        pLon = lonE;
      } else if (x != xs) {
        const double t = static_cast<double>(x - xs) / (xe - xs);
        pLat = latS + (latE - latS) * t;
        pLon = lonS + (lonE - lonS) * t;
      }
      const double e = elevationAt ? elevationAt(pLat, pLon) : kWxNoElevation;
      Colour(e, altitude, &raster[(static_cast<size_t>(y) * rasterWidth + x) * 3]);
    }
  }
}

uint32_t CWXPICTURE::Draw15() {
  // The product wraps at 32 bits. The result comes from the upper bits, as the low bits of such a
  // generator repeat quickly.
  seed = seed * 1103515245u + 12345u;
  return (seed >> 16) & 0x7fff;
}

// Terrain 500 ft above the aircraft is under the 1000 limit and over -500, so about one pixel in
// six is amber and the rest black. Terrain more than 2000 ft below, or without data, is black
// throughout.
void CWXPICTURE::Colour(double e, double altitude, uint8_t* rgb) {
  const uint8_t* colour = kBlack;
  if (e != kWxNoElevation) {
    const double d = e - altitude;
    auto dots = [this](const uint8_t* c, uint32_t n) { return Draw15() % n == 0 ? c : kBlack; };
    if (d >= classLimits[1])
      colour = dots(kRed, 2);
    else if (d >= classLimits[3])
      colour = dots(kAmber, 2);
    else if (d >= classLimits[2])
      colour = dots(kAmber, 6);
    else if (d >= classLimits[5])
      colour = dots(kGreen, 2);
    else if (d >= classLimits[4])
      colour = dots(kGreen, 6);
  }
  std::memcpy(rgb, colour, 3);
}

void CWXPICTURE::UploadSector(WxSector& s) {
  for (int k = 0; k < static_cast<int>(s.strips.size()); ++k) {
    WxStrip& strip = s.strips[k];
    if (strip.stripW <= 0) continue;
    if (testRamp) {
      // Strip k gets an even grey of 255 / (k + 1): 255, 127, 85 and so on. The raster is not
      // touched.
      std::fill(strip.stripPixels.begin(), strip.stripPixels.end(), static_cast<uint8_t>(255 / (k + 1)));
    } else {
      for (int j = 0; j < strip.stripH; ++j) {
        const uint8_t* from = Pixel(strip.stripX, strip.stripY + j);
        std::memcpy(&strip.stripPixels[static_cast<size_t>(j) * strip.stripW * 3], from,
                    static_cast<size_t>(strip.stripW) * 3);
      }
    }
    QSDupdateRGB(textureName, viewName, strip.stripX, strip.stripY, strip.stripW, strip.stripH,
                 strip.stripPixels.data());
  }
}

void CWXPICTURE::Draw(double x, double y, double sx, double sy) const {
  // The name is held to the length of a name buffer.
  std::string name = std::string(textureName) + kNameSeparator + viewName;
  // A longer name is cut to 254 characters.
  if (name.size() >= static_cast<size_t>(kNameChars)) name.resize(kNameChars - 1);
  QSDdrawBitmapScaled(name.c_str(), x, y, sx, sy);
}
