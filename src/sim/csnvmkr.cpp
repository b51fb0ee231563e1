// The marker-beacon receiver.
#include "sim/csnvmkr.h"

#include <cmath>

#include "blocks/ios/named_item_table.h"
#include "blocks/sim/csenv_output.h"
#include "exec/module_data_table.h"
#include "lib/angles.h"
#include "ndb/nearby.h"
#include "sim/finite_input.h"
#include "sim/nav_sensor_constants.h"

namespace {

CSNVMKR* instance = nullptr;

}  // namespace

CSNVMKR::CSNVMKR(const char* name)
    : CXEQ(name, CSNVMKRreadInputs, XEQ_RATE_EVERY_FRAME, 0), CSnapParticipant(name) {
  instance = this;
}

CSNVMKR::~CSNVMKR() {
  // An instance created later may already own the pointer, and it must keep it.
  if (instance == this) instance = nullptr;
}

CSNVMKR* CSNVMKR::Instance() { return instance; }

void CSNVMKRreadInputs() {
  if (instance) instance->ReadInputs();
}

void CSNVMKR::ReadInputs() {
  if (XEQStartupFlag) failureItem = SensorFindItem(kMkrFailItem);
  // Both supplies follow the one failure item, so they are lost and restored together.
  in.powerA = in.powerB = !SensorItemActive(failureItem);
  if (const auto* env = ModuleData<kSlotCSENV>()) {
    SimTake(in.latitude, env->latitude);
    SimTake(in.longitude, env->longitude);
  }
}

int CSNVMKR::Run(int kind, double step) {
  dt = static_cast<float>(step);
  int result = 1;
  if (kind == XEQ_INITIALIZE) {
    result = Init();
  } else if (kind == XEQ_RUN) {
    result = Step();
  } else {
    return 1;
  }
  // Keying follows a successful initialisation as well as a step. After Init the lamps are all 0,
  // so Key just rewinds its timer. Other run kinds return earlier and leave lamps and timer alone.
  return result == 1 ? Key() : result;
}

int CSNVMKR::Init() {
  output = Output{};
  return 1;
}

int CSNVMKR::Step() {
  if (!in.powerA && !in.powerB) {
    // Clearing the lamps also makes the following Key call restart the pattern.
    output.valid = output.innerLamp = output.middleLamp = output.outerLamp = 0;
    return 1;
  }
  output.valid = 1;
  FindMarker();
  return 1;
}

void CSNVMKR::FindMarker() {
  output.innerLamp = output.middleLamp = output.outerLamp = 0;
  NdbMarker* markers[kMkrSetSize] = {};
  const int count = NDBnearbyMarkers(markers, kMkrSetSize);
  // The search resumes at the last hit, so that marker is tested before the ones after it. The
  // index is cleared at once: after a hit at 3 the next frame starts at 3, and if that finds
  // nothing, the frame after starts again at 0.
  const int start = lastMarker != -1 ? lastMarker : 0;
  lastMarker = -1;
  if (count <= 0) return;
  // Half widths are in degrees of latitude, and a degree of longitude shrinks with the cosine. At
  // 60 degrees the cosine is 0.5, so the longitude limit doubles.
  const double cosLat = std::cos(in.latitude * kDegToRad);
  // At a pole the box spans every longitude.
  const double lonScale = cosLat > 1e-9 ? 1.0 / cosLat : 1e9;
  for (int i = start; i < count && i < kMkrSetSize; ++i) {
    const NdbMarker* m = markers[i];
    if (!m) continue;
    double halfWidth = 0.0;
    uint8_t* lamp = nullptr;
    switch (m->type) {
      case 'O':
        halfWidth = kMkrOuterHalfWidth;
        lamp = &output.outerLamp;
        break;
      case 'M':
        halfWidth = kMkrMiddleHalfWidth;
        lamp = &output.middleLamp;
        break;
      case 'I':
        halfWidth = kMkrInnerHalfWidth;
        lamp = &output.innerLamp;
        break;
      default:
        continue;
    }
    // Wrapping keeps the box whole across the date line: 179.99 and -179.99 are 0.02 degrees
    // apart, not 359.98.
    const double dLon = std::fabs(SimWrap180(m->longitude - in.longitude));
    if (std::fabs(m->latitude - in.latitude) <= halfWidth && dLon <= halfWidth * lonScale) {
      *lamp = 1;
      // The first box that holds the aircraft wins, so at most one lamp is set.
      lastMarker = static_cast<int16_t>(i);
      return;
    }
  }
}

int CSNVMKR::Key() {
  Output& o = output;
  // Outside the boxes the timer rewinds, so the next marker starts its pattern from the beginning.
  if (!o.outerLamp && !o.middleLamp && !o.innerLamp) {
    keyingTimer = 0.0;
    return 1;
  }
  // The lamp shows the pattern at the start of the frame, then the timer moves
  // on by the frame: an element shorter than a frame still lights its frame.
  const double t = keyingTimer;
  double period = kMkrOuterPeriod;
  // A lamp arrives here as a mark of the marker found and leaves as the keyed state. FindMarker
  // sets it afresh each powered step, so a dark element does not lose the marker.
  if (o.outerLamp) {
    o.outerLamp = t < kMkrOuterOn;
  } else if (o.middleLamp) {
    o.middleLamp = t < kMkrMiddleFirstOn || (t >= kMkrMiddleSecondStart && t < kMkrMiddleSecondEnd);
    period = kMkrMiddlePeriod;
  } else {
    // The inner pattern is the middle marker's first element alone, repeated at the interval at
    // which the second would start.
    o.innerLamp = t < kMkrMiddleFirstOn;
    period = kMkrMiddleSecondStart;
  }
  // The remainder carries over, which keeps the rhythm even: with a 0.5 s period, 0.48 plus 0.05
  // goes on at 0.03.
  keyingTimer = std::fmod(t + dt, period);
  return 1;
}
