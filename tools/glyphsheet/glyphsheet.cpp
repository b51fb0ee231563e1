// Draws the built-in glyphs with the raster driver, as the displays draw
// them (a 300-unit design fitted to the view), and writes the view's picture
// to a PNG, enlarged so single pixels can be seen.
// Usage: glyphsheet <output.png> [view pixels, default 600] [enlargement, default 3]
#include <cstdio>
#include <cstdlib>

#include "gfx/qsd.h"
#include "sheet_picture.h"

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
  // A 300-unit design fitted to the view, as the displays draw.
  const SheetPicture picture{argv[1], pixels, pixels, enlarge, 300, 300};
  return DrawSheet(argc, argv, "glyphsheet", picture, [] {
    double y = 4;
    for (const Row& row : kRows) {
      QSDsetLineWidth(row.width);
      QSDtext(4, y, row.size, 0, row.text);
      y += QSDtextHeight(row.size) * 1.6;
    }
  });
}
