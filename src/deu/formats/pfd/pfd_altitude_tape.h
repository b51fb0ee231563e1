#pragma once
// PfdAltitudeTape: the primary flight display's altitude tape with its
// readout box, selected and landing altitudes, minimums pointer, barometric
// setting and flags, drawn from the format's input record through its labels.
class CDEUFMT_PFD;

class PfdAltitudeTape {
 public:
  explicit PfdAltitudeTape(CDEUFMT_PFD& format) : pfd(format) {}
  int Draw();
  // Height on the screen of altitude h with the displayed altitude a at y0.
  static double AltitudeToY(double h, double a, double y0);
  // The displayed altitude held to the tape's limits.
  static double LimitedAltitude(double a);

 private:
  int DrawAltitudeScale(double a);
  int DrawAltitudeBox(double a);
  int DrawAltitudeReadout(double a);
  int DrawSelectedAltitude(double a);
  int DrawLandingAltitude(double r, double a);
  int DrawLandingAltitudeFlag();
  int DrawMinimumsPointer(double a);
  int DrawBaroSetting();
  int DrawAltitudeDisagree();
  int DrawAltitudeFlag();
  int DrawAltitudeFlagQfe();
  CDEUFMT_PFD& pfd;
};
