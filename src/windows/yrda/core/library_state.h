#pragma once
// The panel library's process-wide state: the panel tree, the connection to
// its host, its switches, the colour table, the modal list, the shown-panel
// table and the tables other parts of the library keep.
#include <cstdint>

#include "windows/yrda/config/config_bar.h"
#include "windows/yrda/config/config_set.h"
#include "windows/yrda/core/geometry.h"
#include "windows/yrda/core/limits.h"
#include "windows/yrda/draw/bitmap_records.h"
#include "windows/yrda/layout/shown_panels.h"

struct YRDA_PANEL;
struct YRDA_TEXT;
class PlatformSurface;

// Called before (phase 0) and after (phase 1) every drawing into a panel
// window, with the drawing surface and the rectangle drawn.
using YRDA_DRAWNOTIFY = uint8_t (*)(uint8_t phase, void* surface, int32_t left, int32_t top, int32_t right,
                                    int32_t bottom);

struct YRDA_COLOUR {
  const char* name;
  uint32_t rgb;  // red in the low byte, then green, then blue
};

struct YRDA_NAVIGATOR {
  int32_t savedX, savedY;  // px; -3000 = none
  uint8_t shown;           // the open request: wanted on screen
  int8_t collapsed;        // -1 undecided
  void* window;            // created by the library, or null
  // The rest is the navigator window's (window/navigator.h); zero at start
  // unless said.
  void* list;               // its list box
  uint8_t style;            // 1 full (miniature and buttons), 0 list only
  uint8_t locked;           // stays open after a layout is chosen
  uint8_t expandedRequest;  // never start collapsed
  uint8_t creating;         // the window being made gets the navigator's messages
  uint8_t applying;         // a layout applied from the navigator keeps the panel's view
  YRDA_PANEL* panel;        // the navigated panel, or null
  int32_t navConfig;        // its configuration's list index, -1 none
  int32_t currentConfig;    // the configuration in use when the window was made
  YRDA_POINT viewOrigin;    // copies of the navigated panel's view, px
  YRDA_SIZE viewSize;
  YRDA_SIZE placedSize;
  double scale;   // its x scale factor
  YRDA_LTRB box;  // the miniature, client px
  YRDA_LTRB viewRect, previousViewRect;
  YRDA_LTRB buttons[4];           // collapse, zoom in, zoom out, lock
  uint8_t pressed[3];             // collapse, zoom in, zoom out
  YRDA_POINT dragPoint;           // -1, -1: no drag
  int32_t buttonRow;              // px between the miniature and the list
  int32_t fullHeight;             // window height when expanded, px
  int32_t listTop;                // px
  uint8_t seenShown, seenLocked;  // as the last YRDAupdateNavigator saw them
  int8_t seenCollapsed, appliedCollapsed, appliedLocked;
  int32_t seenX, seenY;
};

// Edge panning of virtual panels: the host's choices and what the last pan
// left behind.
struct YRDA_PANNING {
  uint8_t windowBased;          // 1: the panel window's edges, 0: the main window's
  int32_t lastDirection;        // 1-8, 0 none yet; shared by all panels
  uint8_t inProgress;           // a pan is scrolling a window
  uint8_t forced;               // one-shot: pan by forcedStep whatever the cursor
  YRDA_POINT forcedStep;        // px
  const uint8_t* lockActive;    // the host's input lock: panning waits while set
  const uint8_t* inputAllowed;  // ... unless this is set too
};

struct YRDA_STATE {
  YRDA_PANEL* topPanel;   // root of the panel tree, or null
  uint8_t topPanelOwned;  // the record was allocated by the library
  void* instance;
  void* parentWindow;         // the main window: parent of every panel window
  YRDA_LTRB mainRect;         // px
  float repeatStart;          // s, start value of the auto-repeat timer
  uint8_t drawingMode;        // 0 block transfer, non-zero device-independent drawing
  uint8_t clientCoordinates;  // 1: positions in the parent window's client coordinates
  uint8_t closeBoxesOff;      // 1: child panels get no close boxes
  uint8_t inputDisabled;      // set by YRDAfreePanel until the next load
  YRDA_DRAWNOTIFY drawNotifier;
  const uint8_t* cursorMode;  // lesson engine's bytes, or null
  const uint8_t* seqRunning;
  const uint8_t* seqTraineeTurn;
  int32_t panLock;
  YRDA_COLOUR colours[kYrdaColourCodes];
  char* modal[kYrdaModalSlots];  // kYrdaModalNameSize bytes each, or null when not allocated
  int32_t modalCount;
  YRDA_SHOWN shown[kYrdaShownPanels];
  int32_t shownCount;                         // negative in a table from a file: use its configuration
  char shownConfigName[kYrdaConfigNameSize];  // may be unterminated when read from a file
  uint8_t repaint;                            // set when the panels were redrawn; read by the executive
  YRDA_NAVIGATOR navigator;
  void* configBarWindow;
  YRDA_BITMAP* bitmapTable;  // YRDABitmapTable: shared pictures of all panels, owned
  int32_t bitmapCount;
  int32_t bitmapCapacity;
  int32_t dimLevel;                   // 0-100, current while one panel draws
  uint8_t trueColourDim;              // the host's dimming flag for pictures deeper than 8 bits
  uint8_t offscreen;                  // drawing goes to the off-screen surface
  PlatformSurface* offscreenSurface;  // the library's memory surface, or null
  uint8_t textErasePending;           // a text line's erase is being repainted
  const YRDA_PANEL* erasedPanel;      // panel and text line of the last erase
  const YRDA_TEXT* erasedText;
  YRDA_CFGSET configSet;   // the library's configuration set
  YRDA_CFGSET configLoad;  // the load buffer; shares its tables with configSet
  YRDA_CFGBAR configBar;   // from the main panel file's "@CFGBAR" record
  YRDA_PANNING panning;
  int32_t listLastSelected;  // line last drawn selected by any list box, -1 none
};

YRDA_STATE& YRDAstate();
// The state at program start: empty, with the defaults of its fields.
YRDA_STATE YRDAinitialState();

// Stores the instance and the parent window, sets the repeat start to 1.0 and
// copies the main-window rectangle when one is given.
void YRDAinit(void* instance, void* parentWindow, const YRDA_LTRB* mainRect);
// Registers the window class "YRDA_WINDOW" and resets the library tables;
// 0 when the class cannot be registered (nothing else is changed then).
int32_t YRDAstartup();
// Makes panel the library's top panel; owned: the library allocated the
// record with YRDAalloc and frees it with the tree.
void YRDAsetTopPanel(YRDA_PANEL* panel, bool owned);
// Calls the draw notifier; 1, or 0 when none is installed.
int32_t YRDAnotifyDraw(uint8_t phase, void* surface, int32_t left, int32_t top, int32_t right,
                       int32_t bottom);

// Colour value of a colour code: 0-59 the table, 60-75 the panel's own
// colours, anything else black.
uint32_t YRDAcolorRef(const YRDA_PANEL* panel, int32_t code);
// Fills the colour table with its fixed names and values.
void YRDAresetColours(YRDA_COLOUR* table);

// The modal list: names of the panels that own the mouse.
int32_t YRDAsetModal(const char* name, int32_t add);
int32_t YRDAmodalCount();
int32_t YRDAmodalActive();

constexpr const char* kYrdaWindowClass = "YRDA_WINDOW";
