// Draws a stroke font for review with the raster driver: every character it
// has at its sizes 0, 2 and 4, each line in its alignment box, and a line
// turned by 33 degrees; or writes the Standard Font as a FONT file.
// Usage: fontsheet <output.png> [font.fnt] [enlargement, default 2]
//        fontsheet --standard <output.fnt>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exec/fixed_text.h"
#include "gfx/font.h"
#include "gfx/qsd.h"
#include "sheet_picture.h"

namespace {

constexpr int kWidth = 720;  // view pixels, one drawing unit each
constexpr int kHeight = 600;
constexpr double kMargin = 12.0;

void Box(double x, double y, double w, double h, double angle) {
  QSD_POINT p[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (QSD_POINT& q : p) {
    QSDrotatePoint(&q, angle);
    q = {q.x + x, q.y + y};
  }
  QSDpoly(p, 4, 1);
}

// The characters the font has, in code order.
std::string Characters(const CFONT& font) {
  std::string text;
  for (int code = 1; code < FONT_CODES; ++code)
    if (!font.Character(code).IsEmpty()) text += static_cast<char>(code);
  return text;
}

// One text drawn top-left at (x, y) over its dim alignment box.
void Line(const CFONT& font, double x, double y, int size, double angle, int vAlign,
          const std::string& text) {
  const double W = font.GetSizeWidth(size);
  const double H = font.GetSizeHeight(size);
  const double S = font.GetSizeSpace(size);
  const double L = static_cast<double>(text.size()) * (W + S) - S;
  QSDpenColor(2);
  QSD_POINT corner{0, vAlign == 2 ? -H : 0};
  QSDrotatePoint(&corner, angle);
  Box(x + corner.x, y + corner.y, L, H, angle);
  QSDpenColor(1);
  QSDsetLineWidth(1);
  font.Text(x, y, size, angle, vAlign, 0, text.c_str());
}

void DrawFont(const CFONT& font) {
  QSDcreatePen(2, 60, 60, 90);
  const std::string all = Characters(font);
  double y = kMargin;
  // The name in capitals: a font need not have its lower-case letters.
  std::string name = std::string(font.GetName()).substr(0, 40);
  for (char& c : name) c = TextUpper(c);
  Line(font, kMargin, y, 2, 0, 0, name);
  y += font.GetSizeHeight(2) * 2;
  for (int size : {0, 2, 4}) {
    const double pitch = font.GetSizeWidth(size) + font.GetSizeSpace(size);
    const size_t perLine =
        pitch > 0 ? static_cast<size_t>((kWidth - 2 * kMargin + font.GetSizeSpace(size)) / pitch) : 1;
    for (size_t from = 0; from < all.size() && perLine > 0; from += perLine) {
      Line(font, kMargin, y, size, 0, 0, all.substr(from, perLine));
      y += font.GetSizeHeight(size) * 1.4;
    }
    y += font.GetSizeHeight(size) * 0.6;
  }
  // A turned line: a sample text when the font has its characters, else its own.
  std::string turned = "TURNED 33 DEGREES 0123";
  for (char c : turned)
    if (c != ' ' && all.find(c) == std::string::npos) turned = all.substr(0, 22);
  Line(font, kMargin + 20, kHeight - kMargin - 20, 3, 33, 2, turned);
}

int SaveStandard(const char* path) {
  QSDinitState();
  QSDbuildStandardFont();
  const int result = QSDgetFont(0)->Save(path);
  QSDfreeFonts();
  if (result != FONT_DONE) std::fprintf(stderr, "fontsheet: could not write %s\n", path);
  return result == FONT_DONE ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--standard") == 0) return SaveStandard(argv[2]);
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr,
                 "usage: fontsheet <output.png> [font.fnt] [enlargement]\n"
                 "       fontsheet --standard <output.fnt>\n");
    return 2;
  }
  const char* file = argc > 2 && argv[2][0] ? argv[2] : nullptr;
  const int enlarge = argc > 3 ? std::atoi(argv[3]) : 2;
  if (enlarge < 1 || enlarge > 16) {
    std::fprintf(stderr, "fontsheet: enlargement 1-16\n");
    return 2;
  }
  int loaded = FONT_DONE;
  const SheetPicture picture{argv[1], kWidth, kHeight, enlarge, kWidth, kHeight};
  const int drawn = DrawSheet(argc, argv, "fontsheet", picture, [&] {
    // The driver load has built the Standard Font as font 0.
    CFONT* font = QSDgetFont(0);
    CFONT other;
    if (file) {
      loaded = other.Load(file);
      for (int size = 0; size < FONT_SIZES; ++size)
        other.SetSize(size, font->GetSizeWidth(size) * other.GetDesignWidth() / font->GetDesignWidth(),
                      font->GetSizeHeight(size) * other.GetDesignHeight() / font->GetDesignHeight(),
                      font->GetSizeSpace(size));
      font = &other;
    }
    if (loaded == FONT_DONE) DrawFont(*font);
  });
  if (loaded != FONT_DONE) {
    std::fprintf(stderr, "fontsheet: %s: %s (result %d)\n", file, FontResultText(loaded), loaded);
    return 1;
  }
  return drawn;
}
