#pragma once
// The windows of the panel library as its logic sees them (docs/panels.md).
//
// A window handle is the address of a QWidget (platform/host_window.h). The
// library creates panel windows, their edit and list controls and its own
// tool windows; those are the only windows it may destroy. The main window,
// which the top panel draws into, belongs to the application.
#include "platform/canvas.h"
#include "platform/surface.h"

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
};

// The implementation in use: Qt's, unless a test has put its own in place.
PlatformPanelWindows& PlatformPanels();
// Test seam: replaces the implementation (null restores Qt's); returns the
// previous one.
PlatformPanelWindows* PlatformSetPanels(PlatformPanelWindows* panels);
