#pragma once
// The panel library's state of panels on screen: the panel event queue, the
// hit test's pressed hotspot and auto-repeat, the mouse queue, the painting
// state of the window procedure, its key state and guards.
#include <cstddef>
#include <cstdint>

#include "windows/yrda/core/geometry.h"
#include "windows/yrda/core/limits.h"

struct YRDA_PANEL;
struct YRDA_HOTSPOT;
class PlatformSurface;

// Event kinds.
constexpr uint8_t kYrdaEventOpened = 1;
constexpr uint8_t kYrdaEventClosed = 2;
constexpr uint8_t kYrdaEventPressed = 4;
constexpr uint8_t kYrdaEventReleased = 5;
// The wheel turned over a hotspot: x holds the notches, + away from the user.
constexpr uint8_t kYrdaEventTurned = 6;

#pragma pack(push, 1)
// A panel event queued for the panel host.
struct YRDA_EVENT {
  char panelName[kYrdaNameSize];
  uint32_t panel;  // 1 when the event names a panel record (YRDAeventPanel gives it), else 0
  uint8_t kind;
  int32_t hotspot;      // index in the panel's hotspot array (pressed, released)
  int32_t actionIndex;  // the hotspot's current action index
  int32_t x, y;         // px; opened: the panel's left and top
};
#pragma pack(pop)
static_assert(sizeof(YRDA_EVENT) == 71);
static_assert(offsetof(YRDA_EVENT, kind) == 54);

#pragma pack(push, 1)
// One entry of the mouse queue.
struct YRDA_MOUSEEVENT {
  uint8_t button;   // 0 left, 1 right
  uint8_t action;   // 0 move, 1 press, 2 release, 3 wheel (button: the signed notches)
  int16_t x, y;     // px, client pixels of the window
  uint32_t window;  // 1 when the entry has a window (YRDAmouseWindow gives it), else 0
};
#pragma pack(pop)
static_assert(sizeof(YRDA_MOUSEEVENT) == 10);

constexpr int kYrdaEventSlots = 51;  // 50 wait; the 51st is overwritten
constexpr int kYrdaEventsWaiting = 50;
constexpr int kYrdaPressRoom = 7;  // a hotspot press is queued only while fewer wait
constexpr int kYrdaMouseSlots = 6;

// Auto-repeat of a held hotspot: the timer starts at the library's repeat
// start (1.0) and loses kYrdaRepeatStep each frame; at kYrdaRepeatThreshold
// and below the press repeats every frame.
constexpr float kYrdaRepeatThreshold = 0.5f;
constexpr float kYrdaRepeatStep = 0.1f;

struct YRDA_WINDOWSTATE {
  // Event queue. The panel of an event is kept beside the packed slots: the
  // record's 32-bit field cannot hold a pointer.
  YRDA_EVENT events[kYrdaEventSlots];
  YRDA_PANEL* eventPanels[kYrdaEventSlots];
  int8_t eventCount;
  YRDA_EVENT taken;  // the copy YRDAnextEvent returns
  YRDA_PANEL* takenPanel;

  // Hit test.
  YRDA_PANEL* pressedPanel;
  YRDA_HOTSPOT* pressedHotspot;
  int32_t pressedIndex;
  uint8_t repeatState;  // 0 idle, 1 waiting, 2 repeating
  float repeatTimer;
  uint8_t repeatCount;
  int32_t flashCounter;

  // Mouse queue.
  YRDA_MOUSEEVENT mouse[kYrdaMouseSlots];
  void* mouseWindows[kYrdaMouseSlots];
  int32_t mouseCount;
  uint8_t editMode;
  YRDA_PANEL* selectedPanel;
  YRDA_PANEL* editPanel;  // owner of the edit field of the last keystroke
  // Hover highlights now on, and the tracker's window and calls over it.
  struct Hover {
    YRDA_PANEL* panel;
    YRDA_HOTSPOT* hotspot;
    int32_t index;
  } hover[kYrdaHoverSlots];
  int32_t hoverCount;
  void* hoverWindow;
  int32_t hoverCalls;
  uint32_t pressTime;      // ms, the platform clock
  int32_t pressX, pressY;  // screen px
  uint8_t doubleClick;
  uint8_t skipCaptionPress;
  uint8_t rightReleased;
  uint8_t navigatorRequest;

  // Window procedure.
  uint8_t windowReuse;  // 1: an open window of a type-8 panel is placed and shown again
  uint8_t painting;
  PlatformSurface* paintSurface;
  YRDA_LTRB updateRegion;  // of the window being painted
  uint8_t hasUpdateRegion;
  uint8_t keyDown;
  int32_t lastKey;
  uint8_t sizing;
  uint8_t scrollBarGuard;
  uint8_t moveGuard;
};

YRDA_WINDOWSTATE& YRDAwindowState();
// Back to the start: empty queues, nothing pressed, window reuse on.
void YRDAresetWindowState();
// Panels are freed: the events, the pressed hotspot, the selected panel and
// the mouse entries that point at them go.
void YRDAforgetPanelState();
