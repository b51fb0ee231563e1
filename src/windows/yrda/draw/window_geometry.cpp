/*
 * Geometry for panel windows, and the lines, bevels and polygons drawn into them. Corner dragging
 * rests on YRDAprojectOnLine, which puts a corner back on a rectangle's diagonal and so keeps its
 * proportions. Bevels and polygon edges go through YRDAdrawLineClipped, which adds the end point
 * that YRDAshapeLine leaves out. Edge scrolling turns the pointer's distance from the view's
 * border into a speed kept in the panel.
 */
#include "windows/yrda/draw/window_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/panel_windows.h"
#include "platform/surface.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/surface_shapes.h"

namespace {

// Halves round away from zero; NaN and values outside the 32-bit range give 0.
int32_t Round(double v) {
  if (!(v > -2147483648.0 && v < 2147483647.0)) return 0;
  return static_cast<int32_t>(std::lround(v));
}

// Takes drawing coordinates and drops points outside the surface. It does not report the change,
// so callers must see to Touched; dc must not be null.
void Pixel(PlatformSurface* dc, int32_t x, int32_t y, uint32_t colour) {
  const PlatformPixels p = dc->Pixels();
  x += dc->originX;
  y += dc->originY;
  if (p.bits && x >= 0 && y >= 0 && x < p.width && y < p.height)
    p.bits[static_cast<size_t>(y) * static_cast<size_t>(p.stride) + static_cast<size_t>(x)] = colour;
}

// Share of the view size (kYrdaEdgeShareParts parts) that distance d is; 0
// counts as 1 so that the speed stays finite.
int32_t Share(int32_t d, int32_t size) {
  // Multiplied in 64 bits because the distance times the parts can exceed 32; size must be
  // positive.
  const int64_t share = static_cast<int64_t>(d) * kYrdaEdgeShareParts / size;
  return static_cast<int32_t>(std::max<int64_t>(share, 1));
}

// Speed along one axis and the share that gave it (0 when none).
int32_t AxisSpeed(int32_t pos, int32_t size, int32_t* share) {
  *share = 0;
  if (size <= 0) return 0;
  // The low edge is tested first and gives a negative speed. The speed is divided by the share, so
  // it grows towards the edge and reaches kYrdaEdgeSpeed at share 1.
  const int32_t low = Share(pos, size);
  if (low <= kYrdaEdgeShareZone) {
    *share = low;
    return -(kYrdaEdgeSpeed / low);
  }
  const int32_t high = Share(size - pos, size);
  if (high <= kYrdaEdgeShareZone) {
    *share = high;
    return kYrdaEdgeSpeed / high;
  }
  return 0;
}

}  // namespace

// Keeps the top left corner and shrinks one side to the design's proportions. A 200 by 100 design
// in a 300 by 200 rectangle has ratio 2 and height min(150, 200), so the result is 300 by 150.
void YRDAfitAspect(YRDA_LTRB* rect, const YRDA_LTRB& design) {
  const double dw = static_cast<double>(design.right) - design.left;
  const double dh = static_cast<double>(design.bottom) - design.top;
  if (!rect || dw <= 0 || dh <= 0) return;
  const double ratio = dw / dh;
  const double h = std::min((static_cast<double>(rect->right) - rect->left) / ratio,
                            static_cast<double>(rect->bottom) - rect->top);
  rect->right = rect->left + Round(ratio * h);
  rect->bottom = rect->top + Round(h);
}

// Moves the point to the foot of its perpendicular and returns the rounded distance it moved. The
// line is endless, so the foot may lie beyond a or b. Point (10, 0) on the line from (0, 0) to
// (10, 10) has t 0.5, moves to (5, 5) and returns 7. When a equals b there is no direction, and
// the point stays.
int32_t YRDAprojectOnLine(YRDA_POINT* point, YRDA_POINT a, YRDA_POINT b) {
  if (!point) return kYrdaNoProjection;
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double len2 = dx * dx + dy * dy;
  if (len2 == 0) return kYrdaNoProjection;
  const double px = point->x, py = point->y;
  // Lines along an axis come out exact; the rest through the parameter.
  double fx, fy;
  if (dx == 0) {
    fx = a.x;
    fy = py;
  } else if (dy == 0) {
    fx = px;
    fy = a.y;
  } else {
    const double t = ((px - a.x) * dx + (py - a.y) * dy) / len2;
    fx = a.x + t * dx;
    fy = a.y + t * dy;
  }
  point->x = Round(fx);
  point->y = Round(fy);
  return Round(std::hypot(px - fx, py - fy));
}

// Acts only when exactly the two sides of one corner changed; a moved rectangle or a single
// dragged side returns -1 untouched. The corner goes onto the old rectangle's diagonal: from 0, 0,
// 100, 50 with the lower right corner dragged to (110, 45), it lands on (106, 53) and 9 is
// returned.
int32_t YRDAsnapCorner(const YRDA_LTRB& old, YRDA_LTRB* changed) {
  if (!changed) return -1;
  YRDA_LTRB& n = *changed;
  const bool l = n.left != old.left, t = n.top != old.top, r = n.right != old.right,
             b = n.bottom != old.bottom;
  YRDA_POINT corner, a, c;
  // These point at the two sides of the dragged corner, so one write-back below serves all four
  // cases.
  int32_t *cx, *cy;
  if (l && t && !r && !b) {
    corner = {n.left, n.top}, a = {old.left, old.top}, c = {old.right, old.bottom}, cx = &n.left, cy = &n.top;
  } else if (r && b && !l && !t) {
    corner = {n.right, n.bottom}, a = {old.left, old.top}, c = {old.right, old.bottom}, cx = &n.right,
    cy = &n.bottom;
  } else if (r && t && !l && !b) {
    corner = {n.right, n.top}, a = {old.right, old.top}, c = {old.left, old.bottom}, cx = &n.right,
    cy = &n.top;
  } else if (l && b && !r && !t) {
    corner = {n.left, n.bottom}, a = {old.right, old.top}, c = {old.left, old.bottom}, cx = &n.left,
    cy = &n.bottom;
  } else {
    return -1;
  }
  const int32_t d = YRDAprojectOnLine(&corner, a, c);
  if (d != kYrdaNoProjection) {
    *cx = corner.x;
    *cy = corner.y;
  }
  return d;
}

// Shifts the rectangle instead of cutting it, restoring the opposite side from width and height.
// Right and bottom are tested last and win when it is too large: in a box from 0 to 100, a left of
// -20 with width 150 ends as -50 to 100.
void YRDAclampRect(const YRDA_LTRB& box, YRDA_LTRB* rect, int32_t width, int32_t height) {
  if (!rect) return;
  YRDA_LTRB& r = *rect;
  if (r.left < box.left) r.left = box.left, r.right = r.left + width;
  if (r.top < box.top) r.top = box.top, r.bottom = r.top + height;
  if (r.right > box.right) r.right = box.right, r.left = r.right - width;
  if (r.bottom > box.bottom) r.bottom = box.bottom, r.top = r.bottom - height;
}

int32_t YRDAdrawLineClipped(PlatformSurface* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            uint32_t colour) {
  if (!dc) return 0;
  const PlatformPixels p = dc->Pixels();
  // The clip box in the surface's drawing coordinates.
  const int32_t left = -dc->originX, top = -dc->originY;
  const int32_t right = left + p.width, bottom = top + p.height;
  // Compares bounding boxes only, so a slanted line passing a corner of the surface can still
  // return 1 without setting a pixel.
  if (std::max(x1, x2) < left || std::min(x1, x2) >= right || std::max(y1, y2) < top ||
      std::min(y1, y2) >= bottom)
    return 0;
  YRDAshapeLine(dc, x1, y1, x2, y2, colour);
  // The area YRDAshapeLine reports already includes this end point.
  Pixel(dc, x2, y2, colour);
  return 1;
}

// Draws n rings, each one pixel further inside; right and bottom are part of the outermost ring. A
// null surface or an unknown style returns 1 with nothing drawn.
int32_t YRDAdrawBevel(PlatformSurface* dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      int32_t n, int32_t style) {
  if (n <= 0) return 0;
  if (!dc || (style != kYrdaBevelSunken && style != kYrdaBevelRaised)) return 1;
  const uint32_t white = PlatformPixel(255, 255, 255), black = PlatformPixel(0, 0, 0);
  const uint32_t light = PlatformPixel(192, 192, 192), dark = PlatformPixel(128, 128, 128);
  for (int32_t i = 0; i < n; ++i) {
    const bool outer = i == 0, inner = i == n - 1;
    uint32_t lowRight, highLeft;
    if (style == kYrdaBevelSunken) {
      if (n == 1 && outer && !inner) continue;
      lowRight = inner ? light : white;
      highLeft = inner ? black : dark;
    } else {
      lowRight = outer ? black : dark;
      highLeft = outer ? light : white;
    }
    // The light and dark sides share two corners. The upper and left lines stop one pixel short,
    // so the lower left and upper right corners keep the lowRight colour.
    YRDAdrawLineClipped(dc, left + i, bottom - i, right - i, bottom - i, lowRight);
    YRDAdrawLineClipped(dc, right - i, top + i, right - i, bottom - i, lowRight);
    YRDAdrawLineClipped(dc, left + i, top + i, left + i, bottom - i - 1, highLeft);
    YRDAdrawLineClipped(dc, left + i, top + i, right - i - 1, top + i, highLeft);
  }
  return 1;
}

int32_t YRDAfillPolygon(YRDA_PANEL* root, const char* panelName, int32_t count, const YRDA_POINT2D* points,
                        int32_t code) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  if (!p || !p->window || !points || count < 1) return 0;
  PlatformSurface* dc = PlatformPanels().WindowSurface(p->window);
  if (!dc) return 0;
  std::vector<YRDA_POINT> v;
  // Points past the limit are dropped, and the polygon then closes from the last one kept to the
  // first.
  for (int32_t i = 0; i < std::min(count, kYrdaPolygonPointsMax); ++i) {
    auto whole = [](double c) {
      // With floor, the fraction is measured upwards for negative values too: -1.2 counts as -2
      // plus 0.8.
      const double f = std::floor(c);
      return Round(c - f >= kYrdaPolygonRoundUp ? f + 1 : f);
    };
    v.push_back({whole(points[i].x), whole(points[i].y)});
  }
  const uint32_t rgb = YRDAcolorRef(p, code);  // red in the low byte
  const uint32_t colour = PlatformPixel(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
  int32_t top = v[0].y, bottom = v[0].y;
  for (const YRDA_POINT& q : v) top = std::min(top, q.y), bottom = std::max(bottom, q.y);
  // Scan lines through pixel centres, even-odd rule.
  std::vector<double> xs;
  for (int32_t y = top; y <= bottom; ++y) {
    xs.clear();
    const double cy = y + 0.5;
    for (size_t i = 0; i < v.size(); ++i) {
      const YRDA_POINT a = v[i], b = v[(i + 1) % v.size()];
      // Corners are whole numbers and cy ends in .5, so no corner lies on a scan line. Crossings
      // therefore come in pairs, and level edges are skipped before the division by their height.
      if ((a.y <= cy) == (b.y <= cy)) continue;
      xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    // Crossings at 2 and 6 fill columns 2 to 5, those whose centres lie between them.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int32_t x = static_cast<int32_t>(std::ceil(xs[i] - 0.5)); x + 0.5 < xs[i + 1]; ++x)
        Pixel(dc, x, y, colour);
  }
  // The edges add the last column and row that the fill leaves out, as well as parts too thin to
  // hold a pixel centre. A single point becomes one pixel.
  for (size_t i = 0; i < v.size(); ++i) {
    const YRDA_POINT a = v[i], b = v[(i + 1) % v.size()];
    YRDAdrawLineClipped(dc, a.x, a.y, b.x, b.y, colour);
  }
  // Pixel reports nothing itself, so the whole surface is marked, in surface coordinates without
  // the origin.
  dc->Touched({0, 0, dc->Pixels().width, dc->Pixels().height});
  return 1;
}

YRDA_POINT YRDAedgeScrollSpeed(YRDA_PANEL* panel, int32_t x, int32_t y) {
  YRDA_POINT speed{0, 0};
  if (!panel) return speed;
  const int32_t w = panel->viewSize.width, h = panel->viewSize.height;
  // A view size of 0 or less sets no upper limit here, but AxisSpeed then gives no speed on that
  // axis.
  const bool inside = x >= 0 && y >= 0 && (w <= 0 || x < w) && (h <= 0 || y < h);
  if (inside) {
    int32_t shareX = 0, shareY = 0;
    speed.x = AxisSpeed(x, w, &shareX);
    speed.y = AxisSpeed(y, h, &shareY);
    // One axis alone scrolls only in a narrower band, while near a corner, where both axes have a
    // speed, the full zone counts.
    if (speed.x != 0 && speed.y == 0 && shareX >= kYrdaEdgeShareSingleAxis) speed.x = 0;
    if (speed.y != 0 && speed.x == 0 && shareY >= kYrdaEdgeShareSingleAxis) speed.y = 0;
  }
  // Stored outside the view as well, so a pointer that leaves it sets the step to zero.
  panel->panStep = speed;
  return speed;
}

// Corners return 0 here; YRDAconstrainSizing handles those. A window without a panel and a virtual
// panel give 0 too.
int32_t YRDAhitSizingEdge(void* window, int32_t hitCode) {
  const auto* p = static_cast<const YRDA_PANEL*>(window ? PlatformPanels().UserData(window) : nullptr);
  if (!p || p->isVirtual) return 0;
  return hitCode == kYrdaHitLeft || hitCode == kYrdaHitRight || hitCode == kYrdaHitTop ||
                 hitCode == kYrdaHitBottom
             ? 1
             : 0;
}

int32_t YRDAconstrainSizing(void* window, int32_t edge, YRDA_LTRB* rect) {
  const auto* p = static_cast<const YRDA_PANEL*>(window ? PlatformPanels().UserData(window) : nullptr);
  if (!p || p->isVirtual || !rect) return 0;
  int32_t* cx = nullptr;
  int32_t* cy = nullptr;
  const YRDA_LTRB& d = p->placed;
  YRDA_POINT a{d.left, d.top}, b{d.right, d.bottom};  // the diagonal through the dragged corner
  switch (edge) {
    case kYrdaHitTopLeft:
      cx = &rect->left, cy = &rect->top;
      break;
    case kYrdaHitBottomRight:
      cx = &rect->right, cy = &rect->bottom;
      break;
    case kYrdaHitTopRight:
      cx = &rect->right, cy = &rect->top, a = {d.right, d.top}, b = {d.left, d.bottom};
      break;
    case kYrdaHitBottomLeft:
      cx = &rect->left, cy = &rect->bottom, a = {d.right, d.top}, b = {d.left, d.bottom};
      break;
    default:
      return 0;
  }
  // The placed rectangle is in the parent's client pixels; rect on the screen.
  PlatformRect origin{};
  void* parent = p->parent && p->parent->window ? p->parent->window : YRDAstate().parentWindow;
  // Without a parent rectangle the origin is zero, and screen and parent coordinates are taken as
  // the same.
  if (!parent || !PlatformPanels().ClientRectOnScreen(parent, &origin)) origin = {};
  YRDA_POINT corner{*cx - origin.left, *cy - origin.top};
  const int32_t distance = YRDAprojectOnLine(&corner, a, b);
  // Small deviations are left alone, and rect changes only beyond the snap distance. With the
  // panel placed at 0, 0, 200, 100 and the parent at (50, 50), a lower right corner at screen
  // (270, 140) is (220, 90) in the parent. It projects to (212, 106), 18 pixels away, and goes
  // back as (262, 156) if 18 exceeds the limit.
  if (distance == kYrdaNoProjection || distance <= kYrdaSnapDistance) return 0;
  *cx = corner.x + origin.left;
  *cy = corner.y + origin.top;
  return 1;
}
