#pragma once
// Rectangles of a panel's design pixels, shared by the panel descriptions,
// the painters and the panel files written from them.
#include <cstdio>
#include <string>

namespace panelart {

struct Rect {
  int x, y, w, h;
};

// "x,y,w,h", as panel files give a rectangle.
inline std::string Item(const Rect& r) {
  char text[64];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d", r.x, r.y, r.w, r.h);
  return text;
}

}  // namespace panelart
