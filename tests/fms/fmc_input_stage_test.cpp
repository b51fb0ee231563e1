// The FMC's input stage: which flight-control computer it listens to, the
// GPS positions with their fills, the air-data fallbacks and the order in
// which the two VHF receivers write the one ILS identifier.
#include <string>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnvgps_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "fmc_fixture.h"

namespace {

// Keeps one block per source and hands the slots their addresses, so a test only edits a block and
// calls Read to see the change. The blocks start zeroed, which the tests rely on for every flag
// they leave unset.
class FmcInputStage : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    harness.SetSlot<kSlotCSAPFCC1>(&fcc1);
    harness.SetSlot<kSlotCSAPFCC2>(&fcc2);
    harness.SetSlot<kSlotCSAERO>(&aero);
    harness.SetSlot<kSlotCSNVADC1>(&adc);
    harness.SetSlot<kSlotCSNVGPS1>(&gps1);
    harness.SetSlot<kSlotCSNVGPS2>(&gps2);
    harness.SetSlot<kSlotCSNVVHF1>(&vhf1);
    harness.SetSlot<kSlotCSNVVHF2>(&vhf2);
    // Two different modes, so the value that arrives tells which computer was read.
    fcc1.pitchMode = 11;
    fcc2.pitchMode = 22;
  }
  // Runs the input stage alone, without a frame. The result refers to the module's own inputs, so
  // a later call changes what an earlier reference shows.
  const FmcInputs& Read() {
    CSFMFMCreadInputs();
    return fmc->in;
  }
  // Sets every field the ILS test depends on, so retuning a receiver leaves nothing from the row
  // before.
  static void Tune(CSNVVHFOutput& r, const char* ident, bool ils, float bearing) {
    TextCopy(r.ident, ident);
    TextCopy(r.stationClass, ils ? "VI" : "V");
    r.ilsTuned = ils ? 1 : 0;
    r.valid = 1;
    r.bearing = bearing;
    r.dmeDistance = 12.5f;
  }

  CSAPFCCOutput fcc1{}, fcc2{};
  CSAEROOutput aero{};
  CSNVADCOutput adc{};
  CSNVGPSOutput gps1{}, gps2{};
  CSNVVHFOutput vhf1{}, vhf2{};
};

TEST_F(FmcInputStage, TheEngagedComputerIsTheOneListenedTo) {
  struct Case {
    uint8_t a1, b1, a2, b2;
    int pitchMode;
  };
  // Computer 1 when it is engaged by either flag, else computer 2 when it
  // is, else computer 1.
  const Case cases[] = {
      {0, 0, 0, 0, 11}, {1, 0, 0, 0, 11}, {0, 1, 1, 0, 11},
      {0, 0, 1, 0, 22}, {0, 0, 0, 1, 22}, {1, 1, 1, 1, 11},
  };
  for (const Case& c : cases) {
    // The unary plus makes the uint8_t flags print as digits instead of characters.
    SCOPED_TRACE(testing::Message() << +c.a1 << +c.b1 << +c.a2 << +c.b2);
    // All four flags are written in each row; a flag left from the row before could choose the
    // wrong computer.
    fcc1.engagedA = c.a1, fcc1.engagedB = c.b1;
    fcc2.engagedA = c.a2, fcc2.engagedB = c.b2;
    EXPECT_EQ(Read().fccPitchMode, c.pitchMode);
  }
}

TEST_F(FmcInputStage, AGpsFailureClearsItsValidWordAndAnInvalidCoordinateIsFilled) {
  gps1.latitude = 47.5, gps1.longitude = 8.5;
  gps1.statusSixFlag = 1;  // receiver failed: its position still comes
  gps2.latitude = 46.0, gps2.longitude = 7.0;
  gps2.statusFlags[0] = 1;  // latitude invalid
  const FmcInputs& in = Read();
  EXPECT_EQ(in.gpsValid1, 0);
  EXPECT_EQ(in.gpsLat1, 47.5);
  EXPECT_EQ(in.gpsLon1, 8.5);
  // One bad coordinate does not clear the valid word: only the latitude is filled with -999, and
  // the longitude 7.0 still comes through.
  EXPECT_EQ(in.gpsValid2, 1);
  EXPECT_EQ(in.gpsLat2, -999.0);
  EXPECT_EQ(in.gpsLon2, 7.0);
  // No second receiver at all: not valid, both filled.
  harness.SetSlot<kSlotCSNVGPS2>(nullptr);
  // This call refreshes the inputs; the two checks after it look at the same pass.
  EXPECT_EQ(Read().gpsValid2, 0);
  EXPECT_EQ(fmc->in.gpsLat2, -999.0);
  EXPECT_EQ(fmc->in.gpsLon2, -999.0);
}

TEST_F(FmcInputStage, MissingAirDataFallsBackOnTheModelsValues) {
  env.sensorAltitude = 12000.0;
  aero.calibratedAirspeed = 250.0;
  aero.machNumber = 0.62;
  // Each air-data value differs slightly from the model's (11990 against 12000, 248 against 250),
  // so a check cannot pass on the wrong source.
  adc.altitude = 11990.0;
  adc.speedA = 248.0;
  adc.speedB = 0.61;
  EXPECT_FLOAT_EQ(Read().adcAltitude, 11990.0f);
  EXPECT_FLOAT_EQ(fmc->in.adcSpeed1, 248.0f);
  EXPECT_FLOAT_EQ(fmc->in.adcSpeed2, 0.61f);
  // Altitude has its own no-value marker, -10000, while the speeds use -999. The model's values
  // stay as set above, so 12000, 250 and 0.62 must now appear.
  adc.altitude = -10000.0;
  adc.speedA = -999.0;
  adc.speedB = -999.0;
  EXPECT_FLOAT_EQ(Read().adcAltitude, 12000.0f);
  EXPECT_FLOAT_EQ(fmc->in.adcSpeed1, 250.0f);
  EXPECT_FLOAT_EQ(fmc->in.adcSpeed2, 0.62f);
}

TEST_F(FmcInputStage, EachReceiverFeedsItsVorOrTheIlsAndTheSecondWritesTheIlsIdentLast) {
  struct Case {
    const char* name;
    bool ils1, ils2;
    const char* ilsIdent;
  };
  const Case cases[] = {
      {"both VOR", false, false, kFmcNoIls},
      {"both ILS: the second's", true, true, "IZRH"},
      {"the first ILS, the second VOR: the second clears it", true, false, kFmcNoIls},
      {"the second ILS", false, true, "IZRH"},
  };
  // The rows share one module, so each must also overwrite the identifiers and fills left by the
  // row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tune(vhf1, c.ils1 ? "IKLO" : "KLO", c.ils1, 40.0f);
    Tune(vhf2, c.ils2 ? "IZRH" : "ZUE", c.ils2, 80.0f);
    const FmcInputs& in = Read();
    EXPECT_EQ(std::string(in.ilsIdent), c.ilsIdent);
    EXPECT_EQ(std::string(in.vorIdent1), c.ils1 ? kFmcNoStation : "KLO");
    EXPECT_EQ(in.vorValid1, c.ils1 ? 0 : 1);
    EXPECT_EQ(in.vorBearing[0], c.ils1 ? -999.0f : 40.0f);
    EXPECT_EQ(in.ilsReceived[0], c.ils1 ? 1 : 0);
    // Bearings are kept per receiver, unlike the identifier: in the third row this stays 40
    // although the second receiver has cleared ilsIdent.
    EXPECT_EQ(in.ilsBearing[0], c.ils1 ? 40.0f : -999.0f);
    EXPECT_EQ(std::string(in.vorIdent2), c.ils2 ? kFmcNoStation : "ZUE");
    EXPECT_EQ(in.vorValid2, c.ils2 ? 0 : 1);
    EXPECT_EQ(in.ilsBearing[1], c.ils2 ? 80.0f : -999.0f);
  }
}

}  // namespace
