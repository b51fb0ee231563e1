#pragma once
// PfdVerticalSpeed: the primary flight display's vertical speed indicator,
// drawn from the format's input record through its text set and labels.
class CDEUFMT_PFD;

class PfdVerticalSpeed {
 public:
  explicit PfdVerticalSpeed(CDEUFMT_PFD& format) : pfd(format) {}
  int Draw();
  // Design units from the scale's zero to a rate (ft/min), climbs negative (up).
  static double ToY(double rate);
  // The readout's rate: to a multiple of 50 ft/min, halves away from zero.
  static double Rounded(double rate);

 private:
  int DrawScale();
  int DrawNeedle();
  int DrawReadout();
  int DrawSelected();
  int DrawBands();
  int DrawFlag();
  CDEUFMT_PFD& pfd;
};
