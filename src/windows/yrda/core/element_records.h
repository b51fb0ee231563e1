#pragma once
// The records of everything drawn on or clicked in a panel. Each record with
// a position or size keeps a design copy (from the panel file, never changed)
// and a current copy (design value times the panel's scale factors); drawing
// and hit testing use the current copy. In memory only, with plain pointers.
#include <cstdint>

#include "windows/yrda/core/geometry.h"
#include "windows/yrda/core/limits.h"
#include "windows/yrda/draw/bitmap_records.h"

struct YRDA_PANEL;

// Action codes of hotspot and element action lists.
constexpr char kYrdaActBitmap = 'B';     // draw the bitmap set
constexpr char kYrdaActRect = 'R';       // fill the rectangle
constexpr char kYrdaActChild = 'I';      // open the child panel (hotspots only)
constexpr char kYrdaActHotRect = 'H';    // fill the hotspot rectangle (hotspots only)
constexpr char kYrdaActHotCircle = 'C';  // ellipse in the hotspot rectangle (hotspots only)
constexpr char kYrdaActErase = 'D';      // erase to the panel background
constexpr char kYrdaActNothing = 'N';

// A name of an action-name block.
using YRDA_ACTIONNAME = char[kYrdaNameSize];

// A filled, outlined rectangle.
struct YRDA_RECT {
  YRDA_LTRB current;
  YRDA_LTRB design;  // x, y, x + width, y + height of the file
  uint8_t colour1;   // colour code
  uint8_t colour2;   // colour code of the fill
};

// A key that acts like a press of its hotspot.
struct YRDA_KEY {
  int32_t key;   // key code; an extended key has bit 31 set
  int32_t zero;  // always 0
};

// A list of points used by highlights.
struct YRDA_OBJECT {
  int32_t count;
  YRDA_POINT2D* points;  // count points, owned
};

struct YRDA_FONT {
  char face[255];
  int32_t widthDesign;    // px
  int32_t widthCurrent;   // px
  int32_t heightDesign;   // px; negative: character height
  int32_t heightCurrent;  // px
  int32_t weight;         // 400 normal, 700 bold
  int32_t italic;
  int32_t underline;
  void* handle;  // the created font, a platform font; owned
};

// A clickable rectangle. State s shows action 3s (normal), 3s + 1 (pressed)
// and 3s + 2 (disabled).
struct YRDA_HOTSPOT {
  YRDA_LTRB rectCurrent;
  YRDA_LTRB rectDesign;  // x, y, x + width, y + height of the file
  uint8_t group;         // radio group, 0 = none
  uint8_t actionIndex;   // index of the action last carried out
  uint8_t disabled;      // 1: the hit test skips the hotspot
  char kind;             // 'T' toggle, 'S' stays pressed, 0 momentary
  int32_t highlightStyle;
  int32_t highlightMode;     // 0 never, 1 always, 2 cursor over hotspot, 4 over panel
  int32_t style11States[2];  // highlighted, normal; -1 when absent
  YRDA_XYWH highlightBoxCurrent;
  YRDA_XYWH highlightBoxDesign;
  YRDA_POINT highlightOriginCurrent;
  YRDA_POINT highlightOriginDesign;
  int32_t highlightPenWidth;  // px
  float highlightValues[3];
  uint8_t highlightColour;       // colour code
  YRDA_OBJECT* highlightObject;  // an object of the panel, or null
  uint8_t highlightDrawn;
  uint8_t hoverTracking;
  int32_t hoverCount;
  uint8_t hidden;  // 1: no highlight is drawn
  char highlightText[kYrdaVariableNameSize];
  int32_t repeat;                     // 0 none, else the auto-repeat value
  char actions[kYrdaHotspotActions];  // action codes; the list ends at the first 0
  YRDA_POINT bitmapPosCurrent;
  YRDA_POINT bitmapPosDesign;  // where bitmaps draw and an opened child goes
  YRDA_SIZE openSizeCurrent;
  YRDA_SIZE openSizeDesign;                  // size given to an opened child; -1 = its own
  void* actionObjects[kYrdaHotspotActions];  // bitmap set, child panel or rectangle per action
  char name[kYrdaNameSize];
  int32_t state;
  int32_t actionCount;
  int32_t flashing[4];  // flag, state A, state B, phase
  char variableName[kYrdaVariableNameSize];
  YRDA_ACTIONNAME* actionNames;  // kYrdaActionNameBlock names, owned
  char tooltip[kYrdaTooltipSize];
  YRDA_KEY* keys;    // kYrdaHotspotKeys entries, owned
  int32_t keyCount;  // at most kYrdaHotspotKeys
  uint8_t noScale;
  char ownActions[kYrdaHotspotActions];  // the action codes while hiding has replaced them
  uint8_t actionsHidden;                 // 1 while the codes are replaced
};

// A picture that shows one of several states and takes no clicks.
struct YRDA_ELEMENT {
  uint8_t rFlag;
  uint8_t state;  // index of the action now shown
  YRDA_POINT posCurrent;
  YRDA_POINT posDesign;
  YRDA_SIZE sizeCurrent;
  YRDA_SIZE sizeDesign;
  char actions[kYrdaElementActions];
  void* actionObjects[kYrdaElementActions];  // bitmap set or rectangle per state
  char name[kYrdaNameSize];
  char variableName[kYrdaVariableNameSize];
  YRDA_ACTIONNAME* actionNames;  // kYrdaActionNameBlock names, owned
  int32_t dimDrawn;
  char ownActions[kYrdaElementActions];  // the action codes while hiding has replaced them
  uint8_t actionsHidden;                 // 1 while the codes are replaced
};

struct YRDA_SLIDER {
  YRDA_POINT posCurrent;
  YRDA_POINT posDesign;
  int32_t trackCurrent;  // px
  int32_t trackDesign;   // px
  char orientation;      // 'H' or 'V'
  float startValue;
  float endValue;
  float value;
  int32_t lastPosition;  // -1 after loading
  float scale;
  char trackKind;  // 'B', 'R', 'D' or 'N'
  void* track;     // bitmap set or rectangle
  YRDA_POINT thumbOffsetCurrent;
  YRDA_POINT thumbOffsetDesign;
  char thumbKind;  // 'B', 'R' or 'N'
  void* thumb;     // bitmap set or rectangle
  char name[305];
  uint8_t hidden;  // 1: neither the thumb nor a bitmap track is drawn; the kinds stay
};

// A rotary control.
struct YRDA_KNOB {
  char name[30];
  char variableName[kYrdaVariableNameSize];
  YRDA_POINT centreCurrent;
  YRDA_POINT centreDesign;
  int32_t radiusCurrent;
  int32_t radiusDesign;
  int32_t startAngleCurrent, endAngleCurrent;  // deg
  int32_t startAngleDesign, endAngleDesign;    // deg
  int32_t startValueCurrent, startValueDesign;
  int32_t endValueCurrent, endValueDesign;
  int32_t initialCurrent, initialDesign;
  char type;  // 'T' or 't' continuous, 'S' or 's' stepped
  int32_t angleCount;
  int32_t angles[kYrdaKnobAngles];  // deg, a stepped knob's
};

// A line of text.
struct YRDA_TEXT {
  char name[30];
  char text[256];
  YRDA_POINT posDesign;
  YRDA_POINT posCurrent;
  YRDA_FONT* font;  // a font of the panel, or null
  int32_t fontIndex;
  int32_t colour;  // colour code
  int32_t clip;    // 1: clipped to the clip rectangle
  YRDA_LTRB clipDesign;
  YRDA_LTRB clipCurrent;
};

// An edit control on the panel.
struct YRDA_EDIT {
  char name[25];
  char text[40];
  YRDA_XYWH rectCurrent;
  YRDA_XYWH rectDesign;
  void* window;  // the edit control
  YRDA_FONT* font;
  int32_t fontIndex;
  int32_t enable;
  int32_t visible;
  int32_t alignment;  // 0 left, 1 centre, 2 right
  int32_t focus;
  int32_t enter;
  int32_t caseStyle;  // 8 upper case, 0x10 lower case, 0 as typed
};

// A list box on the panel, with its three looks.
struct YRDA_LIST {
  char name[65];
  YRDA_XYWH rectCurrent;
  YRDA_XYWH rectDesign;
  void* window;  // the list box
  YRDA_FONT* normalFont;
  int32_t createFontIndex;  // font index used when the control is made
  YRDA_BITMAPSET* normalSet;
  int32_t normalColour;
  int32_t normalFontIndex;
  YRDA_FONT* thirdFont;
  YRDA_BITMAPSET* thirdSet;
  int32_t thirdColour;
  int32_t thirdFontIndex;
  YRDA_FONT* selectedFont;
  YRDA_BITMAPSET* selectedSet;
  int32_t selectedColour;
  int32_t selectedFontIndex;
  int32_t enable;
  int32_t visible;
  int32_t doubleClick;
  int32_t selectionChanged;
};

// A rectangle a client draws into.
struct YRDA_DRAWREGION {
  char name[25];
  YRDA_LTRB current;
  YRDA_LTRB design;
};

// A picture file a client draws.
struct YRDA_DRAWOBJECT {
  char name[25];
  char file[kYrdaPathSize];  // relative to the panel folder
  YRDA_SIZE sizeCurrent;
  YRDA_SIZE sizeDesign;
};

// The object of action i when its code is the given one, else null.
inline void* YRDAactionObject(const YRDA_HOTSPOT& h, int i, char code) {
  return (i >= 0 && i < kYrdaHotspotActions && h.actions[i] == code) ? h.actionObjects[i] : nullptr;
}
inline void* YRDAactionObject(const YRDA_ELEMENT& e, int i, char code) {
  return (i >= 0 && i < kYrdaElementActions && e.actions[i] == code) ? e.actionObjects[i] : nullptr;
}
