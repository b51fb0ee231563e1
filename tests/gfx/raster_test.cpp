// Both Qt flavours draw the same picture: a view cleared to pen 0 with a
// circle and a filled disc, placed over a region of a bare host widget.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWidget>
#include <algorithm>
#include <string>

#include "build_paths.h"
#include "gfx/qsd.h"
#include "platform/dynamic_library.h"
#include "platform/gl_renderer.h"
#include "support/test_gui.h"

namespace {

// Whether some pixel within one of (x, y) has the colour (the outline's exact
// pixels depend on the rasteriser).
bool Near(const QImage& image, int x, int y, QRgb colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if ((image.pixel(x + dx, y + dy) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
  return false;
}

QImage DrawTestPicture(int mode, double lum = 1.0) {
  QWidget host;
  host.resize(300, 300);
  EXPECT_EQ(QSDloadDriverFrom(nullptr, &host, mode, QSD_DRIVER_FOLDER), 1);
  EXPECT_EQ(QSDcreateView(&host, "RASTER", 10, 20, 100, 100), 1);
  EXPECT_EQ(QSDsetView("RASTER", -1000.0, -1000.0), 1);
  QSDsetWindowScale(QSDviewWidth() / 50.0, QSDviewHeight() / 50.0);  // a 50-unit design
  QSDcreatePen(0, 0, 0, 64);
  QSDcreatePen(1, 255, 0, 0);
  QSDcreatePen(2, 0, 255, 0);
  QSDpenColor(0);
  QSDclearView();
  QSDpenColor(1);
  QSDcircleXYR(25, 25, 20);
  QSDpenColor(2);
  const QSD_POINT c{25, 25};
  const QSD_POINT r{5, 5};
  QSDfilledEllipse(&c, &r);
  // A band below the circle, clipped to the left half of the view.
  QSDpenColor(1);
  const QSD_RECT half{0, 0, 25, 50};
  const QSD_RECT band{0, 46, 50, 49};
  QSDrgnStart();
  QSDrectRgn(&half);
  QSDrectFill(&band);
  QSDrgnStop();
  QSDviewLum(lum);
  QSDdrawView();
  auto* view = host.findChild<QWidget*>("RASTER");
  EXPECT_NE(view, nullptr);
  QImage image = view ? view->grab().toImage() : QImage();
  if (view) {
    EXPECT_EQ(view->geometry(), QRect(10, 20, 100, 100));
  }
  QSDunloadDriver();
  return image;
}

void ExpectTestPicture(const QImage& image) {
  ASSERT_EQ(image.size(), QSize(100, 100));
  const QRgb background = qRgb(0, 0, 64);
  const QRgb red = qRgb(255, 0, 0);
  const QRgb green = qRgb(0, 255, 0);
  EXPECT_EQ(image.pixel(50, 50) & 0xFFFFFF, green & 0xFFFFFF);
  EXPECT_EQ(image.pixel(3, 3) & 0xFFFFFF, background & 0xFFFFFF);
  EXPECT_EQ(image.pixel(50, 30) & 0xFFFFFF, background & 0xFFFFFF);
  EXPECT_TRUE(Near(image, 50, 10, red));  // top of the circle
  EXPECT_TRUE(Near(image, 90, 50, red));  // angle 0 of the circle
  EXPECT_TRUE(Near(image, 10, 50, red));
  EXPECT_TRUE(Near(image, 50, 90, red));
  EXPECT_EQ(image.pixel(20, 94) & 0xFFFFFF, red & 0xFFFFFF);         // inside the clip
  EXPECT_EQ(image.pixel(80, 94) & 0xFFFFFF, background & 0xFFFFFF);  // clipped away
}

// Keeps every library loaded now (the system's OpenGL driver among them)
// resident to the end, so that leak reports at exit can name them.
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name)
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace

TEST(Raster, GdiFlavourDrawsIntoItsViewOverTheHost) {
  ASSERT_TRUE(TestGuiForProgram());
  ExpectTestPicture(DrawTestPicture(1));
}

TEST(Raster, LuminanceDimsTheShownPicture) {
  ASSERT_TRUE(TestGuiForProgram());
  const QImage image = DrawTestPicture(1, 0.5);
  ASSERT_FALSE(image.isNull());
  EXPECT_NEAR(qGreen(image.pixel(50, 50)), 128, 2);
  EXPECT_NEAR(qBlue(image.pixel(3, 3)), 32, 2);
}

// A clip of curved pieces set after an earlier clip has ended still holds: a
// fill far larger than the view stays inside the rounded window.
TEST(Raster, ARoundedClipAfterARectangularOneStillClips) {
  ASSERT_TRUE(TestGuiForProgram());
  QWidget host;
  host.resize(300, 300);
  ASSERT_EQ(QSDloadDriverFrom(nullptr, &host, 1, QSD_DRIVER_FOLDER), 1);
  ASSERT_EQ(QSDcreateView(&host, "ROUND", 0, 0, 100, 100), 1);
  ASSERT_EQ(QSDsetView("ROUND", -1000.0, -1000.0), 1);
  QSDsetWindowScale(1.0, 1.0);
  QSDcreatePen(0, 0, 0, 0);
  QSDcreatePen(1, 255, 0, 0);
  QSDpenColor(0);
  QSDclearView();
  QSDpenColor(1);
  const QSD_RECT strip{0, 0, 10, 100};
  const QSD_RECT dot{0, 0, 5, 5};
  QSDrgnStart();
  QSDrectRgn(&strip);
  QSDrectFill(&dot);
  QSDrgnStop();
  const QSD_RECT window{20, 20, 80, 80};
  const QSD_POINT radii{10, 10};
  QSDrgnStart();
  QSDroundRectRgn(&window, &radii);
  const QSD_POINT huge[4] = {{-500, -500}, {600, -500}, {600, 600}, {-500, 600}};
  QSDpolyFill(huge, 4);
  QSDrgnStop();
  QSDdrawView();
  auto* view = host.findChild<QWidget*>("ROUND");
  ASSERT_NE(view, nullptr);
  const QImage image = view->grab().toImage();
  const QRgb red = qRgb(255, 0, 0);
  EXPECT_EQ(image.pixel(50, 50) & 0xFFFFFF, red & 0xFFFFFF);  // inside
  EXPECT_EQ(image.pixel(50, 21) & 0xFFFFFF, red & 0xFFFFFF);  // the straight edge
  EXPECT_EQ(image.pixel(90, 50) & 0xFFFFFF, 0u);              // outside
  EXPECT_EQ(image.pixel(21, 21) & 0xFFFFFF, 0u);              // cut off by the rounded corner
  EXPECT_EQ(image.pixel(15, 50) & 0xFFFFFF, 0u);              // the earlier strip's clip is gone
  QSDunloadDriver();
}

namespace {
// The renderer of an OpenGL context made on this display; empty when none can be made.
std::string RendererHere() {
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  if (!context.create() || !context.makeCurrent(&surface)) return {};
  const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
  std::string renderer = name ? name : "";
  context.doneCurrent();
  return renderer;
}
}  // namespace

TEST(Raster, OpenGlFlavourDrawsTheSamePicture) {
  ASSERT_TRUE(TestGuiForProgram());
  if (RendererHere().empty())
    GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run with the xcb platform)";
  void* gl = PlatformLoadLibrary(QSD_DRIVER_FOLDER "/libqsdgl.so");
  ASSERT_NE(gl, nullptr);
  // Mode 7 loads the OpenGL flavour without its capability test, so it draws
  // on a software renderer too.
  ExpectTestPicture(DrawTestPicture(7));
  PinLoadedLibraries();
  PlatformFreeLibrary(gl);
}

// The capability test answers 0 for a software renderer (and for no OpenGL
// at all), so mode 0 falls back to the raster flavour there.
TEST(Raster, CapabilityTestRefusesSoftwareRenderers) {
  ASSERT_TRUE(TestGuiForProgram());
  const std::string renderer = RendererHere();
  const bool hardware = !renderer.empty() && !PlatformGlRendererIsSoftware(renderer.c_str());
  void* gl = PlatformLoadLibrary(QSD_DRIVER_FOLDER "/libqsdgl.so");
  ASSERT_NE(gl, nullptr);
  auto test = reinterpret_cast<int32_t (*)(void*, void*)>(PlatformGetEntry(gl, "QGLoglTest"));
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(test(nullptr, nullptr) != 0, hardware) << renderer;
  QWidget host;
  ASSERT_EQ(QSDloadDriverFrom(nullptr, &host, 0, QSD_DRIVER_FOLDER), 1);
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(QSDdriver().setView), &info), 0);
  EXPECT_STREQ(info.dli_sname, hardware ? "QGLsetView" : "QGDIsetView") << renderer;
  QSDunloadDriver();
  PinLoadedLibraries();
  PlatformFreeLibrary(gl);
}

namespace {
// Text at (x, y) drawn by the raster flavour into a square view of the given
// pixels over a design of the given units, as the displays draw it.
QImage DrawText(const char* text, double x, double y, double size, double width, int pixels, double design) {
  QWidget host;
  host.resize(pixels, pixels);
  EXPECT_EQ(QSDloadDriverFrom(nullptr, &host, 1, QSD_DRIVER_FOLDER), 1);
  EXPECT_EQ(QSDcreateView(&host, "TEXT", 0, 0, pixels, pixels), 1);
  EXPECT_EQ(QSDsetView("TEXT", -1000.0, -1000.0), 1);
  QSDsetWindowScale(pixels / design, pixels / design);
  QSDcreatePen(0, 0, 0, 0);
  QSDcreatePen(1, 255, 255, 255);
  QSDpenColor(0);
  QSDclearView();
  QSDpenColor(1);
  QSDsetLineWidth(width);
  QSDtext(x, y, size, 0, text);
  QSDsetLineWidth(1);
  QSDdrawView();
  auto* view = host.findChild<QWidget*>("TEXT");
  QImage image = view ? view->grab().toImage() : QImage();
  QSDunloadDriver();
  return image;
}

// Cell units become 4 pixels: a design of one unit per pixel, size 0.4.
QImage DrawWideText(const char* text, double width) { return DrawText(text, 20, 20, 0.4, width, 200, 200); }

bool Ink(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != 0; }
}  // namespace

// Wide lettering: a stem end is round on both sides (no spur on one side of
// it from the last-pixel point) and an outer corner is joined (no notch).
TEST(Raster, WideStrokesKeepCornersAndStemEndsWhole) {
  ASSERT_TRUE(TestGuiForProgram());
  const QImage t = DrawWideText("T", 4);  // stem (44, 20)-(44, 92)
  ASSERT_FALSE(t.isNull());
  EXPECT_TRUE(Ink(t, 44, 93));
  EXPECT_TRUE(Ink(t, 43, 93));  // left of the stem end as well as right
  EXPECT_FALSE(Ink(t, 44, 95));
  const QImage l = DrawWideText("L", 4);  // corner at (20, 92)
  ASSERT_FALSE(l.isNull());
  EXPECT_TRUE(Ink(l, 19, 93));  // the outer corner is filled
  EXPECT_TRUE(Ink(l, 21, 91));
  EXPECT_FALSE(Ink(l, 17, 96));
  // One-pixel strokes are unchanged: the last pixel drawn, nothing beside it.
  const QImage thin = DrawWideText("L", 1);
  EXPECT_TRUE(Ink(thin, 20, 92));
  EXPECT_TRUE(Ink(thin, 68, 92));
  EXPECT_FALSE(Ink(thin, 19, 93));
}

// At the displays' smallest text size (0.038 on the 300-unit design of a
// 400-pixel view: characters 9 pixels high) every look-alike pair differs
// clearly, and the letter O is wider than the digit zero.
TEST(Raster, LookAlikeGlyphsDifferAtTheSmallestDisplaySize) {
  ASSERT_TRUE(TestGuiForProgram());
  auto glyph = [](char c) {
    const char text[2] = {c, 0};
    return DrawText(text, 10, 10, 0.038, 1, 400, 300);
  };
  auto inkColumns = [](const QImage& image) {
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (Ink(image, x, y)) first = std::min(first, x), last = std::max(last, x);
    return last - first + 1;
  };
  const char pairs[][2] = {{'O', '0'}, {'I', '1'}, {'S', '5'}, {'B', '8'}, {'Z', '2'}, {'D', '0'}};
  for (const auto& pair : pairs) {
    const QImage a = glyph(pair[0]);
    const QImage b = glyph(pair[1]);
    ASSERT_FALSE(a.isNull() || b.isNull());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) differing += Ink(a, x, y) != Ink(b, x, y);
    EXPECT_GE(differing, 4) << pair[0] << " and " << pair[1];
  }
  EXPECT_GE(inkColumns(glyph('O')), inkColumns(glyph('0')) + 2);
}

// A one reads as a one, not as an L, down to the displays' smallest text (a
// font 3.1 units wide on the 300-unit design of a 360-pixel view, the
// altitude tape's hundreds): its stem ends without a foot, and its flag
// reaches left of the stem in the upper half, where an L has its stem alone.
TEST(Raster, TheOneHasAFlagAndNoFootWhereTheLHasAFoot) {
  ASSERT_TRUE(TestGuiForProgram());
  struct Extent {
    int bottomWidth = 0;    // inked columns of the lowest inked row
    int topLeft = 1 << 20;  // leftmost ink in the upper half
    int lowLeft = 1 << 20;  // leftmost ink in the lower half
  };
  auto extent = [](const QImage& image) {
    Extent e;
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (Ink(image, x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    for (int x = 0; x < image.width(); ++x) e.bottomWidth += bottom >= 0 && Ink(image, x, bottom);
    const int half = top + (bottom - top + 1) / 2;
    for (int y = top; y <= bottom; ++y)
      for (int x = 0; x < image.width(); ++x)
        if (Ink(image, x, y)) {
          int& left = y < half ? e.topLeft : e.lowLeft;
          left = std::min(left, x);
        }
    return e;
  };
  const struct {
    double size;
    int pixels;
    double design;
  } sizes[] = {{3.1 / 120.0, 360, 300.0}, {0.038, 400, 300.0}, {0.06, 360, 300.0}};
  for (const auto& z : sizes) {
    SCOPED_TRACE(z.size);
    const Extent one = extent(DrawText("1", 10, 10, z.size, 1, z.pixels, z.design));
    const Extent ell = extent(DrawText("L", 10, 10, z.size, 1, z.pixels, z.design));
    EXPECT_LE(one.bottomWidth, 2);  // the stem end and its last pixel
    EXPECT_GE(ell.bottomWidth, 3);
    EXPECT_LT(one.topLeft, one.lowLeft);
    EXPECT_GE(ell.topLeft, ell.lowLeft);
  }
}

// The raster flavour draws a frame into the picture not on show: the shown
// frame stays whole until the view is drawn, and nothing is copied, so a new
// frame starts from the frame before last.
TEST(Raster, FramesAreDoubleBufferedWithoutACopy) {
  ASSERT_TRUE(TestGuiForProgram());
  QWidget host;
  host.resize(100, 100);
  ASSERT_EQ(QSDloadDriverFrom(nullptr, &host, 1, QSD_DRIVER_FOLDER), 1);
  ASSERT_EQ(QSDcreateView(&host, "TWICE", 0, 0, 50, 50), 1);
  auto* view = host.findChild<QWidget*>("TWICE");
  ASSERT_NE(view, nullptr);
  QSDcreatePen(1, 255, 0, 0);
  QSDcreatePen(2, 0, 255, 0);
  QSDcreatePen(3, 0, 0, 255);
  for (int pen : {1, 2}) {
    ASSERT_EQ(QSDsetView("TWICE", -1000.0, -1000.0), 1);
    QSDpenColor(pen);
    QSDclearView();
    QSDdrawView();
  }
  auto shown = [&](int x, int y) { return view->grab().toImage().pixel(x, y) & 0xFFFFFF; };
  ASSERT_EQ(shown(25, 25), 0x00FF00u);
  ASSERT_EQ(QSDsetView("TWICE", -1000.0, -1000.0), 1);
  QSDpenColor(3);
  const QSD_RECT corner{0, 0, 5, 5};
  QSDrectFill(&corner);
  EXPECT_EQ(shown(2, 2), 0x00FF00u);  // the frame being drawn is not on show
  QSDdrawView();
  EXPECT_EQ(shown(2, 2), 0x0000FFu);
  EXPECT_EQ(shown(25, 25), 0xFF0000u);
  QSDunloadDriver();
}

namespace {
// Lines, a polygon, arcs and text at fractional positions, one- and
// two-pixel wide, drawn by one flavour into a 120 x 120 view.
QImage DrawFractionalPicture(int mode) {
  QWidget host;
  host.resize(120, 120);
  EXPECT_EQ(QSDloadDriverFrom(nullptr, &host, mode, QSD_DRIVER_FOLDER), 1);
  EXPECT_EQ(QSDcreateView(&host, "SAME", 0, 0, 120, 120), 1);
  EXPECT_EQ(QSDsetView("SAME", -1000.0, -1000.0), 1);
  QSDsetWindowScale(120 / 37.0, 120 / 37.0);  // design units fall between pixels
  QSDcreatePen(0, 0, 0, 0);
  QSDcreatePen(1, 255, 255, 255);
  QSDpenColor(0);
  QSDclearView();
  QSDpenColor(1);
  QSDline(1.3, 2.7, 35.1, 9.4);
  const QSD_POINT triangle[3] = {{3.2, 30.1}, {12.7, 20.4}, {15.9, 34.6}};
  QSDpolyFill(triangle, 3);
  const QSD_POINT c{25.3, 24.6};
  const QSD_POINT r{8.4, 6.1};
  QSDarc(&c, &r, 17, 253);
  QSDtext(2.3, 11.6, 0.03, 0, "N0S5");
  QSDsetLineWidth(2);
  QSDtext(18.6, 31.2, 0.02, 12, "E7");
  QSDline(30.2, 13.3, 34.8, 35.5);
  QSDsetLineWidth(1);
  QSDdrawView();
  auto* view = host.findChild<QWidget*>("SAME");
  QImage image = view ? view->grab().toImage() : QImage();
  QSDunloadDriver();
  return image;
}

// Inked pixels of a that have no inked pixel within one pixel in b.
int StrayPixels(const QImage& a, const QImage& b) {
  int stray = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (!Ink(a, x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const int u = x + dx;
          const int v = y + dy;
          near = u >= 0 && v >= 0 && u < b.width() && v < b.height() && Ink(b, u, v);
        }
      stray += !near;
    }
  return stray;
}
}  // namespace

// The two flavours agree on geometry to within a pixel; they need not draw
// the same pixels where coordinates fall between pixels.
TEST(Raster, BothFlavoursDrawTheSameGeometryWithinAPixel) {
  ASSERT_TRUE(TestGuiForProgram());
  if (RendererHere().empty())
    GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run with the xcb platform)";
  void* gl = PlatformLoadLibrary(QSD_DRIVER_FOLDER "/libqsdgl.so");
  ASSERT_NE(gl, nullptr);
  const QImage raster = DrawFractionalPicture(1);
  const QImage opengl = DrawFractionalPicture(7);
  ASSERT_EQ(raster.size(), opengl.size());
  int inked = 0;
  for (int y = 0; y < raster.height(); ++y)
    for (int x = 0; x < raster.width(); ++x) inked += Ink(raster, x, y);
  EXPECT_GT(inked, 300);
  EXPECT_EQ(StrayPixels(raster, opengl), 0);
  EXPECT_EQ(StrayPixels(opengl, raster), 0);
  PinLoadedLibraries();
  PlatformFreeLibrary(gl);
}

namespace {
// A 100 x 100 view of the GDI-like flavour drawn by `draw` (design units are
// pixels), as shown.
template <class Draw>
QImage DrawnView(Draw draw) {
  QWidget host;
  host.resize(100, 100);
  EXPECT_EQ(QSDloadDriverFrom(nullptr, &host, 1, QSD_DRIVER_FOLDER), 1);
  EXPECT_EQ(QSDcreateView(&host, "CLIP", 0, 0, 100, 100), 1);
  EXPECT_EQ(QSDsetView("CLIP", -1000.0, -1000.0), 1);
  QSDsetWindowScale(1.0, 1.0);
  QSDcreatePen(0, 0, 0, 0);
  QSDcreatePen(1, 255, 0, 0);
  QSDcreatePen(2, 0, 0, 255);
  QSDpenColor(0);
  QSDclearView();
  draw();
  QSDdrawView();
  auto* view = host.findChild<QWidget*>("CLIP");
  QImage image = view ? view->grab().toImage() : QImage();
  QSDunloadDriver();
  return image;
}
}  // namespace

TEST(Raster, EachRegionStartedClipsToItsOwnShapesOnly) {
  ASSERT_TRUE(TestGuiForProgram());
  const QImage image = DrawnView([] {
    const QSD_RECT all{0, 0, 100, 100};
    const QSD_POINT centre{50, 50}, radii{45, 45};
    QSDrgnStart();
    QSDellipseRgn(&centre, &radii);
    QSDpenColor(1);
    QSDrectFill(&all);
    // A new region: the wedge straight up only, not the circle before it.
    QSDrgnStart();
    QSDsectorRgn(&centre, &radii, 70.0, 110.0);
    QSDpenColor(2);
    QSDrectFill(&all);
    QSDrgnStop();
  });
  ASSERT_EQ(image.size(), QSize(100, 100));
  EXPECT_EQ(image.pixel(50, 20) & 0xFFFFFF, 0x0000FFu);  // in the wedge
  EXPECT_EQ(image.pixel(20, 50) & 0xFFFFFF, 0xFF0000u);  // in the circle, out of the wedge
  EXPECT_EQ(image.pixel(50, 80) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, 0x000000u);  // out of both
}

namespace {
// An L-shaped clip, a region of more than one rectangle: the upper arm
// 10..89 x 10..49 and the left arm 10..49 x 50..89.
void StartLClip() {
  const QSD_RECT upper{10, 10, 90, 50}, left{10, 50, 50, 90};
  QSDrgnStart();
  QSDrectRgn(&upper);
  QSDrectRgn(&left);
}
bool InL(int x, int y) { return x >= 10 && y >= 10 && ((x < 90 && y < 50) || (x < 50 && y < 90)); }

// Text, lines (a polyline and a line of two points), an arc and a fill
// inside the upper arm (once at the top, once lower down, across the notch
// when lowered by `down`).
void DrawFigures(double down) {
  QSDpenColor(1);
  QSDtext(14, 14 + down, 0.08, 0.0, "AB8");
  QSDtext(42, 14 + down, 0.08, 0.0, "XY");
  const QSD_POINT line[3] = {{60, 14 + down}, {84, 30 + down}, {62, 40 + down}};
  QSDpoly(line, 3, 0);
  QSDline(86, 12 + down, 70.3, 46.6 + down);
  const QSD_POINT fill[3] = {{40, 30 + down}, {55, 44 + down}, {38, 44 + down}};
  QSDpolyFill(fill, 3);
  const QSD_POINT c{75, 40 + down}, r{6, 6};
  QSDarc(&c, &r, 0.0, 270.0);
}
}  // namespace

// Drawing wholly inside a clip of many rectangles is drawn as without one;
// drawing that crosses its edge still stops there.
TEST(Raster, AClipOfManyRectanglesHoldsWhatCrossesItAndChangesNothingInside) {
  ASSERT_TRUE(TestGuiForProgram());
  const QImage inside = DrawnView([] {
    StartLClip();
    DrawFigures(0.0);
    QSDrgnStop();
  });
  // The same figures under a clip of one rectangle that holds them all.
  const QImage plain = DrawnView([] {
    const QSD_RECT all{0, 0, 100, 100};
    QSDrgnStart();
    QSDrectRgn(&all);
    DrawFigures(0.0);
    QSDrgnStop();
  });
  ASSERT_EQ(inside.size(), QSize(100, 100));
  int inked = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      ASSERT_EQ(inside.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
      inked += (inside.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
    }
  EXPECT_GT(inked, 100);
  // Lowered by 30 pixels the figures cross into the notch, where nothing shows.
  const QImage crossing = DrawnView([] {
    StartLClip();
    DrawFigures(30.0);
    QSDrgnStop();
  });
  int outside = 0, within = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if ((crossing.pixel(x, y) & 0xFFFFFF) == 0xFF0000u) (InL(x, y) ? within : outside) += 1;
  EXPECT_EQ(outside, 0);
  EXPECT_GT(within, 50);
}

// Texts on every side of a clip of many rectangles and of the view: beside,
// touching and across the clip's edges, partly and wholly off the view. Inside
// the clip each inks what it inks under a clip of the whole view; outside it,
// nothing.
TEST(Raster, TextsAroundAClipInkWhatTheClipHoldsOfThem) {
  ASSERT_TRUE(TestGuiForProgram());
  const auto texts = [] {
    QSDpenColor(1);
    const struct {
      double x, y;
      const char* text;
    } kTexts[] = {
        // Bottoms (18 units below) and right sides (12 units right) just off
        // the clip's top and left edges, and on them.
        {20, -8.6, "ABC"}, {60, -8.4, "XYZ"}, {40, -8.0, "ON"}, {-2.6, 20, "W"}, {-2.4, 30, "M"},
        {-2.0, 40, "L"},   {40, 45, "NOTCH"}, {52, 70, "K8"},  // across the notch, and in it
        {85, 20, "EDGE"},  {30, 95, "LOW"},                    // across the view's right and bottom edges
        {-60, 40, "OFF"},  {40, 130, "FAR"},                   // wholly off the view
        {14, 14, "IN"},    {12, 60, "LEFT"},                   // inside
    };
    for (const auto& t : kTexts) QSDtext(t.x, t.y, 0.1, 0.0, t.text);
    QSDtext(70, 60, 0.1, 30.0, "TURN");  // turned, across the notch
  };
  const QImage clipped = DrawnView([&] {
    StartLClip();
    texts();
    QSDrgnStop();
  });
  const QImage whole = DrawnView([&] {
    const QSD_RECT all{0, 0, 100, 100};
    QSDrgnStart();
    QSDrectRgn(&all);
    texts();
    QSDrgnStop();
  });
  ASSERT_EQ(clipped.size(), QSize(100, 100));
  int inked = 0, edge = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const QRgb expected = InL(x, y) ? whole.pixel(x, y) : whole.pixel(0, 0);
      ASSERT_EQ(clipped.pixel(x, y), expected) << x << "," << y;
      const bool red = (clipped.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
      inked += red;
      // The texts on the clip's edges ink its first row and column.
      edge += red && (y == 10 || x == 10);
    }
  EXPECT_GT(inked, 200);
  EXPECT_GT(edge, 0);
}

TEST(Raster, RgbPicturesAreUpdatedInPlaceAndDrawnByNameRowZeroAtTheBottom) {
  ASSERT_TRUE(TestGuiForProgram());
  const QImage image = DrawnView([] {
    QSDcreateRGB("PIC", "CLIP", 8, 4, 0);
    // A red 2 x 1 patch at (5, 0) and a blue row at (0, 3) cut at the picture's edge.
    const uint8_t red[2 * 3] = {255, 0, 0, 255, 0, 0};
    QSDupdateRGB("PIC", "CLIP", 5, 0, 2, 1, red);
    uint8_t blue[10 * 3] = {};
    for (int i = 0; i < 10; ++i) blue[i * 3 + 2] = 255;
    QSDupdateRGB("PIC", "CLIP", 0, 3, 10, 1, blue);
    QSDdrawBitmapScaled("PIC@CLIP", 10, 10, 10, 10);  // 80 x 40 pixels from (10, 10)
  });
  ASSERT_EQ(image.size(), QSize(100, 100));
  // Row 0 (red at columns 5 and 6) is the bottom row of the drawn picture.
  EXPECT_EQ(image.pixel(10 + 55, 10 + 35) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(10 + 45, 10 + 35) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(image.pixel(10 + 55, 10 + 5) & 0xFFFFFF, 0x0000FFu);  // row 3 at the top
  EXPECT_EQ(image.pixel(10 + 75, 10 + 5) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(image.pixel(10 + 55, 10 + 15) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(image.pixel(95, 95) & 0xFFFFFF, 0x000000u);  // nothing outside the picture
}
