#include "deu/draw/text_set.h"

#include <cstdarg>
#include <cstdio>

#include "gfx/qsd.h"

namespace {
bool ValidSlot(int slot) { return slot >= 0 && slot < kDeuFontSlots; }
}  // namespace

CDEUTEXT& CDEUTEXT::Reset() {
  refWidthHalf = refWidthOne = 0.0;
  for (int k = 0; k < kDeuFontSlots; ++k) {
    size[k] = width[k] = height[k] = spacing[k] = 0.0;
    heightScale[k] = spacingFactor[k] = 1.0;
  }
  return *this;
}

CDEUTEXT& CDEUTEXT::ResetMetrics() {
  QSDsetTextScale(1.0, 1.0);
  refWidthHalf = QSDtextWidth(0.5);
  refWidthOne = QSDtextWidth(1.0);
  return *this;
}

CDEUTEXT& CDEUTEXT::SetFont(int slot, double w, double h) {
  if (!ValidSlot(slot)) return *this;
  width[slot] = w;
  height[slot] = h;
  // The layer's character width grows in proportion to the size.
  const double perSize = refWidthOne - refWidthHalf;
  size[slot] = perSize > 0 ? 0.5 / perSize * w : 0.0;
  const double drawnHeight = QSDtextHeight(size[slot]);
  heightScale[slot] = drawnHeight != 0 ? h / drawnHeight : 1.0;
  return *this;
}

void CDEUTEXT::SetFontSpacing(int slot, double s) {
  if (!ValidSlot(slot)) return;
  spacing[slot] = s;
  // The factor is measured against the layer's gap as it stands: the drawn
  // gap is the spacing over the layer's spacing factor at set-up. The
  // formats set up right after choosing their view, so that factor is the
  // view's fresh 0.5 (the navigation display sets 0.4 first), and their
  // layouts (the decimal point in the gap, box widths) are drawn for it.
  const double pitch = QSDtextPitch(size[slot]);
  spacingFactor[slot] = pitch != 0 ? s / pitch : 0.0;
}

double CDEUTEXT::FontWidth(int slot) const { return ValidSlot(slot) ? width[slot] : 0.0; }
double CDEUTEXT::FontHeight(int slot) const { return ValidSlot(slot) ? height[slot] : 0.0; }
double CDEUTEXT::FontSpacing(int slot) const { return ValidSlot(slot) ? spacing[slot] : 0.0; }

void CDEUTEXT::Text(double x, double y, int slot, double angle, int pens, int flags, const char* text) {
  if (!ValidSlot(slot)) return;
  QSDsetTextScale(1.0, heightScale[slot]);
  QSDsetTextSpacing(spacingFactor[slot]);
  DEUdrawText(x, y, size[slot], angle, pens, flags, text);
}

void CDEUTEXT::Printf(double x, double y, int slot, double angle, int pens, int flags, const char* format,
                      ...) {
  char buffer[kDeuTextChars + 1];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
  va_end(args);
  if (written < 0) buffer[0] = '\0';
  Text(x, y, slot, angle, pens, flags, buffer);
}
