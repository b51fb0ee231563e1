#pragma once
// The lift-off, written by the instructor: while the aircraft model does
// not rotate by itself, the instructor's reposition places the aircraft a
// height above the runway at an airspeed, on its track, for the rest of the
// flight to be flown by the autopilot.
#include <string>

namespace flight {

class FlightDeck;

// Places the aircraft height ft above the ground at speed kt (one frame of
// the instructor's reposition, then one more frame); empty, or what went
// wrong.
std::string LiftOff(FlightDeck& deck, double height, double speed);

}  // namespace flight
