#pragma once
// Left-button messages on the trainer's windows that are not panels: while
// the author records a keystroke sequence they become its window clicks;
// while an interactive sequence waits for the trainee they pass the input
// filter, and a refused press is swallowed with the release that follows.
// While a demonstration plays, the panels refuse the trainee's presses; the
// two panels of the instructor's lesson controls still take theirs.
#include <cstdint>
#include <string>

// Besides the left button's down (513) and up (514).
constexpr int32_t kMsgLeftDoubleClick = 515;

struct LessonWindowMouse {
  int32_t message = 0;   // 513, 514 or 515
  int32_t x = 0, y = 0;  // screen
  int32_t clientX = 0, clientY = 0;
  void* window = nullptr;       // the window the message is for
  int32_t timeMs = 0;           // the message's time
  int32_t control = 0;          // the window's control identifier, 0 when none
  std::string text;             // the window's text
  bool onPanel = false;         // the window is a panel window or lies in one
  bool recorderWindow = false;  // the recorder's own Stop window
  bool modal = false;           // a modal dialog or message box has the mouse
};

// The player's look at one message; true when it is swallowed. frozen: the
// instructor has frozen the lesson (everything passes).
bool QLPE_WindowMouse(const LessonWindowMouse& m, bool frozen);

// The two panels whose presses go on reaching the panel library while a
// demonstration plays; the program names them at start-up.
void QLPE_SetQueuedPanels(const char* first, const char* second);

// Forgets a refused press (a sequence has ended or begun).
void QLPE_WindowMouseReset();

// Whether a left-button press reached a trainer window since the last call,
// unless the lesson was frozen; the player's input stage takes it once a
// frame, so a lesson hotspot answers the press of its frame.
bool QLPE_TakeFramePress();
