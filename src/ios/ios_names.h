#pragma once
// Every panel, hotspot, list box and text name the instructor station binds
// or addresses on its panels. The panels are drawn and written by
// tools/panelart from these names; a test checks each against the panel
// files. Names are compared without regard to letter case.
#include <cstddef>

// The toolbar beside the cockpit.
constexpr const char* kIosToolbarPanel = "IOSBAR";
constexpr const char* kIosGuidanceHotspot = "GUIDANCE";   // start-up guidance
constexpr const char* kIosTogaHotspot = "TOGA";           // take-off command
constexpr const char* kIosEnginesHotspot = "ENGINES";     // engine start (optional)
constexpr const char* kIosFreezeHotspot = "FREEZE";       // simulation freeze
constexpr const char* kIosFastTimeHotspot = "FASTTIME";   // fast time
constexpr const char* kIosIruHotspot = "IRU";             // instant IRU alignment
constexpr const char* kIosQuickHotspot = "QUICK";         // opens the quick panel
constexpr const char* kIosNavigatorHotspot = "PANELS";    // the panel navigator
constexpr const char* kIosExitHotspot = "EXIT";           // ends the program

// The quick panel, opened below the toolbar's QUICK button: the freezes.
constexpr const char* kIosQuickPanel = "IOSQUICK";
constexpr const char* kIosQuickPositionHotspot = "QUICK_POS";
constexpr const char* kIosQuickFuelHotspot = "QUICK_FUEL";
constexpr const char* kIosQuickAltitudeHotspot = "QUICK_ALT";
constexpr const char* kIosQuickFreezeHotspot = "QUICK_FREEZE";
constexpr const char* kIosQuickAllHotspot = "QUICK_ALL";

// The runway list: the list box and its title line share the name.
constexpr const char* kIosRunwayPanel = "IOSRWY";
constexpr const char* kIosRunwayList = "RUNWAYS";
constexpr const char* kIosRunwayTakeHotspot = "RWY_TAKE";
constexpr const char* kIosRunwayCancelHotspot = "RWY_CANCEL";

struct IosPanelName {
  const char* panel;
  const char* name;
};

// Every hotspot the station binds, with its panel.
constexpr IosPanelName kIosBoundHotspots[] = {
    {kIosToolbarPanel, kIosGuidanceHotspot},     {kIosToolbarPanel, kIosTogaHotspot},
    {kIosToolbarPanel, kIosEnginesHotspot},
    {kIosToolbarPanel, kIosFreezeHotspot},       {kIosToolbarPanel, kIosFastTimeHotspot},
    {kIosToolbarPanel, kIosIruHotspot},          {kIosToolbarPanel, kIosQuickHotspot},
    {kIosToolbarPanel, kIosNavigatorHotspot},    {kIosToolbarPanel, kIosExitHotspot},
    {kIosQuickPanel, kIosQuickPositionHotspot},  {kIosQuickPanel, kIosQuickFuelHotspot},
    {kIosQuickPanel, kIosQuickAltitudeHotspot},  {kIosQuickPanel, kIosQuickFreezeHotspot},
    {kIosQuickPanel, kIosQuickAllHotspot},       {kIosRunwayPanel, kIosRunwayTakeHotspot},
    {kIosRunwayPanel, kIosRunwayCancelHotspot},
};

// The list boxes and text lines the station fills.
constexpr IosPanelName kIosListBoxes[] = {{kIosRunwayPanel, kIosRunwayList}};
constexpr IosPanelName kIosTextLines[] = {{kIosRunwayPanel, kIosRunwayList}};
