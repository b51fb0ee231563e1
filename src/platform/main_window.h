#pragma once
// The program's main window, its frame timer and the event loop.
#include <functional>
#include <memory>
#include <string>

#include "platform/canvas.h"

enum PlatformKey : int {
  PLATFORM_KEY_OTHER = 0,
  PLATFORM_KEY_F1 = 1,  // F1..F12 are 1..12
  PLATFORM_KEY_F12 = 12,
  PLATFORM_KEY_ESCAPE = 13,
};

class PlatformMainWindowEvents {
 public:
  virtual ~PlatformMainWindowEvents() = default;
  virtual void OnPaint(PlatformCanvas& canvas) = 0;
  virtual void OnTimer() = 0;
  virtual void OnKeyDown(int key) = 0;
  virtual void OnKeyUp(int key) = 0;
  // The user asks to close; true lets the window close.
  virtual bool OnClose() = 0;
  virtual void OnDestroy() = 0;
  virtual void OnResize() = 0;
  virtual void OnWheel(int delta) = 0;
};

struct PlatformWindowOptions {
  std::string className;
  std::string title;
  bool captionBar = true;     // false: a pop-up window without caption bar
  bool frameControls = true;  // system menu, sizing frame, minimise and maximise boxes
  int width = 0;              // px
  int height = 0;             // px
  bool maximise = false;
  std::string iconFile;  // empty: the system's application icon
};

class PlatformMainWindow {
 public:
  virtual ~PlatformMainWindow() = default;
  // The native handle: owner of message boxes, host of graphics views.
  virtual void* Handle() = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual std::string Title() const = 0;
  // Paints now, through OnPaint.
  virtual void Repaint() = 0;
  virtual void StartTimer(int ms) = 0;
  virtual void StopTimer() = 0;
  virtual PlatformRect ClientRect() const = 0;
  // Cursor position in client coordinates.
  virtual void CursorPos(int* x, int* y) const = 0;
  // A text line drawn over the window's top-left corner (the timing display
  // of a window without caption bar); empty hides it.
  virtual void SetOverlayText(const std::string& text) = 0;
  virtual void Destroy() = 0;
  virtual bool Exists() const = 0;
};

// Swallows a key (PLATFORM_KEY_*): while set, its presses and releases reach
// no window and not the main window's events either.
void PlatformSwallowKey(int key, bool swallow);

// Starts the GUI side of the platform; false when no display can be opened.
bool PlatformInitGui(int argc, char** argv);
// Ends it again; must run before the program's static objects are destroyed.
void PlatformShutdownGui();
// Creates the main window (shown); null on failure.
std::unique_ptr<PlatformMainWindow> PlatformCreateMainWindow(const PlatformWindowOptions& options,
                                                             PlatformMainWindowEvents* events);
// Runs job once the frame in progress has ended: a dialog that a module opens
// in its frame waits for its user after the frame, never inside it. Outside
// a frame, or without a GUI, job runs at once.
void PlatformRunAfterFrame(std::function<void()> job);
// While one lives the frame timer runs no frame: a modal form holds the
// simulation still. Scopes nest.
class PlatformFrameHold {
 public:
  PlatformFrameHold();
  ~PlatformFrameHold();
  PlatformFrameHold(const PlatformFrameHold&) = delete;
  PlatformFrameHold& operator=(const PlatformFrameHold&) = delete;
};
bool PlatformFramesHeld();

// Runs the event loop until PlatformPostQuit; returns its exit code.
int PlatformRunEventLoop();
void PlatformPostQuit(int exitCode);

// Geometry of the screens: the primary screen and the area of all screens.
PlatformRect PlatformPrimaryScreenRect();
PlatformRect PlatformVirtualScreenRect();
// Colour depth of the primary screen in bits.
int PlatformScreenDepth();
// Height of a window caption plus its border, px.
int PlatformCaptionHeight();
// Logical height of the system's default font, px.
int PlatformSystemFontHeight();
