#pragma once
// PfdRadioAltitude: the primary flight display's radio altitude, as a boxed
// readout below the attitude indicator or as a small dial at its top right,
// drawn from the format's input record through its labels. PfdMinimums:
// the minimums readout beside it.
class CDEUFMT_PFD;

class PfdRadioAltitude {
 public:
  explicit PfdRadioAltitude(CDEUFMT_PFD& format) : pfd(format) {}
  int Draw();
  // The readout's height: to its step for the height's band.
  static double Rounded(double ft);
  // Dial angle of a height: degrees counter-clockwise from +x, the
  // angle-of-attack dial's convention.
  static double Angle(double ft);

 private:
  int DrawDial();
  int DrawBox();
  int DrawFlag();
  CDEUFMT_PFD& pfd;
};

class PfdMinimums {
 public:
  explicit PfdMinimums(CDEUFMT_PFD& format) : pfd(format) {}
  int Draw();

 private:
  CDEUFMT_PFD& pfd;
};
