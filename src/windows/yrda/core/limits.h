#pragma once
// Fixed sizes of the panel library's records and tables. A text size counts
// the terminator: a field of N holds at most N - 1 characters.
#include <cstdint>

constexpr int kYrdaNameSize = 50;           // panel, hotspot, element and action names
constexpr int kYrdaVariableNameSize = 255;  // variable names, highlight texts
constexpr int kYrdaDescriptionSize = 256;   // a panel's given description
constexpr int kYrdaHotspotActions = 60;     // 20 states of three looks
constexpr int kYrdaElementActions = 50;     // one look per state
constexpr int kYrdaActionNameBlock = 60;    // names per action-name block (hotspots and elements)
constexpr int kYrdaHotspotKeys = 15;        // keys bound to one hotspot
constexpr int kYrdaTooltipSize = 100;
constexpr int kYrdaBitmapMembers = 5;      // pictures of one bitmap set
constexpr int kYrdaKnobAngles = 10;        // angles of a stepped knob
constexpr int kYrdaUserColours = 16;       // colour codes 60-75
constexpr int kYrdaColourCodes = 80;       // entries of the colour table
constexpr int kYrdaFixedColourCodes = 60;  // codes 0-59 come from the table
constexpr int kYrdaModalSlots = 50;        // names in the modal list
constexpr int kYrdaModalNameSize = 255;
constexpr int kYrdaShownPanels = 200;     // records of the shown-panel table
constexpr int kYrdaConfigNameSize = 255;  // configuration name of the shown-panel table
constexpr int kYrdaPathSize = 260;
constexpr int kYrdaBitmapTableSize = 2000;         // pictures of YRDABitmapTable
constexpr int kYrdaBitmapStemMax = 45;             // key: stem, then ".BMP"
constexpr int64_t kYrdaBitmapFileMax = 128 << 20;  // bytes of one bitmap file
constexpr int64_t kYrdaTextFileMax = 16 << 20;     // bytes of one panel file or panel-set file
// Hover highlights on at once; further ones are drawn but not listed.
constexpr int32_t kYrdaHoverSlots = 50;
