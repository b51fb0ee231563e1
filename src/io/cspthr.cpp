/*
 * Moves two thrust levers from the mouse and keeps the on-screen handles in step with them. Each
 * frame BindHandles pairs hotspots with sliders, if that is not yet done, before Update takes the
 * drive's output for levers that are not overridden, runs a drag in progress and shows the levers.
 * A press makes a step or starts a drag and sets manualOverride on both levers, which keeps the
 * drive from overwriting them until the release.
 */
#include "io/cspthr.h"

#include <algorithm>
#include <cmath>

#include "blocks/windows/cyrd_output.h"
#include "exec/fixed_text.h"
#include "io/cio_thr.h"
#include "io/panel_names/lever_names.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/draw/sliders.h"
#include "windows/yrda/hotspots/hotspot_actions.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/layout/panel_place.h"

namespace {

constexpr int32_t kLeftButton = 0;
constexpr int32_t kPress = 1, kRelease = 2;
constexpr double kStepPercent = 1.0;

bool Is(const char* name, const char* hotspot) { return TextEqualNoCase(name, hotspot); }

bool BothAtLeast(CIO_THR& b, double p) { return b.LeverPercent(0) >= p && b.LeverPercent(1) >= p; }

}  // namespace

CSPTHR::CSPTHR(CIO_THR* thrBlock, const char* name, int rateType, int phase)
    : PanelClient(name, rateType, phase), block(thrBlock) {}

int CSPTHR::Frame(double) {
  BindHandles();
  return Update();
}

int CSPTHR::Init() {
  OnClose();
  bound = 0;
  dragging = 0;
  top = YRDAstate().topPanel;
  panel = nullptr;
  // Far outside the lever's percents, so the first ShowLever sets the slider.
  lastShown[0] = lastShown[1] = -99.0;
  return 1;
}

void CSPTHR::BindHandles() {
  top = YRDAstate().topPanel;
  if (!panel) panel = YRDAfindPanel(top, panelName);
  // bound stays 0 until the panel is found, so the search is repeated each frame.
  if (!panel || bound) return;
  bound = 1;
  if (YRDAhotspotIn(panel, lever_names::kTHR_L)) {
    // A handle whose slider is missing keeps a null slider, and ShowLever then leaves it alone.
    handle[0] = {lever_names::kTHR_L,
                 YRDAfindSlider(top, panelName, lever_names::kTHR_L) ? lever_names::kTHR_L : nullptr};
    handle[1] = {lever_names::kTHR_R,
                 YRDAfindSlider(top, panelName, lever_names::kTHR_R) ? lever_names::kTHR_R : nullptr};
    // Hotspot and slider are set together or not at all; Update tests just the hotspot before it
    // uses both.
    if (YRDAhotspotIn(panel, lever_names::kTHROT_HANDLE) && YRDAfindSlider(top, panelName, lever_names::kTHT))
      both = {lever_names::kTHROT_HANDLE, lever_names::kTHT};
  } else {
    handle[0] = {lever_names::kTHROT_HANDLE,
                 YRDAfindSlider(top, panelName, lever_names::kTHT) ? lever_names::kTHT : nullptr};
    handle[1] = {};
    both = {};
  }
  for (const Handle& h : {handle[0], handle[1], both})
    if (h.hotspot && h.slider) YRDAhotspotMove(top, panelName, h.hotspot, h.slider, nullptr);
}

bool CSPTHR::OnHotspotDown(const char* name) {
  if (!block || !name) return false;
  CIO_THR& b = *block;
  const bool up = Is(name, lever_names::kTHROT_UP);
  if (up || Is(name, lever_names::kTHROT_DN)) {
    // A step up may start at the lowest percent itself, a step down must start above it, and both
    // levers have to qualify.
    const bool acts =
        up ? BothAtLeast(b, kThrottleLowestPercent)
           : b.LeverPercent(0) > kThrottleLowestPercent && b.LeverPercent(1) > kThrottleLowestPercent;
    if (acts) {
      // With the option set the levers are levelled before the step: 40 and 50 become 45 each, and
      // a step up makes them 46.
      if (b.syncOption) {
        const double mean = (b.LeverPercent(0) + b.LeverPercent(1)) / 2.0;
        b.SetLeverPercent(mean, 0);
        b.SetLeverPercent(mean, 1);
      }
      for (int i = 0; i < 2; ++i) b.AdjustLeverPercent(up ? kStepPercent : -kStepPercent, i);
      b.manualOverride[0] = b.manualOverride[1] = 1;
    }
    return true;
  }
  if (Is(name, lever_names::kTHROT_HANDLE) || Is(name, lever_names::kTHR_L) ||
      Is(name, lever_names::kTHR_R)) {
    if (BothAtLeast(b, kThrottleLowestPercent)) {
      dragging = 1;
      b.manualOverride[0] = b.manualOverride[1] = 1;
      TextCopy(dragged, name);
      // No mouse position equals this, so the first pass through Drag counts as a move.
      lastMouseY = -1.0e9;
    }
    return true;
  }
  return false;
}

bool CSPTHR::OnHotspotUp(const char* name) {
  // The step buttons let go on their release. A dragged handle lets go in
  // the drag, at the left release wherever it happens: the release of
  // another panel's hotspot (a lever clicked just before) must not drop it.
  if (!name || !(Is(name, lever_names::kTHROT_UP) || Is(name, lever_names::kTHROT_DN))) return false;
  if (block) block->manualOverride[0] = block->manualOverride[1] = 0;
  return false;
}

void CSPTHR::Drag() {
  const CYRD_OUTPUT* host = CYRDoutput();
  if (!host || !block) return;
  // The slider the dragged hotspot rides and the levers it moves.
  const char* slider = nullptr;
  int first = 0, last = 1;
  if (Is(dragged, lever_names::kTHR_L)) {
    slider = handle[0].slider;
    last = 0;
  } else if (Is(dragged, lever_names::kTHR_R)) {
    slider = handle[1].slider;
    first = 1;
  } else {
    // The grip moves both levers; in the one-handle picture it has no slider of its own and rides
    // lever 0's.
    slider = both.slider ? both.slider : handle[0].slider;
  }
  int32_t x = 0, y = 0, onScreen = 0;
  void* window = YRDAgetPanelPlacement(panelName, &x, &y, nullptr, nullptr, &onScreen);
  if (slider && window && onScreen && window == CYRDmouseWindow()) {
    const int32_t dx = host->mouseX - x, dy = host->mouseY - y;
    // Taken while the press is still reported: a handle top at 200 and the mouse at 210 give -10,
    // which goes into the lookup on later moves so that the handle keeps its place under the
    // mouse.
    if (host->mouseAction == kPress && host->mouseButton == kLeftButton)
      grabOffset = YRDAhotspotGetTop(panelName, dragged) - dy;
    // The lever goes where the mouse is, the release's place too.
    double value = 0.0;
    if (dy != lastMouseY &&
        YRDAsliderValueAtHotspot(panelName, slider, dx, dy, static_cast<int32_t>(grabOffset), &value, 0)) {
      for (int i = first; i <= last; ++i) block->SetLeverPercent(value, i);
      // Stored only after a successful lookup, so a failed one is tried again next frame even if
      // the mouse rests.
      lastMouseY = dy;
    }
  }
  // Stands outside the window test, so letting go over another window ends the drag too.
  if (host->mouseAction == kRelease && host->mouseButton == kLeftButton) {
    dragging = 0;
    block->manualOverride[0] = block->manualOverride[1] = 0;
    YRDAhotspotEnable(top, panelName, "THROT_INCR");
    YRDAhotspotEnable(top, panelName, "THROT_DECR");
  }
}

void CSPTHR::ShowLever(int i) {
  const Handle& h = handle[i];
  if (!h.hotspot || !h.slider) return;
  const double v = block->LeverPercent(i);
  // Compared with the value last drawn, not last frame's, so slow movement adds up: at 0.04 a
  // frame the slider is set on the third.
  if (std::fabs(lastShown[i] - v) > kThrottleRedrawPercent) {
    YRDAsliderSetValue(top, panelName, h.slider, v < kThrottleLowestPercent ? 0.0f : static_cast<float>(v),
                       0);
    lastShown[i] = v;
  }
  YRDAhotspotMove(top, panelName, h.hotspot, h.slider, nullptr);
}

int32_t CSPTHR::Update() {
  if (!block) return 1;
  CIO_THR& b = *block;
  // The drive's angle goes in before the levers are shown, so the handles follow it in the same
  // frame.
  for (int i = 0; i < 2; ++i)
    if (!b.manualOverride[i] && b.automatic[i]) b.leverAngle[i] = b.driveOutput[i];
  if (dragging) Drag();
  ShowLever(0);
  ShowLever(1);
  if (both.hotspot) {
    // A negative percent counts as 0: levers at -4 and 10 put the grip at 5.
    const double mean = (std::max(b.LeverPercent(0), 0.0) + std::max(b.LeverPercent(1), 0.0)) / 2.0;
    YRDAsliderSetValue(top, panelName, both.slider, static_cast<float>(mean), 0);
    YRDAhotspotMove(top, panelName, both.hotspot, both.slider, nullptr);
  }
  return 1;
}
