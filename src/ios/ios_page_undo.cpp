// CANCEL of the page set changes nothing. A field left with Tab went out as
// it was committed (the environment takes a mass at once, frozen or not), so
// the values the pages can change are kept as the set opens and given back
// when it is cancelled: the weather and the pressure as they were, and the
// masses the environment had, sent again when a mass went out meanwhile.
#include <cstring>

#include "ios/ios_station.h"
#include "ios/ios_values.h"

void IosStation::KeepPageValues() {
  IosPageValues& k = pageValuesAtOpen;
  k.kept = !settings.immediateMode;
  std::memcpy(k.tableA, out.weatherTableA, sizeof k.tableA);
  std::memcpy(k.tableB, out.weatherTableB, sizeof k.tableB);
  std::memcpy(k.tableC, out.weatherTableC, sizeof k.tableC);
  k.weatherInt = out.weatherInt;
  k.inHg = out.pressureInHg;
  k.hPa = out.pressureHpa;
  k.pa = out.pressurePa;
  k.zeroFuel = in.envMass2;
  k.fuel = in.envMass3;
}

void IosStation::TakeBackPageValues() {
  IosPageValues& k = pageValuesAtOpen;
  if (!k.kept) return;
  k.kept = false;
  const bool weatherChanged = std::memcmp(k.tableA, out.weatherTableA, sizeof k.tableA) != 0 ||
                              std::memcmp(k.tableB, out.weatherTableB, sizeof k.tableB) != 0 ||
                              std::memcmp(k.tableC, out.weatherTableC, sizeof k.tableC) != 0 ||
                              k.weatherInt != out.weatherInt || k.inHg != out.pressureInHg;
  std::memcpy(out.weatherTableA, k.tableA, sizeof k.tableA);
  std::memcpy(out.weatherTableB, k.tableB, sizeof k.tableB);
  std::memcpy(out.weatherTableC, k.tableC, sizeof k.tableC);
  out.weatherInt = k.weatherInt;
  out.pressureInHg = k.inHg;
  out.pressureHpa = k.hPa;
  out.pressurePa = k.pa;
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
