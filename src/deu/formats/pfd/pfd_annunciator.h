#pragma once
// PfdModeAnnunciator: the flight mode annunciator across the top of the
// primary flight display. PfdSourceCaution: the source caution at its lower
// left. Both draw from the format's input record through its text set.
class CDEUFMT_PFD;

class PfdModeAnnunciator {
 public:
  explicit PfdModeAnnunciator(CDEUFMT_PFD& format) : pfd(format) {}
  int Draw();

 private:
  CDEUFMT_PFD& pfd;
};

class PfdSourceCaution {
 public:
  explicit PfdSourceCaution(CDEUFMT_PFD& format) : pfd(format) {}
  int Draw();

 private:
  CDEUFMT_PFD& pfd;
};
