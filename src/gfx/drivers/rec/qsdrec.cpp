// The recording driver: logs every call with its arguments, one line each,
// so tests check what the client asks of a driver instead of pixels. Built
// once per flavour prefix (REC_PREFIX), each library with its own log.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gfx/qsd_types.h"

// Turns driver calls into text lines in one string, which a test reads back with RECLog. Nothing
// is drawn. Small tables of views, pen colours and line styles are kept beside the log, so that
// calls with a result can answer from what earlier calls stored. The two scales and the OpenGL
// test result are instead set by the test. A view must be created before it can be selected, and
// the size queries answer for the selected one. The view size and scale queries leave no line in
// the log.
#define REC_CAT(a, b) a##b
// The extra step lets REC_PREFIX expand before ## pastes it; pasting directly would give names
// that begin with the word REC_PREFIX itself.
#define REC_XCAT(a, b) REC_CAT(a, b)
#define ENTRY(op) REC_XCAT(REC_PREFIX, op)
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
struct View {
  int32_t w;
  int32_t h;
};
std::string g_log;
std::map<std::string, View> g_views;
std::string g_current;
// One pair for the whole library: modifyView logs its own scales but does not change these.
double g_scaleX = 1.0;
double g_scaleY = 1.0;
int32_t g_oglTest = 1;
int32_t g_nextPen = 256;
int32_t g_colours[1024];
// A handle is the index plus one, which leaves 0 free to mean no style.
std::vector<std::vector<QSD_LINESTYLE>> g_styles;

void Log(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  // A line holds at most 511 characters, as vsnprintf cuts the rest, so a long point list may end
  // early in the log.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  g_log += line;
  g_log += '\n';
}

// Points {1, 2} and {3.5, 4} give "1 2; 3.5 4". A null pointer gives no text. %g keeps six
// significant digits, so 1234567 is logged as 1.23457e+06.
std::string Points(const QSD_POINT* p, int32_t n) {
  std::string s;
  char buf[64];
  for (int32_t i = 0; p && i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%s%g %g", i ? "; " : "", p[i].x, p[i].y);
    s += buf;
  }
  return s;
}

// Passing null to %s is undefined, so names go through here first.
const char* Text(const char* s) { return s ? s : "(null)"; }
}  // namespace

// ---- Test controls ----------------------------------------------------------
EXPORT const char* RECLog() { return g_log.c_str(); }
// Empties only the text: views, pens and styles stay, and registerPen goes on from its last
// number.
EXPORT void RECClear() { g_log.clear(); }
EXPORT void RECsetOglTest(int32_t result) { g_oglTest = result; }
EXPORT void RECsetViewScale(double x, double y) {
  g_scaleX = x;
  g_scaleY = y;
}

// ---- Driver entries ---------------------------------------------------------
EXPORT void ENTRY(setPixelFormat)(int32_t format) { Log("setPixelFormat(%d)", format); }
EXPORT void ENTRY(inst)(void* instance) { Log("inst(%p)", instance); }

namespace {
void CreateView(const char* op, void* window, const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
  Log("%s(%p, %s, %d, %d, %d, %d)", op, window, Text(name), x, y, w, h);
  // Creating a name again replaces its size.
  if (name) g_views[name] = {w, h};
}
int32_t SetView(const char* op, const char* name, double a, double b) {
  Log("%s(%s, %g, %g)", op, Text(name), a, b);
  // A failed selection is still in the log, and the view selected before stays current.
  if (!name || !g_views.count(name)) return 0;
  g_current = name;
  return 1;
}
}  // namespace

EXPORT void ENTRY(createView)(void* window, const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
  CreateView("createView", window, name, x, y, w, h);
}
EXPORT int32_t ENTRY(setView)(const char* name, double a, double b) { return SetView("setView", name, a, b); }
EXPORT void ENTRY(drawView)() { Log("drawView()"); }
#ifdef REC_GL
// The answer is whatever RECsetOglTest last set, 1 until then.
EXPORT int32_t QGLoglTest(void* instance, void* window) {
  Log("oglTest(%p, %p)", instance, window);
  return g_oglTest;
}
EXPORT void QGLcreateViewport(void* window, const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
  CreateView("createViewport", window, name, x, y, w, h);
}
EXPORT int32_t QGLsetViewport(const char* name, double a, double b) {
  return SetView("setViewport", name, a, b);
}
EXPORT void QGLdrawViewport() { Log("drawViewport()"); }
#endif
// Only logged: the view stays in the table and can still be selected.
EXPORT void ENTRY(destroyView)(int32_t value) { Log("destroyView(%d)", value); }
EXPORT void ENTRY(addView)() { Log("addView()"); }
EXPORT void ENTRY(modifyView)(const char* name, void* window, int32_t x, int32_t y, double sx, double sy) {
  Log("modifyView(%s, %p, %d, %d, %g, %g)", Text(name), window, x, y, sx, sy);
}
EXPORT void ENTRY(moveView)(double x, double y) { Log("moveView(%g, %g)", x, y); }
EXPORT void ENTRY(rotateView)(const char* name, double angle) {
  Log("rotateView(%s, %g)", Text(name), angle);
}
EXPORT void ENTRY(createPen)(int32_t pen, int32_t r, int32_t g, int32_t b) {
  Log("createPen(%d, %d, %d, %d)", pen, r, g, b);
  // Red sits in the low byte: 255, 128, 0 is stored as 0x0080FF. Pens outside 0..1023 are logged
  // but not stored.
  if (pen >= 0 && pen < 1024) g_colours[pen] = r | g << 8 | b << 16;
}
EXPORT void ENTRY(penColor)(int32_t pen) { Log("penColor(%d)", pen); }
EXPORT int32_t ENTRY(getPenColor)(int32_t pen) {
  Log("getPenColor(%d)", pen);
  return pen >= 0 && pen < 1024 ? g_colours[pen] : 0;
}
EXPORT int32_t ENTRY(registerPen)(uint8_t r, uint8_t g, uint8_t b) {
  Log("registerPen(%d, %d, %d)", r, g, b);
  // Numbers run from 256 to 1023; after that the answer is 0 and nothing is stored.
  if (g_nextPen >= 1024) return 0;
  g_colours[g_nextPen] = r | g << 8 | b << 16;
  return g_nextPen++;
}
EXPORT void ENTRY(penAlpha)(int32_t pen, int32_t alpha) { Log("penAlpha(%d, %d)", pen, alpha); }
EXPORT void ENTRY(setLineWidth)(double width) { Log("setLineWidth(%g)", width); }
EXPORT int32_t ENTRY(registerLineStyle)(const QSD_LINESTYLE* pattern) {
  // Logs -1 for a null pattern, which tells it apart from one whose count is 0.
  Log("registerLineStyle(%d)", pattern ? pattern[0] : -1);
  if (!pattern) return 0;
  // The first element counts those after it, so {2, 5, 3} is copied as three elements, count
  // included.
  g_styles.emplace_back(pattern, pattern + 1 + pattern[0]);
  return static_cast<int32_t>(g_styles.size());
}
EXPORT const QSD_LINESTYLE* ENTRY(getLineStyle)(int32_t handle) {
  Log("getLineStyle(%d)", handle);
  // The pointer is to the stored copy. Registering more styles leaves it valid, but setLineStyle
  // on the same handle may move the data.
  return handle >= 1 && handle <= static_cast<int32_t>(g_styles.size()) ? g_styles[handle - 1].data()
                                                                        : nullptr;
}
EXPORT void ENTRY(setLineStyle)(int32_t handle, const QSD_LINESTYLE* pattern) {
  Log("setLineStyle(%d)", handle);
  if (pattern && handle >= 1 && handle <= static_cast<int32_t>(g_styles.size()))
    g_styles[handle - 1].assign(pattern, pattern + 1 + pattern[0]);
}
EXPORT void ENTRY(arc)(const QSD_POINT* c, const QSD_POINT* r, double start, double end) {
  Log("arc(%g %g, %g %g, %g, %g)", c->x, c->y, r->x, r->y, start, end);
}
#ifndef REC_OMIT_POLY
EXPORT void ENTRY(poly)(const QSD_POINT* p, int32_t n, int32_t closed) {
  // The temporary string from Points lives until the call to Log has returned, so its c_str() is
  // good here.
  Log("poly(%d, %d: %s)", n, closed, Points(p, n).c_str());
}
#endif
EXPORT void ENTRY(polyFill)(const QSD_POINT* p, int32_t n) {
  Log("polyFill(%d: %s)", n, Points(p, n).c_str());
}
EXPORT void ENTRY(polypolyline)(const QSD_POINT* p, const int32_t* counts, int32_t lines) {
  std::string s;
  int32_t at = 0;
  for (int32_t i = 0; i < lines; ++i) {
    // The lines' points lie end to end in p: with counts {2, 3} the second line starts at p[2]. A
    // bar parts the lines, a semicolon the points.
    s += (i ? " | " : "") + Points(p + at, counts[i]);
    at += counts[i];
  }
  Log("polypolyline(%d: %s)", lines, s.c_str());
}
EXPORT void ENTRY(rectFill)(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  Log("rectFill(%d, %d, %d, %d)", x0, y0, x1, y1);
}
EXPORT void ENTRY(rgnStart)() { Log("rgnStart()"); }
EXPORT void ENTRY(rgnStop)() { Log("rgnStop()"); }
EXPORT void ENTRY(rectRgn)(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  Log("rectRgn(%d, %d, %d, %d)", x0, y0, x1, y1);
}
EXPORT void ENTRY(polyRgn)(const QSD_POINT* p, int32_t n) { Log("polyRgn(%d: %s)", n, Points(p, n).c_str()); }
EXPORT void ENTRY(rgnSubtract)(int32_t on) { Log("rgnSubtract(%d)", on); }
// The count check comes first because [] would add an entry for a missing name.
EXPORT int32_t ENTRY(viewWidth)() { return g_views.count(g_current) ? g_views[g_current].w : 0; }
EXPORT int32_t ENTRY(viewHeight)() { return g_views.count(g_current) ? g_views[g_current].h : 0; }
EXPORT double ENTRY(viewScaleX)() { return g_scaleX; }
EXPORT double ENTRY(viewScaleY)() { return g_scaleY; }
EXPORT void ENTRY(viewLum)(double lum) { Log("viewLum(%g)", lum); }
EXPORT void ENTRY(setViewLum)(int32_t a, int32_t b, int32_t c) { Log("setViewLum(%d, %d, %d)", a, b, c); }
EXPORT void ENTRY(loadBitmap)(const char* name, const char* file, double a, double b) {
  Log("loadBitmap(%s, %s, %g, %g)", Text(name), Text(file), a, b);
}
EXPORT void ENTRY(addBitmap)(const char* name) { Log("addBitmap(%s)", Text(name)); }
EXPORT void ENTRY(drawBitmap)(const char* name, int32_t x, int32_t y, double sx, double sy) {
  Log("drawBitmap(%s, %d, %d, %g, %g)", Text(name), x, y, sx, sy);
}
EXPORT void ENTRY(createRGB)(const char* pic, const char* view, int32_t w, int32_t h, int32_t flag) {
  Log("createRGB(%s, %s, %d, %d, %d)", Text(pic), Text(view), w, h, flag);
}
EXPORT void ENTRY(updateRGB)(const char* pic, const char* view, int32_t x, int32_t y, int32_t w, int32_t h,
                             const uint8_t*) {
  // The pixel pointer is neither read nor logged, so a test sees only the names and the rectangle.
  Log("updateRGB(%s, %s, %d, %d, %d, %d)", Text(pic), Text(view), x, y, w, h);
}
EXPORT void ENTRY(deleteRGB)(const char* pic, const char* view) {
  Log("deleteRGB(%s, %s)", Text(pic), Text(view));
}
EXPORT void ENTRY(clearRGB)(const char* pic, const char* view) {
  Log("clearRGB(%s, %s)", Text(pic), Text(view));
}
