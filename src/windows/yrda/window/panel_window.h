#pragma once
// Panel windows: making and placing them, and the window procedure that
// serves them all (painting, keys, scrolling, moving floating panels; mouse
// messages go to the mouse queue).
#include <cstdint>

#include "platform/canvas.h"

struct YRDA_PANEL;

// Window type bits (also kYrdaWindowPlain and kYrdaWindowChildCoords).
constexpr int32_t kYrdaTypePlain = 1;
constexpr int32_t kYrdaTypeTopmost = 2;
constexpr int32_t kYrdaTypeBordered = 4;
constexpr int32_t kYrdaTypeChildCoords = 8;
constexpr int32_t kYrdaTypeSizable = 16;

// The command that closes a panel window.
constexpr uintptr_t kYrdaCloseCommand = 101;

// Makes the panel's window, or shows its open window again, with its edit
// fields and list boxes; the window, or null. The top panel has none of its
// own: it draws into the main window, which is returned.
void* YRDAcreateWindow(YRDA_PANEL* panel, void* instance, void* parentWindow);
// Places the window from the panel's window rectangle: decides whether the
// panel is larger than its window (a view into it), shows or hides the
// scroll bars, moves the window. The client area on the screen.
PlatformRect YRDAplaceWindow(YRDA_PANEL* panel);
// Destroys the panel's window with its edit fields and list boxes and
// forgets them (the main window is never destroyed).
void YRDAdestroyPanelWindow(YRDA_PANEL* panel);

// The window procedure of every panel window; the main window sends its keys
// and the top panel's paints here too.
intptr_t YRDAwindowProc(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Makes YRDAwindowProc the procedure of the platform's panel windows.
void YRDAinstallWindowProc();
void YRDAwindowCreated(void* window, YRDA_PANEL* panel);
void YRDAwindowScroll(void* window, uint32_t message, uintptr_t wparam);
void YRDAwindowMoved(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam, uint8_t sizing);
bool YRDAisSizingBorder(int32_t hitCode);

// Posts a pressed (key down) or released (key up) event for the first
// hotspot, depth first from panel, bound to the key code; 1 when one was.
int32_t YRDAkeyToHotspot(YRDA_PANEL* panel, uint32_t message, int32_t keyCode);

// The layout-edit mode the panel host passes every frame, and the panel the
// mouse selected while it is on.
void YRDAsetEditMode(uint8_t flag);
YRDA_PANEL* YRDAgetSelectedPanel();
