// CANCEL of the page set changes nothing. A field left with Tab went out as
// it was committed (the environment takes a mass at once, frozen or not), so
// the values the pages can change are kept as the set opens and given back
// when it is cancelled: the weather and the pressure as they were, and the
// masses the environment had, sent again when a mass went out meanwhile.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ios/ios_station.h"
#include "ios/ios_values.h"

namespace {

// Each weather and pressure value of the block (its bytes: the block is
// packed) with its kept copy.
template <class Each>
void EachWeatherValue(CIOSOutput& o, IosStation::IosPageValues& k, Each each) {
  uint8_t* raw = reinterpret_cast<uint8_t*>(&o);
  each(raw + offsetof(CIOSOutput, weatherTableA), k.tableA);
  each(raw + offsetof(CIOSOutput, weatherTableB), k.tableB);
  each(raw + offsetof(CIOSOutput, weatherTableC), k.tableC);
  each(raw + offsetof(CIOSOutput, weatherInt), k.weatherInt);
  each(raw + offsetof(CIOSOutput, pressureInHg), k.inHg);
  each(raw + offsetof(CIOSOutput, pressureHpa), k.hPa);
  each(raw + offsetof(CIOSOutput, pressurePa), k.pa);
}

}  // namespace

void IosStation::KeepPageValues() {
  IosPageValues& k = pageValuesAtOpen;
  k.kept = !settings.immediateMode;
  EachWeatherValue(out, k, [](uint8_t* block, auto& kept) { std::memcpy(&kept, block, sizeof kept); });
  k.zeroFuel = in.envMass2;
  k.fuel = in.envMass3;
}

void IosStation::TakeBackPageValues() {
  IosPageValues& k = pageValuesAtOpen;
  if (!k.kept) return;
  k.kept = false;
  bool weatherChanged = false;
  EachWeatherValue(out, k, [&](uint8_t* block, auto& kept) {
    weatherChanged = weatherChanged || std::memcmp(&kept, block, sizeof kept) != 0;
    std::memcpy(block, &kept, sizeof kept);
  });
  if (weatherChanged) weatherSetFrames = requestFrames;
  const bool massSent = mass1SetFrames > 0 || mass2SetFrames > 0 || mass3SetFrames > 0 ||
                        in.envMass2 != k.zeroFuel || in.envMass3 != k.fuel;
  if (!massSent) return;
  // The gross weight follows from the other two.
  const double toPounds = settings.massUnitOption ? kIosKgToLb : 1.0;
  mass1SetFrames = 0;
  out.massValue2 = k.zeroFuel * toPounds;
  out.massValue3 = k.fuel * toPounds;
  mass2SetFrames = mass3SetFrames = requestFrames + 1;
}
