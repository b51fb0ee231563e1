/*
 * Turns a height above the ground into the altitude a reposition asks for, then runs three frames
 * and checks that the aircraft is airborne.
 */
#include "lift_off.h"

#include "blocks/sim/csenv_output.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "ios/cios.h"

namespace flight {

std::string LiftOff(FlightDeck& deck, double height, double speed) {
  CIOS* station = CIOS::Instance();
  const CSENVOutput* env = ModuleData<kSlotCSENV>();
  if (!station || !env) return "no instructor station or environment block";
  // At 1500 ft altitude and 80 ft height the ground is 1420 ft.
  const double ground = env->altitude - env->heightAboveGround;
  station->station.RequestReposition(kIosNoPosition, kIosNoPosition, ground + height, kIosNoPosition, speed);
  if (!deck.Frames(3)) return "the frames of the lift-off failed";
  return env->onGround ? "the aircraft is still on the ground" : "";
}

}  // namespace flight
