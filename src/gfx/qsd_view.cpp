// Views, scales, pens, line attributes, bitmaps and RGB pictures.
#include <cmath>

#include "gfx/qsd_cast.h"
#include "gfx/qsd_state.h"

// Passes view, pen, line style, bitmap and RGB picture calls on to the driver, and keeps the
// window scale that maps design units to the view. Creating or selecting a view sets that scale
// back to 1, so a caller sets or fits the scale after choosing the view. Scaled bitmap drawing
// multiplies by the device scale, while the plain call hands its coordinates over unscaled. An
// empty size or a missing name makes creation return 0 before the driver is reached.
int QSDcreateView(void* window, const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (w <= 0 || h <= 0 || !name || !*name) return 0;
  QSDdriver().createView(window, name, x, y, w, h);
  g_qsd.windowScaleX = g_qsd.windowScaleY = 1.0;
  return 1;
}

int QSDsetView(const char* name, double a, double b) {
  // A newly selected view starts with neutral window scale, spacing and origin, whatever the
  // driver answers. Text scale and glyph options carry over from the view before.
  g_qsd.windowScaleX = g_qsd.windowScaleY = 1.0;
  g_qsd.textSpacing = 0.5;
  g_qsd.originX = g_qsd.originY = 0.0;
  return QSDdriver().setView(name, a, b);
}

void QSDdrawView() { QSDdriver().drawView(); }

void QSDclearView() {
  const QSD_DRIVER& d = QSDdriver();
  // View size times the driver's own view scale. The window scale stays out, because the whole
  // view is to be covered however the design units are set.
  d.rectFill(0, 0, QSDtoInt32(QSDround(d.viewWidth() * d.viewScaleX())),
             QSDtoInt32(QSDround(d.viewHeight() * d.viewScaleY())));
}

void QSDmodifyView(const char* name, void* window, int32_t x, int32_t y, double sx, double sy) {
  QSDdriver().modifyView(name, window, x, y, sx, sy);
}
void QSDmoveView(double x, double y) { QSDdriver().moveView(x, y); }
void QSDrotateView(const char* name, double angle) { QSDdriver().rotateView(name, angle); }
void QSDdestroyView(int32_t value) { QSDdriver().destroyView(value); }
int32_t QSDviewWidth() { return QSDdriver().viewWidth(); }
int32_t QSDviewHeight() { return QSDdriver().viewHeight(); }
void QSDviewLum(double lum) { QSDdriver().viewLum(lum); }
void QSDsetViewLum(int32_t level, int32_t full, int32_t reserved) {
  QSDdriver().setViewLum(level, full, reserved);
}

void QSDsetWindowScale(double x, double y) {
  g_qsd.windowScaleX = x;
  g_qsd.windowScaleY = y;
}
// Makes n design units span the view: 800 wide with n of 1600 gives a scale of 0.5. The cast
// avoids an integer division, which would give 0 here. n must not be zero, and the scale has to be
// fitted again when the view's size changes.
void QSDfitWidth(int n) { g_qsd.windowScaleX = static_cast<double>(QSDviewWidth()) / n; }
void QSDfitHeight(int n) { g_qsd.windowScaleY = static_cast<double>(QSDviewHeight()) / n; }
void QSDfitView(int w, int h) {
  QSDfitWidth(w);
  QSDfitHeight(h);
}
// The inverse of QSDfitWidth: a view 800 wide at a scale of 0.5 is 1600 design units wide.
int32_t QSDviewDesignWidth() { return QSDtoInt32(QSDviewWidth() / g_qsd.windowScaleX); }
int32_t QSDviewDesignHeight() { return QSDtoInt32(QSDviewHeight() / g_qsd.windowScaleY); }

void QSDcreatePen(int32_t pen, int32_t red, int32_t green, int32_t blue) {
  // The pen changes only if all three parts pass. Otherwise it keeps its colour and each part that
  // is too large gets a report of its own, so one call can report three times.
  if (red <= 255 && green <= 255 && blue <= 255) {
    QSDdriver().createPen(pen, red, green, blue);
    return;
  }
  if (red > 255)
    QSDreportError(
        "You have attempted to modify a pen, using QSDcreatePen, that has a red value of greater than 255");
  if (green > 255)
    QSDreportError(
        "You have attempted to modify a pen, using QSDcreatePen, that has a green value of greater than 255");
  if (blue > 255)
    QSDreportError(
        "You have attempted to modify a pen, using QSDcreatePen, that has a blue value of greater than 255");
}

void QSDpenColor(int32_t pen) { QSDdriver().penColor(pen); }
int32_t QSDregisterPen(uint8_t red, uint8_t green, uint8_t blue) {
  return QSDdriver().registerPen(red, green, blue);
}
int32_t QSDgetPenColor(int32_t pen) { return QSDdriver().getPenColor(pen); }
void QSDpenAlpha(int32_t pen, int32_t alpha) { QSDdriver().penAlpha(pen, alpha); }
void QSDsetLineWidth(double width) { QSDdriver().setLineWidth(width); }
int32_t QSDregisterLineStyle(const QSD_LINESTYLE* pattern) { return QSDdriver().registerLineStyle(pattern); }
const QSD_LINESTYLE* QSDgetLineStyle(int32_t handle) { return QSDdriver().getLineStyle(handle); }
void QSDsetLineStyle(int32_t handle, const QSD_LINESTYLE* pattern) {
  QSDdriver().setLineStyle(handle, pattern);
}

void QSDloadBitmap(const char* name, double a, double b) {
  // The name is registered first and then loaded, serving as both name arguments of the load.
  QSDdriver().addBitmap(name);
  QSDdriver().loadBitmap(name, name, a, b);
}

void QSDdrawBitmap(const char* name, double x, double y, double sx, double sy) {
  // Position and scale are taken as device values here; QSDdrawBitmapScaled is the call for design
  // units.
  QSDdriver().drawBitmap(name, QSDtoInt32(x), QSDtoInt32(y), sx, sy);
}

void QSDdrawBitmapAt(const char* name, double x, double y) { QSDdrawBitmapScaled(name, x, y, 1.0, 1.0); }

void QSDdrawBitmapScaled(const char* name, double x, double y, double sx, double sy) {
  const double Sx = QSDdeviceScaleX();
  const double Sy = QSDdeviceScaleY();
  // Position and size grow together: at a device scale of 2, x = 10 with sx = 1.5 is drawn at 20
  // with a factor of 3.
  QSDdriver().drawBitmap(name, QSDtoInt32(x * Sx), QSDtoInt32(y * Sy), Sx * sx, Sy * sy);
}

void QSDcreateRGB(const char* picture, const char* view, int32_t w, int32_t h, int32_t flag) {
  QSDdriver().createRGB(picture, view, w, h, flag);
}
void QSDupdateRGB(const char* picture, const char* view, int32_t x, int32_t y, int32_t w, int32_t h,
                  const uint8_t* rgb) {
  QSDdriver().updateRGB(picture, view, x, y, w, h, rgb);
}
void QSDdeleteRGB(const char* picture, const char* view) { QSDdriver().deleteRGB(picture, view); }
void QSDclearRGB(const char* picture, const char* view) { QSDdriver().clearRGB(picture, view); }

void QSDbitBlit() {
  QSDreportError(
      "The function QSDbitBlit has not yet been implemented and should be removed from your program until "
      "further "
      "notice!");
}
void QSDsetTextBitmap() {
  QSDreportError("The function QSDsetTextBitmap is no longer used and should be removed from your code.");
}
void QSDunusedSetting(int) {}
