#pragma once
// PfdAoaDial: the primary flight display's angle-of-attack dial, drawn from
// the format's input record through its labels.
class CDEUFMT_PFD;

class PfdAoaDial {
 public:
  explicit PfdAoaDial(CDEUFMT_PFD& format) : pfd(format) {}
  int Draw();
  // Dial angle of an angle of attack: degrees counter-clockwise from +x.
  static double Angle(double v);
  // The readout's value: to the readout step, halves away from zero.
  static double Rounded(double v);

 private:
  int DrawDial();
  int DrawFlag();
  CDEUFMT_PFD& pfd;
};
