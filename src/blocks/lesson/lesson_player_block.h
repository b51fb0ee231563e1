#pragma once
// The lesson player's published block. The player has no slot in the module
// table: it registers its block here when it is built, and the snapshot
// module, the panel host and the station read it through LessonBlock().
#include <cstddef>
#include <cstdint>

#include "exec/ref32.h"

struct QLPE_PanelName;

constexpr size_t kPlayerText = 255;
constexpr size_t kPlayerPanelText = 260;

#pragma pack(push, 1)
struct LessonPlayerBlock {
  uint8_t running;
  uint8_t paused;       // media paused, or a Pause waits for the instructor
  uint8_t audioActive;  // the run has started audio in this segment
  uint8_t nextAllowed;  // pulse
  uint8_t lessonEnded;  // pulse
  uint8_t helpAvailable;
  uint8_t segmentHasEvents;
  uint8_t downloading;
  uint8_t flightAction;  // pulse
  uint8_t flightFreeze, flightAcceleration, flightTakeoff, flightGroundReset, flightIrsAlign;
  uint8_t freePlay;
  uint8_t icons;  // pulse
  uint8_t iconFreeze, iconAcceleration;
  uint8_t iconPanning, iconBackground;
  uint8_t awaitingKeystrokes;
  uint8_t exitRequest;  // pulse: ask, then shut down
  uint8_t exitNow;      // pulse: shut down after this frame
  uint8_t panningDisabled;
  char snapFileName[kPlayerText];
  char snapFolder[kPlayerText];
  int32_t snapSave;     // 2 when asked, 1 for one frame: act on 1
  int32_t snapRestore;  // likewise
  int32_t snapKeepPanels;
  char layoutFile[kPlayerPanelText];
  char layoutName[kPlayerPanelText];
  uint8_t loadLayout, layoutRequest;  // pulses
  char panelName[kPlayerPanelText];
  uint8_t showPanel, hidePanel, panelRequest, hidePanels;  // pulses
  int32_t panelX, panelY, panelDx, panelDy, panelViewX, panelViewY;
  double panelScaleX, panelScaleY;
  uint8_t panelTest, panelOverlap, panelKeepAspect;
  uint8_t dimAll;
  int32_t dimPercent;
  Ref32<QLPE_PanelName> dimNames;
  int32_t dimCount;
  uint8_t dimPulse;
  uint8_t panelDialogA, panelDialogB;  // pulses
  uint8_t customSignal;                // pulse: a Custom event named kLessonCustomSignal
  char lessonMenuFile[kPlayerText];    // the last Lesson Menu event's file
};
#pragma pack(pop)
static_assert(offsetof(LessonPlayerBlock, snapFileName) == 24);
static_assert(offsetof(LessonPlayerBlock, snapSave) == 534);
static_assert(offsetof(LessonPlayerBlock, layoutFile) == 546);
static_assert(offsetof(LessonPlayerBlock, panelName) == 1068);
static_assert(offsetof(LessonPlayerBlock, panelScaleX) == 1356);
static_assert(offsetof(LessonPlayerBlock, lessonMenuFile) == 1392);
static_assert(sizeof(LessonPlayerBlock) == 1647);

// The registered block, or null while no lesson player is built.
inline const LessonPlayerBlock*& LessonBlockSource() {
  static const LessonPlayerBlock* block = nullptr;
  return block;
}
inline const LessonPlayerBlock* LessonBlock() { return LessonBlockSource(); }
