#pragma once
// The windows of the panel library as its logic sees them (docs/panels.md).
//
// A window handle is the address of a QWidget (platform/host_window.h). The
// library creates panel windows, their edit and list controls and its own
// tool windows; those are the only windows it may destroy. The main window,
// which the top panel draws into, belongs to the application.
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/surface.h"

// Messages panel windows send to the library's window procedure. Mouse
// points travel in lparam as x in the low 16 bits and y in the next 16
// (client pixels); keys as the key code in wparam and, in lparam,
// kPanelKeyExtended for an extended key.
enum PlatformPanelMessage : uint32_t {
  PANEL_MSG_CREATE = 1,
  PANEL_MSG_DESTROY,
  PANEL_MSG_MOVE,   // wparam 1: the user moved or sized the window
  PANEL_MSG_SIZE,   // wparam 1: the window system sized the window, not a drag of its frame
  PANEL_MSG_PAINT,  // lparam: the PlatformRect to paint, client pixels
  PANEL_MSG_CLOSE,  // result non-zero: the procedure keeps the window (else it is destroyed)
  PANEL_MSG_KEY_DOWN,
  PANEL_MSG_KEY_UP,
  PANEL_MSG_MOUSE_MOVE,
  PANEL_MSG_LBUTTON_DOWN,
  PANEL_MSG_LBUTTON_UP,
  PANEL_MSG_LBUTTON_DBLCLK,
  PANEL_MSG_RBUTTON_DOWN,
  PANEL_MSG_RBUTTON_UP,
  PANEL_MSG_RBUTTON_DBLCLK,
  PANEL_MSG_NC_LBUTTON_DOWN,  // wparam: the hit code
  PANEL_MSG_NC_LBUTTON_DBLCLK,
  PANEL_MSG_NC_RBUTTON_UP,
  PANEL_MSG_MOUSE_ACTIVATE,
  PANEL_MSG_NC_HIT_TEST,  // result: a PlatformHitCode
  PANEL_MSG_HSCROLL,      // wparam: request in the low 16 bits, thumb position in the next 16
  PANEL_MSG_VSCROLL,
  PANEL_MSG_EXIT_SIZE_MOVE,
  PANEL_MSG_COMMAND,  // wparam: notification << 16 | identifier; lparam: the control
  PANEL_MSG_SET_CURSOR,
  PANEL_MSG_ERASE_BACKGROUND,
  PANEL_MSG_MOUSE_WHEEL,  // wparam: notches turned as a signed number (+ away from the user); result 1 taken
  // A list box asks its panel window for its line height (wparam: the list;
  // lparam: an int32_t* holding the platform's height); result 1 answered.
  PANEL_MSG_MEASURE_ITEM,
  // A list box has its panel window draw one line (lparam: a
  // PlatformListLine*); result 1 drawn.
  PANEL_MSG_DRAW_ITEM,
};

// One line of a list box to draw: into a surface of the line's size, its
// rectangle there, with the line's text and the data attached to it.
struct PlatformListLine {
  void* list = nullptr;
  int32_t index = -1;
  bool selected = false;
  bool selectionChange = false;  // drawn because the selection moved, else drawn whole
  PlatformSurface* surface = nullptr;
  PlatformRect rect;
  const char* text = "";
  const void* data = nullptr;
};
constexpr intptr_t kPanelKeyExtended = intptr_t{1} << 24;
// Key-downs of edit controls carry this in lparam while Shift is held.
constexpr intptr_t kPanelKeyShift = intptr_t{1} << 25;
// Case styles of edit controls.
constexpr int32_t kPanelEditUpper = 8;
constexpr int32_t kPanelEditLower = 0x10;

// Hit codes of PANEL_MSG_NC_HIT_TEST: the client area, the caption (the
// window is dragged), the sizing borders (edges and corners, 10 to 17). A
// press on a sizing border comes as PANEL_MSG_NC_LBUTTON_DOWN with its code;
// the drag that sizes the window ends with PANEL_MSG_EXIT_SIZE_MOVE.
enum PlatformHitCode : int32_t {
  PANEL_HIT_CLIENT = 1,
  PANEL_HIT_CAPTION = 2,
  PANEL_HIT_SIZE_FIRST = 10,
  PANEL_HIT_LEFT = 10,
  PANEL_HIT_RIGHT = 11,
  PANEL_HIT_TOP = 12,
  PANEL_HIT_TOP_LEFT = 13,
  PANEL_HIT_TOP_RIGHT = 14,
  PANEL_HIT_BOTTOM = 15,
  PANEL_HIT_BOTTOM_LEFT = 16,
  PANEL_HIT_BOTTOM_RIGHT = 17,
  PANEL_HIT_SIZE_LAST = 17,
};

// Scroll requests of PANEL_MSG_HSCROLL and PANEL_MSG_VSCROLL.
enum PlatformScrollRequest : int32_t {
  PANEL_SCROLL_LINE_BACK = 0,
  PANEL_SCROLL_LINE_ON = 1,
  PANEL_SCROLL_PAGE_BACK = 2,
  PANEL_SCROLL_PAGE_ON = 3,
  PANEL_SCROLL_THUMB_TRACK = 5,
  PANEL_SCROLL_END = 8,
};

// Notifications of PANEL_MSG_COMMAND from controls.
enum PlatformControlNote : int32_t {
  PANEL_NOTE_LIST_SELECTION = 1,
  PANEL_NOTE_LIST_DOUBLE_CLICK = 2,
  PANEL_NOTE_EDIT_FOCUS = 0x100,
  PANEL_NOTE_EDIT_BLUR = 0x200,
};

// Mouse points of messages.
inline intptr_t PlatformPanelPoint(int32_t x, int32_t y) {
  return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xffff) << 16) | static_cast<uint32_t>(x & 0xffff));
}
inline int16_t PlatformPanelX(intptr_t lparam) { return static_cast<int16_t>(lparam & 0xffff); }
inline int16_t PlatformPanelY(intptr_t lparam) { return static_cast<int16_t>((lparam >> 16) & 0xffff); }

// The library's window procedure: the result of a message; for mouse
// messages non-zero means handled (nothing else happens).
using PlatformPanelProc = intptr_t (*)(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// How a panel window is made.
struct PlatformPanelWindowSpec {
  void* parent = nullptr;    // the main window
  void* userData = nullptr;  // the panel record
  bool child = true;         // a child of the parent; else a top-level tool window over it
  bool border = false;       // a thin border around the client area
  bool sizable = false;      // a sizing frame around the client area: its edges and corners size it
  bool topmost = false;      // stays above its siblings
  // A title bar above the client area with the window text and a close box:
  // dragging the bar moves the window, the box sends PANEL_MSG_CLOSE.
  bool caption = false;
};

enum PlatformControlKind : int32_t {
  PLATFORM_CONTROL_EDIT = 0,
  PLATFORM_CONTROL_LIST = 1,
};

class PlatformPanelWindows {
 public:
  virtual ~PlatformPanelWindows() = default;

  // Makes the class name of panel windows known. Registering a name that is
  // already known succeeds, so the library may start up again.
  virtual bool RegisterWindowClass(const char* className) = 0;
  // True while the handle names an existing window.
  virtual bool IsWindow(void* window) = 0;
  // True while the window exists and is shown.
  virtual bool IsVisible(void* window) = 0;
  // The window's client area in screen pixels; false, and the rectangle left
  // as it was, when the window does not exist.
  virtual bool ClientRectOnScreen(void* window, PlatformRect* rect) = 0;
  // The whole window (its frame and title bar too) in screen pixels; the
  // client area for a window without them. False, and the rectangle left as
  // it was, when the window does not exist.
  virtual bool FrameRectOnScreen(void* window, PlatformRect* rect) {
    return ClientRectOnScreen(window, rect);
  }
  // The value stored with a window the library created (its panel record);
  // null for every other handle.
  virtual void* UserData(void* window) = 0;
  // Destroys a window the library created, with the controls on it. Any other
  // handle (the main window, an unknown or already destroyed window) is left
  // alone. True when a window was destroyed.
  virtual bool Destroy(void* window) = 0;
  // The backing image of a window the library draws into (a panel window, or
  // the main window for the top panel), sized to its client area; null for a
  // window that does not exist. The window keeps the surface.
  virtual PlatformSurface* WindowSurface(void* window) = 0;
  // Invalidates a rectangle of a window's client area (erasing its background
  // first when asked) and has the window paint it before returning.
  virtual void RepaintNow(void* window, const PlatformRect& rect, bool erase) = 0;
  // A font of an installed face for the request (docs/panels.md maps the face
  // names panel files use); released with ReleaseFont.
  virtual void* CreateFont(const PlatformFontRequest& request) = 0;
  // Releases a screen image (a PlatformSurface) or a font the library made;
  // null does nothing.
  virtual void ReleaseImage(void* image) = 0;
  virtual void ReleaseFont(void* font) = 0;

  // The window half. Each call on a handle that is not a window does nothing
  // (and gives null, false or 0).

  // Messages of every panel window go to proc (null: none).
  virtual void SetWindowProcedure(PlatformPanelProc proc) { (void)proc; }
  // A panel window (hidden, 10 x 10) that sends PANEL_MSG_CREATE to the
  // procedure before returning; null when none can be made.
  virtual void* CreatePanelWindow(const PlatformPanelWindowSpec& spec) {
    (void)spec;
    return nullptr;
  }
  // An edit field or list box on a panel window at rect (client pixels of
  // the parent); alignment 0 left, 1 centre, 2 right for edit fields.
  virtual void* CreateControl(void* parent, PlatformControlKind kind, const PlatformRect& rect,
                              int32_t alignment, int32_t identifier) {
    (void)parent, (void)kind, (void)rect, (void)alignment, (void)identifier;
    return nullptr;
  }
  // Shows or hides, enables or disables a control, gives it a font (null
  // keeps its own) and, for an edit field, a text (null keeps its own).
  virtual void SetControl(void* control, bool visible, bool enabled, void* font, const char* text) {
    (void)control, (void)visible, (void)enabled, (void)font, (void)text;
  }
  // List boxes (controls of kind PLATFORM_CONTROL_LIST). Changes made through
  // these send no notes: only the user's selections and double-clicks do.
  // Appends a line; its index, or -1 for a handle that is not a list box.
  virtual int32_t ListAddString(void* list, const char* text) {
    (void)list, (void)text;
    return -1;
  }
  // Removes every line.
  virtual void ListClear(void* list) { (void)list; }
  // Attaches data to a line (its owner keeps it alive while the line
  // exists); false for no such line.
  virtual bool ListSetItemData(void* list, int32_t index, const void* data) {
    (void)list, (void)index, (void)data;
    return false;
  }
  // Selects the first line from the top equal to the whole text without
  // regard to case; its index, or -1 (the selection is left as it was).
  virtual int32_t ListSelectExact(void* list, const char* text) {
    (void)list, (void)text;
    return -1;
  }
  // The selected line's index; -1 for none.
  virtual int32_t ListSelection(void* list) {
    (void)list;
    return -1;
  }
  // The selected line's text; false, and text left alone, for none.
  virtual bool ListSelectedText(void* list, std::string* text) {
    (void)list, (void)text;
    return false;
  }
  // The first line shown at the top of the list; -1 for an empty list.
  virtual int32_t ListTopIndex(void* list) {
    (void)list;
    return -1;
  }
  // Scrolls the line to the top, as far as the list scrolls; a line that
  // does not exist is ignored.
  virtual void ListSetTopIndex(void* list, int32_t index) { (void)list, (void)index; }
  // Puts the client area at rect: client pixels of the parent for a child
  // window, screen pixels for a top-level one.
  virtual void MoveWindow(void* window, const PlatformRect& rect) { (void)window, (void)rect; }
  virtual void ShowWindow(void* window, bool show) { (void)window, (void)show; }
  // Brings the window above its siblings.
  virtual void RaiseWindow(void* window) { (void)window; }
  virtual void SetFocus(void* window) { (void)window; }
  virtual void SetWindowText(void* window, const char* text) { (void)window, (void)text; }
  // Edit controls: their text, a character typed or a key pressed in them,
  // their alignment (0 left, 1 centred, 2 right) and case style
  // (kPanelEditUpper, kPanelEditLower or 0).
  virtual bool EditText(void* edit, std::string* text) {
    (void)edit, (void)text;
    return false;
  }
  virtual void SetEditText(void* edit, const char* text) { (void)edit, (void)text; }
  virtual void EditTypeCharacter(void* edit, uint16_t character) { (void)edit, (void)character; }
  virtual void EditPressKey(void* edit, int32_t code) { (void)edit, (void)code; }
  // The whole text selected; the last edit undone.
  virtual void EditSelectAll(void* edit) { (void)edit; }
  virtual void EditUndo(void* edit) { (void)edit; }
  virtual void SetEditStyle(void* edit, int32_t alignment, int32_t caseStyle) {
    (void)edit, (void)alignment, (void)caseStyle;
  }
  // Key-downs in edit controls go to proc first (PANEL_MSG_KEY_DOWN, the key
  // code, kPanelKeyShift); a non-zero result keeps the key from the control.
  virtual void SetEditProcedure(PlatformPanelProc proc) { (void)proc; }
  // Tooltips: the platform asks provider for the text at a client point of a
  // window when the user rests the cursor there; null removes it.
  using ToolTipProvider = bool (*)(void* window, int32_t x, int32_t y, std::string* text);
  virtual void SetToolTipProvider(ToolTipProvider provider) { (void)provider; }
  // Marks a rectangle (the whole client area when null) to be painted: the
  // window sends PANEL_MSG_PAINT for it when it next paints.
  virtual void Invalidate(void* window, const PlatformRect* rect, bool erase) {
    (void)window, (void)rect, (void)erase;
  }
  // Paints what is marked now.
  virtual void UpdateWindow(void* window) { (void)window; }
  // The window's client size; 0 x 0 for no window.
  virtual PlatformRect ClientRect(void* window) {
    (void)window;
    return {};
  }
  // Scroll bars of a panel window: both shown or both hidden; a bar's range
  // and position.
  virtual void ShowScrollBars(void* window, bool show) { (void)window, (void)show; }
  virtual void SetScrollBar(void* window, bool vertical, int32_t minimum, int32_t maximum, int32_t position) {
    (void)window, (void)vertical, (void)minimum, (void)maximum, (void)position;
  }
  // Width of a vertical and height of a horizontal scroll bar, px.
  virtual PlatformRect ScrollBarSize() { return {0, 0, 16, 16}; }
  // The panel window under the cursor and the cursor in its client pixels;
  // null when the cursor is over no panel window.
  virtual void* WindowUnderCursor(int32_t* x, int32_t* y) {
    (void)x, (void)y;
    return nullptr;
  }
  // The window at a screen point (a panel window, else the top-level window
  // there) and the point in its client pixels; null over no window of the
  // program.
  virtual void* WindowAt(int32_t screenX, int32_t screenY, int32_t* x, int32_t* y) {
    (void)screenX, (void)screenY, (void)x, (void)y;
    return nullptr;
  }
  // A window made while the left button still holds a press on a panel
  // window (the press that selected the panel it replaces) is dragged by that
  // press from here until the button goes up.
  virtual void CarryHeldPress(void* window) { (void)window; }
  // The cursor in screen pixels.
  virtual void CursorPos(int32_t* x, int32_t* y) {
    if (x) *x = 0;
    if (y) *y = 0;
  }
  // The cursor a panel window shows: the window system's own, the arrow, or
  // the lesson's pointing hand.
  virtual void SetPanelCursor(void* window, int32_t look) { (void)window, (void)look; }
  // The system has a wheel mouse; the double-click time, ms.
  virtual bool HasWheelMouse() { return true; }
  virtual int32_t DoubleClickTime() { return 500; }
  // The desktop's size in pixels; false when unknown.
  virtual bool DesktopSize(int32_t* width, int32_t* height) {
    (void)width, (void)height;
    return false;
  }
  // This program is the one in front: one of its windows is active, or
  // none is and mainWindow shows.
  virtual bool ProgramInFront(void* mainWindow) {
    (void)mainWindow;
    return true;
  }
};

// Looks of SetPanelCursor.
constexpr int32_t kPlatformCursorDefault = 0;
constexpr int32_t kPlatformCursorArrow = 1;
constexpr int32_t kPlatformCursorLesson = 2;

// The implementation in use: Qt's, unless a test has put its own in place.
PlatformPanelWindows& PlatformPanels();
// Test seam: replaces the implementation (null restores Qt's); returns the
// previous one.
PlatformPanelWindows* PlatformSetPanels(PlatformPanelWindows* panels);
