#pragma once
// The instructor station's page controls (one per button, switch or lamp of
// its panels) and the bindings that tie a control to a hotspot: what a press
// does, and the per-frame mirror of the control onto the hotspot.
#include <cstdint>

#pragma pack(push, 1)
struct IosControl {
  int32_t kind = 0;     // the kind of the binding that uses it
  char name[100] = {};  // the hotspot name
  int32_t displayValue = 0;
  int32_t state = 0;  // kinds other than 3 and 4
  uint8_t enabled = 1;
  uint8_t visible = 1;
  uint8_t toggle = 0;  // kinds 3 and 4
  int32_t flashValue = 0;

  void SetState(int32_t v) {
    if (kind == 3 || kind == 4)
      toggle = v == 1 ? 1 : 0;
    else
      state = v;
  }
  int32_t GetState() const { return kind == 3 || kind == 4 ? toggle : state; }
  bool IsOn() const { return GetState() > 0; }
};
#pragma pack(pop)

enum IosBindingKind : int32_t {
  kIosPulse = 1,
  kIosCommandButton = 2,
  kIosToggle = 3,
  kIosLampToggle = 4,
  kIosPulseCommand = 5,
  kIosSwitchCommand = 6,
  kIosCommand = 7,
};

// Hotspot commands of the panel library, by hotspot name.
constexpr int32_t kIosHotspotDisable = 0;
constexpr int32_t kIosHotspotEnable = 1;
constexpr int32_t kIosHotspotFlash = 2;
constexpr int32_t kIosHotspotFlashStop = 3;
constexpr int32_t kIosHotspotShowState = 4;

// What a binding does to hotspots: the panel library in the program, a
// recorder in the tests. Names are looked up on every panel.
class IosHotspotSink {
 public:
  virtual void HotspotCommand(const char* hotspot, int32_t command, int32_t a, int32_t b) = 0;
  virtual void HotspotHide(const char* hotspot, bool hide) = 0;

 protected:
  ~IosHotspotSink() = default;
};

// A hotspot name and what it does; control may be null.
struct IosBinding {
  static constexpr int32_t kNoVisibleState = 0xFF;
  static constexpr int32_t kResend = -999;

  int32_t value = 0;
  int32_t kind = 0;
  int32_t counter = 0;
  uint8_t lastEnabled = 1;
  uint8_t lastLamp = 0;
  int32_t lastDisplay = 0;
  int32_t lastFlash = 0;
  int32_t lastVisible = kNoVisibleState;
  char name[255] = {};
  IosControl* control = nullptr;

  IosBinding(const char* hotspot, int32_t bindingKind, IosControl* c, int32_t bindingValue);

  // The command number a press or release yields, or 0.
  int32_t Press(int32_t pulseLength);
  int32_t Release(int32_t pulseLength) const;
  // Once a frame.
  void Update(IosHotspotSink& sink);
};
