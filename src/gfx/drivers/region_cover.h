#pragma once
// Which pixel rectangles a clip region covers whole. Drawing that lies wholly
// inside the clip gives the same pixels without it, and the raster engine
// draws far faster without a clip of many rectangles (a map's curved edge).
#include <QRect>
#include <QRegion>
#include <vector>

namespace qsd {

class RegionCover {
 public:
  // Takes the region's rectangles, in the bands a region keeps them in.
  void Set(const QRegion& region);
  // Whether every pixel of the rectangle lies in the region; an empty
  // rectangle is covered by nothing.
  bool Covers(const QRect& rect) const;

 private:
  struct Band {
    int top;
    int bottom;  // inclusive
    int first;   // index of its first span
    int count;
  };
  struct Span {
    int left;
    int right;  // inclusive
  };
  std::vector<Band> m_bands;
  std::vector<Span> m_spans;
};

}  // namespace qsd
