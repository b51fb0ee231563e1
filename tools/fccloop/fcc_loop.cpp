/*
 * Flies a simulated aircraft by stepping two flight-control computers and an aerodynamics model in
 * fixed 0.05 s frames, with a thrust computer and engines added on request. Start must come first:
 * it resets the state, initialises the modules and records the sample for time 0. Each later frame
 * copies the state into the input blocks, runs the computers, passes their commands on, integrates
 * altitude and position, and records again. The modules meet only through their input and output
 * blocks, apart from the pointer each flight computer holds to the other. The recorded trace can
 * then be written out as CSV.
 */
#include "fcc_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "autoflight/fcc_constants.h"
#include "autoflight/tmc_constants.h"
#include "blocks/sim/csnvlrra_output.h"
#include "lib/control_law_helpers.h"
#include "lib/perf.h"
#include "lib/performance_model.h"
#include "lib/physical_constants.h"

namespace {

// The inverse of the library's factor, about 101.3 ft/min to the knot, used to express airspeed in
// the unit of vertical speed.
constexpr double kFeetPerMinutePerKnot = 1.0 / kFeetPerMinuteToKnots;
constexpr double kRadioRange = 2500.0;   // ft, the radio altimeter's top
constexpr double kIlsFrequency = 110.3;  // MHz

// Brings an angle into -180 to 180 by whole turns, leaving both ends as they are: 270 becomes -90.
// The input must be finite.
double Wrap180(double e) {
  while (e > 180.0) e -= 360.0;
  while (e < -180.0) e += 360.0;
  return e;
}

}  // namespace

FccLoop::FccLoop() : exec(std::make_unique<CXEQ>()) {
  a = std::make_unique<CSAPFCC>("CSAPFCC@cSAPFCC1", 0);
  b = std::make_unique<CSAPFCC>("CSAPFCC@cSAPFCC2", 1);
  tables = std::make_unique<CSLFI>();
  aero = std::make_unique<CSAERO>();
  tmc = std::make_unique<CSAPTMC>("CSAPTMC@cSAPTMC");
  engine = std::make_unique<CSENG>();
  // The two computers point at each other without owning each other, so the links are made only
  // once both exist.
  a->otherFcc = b.get();
  b->otherFcc = a.get();
  // Saved before anything here changes it, because Start overwrites this global when the engines
  // run and the destructor has to put it back.
  savedEngineCount = PerformanceModelGlobals.engineCount;
  // The start-up pass builds the shared performance tables.
  CXEQ::Execute(XEQ_INITIALIZE, kFrame, 0);
}

FccLoop::~FccLoop() {
  // The terminate pass runs while the modules still exist. They are then released in the reverse
  // of their construction, the executive last.
  CXEQ::Execute(XEQ_TERMINATE, kFrame, 0);
  PerformanceModelGlobals.engineCount = savedEngineCount;
  engine.reset();
  tmc.reset();
  aero.reset();
  tables.reset();
  b.reset();
  a.reset();
  exec.reset();
}

void FccLoop::Start(const LoopStart& s) {
  altitude = s.altitude;
  east = s.east;
  north = s.north;
  thrustMargin = s.thrustMargin;
  fuelFlow = s.fuelFlow;
  autothrottle = s.autothrottle;
  engines = s.engines;
  flapDetent = s.flapDetent;
  onGround = s.onGround;
  touchdown = false;
  // Only a ground start sets the field elevation. A start in the air keeps the earlier one, which
  // is 0 in a new loop.
  if (onGround) fieldElevation = altitude;
  lever[0] = lever[1] = s.lever;
  time = 0.0;
  trace.clear();
  CSAERO::Inputs& ai = aero->in;
  ai.grossWeight = FccLoop::kGrossWeight;
  ai.altitude = altitude;
  // Flap setting as a fraction of 40, so detent 30 gives 0.75.
  ai.flapTerm = s.flapDetent / 40.0;
  ai.gearTerm = s.gearDown ? 1.0 : 0.0;
  // The reposition request stays up for the initialise pass and one run, together with the speed
  // and heading below, and is dropped before the first real frame.
  ai.reposition = 1;
  ai.onGround = onGround;
  ai.brake = engines ? 0.0 : ai.brake;
  ai.rotationSpeed = kRotationSpeed;
  ai.repositionAirspeed = s.cas;
  ai.repositionHeading = s.heading;
  aero->Run(XEQ_INITIALIZE, kFrame);
  aero->Run(XEQ_RUN, kFrame);
  ai.reposition = 0;
  // Written after the model's passes, so that they cannot replace it; the first input feed then
  // hands this value to the computers.
  aero->output.verticalSpeed = s.verticalSpeed;
  for (CSAPFCC* f : {a.get(), b.get()}) {
    // What the start-up pass's input callback left is dropped: the loop
    // writes every input itself.
    const FccTunables tunables = f->in.tunables;
    f->in = FccInputBlock{};
    f->in.tunables = tunables;
    FccInputBlock& i = f->in;
    i.powered = i.mcpPowered = i.fdSwitch = 1;
    i.adcValid = i.irusValid = i.ownIruValid = i.otherIruValid = 1;
    i.maxOperatingSpeed = 340.0;
    i.maxOperatingMach = 0.82;
    i.gearLeverUp = s.gearDown ? 0 : 1;
    i.gearLimitSpeed = s.gearDown ? 270.0 : kFccGearLimitUp;
    i.flapsUp = s.flapDetent == 0.0;
    i.flapDetent = i.flapHandle = i.flapPosition = s.flapDetent;
    i.fmcTargetAltitude = kFccNoAltitude;
    // The panel's speed, altitude and heading start at the aircraft's own values, so a case begins
    // with nothing to chase until it changes one.
    i.mcpSpeed = s.cas;
    i.mcpMach = 0.7;
    i.mcpBankLimit = 25.0;
    i.mcpAltitude = s.altitude;
    i.mcpHeading = s.heading;
    i.weightReference = FccLoop::kGrossWeight;
    i.engineN1A = i.engineN1B = 80.0;
    i.tmcArmed = 1;
    i.engineTerm = s.fuelFlow;
  }
  if (engines) {
    // The environment module tells the performance functions how many
    // engines burn fuel; the loop has none, so it says it.
    PerformanceModelGlobals.engineCount = kEngineCount;
    // The computer's inputs from the FMC and the stall-warning computers stay
    // as a case sets them: an N1 limit, the ground arming, the speed band.
    TmcInputs& t = tmc->in;
    // This clears the whole block, so whatever a case sets in it, such as the arm switch, must be
    // set after Start.
    t = TmcInputs{};
    t.fmcN1LimitValid = 1;
    t.fmcN1Limit = 95.0;
    t.fmcGroundArm = 1;
    t.swLowSpeedRef = 100.0;
    t.swHighSpeed = 340.0;
    t.firstFrame = 1;
    tmc->Run(XEQ_INITIALIZE, kFrame);
    CSENG::Inputs& e = engine->in;
    e.runRequest = 1;
    e.fuelQuantity = 40000.0;
    engine->Run(XEQ_INITIALIZE, kFrame);
    // Run once here so that the first input feed already finds engine outputs for the starting
    // lever angle.
    MoveLeversAndEngines();
  }
  // The computers initialise on the starting state, so their inputs are filled before the
  // initialise passes.
  FeedInputs();
  a->Run(XEQ_INITIALIZE, kFrame);
  b->Run(XEQ_INITIALIZE, kFrame);
  // Puts the first sample in the trace, which Last needs, since it reads the back of the vector
  // without a check.
  Record();
}

void FccLoop::FeedThrustComputer() {
  const CSAEROOutput& o = aero->output;
  const double height = altitude - fieldElevation;
  // The master computer's block, as the computer's input stage picks it.
  const CSAPFCC& m = b->output.master && !a->output.master ? *b : *a;
  // B's block is used only when B alone is master; when both or neither are, A's is.
  const CSAPFCCOutput& f = m.output;
  TmcInputs& t = tmc->in;
  t.panelPower = t.airDataValid = t.inertialValid = 1;
  t.onGround = onGround;
  // True for just the one frame after the wheels meet the ground, unlike onGround, which stays
  // set.
  t.onGround2 = touchdown;
  t.weightReference = kGrossWeight;
  // Press sets a button in both computers, so reading A's block is enough. It has to be read
  // before the frame's end clears the buttons.
  t.togaPress = a->in.togaPress;
  t.n1Press = a->in.n1Press;
  t.lever1 = lever[0];
  t.lever2 = lever[1];
  t.flapLever = t.flapAngle = flapDetent;
  t.n1Engine1 = engine->output.fanSpeed[0];
  t.n1Engine2 = engine->output.fanSpeed[1];
  t.radioAltitude = height < kRadioRange ? height : kTmcRadioAltitudeAboveRange;
  t.pressureAltitude = t.altitude = altitude;
  t.airspeed = o.calibratedAirspeed;
  t.mach = o.machNumber;
  t.groundSpeed = o.groundSpeed;
  t.acceleration = o.airspeedRate;
  t.verticalSpeed = o.verticalSpeed;
  t.roll = o.bankAngle;
  t.pitchMode = f.pitchMode;
  t.armedPitchMode = f.armedPitchMode;
  t.lowSpeedHold = f.lowSpeedHold;
  t.targetAltitudeInt = f.targetAltitudeInt;
  t.targetSpeedInt = f.targetSpeedInt;
  t.targetMach = f.targetMach;
  t.verticalPath = THRfccModeInGroup(f);
  t.autoSpeedActive = f.autoSpeedActive;
  t.speedIsMach = f.speedIsMach;
  t.fdOnlyBars = f.fdOnlyBars;
  t.fccThrustRequest = f.pitchModeChangedNow;
  t.climbTerm = f.fpaRate;
  t.overspeedProtection = f.overspeedProtection;
}

// The levers follow the computer's rate while it drives them; the engines
// take the levers' percent of travel.
void FccLoop::MoveLeversAndEngines() {
  const CSAPTMCOutput& t = tmc->output;
  for (double& l : lever) {
    // The rate is per second, so a command of 2 moves each lever 0.1 degree in a frame. The clamp
    // below keeps the lever within its travel, and so the percentage within 0 to 100.
    if (t.servoActive) l += t.leverRateCommand * kFrame;
    l = std::clamp(l, 0.0, kLeverTravel);
  }
  const CSAEROOutput& o = aero->output;
  CSENG::Inputs& e = engine->in;
  e.onGround = onGround;
  e.altitude = altitude;
  e.calibratedAirspeed = o.calibratedAirspeed;
  e.airspeedRate = o.airspeedRate;
  e.machNumber = o.machNumber;
  // The mean of both levers as a whole percentage, with the fraction cut off: 30 of 70 degrees is
  // 42.86 and is passed as 42.
  e.leverPosition = static_cast<int32_t>((lever[0] + lever[1]) / 2.0 / kLeverTravel * 100.0);
  engine->Run(XEQ_RUN, kFrame);
  fuelFlow = engine->output.totalFuelFlow;
}

double FccLoop::LocDegrees() const {
  // Bearing from the aircraft to the origin, clockwise from north. At 14 NM west and 2 NM north it
  // is about 98.1 degrees, which gives -8.1 against the 90 degree course, so north of the
  // centreline is negative.
  const double toStation = std::atan2(-east, -north) / kDegToRad;
  return Wrap180(kLocCourse - toStation);
}

// Elevation angle seen from the glideslope antenna, less the glide path, in dots; positive is
// above. At 8 NM west and 2610 ft over the field the angle is about 3.14 degrees, or 0.39 dots
// high.
double FccLoop::GsDots() const {
  const double g = std::hypot(east - kGsAntennaEast, north);
  const double height = altitude - fieldElevation;
  const double angle = std::atan2(height / kFeetPerNm, g) / kDegToRad;
  return (angle - kGlidePath) / kGsDegreesPerDot;
}

void FccLoop::FeedInputs() {
  const CSAEROOutput& o = aero->output;
  const double height = altitude - fieldElevation;
  const double loc = LocDegrees();
  // The localiser counts as received only west of its antenna and within 35 degrees of the course.
  const bool front = east < 0.0 && std::fabs(loc) < 35.0;
  const double gs = GsDots();
  for (CSAPFCC* f : {a.get(), b.get()}) {
    FccInputBlock& i = f->in;
    i.altitude = i.pressureAltitude = altitude;
    i.cas = o.calibratedAirspeed;
    i.tas = o.trueAirspeed;
    i.mach = o.machNumber;
    i.heading = i.headingStandby = o.magneticHeading;
    i.track = i.trackB = o.trueTrack;
    i.groundSpeed = o.groundSpeed;
    i.verticalSpeed = o.verticalSpeed;
    i.aeroTermB = o.dragFactor;
    i.bankAngle = o.bankAngle;
    i.rollRate = o.rollRate;
    // A pitch value that is not finite is replaced by 0, so that it cannot spread through the
    // computers' calculations.
    i.pitchAngle = std::isfinite(o.pitchAttitude) ? o.pitchAttitude : 0.0;
    i.pitchRate = std::isfinite(o.pitchRate) ? o.pitchRate : 0.0;
    i.onGround = i.onGround2 = onGround;
    i.radioAltitude = height < kRadioRange ? height : kLrraAboveRange;
    i.heightAboveTerrain = height;
    // The origin is at latitude 0 and longitude 0, where a degree in either direction is about 60
    // NM.
    i.latitude = north / 60.0;
    i.longitude = east / 60.0;
    i.ilsFrequency = kIlsFrequency;
    i.locValid = front;
    i.locDeviation = front ? loc : kFccFailed;
    i.locCourse = kLocCourse;
    i.ilsDistance = std::hypot(east, north);
    i.ilsBearing = std::fmod(std::atan2(-east, -north) / kDegToRad + 360.0, 360.0);
    i.locBearingOffset = front ? std::fabs(loc) : kFccFailed;
    // Four dots are 1.4 degrees, so the signal is valid between 1.6 and 4.4 degrees of elevation.
    i.gsValid = front && std::fabs(gs) < 4.0;
    i.gsDeviation = i.gsValid ? gs : kFccVsFailed;
    if (engines) {
      // The thrust computer runs after the flight computers, so these are its outputs from the
      // frame before.
      const CSAPTMCOutput& t = tmc->output;
      i.tmcArmedOnlyEntry = t.armedOnlyEntry;
      i.tmcArmed = t.flag1;
      i.tmcReduction = t.flag6;
      i.tmcGoAround = t.modeCode == kTmcModeGoAround;
      i.tmcSpeedMode = t.modeCode == kTmcModeSpeed;
      i.tmcThrustMode = t.modeCode == kTmcModeThrust;
      i.tmcLowSpeedAlert = t.lowSpeedProtectionAlert;
      i.tmcSpeedActive = t.speedModeActive;
      i.engineN1A = engine->output.fanSpeed[0];
      i.engineN1B = engine->output.fanSpeed[1];
      i.engineTerm = engine->output.totalFuelFlow;
    }
  }
}

void FccLoop::Press(uint8_t FccInputBlock::*button) {
  // The type is spelled out because the literal 1 is an int and would conflict with the field's
  // type in deduction. The frame that follows uses the press and clears it.
  Set<uint8_t>(button, 1);
  Frames(1);
}

// The value is set before the knob flag, so the computers see both in the same frame. The call
// advances the loop by 17 frames, or 0.85 s.
void FccLoop::SelectAltitude(double ft) {
  Set(&FccInputBlock::mcpAltitude, ft);
  Press(&FccInputBlock::altKnobMoved);
  Frames(16);
}

void FccLoop::Frames(int n) {
  for (int k = 0; k < n; ++k) {
    FeedInputs();
    // A steps first, so anything B reads from A is of this frame, while A can only see B's
    // previous one.
    a->Run(XEQ_RUN, kFrame);
    b->Run(XEQ_RUN, kFrame);
    if (engines) {
      FeedThrustComputer();
      tmc->Run(XEQ_RUN, kFrame);
      tmc->in.firstFrame = 0;
      MoveLeversAndEngines();
    }
    for (CSAPFCC* f : {a.get(), b.get()}) {
      FccInputBlock& i = f->in;
      // Cleared after the thrust computer has read its buttons. A press field missing from this
      // list would stay pressed in later frames.
      for (uint8_t FccInputBlock::*p :
           {&FccInputBlock::togaPress,        &FccInputBlock::vsKnobMoved,  &FccInputBlock::speedKnobMoved,
            &FccInputBlock::headingKnobMoved, &FccInputBlock::altKnobMoved, &FccInputBlock::cmdOwnPress,
            &FccInputBlock::cmdOtherPress,    &FccInputBlock::cwsOwnPress,  &FccInputBlock::cwsOtherPress,
            &FccInputBlock::vnavPress,        &FccInputBlock::lnavPress,    &FccInputBlock::vorLocPress,
            &FccInputBlock::appPress,         &FccInputBlock::hdgSelPress,  &FccInputBlock::lvlChgPress,
            &FccInputBlock::spdIntvPress,     &FccInputBlock::altHoldPress, &FccInputBlock::vsPress,
            &FccInputBlock::n1Press,          &FccInputBlock::coPress})
        i.*p = 0;
    }
    // The flying computer, as the aerodynamics module chooses it.
    const CSAPFCC& fly = b->output.engagedB && !a->output.engagedB ? *b : *a;
    // B's commands are used only when B alone is engaged; in the other cases A's are, even with
    // neither engaged.
    CSAERO::Inputs& ai = aero->in;
    ai.commandedVerticalSpeed = fly.output.vsCommandOut;
    ai.commandedTurnRate = fly.output.turnRateOut;
    ai.altitude = altitude;
    ai.onGround = onGround;
    ai.totalFuelFlow = engines ? engine->output.totalFuelFlow : 0.0;
    ai.enginesAtIdle = engines ? engine->output.runningAtIdle : 0;
    // Kept from before the model runs, since it writes its own speeds; the first and last branches
    // below work from these.
    const double cas = aero->output.calibratedAirspeed;
    const double tas = aero->output.trueAirspeed;
    aero->Run(XEQ_RUN, kFrame);
    // The energy balance: the thrust margin climbs at the present speed; a
    // steeper climb costs speed, a shallower one gains it.
    CSAEROOutput& o = aero->output;
    if (autothrottle) {
      o.calibratedAirspeed = cas;
      o.trueAirspeed = tas;
    } else if (engines) {
      // The aerodynamics model's own speed law over the engines' fuel flow.
    } else if (tas > 1.0) {
      // With a fuel flow given, the margin is worked out again in each frame for the present
      // altitude and speed; otherwise the scripted margin stands.
      if (fuelFlow > 0.0)
        thrustMargin = PERFdragTable(altitude, FccLoop::kGrossWeight, cas, fuelFlow, o.dragFactor, 0.0);
      // Climb rate left over, as a fraction of true airspeed, times gravity. With no margin, a
      // 1000 ft/min descent at 250 kt true gains about 0.75 kt per second.
      const double accel =
          kGravityKnotsPerSecond * (thrustMargin - o.verticalSpeed) / (tas * kFeetPerMinutePerKnot);
      const double next = cas + accel * kFrame;
      o.trueAirspeed = tas * next / cas;
      // Mach is scaled from the model's own airspeed to the new one, so this must come before that
      // airspeed is overwritten below. The floor of 1 avoids a division by zero.
      o.machNumber = o.machNumber * next / std::max(double{o.calibratedAirspeed}, 1.0);
      o.calibratedAirspeed = next;
    }
    // Feet per minute to feet per frame: 1500 ft/min adds 1.25 ft.
    altitude += o.verticalSpeed / 60.0 * kFrame;
    const double track = o.trueTrack * kDegToRad;
    // The track is clockwise from north, so its sine gives the eastward part; knots over 3600 are
    // nautical miles per second.
    east += o.groundSpeed * std::sin(track) * kFrame / 3600.0;
    north += o.groundSpeed * std::cos(track) * kFrame / 3600.0;
    touchdown = false;
    if (altitude <= fieldElevation) {
      altitude = fieldElevation;
      // Tested before onGround is set, so it marks only the frame of arrival and not the ones
      // spent rolling.
      touchdown = !onGround;
      onGround = true;
    } else if (engines && onGround) {
      onGround = false;  // lift-off
    }
    time += kFrame;
    Record();
  }
}

void FccLoop::Record() {
  const CSAEROOutput& o = aero->output;
  // The trace takes A's commands and modes even in frames where B is flying.
  const CSAPFCC& f = *a;
  LoopSample s{};
  s.time = time;
  s.altitude = altitude;
  s.cas = o.calibratedAirspeed;
  s.heading = o.magneticHeading;
  s.verticalSpeed = o.verticalSpeed;
  s.bank = o.bankAngle;
  s.pitch = o.pitchAttitude;
  s.vsCommand = f.output.vsCommandOut;
  s.turnRate = f.output.turnRateOut;
  s.pitchCommand = f.output.pitchCommand;
  s.bankCommand = f.output.bankCommand;
  s.fdPitch = f.output.fdPitchBar;
  s.fdRoll = f.output.fdRollBar;
  s.locDots = LocDegrees() / kLocDegreesPerDot;
  s.gsDots = GsDots();
  s.radioAltitude = altitude - fieldElevation;
  s.pitchMode = f.output.pitchMode;
  s.rollMode = f.output.rollMode;
  s.lever = (lever[0] + lever[1]) / 2.0;
  s.n1 = engine->output.fanSpeed[0];
  s.fuelFlow = engines ? engine->output.totalFuelFlow : fuelFlow;
  s.thrustMode = tmc->output.modeCode;
  s.groundSpeed = o.groundSpeed;
  s.n1Target = tmc->n1Target;
  s.targetSpeed = tmc->in.targetSpeedInt;
  trace.push_back(s);
}

bool FccLoop::WriteCsv(const std::string& path) const {
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  std::fprintf(file,
               "time,altitude,cas,heading,vs,bank,pitch,vs_command,turn_rate,pitch_command,bank_command,"
               "fd_pitch,fd_roll,loc_dots,gs_dots,radio_altitude,pitch_mode,roll_mode,lever,n1,fuel_flow,"
               "thrust_mode,ground_speed,n1_target,target_speed\n");
  // The values follow the order of the header's names, so a new column has to be added to the
  // header, the format and the arguments alike.
  for (const LoopSample& s : trace)
    std::fprintf(
        file,
        "%.2f,%.1f,%.2f,%.2f,%.1f,%.2f,%.2f,%.1f,%.3f,%.2f,%.2f,%.2f,%.2f,%.3f,%.3f,%.1f,%d,%d,%.2f,%.2f,"
        "%.0f,%d,%.1f,%.2f,%.1f\n",
        s.time, s.altitude, s.cas, s.heading, s.verticalSpeed, s.bank, s.pitch, s.vsCommand, s.turnRate,
        s.pitchCommand, s.bankCommand, s.fdPitch, s.fdRoll, s.locDots, s.gsDots, s.radioAltitude, s.pitchMode,
        s.rollMode, s.lever, s.n1, s.fuelFlow, s.thrustMode, s.groundSpeed, s.n1Target, s.targetSpeed);
  // Closing writes out what is still buffered, so a failure at that point, such as a full disk,
  // also returns false.
  return std::fclose(file) == 0;
}
