#pragma once
// The left button on the program's own windows, seen before any window gets
// it: one hook for the lesson player, which may swallow a message; and a
// recorded click given back to the window under a screen point.
#include <cstdint>
#include <string>

class PlatformDialog;

struct PlatformWindowMouse {
  int32_t message = 0;               // 513 down, 514 up, 515 double click
  int32_t x = 0, y = 0;              // screen
  int32_t clientX = 0, clientY = 0;  // in window
  void* window = nullptr;            // the widget the message is for
  int32_t timeMs = 0;
  int32_t control = 0;                     // the window's control identifier, 0 when none
  std::string text;                        // a button's or label's text, else the window's title
  bool onPanel = false;                    // a panel window or a window in one
  bool modal = false;                      // a modal dialog or message box is up
  const PlatformDialog* dialog = nullptr;  // the dialog the window lies in
};

// True swallows the message. Null takes the hook away.
using PlatformWindowMouseHook = bool (*)(const PlatformWindowMouse& m);
void PlatformSetWindowMouseHook(PlatformWindowMouseHook hook);

// A recorded click (513 down, 514 up) given to the window under the screen
// point: a button with a control identifier is clicked at the down and
// takes no up; any other window gets the press or release there.
void PlatformWindowClick(int32_t x, int32_t y, int32_t message);
