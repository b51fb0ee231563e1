#pragma once
// CDEUFMT_ENGINE2: the paged engine display in the 300 x 300 design space:
// page 2 the engine page (six rows of paired indications), page 3 the
// systems page (a table, the wheel block and the control-surface scales),
// any other page blank. It draws from its own copy of the record the unit
// prepares, and never writes that copy.
#include "deu/common/deu_format.h"
#include "deu/common/engine_inputs.h"
#include "deu/draw/text_set.h"
#include "deu/formats/engine/engine_gauges.h"
#include "lib/control_tables.h"

// Where the systems page's scales put their pointers (design units): the
// two-sided scales' y, the one-sided scales' y and the horizontal scale's x.
double EngineTwoSidedY(double v);
double EngineOneSidedY(double v);
double EngineHorizontalX(double v);
// Row 3 of the engine page: the pointer's y for a value over a floor, false
// while the floor leaves the scale undefined (100 or more) or the value is
// no number.
bool EngineLowBarY(int value, int floor, double* y);
// The row-2 readout: thousands, or millions in presentation 2.
double EngineFlowReadout(double value, int presentation);

class CDEUFMT_ENGINE2 : public CDEUFMT {
 public:
  static constexpr double kDesignSize = 300.0;
  // The scales' positions: the outer two-sided scales and the horizontal
  // scale sit far enough in that their pointers stay inside the picture.
  static constexpr double kScaleY = 215.0, kLeftSideX = 43.0, kRightSideX = 290.0, kHorizontalY = 276.0;

  CDEUFMT_ENGINE2() : gauges(text) {}

  int Initialise(double dt) override;
  int Update(double dt) override;
  int Draw() override;
  int Terminate() override { return 1; }
  bool TakesTrailer() const override { return true; }
  void Prepare(const DeuPreparedRecords& records) override;

  void DrawPage();
  // Engine page.
  void DrawDialRow();
  void DrawReadoutRow();
  void DrawLowLimitBars();
  void DrawHighLimitBars();
  void DrawThresholdBoxes();
  void DrawSmallRangeBars();
  void DrawLimitMark(const QSD_POINT& centre, const QSD_POINT& radius, double limit, int status);
  void DrawBarScale(const QSD_POINT& origin, double red, double amber, int amberPen, double factor,
                    double value, int status, int pointerPen, bool mirrored);
  // Systems page.
  void DrawTableFrame();
  void DrawTableValues();
  void DrawWheelBlock();
  void DrawSideScales();
  void DrawUpScales();
  void DrawCentreScale();
  void DrawHorizontalScale();

  Engine2Inputs inputs{};
  CDEUTEXT text;
  EngineGauges gauges;
  bool fontsSet = false;
  CTIMER greyTimer{};
  bool greyPalette = false;
  // The grey timer steps at the first call after the unit hands over a
  // frame's record, however many units draw the format.
  bool stepDue = true;
};
