/*
 * Holds the layout of the mode control panel as tables of rectangles and names, and turns them
 * into a panel record. The drawing code reads the same tables, so a moved rectangle moves in the
 * pictures and in the hotspots together. A second set of functions fixes where each part lies in
 * the parts picture; the drawing code copies parts to those places and Record() cuts them out
 * again. Position in a table matters: it selects the part's place, and the covers find their
 * buttons by index.
 */
#include "mcp_panel.h"

#include <cmath>

namespace panelart::mcp {

namespace {

// Legends and lamp bars of the buttons.
constexpr int kButtonRow = 98;  // y of the lower row of buttons
// The C/O button in the upper row is lower than this and gives its own height.
constexpr int kButtonHeight = 30;

}  // namespace

// Ascending by legend position, while the selector's element states run the other way: state 0 is
// the last entry, 30.
const int kBankAngles[kBankPositions] = {10, 15, 20, 25, 30};

// Covers() picks entries 3, 10, 15 and 16 by number, so a button inserted or moved here needs
// those indices changed too. The table is built on the first call and the reference stays valid
// afterwards.
const std::vector<Button>& Buttons() {
  static const std::vector<Button> buttons = {
      {"N1_Sw", "N1", {232, kButtonRow, 44, kButtonHeight}, "N1_Light"},
      {"Speed_Sw", "SPEED", {282, kButtonRow, 44, kButtonHeight}, "Speed_Light"},
      {"Change_Over_Sw", "C/O", {312, 30, 28, 22}, ""},
      {"Speed_Intv_Sw", "SPD\nINTV", {338, kButtonRow, 50, kButtonHeight}, ""},
      {"VNav_Sw", "VNAV", {404, kButtonRow, 48, kButtonHeight}, "VNav_Light"},
      {"Lvl_Chg_Sw", "LVL\nCHG", {458, kButtonRow, 48, kButtonHeight}, "Lvl_Chg_Light"},
      {"Hdg_Sel_Sw", "HDG\nSEL", {584, kButtonRow, 48, kButtonHeight}, "Hdg_Sel_Light"},
      {"LNav_Sw", "LNAV", {640, kButtonRow, 46, kButtonHeight}, "LNav_Light"},
      {"Vor_Loc_Sw", "VOR\nLOC", {692, kButtonRow, 46, kButtonHeight}, "Vor_Loc_Light"},
      {"App_Sw", "APP", {744, kButtonRow, 46, kButtonHeight}, "App_Light"},
      {"Alt_Intv_Sw", "ALT\nINTV", {800, kButtonRow, 42, kButtonHeight}, ""},
      {"Alt_Hld_Sw", "ALT\nHLD", {848, kButtonRow, 46, kButtonHeight}, "Alt_Hld_Light"},
      {"VS_Sw", "V/S", {900, kButtonRow, 46, kButtonHeight}, "VS_Light"},
      {"Cmd_Engage_Sw_A", "CMD A", {996, 28, 44, kButtonHeight}, "Cmd_Light_A"},
      {"Cmd_Engage_Sw_B", "CMD B", {1046, 28, 44, kButtonHeight}, "Cmd_Light_B"},
      {"Cws_Engage_Sw_A", "CWS A", {996, 64, 44, kButtonHeight}, "Cws_Light_A"},
      {"Cws_Engage_Sw_B", "CWS B", {1046, 64, 44, kButtonHeight}, "Cws_Light_B"},
  };
  return buttons;
}

// Each glass is sized for its digits with a margin of 3 pixels all round: three cells give 3 * 14
// + 6 = 48, five give 76, and the height is 22 + 6 = 28. A digit added to a window needs 14 more
// pixels of glass.
const std::vector<Window>& Windows() {
  static const std::vector<Window> windows = {
      {"COURSE", {"CRS_100", "CRS_10", "CRS_1"}, {34, 28, 48, 28}},
      {"IAS/MACH", {"IAS_1000", "IAS_100", "IAS_10", "IAS_1"}, {242, 28, 62, 28}},
      {"HEADING", {"HDG_100", "HDG_10", "HDG_1"}, {528, 28, 48, 28}},
      {"ALTITUDE", {"ALT_10000", "ALT_1000", "ALT_100", "ALT_10", "ALT_1"}, {706, 28, 76, 28}},
      {"VERT SPEED", {"VS_10000", "VS_1000", "VS_100", "VS_10", "VS_1"}, {870, 28, 76, 28}},
      {"COURSE", {"RCRS_100", "RCRS_10", "RCRS_1"}, {1171, 28, 48, 28}},
  };
  return windows;
}

// The bank selector's entry is derived from its square, giving centre 640, 70 and radius 14. The
// drawing code recognises it by its up name and turns its pointer; the other round knobs are drawn
// pointing straight up.
const std::vector<Knob>& Knobs() {
  static const std::vector<Knob> knobs = {
      {"LeftCourseKnobDelta_Dec", "LeftCourseKnobDelta_Incr", 58, 96, 18, false},
      {"SpdKnobDelta_Dec", "SpdKnobDelta_Inc", 365, 58, 18, false},
      {"HeadingKnobDelta_Dec", "HeadingKnobDelta_Inc", 552, 92, 22, false},
      {"AltKnobDelta_Dec", "AltKnobDelta_Inc", 820, 58, 20, false},
      {"VSKnobDelta_DN", "VSKnobDelta_UP", 968, 62, 32, true},
      {"RightCourseKnobDelta_Dec", "RightCourseKnobDelta_Inc", 1195, 96, 18, false},
      {kBankKnobDown, kBankKnobUp, kBankKnob.x + kBankKnob.w / 2, kBankKnob.y + kBankKnob.h / 2,
       kBankKnob.w / 2, false},
  };
  return knobs;
}

// A lamp in a new colour also needs that colour in the palette of McpPictures(), or its lit face
// is matched to the nearest colour there.
const std::vector<Lamp>& Lamps() {
  static const std::vector<Lamp> lamps = {
      {"LeftFD_Light", "MA", {108, 28, 34, 16}, kGreen},
      {"AT_Arm_Light", "ARM", {168, 28, 44, 16}, kGreen},
      {"RightFD_Light", "MA", {1108, 28, 34, 16}, kGreen},
  };
  return lamps;
}

// The order here is also the order of the raised levers in the parts picture, see TogglePart().
const std::vector<Toggle>& Toggles() {
  static const std::vector<Toggle> toggles = {
      {"LeftFDSw", "LeftFDOn", "LeftFDOff", {115, 64, 20, 46}},
      {"AT_Arm_Sw_Off", "AT_Arm_Sw_Arm", "AT_Arm_Sw_Off", {180, 64, 20, 46}},
      {"RightFDSw", "RightFDOn", "RightFDOff", {1115, 64, 20, 46}},
  };
  return toggles;
}

// These go into the pictures only; Record() makes no hotspot or element from them.
const std::vector<Label>& Labels() {
  static const std::vector<Label> labels = {
      {"COURSE", {20, 12, 76, 12}, 9},      {"F/D", {100, 12, 50, 12}, 9},
      {"ON", {137, 64, 22, 10}, 8},         {"OFF", {137, 100, 22, 10}, 8},
      {"A/T ARM", {156, 12, 68, 12}, 9},    {"OFF", {202, 100, 22, 10}, 8},
      {"IAS/MACH", {238, 12, 70, 12}, 9},   {"HEADING", {520, 12, 64, 12}, 9},
      {"BANK ANGLE", {596, 12, 96, 12}, 9}, {"ALTITUDE", {706, 12, 76, 12}, 9},
      {"VERT SPEED", {866, 12, 84, 12}, 9}, {"UP", {938, 64, 18, 10}, 7},
      {"DN", {938, 82, 18, 10}, 7},         {"A/P ENGAGE", {996, 12, 94, 12}, 9},
      {"F/D", {1100, 12, 50, 12}, 9},       {"ON", {1137, 64, 22, 10}, 8},
      {"OFF", {1137, 100, 22, 10}, 8},      {"COURSE", {1157, 12, 76, 12}, 9},
  };
  return labels;
}

// The rectangles are copied from the buttons, so a cover follows its button when that is moved or
// resized.
const std::vector<Cover>& Covers() {
  static const std::vector<Cover> covers = {
      {"SPD_INTV_BTN", Buttons()[3].rect, true},
      {"ALT_INTV_BTN", Buttons()[10].rect, true},
      {"CWSA_CVR", Buttons()[15].rect, false},
      {"CWSB_CVR", Buttons()[16].rect, false},
  };
  return covers;
}

// Legends stand 18 pixels apart, edge to edge, from x = 600 for 10 degrees to x = 672 for 30.
Rect BankLegend(int position) { return {600 + 18 * position, 40, 18, 12}; }

// Aims from the knob's centre at the middle of the state's legend. The result is in degrees
// clockwise from straight up, as DrawKnob() takes it, which is why dx comes first in atan2 and dy
// is counted upwards. State 0 uses position 4: dx = 681 - 640 = 41, dy = 70 - 46 = 24, about 60
// degrees; state 4 gives about -52.
double BankPointerAngle(int state) {
  const Rect legend = BankLegend(kBankPositions - 1 - state);
  const double dx = legend.x + legend.w / 2.0 - (kBankKnob.x + kBankKnob.w / 2.0);
  const double dy = (kBankKnob.y + kBankKnob.h / 2.0) - (legend.y + legend.h / 2.0);
  return std::atan2(dx, dy) * 180.0 / M_PI;
}

// The glyphs fill the top row of the parts picture, state 14 ending at x = 210.
Rect GlyphCell(int state) { return {state * kCellWidth, 0, kCellWidth, kCellHeight}; }
// Three levers fit, at x = 0, 24 and 48; a fourth would land on the disengage bar's part at x =
// 72.
Rect TogglePart(int index) {
  const Rect s = Toggles()[static_cast<size_t>(index)].slot;
  return {index * 24, 24, s.w, s.h};
}
Rect DisengagePart() { return {72, 24, kDisengageBar.w, kDisengageBar.h}; }
// State 0 has no part because the background already shows it, so state 1 lies at x = 0.
Rect BankPart(int state) { return {(state - 1) * 30, 72, kBankKnob.w, kBankKnob.h}; }
// The step of 56 leaves room for the widest cover, 50 pixels; a wider one than 56 would run into
// its neighbour.
Rect CoverPart(int index) {
  const Rect r = Covers()[static_cast<size_t>(index)].rect;
  return {index * 56, 104, r.w, r.h};
}

// Adds the hotspots first and the elements after them. In an element's list of looks the position
// is the state number, so the order of each list below is part of its meaning.
PanelRecord Record() {
  PanelRecord panel{kPanelName,
                    kPanelFile,
                    "// The mode control panel. Written by tools/panelart (panelart --panel-file MCP):\n"
                    "// change the panel's description there and write this file again, so that the\n"
                    "// pictures and the hotspots agree.\n"
                    "// Format: docs/formats/panel-files.md; names: docs/mcp-panel.md.\n",
                    "Mode control panel",
                    "Autopilot targets and modes",
                    kPanelWidth,
                    kPanelHeight};
  AddWhole(panel, kBackgroundBitmap);
  // Buttons: up shows the background, pressed the button cut out of the
  // pressed picture.
  for (const Button& b : Buttons()) AddKey(panel, b.name, b.rect, kPressedBitmap);
  // Knobs, switches and legends change no look of their own.
  for (const Knob& k : Knobs()) {
    // A wheel gets a fixed width of 24, the same slot that DrawWheel() paints; a round knob gets
    // the square around its circle. The V/S wheel becomes 956, 30, 24, 64.
    const Rect box{k.cx - (k.wheel ? 12 : k.radius), k.cy - k.radius, k.wheel ? 24 : 2 * k.radius,
                   2 * k.radius};
    AddKnob(panel, k.down, k.up, box, k.wheel);
  }
  for (const Toggle& t : Toggles()) {
    // Halving is in whole pixels: a slot 46 high gives two halves of 23, while an odd height would
    // leave its last row without a hotspot.
    AddSpot(panel, t.upHotspot, {t.slot.x, t.slot.y, t.slot.w, t.slot.h / 2});
    AddSpot(panel, t.downHotspot, {t.slot.x, t.slot.y + t.slot.h / 2, t.slot.w, t.slot.h / 2});
  }
  AddSpot(panel, kDisengageName, kDisengageBar);
  for (int i = 0; i < kBankPositions; ++i)
    AddSpot(panel, "Bank_Angle" + std::to_string(kBankAngles[i]), BankLegend(i));

  // Window digits: one state per glyph; blank until the panel's first frame.
  std::vector<Rect> cells;
  // The count and order must match kGlyphs, from which DrawParts() fills these cells.
  for (int s = 0; s < 15; ++s) cells.push_back(GlyphCell(s));
  // Cut once and shared by the digits of all windows.
  const std::vector<Action> glyphs = AddCuts(panel, kPartsBitmap, cells);
  for (const Window& w : Windows())
    for (size_t i = 0; i < w.digits.size(); ++i)
      AddElement(panel, w.digits[i], "I10N", w.glass.x + 3 + static_cast<int>(i) * kCellWidth, w.glass.y + 3,
                 glyphs);
  // The bar's rectangle repeats the one in DrawButton(); both must change together, or the lit cut
  // would miss the painted bar.
  for (const Button& b : Buttons())
    if (!b.lamp.empty()) AddLamp(panel, b.lamp, {b.rect.x + 8, b.rect.y + 4, b.rect.w - 16, 5}, kLitBitmap);
  for (const Lamp& l : Lamps()) AddLamp(panel, l.name, l.rect, kLitBitmap);
  // Switches: down (off) is the background, up a part.
  const Action background{Action::kBackground};
  // The index ties a switch to its part, and DrawParts() copies with the same index.
  for (size_t i = 0; i < Toggles().size(); ++i) {
    const Toggle& t = Toggles()[i];
    AddElement(panel, t.element, "N", t.slot.x, t.slot.y,
               {background, {AddCut(panel, kPartsBitmap, TogglePart(static_cast<int>(i)))}});
  }
  AddElement(panel, kDisengageName, "N", kDisengageBar.x, kDisengageBar.y,
             {background, {AddCut(panel, kPartsBitmap, DisengagePart())}});
  std::vector<Rect> bank;
  // Cuts states 1 to 4; the background is then put in front of them, so that list positions 0 to 4
  // equal the states.
  for (int s = 1; s < kBankPositions; ++s) bank.push_back(BankPart(s));
  std::vector<Action> bankLooks = AddCuts(panel, kPartsBitmap, bank);
  bankLooks.insert(bankLooks.begin(), background);
  AddElement(panel, kBankKnobName, "N", kBankKnob.x, kBankKnob.y, bankLooks);
  // Option covers: a plate where no intervention button is fitted, a guard
  // over a covered wheel-steering button.
  for (size_t i = 0; i < Covers().size(); ++i) {
    const Cover& c = Covers()[i];
    const Action part{AddCut(panel, kPartsBitmap, CoverPart(static_cast<int>(i)))};
    // A plate swaps the two looks: its state 0 shows the part and its state 1 uncovers the button
    // in the background.
    AddElement(panel, c.element, "N", c.rect.x, c.rect.y,
               c.plate ? std::vector<Action>{part, background} : std::vector<Action>{background, part});
  }
  return panel;
}

}  // namespace panelart::mcp
