// Stroke-font text drawn by the raster driver: where its ink lands.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "build_paths.h"
#include "gfx/font.h"
#include "gfx/qsd.h"
#include "support/test_gui.h"

namespace {

constexpr int kView = 400;

struct Ink {
  int x;
  int y;
};

// Loads the raster flavour into a bare host with one view covering it, one
// drawing unit a pixel, black with pen 1 white.
class RasterView {
 public:
  RasterView() {
    m_host.resize(kView, kView);
    m_loaded = QSDloadDriverFrom(nullptr, &m_host, 1, QSD_DRIVER_FOLDER) == 1 &&
               QSDcreateView(&m_host, "FONTS", 0, 0, kView, kView) == 1;
    QSDcreatePen(0, 0, 0, 0);
    QSDcreatePen(1, 255, 255, 255);
  }
  ~RasterView() { QSDunloadDriver(); }
  bool Loaded() const { return m_loaded; }

  // The inked pixels of what draw draws.
  template <class Picture>
  std::vector<Ink> Draw(Picture draw) {
    QSDsetView("FONTS", -1000.0, -1000.0);
    QSDpenColor(0);
    QSDclearView();
    QSDpenColor(1);
    QSDsetLineWidth(1);
    draw();
    QSDdrawView();
    auto* view = m_host.findChild<QWidget*>("FONTS");
    const QImage image = view ? view->grab().toImage() : QImage();
    std::vector<Ink> ink;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) != 0) ink.push_back({x, y});
    return ink;
  }

 private:
  QWidget m_host;
  bool m_loaded = false;
};

// Whether every pixel of a has an inked pixel of b at most one pixel away.
bool Covered(const std::vector<Ink>& a, const std::vector<Ink>& b) {
  std::vector<bool> map(kView * kView, false);
  for (const Ink& p : b) map[p.y * kView + p.x] = true;
  for (const Ink& p : a) {
    bool near = false;
    for (int dy = -1; dy <= 1 && !near; ++dy)
      for (int dx = -1; dx <= 1 && !near; ++dx) {
        const int x = p.x + dx, y = p.y + dy;
        near = x >= 0 && y >= 0 && x < kView && y < kView && map[y * kView + x];
      }
    if (!near) return false;
  }
  return true;
}

}  // namespace

TEST(FontRaster, ATextLandsInItsAlignmentBoxAtEverySizeTurnAndAlignment) {
  ASSERT_TRUE(TestGuiForProgram());
  RasterView raster;
  ASSERT_TRUE(raster.Loaded());
  CFONT* font = QSDgetFont(0);
  ASSERT_NE(font, nullptr);
  // Size 0 is 8 wide; size 4 becomes 40 wide. H, E and M fill their cells
  // edge to edge, so the ink's extent is the box itself.
  font->SetSize(4, 40.0, 60.0, 6.0);
  const char* text = "HEM";
  const double x = 200, y = 200;
  for (int size : {0, 4}) {
    const double W = font->GetSizeWidth(size), H = font->GetSizeHeight(size), S = font->GetSizeSpace(size);
    const double L = 3 * (W + S) - S;
    for (double angle : {0.0, 90.0, 33.0}) {
      for (int h = 0; h <= 2; ++h) {
        for (int v = 0; v <= 2; ++v) {
          const auto ink = raster.Draw([&] { font->Text(x, y, size, angle, v, h, text); });
          ASSERT_FALSE(ink.empty());
          // The box in the text's own coordinates, the position at (0, 0).
          const double left = h == 0 ? 0 : h == 1 ? -L / 2 : -L;
          const double top = v == 0 ? 0 : v == 1 ? -H / 2 : -H;
          double minU = 1e9, maxU = -1e9, minV = 1e9, maxV = -1e9;
          for (const Ink& p : ink) {
            // Back into the text's coordinates: turned by -angle about the position.
            double u = p.x - x, w = p.y - y;
            QSDrotatePair(&u, &w, -angle);
            minU = std::min(minU, u);
            maxU = std::max(maxU, u);
            minV = std::min(minV, w);
            maxV = std::max(maxV, w);
          }
          const std::string where = "size " + std::to_string(size) + " angle " + std::to_string(angle) +
                                    " h " + std::to_string(h) + " v " + std::to_string(v);
          // Within one pixel along each screen axis: a pixel's square of
          // neighbours reaches this far across an edge turned by the angle.
          const double a = angle * std::numbers::pi / 180.0;
          const double onePixel = std::fabs(std::cos(a)) + std::fabs(std::sin(a));
          EXPECT_NEAR(minU, left, onePixel) << where;
          EXPECT_NEAR(maxU, left + L, onePixel) << where;
          EXPECT_NEAR(minV, top, onePixel) << where;
          EXPECT_NEAR(maxV, top + H, onePixel) << where;
        }
      }
    }
  }
}

TEST(FontRaster, StandardFontCharactersDrawAsTheBuiltInGlyphs) {
  ASSERT_TRUE(TestGuiForProgram());
  RasterView raster;
  ASSERT_TRUE(raster.Loaded());
  const CFONT* font = QSDgetFont(0);
  ASSERT_NE(font, nullptr);
  // Size 2 is the glyphs' own 12 x 18 cell; the glyph text's size 0.1 draws
  // one pixel per cell unit. Every character, one row of 16 each.
  std::string all;
  for (int c = 33; c <= 126; ++c)
    if (QSDglyph(static_cast<char>(c))) all += static_cast<char>(c);
  for (size_t from = 0; from < all.size(); from += 16) {
    const std::string row = all.substr(from, 16);
    std::vector<Ink> fromFont, fromGlyphs;
    fromFont = raster.Draw([&] {
      for (size_t i = 0; i < row.size(); ++i)
        font->Text(20 + 22.0 * i, 50, 2, 0, 0, 0, row.substr(i, 1).c_str());
    });
    fromGlyphs = raster.Draw([&] {
      for (size_t i = 0; i < row.size(); ++i) QSDtext(20 + 22.0 * i, 50, 0.1, 0, row.substr(i, 1).c_str());
    });
    EXPECT_TRUE(Covered(fromFont, fromGlyphs)) << row;
    EXPECT_TRUE(Covered(fromGlyphs, fromFont)) << row;
  }
}
