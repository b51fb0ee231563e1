#pragma once
// Ready-made drawing routines of the display utility set: round and linear
// gauge pieces, boxes, an attitude horizon with pitch ladder and a
// great-circle position step. Each returns true when it has drawn.
#include <cstdint>

#include "deu/draw/text_set.h"
#include "gfx/qsd_types.h"

// Proportions these routines fix.
constexpr double kDeuNeedleHeadFactor = 1.0;        // head half-width, in needle widths
constexpr double kDeuHatchGapLimit = 1.0;           // a hatch gap at or above this draws nothing
constexpr int kDeuHatchMaxLines = 2000;             // hatching stops after this many lines
constexpr double kDeuScaleBaseFraction = 0.5;       // base line on either side, of the scale length
constexpr double kDeuScaleTextSize = 0.0536;        // pointer readout and flag metrics
constexpr double kDeuScaleSmallTextSize = 0.04288;  // pointer readout of the small scale
constexpr double kDeuPillCrossFraction = 0.1;       // cross line below the centre, of the height
constexpr double kDeuHorizonBandLow = 21.5;         // a pitch beyond this (up to 90) draws the
constexpr double kDeuHorizonBandHigh = 90.0;        // horizon held at 21.5
constexpr double kDeuHorizonSpan = 90.0;            // sky and ground reach this many degrees
constexpr double kDeuLadderShortFraction = 0.25;    // marks off the five-degree lines
constexpr double kDeuLadderLabelGap = 3.0;          // design units between mark and label

// Round gauges: a value becomes an angle through a look-up over values and angles.
bool DEUdrawBandedArc(double cx, double cy, double r, double startAngle, double endAngle, const float* values,
                      const float* angles, int32_t tableCount, const float* bandLimits, const int* bandPens,
                      int32_t bandCount);
bool DEUdrawDialTick(double cx, double cy, double r, double inner, double outer, double value,
                     const float* values, const float* angles, int32_t tableCount, int pen);
// variant 0 outline, 1 filled, 2 open chevron; any other draws nothing.
bool DEUdrawDialPointer(double cx, double cy, double r, double depth, double width, double angle, int pen,
                        int variant);
bool DEUdrawDialDot(double cx, double cy, double r, double radius, double angle, int pen);
bool DEUdrawNeedle(double cx, double cy, double r, double width, double headLength, double tail, double angle,
                   int pen);

// Linear pieces.
bool DEUhatchRect(const QSD_RECT& rect, int pen, double offset, double gap);
bool DEUfillBarV(double cx, double y1, double y2, double halfWidth, int pen);
bool DEUfillBarH(double x1, double x2, double cy, double halfHeight, int pen);
bool DEUdrawLinearScale(double x, double y, double tickLength, double scaleLength, bool horizontal,
                        bool reversed, double spare, const float* scaleValues, int32_t scaleCount,
                        const float* tickValues, int32_t tickCount, double pointerValue, bool showPointer,
                        int pen);
bool DEUdrawLinearScaleSmall(double x, double y, double tickLength, double scaleLength, bool horizontal,
                             bool reversed, double spare, const float* scaleValues, int32_t scaleCount,
                             const float* tickValues, int32_t tickCount, double pointerValue,
                             bool showPointer, int pen);

// Boxes.
bool DEUdrawBox(double cx, double cy, double w, double h, int pen);
bool DEUdrawTabBoxByState(double x, double y, double w, double h, double tabHalfWidth, double tabLength,
                          bool alternate, bool caution, bool active);
bool DEUdrawTabBox(double x, double y, double w, double h, double tabHalfWidth, double tabLength,
                   int outlinePen, int tabPen);
bool DEUdrawLabelPill(double x, double y, double w, double h, const char* text, int pen, bool crossLine);

// Attitude.
#pragma pack(push, 1)
struct DEUAttitudeGeom {
  int16_t ladderStyle;  // 2: marks every 5 degrees; other: every 2.5
  double pitchScale;    // design units per degree
  double markWidth;     // length of a ten-degree mark
  int32_t halfSize;     // half the attitude area; horizon reaches twice this
  int8_t skyPen;
  int8_t groundPen;
  int8_t horizonPen;
  int8_t ladderPen;
};
#pragma pack(pop)

bool DEUdrawHorizon(const QSD_POINT& centre, const DEUAttitudeGeom& geom, double pitch, double roll);
bool DEUdrawPitchLadder(const QSD_POINT& centre, const DEUAttitudeGeom& geom, double pitch, double roll,
                        QSD_RECT* horizonLine, CDEUTEXT& fonts);

// Moves a point along the great circle starting on course (degrees) by
// distance (NM); latitude and longitude in degrees.
bool DEUmovePoint(double course, double distance, double* lat, double* lon);
