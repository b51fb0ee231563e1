/*
 * Defines the call interface between the drawing client and a driver library as a macro list from
 * which the matching code is generated. Expanded here, it yields a table with one function pointer
 * per operation; the loader expands it again to preset those pointers with do-nothing entries and
 * to look them up in the library. Drawing calls then go through the table into the driver.
 * Looked-up pointers are good only while their library stays loaded. The capability test is kept
 * out of the list, because the loader asks for it separately, in mode 0, before it chooses between
 * the flavours.
 */
#pragma once
// The 42 operations of a graphics driver, in table order, as one list that
// both the loader (look-up by name) and the drivers (exports) expand.
// X(result, operation, parameter list, argument names)
#include <cstdint>

#include "gfx/qsd_types.h"

// The operation name is part of the binary contract: the loader turns it into text and puts the
// flavour's prefix before it, so penColor is sought as QGLpenColor or QGDIpenColor, and a library
// lacking it is refused. In viewport form createView, setView and drawView are sought as
// createViewport, setViewport and drawViewport, with the same signatures. The address found is
// cast to the type given here without a check, so a changed parameter list needs loader and
// drivers rebuilt together. The parentheses around the lists keep their commas inside one macro
// argument.
#define QSD_DRIVER_OPS(X)                                                                                    \
  X(void, setPixelFormat, (int32_t format), (format))                                                        \
  X(void, inst, (void* instance), (instance))                                                                \
  X(void, createView, (void* window, const char* name, int32_t x, int32_t y, int32_t w, int32_t h),          \
    (window, name, x, y, w, h))                                                                              \
  X(int32_t, setView, (const char* name, double a, double b), (name, a, b))                                  \
  X(void, drawView, (), ())                                                                                  \
  X(void, destroyView, (int32_t value), (value))                                                             \
  X(void, addView, (), ())                                                                                   \
  X(void, modifyView, (const char* name, void* window, int32_t x, int32_t y, double sx, double sy),          \
    (name, window, x, y, sx, sy))                                                                            \
  X(void, moveView, (double x, double y), (x, y))                                                            \
  X(void, rotateView, (const char* name, double angle), (name, angle))                                       \
  X(void, createPen, (int32_t pen, int32_t red, int32_t green, int32_t blue), (pen, red, green, blue))       \
  X(void, penColor, (int32_t pen), (pen))                                                                    \
  X(int32_t, getPenColor, (int32_t pen), (pen))                                                              \
  X(int32_t, registerPen, (uint8_t red, uint8_t green, uint8_t blue), (red, green, blue))                    \
  X(void, penAlpha, (int32_t pen, int32_t alpha), (pen, alpha))                                              \
  X(void, setLineWidth, (double width), (width))                                                             \
  X(int32_t, registerLineStyle, (const QSD_LINESTYLE* pattern), (pattern))                                   \
  X(const QSD_LINESTYLE*, getLineStyle, (int32_t handle), (handle))                                          \
  X(void, setLineStyle, (int32_t handle, const QSD_LINESTYLE* pattern), (handle, pattern))                   \
  X(void, arc, (const QSD_POINT* centre, const QSD_POINT* radii, double start, double end),                  \
    (centre, radii, start, end))                                                                             \
  X(void, poly, (const QSD_POINT* points, int32_t n, int32_t closed), (points, n, closed))                   \
  X(void, polyFill, (const QSD_POINT* points, int32_t n), (points, n))                                       \
  X(void, polypolyline, (const QSD_POINT* points, const int32_t* counts, int32_t lines),                     \
    (points, counts, lines))                                                                                 \
  X(void, rectFill, (int32_t x0, int32_t y0, int32_t x1, int32_t y1), (x0, y0, x1, y1))                      \
  X(void, rgnStart, (), ())                                                                                  \
  X(void, rgnStop, (), ())                                                                                   \
  X(void, rectRgn, (int32_t x0, int32_t y0, int32_t x1, int32_t y1), (x0, y0, x1, y1))                       \
  X(void, polyRgn, (const QSD_POINT* points, int32_t n), (points, n))                                        \
  X(void, rgnSubtract, (int32_t on), (on))                                                                   \
  X(int32_t, viewWidth, (), ())                                                                              \
  X(int32_t, viewHeight, (), ())                                                                             \
  X(double, viewScaleX, (), ())                                                                              \
  X(double, viewScaleY, (), ())                                                                              \
  X(void, viewLum, (double lum), (lum))                                                                      \
  X(void, setViewLum, (int32_t level, int32_t full, int32_t reserved), (level, full, reserved))              \
  X(void, loadBitmap, (const char* name, const char* file, double a, double b), (name, file, a, b))          \
  X(void, addBitmap, (const char* name), (name))                                                             \
  X(void, drawBitmap, (const char* name, int32_t x, int32_t y, double sx, double sy), (name, x, y, sx, sy))  \
  X(void, createRGB, (const char* picture, const char* view, int32_t w, int32_t h, int32_t flag),            \
    (picture, view, w, h, flag))                                                                             \
  X(void, updateRGB,                                                                                         \
    (const char* picture, const char* view, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* rgb), \
    (picture, view, x, y, w, h, rgb))                                                                        \
  X(void, deleteRGB, (const char* picture, const char* view), (picture, view))                               \
  X(void, clearRGB, (const char* picture, const char* view), (picture, view))

// Capability test of the OpenGL flavour: a pixel-format number, 0 when unusable.
using QSD_OGLTEST = int32_t (*)(void* instance, void* window);

// Makes a function pointer member from an entry: X(void, penColor, (int32_t pen), (pen)) becomes
// void(*penColor)(int32_t pen). The argument names are not needed for a declaration and are
// dropped.
#define QSD_DRIVER_FIELD(ret, op, params, args) ret(*op) params;
// The members have no default values, so a table must be started from the inert one or with {};
// the latter leaves null pointers that must not be called. The loader fills a local copy and
// publishes it only when the look-ups have succeeded, so a half-filled table is never in use.
// Copying a table copies addresses and does not keep the library loaded.
struct QSD_DRIVER {
  // An operation added to the list gets its member here, and its inert entry and look-up in the
  // loader, without further edits there.
  QSD_DRIVER_OPS(QSD_DRIVER_FIELD)
};
#undef QSD_DRIVER_FIELD
