#pragma once
// The windows of Graphics events (an image that fades in, fades out or moves)
// and Animation events (an animated image's frames one per tick): starting
// one over the host, its ticks, the removal with its fade, and what the
// player waits for.
#include <cstdint>
#include <string>
#include <vector>

#include "lesson/lesson_effects.h"
#include "lesson/lesson_records.h"

constexpr const char* kMsgNoImage = "No image file was defined";
constexpr const char* kMsgCantOpenImage = "Unable to open %s file";
constexpr const char* kMsgCantLoadImage = "Unable to load the image into memory";

struct PlatformArgbImage;

// Every frame of an image file, as it is (no transparency); false, without a
// message, when it cannot be read or decoded.
bool LessonImageFrames(const std::string& file, std::vector<PlatformArgbImage>* frames);

// Shows the event's window over host; false after a message when it cannot,
// and false without one when its window is already up.
bool LessonGraphicsShow(QLPE_Event* event, const QLPE_EventUnion* part, void* host);
// Removes the window: a Graphics event with a fade-out fades and then goes,
// anything else goes at once. True when there was a window.
bool LessonGraphicsStop(QLPE_Event* event);
// Closes the window at once.
void LessonGraphicsClose(QLPE_Event* event);
bool LessonGraphicsShown(const QLPE_Event* event);
// Graphics: the appearance (or the removal) has completed; Animation: a
// lesson waiting for it may go on. True for other kinds and for events
// without a window.
bool LessonGraphicsComplete(const QLPE_Event* event, bool appearing);
// The pause of all Graphics or all Animation events: their ticks do nothing.
void LessonGraphicsPause(int kind, bool paused);
bool LessonGraphicsPaused(int kind);
void LessonGraphicsCloseAll();

// One tick of the event's timer, as the window's own timer gives it; false
// when the window has no timer running.
bool LessonGraphicsTick(const QLPE_Event* event);
// What the window shows now.
struct LessonGraphicsView {
  LessonSpan window;               // client area in host pixels
  int32_t imageX = 0, imageY = 0;  // the image in the client area
  int32_t alpha = 0;
  int32_t frame = -1;  // the frame shown; -1: none yet
  int32_t frameCount = 0;
  int32_t tickMs = 0;  // 0: no timer
  bool removing = false;
};
bool LessonGraphicsViewOf(const QLPE_Event* event, LessonGraphicsView* view);
// Windows opened from now on get no timer of their own; their ticks come from
// LessonGraphicsTick alone (tests step them frame by frame).
void LessonGraphicsManualTicks(bool manual);
