#pragma once
// CLAYOUT's published block: the layout editor's requests to the panel host
// (layouts, configurations, placements) and to the snapshot module, and
// whether the editor is open. Requests are one-frame pulses. Read by the
// panel host (through the pointer the module gives it), the instructor
// station and the snapshot module (CLAYOUTblock).
#include <cstddef>
#include <cstdint>

#include "exec/cxeq.h"

constexpr int kClayoutTextSize = 260;

#pragma pack(push, 1)
struct CLAYOUTOutput {
  uint8_t active;              // the editor window is open
  uint8_t configurationOpen;   // a configuration was made or read since it opened
  uint8_t layoutPulse;         // show layoutName of the editor's working set
  uint8_t configurationPulse;  // read the panel set at configurationPath
  char layoutName[kClayoutTextSize];
  char configurationPath[kClayoutTextSize];
  char panelName[kClayoutTextSize];  // of the placement or delete pulse; else the selected panel
  uint8_t placementPulse;            // place panelName as below
  uint8_t deletePulse;               // take panelName off the screen
  uint8_t clearPulse;                // close the shown panels
  uint8_t panelSelected;
  uint8_t savedPulse;           // the set was written to configurationPath
  int32_t x, y, width, height;  // px, main-window client (the window of a virtual panel)
  int32_t viewX, viewY;         // px, of a virtual panel; else 0
  double scaleX, scaleY;
  uint8_t keepAspect;
  uint8_t snapshotSave;     // save the simulation to "$layout$.snp"
  uint8_t snapshotRestore;  // restore it from "$layout$.snp"
};
#pragma pack(pop)
static_assert(sizeof(CLAYOUTOutput) == 832);
static_assert(offsetof(CLAYOUTOutput, layoutName) == 4);
static_assert(offsetof(CLAYOUTOutput, configurationPath) == 264);
static_assert(offsetof(CLAYOUTOutput, panelName) == 524);
static_assert(offsetof(CLAYOUTOutput, placementPulse) == 784);
static_assert(offsetof(CLAYOUTOutput, x) == 789);
static_assert(offsetof(CLAYOUTOutput, scaleX) == 813);
static_assert(offsetof(CLAYOUTOutput, keepAspect) == 829);
static_assert(offsetof(CLAYOUTOutput, snapshotRestore) == 831);

// The module as a reader finds it by its registered name.
constexpr const char* kClayoutModuleName = "CLAYOUT@cLAYOUT";
class CLAYOUTPublisher {
 public:
  virtual const CLAYOUTOutput& Published() const = 0;

 protected:
  ~CLAYOUTPublisher() = default;
};
// The editor's block, or null when the program has no layout editor.
inline const CLAYOUTOutput* CLAYOUTblock() {
  const auto* publisher = dynamic_cast<const CLAYOUTPublisher*>(CXEQ::FindModule(kClayoutModuleName));
  return publisher ? &publisher->Published() : nullptr;
}

// The file the snapshot module keeps the state of an editing session in.
constexpr const char* kClayoutSnapshotFile = "$layout$.snp";
