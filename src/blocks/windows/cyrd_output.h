#pragma once
// The panel host's published block: what happened on the panels this frame,
// the layouts of its configuration and the panel table. Read by the lesson
// player, the instructor station, the layout editor and the lever panels
// through CYRDoutput(); the pointers behind the 32-bit references are given
// by the accessors below.
#include <cstddef>
#include <cstdint>

struct YRDA_EVENT;
struct YRDA_PANEL;

constexpr int kCyrdTextSize = 260;
constexpr int kCyrdLayoutNames = 500;
constexpr int kCyrdLayoutBufferSize = kCyrdLayoutNames * kCyrdTextSize;  // 130000 bytes
constexpr int kCyrdSizes = 5;

#pragma pack(push, 1)
struct CYRD_OUTPUT {
  uint32_t currentEvent;  // 1 while an event is delivered (CYRDcurrentEvent), else 0
  int16_t mouseX, mouseY;
  uint32_t mouseWindow;  // 1 when the entry has a window (CYRDmouseWindow)
  int32_t mouseAction;   // 0 none or move, 1 press, 2 release, 3 wheel
  int32_t mouseButton;   // 0 left, 1 right
  int32_t layoutCount;
  uint32_t layoutNames;  // 1 once the name buffer exists (CYRDlayoutNames)
  int32_t panelCount;
  uint32_t panelTable;  // 1 once the table is built (CYRDpanelTable)
  uint8_t layoutFileRead;
  int32_t floatX, floatY, floatWidth, floatHeight, floatViewX, floatViewY;  // px
  double floatXFactor, floatYFactor;
  uint8_t floatingGone;
  uint8_t rightReleased;
  uint8_t keyDown;
  int32_t keyCode;
  uint8_t doubleClick;
  char floatingName[kCyrdTextSize];
};

struct CYRD_PANELENTRY {
  char name[kCyrdTextSize];
  int32_t widths[kCyrdSizes];  // px, distinct background sizes
  int32_t heights[kCyrdSizes];
  int32_t sizeCount;
  uint8_t layoutEnable;
  uint8_t group;  // 1: the panel has children and is not the top panel
  char description[kCyrdTextSize];
  uint32_t panel;  // 1 + the entry's index (CYRDtablePanel), 0 none
};
#pragma pack(pop)

static_assert(sizeof(CYRD_OUTPUT) == 345);
static_assert(offsetof(CYRD_OUTPUT, mouseX) == 4);
static_assert(offsetof(CYRD_OUTPUT, mouseWindow) == 8);
static_assert(offsetof(CYRD_OUTPUT, mouseAction) == 12);
static_assert(offsetof(CYRD_OUTPUT, layoutCount) == 20);
static_assert(offsetof(CYRD_OUTPUT, panelCount) == 28);
static_assert(offsetof(CYRD_OUTPUT, layoutFileRead) == 36);
static_assert(offsetof(CYRD_OUTPUT, floatX) == 37);
static_assert(offsetof(CYRD_OUTPUT, floatXFactor) == 61);
static_assert(offsetof(CYRD_OUTPUT, floatingGone) == 77);
static_assert(offsetof(CYRD_OUTPUT, keyCode) == 80);
static_assert(offsetof(CYRD_OUTPUT, doubleClick) == 84);
static_assert(offsetof(CYRD_OUTPUT, floatingName) == 85);
static_assert(sizeof(CYRD_PANELENTRY) == 570);
static_assert(offsetof(CYRD_PANELENTRY, widths) == 260);
static_assert(offsetof(CYRD_PANELENTRY, sizeCount) == 300);
static_assert(offsetof(CYRD_PANELENTRY, layoutEnable) == 304);
static_assert(offsetof(CYRD_PANELENTRY, description) == 306);
static_assert(offsetof(CYRD_PANELENTRY, panel) == 566);

// The host's block, or null while no host exists.
const CYRD_OUTPUT* CYRDoutput();
// What the references stand for; null when they are 0.
const YRDA_EVENT* CYRDcurrentEvent();
void* CYRDmouseWindow();
// Layout name i (kCyrdTextSize bytes a slot), or null.
const char* CYRDlayoutNames();
const CYRD_PANELENTRY* CYRDpanelTable();
YRDA_PANEL* CYRDtablePanel(uint32_t reference);
