#pragma once
// Tooltips of panels and hotspots. While the tooltip service exists, the
// library keeps its tools: a window tool per panel window (the whole window)
// and rectangle tools for hotspots and for panels without a window of their
// own. The platform asks for the text under the cursor.
#include <cstdint>
#include <string>

struct YRDA_PANEL;

// Tool identifiers of rectangle tools on one window never overlap: a panel's
// own hotspot j is j; on a virtual panel's window, hotspot j of child i is
// (i + 1) * kYrdaToolChild + j and child i itself (i + 1) * kYrdaToolChild +
// kYrdaToolPanel. A panel drawn in its parent's window is the parent's child
// childNumber - 1.
constexpr intptr_t kYrdaToolChild = 0x10000;
constexpr intptr_t kYrdaToolPanel = 0xffff;

int32_t YRDAtooltipCreate(void* owner);
void YRDAtooltipDestroy();
// Adds a rectangle tool, or replaces the text of the tool of that window and
// identifier. The text is trimmed and cut to 99 characters.
int32_t YRDAtooltipAddTool(void* window, intptr_t id, int32_t left, int32_t top, int32_t right,
                           int32_t bottom, const char* text);
int32_t YRDAtooltipAddWindowTool(int32_t ignored, void* panelWindow, const char* text);
// Registers the named panel's tools; a given text becomes its description
// (cut to the field). The last registration's result, 0 when none.
int32_t YRDAtooltipAddPanel(const char* name, const char* text);
int32_t YRDAtooltipToolExists(void* window, intptr_t id);
int32_t YRDAtooltipWindowToolExists(void* window, void* panelWindow);
int32_t YRDAtooltipMoveTool(void* window, intptr_t id, int32_t left, int32_t top, int32_t right,
                            int32_t bottom);
// The tip for a point of a window's client area; false when none.
bool YRDAtooltipText(void* window, int32_t x, int32_t y, std::string* text);
// The tip a panel shows for itself: "description(name)", the description,
// the panel name text, or the file stem.
std::string YRDAtooltipPanelTip(YRDA_PANEL* panel);
