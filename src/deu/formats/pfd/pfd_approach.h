#pragma once
// PfdApproach: the primary flight display's localizer and glideslope scales
// and the rising runway, drawn with the attitude indicator.
// PfdApproachSource: the approach source block at the top left (station,
// course, distance). Both draw from the format's input record.
class CDEUFMT_PFD;

class PfdApproach {
 public:
  explicit PfdApproach(CDEUFMT_PFD& format) : pfd(format) {}
  int DrawLocalizer();
  int DrawGlideslope();
  int DrawRisingRunway();
  // The localizer pointer's x (and the runway's): parked beyond the limit.
  double LocalizerX() const;

 private:
  int DrawLocalizerScale();
  int DrawLocalizerScaleExpanded();
  int DrawLocalizerPointer();
  int DrawLocalizerFlag();
  int DrawGlideslopeScale();
  int DrawGlideslopePointer();
  int DrawGlideslopeFlag();
  CDEUFMT_PFD& pfd;
};

class PfdApproachSource {
 public:
  explicit PfdApproachSource(CDEUFMT_PFD& format) : pfd(format) {}
  int Draw();

 private:
  CDEUFMT_PFD& pfd;
};
