// The sample flight LSXA - LSXB flown by the whole trainer on its bundled
// data, frame by frame faster than real time: a pilot keys the preflight on
// the CDU, waits for the inertial units and sets the mode control panel.
// Each test flies from the start to its stage and checks what the published
// blocks and the on-screen CDU show along the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnviru_output.h"
#include "build_paths.h"
#include "display_checks.h"
#include "exec/module_data_table.h"
#include "exec/shell_settings.h"
#include "flight_deck.h"
#include "fms/csfmfmc.h"
#include "instructor.h"
#include "io/cio_mcp.h"
#include "ios/ios_station.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "sim/csnviru.h"

extern CIO_MCP cioMCP;

namespace {

using flight::FlightDeck;

// A fix of the FMC's active route image and the length of its own path: half
// the link from the entry before, its course line, half the link to the
// entry after (turns measured by their chords).
// A turn back drawn before a fix (entries without a fix: turns and the
// straight between them) is its flown length, turns by their arcs; when it
// ends beyond the fix, the way back from its end to the fix's entry (the
// piece beyond the fix, which the next leg counts, and drawn by none) is
// subtracted.
struct ImageFix {
  std::string ident;
  double length;
  double turnBack = 0;
};

double FlownLength(const FmcMapRouteEntry& e) {
  const double chord = AVMgcDistance(e.point1Lat, e.point1Lon, e.point2Lat, e.point2Lon);
  if (e.turnRadius <= 0 || e.course1 == -999.0f || e.course2 == -999.0f) return chord;
  double turn = e.turnLetter == 'L' ? e.course1 - e.course2 : e.course2 - e.course1;
  while (turn < 0) turn += 360;
  while (turn >= 360) turn -= 360;
  return turn * std::numbers::pi / 180.0 * e.turnRadius;
}

std::vector<ImageFix> RouteImageFixes() {
  const std::span<const FmcMapRouteEntry> e = flight::ActiveRouteImage();
  const int count = static_cast<int>(e.size());
  const auto link = [&](int from, int to) -> double {
    if (from < 0 || to >= count) return 0.0;
    return AVMgcDistance(e[from].point2Lat, e[from].point2Lon, e[to].point1Lat, e[to].point1Lon);
  };
  std::vector<ImageFix> fixes;
  // The first entry is the route's head, the place the route starts from.
  double turnBack = 0;
  for (int i = 1; i < count; ++i) {
    if (e[i].fixLat == -999.0f) {  // a turn or intercept without a fix
      turnBack += FlownLength(e[i]);
      continue;
    }
    const std::string ident = flight::FieldText(e[i].fixIdent, sizeof e[i].fixIdent);
    const double line = AVMgcDistance(e[i].point1Lat, e[i].point1Lon, e[i].point2Lat, e[i].point2Lon);
    double before = link(i - 1, i) / 2;
    const double back = AVMgcBearing(e[i - 1].point2Lat, e[i - 1].point2Lon, e[i].point1Lat, e[i].point1Lon);
    if (turnBack > 0 && link(i - 1, i) > 0.05 &&
        std::cos((back - e[i].course2) * std::numbers::pi / 180.0) < 0)
      before = -link(i - 1, i);
    fixes.push_back({ident, before + line + link(i, i + 1) / 2, turnBack});
    turnBack = 0;
  }
  return fixes;
}

constexpr int kFramesPerMinute = 600;

// A trainer started on the build tree, its CDU taking keys. The FMC's clock
// starts at noon, so the times of arrival the displays show are the same in
// every run.
class SampleFlight : public ::testing::Test {
 protected:
  void SetUp() override {
    FmcSetLocalTimeSource(&flight::NoonClock);
    ASSERT_TRUE(deck.Start()) << deck.Error();
    ASSERT_TRUE(deck.AwaitCdu()) << deck.CduScreen();
  }
  void TearDown() override { FmcSetLocalTimeSource(nullptr); }
  static const FmcOutputBlock& Fmc() { return *ModuleData<kSlotCSFMFMC>(); }
  static const CSENVOutput& Env() { return *ModuleData<kSlotCSENV>(); }
  static const CSNVIRUOutput& Iru(int u) {
    return *(u == 0 ? ModuleData<kSlotCSNVIRU1>() : ModuleData<kSlotCSNVIRU2>());
  }
  // NM between the FMC's present position and the aircraft's.
  static double FmcPositionError() {
    return AVMgcDistance(Fmc().fmcLatD, Fmc().fmcLonD, Env().latitude, Env().longitude);
  }
  // Flies until both inertial units navigate; a line for every minute on the
  // way: whether the FMC had a position and how far it was from the
  // aircraft's.
  struct Minute {
    double seconds;
    bool position;
    double error;
  };
  std::vector<Minute> AwaitAlignment() {
    std::vector<Minute> minutes;
    const auto aligned = [] {
      return Iru(0).alignState == CSNVIRU::kNavigating && Iru(1).alignState == CSNVIRU::kNavigating;
    };
    while (!aligned() && deck.Seconds() < flight::kAlignLimitSeconds) {
      if (!deck.Frames(kFramesPerMinute)) break;
      const bool has = Fmc().fmcLat != -999.0f;
      minutes.push_back({deck.Seconds(), has, has ? FmcPositionError() : 0.0});
    }
    return minutes;
  }

  FlightDeck deck{TARVEN_BUILD_ROOT};
};

// INIT REF at a pilot's pace from the start, as the README's first step
// keys it: PERF INIT until the inertial units ask for their position, POS
// INIT while they ask, PERF INIT again once they have it.
TEST_F(SampleFlight, InitRefOpensPositionInitializationWhileTheUnitsAskForAPosition) {
  const auto title = [&] { return deck.CduRow(0); };
  ASSERT_TRUE(deck.Keys("INIT-REF"));
  EXPECT_NE(title().find("PERF INIT"), std::string::npos) << deck.CduScreen();
  EXPECT_EQ(Iru(0).alignFlashRequest, 0);
  ASSERT_TRUE(deck.FramesUntil([&] { return deck.Scratchpad() == "ENTER IRS POSITION"; }, kFramesPerMinute))
      << deck.CduScreen();
  ASSERT_TRUE(deck.Keys("INIT-REF"));
  EXPECT_NE(title().find("POS INIT"), std::string::npos) << deck.CduScreen();
  ASSERT_TRUE(deck.Keys("LSXA 2L N4727.2E00833.8 4R"));
  EXPECT_EQ(deck.Scratchpad(), "") << deck.CduScreen();
  ASSERT_TRUE(deck.Frames(10));
  ASSERT_TRUE(deck.Keys("INIT-REF"));
  EXPECT_NE(title().find("PERF INIT"), std::string::npos) << deck.CduScreen();
}

// One flight from the ramp as far as the trainer flies, stage by stage: the
// program's modules live once per process, so the stages share one run.
TEST_F(SampleFlight, FromTheRampAsFarAsTheTrainerFlies) {
  // Preflight: each step's keys and a row the on-screen CDU then shows.
  for (const flight::PreflightStep& s : flight::SamplePreflight()) {
    ASSERT_TRUE(deck.Keys(s.keys)) << deck.Error();
    SCOPED_TRACE(std::string(s.keys) + "\n" + deck.CduScreen());
    EXPECT_EQ(deck.CduRow(s.row).substr(0, std::string(s.shows).size()), s.shows);
  }
  EXPECT_FALSE(deck.ExecLit());
  // The take-off reference as keyed: outside air temperature, V1, VR, V2
  // and the thrust reference beside them.
  const std::vector<std::pair<int, std::string>> takeoffRef = {
      {0, "      TAKEOFF REF    1/2"},
      {2, "15'C  59'F           140"},
      {4, "--'C  ---'F          145"},
      {6, "22K   90.8/90.8      150"},
  };
  for (const auto& [row, shows] : takeoffRef) EXPECT_EQ(deck.CduRow(row), shows) << deck.CduScreen();
  // The inertial units ask for the position once their entry window opens;
  // one was entered already, so the FMC asks to verify it, and the units'
  // attention flag raises the inertial status message behind it. The pilot
  // checks the position on POS INIT and clears the messages one by one.
  const std::vector<std::string> messages = {"VERIFY POSITION", "IRS NAV ONLY"};
  for (const std::string& m : messages) {
    EXPECT_EQ(deck.Scratchpad(), m) << deck.CduScreen();
    ASSERT_TRUE(deck.Keys("CLR"));
  }
  EXPECT_EQ(deck.Scratchpad(), "") << deck.CduScreen();
  // The active route as the FMC publishes it.
  EXPECT_STREQ(Fmc().depRunwayName, "RW32");
  EXPECT_STREQ(Fmc().arrRunwayName, "RW34");
  EXPECT_STREQ(Fmc().arrAirportIdent, "LSXB");
  const int32_t v2 = Fmc().v2Entry;  // the block is packed
  EXPECT_EQ(v2, 150);
  // The aircraft stands on that runway's threshold, lined up: the runway's
  // magnetic course with the airport's variation.
  const float runway[3] = {Fmc().refRunwayLat, Fmc().refRunwayLon, Fmc().refRunwayValue2};
  EXPECT_LT(AVMgcDistance(runway[0], runway[1], Env().latitude, Env().longitude), 0.01);
  const NdbAirport* lsxa = NDBfindAirport("LSXA", nullptr);
  ASSERT_NE(lsxa, nullptr);
  EXPECT_NEAR(Env().trueHeading, runway[2] + lsxa->magVar, 0.1);

  // Alignment: while the units align the FMC has no position, never one far
  // from the aircraft.
  const std::vector<Minute> minutes = AwaitAlignment();
  ASSERT_FALSE(minutes.empty());
  for (const Minute& m : minutes) {
    SCOPED_TRACE(m.seconds);
    if (m.position) {
      EXPECT_LT(m.error, 0.1);
    }
  }
  EXPECT_FALSE(minutes.front().position);
  const int16_t states[2] = {Iru(0).alignState, Iru(1).alignState};  // the blocks are packed
  ASSERT_EQ(states[0], CSNVIRU::kNavigating) << "not aligned after " << deck.Seconds() << " s";
  ASSERT_EQ(states[1], CSNVIRU::kNavigating);
  // Navigating: the FMC's position is the aircraft's, and the position page
  // shows it as the last position.
  ASSERT_TRUE(deck.Frames(20));
  EXPECT_LT(FmcPositionError(), 0.1);
  ASSERT_TRUE(deck.Keys("INIT-REF 6L 2L"));
  EXPECT_EQ(deck.CduRow(2), "      N47'27.2 E008'33.8") << deck.CduScreen();
  // The legs of the active route in their order, each distance as the route
  // image in the FMC's block draws it.
  const std::vector<flight::LegsLine> legs = flight::ReadLegs(deck);
  const std::vector<std::string> order = {"DA32",  "XMD",  "ARVOS",  "TABIR", "RISAN",
                                          "SEKOR", "RW34", "(4000)", "XBV",   "XBV"};
  std::vector<std::string> fixes;
  for (const flight::LegsLine& l : legs) fixes.push_back(l.fix);
  EXPECT_EQ(fixes, order);
  const std::vector<ImageFix> image = RouteImageFixes();
  ASSERT_FALSE(image.empty());
  ASSERT_LE(image.size(), legs.size());
  double toRunway = 0;  // NM, the legs' distances up to the last fix drawn
  for (size_t i = 0; i < image.size(); ++i) {
    SCOPED_TRACE(image[i].ident);
    EXPECT_EQ(legs[i].fix, image[i].ident);
    if (i + 1 < image.size() && image[i + 1].turnBack > 0) {
      // A turn back: the legs before and after it share its first turn;
      // together they count what is drawn.
      EXPECT_EQ(legs[i + 1].fix, image[i + 1].ident);
      EXPECT_NEAR(legs[i].distance + legs[i + 1].distance,
                  image[i].length + image[i + 1].turnBack + image[i + 1].length, 1.0);
      toRunway += legs[i].distance + legs[i + 1].distance;
      ++i;
      continue;
    }
    // The page shows tenths below 10 NM, whole miles above.
    EXPECT_NEAR(legs[i].distance, image[i].length, legs[i].distance < 10 ? 0.3 : 0.6);
    toRunway += legs[i].distance;
  }
  EXPECT_EQ(image.back().ident, "RW34");
  // The navigation display's active waypoint is the first leg's fix.
  const std::string active = flight::FieldText(Fmc().activeWaypointName, sizeof Fmc().activeWaypointName);
  EXPECT_EQ(active, legs.front().fix);

  // PROG: the destination at the route's distance, with its time and fuel
  // once the predictions are made.
  ASSERT_TRUE(deck.Keys("PROG"));
  const auto destination = [&] { return deck.CduRow(8); };
  const auto predicted = [&] { return destination().find_first_not_of(' ', 13) != std::string::npos; };
  EXPECT_TRUE(deck.FramesUntil(predicted, kFramesPerMinute)) << deck.CduScreen();
  const std::string dest = destination();
  EXPECT_EQ(dest.substr(0, 4), "LSXB") << deck.CduScreen();
  EXPECT_NEAR(std::atof(dest.substr(4, 8).c_str()), toRunway, 1.0) << deck.CduScreen();
  EXPECT_NE(dest.substr(13, 5).find('Z'), std::string::npos) << deck.CduScreen();  // the time of arrival
  EXPECT_GT(std::atof(dest.substr(19).c_str()), 0.0) << deck.CduScreen();          // the fuel left there

  // The instructor, on the station's toolbar: the guidance button starts the
  // engines, then offers the runway list; runway 32 taken puts the aircraft
  // on its threshold and lets the brakes off. Read from published blocks.
  const CSENGOutput& eng = *ModuleData<kSlotCSENG>();
  const CSAEROOutput& aero = *ModuleData<kSlotCSAERO>();
  const CIOSOutput& ios = *ModuleData<kSlotCIOS>();
  const double n1Before = +eng.fanSpeed[0];
  EXPECT_EQ(n1Before, 0.0);
  EXPECT_EQ(eng.engineRunning, 0);
  EXPECT_EQ(ios.aeroCommandA, 0);
  const std::filesystem::path startSnapshot = std::filesystem::path(UserPaths.snapshots) / kIosStartSnapshot;
  std::filesystem::remove(startSnapshot);
  ASSERT_EQ(flight::StartEnginesAndReleaseBrakes(deck), "");
  const double n1Idle = +eng.fanSpeed[0];
  EXPECT_EQ(eng.runningAtIdle, 1);
  EXPECT_GT(n1Idle, 15.0);
  EXPECT_LT(n1Idle, 40.0);
  EXPECT_EQ(ios.aeroCommandA, 1);
  EXPECT_EQ(Env().onGround, 1);
  EXPECT_LT(AVMgcDistance(runway[0], runway[1], Env().latitude, Env().longitude), 0.01);
  // Lined up on the runway's magnetic course (the true heading follows the
  // variation the environment has there).
  EXPECT_NEAR(+Env().magneticHeading, 320.0, 0.1);

  // Before take-off: the mode control panel as the pilot sets it, step by
  // step. On the ground with the performance initialisation complete the
  // thrust computer holds the A/T ARM switch; LNAV and VNAV pressed on the
  // runway arm for the climb-out; TO/GA engages the take-off pitch mode
  // (the take-off roll mode is roll code 0) and leaves both armed. The
  // annunciator shows ARM for as long as the autothrottle is armed without
  // a thrust mode, and N1 once the take-off thrust mode engages.
  const CSAPFCCOutput& fcc = *ModuleData<kSlotCSAPFCC1>();
  const CSAPFCCOutput& fcc2 = *ModuleData<kSlotCSAPFCC2>();
  const CSAPTMCOutput& tmc = *ModuleData<kSlotCSAPTMC>();
  EXPECT_EQ(fcc.fdOn, 0);
  struct Panel {
    std::string step;
    int fd, atSwitch, atArmed, pitch, armedPitch, roll, armedRoll;
    std::string thrustShown;
  };
  const std::vector<Panel> panel = {
      {"F/D ON", 1, 0, 0, kPitchNone, kArmedPitchNone, kRollNone, kArmedRollNone, ""},
      {"A/T ARM", 1, 1, 1, kPitchNone, kArmedPitchNone, kRollNone, kArmedRollNone, "ARM"},
      {"FLAPS 5", 1, 1, 1, kPitchNone, kArmedPitchNone, kRollNone, kArmedRollNone, "ARM"},
      {"SPEED V2", 1, 1, 1, kPitchNone, kArmedPitchNone, kRollNone, kArmedRollNone, "ARM"},
      {"ALT", 1, 1, 1, kPitchNone, kArmedPitchNone, kRollNone, kArmedRollNone, "ARM"},
      {"LNAV", 1, 1, 1, kPitchNone, kArmedPitchNone, kRollNone, kArmedRollLnav, "ARM"},
      {"VNAV", 1, 1, 1, kPitchNone, kArmedPitchVnav, kRollNone, kArmedRollLnav, "ARM"},
      {"TO/GA", 1, 1, 1, kPitchTakeoff, kArmedPitchVnav, kRollNone, kArmedRollLnav, "N1"},
  };
  std::vector<Panel> seen;
  flight::SetUpForTakeoff(deck, [&](const std::string& step) {
    // Both computers' flight directors; the published blocks are packed.
    const int fd = fcc.fdOn && fcc2.fdOn;
    const int16_t modes[4] = {fcc.pitchMode, fcc.armedPitchMode, fcc.rollMode, fcc.armedRollMode};
    seen.push_back({step, fd, cioMCP.atArmSwitch, tmc.flag1, modes[0], modes[1], modes[2], modes[3],
                    flight::FmaThrustShown()});
  });
  ASSERT_EQ(seen.size(), panel.size());
  for (size_t i = 0; i < panel.size(); ++i) {
    const Panel& want = panel[i];
    const Panel& got = seen[i];
    SCOPED_TRACE(want.step);
    EXPECT_EQ(got.step, want.step);
    EXPECT_EQ(got.fd, want.fd);
    EXPECT_EQ(got.atSwitch, want.atSwitch);
    EXPECT_EQ(got.atArmed, want.atArmed);
    EXPECT_EQ(got.pitch, want.pitch);
    EXPECT_EQ(got.armedPitch, want.armedPitch);
    EXPECT_EQ(got.roll, want.roll);
    EXPECT_EQ(got.armedRoll, want.armedRoll);
    EXPECT_EQ(got.thrustShown, want.thrustShown);
  }
  // The lamps agree: LNAV lights once engaged, not while armed; VNAV
  // lights armed as well; A/T ARM lights with its switch.
  EXPECT_EQ(cioMCP.lnavLamp, 0);
  EXPECT_EQ(cioMCP.vnavLamp, 1);
  EXPECT_EQ(cioMCP.atArmLamp, 1);
  EXPECT_EQ(std::atoi(deck.McpSpeedWindow().c_str()), 150) << deck.McpSpeedWindow();  // V2
  flight::ExpectDisplaysAgree("takeoff");

  // The take-off roll: the pilot pushes the thrust levers up to take-off
  // thrust (the autothrottle does not hold on the ground); N1 well above
  // idle, the guidance's take-off step once the aircraft rolls, and lift-off.
  deck.Thrust(flight::kTakeoffLeverPercent);
  double n1Roll = 0;
  const auto airborne = [&] {
    n1Roll = std::max(n1Roll, +eng.fanSpeed[0]);
    return Env().onGround == 0;
  };
  ASSERT_TRUE(deck.FramesUntil(airborne, 2 * kFramesPerMinute))
      << "N1 " << +eng.fanSpeed[0] << " airspeed " << +aero.calibratedAirspeed;
  EXPECT_GT(n1Roll, n1Idle + 30.0);
  EXPECT_GT(+aero.calibratedAirspeed, 80.0);
  EXPECT_EQ(ios.aeroCommandB, 1);
  EXPECT_EQ(ios.aeroCommandA, 0);
  // The roll past 40 kt saved the start snapshot.
  EXPECT_TRUE(std::filesystem::exists(startSnapshot));

  // No box was raised on the way.
  EXPECT_TRUE(deck.Messages().empty()) << deck.Messages().front();
}

}  // namespace
