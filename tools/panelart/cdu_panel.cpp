/*
 * Builds the left CDU's panel record from two tables, the keys of a keyboard layout and the lamps.
 * MakeKeys computes the keys from grid constants and the FMC's function key definitions, and Keys
 * keeps the result for each layout. Record turns keys into hotspots with the pressed bitmap and
 * lamps into elements with the lit one, then adds the screen's draw region. The picture code reads
 * the same tables, so a rectangle changed here changes in both.
 */
#include "cdu_panel.h"

#include <cstdio>

#include "fms/function_keys.h"

namespace panelart::cdu {

namespace {

// Panel-file key codes (docs/panels.md, "Keys").
constexpr int kBackspace = 8, kEnter = 13, kSpace = 32, kPageUp = 33, kPageDown = 34, kDelete = 46;
constexpr int kKeypadDigit0 = 96, kKeypadPlus = 107, kKeypadMinus = 109, kKeypadDot = 110, kKeypadSlash = 111;
constexpr int kPlus = 187, kMinus = 189, kDot = 190, kSlash = 191;
// Negating the code keeps an extended key apart from the plain key of the same number: Enter is
// 13, the extended Enter -13.
int Extended(int code) { return -code; }

// The key grid.
constexpr int kLineKeyTop = kScreen.y + 27;  // a key beside each data row (rows 2, 4, ... 12)
// The pitch is two screen rows of 15 pixels. The first key covers y 47 to 68, so its centre, 57.5,
// is the middle of row 2 (y 50 to 65, rows counted from 0).
constexpr int kLineKeyPitch = 30, kLineKeyW = 30, kLineKeyH = 21;
constexpr int kLeftLineKeyX = 10, kRightLineKeyX = 320;
constexpr int kFunctionX = 15, kFunctionY = 250, kFunctionPitchX = 56, kFunctionPitchY = 36;
constexpr int kFunctionW = 50, kFunctionH = 30;
constexpr int kAlphaY = 366, kAlphaPitchY = 31, kAlphaH = 26;
constexpr int kDigitX = 15, kDigitPitchX = 44, kDigitW = 38;
constexpr int kLetterX = 155, kLetterPitchX = 39, kLetterW = 34;

std::vector<Key> MakeKeys(int layout) {
  std::vector<Key> keys;
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 6; ++i) {
      char name[8];
      std::snprintf(name, sizeof name, "LSK%02d%c", i + 1, side ? 'R' : 'L');
      keys.push_back(
          {name,
           "",
           KeyKind::kLineSelect,
           {side ? kRightLineKeyX : kLeftLineKeyX, kLineKeyTop + i * kLineKeyPitch, kLineKeyW, kLineKeyH},
           {}});
    }
  }
  // The function keys by key code: the same places in every layout, with
  // the layout's legend and hotspot name.
  const std::vector<std::vector<int>> rows = {
      {13, 14, 15, 16, 17}, {18, 19, 20, 21, 22, 23}, {24, 25, 26, 27}};
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const int code = rows[r][c];
      // FunctionKeyOf is given a number counted from 1. Its result is dereferenced at once, so
      // each code in rows must have a definition in each layout.
      const FunctionKeyDefinition& f = *FunctionKeyOf(layout, code - kFunctionKeyFirstCode + 1);
      // Keys with any other action keep an empty list, so no keyboard key presses them.
      std::vector<int> codes;
      if (f.action == FunctionKeyAction::kExec) codes = {kEnter, Extended(kEnter)};
      if (f.action == FunctionKeyAction::kPrevPage) codes = {Extended(kPageUp)};
      if (f.action == FunctionKeyAction::kNextPage) codes = {Extended(kPageDown)};
      keys.push_back({f.hotspot,
                      f.legend,
                      KeyKind::kFunction,
                      {kFunctionX + static_cast<int>(c) * kFunctionPitchX,
                       kFunctionY + static_cast<int>(r) * kFunctionPitchY, kFunctionW, kFunctionH},
                      codes});
    }
  }
  // The digit block fills the lower four rows of the keyboard's left column.
  const char* digitRows[4][3] = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"DOT", "0", "P_M"}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) {
      const std::string name = digitRows[r][c];
      std::string legend = name;
      std::vector<int> codes;
      if (name == "DOT") {
        legend = ".";
        codes = {kDot, kKeypadDot};
      } else if (name == "P_M") {
        legend = "+/-";
        codes = {kMinus, kKeypadMinus, kPlus, kKeypadPlus};
      } else {
        // Both the main row and the keypad type a digit: 7 gives 55, its character code, and 96 +
        // 7 = 103.
        codes = {name[0], kKeypadDigit0 + (name[0] - '0')};
      }
      keys.push_back({name,
                      legend,
                      KeyKind::kDigit,
                      {kDigitX + c * kDigitPitchX, kAlphaY + (r + 2) * kAlphaPitchY, kDigitW, kAlphaH},
                      codes});
    }
  }
  struct Letter {
    std::string name, legend;
    std::vector<int> keys;
  };
  std::vector<Letter> letters;
  for (char ch = 'A'; ch <= 'Z'; ++ch) letters.push_back({std::string(1, ch), std::string(1, ch), {ch}});
  letters.push_back({"SP", "SP", {kSpace}});
  letters.push_back({"DEL", "DEL", {Extended(kDelete)}});
  letters.push_back({"SLASH", "/", {kSlash, Extended(kKeypadSlash)}});
  letters.push_back({"CLR", "CLR", {kBackspace}});
  // Place follows from order, five to a row: Z (index 25) starts the sixth row, with SP, DEL,
  // SLASH and CLR after it. An insertion shifts everything behind it.
  for (size_t i = 0; i < letters.size(); ++i) {
    const int r = static_cast<int>(i) / 5, c = static_cast<int>(i) % 5;
    keys.push_back({letters[i].name,
                    letters[i].legend,
                    KeyKind::kLetter,
                    {kLetterX + c * kLetterPitchX, kAlphaY + r * kAlphaPitchY, kLetterW, kAlphaH},
                    letters[i].keys});
  }
  return keys;
}

constexpr unsigned kWarmWhite = 0xF5F0DC;
constexpr unsigned kAmber = 0xFFAA1E;

}  // namespace

// The tables are built on the first call and live until the program ends, so the reference stays
// valid. The initializer must name each layout, since an entry left out would be an empty key
// list.
const std::vector<Key>& Keys(int layout) {
  static const std::vector<Key> keys[kKeyboardLayouts] = {MakeKeys(0), MakeKeys(1), MakeKeys(2)};
  return keys[KeyboardLayoutOf(layout)];
}

// EXEC must stay first, because the picture code takes Lamps()[0] as the bar, and its empty legend
// selects the bar drawing. It is centred on the sixth key of the second function row: the key
// spans x 295 to 345, the bar 303 to 337.
const std::vector<Lamp>& Lamps() {
  // The EXEC bar lies on the EXEC key; the annunciators fill the two rows
  // above the digit block.
  static const std::vector<Lamp> lamps = {
      {"EXEC", "", {303, 290, 34, 6}, kWarmWhite},         {"CALL", "CALL", {15, 368, 60, 22}, kWarmWhite},
      {"FAIL", "FAIL", {81, 368, 60, 22}, kAmber},         {"MSG", "MSG", {15, 399, 60, 22}, kWarmWhite},
      {"OFFSET", "OFFSET", {81, 399, 60, 22}, kWarmWhite},
  };
  return lamps;
}

PanelRecord Record(int layout) {
  PanelRecord panel{kPanelName,
                    kPanelFile,
                    "// The left CDU. Written by tools/panelart (panelart --layout <n> --panel-file CDUL)\n"
                    "// for the keyboard layout of options.dat: change the layout there and write\n"
                    "// this file again, so that the pictures and the hotspots agree.\n"
                    "// Format: docs/formats/panel-files.md; keys: docs/panels.md.\n",
                    "Left CDU",
                    "Control display unit",
                    kPanelWidth,
                    kPanelHeight};
  AddWhole(panel, kBackgroundBitmap);
  // The keyboard codes are set on the hotspot that AddKey has just added and returned.
  for (const Key& k : Keys(layout)) AddKey(panel, k.name, k.rect, kPressedBitmap).keys = k.keys;
  for (const Lamp& l : Lamps()) AddLamp(panel, l.name, l.rect, kLitBitmap);
  panel.drawRegions.push_back({kRegionName, kScreen});
  return panel;
}

}  // namespace panelart::cdu
