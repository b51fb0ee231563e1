/*
 * Moves three on-screen levers by mouse and writes their positions to their I/O blocks. A press
 * puts the lever on a detent and starts a LeverHold; each later Update asks the hold which detent
 * is nearest the mouse and moves at most one detent towards it, then sets the slider from the
 * block. The flap and gear levers also have an automatic mode, in which the block's commanded
 * position drives the lever and the mouse only sets or clears touched. Releases in manual mode are
 * noticed by polling in Follow, not by OnHotspotUp.
 */
#include "io/csplevers.h"

#include <cmath>
#include <cstdlib>

#include "blocks/windows/cyrd_output.h"
#include "exec/fixed_text.h"
#include "io/cio_levers.h"
#include "io/cshwlevers.h"
#include "io/panel_names/lever_names.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/draw/sliders.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/layout/panel_place.h"

namespace {

constexpr int32_t kLeftButton = 0;
constexpr int32_t kPress = 1, kRelease = 2;

// Entry i here belongs to entry i of kFlapSlider, and i is also the detent stored in the block, so
// the two tables must be changed together.
constexpr const char* kFlapHotspots[] = {lever_names::kFLAP_UP, lever_names::kFLAP_1,  lever_names::kFLAP_2,
                                         lever_names::kFLAP_5,  lever_names::kFLAP_10, lever_names::kFLAP_15,
                                         lever_names::kFLAP_25, lever_names::kFLAP_30, lever_names::kFLAP_40};
constexpr float kFlapSlider[] = {0, 10, 20, 30, 40, 50, 60, 70, 80};
constexpr const char* kGearHotspots[] = {lever_names::kGEAR_UP, lever_names::kGEAR_OFF,
                                         lever_names::kGEAR_DN};
constexpr float kGearSlider[] = {0, 50, 100};
constexpr const char* kSpeedBrakeHotspots[] = {lever_names::kSPDBRK_RET, lever_names::kSpdBrkLvrArmed,
                                               lever_names::kSPDBRK_HALF, lever_names::kSpdBrkLvrFltDt,
                                               lever_names::kSPDBRK_FULL};
constexpr float kSpeedBrakeSlider[] = {0, 18, 53, 77, 100};
// What a press or a drag step stores in the block for each class. The order is that of the
// hotspots and slider values above.
constexpr double kSpeedBrakePositions[] = {kSpeedBrakeRetracted, kSpeedBrakeArmed, kSpeedBrakeHalf,
                                           kSpeedBrakeFlightDetent, kSpeedBrakeFull};

// The gear track runs from up to down while the lever value falls, so the index is the distance
// from up: up is index 0 and down is the last. A value outside the range gives -1, which callers
// must test before indexing.
int GearIndex(int32_t lever) {
  return lever >= kGearLeverDown && lever <= kGearLeverUp ? kGearLeverUp - lever : -1;
}

}  // namespace

const LeverTrack kFlapTrack{kFlapHotspots, kFlapSlider, kFlapDetents};
const LeverTrack kGearTrack{kGearHotspots, kGearSlider, 3};
const LeverTrack kSpeedBrakeTrack{kSpeedBrakeHotspots, kSpeedBrakeSlider, 5};

int LeverTrackIndex(const LeverTrack& track, const char* name) {
  if (!name) return -1;
  for (int i = 0; i < track.count; ++i)
    if (TextEqualNoCase(name, track.hotspots[i])) return i;
  return -1;
}

// Clamps the target first, then moves by one: with 9 positions, current 1 and target 5 give 2, and
// repeated calls give 3, 4, 5. A current position off the track has no neighbour to step to, so it
// goes straight to the target.
int LeverStepToward(int current, int target, int count) {
  if (count <= 0) return current;
  if (target < 0) target = 0;
  if (target >= count) target = count - 1;
  if (current < 0 || current >= count) return target;
  if (target > current) return current + 1;
  if (target < current) return current - 1;
  return current;
}

int SpeedBrakeClass(double p) {
  // Infinity would otherwise count as fully extended, and NaN would fail each comparison below.
  if (!std::isfinite(p)) return -1;
  if (p > kSpeedBrakeB1 && p < kSpeedBrakeB2) return 2;
  if (p > kSpeedBrakeB2 && p < kSpeedBrakeB3) return 3;
  if (p >= kSpeedBrakeB3) return 4;
  // Values outside the bands above are classed by their whole part. The range test comes before
  // the cast because converting a double that does not fit an int is undefined.
  const double whole = std::trunc(p);
  return whole >= 0.0 && whole <= 4.0 ? static_cast<int>(whole) : -1;
}

int LeverHold::Follow(const char* panelName, const LeverTrack& track) {
  if (!held) return -1;
  const CYRD_OUTPUT* host = CYRDoutput();
  if (!host) return -1;
  // The release is read from the host's mouse state before the window is looked at, so letting go
  // outside the panel also ends the hold.
  if (host->mouseAction == kRelease && host->mouseButton == kLeftButton) {
    held = 0;
    return -1;
  }
  int32_t x = 0, y = 0, onScreen = 0;
  void* window = YRDAgetPanelPlacement(panelName, &x, &y, nullptr, nullptr, &onScreen);
  // With the mouse over another window the hold goes on but gives no target, so the lever waits
  // where it is.
  if (!window || !onScreen || window != CYRDmouseWindow()) return -1;
  // Hotspot tops are compared with a height inside the panel, so the panel's own y is taken off
  // the mouse position.
  const int32_t dy = host->mouseY - y;
  int best = -1;
  int32_t bestDistance = 0;
  for (int i = 0; i < track.count; ++i) {
    const int32_t h = YRDAhotspotGetHeight(panelName, track.hotspots[i]);
    // A hotspot without a height has no usable centre and is skipped.
    if (h <= 0) continue;
    const int32_t centre = YRDAhotspotGetTop(panelName, track.hotspots[i]) + h / 2;
    const int32_t distance = std::abs(dy - centre);
    // The strict comparison lets the lower index win a tie: with centres at 25 and 45 and the
    // mouse at 35, the first is kept.
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

CSPLEVER::CSPLEVER(const char* name, int rateType, int phase) : PanelClient(name, rateType, phase) {}

int CSPLEVER::Frame(double) { return Update(); }

int CSPLEVER::Init() {
  PanelClient::Init();
  // Drops a hold left from before, so the lever does not follow the mouse without a new press.
  hold.Stop();
  return 1;
}

// Writes touched only on a left press or release; in other cases the caller's value stays, so it
// must be set before the call.
void CSPLEVER::DetectTouch(uint8_t* touched) {
  const CYRD_OUTPUT* host = CYRDoutput();
  if (!host || host->mouseButton != kLeftButton) return;
  int32_t onScreen = 0;
  void* window = YRDAgetPanelPlacement(panelName, nullptr, nullptr, nullptr, nullptr, &onScreen);
  if (window && onScreen && host->mouseAction == kPress && window == CYRDmouseWindow()) *touched = 1;
  if (host->mouseAction == kRelease) *touched = 0;
}

// The flap lever.

CSPFLP::CSPFLP(CIO_FLP* flpBlock, const char* name, int rateType, int phase)
    : CSPLEVER(name, rateType, phase), block(flpBlock) {}

bool CSPFLP::OnHotspotDown(const char* name) {
  if (!block || !name) return false;
  // In automatic mode a press on any hotspot counts as a touch; the detent is left alone and no
  // hold starts.
  if (block->automatic) {
    block->touched = 1;
    return true;
  }
  const int i = LeverTrackIndex(kFlapTrack, name);
  if (i < 0) return false;
  block->leverDetent = i;
  hold.Start();
  return true;
}

// Matters in automatic mode only; a manual hold is ended by Follow when it sees the release.
bool CSPFLP::OnHotspotUp(const char*) {
  if (!block || !block->automatic) return false;
  block->touched = 0;
  return true;
}

int32_t CSPFLP::Update() {
  panel = YRDAstate().topPanel;
  if (!block) return 1;
  CIO_FLP& b = *block;
  if (b.automatic) {
    // Ending the hold here keeps an old drag from resuming when the lever goes back to manual.
    hold.Stop();
    b.leverDetent = b.commandedDetent;
    uint8_t touched = b.touched;
    DetectTouch(&touched);
    b.touched = touched;
  } else {
    const int target = hold.Follow(panelName, kFlapTrack);
    if (target >= 0) b.leverDetent = LeverStepToward(b.leverDetent, target, kFlapTrack.count);
  }
  // The detent indexes kFlapSlider, and in automatic mode it comes from the block, so it is
  // checked first.
  if (b.leverDetent >= 0 && b.leverDetent < kFlapDetents)
    YRDAsliderSetValue(panel, panelName, kFlapSliderName, kFlapSlider[b.leverDetent], 0);
  return 1;
}

// The gear lever.

CSPGEAR::CSPGEAR(CIO_GEAR* gearBlock, const char* name, int rateType, int phase)
    : CSPLEVER(name, rateType, phase), block(gearBlock) {}

bool CSPGEAR::OnHotspotDown(const char* name) {
  if (!block || !name) return false;
  if (block->automatic) {
    block->touched = 1;
    return true;
  }
  const int i = LeverTrackIndex(kGearTrack, name);
  if (i < 0) return false;
  const int32_t lever = kGearLeverUp - i;
  // The lock bars only the up position. The hold starts all the same, so the lever can still be
  // dragged to the other positions.
  if (lever != kGearLeverUp || !block->leverLock) block->lever = lever;
  hold.Start();
  return true;
}

bool CSPGEAR::OnHotspotUp(const char*) {
  if (!block || !block->automatic) return false;
  block->touched = 0;
  return true;
}

int32_t CSPGEAR::Update() {
  panel = YRDAstate().topPanel;
  if (!block) return 1;
  CIO_GEAR& b = *block;
  if (b.automatic) {
    hold.Stop();
    b.lever = b.shownLever;
    uint8_t touched = b.touched;
    DetectTouch(&touched);
    b.touched = touched;
  } else {
    const int target = hold.Follow(panelName, kGearTrack);
    const int current = GearIndex(b.lever);
    if (target >= 0 && current >= 0) {
      const int32_t lever = kGearLeverUp - LeverStepToward(current, target, kGearTrack.count);
      // The lock is tested again for each drag step: a locked lever dragged up from down reaches
      // off and stays there.
      if (lever != kGearLeverUp || !b.leverLock) b.lever = lever;
    }
  }
  const int shown = GearIndex(b.automatic ? b.shownLever : b.lever);
  if (shown >= 0) YRDAsliderSetValue(panel, panelName, kGearSliderName, kGearSlider[shown], 0);
  return 1;
}

// The speed-brake lever.

CSPSBK::CSPSBK(CIO_SBK* sbkBlock, const char* name, int rateType, int phase)
    : CSPLEVER(name, rateType, phase), block(sbkBlock) {}

bool CSPSBK::OnHotspotDown(const char* name) {
  if (!block || !name) return false;
  const int i = LeverTrackIndex(kSpeedBrakeTrack, name);
  if (i < 0) return false;
  block->leverPosition = kSpeedBrakePositions[i];
  hold.Start();
  return true;
}

// There is no touched state to clear for this lever, and the hold ends in Follow.
bool CSPSBK::OnHotspotUp(const char*) { return false; }

int32_t CSPSBK::Update() {
  panel = YRDAstate().topPanel;
  if (!block) return 1;
  CIO_SBK& b = *block;
  // Applied before the drag step, so while a request stands, a held lever steps from the requested
  // position.
  if (b.moveRequest) b.leverPosition = b.targetPosition;
  const int target = hold.Follow(panelName, kSpeedBrakeTrack);
  const int current = SpeedBrakeClass(b.leverPosition);
  // Nothing is written when the mouse is already at the lever's class, so a position between
  // detents is kept and not snapped to the detent's value.
  if (target >= 0 && current >= 0 && target != current)
    b.leverPosition = kSpeedBrakePositions[LeverStepToward(current, target, kSpeedBrakeTrack.count)];
  const int shown = SpeedBrakeClass(b.leverPosition);
  if (shown >= 0) YRDAsliderSetValue(panel, panelName, kSpeedBrakeSliderName, kSpeedBrakeSlider[shown], 0);
  return 1;
}
