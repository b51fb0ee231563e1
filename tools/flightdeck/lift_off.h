#pragma once
// The lift-off placed by the instructor: the station's reposition puts the
// aircraft a height above the runway at an airspeed, on its track, so that a
// test of the climb starts in the air without flying the take-off.
#include <string>

namespace flight {

class FlightDeck;

// Places the aircraft height ft above the ground at speed kt through the
// instructor station's reposition; empty, or what went wrong.
std::string LiftOff(FlightDeck& deck, double height, double speed);

}  // namespace flight
