#pragma once
// CWXPICTURE: the navigation display's sweep picture. A half-disc raster
// ahead of the aircraft (the antenna at the middle of row 0, rows growing
// ahead) is rebuilt two sectors at a time under a simulated antenna sweep,
// each pixel classed by the terrain at its place relative to the aircraft's
// altitude, and handed to the graphics driver as one RGB texture that is
// updated in small strips.
#include <cstddef>
#include <cstdint>
#include <vector>

// The terrain elevation (ft) at a position, or kWxNoElevation.
using WxElevationSource = double (*)(double lat, double lon);
constexpr double kWxNoElevation = -32767.0;

struct WxStrip {
  int stripX = 0, stripY = 0;  // raster position of the strip's corner
  int stripW = 0, stripH = 0;  // texture size in pixels
  int stripBytes = 0;          // stripW x stripH x 3
  std::vector<uint8_t> stripPixels;
};

struct WxSector {
  double outerAngle = 0.0, outerTan = 0.0, outerCos = 0.0, outerSin = 0.0;
  double innerAngle = 0.0, innerTan = 0.0, innerCos = 0.0, innerSin = 0.0;
  int stripCount = 0;
  std::vector<WxStrip> strips;
};

class CWXPICTURE {
 public:
  static constexpr int kNameChars = 255;

  // Allocates the raster, the sector table and every strip buffer and
  // creates the driver texture; `step` and `span` in degrees, `radius` in
  // pixels. Once only: a second call does nothing.
  void Init(const char* viewName, const char* textureName, double step, double span, int radius);
  // Raster to black, driver texture cleared.
  void Clear();
  void SetParam(uint16_t range) { pictureRange = range; }
  void SetFlag(uint8_t flag) { testRamp = flag; }
  // Refreshes and uploads the sector under `angle` and its mirror; angles
  // in degrees (heading: the direction up the picture), altitude in feet.
  void Sweep(double angle, double lat, double lon, double heading, double altitude);
  // Draws the texture with its corner at the design point (x, y), sx and sy
  // device pixels per picture pixel times the view's scales; row 0 lies at
  // the bottom of the drawn image.
  void Draw(double x, double y, double sx, double sy) const;

  // The index of the sector the sweep refreshes at `angle` (its mirror is
  // this plus sectorCount).
  int SectorAt(double angle) const;
  bool Ready() const { return !raster.empty(); }
  // The picture's pixel (x, y), 3 bytes.
  const uint8_t* Pixel(int x, int y) const { return &raster[(static_cast<size_t>(y) * rasterWidth + x) * 3]; }

  std::vector<WxSector> sectors;  // 2 x sectorCount: the right-hand ones, then their mirrors
  char textureName[kNameChars] = {};
  char viewName[kNameChars] = {};
  std::vector<uint8_t> raster;  // RGB, rows of rasterWidth pixels
  int rasterWidth = 0;
  int rasterHeight = 0;
  uint16_t pictureRange = 0;  // NM
  int pictureRadius = 0;      // pixels
  double sweepSpan = 0.0;     // deg, half-width of the swept arc
  double sectorStep = 0.0;    // deg
  int sectorCount = 0;
  uint8_t testRamp = 0;
  double classLimits[7] = {};  // ft; the first is not used
  // This system has no terrain source: every pixel reads no data.
  WxElevationSource elevationAt = nullptr;

 private:
  void FillSector(const WxSector& s, double lat, double lon, double heading, double altitude);
  void UploadSector(WxSector& s);
  // The colour of a pixel for elevation E at altitude A.
  void Colour(double elevation, double altitude, uint8_t* rgb);
  // The dot pattern's draws: a small linear congruential generator.
  uint32_t Draw15();
  uint32_t seed = 1;
};
