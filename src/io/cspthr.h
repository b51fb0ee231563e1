#pragma once
// CSPTHR: the on-screen throttle quadrant "SMTHR". The trainee drags a lever
// handle along its slider or steps both levers with THROT_UP and THROT_DN;
// while the thrust-management computer drives the levers the handles follow
// the model's drive. In the two-lever picture each lever's handle ("THR_L",
// "THR_R") moves its own lever and the grip between them ("THROT_HANDLE")
// moves both together; a picture with only "THROT_HANDLE" moves both.
// Names: docs/levers-throttle.md.
#include <cstdint>

#include "io/panel_client.h"
#include "io/panel_names/lever_names.h"

class CIO_THR;

constexpr const char* kThrottlePanelName = lever_names::kPanel_SMTHR;
// A slider is redrawn when its lever's percent moved more than this.
constexpr double kThrottleRedrawPercent = 0.1;

class CSPTHR : public PanelClient {
 public:
  CSPTHR(CIO_THR* block, const char* panelName, int rateType, int phase);

  int Init() override;
  // BindHandles, then Update.
  int Frame(double dt = 0.0) override;
  void BindHandles();

  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;
  int32_t Update() override;

  struct Handle {
    const char* hotspot = nullptr;  // null: no handle
    const char* slider = nullptr;
  };

  YRDA_PANEL* top = nullptr;  // the panel library's; panel is found on first use
  uint8_t bound = 0;
  Handle handle[2];  // lever 0 and lever 1 (the one-handle picture: lever 0 only)
  Handle both;       // the grip that moves both levers
  uint8_t dragging = 0;
  char dragged[32] = {};
  double grabOffset = 0.0;               // px, the hotspot's top less the mouse's
  double lastMouseY = -1.0e9;            // px
  double lastShown[2] = {-99.0, -99.0};  // percent
  CIO_THR* block;

 private:
  void Drag();
  void ShowLever(int i);
};
