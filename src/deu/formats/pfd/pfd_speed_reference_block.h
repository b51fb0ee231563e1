#pragma once
// The primary flight display's small blocks, each drawn from the format's
// input record through its labels: PfdSpeedReferenceBlock below the speed
// tape, PfdMarkerBeacon, and PfdAnnunciations (the centred, side and corner
// texts).
class CDEUFMT_PFD;

class PfdSpeedReferenceBlock {
 public:
  explicit PfdSpeedReferenceBlock(CDEUFMT_PFD& format) : pfd(format) {}
  int Draw();

 private:
  CDEUFMT_PFD& pfd;
};

class PfdMarkerBeacon {
 public:
  explicit PfdMarkerBeacon(CDEUFMT_PFD& format) : pfd(format) {}
  int Draw();

 private:
  CDEUFMT_PFD& pfd;
};

class PfdAnnunciations {
 public:
  explicit PfdAnnunciations(CDEUFMT_PFD& format) : pfd(format) {}
  int DrawCentreAnnunciation();
  int DrawSideAnnunciation();
  int DrawCornerAnnunciation();

 private:
  CDEUFMT_PFD& pfd;
};
