#pragma once
// PfdHeadingScale: the primary flight display's heading scale, the top of a
// compass card with the track, selected heading and heading reference, drawn
// from the format's input record through its text set.
class CDEUFMT_PFD;

class PfdHeadingScale {
 public:
  explicit PfdHeadingScale(CDEUFMT_PFD& format) : pfd(format) {}
  int Draw();
  // The i-th mark about the heading (i from -60 to 59): its heading, 0 to
  // 359, and its card angle (degrees, counter-clockwise on the screen).
  static int HeadingMark(double heading, int i, double* cardAngle);

 private:
  int DrawHeadingCard(double heading);
  int DrawHeadingReference();
  int DrawTrack();
  int DrawSelectedHeading();
  int DrawHeadingFlag();
  CDEUFMT_PFD& pfd;
};
