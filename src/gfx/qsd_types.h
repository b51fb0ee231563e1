#pragma once
// Point, rectangle, dash-pattern and shape-list types of the drawing client.
#include <cstdint>

struct QSD_POINT {
  double x;
  double y;
};

// Two corners, or a segment from (x0, y0) to (x1, y1).
struct QSD_RECT {
  double x0;
  double y0;
  double x1;
  double y1;
};

// Byte 0: number of elements n; bytes 1..n: 1 ink, 0 gap, one drawing unit each.
using QSD_LINESTYLE = uint8_t;

// A shape list: count, reserved, then items of opcode, reserved, operands.
using QSD_SHAPE = double;

// Shape opcodes.
constexpr int QSD_PEN = 10;
constexpr int QSD_SETTING = 11;
constexpr int QSD_POLYLINE = 50;
constexpr int QSD_POLYFILL = 51;
constexpr int QSD_DASHLINE = 52;
constexpr int QSD_POLYLINE_CLOSED = 53;
constexpr int QSD_DASHLINE_CLOSED = 54;
constexpr int QSD_ELLIPSE = 60;
constexpr int QSD_ELLIPSE_FILLED = 61;
constexpr int QSD_ELLIPSE_DASHED = 62;
constexpr int QSD_ARC = 70;
constexpr int QSD_SECTOR = 71;
constexpr int QSD_ARC_DASHED = 73;
