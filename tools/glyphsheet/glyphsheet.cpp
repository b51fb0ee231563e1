// Draws the built-in glyphs with the raster driver, as the displays draw
// them (a 300-unit design fitted to the view), and writes the view's picture
// to a PNG, enlarged so single pixels can be seen.
// Usage: glyphsheet <output.png> [view pixels, default 600] [enlargement, default 3]
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gfx/qsd.h"
#include "platform/dynamic_library.h"
#include "platform/main_window.h"

namespace {

struct Row {
  double size;   // text size on the 300-unit design
  double width;  // line width in pixels
  const char* text;
};

// Look-alike pairs side by side at the displays' smallest size, then every
// glyph, then the larger sizes and the wide strokes.
const Row kRows[] = {
    {0.038, 1, "O0 I1 S5 B8 Z2 D0 Q0 G6 U0"},
    {0.038, 1, "0123456789 ABCDEFGHIJKLM"},
    {0.038, 1, "NOPQRSTUVWXYZ -/.%:@~{_}*'+()"},
    {0.038, 1, "c><[]^!\"=#b?$;|de"},
    {0.05, 1, "O0 I1 S5 B8 Z2 FL350 .78"},
    {0.06, 1, "O0 I1 S5 B8 Z2 KO0O"},
    {0.06, 2, "O0 I1 S5 B8 Z2 LTX7"},
    {0.08, 2, "O0 I1 S5 B8 Z2 LT"},
    {0.08, 4, "O0 I1 S5 LTWM4"},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: glyphsheet <output.png> [view pixels] [enlargement]\n");
    return 2;
  }
  const int pixels = argc > 2 ? std::atoi(argv[2]) : 600;
  const int enlarge = argc > 3 ? std::atoi(argv[3]) : 3;
  if (pixels < 100 || pixels > 4000 || enlarge < 1 || enlarge > 16) {
    std::fprintf(stderr, "glyphsheet: view pixels 100-4000, enlargement 1-16\n");
    return 2;
  }
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!PlatformInitGui(argc, argv)) return 1;
  int result = 1;
  {
    QWidget host;
    host.resize(pixels, pixels);
    // The driver libraries sit in the build root, two folders above the tool.
    const std::string folder = std::string(PlatformExecutableFolder()) + "/../..";
    if (QSDloadDriverFrom(nullptr, &host, 1, folder.c_str()) == 1 &&
        QSDcreateView(&host, "GLYPHS", 0, 0, pixels, pixels) && QSDsetView("GLYPHS", -1000.0, -1000.0)) {
      QSDfitView(300, 300);
      QSDcreatePen(0, 0, 0, 0);
      QSDcreatePen(1, 255, 255, 255);
      QSDpenColor(0);
      QSDclearView();
      QSDpenColor(1);
      double y = 4;
      for (const Row& row : kRows) {
        QSDsetLineWidth(row.width);
        QSDtext(4, y, row.size, 0, row.text);
        y += QSDtextHeight(row.size) * 1.6;
      }
      QSDdrawView();
      auto* view = host.findChild<QWidget*>("GLYPHS");
      const QImage image = view ? view->grab().toImage() : QImage();
      if (!image.isNull() && image.scaled(image.size() * enlarge).save(QString::fromUtf8(argv[1])))
        result = 0;
      else
        std::fprintf(stderr, "glyphsheet: could not write %s\n", argv[1]);
    } else {
      std::fprintf(stderr, "glyphsheet: the raster driver could not be loaded from %s\n", folder.c_str());
    }
    QSDunloadDriver();
  }
  PlatformShutdownGui();
  return result;
}
