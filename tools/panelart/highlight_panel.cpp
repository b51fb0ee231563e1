/*
 * Describes a grid of sample buttons as a panel record, one cell per highlight style, numbered
 * from 1. Button and Caption turn a style number into rectangles inside its cell, and Record walks
 * the styles, adding a hotspot at each button and setting its highlight. The picture code takes
 * its positions from the same functions, which keeps bitmaps and hotspots aligned.
 */
#include "highlight_panel.h"

namespace panelart::hilite {

namespace {

constexpr const char* kCaptions[kStyles] = {"1  frame",           "2  object only",  "3  plus",
                                            "4  minus",           "5  Up",           "6  Dn",
                                            "7  ellipse",         "8  PUSH",         "9  PULL",
                                            "10  own text",       "11  lit state",   "12  left arc down",
                                            "13  right arc down", "14  left arc up", "15  right arc up",
                                            "16  runs its look"};

// A colour per row, so neighbouring styles are told apart at a glance.
constexpr const char* kRowColours[kRows] = {"YELLOW", "LTGREEN", "LTCYAN", "LTMAGENTA"};

}  // namespace

const char* StyleCaption(int style) { return style >= 1 && style <= kStyles ? kCaptions[style - 1] : ""; }

// Styles fill the grid row by row. Style 6 has i = 5, so column 1 and row 1: x = 150 + 33 = 183, y
// = 34 + 96 + 10 = 140.
Rect Button(int style) {
  const int i = style - 1;
  return {(i % kColumns) * kCellWidth + (kCellWidth - 84) / 2,
          kTitleHeight + (i / kColumns) * kCellHeight + 10, 84, 44};
}

// Starts 66 below the cell's top where the button ends at 54, which leaves 12 pixels for a frame
// that reaches below the button.
Rect Caption(int style) {
  const int i = style - 1;
  return {(i % kColumns) * kCellWidth + 4, kTitleHeight + (i / kColumns) * kCellHeight + 66, kCellWidth - 8,
          16};
}

PanelRecord Record() {
  PanelRecord panel{kPanelName,
                    kPanelFile,
                    "// The highlight styles, one sample button each. Written by tools/panelart (panelart "
                    "--panel-file HILITE):\n"
                    "// change the panel's description there and write this file again.\n"
                    "// Format: docs/formats/panel-files.md; styles: docs/panels.md.\n",
                    "Highlight styles",
                    "One sample button per highlight style",
                    kPanelWidth,
                    kPanelHeight};
  panel.popup = true;
  AddWhole(panel, kBackgroundBitmap);
  for (int style = 1; style <= kStyles; ++style) {
    const Rect r = Button(style);
    const bool showsLit = style == 1 || style == 11 || style == 16;
    const int lit = showsLit ? AddCut(panel, kLitBitmap, r) : Action::kNothing;
    Hotspot& h = AddSpot(panel, "Style" + std::to_string(style), r, StyleCaption(style));
    // Style 1 frames a button whose look is a picture: the frame reaches 5
    // pixels below it. Style 16 runs the look it shows, here the lit button.
    if (style == 1 || style == 16) h.actions = {{lit}, {lit}, {Action::kNothing}};
    // Style 11 lights the button by switching to its second state.
    if (style == 11) {
      // Two groups of three, one per state: the first begins with the background, the second with
      // the lit picture.
      h.actions = {{Action::kBackground}, {lit}, {Action::kNothing}, {lit}, {lit}, {Action::kNothing}};
      h.highlight.normalState = 0;
      h.highlight.highlightedState = 1;
    }
    h.highlight.mode = 1;
    h.highlight.style = style;
    h.highlight.penWidth = 2;
    // Integer division gives the row: style 10 is 9 / 4 = 2, LTCYAN.
    h.highlight.colour = kRowColours[(style - 1) / kColumns];
    if (style == 10) h.highlight.text = "CLICK";
  }
  return panel;
}

}  // namespace panelart::hilite
