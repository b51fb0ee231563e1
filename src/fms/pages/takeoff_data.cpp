// The take-off values the take-off and thrust-limit pages share.
#include "fms/pages/takeoff_data.h"

#include "fms/csfmfmc.h"

bool CTAKEOFFDATA::AnySpeed() const {
  for (int32_t s : speeds)
    if (s != kTakeoffNoSpeed) return true;
  return false;
}

void CTAKEOFFDATA::DiscardSpeeds() {
  for (int32_t& s : speeds) s = kTakeoffNoSpeed;
}

void CTAKEOFFDATA::Reset() {
  DiscardSpeeds();
  takeoffOat = {};
}

CTAKEOFFDATA* TakeoffDataOf(const CSFMFMC& fmc) { return fmc.pageManager.Find<CTAKEOFFDATA>(); }
