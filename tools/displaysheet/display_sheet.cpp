/*
 * Builds one picture that exercises the text, readout and symbol routines with fixed sample
 * values. The image routine loads the driver, creates and scales a view in an off-screen widget,
 * runs the design between clearing and showing that view, and then grabs the widget. The design
 * creates pens and font metrics first, because the sections after it refer to pens by number and
 * to fonts by slot. One text object is passed by reference through the sections that write text,
 * and positions are literal design units.
 */
#include "display_sheet.h"

#include <QWidget>

#include "deu/draw/numeric_utilities.h"
#include "deu/draw/readouts.h"
#include "deu/draw/symbols.h"
#include "deu/draw/text_set.h"
#include "gfx/qsd.h"

namespace {

// The primary flight display's colours for the pens the formats use.
void CreatePens() {
  struct Pen {
    int index, r, g, b;
  };
  // Indices 7, 9 and 10 are not created here, so a section that wants one of them has to add it to
  // this table first.
  const Pen pens[] = {{0, 0, 0, 0},       {1, 255, 255, 255}, {2, 0, 255, 0},     {3, 1, 96, 247},
                      {4, 255, 40, 40},   {5, 128, 128, 128}, {6, 150, 90, 30},   {8, 80, 80, 80},
                      {11, 3, 178, 247},  {12, 216, 156, 46}, {13, 255, 62, 139}, {14, 237, 219, 20},
                      {15, 255, 255, 255}};
  for (const Pen& p : pens) QSDcreatePen(p.index, p.r, p.g, p.b);
}

// The primary flight display's four fonts, and the navigation display's middle one in slot 4.
void SetFonts(CDEUTEXT& text) {
  struct Font {
    double width, height, spacing;
  };
  // One row per slot, in slot order. If kDeuFontSlots grew, the rows left out would be zero-filled
  // and their slots would get zero sizes.
  const Font fonts[kDeuFontSlots] = {{3.135, 6.327, 0.95},
                                     {3.3, 6.66, 1.01},
                                     {4.49, 9.04, 1.294},
                                     {5.58, 11.21, 1.722},
                                     {7.49, 15.07, 2.157}};
  text.ResetMetrics();
  for (int k = 0; k < kDeuFontSlots; ++k) text.SetFont(k, fonts[k].width, fonts[k].height);
  for (int k = 0; k < kDeuFontSlots; ++k) text.SetFontSpacing(k, fonts[k].spacing);
}

// A small cross on a reference point, to show where alignment puts a text.
void Cross(double x, double y) {
  QSDpenColor(13);
  // The arms reach 2 units each way, so the mark is 4 units across with its middle on the
  // reference point.
  const QSD_POINT h[2] = {{x - 2, y}, {x + 2, y}}, v[2] = {{x, y - 2}, {x, y + 2}};
  QSDpoly(h, 2, 0);
  QSDpoly(v, 2, 0);
}

void Caption(CDEUTEXT& text, double x, double y, const char* caption) {
  text.Text(x, y, 0, 0.0, 11, 0, caption);
}

void TextStyles(CDEUTEXT& text) {
  Caption(text, 4, 3, "TEXT SETS");
  for (int slot = 0; slot < kDeuFontSlots; ++slot) {
    // Rows are 13 units apart: slot 0 sits at 12 and slot 4 at 64, short of the next caption at
    // 80.
    const double y = 12 + slot * 13.0;
    text.Printf(4, y, slot, 0, 15, 0, "S%d ALT 1234", slot);
  }
  Caption(text, 4, 80, "FLAGS");
  const double y = 94;
  Cross(14, y);
  text.Text(14, y, 2, 0, 15, 0x20a, "VOR");
  Cross(48, y);
  text.Text(48, y, 2, 0, 0x0302, 0x10a, "FLAP");
  Cross(80, y);
  text.Text(80, y, 2, 0, 12, 0x408, "ILS");
  Cross(158, y);
  text.Text(158, y, 2, 0, 14, 0x209, "RIGHT");
  const double y2 = 112;
  text.Text(4, y2, 2, 0, 15, 0x1008, "M.78");
  text.Text(40, y2, 2, 0, 15, 0x8, "270'");
  text.Text(76, y2, 2, 0, 15, 0x8, "d15");
  text.Text(104, y2, 2, 0, 15, 0x8, "12p5");
  text.Text(134, y2, 2, 0, 15, 0x8, "1.5");
  Cross(40, 138);
  text.Text(40, 138, 2, 30, 2, 0x20a, "TURN 30");
  Cross(100, 154);
  text.Text(100, 154, 1, 0, 15, 0x4, "BOTTOM LEFT");
  Cross(150, 40);
  text.Text(150, 40, 1, 0, 14, 0xa0a, "V1p5");
}

// The primary flight display's airspeed readout record.
DEUReadoutDesc SpeedReadout() {
  // The empty braces zero the whole record, so fields not assigned below, such as the zero symbol,
  // hold zero.
  DEUReadoutDesc d{};
  d.rollStyle = kDeuRollSeparate;
  const int16_t styles[kDeuReadoutColumns] = {1, 1, 2, 3, 3};
  const double extras[kDeuReadoutColumns] = {2, 9, 9, 5, 2};
  for (int k = 0; k < kDeuReadoutColumns; ++k) {
    d.columnStyle[k] = styles[k];
    d.columns[k] = {3, extras[k]};
  }
  d.width = 28;
  d.height = 34;
  d.digitPen = 15;
  d.columnGap = 2.8;
  return d;
}

// Its altitude readout record: the hatch in place of a leading zero, a
// minus for a negative value.
const QSD_SHAPE kHatch[] = {6,     0,  QSD_PEN,      0, 2,    0,  QSD_POLYLINE, 0, 2,     0,  -2.75,        3,
                            -1.65, -3, QSD_POLYLINE, 0, 2,    0,  -1.65,        3, -0.55, -3, QSD_POLYLINE, 0,
                            2,     0,  -0.55,        3, 0.55, -3, QSD_POLYLINE, 0, 2,     0,  0.55,         3,
                            1.65,  -3, QSD_POLYLINE, 0, 2,    0,  1.65,         3, 2.75,  -3};
// The leading 2 matches the two commands after it, a pen and a polyline, just as the hatch's 6
// matches its pen and five polylines.
const QSD_SHAPE kMinus[] = {2, 0, QSD_PEN, 0, 15, 0, QSD_POLYLINE, 0, 2, 0, -2.2, 0, 2.2, 0};

// The record depends on the value it will show, so it is built afresh for each one: -40 selects
// the minus, while 0 and 8990 select the hatch.
DEUReadoutDesc AltitudeReadout(double value) {
  DEUReadoutDesc d{};
  d.rollStyle = kDeuRollTwenties;
  const int16_t styles[kDeuReadoutColumns] = {1, 1, 1, 1, 0};
  const DEUReadoutColumn columns[kDeuReadoutColumns] = {{2, 2.0}, {2, 2.0}, {2, 12.0}, {3, 10.0}, {3, 10.0}};
  for (int k = 0; k < kDeuReadoutColumns; ++k) {
    d.columnStyle[k] = styles[k];
    d.columns[k] = columns[k];
  }
  d.zeroSymbol = value < 0 ? kMinus : kHatch;
  d.zeroSymbolPen = 2;
  d.width = 44;
  d.height = 30;
  d.digitPen = 15;
  d.columnGap = 2.2;
  return d;
}

// Draws the frame first, then the digits clipped one unit inside it. For the 28 x 34 speed record
// the frame is 32 x 34 and the window 30 x 32, so rolling digits cannot paint over the frame.
void Windowed(double x, double y, const DEUReadoutDesc& desc, double value, CDEUTEXT& text) {
  DEUdrawBox(x, y, desc.width + 4, desc.height, 15);
  const QSD_RECT window{x - desc.width / 2 - 1, y - desc.height / 2 + 1, x + desc.width / 2 + 1,
                        y + desc.height / 2 - 1};
  QSDrgnStart();
  QSDrectRgn(&window);
  // A fresh readout object for each window carries nothing over from the one drawn before.
  CDEUREADOUT scratch;
  scratch.DEUdrawReadout(x, y, desc, value, text);
  QSDrgnStop();
  // The plain value is printed after the clip has ended, because it lies outside the window.
  text.Printf(x, y + desc.height / 2 + 2, 0, 0, 5, 0x2, "%g", value);
}

void Readouts(CDEUTEXT& text) {
  Caption(text, 166, 3, "READOUTS");
  // 129.5 is half-way to 130, where two digits change; 199.5 is half-way to 200, where all three
  // do.
  const double speeds[] = {123, 129.5, 199.5};
  for (int i = 0; i < 3; ++i) Windowed(184 + i * 40.0, 32, SpeedReadout(), speeds[i], text);
  const double altitudes[] = {1280, 1290, 1299, -40};
  // Two windows to a row: the last value, -40, lands at 190 + 56 = 246 across and 78 + 44 = 122
  // down. The pair after the loop continues the same grid at 166.
  for (int i = 0; i < 4; ++i)
    Windowed(190 + (i % 2) * 56.0, 78 + (i / 2) * 44.0, AltitudeReadout(altitudes[i]), altitudes[i], text);
  Windowed(190, 166, AltitudeReadout(12340), 12340, text);
  Windowed(246, 166, AltitudeReadout(8990), 8990, text);
}

void Dial() {
  // The pairs map 0 to 210 degrees and 100 to -30, which is 2.4 degrees per unit. On a straight
  // line between them the needle's 70 falls at 210 - 168 = 42 degrees.
  const float values[] = {0, 100}, angles[] = {210, -30};
  // Two limits split the range into three bands, so there is one more pen than there are limits.
  const float limits[] = {60, 85};
  const int pens[] = {15, 12, 4};
  DEUdrawBandedArc(40, 220, 30, 210, -30, values, angles, 2, limits, pens, 3);
  for (int v = 0; v <= 100; v += 20) DEUdrawDialTick(40, 220, 30, 4, 0, v, values, angles, 2, 15);
  DEUdrawNeedle(40, 220, 26, 3, 6, 4, DEUlookupFloat(70, values, angles, 2), 15);
  DEUdrawDialPointer(40, 220, 30, 6, 6, 90, 13, 0);
  DEUdrawDialPointer(40, 220, 30, 6, 6, 140, 2, 1);
  DEUdrawDialPointer(40, 220, 30, 6, 6, 40, 11, 2);
  DEUdrawDialDot(40, 220, 22, 1.5, 270, 14);
}

void Linear(CDEUTEXT& text) {
  DEUhatchRect({80, 196, 110, 208}, 12, 0.0, 0.6);
  DEUfillBarV(120, 190, 240, 3, 2);
  DEUfillBarH(80, 110, 215, 2, 11);
  // Both scales share this 0 to 100 range and the five tick values, so a change here alters the
  // two together.
  const float scale[] = {0, 100}, ticks[] = {0, 25, 50, 75, 100};
  DEUdrawLinearScale(184, 220, 4, 50, false, false, 0, scale, 2, ticks, 5, 70, true, 2);
  DEUdrawLinearScaleSmall(100, 250, 4, 40, true, false, 0, scale, 2, ticks, 5, 30, true, 12);
  (void)text;
}

void Boxes(CDEUTEXT& text) {
  Caption(text, 4, 272, "BOXES");
  DEUdrawBox(210, 252, 24, 12, 14);
  text.Text(210, 252, 1, 0, 14, 0xa, "FAIL");
  // The three calls differ only in position and in the closing flags, to show different states
  // side by side.
  DEUdrawTabBoxByState(50, 290, 36, 10, 6, 4, false, false, true);
  DEUdrawTabBoxByState(100, 290, 36, 10, 6, 4, true, true, true);
  DEUdrawTabBoxByState(150, 290, 36, 10, 6, 4, false, false, false);
  DEUdrawLabelPill(196, 270, 52, 14, "PILL", 11, false);
  DEUdrawLabelPill(258, 270, 64, 14, "CROSS", 12, true);
}

void Attitude(CDEUTEXT& text) {
  const QSD_POINT centre{255, 232};
  // The area is 50 x 60 and centred on the same point as the attitude: (230 + 280) / 2 = 255 and
  // (202 + 262) / 2 = 232.
  const QSD_RECT area{230, 202, 280, 262};
  const DEUAttitudeGeom geom{2, 2.0, 16.0, 30, 3, 6, 15, 15};
  QSDrgnStart();
  QSDrectRgn(&area);
  DEUdrawHorizon(centre, geom, 5, 15);
  QSD_RECT horizon;
  DEUdrawPitchLadder(centre, geom, 5, 15, &horizon, text);
  // Clipping ends before the border is drawn, so the line along the window's edge is not cut by
  // it.
  QSDrgnStop();
  QSDpenColor(15);
  QSDrectangle(&area);
}

}  // namespace

void DrawDisplaySheetDesign() {
  CreatePens();
  CDEUTEXT text;
  SetFonts(text);
  QSDsetLineWidth(1.0);
  TextStyles(text);
  Readouts(text);
  // This caption is written here because neither the dial nor the linear section writes one, and
  // it heads both.
  Caption(text, 4, 180, "SYMBOLS");
  Dial();
  Linear(text);
  Boxes(text);
  Attitude(text);
}

QImage DrawDisplaySheet(const char* driverFolder, int pixels, std::string* error) {
  QImage image;
  QWidget host;
  host.resize(pixels, pixels);
  if (QSDloadDriverFrom(nullptr, &host, 1, driverFolder) != 1) {
    if (error) *error = std::string("the raster driver could not be loaded from ") + driverFolder;
    return image;
  }
  if (QSDcreateView(&host, "SHEET", 0, 0, pixels, pixels) && QSDsetView("SHEET", -1000.0, -1000.0)) {
    // One design unit becomes pixels / 300 on both axes, for example 2 pixels in a 600 pixel view.
    QSDsetWindowScale(pixels / 300.0, pixels / 300.0);
    // Pen 0 is made here too, because the view is cleared before the design creates its own pens.
    QSDcreatePen(0, 0, 0, 0);
    QSDpenColor(0);
    QSDclearView();
    DrawDisplaySheetDesign();
    QSDdrawView();
    auto* view = host.findChild<QWidget*>("SHEET");
    // The picture is taken while the driver is still loaded; the QImage keeps its own pixels after
    // the widget is gone.
    if (view) image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // One message covers a view that could not be created, selected, found by name or grabbed.
  if (image.isNull() && error) *error = "the sheet's view could not be drawn";
  QSDunloadDriver();
  return image;
}
