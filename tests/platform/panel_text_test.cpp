// Fonts and text of the panel library's surfaces, drawn by Qt.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QWidget>

#include "platform/font_faces.h"
#include "platform/panel_windows.h"
#include "platform/qt_panel_windows.h"
#include "platform/qt_surface.h"
#include "support/test_gui.h"

namespace {

// A fatal failure in SetUp keeps the test body from running, so the tests below can count on a
// GUI. The face table's test needs none and does not use the fixture.
class PanelText : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TestGui()); }
};

// The lookup ignores case, gives Liberation Sans for null, and hands back a name it has no entry
// for unchanged, as with DejaVu Sans Mono.
TEST(FontFaces, FacesLinuxLacksAreMappedThroughTheTable) {
  EXPECT_STREQ(PlatformFontFace("Arial"), "Liberation Sans");
  EXPECT_STREQ(PlatformFontFace("COURIER NEW"), "Liberation Mono");
  EXPECT_STREQ(PlatformFontFace("Times New Roman"), "Liberation Serif");
  EXPECT_STREQ(PlatformFontFace(""), "Liberation Sans");
  EXPECT_STREQ(PlatformFontFace(nullptr), "Liberation Sans");
  EXPECT_STREQ(PlatformFontFace("DejaVu Sans Mono"), "DejaVu Sans Mono");
}

TEST_F(PanelText, MappedFacesAreInstalledAndSizedAsAsked) {
  for (const char* face : {"Arial", "Times New Roman", "Courier New", "Tahoma", "Lucida Console"}) {
    SCOPED_TRACE(face);
    PlatformFontRequest r;
    r.face = face;
    // A negative height gives the pixel size by its magnitude: -20 becomes 20.
    r.height = -20;
    const QFont f = QtPanelFont(r);
    // QFontInfo tells the family really used, so this fails if the mapped font is not installed
    // and Qt falls back to another.
    EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(PlatformFontFace(face)));
    EXPECT_EQ(f.pixelSize(), 20);
  }
  // A positive height is the cell: ascent plus descent.
  PlatformFontRequest cell;
  cell.face = "Arial";
  cell.height = 30;
  // One pixel of slack, as a whole pixel size cannot always give the exact cell height.
  EXPECT_NEAR(QFontMetrics(QtPanelFont(cell)).height(), 30, 1);
  cell.width = 20;  // a wide face
  cell.weight = 700;
  cell.underline = true;
  const QFont wide = QtPanelFont(cell);
  EXPECT_GT(wide.stretch(), 100);
  EXPECT_EQ(wide.weight(), QFont::Bold);
  EXPECT_TRUE(wide.underline());
}

// Draws on a plain image, then sorts each changed pixel into inside or outside the measured
// rectangle.
TEST_F(PanelText, TextIsDrawnInsideItsMeasuredRectangleAndItsClip) {
  QtImageSurface surface(200, 80);
  PlatformPanelWindows& panels = PlatformPanels();
  PlatformFontRequest r;
  r.face = "Arial";
  r.height = -16;
  // The handle points to a QFont, as the cast below relies on, and is given back with ReleaseFont
  // at the end.
  void* font = panels.CreateFont(r);
  const PlatformRect box = surface.MeasureText(font, "ABC\r\nDEFG", 10, 5);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, 5);
  EXPECT_GT(box.Width(), 20);
  const QFontMetrics m(*static_cast<QFont*>(font));
  // The carriage return and line feed together make one break, so the text is two lines high, not
  // three.
  EXPECT_EQ(box.Height(), 2 * m.height());
  surface.DrawText(font, "ABC\r\nDEFG", box, {255, 255, 0}, nullptr);
  // The clip spans x 10 to 20 while the green text starts at x 100, so none of it may show.
  const PlatformRect clip{10, 5, 20, 12};
  surface.DrawText(font, "WWWW", {100, 5, 200, 40}, {0, 255, 0}, &clip);  // wholly outside its clip
  const PlatformPixels px = surface.Pixels();
  int inside = 0, outside = 0;
  for (int32_t y = 0; y < px.height; ++y) {
    for (int32_t x = 0; x < px.width; ++x) {
      // Opaque black is the untouched background. The stride counts pixels, not bytes, as it
      // indexes bits directly.
      if (px.bits[y * px.stride + x] == 0xff000000u) continue;
      const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
      (in ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
  panels.ReleaseFont(font);
}

TEST_F(PanelText, AWindowKeepsABackingImageOfItsSize) {
  auto* window = new QWidget;
  window->resize(120, 60);
  QtAdoptPanelWindow(window, nullptr);
  PlatformPanelWindows& panels = PlatformPanels();
  PlatformSurface* s = panels.WindowSurface(window);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Window(), window);
  EXPECT_EQ(s->Pixels().width, 120);
  s->Pixels().bits[0] = 0xffff0000u;
  window->resize(150, 70);
  // The surface object stays the same across a resize, but its pixels must be asked for again: the
  // width is now 150.
  ASSERT_EQ(panels.WindowSurface(window), s);
  EXPECT_EQ(s->Pixels().width, 150);
  EXPECT_EQ(s->Pixels().bits[0], 0xffff0000u);  // kept across the resize
  // An address that is no window must give null.
  int notAWindow = 0;
  EXPECT_EQ(panels.WindowSurface(&notAWindow), nullptr);
  panels.RepaintNow(window, {0, 0, 10, 10}, false);
  EXPECT_TRUE(panels.Destroy(window));
  // The widget is deleted by a deferred event; after it, the old pointer serves only as a key that
  // is no longer known.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(panels.WindowSurface(window), nullptr);
}

}  // namespace
