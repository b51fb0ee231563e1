#pragma once
// A performance object on the tables of an airframe and engine, with the
// aircraft on the ground at sea level and no entries, and a frame step.
#include <gtest/gtest.h>

#include "fms/guidance/cfmperf.h"

class PerfTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(800); }

  void Start(int airframe, int engine = 300, double takeoffRating = 22.0) {
    perf.Init(0, nullptr);
    perf.in = PerfInputs{};
    perf.in.airframeVariant = airframe;
    perf.in.engineVariant = engine;
    perf.in.thrustRating[0] = takeoffRating;
    perf.in.aircraftAltitude = 0;
    perf.in.totalAirTemp = 15;
    perf.in.staticAirTemp = 15;
    perf.in.machNumber = 0;
    perf.Init(1, nullptr);
  }

  // Entries of a take-off: weight, cost index, cruise level, flap, temperature.
  void EnterTakeoff(float weight = 130.0f, int flap = 5, int temperature = 15) {
    perf.in.grossWeight = weight;
    perf.in.modelGrossWeight = weight * 1000.0f;
    perf.in.costIndex = 100;
    perf.in.cruiseAltitude = 35000;
    perf.in.takeoffFlap = flap;
    perf.in.takeoffOat = temperature;
    perf.in.takeoffTemperature = temperature;
    perf.in.takeoffCg = 20.0f;
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) perf.Update();
  }

  CFMPERF perf;
};
