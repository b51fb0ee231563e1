#pragma once
// The drawing client: every picture of the system is drawn through these
// functions, which convert drawing units to device units and call the
// loaded graphics driver. Main GUI thread only.
#include <cmath>
#include <cstdint>

#include "gfx/qsd_driver_ops.h"
#include "gfx/qsd_types.h"

// ---- Driver loading -------------------------------------------------------
// Modes: 0 OpenGL with capability test (GDI-like when the test fails),
// 1 GDI-like, 7 OpenGL in viewport form.
int QSDloadDriver(void* instance, void* window, int mode);
int QSDloadDriverFrom(void* instance, void* window, int mode, const char* folder);
// Why the last load left no driver loaded: which file was looked for and
// where; empty while one is loaded.
const char* QSDloadProblem();
void QSDunloadDriver();
int QSDchoosePixelFormat(void* window);
// True while a driver library is loaded.
bool QSDdriverLoaded();
// The driver table (valid while a driver is loaded).
const QSD_DRIVER& QSDdriver();
// The file a flavour's library is loaded from ("qsdgl.dll" or "qsdgdi.dll").
const char* QSDlibraryFileName(const char* flavour);

// ---- Reports on the debug-output channel ------------------------------------
int QSDreportError(const char* text);
using QSD_REPORT_SINK = void (*)(const char* text);
// Replaces where reports go (null: standard error). Returns the previous sink.
QSD_REPORT_SINK QSDsetReportSink(QSD_REPORT_SINK sink);

// ---- Client state -----------------------------------------------------------
void QSDinitState();
// Half away from zero.
inline double QSDround(double v) { return v >= 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5); }
void QSDtoDevicePoint(const QSD_POINT* in, QSD_POINT* out);
void QSDtoDevicePoints(const QSD_POINT* in, QSD_POINT* out, int n);
void QSDtoDeviceRect(const QSD_RECT* in, int32_t out[4]);
void* QSDscratchAcquire(uint32_t bytes);
void QSDscratchRelease(void* buffer);

// ---- Views and scales -------------------------------------------------------
int QSDcreateView(void* window, const char* name, int32_t x, int32_t y, int32_t w, int32_t h);
int QSDsetView(const char* name, double a, double b);
void QSDdrawView();
void QSDclearView();
void QSDmodifyView(const char* name, void* window, int32_t x, int32_t y, double sx, double sy);
void QSDmoveView(double x, double y);
void QSDrotateView(const char* name, double angle);
void QSDdestroyView(int32_t value);
int32_t QSDviewWidth();
int32_t QSDviewHeight();
void QSDviewLum(double lum);
void QSDsetViewLum(int32_t level, int32_t full, int32_t reserved);
void QSDsetWindowScale(double x, double y);
void QSDfitWidth(int n);
void QSDfitHeight(int n);
void QSDfitView(int w, int h);
int32_t QSDviewDesignWidth();
int32_t QSDviewDesignHeight();

// ---- Pens and line attributes -----------------------------------------------
void QSDcreatePen(int32_t pen, int32_t red, int32_t green, int32_t blue);
void QSDpenColor(int32_t pen);
int32_t QSDregisterPen(uint8_t red, uint8_t green, uint8_t blue);
int32_t QSDgetPenColor(int32_t pen);
void QSDpenAlpha(int32_t pen, int32_t alpha);
void QSDsetLineWidth(double width);
int32_t QSDregisterLineStyle(const QSD_LINESTYLE* pattern);
const QSD_LINESTYLE* QSDgetLineStyle(int32_t handle);
void QSDsetLineStyle(int32_t handle, const QSD_LINESTYLE* pattern);

// ---- Lines and polygons -----------------------------------------------------
void QSDline(double x0, double y0, double x1, double y1);
void QSDdeviceLine(double x0, double y0, double x1, double y1);
void QSDpoly(const QSD_POINT* points, int n, int closed);
void QSDpolyFill(const QSD_POINT* points, int n);
void QSDpolyAt(const QSD_POINT* origin, const QSD_POINT* points, int n, int closed);
void QSDpolyFillAt(const QSD_POINT* origin, const QSD_POINT* points, int n);
void QSDrectangle(const QSD_RECT* r);
void QSDrectFill(const QSD_RECT* r);
void QSDrectangleAt(const QSD_POINT* origin, const QSD_RECT* r);
void QSDrectFillAt(const QSD_POINT* origin, const QSD_RECT* r);
// A dashed, dash-dotted or styled line or arc that would need more dashes
// than this in one call (or whose angles are too large to step through by one
// dash) draws nothing.
constexpr int QSD_MAX_DASHES = 10000;
void QSDdashedLine(const QSD_RECT* segment, double on, double off);
void QSDdashedLineAt(const QSD_POINT* origin, const QSD_RECT* segment, double on, double off);
void QSDdashedPoly(const QSD_POINT* points, int n, int closed, double on, double off);
void QSDdashDotLine(const QSD_RECT* segment, double longDash, double shortDash, double gap);
void QSDstyledLine(const QSD_RECT* segment, const QSD_LINESTYLE* pattern);
void QSDstyledLineByHandle(const QSD_RECT* segment, int32_t handle);

// ---- Arcs and ellipses ------------------------------------------------------
void QSDarc(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end);
void QSDcircle(const QSD_POINT* centre, const QSD_POINT* radii);
void QSDellipse(const QSD_POINT* centre, const QSD_POINT* radii);
void QSDcircleXYR(double x, double y, double r);
void QSDellipseAt(const QSD_POINT* origin, const QSD_POINT* centre, const QSD_POINT* radii);
void QSDcircleAt(const QSD_POINT* origin, const QSD_POINT* centre, const QSD_POINT* radii);
void QSDdashedArc(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end, double dash);
void QSDdashedCircle(const QSD_POINT* centre, const QSD_POINT* radii, double dash);
void QSDdashedEllipseAt(const QSD_POINT* origin, const QSD_POINT* centre, const QSD_POINT* radii,
                        double dash);
void QSDdashDotArc(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end, double longDash,
                   double shortDash, double gap);
void QSDellipsePoints(const QSD_POINT* centre, const QSD_POINT* radii, int first, int last, QSD_POINT* out);
void QSDfilledEllipse(const QSD_POINT* centre, const QSD_POINT* radii);
void QSDfilledEllipseAt(const QSD_POINT* origin, const QSD_POINT* centre, const QSD_POINT* radii);
void QSDfilledArc(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end);
void QSDsectorOutline(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end);
void QSDpie(double x0, double y0, double x1, double y1, double xs, double ys, double xe, double ye);

// ---- Clip regions -----------------------------------------------------------
void QSDrgnStart();
void QSDrgnStop();
void QSDrectRgn(const QSD_RECT* r);
void QSDrectRgnAt(const QSD_POINT* origin, const QSD_RECT* r);
void QSDrectRgnSubtract(const QSD_RECT* r);
void QSDpolyRgn(const QSD_POINT* points, int n);
void QSDellipseRgn(const QSD_POINT* centre, const QSD_POINT* radii);
void QSDsectorRgn(const QSD_POINT* centre, const QSD_POINT* radii, double start, double end);
void QSDroundRectRgn(const QSD_RECT* r, const QSD_POINT* radii);
void QSDroundRectRgnAt(const QSD_POINT* origin, const QSD_RECT* r, const QSD_POINT* radii);

// ---- Bitmaps and RGB pictures -----------------------------------------------
void QSDloadBitmap(const char* name, double a, double b);
void QSDdrawBitmap(const char* name, double x, double y, double sx, double sy);
void QSDdrawBitmapAt(const char* name, double x, double y);
void QSDdrawBitmapScaled(const char* name, double x, double y, double sx, double sy);
void QSDcreateRGB(const char* picture, const char* view, int32_t w, int32_t h, int32_t flag);
void QSDupdateRGB(const char* picture, const char* view, int32_t x, int32_t y, int32_t w, int32_t h,
                  const uint8_t* rgb);
void QSDdeleteRGB(const char* picture, const char* view);
void QSDclearRGB(const char* picture, const char* view);

// ---- Obsolete and inert entries ---------------------------------------------
void QSDbitBlit();
void QSDsetTextBitmap();
void QSDunusedSetting(int value);

// ---- Shape lists ------------------------------------------------------------
void QSDrotatePair(double* x, double* y, double angle);
void QSDdrawShape(const QSD_SHAPE* shape, double x, double y, double angle, double scale);
void QSDdrawShapeXY(const QSD_SHAPE* shape, double x, double y, double angle, double sx, double sy);

// ---- Built-in glyph text ----------------------------------------------------
constexpr int QSD_GLYPH_COUNT = 72;
constexpr int QSD_GLYPH_SLOT = 80;
extern const double QSD_GLYPHS[QSD_GLYPH_COUNT][QSD_GLYPH_SLOT];
// Width of a character per unit of size and cell unit (the height factor is 10).
constexpr double QSD_GLYPH_WIDTH_FACTOR = 10.0;

void QSDtext(double x, double y, double size, double angle, const char* text);
double QSDtextWidth(double size);
double QSDtextHeight(double size);
double QSDtextPitch(double size);
void QSDsetTextScale(double x, double y);
void QSDsetTextSpacing(double spacing);
void QSDsetOrigin(double x, double y);
const QSD_SHAPE* QSDglyph(char c);
void QSDsetSlashedZero();
void QSDclearSlashedZero();
void QSDsetSerifI();
void QSDclearSerifI();
void QSDsetAtGlyph(int value);
void QSDsetBoxGlyph(int value);

// ---- Display geometry -------------------------------------------------------
struct QSD_ROSE {
  int32_t style;  // 1..7
  double cx;      // centre x, drawing units
  double cy;      // centre y, drawing units
  double radius;  // where the ticks start
  int32_t span;   // visible degrees, centred on the top
  int32_t pen;
  double majorTick;  // length of the ticks at multiples of 10 degrees
  double minorTick;  // length of the ticks at odd multiples of 5 degrees
  double textSize;
};

// Labels of the rose styles other than 2 and 6: every this many tens of degrees.
constexpr int QSD_ROSE_LABEL_INTERVAL = 3;

void QSDcompassRose(const QSD_ROSE* rose, double heading);
void QSDsetTextMode(int value);
void QSDmapPoint(double refLat, double refLon, double lat, double lon, double* x, double* y, double radius,
                 double cx, double cy, double range, double mapUp);
// Distance (nautical miles, the map unit) and courses from the navigation
// library's great circle (lib/great_circle.h).
double QSDgcDistanceCourse(double lat1, double lon1, double lat2, double lon2, double* initialCourse,
                           double* finalCourse);
double QSDgcDistance(double lat1, double lon1, double lat2, double lon2);
int QSDlegTurnArc(const QSD_POINT* start, const QSD_POINT* end, double radius, double course, char direction,
                  QSD_POINT* centre, double angles[2], double mapUp);
int QSDcourseTurnArc(QSD_POINT* point, double inbound, double outbound, double radius, char direction,
                     QSD_POINT* centre, double angles[2], double mapUp);
void QSDrotatePoint(QSD_POINT* point, double angle);
void QSDrotatePoints(QSD_POINT* points, int n, double angle);
bool QSDclipLine(QSD_RECT* segment);
