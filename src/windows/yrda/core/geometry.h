#pragma once
// Rectangles, points and sizes of panel records, in panel pixels with the
// origin at the panel's top-left corner.
#include <cstdint>

struct YRDA_LTRB {
  int32_t left, top, right, bottom;  // px
};

struct YRDA_XYWH {
  int32_t x, y, width, height;  // px
};

struct YRDA_POINT {
  int32_t x, y;  // px
};

struct YRDA_SIZE {
  int32_t width, height;  // px
};

// A point of a highlight object.
struct YRDA_POINT2D {
  double x, y;  // px
};
