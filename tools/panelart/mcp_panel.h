#pragma once
// The on-screen mode control panel "MCP": where every button, lamp, window,
// knob and switch lies, in the panel's design pixels. The picture tool draws
// the panel's bitmaps from this description and writes the panel file from
// it, so the pictures and the hotspots always agree. The names are the ones
// the on-screen panel uses (docs/mcp-panel.md).
#include <string>
#include <vector>

#include "panel_data.h"
#include "panel_geometry.h"

namespace panelart::mcp {

constexpr int kPanelWidth = 1240;
constexpr int kPanelHeight = 140;
constexpr const char* kPanelName = "MCP";

// The files, in the panel folder: the background (buttons up, lamps dark,
// switches off, the bank selector at 30), every button pressed, every lamp
// lit, and the parts its elements show in their other states.
constexpr const char* kPanelFile = "mcp.yrd";
constexpr const char* kBackgroundBitmap = "mcp.bmp";
constexpr const char* kPressedBitmap = "mcp_down.bmp";
constexpr const char* kLitBitmap = "mcp_lit.bmp";
constexpr const char* kPartsBitmap = "mcp_parts.bmp";

// Lamp colours.
constexpr unsigned kGreen = 0x52E05A;
constexpr unsigned kWhite = 0xF2F0E4;

// A push button: its hotspot, legend and, when it has one, the lamp bar on it.
struct Button {
  std::string name;
  std::string legend;  // lines separated by '\n'
  Rect rect;
  std::string lamp;  // element name; empty: no lamp
};

// A window of digit elements, most significant first; each cell shows a
// glyph from the parts picture.
struct Window {
  std::string label;
  std::vector<std::string> digits;
  Rect glass;
};
constexpr int kCellWidth = 14, kCellHeight = 22;
// The glyphs of a digit element's states 0-14: digits, blank, '+', '-', an
// unused blank, the decimal point.
constexpr char kGlyphs[15] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ' ', '+', '-', ' ', '.'};

// A knob: the half that turns it down and the one that turns it up.
struct Knob {
  std::string down, up;
  int cx, cy, radius;
  bool wheel;  // a thumbwheel: the upper half turns it up
};

// A lamp of its own (not on a button).
struct Lamp {
  std::string name, legend;
  Rect rect;
  unsigned lit;
};

// A toggle switch: the element that shows it (0 down, 1 up) and the hotspots
// of its upper and lower halves.
struct Toggle {
  std::string element, upHotspot, downHotspot;
  Rect slot;
};

// Text printed on the panel.
struct Label {
  std::string text;
  Rect rect;
  double size;
};

// An element shown in state 1 by a part, in state 0 by the background (or
// the other way round when inverted).
struct Cover {
  std::string element;
  Rect rect;
  bool plate;  // state 0 shows the part (a plate where no button is fitted)
};

const std::vector<Button>& Buttons();
const std::vector<Window>& Windows();
const std::vector<Knob>& Knobs();
const std::vector<Lamp>& Lamps();
const std::vector<Toggle>& Toggles();
const std::vector<Label>& Labels();
const std::vector<Cover>& Covers();

// The disengage bar: hotspot and element "AP_Disengage_Sw", up (0) or down (1).
constexpr const char* kDisengageName = "AP_Disengage_Sw";
constexpr Rect kDisengageBar{996, 100, 94, 24};
// The bank-angle selector: a small knob whose halves step it, the element
// "BANK_KNOB" showing its pointer (state 0 at 30 deg, 1 at 25 ... 4 at 10),
// and its five positions' legends, hotspots "Bank_Angle10" ... "Bank_Angle30".
constexpr const char* kBankKnobName = "BANK_KNOB";
// The selector's halves: down steps it towards 10 deg, up towards 30.
constexpr const char* kBankKnobDown = "BANK_KNOB_DEC";
constexpr const char* kBankKnobUp = "BANK_KNOB_INC";
constexpr Rect kBankKnob{626, 56, 28, 28};
constexpr int kBankPositions = 5;
extern const int kBankAngles[kBankPositions];  // 10 ... 30
Rect BankLegend(int position);                 // position 0 is 10 deg
// The pointer's angle for element state s.
double BankPointerAngle(int state);

// Where each part lies in the parts picture.
Rect GlyphCell(int state);
Rect TogglePart(int index);
Rect DisengagePart();
Rect BankPart(int state);  // states 1-4
Rect CoverPart(int index);
constexpr int kPartsWidth = 260;
constexpr int kPartsHeight = 140;

PanelRecord Record();

}  // namespace panelart::mcp
