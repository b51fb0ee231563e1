#pragma once
// A closed loop of both flight-control computers and the aerodynamics model,
// without the executive's input callbacks: each frame the loop copies the
// aircraft's state into the computers' input blocks, steps both computers,
// hands the flying computer's vertical-speed and turn-rate commands to the
// aerodynamics model and integrates altitude and position itself. An ILS on
// the origin gives localiser and glideslope deviations.
//
// The speed comes from one of three sources: held where it is, a simple
// energy balance (climbing costs speed, descending gains it, the thrust
// margin a scripted rate), or with `engines` the thrust-management computer,
// the engines and the aerodynamics model's own speed law: the loop then
// stands in for the throttle quadrant, moving the levers at the computer's
// lever-rate command while it asks for it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "autoflight/csapfcc.h"
#include "autoflight/csaptmc.h"
#include "exec/cxeq.h"
#include "sim/csaero.h"
#include "sim/cseng.h"
#include "sim/cslfi.h"

struct LoopStart {
  double altitude = 5000.0;          // ft
  double cas = 250.0;                // kt
  double heading = 90.0;             // deg
  double verticalSpeed = 0.0;        // ft/min
  double east = -30.0, north = 0.0;  // NM from the localiser antenna
  double thrustMargin = 0.0;         // ft/min the thrust would climb at the present speed
  double fuelFlow = 0.0;             // lb/h; above 0 the performance tables give the thrust margin
  bool autothrottle = true;          // the speed stays where it is (also with the engines)
  double flapDetent = 0.0;
  bool gearDown = false;
  // The thrust-management computer and the engines run (they give the speed
  // when autothrottle is off); the levers start at this angle (deg).
  bool engines = false;
  double lever = 30.0;
  bool onGround = false;  // on the runway at the field elevation, brakes off
};

struct LoopSample {
  double time;                       // s
  double altitude;                   // ft
  double cas;                        // kt
  double heading;                    // deg
  double verticalSpeed;              // ft/min
  double bank, pitch;                // deg
  double vsCommand;                  // ft/min, published
  double turnRate;                   // deg/s, published
  double pitchCommand, bankCommand;  // deg
  double fdPitch, fdRoll;            // deg
  double locDots, gsDots;
  double radioAltitude;  // ft
  int pitchMode, rollMode;
  double lever;        // deg, mean of the two
  double n1;           // percent, engine 1
  double fuelFlow;     // lb/h, both engines
  int thrustMode;      // TmcModeCode
  double groundSpeed;  // kt
  double n1Target;     // percent, the thrust computer's
  double targetSpeed;  // kt, the thrust computer's speed target
};

class FccLoop {
 public:
  static constexpr double kFrame = 0.05;             // s
  static constexpr double kLocDegreesPerDot = 1.25;  // deg
  static constexpr double kGsDegreesPerDot = 0.35;   // deg
  static constexpr double kGlidePath = 3.0;          // deg
  static constexpr double kGsAntennaEast = -0.16;    // NM, the glideslope antenna before the localiser
  static constexpr double kLocCourse = 90.0;         // deg
  static constexpr double kGrossWeight = 130000.0;   // lb
  static constexpr double kLeverTravel = 70.0;       // deg of the forward range, 0 .. 100 percent
  static constexpr double kRotationSpeed = 140.0;    // kt

  FccLoop();
  ~FccLoop();
  FccLoop(const FccLoop&) = delete;
  FccLoop& operator=(const FccLoop&) = delete;

  void Start(const LoopStart& s);
  // n frames; presses last one frame.
  void Frames(int n);
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  void Press(uint8_t FccInputBlock::*button);
  template <typename T>
  void Set(T FccInputBlock::*field, T value) {
    a->in.*field = value;
    b->in.*field = value;
  }
  void SelectAltitude(double ft);
  // Autopilot A in command.
  void EngageAutopilot() {
    a->in.cmdOwnPress = 1;
    Frames(1);
  }
  // The panel's vertical speed, turned in with the knob.
  void SelectVerticalSpeed(double fpm) {
    Set(&FccInputBlock::mcpVerticalSpeed, fpm);
    Press(&FccInputBlock::vsKnobMoved);
  }

  bool WriteCsv(const std::string& path) const;

  const LoopSample& Last() const { return trace.back(); }

  std::unique_ptr<CXEQ> exec;
  std::unique_ptr<CSAPFCC> a, b;
  std::unique_ptr<CSLFI> tables;
  std::unique_ptr<CSAERO> aero;
  std::unique_ptr<CSAPTMC> tmc;
  std::unique_ptr<CSENG> engine;
  double lever[2] = {};  // deg, the thrust levers
  bool engines = false;
  bool touchdown = false;  // the frame the wheels met the ground
  double flapDetent = 0.0;
  std::vector<LoopSample> trace;
  double time = 0.0;               // s
  double altitude = 0.0;           // ft
  double east = 0.0, north = 0.0;  // NM
  double thrustMargin = 0.0;       // ft/min
  double fuelFlow = 0.0;           // lb/h
  bool autothrottle = true;
  double fieldElevation = 0.0;  // ft
  bool onGround = false;

 private:
  uint8_t savedEngineCount = 0;
  void FeedInputs();
  void FeedThrustComputer();
  void MoveLeversAndEngines();
  void Record();
  double LocDegrees() const;
  double GsDots() const;
};

// The scripted cases of the trace tool and the closed-loop tests: each starts
// the loop, engages what it flies and runs for the given time (0: its own).
// Names: "vs", "altcap", "lvlchg", "hdg", "loc", "app", and with the engines
// "spd" (SPEED level at 250 kt, then a 1000 ft/min descent), "takeoff" and
// "land" (the approach to the flare's retard). False for another name.
bool FccLoopScenario(FccLoop& loop, const std::string& name, double seconds);
const std::vector<std::string>& FccLoopScenarioNames();
