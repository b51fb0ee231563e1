#pragma once
// Screen rectangles and points as the lesson engine keeps them, in pixels;
// laid out as the panel library's, whose services fill them.
#include <cstdint>

struct LessonRect {
  int32_t left, top, right, bottom;  // px
};

struct LessonPoint {
  int32_t x, y;  // px
};
