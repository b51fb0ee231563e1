#pragma once
// The effects of Graphics and Animation events, as plain steps: a fade in or
// out by a speed per tick, a move from a start to a target over a time, the
// frames of an animation one per tick, and the pixels near a transparent
// colour keyed out. The windows call one step per tick of their timers; the
// platform only paints what these say.
#include <cstdint>
#include <vector>

constexpr int kEffectNone = 0, kEffectFadeIn = 1, kEffectFadeOut = 2;
constexpr int32_t kAlphaOpaque = 255;
// Ticks of a Graphics window while it appears, and while it fades out.
constexpr int32_t kGraphicsShowTickMs = 100, kGraphicsHideTickMs = 50;
// The shortest time between an animation's frames: a stored 0 would spin.
constexpr int32_t kAnimationMinFrameMs = 10;

// A fade speed held within 1-255: 0 would never finish.
int32_t LessonFadeSpeed(int32_t speed);
int32_t LessonAnimationFrameMs(int32_t ms);

// What an image's effects have reached.
struct LessonImageEffects {
  int fade = kEffectNone;  // the fade running or last run
  int32_t alpha = kAlphaOpaque;
  bool fadeDone = true;
  bool moving = false, moveDone = true, moveLoop = false;
  int32_t fromX = 0, fromY = 0, toX = 0, toY = 0;
  int32_t moveTime = 0, moveElapsed = 0;
  int32_t x = 0, y = 0;  // where the image is drawn, host pixels
};

// A fade in starts transparent, a fade out opaque.
void LessonFadeBegin(LessonImageEffects* fx, int type);
// Advances the fade by the speed; false once it has reached its end.
bool LessonFadeStep(LessonImageEffects* fx, int32_t speed);
// The image moves from (x, y) to (toX, toY) over moveTime ms; a looping move
// starts again from (x, y) once there. A time of 0 or less arrives at once.
void LessonMoveBegin(LessonImageEffects* fx, int32_t x, int32_t y, int32_t toX, int32_t toY, int32_t moveTime,
                     bool loop);
// One tick of tickMs: the image's next position.
void LessonMoveStep(LessonImageEffects* fx, int32_t tickMs);
// True when the fade and the move have reached their ends (a looping move
// once it has first arrived).
bool LessonEffectsComplete(const LessonImageEffects& fx);

// The window of a moving image covers its start and its target; it begins
// at the host's client origin at the latest and ends at its far edges.
struct LessonSpan {
  int32_t x = 0, y = 0, dx = 0, dy = 0;
};
LessonSpan LessonMoveSpan(int32_t x, int32_t y, int32_t toX, int32_t toY, int32_t imageWidth,
                          int32_t imageHeight, int32_t hostWidth, int32_t hostHeight);

// One animation tick: the frame to draw now, advancing *active; -1 when a
// non-looping animation has shown its last frame and stops there. A looping
// one wraps round to its first frame.
int32_t LessonAnimationTick(int32_t* active, int32_t frameCount, bool loop);
// True when a lesson waiting for the animation may go on.
bool LessonAnimationDone(int32_t active, int32_t frameCount, bool loop);

// True when the pixel (0xRRGGBB) lies within tolerance of the colour
// (0x00BBGGRR) in each of red, green and blue.
bool LessonNearColour(uint32_t rgb, int32_t colour, int32_t tolerance);
// Clears the alpha of every pixel (0xAARRGGBB) near the colour.
void LessonKeyOut(std::vector<uint32_t>* argb, int32_t colour, int32_t tolerance);
