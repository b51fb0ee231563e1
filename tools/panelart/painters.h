#pragma once
// The painters every cockpit panel's pictures are drawn with: the bezel, keys
// with their legends, annunciator lamps, knobs, toggle switches and the
// recessed windows, and the reduction of a drawing to an 8-bit palette
// bitmap. A panel's description says where each part lies; these say how
// it looks, so all panels look alike.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

#include "panel_geometry.h"

namespace panelart {

QColor Grey(int v);
QRectF ToRectF(const Rect& r);

// The colours a panel's pictures may use: a grey ramp for the bezel, keys and
// legends, and a ramp up to each colour of lit (lamps, window digits).
QList<QRgb> Palette(const std::vector<unsigned>& lit);
// Each pixel becomes the nearest palette entry.
QImage ToIndexed(const QImage& rgb, const QList<QRgb>& palette);

QFont LegendFont(double pixels);
// The legend font's size, from pixels down, at which every line of text fits
// width (6 px at the least).
double FittingLegendSize(const QString& text, double pixels, double width);
void DrawLegend(QPainter& p, const QRectF& area, const QString& text, double pixels, const QColor& colour);

// The panel's face: a dark grey gradient with a raised edge and a fastener
// in each corner.
void DrawBezel(QPainter& p, int width, int height);
// A recessed black area of glass (a screen, a window) with its rim.
void DrawGlass(QPainter& p, const QRectF& glass, double rimRadius);

// A key's body, raised or sunk by a pixel when pressed; the body rectangle,
// where its legend goes.
QRectF DrawKeyBody(QPainter& p, const Rect& r, bool pressed);
// The ink of a key's legend.
QColor KeyInk(bool pressed);

// An annunciator: a dark frame with a face, lit in its colour or dark, and
// its legend.
void DrawLamp(QPainter& p, const Rect& r, const QString& legend, unsigned lit, bool on);
// A lamp bar on a key: a thin face, lit or dark.
void DrawLampBar(QPainter& p, const Rect& r, unsigned lit, bool on);

// A round knob with a grip around its rim and a pointer at angle (degrees,
// clockwise from up).
void DrawKnob(QPainter& p, double cx, double cy, double radius, double angle);
// A toggle switch in its slot: the lever up (on) or down.
void DrawToggle(QPainter& p, const Rect& slot, bool up);

// The ink of window digits, and one glyph of a window: '0'-'9', '+', '-',
// '.', or a blank cell.
constexpr unsigned kWindowInk = 0xF4F1E6;
void DrawWindowGlyph(QPainter& p, const Rect& cell, char glyph);

}  // namespace panelart
