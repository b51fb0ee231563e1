// The client's font registry, the Standard Font and the current-font text.
#include <algorithm>
#include <cstring>

#include "gfx/font.h"
#include "gfx/qsd.h"

namespace {

struct QSD_FONT_TABLE {
  CFONT* fonts[QSD_FONT_SLOTS] = {};
  int32_t count = 0;    // registered since the registry was emptied
  int32_t current = 0;  // font of the text functions
};
QSD_FONT_TABLE g_fonts;

bool ValidIndex(int index) { return index >= 0 && index < QSD_FONT_SLOTS; }

// The centre of the 12 by 18 glyph cell becomes a character's origin.
constexpr double kGlyphCentreX = 6.0;
constexpr double kGlyphCentreY = 9.0;

struct StandardSize {
  double width;
  double height;
  double space;
};
constexpr StandardSize kStandardSizes[FONT_SIZES] = {
    {8.0, 12.0, 2.0}, {10.0, 15.0, 2.0}, {12.0, 18.0, 3.0}, {18.0, 27.0, 4.0}, {24.0, 36.0, 4.0}};

// A text of at most 511 characters, as the formatting buffer holds.
void Cut(const char* text, char (&out)[512]) {
  const size_t n = std::min(std::strlen(text), sizeof out - 1);
  std::memcpy(out, text, n);
  out[n] = '\0';
}

}  // namespace

int QSDregisterFont(CFONT* font) {
  if (!font) return -1;
  // One font in two slots would be freed twice.
  for (int i = 0; i < g_fonts.count; ++i)
    if (g_fonts.fonts[i] == font) return i;
  if (g_fonts.count >= QSD_FONT_LIMIT) return -1;
  g_fonts.fonts[g_fonts.count] = font;
  return g_fonts.count++;
}

CFONT* QSDgetFont(int index) { return ValidIndex(index) ? g_fonts.fonts[index] : nullptr; }

void QSDsetCurrentFont(int index) {
  if (ValidIndex(index)) g_fonts.current = index;
}

int QSDgetCurrentFont() { return g_fonts.current; }

int QSDloadFont(const char* path, const char* folder) {
  auto* font = new CFONT;
  const int index = font->Load(path, folder) == FONT_DONE ? QSDregisterFont(font) : -1;
  if (index < 0) delete font;
  return index;
}

void QSDgetFontSize(int index, int size, double* width, double* height, double* space) {
  if (CFONT* font = QSDgetFont(index)) font->GetSize(size, width, height, space);
}

void QSDsetFontSize(int index, int size, double width, double height, double space) {
  if (CFONT* font = QSDgetFont(index)) font->SetSize(size, width, height, space);
}

namespace {

// The current font's text, or the built-in glyphs' at size 0.08 without one.
void CurrentFontText(void (CFONT::*draw)(double, double, int, double, int, int, const char*) const, double x,
                     double y, int size, double angle, int hAlign, int vAlign, const char* text) {
  if (!text) return;
  char cut[512];
  Cut(text, cut);
  if (const CFONT* font = QSDgetFont(g_fonts.current))
    (font->*draw)(x, y, size, angle, vAlign, hAlign, cut);
  else
    QSDtext(x, y, 0.08, angle, cut);
}

}  // namespace

void QSDfontText(double x, double y, int size, double angle, int hAlign, int vAlign, const char* text) {
  CurrentFontText(&CFONT::Text, x, y, size, angle, hAlign, vAlign, text);
}

void QSDfontTextVertical(double x, double y, int size, double angle, int hAlign, int vAlign,
                         const char* text) {
  CurrentFontText(&CFONT::TextVertical, x, y, size, angle, hAlign, vAlign, text);
}

void QSDbuildStandardFont() {
  // A driver loaded again without an unload still has the last load's fonts.
  for (CFONT*& font : g_fonts.fonts) {
    delete font;
    font = nullptr;
  }
  g_fonts = QSD_FONT_TABLE{};
  auto* font = new CFONT;
  for (int c = 33; c <= 126; ++c) {
    if (const QSD_SHAPE* glyph = QSDglyph(static_cast<char>(c)))
      font->ConvertShape(c, glyph, -kGlyphCentreX, -kGlyphCentreY);
  }
  font->SetName("Standard Font");
  font->SetMetrics(12.0, 18.0, 3.0);
  for (int size = 0; size < FONT_SIZES; ++size)
    font->SetSize(size, kStandardSizes[size].width, kStandardSizes[size].height, kStandardSizes[size].space);
  QSDregisterFont(font);
}

void QSDfreeFonts() {
  for (int i = 0; i < g_fonts.count; ++i) {
    delete g_fonts.fonts[i];
    g_fonts.fonts[i] = nullptr;
  }
}
