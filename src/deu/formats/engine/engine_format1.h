#pragma once
// CDEUFMT_ENGINE1: both engines on one screen in the 300 x 300 design space:
// the top line, the percent and temperature dials, the alert table, the tank
// gauges and, on request, six rows of secondary readouts. It draws from its
// own copy of the record the unit prepares, and never writes that copy.
#include <cstdint>

#include "deu/common/deu_format.h"
#include "deu/common/engine_inputs.h"
#include "deu/draw/text_set.h"
#include "deu/formats/engine/engine_gauges.h"
#include "lib/control_tables.h"

// Full-scale tank quantities in a units code (0-3; any other code is 0).
int EngineTankFullScale(int units, bool centreTank);
// The units text of a units code; a code outside 0-3 gives the first.
const char* EngineUnitsText(int units);
// The clockwise sweep (degrees) of a tank's ring: 2.5 degrees a percent of
// full scale, none below empty; the value is first limited to full scale.
double EngineTankSweep(int value, int fullScale);

class CDEUFMT_ENGINE1 : public CDEUFMT {
 public:
  static constexpr double kDesignSize = 300.0;

  CDEUFMT_ENGINE1() : gauges(text) {}

  int Initialise(double dt) override;
  int Update(double dt) override;
  int Draw() override;
  int Terminate() override { return 1; }
  bool TakesTrailer() const override { return true; }
  void Prepare(const DeuPreparedRecords& records) override;

  void DrawBody();
  void DrawAirTemp();
  void DrawThrustMode();
  void DrawModeTemp();
  void DrawSignedTemp(int v, double x, double y, int pen);
  void DrawAlertTable();
  void DrawAlertBox(int engine, int row);
  void DrawPercentDials();
  void DrawTempDials();
  void DrawQuantityGauges();
  void DrawSecondRow();
  void DrawFlowRow();
  void DrawLowRow();
  void DrawHighRow();
  void DrawBoxRow();
  void DrawSmallRow();

  Engine1Inputs inputs{};
  CDEUTEXT text;
  EngineGauges gauges;
  bool fontsSet = false;
  CTIMER greyTimer{};
  bool greyPalette = false;
  CFLASHER boxFlasher[2]{};
  CFLASHER alertFlasher{};
  bool boxLit[2] = {};
  bool alertFlash = false;
  double frameTime = 0.0;
  double phaseTimer[2] = {-1.0, -1.0};
  // The flashers and the grey timer step at the first call after the unit
  // hands over a frame's record, however many units draw the format.
  bool stepDue = true;
};
