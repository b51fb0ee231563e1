#include "lift_off.h"

#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "ios/cios_output.h"
#include "sim/csenv_output.h"

namespace flight {

std::string LiftOff(FlightDeck& deck, double height, double speed) {
  auto* ios = static_cast<CIOSOutput*>(const_cast<void*>(ModuleDataTable[kSlotCIOS]));
  const CSENVOutput* env = ModuleData<kSlotCSENV>();
  if (!ios || !env) return "no instructor or environment block";
  const double ground = env->altitude - env->heightAboveGround;
  ios->repositionAltitude = ground + height;
  ios->repositionSpeed = speed;
  ios->reposition = 1;
  const bool moved = deck.Frame();
  ios->reposition = 0;
  ios->repositionAltitude = kIosNoAltitude;
  ios->repositionSpeed = kIosNoPosition;
  if (!moved || !deck.Frame()) return "the frames of the lift-off failed";
  return env->onGround ? "the aircraft is still on the ground" : "";
}

}  // namespace flight
