// The CDU pages a pilot reads in the sample flight, flown by the sample
// pilot on the whole trainer: the progress page's last waypoint at every
// passage, and the climb, cruise, descent, thrust-limit, legs and progress
// pages as the left CDU shows them in the climb, the cruise, the descent
// and on the runway at the end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "build_paths.h"
#include "display_checks.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "flown_once.h"
#include "fms/csfmfmc.h"
#include "fms/fmc_options.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/progress_page.h"
#include "instructor.h"
#include "io/cio_mcp.h"
#include "mcp_settings.h"
#include "published_blocks.h"
#include "sample_pilot.h"

extern CSFMFMC cSFMFMC1;
extern CIO_MCP cioMCP;

namespace {

using flight::Env;
using flight::FlightDeck;
using flight::FlightPhase;
using flight::Fmc;

constexpr int kFramesPerSecond = 10;
constexpr double kFlightLimitSeconds = 60 * 60;

std::string ActiveWaypoint() {
  return flight::FieldText(Fmc().activeWaypointName, sizeof Fmc().activeWaypointName);
}

// A waypoint passed: where the aircraft was in the frame the FMC's active
// waypoint moved on, and what the progress page's last-waypoint record
// held a second later.
struct Passage {
  std::string fix;
  double altitude;
  double seconds;
  std::string recorded;
  int recordedAltitude;
};

struct Recording {
  std::string stopped;
  std::vector<Passage> passages;
  std::map<std::string, std::string> screens;  // "stage page" -> the CDU's screen
  std::string Screens() const {
    std::string out;
    for (const auto& [name, screen] : screens) out += name + "\n" + screen;
    return out;
  }
};

std::string RecordIdent() {
  const CPAGE64* page = cSFMFMC1.pageManager.Find<CPAGE64>();
  return page ? std::string(page->last.ident, strnlen(page->last.ident, sizeof page->last.ident)) : "";
}

// Shows pages on the left CDU by its keys and keeps each screen; with
// TARVEN_PAGE_SCREENSHOTS naming a folder, also the trainer's screen as a
// picture.
bool Look(FlightDeck& deck, Recording& rec, const std::string& stage,
          const std::vector<std::pair<std::string, std::string>>& pages) {
  for (const auto& [name, keys] : pages) {
    if (!deck.Keys(keys)) return false;
    rec.screens[stage + " " + name] = deck.CduScreen();
    if (const char* folder = std::getenv("TARVEN_PAGE_SCREENSHOTS")) {
      QCoreApplication::processEvents();
      QGuiApplication::primaryScreen()->grabWindow(0).save(
          QString::fromStdString(std::string(folder) + "/" + stage + "_" + name + ".png"));
    }
  }
  return deck.Keys("F7");  // back to LEGS
}

bool Fly(FlightDeck& deck, flight::SamplePilot& pilot, Recording& rec) {
  const auto stop = [&](const std::string& why) {
    rec.stopped = why;
    return false;
  };
  std::string active;
  int pending = -1;  // the passage whose record is read a second later
  const auto second = [&] {
    for (int i = 0; i < kFramesPerSecond; ++i) {
      if (!deck.Frame()) return false;
      const std::string now = ActiveWaypoint();
      if (!Env().onGround && !active.empty() && now != active) {
        rec.passages.push_back({active, Env().altitude, deck.Seconds(), "", 0});
        pending = static_cast<int>(rec.passages.size()) - 1;
      }
      active = now;
    }
    if (pending >= 0) {
      rec.passages[pending].recorded = RecordIdent();
      rec.passages[pending].recordedAltitude = cSFMFMC1.pageManager.Find<CPAGE64>()->last.altitude;
      pending = -1;
    }
    pilot.Step();
    return true;
  };
  if (const std::string e = flight::StartEnginesAndReleaseBrakes(deck); !e.empty()) return stop(e);
  if (!flight::KeyCruiseAltitude(deck, flight::kWholeFlightCruise)) return stop(deck.CduScreen());
  if (!flight::KeyApproachSpeed(deck)) return stop(deck.CduScreen());
  if (!deck.Frames(100)) return stop("frames");
  flight::SetUpForTakeoff(deck, [&](const std::string& step) {
    if (step == "ALT") flight::SetAltitude(deck, flight::kWholeFlightCruise);
  });
  if (!deck.Keys("F7")) return stop("LEGS");
  bool climb = false, cruise = false, descent = false;
  while (pilot.Phase() != FlightPhase::kStopped && deck.Seconds() < kFlightLimitSeconds) {
    if (!second()) return stop("frames");
    if (!climb && pilot.Phase() == FlightPhase::kClimb && Env().altitude > 8000) {
      climb = true;
      if (!Look(deck, rec, "climb", {{"CLB", "F5"}, {"CRZ", "F15"}, {"DES", "F15"}, {"N1", "F13"}}))
        return stop("climb pages");
    }
    if (!cruise && pilot.Phase() == FlightPhase::kCruise) {
      cruise = true;
      if (!Look(deck, rec, "cruise",
                {{"CLB", "F5 F14"}, {"CRZ", "F15"}, {"DES", "F15"}, {"N1", "F13"}, {"RTE", "F2 F14"}}))
        return stop("cruise pages");
    }
    if (!descent && pilot.Phase() == FlightPhase::kDescent && Env().altitude < 9000) {
      descent = true;
      if (!Look(deck, rec, "descent",
                {{"CLB", "F5 F15"}, {"CRZ", "F14 F14"}, {"DES", "F5"}, {"N1", "F13"}, {"LEGS", "F7"}}))
        return stop("descent pages");
    }
  }
  if (pilot.Phase() != FlightPhase::kStopped) return stop("no stop on the runway");
  if (!Look(deck, rec, "landed", {{"PROG", "F10"}, {"RTE", "F2 F14"}})) return stop("landed pages");
  return true;
}

class PagesInFlight : public flight::FlownOnce<Recording> {
 protected:
  static void SetUpTestSuite() { FlySampleOnce(Fly); }
  void SetUp() override { ASSERT_EQ(Rec().stopped, "") << Rec().Screens(); }
};

// Every waypoint passed in the air is the last waypoint a second later,
// with the altitude at which it was passed.
TEST_F(PagesInFlight, TheLastWaypointIsTheOneJustPassedAtItsAltitude) {
  ASSERT_GE(Rec().passages.size(), 5u);
  for (const Passage& p : Rec().passages) {
    EXPECT_EQ(p.recorded, p.fix) << p.seconds << " s";
    EXPECT_NEAR(p.recordedAltitude, p.altitude, 100) << p.fix << " at " << p.seconds << " s";
  }
  std::printf("%s", Rec().Screens().c_str());
}

// The climb and cruise pages once their phase is over keep the cruise
// altitude line under its label; the descent page in the descent shows the
// constraint ahead, the end point and the way to it, and level in the
// cruise its present rate reads no minus sign.
TEST_F(PagesInFlight, ThePagesOfPhasesPassedAndTheDescentPageInTheDescent) {
  const auto screen = [](const char* name) {
    const auto it = Rec().screens.find(name);
    return it == Rec().screens.end() ? std::string() : it->second;
  };
  for (const char* name : {"cruise CLB", "descent CLB", "descent CRZ"})
    EXPECT_NE(screen(name).find("| CRZ ALT"), std::string::npos) << name << "\n" << screen(name);
  const std::string descent = screen("descent DES");
  EXPECT_NE(descent.find("AT RISAN|"), std::string::npos) << descent;
  EXPECT_NE(descent.find("RISAN/5000|"), std::string::npos) << descent;
  EXPECT_EQ(descent.find("-.- ---- ----"), std::string::npos) << descent;
  EXPECT_EQ(screen("cruise DES").find(" -0|"), std::string::npos) << screen("cruise DES");
}

// The MCP altitude intervention with VNAV_OPTION_D set: the sample flight
// cleared to FL130 in the climb, where the crew keyed FL120, and in the
// cruise down to 11,000 ft. The climb goes on to the new level and levels
// there; the cruise descends to it. Each time PERF INIT takes the altitude
// over as the cruise altitude.
struct Intervention {
  double seconds = -1;               // when ALT INTV was pressed
  int cruiseAltitude = 0;            // PERF INIT's cruise altitude 30 s later
  double highest = 0, lowest = 1e9;  // ft, flown in the 4 minutes after
  double levelAt = 0;                // ft, at the end of those minutes
  bool vnavLevel = false;            // VNAV engaged holding that level
  bool vnavAfter20 = false;          // VNAV engaged 20 s after the press
  std::string log;
};

struct InterventionFlight {
  std::string stopped;
  Intervention climb, cruise;
};

constexpr int kKeyedCruise = 12000, kClimbIntervention = 13000, kCruiseIntervention = 11000;

bool VnavEngaged() {
  const int m = flight::MasterFcc().pitchMode;
  return m == kPitchVnav || IsVnavSubMode(m) || ((m == kPitchAltHold) && flight::MasterFcc().vnavEngaged);
}

int PerfInitCruiseAltitude() {
  const CPAGE02* page = cSFMFMC1.pageManager.Find<CPAGE02>();
  return page ? page->cruiseAltitude : 0;
}

// ALT INTV with the MCP altitude turned to `feet`, then up to four minutes
// of flight, until the aircraft has held a level 10 s (the autopilot flies,
// the pilot does nothing more).
bool Intervene(FlightDeck& deck, int feet, Intervention& out) {
  flight::SetAltitude(deck, feet);
  deck.Press(&CioMcpFields::altIntvButton);
  out.seconds = deck.Seconds();
  int level = 0;
  for (int s = 0; s < 240 && level < 10; ++s) {
    if (!deck.Frames(kFramesPerSecond)) return false;
    if (s == 20) out.vnavAfter20 = VnavEngaged();
    if (s == 30) out.cruiseAltitude = PerfInitCruiseAltitude();
    const double altitude = Env().altitude;  // the block is packed
    out.highest = std::max(out.highest, altitude);
    out.lowest = std::min(out.lowest, altitude);
    level = s > 30 && std::fabs(flight::Aero().verticalSpeed) < 100 ? level + 1 : 0;
    if (s % 20 == 0) {
      char line[120];
      std::snprintf(line, sizeof line, "%4d s alt %6.0f pitch %2d perf init %d vnav crz %.0f\n", s, altitude,
                    int{flight::MasterFcc().pitchMode}, PerfInitCruiseAltitude(),
                    cSFMFMC1.verticalGuidance->CruiseAltitude());
      out.log += line;
    }
  }
  out.levelAt = Env().altitude;
  out.vnavLevel = level >= 10 && VnavEngaged();
  return true;
}

void FlyInterventions(FlightDeck& deck, InterventionFlight& rec) {
  const auto stop = [&](const std::string& why) { rec.stopped = why; };
  flight::SamplePilot pilot{deck, kKeyedCruise};
  if (const std::string e = flight::StartEnginesAndReleaseBrakes(deck); !e.empty()) return stop(e);
  if (!flight::KeyCruiseAltitude(deck, kKeyedCruise)) return stop(deck.CduScreen());
  if (!deck.Frames(100)) return stop("frames");
  flight::SetUpForTakeoff(deck, [&](const std::string& step) {
    if (step == "ALT") flight::SetAltitude(deck, kKeyedCruise);
  });
  // The pilot flies the take-off and the climb-out, flaps up.
  while (!(pilot.Phase() == FlightPhase::kClimb && Env().altitude > 8000 && pilot.Flaps() == 0)) {
    if (deck.Seconds() > kFlightLimitSeconds || !deck.Frames(kFramesPerSecond)) return stop("no climb");
    pilot.Step();
  }
  if (!Intervene(deck, kClimbIntervention, rec.climb)) return stop("frames");
  if (cSFMFMC1.flightPhase != 4) return stop("no cruise at the new level");
  if (!Intervene(deck, kCruiseIntervention, rec.cruise)) return stop("frames");
}

class AltitudeInterventionFlight : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    FmcSetLocalTimeSource(&flight::NoonClock);
    deck_ = std::make_unique<FlightDeck>(TARVEN_BUILD_ROOT);
    deck_->SetOption(kFmcOptionsSection, "VNAV_OPTION_D", "1");
    rec_ = std::make_unique<InterventionFlight>();
    if (const std::string e = flight::StartAligned(*deck_); !e.empty()) {
      rec_->stopped = "not aligned: " + e;
      return;
    }
    FlyInterventions(*deck_, *rec_);
  }
  static void TearDownTestSuite() {
    rec_.reset();
    deck_.reset();
    FmcSetLocalTimeSource(nullptr);
  }
  static const InterventionFlight& Rec() { return *rec_; }

 private:
  static std::unique_ptr<FlightDeck> deck_;
  static std::unique_ptr<InterventionFlight> rec_;
};
std::unique_ptr<FlightDeck> AltitudeInterventionFlight::deck_;
std::unique_ptr<InterventionFlight> AltitudeInterventionFlight::rec_;

TEST_F(AltitudeInterventionFlight, InTheClimbVnavClimbsOnToTheNewLevel) {
  const Intervention& i = Rec().climb;
  ASSERT_GE(i.seconds, 0) << Rec().stopped;
  EXPECT_EQ(i.cruiseAltitude, kClimbIntervention) << i.log;
  EXPECT_GT(i.highest, kKeyedCruise + 500) << i.log;
  EXPECT_NEAR(i.levelAt, kClimbIntervention, 150) << i.log;
  EXPECT_TRUE(i.vnavLevel) << i.log;
}

// The short sample route leaves less than 50 NM to the top of descent in
// the cruise: the intervention starts the descent early, VNAV flies it
// down to the MCP altitude and the aircraft levels there.
TEST_F(AltitudeInterventionFlight, InTheCruiseVnavDescendsToTheNewLevel) {
  const Intervention& i = Rec().cruise;
  ASSERT_EQ(Rec().stopped, "") << Rec().climb.log;
  EXPECT_LT(i.lowest, kClimbIntervention - 1000) << i.log;
  EXPECT_TRUE(i.vnavAfter20) << i.log;
  EXPECT_NEAR(i.levelAt, kCruiseIntervention, 150) << i.log;
}

}  // namespace
