#pragma once
// PfdSpeedTape: the primary flight display's speed tape with its limits,
// reference marks, readouts and flags, drawn from the format's input record
// through its text set and labels.
class CDEUFMT_PFD;

class PfdSpeedTape {
 public:
  explicit PfdSpeedTape(CDEUFMT_PFD& format) : pfd(format) {}
  int Draw();
  // The tape's displayed speed: the airspeed, never below the tape's floor.
  static double DisplayedSpeed(double airspeed);
  // Height on the tape of a speed, for the displayed speed of this frame.
  double SpeedToY(double speed) const;

 private:
  int DrawSpeedScale(double airspeed);
  int DrawSpeedTrend();
  int DrawSpeedPointer(double airspeed);
  int DrawSpeedReadout(double airspeed);
  int DrawSelectedSpeed();
  int DrawSelectedSpeedFlag();
  int DrawSpeedFlag();
  int DrawVSpeedFlag();
  int DrawSpeedLimitFlag();
  int DrawGroundSpeed();
  int DrawMach();
  int DrawSpeedDisagree();
  int DrawSpeedBand();
  int DrawSpeedReferences();
  CDEUFMT_PFD& pfd;
};
