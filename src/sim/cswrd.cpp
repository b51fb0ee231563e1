// The weather radars.
#include "sim/cswrd.h"

#include <cmath>

#include "blocks/deu/cseideu_output.h"
#include "blocks/io/cshwwrp_vusk_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnviru_output.h"
#include "exec/config_file.h"
#include "exec/module_data_table.h"
#include "lib/angles.h"
#include "sim/finite_input.h"
#include "sim/nav_sensor_constants.h"

namespace {

// Passes each radar's panel settings and the display range on to its output block. An input stage,
// entered through one free function per side, copies other modules' blocks into the inputs; the
// run stage works from those copies alone and publishes after initialization as well as after each
// scan. This table links the two: the constructor enters the object under its side, and the input
// functions find it there.
CSWRD* instances[2] = {};

}  // namespace

CSWRD::CSWRD(const char* name, int side)
    : CXEQ(name, side == 0 ? CSWRDreadInputs1 : CSWRDreadInputs2, XEQ_RATE_EVERY_FRAME, 0),
      CSnapParticipant(name),
      side_(side) {
  instances[side_] = this;
}

CSWRD::~CSWRD() {
  // Clears the entry only while it is still its own, so a radar built later for the same side
  // stays registered.
  if (instances[side_] == this) instances[side_] = nullptr;
}

CSWRD* CSWRD::Instance(int side) { return side == 0 || side == 1 ? instances[side] : nullptr; }

void CSWRDreadInputs1() {
  if (instances[0]) instances[0]->ReadInputs();
}

void CSWRDreadInputs2() {
  if (instances[1]) instances[1]->ReadInputs();
}

void CSWRD::ReadInputs() {
  if (firstCall) {
    int type = 0;
    OptionsDat.GetIntDef(kNavSensorSection, kWrdPanelTypeKey, &type, 0);
    in.panelType = type;
    firstCall = 0;
  }
  // With any other panel type the inputs stay as they are, zero from construction, and a range of
  // 0 is published.
  if (in.panelType == kWrdPanelTypeControlPanel) FillInputs();
}

void CSWRD::FillInputs() {
  // A block that is absent leaves its inputs at their last values.
  if (const auto* panel = ModuleData<kSlotCSHWWRP_VUSK>()) {
    const WrpSide& s = panel->side[side_];
    in.operatingStatus = s.wxrSwitchFlag ? 0 : 1;
    in.tilt = s.wxrSetting;
    const int32_t mode = panel->wxrMode[side_];
    // At most one mode flag is set; a mode outside 0, 1, 2, 3 and 5 clears them all.
    in.modeIs5 = mode == 5;
    in.modeIs1 = mode == 1;
    in.modeIs0 = mode == 0;
    in.modeIs2 = mode == 2;
    in.modeIs3 = mode == 3;
  }
  in.spareFlag = 0;
  if (const auto* deu = ModuleData<kSlotCSEIDEU>()) {
    // The lowest set flag wins: flags 3 and 5 together give 40 NM, not 160. With none set the last
    // range stays.
    for (size_t i = 0; i < kDeuRangeFlags; ++i) {
      if (deu->rangeFlags[i]) {
        in.displayRange = kWrdRanges[i];
        break;
      }
    }
    in.displayWeather = deu->weatherDisplay;
  }
  in.secondRange = kWrdSecondRange;
  if (const auto* adc = ModuleData<kSlotCSNVADC1>()) in.altitude = SimFinite(adc->altitude, in.altitude);
  if (const auto* env = ModuleData<kSlotCSENV>()) {
    in.latitude = SimFinite(env->latitude, in.latitude);
    in.longitude = SimFinite(env->longitude, in.longitude);
  }
  if (const auto* iru = ModuleData<kSlotCSNVIRU1>()) in.heading = SimFinite(iru->trueTrack, in.heading);
  in.cellEnable = 0;
}

int CSWRD::Run(int kind, double) {
  int result = 1;
  if (kind == XEQ_INITIALIZE) {
    result = Init();
  } else if (kind == XEQ_RUN) {
    result = Scan();
  } else {
    // Other run kinds succeed without touching the published block.
    return 1;
  }
  return result == 1 ? Publish() : result;
}

int CSWRD::Init() {
  for (int32_t& n : cellPoints) n = 0;
  generated = 0;
  return 1;
}

int CSWRD::Scan() {
  // No weather cells are generated in this system: the enable stays clear.
  if (generated && !in.cellEnable) generated = 0;
  tiltTangent = std::tan(in.tilt * kDegToRad);
  for (size_t level = 0; level < kWrdLevels; ++level) output.cellPointCount[level] = 0;
  return 1;
}

int CSWRD::Publish() {
  Output& o = output;
  o.operatingStatus = in.operatingStatus;
  o.tilt = in.tilt;
  o.modeIs5 = in.modeIs5;
  o.modeIs1 = in.modeIs1;
  o.modeIs0 = in.modeIs0;
  o.modeIs2 = in.modeIs2;
  o.modeIs3 = in.modeIs3;
  for (uint8_t& b : o.spareFlags) b = 0;
  o.spareA = -2.0;
  o.spareB = -888.0;
  o.spareC = -888.0;
  o.spareD = 0.0;
  o.spareE = 0.0;
  o.range = in.displayRange > kWrdMaxRange ? kWrdMaxRange : in.displayRange;
  o.secondRange = in.secondRange > kWrdMaxRange ? kWrdMaxRange : in.secondRange;
  for (uint8_t& b : o.spareBytes) b = 0;
  return 1;
}
