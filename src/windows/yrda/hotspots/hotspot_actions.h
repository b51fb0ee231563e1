#pragma once
// Carrying out one action of a hotspot or one state of an element, with what
// is redrawn after it, and the operations other parts of the program call on
// hotspots and elements by panel and name: enable, disable, hide, show,
// press, the hotspot command, element state and the panel dim level.
#include <cstdint>

#include "windows/yrda/core/geometry.h"

struct YRDA_PANEL;
struct YRDA_HOTSPOT;
struct YRDA_ELEMENT;

// Action index of a state's looks.
inline int32_t YRDAnormalAction(int32_t state) { return 3 * state; }
inline int32_t YRDApressedAction(int32_t state) { return 3 * state + 1; }
inline int32_t YRDAdisabledAction(int32_t state) { return 3 * state + 2; }

// Carries out action index of the hotspot (drawing only while the panel is
// shown) and stores it as the current action index. 1; 0 for a null record,
// an index outside the action list, or a bitmap action without its set.
int32_t YRDAhotspotRunAction(YRDA_HOTSPOT* hotspot, YRDA_PANEL* panel, int32_t index);
// Repaints the background under the look of the current action. 1, 0 for a
// null record.
int32_t YRDAhotspotErase(YRDA_HOTSPOT* hotspot, YRDA_PANEL* panel);
// Shows the element in a state (drawing only while the panel is shown) and
// stores it. 1, 0 for a null record or a state outside the action list.
int32_t YRDAelementRunState(YRDA_ELEMENT* element, YRDA_PANEL* panel, int32_t state);
void YRDAelementErase(YRDA_ELEMENT* element, YRDA_PANEL* panel);
// Draws again, in its current state, every element that overlaps the rectangle.
void YRDAelementRedrawInRect(YRDA_PANEL* panel, int32_t left, int32_t top, int32_t right, int32_t bottom);

// By name (root: the panel searched under; letter case ignored). Missing
// panels or hotspots do nothing.
void YRDAhotspotDisable(YRDA_PANEL* root, const char* panelName, const char* hotspotName);
void YRDAhotspotEnable(YRDA_PANEL* root, const char* panelName, const char* hotspotName);
void YRDAhotspotDisableHide(YRDA_PANEL* root, const char* panelName, const char* hotspotName);
void YRDAhotspotEnableShow(YRDA_PANEL* root, const char* panelName, const char* hotspotName);
// By index, 0 to count - 1; any other index does nothing.
void YRDAhotspotDisableAt(YRDA_PANEL* root, const char* panelName, int32_t index);
void YRDAhotspotDisableHideAt(YRDA_PANEL* root, const char* panelName, int32_t index);
void YRDAhotspotEnableAt(YRDA_PANEL* root, const char* panelName, int32_t index);
void YRDAhotspotEnableShowAt(YRDA_PANEL* root, const char* panelName, int32_t index);
// 1 enabled, 0 disabled or not found.
int32_t YRDAhotspotIsEnabled(YRDA_PANEL* root, const char* panelName, const char* hotspotName);
// Hides (flag set: it stops responding and draws nothing) or shows the
// hotspot again with its own actions; a null panel name does it in the top
// panel, its children and grandchildren. 1, 0 not found.
int32_t YRDAhotspotHide(const char* panelName, const char* hotspotName, int32_t flag);

// Hotspot commands.
constexpr int32_t kYrdaCmdDisable = 0;
constexpr int32_t kYrdaCmdEnable = 1;
constexpr int32_t kYrdaCmdFlashStart = 2;  // between states a and b
constexpr int32_t kYrdaCmdFlashStop = 3;
constexpr int32_t kYrdaCmdSetState = 4;  // state a
// Carries out a command on the named hotspot of one panel, or with a null
// panel name of the top panel, its children and grandchildren. 1.
int32_t YRDAhotspotCommand(const char* panelName, const char* hotspotName, int32_t command, int32_t a,
                           int32_t b);

// Presses the hotspot as a click would: its radio group released, its
// pressed look (a plain hotspot's normal look after it, a toggle's
// alternating), and with post a hotspot-pressed event. A press that would
// post while the event queue has no room for it changes nothing.
void YRDAhotspotPressAt(YRDA_PANEL* panel, int32_t index, int32_t post);
void YRDAhotspotPress(YRDA_PANEL* root, const char* panelName, const char* hotspotName);
void YRDAhotspotPressQuiet(YRDA_PANEL* root, const char* panelName, const char* hotspotName);
void YRDAhotspotPressIndex(YRDA_PANEL* root, const char* panelName, int32_t index);
void YRDAhotspotPressIndexQuiet(YRDA_PANEL* root, const char* panelName, int32_t index);
void YRDAhotspotPressIn(YRDA_PANEL* panel, const char* hotspotName, int32_t post);
// Clears the highlight-drawn flag; the hotspot, or null.
YRDA_HOTSPOT* YRDAhotspotClearDrawn(YRDA_PANEL* root, const char* panelName, const char* hotspotName);

// Elements. SetState draws only when the state or the panel's dim level
// changed since the element was drawn (or force is set).
void YRDAelementSetState(YRDA_PANEL* root, const char* panelName, const char* elementName, int32_t state);
void YRDAelementSetStateAt(YRDA_PANEL* root, const char* panelName, int32_t index, int32_t state,
                           int32_t force);
// Hides (erased, draws nothing) or shows the element again with its own
// states, redrawn. 1, 0 not found.
int32_t YRDAelementHide(const char* panelName, const char* elementName, int32_t flag);

// The panel's dim level, 0-100; a shown panel is repainted.
void YRDAsetDim(const char* panelName, int32_t level);
// The level for the panel (null: the top panel) and every panel below it.
void YRDAsetDimTree(int32_t level, YRDA_PANEL* panel);
