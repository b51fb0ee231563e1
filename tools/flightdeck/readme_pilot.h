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
#include <deque>
#include <functional>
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

// Both inertial units aligned and navigating.
bool UnitsAligned();

// Waits for the inertial units to align (the README's take-off follows
// them), then the take-off as the README gives it: the instructor's
// guidance button and runway, the mode control panel (F/D, A/T ARM, flaps
// 5, V2, LNAV, VNAV) and TO/GA. Empty, or what went wrong.
std::string FlyReadmeTakeoff(FlightDeck& deck);

// How fast the trainee's one hand works through the flight's steps, one
// control at a time; a figure of zero: at once, all in the same second.
struct ReadmePace {
  double reading = 0;           // s: the next step read before it is done
  double button = 0;            // s: a button, a switch or a lever
  double detentsPerSecond = 0;  // a knob turned; 0: at once
  double frequency = 0;         // s: a frequency tuned and swapped in
  double approachDelay = 0;     // s: each approach step this long after its cue
};

// The README pilot: every step at once on its cue.
constexpr ReadmePace kReadmePace{};
// A person: a reading pause before each step, a button about 1 s, a knob
// about 5 detents a second, a frequency about 5 s.
constexpr ReadmePace kPersonPace{3, 1, 5, 5, 0};
// The same person taking each approach step half a minute after its cue.
constexpr ReadmePace kLatePersonPace{3, 1, 5, 5, 30};

class ReadmePilot : public Pilot {
 public:
  explicit ReadmePilot(FlightDeck& deck, ReadmePace pace = kReadmePace) : Pilot(deck), pace_(pace) {}

  // Once a second of the flight: the README's step that is due, started or
  // carried on.
  FlightPhase Step();

 private:
  // Something the hand does, from a moment on; true once it is done.
  struct Task {
    double notBefore;
    std::function<bool()> act;
  };
  // The hand's tasks due now, done in order while the hand is free.
  void Work();
  // A step: read, then its tasks, none before the moment given (s).
  void Queue(double notBefore, std::vector<std::function<bool()>> tasks);
  std::function<bool()> Button(const std::string& what, std::function<void()> press);
  std::function<bool()> SpeedKnob(int knots, const std::string& what);
  std::function<bool()> AltitudeKnob(int feet);
  std::function<bool()> CourseKnob(int side, int degrees);
  std::function<bool()> Frequency(int side, double mhz);
  std::function<bool()> Flap(int flaps);
  // Detents the hand turns in one go.
  int Detents() const;
  bool Idle() const;

  ReadmePace pace_;
  std::deque<Task> hand_;
  double busyUntil_ = 0;
  bool stdUp_ = false, stdDown_ = false, landingSet_ = false, flaps1Cued_ = false;
};

}  // namespace flight
