#pragma once
// The step pad and the step dial: two pop-ups through which another module
// lets the instructor step up to three of its integer counters by one. The
// pad has a minus and a plus button per counter; the dial has a pointer per
// counter on concentric rings, and turning a pointer steps its counter once
// per kIosDialStepAngle degrees. Whoever opens a pop-up hands over the
// counters and must keep them valid while it is open; an absent counter
// (null) is never touched. This is the pop-ups' logic; the station
// (ios_step_popups.cpp) gives it its panels.
#include <array>
#include <cstdint>

#include "ios/point_in_polygon.h"

struct StepCounters {
  int32_t* counter[3] = {nullptr, nullptr, nullptr};
};

// The pad's commands (also its hotspots' commands): close, and minus and
// plus of counters 1, 2 and 3.
constexpr int32_t kIosStepClose = 47;
constexpr int32_t kIosStepMinus[3] = {48, 50, 70};
constexpr int32_t kIosStepPlus[3] = {49, 60, 71};

class IosStepPad {
 public:
  // Takes the counters; mode 1 offers counter 1 only, 2 counters 1 and 2,
  // any other all three. Whether each counter's buttons are offered.
  void Open(int32_t mode, const StepCounters& counters);
  // A counter button: step 1 steps it (and marks the pad stepping), step 0
  // sets it to 0 (a press passes 0, the release 1, so a click leaves +1 or
  // -1). Other commands do nothing.
  void Button(int32_t command, int32_t step);
  void Close();

  std::array<bool, 3> offered{};
  bool stepping = false;
  bool open = false;

 private:
  StepCounters counters_;
};

// The dial's fixed choices: degrees a pointer turns per step, the angle
// above which a first turn from rest steps up (below 90 it steps down), and
// the tip length of pointers 2 and 3.
constexpr double kIosDialStepAngle = 10.0;
constexpr double kIosDialStartLimit = 270.0;
constexpr double kIosDialTipLength = 10.0;

class IosStepDial {
 public:
  // Takes the counters and the draw region's size (pixels); type is how
  // many pointers are drawn (1-3).
  void Open(int32_t type, const StepCounters& counters, int32_t width, int32_t height);
  // A left press at a point of the region (pixels, scales sx, sy): the
  // first pointer hit starts turning; 0-2, or -1 when none was hit.
  int32_t Press(IosPoint2 point, double sx, double sy);
  // The cursor at a point of the region while a pointer is held: its angle
  // about the dial follows.
  void Move(IosPoint2 point, double sx, double sy);
  // The release: every pointer springs back to 0.
  void Release();
  // Closed: the pointers at rest and the counters given back.
  void Close();
  // The frame's step decisions (after Press, Move and Release).
  void Decide();
  // A pointer's working polygon, its template turned to its angle.
  std::array<IosPoint2, 5> Pointer(int k) const;

  std::array<bool, 3> turning{};
  std::array<double, 3> angle{0, 0, 0};
  std::array<double, 3> previousAngle{-999.0, -1.0, -1.0};
  IosPoint2 centre{0, 0};
  int32_t type = 3;

 private:
  StepCounters counters_;
  std::array<std::array<IosPoint2, 5>, 3> templates_{};
  std::array<IosPoint2, 3> lastPress_{};
  int32_t width_ = 0, height_ = 0;
};
