/*
 * Changes another module's counters through the pointers handed over at Open. The pad changes a
 * counter as soon as a button command arrives. The dial works in two stages: Press, Move and
 * Release only set angles, and Decide, run after them each frame, compares each angle with the
 * last one it acted on and changes the counter then. Close drops the pointers, so later calls
 * leave the counters alone.
 */
#include "ios/step_pad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void IosStepPad::Open(int32_t mode, const StepCounters& counters) {
  counters_ = counters;
  offered = {true, mode != 1, mode != 1 && mode != 2};
  stepping = false;
  open = true;
}

void IosStepPad::Button(int32_t command, int32_t step) {
  if (!open) return;
  for (int k = 0; k < 3; ++k) {
    const bool minus = command == kIosStepMinus[k];
    if (!minus && command != kIosStepPlus[k]) continue;
    int32_t* c = counters_.counter[k];
    if (!c || !offered[k]) return;
    if (step == 1) {
      *c += minus ? -1 : 1;
      stepping = true;
    } else {
      *c = 0;
      stepping = false;
    }
    return;
  }
  if (command == kIosStepClose) Close();
}

void IosStepPad::Close() {
  stepping = false;
  open = false;
  counters_ = {};
}

namespace {

// fmod keeps the sign of a, so -90 needs the added turn to become 270.
double Wrap(double a) {
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360.0 : a;
}

// Counter-clockwise on the screen (y down), as the cursor's angle is taken
// and as the graphics layer turns a point.
IosPoint2 Rotate(IosPoint2 p, double degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  return {p.x * std::cos(r) + p.y * std::sin(r), -p.x * std::sin(r) + p.y * std::cos(r)};
}

}  // namespace

void IosStepDial::Open(int32_t dialType, const StepCounters& counters, int32_t width, int32_t height) {
  counters_ = counters;
  type = dialType;
  width_ = width;
  height_ = height;
  centre = {static_cast<double>(width / 2), static_cast<double>(height / 2)};
  // Ring radii: a 300 pixel width gives 50, 100 and 150. Each tip lies on the x axis at its ring's
  // radius, so a template is a pointer at angle 0.
  const double r1 = centre.x / 3.0, r2 = centre.x / 3.0 * 2, r3 = centre.x;
  const double t = kIosDialTipLength;
  templates_[0] = {{{1, -23}, {1, 23}, {r1 - 8, 23}, {r1, 0}, {r1 - 8, -23}}};
  templates_[1] = {{{r1 + 2, -24}, {r1 + 2, 24}, {r2 - t, 24}, {r2, 0}, {r2 - t, -24}}};
  templates_[2] = {{{r2 + 2, -27}, {r2 + 2, 27}, {r3 - t, 27}, {r3, 0}, {r3 - t, -27}}};
  turning = {};
  angle = {0, 0, 0};
}

std::array<IosPoint2, 5> IosStepDial::Pointer(int k) const {
  std::array<IosPoint2, 5> p = templates_[k];
  for (IosPoint2& q : p) q = Rotate(q, angle[k]);
  return p;
}

int32_t IosStepDial::Press(IosPoint2 point, double sx, double sy) {
  // Every pointer answers, drawn or not.
  for (int k = 0; k < 3; ++k) {
    const auto polygon = Pointer(k);
    if (!IosPointInPolygon(point, polygon.data(), centre, polygon.size(), sx, sy)) continue;
    turning[k] = true;
    lastPress_[k] = point;
    return k;
  }
  return -1;
}

void IosStepDial::Move(IosPoint2 point, double sx, double sy) {
  // The angle about the dial's centre, counter-clockwise from +x; the
  // screen's y grows downwards.
  const double w = width_ * sx, h = height_ * sy;
  const double dx = std::clamp(point.x, 0.0, w) - w / 2;
  const double dy = (h / 2 - 1.0) - std::clamp(point.y, 0.0, h);
  for (int k = 0; k < 3; ++k) {
    if (!turning[k] || (lastPress_[k].x == point.x && lastPress_[k].y == point.y)) continue;
    lastPress_[k] = point;
    // Straight above or below the centre dy / dx would divide by zero, so the angle stays.
    if (dx == 0) continue;
    double a = std::atan(dy / dx) * 180.0 / std::numbers::pi;
    if (dx < 0) a += 180.0;
    // Measured from straight up and held to 359: 89.5 becomes 359.5, then 359, and ends as 89.
    a = Wrap(a - 90.0);
    a = std::clamp(a, 0.0, 359.0);
    angle[k] = Wrap(a + 90.0);
  }
}

void IosStepDial::Close() {
  Release();
  counters_ = {};
}

void IosStepDial::Release() {
  turning = {};
  angle = {0, 0, 0};
}

void IosStepDial::Decide() {
  for (int k = 0; k < 3; ++k) {
    int32_t* c = counters_.counter[k];
    if (!c || std::fabs(previousAngle[k] - angle[k]) < kIosDialStepAngle) continue;
    // Angle 0 is where Release leaves a pointer, so letting go clears its counter.
    if (angle[k] == 0) {
      *c = 0;
    } else if (previousAngle[k] == 0) {
      // First turn from rest: 350 adds one, 20 takes one off, and 90 to 270 steps nothing.
      if (angle[k] > kIosDialStartLimit) ++*c;
      if (angle[k] < 90.0) --*c;
    } else {
      *c += angle[k] < previousAngle[k] ? 1 : -1;
    }
    // Reached only after a turn of 10 degrees or more, so small moves add up: from 40, 44 and 48
    // do nothing and 52 takes one off.
    previousAngle[k] = angle[k];
  }
}
