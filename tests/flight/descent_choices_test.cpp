// The pilot's descent choices on the running trainer, keyed on the CDU in
// the cruise of the sample flight at FL120: a forecast wind on DES
// FORECASTS and a selected speed on DES move the top of descent and the
// arrival the pages show; DES NOW starts the descent at once and VNAV flies
// it at the selected speed, DES's VERT DEV showing the deviation the ND's
// scale shows. The flight is flown once, from the take-off to
// the cruise by the sample pilot, then on from the cruise with the choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "build_paths.h"
#include "display_checks.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "fms/csfmfmc.h"
#include "instructor.h"
#include "mcp_settings.h"
#include "published_blocks.h"
#include "sample_pilot.h"

extern CSFMFMC cSFMFMC1;

namespace {

using flight::FlightDeck;
using flight::FlightPhase;

constexpr int kFramesPerSecond = 10;
// The longest the predictions may take to settle after an EXEC, frames.
constexpr int kPredictionFrames = 600;
// DES NOW: the FMC in the descent within this of the EXEC key, s. EXEC
// changes the route (its constraints before the descent go), and vertical
// guidance waits for the route's new predictions, about 3 s.
constexpr double kDescentStartSeconds = 5.0;
// Vertical guidance's flight phase in the descent.
constexpr int kDescentPhase = 7;
// The selected speed, flown within this once reached, kt.
constexpr int kSelectedSpeed = 280;
constexpr double kSpeedTolerance = 5.0;
// DES shows the deviation in whole feet, and its page may be drawn a frame
// before the display unit takes the FMC's block: ft.
constexpr double kDeviationTolerance = 10.0;

// What DES shows of the top of descent: its time (s of day, from hhmm.mZ)
// and the distance to it (NM); -1 each when the page shows none.
struct TopOfDescent {
  double time = -1, distance = -1;
};

// The LSXB runway's predicted arrival as the FMC publishes it with its
// route image (s of day); -1 without one.
double RunwayArrival() {
  for (const FmcMapRouteEntry& e : flight::ActiveRouteImage()) {
    const std::string ident = flight::FieldText(e.fixIdent, sizeof e.fixIdent);
    const float t = e.predictedTime;  // the entries are packed
    if (ident.rfind("RW", 0) == 0 && e.fixLat != -999.0f && t > 0) return t;
  }
  return -1;
}

bool VnavEngaged() {
  const int m = flight::MasterFcc().pitchMode;
  return m == kPitchVnav || m == kPitchVnavPath || m == kPitchVnavSpeed || m == kPitchVnavLevel;
}

class DescentChoices : public ::testing::Test {
 protected:
  void SetUp() override { FmcSetLocalTimeSource(&flight::NoonClock); }
  void TearDown() override { FmcSetLocalTimeSource(nullptr); }

  // Frames until the active route's predictions are valid with no pass
  // running.
  bool Settle() {
    const FlightPlan& p = cSFMFMC1.planSet.plans[0];
    return deck.Frames(kFramesPerSecond) &&
           deck.FramesUntil([&] { return p.predictionsValid && !p.fullPassState && !p.updatePassState; },
                            kPredictionFrames);
  }
  // DES, its "TO T/D" line (row 4): "  .774/312   1213.8Z    13".
  TopOfDescent ReadDes() {
    TopOfDescent t;
    if (!deck.Keys("VNAV NEXT-PAGE")) return t;
    const std::string row = deck.CduRow(4);
    const size_t z = row.find('Z');
    if (z == std::string::npos || z < 6) return t;
    const double hhmm = std::atof(row.substr(z - 6, 6).c_str());
    t.time = std::floor(hhmm / 100) * 3600 + std::fmod(hhmm, 100) * 60;
    t.distance = std::atof(row.substr(z + 1).c_str());
    return t;
  }

  // DES's VERT DEV (4L: "150HI", "80LO"), ft above the path; false while
  // the line is blank.
  bool ReadVerticalDeviation(double* feet) {
    const std::string row = deck.CduRow(8).substr(0, 12);
    std::smatch m;
    static const std::regex kDeviation("([0-9]+)(HI|LO)");
    if (!std::regex_search(row, m, kDeviation)) return false;
    *feet = std::atof(m[1].str().c_str()) * (m[2] == "HI" ? 1 : -1);
    return true;
  }

  FlightDeck deck{TARVEN_BUILD_ROOT};
};

TEST_F(DescentChoices, TheForecastWindSelectedSpeedAndDescendNowReachThePredictionsAndTheFlight) {
  ASSERT_EQ(flight::StartAligned(deck), "");
  flight::SamplePilot pilot{deck, flight::kWholeFlightCruise};
  ASSERT_EQ(flight::SetUpWholeFlight(deck), "");
  for (int s = 0; s < 30 * 60 && pilot.Phase() != FlightPhase::kCruise; ++s) {
    ASSERT_TRUE(deck.Frames(kFramesPerSecond));
    pilot.Step();
  }
  ASSERT_EQ(pilot.Phase(), FlightPhase::kCruise);

  // The top of descent and the arrival before and after a change keyed on
  // the CDU, the predictions settled each time.
  struct Change {
    const char* what;
    const char* keys;
    // s the top of descent's time and the arrival move by
    double laterTopOfDescentMin, laterTopOfDescentMax;
    double laterArrivalMin, laterArrivalMax;
  };
  const Change changes[] = {
      // Head on the arrival's last three legs (339 deg), across its
      // long leg south.
      {"a 50 kt forecast wind from 340 at 8000 ft", "VNAV NEXT-PAGE 6L 8000 3L 340/50 3R EXEC", 6, 120, 15,
       120},
      {"the forecast deleted", "VNAV NEXT-PAGE 6L DEL 3L EXEC", -120, -6, -120, -15},
      // 280 kt down to the arrival's 210 kt constraint: slower than the
      // economy 312 kt above FL100, faster than 240 kt below it. The top of
      // descent begins with the level slowdown from the Mach .601 cruise
      // (about 322 kt), 32 kt more of it to 280 than to 312 kt: that takes
      // back about 24 s of the 30 s later start, and what is left lies
      // within DES's tenth of a minute. Not earlier, and the arrival earlier.
      {"SEL SPD 280 with the speed restriction deleted", "VNAV NEXT-PAGE 280 2L DEL 3L EXEC", 0, 300, -300,
       -5},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Settle());
    const TopOfDescent before = ReadDes();
    const double arrivalBefore = RunwayArrival();
    ASSERT_GT(before.time, 0) << deck.CduScreen();
    ASSERT_GT(arrivalBefore, 0);
    ASSERT_TRUE(deck.Keys(c.keys)) << deck.Error();
    ASSERT_TRUE(Settle());
    const TopOfDescent after = ReadDes();
    const double arrival = RunwayArrival();
    std::printf("%s: T/D %.0f s %.1f NM -> %.0f s %.1f NM, arrival %.0f -> %.0f s\n", c.what, before.time,
                before.distance, after.time, after.distance, arrivalBefore, arrival);
    EXPECT_GE(after.time - before.time, c.laterTopOfDescentMin) << deck.CduScreen();
    EXPECT_LE(after.time - before.time, c.laterTopOfDescentMax) << deck.CduScreen();
    EXPECT_GE(arrival - arrivalBefore, c.laterArrivalMin);
    EXPECT_LE(arrival - arrivalBefore, c.laterArrivalMax);
  }
  // DES shows the selected speed in force.
  ASSERT_TRUE(deck.Keys("VNAV NEXT-PAGE"));
  EXPECT_NE(deck.CduRow(4).find("/" + std::to_string(kSelectedSpeed)), std::string::npos) << deck.CduScreen();

  // DES NOW with the arrival's clearance set: the descent starts at once,
  // on VNAV, and is flown at the selected speed.
  flight::SetAltitude(deck, flight::kArrivalClearance);
  ASSERT_TRUE(deck.Keys("VNAV NEXT-PAGE 6R")) << deck.Error();
  ASSERT_NE(deck.CduRow(12).find("ERASE"), std::string::npos) << "DES NOW armed\n" << deck.CduScreen();
  const double pressed = deck.Seconds();
  ASSERT_TRUE(deck.Keys("EXEC"));
  const FmcOutputBlock& fmc = *ModuleData<kSlotCSFMFMC>();
  ASSERT_TRUE(deck.FramesUntil([&] { return fmc.vnavPhaseOut == kDescentPhase; },
                               static_cast<int>(kDescentStartSeconds * kFramesPerSecond)))
      << "the FMC never entered the descent";
  const double started = deck.Seconds() - pressed;
  std::printf("DES NOW: the descent %.1f s after EXEC\n", started);
  EXPECT_LE(started, kDescentStartSeconds);
  EXPECT_EQ(+flight::MasterFcc().pitchMode, kPitchVnavPath);
  ASSERT_TRUE(
      deck.FramesUntil([] { return ModuleData<kSlotCSAERO>()->verticalSpeed < -500; }, 10 * kFramesPerSecond))
      << "descending";
  // The descent flown, each second, until the deceleration for the
  // arrival's speed constraint: the target is the selected speed. The
  // early descent's fixed rate leaves the speed to the autothrottle, which
  // swings about it (up to 12 kt past it after the acceleration); on speed
  // (VNAV SPD) the pitch holds it.
  // Each second too, DES's VERT DEV against the ND's path-deviation scale:
  // the same deviation whenever the scale shows one off the path, and no
  // scale while DES shows none.
  int seconds = 0, flown = 0, onSpeed = 0, onSpeedOff = 0, deviations = 0;
  double sum = 0, worst = 0;
  for (; seconds < 240; ++seconds) {
    ASSERT_TRUE(deck.Frames(kFramesPerSecond));
    const float target = fmc.vnavTargetSpeed;
    if (std::lround(target) != kSelectedSpeed) break;
    EXPECT_TRUE(VnavEngaged()) << deck.Seconds() - pressed << " s after DES NOW";
    double nd = 0, des = 0;
    const bool scale = flight::NdPathDeviation(&nd);
    const bool shown = ReadVerticalDeviation(&des);
    if (scale && nd != 0) {
      ++deviations;
      EXPECT_TRUE(shown) << "the ND shows " << nd << " ft, DES none\n" << deck.CduScreen();
      if (shown) {
        EXPECT_NEAR(des, nd, kDeviationTolerance) << deck.CduScreen();
      }
    }
    if (!shown) {
      EXPECT_FALSE(scale) << "the ND shows " << nd << " ft, DES none";
    }
    const double cas = ModuleData<kSlotCSAERO>()->calibratedAirspeed;
    if (flown == 0 && std::fabs(cas - kSelectedSpeed) > kSpeedTolerance) continue;  // accelerating
    ++flown, sum += cas;
    worst = std::max(worst, std::fabs(cas - kSelectedSpeed));
    if (flight::MasterFcc().pitchMode == kPitchVnavSpeed) {
      ++onSpeed;
      if (std::fabs(cas - kSelectedSpeed) > kSpeedTolerance) ++onSpeedOff;
    }
  }
  std::printf("SEL SPD: %d s at the target, mean %.1f kt, worst %.1f kt off; %d s on speed\n", flown,
              flown ? sum / flown : 0.0, worst, onSpeed);
  std::printf("VERT DEV against the ND's scale: %d s\n", deviations);
  EXPECT_GT(deviations, 20) << "seconds the ND's scale showed a deviation";
  ASSERT_GT(flown, 60) << "seconds flown at the selected speed, of " << seconds;
  EXPECT_NEAR(sum / flown, kSelectedSpeed, kSpeedTolerance);
  EXPECT_LT(worst, kSelectedSpeed * 0.05);
  EXPECT_GT(onSpeed, 20);
  EXPECT_EQ(onSpeedOff, 0);
  const double altitude = ModuleData<kSlotCSENV>()->altitude;  // the block is packed
  EXPECT_LT(altitude, flight::kWholeFlightCruise - 2000);
}

}  // namespace
