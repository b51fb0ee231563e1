// The aircraft against values that are no numbers: from the instructor's
// reposition, the flight-control computer, the engines, the lever models and
// snapshot files. None reaches a table lookup or a published block; the
// models keep their last good values.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "aircraft_fixture.h"
#include "blocks/io/cshwflp_output.h"
#include "snap/snap_file.h"
#include "snap/snap_test_files.h"
#include "snap/snap_transfer.h"
#include "support/temp_dir.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every value of the aerodynamics block and the environment's values that the
// sensors and the FMC read, by name for the failure message.
std::vector<std::pair<const char*, double>> Values(const CSAEROOutput& a, const CSENVOutput& e) {
  return {{"calibratedAirspeed", +a.calibratedAirspeed},
          {"airspeedRate", +a.airspeedRate},
          {"groundSpeed", +a.groundSpeed},
          {"trueAirspeed", +a.trueAirspeed},
          {"machNumber", +a.machNumber},
          {"verticalSpeed", +a.verticalSpeed},
          {"magneticHeading", +a.magneticHeading},
          {"angleOfAttack", +a.angleOfAttack},
          {"pitchAttitude", +a.pitchAttitude},
          {"bankAngle", +a.bankAngle},
          {"magneticTrack", +a.magneticTrack},
          {"dragFactor", +a.dragFactor},
          {"trueHeading", +a.trueHeading},
          {"trueTrack", +a.trueTrack},
          {"turnRadius", +a.turnRadius},
          {"flightPathAngle", +a.flightPathAngle},
          {"rollRate", +a.rollRate},
          {"pitchRate", +a.pitchRate},
          {"env.magneticVariation", +e.magneticVariation},
          {"env.grossWeight", +e.grossWeight},
          {"env.fuelQuantity", +e.fuelQuantity},
          {"env.staticAirTemperature", +e.staticAirTemperature},
          {"env.totalAirTemperature", +e.totalAirTemperature},
          {"env.seaLevelPressure", +e.seaLevelPressure},
          {"env.staticPressure", +e.staticPressure},
          {"env.dynamicPressure", +e.dynamicPressure},
          {"env.airDensity", +e.airDensity},
          {"env.temperatureRatio", +e.temperatureRatio},
          {"env.pressureRatio", +e.pressureRatio},
          {"env.densityRatio", +e.densityRatio},
          {"env.windSpeed", +e.windSpeed},
          {"env.windDirection", +e.windDirection},
          {"env.latitude", +e.latitude},
          {"env.longitude", +e.longitude},
          {"env.altitude", +e.altitude},
          {"env.heightAboveGround", +e.heightAboveGround},
          {"env.groundElevation", +e.groundElevation},
          {"env.magneticTrack", +e.magneticTrack},
          {"env.magneticHeading", +e.magneticHeading}};
}

class HostileInputTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    harness.SetSlot<kSlotCSHWFLP>(&flap);
    SNAPsetScratchFolder(dir.Str().c_str());
  }
  void ExpectAllFinite(const std::string& what) {
    for (const auto& [name, value] : Values(Aero(), Env()))
      EXPECT_TRUE(std::isfinite(value)) << what << ": " << name;
  }
  CSHWFLPOutput flap{};
  TempDir dir{"hostile"};
};

TEST_F(HostileInputTest, ValuesThatAreNoNumbersAreRefusedAndTheLastGoodOnesKept) {
  // Gliding at 10000 ft with the engines off, so that the speed model reads the
  // speed table at the aircraft's altitude every frame.
  StartAt(47.0, 8.0, 10000.0, 250.0, 90.0);
  struct Case {
    const char* what;
    std::function<void()> poison;
  } cases[] = {
      {"reposition altitude NaN", [this] { ios->repositionAltitude = kNaN; }},
      {"reposition latitude NaN, longitude infinite",
       [this] {
         ios->repositionLatitude = kNaN;
         ios->repositionLongitude = kInf;
       }},
      {"reposition airspeed and heading infinite",
       [this] {
         ios->repositionSpeed = kInf;
         ios->repositionHeading = -kInf;
       }},
      {"vertical-speed command NaN", [this] { fcc.vsCommandOut = kNaN; }},
      {"turn-rate command infinite", [this] { fcc.turnRateOut = kInf; }},
      {"fuel flow NaN", [this] { eng.totalFuelFlow = kNaN; }},
      {"flap lever NaN", [this] { flap.leverFraction = kNaN; }},
      {"instructor's masses and pressure NaN",
       [this] {
         ios->massValue1 = kNaN;
         ios->massValue1Set = 1;
         ios->pressureInHg = kNaN;
       }},
  };
  for (const Case& c : cases) {
    const double lat = Env().latitude, lon = Env().longitude;
    c.poison();
    if (std::string(c.what).rfind("reposition", 0) == 0) ios->reposition = 1;
    ASSERT_EQ(Frames(5), 1) << c.what;
    ExpectAllFinite(c.what);
    if (ios->reposition) {
      // Nothing was given that could be taken: the aircraft stays where it was.
      EXPECT_EQ(+Env().latitude, lat) << c.what;
      EXPECT_EQ(+Env().longitude, lon) << c.what;
      EXPECT_NEAR(Env().altitude, 10000.0, 100.0) << c.what;
    }
    // Back to good values: the aircraft flies on from where it was.
    ios->reposition = 0;
    ios->repositionAltitude = kEnvNoAltitude;
    ios->repositionHeading = ios->repositionLatitude = ios->repositionLongitude = ios->repositionSpeed =
        kEnvNoPosition;
    ios->massValue1Set = 0;
    ios->pressureInHg = 29.92;
    fcc = CSAPFCCOutput{};
    eng = CSENGOutput{};
    flap = CSHWFLPOutput{};
    ASSERT_EQ(Frames(3), 1) << c.what;
    ExpectAllFinite(c.what);
  }
  // A latitude beyond a pole is no place; a longitude beyond 180 counts round.
  Reposition(91.0, 190.0, kEnvNoAltitude, kEnvNoPosition, kEnvNoPosition);
  EXPECT_NEAR(Env().latitude, 47.0, 0.1);
  EXPECT_NEAR(Env().longitude, -170.0, 0.1);
}

// Saved records whose values are no numbers: the module keeps its state, the
// others are restored, and the box says which record was refused.
TEST_F(HostileInputTest, ASnapshotRecordHoldingNoNumberIsRefusedAndTheStateKept) {
  StartAt(47.0, 8.0, 8000.0, 230.0, 140.0);
  ASSERT_EQ(Frames(3), 1);
  std::string record;  // the aerodynamics record, airspeed NaN
  auto put = [&record](double v) { record.append(reinterpret_cast<const char*>(&v), 8); };
  record += '\0';
  for (int i = 0; i < 4; ++i) put(1.0);  // angle of attack, three spares
  put(kNaN);                             // calibrated airspeed
  for (int i = 0; i < 24; ++i) put(2.0);
  record += '\0';
  for (int i = 0; i < 3; ++i) put(0.1);
  ASSERT_EQ(record.size(), 258u);

  const std::string aeroBefore(reinterpret_cast<const char*>(&aero->output), sizeof aero->output);
  const double previousAirspeed = aero->previousAirspeed;
  SnapFileBuilder file;
  file.Magic("XXXX_VER006").Header().Participants({{"CSAERO", "cSAERO", record}}).Globals(50, "", 0);
  std::ofstream(dir / "nan.snp", std::ios::binary) << file.bytes;
  messages.Clear();
  SNAPloadFile("nan.snp", dir.Str().c_str());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&aero->output), sizeof aero->output), aeroBefore);
  EXPECT_EQ(aero->previousAirspeed, previousAirspeed);
  EXPECT_EQ(
      messages.Texts(),
      (std::vector<std::string>{
          "Snap File Error.  Its aircraft part holds values that are not numbers or out of range; its state "
          "from before is kept."}));
  ASSERT_EQ(Frames(5), 1);
  ExpectAllFinite("after the refused record");
}

}  // namespace
