#pragma once
// The pilot of the sample flight LSXA - LSXB after the take-off set-up: once
// a second looks at the published blocks and does what a pilot does at that
// point of the flight, only through the panels: CMD A and the gear up after
// lift-off, the flaps up on the speed, the MCP altitude down to the
// arrival's clearance before the top of descent, the ILS tuned and APP
// armed on the arrival, the flaps and gear out on the speed, the approach
// speed selected and CMD B for the landing, the thrust levers to idle on
// the runway.
#include <string>
#include <vector>

struct CSAPFCCOutput;

namespace flight {

class FlightDeck;

// LSXB runway 34 and its ILS, as the approach chart gives them: the
// threshold (deg) and elevation (ft), the ILS frequency and course.
constexpr double kArrivalThresholdLat = 47.0 + 2.0 / 60 + 18.09 / 3600;
constexpr double kArrivalThresholdLon = 7.0 + 57.0 / 60 + 19.39 / 3600;
constexpr double kArrivalElevation = 1850;
constexpr double kArrivalIlsMhz = 111.10;
constexpr int kArrivalRunwayCourse = 340;
// The speed flown down the glideslope with landing flaps, kt.
constexpr int kArrivalApproachSpeed = 145;
// The flap placard (kt) of a flap lever setting, as the flight-control
// computers take it: a setting between two placarded detents takes the
// larger flap's; none (a very large speed) with the flaps up.
double FlapPlacard(int flaps);
// Feet along runway 34's course from its threshold (negative before it).
double PastArrivalThreshold(double lat, double lon);
// The altitude the arrival is cleared to before the top of descent, ft,
// when the route has no altitude constraint before its runway; with one,
// the lowest of them (the glideslope is met from below it).
constexpr int kArrivalClearance = 5000;

// The sample route is about 60 NM long: the README's FL350 leaves no room
// for a cruise and a descent. The whole flight is cleared to this level and
// the pilot keys it as the cruise altitude before the take-off, ft.
constexpr int kWholeFlightCruise = 12000;

// Keys a cruise altitude on PERF INIT and executes it; false when the page
// does not take it.
bool KeyCruiseAltitude(FlightDeck& deck, int feet);

// Chooses the landing flaps' reference speed on APPROACH REF, so that the
// FMC predicts the approach at the speed flown down the glideslope (the
// reference speed and the page's wind correction); false when the page
// does not take it.
bool KeyApproachSpeed(FlightDeck& deck);

// The instructor's engine start and runway, the cruise altitude keyed and
// the take-off set-up cleared to it, for the sample flight at
// kWholeFlightCruise; empty, or what went wrong.
std::string SetUpWholeFlight(FlightDeck& deck);

// Where the flight is, in the pilot's order.
enum class FlightPhase { kTakeoffRoll, kClimb, kCruise, kDescent, kApproach, kLanded, kStopped };

const char* PhaseName(FlightPhase phase);

// What every pilot of a flight keeps and does alike: the phase reached,
// what it did, the flaps and the speed it set.
class Pilot {
 public:
  FlightPhase Phase() const { return phase_; }
  // What the pilot did, each with the flight's second ("123 s CMD A").
  const std::vector<std::string>& Actions() const { return actions_; }
  // The flap lever's setting, deg, as the pilot left it.
  int Flaps() const { return flaps_; }

 protected:
  explicit Pilot(FlightDeck& deck) : deck_(deck) {}

  void Did(const std::string& what);
  // The phase from the take-off roll to the landing, climbing to cruise (ft).
  void UpdatePhase(int cruise);
  // In the cruise, just before the top of descent the navigation display
  // shows, or once past it, or without one.
  bool NearTopOfDescent();
  // The speed window set to knots, opened with SPD INTV the first time.
  void Select(int knots, const std::string& why, const CSAPFCCOutput& fcc);
  // The flaps once slowed to the step's speed (never above their placard).
  void Extend(int flaps, int speed, double cas);
  bool MayExtend(int flaps, int speed, double cas) const;
  // The ILS tuned and its glideslope near.
  bool GlideslopeAlive() const;
  // On the runway: the thrust levers to idle, the autothrottle off; then
  // stopped.
  void OnTheRunway();

  FlightDeck& deck_;
  FlightPhase phase_ = FlightPhase::kTakeoffRoll;
  std::vector<std::string> actions_;
  bool commanded_ = false, cleared_ = false, tuned_ = false, gearDown_ = false, idle_ = false;
  int flaps_ = 5;
  int selectedSpeed_ = 0;
  double nearestDescent_ = 1e9;  // NM, the nearest the top of descent has been
};

class SamplePilot : public Pilot {
 public:
  // cruise: the level the flight is cleared to, ft.
  SamplePilot(FlightDeck& deck, int cruise) : Pilot(deck), cruise_(cruise) {}

  // Once a second of the flight: what is due, done; the phase reached.
  FlightPhase Step();

 private:
  int cruise_;
};

}  // namespace flight
