#pragma once
// The on-screen flap, gear and speed-brake levers ("SMFLP", "SMGEAR",
// "SMSBK"). A press on a detent's hotspot puts the lever there and holds it:
// while the left button stays down the lever follows the mouse up or down
// the track, one detent a frame, so the model sees every detent it passes.
// Under automatic lever operation the lever only shows the model's position
// and a press marks it touched. Names: docs/levers-throttle.md.
#include <cstdint>

#include "io/panel_client.h"
#include "io/panel_names/lever_names.h"

class CIO_FLP;
class CIO_GEAR;
class CIO_SBK;

constexpr const char* kFlapPanelName = lever_names::kPanel_SMFLP;
constexpr const char* kGearPanelName = lever_names::kPanel_SMGEAR;
constexpr const char* kSpeedBrakePanelName = lever_names::kPanel_SMSBK;
constexpr const char* kFlapSliderName = "FLAP";
constexpr const char* kGearSliderName = "GEAR";
constexpr const char* kSpeedBrakeSliderName = "SMSBRK";

// The positions of a lever along its track, top to bottom: their hotspots
// and slider values.
struct LeverTrack {
  const char* const* hotspots;
  const float* sliderValues;
  int count;
};
extern const LeverTrack kFlapTrack;        // index = flap detent
extern const LeverTrack kGearTrack;        // index = 2 - gear lever
extern const LeverTrack kSpeedBrakeTrack;  // index = speed-brake position class

// The position of a name on the track (letter case ignored), -1 for none.
int LeverTrackIndex(const LeverTrack& track, const char* hotspotName);
// One step from current toward target, kept on the track.
int LeverStepToward(int current, int target, int count);
// The slider class of a speed-brake lever position, -1 for none.
int SpeedBrakeClass(double position);

// A held lever: which position the mouse points at.
class LeverHold {
 public:
  void Start() { held = 1; }
  void Stop() { held = 0; }
  // While held: the track position nearest the mouse (by the centres of the
  // position hotspots), or -1; a left release ends the hold.
  int Follow(const char* panelName, const LeverTrack& track);
  uint8_t held = 0;
};

// What the three levers share.
class CSPLEVER : public PanelClient {
 public:
  CSPLEVER(const char* panelName, int rateType, int phase);
  int Init() override;
  // Update only.
  int Frame(double dt = 0.0) override;

  LeverHold hold;

 protected:
  // A left press in the lever's window sets touched, a left release anywhere
  // clears it.
  void DetectTouch(uint8_t* touched);
};

class CSPFLP : public CSPLEVER {
 public:
  CSPFLP(CIO_FLP* block, const char* panelName, int rateType, int phase);
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;
  int32_t Update() override;
  CIO_FLP* block;
};

class CSPGEAR : public CSPLEVER {
 public:
  CSPGEAR(CIO_GEAR* block, const char* panelName, int rateType, int phase);
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;
  int32_t Update() override;
  CIO_GEAR* block;
};

class CSPSBK : public CSPLEVER {
 public:
  CSPSBK(CIO_SBK* block, const char* panelName, int rateType, int phase);
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;
  int32_t Update() override;
  CIO_SBK* block;
};
