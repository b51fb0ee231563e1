/*
 * Formats a label printf-style, then passes the finished text to the implementer's DrawLabel.
 */
#include "deu/map/map_labels.h"

#include <cstdarg>
#include <cstdio>

#include "deu/draw/text_engine.h"

void MapLabels::PrintLabel(double x, double y, int slot, double angle, int pens, int flags,
                           const char* format, ...) {
  // Longer text is cut to kDeuTextChars characters; the extra place holds the closing null.
  char text[kDeuTextChars + 1];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  DrawLabel(x, y, slot, angle, pens, flags, text);
}
