#pragma once
// Every panel, hotspot, list box and text name the instructor station binds
// or addresses on its panels. The panels are drawn and written by
// tools/panelart from these names; a test checks each against the panel
// files. Names are compared without regard to letter case.
#include <cstddef>

// The toolbar beside the cockpit.
constexpr const char* kIosToolbarPanel = "IOSBAR";
constexpr const char* kIosGuidanceHotspot = "GUIDANCE";  // start-up guidance
constexpr const char* kIosTogaHotspot = "TOGA";          // take-off command
constexpr const char* kIosEnginesHotspot = "ENGINES";    // engine start (optional)
constexpr const char* kIosFreezeHotspot = "FREEZE";      // simulation freeze
constexpr const char* kIosFastTimeHotspot = "FASTTIME";  // fast time
constexpr const char* kIosIruHotspot = "IRU";            // instant IRU alignment
constexpr const char* kIosQuickHotspot = "QUICK";        // opens the quick panel
constexpr const char* kIosNavigatorHotspot = "PANELS";   // the panel navigator
constexpr const char* kIosExitHotspot = "EXIT";          // ends the program
// The toolbar's lesson rows: they follow the lesson player. PROGRAM starts
// the external program, or asks for the lesson's help.
constexpr const char* kIosLessonPauseHotspot = "LESSON_PAUSE";      // pause, or resume
constexpr const char* kIosLessonHoldHotspot = "LESSON_HOLD";        // hold the lesson
constexpr const char* kIosLessonNextHotspot = "LESSON_NEXT";        // next segment
constexpr const char* kIosLessonRestartHotspot = "LESSON_RESTART";  // restart the segment
constexpr const char* kIosLessonAudioHotspot = "LESSON_AUDIO";      // repeat the audio
constexpr const char* kIosProgramHotspot = "PROGRAM";
// The pause button's tooltip, paused and not.
constexpr const char* kIosLessonResumeTip = "Resume the lesson";
constexpr const char* kIosLessonPauseTip = "Pause the lesson";

// The quick panel, opened below the toolbar's QUICK button: the freezes.
constexpr const char* kIosQuickPanel = "IOSQUICK";
constexpr const char* kIosQuickPositionHotspot = "QUICK_POS";
constexpr const char* kIosQuickFuelHotspot = "QUICK_FUEL";
constexpr const char* kIosQuickAltitudeHotspot = "QUICK_ALT";
constexpr const char* kIosQuickFreezeHotspot = "QUICK_FREEZE";
constexpr const char* kIosQuickAllHotspot = "QUICK_ALL";

// The cursor pop-up: opened beside the mouse when the flap or gear lever is
// pressed while the levers follow the aircraft. TRAINEE hands the levers to
// the trainee, CLOSE only closes it.
constexpr const char* kIosCursorPopupPanel = "IOSLEVERS";
constexpr const char* kIosCursorPopupTraineeHotspot = "POPUP_TRAINEE";
constexpr const char* kIosCursorPopupCloseHotspot = "POPUP_CLOSE";
constexpr int32_t kIosCursorPopupWidth = 350;
constexpr int32_t kIosCursorPopupHeight = 200;

// The runway list: the list box and its title line share the name.
constexpr const char* kIosRunwayPanel = "IOSRWY";
constexpr const char* kIosRunwayList = "RUNWAYS";
constexpr const char* kIosRunwayTakeHotspot = "RWY_TAKE";
constexpr const char* kIosRunwayCancelHotspot = "RWY_CANCEL";

// The page set: the main page above one page panel. The main page carries a
// selector button per page ("PAGE_<n>"), the pop-up entry switch and the
// accept and cancel buttons; a page panel is "IOSPAGE<n>" (pages 2 and 5
// are not drawn: their selectors are absent).
constexpr const char* kIosMainPagePanel = "IOSMAIN";
constexpr const char* kIosPagePanelFormat = "IOSPAGE%d";
constexpr const char* kIosPageButtonFormat = "PAGE_%d";
constexpr int kIosPages = 6;
constexpr int kIosNumberedPages = 20;
constexpr const char* kIosPopupEntryHotspot = "POPUP_ENTRY";  // value fields open their editor
constexpr const char* kIosPagesAcceptHotspot = "PAGES_OK";
constexpr const char* kIosPagesCancelHotspot = "PAGES_CANCEL";
// The toolbar button that opens the page set.
constexpr const char* kIosPagesHotspot = "IOSPAGES";

// Page fields. Pages 0 and 3 carry the three masses; page 4 the weather and
// the sea-level pressure in three units. Each value field but the hPa and Pa
// fields has an editor button beside it, named after it with "_ED". The
// panel library keeps a panel's edit fields in name order, which is the
// order Tab walks: the numbers in the names give the order on the page.
constexpr const char* kIosMassField1 = "M1_GW";                   // gross weight
constexpr const char* kIosMassField2 = "M2_ZFW";                  // zero-fuel weight
constexpr const char* kIosMassField3 = "M3_FUEL";                 // fuel
constexpr const char* kIosLayerAltitudeField = "WX3_LAYER_ALT";   // weather table A, 1
constexpr const char* kIosLayerDirectionField = "WX4_LAYER_DIR";  // B, 1
constexpr const char* kIosLayerSpeedField = "WX5_LAYER_SPD";      // C, 1
constexpr const char* kIosSurfaceDirectionField = "WX1_SFC_DIR";  // B, 0
constexpr const char* kIosSurfaceSpeedField = "WX2_SFC_SPD";      // C, 0
constexpr const char* kIosIsaField = "WX6_ISA";                   // the weather integer
constexpr const char* kIosInHgField = "WX7_QNH_INHG";
constexpr const char* kIosHpaField = "WX8_QNH_HPA";             // shown with every pressure change
constexpr const char* kIosHpaEntryField = "WX8_QNH_HPA_ENTRY";  // the hPa editor's own page field
constexpr const char* kIosPaField = "WX9_QNH_PA";
constexpr const char* kIosEditorSuffix = "_ED";
// Page 0's line that names the unit of its masses.
constexpr const char* kIosMassUnitLine = "MASS_UNIT";
// Under each mass field of pages 0 and 3: the lowest and highest mass the
// environment takes, in the order of the fields (gross, zero-fuel, fuel).
constexpr const char* kIosMassLimitLines[3] = {"M1_LIMITS", "M2_LIMITS", "M3_LIMITS"};

// Page 1, the options: the lever pair (the trainee works the flap, gear and
// speed-brake levers, or they follow the aircraft), the second option pair,
// and ground switches D and E. Pages 0, 3 and 4 carry a lamp that shows the
// keypad-entry switch; page 3 three further masses beside its three.
constexpr const char* kIosLeverTraineeHotspot = "LEVERS_TRAINEE";
constexpr const char* kIosLeverAutoHotspot = "LEVERS_AUTO";
constexpr const char* kIosOptionBOnHotspot = "OPTION_B_ON";
constexpr const char* kIosOptionBOffHotspot = "OPTION_B_OFF";
constexpr const char* kIosGroundAHotspot = "GROUND_A";
constexpr const char* kIosGroundBHotspot = "GROUND_B";
constexpr const char* kIosGroundCHotspot = "GROUND_C";
// Page 0's lamps of ground switches B and C.
constexpr const char* kIosGroundLamps[2] = {"GROUND_B_LAMP", "GROUND_C_LAMP"};
constexpr const char* kIosGroundDHotspot = "GROUND_D";
constexpr const char* kIosGroundEHotspot = "GROUND_E";
// Page 1's auxiliary pulse (the block's station switch, no module reads it
// yet) and a second instant-alignment button beside it, each optional.
constexpr const char* kIosAuxPulseHotspot = "AUX_PULSE";
constexpr const char* kIosIruPageHotspot = "IRU_ALIGN";
constexpr const char* kIosKeypadLamp = "KEYPAD_LAMP";
constexpr const char* kIosFurtherFields[3] = {"M4_EXTRA1", "M5_EXTRA2", "M6_EXTRA3"};
// The main page's line that shows the text a field definition gives the
// keypad-entry switch.
constexpr const char* kIosPopupEntryLine = "POPUP_ENTRY_TEXT";

// The number panel: the pop-up of the value editors, with its title and
// unit lines, the entry fields and the on-screen keyboard's 46 keys
// ("KEYB_<position>", the position from the sixth character on).
constexpr const char* kIosNumberPanel = "IOSNUM";
constexpr const char* kIosEntryFields[4] = {"ENTRY1", "ENTRY2", "ENTRY3", "ENTRY4"};
constexpr const char* kIosNumberTitleLine = "NUM_TITLE";
constexpr const char* kIosNumberUnitLine = "NUM_UNIT";
constexpr const char* kIosKeyHotspotFormat = "KEYB_%d";
constexpr int kIosKeyboardKeys = 46;
// Its key positions: 0-25 the letters Q to M in keyboard order, then:
constexpr int kIosKeyDigit0 = 26;  // 26-35 the digits 0-9
constexpr int kIosKeyEnter = 36;
constexpr int kIosKeyBackspace = 37;
constexpr int kIosKeyDelete = 38;
constexpr int kIosKeySpace = 39;
constexpr int kIosKeyLeft = 40;
constexpr int kIosKeyRight = 41;
constexpr int kIosKeyPoint = 42;
constexpr int kIosKeyMinus = 43;
constexpr int kIosKeyEnter2 = 44;
constexpr int kIosKeyCancel = 45;
// The identifier editors' pop-up: the number panel's four entry fields
// (airport editors: ENTRY2 only; navaid: identifier, altitude, speed,
// heading) with a label line each, title and second lines, and the keyboard.
constexpr const char* kIosIdentPanel = "IOSIDENT";
constexpr const char* kIosIdentTitleLine = "IDENT_TITLE";
constexpr const char* kIosIdentSecondLine = "IDENT_LINE2";
constexpr const char* kIosIdentLabelLines[6] = {"IDENT_LABEL1", "IDENT_LABEL2", "IDENT_LABEL3",
                                                "IDENT_LABEL4", "IDENT_LABEL5", "IDENT_LABEL6"};

// Page 2, the position: the reposition editors, the runway list, the
// reference airport and the position preset.
constexpr const char* kIosAirportEditorHotspot = "REPOS_AIRPORT";
constexpr const char* kIosNavaidEditorHotspot = "REPOS_NAVAID";
constexpr const char* kIosRunwayListHotspot = "REPOS_RUNWAY";
constexpr const char* kIosRefAirportHotspot = "REF_AIRPORT";
constexpr const char* kIosPositionPresetHotspot = "POS_PRESET";
// The ground reset: restores the preset snapshot and resets the modules once
// (with SNAPSHOT_DIR_SELECT it opens the position preset instead).
constexpr const char* kIosGroundResetHotspot = "GROUND_RESET";
// Back to the situation the FMC's waypoint alert kept, and the reposition
// onto the FMC's active waypoint.
constexpr const char* kIosWaypointRestoreHotspot = "WPT_RESTORE";
constexpr const char* kIosFmcRepositionHotspot = "WPT_REPOS";

// The snapshot pages: the file page (restore, save, close) and the slot
// page (its title line, a button per slot, back to the file page, close).
// Page 2's SNAPSHOTS button opens the file page.
constexpr const char* kIosSnapshotHotspot = "SNAPSHOTS";
constexpr const char* kIosSnapFilePanel = "IOSSNAP";
constexpr const char* kIosSnapRestoreHotspot = "SNAP_RESTORE";
constexpr const char* kIosSnapSaveHotspot = "SNAP_SAVE";
constexpr const char* kIosSnapCloseHotspot = "SNAP_CLOSE";
constexpr const char* kIosSlotPanel = "IOSSLOTS";
constexpr const char* kIosSlotTitleLine = "SLOT_TITLE";
constexpr const char* kIosSlotHotspots[5] = {"SLOT_1", "SLOT_2", "SLOT_3", "SLOT_4", "SLOT_5"};
constexpr const char* kIosSlotFilesHotspot = "SLOT_FILES";
constexpr const char* kIosSlotCloseHotspot = "SLOT_CLOSE";

// The position preset's pop-up: an airport identifier, OK and cancel.
constexpr const char* kIosPresetPanel = "IOSPRESET";
constexpr const char* kIosPresetField = "PRESET_IDENT";
constexpr const char* kIosPresetOkHotspot = "PRESET_OK";
constexpr const char* kIosPresetCancelHotspot = "PRESET_CANCEL";

// The failure page (page 5 of the page set): the list of items grouped
// under their headings (the panel library draws the list of this name with
// the line pictures, items indented, red and amber), its four buttons, the
// five pictures' draw objects, and the condition editor's pop-up.
constexpr const char* kIosFailurePanel = "IOSPAGE5";
constexpr const char* kIosFailureList = "ITEMLIST";
constexpr const char* kIosFailActivateHotspot = "FAIL_ON";
constexpr const char* kIosFailDeactivateHotspot = "FAIL_OFF";
constexpr const char* kIosFailClearHotspot = "FAIL_CLEAR";
constexpr const char* kIosFailEditorHotspot = "FAIL_ARM";
constexpr const char* kIosFailPictures[5] = {"PIC_ITEM_OFF", "PIC_ITEM_ON", "PIC_ITEM_ARMED",
                                             "PIC_GROUP_CLOSED", "PIC_GROUP_OPEN"};
constexpr const char* kIosFailEditorPanel = "IOSARM";
constexpr const char* kIosFailEditorOkHotspot = "ARM_OK";
constexpr const char* kIosFailEditorCancelHotspot = "ARM_CANCEL";
// The editor's three conditions: the switch, the two direction buttons, the
// two unit buttons (none for speed), the threshold field and its label line.
struct IosConditionNames {
  const char* toggle;
  const char* above;
  const char* below;
  const char* unitA;  // altitude: as the air data computer gives it; time: minutes
  const char* unitB;  // altitude: metres; time: seconds
  const char* field;
  const char* label;
};
constexpr IosConditionNames kIosSpeedCondition = {"ARM_SPD", "ARM_SPD_ABOVE", "ARM_SPD_BELOW", nullptr,
                                                  nullptr,   "ARM_SPD_VALUE", "ARM_SPD_LABEL"};
constexpr IosConditionNames kIosAltitudeCondition = {
    "ARM_ALT", "ARM_ALT_ABOVE", "ARM_ALT_BELOW", "ARM_ALT_FT", "ARM_ALT_M", "ARM_ALT_VALUE", "ARM_ALT_LABEL"};
constexpr IosConditionNames kIosTimeCondition = {"ARM_TIME",      "ARM_TIME_ABOVE", nullptr,
                                                 "ARM_TIME_MIN",  "ARM_TIME_SEC",   "ARM_TIME_VALUE",
                                                 "ARM_TIME_LABEL"};
// The toolbar's lamp that flashes while a failure is active.
constexpr const char* kIosFailAlertHotspot = "FAILALERT";

// The option switch pages' panel, shared by tables A and B: two title
// lines, 15 rows ("OPT_ROW_<r>", a text line and a hotspot each), the button
// that applies to every changeable entry at once and the close button. Page 1
// opens it: OPTIONS_A for table A (a switch of its own while the table is
// empty), OPTIONS_B for table B (a pulse while it is empty).
constexpr const char* kIosOptionPanel = "IOSOPT";
constexpr const char* kIosOptionRowFormat = "OPT_ROW_%d";
constexpr const char* kIosOptionTitleLines[2] = {"OPT_TITLE1", "OPT_TITLE2"};
constexpr const char* kIosOptionAllHotspot = "OPT_ALL";
constexpr const char* kIosOptionCloseHotspot = "OPT_CLOSE";
constexpr const char* kIosOptionsAHotspot = "OPTIONS_A";
constexpr const char* kIosOptionsBHotspot = "OPTIONS_B";

// The option-value pages' panel, shared by both lists: a title line and ten
// rows ("VAL_LABEL_<r>", "VAL_FIELD_<r>", "VAL_UNIT_<r>": a label line, an
// edit field and a unit line), the reset button, and the keyboard's Enter
// and Cancel keys. Page 1's VALUES_1 and VALUES_2 open it.
constexpr const char* kIosValuePanel = "IOSVAL";
constexpr const char* kIosValueTitleLine = "VAL_TITLE";
constexpr const char* kIosValueLabelFormat = "VAL_LABEL_%d";
constexpr const char* kIosValueFieldFormat = "VAL_FIELD_%d";
constexpr const char* kIosValueUnitFormat = "VAL_UNIT_%d";
constexpr const char* kIosValueResetHotspot = "VAL_RESET";
constexpr const char* kIosValuesHotspot[2] = {"VALUES_1", "VALUES_2"};
// Page 1's switch of every panel's tooltips (the toolbar's always show).
constexpr const char* kIosTooltipsHotspot = "TOOLTIPS";
// Page 3's lamp that shows that switch.
constexpr const char* kIosTooltipsLamp = "TOOLTIPS_LAMP";
// Main-panel children whose names begin so register their own tooltips.
constexpr const char* kIosOwnTooltipsPrefix = "DU";

// The step pad and the step dial, two pop-ups that step another module's
// counters: the pad has a minus and a plus button per counter and a close
// button; the dial carries the same seven hotspots (only the close one is
// ever shown on it) and the region its rings and pointers are drawn in, at
// the panel's top-left corner so that the pointers' press test and the
// cursor's angle share the panel's pixels.
constexpr const char* kIosStepPadPanel = "DELTA";
constexpr const char* kIosStepDialPanel = "DELTA1";
constexpr const char* kIosStepCloseHotspot = "STEP_CLOSE";
constexpr const char* kIosStepMinusHotspots[3] = {"STEP_MINUS1", "STEP_MINUS2", "STEP_MINUS3"};
constexpr const char* kIosStepPlusHotspots[3] = {"STEP_PLUS1", "STEP_PLUS2", "STEP_PLUS3"};
constexpr const char* kIosStepDialRegion = "DIAL";

struct IosPanelName {
  const char* panel;
  const char* name;
};

// Every hotspot the station binds, with its panel.
constexpr IosPanelName kIosBoundHotspots[] = {
    {kIosToolbarPanel, kIosGuidanceHotspot},
    {kIosToolbarPanel, kIosTogaHotspot},
    {kIosToolbarPanel, kIosEnginesHotspot},
    {kIosToolbarPanel, kIosFreezeHotspot},
    {kIosToolbarPanel, kIosFastTimeHotspot},
    {kIosToolbarPanel, kIosIruHotspot},
    {kIosToolbarPanel, kIosQuickHotspot},
    {kIosToolbarPanel, kIosNavigatorHotspot},
    {kIosToolbarPanel, kIosExitHotspot},
    {kIosToolbarPanel, kIosLessonPauseHotspot},
    {kIosToolbarPanel, kIosLessonHoldHotspot},
    {kIosToolbarPanel, kIosLessonNextHotspot},
    {kIosToolbarPanel, kIosLessonRestartHotspot},
    {kIosToolbarPanel, kIosLessonAudioHotspot},
    {kIosToolbarPanel, kIosProgramHotspot},
    {kIosQuickPanel, kIosQuickPositionHotspot},
    {kIosQuickPanel, kIosQuickFuelHotspot},
    {kIosQuickPanel, kIosQuickAltitudeHotspot},
    {kIosQuickPanel, kIosQuickFreezeHotspot},
    {kIosQuickPanel, kIosQuickAllHotspot},
    {kIosCursorPopupPanel, kIosCursorPopupTraineeHotspot},
    {kIosCursorPopupPanel, kIosCursorPopupCloseHotspot},
    {kIosRunwayPanel, kIosRunwayTakeHotspot},
    {kIosRunwayPanel, kIosRunwayCancelHotspot},
    {kIosToolbarPanel, kIosPagesHotspot},
    {kIosMainPagePanel, kIosPopupEntryHotspot},
    {kIosMainPagePanel, kIosPagesAcceptHotspot},
    {kIosMainPagePanel, kIosPagesCancelHotspot},
    {"IOSPAGE1", kIosLeverTraineeHotspot},
    {"IOSPAGE1", kIosLeverAutoHotspot},
    {"IOSPAGE1", kIosOptionBOnHotspot},
    {"IOSPAGE1", kIosOptionBOffHotspot},
    {"IOSPAGE1", kIosGroundAHotspot},
    {"IOSPAGE1", kIosGroundBHotspot},
    {"IOSPAGE1", kIosGroundCHotspot},
    {"IOSPAGE0", kIosGroundLamps[0]},
    {"IOSPAGE0", kIosGroundLamps[1]},
    {"IOSPAGE1", kIosGroundDHotspot},
    {"IOSPAGE1", kIosGroundEHotspot},
    {"IOSPAGE1", kIosAuxPulseHotspot},
    {"IOSPAGE1", kIosIruPageHotspot},
    {"IOSPAGE1", kIosOptionsAHotspot},
    {"IOSPAGE1", kIosOptionsBHotspot},
    {kIosOptionPanel, kIosOptionAllHotspot},
    {kIosOptionPanel, kIosOptionCloseHotspot},
    {"IOSPAGE1", kIosValuesHotspot[0]},
    {"IOSPAGE1", kIosValuesHotspot[1]},
    {"IOSPAGE1", kIosTooltipsHotspot},
    {"IOSPAGE3", kIosTooltipsLamp},
    {kIosValuePanel, kIosValueResetHotspot},
    {"IOSPAGE2", kIosAirportEditorHotspot},
    {"IOSPAGE2", kIosNavaidEditorHotspot},
    {"IOSPAGE2", kIosRunwayListHotspot},
    {"IOSPAGE2", kIosRefAirportHotspot},
    {"IOSPAGE2", kIosPositionPresetHotspot},
    {"IOSPAGE2", kIosSnapshotHotspot},
    {"IOSPAGE2", kIosGroundResetHotspot},
    {"IOSPAGE2", kIosWaypointRestoreHotspot},
    {"IOSPAGE2", kIosFmcRepositionHotspot},
    {kIosSnapFilePanel, kIosSnapRestoreHotspot},
    {kIosSnapFilePanel, kIosSnapSaveHotspot},
    {kIosSnapFilePanel, kIosSnapCloseHotspot},
    {kIosSlotPanel, kIosSlotHotspots[0]},
    {kIosSlotPanel, kIosSlotHotspots[4]},
    {kIosSlotPanel, kIosSlotFilesHotspot},
    {kIosSlotPanel, kIosSlotCloseHotspot},
    {kIosPresetPanel, kIosPresetOkHotspot},
    {kIosPresetPanel, kIosPresetCancelHotspot},
    {kIosStepPadPanel, kIosStepCloseHotspot},
    {kIosStepDialPanel, kIosStepCloseHotspot},
    {kIosStepPadPanel, kIosStepMinusHotspots[0]},
    {kIosStepPadPanel, kIosStepPlusHotspots[0]},
    {kIosStepPadPanel, kIosStepMinusHotspots[1]},
    {kIosStepPadPanel, kIosStepPlusHotspots[1]},
    {kIosStepPadPanel, kIosStepMinusHotspots[2]},
    {kIosStepPadPanel, kIosStepPlusHotspots[2]},
    {kIosStepDialPanel, kIosStepMinusHotspots[0]},
    {kIosStepDialPanel, kIosStepPlusHotspots[0]},
    {kIosStepDialPanel, kIosStepMinusHotspots[1]},
    {kIosStepDialPanel, kIosStepPlusHotspots[1]},
    {kIosStepDialPanel, kIosStepMinusHotspots[2]},
    {kIosStepDialPanel, kIosStepPlusHotspots[2]},
};

// The draw regions the station draws into.
constexpr IosPanelName kIosDrawRegions[] = {{kIosStepDialPanel, kIosStepDialRegion}};

// The list boxes and text lines the station fills.
constexpr IosPanelName kIosListBoxes[] = {{kIosRunwayPanel, kIosRunwayList}};
constexpr IosPanelName kIosTextLines[] = {{kIosRunwayPanel, kIosRunwayList},
                                          {"IOSPAGE0", kIosMassUnitLine},
                                          {"IOSPAGE3", kIosMassUnitLine},
                                          {"IOSPAGE0", kIosMassLimitLines[0]},
                                          {"IOSPAGE0", kIosMassLimitLines[1]},
                                          {"IOSPAGE0", kIosMassLimitLines[2]},
                                          {"IOSPAGE3", kIosMassLimitLines[0]},
                                          {"IOSPAGE3", kIosMassLimitLines[1]},
                                          {"IOSPAGE3", kIosMassLimitLines[2]},
                                          {kIosMainPagePanel, kIosPopupEntryLine},
                                          {kIosNumberPanel, kIosNumberTitleLine},
                                          {kIosNumberPanel, kIosNumberUnitLine},
                                          {kIosOptionPanel, kIosOptionTitleLines[0]},
                                          {kIosOptionPanel, kIosOptionTitleLines[1]},
                                          {kIosValuePanel, kIosValueTitleLine},
                                          {kIosSlotPanel, kIosSlotTitleLine},
                                          {kIosIdentPanel, kIosIdentTitleLine},
                                          {kIosIdentPanel, kIosIdentSecondLine},
                                          {kIosIdentPanel, kIosIdentLabelLines[0]},
                                          {kIosIdentPanel, kIosIdentLabelLines[5]}};
