#pragma once
// Settings of the flight deck beyond the sample flight's: the navigation
// radios, the course and speed knobs, and what the instructor does to set up
// an exercise (place the aircraft through the instructor station).
#include <string>

#include "mcp_settings.h"  // the speed and altitude knobs

namespace flight {

class FlightDeck;

// Tunes a navigation control panel (0 the captain's, 1 the first
// officer's): turns the standby window to the frequency and transfers it.
// False when the frequency is outside the panel's band.
bool TuneNav(FlightDeck& deck, int side, double mhz);

// Turns both course knobs of the mode control panel to a course (deg).
void SetCourses(FlightDeck& deck, int degrees);

// Turns one course knob (0 the captain's, 1 the first officer's) the short
// way toward a course (deg) by at most this many detents; the detents left.
int TurnCourse(FlightDeck& deck, int side, int degrees, int most);

// Turns the heading knob until the selected heading is this (deg).
void SetHeading(FlightDeck& deck, int degrees);

// The instructor places the aircraft in the air: position (deg), altitude
// (ft), magnetic heading (deg) and calibrated airspeed (kt); empty, or what
// went wrong.
std::string PlaceAircraft(FlightDeck& deck, double latitude, double longitude, double altitude,
                          double heading, double airspeed);

}  // namespace flight
