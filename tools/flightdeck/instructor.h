#pragma once
// What the instructor does for the sample flight: starts the engines and lets
// the brakes off. While the program has no instructor station, the deck
// publishes the station's block itself, in a block of its own put in the
// station's slot and seeded as the station seeds it on its first frame.
#include <string>

namespace flight {

class FlightDeck;

// Frames the engines may take from the start request to idle.
constexpr int kEngineStartLimitFrames = 1200;

// Starts both engines, waits for them to run at idle, then releases the
// brakes; empty, or what went wrong.
std::string StartEnginesAndReleaseBrakes(FlightDeck& deck);

}  // namespace flight
