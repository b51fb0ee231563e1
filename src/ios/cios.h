#pragma once
// CIOS: the instructor station module. It publishes CIOS::Output (slot 1)
// every frame, takes the presses on its panels as a panel client, and runs
// the station's logic (ios_station.h) over the panel library.
#include <cstdint>

#include "blocks/ios/cios_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "ios/ios_station.h"
#include "windows/cyrd/cyrdcont.h"

class CIOS : public CXEQ, public CYRDCONT, public CSnapParticipant {
 public:
  CIOS(const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CIOS() override;

  // Kind 0 terminate, 1 initialise, 2 one frame; always 1.
  int Run(int kind, double dt) override;
  void ReadInputs();

  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;
  int Snap() override { return station.Snap(); }

  static CIOS* Instance();

  CIOSOutput output;
  IosStation station{output};
};

// The registered pre-frame callback: CIOS::ReadInputs of the one station.
void CIOSreadInputs();

// The step pad and the step dial of the one station, for a module that lets
// the instructor step its counters: it opens one (op kIosStepOpen) with its
// counters and the panel to show it by, keeps the counters valid while it
// is open, and calls kIosStepFrame every frame while it is shown.
void CIOSstepPad(int32_t op, int32_t step, int32_t mode, const StepCounters* counters, const char* anchor);
void CIOSstepDial(int32_t op, int32_t step, int32_t type, const StepCounters* counters, const char* anchor);
