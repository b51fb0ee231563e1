#include "readme_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "deck_settings.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "instructor.h"
#include "io/cio_ecp.h"
#include "io/cio_levers.h"
#include "io/cio_mcp.h"
#include "lib/great_circle.h"
#include "mcp_settings.h"
#include "published_blocks.h"
#include "sim/csnviru.h"

extern CIO_ECP cioECP_L;

namespace flight {

namespace {

// A trainee reads the next step before keying it, s.
constexpr double kReadingPause = 3;
// The units ask for their position about half a minute after the start.
constexpr double kPositionAskLimit = 120;
// The MCP altitude knob is turned this many detents of 100 ft a frame.
constexpr int kWindDetentsPerFrame = 3;
// The climb-out's heights and speeds as the README gives them: CMD A and
// the gear up above 400 ft, flaps 1 at 1,000 ft above the runway, up past
// 205 kt.
constexpr double kCommandHeight = 400, kFlaps1Height = 1000, kFlapsUpSpeed = 205;
constexpr int kGlideslopeFlaps = 15, kLandingFlaps = 30;
// The position the README types, and the approach reference speed.
constexpr const char* kReadmePosition = "N4727.2E00833.8";
constexpr int kReadmeApproachReference = 140;

bool Pause(FlightDeck& deck) { return deck.Frames(static_cast<int>(kReadingPause / kFrameSeconds)); }

// Keys a step and checks that a row then starts as the README's page shows it.
std::string KeyStep(FlightDeck& deck, const std::string& keys, int row, const std::string& shows) {
  if (!Pause(deck) || !deck.Keys(keys)) return "keys \"" + keys + "\": " + deck.Error();
  if (!shows.empty() && deck.CduRow(row).compare(0, shows.size(), shows) != 0)
    return "after \"" + keys + "\" row " + std::to_string(row) + " is not \"" + shows + "\":\n" +
           deck.CduScreen();
  return {};
}

bool Aligned() {
  const CSNVIRUOutput* a = ModuleData<kSlotCSNVIRU1>();
  const CSNVIRUOutput* b = ModuleData<kSlotCSNVIRU2>();
  return a && b && a->alignState == CSNVIRU::kNavigating && b->alignState == CSNVIRU::kNavigating;
}

}  // namespace

std::string FlyReadmePreflight(FlightDeck& deck) {
  if (!deck.Start()) return deck.Error();
  if (!deck.AwaitCdu()) return "the CDU never took keys:\n" + deck.CduScreen();
  // 1. Once the units ask: INIT REF opens POS INIT; the reference airport,
  // the position typed, SET IRS POS; the message goes.
  const auto asked = [&] { return deck.Scratchpad().find("ENTER IRS POSITION") != std::string::npos; };
  if (!deck.FramesUntil(asked, static_cast<int>(kPositionAskLimit / kFrameSeconds)))
    return "ENTER IRS POSITION never showed:\n" + deck.CduScreen();
  const struct {
    std::string keys;
    int row;
    const char* shows;
  } steps[] = {
      {"INIT-REF", 0, "      POS INIT"},
      {"LSXA 2L", 4, "LSXA  N47'27.9 E008'33.0"},
      {std::string(kReadmePosition) + " 4R", 8, "      N47'27.2 E008'33.8"},
      // 2. The company route, activated.
      {"6R XAXB01 2L", 8, "ARVO1A.ARVOS       ARVOS"},
      {"6R EXEC", 0, " ACT   RTE 1"},
      // 3. The departure's runway, the arrival and its approach.
      {"DEP-ARR 1L", 0, " LSXA DEPARTURES"},
      {"2R EXEC", 4, "             <ACT>    32"},
      {"DEP-ARR 2R", 0, " LSXB ARRIVALS"},
      {"1L 1R EXEC", 2, "TENO1B <ACT> <ACT> ILS34"},
      // 4. PERF INIT through the index: INIT REF keeps to POS INIT while
      // a unit still asks.
      {"INIT-REF 6L 3L 97.3 3L 5.4 4L 80 5L FL350 1R", 2, "117.3              FL350"},
      {"EXEC", 0, "     ACT PERF INIT"},
      // 5. The discontinuity after ARVOS closed.
      {"LEGS TABIR 4L", 8, "TABIR"},
      {"EXEC", 0, "ACT RTE 1 LEGS"},
      // 6. TAKEOFF REF.
      {"INIT-REF 6L 3L 6R 15 1L", 0, "      TAKEOFF REF"},
      {"140 1R 145 2R 150 3R", 6, "22K   90.8/90.8      150"},
  };
  for (const auto& s : steps)
    if (std::string e = KeyStep(deck, s.keys, s.row, s.shows); !e.empty()) return e;
  if (deck.Scratchpad().find("ENTER IRS POSITION") != std::string::npos)
    return "ENTER IRS POSITION still shows after SET IRS POS:\n" + deck.CduScreen();
  // Before the take-off: cleared to FL120 and the MCP altitude turned to
  // it, the MCP heading to the runway's, the landing flaps' reference speed.
  char level[16];
  std::snprintf(level, sizeof level, "FL%03d", kReadmeCruise / 100);
  if (std::string e = KeyStep(deck, std::string("INIT-REF 6L 3L ") + level + " 1R EXEC", 2, "");
      !e.empty() || deck.CduRow(2).find(level) == std::string::npos)
    return "PERF INIT did not take " + std::string(level) + ":\n" + deck.CduScreen();
  SetAltitude(deck, kReadmeCruise);
  SetHeading(deck, kReadmeRunwayHeading);
  const std::string reference = std::to_string(kReadmeApproachReference);
  if (std::string e = KeyStep(deck, "INIT-REF 6L 5L " + reference + " 2R", 4, ""); !e.empty()) return e;
  if (deck.CduRow(4).find("30'  " + reference) == std::string::npos)
    return "APPROACH REF did not take " + reference + ":\n" + deck.CduScreen();
  return {};
}

std::string FlyReadmeTakeoff(FlightDeck& deck) {
  if (!deck.FramesUntil(Aligned, static_cast<int>(kAlignLimitSeconds / kFrameSeconds)))
    return "the inertial units did not align";
  if (!Pause(deck)) return "frames";
  // 1-2. The guidance button: the engines, then runway 32 taken.
  if (std::string e = StartEnginesAndReleaseBrakes(deck); !e.empty()) return e;
  // 3. The mode control panel; 4. TO/GA.
  deck.FlightDirectors(true);
  deck.AutothrottleArm(true);
  deck.Flaps(5);
  SetSpeed(deck, 150);
  deck.Press(&CioMcpFields::lnavButton);
  deck.Press(&CioMcpFields::vnavButton);
  if (!Pause(deck)) return "frames";
  if (Fmc().v2Entry != 150) return "TAKEOFF REF lost V2";
  if (MasterFcc().armedPitchMode != kArmedPitchVnav) return "VNAV did not arm";
  deck.ToGa();
  return {};
}

void ReadmePilot::WindAltitudeDown(int feet) {
  // By hand: a few detents a frame, as the knob is spun.
  int detents = (feet - SelectedAltitude()) / 100;
  while (detents < 0) {
    const int turn = std::max(detents, -kWindDetentsPerFrame);
    deck_.TurnAltitude(turn);
    detents -= turn;
  }
  deck_.Frames(3);
}

FlightPhase ReadmePilot::Step() {
  const CSENVOutput& env = Env();
  const CSAEROOutput& aero = Aero();
  const FmcOutputBlock& fmc = Fmc();
  const CSAPFCCOutput& fcc = MasterFcc();
  const double cas = aero.calibratedAirspeed;
  const std::string active = FieldText(fmc.activeWaypointName, sizeof fmc.activeWaypointName);

  // Fresh each time: a step may run frames.
  const auto select = [&](int knots, const std::string& why) { Select(knots, why, MasterFcc()); };
  const auto extend = [&](int flaps, int speed) { Extend(flaps, speed, Aero().calibratedAirspeed); };

  UpdatePhase(kReadmeCruise);

  // 1. The climb-out.
  if (!commanded_ && env.onGround == 0 && env.heightAboveGround > kCommandHeight) {
    commanded_ = true;
    deck_.PressCommand(0);
    deck_.Gear(kGearLeverUp);
    Did("CMD A, gear up");
  }
  if (commanded_ && !cleared_ && flaps_ == 5 && env.heightAboveGround >= kFlaps1Height)
    deck_.Flaps(flaps_ = 1), Did("flaps 1");
  if (commanded_ && !cleared_ && flaps_ == 1 && cas > kFlapsUpSpeed) deck_.Flaps(flaps_ = 0), Did("flaps up");
  // STD past the transition altitude, and again below it in the descent.
  if (!stdUp_ && env.onGround == 0 && env.altitude > kReadmeTransitionAltitude) {
    stdUp_ = true;
    cioECP_L.baroStdButton = 1;
    deck_.Frames(2);
    cioECP_L.baroStdButton = 0;
    Did("STD");
  }
  if (stdUp_ && !stdDown_ && phase_ >= FlightPhase::kDescent && env.altitude < kReadmeTransitionAltitude) {
    stdDown_ = true;
    cioECP_L.baroStdButton = 1;
    deck_.Frames(2);
    cioECP_L.baroStdButton = 0;
    Did("STD");
  }

  // 2. Just before the top of descent the navigation display shows.
  if (phase_ == FlightPhase::kCruise && !cleared_) {
    if (NearTopOfDescent()) {
      cleared_ = true;
      WindAltitudeDown(kReadmeArrivalAltitude);
      Did("MCP altitude " + std::to_string(SelectedAltitude()));
    }
  }

  // 3. The approach.
  if (cleared_ && env.onGround == 0) {
    // VNAV slows for RISAN's 210 kt itself: flaps 1 once slowed to it.
    if (active == "RISAN" && !tuned_) extend(1, kReadmeRisanSpeed);
    if (active == "SEKOR" && !tuned_) {
      tuned_ = true;
      select(kReadmeSekorSpeed, "SEKOR");
      TuneNav(deck_, 0, kArrivalIlsMhz);
      TuneNav(deck_, 1, kArrivalIlsMhz);
      SetCourses(deck_, kArrivalRunwayCourse);
      deck_.Press(&CioMcpFields::appButton);
      phase_ = FlightPhase::kApproach;
      Did("ILS tuned, courses, APP");
    }
    if (selectedSpeed_ == kReadmeSekorSpeed) extend(5, kReadmeSekorSpeed);
    if (!gearDown_ && (GlideslopeAlive() || fcc.pitchMode == kPitchGlideslope)) {
      gearDown_ = true;
      deck_.Gear(kGearLeverDown);
      select(kReadmeGlideslopeSpeed, "gear down");
    }
    if (gearDown_) extend(kGlideslopeFlaps, kReadmeGlideslopeSpeed);
    if (gearDown_ && fcc.pitchMode == kPitchGlideslope) {
      select(kArrivalApproachSpeed, "glideslope captured");
      if (flaps_ >= kGlideslopeFlaps) extend(kLandingFlaps, kArrivalApproachSpeed);
      if (flaps_ == kLandingFlaps && !landingSet_) {
        landingSet_ = true;
        deck_.PressCommand(1);
        Did("CMD B");
      }
    }
    // A speed window opened at the speed flown is dialled back.
    if (selectedSpeed_ != 0 && SelectedSpeed() != selectedSpeed_) {
      SetSpeed(deck_, selectedSpeed_);
      Did("speed " + std::to_string(selectedSpeed_) + " again");
    }
  }

  // 4. On the runway.
  OnTheRunway();
  return phase_;
}

}  // namespace flight
