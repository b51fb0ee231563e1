// The step pad and the step dial on their panels: opening next to the
// anchor, dragging by a left press and release, the pad's buttons and the
// dial's pointers, rings and steps.
#include <algorithm>

#include "ios/ios_names.h"
#include "ios/ios_station.h"

namespace {

constexpr int32_t kPress = 1;
constexpr int32_t kRelease = 2;
constexpr int32_t kLeft = 0;

}  // namespace

void IosStation::PlaceStepPopup(const char* panel, const std::string& anchor) {
  // Centred in the design-screen tile of the layout that holds the anchor's
  // top-left corner; a missing anchor is a rectangle of zeros. Without a
  // design size the station's area is the tile, so the pop-up stays on the
  // screen.
  int a[4] = {0, 0, 0, 0};
  if (anchor.empty() || !panels->PanelScreenRect(anchor.c_str(), a)) a[0] = a[1] = 0;
  const bool design = in.designScreenWidth > 0 && in.designScreenHeight > 0;
  const int tw = design ? in.designScreenWidth : settings.areaWidth;
  const int th = design ? in.designScreenHeight : settings.areaHeight;
  const int left = design ? a[0] / tw * tw : settings.areaLeft;
  const int top = design ? a[1] / th * th : settings.areaTop;
  int w = 0, h = 0;
  if (!panels->PanelSize(panel, &w, &h)) return;
  panels->OpenAt(panel, left + (tw - w) / 2, top + (th - h) / 2, w, h);
}

void IosStation::DropStepPopup(const char* panel, IosPoint grab) {
  // It jumps to where the mouse was let go, at its size, in front.
  int r[4] = {};
  if (!panels->PanelScreenRect(panel, r)) return;
  panels->OpenAt(panel, in.panelEventX + grab.x, in.panelEventY + grab.y, r[2] - r[0], r[3] - r[1]);
  panels->RaisePanel(panel);
}

void IosStation::StepPad(int32_t op, int32_t step, int32_t mode, const StepCounters* counters,
                         const char* anchor) {
  if (!panels || !panels->PanelExists(kIosStepPadPanel)) return;
  if (op == kIosStepOpen) {
    if (Shown(kIosStepPadPanel)) return;
    stepPad.Open(mode, counters ? *counters : StepCounters{});
    stepPadAnchor = anchor ? anchor : "";
    stepPadDragging = false;
    // Shown first: a hotspot shown again is enabled.
    for (int k = 0; k < 3; ++k) {
      for (const char* h : {kIosStepMinusHotspots[k], kIosStepPlusHotspots[k]}) {
        panels->HotspotHide(h, !stepPad.offered[k]);
        panels->HotspotEnable(kIosStepPadPanel, h, stepPad.offered[k]);
      }
    }
    PlaceStepPopup(kIosStepPadPanel, stepPadAnchor);
    if (Shown(kIosStepDialPanel)) StepDial(kIosStepClose, 1, 0, nullptr, nullptr);
    return;
  }
  if (op == kIosStepFrame) {
    if (!Shown(kIosStepPadPanel)) return;
    int x = 0, y = 0;
    double sx = 1, sy = 1;
    void* window = panels->PanelPlacement(kIosStepPadPanel, &x, &y, &sx, &sy);
    int r[4] = {};
    // A press on a counter button steps, it does not drag.
    if (in.panelEventKind == kPress && in.panelEventButton == kLeft && window &&
        in.panelEventWindow == window && !stepPad.stepping && panels->PanelScreenRect(kIosStepPadPanel, r)) {
      stepPadGrab = {r[0] - in.panelEventX, r[1] - in.panelEventY};
      stepPadDragging = true;
    }
    if (in.panelEventKind == kRelease && in.panelEventButton == kLeft) {
      if (stepPadDragging) DropStepPopup(kIosStepPadPanel, stepPadGrab);
      stepPadDragging = false;
    }
    return;
  }
  if (op == kIosStepClose) {
    stepPadDragging = false;
    stepPad.Close();
    panels->Close(kIosStepPadPanel);
    return;
  }
  stepPad.Button(op, step);
}

void IosStation::StepDial(int32_t op, int32_t, int32_t type, const StepCounters* counters,
                          const char* anchor) {
  if (!panels || !panels->PanelExists(kIosStepDialPanel)) return;
  if (op == kIosStepOpen) {
    if (Shown(kIosStepDialPanel)) return;
    stepDialAnchor = anchor ? anchor : "";
    stepDialDragging = false;
    // Only the close button is the dial's.
    for (int k = 0; k < 3; ++k) {
      for (const char* h : {kIosStepMinusHotspots[k], kIosStepPlusHotspots[k]}) {
        panels->HotspotHide(h, true);
        panels->HotspotEnable(kIosStepDialPanel, h, false);
      }
    }
    PlaceStepPopup(kIosStepDialPanel, stepDialAnchor);
    if (Shown(kIosStepPadPanel)) StepPad(kIosStepClose, 1, 0, nullptr, nullptr);
    int region[4] = {};
    panels->DrawRegionRect(kIosStepDialPanel, kIosStepDialRegion, region);
    stepDial.Open(type, counters ? *counters : StepCounters{}, region[2], region[3]);
    if (region[2] > 0 && region[3] > 0) panels->CreateDialView(kIosStepDialPanel, region[2], region[3]);
    return;
  }
  if (op == kIosStepClose) {
    stepDialDragging = false;
    stepDial.Close();
    panels->Close(kIosStepDialPanel);
    return;
  }
  if (op != kIosStepFrame) return;
  int px = 0, py = 0;
  double sx = 1, sy = 1;
  void* window = panels->PanelPlacement(kIosStepDialPanel, &px, &py, &sx, &sy);
  int region[4] = {};
  panels->DrawRegionRect(kIosStepDialPanel, kIosStepDialRegion, region);
  panels->MoveDialView(kIosStepDialPanel, window, region[0] + static_cast<int>(px / sx),
                       region[1] + static_cast<int>(py / sy), sx, sy);
  if (!window) return;
  // The event's point on the panel.
  const IosPoint2 at{static_cast<double>(in.panelEventX - px), static_cast<double>(in.panelEventY - py)};
  if (in.panelEventKind == kPress && in.panelEventButton == kLeft && in.panelEventWindow == window) {
    const bool turning =
        std::any_of(stepDial.turning.begin(), stepDial.turning.end(), [](bool t) { return t; });
    int r[4] = {};
    if (stepDial.Press(at, sx, sy) < 0 && !turning && panels->PanelScreenRect(kIosStepDialPanel, r)) {
      stepDialDragging = true;
      stepDialGrab = {r[0] - static_cast<int>(at.x), r[1] - static_cast<int>(at.y)};
    }
  }
  if (in.panelEventKind == kRelease && in.panelEventButton == kLeft) {
    if (stepDialDragging) DropStepPopup(kIosStepDialPanel, stepDialGrab);
    stepDialDragging = false;
    stepDial.Release();
  }
  // A view that cannot be drawn into takes no steps either.
  if (!panels->BeginDialView(kIosStepDialPanel)) return;
  stepDial.Move(at, sx, sy);
  IosDialPicture picture;
  picture.centre = stepDial.centre;
  for (int k = 0; k < 3; ++k)
    picture.radii[k] = {stepDial.centre.x / 3.0 * (k + 1), stepDial.centre.y / 3.0 * (k + 1)};
  picture.rings = stepDial.type == 3 ? 3 : 2;
  picture.pointerCount = stepDial.type == 1 ? 1 : stepDial.type == 3 ? 3 : 2;
  for (int k = 0; k < 3; ++k) picture.pointers[k] = stepDial.Pointer(k);
  panels->DrawDial(picture);
  stepDial.Decide();
}
