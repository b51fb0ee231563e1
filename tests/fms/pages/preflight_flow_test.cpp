// The preflight of the sample flight LSXA - LSXB as a pilot keys it on the
// left CDU, nothing but keys: position initialisation, the company route
// with its departure, arrival and ILS approach, performance initialisation,
// takeoff reference and EXEC. Each step is a key script and what the CDU
// shows once it has been keyed. The inertial references and the engines
// stand in as their published blocks, parked on the ramp at LSXA.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csnviru_output.h"
#include "fms/guidance/guidance_set.h"
#include "fms/guidance/lateral_objects.h"
#include "fms/guidance/path_services.h"
#include "fms/guidance/seq_object.h"
#include "fms/page_ids.h"
#include "fms/pages/pos_init_page.h"
#include "guidance/perf_model_fixture.h"
#include "page_screen.h"
#include "pages_fixture.h"

namespace {

class PreflightFlowTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    env.latitude = 47.4647;
    env.longitude = 8.5492;
    for (CSNVIRUOutput& r : iru) {
      r.alignState = kIruModeAligning;
      r.alignFlashRequest = 1;
    }
    harness.SetSlot<kSlotCSNVIRU1>(&iru[0]);
    harness.SetSlot<kSlotCSNVIRU2>(&iru[1]);
    engines.fuelQuantity = 20000.0;  // lb
    harness.SetSlot<kSlotCSENG>(&engines);
  }
  // Presses a key script's keys, one key a frame with frames between.
  void Keys(const std::string& script) {
    std::vector<int> codes;
    std::string error;
    ASSERT_TRUE(KeyScriptCodes(script, codes, error)) << error;
    for (int code : codes) Press(code, 2);
    Frames(2);
  }

  CSNVIRUOutput iru[2]{};
  CSENGOutput engines{};
};

// One step of the preflight: the keys pressed, then the page shown and the
// rows expected on it (row number, text, or its start when `prefix`).
struct Row_ {
  int row;
  const char* text;
  bool prefix = false;
};
struct Step {
  const char* keys;
  int page;
  std::vector<Row_> rows;
};

TEST_F(PreflightFlowTest, TheSampleRouteIsKeyedIntoAnActiveRouteWithItsProceduresAndPerformance) {
  StartUp();
  const std::vector<Step> steps = {
      // Position initialisation: the reference airport gives its position.
      {"INIT-REF 6L 2L", kPosInitPage, {{0, "      POS INIT     1/3"}}},
      {"LSXA 2L", kPosInitPage, {{4, "LSXA  N47'27.9 E008'33.0"}}},
      // The position typed as the reference airport shows it: the lines
      // offer no copy of it.
      {"CLR N4727.9E00833.0 4R", kPosInitPage, {{8, "      N47'27.9 E008'33.0"}}},
      // The company route, activated and executed.
      {"6R XAXB01 2L",
       kRoutePage,
       {{2, "LSXA                LSXB"},
        {4, "XAXB01", true},
        {8, "ARVO1A.ARVOS       ARVOS"},
        {12, "               ACTIVATE>"}}},
      {"6R EXEC", kRoutePage, {{0, " ACT   RTE 1         1/1"}, {12, "              PERF INIT>"}}},
      // The departure runway for the company route's departure.
      {"F3 1L", kDepArrPage, {{0, " LSXA DEPARTURES     1/1"}, {2, "ARVO1A <ACT>          14"}}},
      {"2R EXEC", kDepArrPage, {{2, "ARVO1A <ACT>          14"}, {4, "             <ACT>    32"}}},
      // The arrival and the ILS approach at LSXB.
      {"F3 2R", kDepArrPage, {{0, " LSXB ARRIVALS       1/1"}, {2, "TENO1B             ILS34"}}},
      {"1L 1R EXEC", kDepArrPage, {{2, "TENO1B <ACT> <ACT> ILS34"}, {6, "             <ACT>    34"}}},
      {"LEGS",
       kLegsPage,
       {{0, "ACT RTE 1 LEGS       1/3"}, {2, "DA32", true}, {4, "XMD", true}, {6, "ARVOS", true}}},
      // Performance initialisation.
      {"INIT-REF 6L 3L 97.3 3L 5.4 4L 80 5L FL350 1R",
       kPerfInitPage43,
       {{2, "117.3              FL350"}, {6, "97.3", true}, {8, "5.4", true}, {10, "80", true}}},
      {"EXEC", kPerfInitPage43, {{0, "     ACT PERF INIT"}}},
      // The company route ends at ARVOS and the arrival starts at TABIR: the
      // discontinuity between them closed on the legs page.
      {"LEGS CLR 5L 4L",
       kLegsPage,
       {{0, "MOD RTE 1 LEGS       1/3"}, {6, "ARVOS", true}, {8, "TABIR", true}}},
      {"EXEC", kLegsPage, {{0, "ACT RTE 1 LEGS       1/3"}, {8, "TABIR", true}, {10, "RISAN", true}}},
      // Takeoff reference.
      {"INIT-REF 6L 3L 6R 15 1L",
       kTakeoffRef3Page,
       {{0, "      TAKEOFF REF    1/2"}, {2, "15'C  59'F", true}}},
      // The bundled options compute no takeoff speeds: the pilot types them.
      {"140 1R 145 2R 150 3R",
       kTakeoffRef3Page,
       {{2, "15'C  59'F           140"}, {4, "--'C  ---'F          145"}, {6, "                     150"}}},
  };
  for (const Step& s : steps) {
    Keys(s.keys);
    SCOPED_TRACE(std::string(s.keys) + "\n" + Screen());
    EXPECT_EQ(Page(), s.page);
    for (const Row_& r : s.rows) {
      if (r.prefix)
        EXPECT_EQ(Row(r.row).substr(0, std::string(r.text).size()), r.text) << r.row;
      else
        EXPECT_EQ(Row(r.row), r.text) << r.row;
    }
  }
  // The active route as the FMC publishes it: from LSXA runway 32 to LSXB
  // runway 34.
  EXPECT_EQ(fmc->planSet.plans[1].status, 1);
  EXPECT_STREQ(fmc->output.depRunwayName, "RW32");
  EXPECT_STREQ(fmc->output.arrRunwayName, "RW34");
  EXPECT_STREQ(fmc->output.arrAirportIdent, "LSXB");
  const int32_t v2 = fmc->output.v2Entry;  // the block is packed
  EXPECT_EQ(v2, 150);
}

}  // namespace

namespace {

// The route images the map reads place every leg of the keyed route, from
// the company route's first waypoint on, and after the departure from the
// runway on: the lateral path of each leg starts from the placed start.
TEST_F(PreflightFlowTest, EveryLegOfTheKeyedRouteIsPlacedInTheRouteImages) {
  FmcPathServices services(*fmc);
  FmcLateralObjects lateral(*fmc);
  FmcSequencing sequencing(*fmc, &lateral.lnav);
  StartUp();
  struct Stage {
    const char* keys;
    std::vector<std::string> idents;
  };
  const std::vector<Stage> stages = {
      {"INIT-REF 6L 2L LSXA 2L CLR N4727.9E00833.0 4R 6R XAXB01 2L 6R EXEC", {"LSXA", "XMD", "ARVOS"}},
      {"F3 1L 2R EXEC", {"RW32", "DA32", "XMD", "ARVOS"}},
  };
  for (const Stage& stage : stages) {
    Keys(stage.keys);
    Frames(10);
    for (int image : {0, 1}) {  // the active route and route 1
      SCOPED_TRACE(std::string(stage.keys) + " image " + std::to_string(image));
      const int count = fmc->output.routeImageCounts[image];  // the block is packed
      ASSERT_EQ(count, static_cast<int>(stage.idents.size()));
      for (size_t i = 0; i < stage.idents.size(); ++i) {
        const FmcMapRouteEntry& e = fmc->output.routeImages[image][i];
        SCOPED_TRACE(stage.idents[i]);
        EXPECT_EQ(std::string(e.fixIdent), stage.idents[i]);
        EXPECT_TRUE(e.fixLat != -999.0f);
        EXPECT_TRUE(e.fixLon != -999.0f);
        if (i > 0) {  // the legs after the start: a line between two points
          EXPECT_TRUE(e.point2Lat != -999.0f);
          EXPECT_TRUE(e.point2Lon != -999.0f);
          EXPECT_TRUE(e.point1Lat != -999.0f);
          EXPECT_TRUE(e.point1Lon != -999.0f);
          EXPECT_EQ(+e.pathCode, 0);
        }
      }
    }
  }
}

}  // namespace

namespace {

// The sample flight planned as the README keys it, cruise FL120, on the FMC
// with its own guidance, performance and prediction objects and the
// aircraft's performance model, the inertial units navigating at LSXA.
class SampleLegsTest : public PreflightFlowTest {
 protected:
  void SetUp() override {
    PreflightFlowTest::SetUp();
    SetOption("AIRFRAME_VARIANT", "800");
    fmc.reset();
    fmc = std::make_unique<CSFMFMC>("CSFMFMC@cSFMFMC1", &BuildFmcGuidance);
    harness.SetSlot<kSlotCSFMFMC>(&fmc->output);
    for (CSNVIRUOutput& r : iru) {
      r.alignState = 2;  // navigating
      r.alignFlashRequest = 0;
      r.latitude = 47.4647f, r.longitude = 8.5492f;
      r.dataValid = 1, r.powered = 1;
    }
    env.staticAirTemperature = env.totalAirTemperature = 15;
    env.sensorAltitude = 1700;
  }
  // The route, its procedures and the performance keyed, the predictions
  // given their frames, LEGS shown.
  void PlanTheSampleFlight() {
    StartUp();
    Keys("INIT-REF 6L 2L LSXA 2L 6R XAXB01 2L 6R EXEC F3 1L 2R EXEC F3 2R 1L 1R EXEC");
    Keys("INIT-REF 6L 3L 97.3 3L 5.4 4L 80 5L FL120 1R EXEC");
    Keys("LEGS CLR 5L 4L EXEC");
    ASSERT_EQ(harness.RunFrames(300), 1);
    Keys("LEGS");
  }
  PerfModelTables tables;
};

// The leg in which the climb reaches the cruise ends in the cruise: LEGS
// shows there the cruise speed the aircraft flies (FL120's economy cruise
// lies just past the Mach the cruise is given as a Mach from), not the
// climb's speed at its end.
TEST_F(SampleLegsTest, TheTopOfClimbLegShowsTheCruiseSpeed) {
  ASSERT_NO_FATAL_FAILURE(PlanTheSampleFlight());
  const FlightPlan& plan = fmc->planSet.plans[0];
  // The climb reaches FL120 between DA32 and XMD.
  const FlightPlanLeg* xmd = fmc->planManager.Next(fmc->planManager.Next(fmc->planManager.Head(&plan)));
  ASSERT_EQ(fmc->planManager.Leg(plan.predictions[0].leg), xmd) << Screen();
  const float cas = plan.perfTargets.cruiseCas, mach = plan.perfTargets.cruiseMach;
  ASSERT_TRUE(cas > 200.0f || (mach > 0.4f && mach < 1.0f)) << cas << " kt, Mach " << mach;
  char speed[8];
  if (cas > 200.0f)
    std::snprintf(speed, sizeof speed, "%ld", std::lround(cas));
  else
    std::snprintf(speed, sizeof speed, ".%03ld", std::lround(mach * 1000));
  const std::string tail = std::string(speed) + "/FL080A";
  const std::string row = "XMD" + std::string(21 - tail.size(), ' ') + tail;
  EXPECT_EQ(Row(4), row) << Screen();
}

// Before the take-off every leg from the runway's first fix to the
// destination's runway shows the speed and altitude it is predicted at, the
// descent's legs without a constraint of their own (TABIR) as much as the
// constrained ones: a speed, a slash and an altitude, both given.
TEST_F(SampleLegsTest, EveryLegToTheRunwayShowsItsPredictedSpeedAndAltitude) {
  ASSERT_NO_FATAL_FAILURE(PlanTheSampleFlight());
  const std::regex predicted(R"(^(\d{3}|\.\d{3})/(FL\d{3}|\d{3,5})[AB]?$)");
  std::vector<std::string> seen;
  for (int page = 1; page <= 3 && (seen.empty() || seen.back() != "RW34"); ++page) {
    for (int row = 2; row <= 10 && (seen.empty() || seen.back() != "RW34"); row += 2) {
      const std::string text = Row(row);
      const std::string ident = text.substr(0, text.find(' '));
      const std::string data = text.substr(text.find_last_of(' ') + 1);
      seen.push_back(ident);
      EXPECT_TRUE(std::regex_match(data, predicted)) << ident << ": " << data << "\n" << Screen();
    }
    Keys("NEXT-PAGE");
  }
  const std::vector<std::string> route = {"DA32", "XMD", "ARVOS", "TABIR", "RISAN", "SEKOR", "RW34"};
  EXPECT_EQ(seen, route);
}

}  // namespace
