// The environment module's weight and fuel: the instructor's requests, the
// engines' burn and the limits.
#include <algorithm>

#include "lib/limit.h"
#include "sim/csenv.h"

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
  output.zeroFuelWeight =
      SimLimit(output.zeroFuelWeight, options.minZeroFuelWeight, options.maxZeroFuelWeight);
  output.fuelQuantity = SimLimit(output.fuelQuantity, options.minFuel, options.maxFuel);
  output.grossWeight = output.fuelQuantity + output.zeroFuelWeight;
}
