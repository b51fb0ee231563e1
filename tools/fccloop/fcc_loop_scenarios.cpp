// The scripted starts of the closed loop.
#include <string>
#include <vector>

#include "fcc_loop.h"
#include "lib/perf.h"

namespace {

using I = FccInputBlock;

double Or(double seconds, double own) { return seconds > 0.0 ? seconds : own; }

}  // namespace

const std::vector<std::string>& FccLoopScenarioNames() {
  static const std::vector<std::string> names{"vs", "altcap", "lvlchg", "hdg", "loc", "app"};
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
    s.altitude = 2000.0;
    s.cas = 140.0;
    s.east = -9.0;
    s.flapDetent = 30.0;
    s.gearDown = true;
    loop.Start(s);
    loop.EngageAutopilot();
    loop.Set(&I::mcpHeading, 90.0);
    loop.Press(&I::headingKnobMoved);
    loop.Press(&I::hdgSelPress);
    loop.Press(&I::altHoldPress);
    loop.Press(&I::appPress);
    // Both autopilots in command for the dual approach that arms the flare;
    // the approach monitor that would confirm it is taken as satisfied.
    loop.b->in.cmdOwnPress = 1;
    loop.Frames(1);
    loop.a->approachArmed = loop.b->approachArmed = 1;
    loop.Seconds(Or(seconds, 330.0));
  } else {
    return false;
  }
  return true;
}
