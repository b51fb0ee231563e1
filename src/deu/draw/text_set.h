#pragma once
// A text set: five font slots of a display format, each a character width,
// height and spacing in the format's design units, turned into the settings of
// the graphics layer's stroke glyphs once, when the format sets up its
// drawing, and applied before every string drawn in that slot.
#include "deu/draw/text_engine.h"

constexpr int kDeuFontSlots = 5;

class CDEUTEXT {
 public:
  CDEUTEXT() { Reset(); }
  CDEUTEXT& Reset();
  void Release() {}

  // Measures the layer's character width at sizes 0.5 and 1.0 with the text
  // scale set to 1. The formats call it, then SetFont and SetFontSpacing for
  // their slots, once after a reset; the slots then hold for the format's life.
  CDEUTEXT& ResetMetrics();
  CDEUTEXT& SetFont(int slot, double width, double height);
  // The slot's spacing: the gap drawn between its characters is this over
  // the layer's spacing factor in force now (twice it right after a view is
  // chosen).
  void SetFontSpacing(int slot, double spacing);
  double FontWidth(int slot) const;
  double FontHeight(int slot) const;
  double FontSpacing(int slot) const;

  // Draws one string in a slot (a slot outside 0..4 draws nothing). Leaves
  // the layer's text scale and spacing at the slot's.
  void Text(double x, double y, int slot, double angle, int pens, int flags, const char* text);
  // printf conventions, at most 511 characters kept. Outside text goes in
  // through "%s", never as the format.
  void Printf(double x, double y, int slot, double angle, int pens, int flags, const char* format, ...)
      __attribute__((format(printf, 8, 9)));

  double refWidthHalf;                  // character width at text size 0.5, design units
  double refWidthOne;                   // character width at text size 1.0, design units
  double size[kDeuFontSlots];           // the layer's text size giving the slot's width
  double width[kDeuFontSlots];          // design units
  double height[kDeuFontSlots];         // design units
  double heightScale[kDeuFontSlots];    // vertical text scale stretching size to height
  double spacing[kDeuFontSlots];        // design units, as given to SetFontSpacing
  double spacingFactor[kDeuFontSlots];  // the layer's spacing factor while the slot draws
};
