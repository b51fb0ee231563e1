#pragma once
// The two pitot-static systems and the two air-data computers under a test
// executive at 10 Hz, with test-owned instructor, environment, aerodynamics
// and EFIS control panel blocks. The environment block is set to the
// standard atmosphere at a chosen altitude and true airspeed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "blocks/io/cshwecp_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "lib/physical_constants.h"
#include "sim/csnvadc.h"
#include "sim/csnvpitot.h"
#include "support/executive_harness.h"

class AirDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ecp.baroSetting = 29.92f;
    harness.SetSlot<kSlotCIOS>(ios.get());
    harness.SetSlot<kSlotCSENV>(&env);
    harness.SetSlot<kSlotCSAERO>(&aero);
    harness.SetSlot<kSlotCSHWECP>(&ecp);
    harness.SetSlot<kSlotCSNVPITOT_LEFT>(&left->output);
    harness.SetSlot<kSlotCSNVPITOT_RIGHT>(&right->output);
    harness.SetSlot<kSlotCSNVADC1>(&adc1->output);
    harness.SetSlot<kSlotCSNVADC2>(&adc2->output);
  }
  void TearDown() override { harness.Terminate(); }

  // The environment's standard atmosphere at altitude (ft) and true airspeed
  // (kt), in the air; deviation (K) warms the air at the same pressure.
  void FlyAt(double altitude, double tas, double deviation = 0.0) {
    double celsius = 0, delta = 0;
    if (altitude < kIsaTropopauseFeet) {
      const double standard = 1.0 - altitude * kIsaLapsePerFoot / kIsaSeaLevelKelvin;
      celsius = kIsaSeaLevelCelsius - kIsaLapsePerFoot * altitude;
      delta = std::pow(standard, kIsaPressureExponent);
    } else {
      celsius = kIsaTropopauseCelsius;
      delta = kIsaTropopauseDelta * std::exp(-(altitude - kIsaTropopauseFeet) / kIsaScaleHeightFeet);
    }
    celsius += deviation;
    const double kelvin = celsius + kKelvinOffset;
    const double a = std::sqrt(1.4 * kIsaGasConstant * kelvin) / kKnotsToMetresPerSecond;  // kt
    env.onGround = 0;
    env.altitude = env.sensorAltitude = altitude;
    env.staticPressure = kIsaSeaLevelPressure * delta;
    env.airDensity = env.staticPressure / (kelvin * kIsaGasConstant);
    const double v = tas * kKnotsToMetresPerSecond;
    env.dynamicPressure = 0.5 * env.airDensity * v * v;
    env.seaLevelPressure = kIsaSeaLevelPressure;
    env.seaLevelSoundSpeed = 340.3;
    env.staticAirTemperature = celsius;
    env.totalAirTemperature = (0.2 * (tas / a) * (tas / a) + 1.0) * kelvin - kKelvinOffset;
    env.grossWeight = 150000;
    aero.trueAirspeed = tas;
    aero.machNumber = tas / a;
  }
  // Adds a named failure item to the instructor's table.
  void AddItem(int32_t number, const char* name) {
    NamedItemRecord& r = ios->itemTable[number];
    r.number = number;
    std::strncpy(r.name, name, sizeof r.name - 1);
    if (ios->itemCount <= number) ios->itemCount = number + 1;
  }

  const CSNVADCOutput& Adc(int unit) const {
    return unit == 1 ? *ModuleData<kSlotCSNVADC1>() : *ModuleData<kSlotCSNVADC2>();
  }

  ExecutiveHarness harness;
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  CSENVOutput env{};
  CSAEROOutput aero{};
  CSHWECPOutput ecp{};
  std::unique_ptr<CSNVPITOT> left = std::make_unique<CSNVPITOT>("CSNVPITOT@cSNVPITOT_LEFT", 1);
  std::unique_ptr<CSNVPITOT> right = std::make_unique<CSNVPITOT>("CSNVPITOT@cSNVPITOT_RIGHT", 2);
  std::unique_ptr<CSNVADC> adc1 = std::make_unique<CSNVADC>("CSNVADC@cSNVADC1", 1);
  std::unique_ptr<CSNVADC> adc2 = std::make_unique<CSNVADC>("CSNVADC@cSNVADC2", 2);
};
