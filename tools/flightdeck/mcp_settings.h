#pragma once
// The mode control panel's selected altitude and speed as a pilot sets them:
// the knob turned by the detents between what the master flight-control
// computer holds and the value wanted.
#include "flight_deck.h"

namespace flight {

// The selected altitude (ft) and speed (kt) the master computer holds.
int SelectedAltitude();
int SelectedSpeed();

// Turns the altitude knob (100 ft a detent) to feet, the speed knob (1 kt a
// detent) to knots; each then lets the computers take the new value.
void SetAltitude(FlightDeck& deck, int feet);
void SetSpeed(FlightDeck& deck, int knots);

}  // namespace flight
