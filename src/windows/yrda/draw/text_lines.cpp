/*
 * Draws, erases and replaces the text lines of panels. Erasing means repainting the window area
 * under a line: YRDAtextDraw notes the line in the library state, and when the repaint calls it
 * again for that line it returns without drawing. Since the area is measured from the stored text,
 * a line must be erased before its text changes.
 */
#include "windows/yrda/draw/text_lines.h"

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "platform/surface.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"

namespace {

// The font a text line draws in, and whether it was made for this drawing.
struct TextFont {
  void* font = nullptr;
  bool made = false;
};

// A ready handle on the text wins and stays with its owner. Otherwise a font is made from the
// panel's record, and the caller must pass the result to Release; with neither, the font is null.
TextFont SelectFont(const YRDA_TEXT& text, const YRDA_PANEL& panel) {
  if (text.font && text.font->handle) return {text.font->handle, false};
  if (text.fontIndex >= 0 && text.fontIndex < panel.fontCount && panel.fonts)
    return {YRDAcreateFont(&panel.fonts[text.fontIndex]), true};
  return {};
}

void Release(const TextFont& f) {
  if (f.made) PlatformPanels().ReleaseFont(f.font);
}

PlatformSurface* SurfaceOf(const YRDA_PANEL& panel) {
  // While drawing goes offscreen, text has to land on that surface too, not in the window.
  const YRDA_STATE& s = YRDAstate();
  if (s.offscreen && s.offscreenSurface) return s.offscreenSurface;
  return PlatformPanels().WindowSurface(panel.window);
}

PlatformRect ClipRect(const YRDA_TEXT& text) {
  const YRDA_LTRB& c = text.clipCurrent;
  return {c.left, c.top, c.right, c.bottom};
}

PlatformRect Measure(PlatformSurface* surface, const TextFont& f, const YRDA_TEXT& text) {
  return surface->MeasureText(f.font, text.text, text.posCurrent.x, text.posCurrent.y);
}

// A null name is compared as an empty one.
YRDA_TEXT* FindText(YRDA_PANEL* panel, const char* name) {
  for (int32_t i = 0; panel && panel->texts && i < panel->textCount; ++i) {
    if (TextEqualNoCase(TextView(panel->texts[i].name), name ? name : "")) return &panel->texts[i];
  }
  return nullptr;
}

YRDA_PANEL* FindPanel(YRDA_PANEL* root, const char* name) {
  return YRDAfindPanel(root ? root : YRDAstate().topPanel, name);
}

}  // namespace

void* YRDAcreateFont(const YRDA_FONT* font) {
  if (!font) return nullptr;
  // One byte more than the field, so a name that fills it still gets a terminator.
  char face[sizeof font->face + 1];
  TextCopy(face, TextView(font->face));
  PlatformFontRequest r;
  r.face = face;
  r.height = font->heightCurrent;
  r.width = font->widthCurrent;
  r.weight = font->weight;
  r.italic = font->italic != 0;
  r.underline = font->underline != 0;
  return PlatformPanels().CreateFont(r);
}

int32_t YRDAtextDraw(const YRDA_TEXT* text, YRDA_PANEL* panel, int32_t mode) {
  if (!text || !panel) return 0;
  YRDA_STATE& s = YRDAstate();
  // During an erase, further erases are ignored, which keeps repaints from nesting, and the erased
  // line stays out of the picture. Other lines still draw, since the repaint may have wiped them
  // as well.
  if (s.textErasePending && (mode == 0 || (s.erasedPanel == panel && s.erasedText == text))) return 1;
  if (!panel->shown) return 1;
  PlatformSurface* surface = SurfaceOf(*panel);
  if (!surface) return 1;
  const TextFont font = SelectFont(*text, *panel);
  const PlatformRect box = Measure(surface, font, *text);
  if (mode != 0) {
    // Red is in the low byte: 0x0000ff gives red 255, green 0 and blue 0.
    const uint32_t rgb = YRDAcolorRef(panel, text->colour);
    const PlatformColour colour{static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
                                static_cast<uint8_t>(rgb >> 16)};
    const PlatformRect clip = ClipRect(*text);
    // Clipping changes the area that is announced and marked as touched; the text is still placed
    // by its measured box.
    const PlatformRect& area = text->clip ? clip : box;
    YRDAnotifyDraw(0, surface, area.left, area.top, area.right, area.bottom);
    surface->DrawText(font.font, text->text, box, colour, text->clip ? &clip : nullptr);
    surface->Touched(area);
    YRDAnotifyDraw(1, surface, area.left, area.top, area.right, area.bottom);
    Release(font);
    return 1;
  }
  const PlatformRect erase = text->clip ? ClipRect(*text) : box;
  // The area is known by now, so the font can go before the repaint, in which this function runs
  // again and selects fonts of its own.
  Release(font);
  // All three fields must be set before RepaintNow, because the nested draws read them.
  s.textErasePending = 1;
  s.erasedPanel = panel;
  s.erasedText = text;
  // The repaint runs inside the call and draws the panel without this line.
  PlatformPanels().RepaintNow(panel->window, erase, false);
  // Over once the repaint is done, also when the window could not paint.
  s.textErasePending = 0;
  return 1;
}

int32_t YRDAtextSetText(YRDA_PANEL* root, const char* panelName, const char* textName, const char* text) {
  YRDA_PANEL* panel = FindPanel(root, panelName);
  YRDA_TEXT* line = FindText(panel, textName);
  if (!line) return 0;
  // The old text must still be stored here, as its width gives the area to clear. On a panel that
  // is not shown both draws do nothing and just the text changes.
  YRDAtextDraw(line, panel, 0);
  TextCopy(line->text, text);
  YRDAtextDraw(line, panel, 1);
  return 1;
}

int32_t YRDAtextRedrawAll(const char* panelName) {
  YRDA_PANEL* panel = FindPanel(nullptr, panelName);
  if (!panel) return 0;
  for (int32_t i = 0; panel->texts && i < panel->textCount; ++i) {
    YRDAtextDraw(&panel->texts[i], panel, 0);
    YRDAtextDraw(&panel->texts[i], panel, 1);
  }
  return 1;
}

const char* YRDAtextGetText(YRDA_PANEL* root, const char* panelName, const char* textName) {
  // The pointer leads into the panel's own record, so a later YRDAtextSetText changes what it
  // shows.
  const YRDA_TEXT* line = FindText(FindPanel(root, panelName), textName);
  return line ? line->text : nullptr;
}

int32_t YRDAtextInvalidate(const char* panelName, const char* textName, uint8_t erase) {
  YRDA_PANEL* panel = FindPanel(nullptr, panelName);
  const YRDA_TEXT* line = FindText(panel, textName);
  if (!line) return 0;
  PlatformSurface* surface = PlatformPanels().WindowSurface(panel->window);
  if (!surface) return 1;
  const TextFont font = SelectFont(*line, *panel);
  const PlatformRect area = line->clip ? ClipRect(*line) : Measure(surface, font, *line);
  Release(font);
  // No erase is marked as pending, so unlike mode 0 the repaint may draw this line again.
  PlatformPanels().RepaintNow(panel->window, area, erase != 0);
  return 1;
}
