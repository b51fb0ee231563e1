#pragma once
// The client's process-wide drawing state, shared by the layer's files.
#include <cstdint>

#include "gfx/qsd.h"

constexpr int QSD_MAX_POINTS = 1000;  // polylines of this many points are refused

struct QsdClientState {
  double windowScaleX = 1.0;
  double windowScaleY = 1.0;
  double textScaleX = 1.0;
  double textScaleY = 1.0;
  double textSpacing = 0.5;
  double originX = 0.0;
  double originY = 0.0;
  int32_t cellWidth = 12;
  int32_t cellHeight = 18;
  int32_t glyphOptions = 0;  // bit 0 slashed zero, bit 1 serif I
  int32_t atGlyph = 1;
  int32_t hashGlyph = 0;
  int32_t compassLabels = 1;
  QSD_POINT convert[QSD_MAX_POINTS];
};

extern QsdClientState g_qsd;

// Device scale along each axis: the driver's view scale times the window scale.
double QSDdeviceScaleX();
double QSDdeviceScaleY();

// The inked pieces of a segment in a dash pattern (the whole segment for a
// pattern of fewer than two elements), in drawing units, each handed to sink;
// what QSDstyledLine draws.
using QSD_DASH_SINK = void (*)(void* context, double x0, double y0, double x1, double y1);
void QSDstyledDashes(const QSD_RECT* segment, const QSD_LINESTYLE* pattern, QSD_DASH_SINK sink,
                     void* context);

// Frees every scratch block; only the driver unload calls it.
void QSDscratchFreeAll();
