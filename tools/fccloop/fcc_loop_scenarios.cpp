// The scripted starts of the closed loop.
#include <string>
#include <vector>

#include "fcc_loop.h"
#include "lib/perf.h"

namespace {

using I = FccInputBlock;

double Or(double seconds, double own) { return seconds > 0.0 ? seconds : own; }

// On the localiser 9 NM out at 2000 ft (or where and as high as given), 140
// kt, flaps 30 and gear down, heading select and altitude hold, approach
// armed. With the speed held the engines run and the autothrottle holds SPEED.
void StartOnTheLocaliser(FccLoop& loop, LoopStart s, bool speedHeld, double altitude = 2000.0,
                         double east = -9.0) {
  s.altitude = altitude;
  s.cas = 140.0;
  s.east = east;
  s.flapDetent = 30.0;
  s.gearDown = true;
  if (speedHeld) {
    s.engines = true;
    s.lever = 20.0;
  }
  loop.Start(s);
  if (speedHeld) loop.Press(&I::speedKnobMoved);
  loop.EngageAutopilot();
  loop.Set(&I::mcpHeading, 90.0);
  loop.Press(&I::headingKnobMoved);
  loop.Press(&I::hdgSelPress);
  loop.Press(&I::altHoldPress);
  loop.Press(&I::appPress);
  if (speedHeld) loop.tmc->in.armSwitch = 1;
}

}  // namespace

const std::vector<std::string>& FccLoopScenarioNames() {
  static const std::vector<std::string> names{"vs",  "altcap",  "lvlchg",   "hdg",    "loc",  "app",
                                              "spd", "takeoff", "goaround", "fmcspd", "land", "apphigh"};
  return names;
}

bool FccLoopScenario(FccLoop& loop, const std::string& name, double seconds) {
  LoopStart s;
  if (name == "vs") {
    loop.Start(s);
    loop.EngageAutopilot();
    loop.SelectAltitude(15000.0);
    loop.Press(&I::vsPress);
    loop.SelectVerticalSpeed(1500.0);
    loop.Seconds(Or(seconds, 60.0));
  } else if (name == "altcap") {
    loop.Start(s);
    loop.EngageAutopilot();
    loop.SelectAltitude(7000.0);
    loop.Press(&I::vsPress);
    loop.SelectVerticalSpeed(1500.0);
    loop.Seconds(Or(seconds, 150.0));
  } else if (name == "lvlchg") {
    s.fuelFlow = 7000.0;
    s.autothrottle = false;
    // Already climbing at what the thrust gives at the start speed.
    s.verticalSpeed = PERFdragTable(s.altitude, FccLoop::kGrossWeight, s.cas, s.fuelFlow, 1.0, 0.0);
    loop.Start(s);
    loop.EngageAutopilot();
    loop.SelectAltitude(12000.0);
    loop.Press(&I::lvlChgPress);
    loop.Seconds(Or(seconds, 120.0));
  } else if (name == "hdg") {
    loop.Start(s);
    loop.EngageAutopilot();
    loop.Set(&I::mcpHeading, 180.0);
    loop.Press(&I::headingKnobMoved);
    loop.Press(&I::hdgSelPress);
    loop.Seconds(Or(seconds, 90.0));
  } else if (name == "loc") {
    // 30 degrees onto the localiser from the left, 12 NM out.
    s.altitude = 3000.0;
    s.cas = 180.0;
    s.heading = 120.0;
    s.east = -14.0;
    s.north = 2.0;
    loop.Start(s);
    loop.EngageAutopilot();
    loop.Set(&I::mcpHeading, 120.0);
    loop.Press(&I::headingKnobMoved);
    loop.Press(&I::hdgSelPress);
    loop.Press(&I::vorLocPress);
    loop.Seconds(Or(seconds, 240.0));
  } else if (name == "app") {
    // Established on the localiser below the glideslope, approach armed.
    StartOnTheLocaliser(loop, s, false);
    // Both autopilots in command for the dual approach that arms the flare;
    // the approach monitor that would confirm it is taken as satisfied.
    loop.b->in.cmdOwnPress = 1;
    loop.Frames(1);
    loop.Seconds(Or(seconds, 330.0));
  } else if (name == "apphigh") {
    // The approach of "app" met 0.4 dots above the glideslope, 8 NM out.
    StartOnTheLocaliser(loop, s, false, 2610.0, -8.0);
    loop.b->in.cmdOwnPress = 1;
    loop.Frames(1);
    loop.Seconds(Or(seconds, 300.0));
  } else if (name == "land") {
    // The dual approach of "app" in SPEED at 140 kt (the speed held) down to
    // the flare and the retard.
    StartOnTheLocaliser(loop, s, true);
    loop.b->in.cmdOwnPress = 1;
    loop.Frames(1);
    loop.Seconds(Or(seconds, 330.0));
  } else if (name == "spd") {
    // SPEED at 250 kt in altitude hold, then a descent at 1000 ft/min; high
    // enough that the idle stop leaves the levers room for the descent.
    s.altitude = 24000.0;
    s.engines = true;
    s.autothrottle = false;
    s.lever = 10.0;
    loop.Start(s);
    loop.Press(&I::speedKnobMoved);
    loop.EngageAutopilot();
    loop.Press(&I::altHoldPress);
    loop.tmc->in.armSwitch = 1;
    loop.Seconds(120.0);
    loop.SelectAltitude(18000.0);
    loop.Press(&I::vsPress);
    loop.SelectVerticalSpeed(-1000.0);
    loop.Seconds(Or(seconds, 120.0));
  } else if (name == "takeoff") {
    // Brakes off on the runway at idle, TO/GA in the take-off mode.
    s.altitude = 0.0;
    s.cas = 0.0;
    s.onGround = true;
    s.engines = true;
    s.autothrottle = false;
    s.lever = 0.0;
    s.flapDetent = 5.0;
    loop.Start(s);
    loop.tmc->in.fmcN1Limit = 88.0;
    loop.tmc->in.armSwitch = 1;
    loop.Set(&I::mcpSpeed, 160.0);
    loop.Press(&I::speedKnobMoved);
    loop.SelectAltitude(5000.0);
    loop.Seconds(3.0);
    loop.Press(&I::togaPress);
    loop.Seconds(Or(seconds, 40.0));
  } else if (name == "goaround") {
    // The approach of "land" (the speed held), TO/GA at 800 ft.
    StartOnTheLocaliser(loop, s, true);
    while (loop.altitude > 800.0 && loop.time < 400.0) loop.Frames(1);
    loop.Press(&I::togaPress);
    loop.Seconds(Or(seconds, 30.0));
  } else if (name == "fmcspd") {
    // VNAV on a level path: the FMC's speed, 250 kt and then 270 kt.
    s.altitude = 24000.0;
    s.lever = 10.0;
    s.engines = true;
    s.autothrottle = false;
    loop.Start(s);
    loop.Press(&I::speedKnobMoved);
    loop.tmc->tunables.reductionOption = 1;
    loop.tmc->in.fmcSpeedRequest = 1;
    loop.Set<uint8_t>(&I::fmcVnavValid, 1);
    loop.Set<uint8_t>(&I::fmcVerticalValid, 1);
    loop.Set<uint8_t>(&I::fmcRunning, 1);
    loop.Set<uint8_t>(&I::fmcVnavMode, 2);
    loop.Set(&I::fmcTargetSpeed, 250.0);
    loop.EngageAutopilot();
    loop.tmc->in.armSwitch = 1;
    loop.Seconds(2.0);
    loop.Press(&I::vnavPress);
    loop.Seconds(60.0);
    loop.Set(&I::fmcTargetSpeed, 270.0);
    loop.Seconds(Or(seconds, 120.0));
  } else {
    return false;
  }
  return true;
}
