#pragma once
// List boxes of a panel, addressed by panel name (under the top panel) and
// list-box name (without regard to case; the first in the array wins). The
// instructor station's pages fill and read them. A list box whose window has
// not been made yet keeps its show, enable and latch values and answers
// reads as an empty list. "Not found" is a missing panel or list box.
#include <cstddef>
#include <cstdint>

struct YRDA_PANEL;
struct YRDA_LIST;

// The list box of the panel by name, or null.
YRDA_LIST* YRDAfindList(YRDA_PANEL* root, const char* panelName, const char* listName);

// Show and enable: store the value and apply it to the window; 1, 0 not found.
int32_t YRDAlistShow(const char* panelName, const char* listName, uint8_t show);
int32_t YRDAlistEnable(const char* panelName, const char* listName, uint8_t enable);
// Appends a line; its index, -1 without a window or when not found.
int32_t YRDAlistAddString(const char* panelName, const char* listName, const char* text);
// Attaches data to a line: a picture (PlatformSurface) shown as its icon, or
// for the item list a YRDA_LISTITEM; the caller keeps it alive while the
// line exists. 1, or 0 when the list or line is not found.
int32_t YRDAlistSetItemData(const char* panelName, const char* listName, int32_t index, const void* data);
// The selected line's text into buffer (size bytes): 1 when it was copied
// whole; 0 when not found, without a window or a selected line (buffer left
// alone), or when the text does not fit (buffer emptied).
int32_t YRDAlistGetSelText(const char* panelName, const char* listName, char* buffer, size_t size);
// Empties a list box that has a window and clears its double-click latch
// (not its selection latch); 1, 0 not found.
int32_t YRDAlistClear(const char* panelName, const char* listName);
// Selects the first line equal to text without regard to case; its index,
// -1 when none matches, without a window or when not found.
int32_t YRDAlistSelectString(const char* panelName, const char* listName, const char* text);
// The selected line's index; -1 for none, without a window or when not found.
int32_t YRDAlistGetCurSel(const char* panelName, const char* listName);
// The first line shown at the top; -1 for an empty list, without a window or
// when not found. The setter scrolls a line to the top as far as the list
// scrolls (a line that does not exist is ignored); 1, 0 not found.
int32_t YRDAlistGetTopIndex(const char* panelName, const char* listName);
int32_t YRDAlistSetTopIndex(const char* panelName, const char* listName, int32_t index);
// The latches the panel window sets on the user's double-click and change of
// selection; a page reads them once a frame and clears them with the setters.
// Reads give 0 without a window or when not found; setters 1, 0 not found.
int32_t YRDAlistGetDblClk(const char* panelName, const char* listName);
int32_t YRDAlistSetDblClk(const char* panelName, const char* listName, int32_t value);
int32_t YRDAlistGetSelChange(const char* panelName, const char* listName);
int32_t YRDAlistSetSelChange(const char* panelName, const char* listName, int32_t value);
