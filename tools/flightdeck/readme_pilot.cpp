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
// Frames for a knob's value to reach the computers and come back.
constexpr int kKnobSettleFrames = 3;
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

}  // namespace

bool UnitsAligned() {
  const CSNVIRUOutput* a = ModuleData<kSlotCSNVIRU1>();
  const CSNVIRUOutput* b = ModuleData<kSlotCSNVIRU2>();
  return a && b && a->alignState == CSNVIRU::kNavigating && b->alignState == CSNVIRU::kNavigating;
}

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
  if (!deck.FramesUntil(UnitsAligned, static_cast<int>(kAlignLimitSeconds / kFrameSeconds)))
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

int ReadmePilot::Detents() const {
  return pace_.detentsPerSecond > 0 ? std::max(1, static_cast<int>(pace_.detentsPerSecond)) : 1 << 20;
}

bool ReadmePilot::Idle() const { return hand_.empty() && deck_.Seconds() >= busyUntil_; }

void ReadmePilot::Work() {
  while (!hand_.empty() && deck_.Seconds() >= busyUntil_ && deck_.Seconds() >= hand_.front().notBefore) {
    // A task may queue none; it is taken off before it acts.
    Task task = std::move(hand_.front());
    hand_.pop_front();
    if (!task.act()) {
      hand_.push_front(std::move(task));
      break;
    }
  }
}

void ReadmePilot::Queue(double notBefore, std::vector<std::function<bool()>> tasks) {
  hand_.push_back({notBefore, [this] {
                     busyUntil_ = deck_.Seconds() + pace_.reading;
                     return true;
                   }});
  for (auto& t : tasks) hand_.push_back({notBefore, std::move(t)});
  Work();
}

std::function<bool()> ReadmePilot::Button(const std::string& what, std::function<void()> press) {
  return [this, what, press] {
    press();
    busyUntil_ = deck_.Seconds() + pace_.button;
    if (!what.empty()) Did(what);
    return true;
  };
}

std::function<bool()> ReadmePilot::SpeedKnob(int knots, const std::string& what) {
  return [this, knots, what] {
    const int left = knots - SelectedSpeed();
    const int turn = std::clamp(left, -Detents(), Detents());
    if (turn != 0) deck_.TurnSpeed(turn);
    deck_.Frames(kKnobSettleFrames);
    if (pace_.detentsPerSecond > 0) busyUntil_ = deck_.Seconds() + 1;
    if (left != turn) return false;
    Did(what);
    return true;
  };
}

std::function<bool()> ReadmePilot::AltitudeKnob(int feet) {
  return [this, feet] {
    // Spun by hand: a few detents a frame.
    int detents = std::clamp((feet - SelectedAltitude()) / 100, -Detents(), Detents());
    const bool last = detents * 100 == feet - SelectedAltitude();
    while (detents != 0) {
      const int turn = std::clamp(detents, -kWindDetentsPerFrame, kWindDetentsPerFrame);
      deck_.TurnAltitude(turn);
      detents -= turn;
    }
    deck_.Frames(kKnobSettleFrames);
    if (pace_.detentsPerSecond > 0) busyUntil_ = deck_.Seconds() + 1;
    if (!last) return false;
    Did("MCP altitude " + std::to_string(SelectedAltitude()));
    return true;
  };
}

std::function<bool()> ReadmePilot::CourseKnob(int side, int degrees) {
  return [this, side, degrees] {
    const int left = TurnCourse(deck_, side, degrees, Detents());
    if (pace_.detentsPerSecond > 0) busyUntil_ = deck_.Seconds() + 1;
    return left == 0;
  };
}

std::function<bool()> ReadmePilot::Frequency(int side, double mhz) {
  return [this, side, mhz] {
    TuneNav(deck_, side, mhz);
    busyUntil_ = deck_.Seconds() + pace_.frequency;
    return true;
  };
}

std::function<bool()> ReadmePilot::Flap(int flaps) {
  return Button("flaps " + std::to_string(flaps), [this, flaps] { deck_.Flaps(flaps); });
}

FlightPhase ReadmePilot::Step() {
  const CSENVOutput& env = Env();
  const CSAEROOutput& aero = Aero();
  const FmcOutputBlock& fmc = Fmc();
  const CSAPFCCOutput& fcc = MasterFcc();
  const double cas = aero.calibratedAirspeed;
  const double now = deck_.Seconds();
  const std::string active = FieldText(fmc.activeWaypointName, sizeof fmc.activeWaypointName);

  // The flaps once slowed to the step's speed; the lever set as the step
  // is taken (the hand may be late).
  const auto extend = [&](int flaps, int speed, double notBefore) {
    if (!MayExtend(flaps, speed, cas)) return;
    flaps_ = flaps;
    Queue(notBefore, {Flap(flaps)});
  };
  // The speed window set, opened with SPD INTV the first time.
  const auto select = [&](int knots, const std::string& why) {
    std::vector<std::function<bool()>> tasks;
    if (selectedSpeed_ == 0)
      tasks.push_back(Button("", [this] {
        if (MasterFcc().autoSpeedActive) deck_.Press(&CioMcpFields::spdIntvButton);
      }));
    tasks.push_back(SpeedKnob(knots, why + ", speed " + std::to_string(knots)));
    selectedSpeed_ = knots;
    return tasks;
  };
  const auto append = [](std::vector<std::function<bool()>>& to, std::vector<std::function<bool()>> more) {
    for (auto& t : more) to.push_back(std::move(t));
  };

  UpdatePhase(kReadmeCruise);

  // 1. The climb-out.
  if (!commanded_ && env.onGround == 0 && env.heightAboveGround > kCommandHeight) {
    commanded_ = true;
    Queue(now, {Button("", [this] { deck_.PressCommand(0); }),
                Button("CMD A, gear up", [this] { deck_.Gear(kGearLeverUp); })});
  }
  if (commanded_ && !cleared_ && flaps_ == 5 && env.heightAboveGround >= kFlaps1Height)
    flaps_ = 1, Queue(now, {Flap(1)});
  if (commanded_ && !cleared_ && flaps_ == 1 && cas > kFlapsUpSpeed) flaps_ = 0, Queue(now, {Flap(0)});
  // STD past the transition altitude, and again below it in the descent.
  const auto pressStd = [this] {
    cioECP_L.baroStdButton = 1;
    deck_.Frames(2);
    cioECP_L.baroStdButton = 0;
  };
  if (!stdUp_ && env.onGround == 0 && env.altitude > kReadmeTransitionAltitude) {
    stdUp_ = true;
    Queue(now, {Button("STD", pressStd)});
  }
  if (stdUp_ && !stdDown_ && phase_ >= FlightPhase::kDescent && env.altitude < kReadmeTransitionAltitude) {
    stdDown_ = true;
    Queue(now, {Button("STD", pressStd)});
  }

  // 2. Just before the top of descent the navigation display shows.
  if (phase_ == FlightPhase::kCruise && !cleared_) {
    if (NearTopOfDescent()) {
      cleared_ = true;
      Queue(now, {AltitudeKnob(kReadmeArrivalAltitude)});
    }
  }

  // 3. The approach; each step's cue seen now, the step taken after the
  // trainee's delay.
  const double cued = now + pace_.approachDelay;
  if (cleared_ && env.onGround == 0) {
    // VNAV slows for RISAN's 210 kt itself: flaps 1 once slowed to it.
    if (active == "RISAN" && !tuned_ && !flaps1Cued_ && MayExtend(1, kReadmeRisanSpeed, cas)) {
      flaps1Cued_ = true;
      extend(1, kReadmeRisanSpeed, cued);
    }
    if (active == "SEKOR" && !tuned_) {
      tuned_ = true;
      phase_ = FlightPhase::kApproach;
      std::vector<std::function<bool()>> tasks = select(kReadmeSekorSpeed, "SEKOR");
      Queue(cued, std::move(tasks));
      Queue(cued, {Frequency(0, kArrivalIlsMhz), Frequency(1, kArrivalIlsMhz)});
      Queue(cued, {CourseKnob(0, kArrivalRunwayCourse), CourseKnob(1, kArrivalRunwayCourse)});
      Queue(cued, {Button("ILS tuned, courses, APP", [this] { deck_.Press(&CioMcpFields::appButton); })});
    }
    if (selectedSpeed_ == kReadmeSekorSpeed && Idle()) extend(5, kReadmeSekorSpeed, now);
    if (!gearDown_ && (GlideslopeAlive() || fcc.pitchMode == kPitchGlideslope)) {
      gearDown_ = true;
      std::vector<std::function<bool()>> tasks{Button("", [this] { deck_.Gear(kGearLeverDown); })};
      append(tasks, select(kReadmeGlideslopeSpeed, "gear down"));
      Queue(cued, std::move(tasks));
    }
    if (gearDown_ && Idle()) extend(kGlideslopeFlaps, kReadmeGlideslopeSpeed, now);
    if (gearDown_ && fcc.pitchMode == kPitchGlideslope && Idle()) {
      if (selectedSpeed_ != kArrivalApproachSpeed)
        Queue(now, select(kArrivalApproachSpeed, "glideslope captured"));
      if (flaps_ >= kGlideslopeFlaps) extend(kLandingFlaps, kArrivalApproachSpeed, now);
      if (flaps_ == kLandingFlaps && !landingSet_) {
        landingSet_ = true;
        Queue(now, {Button("CMD B", [this] { deck_.PressCommand(1); })});
      }
    }
    // A speed window opened at the speed flown is dialled back.
    if (selectedSpeed_ != 0 && SelectedSpeed() != selectedSpeed_ && Idle())
      Queue(now, {SpeedKnob(selectedSpeed_, "speed " + std::to_string(selectedSpeed_) + " again")});
  }
  Work();

  // 4. On the runway.
  OnTheRunway();
  return phase_;
}

}  // namespace flight
