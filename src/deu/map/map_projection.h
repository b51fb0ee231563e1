#pragma once
// MapProjection: where latitudes and longitudes stand on a format's map. The
// reference point stands at the centre, the range reaches the radius, and the
// map is turned so that its map-up direction points up the screen. Segments
// are clipped to the visibility rectangle; arcs and symbols are kept to the
// circle of the radius about the centre; whole lines cross the design area.
// The region the layers are drawn inside is the format's, started around them.
#include <cstdint>

#include "gfx/qsd_types.h"

struct MapProjection {
  double refLat = 0.0, refLon = 0.0;
  bool referenceValid = false;
  QSD_POINT centre{};
  double radius = 0.0;   // design units from the centre to the range
  double rangeNm = 0.0;  // the map's range; not positive places every point at the centre
  double unitsPerNm = 0.0;
  // The true map-up direction the points and figures are turned by, and the
  // one the bearings of lines and labels are read against.
  double rotation = 0.0, bearingRotation = 0.0;
  QSD_RECT visible{};         // segments are clipped to this rectangle
  QSD_POINT extent{};         // the design area, from (0, 0)
  double symbolMargin = 0.0;  // a symbol shows this far beyond the radius

  // The reference point and range are usable: the layers draw nothing else.
  bool Valid() const;
  QSD_POINT Place(double lat, double lon) const { return Place(lat, lon, rotation); }
  QSD_POINT Place(double lat, double lon, double turn) const;
  // Clips a segment to the visibility rectangle; true when something is left.
  bool Clip(QSD_RECT* segment) const;
  // Whether an arc of radius r about c reaches inside the map's circle.
  bool ArcNear(QSD_POINT c, double r) const;
  // Whether a symbol at p shows: inside the circle and its margin.
  bool Inside(QSD_POINT p) const;
  // Whether a line through p at angle a (the rotation that turns a line
  // pointing up onto it) crosses the design area anywhere.
  bool LineVisible(QSD_POINT p, double a) const;
};

// The graphics region a format draws its map layers inside: a rectangle, an
// ellipse about a centre, or a sector about it joined by a rectangle.
struct MapRegion {
  enum Kind : uint8_t { kRect, kEllipse, kSectorAndRect };
  Kind kind = kRect;
  QSD_RECT rect{};
  QSD_POINT centre{}, radii{};
  double sectorStart = 0.0, sectorEnd = 0.0;
  // Drawing is clipped to the region until Stop.
  void Start() const;
  static void Stop();
};

// The angle plus 180, held in (0, 360]: 180 gives 360.
double MapReciprocal(double angle);
