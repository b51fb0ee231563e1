/*
 * Computes fades, moves, animation frames and keyed-out pixels as pure arithmetic on state the
 * caller owns. A Begin function sets the start of a fade or move, the matching Step function
 * advances it once per tick, and LessonEffectsComplete reads the two done flags they leave.
 * Animations keep no more than a frame counter, which the caller holds.
 */
#include "lesson/lesson_effects.h"

#include <algorithm>
#include <cstdlib>

int32_t LessonFadeSpeed(int32_t speed) { return std::clamp<int32_t>(speed, 1, kAlphaOpaque); }

int32_t LessonAnimationFrameMs(int32_t ms) { return std::max(ms, kAnimationMinFrameMs); }

void LessonFadeBegin(LessonImageEffects* fx, int type) {
  fx->fade = type;
  // A type that is neither fade counts as finished at once, with the image opaque.
  fx->fadeDone = type != kEffectFadeIn && type != kEffectFadeOut;
  fx->alpha = type == kEffectFadeIn ? 0 : kAlphaOpaque;
}

bool LessonFadeStep(LessonImageEffects* fx, int32_t speed) {
  if (fx->fadeDone) return false;
  const int32_t step = LessonFadeSpeed(speed);
  if (fx->fade == kEffectFadeIn) {
    // With a speed of 100 alpha goes 100, 200, 255; the cap makes the end test exact, and the
    // third step returns false.
    fx->alpha = std::min(kAlphaOpaque, fx->alpha + step);
    fx->fadeDone = fx->alpha == kAlphaOpaque;
  } else {
    fx->alpha = std::max(0, fx->alpha - step);
    fx->fadeDone = fx->alpha == 0;
  }
  return !fx->fadeDone;
}

void LessonMoveBegin(LessonImageEffects* fx, int32_t x, int32_t y, int32_t toX, int32_t toY, int32_t moveTime,
                     bool loop) {
  fx->moving = true;
  fx->moveDone = false;
  fx->moveLoop = loop;
  fx->fromX = fx->x = x, fx->fromY = fx->y = y;
  fx->toX = toX, fx->toY = toY;
  fx->moveTime = std::max(0, moveTime);
  fx->moveElapsed = 0;
}

void LessonMoveStep(LessonImageEffects* fx, int32_t tickMs) {
  if (!fx->moving) return;
  // Arrival is tested before advancing, so a looping move stays on its target for one tick before
  // it restarts.
  if (fx->moveElapsed >= fx->moveTime) {
    if (!fx->moveLoop) {
      fx->x = fx->toX, fx->y = fx->toY;
      fx->moveDone = true;
      return;
    }
    fx->moveElapsed = 0;  // a looping move starts over once it has arrived
  }
  // A tick counts as at least 1 ms, so a tick of 0 cannot stall the move.
  fx->moveElapsed = std::min(fx->moveTime, fx->moveElapsed + std::max(1, tickMs));
  const auto along = [&](int32_t from, int32_t to) {
    if (fx->moveTime == 0) return to;
    // From 100 to 300, after 250 of 1000 ms, gives 100 + 200 * 250 / 1000 = 150; the product is
    // taken in 64 bits because it can pass 32.
    return static_cast<int32_t>(from + int64_t{to - from} * fx->moveElapsed / fx->moveTime);
  };
  fx->x = along(fx->fromX, fx->toX), fx->y = along(fx->fromY, fx->toY);
  // Stays true through later rounds of a looping move; only LessonMoveBegin clears it.
  if (fx->moveElapsed >= fx->moveTime) fx->moveDone = true;
}

bool LessonEffectsComplete(const LessonImageEffects& fx) { return fx.fadeDone && fx.moveDone; }

LessonSpan LessonMoveSpan(int32_t x, int32_t y, int32_t toX, int32_t toY, int32_t imageWidth,
                          int32_t imageHeight, int32_t hostWidth, int32_t hostHeight) {
  const int64_t right = int64_t{std::max(x, toX)} + imageWidth;
  const int64_t bottom = int64_t{std::max(y, toY)} + imageHeight;
  LessonSpan s;
  s.x = std::max(0, std::min(x, toX));
  s.y = std::max(0, std::min(y, toY));
  // A 100 wide image moving from x -50 to 300 in a 350 wide host has its right edge at 400, so the
  // span is x 0, dx 350.
  s.dx = static_cast<int32_t>(std::clamp<int64_t>(std::min<int64_t>(right, hostWidth) - s.x, 0, hostWidth));
  s.dy =
      static_cast<int32_t>(std::clamp<int64_t>(std::min<int64_t>(bottom, hostHeight) - s.y, 0, hostHeight));
  return s;
}

int32_t LessonAnimationTick(int32_t* active, int32_t frameCount, bool loop) {
  if (frameCount <= 0) return -1;
  // Three frames without loop give 0, 1, 2 and then -1, with the counter resting at 3.
  if (!loop && *active >= frameCount) return -1;
  const int32_t frame = *active % frameCount;
  *active = frame + 1;
  if (loop && *active >= frameCount) *active = 0;
  return frame;
}

bool LessonAnimationDone(int32_t active, int32_t frameCount, bool loop) {
  return loop || active >= frameCount;
}

bool LessonNearColour(uint32_t rgb, int32_t colour, int32_t tolerance) {
  const int32_t t = std::clamp(tolerance, 0, 255);
  const auto c = static_cast<uint32_t>(colour);
  const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
            b = static_cast<int>(rgb & 0xFF);
  // Red is the low byte here but the high one in the pixel, so the channels are taken apart before
  // they are compared.
  const int kr = static_cast<int>(c & 0xFF), kg = static_cast<int>((c >> 8) & 0xFF),
            kb = static_cast<int>((c >> 16) & 0xFF);
  return std::abs(r - kr) <= t && std::abs(g - kg) <= t && std::abs(b - kb) <= t;
}

void LessonKeyOut(std::vector<uint32_t>* argb, int32_t colour, int32_t tolerance) {
  for (uint32_t& p : *argb)
    if (LessonNearColour(p & 0xFFFFFFu, colour, tolerance)) p &= 0xFFFFFFu;
}
