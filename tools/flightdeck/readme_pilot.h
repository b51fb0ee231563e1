#pragma once
// The README's first flight as a trainee flies it, word for word: the
// preflight keyed once the inertial units ask for their position, the
// clearance, the approach speed and the MCP heading and altitude set before
// the take-off, the instructor's start-up and the take-off set-up once the
// units have aligned, then once a second the flight's steps at the moments
// the README gives them and nothing else: CMD A and the gear up above 400
// ft, the flaps on the climb-out's speeds, STD past the transition altitude
// both ways, the MCP altitude wound down by hand just before the top of
// descent, the approach's speeds and flaps, the ILS and APP, CMD B, and the
// thrust levers to idle on the runway. Everything else is VNAV's and LNAV's.
#include <string>
#include <vector>

#include "sample_pilot.h"  // FlightPhase and the arrival's figures

namespace flight {

class FlightDeck;

// The README's figures: the cruise level the flight is cleared to before
// the take-off (ft), the runway heading set on the MCP (deg), the lowest
// altitude constraint of the arrival to the hundred below it (ft), the
// speeds of its approach steps (kt) and its transition altitude (ft).
constexpr int kReadmeCruise = 12000;
constexpr int kReadmeRunwayHeading = 320;
constexpr int kReadmeArrivalAltitude = 3400;
constexpr int kReadmeRisanSpeed = 210, kReadmeSekorSpeed = 180, kReadmeGlideslopeSpeed = 160;
constexpr int kReadmeTransitionAltitude = 6000;

// Starts the trainer and keys the README's preflight (its steps 1 to 6),
// the first once ENTER IRS POSITION shows, a trainee's pause between the
// steps; then the paragraph before the take-off: FL120 on PERF INIT, the
// MCP altitude and heading, the approach reference speed. Empty, or what
// went wrong with the screen.
std::string FlyReadmePreflight(FlightDeck& deck);

// Waits for the inertial units to align (the README's take-off follows
// them), then the take-off as the README gives it: the instructor's
// guidance button and runway, the mode control panel (F/D, A/T ARM, flaps
// 5, V2, LNAV, VNAV) and TO/GA. Empty, or what went wrong.
std::string FlyReadmeTakeoff(FlightDeck& deck);

class ReadmePilot : public Pilot {
 public:
  explicit ReadmePilot(FlightDeck& deck) : Pilot(deck) {}

  // Once a second of the flight: the README's step that is due, done.
  FlightPhase Step();

 private:
  void WindAltitudeDown(int feet);

  bool stdUp_ = false, stdDown_ = false, landingSet_ = false;
};

}  // namespace flight
