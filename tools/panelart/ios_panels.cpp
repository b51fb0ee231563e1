/*
 * Builds the descriptions of the instructor station's panels and turns one of them into a panel
 * file record. Build puts the toolbar first and lets the Add functions append others; Panels runs
 * it once and keeps the result, and Find searches it. PartCell, PartsWidth and PartsHeight define
 * the layout of a panel's parts picture, and Record cuts from it by PartCell, so the drawing must
 * follow the same layout. Some names are pointers into static strings, which must be complete
 * before a panel refers to them.
 */
#include "ios_panels.h"

#include <algorithm>
#include <cstdio>

#include "ios/ios_names.h"
#include "ios/ios_settings.h"

namespace panelart::ios {

namespace {

// The name is cut to 15 characters if the format yields more, so the page names have to stay
// shorter than the buffer.
std::string IosPageName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, kIosPagePanelFormat, n);
  return name;
}

std::vector<Look> Same(const char* legend, int states);
std::vector<Look> Lamp(const char* legend);

// The toolbar: the guidance button across the top, two columns below, and
// under them the lesson rows; it fits between the EFIS control panel and
// the ADF panel.
constexpr int kBarWidth = 112;
// The pitch leaves 3 pixels between rows. Two columns of 48 with a gap of 4 make 100, the width of
// the guidance button, and a margin of 6 on either side gives the bar's 112.
constexpr int kCellW = 48, kCellH = 27, kRowPitch = 30;
constexpr int kGuidanceTop = 22, kGuidanceHeight = 30;
// The rows begin at 56, 4 pixels below the guidance button, which ends at 22 + 30 = 52. Row 4,
// column 1 is {58, 176, 48, 27}.
Rect BarCell(int row, int col) { return {6 + col * (kCellW + 4), 56 + row * kRowPitch, kCellW, kCellH}; }
// Five bar rows lie above: 56 + 150 + 2 = 208. The extra 2 pixels set the lesson rows apart, and a
// sixth bar row needs the 5 raised.
constexpr int kLessonTop = 56 + 5 * kRowPitch + 2;
Rect LessonCell(int row, int col) {
  return {6 + col * (kCellW + 4), kLessonTop + row * kRowPitch, kCellW, kCellH};
}

// Equal dark looks for a button whose appearance does not depend on its state. The parts picture
// still gets a row per state, so the count has to cover the states the button can take.
std::vector<Look> Same(const char* legend, int states) {
  return std::vector<Look>(states, Look{legend, false});
}
// Dark as state 0, lit as state 1; the order is what makes the state number work as an on/off
// value.
std::vector<Look> Lamp(const char* legend) { return {{legend, false}, {legend, true}}; }

// The page set: the main page with the page tabs, the keypad switch and
// accept and cancel; the weight and fuel page; the weather page; and the
// number pop-up with the on-screen keyboard.
constexpr int kPageWidth = 640;
constexpr int kRowStep = 36;
// Only x, width and height count here and in kEditorCell; AddRows puts in each row's own y.
constexpr Rect kFieldCell{300, 0, 140, 28};
constexpr Rect kEditorCell{452, 0, 70, 28};

// A row's line under its field (the limits of a mass) makes the row this much taller.
constexpr int kUnderLineStep = 18;

// One line of a value page: the label on the left, the field, and with editor set a KEYPAD button
// beside it. A null underLine means no text under the field and a row of normal height.
struct Row {
  const char* field;
  const char* label;
  bool editor;
  const char* underLine = nullptr;
};

// The rows from the top; returns the y below the last.
int AddRows(Panel& page, const std::vector<Row>& rows) {
  int y = 14;
  for (const Row& r : rows) {
    page.labels.push_back({r.label, {20, y, 270, 28}});
    page.edits.push_back({r.field, {kFieldCell.x, y, kFieldCell.w, kFieldCell.h}});
    // The button's name is the field's name plus the suffix, so a field renamed also renames its
    // keypad button.
    if (r.editor)
      page.buttons.push_back({std::string(r.field) + kIosEditorSuffix,
                              {kEditorCell.x, y, kEditorCell.w, kEditorCell.h},
                              Same("KEYPAD", 1),
                              "Type the value on the keypad"});
    y += kRowStep;
    if (r.underLine) {
      // y has already moved to the next row, so kRowStep is taken off again. For the first row
      // that is 50 - 36 + 28 + 1 = 43, one pixel below a field that ends at 42.
      page.lines.push_back({r.underLine, kFieldCell.x + 2, y - kRowStep + kFieldCell.h + 1});
      y += kUnderLineStep;
    }
  }
  // Three mass rows take 54 each, so they start at 14, 68 and 122 and the result is 176; the
  // callers place the unit line and the page's lower edge from it.
  return y;
}

// The three mass rows, each with its limits under the field.
const std::vector<Row> kMassRows = {{kIosMassField1, "GROSS WEIGHT", true, kIosMassLimitLines[0]},
                                    {kIosMassField2, "ZERO-FUEL WEIGHT", true, kIosMassLimitLines[1]},
                                    {kIosMassField3, "FUEL", true, kIosMassLimitLines[2]}};

// The on-screen keyboard from y = 96 + shift: digits, three letter rows, the
// editing keys and cancel, enter and OK.
void AddKeyboard(Panel& panel, int shift) {
  // Adds one key, named by its position number. r is a copy, so the shift moves this key only and
  // the rectangles below can be written for the unshifted keyboard.
  const auto key = [&](int position, const char* legend, Rect r) {
    char name[16];
    std::snprintf(name, sizeof name, kIosKeyHotspotFormat, position);
    r.y += shift;
    panel.buttons.push_back({name, r, Same(legend, 1), legend});
  };
  static const char* kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char* kLetters[26] = {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "A", "S", "D",
                                     "F", "G", "H", "J", "K", "L", "Z", "X", "C", "V", "B", "N", "M"};
  // Keys are 32 wide at a pitch of 36. The indent of 18, half a pitch, staggers the two lower
  // letter rows.
  const auto cell = [](int column, int y, int indent) { return Rect{12 + indent + column * 36, y, 32, 32}; };
  // Running to 10 and taking the remainder puts 0 after 9: d = 10 gives key 0 in column 9, at x =
  // 12 + 9 * 36 = 336.
  for (int d = 1; d <= 10; ++d) key(kIosKeyDigit0 + d % 10, kDigits[d % 10], cell(d - 1, 96, 0));
  // A letter's position is its index in kLetters, so the letters are numbered in keyboard order
  // and not in alphabetical order. Reordering the table would rename the keys.
  for (int i = 0; i < 10; ++i) key(i, kLetters[i], cell(i, 132, 0));
  for (int i = 10; i < 19; ++i) key(i, kLetters[i], cell(i - 10, 168, 18));
  for (int i = 19; i < 26; ++i) key(i, kLetters[i], cell(i - 19, 204, 18));
  // The third letter row has seven letters in columns 0 to 6, which leaves 7 and 8 for the point
  // and the minus.
  key(kIosKeyPoint, ".", cell(7, 204, 18));
  key(kIosKeyMinus, "-", cell(8, 204, 18));
  key(kIosKeyLeft, "<", {12, 240, 32, 32});
  key(kIosKeyRight, ">", {48, 240, 32, 32});
  key(kIosKeySpace, "SPACE", {84, 240, 104, 32});
  key(kIosKeyDelete, "DEL", {192, 240, 52, 32});
  key(kIosKeyBackspace, "BACK", {248, 240, 120, 32});
  key(kIosKeyCancel, "CANCEL", {12, 282, 116, 34});
  key(kIosKeyEnter, "ENTER", {132, 282, 116, 34});
  key(kIosKeyEnter2, "OK", {252, 282, 116, 34});
}

// The lamp that shows the keypad-entry switch, top right of a value page.
Button KeypadLamp() { return {kIosKeypadLamp, {540, 14, 84, 28}, Lamp("KEYPAD"), "Keypad entry is on"}; }

void AddPages(std::vector<Panel>& panels) {
  // The page number goes into the hotspot's name, so it must match the number given to IosPageName
  // for the page that the tab stands for.
  const auto tab = [](int page, const char* legend, int x) {
    char name[16];
    std::snprintf(name, sizeof name, kIosPageButtonFormat, page);
    // State 0 is the page shown.
    return Button{name, {x, 8, 70, 40}, {{legend, true}, {legend, false}}, "Show the page"};
  };
  Panel main{kIosMainPagePanel,
             "ios_main.yrd",
             "Instructor pages",
             "ios_main.bmp",
             "ios_main_parts.bmp",
             kPageWidth,
             76,
             {
                 tab(0, "WEIGHT\nFUEL", 10),
                 tab(1, "OPTIONS", 84),
                 tab(2, "POSITION", 158),
                 tab(3, "MASSES", 232),
                 tab(4, "WEATHER", 306),
                 {kIosPopupEntryHotspot,
                  {384, 8, 90, 40},
                  Lamp("KEYPAD\nENTRY"),
                  "Clicking a value opens its keypad"},
                 {kIosPagesAcceptHotspot, {480, 8, 74, 40}, Same("ACCEPT", 1), "Take the values and close"},
                 {kIosPagesCancelHotspot, {558, 8, 74, 40}, Same("CANCEL", 1), "Close without taking them"},
             }};
  main.lines.push_back({kIosPopupEntryLine, 10, 54});
  panels.push_back(main);
  // Static, because the panels keep what c_str() returns and outlive this function; with local
  // strings the names would dangle.
  static const std::string page0 = IosPageName(0), page1 = IosPageName(1), page3 = IosPageName(3),
                           page4 = IosPageName(4);
  // The height is 0 until the rows are laid out, because it depends on how many of them have a
  // line underneath.
  Panel weight{page0.c_str(),
               "ios_page0.yrd",
               "Weight and fuel",
               "ios_page0.bmp",
               "ios_page0_parts.bmp",
               kPageWidth,
               0,
               {}};
  const int weightEnd = AddRows(weight, kMassRows);
  // 176 + 34 = 210, which leaves room for the unit line at 180.
  weight.height = weightEnd + 34;
  // The height of a row with a line underneath, 54. It puts the lamps at 68 and 122, level with
  // the second and third mass rows, so it has to follow the step used in AddRows.
  constexpr int kMassRowStep = kRowStep + kUnderLineStep;
  weight.buttons.push_back(KeypadLamp());
  weight.buttons.push_back(
      {kIosGroundLamps[0], {540, 14 + kMassRowStep, 84, 28}, Lamp("GROUND B"), "Ground switch B is on"});
  weight.buttons.push_back(
      {kIosGroundLamps[1], {540, 14 + 2 * kMassRowStep, 84, 28}, Lamp("GROUND C"), "Ground switch C is on"});
  weight.lines.push_back({kIosMassUnitLine, 20, weightEnd + 4});
  panels.push_back(weight);
  // The options: the lever pair and the second pair side by side, the
  // ground switches below; the legends say what each button is.
  const auto option = [](const char* name, const char* legend, int column, int row, const char* tip) {
    // A grid of four columns at a pitch of 150 and rows at a pitch of 56. Column 3 ends at 470 +
    // 140 = 610, inside the page's 640. The buttons written out by hand below use the same grid.
    return Button{name, {20 + column * 150, 14 + row * 56, 140, 44}, Lamp(legend), tip};
  };
  panels.push_back(
      Panel{page1.c_str(),
            "ios_page1.yrd",
            "Options",
            "ios_page1.bmp",
            "ios_page1_parts.bmp",
            kPageWidth,
            14 + 4 * 56 + 4,
            {
                option(kIosLeverTraineeHotspot, "LEVERS\nTRAINEE", 0, 0, "The trainee works the levers"),
                option(kIosLeverAutoHotspot, "LEVERS\nAUTOMATIC", 1, 0, "The levers follow the aircraft"),
                option(kIosOptionBOnHotspot, "OPTION B\nON", 2, 0, "Second option on"),
                option(kIosOptionBOffHotspot, "OPTION B\nOFF", 3, 0, "Second option off"),
                option(kIosGroundDHotspot, "GROUND\nSWITCH D", 0, 1, "Ground-only switch D"),
                option(kIosGroundEHotspot, "GROUND\nSWITCH E", 1, 1, "Ground-only switch E"),
                // Look 2: the table has entries and the button opens its page.
                Button{kIosOptionsAHotspot,
                       {20 + 2 * 150, 14 + 56, 140, 44},
                       {{"OPTION\nSWITCHES", false}, {"OPTION\nSWITCHES", true}, {"OPTION\nSWITCHES", false}},
                       "The option switches"},
                option(kIosOptionsBHotspot, "OPTION\nCOMMANDS", 3, 1, "The option commands"),
                Button{kIosValuesHotspot[0],
                       {20, 14 + 2 * 56, 140, 44},
                       Same("OPTION\nVALUES", 1),
                       "The option values"},
                Button{kIosValuesHotspot[1],
                       {170, 14 + 2 * 56, 140, 44},
                       Same("FURTHER\nVALUES", 1),
                       "The further option values"},
                option(kIosTooltipsHotspot, "TOOLTIPS", 2, 2, "Tooltips on every panel"),
                option(kIosGroundAHotspot, "GROUND\nSWITCH A", 0, 3, "Ground-only switch A"),
                option(kIosGroundBHotspot, "GROUND\nSWITCH B", 1, 3, "Ground-only switch B"),
                option(kIosGroundCHotspot, "GROUND\nSWITCH C", 2, 3, "Ground-only switch C"),
                option(kIosAuxPulseHotspot, "AUX\nPULSE", 3, 2, "A one-frame pulse of the auxiliary switch"),
                option(kIosIruPageHotspot, "IRU\nALIGN", 3, 3, "Align the inertial units at once"),
            }});
  // The position: the repositions and the reference airport.
  static const std::string page2 = IosPageName(2);
  // Five columns at a pitch of 122; the last ends at 508 + 112 = 620. The second row below repeats
  // this pitch with y = 66.
  const auto move = [](const char* name, const char* legend, int column, const char* tip) {
    return Button{name, {20 + column * 122, 14, 112, 44}, Same(legend, 1), tip};
  };
  panels.push_back(Panel{
      page2.c_str(),
      "ios_page2.yrd",
      "Position",
      "ios_page2.bmp",
      "ios_page2_parts.bmp",
      kPageWidth,
      124,
      {
          move(kIosAirportEditorHotspot, "AIRPORT", 0, "Move the aircraft to an airport"),
          move(kIosNavaidEditorHotspot, "NAVAID", 1, "Move the aircraft over a navaid"),
          move(kIosRunwayListHotspot, "RUNWAY", 2, "Move the aircraft onto a runway"),
          move(kIosRefAirportHotspot, "REFERENCE\nAIRPORT", 3, "Choose the reference runway"),
          move(kIosPositionPresetHotspot, "PRESET", 4, "The position preset"),
          Button{kIosSnapshotHotspot, {20, 66, 112, 44}, Same("SNAPSHOTS", 1), "Save or restore a snapshot"},
          Button{kIosGroundResetHotspot,
                 {20 + 122, 66, 112, 44},
                 Same("GROUND\nRESET", 1),
                 "Back to the start of the run"},
          Button{kIosWaypointRestoreHotspot,
                 {20 + 2 * 122, 66, 112, 44},
                 Same("WAYPOINT\nRESTORE", 1),
                 "Back to before the last waypoint"},
          Button{kIosFmcRepositionHotspot,
                 {20 + 3 * 122, 66, 112, 44},
                 Same("WAYPOINT\nREPOSITION", 1),
                 "Move the aircraft to the active waypoint"},
      }});
  Panel masses{page3.c_str(),         "ios_page3.yrd", "Masses", "ios_page3.bmp",
               "ios_page3_parts.bmp", kPageWidth,      0,        {}};
  // A copy, so that the three further rows extend this page and leave the weight page's rows
  // alone.
  std::vector<Row> massRows = kMassRows;
  massRows.insert(massRows.end(), {{kIosFurtherFields[0], "FURTHER MASS 1", false},
                                   {kIosFurtherFields[1], "FURTHER MASS 2", false},
                                   {kIosFurtherFields[2], "FURTHER MASS 3", false}});
  // The mass rows end at 176 and three plain rows of 36 follow, so this is 284 and the page is 318
  // high.
  const int massesEnd = AddRows(masses, massRows);
  masses.height = massesEnd + 34;
  masses.buttons.push_back(KeypadLamp());
  masses.buttons.push_back(
      {kIosTooltipsLamp, {540, 14 + kMassRowStep, 84, 28}, Lamp("TOOLTIPS"), "Tooltips on every panel"});
  masses.lines.push_back({kIosMassUnitLine, 20, massesEnd + 4});
  panels.push_back(masses);
  // The height counts its ten rows by hand: 14 + 360 + 6 = 380. Another row, or a line under one,
  // needs this number changed too, since the result of AddRows is not used here.
  Panel weather{page4.c_str(), "ios_page4.yrd",        "Weather", "ios_page4.bmp", "ios_page4_parts.bmp",
                kPageWidth,    14 + 10 * kRowStep + 6, {}};
  AddRows(weather, {{kIosSurfaceDirectionField, "SURFACE WIND FROM (DEG)", true},
                    {kIosSurfaceSpeedField, "SURFACE WIND SPEED (KT)", true},
                    {kIosLayerAltitudeField, "WIND LAYER ALTITUDE (FT)", true},
                    {kIosLayerDirectionField, "WIND LAYER FROM (DEG)", true},
                    {kIosLayerSpeedField, "WIND LAYER SPEED (KT)", true},
                    {kIosIsaField, "ISA DEVIATION (DEG C)", true},
                    {kIosInHgField, "SEA-LEVEL PRESSURE (INHG)", true},
                    {kIosHpaField, "SEA-LEVEL PRESSURE (HPA)", false},
                    {kIosHpaEntryField, "PRESSURE ENTRY (HPA)", false},
                    {kIosPaField, "SEA-LEVEL PRESSURE (PA)", false}});
  weather.buttons.push_back(KeypadLamp());
  panels.push_back(weather);
  // The number pop-up: title, entry and unit, then the keyboard.
  Panel number{kIosNumberPanel, "ios_num.yrd", "Keypad", "ios_num.bmp", "ios_num_parts.bmp", 380, 328, {}};
  number.lines = {{kIosNumberTitleLine, 12, 12}, {kIosNumberUnitLine, 250, 62}};
  // The four fields share one rectangle, so just the first starts visible; two shown together
  // would cover each other.
  for (int i = 0; i < 4; ++i) number.edits.push_back({kIosEntryFields[i], {12, 54, 226, 30}, i == 0});
  AddKeyboard(number, 0);
  panels.push_back(number);
  // The identifier pop-up: title and second line, the four entry fields
  // with their labels, then the keyboard.
  Panel ident{
      kIosIdentPanel, "ios_ident.yrd", "Identifier", "ios_ident.bmp", "ios_ident_parts.bmp", 380, 458, {}};
  ident.lines = {{kIosIdentTitleLine, 12, 12}, {kIosIdentSecondLine, 12, 32}};
  for (int i = 0; i < 4; ++i) {
    ident.lines.push_back({kIosIdentLabelLines[i], 12, 63 + i * 36});
    // Here the fields are stacked, 36 apart, and it is the second that starts visible. The
    // rectangles differ from the number pop-up's although the names are the same.
    ident.edits.push_back({kIosEntryFields[i], {150, 56 + i * 36, 218, 30}, i == 1});
  }
  ident.lines.push_back({kIosIdentLabelLines[4], 12, 202});
  ident.lines.push_back({kIosIdentLabelLines[5], 200, 202});
  // Moves the digits from 96 to 226, below the labels at 202. The bottom keys then end at 282 +
  // 130 + 34 = 446 in a panel 458 high.
  AddKeyboard(ident, 130);
  panels.push_back(ident);
  // The snapshot pages: the file page, and the slot page with a button per slot.
  panels.push_back(
      Panel{kIosSnapFilePanel,
            "ios_snap.yrd",
            "Snapshots",
            "ios_snap.bmp",
            "ios_snap_parts.bmp",
            400,
            72,
            {
                {kIosSnapRestoreHotspot, {16, 16, 116, 40}, Same("RESTORE", 1), "Restore a snapshot"},
                {kIosSnapSaveHotspot, {142, 16, 116, 40}, Same("SAVE", 1), "Save a snapshot"},
                {kIosSnapCloseHotspot, {268, 16, 116, 40}, Same("CLOSE", 1), "Close"},
            }});
  Panel slots{
      kIosSlotPanel, "ios_slots.yrd", "Snapshot slots", "ios_slots.bmp", "ios_slots_parts.bmp", 400, 132, {}};
  slots.lines.push_back({kIosSlotTitleLine, 16, 12});
  // The array takes its size from kIosSnapshotSlots, so a higher count needs more legends here and
  // a wider panel: the fifth button already ends at 16 + 4 * 74 + 64 = 376 of 400.
  static const char* kSlotLegends[kIosSnapshotSlots] = {"1", "2", "3", "4", "5"};
  for (int k = 0; k < kIosSnapshotSlots; ++k)
    slots.buttons.push_back(
        {kIosSlotHotspots[k], {16 + k * 74, 38, 64, 40}, Same(kSlotLegends[k], 1), "The slot"});
  slots.buttons.push_back(
      {kIosSlotFilesHotspot, {16, 86, 180, 36}, Same("BACK", 1), "Back to the snapshots"});
  slots.buttons.push_back({kIosSlotCloseHotspot, {204, 86, 180, 36}, Same("CLOSE", 1), "Close"});
  panels.push_back(slots);
  Panel preset{kIosPresetPanel,
               "ios_preset.yrd",
               "Position preset",
               "ios_preset.bmp",
               "ios_preset_parts.bmp",
               300,
               120,
               {
                   {kIosPresetOkHotspot, {16, 68, 126, 36}, Same("OK", 1), "Go to the airport"},
                   {kIosPresetCancelHotspot, {158, 68, 126, 36}, Same("CANCEL", 1), "Close"},
               }};
  preset.labels.push_back({"AIRPORT", {16, 16, 90, 30}});
  preset.edits.push_back({kIosPresetField, {110, 16, 174, 30}});
  panels.push_back(preset);
}

// The option switch pages: the titles, ALL and CLOSE at the top, then 15
// rows, each a lamp button and its entry's text beside it. Looks 0 and 2 of
// a row are off, 1 and 3 on.
void AddOptionPanel(std::vector<Panel>& panels) {
  Panel page{
      kIosOptionPanel, "ios_opt.yrd", "Option switches", "ios_opt.bmp", "ios_opt_parts.bmp", 850, 610, {}};
  page.lines.push_back({kIosOptionTitleLines[0], 20, 14});
  page.lines.push_back({kIosOptionTitleLines[1], 20, 38});
  page.buttons.push_back(
      {kIosOptionAllHotspot, {600, 12, 110, 40}, Same("ALL", 1), "Every changeable entry"});
  page.buttons.push_back({kIosOptionCloseHotspot, {724, 12, 110, 40}, Same("CLOSE", 1), "Close the page"});
  // Static, because the text lines below keep pointers into these strings. The list is filled
  // completely before the first pointer is taken: growth moves the strings, and a short string may
  // hold its characters inside itself. It is also appended to on each call, so this function is
  // meant to run once.
  static std::vector<std::string> rows;
  for (int r = 0; r < 15; ++r) {
    char name[16];
    std::snprintf(name, sizeof name, kIosOptionRowFormat, r);
    rows.push_back(name);
  }
  for (int r = 0; r < 15; ++r) {
    // Row 14 starts at 70 + 490 = 560 and ends at 590, within the panel's 610.
    const int y = 70 + r * 35;
    page.buttons.push_back(
        {rows[r], {20, y, 64, 30}, {{"", false}, {"", true}, {"", false}, {"", true}}, "Switch"});
    // The text has the same name as the row's button, so one name serves for both; 7 pixels bring
    // it down towards the button's middle.
    page.lines.push_back({rows[r].c_str(), 100, y + 7});
  }
  panels.push_back(page);
}

// The option-value pages' panel: the title, ten rows of a label, a field
// and a unit, then the reset button and the keyboard's Cancel and OK keys.
void AddValuePanel(std::vector<Panel>& panels) {
  Panel page{
      kIosValuePanel, "ios_val.yrd", "Option values", "ios_val.bmp", "ios_val_parts.bmp", 560, 440, {}};
  page.lines.push_back({kIosValueTitleLine, 20, 14});
  // Three names per row in one flat list: label at 3 * r, field at 3 * r + 1, unit at 3 * r + 2.
  // As with the option rows, it must be static and complete before c_str() is taken.
  static std::vector<std::string> names;
  for (int r = 0; r < 10; ++r)
    for (const char* format : {kIosValueLabelFormat, kIosValueFieldFormat, kIosValueUnitFormat}) {
      // Longer names than 23 characters would be cut, and two rows could then end up with the same
      // one.
      char name[24];
      std::snprintf(name, sizeof name, format, r);
      names.push_back(name);
    }
  for (int r = 0; r < 10; ++r) {
    // The last row starts at 48 + 9 * 34 = 354 and its field ends at 382, 10 pixels above the
    // buttons.
    const int y = 48 + r * 34;
    page.lines.push_back({names[3 * r].c_str(), 20, y + 6});
    // Fields start hidden, unlike those of the value pages, which leave the setting at its
    // default.
    page.edits.push_back({names[3 * r + 1], {300, y, 140, 28}, false});
    page.lines.push_back({names[3 * r + 2].c_str(), 452, y + 6});
  }
  // Uses the keyboard's name format, so these two buttons carry the same hotspot names as the
  // keyboard's CANCEL and OK keys. The string is returned by value because the buffer ends with
  // the call.
  const auto key = [](int position) {
    char name[16];
    std::snprintf(name, sizeof name, kIosKeyHotspotFormat, position);
    return std::string(name);
  };
  page.buttons.push_back(
      {kIosValueResetHotspot, {20, 392, 120, 34}, Same("RESET", 1), "Every value to its maximum"});
  page.buttons.push_back(
      {key(kIosKeyCancel), {304, 392, 116, 34}, Same("CANCEL", 1), "Close without taking them"});
  page.buttons.push_back(
      {key(kIosKeyEnter2), {428, 392, 116, 34}, Same("OK", 1), "Take the values and close"});
  panels.push_back(page);
}

// The step pad: a row per counter, its number, minus and plus; close below.
// The step dial: the dial's region at the top-left corner, close below; the
// pad's counter buttons lie hidden under the region.
void AddStepPanels(std::vector<Panel>& panels) {
  static const char* kNumbers[3] = {"1", "2", "3"};
  Panel pad{
      kIosStepPadPanel, "ios_delta.yrd", "Step pad", "ios_delta.bmp", "ios_delta_parts.bmp", 200, 172, {}};
  Panel dial{kIosStepDialPanel,
             "ios_delta1.yrd",
             "Step dial",
             "ios_delta1.bmp",
             "ios_delta1_parts.bmp",
             240,
             282,
             {}};
  // Both panels get a minus and a plus per counter under the same names. The rows start at 12, 52
  // and 92.
  for (int k = 0; k < 3; ++k) {
    const int y = 12 + k * 40;
    pad.labels.push_back({kNumbers[k], {20, y, 24, 34}});
    pad.buttons.push_back({kIosStepMinusHotspots[k], {52, y, 60, 34}, Same("-", 1), "Step the counter down"});
    pad.buttons.push_back({kIosStepPlusHotspots[k], {124, y, 60, 34}, Same("+", 1), "Step the counter up"});
    dial.buttons.push_back(
        {kIosStepMinusHotspots[k], {12, y, 60, 34}, Same("-", 1), "Step the counter down"});
    dial.buttons.push_back({kIosStepPlusHotspots[k], {84, y, 60, 34}, Same("+", 1), "Step the counter up"});
  }
  pad.buttons.push_back({kIosStepCloseHotspot, {16, 132, 168, 30}, Same("CLOSE", 1), "Close the step pad"});
  dial.buttons.push_back({kIosStepCloseHotspot, {12, 244, 216, 30}, Same("CLOSE", 1), "Close the step dial"});
  // 236 high, so it covers the counter buttons, which end at 126, and stops 8 pixels above CLOSE,
  // which has to stay free.
  dial.regions.push_back({kIosStepDialRegion, {0, 0, 240, 236}});
  panels.push_back(pad);
  panels.push_back(dial);
}

std::vector<Panel> Build() {
  std::vector<Panel> panels;
  // The guidance button's states: the step it shows, and the lit picture
  // each step flashes with.
  const std::vector<Look> guidance = {{"START\nENGINES", false},
                                      {"RESTORE", false},
                                      {"RUNWAY", false},
                                      {"TAKE\nOFF", false},
                                      {"TAKE-OFF\nROLL", false},
                                      {"TAKE-OFF\nROLL", true},
                                      {"FLYING", false},
                                      {"", false},
                                      {"", false},
                                      {"", false},
                                      {"", false},
                                      {"", false},
                                      {"TAKE\nOFF", true}};
  // The guidance list covers states 0 to 12. TAKE-OFF ROLL is dark in 4 and lit in 5, while TAKE
  // OFF is dark in 3 and lit in 12; the blank looks hold 7 to 11 so that the last one keeps its
  // number. The bar's height comes to 208 + 60 + 27 + 3 = 298.
  Panel bar{kIosToolbarPanel,
            "ios_bar.yrd",
            "Instructor station",
            "ios_bar.bmp",
            "ios_bar_parts.bmp",
            kBarWidth,
            kLessonTop + 2 * kRowPitch + kCellH + 3,
            {
                {kIosGuidanceHotspot, {6, kGuidanceTop, 100, kGuidanceHeight}, guidance, "Start-up guidance"},
                {kIosTogaHotspot, BarCell(0, 0), Same("TO/GA", 1), "Take-off thrust and mode"},
                {kIosEnginesHotspot, BarCell(0, 1), Same("ENG\nSTART", 1), "Start the engines"},
                {kIosFreezeHotspot, BarCell(1, 0), Lamp("FREEZE"), "Freeze the simulation"},
                {kIosQuickHotspot, BarCell(1, 1), Lamp("QUICK"), "Position fuel and altitude freezes"},
                {kIosFastTimeHotspot, BarCell(2, 0), Lamp("FAST\nTIME"), "Fast time"},
                {kIosIruHotspot, BarCell(2, 1), Same("IRU\nALIGN", 1), "Align the inertial units at once"},
                {kIosNavigatorHotspot, BarCell(3, 0), Same("PANELS", 1), "The panel navigator"},
                {kIosExitHotspot, BarCell(3, 1), Same("EXIT", 6), "End the program"},
                {kIosPagesHotspot, BarCell(4, 0), Same("WX\nFUEL", 1), "Weight and fuel and weather pages"},
                {kIosFailAlertHotspot, BarCell(4, 1), Lamp("FAIL"), "A failure item is active"},
                // Paused, PAUSE flashes between its lit and dark resume looks.
                {kIosLessonPauseHotspot,
                 LessonCell(0, 0),
                 {{"PAUSE", false}, {"RESUME", true}, {"RESUME", false}},
                 kIosLessonPauseTip},
                {kIosLessonHoldHotspot,
                 LessonCell(0, 1),
                 {{"HOLD", false}, {"HOLD", true}, {"HOLD", false}},
                 "Hold the lesson so the trainee flies freely"},
                {kIosLessonNextHotspot, LessonCell(1, 0), Same("NEXT", 1), "The next segment"},
                {kIosLessonRestartHotspot, LessonCell(1, 1), Same("AGAIN", 1), "Restart the segment"},
                {kIosLessonAudioHotspot, LessonCell(2, 0), Same("AUDIO", 1), "Play the audio again"},
                // 0 the program; a lesson's help: 1 not at a help step, 2 at one.
                {kIosProgramHotspot,
                 LessonCell(2, 1),
                 {{"PROG", false}, {"HELP", false}, {"HELP", true}},
                 "Start the external program or show the lesson help"},
            }};
  panels.push_back(bar);
  AddPages(panels);
  AddFailurePanels(panels);
  AddOptionPanel(panels);
  AddValuePanel(panels);
  AddStepPanels(panels);
  // The size comes from constants but the contents are placed by plain numbers: they reach x = 334
  // and y = 184, so smaller constants would cut them off.
  Panel levers{kIosCursorPopupPanel,
               "ios_levers.yrd",
               "Levers",
               "ios_levers.bmp",
               "ios_levers_parts.bmp",
               kIosCursorPopupWidth,
               kIosCursorPopupHeight,
               {
                   {kIosCursorPopupTraineeHotspot,
                    {16, 140, 190, 44},
                    Same("TRAINEE", 1),
                    "The trainee works the levers"},
                   {kIosCursorPopupCloseHotspot, {222, 140, 112, 44}, Same("CLOSE", 1), "Close"},
               }};
  levers.labels.push_back({"A LEVER WAS MOVED", {16, 16, 318, 30}});
  levers.labels.push_back({"WHILE THE LEVERS", {16, 52, 318, 30}});
  levers.labels.push_back({"FOLLOW THE AIRCRAFT", {16, 88, 318, 30}});
  panels.push_back(levers);
  // Two columns of 35 with a gap of 2 fill x from 4 to 76, the span of the ALL button beneath.
  panels.push_back(Panel{kIosQuickPanel,
                         "ios_quick.yrd",
                         "Quick switches",
                         "ios_quick.bmp",
                         "ios_quick_parts.bmp",
                         80,
                         106,
                         {
                             {kIosQuickPositionHotspot, {4, 4, 35, 32}, Lamp("POS"), "Position freeze"},
                             {kIosQuickFuelHotspot, {41, 4, 35, 32}, Lamp("FUEL"), "Fuel freeze"},
                             {kIosQuickAltitudeHotspot, {4, 40, 35, 32}, Lamp("ALT"), "Altitude freeze"},
                             {kIosQuickFreezeHotspot, {41, 40, 35, 32}, Lamp("FRZ"), "Simulation freeze"},
                             {kIosQuickAllHotspot, {4, 76, 72, 26}, Lamp("ALL"), "All four"},
                         }});
  // The runway list: its title above the list box.
  Panel runways{kIosRunwayPanel,
                "ios_rwy.yrd",
                "Runway list",
                "ios_rwy.bmp",
                "ios_rwy_parts.bmp",
                240,
                260,
                {
                    {kIosRunwayTakeHotspot, {10, 220, 104, 30}, Same("TAKE", 1), "Take the runway"},
                    {kIosRunwayCancelHotspot, {126, 220, 104, 30}, Same("CANCEL", 1), "Close the list"},
                }};
  // The title line and the list box share one name. The line is at 10, the list runs from 34 to
  // 210 and the buttons begin at 220.
  runways.lines.push_back({kIosRunwayList, 10, 10});
  runways.lists.push_back({kIosRunwayList, {10, 34, 220, 176}});
  panels.push_back(runways);
  return panels;
}

}  // namespace

const std::vector<Panel>& Panels() {
  // Built on the first call and kept until the program ends, so references and pointers into it
  // stay valid. Building once also matters to the static name lists, which would grow on a second
  // run.
  static const std::vector<Panel> panels = Build();
  return panels;
}

// Compares the whole name, case included, and returns the first match, or null for an unknown
// name; the caller must check. The pointer belongs to the list and must not be deleted.
const Panel* Find(const std::string& name) {
  for (const Panel& p : Panels())
    if (name == p.name) return &p;
  return nullptr;
}

// Buttons are stacked downwards, each taking one row per state and three columns across. On the
// toolbar FREEZE is button 3: below guidance (13 * 30 = 390) and two single-state cells of 27 it
// starts at 444, so state 1, column 1 is {48, 471, 48, 27}. The button index is not checked and
// must be below the number of buttons.
Rect PartCell(const Panel& panel, size_t button, int state, int column) {
  int y = 0;
  for (size_t i = 0; i < button; ++i)
    y += panel.buttons[i].r.h * static_cast<int>(panel.buttons[i].states.size());
  const Button& b = panel.buttons[button];
  return {column * b.r.w, y + state * b.r.h, b.r.w, b.r.h};
}

// Three columns of the widest button; narrower ones leave the right side unused. The toolbar's
// guidance button gives 300. Starting at 1 keeps the width positive for a panel without buttons.
int PartsWidth(const Panel& panel) {
  int w = 1;
  for (const Button& b : panel.buttons) w = std::max(w, 3 * b.r.w);
  return w;
}

// The same sum as in PartCell, taken over the whole list, so the last cell ends exactly at the
// lower edge. For the toolbar it is 390 for guidance plus 31 cells of 27, which makes 1227.
int PartsHeight(const Panel& panel) {
  int h = 0;
  for (const Button& b : panel.buttons) h += b.r.h * static_cast<int>(b.states.size());
  return std::max(h, 1);
}

// Converts a description into what the panel file holds. The labels have no entry in the record,
// so a text that must appear there has to be a text line.
PanelRecord Record(const Panel& p) {
  PanelRecord panel{p.name,
                    p.file,
                    "// An instructor station panel. Written by tools/panelart (panelart --panel-file " +
                        std::string(p.name) +
                        "):\n"
                        "// change the panel's description there and write this file again.\n"
                        "// Format: docs/formats/panel-files.md; names: docs/instructor-station.md.\n",
                    p.description,
                    p.description,
                    p.width,
                    p.height};
  // The pop-ups open over the cockpit's panels without closing them.
  panel.popup = std::string(p.name) != kIosToolbarPanel;
  AddWhole(panel, p.background);
  for (size_t b = 0; b < p.buttons.size(); ++b) {
    const Button& button = p.buttons[b];
    // The cells go in state by state, three columns each, so a button with two states hands over
    // six. Swapping the loops would mix up looks and states.
    std::vector<Rect> cells;
    for (size_t s = 0; s < button.states.size(); ++s)
      for (int column = 0; column < 3; ++column) cells.push_back(PartCell(p, b, static_cast<int>(s), column));
    panel.hotspots.push_back({button.name, button.r, AddCuts(panel, p.parts, cells), button.tooltip});
  }
  // Fonts: the first for text lines and lists, the next for edit fields.
  const bool texts = !p.lines.empty() || !p.lists.empty();
  if (texts) panel.fonts.push_back({"Arial", 7, -14});
  // Taken before the edit font is added, so it is that font's index: 1 when a text font came
  // first, else 0. The position preset has a field but no lines or lists, so its edit font is 0.
  const int editFont = static_cast<int>(panel.fonts.size());
  if (!p.edits.empty()) panel.fonts.push_back({"Arial", 8, -17});
  // Font 0 is the text font here and for the lists, because it is added first whenever either of
  // them is present.
  for (const TextLine& t : p.lines) panel.texts.push_back({t.name, t.x, t.y, 0});
  for (const Edit& e : p.edits) panel.edits.push_back({e.name, e.r, editFont, e.visible});
  for (const ListBox& l : p.lists) panel.lists.push_back({l.name, l.r, 0});
  panel.drawObjects = p.drawObjects;
  panel.drawRegions = p.regions;
  return panel;
}

}  // namespace panelart::ios
