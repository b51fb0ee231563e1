#pragma once
// The on-screen CDU panel "CDUL": where every key, lamp and the screen lie, in
// the panel's design pixels, and which keyboard keys press which CDU key. The
// picture tool draws the panel's bitmaps from this table and writes the panel
// file from it, so the pictures and the hotspots always agree. The function
// keys' legends and names are the FMC's keyboard layout table
// (fms/function_keys.h): the panel is drawn for one layout.
#include <string>
#include <vector>

#include "panel_data.h"
#include "panel_geometry.h"

namespace panelart::cdu {

enum class KeyKind { kLineSelect, kFunction, kDigit, kLetter };

struct Key {
  std::string name;    // hotspot name, the CDU key's name
  std::string legend;  // lines separated by '\n'; empty for a line-select key
  KeyKind kind;
  Rect rect;
  std::vector<int> keys;  // panel-file key codes (negative: extended key)
};

struct Lamp {
  std::string name;  // element name; state 0 dark, 1 lit
  std::string legend;
  Rect rect;
  unsigned lit;  // 0xRRGGBB of the lit face
};

constexpr int kPanelWidth = 360;
constexpr int kPanelHeight = 560;
// The draw region "CDU" the screen is drawn into: 14 rows of 15 pixels.
constexpr Rect kScreen{52, 20, 256, 210};
constexpr const char* kPanelName = "CDUL";
constexpr const char* kRegionName = "CDU";

// The files, in the panel folder. Every bitmap is the whole panel: the
// background with keys up and lamps dark, one with every key pressed, one
// with every lamp lit; the panel file cuts each key and lamp out of them.
constexpr const char* kPanelFile = "cdul.yrd";
constexpr const char* kBackgroundBitmap = "cdul.bmp";
constexpr const char* kPressedBitmap = "cdul_down.bmp";
constexpr const char* kLitBitmap = "cdul_lit.bmp";

// Every key of the panel drawn for a keyboard layout (any value the option
// takes; see KeyboardLayoutOf), in the order of the panel file's hotspots.
const std::vector<Key>& Keys(int layout);
// "EXEC" (the bar on the EXEC key), "CALL", "FAIL", "MSG", "OFFSET".
const std::vector<Lamp>& Lamps();

// The panel as drawn for a keyboard layout.
PanelRecord Record(int layout);

}  // namespace panelart::cdu
