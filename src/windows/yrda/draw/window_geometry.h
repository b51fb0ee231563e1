#pragma once
// Small geometry and drawing shared by the panel windows and the navigator:
// aspect fitting, projection onto a line, corner snapping, keeping a
// rectangle in a box, bevelled frames, clipped lines, polygons, and the
// edge-scroll speeds of a virtual panel's window.
#include <cstdint>

#include "windows/yrda/core/geometry.h"

struct YRDA_PANEL;
class PlatformSurface;

// The distance YRDAprojectOnLine gives when the line has no direction.
constexpr int32_t kYrdaNoProjection = 32000;
// A polygon takes at most this many points; further points are left out.
constexpr int32_t kYrdaPolygonPointsMax = 1000;
// A coordinate of a polygon goes up to the next whole pixel from this
// fractional part on, else down.
constexpr double kYrdaPolygonRoundUp = 0.5;
// Edge scrolling: the cursor's distance from an edge as a share of the view
// size, in this many parts; within kYrdaEdgeShareZone parts of an edge the
// speed is kYrdaEdgeSpeed / share pixels a step. A share of 0 counts as 1.
constexpr int32_t kYrdaEdgeShareParts = 100;
constexpr int32_t kYrdaEdgeShareZone = 20;
constexpr int32_t kYrdaEdgeSpeed = 100;
// With one axis scrolling, a share from this on stops it (corners scroll
// sooner than edges).
constexpr int32_t kYrdaEdgeShareSingleAxis = 10;
// Corner drags farther than this from the panel's diagonal are put on it.
constexpr int32_t kYrdaSnapDistance = 10;

// Cuts rect to design's width-to-height ratio, keeping its top-left corner
// (rounded half away from zero). A design without width or height leaves rect.
void YRDAfitAspect(YRDA_LTRB* rect, const YRDA_LTRB& design);
// Moves point to the foot of its perpendicular on line a-b and returns the
// distance it moved (rounded); kYrdaNoProjection and the point unchanged when
// a and b coincide.
int32_t YRDAprojectOnLine(YRDA_POINT* point, YRDA_POINT a, YRDA_POINT b);
// The corner of changed that moved (both its edges differ from old, the
// opposite ones do not) is projected onto old's diagonal through that corner.
// The distance, or -1 when no single corner moved.
int32_t YRDAsnapCorner(const YRDA_LTRB& old, YRDA_LTRB* changed);
// Keeps rect (width x height) inside box: left, top, right, bottom edges are
// tested in that order.
void YRDAclampRect(const YRDA_LTRB& box, YRDA_LTRB* rect, int32_t width, int32_t height);

// Bevel styles.
constexpr int32_t kYrdaBevelSunken = 0;
constexpr int32_t kYrdaBevelRaised = 1;
// A frame n pixels wide inside (left, top, right, bottom), its right and
// bottom edges on right and bottom. 0 when n is 0 or less, else 1.
int32_t YRDAdrawBevel(PlatformSurface* dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      int32_t n, int32_t style);
// A line from (x1, y1) to (x2, y2), both ends included, drawn only when its
// bounding box meets the surface. 1 when drawn.
int32_t YRDAdrawLineClipped(PlatformSurface* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            uint32_t colour);
// Fills the polygon (count points) in the named panel's window in the colour
// of code, outline included. 0 when the panel or its window is missing.
int32_t YRDAfillPolygon(YRDA_PANEL* root, const char* panelName, int32_t count, const YRDA_POINT2D* points,
                        int32_t code);
// Hit codes of a window's sizing borders (the platform's PANEL_HIT_SIZE_FIRST
// .. PANEL_HIT_SIZE_LAST); a corner drag is named by its code.
constexpr int32_t kYrdaHitLeft = 10;
constexpr int32_t kYrdaHitRight = 11;
constexpr int32_t kYrdaHitTop = 12;
constexpr int32_t kYrdaHitTopLeft = 13;
constexpr int32_t kYrdaHitTopRight = 14;
constexpr int32_t kYrdaHitBottom = 15;
constexpr int32_t kYrdaHitBottomLeft = 16;
constexpr int32_t kYrdaHitBottomRight = 17;
// 1 when the window is a panel's that is not virtual and hitCode (the
// window's own hit test) is one of its four edges, else 0.
int32_t YRDAhitSizingEdge(void* window, int32_t hitCode);
// While a panel window that is not virtual is sized by a corner (edge, a
// corner hit code), keeps that corner of rect (its client area, screen
// pixels) on the panel's diagonal when it strays more than kYrdaSnapDistance
// from it. 1 when the corner was moved.
int32_t YRDAconstrainSizing(void* window, int32_t edge, YRDA_LTRB* rect);
// Pan steps of a virtual panel's window for the cursor at (x, y) of its
// client area (kYrdaEdgeShare* above); stored as the panel's pan steps.
YRDA_POINT YRDAedgeScrollSpeed(YRDA_PANEL* panel, int32_t x, int32_t y);
