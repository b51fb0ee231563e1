// The environment module's weight and fuel: the instructor's requests, the
// engines' burn and the limits.
#include <algorithm>

#include "sim/csenv.h"
#include "sim/limit.h"

void CSENV::UpdateWeightAndFuel() {
  output.spareFuel = 0;
  // The requests are levels: while one is held its value applies every frame.
  if (in.grossWeightRequest && in.grossWeightValue > 0)
    output.zeroFuelWeight = EnvRoundPound(in.grossWeightValue - output.fuelQuantity);
  if (in.zeroFuelWeightRequest && in.zeroFuelWeightValue > 0)
    output.zeroFuelWeight = EnvRoundPound(in.zeroFuelWeightValue);
  if (!in.fuelFreeze && !in.totalFreeze && !in.flightFreeze && in.engineRunning && in.totalFuelFlow > 0)
    output.fuelQuantity -= in.totalFuelFlow / 3600.0 * dt;
  if (in.fuelRequest && in.fuelValue >= 0) output.fuelQuantity = EnvRoundPound(in.fuelValue);
  // The instructor's tanks: the fuel is what they hold together.
  if (in.tankRequest && tankCount > 0) {
    double sum = 0;
    for (int32_t i = 0; i < tankCount; ++i) {
      output.tankQuantity[i] = std::max(0.0, in.tankValues[i]);
      sum += output.tankQuantity[i];
    }
    output.fuelQuantity = EnvRoundPound(sum);
  }
  output.zeroFuelWeight =
      SimLimit(output.zeroFuelWeight, options.minZeroFuelWeight, options.maxZeroFuelWeight);
  output.fuelQuantity = SimLimit(output.fuelQuantity, options.minFuel, options.maxFuel);
  output.grossWeight = output.fuelQuantity + output.zeroFuelWeight;
  UpdateTanks();
}

void CSENV::UpdateTanks() {
  const int32_t n = tankCount;
  if (n <= 0) return;
  double sum = 0;
  for (int32_t i = 0; i < n; ++i) sum += output.tankQuantity[i];
  for (int32_t i = 0; i < n; ++i)
    output.tankQuantity[i] =
        sum > 0 ? output.tankQuantity[i] * (output.fuelQuantity / sum) : output.fuelQuantity / n;
}
